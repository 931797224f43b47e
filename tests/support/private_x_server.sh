# Sourced by the scripts that start the program on an X server of their own.
# start_private_x_server <log> <width>x<height>x<depth> starts Xvfb, waits
# until it answers and exports DISPLAY; its pid in $xvfb_pid. The server does
# not reset when its last client leaves: while it resets it refuses
# connections, and the polls of xdotool and xdpyinfo come and go while the
# program starts, which then failed to connect now and then. Each server takes
# a display number picked at random rather than the first free one, so
# servers started side by side (a parallel test suite) do not race for one.
# Needs xvfb and x11-utils.
start_private_x_server() {
    local display tries waits
    for ((tries = 0; tries < 20; tries++)); do
        display=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -nolisten tcp -noreset -screen 0 "$2" >"$1" 2>&1 &
        xvfb_pid=$!
        for ((waits = 0; waits < 300; waits++)); do
            kill -0 "$xvfb_pid" 2>/dev/null || break # the number was taken after all
            if xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                return 0
            fi
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    return 1
}
