#!/usr/bin/env bash
# Times the program from its launch to its main window on a private X server,
# several times, and prints each time and the median. Where the plain Qt
# window of bench/startup is built, it is timed the same way, run by run in
# turn with the program, and the ratio of the medians is printed.
#   tools/measure_start.sh [runs, default 5] [program, default the build's]
#       [plain window, default the build's]
# Needs Xvfb, x11-utils (xwininfo) and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
program=${2:-build/Cantivel/bin/cantivel}
plain=${3:-build/bench/startup/startup_plain_window}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

# Milliseconds from the launch of $1 to a visible window titled "Cantivel".
time_start() {
    local start end pid
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 5000); do
        xdotool search --onlyvisible --name '^Cantivel$' >/dev/null 2>&1 && break
        sleep 0.002
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # The next run must not find this run's window.
    while xdotool search --onlyvisible --name '^Cantivel$' >/dev/null 2>&1; do sleep 0.01; done
    echo $(((end - start) / 1000000))
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

times=()
plain_times=()
for _ in $(seq "$runs"); do
    times+=("$(time_start "$program")")
    [[ -x $plain ]] && plain_times+=("$(time_start "$plain")")
done
printf '%s ms\n' "${times[@]}"
echo "median $(median "${times[@]}") ms"
if ((${#plain_times[@]})); then
    echo "plain Qt window: ${plain_times[*]} ms, median $(median "${plain_times[@]}") ms"
    awk -v a="$(median "${times[@]}")" -v b="$(median "${plain_times[@]}")" \
        'BEGIN {printf "ratio %.2f\n", a / b}'
fi
