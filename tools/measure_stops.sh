#!/usr/bin/env bash
# Counts the notes left sounding, and the fragments of later notes heard,
# after stops at random moments: the program
# (build/Cantivel/bin/cantivel) on a private X server and a private
# PulseAudio server whose null sink's monitor is recorded, driven with
# xdotool as a user drives it, quiet or beside N processes of busy-load.sh.
# It plays the church organ, whose notes last as long as they are held.
# Per stop: a melody chosen from a list (psalm tunes, refrains, canticles,
# songs), or the raga's scales from the scale button, is stopped at a random
# moment 0.2 to 6 s after it is first heard (the sound stream opens):
#  - mostly Esc held down until the play has ended (the program's sound
#    stream has closed, which it does three seconds after the last note's
#    release), then let go, with the notes shown or not (the two players);
#  - a scale play replaced by another melody chosen from a list, or by the
#    chosen one replayed with Return, which Esc then stops the same way;
#  - the last stop, Ctrl+Q.
# A note is left sounding when the recording is not silent (below 0.003 of
# full scale) 5 s after the stop (a long note and its release), or the
# stream still open 7 s after the sound fell silent (the program closes it
# 3 s after its last voice has ended, which the organ's quiet release keeps
# for a second or two after the sound fell below that).
# A fragment is a note whose start is heard more than ALLOWED seconds
# (default 0.3) after Esc went down or Ctrl+Q was pressed (tools/heard_sound.py
# starts tells another pitch or an attack apart from the stopped note's
# release): nothing after the note sounding at the stop may be heard, but a
# key that goes down less than the output's latency before a note's end may
# let the next note's start through. ALLOWED is that latency (the run prints
# it from the program's log) and the 50 ms the detector may place a start
# early. The stop's frame is where the recording was when xdotool had sent
# the key: the recorder writes late on a busy machine, so it is the latest
# of ten looks at the file's size in the 0.2 s before, carried on to then.
# The program is started again after a stop that left a note sounding. It
# prints a line per stop that left a note sounding or let a fragment through,
# and the figures of all of them per player: the synchronous one (the notes
# not shown) and the stepping one (the notes shown, and the scales).
#   tools/measure_stops.sh [stops, default 100] [busy-load processes, default 0]
# SEED repeats a run's choices and moments (their timing still varies);
# PROGRAM names another build; BUSY_LOAD names busy-load.sh; KEEP names a
# folder for the recordings of those stops (stop-N.raw from 2 s before the
# stop, two channels of 16 bits at 44.1 kHz; the line names the stop's frame).
# Needs pulseaudio, pulseaudio-utils, xvfb, xdotool, x11-utils and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
stops=${1:-100}
busy=${2:-0}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
seed=${SEED:-$((EPOCHSECONDS % 32768))}
allowed=${ALLOWED:-0.3}
work=$(mktemp -d)
source tools/session.sh

readonly organ=6       # the church organ's row in the instrument list
readonly silence_s=5   # from the stop to silence at the latest
readonly idle_ms=7000  # from silence to the stream's close at the latest
readonly limit_ms=$((silence_s * 1000 + idle_ms))
# In the content area: the "Show notes being played" box, the scale button.
readonly notes_box=(75 252) scale_button=(635 193)
declare -A lines=([tunes]=54 [refrains]=159 [canticles]=25 [songs]=37)
lists=(tunes refrains canticles songs)
RANDOM=$seed

# A random whole number from $2 to $3 into the variable $1, drawn in this
# shell so the seed decides the whole run.
draw() { printf -v "$1" %d $(($2 + (RANDOM * 32768 + RANDOM) % ($3 - $2 + 1))); }
seconds() { printf %d.%03d $(($1 / 1000)) $(($1 % 1000)); }
recorded_frames() { echo $(($(stat -c %s "$work/stop.raw") / 4)); }

# Looks at the recording ten times, then runs the command (a key sent); the
# recording's frame when it returned in $stop_frame. Each look is a frame the
# recording had at least reached then: carried on at the rate to the end,
# the latest is the nearest.
sent_at_frame() {
    local looks=() look frames sent
    for look in 1 2 3 4 5 6 7 8 9 10; do
        frames=$(recorded_frames)
        looks+=("$frames $(now_ms)")
        sleep 0.02
    done
    "$@"
    sent=$(now_ms)
    stop_frame=0
    for look in "${looks[@]}"; do
        read -r frames at <<<"$look"
        frames=$((frames + (sent - at) * 441 / 10))
        if ((frames > stop_frame)); then stop_frame=$frames; fi
    done
}

