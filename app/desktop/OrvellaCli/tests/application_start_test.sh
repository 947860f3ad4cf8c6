#!/bin/sh
# The client on a private session bus where Orvella does not run: without an activation file it
# says it cannot start it; with one whose program never takes the name it gives up after its
# bound, saying so, rather than waiting on or claiming the application is not running. Run through
# tests/support/private_desktop_session.sh.
#
#   application_start_test.sh ORVELLA_CLI
set -u
cli="$1"
failures=0
expect() {
    case="$1"
    wanted="$2"
    got="$3"
    if [ "$got" != "$wanted" ]; then
        echo "FAIL: $case"
        echo "  wanted: $wanted"
        echo "  got:    $got"
        failures=$((failures + 1))
    fi
}

answer=$("$cli" my-tasks 2>&1 </dev/null; echo "exit $?")
expect "without an activation file" \
    "orvella-cli: Orvella is not running, and this session cannot start it; start Orvella and try again
exit 1" "$answer"

services="$XDG_DATA_HOME/dbus-1/services"
mkdir -p "$services"
# The program the bus starts writes its process id, so that the test ends it after the case.
printf '[D-BUS Service]\nName=app.orvella.Orvella\nExec=/bin/sh -c "echo $$ >%s/hung; exec sleep 60"\n' \
    "$HOME" >"$services/app.orvella.Orvella.service"
started=$(date +%s)
answer=$("$cli" my-tasks 2>&1 </dev/null; echo "exit $?")
took=$(($(date +%s) - started))
expect "a start that never ends" \
    "orvella-cli: Orvella did not start within 25 seconds; start Orvella and try again
exit 1" "$answer"
if [ "$took" -lt 24 ] || [ "$took" -gt 40 ]; then
    echo "FAIL: the client gave up after ${took} s, not after its bound of 25 s"
    failures=$((failures + 1))
fi
[ -s "$HOME/hung" ] && kill "$(cat "$HOME/hung")"
[ "$failures" -eq 0 ]
