#!/usr/bin/env bash
# How much Quadrel costs on each of its screens, against the floor program
# (one 640x480 picture blitted into the 800x480 screen and flipped at 60
# frames a second) in the same private X server (Xvfb 800x480x16). Prints,
# per screen, the share of a core the program takes over a fixed window, the
# X server's share meanwhile, the frames a second it drew, and the main
# thread's instructions per frame (callgrind), each also as a ratio to the
# floor's. Prints only; nothing is asserted.
# Usage: scripts/bench-quadrel.sh [BUILD_DIR] [SCREEN...]
#   BENCH_WINDOW=S   seconds of CPU sampling per screen (default 5)
#   BENCH_FRAMES=N   frames counted under callgrind (default 60)
#   BENCH_NO_CALLGRIND=1  skip the instruction counts
set -u
cd "$(dirname "$0")/.."
BUILD=${1:-build}
shift || true
SCREENS=("$@")
[ ${#SCREENS[@]} -gt 0 ] || SCREENS=(intro title gametype credits countdown game timeover highscores nameentry)
WINDOW=${BENCH_WINDOW:-5}
FRAMES=${BENCH_FRAMES:-60}

FLOOR="$BUILD/tests/bench/bench_floor"
DRIVER="$BUILD/tests/bench/quadrel_bench"
PROGRAM="$BUILD/quadrel"
for f in "$FLOOR" "$DRIVER"; do
    [ -x "$f" ] || { echo "missing $f: build first (cmake --build $BUILD)" >&2; exit 1; }
done
if [ -z "${BENCH_NO_CALLGRIND:-}" ] && ! command -v valgrind >/dev/null; then
    echo "valgrind is missing (apt-get install valgrind), or set BENCH_NO_CALLGRIND=1" >&2
    exit 1
fi

. tests/e2e/lib.sh
. scripts/bench-lib.sh
e2e_start_x >/dev/null 2>&1
export HOME="$E2E_HOME" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=46
# The settings as a player keeps them: the picture centred, the default skin.
printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$HOME/.quadrelsettings"

measure() {  # measure NAME COMMAND... -> "NAME CPU XCPU FPS IR"
    local name=$1
    shift
    local cpu ir="-"
    cpu=$(bench_cpu_share "$WINDOW" "$@" --seconds $((WINDOW + 2)))
    if [ -z "${BENCH_NO_CALLGRIND:-}" ]; then ir=$(bench_callgrind "$@" --frames "$FRAMES"); fi
    echo "$name $cpu $ir"
}

rows=("$(measure floor "$FLOOR")")
for s in "${SCREENS[@]}"; do
    # The driver overwrites the settings file at exit; every screen starts alike.
    printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$HOME/.quadrelsettings"
    rows+=("$(measure "$s" "$DRIVER" "$PROGRAM" "$s")")
done

echo "Quadrel, Xvfb 800x480x16, $(nproc) cores; CPU over ${WINDOW} s, instructions over $FRAMES frames"
printf '%-11s %8s %6s %8s %6s %14s %7s\n' screen "cpu %" "x %" "fps" "cpu/fl" "instr/frame" "ir/fl"
read -r _ fcpu _ _ fir <<<"${rows[0]}"
for r in "${rows[@]}"; do
    read -r name cpu xcpu fps ir <<<"$r"
    awk -v n="$name" -v c="$cpu" -v x="$xcpu" -v f="$fps" -v i="$ir" -v fc="$fcpu" -v fi="$fir" 'BEGIN {
        cr = (fc + 0 > 0 && c != "-") ? sprintf("%.1f", c / fc) : "-"
        ir = (fi + 0 > 0 && i != "-") ? sprintf("%.1f", i / fi) : "-"
        printf "%-11s %8s %6s %8s %6s %14s %7s\n", n, c, x, f, cr, i, ir }'
done
