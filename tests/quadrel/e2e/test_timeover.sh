#!/usr/bin/env bash
# A whole relative-timer game of Quadrel in a private X server, ended by
# SIGTERM (a logout) in the short time-over screen: the program still ends
# with exit code 0, the finished score is in the high-score file (rank 1 of
# the relative-timer table, with the name of one space) and the settings are
# written. The game runs its full 200 seconds and the seconds it earns.
# Usage: test_timeover.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"
XWATCH=${E2E_XWATCH:-$HERE/../../../build/tests/e2e-tools/xwatch}
[ -x "$XWATCH" ] || e2e_fail "no xwatch at $XWATCH"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
SKIN=""
printf 'Volume=96\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$E2E_HOME/.quadrelsettings"
OX=80
. "$HERE/board.sh"

open_game_type_menu
e2e_key Down
e2e_check "the relative timer is highlighted" until_shot 20 shows relativetimer2.png 136 302 100,36 200,20 300,40
e2e_key Return
e2e_check "the game screen shows its cursor" until_shot 30 read_cursor
e2e_check "the board can be read off the screen" read_board "$shot"
e2e_check "it holds a rectangle of one colour" find_rectangle
POINTS=$((100 * (RX2 - RX1 + 1) * (RY2 - RY1 + 1)))
e2e_log "rectangle $RX1,$RY1 - $RX2,$RY2 worth $POINTS"
score_kept "$shot" || e2e_fail "cannot crop the score"
mark_three_corners
mark_fourth_corner
# The whole wait below rests on this: the rectangle cleared and scored.
e2e_check "the rectangle clears and the score on the panel changes" until_shot 0 score_changed

# The time-over picture (drawn at 46,170 of the logical screen) at points
# where it is opaque: the watcher sends SIGTERM the moment they all show.
over=$(picture timeover.png) || e2e_fail "no time-over picture"
points=$(convert "$over" -depth 8 txt:- | awk -v ox=$((OX + 46)) -v oy=170 '
    NR > 1 { split($1, p, "[,:]"); v = $2; gsub(/[()]/, "", v); split(v, c, ",")
             if (c[4] == 255 && c[1] > 180 && (p[1] % 37) == 0 && (p[2] % 11) == 0)
                 printf "%d,%d,%d,%d,%d\n", ox + p[1], oy + p[2], c[1], c[2], c[3] }' | head -n 8)
e2e_check "the picture has opaque points to watch" [ "$(echo "$points" | grep -c .)" -ge 4 ]
e2e_log "waiting for the time-over screen (200 s and what the score earned)"
"$XWATCH" 420 "$E2E_PID" 15 $points >"$E2E_WORK/xwatch.txt"
e2e_check "SIGTERM came during the time-over screen" grep -q seen "$E2E_WORK/xwatch.txt"
e2e_check "the program ends" e2e_wait_exit 20
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]

HS="$E2E_HOME/.quadrelhighscore"
e2e_check "the high scores are written" [ "$(stat -c %s "$HS")" = 560 ]
score=$(od -A n -t d4 -j $((280 + 24)) -N 4 "$HS" | tr -d ' ')
name=$(od -A n -t x1 -j 280 -N 2 "$HS" | tr -d ' ')
e2e_log "relative-timer rank 1: name bytes $name, score $score"
e2e_check "the score is rank 1 of the relative-timer table" [ "$score" = "$POINTS" ]
e2e_check "under the name of one space" [ "$name" = 2000 ]
fixed=$(od -A n -t d4 -j 24 -N 4 "$HS" | tr -d ' ')
e2e_check "the fixed-timer table is untouched" [ "$fixed" = 0 ]
e2e_check "the settings are written" diff <(printf 'Volume=96\nStartScreenX=80\nStartScreenY=0\nSkin=\n') \
    "$E2E_HOME/.quadrelsettings"
