#!/bin/sh
# Runs a test program on a virtual X screen under a window manager, which frames each window only after it
# first shows, as a desktop does. The offscreen platform knows a window's frame from the start, so what
# depends on the frame arriving late is tested here. Needs Xvfb, xauth, openbox and xprop (scripts/setup).
#
# The X server picks its own free display and says which once it takes connections (-displayfd): it claims
# the display's lock itself, so runs started together never meet on one screen. Only the holder of this
# run's cookie may connect to it.
set -eu
work=$(mktemp -d)
server=""
manager=""
finish() {
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    # A manager a test left held still takes its end only once it runs again.
    [ -z "$manager" ] || kill -CONT "$manager" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    [ -z "$server" ] || wait "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads every cookie of its file, whatever display the entry names: it is written before the
# display is known, and written again under the display the clients will name.
export XAUTHORITY="$work/Xauthority"
: >"$XAUTHORITY"
cookie=$(mcookie)
xauth -q add :0 . "$cookie"
mkfifo "$work/display"
# It never resets between clients: a reset as one look at the root window ends would refuse the window
# manager that connects in that moment.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1280x1024x24 -dpi 96 \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
# The server writes its display's number once it takes connections, or closes the pipe as it fails.
display=""
read -r display <"$work/display" || true
if [ -z "$display" ]; then
    echo "the virtual screen did not start; its output:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
xauth -q add ":$display" . "$cookie"
export DISPLAY=":$display"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
# The manager is at work once it names itself on the root window: on a machine busy with other work that
# can take many seconds, so only a hang of two minutes fails.
deadline=$(($(date +%s) + 120))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$manager" 2>/dev/null; then
        echo "the window manager did not start on $DISPLAY; its output:" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
    sleep 0.05
done
# A test may hold the window manager still a moment, as a desktop busy with other work is late.
export DOVRA_TEST_WINDOW_MANAGER="$manager"
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
