#!/usr/bin/env bash
# What a frame of each screen of both games costs, against what it must cost.
# Builds a release build with debug info in its own folder (build-bench/),
# then in a private X server (Xvfb 800x480x16) prints for every screen, held
# in a fixed state by the bench drivers (tests/bench/; a full board for
# Tumbla's game and editor):
#   - the main thread's instructions per frame in the steady state (callgrind,
#     counting only the measured frames),
#   - the same for the screen's floor: tests/bench/bench_floor doing only the
#     screen's mandatory pixel work (its background and its sprites and text
#     lines blitted once each from display-format surfaces, then the flip),
#   - and the ratio;
# then the instructions of start-up up to the end of the first frame, against
# a bare program that opens the display and loads the same fonts and
# pictures (tests/bench/bench_startup, doubling them for Quadrel as it does);
# then what a player sees (scripts/bench-present.sh: the strict floor at 16
# and 24 bits, still and changing screens with the clock running, scale 2,
# the CPU share of idle titles and games); then the level solver's figures
# (scripts/bench-solver.sh). Prints figures only; nothing is asserted.
# Usage: scripts/bench.sh [SCREEN...]   (game:screen, e.g. tumbla:game)
#   BENCH_FRAMES=N     frames counted per screen (default 30)
#   BENCH_BUILD=DIR    the build folder (default build-bench)
#   BENCH_NO_SOLVER=1  leave the solver out
#   JOBS=N             build jobs (default 4)
set -u
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${BENCH_BUILD:-build-bench}
FRAMES=${BENCH_FRAMES:-30}

SETUP_NO_BUILD=1 bash scripts/setup.sh >/dev/null || exit 1
echo "Building $BUILD (RelWithDebInfo) ..."
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAMES_BUILD_TESTS=ON >/dev/null || exit 1
cmake --build "$BUILD" -j "${JOBS:-4}" --target tumbla_bench quadrel_bench bench_floor \
    bench_startup >/dev/null || exit 1

. tests/e2e/lib.sh
. scripts/bench-lib.sh
e2e_start_x >/dev/null 2>&1
export HOME="$E2E_HOME" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=46

TB="$BUILD/tests/bench"
TP="$ROOT/$BUILD/tumbla"
QP="$ROOT/$BUILD/quadrel"
TF="$TP/data/font.ttf"
QF="$QP/data/font.ttf"
QM="$QP/data/font1.ttf"

# Lines of a C string constant in a source file, one per output line.
c_lines() {  # c_lines FILE NAME
    awk -v n="$2" '$0 ~ n"\\[\\] =" { on = 1; next } on { s = s $0; if ($0 ~ /";[ \t]*$/) exit }
        END { gsub(/"[ \t]*"/, "", s); gsub(/^[ \t]*"|";[ \t]*$/, "", s); gsub(/\\n/, "\n", s); print s }' "$1" |
        grep -v '^[[:space:]]*$'
}
# --text options for each line of standard input.
text_opts() {  # text_opts FONT POINTS < lines
    local line
    while IFS= read -r line; do printf '%s\0' --text "$1" "$2" "$line"; done
}
# The walls and the blocks of the built-in pack's first level.
level1_parts() {
    awk '/^;/ || /^[[:space:]]*$/ { next } { n++ } n >= 2 && n <= 13 { for (i = 1; i <= length($0); i++) {
        c = substr($0, i, 1); if (c == "#") w++; else if (c != ".") b++ } }
        n > 13 { exit } END { print w + 0, b + 0 }' tumbla/levels/levels.txt
}

status_opts() {
    printf 'Score: 0\nLevel Number: 1\nMoves Left: 50\nRetry: 5\n' | text_opts "$TF" 20
}
# Tumbla's four pads, N blocks of each colour and W walls from its sheet.
pads() {
    local t
    for t in 0 80 160 240; do printf '%s\0' --cut "$TP/graphics/arrows1.png" 0 $t 80 80 1 key; done
}
blocks() {  # blocks PER_COLOUR WALLS
    local r
    for r in 0 40 80; do printf '%s\0' --cut "$TP/graphics/blocks.png" 0 $r 40 40 "$1" key; done
    printf '%s\0' --cut "$TP/graphics/blocks.png" 0 160 40 40 "$2" key
}
quadrel_item() {  # quadrel_item FILE W H
    printf '%s\0' --cut "$QP/graphics/$1" 0 0 "$2" "$3" 1 key
}
quadrel_blocks() {  # a full board: 20 blocks of each of the five colours
    local r
    for r in 0 46 92 138 184; do printf '%s\0' --cut "$QP/graphics/blocks.png" 0 $r 46 46 20 key; done
}
quadrel_panel() {  # quadrel_panel TIME [QUIT]
    printf 'Timer:\n%s\nScore:\n0\n%s' "$1" "${2:-}" | text_opts "$QF" 32
}

