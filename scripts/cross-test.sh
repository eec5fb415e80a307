#!/usr/bin/env bash
# Cross-builds both games for the handheld's CPU and runs the test suite, all
# but the tests that need an X server, with the ARM programs under qemu-user.
# Usage: scripts/cross-test.sh armhf [BUILD_DIR]      (BUILD_DIR: build-armhf)
#
# It installs the cross compiler and qemu-user on this machine, but no
# package of the other architecture: Debian's armhf libraries are unpacked
# into a sysroot, BUILD_DIR/sysroot, made on the first run and kept after
# (remove it to take newer packages). Installing the armhf -dev packages
# system-wide would replace the build machine's own SDL headers.
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
  armhf) triplet=arm-linux-gnueabihf qemu=qemu-arm ;;
  *) echo "Usage: scripts/cross-test.sh armhf [BUILD_DIR]" >&2; exit 2 ;;
esac
BUILD_DIR=${2:-build-$arch}
jobs=${JOBS:-$(nproc)}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
start=$SECONDS

# What the native build needs (the level-pack tool is built for this machine
# too, to make the packs during the build), then the cross tools.
SETUP_NO_BUILD=1 bash scripts/setup.sh
CROSS_PACKAGES=("g++-$triplet" qemu-user dpkg-dev devscripts)
missing=()
for p in "${CROSS_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The sysroot's packages are downloaded through apt, which needs the other
# architecture in its lists for that. It is added only while the downloads
# run, and taken away again at the end when it was not there before.
added_arch=""
forget_arch() {
  if [ -n "$added_arch" ]; then
    echo "Taking the $arch architecture out of apt again"
    $SUDO dpkg --remove-architecture "$arch" && $SUDO apt-get update -qq || true
    added_arch=""
  fi
}
trap forget_arch EXIT
need_arch() {
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "Adding the $arch architecture to apt for the downloads (nothing of it is installed;"
    echo "it is taken out again at the end)"
    $SUDO dpkg --add-architecture "$arch"
    added_arch=1
    $SUDO apt-get update
  elif ! apt-cache show "libc6:$arch" >/dev/null 2>&1; then
    $SUDO apt-get update
  fi
}

# The libraries the games and the tests link against, with their headers.
SYSROOT_PACKAGES=(
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libx11-dev libgtest-dev libc6-dev
)

# deps_of PACKAGE...: the direct dependencies, the first choice of each
# alternative, and for a virtual package its first provider.
deps_of() {
  apt-cache depends --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "$@" |
    awk '
      /^[^ ]/ { skip = 0; provider = 0; next }
      /^ [ |](Pre)?Depends: / {
        alt = substr($0, 2, 1) == "|"; name = $2
        if (skip) { skip = alt; next }
        skip = alt; provider = 0
        if (name ~ /^</) provider = 1; else print name
        next
      }
      /^    [^ ]/ { if (provider) { print $1; provider = 0 } }'
}

# closure PACKAGE...: the packages with everything they depend on, of this
# architecture; of the architecture-independent ones only the -dev packages
# (headers), not the build machine's tools or data.
closure() {
  local seen=" " p
  local todo=("$@")
  for p in "$@"; do seen+="$p "; done
  while [ ${#todo[@]} -gt 0 ]; do
    local next=()
    for p in $(deps_of "${todo[@]}" | sort -u); do
      case "$p" in *:"$arch" | *-dev) ;; *) continue ;; esac
      case "$seen" in *" $p "*) continue ;; esac
      seen+="$p "
      next+=("$p")
    done
    todo=("${next[@]}")
  done
  tr ' ' '\n' <<<"$seen" | grep -v '^$' | sort
}

mkdir -p "$BUILD_DIR"
SYSROOT=$(cd "$BUILD_DIR" && pwd)/sysroot
wanted=$(printf "%s:$arch\n" "${SYSROOT_PACKAGES[@]}")
if [ -f "$SYSROOT/.packages" ] && [ "$(cat "$SYSROOT/.packages")" = "$wanted" ]; then
  echo "=== sysroot $SYSROOT (kept from an earlier run) ==="
else
  echo "=== making the sysroot $SYSROOT ==="
  need_arch
  rm -rf "$SYSROOT" "$SYSROOT.debs"
  mkdir -p "$SYSROOT" "$SYSROOT.debs"
  mapfile -t packages < <(closure "${SYSROOT_PACKAGES[@]/%/:$arch}")
  echo "${#packages[@]} packages"
  (cd "$SYSROOT.debs" && apt-get download -q "${packages[@]}" >download.log 2>&1) || {
    tail -20 "$SYSROOT.debs/download.log"; exit 1; }
  for deb in "$SYSROOT.debs"/*.deb; do dpkg-deb -x "$deb" "$SYSROOT"; done
  # Absolute links point into the sysroot, not at the build machine's files.
  find "$SYSROOT" -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$SYSROOT$(readlink "$link")")" "$link"
  done
  rm -rf "$SYSROOT.debs"
  echo "$wanted" >"$SYSROOT/.packages"
fi
forget_arch
echo "=== sysroot ready after $((SECONDS - start)) s ==="

# The distribution's flags for that architecture, hardening and all, as a
# package build of it would use them.
flags() { DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
echo "=== $arch build ($BUILD_DIR) ==="
cmake -S . -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$arch.cmake" -DGAMES_SYSROOT="$SYSROOT" \
  -DGAMES_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$BUILD_DIR" -j "$jobs"
echo "=== built after $((SECONDS - start)) s ==="

# PIE, stack protector, fortify, relro and bindnow; control-flow protection
# exists only on x86. (The distribution gives this architecture no
# stack-clash protection either; the check reports that as unknown.)
echo "=== hardening of the $arch programs ==="
for program in "$BUILD_DIR/tumbla-handheld/tumbla" "$BUILD_DIR/tumbla/tumbla" "$BUILD_DIR/quadrel/quadrel"; do
  hardening-check --nocfprotection "$program" || status_hardening=1
done
[ -z "${status_hardening:-}" ] || { echo "=== a program lacks a hardening feature ==="; exit 1; }

echo "=== $arch tests under $qemu (all but the X server's) ==="
status=0
(cd "$BUILD_DIR" && ctest -j "$jobs" -LE e2e --output-on-failure --timeout 600) || status=1
echo "=== done after $((SECONDS - start)) s ==="
exit $status
