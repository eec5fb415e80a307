#!/usr/bin/env bash
# The end-to-end scaffolding on a tiny SDL program of the suite's own: a
# window that shows a colour, takes a click and a key, and ends with exit 0
# on SIGTERM; afterwards no X server or program is left running.
# Usage: test_e2e_scaffold.sh COLORWIN_PROGRAM
set -u
PROGRAM=$1
. "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_program "$(dirname "$PROGRAM")" "$PROGRAM" 0 255 255
e2e_check "the program prints ready" e2e_wait_output "ready"
e2e_check "its window is mapped" e2e_wait_window colorwin
e2e_check "the screen shows the colour" e2e_wait_pixel 400 240 "0 255 255" "$E2E_WAIT"
e2e_check "also in the corner" e2e_near "$(e2e_pixel "$E2E_SHOT" 799 479)" "0 255 255"
e2e_click 123 45
e2e_key Escape
e2e_check "the click arrives where it was made" e2e_wait_output "click 123 45"
e2e_check "the key arrives" e2e_wait_output "key escape"
e2e_stop_program || e2e_fail "the program did not end on SIGTERM"
e2e_check "exit code 0 on SIGTERM" [ "$E2E_EXIT" = 0 ]
e2e_check "it saw the quit event" grep -q "bye after 1 clicks" "$E2E_OUT"
XPID=$E2E_XPID
WORK=$E2E_WORK

# Tear down as at the end of any script, then make sure nothing is left.
e2e_cleanup
trap - EXIT
if kill -0 "$XPID" 2>/dev/null; then echo "e2e: FAIL: Xvfb left running" >&2; exit 1; fi
if [ -e "$WORK" ]; then echo "e2e: FAIL: work folder left behind" >&2; exit 1; fi
echo "e2e: ok: nothing left running"

# A script that fails half way must not leave its X server or program behind.
pids=$(mktemp)
bash -c '
    . "$1/lib.sh"
    e2e_start_x
    e2e_start_program "$(dirname "$2")" "$2"
    e2e_wait_output ready
    echo "$E2E_XPID $E2E_PID $E2E_WORK" >"$3"
    e2e_fail "a deliberate failure"
' _ "$(dirname "$0")" "$PROGRAM" "$pids" 2>/dev/null
code=$?
read -r xpid ppid work <"$pids"
rm -f "$pids"
[ "$code" -ne 0 ] || { echo "e2e: FAIL: the failing script exited 0" >&2; exit 1; }
[ -n "${ppid:-}" ] || { echo "e2e: FAIL: the failing script did not start" >&2; exit 1; }
for p in $xpid $ppid; do
    if kill -0 "$p" 2>/dev/null; then echo "e2e: FAIL: process $p left running after a failure" >&2; exit 1; fi
done
[ ! -e "$work" ] || { echo "e2e: FAIL: work folder left after a failure" >&2; exit 1; }
echo "e2e: ok: a failing script cleans up too"
