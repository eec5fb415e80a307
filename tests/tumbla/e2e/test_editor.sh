#!/usr/bin/env bash
# The level editor as a player uses it, in a private X server: open it from
# the title, make a new pack, add a level, place blocks with clicks, save,
# test-play the level and come back; the pack file holds what was placed.
# Usage: TUMBLA_LEVELS=LEVEL_TOOL test_editor.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
mkdir -p "$PROG/levels"
find "$PROG/levels" -name 'my_levels*' -delete
# New Pack makes its pack in the player's folder.
PACK="$E2E_HOME/.local/share/tumbla/levels/my_levels1.dat"

cell() { echo $((350 + 40 * $1 + 20)) $((40 * $2 + 20)); }

# Points in the left panel, clear of text, pads and palette tiles, where the
# editor's picture and the game's differ, so that a screenshot tells the two
# screens apart.
POINTS=""
for p in 27,250 275,250 276,240 27,270 150,458 90,458; do
    a=$(e2e_pixel "$PROG/graphics/backgroundleveleditor.png" "${p%,*}" "${p#*,}")
    b=$(e2e_pixel "$PROG/graphics/background.png" "${p%,*}" "${p#*,}")
    e2e_near "$a" "$b" 30 || POINTS="$POINTS $p"
done
[ -n "$POINTS" ] || e2e_fail "the editor and the game backgrounds look alike at every point"

editor_shows() { e2e_matches_picture "$1" "$PROG/graphics/backgroundleveleditor.png" 0 0 $POINTS; }
game_shows() { e2e_matches_picture "$1" "$PROG/graphics/background.png" 0 0 $POINTS; }
# block_at SHOT COLUMN ROW: a colour-1 block stands exactly on that cell.
block_at() {
    e2e_matches_picture "$1" "$PROG/graphics/blocks.png" $((350 + 40 * $2)) $((40 * $3)) \
        20,1 20,38 2,20 37,20 20,20
}
no_block_at() { ! block_at "$@"; }
# block3_at SHOT COLUMN ROW: a colour-3 block (the sheet's third row) there.
block3_at() {
    e2e_matches_picture "$1" "$PROG/graphics/blocks.png" $((350 + 40 * $2)) $((40 * $3 - 80)) \
        20,81 20,118 2,100 37,100 20,100
}
# place CHECK COLUMN ROW: a click on the cell, seen on the screen (CHECK)
# before the next step.
place() {
    e2e_click $(cell "$2" "$3")
    e2e_check "the block shows at $2,$3" e2e_wait_screen placed "$E2E_WAIT" "$1" "$2" "$3"
}
empty_pack() { [ -f "$PACK" ] && [ ! -s "$PACK" ]; }

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is mapped" e2e_wait_window Tumbla
e2e_check "the title screen shows" e2e_wait_screen title "$E2E_WAIT" \
    e2e_matches_picture "$PROG/graphics/titlescreen.png" 0 0 10,10 790,10 10,470 790,470
e2e_click 300 200          # Level Editor
e2e_check "the editor shows" e2e_wait_screen editor "$E2E_WAIT" editor_shows

# The editor takes no click while it opens: New Pack is clicked until its
# file is there (once made, the editor is open and takes every click).
e2e_check "New Pack makes an empty pack file" e2e_act_until "$E2E_WAIT" "e2e_click 200 380" empty_pack
e2e_click 80 320           # Add Level
e2e_click 53 250           # palette: colour 1
place block_at 0 0
place block_at 4 0
e2e_click 133 250          # palette: colour 3
place block3_at 7 11
place block3_at 9 11
e2e_click 213 250          # palette: wall
e2e_click $(cell 5 5)
e2e_click 80 350           # Inc Moves: a budget of 2
e2e_click 80 380           # Save Pack

want="$E2E_WORK/want.dat"
"${TUMBLA_LEVELS:?the level tool}" pack "$HERE/../fixtures/e2e_editor_saved.txt" "$want" ||
    e2e_fail "fixture pack"
e2e_check "the saved pack holds the placed level" e2e_wait_file "$PACK" "$E2E_WAIT" "$want"
e2e_shot editor_level >/dev/null

e2e_click 200 440          # Play: the test run
e2e_check "the test run shows the game screen with the level" e2e_wait_screen testrun "$E2E_WAIT" \
    game_shows
e2e_check "and its blocks" block_at "$E2E_SHOT" 4 0
# Both pairs meet and vanish: the level is won. Tilts wait for the opening
# wipe, so Left is pressed until the block in column 4 has left.
e2e_check "Left is taken" e2e_act_until "$E2E_WAIT" "e2e_key Left" e2e_screen_holds tilted no_block_at 4 0
e2e_check "back in the editor" e2e_wait_screen back_in_editor "$E2E_WAIT" editor_shows
e2e_check "the pack file is unchanged by the run" cmp "$want" "$PACK"

e2e_stop_program || e2e_fail "the program did not end on SIGTERM"
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
