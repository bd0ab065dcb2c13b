#!/bin/sh
# The editor as a native Wayland client, driven as a user would: weston's X11 backend runs
# inside Xvfb, so that xdotool's pointer and keys reach weston, which hands them to wse.
# wse makes a code, saves it, opens the saved sets, loads the set; both windows are
# maximised (by their title bars' buttons and by weston's own keys), shown full screen and
# minimised, a message box is maximised, Load brings the minimised saved-sets window back,
# and the close button ends wse with exit code 0; the copied code stays on the clipboard.
# Every wait has a time limit; every process started here is ended.
# Skips (exit 77) only when Xvfb or weston cannot start at all.
# Usage: smoke.sh WSE DATAWSE.INI WORKDIR
set -u
. "$(dirname "$0")/../support/xvfbsession.sh"
wse=$1 data=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
runtime=$work/runtime
mkdir -m 700 "$runtime"
cp "$data" "$work/data/dataWSE.ini"

xvfb_pid= weston_pid= wse_pid=
stop() {
    stop_processes $wse_pid $weston_pid $xvfb_pid
    wse_pid= weston_pid= xvfb_pid=
}
trap stop EXIT
trap 'exit 1' INT TERM

say() { echo "wayland smoke: $*"; }
fail() {
    say "FAILED: $*" >&2
    [ -s "$work/wse.log" ] && sed 's/^/  wse: /' "$work/wse.log" >&2
    say "screenshots in $work/shots" >&2
    exit 1
}
skip() {
    say "skipped: $*"
    for log in xvfb weston; do
        [ -s "$work/$log.log" ] && tail -n 5 "$work/$log.log" | sed "s/^/  $log: /"
    done
    exit 77
}

for tool in Xvfb weston xdotool import wl-paste python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

# ---- the compositor ------------------------------------------------------------------

# The screen is larger than weston's output: the pointer leaves the output there, and
# enters it again where a click is to land (weston's X11 backend moves its pointer by the
# X pointer's steps, and only entering places it).
start_xvfb "$work" || skip "Xvfb did not start"

# No virtual keyboard over the windows, no screen lock; drawn without GL (--use-pixman).
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
locking=false
[input-method]
path=/bin/true
INI
export XDG_RUNTIME_DIR=$runtime
socket=wse-smoke
weston --backend=x11-backend.so --use-pixman --config="$work/weston.ini" --socket=$socket --width=1200 --height=760 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 75); do
    [ -S "$runtime/$socket" ] && break
    kill -0 $weston_pid 2>/dev/null || break
    sleep 0.2
done
[ -S "$runtime/$socket" ] || skip "weston did not start"
sleep 1 # the shell's panel and background
export WAYLAND_DISPLAY=$socket
say "weston runs on $DISPLAY"

# ---- what a user does ----------------------------------------------------------------

n=0
shot() { # NAME: a screenshot for the eye, and its pixels for findwindow.py
    n=$((n + 1))
    timeout 20 import -window root -depth 8 "ppm:$work/screen.ppm" 2>/dev/null || fail "no screenshot"
    cp "$work/screen.ppm" "$work/shots/$(printf %02d $n)-$1.ppm"
}
alive() { # STEP
    kill -0 $wse_pid 2>/dev/null || {
        wait $wse_pid
        fail "wse ended ($?) after: $1"
    }
}
# find WIDTH NAME: the client area's corner of a window WIDTH pixels wide, into x and y.
find_window() {
    for _ in $(seq 30); do
        shot "$2"
        if where=$(python3 "$here/findwindow.py" "$work/screen.ppm" "$1"); then
            x=${where% *} y=${where#* }
            return 0
        fi
        alive "waiting for $2"
        sleep 0.3
    done
    return 1
}
click() { # X Y
    xdotool mousemove 1260 790
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.8
}
key() {
    xdotool key "$@"
    sleep 0.8
}
clipboard() {
    timeout 10 wl-paste -n 2>/dev/null
}
saved_rows() {
    grep -c '^[0-9]*=' "$work/data/savedWS.ini" 2>/dev/null || echo 0
}

main_width=449 saved_width=408
# The title bar's buttons, from the client area's top-right corner.
maximise() { click $(($1 - 36)) $(($2 - 16)); }
minimise() { click $(($1 - 60)) $(($2 - 16)); }
close_button() { click $(($1 - 15)) $(($2 - 16)); }

# Under the sanitizers, no leak check at exit: Qt's Wayland plugin and xkbcommon leave
# their allocations to the end of the process, on stacks too short to tell apart; the
# offscreen suites check the program's own.
QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 240 env -u DISPLAY "$wse" --dir "$work/data" >"$work/wse.log" 2>&1 &
wse_pid=$!
find_window $main_width editor || fail "the editor's window did not show"
mx=$x my=$y
say "the editor is at $mx,$my"
sleep 1 # its first paint reads the saved sets


key Return
shot code
key ctrl+shift+c
first=$(clipboard)
case $first in
    *'"NewSet"'*) ;;
    *) fail "Enter and Ctrl+Shift+C gave no code: '$first'" ;;
