#!/usr/bin/env bash
# Progress kept between runs, as a player meets it: clear level 1 of the
# built-in pack, close the program, start it again, and the game that a key
# starts on the title is level 2.
# Usage: test_progress.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
. "$HERE/screens.sh"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
# The corners, and two points of the field's bottom rows (empty in levels 1
# and 2) where the game, stage-clear and title pictures all differ.
POINTS="3,3 796,3 796,476 3,476 400,460 560,430"
FIELD=400x480+350+0

same_field() { [ "$(compare -metric AE "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>&1)" = 0 ]; }

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "its window is mapped" e2e_wait_window Tumbla 20
e2e_check "the title screen shows" wait_shows titlescreen.png 20

# Level 1 of the built-in pack: up, then right.
e2e_key Return
e2e_check "the game screen shows" wait_shows background.png 20
e2e_check "level 1 is at rest" wait_still level1 20
# A tilt waits for the screen's opening wipe: Up is pressed until the field
# changes (once it slides, a second Up is refused).
field_moved() {  # field_moved SHOT: the field differs from level 1 at rest
    convert "$1" -crop $FIELD +repage "$E2E_WORK/moved.png" && ! same_field level1 moved
}
e2e_check "Up is taken" e2e_act_until 20 "e2e_key Up" e2e_screen_holds moving field_moved
e2e_check "the tilt up comes to rest" wait_still after_up 20
e2e_key Right
e2e_check "the level is cleared" wait_shows leveldone.png 20
for _ in 1 2 3; do e2e_click 600 420; done
e2e_check "the game goes on at level 2" wait_shows background.png 20
e2e_check "level 2 is at rest" wait_still level2 20
e2e_check "level 2 is not level 1" eval '! same_field level1 level2'

e2e_check "the program ends on SIGTERM" e2e_stop_program 15
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
PROGRESS="$E2E_HOME/.local/share/tumbla/progress"
e2e_check "the progress file holds the cleared level" grep -qx "Cleared.levels.dat=1" "$PROGRESS"

# The second run in the same HOME.
e2e_start_program "$PROG" ./tumbla
e2e_check "it starts again" e2e_wait_window Tumbla 20
e2e_check "the title screen shows again" wait_shows titlescreen.png 20
e2e_key Return
e2e_check "a game starts" wait_shows background.png 20
e2e_check "its level is at rest" wait_still again 20
e2e_check "the game starts at level 2" same_field level2 again
e2e_check "the program ends again" e2e_stop_program 15
e2e_check "exit code 0 again" [ "$E2E_EXIT" = 0 ]
