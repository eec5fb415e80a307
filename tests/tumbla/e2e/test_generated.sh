#!/usr/bin/env bash
# A generated level as a player meets it: g on the title opens the generated
# levels, a typed code plays that level, the level tool's tilts for its seed
# win it and lead back, and typing the code again plays the same level; the
# progress file counts the win for its difficulty.
# Usage: TUMBLA_LEVELS=LEVEL_TOOL test_generated.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
. "$HERE/screens.sh"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
[ -n "${TUMBLA_LEVELS:-}" ] || e2e_fail "TUMBLA_LEVELS names no level tool"

# Medium, seed 4821: its code, and the tool's shortest win from its comment
# line ("; medium 4821: 8 tilts: down left ...").
CODE_KEYS="M 0 0 0 0 4 P N"
TILTS=$("$TUMBLA_LEVELS" generate --seed 4821 --difficulty medium | sed -n '1s/^;.*tilts: //p')
[ -n "$TILTS" ] || e2e_fail "the level tool printed no tilts"
e2e_log "tilts: $TILTS"

# Points left of the text of the title and the generated levels and left of
# the field, where the title picture and the game's differ.
POINTS=""
for p in 30,230 60,260 150,338 100,460 200,460 320,100 320,300 25,420; do
    a=$(e2e_pixel "$PROG/graphics/titlescreen.png" "${p%,*}" "${p#*,}")
    b=$(e2e_pixel "$PROG/graphics/background.png" "${p%,*}" "${p#*,}")
    e2e_near "$a" "$b" 30 || POINTS="$POINTS $p"
done
[ -n "$POINTS" ] || e2e_fail "the title and the game backgrounds look alike at every point"
FIELD=400x480+350+0

same_field() { [ "$(compare -metric AE "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>&1)" = 0 ]; }
field_moved_from() {  # field_moved_from SHOT NAME: the field differs from NAME.png
    convert "$1" -crop $FIELD +repage "$E2E_WORK/moved.png" && ! same_field "$2" moved
}
keysym() { case $1 in up) echo Up ;; right) echo Right ;; down) echo Down ;; left) echo Left ;; esac; }

# play_code NAME: types the code and Return on the generated screen; the
# game screen shows the level, at rest, kept as NAME.png.
play_code() {
    e2e_key $CODE_KEYS Return
    e2e_check "the game screen shows" wait_shows background.png 20
    e2e_check "the level is at rest" wait_still "$1" 20
}

# win_from NAME: plays the tool's tilts from the field NAME.png, each taken
# once the field moves and at rest before the next (the last one wins).
win_from() {
    local at=$1 n=0 t
    for t in $TILTS; do
        n=$((n + 1))
        if [ "$n" -eq "$(echo $TILTS | wc -w)" ]; then
            # The last tilt wins: pressed until the generated levels show.
            e2e_check "the last tilt ($t) wins and leads back to the generated levels" \
                e2e_act_until 30 "e2e_key $(keysym "$t")" e2e_screen_holds now shows titlescreen.png
            return
        fi
        e2e_check "tilt $n ($t) is taken" \
            e2e_act_until 20 "e2e_key $(keysym "$t")" e2e_screen_holds moving field_moved_from "$at"
        e2e_check "tilt $n comes to rest" wait_still "after$n" 20
        at="after$n"
    done
}

e2e_start_x
e2e_start_program "$PROG" ./tumbla
e2e_check "its window is mapped" e2e_wait_window Tumbla 20
e2e_check "the title screen shows" wait_shows titlescreen.png 20
e2e_key g
e2e_check "the generated levels show" wait_shows titlescreen.png 20

play_code first
win_from first
e2e_shot won >/dev/null

# The same code again: the same level.
play_code again
e2e_check "the code plays the same level" same_field first again
e2e_key Escape
e2e_check "Escape leads back" wait_shows titlescreen.png 20

e2e_check "the program ends on SIGTERM" e2e_stop_program 15
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
PROGRESS="$E2E_HOME/.local/share/tumbla/progress"
e2e_check "the progress file counts the medium level won" grep -qx "Generated.medium=1" "$PROGRESS"
