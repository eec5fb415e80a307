#!/usr/bin/python3
"""Writes Tumbla's shipped packs, tumbla/levels/levels.txt (the built-in
pack), tricky.txt and masters.txt, from the frames and block counts below
with the level designer. Deterministic: the same designer and this file give
the same levels.

    /usr/bin/python3 tools/levels/make_pack.py build/tools-build/levels/tumbla-levels-designer [PACK...]

Only the packs named (levels, tricky, masters) are written when some are
named. With --check nothing is written: the script fails when a committed
pack is not what it would write.
"""
import concurrent.futures
import functools
import os
import subprocess
import sys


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


# Frames of the harder packs: more walls inside, so the slides are long and
# the ways round are few.
FRAMES.update({
    "gallery": """
##########
#........#
#.##..##.#
#........#
#........#
#.##..##.#
#........#
#........#
#.##..##.#
#........#
#........#
##########""",
    "comb": """
##########
#........#
#.#.#.#.##
#.#.#.#..#
#........#
#........#
##.#.#.#.#
#..#.#.#.#
#........#
#........#
#........#
##########""",
    "pockets": """
..........
.########.
.#......#.
##......##
#........#
##......##
.#......#.
##......##
#........#
##......##
.#......#.
.########.""",
    "zigzag": """
##########
#....#...#
#....#...#
#..#.....#
#..#.....#
#..####..#
#.....#..#
#.....#..#
#..#.....#
#..#..#..#
#.....#..#
##########""",
    "bays": """
##########
#...##...#
#........#
#........#
##......##
#........#
#........#
##......##
#........#
#........#
#...##...#
##########""",
    "shelves": """
##########
#........#
#.###....#
#........#
#....###.#
#........#
#.###....#
#........#
#....###.#
#........#
#........#
##########""",
    "maze": """
##########
#...#....#
#.#.#.##.#
#.#...#..#
#.###.#.##
#...#....#
###.#.##.#
#...#..#.#
#.###.##.#
#........#
#.#..#...#
##########""",
    "tower": """
...####...
...#..#...
...#..#...
..##..##..
..#....#..
..#....#..
.##....##.
.#......#.
.#......#.
##......##
#........#
##########""",
    "islands": """
##########
#........#
#.##..##.#
#.#....#.#
#...##...#
#...##...#
#.#....#.#
#.##..##.#
#........#
#........#
#........#
##########""",
    "fork": """
##########
#........#
#........#
#..#..#..#
#..#..#..#
#..#..#..#
#..#..#..#
#........#
#........#
#.######.#
#........#
##########""",
    "chambers": """
##########
#...#....#
#...#....#
#........#
###.####.#
#....#...#
#....#...#
#........#
#.####.###
#........#
#...#....#
##########""",
    "teeth": """
##########
#.#.#.#.##
#........#
#........#
#........#
#........#
#........#
#........#
#........#
#........#
##.#.#.#.#
##########""",
    "labyrinth": """
##########
#.....#..#
#.###.#.##
#.#......#
#.#.####.#
#...#....#
###.#.##.#
#.....#..#
#.#####..#
#...#....#
#.#...#..#
##########""",
    "checker": """
##########
#........#
#.#.#.#.##
#........#
##.#.#.#.#
#........#
#.#.#.#.##
#........#
##.#.#.#.#
#........#
#........#
##########""",
    "cells": """
##########
#..#..#..#
#........#
#..#..#..#
####..####
#........#
#........#
####..####
#..#..#..#
#........#
#..#..#..#
##########""",
    "serpent": """
##########
#........#
########.#
#........#
#.########
#........#
########.#
#........#
#.########
#........#
#........#
##########""",
})

