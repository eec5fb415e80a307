# End-to-end helpers: a private X server, a program started from its own
# folder with a fresh HOME and SDL's disk audio driver, input through xdotool,
# screenshots through ImageMagick, and a clean-up that leaves nothing running.
#
# Source this file, then: e2e_start_x; e2e_start_program DIR NAME; ...;
# e2e_stop_program (its exit code in E2E_EXIT). Everything is torn down on
# exit, also when a check fails.
#
# A look never follows a fixed sleep: every check waits for what it checks
# (a picture on the screen, a file, a line of output, the end of the
# program) up to E2E_WAIT seconds (default 60), so a busy machine only makes
# the script slower. Sleeps are for pacing input only.

set -u

E2E_WAIT=${E2E_WAIT:-60}

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/games-e2e.XXXXXX")
E2E_HOME="$E2E_WORK/home"
E2E_OUT="$E2E_WORK/stdout.txt"
E2E_AUDIO="$E2E_WORK/audio.raw"
E2E_XPID=""
E2E_PID=""
E2E_EXIT=""
E2E_FAILED=0
mkdir -p "$E2E_HOME"

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail() {
    E2E_FAILED=1
    e2e_log "FAIL: $*"
    exit 1
}

e2e_check() {  # e2e_check "what" command...
    local what=$1
    shift
    if "$@"; then e2e_log "ok: $what"; else e2e_fail "$what"; fi
}

e2e_cleanup() {
    local code=$?
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill -TERM "$E2E_PID" 2>/dev/null
        for _ in $(seq 1 30); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$E2E_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XPID" ] && kill -0 "$E2E_XPID" 2>/dev/null; then
        kill -TERM "$E2E_XPID" 2>/dev/null
        for _ in $(seq 1 30); do kill -0 "$E2E_XPID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$E2E_XPID" 2>/dev/null
    fi
    wait 2>/dev/null
    if [ "$code" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
        e2e_log "program output:"
        [ -f "$E2E_OUT" ] && sed 's/^/  | /' "$E2E_OUT" >&2
        if [ -n "${E2E_KEEP:-}" ]; then e2e_log "kept $E2E_WORK"; return; fi
    fi
    [ -n "${E2E_KEEP:-}" ] && { e2e_log "kept $E2E_WORK"; return; }
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# Starts Xvfb on a free display (it picks the number itself) at 800x480x16
# (E2E_SCREEN gives another size and depth, e.g. 1600x960x24).
e2e_start_x() {
    local fdfile="$E2E_WORK/display"
    Xvfb -displayfd 9 -screen 0 "${E2E_SCREEN:-800x480x16}" -nolisten tcp -noreset 9>"$fdfile" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XPID=$!
    for _ in $(seq 1 $((E2E_WAIT * 10))); do
        [ -s "$fdfile" ] && break
        kill -0 "$E2E_XPID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$fdfile" ] || e2e_fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n 1 "$fdfile" | tr -d '[:space:]')"
    e2e_log "X server on $DISPLAY"
}

# e2e_start_program DIR COMMAND [ARGS...]: runs COMMAND with DIR as the
# working folder, stdout to $E2E_OUT, audio to $E2E_AUDIO, and the player's
# data folder below the fresh HOME (no XDG_DATA_HOME).
e2e_start_program() {
    local dir=$1
    shift
    (
        cd "$dir" || exit 127
        exec env -u XDG_DATA_HOME HOME="$E2E_HOME" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_AUDIO" \
            SDL_DISKAUDIODELAY=46 "$@" >"$E2E_OUT" 2>"$E2E_WORK/stderr.txt"
    ) &
    E2E_PID=$!
}

