#!/usr/bin/env bash
# Sets up, builds and starts Quadrel from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
if [ -x build/quadrel/quadrel ]; then
  cd build/quadrel && exec ./quadrel
else
  echo "Quadrel is not part of this build yet; everything else was built in build/."
fi
