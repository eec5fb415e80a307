#!/usr/bin/env bash
# Sets up, builds and starts Tumbla from the build tree; with --handheld the
# handheld build (full screen) instead of the desktop one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build/tumbla
target=tumbla
if [ "${1:-}" = "--handheld" ]; then
  folder=build/tumbla-handheld
  target=tumbla_handheld
fi
# Only the program with its content (the suite is built by scripts/test.sh).
SETUP_TARGETS=$target bash scripts/setup.sh build
cd "$folder" && exec ./tumbla
