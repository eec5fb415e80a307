#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) beside a CPU load far past the
# machine's: four busy loops per core for as long as the tests run. The suite must pass like this;
# a test that only passes on an idle machine waits for a fixed time or has
# too tight a timeout. Prints the suite's result and its wall time.
# Usage: scripts/test-under-load.sh [BUSY_PROCESSES]  (default: 4 x nproc)
set -uo pipefail
cd "$(dirname "$0")/.."

busy=${1:-$((4 * $(nproc)))}
pids=()
stop_load() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  pids=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM

for _ in $(seq 1 "$busy"); do
  # A shell loop that never sleeps: a full core's worth of work each.
  bash -c 'while :; do :; done' &
  pids+=($!)
done
echo "=== load: $busy busy processes on $(nproc) cores (pids ${pids[*]}) ==="

start=$(date +%s)
bash scripts/test.sh
status=$?
elapsed=$(( $(date +%s) - start ))
stop_load

echo "=== under load: scripts/test.sh ended with $status after $((elapsed / 60))m$(printf '%02d' $((elapsed % 60)))s ==="
exit $status
