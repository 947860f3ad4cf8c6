#!/usr/bin/env bash
# The run command's helpers: scripts/devserver-answers tells an orvella-devserver on a port from
# another program or from nothing, and scripts/show-codes repeats each verification code of the
# server's log on a line of its own.
set -euo pipefail
binary=$1
scripts=$2
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
failures=0
check() {
  if "$@"; then :; else echo "FAIL: $*"; failures=$((failures + 1)); fi
}

ours=$(free_port)
server=$("$scripts/start-devserver" "$binary" --memory --port "$ours")
other=$(free_port)
python3 -m http.server "$other" --bind 127.0.0.1 >/dev/null 2>&1 &
stranger=$!
trap 'kill "$server" "$stranger" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  curl -fsS "http://127.0.0.1:$other/" >/dev/null 2>&1 && break
  sleep 0.05
done
check "$scripts/devserver-answers" "$ours"
check test "$("$scripts/devserver-answers" "$other" && echo yes || echo no)" = no
check test "$("$scripts/devserver-answers" "$(free_port)" && echo yes || echo no)" = no

log=$'2026-12-16T23:27:57Z INFO devserver: GET /healthz 200\n2026-12-16T23:28:00Z INFO devserver: verification code for ada@example.com (sign-in): 042917\nlast line'
shown=$(printf '%s\n' "$log" | "$scripts/show-codes")
check test "$(grep -c . <<<"$shown")" = 4
check grep -qx '    CODE 042917  for ada@example.com (sign-in)' <<<"$shown"
check test "$(tail -n 1 <<<"$shown")" = "last line"

echo "$((6 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
