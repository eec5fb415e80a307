# What the Tumbla end-to-end scripts look for on the screen. Source it after
# the library, once PROG (the staged program folder) is set.

# shows SHOT PICTURE [POINTS...]: the skin picture PICTURE, drawn at 0,0,
# shows in the screenshot at each point (the script's $POINTS when none are
# given).
shows() {
    local shot=$1 pic=$2
    shift 2
    # shellcheck disable=SC2086
    [ $# -gt 0 ] || set -- $POINTS
    e2e_matches_picture "$shot" "$PROG/graphics/$pic" 0 0 "$@"
}
# wait_shows PICTURE NAME: waits until the screen shows PICTURE at $POINTS.
wait_shows() { e2e_wait_screen now "$2" shows "$1"; }

# The screens share their border, so each look also takes points where its
# picture differs from the other screens' and nothing is drawn over it.
CORNERS="3,3 796,3 796,476 3,476 320,470"
TITLE="$CORNERS 30,10 210,50 350,130 350,290"
STAGE_CLEAR="$CORNERS 510,50 590,70 370,90 470,90"
PACK_DONE="$CORNERS 370,30 490,210 670,270 650,330"

# wait_still NAME SECS: waits up to SECS seconds (at least E2E_WAIT) until
# the part $FIELD of the screen is the same in two shots a quarter second
# apart (nothing slides, blinks or wipes), and keeps it as NAME.png.
wait_still() {
    local name=$1 secs=$2 last="$E2E_WORK/still-last.png"
    e2e_shot still >/dev/null && convert "$E2E_WORK/still.png" -crop "$FIELD" +repage "$last"
    for _ in $(seq 1 $(($(e2e_limit "$secs") * 4))); do
        sleep 0.25
        e2e_shot still >/dev/null || return 1
        convert "$E2E_WORK/still.png" -crop "$FIELD" +repage "$E2E_WORK/$name.png"
        if [ "$(compare -metric AE "$last" "$E2E_WORK/$name.png" null: 2>&1)" = 0 ]; then
            return 0
        fi
        cp "$E2E_WORK/$name.png" "$last"
    done
    return 1
}
