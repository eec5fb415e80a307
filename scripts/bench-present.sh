#!/usr/bin/env bash
# What a player sees, frame by frame: in private X servers of 16 and of 24
# bits (what desktops run), the main thread's instructions per frame
# (callgrind) of
#   - the strict floor: one full 800x480 picture blitted and flipped
#     (tests/bench/bench_floor with nothing else),
#   - still screens (the clock standing, nothing changing),
#   - every changing state with the clock running (BENCH_CLOCK=run):
#     Tumbla's slide, blink, each wipe, the stage-clear count-up and its
#     first frames under each opening wipe,
#     Quadrel's intro fade, countdown, clears with pop-ups, game clock, time
#     over, tables (their fade-in) and name entry,
#   - at scale 2 (a 1600x960 server) a still title and a full-screen wipe,
# each beside the floor of its depth; the longest frame while a hint thinks
# (wall time, at both depths); then each game's share of a core over
# BENCH_CPU_WINDOW seconds (default 20) on its idle title and in a game,
# beside the bare 60-frame loop, in one 24-bit server. Prints figures only;
# the targets are printed beside them, nothing is asserted.
# Usage: scripts/bench-present.sh [BUILD_DIR]   (default build-bench; a build
#        with -DGAMES_BUILD_TESTS=ON, as scripts/bench.sh makes)
#   BENCH_FRAMES=N       frames counted for a still screen (default 30)
#   BENCH_NO_CPU=1       leave the CPU shares out
#   BENCH_CPU_ONLY=1     only the CPU shares
#   BENCH_CASES=REGEX    only the cases whose names match (the floor always)
set -u
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=${1:-build-bench}
FRAMES=${BENCH_FRAMES:-30}
CPU_WINDOW=${BENCH_CPU_WINDOW:-20}
TB="$BUILD/tests/bench"
TP="$ROOT/$BUILD/tumbla"
QP="$ROOT/$BUILD/quadrel"
for f in "$TB/bench_floor" "$TB/tumbla_bench" "$TB/quadrel_bench"; do
    [ -x "$f" ] || { echo "missing $f: build the bench targets first" >&2; exit 1; }
done

. tests/e2e/lib.sh
. scripts/bench-lib.sh
export HOME="$E2E_HOME" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=46

# A fresh private X server of GEOMETRY (the last one ended first).
x_server() {  # x_server 800x480x24
    if [ -n "$E2E_XPID" ]; then
        kill "$E2E_XPID" 2>/dev/null
        wait "$E2E_XPID" 2>/dev/null
        E2E_XPID=""
    fi
    E2E_SCREEN=$1 e2e_start_x >/dev/null 2>&1
}

# Both games' settings as a player keeps them, with SCALE's line if given.
settings() {  # settings [SCALE]
    mkdir -p "$HOME"
    printf 'Volume=128\nSkin=\n' >"$HOME/.tumblasettings"
    printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$HOME/.quadrelsettings"
    if [ -n "${1:-}" ]; then
        echo "Scale=$1" >>"$HOME/.tumblasettings"
        echo "Scale=$1" >>"$HOME/.quadrelsettings"
    fi
}

# The cases: name, program (floor, tumbla, quadrel), screen, warm-up frames,
# counted frames, clock (stand or run), what it is held to. Tumbla's slide,
# blink and count-up are counted after the opening wipe (11 frames); the
# count-up's "+" cases are the stage clear's first frames, its count-up under
# each of its opening wipes (the whole wipe and its finish).
CASES=(
    "floor floor - 45 $FRAMES stand floor"
    "tumbla:title tumbla title 45 $FRAMES stand still"
    "tumbla:game-at-rest tumbla game 45 $FRAMES stand still"
    "tumbla:title-clock tumbla title 45 $FRAMES run still"
    "quadrel:title quadrel title 45 $FRAMES stand still"
    "quadrel:highscores quadrel highscores 45 $FRAMES stand still"
    "tumbla:slide tumbla slide 13 35 run change"
    "tumbla:blink tumbla blink 12 28 run change"
    "tumbla:countup tumbla countup 12 40 run change"
    "tumbla:countup+alpha tumbla countup-alpha 0 6 run change"
    "tumbla:countup+blocks tumbla countup-blocks 0 11 run change"
    "tumbla:countup+hlines tumbla countup-hlines 0 11 run change"
    "tumbla:countup+vlines tumbla countup-vlines 0 11 run change"
    "tumbla:countup+pixels tumbla countup-pixels 0 11 run change"
    "tumbla:wipe-alpha tumbla wipe-alpha 0 33 run change"
    "tumbla:wipe-blocks tumbla wipe-blocks 0 33 run change"
    "tumbla:wipe-hlines tumbla wipe-hlines 0 33 run change"
    "tumbla:wipe-vlines tumbla wipe-vlines 0 33 run change"
    "tumbla:wipe-pixels tumbla wipe-pixels 0 33 run change"
    "tumbla:wipe-full tumbla wipe-full 0 33 run change"
    "quadrel:intro-fade quadrel intro 0 8 run change"
    "quadrel:countdown quadrel countdown 0 110 run change"
    "quadrel:clears quadrel clears 10 120 run change"
    "quadrel:game-clock quadrel game 45 120 run change"
    "quadrel:timeover quadrel timeover 0 70 run change"
    "quadrel:tables-fade quadrel highscores 0 16 run change"
    "quadrel:nameentry quadrel nameentry 0 40 run change"
)

