#!/usr/bin/python3
"""Draws every picture of Quadrel: the default skin (quadrel/content/graphics),
the candy and neon skins (quadrel/content/skins/<name>, each with all 25
pictures in its own style) and the packaging icons.

    /usr/bin/python3 tools/quadrel_art.py [--out DIR] [--only SKIN]
    /usr/bin/python3 tools/quadrel_art.py --check   # committed files up to date?

(the command line is the one of tools/art_common.py, which both games'
generators share).

The game doubles each picture when it loads it, so everything here is drawn
at half size (a 320x240 screen). Small text is drawn hard-edged on that
pixel grid, so the doubled letters stay sharp. Kind "key" pictures use
magenta (255, 0, 255) where they are see-through and never anywhere else,
also not after the game's 16-bit conversion; kind "alpha" pictures carry a
real alpha channel; the rest are fully opaque. Output is deterministic: run
it again and nothing changes.
"""

import math
import os
import random
import sys

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import art_common
from art_common import MAGENTA, font

# Half-size geometry of the game screen (the game doubles it).
CELL = 23            # one block picture; 46 once doubled
BOARD_X = 5          # board origin: logical (10, 10)
BOARD_Y = 5
BOARD_CELLS = 10
BOARD_END = BOARD_X + CELL * BOARD_CELLS   # 235: logical 470, first pixel past
PANEL = (243, 4, 318, 236)                 # the panel beside the board

# Where the game writes "QUIT" (BigFont, DejaVu Sans 32 at logical (494, 360)):
# its letters cover logical x 495..570 and y 367..393, measured in the game's
# own frames; the stylus area is 495..579 x 361..399.
QUIT_INK = (495, 367, 570, 393)

# Menu items, half size: doubled they fill the hit rectangles of the menus.
TITLE_ITEM = (123, 32)    # 246x64 at (196, 146 + 64 i)
TYPE_ITEM = (208, 37)     # 416x74 at (136, 228 + 74 i); heading at (136, 154)
CREDITS_SIZE = (224, 144)  # 448x288 at (96, 152)
READY_SIZE = (148, 70)    # at (92, 170): centred on the board
GO_SIZE = (54, 70)        # at (186, 170)
TIMEOVER_SIZE = (194, 70)  # at (46, 170)
SCREEN = (320, 240)

# Every picture of a skin: half size and kind.
PICTURES = {
    "highscores.png": (SCREEN, "opaque"),
    "fixedtimer1.png": (TYPE_ITEM, "key"),
    "relativetimer1.png": (TYPE_ITEM, "key"),
    "fixedtimer2.png": (TYPE_ITEM, "key"),
    "relativetimer2.png": (TYPE_ITEM, "key"),
    "selectgame.png": (TYPE_ITEM, "key"),
    "credits.png": (CREDITS_SIZE, "key"),
    "titlescreen.png": (SCREEN, "key"),
    "play1.png": (TITLE_ITEM, "key"),
    "play2.png": (TITLE_ITEM, "key"),
    "quit1.png": (TITLE_ITEM, "key"),
    "quit2.png": (TITLE_ITEM, "key"),
    "credits2.png": (TITLE_ITEM, "key"),
    "credits1.png": (TITLE_ITEM, "key"),
    "highscores2.png": (TITLE_ITEM, "key"),
    "highscores1.png": (TITLE_ITEM, "key"),
    "intro1.png": (SCREEN, "opaque"),
    "intro2.png": (SCREEN, "opaque"),
    "intro3.png": (SCREEN, "opaque"),
    "timeover.png": (TIMEOVER_SIZE, "alpha"),
    "ready.png": (READY_SIZE, "alpha"),
    "go.png": (GO_SIZE, "alpha"),
    "cursor.png": ((CELL, CELL), "key"),
    "blocks.png": ((CELL * 7, CELL * 5), "key"),
    "background.png": (SCREEN, "opaque"),
}


# ---------------------------------------------------------------- colours

def rgb(c):
    return art_common.rgb8(c)


def mix(a, b, t):
    return rgb(art_common.mix(a, b, t))


def lighten(c, t):
    return rgb(art_common.lighten(c, t))


def darken(c, t):
    return rgb(art_common.darken(c, t))


def with_alpha(c, a=255):
    return rgb(c) + (a,)


# ---------------------------------------------------------------- image helpers


def vgradient(w, h, top, bottom):
    """Opaque RGBA image fading from the top to the bottom colour."""
    t = (np.arange(h, dtype=np.float32) / max(1, h - 1))[:, None].repeat(w, 1)
    a = np.clip(np.round(art_common.mix(top, bottom, t)), 0, 255).astype(np.uint8)
    return Image.fromarray(a, "RGB").convert("RGBA")


def supersample(w, h, scale, paint):
    """Runs paint(draw, s, img) on an RGBA canvas scale times larger and shrinks it."""
    big = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), scale, big)
    return big.resize((w, h), Image.BOX)


def to_key(img):
    """RGBA -> RGB with magenta wherever the picture is less than half covered."""
    a = np.asarray(img.convert("RGBA")).copy()
    solid = a[..., 3] >= 128
    # the game runs in 16 bits: a solid pixel that lands on the key colour
    # there would turn see-through too, so it is moved off it
    near = art_common.lands_on_key(a[..., :3]) & solid
    a[..., 1] = np.where(near, 8, a[..., 1])
    out = a[..., :3]
    out[~solid] = MAGENTA
    return Image.fromarray(out, "RGB")


def hard(mask, level=128):
    return mask.point(lambda v: 255 if v >= level else 0)


def rounded_mask(w, h, r, scale=4):
    m = Image.new("L", (w * scale, h * scale), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w * scale - 1, h * scale - 1),
                                        r * scale, fill=255)
    return hard(m.resize((w, h), Image.BOX))


def chamfer_mask(w, h, c):
    """Hard-edged rectangle with its corners cut by c pixels."""
    ys, xs = np.mgrid[0:h, 0:w]
    dx = np.minimum(xs, w - 1 - xs)
    dy = np.minimum(ys, h - 1 - ys)
    return Image.fromarray(np.where(dx + dy < c, 0, 255).astype(np.uint8), "L")


def edge_of(mask):
    """Pixels of a hard mask that touch a pixel outside it (4-neighbourhood)."""
    m = np.asarray(mask) > 0
    p = np.pad(m, 1)
    inner = p[:-2, 1:-1] & p[2:, 1:-1] & p[1:-1, :-2] & p[1:-1, 2:]
    return Image.fromarray(np.where(m & ~inner, 255, 0).astype(np.uint8), "L")


def shrink_mask(mask, n=1):
    for _ in range(n):
        mask = ImageChops.subtract(mask, edge_of(mask))
    return mask


def grow_mask(mask, n=1):
    for _ in range(n):
        mask = mask.filter(ImageFilter.MaxFilter(3))
    return mask


def soft_shadow(mask, radius, alpha, offset=(0, 0), color=(0, 0, 0)):
    """RGBA shadow or glow of a mask, blurred."""
    w, h = mask.size
    m = Image.new("L", (w, h), 0)
    m.paste(mask, offset)
    m = m.filter(ImageFilter.GaussianBlur(radius))
    m = m.point(lambda v: min(255, int(v * alpha)))
    layer = Image.new("RGBA", (w, h), with_alpha(color))
    layer.putalpha(m)
    return layer


def fill_mask(img, mask, color, xy=(0, 0)):
    """Paints a colour through a mask onto an RGBA image (in place)."""
    layer = Image.new("RGBA", mask.size, with_alpha(color))
    layer.putalpha(mask)
    img.alpha_composite(layer, xy)


def bevel_plate(size, face_top, face_bottom, light, dark, outline, radius=4, bevel=2,
                mask=None):
    """A hard-edged plate with a bevelled rim, as RGBA (alpha 0/255)."""
    w, h = size
    mask = rounded_mask(w, h, radius) if mask is None else mask
    plate = Image.new("RGBA", size, (0, 0, 0, 0))
    plate.paste(vgradient(w, h, face_top, face_bottom), (0, 0), mask)
    ys, xs = np.mgrid[0:h, 0:w]
    near_tl = np.minimum(xs, ys) <= np.minimum(w - 1 - xs, h - 1 - ys)
    inner = mask
    for i in range(bevel + 1):
        e = edge_of(inner)
        if i == 0:
            plate.paste(with_alpha(outline), (0, 0), e)
        else:
            # lit from the top left: the top and left rims are light
            en = np.asarray(e) > 0
            lit = Image.fromarray(np.where(en & near_tl, 255, 0).astype(np.uint8), "L")
            shade = Image.fromarray(np.where(en & ~near_tl, 255, 0).astype(np.uint8), "L")
            plate.paste(with_alpha(light), (0, 0), lit)
            plate.paste(with_alpha(dark), (0, 0), shade)
        inner = ImageChops.subtract(inner, e)
    return plate, mask


