#!/usr/bin/env bash
# Builds the Debian packages of both games (tumbla, tumbla-data, quadrel,
# quadrel-data) from a clean copy of the tree with dpkg-buildpackage, runs
# lintian on them and prints what it says. Installs the packaging tools and
# the build dependencies first (Debian 12, as root or with sudo).
# Usage: scripts/build-deb.sh [OUT_DIR]   (default: build-deb/)
# Exit status: 0 when the packages are built and lintian reports nothing but
# the known spelling of the programs' start-up lines; 1 otherwise.
# Then the package's own test (debian/tests) runs on the installed packages in
# a fresh Debian 12 root made with debootstrap (a few minutes; needs root and
# the package mirror; DEB_NO_AUTOPKGTEST=1 leaves it out).
# DEB_JOBS sets the build's parallel jobs (default: all processors);
# DEB_BUILD_OPTIONS is passed on (nocheck: no tests).
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$(pwd)
OUT=$(realpath -m "${1:-build-deb}")

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
TOOLS=(dpkg-dev debhelper fakeroot lintian autopkgtest debootstrap)
missing=()
for p in "${TOOLS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
# The build dependencies that debian/control names and are not installed.
# (dpkg-checkbuilddeps fails when some are missing: that is its answer, not
# an error of this script.)
unmet=$(dpkg-checkbuilddeps 2>&1 || true)
needs=$(echo "$unmet" | sed -n 's/.*Unmet build dependencies: //p' |
        sed 's/([^)]*)//g; s/<[^>]*>//g; s/|[^ ]*//g')
if [ -n "$needs" ]; then
  echo "Installing build dependencies: $needs"
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $needs
fi

# A clean tree: the files git knows (as they are now), nothing of any build.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/games-deb.XXXXXX")
trap '$SUDO rm -rf "$WORK"' EXIT
mkdir "$WORK/tumbla-quadrel"
if git -C "$SRC" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$SRC" ls-files -z --cached --others --exclude-standard |
    (cd "$SRC" && xargs -0 -I{} sh -c '[ -e "$1" ] && printf "%s\0" "$1"' _ {}) |
    tar -C "$SRC" --null -T - -cf - | tar -C "$WORK/tumbla-quadrel" -xf -
else
  tar -C "$SRC" --exclude='./build*' -cf - . | tar -C "$WORK/tumbla-quadrel" -xf -
fi

echo "=== dpkg-buildpackage -us -uc in $WORK/tumbla-quadrel ==="
start=$(date +%s)
(cd "$WORK/tumbla-quadrel" &&
  DEB_BUILD_OPTIONS="parallel=${DEB_JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc) \
  >"$WORK/build.log" 2>&1 || {
    tail -60 "$WORK/build.log"
    mkdir -p "$OUT" && cp "$WORK/build.log" "$OUT/build.log"
    echo "=== the package build FAILED (its whole log: $OUT/build.log) ==="
    exit 1
  }
echo "built in $(( $(date +%s) - start )) s"
grep -E "tests passed|tests failed" "$WORK/build.log" || true

mkdir -p "$OUT"
rm -f "$OUT"/*.deb "$OUT"/*.changes "$OUT"/*.buildinfo "$OUT"/*.dsc "$OUT"/*.tar.*
cp "$WORK"/*.deb "$WORK"/*.changes "$WORK"/*.buildinfo "$WORK"/*.dsc "$WORK"/*.tar.* "$OUT"/
cp "$WORK/build.log" "$OUT/build.log"
echo "=== packages in $OUT ==="
(cd "$OUT" && ls -l ./*.deb)

echo "=== lintian ==="
lintian --info --display-info --pedantic "$OUT"/*.changes >"$OUT/lintian.txt" 2>&1 || true
cat "$OUT/lintian.txt"
# The start-up lines keep their fixed spelling ("Succesfully"): the packages
# override that tag. Any tag lintian still shows is a fault of the packages.
unexpected=$(grep -E '^[EWIPX]: ' "$OUT/lintian.txt" || true)
if [ -n "$unexpected" ]; then
  echo "=== lintian: $(echo "$unexpected" | wc -l) tags ==="
  exit 1
fi
echo "=== lintian: no tag but the overridden spelling of the start-up lines ==="

[ "${DEB_NO_AUTOPKGTEST:-0}" = 1 ] && exit 0
echo "=== autopkgtest in a fresh Debian 12 root ==="
$SUDO debootstrap --variant=minbase bookworm "$WORK/root" >"$WORK/debootstrap.log" 2>&1 ||
  { tail -20 "$WORK/debootstrap.log"; echo "=== debootstrap FAILED ==="; exit 1; }
debs=()
for deb in "$OUT"/*.deb; do
  case "$deb" in *-dbgsym_*) ;; *) debs+=("$deb") ;; esac
done
$SUDO autopkgtest "${debs[@]}" "$WORK/tumbla-quadrel" -- chroot "$WORK/root" >"$OUT/autopkgtest.log" 2>&1 ||
  { tail -40 "$OUT/autopkgtest.log"; echo "=== autopkgtest FAILED ==="; exit 1; }
sed -n '/@@@@ summary/,$p' "$OUT/autopkgtest.log" | head -n 5
echo "=== autopkgtest passed ==="
