# Sourced by the measuring tools: a private PulseAudio server whose null sink's
# monitor is recorded (SOUND_SERVER=pipewire: PipeWire with WirePlumber and
# pipewire-pulse in its stead, as desktops now mostly run), a private X server, busy-load beside them, and the
# built program started with its settings in a temporary folder and driven
# with xdotool as a user drives it. Everything it starts ends with the
# script, also when it is interrupted. Set $work, a temporary folder, first.
# Needs pulseaudio, pulseaudio-utils, xvfb, xdotool, x11-utils and python3;
# for PipeWire, pipewire, pipewire-pulse, wireplumber and dbus-user-session.

# A desktop gives the sound server and the program's sound thread the
# real-time scheduling they ask for (RealtimeKit); root here has it too, so
# by default the tools play as root. REALTIME=0 runs the tool again as
# `nobody`, who is refused it, its sound server too.
if [ "$(id -u)" = 0 ] && [ "${REALTIME:-1}" = 0 ]; then
    rmdir "$work"
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp "tools/${0##*/}" "$@"
fi

pids=()
end_session() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap end_session EXIT
trap 'exit 1' INT TERM
# A step that fails says which one it was, also inside a function.
set -E
trap 'echo "failed: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND" >&2' ERR

# Ends the process $1 started here and forgets it, so a long run that starts
# many leaves no old ids for the end to kill.
end_process() {
    local kept=() pid
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
    pids=("${kept[@]}")
}

# Milliseconds on the wall clock, without starting a process.
now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# Runs the command every 10 ms until it succeeds, at most $1 seconds.
within() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.01
    done
}

# The server's debug log names each stream that runs dry; its sink suspends
# a second after its last stream, as on a desktop.
start_sound_server() {
    export XDG_RUNTIME_DIR=$work PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
    export PULSE_SERVER=unix:$work/pulse/native HOME=$work
    mkdir -p "$work/pulse"
    printf 'autospawn = no\n' >"$work/client.conf"
    export PULSE_CLIENTCONFIG=$work/client.conf
    if [ "${SOUND_SERVER:-pulseaudio}" = pipewire ]; then
        start_pipewire
        return
    fi
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --system=no \
        --log-level=debug --log-target=stderr \
        -L "module-null-sink sink_name=measure rate=44100" \
        -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        -L "module-suspend-on-idle timeout=1" \
        >"$work/pulse.log" 2>&1 &
    server=$!
    pids+=("$server")
    within 60 pactl info >/dev/null 2>&1 || { echo "the sound server did not start" >&2; exit 1; }
}

# PipeWire on a session bus of its own (WirePlumber needs one), its graph at
# the measured rate; $server is pipewire-pulse, whose debug log names each
# stream that runs dry. Its null sink comes through pipewire-pulse, as
# `pactl load-module` makes one on a desktop.
start_pipewire() {
    mkdir -p "$work/config/pipewire/pipewire.conf.d"
    printf 'context.properties = {\n    default.clock.rate = 44100\n    default.clock.allowed-rates = [ 44100 ]\n}\n' \
        >"$work/config/pipewire/pipewire.conf.d/rate.conf"
    export XDG_CONFIG_HOME=$work/config
    dbus-daemon --session --nofork --address="unix:path=$work/bus" >"$work/dbus.log" 2>&1 &
    pids+=("$!")
    within 60 test -S "$work/bus" || { echo "the session bus did not start" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
    pipewire >"$work/pipewire.log" 2>&1 &
    pids+=("$!")
    wireplumber >"$work/wireplumber.log" 2>&1 &
    pids+=("$!")
    PIPEWIRE_DEBUG=3,mod.protocol-pulse:4 pipewire-pulse >"$work/pulse.log" 2>&1 &
    server=$!
    pids+=("$server")
    within 60 pactl info >/dev/null 2>&1 || { echo "the sound server did not start" >&2; exit 1; }
    pactl load-module module-null-sink sink_name=measure rate=44100 channels=2 >/dev/null
    within 60 measure_is_default || { echo "the null sink did not become the default" >&2; exit 1; }
}
measure_is_default() {
    pactl set-default-sink measure 2>/dev/null && [ "$(pactl get-default-sink 2>/dev/null)" = measure ]
}

# Records the sink's monitor into $1 (two channels of 16 bits at 44.1 kHz).
start_recorder() {
    # PipeWire runs its whole graph in cycles as short as its most hurried
    # stream asks: the recorder is not to set them.
    local latency=10
    [ "${SOUND_SERVER:-pulseaudio}" = pipewire ] && latency=200
    parec -d measure.monitor --latency-msec=$latency --format=s16le --rate=44100 --channels=2 >"$1" &
    recorder=$!
    pids+=("$recorder")
    within 60 recording
    wake_sink
}
# A null sink that starts or resumes holds its first stream for up to two
# seconds (its first idle period), which a sound card does not: a tenth of a
# second of silence played first, while the recorder keeps it awake.
wake_sink() {
    head -c 17640 /dev/zero | pacat -d measure --raw --format=s16le --rate=44100 --channels=2
}
recording() { [ "$(pactl list short source-outputs 2>/dev/null | wc -l)" -gt 0 ]; }

streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }
no_streams() { [ "$(streams)" -eq 0 ]; }
some_streams() { [ "$(streams)" -gt 0 ]; }
# How many times the server has logged a stream running dry so far.
underruns() { grep -c "Underrun on '\|Implicit underrun of '\|\] underrun read:" "$work/pulse.log" || true; }

