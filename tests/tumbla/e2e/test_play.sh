#!/usr/bin/env bash
# A whole game as a player plays it, in a private X server with SDL's disk
# audio: choose a pack on the title screen, play, solve level 1 with the arrow
# keys, click through the bonus, reach the end of the pack, back to the title,
# turn the volume down twice and quit.
# Usage: TUMBLA_LEVELS=LEVEL_TOOL test_play.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

# The build tree stays as it is: the game runs from a copy.
PROG="$E2E_WORK/program"
. "$HERE/screens.sh"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
mkdir -p "$PROG/levels"
find "$PROG/levels" -mindepth 1 ! -name levels.dat -delete
"${TUMBLA_LEVELS:?the level tool}" pack "$HERE/../fixtures/e2e_play.txt" "$PROG/levels/e2e.dat" ||
    e2e_fail "fixture pack"

# block_at SHOT COLUMN ROW: a colour-1 block stands exactly on that cell (a
# block still sliding is off by 8 pixels or more and fails at an edge).
block_at() {
    e2e_matches_picture "$1" "$PROG/graphics/blocks.png" $((350 + 40 * $2)) $((40 * $3)) \
        20,1 20,38 2,20 37,20 20,20
}
no_block_at() { ! block_at "$@"; }
# The level as it starts: its two blocks at the top left and bottom right.
level_starts() { shows "$1" background.png $CORNERS && block_at "$1" 0 0 && block_at "$1" 9 11; }

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is mapped" e2e_wait_window Tumbla
e2e_check "the title screen shows" e2e_wait_screen title "$E2E_WAIT" shows titlescreen.png $TITLE

# The pack line: entry 0 is the built-in pack, the fixture pack is next; the
# step is seen before Play.
PACKLINE="270x38+241+231"
e2e_check "the pack line settles" e2e_wait_until "$E2E_WAIT" e2e_settled_crop "$PACKLINE" "$E2E_WORK/pack0.png"
e2e_click 300 250
e2e_check "the pack line steps on" \
    e2e_wait_screen pack1 "$E2E_WAIT" e2e_area_differs "$PACKLINE" "$E2E_WORK/pack0.png"
e2e_click 300 150
e2e_check "the game screen shows the level" e2e_wait_screen level1 "$E2E_WAIT" level_starts

# Tilts wait for the screen's opening wipe: Down is pressed until the top
# block leaves its cell (a refused tilt costs nothing, and once it slides a
# second Down is refused too).
e2e_check "Down is taken" e2e_act_until "$E2E_WAIT" "e2e_key Down" e2e_screen_holds tilted no_block_at 0 0
e2e_check "the block comes to rest in the bottom row" e2e_wait_screen rest "$E2E_WAIT" block_at 0 11
e2e_key Right
e2e_check "the stage-clear picture shows" e2e_wait_screen stageclear "$E2E_WAIT" shows leveldone.png $STAGE_CLEAR

# Three clicks: the pay-out starts, ends at once, and the screen leaves.
e2e_click 600 420
e2e_click 600 420
e2e_click 600 420
e2e_check "the end of the pack shows" e2e_wait_screen packdone "$E2E_WAIT" shows levelpackdone.png $PACK_DONE

e2e_click 600 420
e2e_check "back on the title screen" e2e_wait_screen title_again "$E2E_WAIT" shows titlescreen.png $TITLE

e2e_key minus minus
e2e_click 300 350
e2e_check "the Quit line ends the program" e2e_wait_exit
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the settings hold the lowered volume" grep -qx "Volume=112" "$E2E_HOME/.tumblasettings"
e2e_check "and the default skin" grep -qx "Skin=" "$E2E_HOME/.tumblasettings"
e2e_check "music was heard" e2e_audio_not_silent
