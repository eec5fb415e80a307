#!/usr/bin/env bash
# The three programs' command lines from a shell: --help and --version end at
# once with 0 and print on standard output, an option a program does not take
# is one line on standard error and exit 2, and none of this starts SDL (no X
# display is there to start on).
# Usage: test_cli.sh TUMBLA TUMBLA_HANDHELD QUADREL TUMBLA_LEVELS VERSION
set -u
TUMBLA=$1 HANDHELD=$2 QUADREL=$3 LEVELS=$4 VERSION=$5
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
FAILED=0
fail() { echo "FAIL: $*"; FAILED=1; }

# NAME|PROGRAM|ARGS|EXIT|STANDARD OUTPUT HOLDS|THE ERROR LINE NAMES (none: no error)
while IFS='|' read -r name program args code says errword; do
    [ -z "$name" ] && continue
    # shellcheck disable=SC2086
    env -u DISPLAY HOME="$DIR" SDL_VIDEODRIVER=x11 timeout 20 "${!program}" $args \
        >"$DIR/out" 2>"$DIR/err"
    got=$?
    what="$name $args"
    says=${says//@VERSION@/$VERSION}
    [ "$got" = "$code" ] || fail "$what: exit $got, expected $code"
    [ -z "$says" ] || grep -qF -- "$says" "$DIR/out" || fail "$what: standard output lacks '$says'"
    lines=$([ -n "$errword" ] && echo 1 || echo 0)
    [ "$(wc -l <"$DIR/err")" = "$lines" ] ||
        fail "$what: $(wc -l <"$DIR/err") lines on standard error, expected $lines: $(head -c 300 "$DIR/err")"
    if [ -n "$errword" ]; then
        grep -qF -- "'$errword'" "$DIR/err" || fail "$what: the error does not name '$errword'"
        grep -qF -- "--help" "$DIR/err" || fail "$what: the error does not point to --help"
    fi
    grep -qi "SDL\|videomode" "$DIR/out" && fail "$what: SDL was started: $(head -c 300 "$DIR/out")"
    [ -z "$(ls -A "$DIR" | grep -v '^out$\|^err$')" ] || fail "$what: wrote into HOME: $(ls -A "$DIR")"
done <<'TABLE'
tumbla|TUMBLA|--help|0|Usage: tumbla [--fullscreen]|
tumbla|TUMBLA|--help --fullscreen|0|~/.tumblasettings|
tumbla|TUMBLA|--version|0|tumbla @VERSION@|
tumbla|TUMBLA|--window|2||--window
tumbla|TUMBLA|--frobnicate --help|2||--frobnicate
tumbla|TUMBLA|some-file|2||some-file
tumbla-handheld|HANDHELD|--help|0|always so on this build|
tumbla-handheld|HANDHELD|--help|0|always shows its own 800x480 screen|
tumbla-handheld|HANDHELD|--version|0|tumbla @VERSION@|
tumbla-handheld|HANDHELD|-q|2||-q
quadrel|QUADREL|--help|0|Usage: quadrel [--window]|
quadrel|QUADREL|--help|0|~/.local/share/quadrel/skins/|
quadrel|QUADREL|--version|0|quadrel @VERSION@|
quadrel|QUADREL|--fullscreen|2||--fullscreen
quadrel|QUADREL|--window extra|2||extra
tumbla-levels|LEVELS|--help|0|Usage: tumbla-levels COMMAND|
tumbla-levels|LEVELS|--version|0|tumbla-levels @VERSION@|
tumbla-levels|LEVELS|--frobnicate|2||--frobnicate
tumbla-levels|LEVELS|frobnicate|2||frobnicate
TABLE

# Every file of the player's that a man page lists under FILES, --help names
# too.
MAN=$(dirname "$0")/../../packaging
for pair in TUMBLA:tumbla QUADREL:quadrel; do
    program=${pair%%:*} page=$MAN/${pair#*:}.6
    env -u DISPLAY HOME="$DIR" timeout 20 "${!program}" --help >"$DIR/out" 2>/dev/null
    files=$(sed -n '/^\.SH FILES/,/^\.SH /p' "$page" | sed -n 's/^\.I \(~[^ ]*\)$/\1/p')
    [ -n "$files" ] || fail "${pair#*:}.6 lists no file of the player's"
    for f in $files; do
        grep -qF -- "$f" "$DIR/out" || fail "${pair#*:} --help leaves out $f, which its man page lists"
    done
done

# Every option a game's usage line offers, its man page describes.
for pair in TUMBLA:tumbla HANDHELD:tumbla-handheld QUADREL:quadrel; do
    program=${pair%%:*} page=$MAN/${pair#*:}.6
    env -u DISPLAY HOME="$DIR" timeout 20 "${!program}" --help >"$DIR/out" 2>/dev/null
    options=$(head -n 1 "$DIR/out" | grep -o -- '--[a-z]*')
    [ -n "$options" ] || fail "${pair#*:} --help offers no option"
    for o in $options; do
        sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | grep -qF -- "${o//-/\\-}" ||
            fail "${pair#*:}.6 does not describe $o, which its usage line offers"
    done
done

[ $FAILED = 0 ] && echo "all command lines as expected"
exit $FAILED
