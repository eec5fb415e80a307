#!/usr/bin/env bash
# Installs what building and testing the games needs (Debian 12), then
# configures and builds. Usage: scripts/setup.sh [BUILD_DIR [CMAKE_ARGS...]]
# With SETUP_NO_BUILD=1 it only installs the packages; SETUP_TARGETS="A B"
# builds only those targets (and what they need), JOBS=N with N jobs (default:
# one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libx11-dev libgtest-dev libpng-dev
  libsdl1.2-compat
  xvfb xdotool imagemagick x11-utils sox desktop-file-utils appstream man-db python3-numpy python3-pil strace valgrind
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

[ "${SETUP_NO_BUILD:-0}" = 1 ] && exit 0

BUILD_DIR=${1:-build}
shift || true
cmake -S . -B "$BUILD_DIR" "$@"
targets=()
for t in ${SETUP_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" "${targets[@]}"
