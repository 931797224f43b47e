#!/usr/bin/env bash
# Times how soon the program (build/Cantivel/bin/cantivel) is heard again
# after its sound server restarts, as a desktop's does after an update or a
# crash, on a private X server and a private PulseAudio server whose null
# sink's monitor is recorded, run by run:
#  - between two plays: a psalm tune stopped with Esc held, the server
#    restarted while the sound device is still open (it closes seconds after
#    the last note), then a tune chosen at once: the Return that chose it to
#    its first note heard;
#  - during a play: the server restarted while a tune plays: the server
#    answering again to the play heard again (no sooner than its recorder
#    and the sink have started again, 0.1-0.2 s).
#   tools/measure_restart.sh [runs, default 5]
# PROGRAM names another build. Needs xvfb, x11-utils, xdotool, pulseaudio,
# pulseaudio-utils and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
work=$(mktemp -d)
source tools/session.sh

start_x_server
write_preferences

# Ends the server and its recorder, every client losing its connection, and
# starts both again on the same socket, recording into $1; the wall-clock
# milliseconds at which the server answered again in $back.
restart_sound_server() {
    end_process "$recorder"
    end_process "$server"
    start_sound_server
    back=$(now_ms)
    start_recorder "$1"
}
median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}
# The milliseconds from $2 (wall clock) to the first sound recorded into $1,
# or "none" within 30 s.
heard_after() {
    local heard
    heard=$(python3 tools/heard_sound.py first-sound "$1" 30)
    if [ "$heard" = none ] || [ -z "$heard" ]; then echo none; else echo $((10#${heard/./} - $2)); fi
}

between=() during=()
for run in $(seq "$runs"); do
    start_sound_server
    start_recorder "$work/first$run.raw"
    start_program "$program"
    within 60 shown_window || { echo "no window" >&2; exit 1; }
    sleep 1 # the window settled: a click on a window still being shown can be lost
    choose_first_tune
    sleep 3
    xdotool keydown Escape
    sleep 1.5 # held across a note's end
    xdotool keyup Escape
    restart_sound_server "$work/between$run.raw"
    choose_first_tune
    chosen=$(now_ms)
    between+=("$(heard_after "$work/between$run.raw" "$chosen")")
    sleep 3
    restart_sound_server "$work/during$run.raw"
    during+=("$(heard_after "$work/during$run.raw" "$back")")
    end_process "$program_pid"
    end_process "$recorder"
    end_process "$server"
done

echo "== $runs runs, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "between two plays, the Return that chose the tune to its first note heard: ${between[*]} ms, median $(median "${between[@]}") ms"
echo "during a play, the server answering again to the play heard again: ${during[*]} ms, median $(median "${during[@]}") ms"