# The floor's options for each screen, NUL-separated: the background (as a
# plain picture of its size), then what the screen draws on it each frame.
floor_opts() {
    case $1 in
    tumbla:title)
        printf '%s\0' --size 800x480
        printf 'Play\nLevel Editor\n<levels.dat>\nCredits\nQuit\n' | text_opts "$TF" 32 ;;
    tumbla:credits)
        printf '%s\0' --size 800x480
        c_lines tumbla/titlescreen.cpp CreditsText | text_opts "$TF" 20 ;;
    tumbla:game)
        printf '%s\0' --size 800x480
        blocks 27 36
        pads
        status_opts ;;
    tumbla:game-level1)
        local walls blocks_
        read -r walls blocks_ <<<"$(level1_parts)"
        printf '%s\0' --size 800x480 --cut "$TP/graphics/blocks.png" 0 0 40 40 "$blocks_" key \
            --cut "$TP/graphics/blocks.png" 0 160 40 40 "$walls" key
        pads
        status_opts ;;
    tumbla:editor)
        printf '%s\0' --size 800x480
        blocks 27 36
        for r in 0 40 80 120 160 200; do printf '%s\0' --cut "$TP/graphics/blocks.png" 0 $r 40 40 1 key; done
        printf '%s\0' --cut "$TP/graphics/grid.png" 0 0 400 480 1 key
        printf 'levels.dat\nLevel Number: 1/20\nMoves: 50\nGrid: 1\n' | text_opts "$TF" 20
        c_lines tumbla/leveleditor.cpp CommandText | text_opts "$TF" 20 ;;
    tumbla:stageclear)
        printf '%s\0' --size 800x480
        pads
        status_opts
        printf 'Clear Bonus:   1x1000 = 1000\nRetry Bonus:   5x1000 = 5000\nMoves Bonus:  7x500   = 3500\n' |
            text_opts "$TF" 20
        printf 'Total Bonus: 9500\nScore: 0\n' | text_opts "$TF" 32 ;;
    tumbla:packdone | tumbla:gameover)
        printf '%s\0' --size 800x480
        pads
        status_opts ;;
    quadrel:intro)
        printf '%s\0' --size 640x480 ;;
    quadrel:title)
        printf '%s\0' --size 640x480 --double
        quadrel_item titlescreen.png 640 480
        quadrel_item play2.png 246 64
        for f in highscores1 credits1 quit1; do quadrel_item $f.png 246 64; done ;;
    quadrel:gametype)
        printf '%s\0' --size 640x480 --double
        quadrel_item titlescreen.png 640 480
        for f in selectgame fixedtimer2 relativetimer1; do quadrel_item $f.png 416 74; done ;;
    quadrel:credits)
        printf '%s\0' --size 640x480 --double
        quadrel_item titlescreen.png 640 480
        quadrel_item credits.png 448 288 ;;
    quadrel:countdown)
        printf '%s\0' --size 640x480 --double
        quadrel_blocks
        printf '%s\0' --cut "$QP/graphics/ready.png" 0 0 296 140 1 alpha
        quadrel_panel 10:00 QUIT ;;
    quadrel:game)
        printf '%s\0' --size 640x480 --double
        quadrel_blocks
        quadrel_item cursor.png 46 46
        quadrel_panel 10:00 QUIT ;;
    quadrel:timeover)
        printf '%s\0' --size 640x480 --double
        quadrel_blocks
        printf '%s\0' --cut "$QP/graphics/timeover.png" 0 0 388 140 1 alpha
        quadrel_panel 0:00 ;;
    quadrel:highscores | quadrel:nameentry)
        printf '%s\0' --size 640x480
        for r in 1 2 3 4 5 6 7 8 9 10; do printf '%2d.player name\n%10d\n' "$r" $((11000 - r * 1000)); done |
            text_opts "$QM" 34
        if [ "$1" = quadrel:nameentry ]; then
            printf '   _\n' | text_opts "$QM" 34
            printf 'Use Up, Down, Left, Right. Return = OK, Esc = Cancel\n' | text_opts "$QF" 22
        else
            printf 'Gametype: Fixed Timer\n' | text_opts "$QF" 22
        fi ;;
    esac
}