# Waits at most $1 ms for the command; false when it never succeeded.
within_ms() {
    local end=$(($(now_ms) + $1))
    shift
    until "$@"; do
        (($(now_ms) < end)) || return 1
        sleep 0.02
    done
}

launch() {
    write_preferences "$organ"
    QT_LOGGING_RULES="cantivel.sound.info=true" start_program "$program"
    within 60 shown_window || { echo "the program's window did not show" >&2; exit 1; }
    sleep 2 # start-up over
    shown=1 # the preferences tick the box
    chosen=
}

# Chooses a random line of a random list, what was chosen in $chosen; never
# the line chosen last, which a list does not take as a new choice.
choose_melody() {
    local list line
    while :; do
        draw list 0 3
        list=${lists[list]}
        draw line 1 "${lines[$list]}"
        [ "$list line $line" = "$chosen" ] || break
    done
    choose_line "$list" "$line"
    chosen="$list line $line"
}

# The melody or the scales begin; false when no sound stream opened.
play_begins() {
    if within_ms 10000 some_streams; then
        begun=$(now_ms)
        return 0
    fi
    echo "stop $stop: $1 did not start (no sound stream opened)"
    return 1
}

restart() {
    end_process "$program_pid"
    within_ms 10000 no_streams || true
    launch
}

if ((busy > 0)); then load_text="beside $busy busy-load processes"; else load_text=quiet; fi
echo "== $load_text, $stops stops, SEED=$seed"
start_sound_server
start_x_server
start_load "$busy"
launch

declare -A made=() stuck=() broken=()
falls=() closes=() ended_before=0 unstarted=0 pick=0 flip=0 wait_ms=0
for stop in $(seq "$stops"); do
    # The way: mostly Esc on a melody; a scale replaced by a choice or a
    # replay needs a melody chosen before; Ctrl+Q ends the run.
    draw pick 0 19
    if ((stop == stops)); then
        way=quit
    elif ((pick < 12)) || [ -z "$chosen" ]; then
        way=esc
    elif ((pick < 14)); then
        way=scale-esc
    elif ((pick < 17)); then
        way=scale-choice
    else
        way=scale-replay
    fi
    draw flip 0 3
    if ((flip == 0)) && [ "$way" != quit ]; then
        click_content "${notes_box[@]}"
        shown=$((1 - shown))
        sleep 0.3
    fi
    draw wait_ms 200 6000
    start_recorder "$work/stop.raw"
    if [[ $way == scale-* ]]; then
        click_content "${scale_button[@]}"
        what="the scales of $chosen"
    else
        choose_melody
        what=$chosen
    fi
    if ! play_begins "$what"; then
        unstarted=$((unstarted + 1))
        end_process "$recorder"
        restart
        continue
    fi
    sleep "$(seconds "$wait_ms")"
    into_ms=$(($(now_ms) - begun))
    case $way in
    scale-choice)
        choose_melody
        draw wait_ms 300 3000
        sleep "$(seconds "$wait_ms")"
        how="Esc held ${wait_ms} ms after $chosen was chosen while the scales played"
        ;;
    scale-replay)
        xdotool key Return
        draw wait_ms 300 3000
        sleep "$(seconds "$wait_ms")"
        how="Esc held ${wait_ms} ms after Return replayed $chosen while its scales played"
        ;;
    quit) how="Ctrl+Q" ;;
    *) how="Esc held" ;;
    esac
    if no_streams; then
        ended_before=$((ended_before + 1))
        end_process "$recorder"
        continue
    fi
    player=synchronous
    if ((shown)) || [ "$way" = scale-esc ]; then player=stepping; fi
    made[$way $player]=$((${made[$way $player]:-0} + 1))
    if [ "$way" = quit ]; then
        sent_at_frame xdotool key ctrl+q
        stopped=$(now_ms)
        within_ms "$limit_ms" eval '! kill -0 "$program_pid" 2>/dev/null' || true
        within_ms "$limit_ms" no_streams && closed=1 || closed=
    else
        sent_at_frame xdotool keydown Escape
        stopped=$(now_ms)
        within_ms "$limit_ms" no_streams && closed=1 || closed=
        xdotool keyup Escape
    fi
    closed_ms=$(($(now_ms) - stopped))
    from=$stop_frame
    sleep 0.5 # the recorder's last fragments
    end_process "$recorder"
    read -r fall level < <(python3 tools/heard_sound.py fall "$work/stop.raw" "$from")
    read -r fragments heard < <(python3 tools/heard_sound.py starts "$work/stop.raw" "$from" "$allowed")
    sounding=1
    if [ -n "$closed" ] && awk -v f="$fall" -v s="$silence_s" -v c="$closed_ms" -v i="$idle_ms" \
        'BEGIN { exit !(f <= s && c <= 1000 * f + i) }'; then
        sounding=
        falls+=("$fall")
        closes+=("$(seconds "$closed_ms")")
    fi
    ((fragments == 0)) || broken[$way $player]=$((${broken[$way $player]:-0} + 1))
    [ -z "$sounding" ] || stuck[$way $player]=$((${stuck[$way $player]:-0} + 1))
    ((fragments)) || [ -n "$sounding" ] || continue
    verdicts=()
    ((fragments == 0)) || verdicts+=("notes started $heard s after it")
    if [ -n "$sounding" ]; then
        closing="the stream closed after $(seconds "$closed_ms") s"
        [ -n "$closed" ] || closing="the stream still open after $(seconds "$closed_ms") s, the last half second at $level of full scale"
        verdicts+=("the sound fell silent after $fall s, $closing")
    fi
    kept=
    if [ -n "${KEEP:-}" ]; then
        keep_from=$((from > 88200 ? from - 88200 : 0))
        tail -c +$((4 * keep_from + 1)) "$work/stop.raw" >"$KEEP/stop-$stop.raw"
        kept=" (stop-$stop.raw, the stop at frame $((from - keep_from)))"
    fi
    printf -v said '%s; ' "${verdicts[@]}"
    echo "stop $stop at $(date +%T), $what ($player player) stopped $(seconds "$into_ms") s into its play," \
        "$how: ${said%; }$kept"
    [ -z "$sounding" ] || ((stop == stops)) || restart
