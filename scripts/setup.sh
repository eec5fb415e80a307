#!/usr/bin/env bash
# Installs what building and testing the games needs (Debian 12), then
# configures and builds. Usage: scripts/setup.sh [BUILD_DIR [CMAKE_ARGS...]]
# With SETUP_PACKAGES=play it installs only what building and playing needs
# (the play scripts); with SETUP_NO_BUILD=1 it only installs the packages;
# SETUP_TARGETS="A B" builds only those targets (and what they need), JOBS=N
# with N jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and playing the games needs; the tests, benchmarks and
# content checks need the rest as well.
PLAY_PACKAGES=(
  g++ cmake make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libx11-dev
)
TEST_PACKAGES=(
  libgtest-dev libpng-dev
  libsdl1.2-compat
  xvfb xdotool imagemagick x11-utils sox desktop-file-utils appstream man-db python3-numpy python3-pil strace valgrind
  clang-14 libclang-rt-14-dev clang-format
)
PACKAGES=("${PLAY_PACKAGES[@]}")
[ "${SETUP_PACKAGES:-all}" = play ] || PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  # Another package tool (an update running in the background, say) may hold
  # the package lock: wait for it up to five minutes.
  lock_wait=(-o DPkg::Lock::Timeout=300)
  apt_failed() {
    echo "setup: apt-get could not $1; if another package tool is running, let it finish and run this again" >&2
    exit 1
  }
  $SUDO apt-get "${lock_wait[@]}" update || apt_failed "read the package lists"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y --no-install-recommends \
    "${missing[@]}" || apt_failed "install ${missing[*]}"
fi

[ "${SETUP_NO_BUILD:-0}" = 1 ] && exit 0

BUILD_DIR=${1:-build}
shift || true
cmake -S . -B "$BUILD_DIR" "$@"
targets=()
for t in ${SETUP_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" "${targets[@]}"
