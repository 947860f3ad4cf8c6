#!/bin/sh
# Runs the Secret Service test on a private session bus with an unlocked gnome-keyring, in a
# throw-away home; exits 77 (skipped) only where that cannot be started.
set -u
binary="$1"
if ! command -v dbus-run-session >/dev/null || ! command -v gnome-keyring-daemon >/dev/null; then
    echo "skipping: dbus-run-session or gnome-keyring-daemon is not installed"
    exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
    if ! printf "orvella-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null; then
        echo "skipping: gnome-keyring-daemon could not start"
        exit 77
    fi
    ORVELLA_PRIVATE_SECRET_SERVICE=1 exec "$0"
' "$binary"
