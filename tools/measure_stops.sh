#!/usr/bin/env bash
# Counts the notes left sounding after stops at random moments: the program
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
# full scale) 5 s after the stop (the longest note, 2 s, and 3 s), or the
# stream still open 7 s after it.
# The program is started again after such a stop. It prints a line per stop
# that leaves a note sounding, and the figures of all of them.
#   tools/measure_stops.sh [stops, default 100] [busy-load processes, default 0]
# SEED repeats a run's choices and moments (their timing still varies);
# PROGRAM names another build; BUSY_LOAD names busy-load.sh; KEEP names a
# folder for the recordings of the stops that left a note sounding
# (stop-N.raw, from the stop on: two channels of 16 bits at 44.1 kHz).
# Needs pulseaudio, pulseaudio-utils, xvfb, xdotool, x11-utils and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
stops=${1:-100}
busy=${2:-0}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
seed=${SEED:-$((EPOCHSECONDS % 32768))}
work=$(mktemp -d)
source tools/session.sh

readonly organ=6       # the church organ's row in the instrument list
readonly limit_ms=7000 # from the stop to the stream's close at the latest
readonly silence_s=5   # from the stop to silence at the latest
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
    start_program "$program"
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

declare -A made=() stuck=()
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
    made[$way]=$((${made[$way]:-0} + 1))
    from=$(recorded_frames)
    stopped=$(now_ms)
    if [ "$way" = quit ]; then
        xdotool key ctrl+q
        within_ms "$limit_ms" eval '! kill -0 "$program_pid" 2>/dev/null' || true
        within_ms "$limit_ms" no_streams && closed=1 || closed=
    else
        xdotool keydown Escape
        within_ms "$limit_ms" no_streams && closed=1 || closed=
        xdotool keyup Escape
    fi
    closed_ms=$(($(now_ms) - stopped))
    sleep 0.5 # the recorder's last fragments
    end_process "$recorder"
    read -r fall level < <(python3 tools/heard_sound.py fall "$work/stop.raw" "$from")
    if [ -n "$closed" ] && awk -v f="$fall" -v s="$silence_s" 'BEGIN { exit !(f <= s) }'; then
        falls+=("$fall")
        closes+=("$(seconds "$closed_ms")")
        continue
    fi
    stuck[$way]=$((${stuck[$way]:-0} + 1))
    [ -z "${KEEP:-}" ] || tail -c +$((4 * from + 1)) "$work/stop.raw" >"$KEEP/stop-$stop.raw"
    if ((shown)); then player="notes shown"; else player="notes not shown"; fi
    verdict="the sound fell silent only after $fall s"
    [ -n "$closed" ] || verdict="the sound stream still open after $(seconds "$closed_ms") s, the last half second at $level of full scale"
    echo "stop $stop at $(date +%T), $what ($player) stopped $(seconds "$into_ms") s into its play," \
        "$how: $verdict"
    ((stop == stops)) || restart
done

total=0 left=0
for way in esc scale-esc scale-choice scale-replay quit; do
    total=$((total + ${made[$way]:-0})) left=$((left + ${stuck[$way]:-0}))
done
echo "stops made: $total ($ended_before plays had ended before their stop, $unstarted did not start)"
echo "notes left sounding: $left (Esc on a melody ${stuck[esc]:-0} of ${made[esc]:-0}," \
    "Esc on the scales ${stuck[scale-esc]:-0} of ${made[scale-esc]:-0}," \
    "another melody chosen during the scales ${stuck[scale-choice]:-0} of ${made[scale-choice]:-0}," \
    "Return replay during the scales ${stuck[scale-replay]:-0} of ${made[scale-replay]:-0}," \
    "Ctrl+Q ${stuck[quit]:-0} of ${made[quit]:-0})"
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
