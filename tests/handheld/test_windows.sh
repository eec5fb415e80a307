#!/usr/bin/env bash
# The handheld programs in a real X server: full screen, the window class set
# through the environment ("tumbla", "quadrel") whatever the program file is
# called, the caption stored on the full-screen window, and the file systems
# flushed (sync) after the settings are written on the way out.
# Usage: test_windows.sh TUMBLA_HANDHELD_DIR QUADREL_DIR
set -u
TUMBLA_DIR=$1
QUADREL_DIR=$2
. "$E2E_LIB"

# strace passes SIGTERM on but does not take the traced program down with
# it, so make sure the program it traces does not outlive a failed check.
# (Found as strace's child, never by name: other runs of this script may be
# going on at the same time.)
TRACED=""
traced() {  # traced PROGRAM: the pid of the program strace started, or nothing
    [ -n "$E2E_PID" ] && pgrep -P "$E2E_PID" -x "renamed-$1" | head -n 1
}
trap '[ -n "$TRACED" ] && kill -KILL "$TRACED" 2>/dev/null; e2e_cleanup' EXIT

e2e_start_x

# Lists "id|class|name" for every window below the root.
windows() {
    local w
    for w in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        printf '%s|%s|%s\n' "$w" \
            "$(xprop -id "$w" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p')" \
            "$(xprop -id "$w" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME(STRING) = //p')"
    done
}

# settled CLASS CAPTION: a window has the class, and the caption's window
# covers the screen.
settled() {
    windows | grep -qF "|\"$1\", \"$1\"|" &&
        xwininfo -root -tree | grep -F "\"$2\"" | head -n 1 | grep -qF "800x480+0+0"
}

# check_program DIR PROGRAM CLASS CAPTION
check_program() {
    local dir=$1 program=$2 class=$3 caption=$4
    local copy="$E2E_WORK/$class"
    cp -r "$dir" "$copy"
    # Renamed, so SDL cannot take the class from the file name.
    mv "$copy/$program" "$copy/renamed-$program"
    : >"$E2E_WORK/strace.txt"
    # LeakSanitizer cannot stop a process that strace already traces.
    e2e_start_program "$copy" env ASAN_OPTIONS=detect_leaks=0 \
        strace -f -e trace=sync -o "$E2E_WORK/strace.txt" "./renamed-$program"
    e2e_check "$class: the window appears" e2e_wait_window "$caption"
    TRACED=$(e2e_wait_until "$E2E_WAIT" traced "$program")
    [ -n "$TRACED" ] || e2e_fail "$class: the program is not running"
    # The window manager's view settles after the window is mapped: the
    # class and the full-screen geometry are waited for, then read.
    e2e_check "$class: the window takes its class and full screen" \
        e2e_wait_until "$E2E_WAIT" settled "$class" "$caption"
    local list
    list=$(windows)
    e2e_log "windows: $(echo "$list" | tr '\n' ' ')"
    e2e_check "$class: the window class is \"$class\"" \
        grep -qF "|\"$class\", \"$class\"|" <<<"$list"
    if grep -qE "^0x[0-9a-f]+\|\|" <<<"$list"; then
        # Classic SDL 1.2 makes a full-screen window of its own, without a
        # class; it must carry the caption so the window manager can show it.
        e2e_check "$class: the full-screen window carries the caption" \
            grep -qE "^0x[0-9a-f]+\|\|\"$caption\"$" <<<"$list"
    else
        # SDL 1.2 over SDL2 has one window for both.
        e2e_check "$class: the one window carries the caption" \
            grep -qF "|\"$class\", \"$class\"|\"$caption\"" <<<"$list"
    fi
    local geometry
    geometry=$(xwininfo -root -tree | grep -F "\"$caption\"" | head -n 1)
    e2e_check "$class: full screen at 800x480+0+0" grep -qF "800x480+0+0" <<<"$geometry"
    shot=$(e2e_shot "$class") || e2e_fail "no screenshot"
    kill -TERM "$TRACED"
    e2e_wait_exit || e2e_fail "$class did not end on SIGTERM"
    TRACED=""
    e2e_check "$class: exit code 0" [ "$E2E_EXIT" = 0 ]
    e2e_check "$class: the settings are written" [ -s "$E2E_HOME/.${class}settings" ]
    e2e_check "$class: sync runs after they are written" grep -q "sync()" "$E2E_WORK/strace.txt"
}

check_program "$TUMBLA_DIR" tumbla tumbla Tumbla
check_program "$QUADREL_DIR" quadrel quadrel Quadrel
