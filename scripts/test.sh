#!/usr/bin/env bash
# Sets up everything and runs every test twice: in the normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero when any
# test fails. Usage: scripts/test.sh
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
status=0

run_suite() {  # run_suite NAME BUILD_DIR CMAKE_ARGS...
  local name=$1 dir=$2
  shift 2
  echo "=== $name build ($dir) ==="
  if ! bash scripts/setup.sh "$dir" "$@"; then
    echo "=== $name build: FAILED to build ==="
    status=1
    return
  fi
  echo "=== $name tests ==="
  if ! (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 300); then
    status=1
  fi
}

SETUP_NO_BUILD=1 bash scripts/setup.sh || exit 1
run_suite normal build
run_suite sanitizer build-asan -DGAMES_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit $status
