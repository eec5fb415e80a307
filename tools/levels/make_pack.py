#!/usr/bin/python3
"""Writes Tumbla's built-in pack, tumbla/levels/levels.txt, from the frames
and block counts below with the level designer. Deterministic: the same
designer and this file give the same levels.

    /usr/bin/python3 tools/levels/make_pack.py build/tools-build/levels/tumbla-levels-designer

With --check as a second argument nothing is written: the script fails when
the committed levels.txt is not what it would write.
"""
import concurrent.futures
import os
import subprocess
import sys

DESIGNER = None

# Frames: '#' walls, '.' empty; blocks are placed inside the walls.
FRAMES = {
    "room": """
..........
..........
..........
..######..
..#....#..
..#....#..
..#....#..
..#....#..
..######..
..........
..........
..........""",
    "hall": """
..........
.########.
.#......#.
.#......#.
.#......#.
.#......#.
.#......#.
.#......#.
.#......#.
.#......#.
.########.
..........""",
    "pillars": """
..........
.########.
.#......#.
.#......#.
.#..##..#.
.#......#.
.#......#.
.#..##..#.
.#......#.
.#......#.
.########.
..........""",
    "cross": """
..........
...####...
...#..#...
...#..#...
####..####
#........#
#........#
####..####
...#..#...
...#..#...
...####...
..........""",
    "diamond": """
....##....
...#..#...
..#....#..
.#......#.
#........#
#........#
#........#
#........#
.#......#.
..#....#..
...#..#...
....##....""",
    "hourglass": """
##########
#........#
#........#
.#......#.
..#....#..
...#..#...
...#..#...
..#....#..
.#......#.
#........#
#........#
##########""",
    "two rooms": """
..........
##########
#....#...#
#....#...#
#........#
#....#...#
###.####.#
#........#
#...#....#
#...#....#
##########
..........""",
    "ring": """
..........
.########.
.#......#.
.#......#.
.#..##..#.
.#.####.#.
.#.####.#.
.#..##..#.
.#......#.
.#......#.
.########.
..........""",
    "castle": """
..........
.#.#..#.#.
.########.
.#......#.
.#.#..#.#.
.#......#.
.#......#.
.#.#..#.#.
.#......#.
.##....##.
..######..
..........""",
    "heart": """
..........
.###..###.
#...##...#
#........#
#........#
#........#
.#......#.
..#....#..
...#..#...
....##....
..........
..........""",
    "stairs": """
##########
#........#
#........#
#####....#
#........#
#........#
#######..#
#........#
#........#
#.......##
#......###
##########""",
    "window": """
##########
#....#...#
#....#...#
#....#...#
#........#
###.##.###
#........#
#...#....#
#...#....#
#...#....#
##########
..........""",
    "corridors": """
##########
#........#
#.######.#
#........#
######.###
#........#
#.##.###.#
#........#
###.######
#........#
##########
..........""",
    "field": """
##########
#........#
#........#
#........#
#........#
#........#
#........#
#........#
#........#
#........#
#........#
##########""",
    "grid": """
##########
#........#
#.#.#.#..#
#........#
#..#.#.#.#
#........#
#.#.#.#..#
#........#
#..#.#.#.#
#........#
#........#
##########""",
    "spiral": """
##########
#........#
#.######.#
#.#....#.#
#.#.##.#.#
#.#.#..#.#
#.#.#.##.#
#.#......#
#.########
#........#
##########
..........""",
}

