#!/usr/bin/env bash
# Sets up everything and runs every test twice: in the normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build (and the normal build
# again over SDL 1.2 on SDL2), then each fuzz target briefly. Exits non-zero
# when any test fails. Usage: scripts/test.sh
#
# Besides each test in a process of its own, every GoogleTest program also
# runs whole, in one process, in shuffled order (the ctest tests whole.*).
# The order comes from GTEST_RANDOM_SEED (1-99999); a run picks one and
# prints it, so GTEST_RANDOM_SEED=N scripts/test.sh repeats that order.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
status=0

export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$(( $(date +%s) % 99999 + 1 ))}
echo "=== shuffled whole-program runs use GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ==="

# SDL 1.2 comes in two forms on Debian: the classic library and the one that
# runs on SDL2. The programs are built against the classic one; the second
# pass runs the same tests with the other one loaded in its place.
COMPAT_DIR=/usr/lib/$(gcc -print-multiarch)/sdl12-compat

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
run_suite normal build -DGAMES_BUILD_TESTS=ON
run_suite sanitizer build-asan -DGAMES_BUILD_TESTS=ON -DGAMES_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# The whole-program runs are left out of this pass: what they look for (state
# one test leaves for the next) lies in the games, not in the SDL library, and
# the two passes above run them. A frame costs about fifteen times as much over
# SDL2 (its blitters do the drawing), so the longest runs (the random-input
# runs, thousands of frames) get a longer limit here.
echo "=== normal build on SDL 1.2 over SDL2 ($COMPAT_DIR) ==="
if [ -e "$COMPAT_DIR/libSDL-1.2.so.0" ]; then
  if ! (cd build && LD_LIBRARY_PATH="$COMPAT_DIR" GAMES_EXPECT_SDL=compat \
        ctest -j "$jobs" --output-on-failure --timeout 900 -LE '^whole$'); then
    status=1
  fi
else
  echo "the SDL 1.2 compatibility library is missing"
  status=1
fi

# The fuzz targets, built with clang and libFuzzer, each run for a few
# seconds so that they keep building and running (scripts/fuzz.sh runs them
# for longer).
echo "=== fuzz targets (build-fuzz) ==="
if ! FUZZ_JOBS=$jobs bash scripts/fuzz.sh 3; then
  status=1
fi

if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit $status
