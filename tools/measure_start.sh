#!/usr/bin/env bash
# Times the program from its launch to its main window on a private X server,
# several times, and prints each time and the median.
#   tools/measure_start.sh [runs, default 5] [program, default the build's]
# Needs Xvfb, x11-utils (xwininfo) and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
program=${2:-build/Cantivel/bin/cantivel}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 5000); do
        xdotool search --onlyvisible --name '^Cantivel$' >/dev/null 2>&1 && break
        sleep 0.002
    done
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
printf '%s ms\n' "${times[@]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print "median " a[int((NR + 1) / 2)] " ms"}'
