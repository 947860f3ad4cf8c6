#!/bin/sh
# Runs a test program in a throw-away home with a private session bus and an unlocked
# gnome-keyring as its Secret Service, and with --display also on an X display of its own (Xvfb
# on a free display number), with --window-manager also managed by openbox, as a desktop's
# windows are (maximised, minimised, raised); exits 77 (skipped) only where those cannot be
# started.
#
#   private_desktop_session.sh [--display [--window-manager]] PROGRAM [ARGUMENT...]
#
# The program learns the keyring's process from ORVELLA_TEST_KEYRING_PID, so that it can stop and
# resume it. Every daemon runs in the foreground as this script's own child, and the script stops
# and reaps them: a daemonized keyring, or the bus of dbus-run-session (which exits without waiting
# for it), would be handed to PID 1, and not every PID 1 reaps: they stayed behind defunct.
set -u
with_display=
with_manager=
if [ "${1:-}" = "--display" ]; then
    with_display=1
    shift
fi
if [ -n "$with_display" ] && [ "${1:-}" = "--window-manager" ]; then
    with_manager=1
    shift
fi
binary="$1"
shift
tools="dbus-daemon dbus-send gnome-keyring-daemon"
[ -n "$with_display" ] && tools="Xvfb $tools"
[ -n "$with_manager" ] && tools="openbox xprop $tools"
for tool in $tools; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipping: $tool is not installed"
        exit 77
    fi
done
home=$(mktemp -d)
display_server=
window_manager=
bus_daemon=
keyring=
stop() {
    for daemon in $keyring $bus_daemon $window_manager $display_server; do
        kill "$daemon" 2>/dev/null
    done
    # Every child, the finished ones too: a zombie left to PID 1 may never be reaped.
    wait
    rm -rf "$home"
}
trap stop EXIT
trap 'exit 143' TERM INT HUP
skip() {
    echo "skipping: $1"
    exit 77
}
# Up to five seconds for the command `condition` to succeed while `daemon` runs.
await() {
    daemon="$1"
    condition="$2"
    tries=0
    until "$condition"; do
        kill -0 "$daemon" 2>/dev/null || return 1
        tries=$((tries + 1))
        [ "$tries" -gt 50 ] && return 1
        sleep 0.1
    done
}
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if [ -n "$with_display" ]; then
    # Xvfb picks a free display number itself and writes it to the descriptor.
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
    display_server=$!
    display_ready() {
        [ -s "$home/display" ]
    }
    await "$display_server" display_ready || skip "Xvfb could not start"
    DISPLAY=":$(head -n 1 "$home/display")"
    export DISPLAY QT_QPA_PLATFORM=xcb
fi
if [ -n "$with_manager" ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    window_manager=$!
    # A window manager announces itself on the root window.
    managing() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
    }
    await "$window_manager" managing || skip "openbox could not start"
fi

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$home/bus" 2>/dev/null &
bus_daemon=$!
listening() {
    [ -s "$home/bus" ]
}
await "$bus_daemon" listening || skip "the session bus could not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$home/bus")
export DBUS_SESSION_BUS_ADDRESS

printf "orvella-test" | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >/dev/null 2>&1 &
keyring=$!
offered() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q "boolean true"
}
await "$keyring" offered || skip "gnome-keyring-daemon did not offer the Secret Service"

ORVELLA_PRIVATE_SECRET_SERVICE=1 ORVELLA_TEST_KEYRING_PID="$keyring" "$binary" "$@" </dev/null
