# End-to-end helpers: a private X server, a program started from its own
# folder with a fresh HOME and SDL's disk audio driver, input through xdotool,
# screenshots through ImageMagick, and a clean-up that leaves nothing running.
#
# Source this file, then: e2e_start_x; e2e_start_program DIR NAME; ...;
# e2e_stop_program (its exit code in E2E_EXIT). Everything is torn down on
# exit, also when a check fails.

set -u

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

# Starts Xvfb on a free display (it picks the number itself) at 800x480x16.
e2e_start_x() {
    local fdfile="$E2E_WORK/display"
    Xvfb -displayfd 9 -screen 0 800x480x16 -nolisten tcp -noreset 9>"$fdfile" \
        >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XPID=$!
    for _ in $(seq 1 100); do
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

# Waits until the program's output holds a line (fixed string), up to N seconds.
e2e_wait_output() {
    local text=$1 secs=${2:-20}
    for _ in $(seq 1 $((secs * 10))); do
        grep -qF -- "$text" "$E2E_OUT" 2>/dev/null && return 0
        kill -0 "$E2E_PID" 2>/dev/null || { grep -qF -- "$text" "$E2E_OUT" 2>/dev/null; return; }
        sleep 0.1
    done
    return 1
}

# Waits until a window with this name is mapped, up to N seconds.
e2e_wait_window() {
    local name=$1 secs=${2:-20}
    for _ in $(seq 1 $((secs * 10))); do
        xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

e2e_sleep() { sleep "$1"; }

e2e_key() {  # e2e_key KEYSYM... (e.g. Left, Return, minus, plus)
    local k
    for k in "$@"; do
        xdotool keydown "$k" && sleep 0.05 && xdotool keyup "$k" || return 1
        sleep 0.15
    done
}

e2e_click() {  # e2e_click X Y (screen coordinates)
    xdotool mousemove "$1" "$2" && sleep 0.05 && xdotool mousedown 1 && sleep 0.05 && xdotool mouseup 1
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

# e2e_matches_picture SHOT PICTURE OX OY POINTS...: each point "X,Y" of the
# picture (drawn at OX,OY on the screen) looks the same on the screenshot.
e2e_matches_picture() {
    local shot=$1 pic=$2 ox=$3 oy=$4
    shift 4
    local p x y want got
    for p in "$@"; do
        x=${p%,*}
        y=${p#*,}
        want=$(e2e_pixel "$pic" "$x" "$y")
        got=$(e2e_pixel "$shot" $((ox + x)) $((oy + y)))
        e2e_near "$want" "$got" || { e2e_log "at $x,$y picture $want, screen $got"; return 1; }
    done
}

# Sends SIGTERM (SDL turns it into the quit event) and waits up to N seconds
# for the program to end; its exit code lands in E2E_EXIT.
e2e_stop_program() {
    local secs=${1:-15}
    kill -TERM "$E2E_PID" 2>/dev/null
    e2e_wait_exit "$secs"
}

# Waits for the program to end by itself; exit code in E2E_EXIT.
e2e_wait_exit() {
    local secs=${1:-15}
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