def outline_plate(size, face_top, face_bottom, tube, tube_dim, radius=4, double=False):
    """A dark glass plate with a glowing one-pixel tube along its edge."""
    w, h = size
    mask = rounded_mask(w, h, radius)
    plate = Image.new("RGBA", size, (0, 0, 0, 0))
    plate.paste(vgradient(w, h, face_top, face_bottom), (0, 0), mask)
    e0 = edge_of(mask)
    e1 = edge_of(shrink_mask(mask, 1))
    e2 = edge_of(shrink_mask(mask, 2))
    plate.paste(with_alpha(tube_dim), (0, 0), e0)
    plate.paste(with_alpha(tube), (0, 0), e1)
    plate.paste(with_alpha(tube_dim if not double else tube), (0, 0), e2)
    if double:
        plate.paste(with_alpha(mix(tube_dim, face_top, 0.5)), (0, 0), edge_of(shrink_mask(mask, 3)))
    return plate, mask


def logo(text, size, theme, stroke=2, glow=True):
    """Large title lettering: gradient fill, dark outline and a soft glow, as RGBA."""
    fnt = font(size, bold=True)
    box = fnt.getbbox(text, stroke_width=stroke)
    pad = 8
    W, H = box[2] - box[0] + pad * 2, box[3] - box[1] + pad * 2
    xy = (pad - box[0], pad - box[1])
    top, bottom = theme["logo"]
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if glow:
        m = Image.new("L", (W, H), 0)
        ImageDraw.Draw(m).text(xy, text, font=fnt, fill=255, stroke_width=stroke + 1)
        out.alpha_composite(soft_shadow(m, 4, theme["logo_glow_strength"], color=theme["logo_glow"]))
        out.alpha_composite(soft_shadow(m, 1.5, 0.9, offset=(2, 3), color=(0, 0, 0)))
    ms = Image.new("L", (W, H), 0)
    ImageDraw.Draw(ms).text(xy, text, font=fnt, fill=255, stroke_width=stroke)
    fill_mask(out, ms, theme["logo_outline"])
    m = Image.new("L", (W, H), 0)
    ImageDraw.Draw(m).text(xy, text, font=fnt, fill=255)
    bb = m.getbbox() or (0, 0, W, H)
    ramp = vgradient(W, bb[3] - bb[1], top, bottom)
    fill = Image.new("RGBA", (W, H), with_alpha(bottom))
    fill.paste(ramp, (0, bb[1]))
    fill.putalpha(m)
    out.alpha_composite(fill)
    return out


def paste_center(img, layer, cx, cy):
    img.alpha_composite(layer, (int(cx - layer.size[0] / 2), int(cy - layer.size[1] / 2)))


# ---------------------------------------------------------------- sharp text
#
# Text below logo size is drawn without anti-aliasing, straight on the
# half-size grid: doubled, every letter is made of whole 2x2 pixels and
# stays sharp, where smoothed letters would blur into each other ("rn"
# turning into "m"). The hinted glyphs are placed word by word at the font's
# own advances, so the spaces keep their width.

def sharp_mask(text, size, bold=False):
    """Hard-edged coverage of one line: (mask, x of the line start, y of the
    top of the ascent) inside the mask."""
    f = font(size, bold)
    ascent, descent = f.getmetrics()
    # at the smallest sizes the hinted letters sit a pixel apart, so a space
    # gets one pixel more than its width to stay a clear gap
    space = f.getlength(" ") + (1 if size < 12 else 0)
    words = text.split(" ")
    starts = []
    x = 0.0
    right = 0
    for word in words:
        starts.append(int(round(x)))
        if word:
            ink = f.getbbox(word, mode="1")[2]
            right = starts[-1] + ink
            x += max(f.getlength(word), ink)
        x += space
    pad = 3
    m = Image.new("L", (right + 2 * pad + 2, ascent + descent + 2 * pad), 0)
    d = ImageDraw.Draw(m)
    d.fontmode = "1"
    for sx, word in zip(starts, words):
        if word:
            d.text((pad + sx, pad), word, font=f, fill=255)
    return m, pad, pad


def sharp_text(img, xy, text, size, fill, bold=False, anchor="la", shadow=None,
               outline=None):
    """Draws one line of sharp text onto an RGBA image (in place). anchor: x
    l/m/r by the ink, y a (top of the ascent), s (baseline) or m (middle of
    the ink). shadow: colour of a hard drop shadow one pixel down and right;
    outline: colour of a one-pixel ring around the letters."""
    m, ox, oy = sharp_mask(text, size, bold)
    ink = m.getbbox()
    if ink is None:
        return
    x, y = xy
    ha, va = anchor[0], anchor[1]
    if ha == "l":
        px = x - ox
    elif ha == "m":
        px = x - (ink[0] + ink[2]) // 2
    else:
        px = x - ink[2]
    if va == "a":
        py = y - oy
    elif va == "s":
        py = y - oy - font(size, bold).getmetrics()[0]
    else:
        py = y - (ink[1] + ink[3]) // 2
    if outline is not None:
        fill_mask(img, grow_mask(m), outline, (px, py))
    if shadow is not None:
        fill_mask(img, m, shadow, (px + 1, py + 1))
    fill_mask(img, m, fill, (px, py))


# ---------------------------------------------------------------- themes

DEFAULT_THEME = {
    "name": "default",
    "gems": [(226, 52, 58), (58, 186, 74), (40, 132, 236), (250, 196, 36),
             (168, 72, 222)],
    "style": "faceted",
    "plate": "bevel",
    "bg_top": (28, 24, 66), "bg_bottom": (10, 10, 34),
    "pattern": (44, 40, 96),
    "frame_light": (150, 140, 230), "frame_mid": (82, 72, 170),
    "frame_dark": (30, 24, 80), "frame_outline": (6, 4, 20),
    "well": (8, 8, 24), "well_grid": (22, 22, 52),
    "panel_face": (20, 18, 52), "panel_face2": (12, 10, 34),
    "panel_rim": (96, 86, 190), "panel_rim_dark": (36, 30, 96),
    "accent": (255, 196, 60), "accent2": (90, 210, 255),
    "logo": ((255, 229, 158), (191, 147, 45)), "logo_outline": (6, 4, 20),
    "logo_glow": (90, 210, 255), "logo_glow_strength": 0.8,
    "head": (255, 220, 140), "body": (232, 230, 250), "dim": (150, 140, 230),
    # menu buttons: face top, face bottom, rim light, rim dark, label, small line, label shadow
    "item": ((57, 53, 100), (12, 10, 34), (96, 86, 190), (36, 30, 96),
             (217, 213, 245), (150, 140, 230), (0, 0, 0)),
    "item_hi": ((255, 218, 133), (179, 137, 42), (255, 241, 207), (115, 88, 27),
                (40, 20, 10), (70, 40, 20), (255, 231, 177)),
    "rows": ((19, 17, 49), (13, 12, 35)),
    "banner_face": (12, 10, 34),
    "ready": ((255, 250, 210), (255, 170, 40), (255, 160, 40)),
    "go": ((235, 255, 220), (70, 210, 80), (90, 255, 120), (8, 40, 16), (120, 255, 140)),
    "timeover": ((255, 230, 220), (236, 60, 60), (255, 70, 70)),
    "cursor": (255, 255, 255), "cursor_corner": (255, 210, 80),
    "brand_gem": 3,
}

CANDY_THEME = dict(DEFAULT_THEME)
CANDY_THEME.update({
    "name": "candy",
    "gems": [(244, 70, 110), (120, 214, 96), (70, 170, 250), (255, 206, 70),
             (190, 120, 255)],
    "style": "candy",
    "plate": "pill",
    "bg_top": (96, 30, 74), "bg_bottom": (44, 10, 40),
    "pattern": (120, 44, 96),
    "frame_light": (255, 190, 220), "frame_mid": (230, 110, 160),
    "frame_dark": (120, 30, 80), "frame_outline": (40, 6, 30),
    "well": (36, 8, 30), "well_grid": (64, 22, 54),
    "panel_face": (64, 16, 52), "panel_face2": (40, 8, 34),
    "panel_rim": (240, 140, 190), "panel_rim_dark": (120, 40, 90),
    "accent": (255, 226, 120), "accent2": (255, 160, 210),
    "logo": ((255, 255, 255), (255, 118, 176)), "logo_outline": (80, 6, 50),
    "logo_glow": (255, 214, 120), "logo_glow_strength": 0.75,
    "head": (255, 228, 130), "body": (255, 238, 246), "dim": (255, 170, 210),
    "item": ((226, 92, 150), (150, 34, 96), (255, 196, 226), (96, 16, 62),
             (255, 248, 252), (255, 214, 234), (90, 8, 56)),
    "item_hi": ((255, 244, 170), (255, 176, 64), (255, 255, 236), (170, 90, 20),
                (112, 24, 64), (150, 50, 70), (255, 252, 230)),
    "rows": ((48, 12, 40), (34, 8, 30)),
    "banner_face": (60, 12, 48),
    "ready": ((255, 255, 255), (255, 120, 180), (255, 150, 200)),
    "go": ((248, 255, 240), (110, 222, 120), (150, 255, 170), (96, 18, 66), (170, 255, 190)),
    "timeover": ((255, 244, 244), (232, 40, 96), (255, 100, 150)),
    "cursor": (255, 250, 220), "cursor_corner": (255, 150, 205),
    "brand_gem": 0,
})

