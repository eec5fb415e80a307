#!/usr/bin/env bash
# Sets up and builds, then runs the level-pack tool with the given arguments,
# for example: scripts/tumbla-levels.sh solve build/tumbla/levels/levels.dat 3
set -euo pipefail
cd "$(dirname "$0")/.."
SETUP_PACKAGES=play SETUP_TARGETS="tumbla-levels tumbla_level_packs" bash scripts/setup.sh build >/dev/null
exec build/tools/levels/tumbla-levels "$@"
