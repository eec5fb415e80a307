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

# The pictures as the screen shows them (stored at half size), at the place
# of the logical screen (x 80).
shows() {  # shows SHOT PICTURE X Y POINTS...
    local shot=$1 pic
    pic=$(e2e_doubled "$PROG/graphics/$2") || return 1
    local x=$3 y=$4
    shift 4
    e2e_matches_picture "$shot" "$pic" $((80 + x)) "$y" "$@"
}
# One of the intro's pictures (it moves on by the clock, 3.7 s each).
shows_intro() {
    local pics="" n
    for n in 1 2 3; do pics+="$(e2e_doubled "$PROG/graphics/intro$n.png") " || return 1; done
    e2e_matches_one_of "$1" "$pics" 80 0 2,2 320,240 637,477
}
# On a slow machine the intro may be over before a look catches it.
shows_intro_or_title() {
    shows_intro "$1" 2>/dev/null || shows "$1" titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300
}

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
