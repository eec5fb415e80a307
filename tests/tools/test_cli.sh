#!/bin/bash
# tumbla-levels from the command line: its commands, messages and exit codes.
set -u
TOOL=$1
HARD=$2  # tools/levels/hard.txt
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
FAILED=0
SEEN=" "  # the exit statuses met, each of which --help must explain

fail() { echo "FAIL: $*"; FAILED=1; }
# expect CODE DESCRIPTION COMMAND...: runs it with output to $DIR/out, $DIR/err
expect() {
    local code=$1 what=$2
    shift 2
    "$@" >"$DIR/out" 2>"$DIR/err"
    local got=$?
    [ "$got" = "$code" ] || fail "$what: exit $got, expected $code ($(head -c 300 "$DIR/err"))"
    case "$SEEN" in *" $got "*) ;; *) SEEN="$SEEN$got " ;; esac
}
# A run on an input without an end: a memory limit (where the sanitizers
# leave room for one) and a time limit, so a reader that does not stop
# fails at once instead of filling the machine.
MEMORY_LIMIT=
(ulimit -v 2000000 && "$TOOL" --version) >/dev/null 2>&1 && MEMORY_LIMIT=2000000
bounded() {
    if [ -n "$MEMORY_LIMIT" ]; then (ulimit -v "$MEMORY_LIMIT"; exec timeout 60 "$@")
    else timeout 60 "$@"; fi
}
one_line() { [ "$(wc -l <"$DIR/err")" = 1 ] || fail "$2: more than one line: $(head -c 300 "$DIR/err")"
             contains err "$1" "$2"; }
contains() { grep -q -- "$2" "$DIR/$1" || fail "$3: $1 lacks '$2'"; }

