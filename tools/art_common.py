"""What the two picture generators (tumbla_art.py, quadrel_art.py) share:
the fonts, colour mixing, the 16-bit key colour, saving, and one command
line for both:

    /usr/bin/python3 tools/GAME_art.py [--out DIR] [--only SKIN] [--quiet]
    /usr/bin/python3 tools/GAME_art.py --check [--out DIR]

--out is the repository root to write into (default: this checkout).
--check draws everything into a temporary folder and compares it with the
pictures under --out; it prints one line per problem and exits with 1 when
there is any: a picture that differs from what the script draws, one the
script draws but that is not committed, a committed file in a folder the
script owns that it does not draw, and whatever the game's own checks of
sizes, kinds and layouts find.
"""

import argparse
import filecmp
import os
import tempfile

import numpy as np
from PIL import Image, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_REGULAR = FONT_DIR + "DejaVuSans.ttf"
FONT_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"

MAGENTA = (255, 0, 255)

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# ----------------------------------------------------------------------------
# Fonts

_fonts = {}


def font(size, bold=False):
    """DejaVu Sans (the games' own font.ttf) at size pixels, cached."""
    key = (size, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_BOLD if bold else FONT_REGULAR, size)
    return _fonts[key]


# ----------------------------------------------------------------------------
# Colours

def mix(a, b, t):
    """a + (b - a) t in floating point; a, b colours or HxWx3 arrays, t a
    number or an HxW array."""
    a = np.asarray(a, np.float32)
    b = np.asarray(b, np.float32)
    t = np.asarray(t, np.float32)
    if t.ndim == 2:
        t = t[..., None]
    return a + (b - a) * t


def lighten(c, t):
    return tuple(float(v + (255 - v) * t) for v in c)


def darken(c, t):
    return tuple(float(v * (1 - t)) for v in c)


def rgb8(c):
    """A colour as the tuple of 8-bit integers PIL draws with."""
    return tuple(int(round(float(v))) for v in c[:3])


def lands_on_key(rgb):
    """Where an HxWx3 array of 8-bit colours shows as the key colour on the
    games' 16-bit (5-6-5) screens, exact magenta included."""
    a = np.asarray(rgb).astype(np.int32)
    return ((a[..., 0] >> 3) == 31) & ((a[..., 1] >> 2) == 0) & ((a[..., 2] >> 3) == 31)


def is_magenta(rgb):
    a = np.asarray(rgb).astype(np.int32)
    return (a[..., :3] == MAGENTA).all(axis=-1)


# ----------------------------------------------------------------------------
# Saving

def save_png(path, image):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=True)


# ----------------------------------------------------------------------------
# Checking the committed pictures

def compare_trees(drawn_root, root, owned):
    """Problems between a fresh drawing (drawn_root) and the checkout (root).
    owned: folders (relative to the root) whose every file the script draws."""
    problems = []
    drawn = set()
    for dirpath, _, files in os.walk(drawn_root):
        for fname in files:
            rel = os.path.relpath(os.path.join(dirpath, fname), drawn_root)
            drawn.add(rel)
            kept = os.path.join(root, rel)
            if not os.path.exists(kept):
                problems.append("%s is not committed" % rel)
            elif not filecmp.cmp(os.path.join(drawn_root, rel), kept, shallow=False):
                problems.append("%s differs from what the script draws" % rel)
    for folder in owned:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for fname in files:
                rel = os.path.relpath(os.path.join(dirpath, fname), root)
                if rel not in drawn:
                    problems.append("%s is not drawn by the script" % rel)
    return sorted(problems)


def check(root, draw, validate=None, owned=()):
    """All problems of the pictures under root: the game's own checks first,
    then the comparison with a fresh drawing."""
    problems = list(validate(root)) if validate else []
    with tempfile.TemporaryDirectory() as tmp:
        draw(tmp, None, True)
        problems += compare_trees(tmp, root, owned)
    return problems


def main(argv, game, draw, skins, validate=None, owned=(), description=None):
    """The command line of a generator. draw(out_root, only_skin_or_None,
    quiet) writes the pictures; validate(root) answers a list of problems."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--out", default=REPOSITORY,
                    help="repository root to write into or to check (default: this checkout)")
    ap.add_argument("--check", action="store_true",
                    help="compare the pictures under --out with what the script draws")
    ap.add_argument("--only", choices=sorted(skins), help="draw one skin only")
    ap.add_argument("--quiet", action="store_true", help="print nothing while drawing")
    args = ap.parse_args(argv)
    if args.check:
        if args.only:
            ap.error("--check looks at every skin; it takes no --only")
        problems = check(args.out, draw, validate, owned)
        for p in problems:
            print(p)
        print("%s pictures: %s" % (game, "%d problems" % len(problems) if problems else "ok"))
        return 1 if problems else 0
    draw(args.out, args.only, args.quiet)
    return 0


def open_rgb(path):
    """A committed picture as (PIL image, HxWxC uint8 array)."""
    im = Image.open(path)
    im.load()
    return im, np.asarray(im)
