#!/bin/sh
# The clipboard after the editor ends, on X11 (Xvfb): the copied code lives in the editor,
# so without a clipboard manager it is gone with it; with parcellite running it stays.
# Every wait has a time limit; every process started here is ended. Skips (exit 77) only
# when Xvfb cannot start.
# Usage: clipboard.sh WSE DATAWSE.INI WORKDIR
set -u
. "$(dirname "$0")/../support/xvfbsession.sh"
wse=$1 data=$2 work=$3
say() { echo "x11 clipboard: $*"; }
for tool in Xvfb xdotool xclip parcellite; do
    command -v "$tool" >/dev/null || { say "skipped: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work/data" "$work/home"
cp "$data" "$work/data/dataWSE.ini"

xvfb_pid= manager_pid= wse_pid=
stop() {
    stop_processes $wse_pid $manager_pid $xvfb_pid
    wse_pid= manager_pid=
}
trap stop EXIT
trap 'exit 1' INT TERM

start_xvfb "$work" || { say "skipped: Xvfb did not start"; exit 77; }
export HOME="$work/home" # parcellite's settings and history

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

# copy_and_end: starts wse, makes and copies the code, ends wse; the code into $copied.
copy_and_end() {
    QT_QPA_PLATFORM=xcb ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        timeout 60 "$wse" --dir "$work/data" >"$work/wse.log" 2>&1 &
    wse_pid=$!
    window=
    for _ in $(seq 50); do
        window=$(xdotool search --name "Brannox Weapon Set Editor" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { say "FAILED: the editor's window did not show"; exit 1; }
    sleep 1
    xdotool windowfocus "$window"
    sleep 0.3
    xdotool key Return
    sleep 0.5
    xdotool key ctrl+shift+c
    sleep 1
    copied=$(clipboard)
    case $copied in
        *'"NewSet"'*) ;;
        *) say "FAILED: Enter and Ctrl+Shift+C put no code on the clipboard"; exit 1 ;;
    esac
    kill $wse_pid
    wait $wse_pid 2>/dev/null
    wse_pid=
    sleep 1.5
}

copy_and_end
[ -z "$(clipboard)" ] || { say "FAILED: without a clipboard manager the code outlived the editor"; exit 1; }
say "without a clipboard manager the code is gone with the editor"

parcellite -n >"$work/parcellite.log" 2>&1 &
manager_pid=$!
sleep 1.5
copy_and_end
[ "$(clipboard)" = "$copied" ] || { say "FAILED: parcellite did not keep the code"; exit 1; }
say "passed: with parcellite the code stays on the clipboard"