# The harder packs: (title, frame, colours 1 2 3, stones, fewest tilts, seed,
# tilts to spare, what the level insists on, its idea). What it insists on:
# "push" (without the push after a removal it takes longer), "chain" (the way
# through holds a tilt that removes twice), "trap" (on the way through a
# wrong tilt leaves a lone block). Stones always matter.
TRICKY = [
    # Walls that shape the slide.
    ("Round the bend", "zigzag", (2, 2, 0), 0, 8, 101, 4, "", "two bent walls send the blocks round"),
    ("Shelves", "shelves", (3, 2, 0), 0, 8, 102, 4, "", "ledges hold blocks halfway down"),
    ("Zigzag", "zigzag", (2, 3, 0), 0, 9, 103, 4, "", "two bent walls send the blocks round"),
    ("Teeth", "teeth", (3, 3, 0), 0, 9, 104, 4, "", "the notches in the top and bottom catch blocks"),
    ("Gallery", "gallery", (3, 2, 0), 0, 10, 105, 4, "", "four pairs of posts split every slide"),
    ("Hall of posts", "gallery", (3, 3, 0), 0, 10, 106, 4, "", "a block stopped by a post waits for its partner"),
    # The sliding stone.
    ("A stone in the bend", "zigzag", (2, 2, 0), 1, 10, 107, 4, "", "the stone waits in the bend"),
    ("Millstone", "islands", (3, 2, 0), 1, 10, 108, 4, "", "the stone turns round the islands"),
    ("Stone in the comb", "comb", (3, 3, 0), 1, 11, 109, 4, "", "park the stone in a slot"),
    ("Doorstop", "chambers", (2, 3, 0), 1, 11, 110, 4, "", "the stone keeps a door shut"),
    ("Two stones", "gallery", (3, 3, 0), 2, 12, 111, 3, "", "two stones, two walls that move"),
    ("Rolling stones", "zigzag", (3, 3, 0), 2, 12, 112, 3, "", "the stones follow the bends too"),
    # The push after a removal.
    ("Follow through", "shelves", (3, 3, 0), 0, 12, 113, 3, "push", "a pair vanishes and the blocks behind slide on"),
    ("Knock-on", "shelves", (3, 3, 0), 1, 13, 114, 3, "push", "a gap opens, the stone runs into it"),
    ("Domino", "islands", (4, 3, 0), 0, 13, 115, 3, "push", "one removal lets the next pair meet"),
    ("Second wave", "shelves", (3, 3, 0), 0, 13, 116, 3, "push", "the push carries blocks off the ledges"),
    ("Aftershock", "maze", (3, 2, 0), 0, 14, 117, 3, "push", "in the maze the push is a free tilt"),
    # Chains of removals.
    ("Chain", "zigzag", (4, 3, 0), 0, 14, 118, 3, "chain", "one tilt, two removals"),
    ("Cascade", "shelves", (3, 4, 0), 1, 14, 119, 3, "chain", "blocks fall off a ledge into their partners"),
    ("Ripple", "checker", (2, 2, 2), 0, 15, 120, 3, "chain", "a removal among the pillars sets off another"),
    ("Landslide", "islands", (4, 4, 0), 1, 15, 121, 3, "chain", "the stone rides a chain round the islands"),
    ("Avalanche", "chambers", (4, 3, 0), 1, 15, 122, 3, "chain", "doors open one removal at a time"),
    # Three colours.
    ("Three's company", "islands", (2, 2, 2), 0, 15, 123, 3, "", "three colours, two of each"),
    ("Tricolour", "islands", (2, 2, 2), 1, 16, 124, 3, "", "three colours and a stone"),
    ("Traffic lights", "fork", (3, 2, 2), 0, 16, 125, 3, "", "one colour in each lane"),
    ("Paint box", "islands", (3, 3, 2), 1, 16, 126, 3, "", "colours mixed round the islands"),
    ("Prism", "maze", (2, 3, 2), 1, 17, 127, 3, "", "three colours through the maze"),
    ("Mosaic", "checker", (3, 3, 2), 0, 17, 128, 2, "", "eight blocks, three colours, many pillars"),
    # A lone block as the trap.
    ("Odd one out", "comb", (3, 3, 0), 0, 17, 129, 2, "trap", "threes must go together or one is left"),
    ("Left alone", "comb", (3, 3, 3), 0, 18, 130, 2, "trap", "every colour is a three"),
    ("Wallflower", "chambers", (3, 2, 3), 1, 18, 131, 2, "trap", "a pair too early strands the third"),
    ("Last of its kind", "labyrinth", (3, 3, 2), 0, 18, 132, 2, "trap", "a wrong turn leaves one behind"),
    ("Stranded", "serpent", (3, 3, 2), 0, 19, 133, 2, "trap", "one long corridor, no way back"),
    ("Castaway", "islands", (3, 3, 3), 1, 19, 134, 2, "trap", "gather each three before it meets"),
    # Everything at once.
    ("Crossing", "maze", (3, 3, 3), 2, 19, 135, 2, "chain", "two stones, three colours and a chain"),
    ("Quarry", "teeth", (3, 3, 3), 2, 19, 136, 2, "push", "stones and pushes in the notches"),
    ("Knot", "labyrinth", (3, 3, 3), 1, 20, 137, 2, "chain trap", "a chain that must not start too soon"),
    ("Workshop", "comb", (3, 3, 3), 2, 20, 138, 2, "push", "every slot has a use"),
    ("Clockwork", "checker", (3, 3, 3), 2, 20, 139, 2, "trap", "stones turning among the pillars"),
    ("Tricky to the end", "fork", (3, 3, 3), 2, 20, 140, 2, "push chain", "all of it in three lanes"),
]