NEON_THEME = dict(DEFAULT_THEME)
NEON_THEME.update({
    "name": "neon",
    "gems": [(255, 60, 80), (60, 255, 120), (40, 170, 255), (255, 230, 40),
             (230, 90, 255)],
    "style": "neon",
    "plate": "tube",
    "bg_top": (4, 6, 14), "bg_bottom": (2, 2, 6),
    "pattern": (10, 24, 40),
    "frame_light": (120, 255, 255), "frame_mid": (20, 150, 190),
    "frame_dark": (6, 40, 60), "frame_outline": (0, 0, 0),
    "well": (0, 0, 0), "well_grid": (10, 30, 44),
    "panel_face": (4, 14, 24), "panel_face2": (2, 6, 12),
    "panel_rim": (40, 220, 255), "panel_rim_dark": (8, 70, 100),
    "accent": (255, 240, 90), "accent2": (60, 240, 255),
    "logo": ((236, 255, 255), (40, 206, 255)), "logo_outline": (0, 14, 30),
    "logo_glow": (20, 170, 255), "logo_glow_strength": 1.0,
    "head": (255, 240, 110), "body": (214, 250, 255), "dim": (60, 200, 240),
    "item": ((8, 22, 36), (2, 8, 14), (40, 200, 250), (10, 70, 100),
             (150, 240, 255), (60, 190, 230), (0, 0, 0)),
    "item_hi": ((30, 20, 40), (10, 4, 16), (255, 90, 210), (120, 20, 96),
                (255, 236, 120), (255, 150, 230), (60, 0, 40)),
    "rows": ((6, 18, 28), (2, 9, 15)),
    "banner_face": (2, 10, 18),
    "ready": ((255, 255, 230), (255, 222, 40), (255, 200, 40)),
    "go": ((230, 255, 240), (60, 255, 120), (60, 255, 120), (0, 30, 14), (60, 255, 120)),
    "timeover": ((255, 236, 240), (255, 50, 96), (255, 40, 96)),
    "cursor": (255, 255, 255), "cursor_corner": (120, 255, 255),
    # The glowing outlines leave a cell no room of its own: the cursor is a
    # thick frame over their rim, bright between two dark lines.
    "cursor_frame": ((255, 255, 255), (0, 0, 0)),
    "brand_gem": 4,
})

THEMES = {"default": DEFAULT_THEME, "candy": CANDY_THEME, "neon": NEON_THEME}


# ---------------------------------------------------------------- symbols


def symbol_polygon(kind, cx, cy, r):
    """Outline points of the colour symbol (for colour-blind players)."""
    if kind == 0:       # circle
        return [(cx + r * math.cos(a * math.pi / 16), cy + r * math.sin(a * math.pi / 16))
                for a in range(32)]
    if kind == 1:       # triangle, point up
        return [(cx, cy - r * 1.05), (cx + r * 1.05, cy + r * 0.8),
                (cx - r * 1.05, cy + r * 0.8)]
    if kind == 2:       # square
        q = r * 0.82
        return [(cx - q, cy - q), (cx + q, cy - q), (cx + q, cy + q), (cx - q, cy + q)]
    if kind == 3:       # five-pointed star
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * 1.15 if i % 2 == 0 else r * 0.5
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    # diamond
    return [(cx, cy - r * 1.1), (cx + r * 0.85, cy), (cx, cy + r * 1.1), (cx - r * 0.85, cy)]


def draw_symbol(draw, kind, cx, cy, r, fill, s, hollow=None):
    pts = symbol_polygon(kind, cx * s, cy * s, r * s)
    draw.polygon(pts, fill=fill)
    if hollow is not None and kind == 0:
        rr = r * 0.45 * s
        draw.ellipse((cx * s - rr, cy * s - rr, cx * s + rr, cy * s + rr), fill=hollow)


# ---------------------------------------------------------------- blocks

SS = 8  # supersampling for block shading


def gem_faceted(base, sym):
    """Cut gem: a square table with four bevel facets, symbol on the table."""
    def paint(d, s, img):
        o0, o1 = 1 * s, 22 * s
        t0, t1 = 5.5 * s, 17.5 * s
        d.polygon([(o0, o0), (o1, o0), (t1, t0), (t0, t0)], fill=with_alpha(lighten(base, 0.5)))
        d.polygon([(o0, o0), (t0, t0), (t0, t1), (o0, o1)], fill=with_alpha(lighten(base, 0.22)))
        d.polygon([(o1, o0), (o1, o1), (t1, t1), (t1, t0)], fill=with_alpha(darken(base, 0.28)))
        d.polygon([(o0, o1), (t0, t1), (t1, t1), (o1, o1)], fill=with_alpha(darken(base, 0.48)))
        # table: ramp from light at the top to the base colour
        steps = 24
        for i in range(steps):
            f = i / (steps - 1)
            c = mix(lighten(base, 0.28), darken(base, 0.08), f)
            y0 = t0 + (t1 - t0) * i / steps
            d.rectangle((t0, y0, t1, t0 + (t1 - t0) * (i + 1) / steps), fill=with_alpha(c))
        # embossed symbol: dark shade below-right, light face
        draw_symbol(d, sym, 11.5 + 0.8, 11.5 + 0.8, 4.2, with_alpha(darken(base, 0.55)), s)
        draw_symbol(d, sym, 11.5, 11.5, 4.2, with_alpha(lighten(base, 0.72)), s,
                    hollow=with_alpha(lighten(base, 0.3)))
    img = supersample(CELL, CELL, SS, paint)
    full = Image.new("L", (CELL, CELL), 0)
    full.paste(chamfer_mask(21, 21, 3), (1, 1))
    img.putalpha(full)
    img.paste(with_alpha(darken(base, 0.62)), (0, 0), edge_of(full))
    px = img.load()
    # glint on the upper-left facet
    for x, y, a in ((4, 3, 255), (3, 4, 200), (5, 4, 200), (4, 5, 160), (4, 2, 140), (2, 4, 140)):
        px[x, y] = with_alpha(mix(px[x, y][:3], (255, 255, 255), a / 255))
    return img, full


def gem_candy(base, sym):
    """Round boiled sweet: radial shading, glossy highlight, symbol in the middle."""
    def paint(d, s, img):
        cx = cy = 11.5 * s
        r = 10.5 * s
        steps = 28
        for i in range(steps):
            f = i / (steps - 1)
            rr = r * (1 - f * 0.92)
            ox = oy = -2.2 * s * f
            c = mix(darken(base, 0.12), lighten(base, 0.5), f)
            d.ellipse((cx + ox - rr, cy + oy - rr, cx + ox + rr, cy + oy + rr), fill=with_alpha(c))
        draw_symbol(d, sym, 11.5 + 0.7, 12.3 + 0.7, 3.8, with_alpha(darken(base, 0.5)), s)
        draw_symbol(d, sym, 11.5, 12.3, 3.8, with_alpha((255, 255, 255)), s,
                    hollow=with_alpha(lighten(base, 0.25)))
        # gloss
        d.ellipse((5.5 * s, 3.2 * s, 13 * s, 7.2 * s), fill=(255, 255, 255, 150))
    img = supersample(CELL, CELL, SS, paint)
    mask = Image.new("L", (CELL * 4, CELL * 4), 0)
    ImageDraw.Draw(mask).ellipse((4, 4, 22 * 4 - 1, 22 * 4 - 1), fill=255)
    mask = hard(mask.resize((CELL, CELL), Image.BOX))
    img.putalpha(mask)
    img.paste(with_alpha(darken(base, 0.6)), (0, 0), edge_of(mask))
    return img, mask


def gem_neon(base, sym):
    """Dark glass tile with a glowing coloured rim and a glowing symbol."""
    def paint(d, s, img):
        d.rectangle((1 * s, 1 * s, 22 * s, 22 * s), fill=with_alpha(darken(base, 0.86)))
        for i, t in enumerate((0.0, 0.25, 0.55)):
            k = (1 + i * 1.0) * s
            d.rectangle((k, k, 22 * s - k, 22 * s - k),
                        outline=with_alpha(mix(lighten(base, 0.35), darken(base, 0.8), t)),
                        width=s)
        draw_symbol(d, sym, 11.5, 11.5, 5.2, with_alpha(darken(base, 0.2)), s)
        draw_symbol(d, sym, 11.5, 11.5, 3.6, with_alpha(lighten(base, 0.6)), s)
    img = supersample(CELL, CELL, SS, paint)
    full = Image.new("L", (CELL, CELL), 0)
    full.paste(chamfer_mask(21, 21, 2), (1, 1))
    img.putalpha(full)
    img.paste(with_alpha(lighten(base, 0.5)), (0, 0), edge_of(full))
    return img, full


GEM_STYLES = {"faceted": gem_faceted, "candy": gem_candy, "neon": gem_neon}

# Selection animation: brightness per frame and the strength of the white rim;
# the last frame is held for as long as the block stays selected.
SELECT_FRAMES = [(0.00, 0.0), (0.10, 0.0), (0.22, 0.5), (0.38, 1.0), (0.26, 1.0),
                 (0.20, 1.0)]


