#!/usr/bin/env bash
# Sets up, builds and starts Tumbla from the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
if [ -x build/tumbla/tumbla ]; then
  cd build/tumbla && exec ./tumbla
else
  echo "Tumbla is not part of this build yet; everything else was built in build/."
fi
