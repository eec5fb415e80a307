#!/usr/bin/env bash
# Held keys on Quadrel's game screen, full screen in a private X server: a
# held arrow key walks the cursor on (the key repeats), a held Return marks
# the block under the cursor once (it does not repeat), and a new press of
# Return drops the selection again. Escape twice then ends the program.
# Usage: test_heldkeys.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
SKIN=""
printf 'Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n' >"$E2E_HOME/.quadrelsettings"
OX=80
. "$HERE/board.sh"

open_game_type_menu
e2e_key Return
e2e_check "the game screen shows its cursor" until_shot 30 read_cursor
e2e_check "in the middle of the board" [ "$CX,$CY" = "5,5" ]

# A held Right: SDL repeats it after half a second, so the cursor goes on
# through more columns than the one a single press reaches (in its row).
xdotool keydown Right
declare -A seen=()
held_until=$((SECONDS + 60))
while [ $SECONDS -lt $held_until ]; do
    shot=$(e2e_shot held) && read_cursor "$shot" "$CY" && seen[$CX]=1
    [ ${#seen[@]} -ge 4 ] && break
    sleep 0.1
done
xdotool keyup Right
e2e_log "columns seen while Right was held: ${!seen[*]}"
e2e_check "a held arrow key walks the cursor on" [ ${#seen[@]} -ge 4 ]

# A held Return marks the block under the cursor once and keeps it marked.
e2e_check "the cursor stands still after the release" until_shot 10 read_cursor
e2e_check "the board can be read off the screen" read_board "$shot"
# The cell with the cursor frame over it, unmarked: the measure of "as before".
base=$(cell_changes "$shot" "$CX" "$CY")
e2e_log "cell $CX,$CY differs from its still picture in $base pixels under the cursor"
xdotool keydown Return
sleep 1.5  # held well past the repeat delay
xdotool keyup Return
marked() { [ "$(cell_changes "$1" "$CX" "$CY")" -gt $((base + 500)) ]; }
unmarked() { [ "$(cell_changes "$1" "$CX" "$CY")" -lt $((base + 100)) ]; }
e2e_check "a held Return marks the block once" until_shot 10 marked
shot=$(e2e_shot held_again) || e2e_fail "no screenshot"
e2e_check "and it stays marked" marked "$shot"
e2e_key Return
e2e_check "a new press drops the selection" until_shot 10 unmarked

e2e_key Escape
e2e_check "Escape goes back to the title" until_shot 20 shows titlescreen.png 0 0 2,2 637,2 2,477
e2e_key Escape
e2e_check "Escape on the title ends the program" e2e_wait_exit 15
e2e_check "with exit code 0" [ "$E2E_EXIT" = 0 ]
