#!/usr/bin/env bash
# Prints the level solver's figures from a release build: for the built-in
# pack, each other shipped pack and each hard level (tools/levels/hard.txt)
# the answer, the boards stored, the seconds (three runs of each), the memory
# of the boards and the peak resident memory, and beside them the reference
# solver (every tilt played on the game's model frame by frame), which gets a
# limit of boards on the hard levels since it would take hours there (and
# is left out on the larger packs); then the 22-tilt maze's time and peak
# resident memory as /usr/bin/time sees them; then the game's hint (its own
# limit, a timed slice a frame) from every board on each level's
# shortest win: the most frames a hint thinks and the processor time of its
# slowest slice (the search time a frame takes; the game adds its drawing);
# last the level generator over 1000 seeds of each difficulty (proven, in
# range, seconds, fewest tilts). Figures only; nothing is judged.
# Usage: scripts/bench-solver.sh [BUILD_DIR]   (default build-release)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-release}
REFERENCE_LIMIT=20000

echo "Building the release build in $BUILD ..."
SETUP_NO_BUILD=1 bash scripts/setup.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DGAMES_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j4 --target tumbla-levels tumbla-levels-bench \
    tumbla-levels-generator-bench tumbla_level_packs >/dev/null

TOOL=$BUILD/tools/levels/tumbla-levels
BENCH=$BUILD/tools-build/levels/tumbla-levels-bench
GENERATOR_BENCH=$BUILD/tools-build/levels/tumbla-levels-generator-bench
PACK=$BUILD/tumbla/levels/levels.dat
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$TOOL" pack tools/levels/hard.txt "$WORK/hard.dat"

# The built-in pack first, then the other shipped packs.
# (From the texts in the repository: a pack the build left behind is no longer shipped.)
PACKS=("$PACK")
for text in tumbla/levels/*.txt; do
    other=$BUILD/tumbla/levels/$(basename "$text" .txt).dat
    [ "$other" = "$PACK" ] || PACKS+=("$other")
done
for pack in "${PACKS[@]}"; do
    echo
    if [ "$pack" = "$PACK" ]; then kind="Built-in pack"; else kind="Shipped pack"; fi
    echo "$kind ($pack), one process for the whole pack:"
    for run in 1 2 3; do
        printf '  fast, run %d: ' "$run"
        "$BENCH" "$pack" | sed -n 's/^pack: //p'
    done
    # The reference takes minutes on the larger packs (the tests compare the
    # two searches on every shipped level).
    if [ "$pack" = "$PACK" ]; then
        printf '  reference:  '
        "$BENCH" --reference "$pack" | sed -n 's/^pack: //p'
    fi
    printf '  tumbla-levels solve, as a user runs it: '
    "$TOOL" solve "$pack" 2>&1 >/dev/null
done

echo
echo "Hard levels (tools/levels/hard.txt), one process a level:"
levels=$(grep -c '^[0-9][0-9]*$' tools/levels/hard.txt)
for level in $(seq "$levels"); do
    title=$(grep '^; [0-9]*\. ' tools/levels/hard.txt | sed -n "${level}p" | sed 's/^; //')
    echo "  $title"
    for run in 1 2 3; do
        printf '    fast, run %d:                    ' "$run"
        "$BENCH" "$WORK/hard.dat" "$level" | sed 's/^level [0-9]*: //'
    done
    printf '    reference, at most %d boards: ' "$REFERENCE_LIMIT"
    "$BENCH" --reference --max-states "$REFERENCE_LIMIT" "$WORK/hard.dat" "$level" |
        sed 's/^level [0-9]*: //'
done

echo
echo "The 22-tilt mixed maze (hard level 1), /usr/bin/time, five runs:"
for run in 1 2 3 4 5; do
    /usr/bin/time -f '%e s elapsed, %M kB peak resident' "$BENCH" "$WORK/hard.dat" 1 2>&1 >/dev/null |
        sed "s/^/  run $run: /"
done

echo
echo "The game's hint, from the start and every board on the shortest win, a slice a frame:"
for pack in "${PACKS[@]}"; do
    printf '  %-12s ' "$(basename "$pack"):"
    "$BENCH" --hints "$pack" >"$WORK/hints"
    sed -n 's/^hints: //p' "$WORK/hints"
    # The levels whose hint thinks over more than one frame.
    grep -v ' most 1 frames ' "$WORK/hints" | grep '^level ' | sed 's/^/      /' || true
done
printf '  %-12s ' "hard levels:"
"$BENCH" --hints "$WORK/hard.dat" | sed -n 's/^hints: //p'

echo
echo "The level generator, seeds 1 to ${GENERATOR_SEEDS:-1000} of each difficulty:"
"$GENERATOR_BENCH" "${GENERATOR_SEEDS:-1000}" | sed 's/^/  /'
