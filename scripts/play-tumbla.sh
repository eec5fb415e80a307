#!/usr/bin/env bash
# Sets up, builds and starts Tumbla from the build tree; with --handheld the
# handheld build (full screen) instead of the desktop one. Every other
# argument goes to the game (--fullscreen, --help, ...).
# Usage: scripts/play-tumbla.sh [--handheld] [GAME OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build/tumbla
target=tumbla
if [ "${1:-}" = "--handheld" ]; then
  folder=build/tumbla-handheld
  target=tumbla_handheld
  shift
fi
# Only what building and playing needs, and only the program with its content
# (scripts/test.sh installs and builds the rest).
SETUP_PACKAGES=play SETUP_TARGETS=$target bash scripts/setup.sh build
cd "$folder" && exec ./tumbla "$@"
