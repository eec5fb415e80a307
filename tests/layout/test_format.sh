#!/bin/bash
# Every C++ source of the tree is laid out as its .clang-format says: the
# layout is checked, not left to each editor. Run clang-format -i on a file
# that fails. Usage: test_format.sh SOURCE_DIR
set -u
SRC=$1
cd "$SRC" || exit 1
FORMAT=$(command -v clang-format || command -v clang-format-14) ||
    { echo "FAIL: clang-format is not installed"; exit 1; }
if git rev-parse --show-toplevel >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t files < <(find . \( -path './build*' -o -path './obj-*' -o -path './debian' \) -prune -o \
        \( -name '*.cpp' -o -name '*.h' \) -print)
fi
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ source found in $SRC"; exit 1; }
out=$("$FORMAT" --dry-run --Werror "${files[@]}" 2>&1)
if [ -n "$out" ]; then
    echo "$out" | grep 'error:' | cut -d: -f1 | sort | uniq -c | sed 's/^/FAIL: not laid out as .clang-format says:/'
    exit 1
fi
echo "${#files[@]} sources laid out as .clang-format says"