SCREENS=("$@")
if [ ${#SCREENS[@]} -eq 0 ]; then
    SCREENS=(tumbla:title tumbla:credits tumbla:game tumbla:game-level1 tumbla:editor
        tumbla:stageclear tumbla:packdone tumbla:gameover
        quadrel:intro quadrel:title quadrel:gametype quadrel:credits quadrel:countdown
        quadrel:game quadrel:timeover quadrel:highscores quadrel:nameentry)
fi

quadrel_settings() {
    printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$HOME/.quadrelsettings"
}

# Instructions of the main thread over a whole run (start-up to exit).
callgrind_total() {
    local base="$E2E_WORK/cgt.$$.$RANDOM"
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$base.%p" "$@" \
        >"$base.txt" 2>"$base.err"
    local file
    file=$(ls "$base".*-01 2>/dev/null | head -n 1)
    [ -n "$file" ] || { echo "-"; return 1; }
    awk '/^(summary|totals):/ { ir = $2 } END { printf "%.0f\n", ir }' "$file"
}

m() { awk -v i="$1" 'BEGIN { if (i + 0 > 0) printf "%.2f", i / 1e6; else printf "-" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else printf "-" }'; }

echo
echo "Instructions per frame, main thread, steady state ($FRAMES frames; callgrind; Xvfb 800x480x16)"
printf '%-22s %12s %12s %8s\n' screen "M instr" "floor M" "x floor"
for s in "${SCREENS[@]}"; do
    game=${s%%:*}
    screen=${s#*:}
    rm -f "$HOME/.tumblasettings"
    quadrel_settings
    if [ "$game" = tumbla ]; then
        ir=$(bench_callgrind "$TB/tumbla_bench" "$TP" "$screen" --frames "$FRAMES")
    else
        ir=$(bench_callgrind "$TB/quadrel_bench" "$QP" "$screen" --frames "$FRAMES")
    fi
    mapfile -d '' opts < <(floor_opts "$s")
    fl=$(bench_callgrind "$TB/bench_floor" "${opts[@]}" --frames "$FRAMES")
    printf '%-22s %12s %12s %8s\n' "$s" "$(m "$ir")" "$(m "$fl")" "$(ratio "$ir" "$fl")"
done

echo
echo "Start-up to the end of the first frame, main thread (callgrind)"
printf '%-22s %12s %12s %8s\n' game "M instr" "bare M" "x bare"
rm -f "$HOME/.tumblasettings"
quadrel_settings
ti=$(callgrind_total "$TB/tumbla_bench" "$TP" --startup)
mapfile -t tpics < <(cd "$TP/graphics" && for f in *.png; do
    case $f in grid.png | arrows1.png | arrows2.png | floor.png | blocks.png) echo "$TP/graphics/$f:key" ;;
    *) echo "$TP/graphics/$f" ;; esac; done)
tb=$(callgrind_total "$TB/bench_startup" "$TF:20" "$TF:32" "${tpics[@]}")
printf '%-22s %12s %12s %8s\n' tumbla "$(m "$ti")" "$(m "$tb")" "$(ratio "$ti" "$tb")"
qi=$(callgrind_total "$TB/quadrel_bench" "$QP" --startup)
mapfile -t qpics < <(cd "$QP/graphics" && for f in *.png; do echo "$QP/graphics/$f"; done)
# Quadrel doubles every picture as it loads it: so does its bare program.
qb=$(callgrind_total "$TB/bench_startup" --double "$QF:22" "$QF:32" "$QM:34" "${qpics[@]}")
printf '%-22s %12s %12s %8s\n' quadrel "$(m "$qi")" "$(m "$qb")" "$(ratio "$qi" "$qb")"

echo
echo "What a player sees (scripts/bench-present.sh)"
bash scripts/bench-present.sh "$BUILD"

if [ -z "${BENCH_NO_SOLVER:-}" ]; then
    echo
    echo "Level solver (scripts/bench-solver.sh)"
    bash scripts/bench-solver.sh
fi