esac
say "Enter made the code, Ctrl+Shift+C copied it"

click $((mx + 404)) $((my + 336)) # Save
shot saved-box
alive "Save"
key super+shift+m # weston maximises the message box
alive "maximising the message box"
key Return
[ "$(saved_rows)" = 1 ] || fail "Save did not write savedWS.ini"
say "Save wrote the set"

click $((mx + 336)) $((my + 89)) # the name box
key End
key X Return ctrl+shift+c
changed=$(clipboard)
[ "$changed" != "$first" ] || fail "a changed name made the same code"

click $((mx + 44)) $((my + 324)) # Load
find_window $saved_width saved-sets || fail "Load did not show the saved sets"
sx=$x sy=$y
say "the saved sets are at $sx,$sy"
click $((sx + 60)) $((sy + 16)) # the first saved set
key Return # loads it
alive "loading the set"
click $((mx + 448)) $((my + 200)) # the editor's margin, to give it the focus
key ctrl+shift+c
[ "$(clipboard)" = "$first" ] || fail "loading the saved set did not bring its code back"
say "Load brought the saved set and its code back"

# The editor: maximised by its button and by weston, full screen, each undone.
maximise $((mx + main_width)) $my
shot editor-maximised
alive "the editor's maximise button"
key super+shift+m
alive "weston's maximise, undone"
key super+shift+m
alive "weston's maximise"
key super+shift+m
key super+shift+f
shot editor-full-screen
alive "full screen"
key super+shift+f
alive "full screen, undone"
find_window $main_width editor-again || fail "the editor did not come back to its size"
mx=$x my=$y

# The saved sets: maximised, minimised, and brought back by Load.
click $((mx + 44)) $((my + 324))
find_window $saved_width saved-sets-again || fail "Load did not show the saved sets again"
sx=$x sy=$y
maximise $((sx + saved_width)) $sy
shot saved-sets-maximised
alive "the saved sets' maximise button"
key super+shift+m
alive "the saved sets' maximise, undone"
find_window $saved_width saved-sets-normal || fail "the saved sets did not come back to their size"
sx=$x sy=$y
minimise $((sx + saved_width)) $sy
shot saved-sets-minimised
alive "minimising the saved sets"
if python3 "$here/findwindow.py" "$work/screen.ppm" $saved_width >/dev/null; then
    fail "the saved sets did not minimise"
fi
click $((mx + 44)) $((my + 324))
find_window $saved_width saved-sets-back || fail "Load did not bring the minimised saved sets back"
say "Load brought the minimised saved sets back"
key Escape # it has the focus: Escape closes it
shot saved-sets-closed
python3 "$here/findwindow.py" "$work/screen.ppm" $saved_width >/dev/null && fail "Escape did not close the saved sets"

# The editor minimised, brought back by weston's window switch, then closed.
minimise $((mx + main_width)) $my
alive "minimising the editor"
for _ in 1 2 3; do # weston's window switch: the editor is the only window left
    key super+Tab
    shot switched
    python3 "$here/findwindow.py" "$work/screen.ppm" $main_width >/dev/null && break
done
find_window $main_width editor-back || fail "the minimised editor did not come back"
mx=$x my=$y
alive "the editor back"
close_button $((mx + main_width)) $my
for _ in $(seq 50); do
    kill -0 $wse_pid 2>/dev/null || break
    sleep 0.2
done
kill -0 $wse_pid 2>/dev/null && fail "the close button did not end wse"
wait $wse_pid
status=$?
wse_pid=
[ $status = 0 ] || fail "wse ended with exit code $status"
[ "$(saved_rows)" = 1 ] || fail "savedWS.ini lost its set"
# weston keeps the clipboard's text once the program that copied it has ended.
[ "$(clipboard)" = "$first" ] || fail "the copied code did not outlive the editor"
say "passed: the close button ended wse with exit code 0; screenshots in $work/shots"
