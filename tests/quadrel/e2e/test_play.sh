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

e2e_start_x
e2e_start_program "$PROG" ./quadrel
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts" 20
e2e_check "its window is named" e2e_wait_window Quadrel 20
sleep 1
shot=$(e2e_shot play_intro) || e2e_fail "no screenshot"
e2e_check "the intro shows" shows "$shot" intro1.png 0 0 2,2 320,240 637,477

e2e_key space
sleep 1.2
shot=$(e2e_shot play_title) || e2e_fail "no screenshot"
e2e_check "the title screen shows" shows "$shot" titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300
e2e_check "with Play highlighted" shows "$shot" play2.png 196 146 60,32 120,20 200,40
e2e_check "and Quit not" shows "$shot" quit1.png 196 338 60,32 120,20 200,40

e2e_key Return
sleep 1.2
shot=$(e2e_shot play_gametype) || e2e_fail "no screenshot"
e2e_check "the game-type menu shows its heading" shows "$shot" selectgame.png 136 154 100,36 200,20 300,40
e2e_check "with the fixed timer highlighted" shows "$shot" fixedtimer2.png 136 228 100,36 200,20 300,40
e2e_check "and the relative timer not" shows "$shot" relativetimer1.png 136 302 100,36 200,20 300,40

e2e_key Return
sleep 0.9
e2e_shot play_ready >/dev/null || e2e_fail "no screenshot"
sleep 1.6
shot=$(e2e_shot play_game) || e2e_fail "no screenshot"
e2e_check "the game screen shows its background" shows "$shot" background.png 0 0 2,2 637,477 480,470
e2e_check "the board can be read off the screen" read_board "$shot"
e2e_check "it holds a rectangle of one colour" find_rectangle
e2e_log "rectangle $RX1,$RY1 - $RX2,$RY2"
score_before="$E2E_WORK/score_before.png"
convert "$shot" -crop "140x40+$((OX + 494))+165" +repage "$score_before"

walk_to "$RX1" "$RY1"
e2e_key Return
walk_to "$RX2" "$RY1"
e2e_key Return
walk_to "$RX2" "$RY2"
e2e_key Return
sleep 0.3
shot=$(e2e_shot play_three_corners) || e2e_fail "no screenshot"
e2e_check "the first corner shows as selected" [ "$(cell_changes "$shot" "$RX1" "$RY1")" -gt 1200 ]
e2e_check "the second corner too" [ "$(cell_changes "$shot" "$RX2" "$RY1")" -gt 1200 ]
e2e_check "the fourth corner not yet" [ "$(cell_changes "$shot" "$RX1" "$RY2")" -lt 800 ]
walk_to "$RX1" "$RY2"
e2e_key Return
sleep 2
shot=$(e2e_shot play_scored) || e2e_fail "no screenshot"
changed=$(convert "$shot" -crop "140x40+$((OX + 494))+165" +repage png:- |
    compare -metric AE -fuzz 8% - "$score_before" null: 2>&1 | cut -d' ' -f1)
e2e_check "the score on the panel changed" [ "$changed" -gt 50 ]

e2e_key Escape
sleep 1.2
shot=$(e2e_shot play_title_again) || e2e_fail "no screenshot"
e2e_check "Escape goes back to the title" shows "$shot" titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300

e2e_key Escape
e2e_check "Escape on the title ends the program" e2e_wait_exit 10
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the high scores are written" [ "$(stat -c %s "$E2E_HOME/.quadrelhighscore")" = 560 ]
e2e_check "the settings are written" diff <(printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=%s\n' "$SKIN") \
    "$E2E_HOME/.quadrelsettings"
e2e_check "music and effects were heard" e2e_audio_not_silent
