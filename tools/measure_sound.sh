#!/usr/bin/env bash
# Plays the timing benchmark's melody out loud into the null sink of a private
# PulseAudio server, records the sink's monitor and reports the audio lost
# (runs of digital silence between the first and the last sound) and the CPU
# the benchmark and the sound server spend while playing and once idle.
#   tools/measure_sound.sh [busy threads beside the player, default 0]
# Needs pulseaudio and pulseaudio-utils (parec, pactl) and python3.
set -euo pipefail
# A desktop user gets no real-time scheduling for the audio thread; root would.
if [ "$(id -u)" = 0 ]; then
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp "$(readlink -f "$0")" "$@"
fi
cd "$(dirname "$0")/.."
busy=${1:-0}
bench=${BENCH:-build/bench/engine/engine_timing_bench}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
export PULSE_SERVER=unix:$work/pulse/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
    -L "module-null-sink sink_name=measure rate=44100" \
    -L "module-native-protocol-unix socket=$work/pulse/native" \
    -L "module-suspend-on-idle timeout=1" >"$work/pulse.log" 2>&1 &
server=$!
pids+=("$server")
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink measure

# CPU ticks (user + system) of a process so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

parec -d measure.monitor --latency-msec=50 --format=s16le --rate=44100 --channels=1 \
    >"$work/sound.raw" &
recorder=$!
pids+=("$recorder")
idle=12
"$bench" --live "$idle" "$busy" 2>"$work/bench.log" &
player=$!
pids+=("$player")
until grep -q "^playing" "$work/bench.log" 2>/dev/null; do sleep 0.01; done
start=$(date +%s.%N)
p0=$(ticks "$player") s0=$(ticks "$server")
until grep -q "idle now" "$work/bench.log" 2>/dev/null; do sleep 0.05; done
end=$(date +%s.%N)
p1=$(ticks "$player") s1=$(ticks "$server")
sleep 1.5 # the last note's release and the recorder's buffer
kill "$recorder"
# The device closes 3 s after the last note and the sink suspends 1 s later.
sleep 4
p2=$(ticks "$player") s2=$(ticks "$server")
sleep 3
p3=$(ticks "$player") s3=$(ticks "$server")
grep -v "idle now\|^playing" "$work/bench.log" || true

melody=$(sed -n 's/^played \([0-9.]*\) s.*/\1/p' "$work/bench.log")
python3 - "$work/sound.raw" "$melody" <<'PY'
import array, sys
samples = array.array('h', open(sys.argv[1], 'rb').read())
first = next((i for i, s in enumerate(samples) if s != 0), None)
if first is None:
    print("nothing was heard"); sys.exit(0)
# The melody's notes follow each other without a rest; its fading tail is left out.
last = min(len(samples), first + int(float(sys.argv[2]) * 44100)) - 1
lost = run = runs = 0
for s in samples[first:last + 1]:
    if s == 0:
        run += 1
        continue
    if run >= 32:  # a lone zero crossing is no dropout
        lost += run; runs += 1
    run = 0
span = last + 1 - first
if last + 1 - first < float(sys.argv[2]) * 44100:
    print(f"the recording ends {(first + float(sys.argv[2]) * 44100 - last) / 44100:.2f} s before the melody")
print(f"heard {span / 44100:.2f} s; lost {100 * lost / span:.3f} % of it in {runs} silent runs")
PY
awk -v hz="$hz" -v a="$start" -v b="$end" -v p="$((p1 - p0))" -v s="$((s1 - s0))" \
    'BEGIN { w = b - a; printf "playing: program %.1f %%, sound server %.1f %% of a core\n", 100 * p / hz / w, 100 * s / hz / w }'
awk -v hz="$hz" -v p="$((p3 - p2))" -v s="$((s3 - s2))" \
    'BEGIN { printf "idle:    program %.2f %%, sound server %.2f %% of a core\n", 100 * p / hz / 3, 100 * s / hz / 3 }'
