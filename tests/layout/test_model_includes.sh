#!/bin/bash
# The models stand apart from their programs: every header that a file of
# tumbla/model or quadrel/model includes is found in its own folder or in
# common/, and the level tool reaches into tumbla/ only through tumbla/model.
# An include is looked up as the compiler looks up a quoted one (the file's
# own folder first), so "../globals.h" is caught as well as "globals.h".
# None of them includes SDL: no <SDL...> header of its own, and no header of
# common/ that includes one, however deep (the models draw nothing, and the
# level tool links no SDL).
# The check is then run on a copy of the tree with one program header
# slipped into each checked folder, and must fail there.
# Usage: test_model_includes.sh SOURCE_DIR
set -u
SRC=$1
FAILED=0

# check_folder ROOT FOLDER ALLOWED... prints one line per include of a file in
# ROOT/FOLDER that does not resolve inside ROOT/FOLDER or an ALLOWED folder.
check_folder() {
    local root=$1 folder=$2
    shift 2
    local allowed=("$root/$folder") real=()
    for dir in "$@"; do allowed+=("$root/$dir"); done
    for dir in "${allowed[@]}"; do real+=("$(realpath "$dir")"); done
    local file name dir resolved ok checked=0
    for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
        [ -f "$file" ] || continue
        checked=$((checked + 1))
        while IFS= read -r name; do
            resolved=""
            for dir in "${allowed[@]}"; do  # the file's own folder first
                if [ -f "$dir/$name" ]; then
                    # Only a name that climbs out needs resolving.
                    case $name in
                        */*) resolved=$(realpath "$dir/$name") ;;
                        *) resolved=${real[0]}/$name ;;  # found in an allowed folder
                    esac
                    break
                fi
            done
            ok=0
            if [ -n "$resolved" ]; then
                for dir in "${real[@]}"; do
                    case $resolved in "$dir"/*) ok=1 ;; esac
                done
            fi
            [ $ok -eq 1 ] || echo "${file#"$root"/} includes \"$name\", which is not in ${allowed[*]#"$root"/}"
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
        # A program header named in angle brackets would be found through an
        # include path; none of the program folders' names may appear so.
        while IFS= read -r name; do
            for dir in tumbla quadrel; do
                [ -f "$root/$dir/$name" ] && echo "${file#"$root"/} includes <$name> of $dir/"
            done
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file")
    done
    # An empty or renamed folder would pass without looking at anything.
    [ $checked -gt 0 ] || echo "$folder: no sources to check"
}

# includes_sdl ROOT FILE [SEEN...] prints the first SDL header that FILE
# includes, itself or through the quoted headers of its folder or common/.
includes_sdl() {
    local root=$1 file=$2 name dir found
    shift 2
    local seen=("$@")
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(SDL[^>]*\)>.*/\1/p' "$file" | head -n 1)
    if [ -n "$name" ]; then
        echo "<$name>"
        return
    fi
    while IFS= read -r name; do
        for dir in "$(dirname "$file")" "$root/common"; do
            [ -f "$dir/$name" ] || continue
            case " ${seen[*]} " in *" $dir/$name "*) break ;; esac
            found=$(includes_sdl "$root" "$dir/$name" "${seen[@]}" "$file")
            if [ -n "$found" ]; then
                echo "$found through \"$name\""
                return
            fi
            break
        done
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
}

# check_no_sdl ROOT FOLDER prints one line per file of ROOT/FOLDER that
# includes SDL.
check_no_sdl() {
    local root=$1 folder=$2 file found
    for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
        [ -f "$file" ] || continue
        found=$(includes_sdl "$root" "$file")
        [ -z "$found" ] || echo "${file#"$root"/} includes SDL: $found"
    done
}

check_tree() {
    local root=$1
    check_folder "$root" tumbla/model common
    check_folder "$root" quadrel/model common
    check_folder "$root" tools/levels tumbla/model common
    check_no_sdl "$root" tumbla/model
    check_no_sdl "$root" quadrel/model
    check_no_sdl "$root" tools/levels
}

problems=$(check_tree "$SRC")
if [ -n "$problems" ]; then
    echo "FAIL: includes from outside the model:"
    echo "$problems"
    FAILED=1
fi

# The check itself: a program header slipped into each folder is caught.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Only the sources: the content folders play no part.
(cd "$SRC" && find common tumbla quadrel tools/levels -name '*.h' -o -name '*.cpp') |
    (cd "$SRC" && xargs cp --parents -t "$work")
while read -r folder victim line; do
    cp "$work/$folder/$victim" "$work/$victim.saved"
    sed -i "1a $line" "$work/$folder/$victim"
    problems=$(check_tree "$work")
    case $problems in
        *"$folder/$victim"*) ;;
        *) echo "FAIL: $line in $folder/$victim went unnoticed"; FAILED=1 ;;
    esac
    mv "$work/$victim.saved" "$work/$folder/$victim"
done <<'LIST'
tumbla/model rules.cpp #include "globals.h"
tumbla/model board.h #include "../globals.h"
tumbla/model worldparts.cpp #include <skins.h>
quadrel/model board.cpp #include "../resources.h"
quadrel/model timer.h #include "globals.h"
tools/levels main.cpp #include "../../tumbla/globals.h"
tools/levels packfile.cpp #include "../../quadrel/model/board.h"
tumbla/model worldpart.h #include <SDL.h>
tumbla/model framestep.cpp #include <SDL_video.h>
tumbla/model progress.cpp #include "functions.h"
quadrel/model board.h #include <SDL_stdinc.h>
tools/levels realplay.h #include "sheetcells.h"
LIST
[ -z "$(check_tree "$work")" ] || { echo "FAIL: the restored copy does not pass"; FAILED=1; }

[ $FAILED -eq 0 ] && echo "PASS: the models and the level tool include nothing from the programs and no SDL"
exit $FAILED
