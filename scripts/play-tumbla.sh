#!/usr/bin/env bash
# Sets up, builds and starts Tumbla from the build tree; with --handheld the
# handheld build (full screen) instead of the desktop one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build/tumbla
[ "${1:-}" = "--handheld" ] && folder=build/tumbla-handheld
bash scripts/setup.sh build
if [ -x "$folder/tumbla" ]; then
  cd "$folder" && exec ./tumbla
else
  echo "Tumbla is not part of this build yet; everything else was built in build/."
fi
