#!/usr/bin/env bash
# Times how the program (build/Cantivel/bin/cantivel) answers while its sound
# server is stalled (stopped with SIGSTOP, as a hung server is) and after it
# has gone, on a private X server and a private PulseAudio server, run by run:
#  - a press on the psalm-tune list to its popup mapped (the X server's
#    MapNotify), the server running, then stalled before the program ever played;
#  - Esc held while a tune plays, the server stalled as the play began (the
#    sound device waits on it), to the list shown again by a click (the
#    controls wait while a tune plays, so this holds the rest of a note);
#  - Ctrl+Q, pressed then, to the process's exit;
#  - a tune chosen after the server has gone for good: the play starts and
#    Ctrl+Q still ends the program.
#   tools/measure_stalled.sh [runs, default 5]
# PROGRAM names another build. Needs xvfb, x11-utils, xdotool, pulseaudio,
# pulseaudio-utils and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
work=$(mktemp -d)
source tools/session.sh

start_x_server
start_map_watch
write_preferences

# Presses the mouse on the psalm-tune list, every 50 ms until its popup is
# mapped; the milliseconds from $1 (the press if empty) to that mapping in
# $answer_ms. The button goes down and up by itself: xdotool's click takes
# 100 ms before the list can open.
open_list() {
    local start=${1:-} pressed mapped end=$((SECONDS + 30))
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" 592 $((HEIGHT - 362 + 27))
    forget_maps
    until [ -n "${mapped:-}" ]; do
        ((SECONDS < end)) || { echo "the list did not open" >&2; exit 1; }
        pressed=$(now_ms)
        xdotool mousedown 1
        mapped=$(next_map_ms 0.05) || mapped=
        xdotool mouseup 1
    done
    answer_ms=$((mapped - ${start:-$pressed}))
}
quit_ms() {
    local start
    start=$(now_ms)
    xdotool key ctrl+q
    within 30 eval '! kill -0 "$program_pid" 2>/dev/null' || { echo "Ctrl+Q did not end the program" >&2; exit 1; }
    echo $(($(now_ms) - start))
}
median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

running=() idle=() playing=() quits=() gone=()
for run in $(seq "$runs"); do
    start_sound_server
    start_program "$program"
    within 60 shown_window || { echo "no window" >&2; exit 1; }
    sleep 1 # the window settled: a click on a window still being shown can be lost
    open_list
    running+=("$answer_ms")
    xdotool key Escape
    sleep 0.5
    kill -STOP "$server"
    open_list
    idle+=("$answer_ms")
    xdotool key Escape
    sleep 0.5
    choose_first_tune
    sleep 1 # the play under way, its device waiting on the server
    held=$(now_ms)
    xdotool keydown Escape
    open_list "$held"
    xdotool keyup Escape
    playing+=("$answer_ms")
    xdotool key Escape
    choose_first_tune
    sleep 1
    quits+=("$(quit_ms)")
    kill -KILL "$server"
    wait "$server" 2>/dev/null || true

    start_program "$program"
    within 60 shown_window || { echo "no window" >&2; exit 1; }
    choose_first_tune
    sleep 1
    gone+=("$(quit_ms)")
done

echo "== $runs runs"
echo "press to the list shown, the sound server running: ${running[*]} ms, median $(median "${running[@]}") ms"
echo "== the sound server stalled"
echo "press to the list shown, nothing played yet: ${idle[*]} ms, median $(median "${idle[@]}") ms"
echo "Esc held while a tune plays to the list shown again: ${playing[*]} ms, median $(median "${playing[@]}") ms"
echo "Ctrl+Q while a tune plays to the process's exit: ${quits[*]} ms, median $(median "${quits[@]}") ms"
echo "== the sound server gone"
echo "a tune chosen, then Ctrl+Q to the process's exit: ${gone[*]} ms, median $(median "${gone[@]}") ms"
