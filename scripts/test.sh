#!/usr/bin/env bash
# Sets up everything and runs every test: in the normal build, in an
# AddressSanitizer + UndefinedBehaviorSanitizer build, in the normal build
# again over SDL 1.2 on SDL2, and each fuzz target briefly. Exits non-zero
# when any test fails. Usage: [JOBS=N] scripts/test.sh (N: jobs of the builds
# and tests at a time in each pass; default one per processor)
#
# The two builds come first, one after the other; then the four passes run at
# the same time (the longest tests wait on a real clock, not on the
# processor), each into a log under test-logs/ that is printed when it ends.
#
# Besides each test in a process of its own, every GoogleTest program also
# runs whole, in one process, in shuffled order (the ctest tests whole.*).
# The order comes from GTEST_RANDOM_SEED (1-99999); a run picks one and
# prints it, so GTEST_RANDOM_SEED=N scripts/test.sh repeats that order.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}  # builds and each pass: JOBS=N runs N at a time
status=0
started=$SECONDS
phase() { echo "=== $* ($((SECONDS - started)) s in) ==="; }

export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$(( $(date +%s) % 99999 + 1 ))}
echo "=== shuffled whole-program runs use GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ==="

# SDL 1.2 comes in two forms on Debian: the classic library and the one that
# runs on SDL2. The programs are built against the classic one; the compat
# pass runs the same tests with the other one loaded in its place.
COMPAT_DIR=/usr/lib/$(gcc -print-multiarch)/sdl12-compat

SETUP_NO_BUILD=1 bash scripts/setup.sh || exit 1

built=()
build() {  # build NAME BUILD_DIR CMAKE_ARGS...
  local name=$1 dir=$2
  shift 2
  phase "$name build ($dir)"
  if bash scripts/setup.sh "$dir" "$@"; then
    built+=("$name")
  else
    echo "=== $name build: FAILED to build ==="
    status=1
  fi
}
build normal build -DGAMES_BUILD_TESTS=ON
build sanitizer build-asan -DGAMES_BUILD_TESTS=ON -DGAMES_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

logs=test-logs
rm -rf "$logs"
mkdir -p "$logs"
pids=()
names=()
start_pass() {  # start_pass NAME COMMAND...: runs COMMAND in the background
  names+=("$1")
  local log=$logs/$1.log
  shift
  ("$@") >"$log" 2>&1 &
  pids+=($!)
}
has_build() { [[ " ${built[*]} " == *" $1 "* ]]; }

# Each ctest reads its tests' lists (found by running the test programs)
# before the passes start, so that two passes never write them at once.
for dir in build build-asan; do
  [ -d "$dir" ] && (cd "$dir" && ctest -N >/dev/null 2>&1)
done

if has_build normal; then
  start_pass normal bash -c "cd build && ctest -j $jobs --output-on-failure --timeout 300"

  # The compat pass runs the normal build's tests from a folder of its own
  # (ctest keeps its records in the folder it runs in). Left out: the
  # whole-program runs (what they look for, state one test leaves for the
  # next, lies in the games, not in the SDL library; the two passes run them)
  # and the content checks (no SDL in them). A frame costs about fifteen
  # times as much over SDL2 (its blitters do the drawing), so the longest
  # runs get a longer limit here.
  if [ -e "$COMPAT_DIR/libSDL-1.2.so.0" ]; then
    mkdir -p build-compat
    echo "subdirs(\"$PWD/build\")" >build-compat/CTestTestfile.cmake
    start_pass compat bash -c "cd build-compat && LD_LIBRARY_PATH='$COMPAT_DIR' GAMES_EXPECT_SDL=compat \
      ctest -j $jobs --output-on-failure --timeout 900 -LE '^(whole|content)$'"
  else
    echo "the SDL 1.2 compatibility library is missing"
    status=1
  fi
fi
if has_build sanitizer; then
  start_pass sanitizer bash -c "cd build-asan && ctest -j $jobs --output-on-failure --timeout 300"
fi

# The fuzz targets, built with clang and libFuzzer, each run for a few
# seconds so that they keep building and running (scripts/fuzz.sh runs them
# for longer).
start_pass fuzz env FUZZ_JOBS="$jobs" bash scripts/fuzz.sh 3

phase "passes started: ${names[*]} (logs in $logs/)"
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then result=passed; else result=FAILED; status=1; fi
  phase "${names[$i]} pass $result"
  cat "$logs/${names[$i]}.log"
done

for i in "${!names[@]}"; do
  log=$logs/${names[$i]}.log
  summary=$(grep -E "tests passed|tests failed|FOUND A PROBLEM|the build failed" "$log" | head -n 3)
  clean=$(grep -c "nothing found" "$log")
  [ -z "$summary" ] && [ "$clean" -gt 0 ] && summary="$clean targets, nothing found"
  echo "${names[$i]}: ${summary:-see $log}"
done
phase "done"
if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED."; fi
exit $status