rows() { for i in $(seq 12); do echo "$1"; done; }
{ echo "; two levels"; echo 3; echo "1........1"; rows ".........." | head -11; echo; echo 4
  printf '%s\n' .......... .#####.... .#1..#.... .#.#.#.... .#...#.... .#.#.#.... \
      .#..1#.... .#####.... .......... .......... .......... ..........; } > "$DIR/good.txt"

expect 0 "--help" "$TOOL" --help
contains out "solve" "--help"
expect 2 "no command" "$TOOL"
contains err "Usage" "no command"
expect 2 "an unknown command" "$TOOL" frobnicate x
expect 2 "pack with one file" "$TOOL" pack "$DIR/good.txt"
expect 2 "a level that is no number" "$TOOL" solve "$DIR/good.dat" two

expect 0 "pack" "$TOOL" pack "$DIR/good.txt" "$DIR/good.dat"
[ "$(stat -c %s "$DIR/good.dat")" = 242 ] || fail "pack wrote $(stat -c %s "$DIR/good.dat") bytes, not 242"
[ "$(cat "$DIR/out")" = "wrote 2 levels to $DIR/good.dat" ] || fail "pack said: $(cat "$DIR/out")"
expect 0 "text" "$TOOL" text "$DIR/good.dat"
cp "$DIR/out" "$DIR/again.txt"
expect 0 "pack of text's output" "$TOOL" pack "$DIR/again.txt" "$DIR/again.dat"
cmp -s "$DIR/good.dat" "$DIR/again.dat" || fail "text and pack do not round-trip"

# A faulty text is reported with its line and nothing is written over the old pack.
cp "$DIR/good.dat" "$DIR/keep.dat"
{ echo 3; rows ".........." | head -4; echo "...x......"; rows ".........." | head -7; } > "$DIR/bad.txt"
expect 1 "pack of a faulty text" "$TOOL" pack "$DIR/bad.txt" "$DIR/keep.dat"
contains err "bad.txt:6:" "the error's line"
cmp -s "$DIR/good.dat" "$DIR/keep.dat" || fail "a failed pack changed the old file"
{ echo 0; rows ".........."; } > "$DIR/budget.txt"
expect 1 "a budget of 0" "$TOOL" pack "$DIR/budget.txt" "$DIR/new.dat"
[ -e "$DIR/new.dat" ] && fail "a failed pack wrote a file"
expect 1 "a missing text" "$TOOL" pack "$DIR/none.txt" "$DIR/new.dat"
expect 1 "a folder that is not there" "$TOOL" pack "$DIR/good.txt" "$DIR/no/such.dat"

expect 0 "check" "$TOOL" check "$DIR/good.dat"
contains out "1: budget 3; blocks 1: 2, 2: 0" "check"
contains out "playable; does not start lost" "check"

# A damaged pack: a stray byte at the end and a cell byte of 9.
cp "$DIR/good.dat" "$DIR/damaged.dat"
printf '\011' | dd of="$DIR/damaged.dat" bs=1 seek=130 conv=notrunc status=none
printf 'x' >> "$DIR/damaged.dat"
expect 1 "check of a damaged pack" "$TOOL" check "$DIR/damaged.dat"
contains err "not a multiple of 121" "check of a damaged pack"
contains err "cell byte 9 is outside 0-5" "check of a damaged pack"
contains out "unknown: 1" "check of a damaged pack"
expect 1 "text of a damaged pack" "$TOOL" text "$DIR/damaged.dat"
contains out '^\.\{8\}?\.$' "text of a damaged pack"

# A lone colour: not lost at the start of level 1 only.
{ echo 5; echo "1........2"; rows ".........." | head -11; } > "$DIR/lone.txt"
expect 0 "pack of a level that starts lost" "$TOOL" pack "$DIR/lone.txt" "$DIR/lone.dat"
[ "$(cat "$DIR/out")" = "wrote 1 level to $DIR/lone.dat" ] || fail "pack of one level said: $(cat "$DIR/out")"
expect 3 "check of a level that starts lost" "$TOOL" check "$DIR/lone.dat"
contains out "not playable; starts lost" "check of a lone level"

expect 0 "solve" "$TOOL" solve "$DIR/good.dat"
contains out "^1: 1 tilt: \(left\|right\)$" "solve"
contains out "^2: 2 tilts: " "solve"
expect 0 "solve one level" "$TOOL" solve "$DIR/good.dat" 2
grep -q "^1:" "$DIR/out" && fail "solve of level 2 printed level 1"
expect 1 "solve of a level that is not there" "$TOOL" solve "$DIR/good.dat" 3
expect 3 "solve of a level that starts lost" "$TOOL" solve "$DIR/lone.dat"
contains out "^1: cannot be won" "solve of a lone level"
expect 0 "solve with the reference" "$TOOL" solve --reference "$DIR/good.dat"
contains out "^2: 2 tilts: " "the reference solve"

# Budget 1 for a level that needs 2 tilts.
sed '0,/^4$/s//1/' "$DIR/good.txt" > "$DIR/tight.txt"
expect 0 "pack of a tight budget" "$TOOL" pack "$DIR/tight.txt" "$DIR/tight.dat"
expect 3 "solve of a level beyond its budget" "$TOOL" solve "$DIR/tight.dat" 2
contains out "^2: cannot be won within 1 tilt$" "solve beyond the budget"
expect 1 "a missing pack" "$TOOL" solve "$DIR/none.dat"

# A limit on the search: past it a level is given up with a word and exit 4
# (no claim that it was solved), and the other levels are still answered.
expect 0 "pack of the hard levels" "$TOOL" pack "$HARD" "$DIR/hard.dat"
expect 4 "solve past --max-states" "$TOOL" solve --max-states 500 "$DIR/hard.dat" 1
contains out "^level 1: gave up after 500 states (limit)$" "solve past --max-states"
one_line "^gave up on 1 of 1 level at the limit, after [0-9.]* s$" "solve past --max-states"
expect 4 "solve past --max-memory" "$TOOL" solve --max-memory 1 "$DIR/hard.dat" 3
contains out "^level 3: gave up after [0-9]* states (limit)$" "solve past --max-memory"
grep -q "solved" "$DIR/err" && fail "solve past --max-memory said it solved: $(cat "$DIR/err")"
expect 4 "the reference past --max-states" "$TOOL" solve --reference --max-states 50 "$DIR/hard.dat" 1
contains out "^level 1: gave up after 50 states (limit)$" "the reference past --max-states"
expect 0 "solve within the limits" "$TOOL" solve --max-memory 64 --max-states 100000 "$DIR/good.dat"
contains out "^2: 2 tilts: " "solve within the limits"
contains err "^solved in [0-9.]* s$" "solve within the limits"
expect 4 "a limit on some levels of a pack" "$TOOL" solve --max-states 3 "$DIR/good.dat"
contains out "^1: 1 tilt: " "a limit on some levels of a pack"
contains out "^level 2: gave up after 3 states (limit)$" "a limit on some levels of a pack"
contains err "^gave up on 1 of 2 levels at the limit" "a limit on some levels of a pack"
# A level that cannot be won outranks one given up, a damaged file both.
cat "$DIR/tight.dat" "$DIR/hard.dat" > "$DIR/mixed.dat"
expect 3 "a level that cannot be won beside one given up" "$TOOL" solve --max-states 500 "$DIR/mixed.dat"
contains out "^2: cannot be won within 1 tilt$" "a level that cannot be won beside one given up"
contains out "^level 3: gave up after 500 states (limit)$" "a level that cannot be won beside one given up"
expect 1 "solve of a damaged pack whose levels are won" "$TOOL" solve "$DIR/damaged.dat" 1
contains out "^1: 1 tilt: " "solve of a damaged pack"
cat "$DIR/damaged.dat" "$DIR/lone.dat" > "$DIR/damaged-lone.dat"
expect 1 "check of a damaged pack with a level that starts lost" "$TOOL" check "$DIR/damaged-lone.dat"
for bad in 0 -3 x 5MB ""; do
    expect 2 "--max-states '$bad'" "$TOOL" solve --max-states "$bad" "$DIR/good.dat"
    contains err "whole number" "--max-states '$bad'"
done
expect 2 "--max-memory with no value" "$TOOL" solve "--max-memory"
expect 2 "an unknown option of solve" "$TOOL" solve --fast "$DIR/good.dat"

# Inputs without an end are refused after one byte past the largest input,
# with one line; nothing is written.
for cmd in text check solve; do
    expect 1 "$cmd of /dev/zero" bounded "$TOOL" $cmd /dev/zero
    one_line "^tumbla-levels: /dev/zero: larger than 24200 bytes, the most a pack holds (200 levels)$" "$cmd of /dev/zero"
    [ -s "$DIR/out" ] && fail "$cmd of /dev/zero printed: $(head -c 200 "$DIR/out")"
done
expect 1 "pack of /dev/zero" bounded "$TOOL" pack /dev/zero "$DIR/endless.dat"
one_line "^tumbla-levels: cannot read /dev/zero: larger than 204800 bytes, the most a level text may be$" "pack of /dev/zero"
endless() { yes | bounded "$TOOL" "$@"; }
expect 1 "text of an endless pipe" endless text /dev/stdin
one_line "^tumbla-levels: /dev/stdin: larger than 24200 bytes" "text of an endless pipe"
expect 1 "pack of an endless pipe" endless pack /dev/stdin "$DIR/endless.dat"
one_line "^tumbla-levels: cannot read /dev/stdin: larger than 204800 bytes" "pack of an endless pipe"
[ -e "$DIR/endless.dat" ] && fail "pack of an endless input wrote a file"

# The largest pack (200 levels, 24200 bytes) and the largest text (204800
# bytes) are taken; one byte more is refused.
for i in $(seq 200); do cat "$DIR/lone.dat"; done > "$DIR/largest.dat"
expect 0 "text of the largest pack" "$TOOL" text "$DIR/largest.dat"
[ "$(grep -c '^; level' "$DIR/out")" = 200 ] || fail "text of the largest pack printed $(grep -c '^; level' "$DIR/out") levels"
{ cat "$DIR/largest.dat"; printf 'x'; } > "$DIR/over.dat"
expect 1 "text of a pack one byte over" "$TOOL" text "$DIR/over.dat"
one_line "^tumbla-levels: $DIR/over.dat: larger than 24200 bytes" "text of a pack one byte over"
[ -s "$DIR/out" ] && fail "text of a pack one byte over printed levels"
{ for i in $(seq 200); do echo 3; echo "1........1"; rows ".........." | head -11; done; } > "$DIR/levels.txt"
pad=$((204800 - $(stat -c %s "$DIR/levels.txt") - 2))
{ printf ';%*s\n' "$pad" '' | tr ' ' c; cat "$DIR/levels.txt"; } > "$DIR/largest.txt"
[ "$(stat -c %s "$DIR/largest.txt")" = 204800 ] || fail "the largest text is $(stat -c %s "$DIR/largest.txt") bytes"
expect 0 "pack of the largest text" "$TOOL" pack "$DIR/largest.txt" "$DIR/from-largest.dat"
[ "$(cat "$DIR/out")" = "wrote 200 levels to $DIR/from-largest.dat" ] || fail "pack of the largest text said: $(cat "$DIR/out")"
{ cat "$DIR/largest.txt"; echo; } > "$DIR/over.txt"
expect 1 "pack of a text one byte over" "$TOOL" pack "$DIR/over.txt" "$DIR/from-over.dat"
one_line "^tumbla-levels: cannot read $DIR/over.txt: larger than 204800 bytes" "pack of a text one byte over"
[ -e "$DIR/from-over.dat" ] && fail "pack of a text one byte over wrote a file"

# solve's LEVEL: 1 to 200, one at most, read in base ten.
expect 0 "solve of level 1" "$TOOL" solve "$DIR/good.dat" 1
contains out "^1: 1 tilt: " "solve of level 1"
grep -q "^2:" "$DIR/out" && fail "solve of level 1 printed level 2"
expect 3 "solve of level 200" "$TOOL" solve "$DIR/largest.dat" 200
contains out "^200: cannot be won" "solve of level 200"
expect 3 "solve of level 10" "$TOOL" solve "$DIR/largest.dat" 10
[ "$(cut -d: -f1 "$DIR/out")" = 10 ] || fail "solve of level 10 answered: $(cat "$DIR/out")"
for bad in 0 201 1x ""; do
    expect 2 "solve of level '$bad'" "$TOOL" solve "$DIR/good.dat" "$bad"
    contains err "LEVEL must be a number from 1 to 200" "solve of level '$bad'"
done
expect 2 "solve with no pack" "$TOOL" solve
expect 2 "solve with two levels" "$TOOL" solve "$DIR/good.dat" 1 2
# A budget outside 1-100 alone makes a level faulty.
{ printf '\000'; head -c 120 /dev/zero; } > "$DIR/nobudget.dat"
cat "$DIR/good.dat" "$DIR/nobudget.dat" > "$DIR/budget0.dat"
expect 3 "check of a level with a budget of 0" "$TOOL" check "$DIR/budget0.dat"
contains out "^3: budget 0 (outside 1-100)" "check of a level with a budget of 0"
# Not playable alone (no blocks, not lost at the start) makes it faulty too.
{ printf '\005'; head -c 120 /dev/zero; } > "$DIR/empty.dat"
expect 3 "check of a level without blocks" "$TOOL" check "$DIR/empty.dat"
contains out "^1: budget 5; .*; not playable; does not start lost$" "check of a level without blocks"

# Generated levels: text that pack reads, proven by solve within the budget
# (the fewest plus the difficulty's slack), the same for the same seed, one
# seed after another with --count.
expect 0 "generate" "$TOOL" generate --seed 42 --difficulty hard
cp "$DIR/out" "$DIR/gen.txt"
contains out "^; hard 42: [0-9]* tilts: " "generate"
fewest=$(sed -n 's/^; hard 42: \([0-9]*\) tilts: .*/\1/p' "$DIR/gen.txt")
[ "$(sed -n 2p "$DIR/gen.txt")" = $((fewest + 2)) ] || fail "generate: budget $(sed -n 2p "$DIR/gen.txt") for $fewest tilts"
[ "$fewest" -ge 14 ] && [ "$fewest" -le 20 ] || fail "generate: a hard level of $fewest tilts"
expect 0 "the same seed again" "$TOOL" generate --difficulty hard --seed 42
cmp -s "$DIR/out" "$DIR/gen.txt" || fail "the same seed gave another level"
expect 0 "pack of a generated level" "$TOOL" pack "$DIR/gen.txt" "$DIR/gen.dat"
expect 0 "solve of a generated level" "$TOOL" solve "$DIR/gen.dat"
contains out "^1: $fewest tilts: " "solve of a generated level"
expect 0 "check of a generated level" "$TOOL" check "$DIR/gen.dat"
expect 0 "generate three" "$TOOL" generate --seed 4294967293 --difficulty easy --count 3
cp "$DIR/out" "$DIR/three.txt"
expect 0 "the last seed" "$TOOL" generate --seed 4294967295 --difficulty easy
[ "$(tail -n 14 "$DIR/three.txt")" = "$(cat "$DIR/out")" ] || fail "--count 3 did not end with the level of seed S+2"
[ "$(grep -c '^; easy 429496729[345]: ' "$DIR/three.txt")" = 3 ] || fail "--count 3 printed: $(grep '^;' "$DIR/three.txt")"
expect 0 "pack of three generated levels" "$TOOL" pack "$DIR/three.txt" "$DIR/three.dat"
[ "$(cat "$DIR/out")" = "wrote 3 levels to $DIR/three.dat" ] || fail "pack of three generated levels said: $(cat "$DIR/out")"
expect 0 "solve of three generated levels" "$TOOL" solve "$DIR/three.dat"
expect 0 "generate one" "$TOOL" generate --seed 99 --difficulty medium --count 1
[ "$(grep -c '^; medium 99: ' "$DIR/out")" = 1 ] && [ "$(grep -c '^;' "$DIR/out")" = 1 ] ||
    fail "--count 1 printed: $(grep '^;' "$DIR/out")"
cp "$DIR/out" "$DIR/one.txt"
expect 0 "pack of one generated level" "$TOOL" pack "$DIR/one.txt" "$DIR/one.dat"
expect 0 "solve of one generated level" "$TOOL" solve "$DIR/one.dat"
expect 0 "generate 200" "$TOOL" generate --seed 0 --difficulty easy --count 200
[ "$(grep -c '^; easy [0-9]*: ' "$DIR/out")" = 200 ] || fail "--count 200 printed $(grep -c '^; easy' "$DIR/out") levels"
cp "$DIR/out" "$DIR/two-hundred.txt"
expect 0 "pack of 200 generated levels" "$TOOL" pack "$DIR/two-hundred.txt" "$DIR/two-hundred.dat"
expect 0 "solve of 200 generated levels" "$TOOL" solve "$DIR/two-hundred.dat"
[ "$(grep -c '^[0-9]*: [0-9]* tilts: ' "$DIR/out")" = 200 ] || fail "solve of 200 generated levels: $(grep -v tilts "$DIR/out" | head -3)"
while read -r case; do
    eval "set -- $case"
    expect 2 "generate $*" "$TOOL" generate "$@"
    [ "$(wc -l <"$DIR/err")" = 1 ] || fail "generate $*: $(cat "$DIR/err")"
done <<'CASES'
--difficulty easy
--seed 1
--seed 1 --difficulty Easy
--seed 1 --difficulty
--seed -1 --difficulty easy
--seed 4294967296 --difficulty easy
--seed x --difficulty easy
--seed 1 --difficulty easy --count 0
--seed 1 --difficulty easy --count 5x
--seed 1 --difficulty easy --count +2
--seed +5 --difficulty easy
--seed ' 5' --difficulty easy
--seed 1 --difficulty easy --count 201
--seed 4294967295 --difficulty easy --count 2
--seed 1 --difficulty easy --fast
CASES

# Output that cannot be written is a failure, said on standard error.
if [ -c /dev/full ]; then
    for cmd in "text $DIR/good.dat" "check $DIR/good.dat" "solve $DIR/good.dat" "--help"; do
        # shellcheck disable=SC2086
        "$TOOL" $cmd >/dev/full 2>"$DIR/err"
        got=$?
        [ "$got" = 1 ] || fail "$cmd > /dev/full: exit $got, expected 1"
        contains err "cannot write the output: No space left on device" "$cmd > /dev/full"
    done
fi

# Only a regular file is replaced: a FIFO (or a device) is refused by name
# and stays what it is, a read-only pack stays as it was, and a symlinked
# pack is written where the link points.
mkfifo "$DIR/fifo.dat"
expect 1 "pack to a FIFO" "$TOOL" pack "$DIR/good.txt" "$DIR/fifo.dat"
[ "$(cat "$DIR/err")" = "tumbla-levels: cannot write $DIR/fifo.dat: not a regular file" ] ||
    fail "pack to a FIFO said: $(cat "$DIR/err")"
[ -p "$DIR/fifo.dat" ] || fail "pack replaced the FIFO"
cp "$DIR/lone.dat" "$DIR/readonly.dat"
chmod 444 "$DIR/readonly.dat"
expect 1 "pack to a read-only pack" "$TOOL" pack "$DIR/good.txt" "$DIR/readonly.dat"
contains err "cannot write $DIR/readonly.dat" "pack to a read-only pack"
cmp -s "$DIR/lone.dat" "$DIR/readonly.dat" || fail "pack replaced a read-only pack"
[ "$(stat -c %a "$DIR/readonly.dat")" = 444 ] || fail "the read-only pack is now $(stat -c %a "$DIR/readonly.dat")"
mkdir "$DIR/store"
cp "$DIR/lone.dat" "$DIR/store/target.dat"
ln -s store/target.dat "$DIR/link.dat"
expect 0 "pack through a symlink" "$TOOL" pack "$DIR/good.txt" "$DIR/link.dat"
[ -L "$DIR/link.dat" ] || fail "pack replaced the symlink"
cmp -s "$DIR/good.dat" "$DIR/store/target.dat" || fail "pack did not write where the link points"

# A write past a file-size limit fails in order (no signal ends the tool)
# and leaves the old pack and nothing else.
for i in $(seq 20); do cat "$DIR/good.txt"; done > "$DIR/big.txt"
mkdir "$DIR/limited"
cp "$DIR/good.dat" "$DIR/limited/keep.dat"
(ulimit -f 1; "$TOOL" pack "$DIR/big.txt" "$DIR/limited/keep.dat") >"$DIR/out" 2>"$DIR/err"
got=$?
[ "$got" = 1 ] || fail "pack under a file-size limit: exit $got, expected 1"
contains err "cannot write $DIR/limited/keep.dat: File too large" "pack under a file-size limit"
cmp -s "$DIR/good.dat" "$DIR/limited/keep.dat" || fail "a failed pack changed the old file"
[ "$(ls -A "$DIR/limited")" = keep.dat ] || fail "a failed pack left: $(ls -A "$DIR/limited")"

# Every exit status met above is one that --help explains.
"$TOOL" --help >"$DIR/help"
for code in $SEEN; do
    grep -q "^  $code  [a-z]" "$DIR/help" || fail "--help does not explain exit status $code"
done
for code in 0 1 2 3 4; do
    case "$SEEN" in *" $code "*) ;; *) fail "no case above ends with exit status $code" ;; esac
done

exit $FAILED
