#!/usr/bin/env bash
# scripts/with-devserver, as two devices' run commands use it: the first run starts the server,
# the second joins it; the first quitting leaves the server to the second, which still reaches
# it, and the last one quitting stops it.
set -euo pipefail
binary=$1
scripts=$2
work=$(mktemp -d)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export XDG_DATA_HOME="$work/data"
runs=()
trap 'kill "${runs[@]}" 2>/dev/null || true; wait; rm -rf "$work" "/tmp/orvella-devserver-$(id -u)-$port"' EXIT
failures=0
check() {
  if "$@"; then :; else echo "FAIL: $*"; failures=$((failures + 1)); fi
}
answers() {
  "$scripts/devserver-answers" "$port" && echo yes || echo no
}
# A device's application: runs until its file to quit appears.
device() {
  "$scripts/with-devserver" "$binary" "$port" \
    bash -c 'touch "$1.started"; until [ -e "$1.quit" ]; do sleep 0.05; done' _ "$work/$1" \
    >"$work/$1.out" 2>&1 &
  runs+=($!)
  for _ in $(seq 200); do
    [ -e "$work/$1.started" ] && return 0
    sleep 0.05
  done
  echo "FAIL: device $1 did not start:"
  cat "$work/$1.out"
  exit 1
}
quit() {
  touch "$work/$1.quit"
  wait "$2"
}

device first
first=${runs[0]}
check test "$(answers)" = yes
device second
second=${runs[1]}
check grep -q "already listening on port $port" "$work/second.out"

quit first "$first"
check test "$(answers)" = yes
quit second "$second"
check test "$(answers)" = no
echo "$(( 4 - failures )) passed, $failures failed"
exit $((failures > 0))
