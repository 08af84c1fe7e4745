#!/bin/sh
# Runs a test program on a virtual X screen under a window manager, which frames each window only after it
# first shows, as a desktop does. The offscreen platform knows a window's frame from the start, so what
# depends on the frame arriving late is tested here. Needs xvfb-run, openbox and xprop (scripts/setup).
set -eu
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    # The manager is at work once it names itself on the root window: on a machine busy with other work
    # that can take many seconds, so only a hang of two minutes fails.
    deadline=$(($(date +%s) + 120))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        if [ "$(date +%s)" -gt "$deadline" ]; then
            echo "the window manager did not start" >&2
            exit 1
        fi
        sleep 0.05
    done
    status=0
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    kill "$manager"
    exit "$status"
' under_window_manager "$@"
