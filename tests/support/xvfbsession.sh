# Shared by the shell tests that drive the editor on a display of their own; sourced.

# Starts Xvfb on a free display, writing its number to WORK/display and its output to
# WORK/xvfb.log; sets xvfb_pid and exports DISPLAY. Returns 1 when it did not start
# within 10 s.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$1/display" ] && break
        sleep 0.2
    done
    [ -s "$1/display" ] || return 1
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}

# Ends the processes whose numbers it is given, then waits for each of them.
stop_processes() {
    for pid in "$@"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "$@"; do
        wait "$pid" 2>/dev/null
    done
}
