#!/usr/bin/env bash
# Measures what is heard through a private PulseAudio server whose null sink's
# monitor is recorded, quiet or beside N processes of busy-load.sh (which keep
# the cores and memory busy the way a build does):
#  1. the timing benchmark's live player (engine_timing_bench --live): the
#     audio lost and the CPU it and the server spend, playing and idle;
#  2. the program itself (build/Cantivel/bin/cantivel) on a private X server,
#     its first psalm tune chosen from the list with the mouse and the keys as
#     a user does (the piano, the notes shown): the audio lost, the server's
#     underruns, the onsets against the score (build/bench/sound/tune_score)
#     once the constant latency is taken out, and the CPU it and the server
#     spend, playing and idle.
#   tools/measure_sound.sh [busy-load processes, default 0]
# BUSY_LOAD names busy-load.sh (default /work/shared/tools/busy-load.sh).
# SOUND_SERVER=pipewire measures through PipeWire with pipewire-pulse instead.
# PASSES=N plays the tune N times (the pause between passes is in the score);
# LATENCY_MS=N raises the program's output latency to N ms (PulseAudio's
# PULSE_LATENCY_MSEC), as a Bluetooth headset or a slow server has it.
# KEEP names a folder that keeps the program's recording, its score, its log
# and the server's.
# REALTIME=0 measures refused real-time scheduling (tools/session.sh).
# Needs pulseaudio, pulseaudio-utils, xvfb, xdotool, x11-utils, python3 and
# aubio-tools; for PipeWire, pipewire, pipewire-pulse, wireplumber and
# dbus-user-session.
set -euo pipefail
cd "$(dirname "$0")/.."
busy=${1:-0}
bench=${BENCH:-build/bench/engine/engine_timing_bench}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
score_tool=${SCORE:-build/bench/sound/tune_score}
work=$(mktemp -d)
source tools/session.sh

start_sound_server
start_load "$busy"
hz=$(getconf CLK_TCK)
# Percent of a core from CPU ticks over milliseconds.
percent() { awk -v t="$1" -v ms="$2" -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / (ms / 1000) }'; }
if ((busy > 0)); then load_text="beside $busy busy-load processes"; else load_text=quiet; fi
echo "== $load_text, through ${SOUND_SERVER:-pulseaudio}"

# The CPU the process $1 and the server spend while nothing plays: the
# recorder is gone, the device closed and the sink suspended.
idle_cpu() {
    local p0 s0 p1 s1
    within 60 no_streams
    sleep 2 # the sink suspends a second after its last stream
    p0=$(ticks "$1") s0=$(ticks "$server")
    sleep 3
    p1=$(ticks "$1") s1=$(ticks "$server")
    echo "  idle CPU: $2 $(percent $((p1 - p0)) 3000) %, sound server $(percent $((s1 - s0)) 3000) % of a core"
}

if [[ -x $bench ]]; then
    echo "benchmark's live player ($bench --live), 200 notes without a rest:"
    start_recorder "$work/bench.raw"
    "$bench" --live 120 0 2>"$work/bench.log" &
    player=$!
    pids+=("$player")
    within 60 grep -q "^playing" "$work/bench.log"
    start=$(now_ms)
    p0=$(ticks "$player") s0=$(ticks "$server")
    within 60 grep -q "idle now" "$work/bench.log"
    end=$(now_ms)
    p1=$(ticks "$player") s1=$(ticks "$server")
    sleep 1.5 # the last note's release and the recorder's buffer
    kill "$recorder"
    echo "  playing CPU: player $(percent $((p1 - p0)) $((end - start))) %," \
        "sound server $(percent $((s1 - s0)) $((end - start))) % of a core"
    idle_cpu "$player" player
    melody=$(sed -n 's/^played \([0-9.]*\) s.*/\1/p' "$work/bench.log")
    python3 tools/heard_sound.py lost "$work/bench.raw" "$melody" | sed 's/^/  /'
    kill "$player" 2>/dev/null || true
fi

passes=${PASSES:-1}
echo "the program ($program), the first psalm tune chosen from its list, $passes pass(es)${LATENCY_MS:+, the output latency raised to $LATENCY_MS ms}:"
"$score_tool" --notes-shown --passes "$passes" 1 >"$work/score"
write_preferences 0 "$passes"
start_x_server
start_recorder "$work/program.raw"
[ -n "${LATENCY_MS:-}" ] && export PULSE_LATENCY_MSEC=$LATENCY_MS
QT_LOGGING_RULES="cantivel.sound=true" start_program "$program"
unset PULSE_LATENCY_MSEC
within 60 shown_window || { echo "the program's window did not show" >&2; exit 1; }
sleep 2 # start-up over
underruns_before=$(underruns)
choose_first_tune
start=$(now_ms)
p0=$(ticks "$program_pid") s0=$(ticks "$server")
# The play: its device opens, and closes once the tune has sounded.
within 20 some_streams || echo "  the program opened no sound stream"
within 120 no_streams
end=$(now_ms)
p1=$(ticks "$program_pid") s1=$(ticks "$server")
kill "$recorder"
echo "  underruns logged by the sound server from the choice to the device's close:" \
    "$(($(underruns) - underruns_before))"
echo "  CPU from the choice to the device's close: program $(percent $((p1 - p0)) $((end - start))) %," \
    "sound server $(percent $((s1 - s0)) $((end - start))) % of a core"
idle_cpu "$program_pid" program
python3 tools/heard_sound.py score "$work/program.raw" "$work/score" | sed 's/^/  /'
# The output logs each note whose sound came after the time its key lit.
late=$(sed -n 's/.*a note heard \([0-9.]*\) ms after its time.*/\1/p' "$work/program.log" | sort -n)
echo "  notes heard after the time their key lit (the program's sound log): $(echo -n "$late" | grep -c . || true)${late:+, the latest $(echo "$late" | tail -n1) ms}"
# What the sound log says of the device: its scheduling, buffer and latency.
grep -E "the sound renders|plays with a latency" "$work/program.log" | sed 's/^/  sound log: /' || true
[ -n "${KEEP:-}" ] && cp "$work/program.raw" "$work/score" "$work/program.log" "$work/pulse.log" "$KEEP/"
xdotool key ctrl+q
within 10 eval '! kill -0 "$program_pid" 2>/dev/null' || true
stop_load
