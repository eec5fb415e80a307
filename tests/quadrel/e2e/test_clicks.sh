#!/usr/bin/env bash
# Quadrel takes the stylus where it touches: in full screen, with the pointer
# hidden, a click on the title menu's QUIT item (display 400, 370: the
# logical screen sits at x 80) leaves the program. Run over SDL 1.2 and over
# SDL 1.2 on SDL2 alike (the test command runs the suite with both).
# Usage: test_clicks.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"

# The pictures as the screen shows them, at the place of the logical screen
# (x 80), in the default skin.
SKIN=""
OX=80
. "$HERE/board.sh"

e2e_start_x
e2e_start_program "$PROG" ./quadrel
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is shown" e2e_wait_window Quadrel
e2e_check "the intro, or the title after it, shows" e2e_wait_screen intro "$E2E_WAIT" shows_intro_or_title
# A click ends the intro (on the title it meets no item); the title menu then
# fades in.
e2e_click 600 100
e2e_check "the title menu shows its Quit item" e2e_wait_screen title "$E2E_WAIT" \
    shows quit1.png 196 338 60,32 120,20 200,40
# The pointer comes from far away, as a stylus would: no relative motion
# leads up to the click.
e2e_click 400 370
e2e_check "a click on QUIT ends the program" e2e_wait_exit
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "after the goodbye" grep -q "Freed" "$E2E_OUT"
