#!/bin/sh
# The accessibility walk: wse on X11 (Xvfb) with Qt's AT-SPI bridge on, on a session bus
# and an accessibility bus of its own; walk.py checks every control's role, name, caption
# and description in both windows. Every wait has a time limit; every process started
# here is ended. Skips (exit 77) only when Xvfb or the buses cannot start.
# Usage: walk.sh WSE DATAWSE.INI WORKDIR
set -u
. "$(dirname "$0")/../support/xvfbsession.sh"
wse=$1 data=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
say() { echo "accessibility walk: $*"; }

if [ -z "${WSE_WALK_INSIDE:-}" ]; then
    for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
        command -v "$tool" >/dev/null || { say "skipped: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
    done
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { say "skipped: python3-pyatspi is not installed"; exit 77; }
    rm -rf "$work"
    mkdir -p "$work/data"
    mkdir -m 700 "$work/runtime"
    cp "$data" "$work/data/dataWSE.ini"
    printf '[Saved]\r\n0=Alpha,1,1,2,3,0,0,0,0,0\r\n1=Beta,0,2,2,2,2,0,0,0,0\r\n' >"$work/data/savedWS.ini"
    # The session bus ends with this script's second part.
    WSE_WALK_INSIDE=1 XDG_RUNTIME_DIR=$work/runtime timeout 120 dbus-run-session -- sh "$0" "$@"
    exit $?
fi

xvfb_pid= bus_pid= wse_pid=
stop() {
    stop_processes $wse_pid $bus_pid $xvfb_pid
}
trap stop EXIT
trap 'exit 1' INT TERM

start_xvfb "$work" || { say "skipped: Xvfb did not start"; exit 77; }

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
sleep 1
kill -0 $bus_pid 2>/dev/null || { say "skipped: the accessibility bus did not start"; exit 77; }

# No leak check at exit under the sanitizers: the D-Bus and AT-SPI libraries keep theirs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 90 "$wse" --dir "$work/data" >"$work/wse.log" 2>&1 &
wse_pid=$!

timeout 60 /usr/bin/python3 "$here/walk.py"
status=$?
kill -0 $wse_pid 2>/dev/null || { say "FAILED: wse ended during the walk"; cat "$work/wse.log"; exit 1; }
[ $status = 0 ] || { say "FAILED (walk.py: $status)"; exit 1; }
say "passed"
