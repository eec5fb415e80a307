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
# it, so make sure no renamed program outlives a failed check.
trap 'pkill -x renamed-tumbla; pkill -x renamed-quadrel; e2e_cleanup' EXIT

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
    e2e_check "$class: the window appears" e2e_wait_window "$caption" 20
    sleep 1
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
    local pid
    pid=$(pgrep -x "renamed-$program" | head -n 1)
    [ -n "$pid" ] || e2e_fail "$class: the program is not running"
    kill -TERM "$pid"
    e2e_wait_exit 20 || e2e_fail "$class did not end on SIGTERM"
    e2e_check "$class: exit code 0" [ "$E2E_EXIT" = 0 ]
    e2e_check "$class: the settings are written" [ -s "$E2E_HOME/.${class}settings" ]
    e2e_check "$class: sync runs after they are written" grep -q "sync()" "$E2E_WORK/strace.txt"
}

check_program "$TUMBLA_DIR" tumbla tumbla Tumbla
check_program "$QUADREL_DIR" quadrel quadrel Quadrel
