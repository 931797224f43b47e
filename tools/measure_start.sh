#!/usr/bin/env bash
# Times the whole program (build/Cantivel/bin/cantivel) on a private X server
# and a private PulseAudio server whose null sink's monitor is recorded, run
# by run, quiet or beside N processes of busy-load.sh:
#  - launch to its main window mapped (the X server's MapNotify), in turn
#    with the plain Qt window of bench/startup (the same controls, built by
#    Qt alone), the two in a pass of their own, their order swapped run by
#    run: the medians and their ratio;
#  - launch to the first note heard, the first psalm tune chosen from its
#    list as soon as the window shows, the window's showing to that note, and
#    the Return that chose it to that note (the recording's frame, to within its 10 ms fragments);
#  - the notes heard after the time their key lit (the program's sound log);
#  - Ctrl+Q, pressed while the tune plays, to the process's exit.
#   tools/measure_start.sh [runs, default 5] [busy-load processes, default 0]
# PROGRAM and PLAIN name other builds of the two; BUSY_LOAD names busy-load.sh.
# REALTIME=0 measures refused real-time scheduling (tools/session.sh).
# Needs xvfb, x11-utils, xdotool, pulseaudio, pulseaudio-utils and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
busy=${2:-0}
program=${PROGRAM:-build/Cantivel/bin/cantivel}
plain=${PLAIN:-build/bench/startup/startup_plain_window}
work=$(mktemp -d)
source tools/session.sh

start_sound_server
start_x_server
start_map_watch
write_preferences
start_load "$busy"

# Launches $1 and waits for its window; the milliseconds to its mapping in $shown_ms.
launch() {
    local start mapped
    forget_maps
    start=$(now_ms)
    start_program "$1"
    mapped=$(next_map_ms) || { echo "no window mapped from $1" >&2; exit 1; }
    within 60 shown_window || { echo "no window from $1" >&2; exit 1; }
    shown_ms=$((mapped - start))
    launched=$start
}

# Ends the program; the next run must not find its window.
end_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    within 20 eval '! shown_window'
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

# The two windows are timed in a pass of their own, in turns that swap their
# order run by run: a launch right after the sound pass, or right after the
# other program's, started on a machine in another state.
time_windows() {
    local order=(program plain)
    (($1 % 2 == 0)) && order=(plain program)
    for which in "${order[@]}"; do
        if [[ $which == program ]]; then
            launch "$program"
            windows+=("$shown_ms")
        else
            launch "$plain"
            plains+=("$shown_ms")
        fi
        end_program
    done
}

windows=() plains=() firsts=() afterwindows=() keys=() quits=()
for run in $(seq "$runs"); do
    if [[ -x $plain ]]; then
        time_windows "$run"
    fi
    start_recorder "$work/run$run.raw"
    QT_LOGGING_RULES="cantivel.sound.info=true" launch "$program"
    [[ -x $plain ]] || windows+=("$shown_ms")
    choose_first_tune
    chosen=$(now_ms)
    heard=$(python3 tools/heard_sound.py first-sound "$work/run$run.raw" 60)
    if [ "$heard" != none ]; then
        heard_ms=$((10#${heard/./}))
        firsts+=($((heard_ms - launched)))
        afterwindows+=($((heard_ms - launched - shown_ms)))
        keys+=($((heard_ms - chosen)))
    fi
    quit=$(now_ms)
    xdotool key ctrl+q
    within 20 eval '! kill -0 "$program_pid" 2>/dev/null' || echo "the program did not end after Ctrl+Q" >&2
    quits+=($(($(now_ms) - quit)))
    end_program
    kill "$recorder"
done

if ((busy > 0)); then echo "== beside $busy busy-load processes, $runs runs"; else echo "== quiet, $runs runs"; fi
echo "launch to the main window: ${windows[*]} ms, median $(median "${windows[@]}") ms"
if ((${#plains[@]})); then
    echo "launch to the plain Qt window: ${plains[*]} ms, median $(median "${plains[@]}") ms"
    awk -v a="$(median "${windows[@]}")" -v b="$(median "${plains[@]}")" \
        'BEGIN {printf "ratio of the medians, program to plain window: %.2f\n", a / b}'
fi
if ((${#firsts[@]})); then
    echo "launch to the first note heard, the tune chosen at once: ${firsts[*]} ms, median $(median "${firsts[@]}") ms"
    echo "the window shown to the first note heard: ${afterwindows[*]} ms, median $(median "${afterwindows[@]}") ms"
    echo "the Return that chose the tune to its first note heard: ${keys[*]} ms, median $(median "${keys[@]}") ms"
fi
late=$(sed -n 's/.*a note heard \([0-9.]*\) ms after its time.*/\1/p' "$work/program.log" | sort -n)
echo "notes heard after the time their key lit (the program's sound log): $(echo -n "$late" | grep -c . || true)${late:+, the latest $(echo "$late" | tail -n1) ms}"
((${#firsts[@]} == runs)) || echo "no note heard in $((runs - ${#firsts[@]})) of the runs"
echo "Ctrl+Q while the tune plays to the process's exit: ${quits[*]} ms, median $(median "${quits[@]}") ms"
stop_load