# Instructions per frame of one case (a dash when it does not run).
measure() {  # measure PROGRAM SCREEN WARMUP FRAMES CLOCK
    local clock=""
    [ "$5" = run ] && clock=run
    case $1 in
    floor) bench_callgrind "$TB/bench_floor" --size 800x480 --warmup "$3" --frames "$4" ;;
    tumbla) BENCH_CLOCK=$clock bench_callgrind "$TB/tumbla_bench" "$TP" "$2" --warmup "$3" --frames "$4" ;;
    quadrel) BENCH_CLOCK=$clock bench_callgrind "$TB/quadrel_bench" "$QP" "$2" --warmup "$3" --frames "$4" ;;
    esac 2>/dev/null
}

m() { awk -v i="$1" 'BEGIN { if (i + 0 > 0) printf "%.3f", i / 1e6; else printf "-" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.3f", a / b; else printf "-" }'; }

for depth in 16 24; do
    [ -n "${BENCH_CPU_ONLY:-}" ] && break
    x_server "800x480x$depth"
    echo
    echo "Instructions per frame, main thread (callgrind), Xvfb 800x480x$depth"
    printf '%-22s %10s %9s  %s\n' case "M instr" "x floor" target
    floor=""
    for c in "${CASES[@]}"; do
        read -r name prog screen warm frames clock kind <<<"$c"
        [ "$kind" != floor ] && [ -n "${BENCH_CASES:-}" ] && ! [[ $name =~ $BENCH_CASES ]] && continue
        settings
        ir=$(measure "$prog" "$screen" "$warm" "$frames" "$clock")
        [ "$kind" = floor ] && floor=$ir
        case $kind in
        floor) target="" ;;
        still) target="<= 0.1" ;;
        change) target="<= 1.5" ;;
        esac
        printf '%-22s %10s %9s  %s\n' "$name" "$(m "$ir")" "$(ratio "$ir" "$floor")" "$target"
    done
    # Scale 2: the same picture doubled on a server large enough for it.
    x_server "1600x960x$depth"
    for c in "tumbla:title@2 tumbla title 45 $FRAMES stand still" \
        "tumbla:wipe-full@2 tumbla wipe-full 0 33 run scale" \
        "quadrel:title@2 quadrel title 45 $FRAMES stand still"; do
        read -r name prog screen warm frames clock kind <<<"$c"
        [ -n "${BENCH_CASES:-}" ] && ! [[ $name =~ $BENCH_CASES ]] && continue
        settings 2
        ir=$(measure "$prog" "$screen" "$warm" "$frames" "$clock")
        target="<= 0.1"
        [ "$kind" = scale ] && target="<= 4.5 (x the scale-1 floor)"
        printf '%-22s %10s %9s  %s\n' "$name" "$(m "$ir")" "$(ratio "$ir" "$floor")" "$target"
    done
done

# The longest frame (its work, drawing included, not the wait) while the
# hint thinks from the start of masters level 38, wall time without
# callgrind, three runs at each depth.
for depth in 16 24; do
    [ -n "${BENCH_CPU_ONLY:-}" ] && break
    [ -n "${BENCH_CASES:-}" ] && ! [[ hint =~ $BENCH_CASES ]] && break
    x_server "800x480x$depth"
    [ "$depth" = 16 ] && echo && echo "Longest frame while a hint thinks (masters 38, ms; target <= 33)"
    runs=""
    for run in 1 2 3; do
        settings
        out=$(BENCH_CLOCK=run "$TB/tumbla_bench" "$TP" hint-thinks --warmup 12 --frames 120 2>/dev/null)
        runs="$runs $(awk '/^longest frame / { printf "%.1f", $3 }' <<<"$out")"
        thinking=$(awk '/^thinking frames / { print $3 }' <<<"$out")
    done
    printf 'Xvfb 800x480x%s: %s ms over %s thinking frames\n' "$depth" "$runs" "${thinking:--}"
done

if [ -z "${BENCH_NO_CPU:-}" ]; then
    x_server 800x480x24
    echo
    echo "Share of one core over $CPU_WINDOW s, Xvfb 800x480x24 (program %, X server %, frames a second)"
    printf '%-22s %8s %8s %6s  %s\n' case "cpu %" "x %" fps target
    secs=$((CPU_WINDOW + 3))
    cpu() {  # cpu NAME TARGET COMMAND...
        local name=$1 target=$2
        shift 2
        settings
        read -r c x f <<<"$(bench_cpu_share "$CPU_WINDOW" "$@" --seconds "$secs" 2>/dev/null)"
        printf '%-22s %8s %8s %6s  %s\n' "$name" "${c:--}" "${x:--}" "${f:--}" "$target"
    }
    cpu "bare 60-frame loop" "" "$TB/bench_floor" --size 800x480
    cpu "tumbla:title idle" "<= 1" "$TB/tumbla_bench" "$TP" title
    cpu "tumbla:game level 1" "" "$TB/tumbla_bench" "$TP" game-level1
    cpu "quadrel:title idle" "<= 1" "$TB/quadrel_bench" "$QP" title
    cpu "quadrel:game" "" env BENCH_CLOCK=run "$TB/quadrel_bench" "$QP" game
fi