def selected_frame(gem, mask, base, frame):
    bright, rim = SELECT_FRAMES[frame]
    img = gem.copy()
    px = img.load()
    mp = mask.load()
    for y in range(CELL):
        for x in range(CELL):
            if mp[x, y]:
                # brighten without washing the colour out
                r, g, b, a = px[x, y]
                c = tuple(min(255, int(v * (1 + bright))) for v in (r, g, b))
                px[x, y] = with_alpha(mix(c, (255, 255, 255), bright * 0.3))
    if rim > 0:
        rp = edge_of(mask).load()
        for y in range(CELL):
            for x in range(CELL):
                if rp[x, y]:
                    px[x, y] = with_alpha(mix(px[x, y][:3], (255, 255, 255), rim))
    if frame >= 3:
        # halo in the one-pixel margin around the block
        hp = ImageChops.subtract(grow_mask(mask), mask).load()
        hc = lighten(base, 0.55) if frame != 3 else (255, 255, 255)
        for y in range(CELL):
            for x in range(CELL):
                if hp[x, y]:
                    px[x, y] = with_alpha(hc)
    if frame == 5:
        # a small sparkle in the lower-right corner marks the held selection
        for x, y, a in ((17, 17, 255), (16, 17, 180), (18, 17, 180), (17, 16, 180),
                        (17, 18, 180)):
            if mp[x, y]:
                px[x, y] = with_alpha(mix(px[x, y][:3], (255, 255, 255), a / 255))
    return img


def clearing_frame(base, sym):
    """The block bursting: a white-hot core, rays and sparks in its colour."""
    rng = random.Random(1000 + sym)

    def paint(d, s, img):
        cx = cy = 11.5 * s
        for i in range(8):
            a = i * math.pi / 4 + math.pi / 8
            r1 = 11.0 * s
            w = 0.34
            pts = [(cx + r1 * math.cos(a), cy + r1 * math.sin(a)),
                   (cx + 3 * s * math.cos(a + w * 3), cy + 3 * s * math.sin(a + w * 3)),
                   (cx + 3 * s * math.cos(a - w * 3), cy + 3 * s * math.sin(a - w * 3))]
            d.polygon(pts, fill=with_alpha(lighten(base, 0.15)))
        for rr, c in ((7.5, lighten(base, 0.3)), (5.5, lighten(base, 0.65)), (3.4, (255, 255, 255))):
            d.ellipse((cx - rr * s, cy - rr * s, cx + rr * s, cy + rr * s), fill=with_alpha(c))
        for _ in range(6):
            a = rng.random() * math.pi * 2
            rr = (8 + rng.random() * 2.5) * s
            x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
            d.rectangle((x - s, y - s, x + s, y + s), fill=with_alpha(lighten(base, 0.7)))
    img = supersample(CELL, CELL, SS, paint)
    img.putalpha(hard(img.split()[3], 110))
    return img


_gems = {}


def gem(theme, color):
    """(still picture, hard mask) of one colour in the theme's style."""
    key = (theme["name"], color)
    if key not in _gems:
        _gems[key] = GEM_STYLES[theme["style"]](theme["gems"][color], color)
    return _gems[key]


def make_blocks(theme):
    sheet = Image.new("RGBA", (CELL * 7, CELL * 5), (0, 0, 0, 0))
    for row, base in enumerate(theme["gems"]):
        still, mask = gem(theme, row)
        for col in range(6):
            sheet.paste(selected_frame(still, mask, base, col), (col * CELL, row * CELL))
        sheet.paste(clearing_frame(base, row), (6 * CELL, row * CELL))
    return to_key(sheet)


def gem_picture(theme, color, frame=0):
    """One block as RGBA, for pictures that show blocks (intro, title, icons)."""
    still, mask = gem(theme, color)
    if frame:
        return selected_frame(still, mask, theme["gems"][color], frame)
    return still


def mini_gem(theme, color, size, frame=0):
    g = gem_picture(theme, color, frame).resize((size, size), Image.LANCZOS)
    g.putalpha(hard(g.split()[3]))
    return g


# ---------------------------------------------------------------- cursor


def cursor_room(theme):
    """The part of a cell that no still block of the theme covers."""
    covered = Image.new("L", (CELL, CELL), 0)
    for color in range(5):
        covered = ImageChops.lighter(covered, gem(theme, color)[1])
    return ImageChops.invert(covered)


# How far into a cell the cursor may reach: over the block's rim, never
# over its face and symbol.
CURSOR_RIM = 4


def make_frame_cursor(theme):
    """Long corner brackets three pixels thick along the cell's edge: a dark
    line on the outside, two bright ones, a dark line on the inside, so they
    stand out over any block colour and over the dark gaps between blocks."""
    bright, dark = theme["cursor_frame"]
    n = CELL - 1
    ys, xs = np.mgrid[0:CELL, 0:CELL]
    d = np.minimum(np.minimum(xs, n - xs), np.minimum(ys, n - ys))  # depth into the cell
    cx = np.minimum(xs, n - xs)
    cy = np.minimum(ys, n - ys)
    arm = 9
    corner = (cx <= arm) & (cy <= arm) & (d < CURSOR_RIM)
    # The dark line closes each arm's end as well, so the bright band is
    # ringed all round.
    inside = corner & (d >= 1) & (d <= 2) & (cx <= arm - 1) & (cy <= arm - 1)
    a = np.zeros((CELL, CELL, 4), np.uint8)
    a[corner] = with_alpha(dark)
    a[inside] = with_alpha(bright)
    return to_key(Image.fromarray(a, "RGBA"))


def make_cursor(theme):
    if "cursor_frame" in theme:
        return make_frame_cursor(theme)
    return make_bracket_cursor(theme)


def make_bracket_cursor(theme):
    """Corner brackets drawn only where the block under them leaves the cell
    empty: along the cell's outer edge and in the room its corners leave (the
    cut corners of the gems, the wide corners around the round sweets), so
    the whole block, rim and outline included, stays in sight."""
    room = np.asarray(cursor_room(theme)) > 0
    n = CELL - 1
    ys, xs = np.mgrid[0:CELL, 0:CELL]
    cx = np.minimum(xs, n - xs)       # distance to the nearer side edge
    cy = np.minimum(ys, n - ys)       # distance to the nearer top/bottom edge
    arm = 7
    corner = (cx <= arm) & (cy <= arm) & ((cx <= 2) | (cy <= 2))
    bracket = room & corner
    outer = bracket & ((cx == 0) | (cy == 0))
    inner = bracket & ~outer
    a = np.zeros((CELL, CELL, 4), np.uint8)
    a[outer] = with_alpha(theme["cursor"])
    a[inner] = with_alpha(theme["cursor_corner"])
    return to_key(Image.fromarray(a, "RGBA"))


# ---------------------------------------------------------------- backgrounds


def patterned_backdrop(theme, w=320, h=240):
    """Gradient with a faint diagonal lattice of small diamonds and a vignette."""
    base = np.asarray(vgradient(w, h, theme["bg_top"], theme["bg_bottom"]))[..., :3].astype(np.float32)
    ys, xs = np.mgrid[0:h, 0:w]
    u = (xs + ys) % 16
    v = (xs - ys) % 16
    pat = np.asarray(theme["pattern"], np.float32)
    line = (u == 0) | (v == 0)
    dot = (u == 8) & (v == 8)
    t = np.where(line, 0.45, np.where(dot, 0.9, 0.0))[..., None]
    img = base + (pat - base) * t
    img = np.round(img)
    dx = (xs - w / 2) / (w / 2)
    dy = (ys - h / 2) / (h / 2)
    k = np.minimum(1.0, (dx * dx + dy * dy) * 0.35) * 0.6
    img = np.round(img * (1 - k[..., None]))
    a = np.clip(img, 0, 255).astype(np.uint8)
    return Image.fromarray(a, "RGB").convert("RGBA")


def spotlight(img, box, blur, strength, color):
    spot = Image.new("L", img.size, 0)
    ImageDraw.Draw(spot).ellipse(box, fill=255)
    spot = spot.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: int(v * strength))
    light = Image.new("RGBA", img.size, with_alpha(color))
    light.putalpha(spot)
    img.alpha_composite(light)


