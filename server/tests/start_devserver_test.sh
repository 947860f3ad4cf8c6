#!/usr/bin/env bash
# scripts/start-devserver: a server that listens is handed back by its process id; one whose port
# is taken stops the start with the server's message instead of leaving the port's holder to
# answer the application.
set -euo pipefail
binary=$1
start=$2
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
first=$("$start" "$binary" --memory --port "$port")
trap 'kill "$first" 2>/dev/null || true' EXIT
curl -fsS "http://127.0.0.1:$port/healthz" >/dev/null || { echo "FAIL: no answer"; exit 1; }

messages=$(mktemp)
trap 'kill "$first" 2>/dev/null || true; rm -f "$messages"' EXIT
if "$start" "$binary" --memory --port "$port" 2>"$messages"; then
  echo "FAIL: a second server on a taken port was reported as started"
  exit 1
fi
grep -q "cannot listen on 127.0.0.1:$port" "$messages" ||
  { echo "FAIL: the server's message was not shown:"; cat "$messages"; exit 1; }
echo "1 passed, 0 failed"
