#!/usr/bin/env bash
# Times how the program (build/Cantivel/bin/cantivel) answers while its sound
# server is stalled (stopped with SIGSTOP, as a hung server is) and after it
# has gone, on a private X server and a private PulseAudio server, run by run:
#  - a press on the psalm-tune list to its popup mapped (the X server's
#    MapNotify), the server running, then stalled before the program ever played;
#  - Esc held while a tune plays, the server stalled as the play began (the
#    sound device waits on it), to the list shown again by a press that
#    follows Esc by 20 ms (with the notes shown, the player takes the stop
#    at once and gives the controls back once it has reset the keyboard; a
#    press before that is lost, and the next comes 50 ms later or more);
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

# The pointer over the psalm-tune list.
point_at_list() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" 592 $((HEIGHT - 362 + 27))
}
# Presses the mouse on the psalm-tune list (the pointer already over it),
# every 50 ms until its popup is mapped; in $answer_ms the milliseconds to
# that mapping from the press that opened it. With xdotool's commands $1...,
# which the first press follows in the same process, from that process's
# start instead, so nothing of the script's own (the map events forgotten,
# the pointer moved, more processes started) is counted. The button goes
# down and up by itself: xdotool's click takes 100 ms before the list can
# open.
open_list() {
    local before=("$@") pressed first= mapped end=$((SECONDS + 30))
    forget_maps
    until [ -n "${mapped:-}" ]; do
        ((SECONDS < end)) || { echo "the list did not open" >&2; exit 1; }
        pressed=$(now_ms)
        first=${first:-$pressed}
        xdotool "${before[@]}" mousedown 1
        before=()
        mapped=$(next_map_ms 0.05) || mapped=
        xdotool mouseup 1
    done
    if (($#)); then answer_ms=$((mapped - first)); else answer_ms=$((mapped - pressed)); fi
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
    point_at_list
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
    point_at_list
    # Esc goes down with a press on the list 20 ms later, once the player
    # has seen the key (it looks every 5 ms) and reset the keyboard; it
    # stays held until the list has opened.
    open_list keydown Escape sleep 0.02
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
