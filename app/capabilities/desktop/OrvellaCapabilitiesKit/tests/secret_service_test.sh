#!/bin/sh
# Runs the Secret Service test on a private session bus with an unlocked gnome-keyring, in a
# throw-away home; exits 77 (skipped) only where that cannot be started.
set -u
binary="$1"
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipping: $tool is not installed"
        exit 77
    fi
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
    bus() { dbus-send --session --print-reply --dest=org.freedesktop.DBus / "org.freedesktop.DBus.$1" string:org.freedesktop.secrets 2>/dev/null; }
    if ! printf "orvella-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1; then
        echo "skipping: gnome-keyring-daemon could not start"
        exit 77
    fi
    tries=0
    until bus NameHasOwner | grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 50 ]; then
            echo "skipping: gnome-keyring-daemon did not offer the Secret Service"
            exit 77
        fi
        sleep 0.1
    done
    daemon=$(bus GetConnectionUnixProcessID | awk "/uint32/ { print \$2 }")
    ORVELLA_PRIVATE_SECRET_SERVICE=1 "$0" </dev/null
    status=$?
    # The daemon outlives the bus otherwise, holding the test output open.
    [ -n "$daemon" ] && kill "$daemon"
    exit $status
' "$binary"