def frame_rect(img, box, theme, width=4):
    """Bevelled frame drawn *outside* box (x0, y0, x1, y1 end-exclusive)."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    light, mid, dark, outl = (theme["frame_light"], theme["frame_mid"],
                              theme["frame_dark"], theme["frame_outline"])
    d.rectangle((x0 - width, y0 - width, x1 + width - 1, y1 + width - 1), fill=with_alpha(mid))
    for i in range(width):
        k = width - i
        c_tl = mix(light, mid, i / width) if i < width - 1 else mid
        c_br = mix(dark, mid, i / width) if i < width - 1 else mid
        d.line((x0 - k, y0 - k, x1 + k - 1, y0 - k), fill=with_alpha(c_tl))
        d.line((x0 - k, y0 - k, x0 - k, y1 + k - 1), fill=with_alpha(c_tl))
        d.line((x0 - k, y1 + k - 1, x1 + k - 1, y1 + k - 1), fill=with_alpha(c_br))
        d.line((x1 + k - 1, y0 - k, x1 + k - 1, y1 + k - 1), fill=with_alpha(c_br))
    d.rectangle((x0 - width - 1, y0 - width - 1, x1 + width, y1 + width), outline=with_alpha(outl))
    d.rectangle((x0 - 1, y0 - 1, x1, y1), outline=with_alpha(outl))


def panel_card(img, box, theme):
    """A card of the panel behind the timer and the score."""
    x0, y0, x1, y1 = box
    size = (x1 - x0, y1 - y0)
    if theme["plate"] == "tube":
        plate, _ = outline_plate(size, theme["panel_face"], theme["panel_face2"],
                                 theme["panel_rim"], theme["panel_rim_dark"], radius=3)
    else:
        plate, _ = bevel_plate(size, theme["panel_face"], theme["panel_face2"],
                               theme["panel_rim"], theme["panel_rim_dark"],
                               theme["frame_outline"],
                               radius=6 if theme["plate"] == "pill" else 3, bevel=1)
    img.alpha_composite(plate, (x0, y0))


def brand_plate(img, theme, cx, cy):
    """The game's mark in the free part of the panel: its name inside a
    rectangle whose corners are four blocks of one colour."""
    x0, y0, x1, y1 = cx - 29, cy - 14, cx + 29, cy + 14
    d = ImageDraw.Draw(img)
    d.rectangle((x0, y0, x1, y1), fill=with_alpha(mix(theme["panel_face2"], theme["accent"], 0.08)),
                outline=with_alpha(mix(theme["accent"], theme["panel_face2"], 0.3)))
    for gx, gy in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        img.alpha_composite(mini_gem(theme, theme["brand_gem"], 11, 5), (gx - 5, gy - 5))
    sharp_text(img, (cx, cy), "QUADREL", 10, lighten(theme["accent"], 0.3), bold=True,
               anchor="mm", shadow=(0, 0, 0))


def make_background(theme):
    img = patterned_backdrop(theme)
    d = ImageDraw.Draw(img)
    # the board well: dark, with faint grooves between the cells
    frame_rect(img, (BOARD_X, BOARD_Y, BOARD_END, BOARD_END), theme, width=4)
    d.rectangle((BOARD_X, BOARD_Y, BOARD_END - 1, BOARD_END - 1), fill=with_alpha(theme["well"]))
    grid = with_alpha(theme["well_grid"])
    for i in range(BOARD_CELLS + 1):
        p = BOARD_X + CELL * i
        d.line((p, BOARD_Y, p, BOARD_END - 1), fill=grid)
        d.line((BOARD_X, p, BOARD_END - 1, p), fill=grid)
    for cy in range(BOARD_CELLS):
        for cx in range(BOARD_CELLS):
            d.point((BOARD_X + CELL * cx + 11, BOARD_Y + CELL * cy + 11), fill=grid)

    # panel: timer card (text lines at logical y 20 and 58), score card
    # (y 134 and 172), the seconds pop-up at 100, the points pop-up at 230,
    # "QUIT" at 360
    x0, y0, x1, y1 = PANEL
    frame_rect(img, PANEL, theme, width=2)
    img.paste(vgradient(x1 - x0, y1 - y0, darken(theme["panel_face"], 0.1),
                        theme["panel_face2"]), (x0, y0))
    panel_card(img, (244, 8, 317, 49), theme)      # logical 488..634 x 16..98
    panel_card(img, (244, 65, 317, 106), theme)    # logical 488..634 x 130..212
    d = ImageDraw.Draw(img)
    rule = with_alpha(darken(theme["panel_rim"], 0.35))
    d.line((247, 28, 313, 28), fill=rule)
    d.line((247, 85, 313, 85), fill=rule)
    # shelf under the points pop-up (logical y 230..256)
    d.line((247, 130, 313, 130), fill=with_alpha(darken(theme["accent"], 0.55)))
    brand_plate(img, theme, 280, 153)

    # The foot of the panel: a rule, the place of "QUIT", the five colours.
    # "QUIT" has no box of its own: the time-over screen does not write it,
    # and without the word this is simply the panel's foot.
    qy0 = QUIT_INK[1] // 2 - 7
    d.line((247, qy0, 313, qy0), fill=rule)
    d.line((247, qy0 + 1, 313, qy0 + 1), fill=with_alpha(darken(theme["panel_face2"], 0.5)))
    for i in range(5):
        img.alpha_composite(mini_gem(theme, i, 11), (251 + i * 13, 214))
    return img.convert("RGB")


# ---------------------------------------------------------------- title screen


def scatter_gems(img, theme, rng, area, count, scale_range=(0.45, 0.8), avoid=None):
    x0, y0, x1, y1 = area
    placed = []
    tries = 0
    while len(placed) < count and tries < 2000:
        tries += 1
        sc = rng.uniform(*scale_range)
        size = max(7, int(CELL * sc))
        x = rng.randint(x0, x1 - size)
        y = rng.randint(y0, y1 - size)
        if avoid and any(ax0 - size < x < ax1 and ay0 - size < y < ay1 for ax0, ay0, ax1, ay1 in avoid):
            continue
        if any(abs(x - px) < size + 3 and abs(y - py) < size + 3 for px, py, _ in placed):
            continue
        placed.append((x, y, size))
        g = mini_gem(theme, rng.randrange(5), size)
        a = g.split()[3]
        # farther (smaller) gems sit dimmer in the backdrop
        k = 0.25 + 0.5 * (1 - (sc - scale_range[0]) / max(0.01, scale_range[1] - scale_range[0]))
        shade = Image.new("RGBA", g.size, with_alpha(theme["bg_bottom"]))
        shade.putalpha(ImageChops.multiply(a, Image.new("L", g.size, int(255 * k))))
        g.alpha_composite(shade)
        img.alpha_composite(g, (x, y))


def make_titlescreen(theme):
    img = patterned_backdrop(theme)
    rng = random.Random(42)
    # gems drift along both sides, away from the menus (logical 136..552)
    scatter_gems(img, theme, rng, (2, 74, 46, 238), 9)
    scatter_gems(img, theme, rng, (278, 74, 318, 238), 9)
    spotlight(img, (60, 60, 260, 230), 24, 0.28, theme["frame_mid"])
    # title lettering inside a rectangle marked by four corner blocks
    d = ImageDraw.Draw(img)
    d.rectangle((49, 17, 270, 56), outline=with_alpha(lighten(theme["accent"], 0.3)))
    for gx, gy in ((38, 6), (259, 6), (38, 45), (259, 45)):
        img.alpha_composite(gem_picture(theme, theme["brand_gem"], 5), (gx, gy))
    paste_center(img, logo("QUADREL", 42, theme, stroke=2), 160, 36)
    sharp_text(img, (160, 234), "mark the corners, clear the rectangle", 9, theme["dim"],
               anchor="ms", shadow=(0, 0, 0))
    return img.convert("RGB")


# ---------------------------------------------------------------- menu items


def item_plate(size, theme, highlighted):
    """The button face in the theme's plate style: (RGBA plate, hard mask)."""
    w, h = size
    face_t, face_b, light, dark = (theme["item_hi"] if highlighted else theme["item"])[:4]
    style = theme["plate"]
    if style == "tube":
        plate, mask = outline_plate(size, face_t, face_b, light, dark, radius=5,
                                    double=highlighted)
        return plate, mask
    if style == "pill":
        plate, mask = bevel_plate(size, face_t, face_b, light, dark, theme["frame_outline"],
                                  radius=h // 2, bevel=2)
        if highlighted:
            # candy stripes across the face
            stripes = Image.new("L", size, 0)
            sd = ImageDraw.Draw(stripes)
            for x in range(-h, w + h, 10):
                sd.polygon([(x, 0), (x + 4, 0), (x + 4 - h, h), (x - h, h)], fill=46)
            stripes = ImageChops.multiply(stripes, shrink_mask(mask, 3))
            fill_mask(plate, stripes, (255, 255, 255))
    else:
        plate, mask = bevel_plate(size, face_t, face_b, light, dark, theme["frame_outline"],
                                  radius=5, bevel=2)
    # gloss band over the top half
    gloss = Image.new("L", size, 0)
    ImageDraw.Draw(gloss).rectangle((3, 3, w - 4, h // 2 - 1), fill=34 if highlighted else 16)
    fill_mask(plate, ImageChops.multiply(gloss, shrink_mask(mask, 3)), (255, 255, 255))
    return plate, mask


def menu_item(size, label, theme, highlighted, sub=None):
    """A menu button filling its whole hit rectangle; a see-through line at the
    top and bottom keeps neighbouring buttons apart."""
    full_w, full_h = size
    w, h = full_w, full_h - 2
    plate, mask = item_plate((w, h), theme, highlighted)
    tc, sc, shadow = (theme["item_hi"] if highlighted else theme["item"])[4:]
    if sub is None:
        sharp_text(plate, (w // 2, h // 2), label, 13, tc, bold=True, anchor="mm", shadow=shadow)
    else:
        sharp_text(plate, (w // 2, 12), label, 13, tc, bold=True, anchor="mm", shadow=shadow)
        sharp_text(plate, (w // 2, 26), sub, 9, sc, anchor="mm")
    plate.putalpha(mask)
    out = Image.new("RGBA", (full_w, full_h), (0, 0, 0, 0))
    out.paste(plate, (0, 1))
    return to_key(out)


def make_heading(theme):
    """'Select game type' heading above the game-type menu."""
    w, h = TYPE_ITEM
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    style = theme["plate"]
    if style == "bevel":
        # ribbon with notched ends
        d = ImageDraw.Draw(img)
        body = [(0, 6), (w - 1, 6), (w - 9, 18), (w - 1, 30), (0, 30), (8, 18)]
        d.polygon(body, fill=with_alpha(theme["frame_outline"]))
        inner = [(3, 7), (w - 4, 7), (w - 11, 18), (w - 4, 29), (3, 29), (10, 18)]
        d.polygon(inner, fill=with_alpha(theme["frame_mid"]))
        d.rectangle((14, 9, w - 15, 27), fill=with_alpha(theme["frame_dark"]))
        d.line((14, 9, w - 15, 9), fill=with_alpha(theme["frame_light"]))
        d.line((14, 27, w - 15, 27), fill=with_alpha(theme["frame_outline"]))
        alpha = Image.new("L", (w, h), 0)
        ImageDraw.Draw(alpha).polygon(body, fill=255)
    elif style == "pill":
        # a sugar-coated bar between two round sweets
        bar, m = bevel_plate((w - 36, 22), theme["frame_mid"], theme["frame_dark"],
                             theme["frame_light"], theme["frame_outline"], theme["frame_outline"],
                             radius=11, bevel=1)
        img.alpha_composite(bar, (18, 7))
        for gx in (2, w - 2 - CELL + 2):
            img.alpha_composite(mini_gem(theme, 0 if gx < w // 2 else 2, 21), (gx, 8))
        alpha = img.split()[3]
    else:
        plate, m = outline_plate((w - 8, 24), theme["panel_face"], theme["panel_face2"],
                                 theme["head"], darken(theme["head"], 0.6), radius=3)
        img.alpha_composite(plate, (4, 6))
        d = ImageDraw.Draw(img)
        for x in (0, w - 3):
            d.rectangle((x, 12, x + 2, 24), fill=with_alpha(theme["panel_rim"]))
        alpha = img.split()[3]
    sharp_text(img, (w // 2, 18), "SELECT GAME TYPE", 13, theme["head"], bold=True,
               anchor="mm", shadow=(0, 0, 0))
    img.putalpha(hard(alpha))
    return to_key(img)


# ---------------------------------------------------------------- credits


def make_credits(theme):
    w, h = CREDITS_SIZE
    if theme["plate"] == "tube":
        img, mask = outline_plate((w, h), theme["panel_face"], theme["panel_face2"],
                                  theme["panel_rim"], theme["panel_rim_dark"], radius=6)
    else:
        img, mask = bevel_plate((w, h), mix(theme["panel_face"], theme["panel_rim"], 0.15),
                                theme["panel_face2"], theme["panel_rim"],
                                theme["panel_rim_dark"], theme["frame_outline"],
                                radius=12 if theme["plate"] == "pill" else 6, bevel=2)
    lg = logo("QUADREL", 20, theme, stroke=1, glow=False)
    img.alpha_composite(lg, (w // 2 - lg.size[0] // 2, 1))
    head, body, dim = theme["head"], theme["body"], theme["dim"]
    lines = [
        (38, "Code, pictures, music and sounds:", True, head),
        (50, "the Quadrel developers", False, body),
        (67, "Fonts: DejaVu Sans, DejaVu Sans Mono", True, head),
        (79, "Copyright (c) 2003 Bitstream, Inc.,", False, body),
        (90, "under the Bitstream Vera font licence;", False, body),
        (101, "the DejaVu changes are public domain.", False, body),
        (112, "Licence text: data/FONT-LICENSE.txt", False, body),
        (129, "click or press any key", False, dim),
    ]
    for y, txt, bold, c in lines:
        sharp_text(img, (w // 2, y), txt, 9, c, bold=bold, anchor="ma", shadow=(0, 0, 0))
    d = ImageDraw.Draw(img)
    d.line((24, 63, w - 25, 63), fill=with_alpha(theme["panel_rim_dark"]))
    d.line((24, 125, w - 25, 125), fill=with_alpha(theme["panel_rim_dark"]))
    img.putalpha(mask)
    return to_key(img)


# ---------------------------------------------------------------- high scores

# The table: ten rows of MonoFont text, the rank and name from logical
# (100, 124 + 32 i), the score up to logical x 600; the caption (font,
# logical (170, 454)) and the name entry's help line (font, centred at
# logical y 454) in the band across the foot. The table's frame (drawn
# outside HS_TABLE) ends just above the band, so the band hides none of it.
HS_TABLE = (40, 58, 300, 224)
HS_BAND = (0, 227, 320, 240)


def make_highscores(theme):
    img = patterned_backdrop(theme)
    rng = random.Random(9)
    scatter_gems(img, theme, rng, (2, 2, 40, 60), 3)
    scatter_gems(img, theme, rng, (280, 2, 318, 60), 3)
    paste_center(img, logo("HIGH SCORES", 30, theme, stroke=2), 160, 28)
    tx0, ty0, tx1, ty1 = HS_TABLE
    frame_rect(img, HS_TABLE, theme, width=2)
    d = ImageDraw.Draw(img)
    d.rectangle((tx0, ty0, tx1 - 1, ty1 - 1), fill=with_alpha(theme["well"]))
    # each stripe is the 32-pixel band 128 + 32 i .. 160 + 32 i, i.e.
    # 64 + 16 i .. 80 + 16 i here
    for i in range(10):
        y = 64 + 16 * i
        d.rectangle((tx0 + 2, y, tx1 - 3, y + 15), fill=with_alpha(theme["rows"][i % 2]))
        if i < 3:
            # rank badge: gold, silver, bronze for the first three
            medal = [(255, 204, 64), (200, 210, 226), (214, 138, 80)][i]
            d.rectangle((tx0 + 4, y + 3, tx0 + 8, y + 12), fill=with_alpha(medal))
            d.line((tx0 + 4, y + 3, tx0 + 8, y + 3), fill=with_alpha(lighten(medal, 0.6)))
            d.line((tx0 + 4, y + 12, tx0 + 8, y + 12), fill=with_alpha(darken(medal, 0.4)))
    bx0, by0, bx1, by1 = HS_BAND
    d.rectangle((bx0, by0, bx1 - 1, by1 - 1), fill=with_alpha(theme["panel_face2"]))
    d.line((bx0, by0, bx1 - 1, by0), fill=with_alpha(theme["panel_rim_dark"]))
    return img.convert("RGB")


# ---------------------------------------------------------------- countdown


def banner_text(size, text, fsize, theme, colours, panel=True):
    """Alpha picture: translucent rounded banner, glowing lettering, soft shadow."""
    top, bottom, glow = colours[:3]
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    fnt = font(fsize, bold=True)
    if panel:
        bm = Image.new("L", size, 0)
        r = 16 if theme["plate"] == "pill" else 8
        ImageDraw.Draw(bm).rounded_rectangle((6, 12, w - 7, h - 13), r, fill=255)
        img.alpha_composite(soft_shadow(bm, 4, 0.75, offset=(0, 3)))
        body = Image.new("RGBA", size, with_alpha(theme["banner_face"]))
        body.putalpha(bm.point(lambda v: int(v * 0.72)))
        img.alpha_composite(body)
        rim = Image.new("L", size, 0)
        ImageDraw.Draw(rim).rounded_rectangle((6, 12, w - 7, h - 13), r, outline=255,
                                              width=2 if theme["plate"] == "tube" else 1)
        if theme["plate"] == "tube":
            img.alpha_composite(soft_shadow(rim, 2, 1.0, color=glow))
        fill_mask(img, rim.point(lambda v: int(v * 0.8)), glow)
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text((w // 2, h // 2), text, font=fnt, fill=255, anchor="mm",
                              stroke_width=2)
    img.alpha_composite(soft_shadow(mask, 5, 1.0, color=glow))
    img.alpha_composite(soft_shadow(mask, 1.5, 0.9, offset=(1, 2)))
    fill_mask(img, mask, theme["logo_outline"])
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text((w // 2, h // 2), text, font=fnt, fill=255, anchor="mm")
    bb = m.getbbox()
    fill = Image.new("RGBA", size, with_alpha(bottom))
    fill.paste(vgradient(w, bb[3] - bb[1], top, bottom), (0, bb[1]))
    fill.putalpha(m)
    img.alpha_composite(fill)
    return img


def make_ready(theme):
    return banner_text(READY_SIZE, "READY?", 26, theme, theme["ready"])


def make_go(theme):
    """A round badge: the picture is only 54 pixels wide, so the word sits on a
    translucent disc that keeps its glow inside the picture."""
    top, bottom, glow, disc_c, rim_c = theme["go"]
    w, h = GO_SIZE
    img = Image.new("RGBA", GO_SIZE, (0, 0, 0, 0))
    cx, cy, r = w / 2, h / 2, 24
    disc = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(disc).ellipse((cx - r, cy - r, cx + r - 1, cy + r - 1), fill=255)
    img.alpha_composite(soft_shadow(disc, 2.5, 0.8, offset=(0, 2)))
    fill_mask(img, disc.point(lambda v: int(v * 0.86)), disc_c)
    rim = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(rim).ellipse((cx - r, cy - r, cx + r - 1, cy + r - 1), outline=255, width=2)
    if theme["plate"] == "tube":
        img.alpha_composite(soft_shadow(rim, 1.5, 1.0, color=rim_c))
    fill_mask(img, rim.point(lambda v: int(v * 0.9)), rim_c)
    fnt = font(19, bold=True)
    mask = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(mask).text((cx + 1, cy), "GO!", font=fnt, fill=255, anchor="mm", stroke_width=1)
    img.alpha_composite(soft_shadow(mask, 2, 0.55, color=glow))
    fill_mask(img, mask, theme["logo_outline"])
    m = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(m).text((cx + 1, cy), "GO!", font=fnt, fill=255, anchor="mm")
    bb = m.getbbox()
    fill = Image.new("RGBA", GO_SIZE, with_alpha(bottom))
    fill.paste(vgradient(w, bb[3] - bb[1], top, bottom), (0, bb[1]))
    fill.putalpha(m)
    img.alpha_composite(fill)
    return img


def make_timeover(theme):
    return banner_text(TIMEOVER_SIZE, "TIME OVER", 26, theme, theme["timeover"])


# ---------------------------------------------------------------- intro cards


def intro_backdrop(theme):
    img = patterned_backdrop(theme)
    spotlight(img, (20, 10, 300, 230), 30, 0.3, theme["frame_mid"])
    return img


def make_intro1(theme):
    """Studio card: the developers' mark, four corner blocks joined by a line."""
    img = Image.new("RGBA", SCREEN, with_alpha(darken(theme["bg_bottom"], 0.5)))
    spotlight(img, (70, 30, 250, 180), 26, 0.35, theme["frame_mid"])
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = 118, 52, 202, 124
    glow = Image.new("L", SCREEN, 0)
    ImageDraw.Draw(glow).rectangle((x0 + 11, y0 + 11, x1 - 12, y1 - 12), outline=255, width=2)
    img.alpha_composite(soft_shadow(glow, 3, 1.0, color=theme["accent"]))
    d.rectangle((x0 + 11, y0 + 11, x1 - 12, y1 - 12), outline=with_alpha(lighten(theme["accent"], 0.5)))
    for i, (gx, gy) in enumerate(((x0, y0), (x1 - CELL, y0), (x0, y1 - CELL), (x1 - CELL, y1 - CELL))):
        img.alpha_composite(gem_picture(theme, (0, 2, 1, 4)[i], 5), (gx, gy))
    sharp_text(img, (160, 150), "THE QUADREL DEVELOPERS", 15, theme["body"], bold=True,
               anchor="mm", shadow=(0, 0, 0))
    sharp_text(img, (160, 170), "present", 10, theme["dim"], anchor="mm")
    return img.convert("RGB")


def make_intro2(theme):
    """How to play: four corners of one colour make a rectangle."""
    img = intro_backdrop(theme)
    paste_center(img, logo("HOW TO PLAY", 22, theme, stroke=1), 160, 24)
    # a small board: 6 x 5 blocks, the corners (1,1) (4,1) (1,3) (4,3) are blue
    rng = random.Random(2024)
    bx, by = 12, 54
    cols, rows = 6, 5
    corners = {(1, 1), (4, 1), (1, 3), (4, 3)}
    frame_rect(img, (bx, by, bx + CELL * cols, by + CELL * rows), theme, width=3)
    d = ImageDraw.Draw(img)
    d.rectangle((bx, by, bx + CELL * cols - 1, by + CELL * rows - 1), fill=with_alpha(theme["well"]))
    for y in range(rows):
        for x in range(cols):
            if (x, y) in corners:
                g = gem_picture(theme, 2, 5)
            else:
                c = rng.randrange(5)
                while c == 2:
                    c = rng.randrange(5)
                g = gem_picture(theme, c)
                if not (1 <= x <= 4 and 1 <= y <= 3):
                    sh = Image.new("RGBA", g.size, (0, 0, 0, 0))
                    sh.putalpha(g.split()[3].point(lambda v: v * 110 // 255))
                    g = Image.alpha_composite(g, sh)
            img.alpha_composite(g, (bx + CELL * x, by + CELL * y))
    # glowing rectangle through the corner centres
    rx0, ry0 = bx + CELL * 1 + 11, by + CELL * 1 + 11
    rx1, ry1 = bx + CELL * 4 + 11, by + CELL * 3 + 11
    gm = Image.new("L", SCREEN, 0)
    ImageDraw.Draw(gm).rectangle((rx0 - 12, ry0 - 12, rx1 + 12, ry1 + 12), outline=255, width=2)
    img.alpha_composite(soft_shadow(gm, 2, 1.0, color=theme["accent"]))
    d = ImageDraw.Draw(img)
    d.rectangle((rx0 - 12, ry0 - 12, rx1 + 12, ry1 + 12), outline=with_alpha(lighten(theme["accent"], 0.4)))
    # the rules, beside the board
    tx = 166
    head, body = theme["head"], theme["body"]
    lines = [
        (54, "1. Mark four blocks", True, head),
        (67, "of one colour that are", False, body),
        (79, "the corners of a rectangle.", False, body),
        (98, "2. Every block inside it", True, head),
        (111, "and on its border is", False, body),
        (123, "replaced: 100 points each.", False, body),
        (142, "3. Beat the clock!", True, head),
        (155, "Relative timer: +1 second", False, body),
        (167, "for every 200 points.", False, body),
    ]
    for y, txt, bold, c in lines:
        sharp_text(img, (tx, y), txt, 10 if bold else 9, c, bold=bold, shadow=(0, 0, 0))
    d = ImageDraw.Draw(img)
    d.line((40, 196, 280, 196), fill=with_alpha(theme["panel_rim_dark"]))
    sharp_text(img, (160, 208), "Arrow keys + Enter, or tap the blocks", 10, theme["body"],
               anchor="mm", shadow=(0, 0, 0))
    sharp_text(img, (160, 224), "+/-  volume     L  skin     R  tune     Esc  back", 9,
               theme["dim"], anchor="mm", shadow=(0, 0, 0))
    return img.convert("RGB")


def make_intro3(theme):
    """Title card."""
    img = intro_backdrop(theme)
    rng = random.Random(77)
    scatter_gems(img, theme, rng, (4, 4, 316, 236), 26, scale_range=(0.5, 1.0),
                 avoid=[(18, 70, 302, 176)])
    paste_center(img, logo("QUADREL", 52, theme, stroke=3), 160, 112)
    sharp_text(img, (160, 160), "a timed rectangle puzzle", 12, theme["body"], anchor="mm",
               shadow=(0, 0, 0))
    return img.convert("RGB")


# ---------------------------------------------------------------- icons


def smooth_gem(base, sym, px):
    """The cut gem drawn smooth at any size, with a soft silhouette (icons)."""
    k = px / CELL

    def paint(d, s, img):
        s = s * k
        d.rounded_rectangle((0.6 * s, 0.6 * s, 22.4 * s, 22.4 * s), 2.6 * s,
                            fill=with_alpha(darken(base, 0.62)))
        o0, o1 = 1.4 * s, 21.6 * s
        t0, t1 = 5.8 * s, 17.2 * s
        d.polygon([(o0, o0), (o1, o0), (t1, t0), (t0, t0)], fill=with_alpha(lighten(base, 0.5)))
        d.polygon([(o0, o0), (t0, t0), (t0, t1), (o0, o1)], fill=with_alpha(lighten(base, 0.22)))
        d.polygon([(o1, o0), (o1, o1), (t1, t1), (t1, t0)], fill=with_alpha(darken(base, 0.28)))
        d.polygon([(o0, o1), (t0, t1), (t1, t1), (o1, o1)], fill=with_alpha(darken(base, 0.48)))
        steps = 32
        for i in range(steps):
            c = mix(lighten(base, 0.28), darken(base, 0.08), i / (steps - 1))
            d.rectangle((t0, t0 + (t1 - t0) * i / steps, t1, t0 + (t1 - t0) * (i + 1) / steps),
                        fill=with_alpha(c))
        draw_symbol(d, sym, 11.5 + 0.6, 11.5 + 0.6, 3.8, with_alpha(darken(base, 0.55)), s)
        draw_symbol(d, sym, 11.5, 11.5, 3.8, with_alpha(lighten(base, 0.72)), s,
                    hollow=with_alpha(lighten(base, 0.3)))
        d.ellipse((3.0 * s, 3.0 * s, 5.6 * s, 5.6 * s), fill=(255, 255, 255, 220))
    return supersample(px, px, SS, paint)


def make_icon(theme, size):
    s = 8 if size < 100 else 4
    S = size * s

    def paint(d, s_, big):
        r = S * 0.18
        d.rounded_rectangle((S * 0.03, S * 0.03, S * 0.97, S * 0.97), r,
                            fill=with_alpha(theme["frame_outline"]))
        d.rounded_rectangle((S * 0.06, S * 0.06, S * 0.94, S * 0.94), r * 0.85,
                            fill=with_alpha(theme["bg_top"]))
        d.rounded_rectangle((S * 0.06, S * 0.06, S * 0.94, S * 0.5), r * 0.85,
                            fill=with_alpha(mix(theme["bg_top"], theme["frame_mid"], 0.5)))
        d.rectangle((S * 0.06, S * 0.4, S * 0.94, S * 0.6), fill=with_alpha(theme["bg_top"]))
        # rectangle joining four corner gems
        lw = max(2, int(S * 0.03))
        d.rectangle((S * 0.26, S * 0.26, S * 0.74, S * 0.74),
                    fill=with_alpha(mix(theme["bg_top"], theme["accent"], 0.3)),
                    outline=with_alpha(lighten(theme["accent"], 0.3)), width=lw)
    base = supersample(size, size, s, paint)
    gsize = int(size * 0.29)
    lo, hi = 0.115, 0.885 - 0.29
    for fx, fy in ((lo, lo), (hi, lo), (lo, hi), (hi, hi)):
        base.alpha_composite(smooth_gem(theme["gems"][0], 0, gsize), (int(size * fx), int(size * fy)))
    return base


# ---------------------------------------------------------------- a whole skin


def skin_pictures(t):
    """All 25 pictures of one theme: file name -> image."""
    return {
        "highscores.png": make_highscores(t),
        "fixedtimer1.png": menu_item(TYPE_ITEM, "FIXED TIMER", t, False, sub="ten minutes on the clock"),
        "fixedtimer2.png": menu_item(TYPE_ITEM, "FIXED TIMER", t, True, sub="ten minutes on the clock"),
        "relativetimer1.png": menu_item(TYPE_ITEM, "RELATIVE TIMER", t, False,
                                        sub="3:20, +1 second per 200 points"),
        "relativetimer2.png": menu_item(TYPE_ITEM, "RELATIVE TIMER", t, True,
                                        sub="3:20, +1 second per 200 points"),
        "selectgame.png": make_heading(t),
        "credits.png": make_credits(t),
        "titlescreen.png": make_titlescreen(t),
        "play1.png": menu_item(TITLE_ITEM, "PLAY", t, False),
        "play2.png": menu_item(TITLE_ITEM, "PLAY", t, True),
        "quit1.png": menu_item(TITLE_ITEM, "QUIT", t, False),
        "quit2.png": menu_item(TITLE_ITEM, "QUIT", t, True),
        "credits1.png": menu_item(TITLE_ITEM, "CREDITS", t, False),
        "credits2.png": menu_item(TITLE_ITEM, "CREDITS", t, True),
        "highscores1.png": menu_item(TITLE_ITEM, "HIGH SCORES", t, False),
        "highscores2.png": menu_item(TITLE_ITEM, "HIGH SCORES", t, True),
        "intro1.png": make_intro1(t),
        "intro2.png": make_intro2(t),
        "intro3.png": make_intro3(t),
        "timeover.png": make_timeover(t),
        "ready.png": make_ready(t),
        "go.png": make_go(t),
        "cursor.png": make_cursor(t),
        "blocks.png": make_blocks(t),
        "background.png": make_background(t),
    }


def skin_folder(root, name):
    content = os.path.join(root, "quadrel", "content")
    return os.path.join(content, "graphics") if name == "default" \
        else os.path.join(content, "skins", name)


def draw(out, only=None, quiet=False):
    for name, t in THEMES.items():
        if only and name != only:
            continue
        folder = skin_folder(out, name)
        for fname, img in sorted(skin_pictures(t).items()):
            size, kind = PICTURES[fname]
            # a drawing that misses its size or kind is a fault of this script
            assert img.size == size, (name, fname, img.size)
            assert img.mode == ("RGBA" if kind == "alpha" else "RGB"), (name, fname, img.mode)
            art_common.save_png(os.path.join(folder, fname), img)
        if not quiet:
            print("drew", os.path.relpath(folder, out))
    if not only or only == "default":
        pk = os.path.join(out, "packaging")
        art_common.save_png(os.path.join(pk, "quadrel.png"), make_icon(DEFAULT_THEME, 128))
        art_common.save_png(os.path.join(pk, "quadrel-48.png"), make_icon(DEFAULT_THEME, 48))
        if not quiet:
            print("drew packaging icons")


# ---------------------------------------------------------------- checks

# The colours the game writes in on the high-score screen and the name entry.
TABLE_TEXT = (102, 115, 152)
NEW_ENTRY_TEXT = (255, 115, 152)
MIN_CONTRAST = 3.0


def luminance(a):
    c = np.asarray(a, np.float64)[..., :3] / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722


def contrast(text, background):
    """Contrast ratio of a text colour against every pixel of background."""
    lt = luminance(np.asarray(text, np.float64))
    lb = luminance(background)
    return (np.maximum(lt, lb) + 0.05) / (np.minimum(lt, lb) + 0.05)


def check_readable(path, a):
    """The high-score picture behind the rows, the caption and the help line
    is dark enough for the game's text colours."""
    problems = []
    doubled = a.repeat(2, 0).repeat(2, 1)
    bands = [("row %d" % (i + 1), (100, 130 + 32 * i, 600, 158 + 32 * i)) for i in range(10)]
    bands.append(("caption and help line", (24, 458, 640, 480)))
    for what, (x0, y0, x1, y1) in bands:
        behind = doubled[y0:y1, x0:x1]
        for colour in (TABLE_TEXT, NEW_ENTRY_TEXT):
            poor = (contrast(colour, behind) < MIN_CONTRAST).mean()
            if poor > 0.02:
                problems.append("%s: %s gives text in %s a contrast below %.1f on %d%% of it"
                                % (path, what, colour, MIN_CONTRAST, round(poor * 100)))
    return problems


def check_skin(folder, blocks_folder):
    """Problems of one skin folder: every picture there, at its size and of
    its kind, the key colour only where the picture is see-through, menu
    items as wide as their hit areas, a cursor that leaves the blocks' faces
    alone (it may lie over their outer rim)."""
    problems = []
    names = set(os.listdir(folder))
    for fname in sorted(set(PICTURES) - names):
        problems.append("%s: %s is missing" % (folder, fname))
    for fname in sorted(names - set(PICTURES)):
        problems.append("%s: %s is not a picture of a skin" % (folder, fname))
    for fname in sorted(names & set(PICTURES)):
        path = os.path.join(folder, fname)
        size, kind = PICTURES[fname]
        im, a = art_common.open_rgb(path)
        mode = "RGBA" if kind == "alpha" else "RGB"
        if im.size != size or im.mode != mode:
            problems.append("%s: %dx%d %s, wanted %dx%d %s"
                            % (path, im.width, im.height, im.mode, size[0], size[1], mode))
            continue
        if kind == "alpha":
            if not ((a[..., 3] == 0).any() and (a[..., 3] == 255).any()):
                problems.append("%s: no see-through and solid parts in its alpha" % path)
            continue
        key = art_common.is_magenta(a)
        if kind == "key":
            stray = art_common.lands_on_key(a) & ~key
            if stray.any():
                problems.append("%s: %d pixels turn see-through on a 16-bit screen"
                                % (path, int(stray.sum())))
        if fname in ("play1.png", "play2.png", "quit1.png", "quit2.png", "credits1.png",
                     "credits2.png", "highscores1.png", "highscores2.png", "fixedtimer1.png",
                     "fixedtimer2.png", "relativetimer1.png", "relativetimer2.png"):
            cols = (~key).any(axis=0)
            rows = (~key).any(axis=1)
            if not cols.all() or rows.sum() < size[1] - 2:
                problems.append("%s: does not fill its hit rectangle" % path)
        if fname == "highscores.png":
            problems += check_readable(path, a)
    cursor = os.path.join(folder, "cursor.png")
    blocks = os.path.join(blocks_folder, "blocks.png")
    if os.path.exists(cursor) and os.path.exists(blocks):
        _, c = art_common.open_rgb(cursor)
        _, b = art_common.open_rgb(blocks)
        if c.shape == (CELL, CELL, 3) and b.shape == (CELL * 5, CELL * 7, 3):
            drawn = ~art_common.is_magenta(c)
            n = CELL - 1
            ys, xs = np.mgrid[0:CELL, 0:CELL]
            face = np.minimum(np.minimum(xs, n - xs), np.minimum(ys, n - ys)) >= CURSOR_RIM
            for row in range(5):
                block = ~art_common.is_magenta(b[row * CELL:(row + 1) * CELL, 0:CELL]) & face
                if (drawn & block).any():
                    problems.append("%s: covers %d pixels of colour %d's block"
                                    % (cursor, int((drawn & block).sum()), row))
    return problems


def validate(root):
    content = os.path.join(root, "quadrel", "content")
    graphics = os.path.join(content, "graphics")
    problems = check_skin(graphics, graphics)
    skins = os.path.join(content, "skins")
    for name in sorted(os.listdir(skins)) if os.path.isdir(skins) else []:
        folder = os.path.join(skins, name)
        blocks = folder if os.path.exists(os.path.join(folder, "blocks.png")) else graphics
        problems += check_skin(folder, blocks)
    return problems


if __name__ == "__main__":
    sys.exit(art_common.main(sys.argv[1:], "quadrel", draw, THEMES, validate,
                             owned=["quadrel/content/graphics", "quadrel/content/skins"],
                             description=__doc__.splitlines()[0]))