done

declare -A ways=([esc]="Esc on a melody" [scale-esc]="Esc on the scales"
    [scale-choice]="another melody chosen during the scales, then Esc"
    [scale-replay]="Return replay during the scales, then Esc" [quit]="Ctrl+Q")
total=0
for key in "${!made[@]}"; do total=$((total + made[$key])); done
echo "stops made: $total ($ended_before plays had ended before their stop, $unstarted did not start);" \
    "a fragment is a note start heard more than $allowed s after the stop"
for player in synchronous stepping; do
    counts=() fragments=0 left=0
    for way in esc scale-esc scale-choice scale-replay quit; do
        key="$way $player"
        [ -n "${made[$key]:-}" ] || continue
        counts+=("${ways[$way]}: ${made[$key]} stops, ${broken[$key]:-0} with a fragment, ${stuck[$key]:-0} left a note sounding")
        fragments=$((fragments + ${broken[$key]:-0})) left=$((left + ${stuck[$key]:-0}))
    done
    echo "the $player player: $fragments stops with a fragment, $left left a note sounding"
    ((${#counts[@]} == 0)) || printf '  %s\n' "${counts[@]}"
done
latencies=$(sed -n 's/.* plays with a latency of \([0-9.]*\) ms.*/\1/p' "$work/program.log" | sort -g)
[ -z "$latencies" ] ||
    echo "the output's latency, as the program's log tells it: $(head -n1 <<<"$latencies") to $(tail -n1 <<<"$latencies") ms"
# The median and the longest of the seconds $2...
spread() {
    local what=$1
    shift
    printf '%s\n' "$@" | sort -g | awk -v what="$what" '{a[NR] = $1}
        END {printf "%s: median %.2f s, longest %.2f s\n", what, a[int((NR + 1) / 2)], a[NR]}'
}
if ((${#falls[@]})); then
    spread "from the stop to silence, the stops that left none sounding" "${falls[@]}"
    spread "from the stop to the sound stream's close" "${closes[@]}"
fi
stop_load
