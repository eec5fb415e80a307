#!/usr/bin/env bash
# The player's own folder, as on an installed game: the program folder is
# read-only and, when the suite runs as root, the game runs as an unprivileged
# user, so only HOME can be written. Save Pack on an installed pack, and Del
# Pack once its question is answered, are refused with a line on screen; New
# Pack makes its pack in ~/.local/share/tumbla/levels/, where Save Pack
# writes it; back on the title the pack is offered, and Play starts its level.
# Usage: test_player_folder.sh PROGRAM_DIR
set -u
SRC=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "${E2E_LIB:-$HERE/../../e2e/lib.sh}"

PROG="$E2E_WORK/program"
cp -r "$SRC" "$PROG" || e2e_fail "cannot copy $SRC"
# Only the built-in pack of the shipped ones, so the steps through the pack
# list below are known.
find "$PROG/levels" -type f ! -name levels.dat -delete
# An installed pack besides the built-in one; it sorts before the player's.
cp "$PROG/levels/levels.dat" "$PROG/levels/aaa.dat"
cp "$PROG/levels/aaa.dat" "$E2E_WORK/aaa.orig"
chmod -R a+rX,a-w "$PROG"
LEVELS="$E2E_HOME/.local/share/tumbla/levels"
PACK="$LEVELS/my_levels1.dat"

AS=()
if [ "$(id -u)" = 0 ]; then
    # Root writes anywhere: the game runs as nobody, who owns only HOME.
    chmod a+rx "$E2E_WORK"
    : >"$E2E_AUDIO"
    chown -R nobody "$E2E_HOME" "$E2E_AUDIO"
    # The sanitizer build names a suppressions file in the checkout, which
    # may lie where nobody cannot read (a private home).
    e2e_sanitizer_files_for_others || e2e_fail "cannot copy the sanitizer's files"
    AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

cell() { echo $((350 + 40 * $1 + 20)) $((40 * $2 + 20)); }
BG_EDITOR="$PROG/graphics/backgroundleveleditor.png"
BG_GAME="$PROG/graphics/background.png"
TITLE="$PROG/graphics/titlescreen.png"

