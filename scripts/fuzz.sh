#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/) with clang, libFuzzer and the address
# and undefined-behaviour sanitizers into build-fuzz/, then runs each target
# for SECONDS (default 60) from its seed corpus. New inputs go to
# build-fuzz/corpus/<target>/, anything that breaks a property or crashes to
# build-fuzz/artifacts/<target>/. Exits non-zero when a target found something.
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]   (FUZZ_JOBS: build jobs, default 4)
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build-fuzz
jobs=${FUZZ_JOBS:-4}

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DGAMES_FUZZ=ON -DGAMES_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "$jobs" --target fuzz_targets >/dev/null || {
  echo "fuzz: the build failed (cmake --build $build --target fuzz_targets)"
  exit 1
}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp | sed 's/^fuzz_//')"); done
fi

# The targets' scratch files go below the build folder, not into /tmp.
export TMPDIR=$PWD/$build/tmp
mkdir -p "$TMPDIR"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  log="$build/artifacts/$t/last-run.log"
  if "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
       "$build/corpus/$t" "tests/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
    echo "fuzz $t: ${seconds}s, ${runs:-?} runs, ${cov:-cov: ?}, nothing found"
  else
    echo "fuzz $t: FOUND A PROBLEM (see $log and $build/artifacts/$t/)"
    grep -E "ERROR|property does not hold|SUMMARY" "$log" | head -n 5
    status=1
  fi
done
rm -rf "$TMPDIR"
exit $status
