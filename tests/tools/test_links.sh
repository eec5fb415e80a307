#!/bin/bash
# The level tool links no SDL and no X11: no such library among the ones its
# file names (readelf -d), nor, where the tool runs on this machine, among
# all the libraries the loader would load for it (ldd). The same check run on
# the game, which does link SDL, must find it there.
# Usage: test_links.sh TOOL GAME
set -u
TOOL=$1
GAME=$2
FAILED=0

# The SDL and X11 libraries (and X11's transport) among FILE's libraries.
graphic_libraries() {
    local file=$1 needed loaded=""
    needed=$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if [ -z "$needed" ]; then
        echo "no libraries read from $file"
        return
    fi
    # ldd only for a program of this machine's kind (not a cross-built one).
    if ldd "$file" >/dev/null 2>&1; then loaded=$(ldd "$file" | awk '{print $1}'); fi
    printf '%s\n%s\n' "$needed" "$loaded" | grep -E '^lib(SDL|X11|xcb)' | sort -u
}

found=$(graphic_libraries "$TOOL")
if [ -n "$found" ]; then
    echo "FAIL: $TOOL links:"
    echo "$found"
    FAILED=1
fi
case $(graphic_libraries "$GAME") in
    *libSDL*) ;;
    *) echo "FAIL: the check does not see the SDL that $GAME links"; FAILED=1 ;;
esac

[ $FAILED -eq 0 ] && echo "PASS: $(basename "$TOOL") links no SDL and no X11"
exit $FAILED