source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/private_x_server.sh"
start_x_server() {
    start_private_x_server "$work/xvfb.log" 1280x1024x24 || { echo "the X server did not start" >&2; exit 1; }
    pids+=("$xvfb_pid")
}

# busy-load.sh with $1 processes beside what is measured; none for 0. It
# runs in a session of its own, as a build started in a terminal does: the
# kernel shares the CPUs between sessions first (autogroup), so a load in the
# program's own session takes far more from it than a build beside it would.
# LOAD_SESSION=same starts it in this session all the same.
start_load() {
    (($1 > 0)) || return 0
    local own=setsid
    [ "${LOAD_SESSION:-own}" = same ] && own=
    $own "${BUSY_LOAD:-/work/shared/tools/busy-load.sh}" "$1" >/dev/null 2>&1 &
    load=$!
    pids+=("$load")
    sleep 2 # its processes under way
}
stop_load() {
    [ -n "${load:-}" ] || return 0
    kill "$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
    load=
}

# The program's preferences: the grand piano (whose note starts can be timed),
# or the instrument list's row $1 (6, the church organ, sounds as long as a
# note is held), the psalm tune played once or $2 times, the notes shown on
# the keyboard as they are for a new user. Fields: top, left, volume,
# instrument, tempo, repeat (16-bit big-endian), show notes, coda, tonic
# (16-bit), reserved, Bengali titles.
write_preferences() {
    mkdir -p "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    local instrument repeats
    instrument=$(printf '\\%03o' "${1:-0}")
    repeats=$(printf '\\%03o' $((${2:-1} - 1)))
    printf '\000\144\000\144\000\144\000'"$instrument"'\000\000\000'"$repeats"'\001\001\000\000\000\000' \
        >"$work/config/Cantivel Preferences"
}

# Starts the program $1 on the private servers; its pid in $program_pid.
start_program() {
    env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
        "$1" >>"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}

shown_window() {
    window=$(xdotool search --onlyvisible --name '^Cantivel$' 2>/dev/null | head -n1)
    [ -n "$window" ]
}

# The X server's own word on when a window is mapped: polling with xdotool
# finds it 5-20 ms late, and later for a program with more windows to search.
# start_map_watch once, forget_maps before a launch or a click, then
# next_map_ms gives the wall-clock milliseconds at the next top-level
# window's mapping (a main window, a list's popup), or fails after $1 seconds
# (default 60).
start_map_watch() {
    coproc MAPS { stdbuf -oL xev -root -event substructure 2>/dev/null || true; }
    pids+=("$MAPS_PID")
    sleep 0.3 # xev has selected the events
}
forget_maps() { while read -t 0.05 -r _ <&"${MAPS[0]}"; do :; done; }
next_map_ms() {
    local line
    while read -t "${1:-60}" -r line <&"${MAPS[0]}"; do
        [[ $line == MapNotify* ]] && { now_ms; return 0; }
    done
    return 1
}

# Clicks the point ($1, $2) of the window's content area (707 x 362, below
# the menu bar). With no window manager the keys go where the pointer is.
click_content() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" "$1" $((HEIGHT - 362 + $2)) click 1
}

# The middle of each catalogue list in the content area.
declare -A list_y=([tunes]=27 [refrains]=53 [canticles]=79 [songs]=105)

# How many windows of the program are shown; xdotool fails when it finds none.
program_windows() { { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; } | wc -l; }

# Opens the catalogue list $1 (tunes, refrains, canticles or songs) and
# types xdotool's key arguments $2... in it, as a user does with the mouse
# and the keys. A busy program may miss the first click, as it would a user's.
choose_with_keys() {
    local list=$1 before tries
    shift
    before=$(program_windows)
    for tries in 1 2 3; do
        click_content 592 "${list_y[$list]}"
        within 10 eval '[ "$(program_windows)" -gt "$before" ]' && break
        ((tries < 3)) || { echo "the list of $list did not open" >&2; exit 1; }
    done
    xdotool key "$@"
}

# Chooses line $2 (from 1) of the list $1: from the prompt row, Down passes
# "All" and skips the separator.
choose_line() {
    # shellcheck disable=SC2046
    choose_with_keys "$1" --delay 2 Home $(printf 'Down %.0s' $(seq $(($2 + 1)))) Return
}

# The psalm-tune list's first tune; when a tune is chosen, the one two below it.
choose_first_tune() { choose_with_keys tunes Down Down Return; }

# CPU ticks (user + system) of a process so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
