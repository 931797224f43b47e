#!/usr/bin/env bash
# Starts the built program on a private X server, opens the help page, chooses
# a psalm tune and, while it plays, presses the given keys (ctrl+w closes the
# window, ctrl+q quits). The program must end by itself with status 0, its
# preferences written and its help folder gone. Everything it writes stays in
# a temporary folder of this script's own.
#   close-while-playing.sh <program> <keys> <stepping|synchronous>
set -euo pipefail

program=$1
keys=$2
player=$3

for tool in Xvfb xdpyinfo xdotool import; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill -9 "$program_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A step that fails outside the checks below says which one it was.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

# Runs the command after the count every tenth of a second until it succeeds,
# at most count times.
within() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

mkdir -m 700 "$work/runtime"
mkdir "$work/home" "$work/config" "$work/bin"
# The help page is "opened" by a stand-in viewer that only notes the call.
printf '#!/bin/sh\necho "$@" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

# The preferences: repeat row 20, so the play outlasts the test, and the show-notes
# box for the stepping player. Fields: top, left, volume, instrument, tempo, repeat
# (16-bit big-endian), show notes, coda, tonic (16-bit), reserved, Bengali titles.
show_notes='\000'
[ "$player" = stepping ] && show_notes='\001'
preferences="$work/config/Cantivel Preferences"
printf '\000\144\000\144\000\144\000\013\000\000\000\024'"$show_notes"'\000\000\000\000\000' \
    >"$preferences"
touch -d '2000-01-01' "$preferences"

source "$(dirname "$0")/../support/private_x_server.sh"
start_private_x_server "$work/xvfb.log" 1280x1024x24 || fail "the X server did not start"

touch "$work/started"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" PATH="$work/bin:$PATH" \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# A program that has already ended shows no window: say so at once, with its output.
shown_window() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared"
    window=$(xdotool search --onlyvisible --name '^Cantivel$' 2>/dev/null | head -n1)
    [ -n "$window" ]
}
within 300 shown_window || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The content area (707 x 362) lies below the menu bar.
top=$((HEIGHT - 362))
# With no window manager the keys go where the pointer is.
xdotool mousemove --window "$window" 350 $((top + 200))

help_folder="$work/runtime/cantivel-$(id -u)/HelpContainerCantivel"
xdotool key ctrl+slash
within 300 test -d "$help_folder" || fail "the help page was not written"

# Both answer something also when the X server has nothing to give yet.
shown_windows() { { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; } | wc -l; }
more_windows_than() { [ "$(shown_windows)" -gt "$1" ]; }
picture() { { import -window "$window" png:- 2>/dev/null || true; } | md5sum; }
picture_changed_from() { [ "$(picture)" != "$1" ]; }

# The psalm-tune list: open it, go down to its first tune and choose it. The
# play locks the window and describes the raga, so its picture changes.
before=$(picture)
windows=$(shown_windows)
xdotool mousemove --window "$window" 592 $((top + 27)) click 1
within 300 more_windows_than "$windows" || fail "the psalm-tune list did not open"
xdotool key Down Down Return
within 300 picture_changed_from "$before" || fail "choosing a tune changed nothing"
# The first of its notes are playing now (the first pass lasts several seconds).
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the close"

xdotool key "$keys"
within 300 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the program did not end after $keys"
status=0
wait "$program_pid" || status=$?
program_pid=

[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$preferences" -nt "$work/started" ] || fail "the preferences were not written"
[ ! -e "$help_folder" ] || fail "the help folder was left behind"
# The sound and desktop libraries keep folders of their own there.
[ -z "$(ls -A "$work/runtime" | grep -v -x -e pulse -e dbus-1 || true)" ] ||
    fail "left in the runtime folder: $(ls -A "$work/runtime")"
echo "ok: $keys during a $player play ended with status 0"
