#!/usr/bin/env bash
# Sets up, builds and starts Quadrel from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only the program with its content (the suite is built by scripts/test.sh).
SETUP_TARGETS=quadrel bash scripts/setup.sh build
cd build/quadrel && exec ./quadrel
