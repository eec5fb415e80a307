#!/usr/bin/env bash
# Tumbla starts from the build tree's program folder in a real X server: its
# start-up lines in order, the title picture on the screen, music on the
# (disk) audio device, and on the Quit line or SIGTERM exit code 0 with the
# settings written.
# Started as ./tumbla from its own folder, and as a bare tumbla found through
# PATH, it finds its content as well; a saved skin shows from the first frame.
# Usage: test_startup.sh PROGRAM_DIR
set -u
DIR=$(cd "$1" && pwd)
. "${E2E_LIB:-$(dirname "$0")/../../e2e/lib.sh}"

LINES='SDL Succesfully initialized
Succesfully Set 800x480x16
Audio Succesfully initialised!
Succesfully initialized TTF
Succesfully Loaded fonts'

# Points of the title picture away from where the title and credits screens
# write their text (from x 230, y 120 on).
POINTS="10,10 790,10 10,470 790,470 100,240 120,400 760,240 700,120 400,40 400,70 200,30 600,455"

# shows_picture PICTURE: waits (the title opens with a transition) until a
# screenshot matches the picture at every point.
shows_picture() {
    e2e_wait_screen screen "$E2E_WAIT" e2e_matches_picture "$1" 0 0 $POINTS &&
        cp "$E2E_SHOT" "$E2E_WORK/last.png"
}

# start NAME WORKING_FOLDER COMMAND...: starts the program, waits for its
# window and checks the lines it printed.
start() {
    local name=$1 dir=$2
    shift 2
    e2e_start_program "$dir" "$@"
    e2e_check "$name: start-up ends with the font line" e2e_wait_output "Succesfully Loaded fonts"
    e2e_check "$name: the window is mapped" e2e_wait_window Tumbla
    e2e_check "$name: the start-up lines, in order" [ "$(cat "$E2E_OUT")" = "$LINES" ]
}

has_window_class() { xdotool search --class "^$1\$" >/dev/null 2>&1; }

stop() {
    e2e_stop_program || e2e_fail "$1: the program did not end on SIGTERM"
    e2e_check "$1: exit code 0" [ "$E2E_EXIT" = 0 ]
}

e2e_start_x

# By its full path from another folder: StartPath comes from argv[0].
start "full path" "$E2E_HOME" "$DIR/tumbla"
e2e_check "full path: the title picture" shows_picture "$DIR/graphics/titlescreen.png"
[ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/last.png" "$E2E_SHOTS/startup-title.png"
e2e_check "the title music reaches the audio device" e2e_wait_until "$E2E_WAIT" e2e_audio_not_silent
# The volume key and then the Quit line: input arrives in order, so the
# program has taken the key when it leaves. (SIGTERM could overtake it.)
e2e_key minus
e2e_click 300 350
e2e_check "full path: the Quit line ends it" e2e_wait_exit
e2e_check "full path: exit code 0" [ "$E2E_EXIT" = 0 ]
e2e_check "the settings are written at exit" \
    [ "$(cat "$E2E_HOME/.tumblasettings")" = "$(printf 'Volume=120\nSkin=')" ]

# From its own folder by a relative name, with a saved skin.
printf 'Volume=64\nSkin=night\n' >"$E2E_HOME/.tumblasettings"
start "./tumbla" "$DIR" ./tumbla
e2e_check "./tumbla: the saved skin's title picture" shows_picture "$DIR/skins/night/titlescreen.png"
[ -n "${E2E_SHOTS:-}" ] && cp "$E2E_WORK/last.png" "$E2E_SHOTS/startup-title-night.png"
stop "./tumbla"
e2e_check "the saved skin is kept" \
    [ "$(cat "$E2E_HOME/.tumblasettings")" = "$(printf 'Volume=64\nSkin=night')" ]

# A bare name found through PATH: the content is found in the working folder.
rm -f "$E2E_HOME/.tumblasettings"
start "bare name" "$DIR" env PATH="$DIR:$PATH" tumbla
e2e_check "bare name: the title picture" shows_picture "$DIR/graphics/titlescreen.png"
stop "bare name"
e2e_check "bare name: the settings are written" \
    [ "$(cat "$E2E_HOME/.tumblasettings")" = "$(printf 'Volume=128\nSkin=')" ]

# The handheld program beside it (when built): full screen, window class
# "tumbla", and the caption on the full-screen window as well as on SDL's own.
HANDHELD="$DIR/../tumbla-handheld"
if [ -x "$HANDHELD/tumbla" ]; then
    rm -f "$E2E_HOME/.tumblasettings"
    start "handheld" "$HANDHELD" ./tumbla
    e2e_check "handheld: the title picture" shows_picture "$HANDHELD/graphics/titlescreen.png"
    e2e_check "handheld: the window class" has_window_class tumbla
    # SDL 1.2 makes a full-screen window beside its own; over SDL2 there is
    # only one. Either way no full-screen top window may stay unnamed.
    tree=$(xwininfo -root -tree)
    named=$(grep -cE '^     0x[0-9a-f]+ "Tumbla": .* 800x480\+0\+0' <<<"$tree")
    unnamed=$(grep -cE '^     0x[0-9a-f]+ \(has no name\): .* 800x480\+0\+0' <<<"$tree")
    e2e_check "handheld: the full-screen windows carry the caption ($named named, $unnamed not)" \
        [ "$named" -ge 1 -a "$unnamed" -eq 0 ]
    stop "handheld"
    e2e_check "handheld: the settings are written" \
        [ "$(cat "$E2E_HOME/.tumblasettings")" = "$(printf 'Volume=128\nSkin=')" ]
else
    e2e_log "no handheld program beside $DIR; its checks are skipped"
fi
