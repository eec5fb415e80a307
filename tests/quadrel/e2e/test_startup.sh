#!/usr/bin/env bash
# Quadrel starts full screen in a private X server: it prints its start-up
# lines, names its window, shows its intro where the settings place the
# logical screen (centred without settings), in the saved skin from the start,
# and on SIGTERM writes its settings and exits 0.
# Usage: test_startup.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

# The build tree stays as it is: the game runs from a copy.
PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"

SAMPLES="2,2 637,2 637,477 2,477 320,240 100,400 500,90"
BLACK="0 0 0"
# The pictures are stored at half size; the screen shows them doubled. The
# intro moves on by the clock (3.7 s a picture), so a look on a busy machine
# may catch any of its three pictures.
intros() {  # intros FOLDER: the doubled intro pictures of that folder
    local n
    for n in 1 2 3; do e2e_doubled "$1/intro$n.png" || return 1; done
}
intros "$PROG/graphics" >/dev/null || e2e_fail "cannot double the intro pictures"
# On a slow machine the intro may be over before a look catches it: the title
# that follows sits in the same place (its menu covers the middle).
TITLE_SAMPLES="2,2 637,2 637,477 2,477 100,400 500,90"
first_screens() {  # first_screens SHOT FOLDER X Y
    e2e_matches_one_of "$1" "$(intros "$2")" "$3" "$4" $SAMPLES 2>/dev/null ||
        e2e_matches_picture "$1" "$(e2e_doubled "$2/titlescreen.png")" "$3" "$4" $TITLE_SAMPLES
}

e2e_start_x
e2e_start_program "$PROG" ./quadrel
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is named" e2e_wait_window Quadrel
e2e_check "the intro (or the title after it) is centred" e2e_wait_screen startup_default "$E2E_WAIT" \
    first_screens "$PROG/graphics" 80 0
shot=$E2E_SHOT
e2e_check "it prints its start-up lines in order" diff <(printf '%s\n' \
    "./quadrel -> ./" \
    "SDL Succesfully initialized" \
    "Succesfully Set 800x480x16" \
    "Succesfully Created Buffer" \
    "Audio Succesfully initialised!" \
    "Succesfully initialized TTF" \
    "Succesfully Loaded fonts") "$E2E_OUT"
e2e_check "with black bars beside it" e2e_near "$(e2e_pixel "$shot" 40 240)" "$BLACK" 0
e2e_check "on both sides" e2e_near "$(e2e_pixel "$shot" 760 240)" "$BLACK" 0

e2e_check "SIGTERM ends it" e2e_stop_program
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
S="$E2E_HOME/.quadrelsettings"
e2e_check "the settings file is written" [ -f "$S" ]
for line in "Volume=128" "StartScreenX=80" "StartScreenY=0" "Skin="; do
    e2e_check "it holds $line" grep -qx -- "$line" "$S"
done
e2e_check "the high scores are written" [ "$(stat -c %s "$E2E_HOME/.quadrelhighscore")" = 560 ]

# Placed at the top left and in another skin, from the first frame on.
printf 'Volume=64\nStartScreenX=0\nStartScreenY=0\nSkin=neon\n' >"$S"
e2e_start_program "$PROG" ./quadrel
e2e_check "the program starts again" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is named" e2e_wait_window Quadrel
e2e_check "the skin's intro (or title) sits at the top left" e2e_wait_screen startup_topleft "$E2E_WAIT" \
    first_screens "$PROG/skins/neon" 0 0
e2e_check "with the black bar on the right" e2e_near "$(e2e_pixel "$E2E_SHOT" 700 240)" "$BLACK" 0
e2e_check "SIGTERM ends it" e2e_stop_program
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the settings keep what was read" diff <(printf 'Volume=64\nStartScreenX=0\nStartScreenY=0\nSkin=neon\n') "$S"
