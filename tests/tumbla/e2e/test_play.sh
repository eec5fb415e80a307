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
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
mkdir -p "$PROG/levels"
find "$PROG/levels" -mindepth 1 ! -name levels.dat -delete
"${TUMBLA_LEVELS:?the level tool}" pack "$HERE/../fixtures/e2e_play.txt" "$PROG/levels/e2e.dat" ||
    e2e_fail "fixture pack"

# True when the screenshot shows PICTURE (a skin picture drawn at 0,0) at
# each of the points.
shows() {
    local shot=$1 pic=$2
    shift 2
    e2e_matches_picture "$shot" "$PROG/graphics/$pic" 0 0 "$@"
}
CORNERS="3,3 796,3 796,476 3,476 320,470"

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts" 20
e2e_check "its window is mapped" e2e_wait_window Tumbla 20
sleep 1.5
shot=$(e2e_shot title) || e2e_fail "no screenshot"
e2e_check "the title screen shows" shows "$shot" titlescreen.png $CORNERS

# The pack line: entry 0 is the built-in pack, the fixture pack is next.
e2e_click 300 250
e2e_click 300 150
sleep 1.5
shot=$(e2e_shot level1) || e2e_fail "no screenshot"
e2e_check "the game screen shows" shows "$shot" background.png $CORNERS

e2e_key Down
sleep 2.5
e2e_key Right
sleep 3.5
shot=$(e2e_shot stageclear) || e2e_fail "no screenshot"
e2e_check "the stage-clear picture shows" shows "$shot" leveldone.png $CORNERS

e2e_click 600 420
sleep 0.5
e2e_click 600 420
sleep 0.5
shot=$(e2e_shot bonus) || e2e_fail "no screenshot"
e2e_click 600 420
sleep 1.5
shot=$(e2e_shot packdone) || e2e_fail "no screenshot"
e2e_check "the end of the pack shows" shows "$shot" levelpackdone.png $CORNERS

e2e_click 600 420
sleep 1.5
shot=$(e2e_shot title_again) || e2e_fail "no screenshot"
e2e_check "back on the title screen" shows "$shot" titlescreen.png $CORNERS

e2e_key minus minus
e2e_click 300 350
e2e_check "the Quit line ends the program" e2e_wait_exit 15
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the settings hold the lowered volume" grep -qx "Volume=112" "$E2E_HOME/.tumblasettings"
e2e_check "and the default skin" grep -qx "Skin=" "$E2E_HOME/.tumblasettings"
e2e_check "music was heard" e2e_audio_not_silent