# e2e_sanitizer_files_for_others: the sanitizers' option variables
# (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) may name files in the checkout,
# such as a suppressions list, which another user cannot read when the
# checkout lies in a private folder (a 0700 home). Each file named by a
# suppressions= option is copied into the work folder, readable by all, and
# the variable names the copy. Call it before a program runs as another user.
e2e_sanitizer_files_for_others() {
    local var opt opts out file copy dir="$E2E_WORK/sanitizer" n=0
    for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
        [ -n "${!var:-}" ] || continue
        out=""
        IFS=': ' read -r -a opts <<<"${!var}"
        for opt in "${opts[@]}"; do
            if [ "${opt#suppressions=}" != "$opt" ]; then
                file=${opt#suppressions=}
                mkdir -p "$dir" && chmod a+rx "$dir" || return 1
                n=$((n + 1))
                copy="$dir/$n-$(basename "$file")"
                cp "$file" "$copy" && chmod a+r "$copy" || { e2e_log "cannot copy $file"; return 1; }
                opt="suppressions=$copy"
            fi
            out="${out:+$out:}$opt"
        done
        export "$var=$out"
    done
}

# Waits until the program's output holds a line (fixed string), up to N
# seconds (at least E2E_WAIT).
e2e_wait_output() {
    local text=$1 secs
    secs=$(e2e_limit "${2:-0}")
    for _ in $(seq 1 $((secs * 10))); do
        grep -qF -- "$text" "$E2E_OUT" 2>/dev/null && return 0
        kill -0 "$E2E_PID" 2>/dev/null || { grep -qF -- "$text" "$E2E_OUT" 2>/dev/null; return; }
        sleep 0.1
    done
    return 1
}

# Waits until a window with this name is mapped, up to N seconds (at least
# E2E_WAIT).
e2e_wait_window() {
    local name=$1 secs
    secs=$(e2e_limit "${2:-0}")
    for _ in $(seq 1 $((secs * 10))); do
        xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# e2e_limit N: N seconds, or E2E_WAIT when that is longer. A script's own
# figure is a floor, never a cap: a loaded machine gets the generous limit.
e2e_limit() {
    local secs=${1:-0}
    [ "$secs" -ge "$E2E_WAIT" ] 2>/dev/null && echo "$secs" || echo "$E2E_WAIT"
}

# e2e_wait_until SECS COMMAND...: runs COMMAND every 0.2 s until it
# succeeds, up to SECS seconds (at least E2E_WAIT); once the program has
# ended it tries one last time. Only the last try's messages are shown.
e2e_wait_until() {
    local secs
    secs=$(e2e_limit "$1")
    shift
    local end=$((SECONDS + secs))
    while [ "$SECONDS" -lt "$end" ]; do
        "$@" 2>/dev/null && return 0
        [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null && break
        sleep 0.2
    done
    "$@"
}

# e2e_wait_screen NAME SECS CHECK [ARGS...]: takes screenshots (NAME.png)
# until "CHECK SHOT ARGS..." holds, up to SECS seconds (at least E2E_WAIT).
# The last screenshot's file is in E2E_SHOT.
e2e_wait_screen() {
    local name=$1 secs=$2
    shift 2
    e2e_wait_until "$secs" e2e_screen_holds "$name" "$@"
}
e2e_screen_holds() {  # e2e_screen_holds NAME CHECK [ARGS...]: one screenshot, one try
    local name=$1 check=$2
    shift 2
    E2E_SHOT=$(e2e_shot "$name") || return 1
    "$check" "$E2E_SHOT" "$@"
}

# e2e_wait_pixel X Y "R G B" SECS [TOL]: waits until the screen shows that
# colour at (X, Y) (within TOL, default 12), up to SECS seconds.
e2e_wait_pixel() {
    e2e_wait_screen pixel "$4" e2e_pixel_is "$1" "$2" "$3" "${5:-12}"
}
e2e_pixel_is() {  # e2e_pixel_is SHOT X Y "R G B" TOL
    e2e_near "$(e2e_pixel "$1" "$2" "$3")" "$4" "$5"
}

# e2e_wait_file FILE SECS [EXPECTED]: waits until FILE exists and, when
# EXPECTED (a file) is given, holds exactly its bytes.
e2e_wait_file() {
    if [ $# -ge 3 ]; then
        e2e_wait_until "$2" cmp -s "$3" "$1"
    else
        e2e_wait_until "$2" test -e "$1"
    fi
}

# e2e_act_until SECS ACTION CHECK [ARGS...]: runs ACTION (a command line,
# e.g. "e2e_key Down"), then waits up to E2E_RETRY seconds (default 5) for
# CHECK to hold, and repeats the action while it does not, up to SECS in all
# (at least E2E_WAIT). For the first input a screen takes: a screen may drop
# input while it opens, and only what the input does shows that it arrived.
# Use it only where a repeated action that did arrive changes nothing. Once
# the program has ended it tries one last time.
e2e_act_until() {
    local secs action=$2
    secs=$(e2e_limit "$1")
    shift 2
    local end=$((SECONDS + secs)) retry=${E2E_RETRY:-5} until
    while [ "$SECONDS" -lt "$end" ]; do
        eval "$action" || return 1
        until=$((SECONDS + retry))
        while [ "$SECONDS" -lt "$until" ]; do
            "$@" 2>/dev/null && return 0
            [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null && break 2
            sleep 0.2
        done
    done
    "$@"
}

# A press and its release go out from one xdotool, 50 ms apart: from two,
# the start of the second can take longer than SDL's key-repeat delay on a
# busy machine, and a screen that repeats held keys would see the press
# twice.
e2e_key() {  # e2e_key KEYSYM... (e.g. Left, Return, minus, plus)
    local k
    for k in "$@"; do
        xdotool keydown "$k" sleep 0.05 keyup "$k" || return 1
        sleep 0.15
    done
}

e2e_click() {  # e2e_click X Y (screen coordinates)
    xdotool mousemove "$1" "$2" sleep 0.05 mousedown 1 sleep 0.05 mouseup 1 || return 1
    sleep 0.15
}

# e2e_shot NAME: screenshot of the whole screen into $E2E_WORK/NAME.png;
# prints the file name.
e2e_shot() {
    local file="$E2E_WORK/$1.png"
    import -display "$DISPLAY" -window root "$file" 2>/dev/null || return 1
    [ -n "${E2E_SHOTS:-}" ] && mkdir -p "$E2E_SHOTS" && cp "$file" "$E2E_SHOTS/"
    echo "$file"
}

# e2e_pixel FILE X Y: the pixel as "R G B" (0-255).
e2e_pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
        { read -r hex && printf '%d %d %d\n' "0x${hex:0:2}" "0x${hex:2:2}" "0x${hex:4:2}"; }
}

# e2e_doubled FILE: a copy of the picture at twice its size, pixel for pixel
# (Quadrel stores its pictures at half the size it shows them); prints the
# copy's name.
e2e_doubled() {
    local out
    out="$E2E_WORK/doubled-$(echo "$1" | tr '/' '_')"
    [ -f "$out" ] || convert "$1" -filter point -resize 200% "$out" || return 1
    echo "$out"
}

# e2e_near "R G B" "R G B" [TOL]: true when every channel differs by at most
# TOL (default 12: a 16-bit display rounds colours).
e2e_near() {
    local tol=${3:-12}
    set -- $1 $2
    local i a b
    for i in 1 2 3; do
        a=${!i}
        b=$(eval echo "\${$((i + 3))}")
        [ $((a > b ? a - b : b - a)) -le "$tol" ] || return 1
    done
}

# e2e_pixels FILE OX OY POINTS...: "R G B" (0-255) of each point "X,Y" at
# (OX + X, OY + Y) of the picture, one line each, read in one pass: a look
# that repeats while the screen changes must be quick to catch a short-lived
# picture on a busy machine.
e2e_pixels() {
    local file=$1 ox=$2 oy=$3
    shift 3
    local fmt="" p x y c
    for p in "$@"; do
        x=$((ox + ${p%,*}))
        y=$((oy + ${p#*,}))
        for c in r g b; do fmt+="%[fx:int(255*p{$x,$y}.$c+0.5)] "; done
        fmt+='\n'
    done
    convert "$file" -format "$fmt" info: 2>/dev/null
}

# e2e_matches_picture SHOT PICTURE OX OY POINTS...: each point "X,Y" of the
# picture (drawn at OX,OY on the screen) looks the same on the screenshot.
# The picture's own colours are read once and kept.
e2e_matches_picture() {
    local shot=$1 pic=$2 ox=$3 oy=$4
    shift 4
    # No point to look at would match any screen.
    [ $# -gt 0 ] || { e2e_log "e2e_matches_picture: no points given"; return 1; }
    local cache
    cache="$E2E_WORK/pixels-$(echo "$pic $*" | md5sum | cut -c1-16)"
    if [ ! -s "$cache" ]; then
        e2e_pixels "$pic" 0 0 "$@" >"$cache.new" && mv "$cache.new" "$cache" || return 1
    fi
    local want got i=0 p
    mapfile -t want <"$cache"
    mapfile -t got < <(e2e_pixels "$shot" "$ox" "$oy" "$@")
    for p in "$@"; do
        e2e_near "${want[i]}" "${got[i]:--999 -999 -999}" ||
            { e2e_log "at $p picture ${want[i]}, screen ${got[i]:-unreadable}"; return 1; }
        i=$((i + 1))
    done
}

# e2e_area_differs SHOT AREA PICTURE: the screenshot's area (WxH+X+Y)
# differs from PICTURE (a crop of the same size) in more than 100 pixels;
# e2e_crop SHOT AREA OUT keeps such a crop.
e2e_crop() { convert "$1" -crop "$2" +repage "$3"; }
e2e_area_differs() {
    local ae
    ae=$(convert "$1" -crop "$2" +repage png:- | compare -metric AE -fuzz 10% - "$3" null: 2>&1 | cut -d' ' -f1)
    [ "${ae%.*}" -gt 100 ] 2>/dev/null
}
# e2e_settled_crop AREA OUT: keeps a crop of the area that two looks in a
# row agree on (a wipe or a fade may still cross it); one try.
e2e_settled_crop() {
    local was="$E2E_WORK/settled-look.png" shot
    shot=$(e2e_shot settled1) && e2e_crop "$shot" "$1" "$was" || return 1
    shot=$(e2e_shot settled2) || return 1
    e2e_area_differs "$shot" "$1" "$was" && return 1
    cp "$was" "$2"
}

# e2e_matches_one_of SHOT "PICTURE..." OX OY POINTS...: the screenshot shows
# one of the pictures (for a sequence that moves on by itself, where which
# one a look catches depends on how busy the machine is).
e2e_matches_one_of() {
    local shot=$1 pics=$2
    shift 2
    local pic
    for pic in $pics; do
        e2e_matches_picture "$shot" "$pic" "$@" 2>/dev/null && return 0
    done
    e2e_log "none of the pictures shows:"
    for pic in $pics; do e2e_matches_picture "$shot" "$pic" "$@"; done
    return 1
}

# Sends SIGTERM (SDL turns it into the quit event) and waits up to N seconds
# (at least E2E_WAIT) for the program to end; its exit code lands in E2E_EXIT.
e2e_stop_program() {
    kill -TERM "$E2E_PID" 2>/dev/null
    e2e_wait_exit "${1:-0}"
}

# Waits for the program to end by itself, up to N seconds (at least
# E2E_WAIT); exit code in E2E_EXIT.
e2e_wait_exit() {
    local secs
    secs=$(e2e_limit "${1:-0}")
    for _ in $(seq 1 $((secs * 10))); do
        kill -0 "$E2E_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$E2E_PID" 2>/dev/null; then
        e2e_log "program still running after ${secs}s"
        return 1
    fi
    wait "$E2E_PID"
    E2E_EXIT=$?
    E2E_PID=""
    return 0
}

# True when the disk-audio file holds anything but silence.
e2e_audio_not_silent() {
    [ -s "$E2E_AUDIO" ] || return 1
    # Any sample byte pair other than zero counts as sound.
    LC_ALL=C tr -d '\000' <"$E2E_AUDIO" | head -c 1 | grep -q .
}
