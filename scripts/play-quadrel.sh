#!/usr/bin/env bash
# Sets up, builds and starts Quadrel from the build tree; the arguments go to
# the game (--window, --help, ...).
# Usage: scripts/play-quadrel.sh [GAME OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what building and playing needs, and only the program with its content
# (scripts/test.sh installs and builds the rest).
SETUP_PACKAGES=play SETUP_TARGETS=quadrel bash scripts/setup.sh build
cd build/quadrel && exec ./quadrel "$@"