MASTERS = [
    # Walls that shape the slide.
    ("Long corridors", "serpent", (2, 2, 0), 0, 14, 201, 3, "", "one winding corridor"),
    ("The maze", "maze", (3, 2, 0), 0, 14, 202, 3, "", "walls everywhere, few ways round"),
    ("Labyrinth", "labyrinth", (2, 3, 0), 0, 15, 203, 3, "", "dead ends that hold a block"),
    ("Chessboard", "checker", (3, 3, 0), 0, 15, 204, 3, "", "pillars on every other cell"),
    ("Steps", "stairs", (3, 3, 0), 0, 16, 205, 3, "", "climb the stairs one step at a time"),
    ("Spiral staircase", "spiral", (3, 2, 0), 0, 16, 206, 3, "", "into the coil and out again"),
    # The sliding stone.
    ("Boulder", "maze", (3, 3, 0), 1, 16, 207, 3, "", "a stone that blocks the maze"),
    ("Cornerstone", "labyrinth", (3, 3, 0), 1, 17, 208, 3, "", "the stone must end in a corner"),
    ("Keystone", "serpent", (3, 2, 0), 1, 17, 209, 3, "", "the stone rides the corridor with the blocks"),
    ("Stepping stones", "checker", (3, 3, 0), 2, 18, 210, 3, "", "two stones among the pillars"),
    ("Gravel", "gallery", (3, 3, 0), 2, 18, 211, 2, "", "two stones that stop at the posts"),
    ("Rockfall", "grid", (3, 3, 0), 2, 18, 212, 2, "", "stones between the posts"),
    # The push after a removal.
    ("Momentum", "shelves", (3, 3, 0), 1, 19, 213, 2, "push", "the push carries a block off a ledge"),
    ("Shockwave", "comb", (4, 3, 0), 0, 19, 214, 2, "push", "removals in the slots push the row on"),
    ("Rebound", "fork", (3, 4, 0), 1, 20, 215, 2, "push", "a free slide after every removal"),
    ("Ricochet", "zigzag", (4, 3, 0), 1, 20, 216, 2, "push", "pushes round the bends"),
    ("Undertow", "fork", (3, 3, 2), 0, 20, 217, 2, "push", "after each removal the lane runs on"),
    # Chains of removals.
    ("Chain reaction", "maze", (4, 3, 0), 1, 21, 218, 2, "chain", "one removal frees the next pair"),
    ("Fuse", "zigzag", (3, 4, 0), 0, 21, 219, 2, "chain", "light the fuse at the right end of the bend"),
    ("Thunder", "teeth", (3, 2, 2), 1, 22, 220, 2, "chain", "a chain between the notches"),
    ("Rockslide", "maze", (2, 2, 2), 2, 22, 221, 2, "chain", "two stones ride a chain through the maze"),
    ("Wildfire", "chambers", (4, 3, 0), 1, 22, 222, 2, "chain", "a chain from room to room"),
    # Three colours.
    ("Spectrum", "serpent", (2, 2, 2), 0, 23, 223, 2, "", "three colours in one corridor"),
    ("Kaleidoscope", "checker", (3, 3, 2), 1, 23, 224, 2, "", "colours turning among the pillars"),
    ("Stained glass", "window", (3, 3, 3), 1, 24, 225, 2, "", "a colour for each pane"),
    ("Rainbow", "grid", (3, 3, 3), 1, 24, 226, 2, "", "nine blocks among the posts"),
    ("Harlequin", "comb", (3, 3, 2), 2, 25, 227, 2, "", "colours and stones in the slots"),
    ("Palette", "fork", (3, 3, 3), 1, 25, 228, 1, "", "three colours, three lanes"),
    # A lone block as the trap.
    ("Solitude", "labyrinth", (3, 3, 3), 0, 25, 229, 1, "trap", "every colour a three, every dead end a danger"),
    ("Orphan", "maze", (3, 3, 3), 1, 26, 230, 1, "trap", "a pair too soon leaves an orphan"),
    ("Outcast", "zigzag", (3, 3, 3), 2, 26, 231, 1, "trap", "the bends split the threes"),
    ("Hermit", "gallery", (3, 3, 3), 1, 27, 232, 1, "trap", "one block would rather be alone"),
    ("Exile", "islands", (3, 3, 3), 2, 27, 233, 1, "trap", "keep each three together round the islands"),
    ("Marooned", "shelves", (3, 3, 3), 2, 28, 234, 1, "trap", "a block left on a ledge is lost"),
    # Everything at once.
    ("Grand tour", "gallery", (3, 3, 3), 2, 28, 235, 1, "chain", "every post of the gallery"),
    ("Gauntlet", "checker", (3, 3, 3), 2, 28, 236, 1, "push trap", "pushes and traps among the pillars"),
    ("Citadel", "teeth", (4, 3, 3), 2, 29, 237, 1, "chain trap", "ten blocks between the battlements"),
    ("Master's maze", "maze", (3, 3, 3), 2, 29, 238, 1, "push", "the maze at its hardest"),
    ("The long night", "teeth", (3, 3, 3), 2, 30, 239, 1, "trap", "thirty tilts and not one to spare"),
    ("Masterpiece", "comb", (3, 3, 3), 2, 30, 240, 1, "chain trap", "all of it in the slots of the comb"),
]

