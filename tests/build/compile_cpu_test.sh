#!/usr/bin/env bash
# The compile-time check judges CPU time, not wall time: the launcher records a compile's user and
# system time apart from the time it spent waiting, and scripts/check-compile-times fails only on
# a compile whose CPU time passes the limit, whatever its wall time.
#   compile_cpu_test.sh RECORD_LAUNCHER CHECK_SCRIPT
set -uo pipefail
launcher=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
expect() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $what"
  fi
}

# The launcher: a command that waits a second has wall time and next to no CPU time; its status
# and its messages pass through, and only the times reach the record.
record="$work/launcher.log"
"$launcher" "$record" bash -c 'sleep 1; echo message >&2; exit 3' -o lib/waits.cpp.o 2>"$work/stderr"
status=$?
expect "the launcher hands back the compile's status (got $status)" test "$status" -eq 3
expect "the compile's messages reach the launcher's standard error" grep -qx message "$work/stderr"
expect "a waiting compile is recorded with its wall time and no CPU time: $(cat "$record")" \
  awk '$4 == "lib/waits.cpp.o" && $3 >= 1 && $1 + $2 < 0.5 { found = 1 } END { exit !found }' "$record"
"$launcher" "$record" bash -c 'i=0; while ((i < 300000)); do ((i++)); done' -o lib/works.cpp.o
expect "a working compile is recorded with the CPU time of the processes it started: $(cat "$record")" \
  awk '$4 == "lib/works.cpp.o" && $1 + $2 > 0.2 { found = 1 } END { exit !found }' "$record"
expect "the record has one line per compile" test "$(wc -l <"$record")" -eq 2

check_record() {
  mkdir -p "$work/$1"
  cat >"$work/$1/compile_cpu.log"
  "$check" "$work/$1" 120 >"$work/$1/out" 2>&1
}
# Waited 400 s for a core on a busy machine, but worked 70 s: under the limit.
check_record busy <<'LOG'
12.000 1.000 15.000 lib/a.cpp.o
60.000 10.000 400.000 tests/slow_on_a_busy_machine.cpp.o
LOG
expect "a compile of long wall time and little CPU time passes" test $? -eq 0
expect "the check lists the slowest compile by CPU time first" \
  awk 'NR == 2 && $1 == "70.0" && /slow_on_a_busy_machine/ { found = 1 } END { exit !found }' "$work/busy/out"

check_record heavy <<'LOG'
12.000 1.000 15.000 lib/a.cpp.o
110.000 15.000 126.000 tests/heavy.cpp.o
LOG
expect "a compile of 125 CPU-s fails a limit of 120" test $? -ne 0
expect "the failure counts the compiles over the limit" grep -q "1 compile(s) over 120 CPU-s" "$work/heavy/out"

# A rebuilt output's last entry is the one that counts.
check_record rebuilt <<'LOG'
150.000 5.000 160.000 tests/split_since.cpp.o
20.000 1.000 22.000 tests/split_since.cpp.o
LOG
expect "a compile split since its heavy build passes" test $? -eq 0

mkdir -p "$work/none"
"$check" "$work/none" 120 >/dev/null 2>&1
expect "a build folder without a record fails" test $? -ne 0

echo "$passed passed, $failed failed"
((failed == 0))
