#!/usr/bin/env bash
# A name typed on the keyboard goes into the high-score file: in a private X
# server a relative-timer game is brought near its end by the hint key (each h
# takes ten seconds off the clock), the score of 0 ranks first against a
# relative-timer table of scores below it, the name is typed with a space
# and a digit, Return takes it, and after Escape on the table and on the
# title the program ends and has written the name at rank 1 of that table.
# Usage: test_typedname.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
SKIN=""
printf 'Volume=96\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$E2E_HOME/.quadrelsettings"
OX=80
. "$HERE/board.sh"

# The fixed-timer table at 0, the relative-timer one at -1: any score ranks
# there, a score of 0 first.
HS="$E2E_HOME/.quadrelhighscore"
for table in 0 -1; do
    for rank in $(seq 1 10); do
        printf 'wayfarer\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
        if [ "$table" = 0 ]; then printf '\0\0\0\0'; else printf '\377\377\377\377'; fi
    done
done >"$HS"
e2e_check "the high-score file is laid out" [ "$(stat -c %s "$HS")" = 560 ]

open_game_type_menu
e2e_key Down
e2e_check "the relative timer is highlighted" until_shot 20 shows relativetimer2.png 136 302 100,36 200,20 300,40
e2e_key Return
e2e_check "the game screen shows its cursor" until_shot 30 read_cursor
# Fifteen hints take 150 of the 200 seconds; the rest run out by themselves.
# The fifty seconds left are room for a slow machine: a hint that arrived
# after the game's end would be typed into the name.
for _ in $(seq 1 15); do e2e_key h; done
e2e_check "the name entry shows the table's picture" until_shot 240 shows highscores.png 0 0 2,2 637,2 40,300
e2e_key a n n space 2 Return
e2e_check "the program runs on" kill -0 "$E2E_PID"
e2e_key Escape
e2e_check "the title shows" until_shot 30 shows play2.png 196 146 60,32 120,20 200,40
e2e_key Escape
e2e_check "the program ends" e2e_wait_exit 20
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]

name=$(dd if="$HS" bs=1 skip=280 count=5 2>/dev/null)
end=$(od -A n -t x1 -j 285 -N 1 "$HS" | tr -d ' ')
score=$(od -A n -t d4 -j $((280 + 24)) -N 4 "$HS" | tr -d ' ')
e2e_log "relative-timer rank 1: \"$name\" (then byte $end), score $score"
e2e_check "the typed name is rank 1 of the relative-timer table" [ "$name" = "ann 2" ]
e2e_check "and ends there" [ "$end" = 00 ]
e2e_check "with the score of 0" [ "$score" = 0 ]
second=$(od -A n -t d4 -j $((280 + 28 + 24)) -N 4 "$HS" | tr -d ' ')
e2e_check "the old first is second" [ "$second" = -1 ]