HEADER = """; Tumbla's built-in level pack, made by tools/levels/make_pack.py with the
; level designer (do not edit by hand; change the script and run it again).
; One level after another: the tilt budget, then 12 rows of 10 cells:
; '.' empty, 1 2 3 the colours, 4 the sliding stone, # a wall.
"""

HARD_HEADER = """; Tumbla's level pack "%s": %s.
; Made by tools/levels/make_pack.py with the level designer (do not edit by
; hand; change the script and run it again). One level after another: the
; tilt budget, then 12 rows of 10 cells: '.' empty, 1 2 3 the colours, 4 the
; sliding stone, # a wall.
"""

# (pack name, header, levels)
PACKS = [
    ("levels", HEADER, LEVELS),
    ("tricky", HARD_HEADER % ("tricky", "for a player who has finished the built-in one"), TRICKY),
    ("masters", HARD_HEADER % ("masters", "the hardest, after tricky"), MASTERS),
]

ATTEMPTS = 6


def design(designer, level):
    """The designer's level text for one entry; further seeds when one fails."""
    title, frame, colours, stones, tilts, seed = level[:6]
    slack, teach = level[6:8] if len(level) > 6 else (0, "")
    for attempt in range(ATTEMPTS):
        args = [designer, "--colours", *map(str, colours), "--stones", str(stones),
                "--tilts", str(tilts), str(tilts), "--seed", str(seed + 1000 * attempt)]
        if stones:
            args.append("--stones-matter")
        if slack:
            args += ["--slack", str(slack)]
        args += ["--%s" % {"push": "push-matters"}.get(word, word) for word in teach.split()]
        result = subprocess.run(args, input=FRAMES[frame].strip() + "\n", capture_output=True,
                                text=True)
        if result.returncode == 0:
            return result.stdout
    sys.exit("no level found for %s" % title)


def pack_text(header, levels, designed):
    text = header
    for number, (level, body) in enumerate(zip(levels, designed), 1):
        text += "\n; %d. %s\n" % (number, level[0])
        if len(level) > 8:
            text += "; %s\n" % level[8]
        text += body
    return text


def main():
    designer = sys.argv[1]
    check = "--check" in sys.argv[2:]
    named = [a for a in sys.argv[2:] if a != "--check"]
    packs = [p for p in PACKS if not named or p[0] in named]
    if len(packs) != len(set(named)) and named:
        sys.exit("unknown pack among %s (use %s)" % (named, " ".join(p[0] for p in PACKS)))
    folder = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                           "tumbla", "levels"))
    entries = [(name, level) for name, _, levels in packs for level in levels]
    with concurrent.futures.ProcessPoolExecutor(max_workers=8) as pool:
        # The designer goes with each call, not through a global: workers need
        # not be forks of this process.
        designed = list(pool.map(functools.partial(design, designer),
                                 [level for _, level in entries]))
    failed = False
    for name, header, levels in packs:
        body = [d for (pack, _), d in zip(entries, designed) if pack == name]
        text = pack_text(header, levels, body)
        out = os.path.join(folder, name + ".txt")
        if check:
            with open(out) as f:
                if f.read() != text:
                    print("tumbla/levels/%s.txt is not what make_pack.py makes; run it again"
                          % name, file=sys.stderr)
                    failed = True
            continue
        for number, (level, lines) in enumerate(zip(levels, body), 1):
            print("%s %d (%s): %s" % (name, number, level[0], lines.splitlines()[0]))
        with open(out, "w") as f:
            f.write(text)
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
