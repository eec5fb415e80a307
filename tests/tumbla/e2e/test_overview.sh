#!/usr/bin/env bash
# The levels at a glance, redo and the solution as a player meets them: o on
# the title opens the pack's levels, a click on level 3 starts it, a tilt is
# made, taken back with u and made again with r, and s plays the solution to
# the stage clear; the progress file then holds level 3 cleared in the two
# tilts the win took (the tilt made again, and the solution's one).
# Usage: TUMBLA_LEVELS=LEVEL_TOOL test_overview.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PACK=e2e_overview.dat
PROG="$E2E_WORK/program"
. "$HERE/screens.sh"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
mkdir -p "$PROG/levels"
find "$PROG/levels" -mindepth 1 ! -name levels.dat -delete
"${TUMBLA_LEVELS:?the level tool}" pack "$HERE/../fixtures/e2e_overview.txt" "$PROG/levels/$PACK" ||
    e2e_fail "fixture pack"
# Levels 1 and 2 cleared, so level 3 may be started; the title opens on the
# pack chosen last.
PROGRESS="$E2E_HOME/.local/share/tumbla/progress"
mkdir -p "$(dirname "$PROGRESS")"
printf 'LastPack=%s\nCleared.%s=2\nBest.%s=4000\n' "$PACK" "$PACK" "$PACK" >"$PROGRESS"

# Where the game's background differs from the title's, outside what the
# overview and the game draw over it (the Menu button and the pads' panel).
PANEL="25,20 280,20 25,300 280,300 160,470"

# The overview: the game's background around its tiles, and the first and
# third tiles' ground (past their small boards and texts) in the colour the
# tiles take, the average of the status panel of the background.
TILE_COLOUR=$(convert "$PROG/graphics/background.png" -crop 200x80+40+110 +repage -scale 1x1\! \
    -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    { read -r hex && printf '%d %d %d\n' "0x${hex:0:2}" "0x${hex:2:2}" "0x${hex:4:2}"; })
[ -n "$TILE_COLOUR" ] || e2e_fail "no tile colour"
overview_shows() {
    shows "$1" background.png $PANEL && e2e_pixel_is "$1" 445 88 "$TILE_COLOUR" 16 &&
        e2e_pixel_is "$1" 640 88 "$TILE_COLOUR" 16
}
# block_at SHOT COLUMN ROW: a colour-1 block stands exactly on that cell (a
# block still sliding is off by 8 pixels or more and fails at an edge).
block_at() {
    e2e_matches_picture "$1" "$PROG/graphics/blocks.png" $((350 + 40 * $2)) $((40 * $3)) \
        20,1 20,38 2,20 37,20 20,20
}
no_block_at() { ! block_at "$@"; }
# Level 3 as it starts (top left, and the bottom row's eighth cell), and
# after the tilt down (both in the bottom row).
level3_starts() { shows "$1" background.png $PANEL && block_at "$1" 0 0 && block_at "$1" 8 11; }
tilted_down() { ! block_at "$1" 0 0 && block_at "$1" 0 11 && block_at "$1" 8 11; }

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is mapped" e2e_wait_window Tumbla
e2e_check "the title screen shows" e2e_wait_screen title "$E2E_WAIT" shows titlescreen.png $TITLE

# o opens the levels at a glance (a second o there changes nothing).
e2e_check "o opens the levels at a glance" \
    e2e_act_until "$E2E_WAIT" "e2e_key o" e2e_screen_holds overview overview_shows
# A click on level 3's tile starts it (the screen may still be wiping in; a
# second click on the game screen there is no tilt).
e2e_check "a click on level 3 starts it" \
    e2e_act_until "$E2E_WAIT" "e2e_click 600 48" e2e_screen_holds level3 level3_starts

# Tilts wait for the game's opening wipe: Down is pressed until the top
# block leaves its cell.
e2e_check "Down is taken" \
    e2e_act_until "$E2E_WAIT" "e2e_key Down" e2e_screen_holds sliding no_block_at 0 0
e2e_check "the block comes to rest in the bottom row" \
    e2e_wait_screen down "$E2E_WAIT" tilted_down
e2e_key u
e2e_check "u takes the tilt back" e2e_wait_screen undone "$E2E_WAIT" level3_starts
e2e_key r
e2e_check "r makes it again" e2e_wait_screen redone "$E2E_WAIT" tilted_down

# The solution: it thinks, then tilts once along the bottom row and the
# pair vanishes.
e2e_key s
e2e_check "s plays the solution to the stage clear" \
    e2e_wait_screen stageclear "$E2E_WAIT" shows leveldone.png $STAGE_CLEAR

# Three clicks: the pay-out starts, ends at once, and the screen leaves (to
# the end of the pack: level 3 is the last). Leaving the stage clear keeps
# the progress.
e2e_click 600 420
e2e_click 600 420
e2e_click 600 420
e2e_check "the end of the pack shows" \
    e2e_wait_screen packdone "$E2E_WAIT" shows levelpackdone.png $PACK_DONE
e2e_check "the progress file holds level 3 cleared" \
    e2e_wait_until "$E2E_WAIT" grep -qx "Cleared.$PACK=3" "$PROGRESS"
e2e_check "and won in two tilts" grep -qx "Tilts.$PACK.3=2" "$PROGRESS"

e2e_check "the program ends on SIGTERM" e2e_stop_program
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
