#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (DESTDIR,
# prefix /usr), checks the layout, the desktop entries, the metainfo and the
# man pages, and starts each installed program in Xvfb from another working
# folder: the games must find their content in share/games/<game> of the
# same tree.
# Usage: test_install.sh BUILD_DIR
set -u
BUILD=$1
. "$E2E_LIB"

STAGE="$E2E_WORK/stage"
# What `cmake --install` runs, but with its list of installed files written
# here and not into the build folder: a player who installed the build with
# sudo, as the README says, left a manifest there that only root may write.
BUILD_ABS=$(cd "$BUILD" && pwd -P)
manifest_state() { ls -ld --time-style=full-iso "$BUILD_ABS/install_manifest.txt" 2>&1; }
MANIFEST_BEFORE=$(manifest_state)
sed "s|\"$BUILD_ABS/\${CMAKE_INSTALL_MANIFEST}\"|\"$E2E_WORK/\${CMAKE_INSTALL_MANIFEST}\"|" \
    "$BUILD_ABS/cmake_install.cmake" >"$E2E_WORK/cmake_install.cmake"
e2e_check "the install script's manifest goes into the test's folder" \
    grep -qF "\"$E2E_WORK/\${CMAKE_INSTALL_MANIFEST}\"" "$E2E_WORK/cmake_install.cmake"
DESTDIR="$STAGE" cmake -DCMAKE_INSTALL_PREFIX=/usr -P "$E2E_WORK/cmake_install.cmake" \
    >"$E2E_WORK/install.log" 2>&1 ||
    e2e_fail "installing failed: $(tail -5 "$E2E_WORK/install.log")"
e2e_check "the build folder's manifest is as it was" \
    [ "$(manifest_state)" = "$MANIFEST_BEFORE" ]

for f in usr/games/tumbla usr/games/tumbla-handheld usr/games/quadrel usr/games/tumbla-levels; do
    e2e_check "$f is an installed program" bash -c '[ -x "$1" ] && head -c 4 "$1" | grep -q ELF' _ "$STAGE/$f"
done
# Nothing but the programs in games/, and nothing in lib/: the content is
# the same on every architecture.
e2e_check "usr/games holds only the four programs" \
    [ "$(ls "$STAGE/usr/games" | tr '\n' ' ')" = "quadrel tumbla tumbla-handheld tumbla-levels " ]
e2e_check "nothing is installed in usr/lib" [ ! -e "$STAGE/usr/lib" ]
for f in usr/share/games/tumbla/graphics/background.png usr/share/games/tumbla/data/font.ttf \
         usr/share/games/tumbla/levels/levels.dat usr/share/games/tumbla/levels/tricky.dat \
         usr/share/games/tumbla/levels/masters.dat usr/share/games/tumbla/sound/select.wav \
         usr/share/games/tumbla/music/title.mod usr/share/games/tumbla/skins/candy/blocks.png \
         usr/share/games/quadrel/graphics/blocks.png usr/share/games/quadrel/data/font1.ttf \
         usr/share/games/quadrel/music/title.mod \
         usr/share/icons/hicolor/128x128/apps/tumbla.png usr/share/icons/hicolor/48x48/apps/quadrel.png \
         usr/share/man/man6/tumbla.6 usr/share/man/man6/quadrel.6 usr/share/man/man6/tumbla-levels.6 \
         usr/share/man/man6/tumbla-handheld.6; do
    e2e_check "$f is installed" [ -s "$STAGE/$f" ]
done
for f in "$STAGE"/usr/share/applications/*.desktop; do
    e2e_check "$(basename "$f") validates" desktop-file-validate "$f"
done
for f in "$STAGE"/usr/share/metainfo/*.metainfo.xml; do
    e2e_check "$(basename "$f") validates" appstreamcli validate --no-net "$f"
done
for f in "$STAGE"/usr/share/man/man6/*.6; do
    e2e_check "$(basename "$f") renders without warnings" \
        bash -c '[ -z "$(man -l --warnings=all "$1" 2>&1 >/dev/null)" ]' _ "$f"
done
e2e_check "the level tool runs from the install" "$STAGE/usr/games/tumbla-levels" --help

mkdir -p "$E2E_WORK/elsewhere"
e2e_start_x
# The first picture each game shows, as the screen shows it, and where.
LIB="$STAGE/usr/share/games"
first_picture() {  # first_picture GAME SHOT
    case $1 in
        tumbla) e2e_matches_picture "$2" "$LIB/tumbla/graphics/titlescreen.png" 0 0 10,10 790,470 400,40 ;;
        quadrel) # the intro moves on by the clock: any of its pictures, or the title
            # after it
            local pics="" n
            for n in 1 2 3; do pics+="$(e2e_doubled "$LIB/quadrel/graphics/intro$n.png") "; done
            e2e_matches_one_of "$2" "$pics" 80 0 2,2 320,240 637,477 2>/dev/null ||
                e2e_matches_picture "$2" "$(e2e_doubled "$LIB/quadrel/graphics/titlescreen.png")" 80 0 \
                    2,2 637,2 2,477 637,477 100,300 ;;
    esac
}
shows_first_picture() { first_picture "$2" "$1"; }
# The handheld program reads tumbla's content.
for program in tumbla tumbla-handheld quadrel; do
    game=${program%-handheld}
    Game=$(echo "${game:0:1}" | tr a-z A-Z)${game:1}
    e2e_start_program "$E2E_WORK/elsewhere" "$STAGE/usr/games/$program"
    e2e_check "installed $program loads its fonts" e2e_wait_output "Succesfully Loaded fonts"
    e2e_check "installed $program shows its window" e2e_wait_window "$Game"
    # Its first picture on the screen: everything is loaded by then.
    e2e_check "installed $program shows its first picture" \
        e2e_wait_screen "installed-$program" "$E2E_WAIT" shows_first_picture "$game"
    e2e_check "installed $program reports no missing file" bash -c '! grep -qi "could not\|failed\|missing" "$1"' _ "$E2E_OUT"
    e2e_stop_program || e2e_fail "$program did not end on SIGTERM"
    e2e_check "installed $program exits 0" [ "$E2E_EXIT" = 0 ]
done

# The package's own test of the installed programs (debian/tests), run here
# on the staged tree.
e2e_check "the autopkgtest passes on the staged install" \
    env GAMES_BINDIR="$STAGE/usr/games" GAMES_PACKS="$LIB/tumbla/levels" AUTOPKGTEST_TMP="$E2E_WORK/autopkgtest" \
    sh "$(dirname "$0")/../../debian/tests/smoke"
