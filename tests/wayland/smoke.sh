#!/bin/sh
# The editor as a native Wayland client, driven as a user would: weston's X11 backend runs
# inside Xvfb, so that xdotool's pointer and keys reach weston, which hands them to wse.
# weston leaves title bars to its clients, so each window has the editor's own: no
# maximise button (a click where one would be, and a double-click, change nothing),
# dragging it moves the window. wse makes a code, saves it, opens the saved sets, loads
# the set; both windows are maximised and shown full screen by weston's own keys, and so is
# a message box; the editor's own minimise button minimises it, and its close button ends
# wse with exit code 0; the copied code stays on the clipboard.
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
# Over weston's panel, where the pointer hides no window's top rows from findwindow.py.
park_pointer() {
    xdotool mousemove 1260 790
    sleep 0.2
    xdotool mousemove 600 10
    sleep 0.3
}
# find WIDTH NAME: the controls' corner of a window WIDTH pixels wide, into x and y, and the
# height of the title bar above them into bar.
find_window() {
    park_pointer
    for _ in $(seq 30); do
        shot "$2"
        if where=$(python3 "$here/findwindow.py" "$work/screen.ppm" "$1"); then
            set -- $where
            x=$1 y=$2 bar=$3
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

# A maximised window's black ground runs on into the black of the screen beyond the output.
main_width=449 saved_width=408 maximised_width=1280
# The title bar's square buttons, from the controls' top-right corner: close, then minimise.
minimise() { click $(($1 - bar * 3 / 2)) $(($2 - bar / 2)); }
close_button() { click $(($1 - bar / 2)) $(($2 - bar / 2)); }
# Where a maximise button would be: left of the buttons, as Qt's own title bar had it.
where_maximise_was() { click $(($1 - bar * 5 / 2)) $(($2 - bar / 2)); }
double_click() { # X Y
    xdotool mousemove 1260 790
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click --repeat 2 --delay 120 1
    sleep 0.8
}
# same_place WIDTH NAME: the window is where it was (x, y), at its own size.
same_place() {
    old_x=$x old_y=$y
    find_window "$1" "$2" || fail "$2: the window is gone or not at its own size"
    [ "$x,$y" = "$old_x,$old_y" ] || fail "$2: the window moved from $old_x,$old_y to $x,$y"
}

# Under the sanitizers, no leak check at exit: Qt's Wayland plugin and xkbcommon leave
# their allocations to the end of the process, on stacks too short to tell apart; the
# offscreen suites check the program's own.
QT_QPA_PLATFORM=wayland ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 240 env -u DISPLAY "$wse" --dir "$work/data" >"$work/wse.log" 2>&1 &
wse_pid=$!
find_window $main_width editor || fail "the editor's window did not show"
mx=$x my=$y
say "the editor is at $mx,$my, below its own title bar of $bar pixels"
[ "$bar" -ge 16 ] || fail "the editor has no title bar of its own"
sleep 1 # its first paint reads the saved sets

# Its title bar: no maximise, by a click nor a double-click; a drag moves the window.
where_maximise_was $((mx + main_width)) $my
same_place $main_width no-maximise-button
double_click $((mx + 100)) $((my - bar / 2))
same_place $main_width double-click-on-title
xdotool mousemove 1260 790
sleep 0.2
xdotool mousemove $((mx + 100)) $((my - bar / 2))
sleep 0.3
dx=10 dy=10 # towards the output's middle, wherever weston put the window
[ $mx -gt 400 ] && dx=-10
[ $my -gt 300 ] && dy=-10
xdotool mousedown 1
for _ in 1 2 3 4 5 6; do
    xdotool mousemove_relative -- $dx $dy
    sleep 0.1
done
xdotool mouseup 1
sleep 0.8
find_window $main_width dragged || fail "the editor is gone after a drag of its title bar"
[ "$x,$y" != "$mx,$my" ] || fail "a drag of the title bar did not move the editor"
say "no maximise on the title bar; its drag moved the editor from $mx,$my to $x,$y"
mx=$x my=$y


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

# The editor: maximised by weston, full screen, each undone. wl-paste took the keyboard;
# a click on the title bar gives it back to the editor.
click $((mx + 100)) $((my - bar / 2))
key super+shift+m
find_window $maximised_width editor-maximised || fail "weston did not maximise the editor"
alive "weston's maximise"
key super+shift+m
alive "weston's maximise, undone"
key super+shift+f
shot editor-full-screen
alive "full screen"
key super+shift+f
alive "full screen, undone"
find_window $main_width editor-again || fail "the editor did not come back to its size"
mx=$x my=$y

# The saved sets: maximised by weston and undone; no minimise nor maximise on their bar.
click $((mx + 44)) $((my + 324))
find_window $saved_width saved-sets-again || fail "Load did not show the saved sets again"
sx=$x sy=$y
key super+shift+m
find_window $maximised_width saved-sets-maximised || fail "weston did not maximise the saved sets"
alive "weston's maximise of the saved sets"
key super+shift+m
alive "the saved sets' maximise, undone"
find_window $saved_width saved-sets-normal || fail "the saved sets did not come back to their size"
sx=$x sy=$y
where_maximise_was $((sx + saved_width)) $sy
same_place $saved_width saved-sets-no-maximise
minimise $((sx + saved_width)) $sy # where a minimise button would be
same_place $saved_width saved-sets-no-minimise
alive "the saved sets' title bar"
say "the saved sets have no maximise or minimise button"
click $((sx + 60)) $((sy + 16)) # the list, to give the window the focus
key Escape # Escape closes it
shot saved-sets-closed
python3 "$here/findwindow.py" "$work/screen.ppm" $saved_width >/dev/null && fail "Escape did not close the saved sets"

# The editor minimised by its own button, brought back by weston's window switch, then
# closed by its own button.
find_window $main_width editor-before-minimise || fail "the editor is not shown"
mx=$x my=$y
minimise $((mx + main_width)) $my
shot editor-minimised
alive "minimising the editor"
python3 "$here/findwindow.py" "$work/screen.ppm" $main_width >/dev/null && fail "the minimise button did not minimise the editor"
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