# (title, frame, colours 1 2 3, stones, fewest tilts, seed), easiest first.
LEVELS = [
    ("First tilt", "room", (2, 0, 0), 0, 2, 1),
    ("Two by two", "room", (2, 2, 0), 0, 2, 2),
    ("The long hall", "hall", (3, 0, 0), 0, 2, 3),
    ("Around the pillar", "pillars", (2, 2, 0), 0, 3, 4),
    ("Crossroads", "cross", (2, 2, 0), 0, 3, 5),
    ("A stone in the way", "room", (2, 2, 0), 1, 3, 6),
    ("Diamond", "diamond", (2, 2, 2), 0, 4, 7),
    ("Open field", "field", (2, 2, 2), 0, 4, 8),
    ("Two rooms", "two rooms", (2, 2, 0), 1, 4, 9),
    ("Rough diamond", "diamond", (2, 2, 0), 1, 5, 10),
    ("Stones in the hall", "hall", (2, 2, 2), 1, 5, 11),
    ("Heart", "heart", (2, 2, 2), 0, 5, 12),
    ("Stairs", "stairs", (2, 3, 2), 0, 6, 13),
    ("Window", "window", (2, 2, 2), 1, 6, 14),
    ("Corridors", "corridors", (2, 2, 0), 0, 6, 15),
    ("Wide open", "field", (2, 2, 2), 2, 7, 16),
    ("Grid", "grid", (3, 2, 2), 0, 7, 17),
    ("Pillars again", "pillars", (3, 3, 2), 1, 7, 18),
    ("Spiral", "spiral", (2, 2, 0), 0, 8, 19),
    ("Ring", "ring", (3, 2, 2), 1, 8, 20),
    ("Castle", "castle", (3, 3, 2), 1, 8, 21),
    ("Hourglass", "hourglass", (3, 3, 2), 1, 9, 22),
    ("Next door", "two rooms", (3, 2, 2), 1, 9, 23),
    ("Four panes", "window", (3, 3, 2), 1, 9, 24),
    ("Broken heart", "heart", (3, 3, 2), 1, 9, 25),
    ("Down the stairs", "stairs", (3, 3, 2), 1, 10, 26),
    ("Checkerboard", "grid", (3, 3, 2), 1, 10, 27),
    ("Sand in the glass", "hourglass", (3, 3, 2), 1, 10, 28),
    ("Coil", "spiral", (2, 2, 2), 1, 10, 29),
    ("Columns", "pillars", (3, 3, 2), 2, 11, 30),
    ("Keep", "castle", (3, 3, 3), 1, 11, 31),
    ("Inner ring", "ring", (3, 3, 2), 2, 11, 32),
    ("Through the door", "two rooms", (3, 3, 2), 1, 11, 33),
    ("Shutters", "window", (3, 3, 3), 2, 12, 34),
    ("Heartache", "heart", (3, 3, 2), 1, 12, 35),
    ("Long way down", "stairs", (3, 3, 3), 2, 12, 36),
    ("Lattice", "grid", (3, 3, 3), 1, 12, 37),
    ("Whirlpool", "spiral", (3, 3, 2), 1, 13, 38),
    ("Siege", "castle", (3, 3, 2), 2, 13, 39),
    ("Ring of stones", "ring", (3, 3, 3), 2, 13, 40),
    ("Stone forest", "pillars", (3, 3, 3), 2, 14, 41),
    ("Last light", "two rooms", (3, 3, 3), 2, 15, 42),
]

HEADER = """; Tumbla's built-in level pack, made by tools/levels/make_pack.py with the
; level designer (do not edit by hand; change the script and run it again).
; One level after another: the tilt budget, then 12 rows of 10 cells:
; '.' empty, 1 2 3 the colours, 4 the sliding stone, # a wall.
"""


def design(level):
    """The designer's level text for one entry; further seeds when one fails."""
    title, frame, colours, stones, tilts, seed = level
    for attempt in range(6):
        args = [DESIGNER, "--colours", *map(str, colours), "--stones", str(stones),
                "--tilts", str(tilts), str(tilts), "--seed", str(seed + 1000 * attempt)]
        if stones:
            args.append("--stones-matter")
        result = subprocess.run(args, input=FRAMES[frame].strip() + "\n", capture_output=True,
                                text=True)
        if result.returncode == 0:
            return result.stdout
    sys.exit("no level found for %s" % title)


def main():
    global DESIGNER
    DESIGNER = sys.argv[1]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tumbla", "levels",
                       "levels.txt")
    with concurrent.futures.ProcessPoolExecutor(max_workers=8) as pool:
        designed = list(pool.map(design, LEVELS))
    text = HEADER
    for number, (level, body) in enumerate(zip(LEVELS, designed), 1):
        text += "\n; %d. %s\n%s" % (number, level[0], body)
        if len(sys.argv) <= 2:
            print("level %d (%s): %s" % (number, level[0], body.splitlines()[0]))
    if len(sys.argv) > 2 and sys.argv[2] == "--check":
        with open(os.path.normpath(out)) as f:
            if f.read() != text:
                sys.exit("tumbla/levels/levels.txt is not what make_pack.py makes; run it again")
        return
    with open(os.path.normpath(out), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
