#!/usr/bin/env bash
# The replay driver fails at once on a crash, with the input that caused it in TARGET-crash, and a
# leak reported at exit (sanitizer builds) ends the run with a failure, not a hang.
#   replay_driver_test.sh PROBE SANITIZED(ON|OFF)
set -euo pipefail
probe=$1
sanitized=$2
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir calm crashing leaking
printf 'nothing' >calm/a
printf 'nothing' >crashing/a
printf 'abort at the second seed' >crashing/b
printf 'leak' >leaking/a
printf 'leak' >leaking/b

"$probe" calm 100 >/dev/null || fail "a calm corpus failed"
[ ! -e "$(basename "$probe")-crash" ] || fail "a crash file was written for a calm corpus"

status=0
"$probe" crashing 0 >/dev/null 2>&1 || status=$?
[ "$status" -eq 134 ] || fail "an abort gave status $status, not 134"
cmp -s crashing/b "$(basename "$probe")-crash" || fail "the crash file does not hold the input that aborted"

if [ "$sanitized" = ON ]; then
  status=0
  "$probe" leaking 0 >/dev/null 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "a leak passed"
fi

[ "$failures" -eq 0 ]
