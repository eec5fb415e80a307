#!/bin/bash
# debian/copyright against the tree it describes: every licence a file
# paragraph names has its text in a paragraph of its own and every such
# paragraph is used, every file pattern but "*" still matches a file, and
# every font falls under a paragraph of its own (not the project's "*").
# Usage: test_copyright.sh SOURCE_DIR
set -u
set -f  # the file patterns are matched by hand, never against the working folder
SRC=$1
COPYRIGHT=$SRC/debian/copyright
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }

[ -s "$COPYRIGHT" ] || { echo "FAIL: no $COPYRIGHT"; exit 1; }
head -1 "$COPYRIGHT" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the first line is not the Format line of the machine-readable format"

# One line per paragraph: "files<TAB>patterns<TAB>licence" for a file
# paragraph (patterns separated by spaces), "licence<TAB>name<TAB>lines of
# text" for a stand-alone licence, "header" for the first.
paragraphs=$(awk '
    function flush() {
        if (n == 0) return
        if (files != "") printf "files\t%s\t%s\t%s\n", files, lic, copyright
        else if (lic != "") printf "licence\t%s\t%d\n", lic, text
        else printf "header\n"
        files = ""; lic = ""; copyright = ""; text = 0; field = ""; n = 0
    }
    /^[ \t]*$/ { flush(); next }
    /^[^ \t]/ {
        n++
        field = $0; sub(/:.*/, "", field)
        value = $0; sub(/^[^:]*:[ \t]*/, "", value)
        if (field == "Files") files = value
        else if (field == "License") lic = value
        else if (field == "Copyright") copyright = value
        next
    }
    {
        value = $0; sub(/^[ \t]+/, "", value)
        if (field == "Files") files = files " " value
        else if (field == "Copyright") copyright = copyright " " value
        else if (field == "License" && value != ".") text++
    }
    END { flush() }' "$COPYRIGHT")

# The tree's files, as the patterns see them (relative to its root), without
# the build folders and what a package build leaves in debian/: a package
# built inside a git checkout leaves them as untracked files.
not_built() {
    grep -v -E '^(build[^/]*|obj-[^/]*|debian/\.debhelper|debian/tmp|debian/(tumbla|quadrel)[^/]*)/' |
        grep -v -E '^debian/([^/]*\.substvars|debhelper-build-stamp|files|[^/]*\.debhelper\.log)$'
}
if git -C "$SRC" rev-parse --show-toplevel >/dev/null 2>&1; then
    tree=$(git -C "$SRC" ls-files --cached --others --exclude-standard | not_built)
else
    # Outside git: an unpacked source package.
    tree=$(cd "$SRC" && find . -type f ! -path './.git/*' | sed 's|^\./||' | not_built)
fi

used=" " declared=" "
stanza_patterns=() stanza_licences=()
while IFS=$'\t' read -r kind a b c; do
    case "$kind" in
    files)
        [ -n "$c" ] || fail "Files: $a has no Copyright"
        [ -n "$b" ] || fail "Files: $a has no License"
        stanza_patterns+=("$a")
        stanza_licences+=("$b")
        for name in $(echo "$b" | sed 's/ and / /g; s/ or / /g'); do used+="$name "; done
        for pattern in $a; do
            [ "$pattern" = "*" ] && continue
            match=""
            while IFS= read -r f; do
                # shellcheck disable=SC2053
                [[ $f == $pattern ]] && { match=$f; break; }
            done <<<"$tree"
            [ -n "$match" ] || fail "Files pattern $pattern matches no file"
        done ;;
    licence)
        [ "$b" -gt 0 ] || fail "License: $a has no text"
        declared+="$a " ;;
    esac
done <<<"$paragraphs"

for name in $used; do
    case "$declared" in *" $name "*) ;; *) fail "License $name has no stand-alone paragraph" ;; esac
done
for name in $declared; do
    case "$used" in *" $name "*) ;; *) fail "License: $name is not used by any file" ;; esac
done

# The last paragraph that matches a file is the one that holds for it:
# holds_for FILE sets holds (its patterns) and holds_licence.
holds_for() {
    holds="" holds_licence=""
    local i pattern
    for i in "${!stanza_patterns[@]}"; do
        for pattern in ${stanza_patterns[$i]}; do
            # shellcheck disable=SC2053
            [[ $1 == $pattern ]] && { holds=${stanza_patterns[$i]}; holds_licence=${stanza_licences[$i]}; }
        done
    done
}
fonts=0 metainfo=0
while IFS= read -r f; do
    case "$f" in
    *.ttf | *.otf | *.pcf | *.woff | *.woff2)
        fonts=$((fonts + 1))
        holds_for "$f"
        if [ -z "$holds" ] || [ "$holds" = "*" ]; then
            fail "the font $f falls under Files: ${holds:-nothing}, not a paragraph of its own"
        fi ;;
    *.metainfo.xml | *.appdata.xml)
        # AppStream data carries its own licence; the paragraph that holds
        # for the file must name the same one.
        metainfo=$((metainfo + 1))
        holds_for "$f"
        own=$(sed -n 's|.*<metadata_license>\(.*\)</metadata_license>.*|\1|p' "$SRC/$f" | head -n 1)
        [ "$own" = "$holds_licence" ] ||
            fail "$f says its licence is ${own:-none}, debian/copyright says ${holds_licence:-nothing}" ;;
    esac
done <<<"$tree"
[ "$fonts" -gt 0 ] || fail "no font found in the tree (is $SRC the source folder?)"
[ "$metainfo" -gt 0 ] || fail "no AppStream metainfo found in the tree"

[ $FAILED = 0 ] && echo "debian/copyright covers the tree"
exit $FAILED
