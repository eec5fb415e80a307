#!/usr/bin/env bash
# Quadrel as a player plays it, full screen in a private X server with SDL's
# disk audio: the intro ends on a key, the title menu leads to the game-type
# menu, the fixed timer starts the countdown and the game, a rectangle is
# made with the arrow keys and Return (read off the screen), Escape goes back
# to the title and Escape there ends the program, which writes its files.
# Usage: test_play.sh PROGRAM_DIR  (E2E_SKIN=name plays in that skin)
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

# The build tree stays as it is: the game runs from a copy.
PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
SKIN=${E2E_SKIN:-}
printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=%s\n' "$SKIN" >"$E2E_HOME/.quadrelsettings"
OX=80  # where the logical screen sits on the display

. "$HERE/board.sh"

# The game screen draws the cursor on its cell, the countdown does not: the
# cursor on cell (5, 5) means the game has begun.
cursor_shows() {  # cursor_shows SHOT
    shows "$1" cursor.png $((10 + 46 * CX)) $((10 + 46 * CY)) 1,1 44,1 1,44 44,44 4,4 41,4
}
corners_selected() {  # corners_selected SHOT: the first two corners animate
    [ "$(cell_changes "$1" "$RX1" "$RY1")" -gt 1200 ] && [ "$(cell_changes "$1" "$RX2" "$RY1")" -gt 1200 ]
}
title_shows() {  # title_shows SHOT: the title menu, Play highlighted, Quit not
    shows "$1" titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300 &&
        shows "$1" play2.png 196 146 60,32 120,20 200,40 &&
        shows "$1" quit1.png 196 338 60,32 120,20 200,40
}
game_type_shows() {  # game_type_shows SHOT: the heading, fixed timer highlighted
    shows "$1" selectgame.png 136 154 100,36 200,20 300,40 &&
        shows "$1" fixedtimer2.png 136 228 100,36 200,20 300,40 &&
        shows "$1" relativetimer1.png 136 302 100,36 200,20 300,40
}

e2e_start_x
e2e_start_program "$PROG" ./quadrel
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts"
e2e_check "its window is named" e2e_wait_window Quadrel
e2e_check "the intro, or the title after it, shows" e2e_wait_screen play_intro "$E2E_WAIT" \
    shows_intro_or_title

# A key ends the intro; Shift alone does nothing on the title.
e2e_key Shift_L
e2e_check "the title screen shows, Play highlighted" e2e_wait_screen play_title "$E2E_WAIT" title_shows

e2e_key Return
e2e_check "the game-type menu shows, the fixed timer highlighted" \
    e2e_wait_screen play_gametype "$E2E_WAIT" game_type_shows

e2e_key Return
e2e_check "the countdown leads to the game" e2e_wait_screen play_game "$E2E_WAIT" cursor_shows
shot=$E2E_SHOT
e2e_check "the game screen shows its background" shows "$shot" background.png 0 0 2,2 637,477 480,470
e2e_check "the board can be read off the screen" read_board "$shot"
e2e_check "it holds a rectangle of one colour" find_rectangle
e2e_log "rectangle $RX1,$RY1 - $RX2,$RY2"
score_kept "$shot" || e2e_fail "cannot crop the score"

mark_three_corners
e2e_check "the first two corners still show as selected" \
    e2e_wait_screen play_three_corners "$E2E_WAIT" corners_selected
e2e_check "the fourth corner not yet" [ "$(cell_changes "$E2E_SHOT" "$RX1" "$RY2")" -lt 800 ]
mark_fourth_corner
e2e_check "the score on the panel changes" e2e_wait_screen play_scored "$E2E_WAIT" score_changed

e2e_key Escape
e2e_check "Escape goes back to the title" e2e_wait_screen play_title_again "$E2E_WAIT" \
    shows titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300

e2e_key Escape
e2e_check "Escape on the title ends the program" e2e_wait_exit
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the high scores are written" [ "$(stat -c %s "$E2E_HOME/.quadrelhighscore")" = 560 ]
e2e_check "the settings are written" diff <(printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=%s\n' "$SKIN") \
    "$E2E_HOME/.quadrelsettings"
e2e_check "music and effects were heard" e2e_audio_not_silent