# Points where the editor's picture and the game's differ, clear of text.
POINTS=""
for p in 27,250 275,250 276,240 27,270 150,458 90,458; do
    e2e_near "$(e2e_pixel "$BG_EDITOR" "${p%,*}" "${p#*,}")" \
        "$(e2e_pixel "$BG_GAME" "${p%,*}" "${p#*,}")" 30 || POINTS="$POINTS $p"
done
[ -n "$POINTS" ] || e2e_fail "the editor and the game backgrounds look alike at every point"

# wait_screen NAME SECONDS PICTURE OX OY POINTS...: until the screen shows them.
wait_screen() {
    local name=$1 secs=$2
    shift 2
    e2e_wait_screen "$name" "$secs" e2e_matches_picture "$@"
}
# Crops of the editor's information text: the pack name's line, and its last
# line (the grid line), where a refusal or a question stands.
NAMELINE="230x22+40+101"
REFUSAL="250x24+40+172"
crop() {  # crop SHOT AREA OUT
    convert "$1" -crop "$2" +repage "$3"
}
differs() {  # differs A B: the two crops differ in more than 100 pixels
    local ae
    ae=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 | cut -d' ' -f1)
    [ "${ae%.*}" -gt 100 ] 2>/dev/null
}
# line_is SHOT NAME [OTHER...]: the last line differs from the plain editor's
# and from every OTHER crop; kept as NAME.png.
line_is() {
    local shot=$1 out="$E2E_WORK/$2.png" other
    shift 2
    crop "$shot" "$REFUSAL" "$out" && differs "$out" "$E2E_WORK/line-plain.png" || return 1
    for other in "$@"; do differs "$out" "$other" || return 1; done
}
line_is_plain() { crop "$1" "$REFUSAL" "$E2E_WORK/line-now.png" && ! differs "$E2E_WORK/line-now.png" "$E2E_WORK/line-plain.png"; }
name_changed() { crop "$1" "$NAMELINE" "$E2E_WORK/name-now.png" && differs "$E2E_WORK/name-now.png" "$E2E_WORK/name-plain.png"; }

e2e_start_x
e2e_start_program "$PROG" "${AS[@]}" ./tumbla
e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts" 20
e2e_check "the title shows" wait_screen title 20 "$TITLE" 0 0 20,20 780,20 20,460
e2e_click 300 200          # Level Editor
e2e_check "the editor shows" wait_screen editor 20 "$BG_EDITOR" 0 0 $POINTS
PLAIN=$(e2e_shot editor_plain) || e2e_fail "no screenshot"
crop "$PLAIN" "$REFUSAL" "$E2E_WORK/line-plain.png" && crop "$PLAIN" "$NAMELINE" "$E2E_WORK/name-plain.png" ||
    e2e_fail "cannot crop the editor's lines"

# The pack line steps from levels.dat to aaa.dat, installed.
e2e_check "the pack line chooses aaa.dat" \
    e2e_act_until "$E2E_WAIT" "e2e_click 100 110" e2e_screen_holds name name_changed
e2e_click 80 380           # Save Pack
e2e_check "Save Pack of an installed pack says why it is refused" \
    e2e_wait_screen save "$E2E_WAIT" line_is refused_save
# Del Pack asks first; its question goes after two seconds. Then two clicks
# in a row confirm, and the delete is refused.
e2e_click 200 410          # Del Pack
e2e_check "Del Pack asks first" \
    e2e_wait_screen ask "$E2E_WAIT" line_is asked "$E2E_WORK/refused_save.png"
e2e_check "the question goes" e2e_wait_screen asked_gone "$E2E_WAIT" line_is_plain
e2e_click 200 410
e2e_click 200 410
e2e_check "Del Pack of an installed pack says why it is refused" \
    e2e_wait_screen del "$E2E_WAIT" line_is refused_del "$E2E_WORK/asked.png"
e2e_check "the installed pack is untouched" cmp "$E2E_WORK/aaa.orig" "$PROG/levels/aaa.dat"

e2e_click 200 380          # New Pack
e2e_check "New Pack made its file in the player's folder" e2e_wait_file "$PACK" 10
e2e_check "the new pack is empty" [ ! -s "$PACK" ]
if [ ${#AS[@]} -gt 0 ]; then
    e2e_check "the pack belongs to the player" [ "$(stat -c %U "$PACK")" = nobody ]
fi
e2e_check "the player's folders are the player's alone" \
    [ "$(stat -c %a "$E2E_HOME/.local/share/tumbla")" = 700 ]
e2e_click 80 320           # Add Level
e2e_click 133 250          # palette: colour 3
# Each block is seen in its place before the next step.
for column in 0 9; do
    e2e_click $(cell "$column" 11)
    e2e_check "the block shows at $column,11" \
        wait_screen "placed$column" "$E2E_WAIT" "$PROG/graphics/blocks.png" $((350 + 40 * column)) 360 20,100
done
e2e_click 80 380           # Save Pack
e2e_check "Save Pack wrote the level into the player's pack" \
    e2e_wait_until 10 bash -c '[ "$(stat -c %s "$1")" = 121 ]' _ "$PACK"
e2e_check "nothing was written beside the program" \
    [ -z "$(find "$PROG" -newer "$E2E_WORK/aaa.orig" -print -quit)" ]

e2e_stop_program 15 || e2e_fail "the program did not end on SIGTERM"
e2e_check "exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the settings were saved in HOME" [ -s "$E2E_HOME/.tumblasettings" ]

e2e_check "the player's pack is kept as the one chosen last" \
    grep -qx "LastPack=my_levels1.dat" "$E2E_HOME/.local/share/tumbla/progress"

# Started again, the title offers the player's pack, chosen last, among the
# installed ones: three steps of the pack line (levels.dat, aaa.dat) come
# back to it.
e2e_start_program "$PROG" "${AS[@]}" ./tumbla
e2e_check "the program starts again" e2e_wait_output "Succesfully Loaded fonts" 20
e2e_check "the title shows again" wait_screen title_again 20 "$TITLE" 0 0 20,20 780,20 20,460
# Each step of the pack line is seen on the screen before the next.
PACKLINE="270x38+241+231"
same_line() { ! e2e_area_differs "$@"; }
e2e_check "the pack line settles" e2e_wait_until "$E2E_WAIT" e2e_settled_crop "$PACKLINE" "$E2E_WORK/pack-mine.png"
cp "$E2E_WORK/pack-mine.png" "$E2E_WORK/pack-was.png"
for pack in levels.dat aaa.dat my_levels1.dat; do
    e2e_click 300 250      # next pack
    e2e_check "the pack line steps to $pack" \
        e2e_wait_screen "pack-$pack" "$E2E_WAIT" e2e_area_differs "$PACKLINE" "$E2E_WORK/pack-was.png"
    e2e_check "and settles" e2e_wait_until "$E2E_WAIT" e2e_settled_crop "$PACKLINE" "$E2E_WORK/pack-was.png"
done
e2e_check "the pack line is back at the player's pack" \
    same_line "$(e2e_shot pack-back)" "$PACKLINE" "$E2E_WORK/pack-mine.png"
e2e_click 300 150          # Play
BLOCKS="$PROG/graphics/blocks.png"
# Colour 3 is the sheet's third row; the level's two blocks in the bottom corners.
e2e_check "the game plays the player's level" \
    wait_screen game 20 "$BLOCKS" 350 $((440 - 80)) 20,100
e2e_check "both of its blocks" e2e_matches_picture "$(e2e_shot game_both)" "$BLOCKS" 710 360 20,100
e2e_stop_program 15 || e2e_fail "the program did not end on SIGTERM"
e2e_check "exit code 0 again" [ "$E2E_EXIT" = 0 ]
