#!/usr/bin/env bash
# The golden frames of both games: checks every screen's reviewed pictures
# (tests/golden/) on the classic SDL 1.2 and on SDL 1.2 over SDL2, or with
# --update first writes them anew from what the screens draw now.
# Usage: scripts/golden.sh [--update] [BUILD_DIR]
#
# After --update, look at every picture it lists before committing it: each
# changed frame leaves the picture it replaced (NAME.before.png) and the
# changed pixels in red (NAME.change.png) under BUILD_DIR/golden-diff/. A
# failed check leaves the frame drawn (NAME.actual.png) and its differences
# in red (NAME.diff.png) there.
set -uo pipefail
cd "$(dirname "$0")/.."

update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
dir=${1:-build}
jobs=4
COMPAT_DIR=/usr/lib/$(gcc -print-multiarch)/sdl12-compat

cmake -S . -B "$dir" -DGAMES_BUILD_TESTS=ON >/dev/null || exit 1
cmake --build "$dir" -j "$jobs" --target tumbla_tests tumbla_tests_handheld quadrel_tests || exit 1
if [ ! -e "$COMPAT_DIR/libSDL-1.2.so.0" ]; then
  echo "the SDL 1.2 compatibility library is missing ($COMPAT_DIR)"
  exit 1
fi

# The desktop programs write the pictures; the handheld Tumbla program is
# held to the same ones.
writers='^(Tumbla|Quadrel)/GoldenFrameTest\.'
everyone='^(handheld\.)?(Tumbla|Quadrel)/GoldenFrameTest\.'

frames() {  # frames classic|compat REGEX [VAR=VALUE...]
  local library=$1 regex=$2
  shift 2
  local env=("$@")
  [ "$library" = compat ] && env+=(LD_LIBRARY_PATH="$COMPAT_DIR" GAMES_EXPECT_SDL=compat)
  (cd "$dir" && env "${env[@]}" ctest -j "$jobs" --timeout 300 --output-on-failure -R "$regex")
}

if [ $update -eq 1 ]; then
  rm -rf "$dir/golden-diff"
  echo "=== writing the golden frames (classic SDL 1.2, then SDL 1.2 over SDL2) ==="
  frames classic "$writers" GAMES_GOLDEN_UPDATE=1 >/dev/null || exit 1
  frames compat "$writers" GAMES_GOLDEN_UPDATE=1 >/dev/null || exit 1
fi

check() {  # check classic|compat: the summary, or everything when a frame fails
  local log
  log=$(mktemp)
  if frames "$1" "$everyone" >"$log" 2>&1; then
    tail -n 3 "$log"
    rm -f "$log"
  else
    cat "$log"
    rm -f "$log"
    return 1
  fi
}

status=0
echo "=== golden frames on the classic SDL 1.2 ==="
check classic || status=1
echo "=== golden frames on SDL 1.2 over SDL2 ==="
check compat || status=1

if [ $update -eq 1 ]; then
  changed=$(git status --porcelain --untracked-files=all -- tests/golden)
  if [ -z "$changed" ]; then
    echo "No golden frame changed."
  else
    echo "Changed golden frames ($(echo "$changed" | wc -l)):"
    echo "$changed"
    if [ -d "$dir/golden-diff" ]; then
      echo "What each replaced picture was, and the change in red:"
      find "$dir/golden-diff" -name '*.before.png' -o -name '*.change.png' | sort
    fi
    echo
    echo "REMINDER: a regenerated frame accepts whatever the code draws now. Open every"
    echo "picture listed above and check it against what its screen must show before"
    echo "you commit it; undo a change you did not mean with: git checkout -- tests/golden"
  fi
fi
[ $status -eq 0 ] && echo "Golden frames match." || echo "Golden frames FAILED (pictures under $dir/golden-diff/)."
exit $status
