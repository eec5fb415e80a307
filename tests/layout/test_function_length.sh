#!/bin/bash
# No function of the games, common/ or the level tool is longer than 80 lines
# (from the line its header starts on to its closing brace). The counter is
# checked first on small sources of its own: a function of 80 lines passes,
# one of 81 does not, in each of the places a body can stand (free, in a
# namespace, in a class, a constructor with an initialiser list), and braces
# in strings, comments, tables and nested blocks do not end a body early.
# Usage: test_function_length.sh SOURCE_DIR
set -u
SRC=$1
LIMIT=80
COUNT="python3 $(dirname "$0")/function_length.py"
FAILED=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# body N prints N-2 lines of a body, with braces that must not count.
body() {
    local i
    for ((i = 0; i < $1 - 3; i++)); do echo "    X += 1;  // }"; done
    echo '    if (X) { const char* S = "}}"; char C = '"'"'}'"'"'; (void)S; (void)C; }'
}
# fixture LENGTH prints a source whose every function is LENGTH lines long.
fixture() {
    local n=$1
    echo 'static const int Table[] = {1, 2,'
    echo '  3};'
    echo "int Free(int X) {"; body "$n"; echo "}"
    echo "namespace N {"
    echo "int Inner(int X)"; echo "{"; body $((n - 1)); echo "}"
    echo "class C {"; echo "public:"
    echo "    int Member(int X) const {"; body "$n"; echo "    }"
    echo "    C() : A(1), B{2} {"; echo "    int X = 0;"; body $((n - 1)); echo "    }"
    echo "    int A, B;"
    echo "};"
    echo "}  // namespace N"
}
fixture $LIMIT >"$work/ok.cpp"
fixture $((LIMIT + 1)) >"$work/long.cpp"
if ! out=$($COUNT $LIMIT "$work/ok.cpp"); then
    echo "FAIL: functions of $LIMIT lines are listed:"; echo "$out"; FAILED=1
fi
out=$($COUNT $LIMIT "$work/long.cpp")
for name in Free Inner Member C; do
    case $out in
        *" $name $((LIMIT + 1))"*) ;;
        *) echo "FAIL: $name of $((LIMIT + 1)) lines went unnoticed"; FAILED=1 ;;
    esac
done

files=$(cd "$SRC" && ls common/*.cpp common/*.h tumbla/*.cpp tumbla/*.h tumbla/model/*.cpp \
    tumbla/model/*.h quadrel/*.cpp quadrel/*.h quadrel/model/*.cpp quadrel/model/*.h \
    tools/levels/*.cpp tools/levels/*.h)
if ! out=$(cd "$SRC" && $COUNT $LIMIT $files); then
    echo "FAIL: functions longer than $LIMIT lines (file:line name length):"
    echo "$out"
    FAILED=1
fi

[ $FAILED -eq 0 ] && echo "PASS: no function is longer than $LIMIT lines"
exit $FAILED
