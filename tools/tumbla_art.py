#!/usr/bin/python3
"""Draws every picture of Tumbla: the default skin (tumbla/content/graphics),
the extra skins (tumbla/content/skins/<name>) and the application icons.

Run with /usr/bin/python3 (Debian's python3-pil and python3-numpy). The
output is deterministic, so re-running it on a clean tree changes nothing.

    /usr/bin/python3 tools/tumbla_art.py [--out DIR] [--only SKIN]
    /usr/bin/python3 tools/tumbla_art.py --check   # committed files up to date?

(the command line is the one of tools/art_common.py, which both games'
generators share).

All pictures are drawn in floating point, then ordered-dithered onto the
16-bit (5-6-5) colours the game's video surface has, so the gradients do not
band on the screen. Colour-keyed pictures get pure magenta where they are
see-through, and no other pixel of theirs falls onto magenta in 5-6-5.
"""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

import art_common
from art_common import MAGENTA, darken, font, lighten, mix

# Screen places the game itself uses. Rectangles are (x0, y0, x1, y1),
# inclusive on all sides, unless the name says otherwise.
SCREEN_W, SCREEN_H = 800, 480
FIELD = (350, 0, 749, 479)                # 10 x 12 cells of 40 x 40
CELL = 40
RETURN_AREA = (19, 8, 289, 78)            # release with 18 < x <= 289, 7 < y <= 78
STATUS_PANEL = (19, 88, 289, 212)         # behind the status text at (42, 100)
PAD_ORIGINS = [(122, 224), (208, 298), (122, 370), (33, 298)]  # up right down left
PAD_SIZE = 80
PAD_PLATE = (20, 218, 296, 462)
PACK_LINE = (40, 100, 269, 124)           # editor: first line of the info text
PALETTE_X, PALETTE_Y = 33, 230            # six tiles at x 33 + 40 k
PALETTE_TRAY = (25, 222, 280, 277)        # holds the tiles and the white marks
EDITOR_PANEL = (19, 216, 289, 466)
BUTTON_COLS = [(30, 144), (150, 264)]
BUTTON_ROWS = [(280 + 30 * i, 304 + 30 * i) for i in range(6)]
# The editor writes each command line on its click row (30 pixels apart), so
# the plates are the click rows themselves.
BUTTON_PLATES = BUTTON_ROWS
TITLE_PANEL = (212, 110, 772, 392)        # menu at (240, 130), credits at (230, 120)
BONUS_PANEL = (362, 116, 770, 392)        # stage-clear figures from (380, 130)


# ----------------------------------------------------------------------------
# Small raster toolkit: float RGB + alpha layers.

class Layer:
    """An RGB picture with coverage, values 0..255 and 0..1."""

    def __init__(self, w, h, color=(0, 0, 0), alpha=0.0):
        self.w, self.h = w, h
        self.rgb = np.empty((h, w, 3), np.float32)
        self.rgb[:] = color
        self.a = np.full((h, w), alpha, np.float32)

    def over(self, rgb, a, x=0, y=0):
        """Composites rgb (array HxWx3 or a colour) with coverage a at (x, y)."""
        a = np.asarray(a, np.float32)
        h, w = a.shape
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        if x0 >= x1 or y0 >= y1:
            return
        sa = a[y0 - y:y1 - y, x0 - x:x1 - x][..., None]
        if isinstance(rgb, np.ndarray) and rgb.ndim == 3:
            src = rgb[y0 - y:y1 - y, x0 - x:x1 - x]
        else:
            src = np.asarray(rgb, np.float32)
        dst = self.rgb[y0:y1, x0:x1]
        da = self.a[y0:y1, x0:x1][..., None]
        out_a = sa + da * (1 - sa)
        safe = np.where(out_a > 1e-6, out_a, 1)
        self.rgb[y0:y1, x0:x1] = (src * sa + dst * da * (1 - sa)) / safe
        self.a[y0:y1, x0:x1] = out_a[..., 0]

    def paste(self, other, x=0, y=0, opacity=1.0):
        self.over(other.rgb, other.a * opacity, x, y)

    def crop(self, x, y, w, h):
        out = Layer(w, h)
        out.rgb = self.rgb[y:y + h, x:x + w].copy()
        out.a = self.a[y:y + h, x:x + w].copy()
        return out


def coords(w, h):
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    return xs + 0.5, ys + 0.5


def sd_round_rect(xs, ys, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle covering pixels x0..x1, y0..y1."""
    cx, cy = (x0 + x1 + 1) / 2.0, (y0 + y1 + 1) / 2.0
    hw, hh = (x1 - x0 + 1) / 2.0, (y1 - y0 + 1) / 2.0
    qx = np.abs(xs - cx) - (hw - r)
    qy = np.abs(ys - cy) - (hh - r)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    inside = np.minimum(np.maximum(qx, qy), 0)
    return outside + inside - r


def sd_circle(xs, ys, cx, cy, r):
    return np.hypot(xs - cx, ys - cy) - r


def sd_polygon(xs, ys, pts):
    """Signed distance to a simple polygon (negative inside)."""
    d = np.full(xs.shape, 1e9, np.float32)
    sign = np.ones(xs.shape, np.float32)
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[i - 1]
        ex, ey = bx - ax, by - ay
        wx, wy = xs - ax, ys - ay
        t = np.clip((wx * ex + wy * ey) / (ex * ex + ey * ey), 0, 1)
        px, py = wx - ex * t, wy - ey * t
        d = np.minimum(d, px * px + py * py)
        c1 = ys >= ay
        c2 = ys < by
        c3 = ex * wy > ey * wx
        flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
        sign = np.where(flip, -sign, sign)
    return sign * np.sqrt(d)


def cover(sd):
    return np.clip(0.5 - sd, 0.0, 1.0).astype(np.float32)


def box_blur(a, r):
    """Three passes of a box filter: close to a Gaussian of radius r."""
    r = max(1, int(round(r)))
    out = a.astype(np.float32)
    for _ in range(3):
        for axis in (0, 1):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (r + 1, r)
            p = np.pad(out, pad)
            c = np.cumsum(p, axis=axis)
            if axis == 0:
                out = (c[2 * r + 1:] - c[:-2 * r - 1]) / (2 * r + 1)
            else:
                out = (c[:, 2 * r + 1:] - c[:, :-2 * r - 1]) / (2 * r + 1)
    return out


def shade(rgb, light, hi=1.0, lo=1.0):
    """Lightens where light > 0, darkens where light < 0."""
    l = light[..., None]
    up = mix(rgb, (255, 255, 255), np.clip(l, 0, 1) * hi)
    return np.where(l > 0, up, mix(rgb, (0, 0, 0), np.clip(-l, 0, 1) * lo))


def relief(height, strength):
    """Light from the top left over a height map; about -1..1."""
    gy, gx = np.gradient(height)
    return (gx * 0.6 + gy * 0.8) * strength


def vgradient(w, h, top, bottom, y0=0, y1=None):
    y1 = h if y1 is None else y1
    _, ys = coords(w, h)
    t = np.clip((ys - y0) / max(1, (y1 - y0)), 0, 1)
    return mix(top, bottom, t)


# ----------------------------------------------------------------------------
# Text


def text_mask(txt, size, bold=False, stroke=0):
    """Coverage of a text line; returns (mask, ink left, ink top)."""
    f = font(size, bold)
    l, t, r, b = f.getbbox(txt, stroke_width=stroke)
    w, h = r - l + 4, b - t + 4
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).text((2 - l, 2 - t), txt, font=f, fill=255,
                            stroke_width=stroke, stroke_fill=255)
    return np.asarray(im, np.float32) / 255.0, l - 2, t - 2


def draw_text(layer, txt, size, color, cx=None, cy=None, x=None, y=None,
              bold=False, outline=None, outline_w=0, shadow=None,
              shadow_off=(0, 2), shadow_blur=2, fill=None):
    """Draws one line, centred on (cx, cy) by its ink or with its ink box
    starting at (x, y). fill may be a function (w, h) -> rgb array."""
    m, _, _ = text_mask(txt, size, bold, 0)
    mo = None
    pad = outline_w
    if outline_w:
        mo, _, _ = text_mask(txt, size, bold, outline_w)
    big = mo if mo is not None else m
    h, w = big.shape
    if mo is not None:
        # centre the plain mask inside the stroked one
        mm = np.zeros_like(mo)
        mm[pad:pad + m.shape[0], pad:pad + m.shape[1]] = m[:mo.shape[0] - pad, :mo.shape[1] - pad]
        m = mm
    if cx is not None:
        ox = int(round(cx - w / 2.0))
        oy = int(round(cy - h / 2.0))
    else:
        ox, oy = x, y
    if shadow is not None:
        sm = np.pad(big, shadow_blur * 3)
        sm = box_blur(sm, shadow_blur) if shadow_blur else sm
        layer.over(shadow[:3], sm * (shadow[3] if len(shadow) > 3 else 0.5),
                   ox + shadow_off[0] - shadow_blur * 3, oy + shadow_off[1] - shadow_blur * 3)
    if mo is not None:
        layer.over(outline, mo, ox, oy)
    rgb = fill(w, h) if fill else color
    layer.over(rgb, m, ox, oy)
    return ox, oy, w, h


# ----------------------------------------------------------------------------
# Themes: one palette per skin.

THEMES = {
    "default": dict(
        bg_top=(150, 212, 242), bg_bottom=(74, 140, 206), bokeh=(255, 255, 255),
        panel=(253, 250, 242), panel_edge=(104, 128, 176), panel_shadow=(20, 40, 90),
        text=(30, 38, 72),
        field_well=(44, 66, 110), field_line=(56, 82, 130), frame=(64, 92, 150),
        floor=(236, 224, 194), floor_edge=(196, 178, 140),
        grid=(150, 172, 210),
        block1=(222, 62, 66), block2=(246, 192, 44), block3=(48, 112, 222),
        stone=(138, 144, 152), brick=(178, 86, 56), mortar=(214, 196, 170),
        eraser=(246, 246, 250),
        button_top=(255, 255, 255), button_bottom=(222, 230, 244), button_edge=(92, 112, 160),
        accent=(244, 126, 78), accent_text=(255, 255, 255),
        pad=(72, 132, 216), pad_lit=(255, 184, 48), pad_arrow=(255, 255, 255),
        socket=(44, 70, 122), plate=(112, 168, 222),
        heading=(255, 255, 255), heading_edge=(40, 60, 120),
        hint=(255, 255, 255), hint_shadow=(10, 30, 80, 0.55),
        wall_style="brick", block_style="glossy", night=False,
        files=None,  # everything
    ),
    "night": dict(
        bg_top=(14, 18, 44), bg_bottom=(40, 24, 78), bokeh=(180, 200, 255),
        panel=(26, 32, 66), panel_edge=(90, 200, 240), panel_shadow=(0, 0, 0),
        text=(226, 236, 255),
        field_well=(8, 10, 26), field_line=(20, 26, 52), frame=(40, 52, 100),
        floor=(44, 52, 86), floor_edge=(26, 30, 58),
        grid=(64, 140, 190),
        block1=(255, 82, 118), block2=(255, 214, 76), block3=(66, 176, 255),
        stone=(112, 118, 136), brick=(56, 62, 118), mortar=(16, 18, 36),
        eraser=(60, 66, 96),
        button_top=(52, 66, 118), button_bottom=(30, 38, 78), button_edge=(90, 200, 240),
        accent=(120, 70, 210), accent_text=(255, 255, 255),
        pad=(48, 66, 140), pad_lit=(40, 220, 255), pad_arrow=(230, 240, 255),
        socket=(10, 12, 32), plate=(30, 34, 72),
        heading=(255, 255, 255), heading_edge=(90, 60, 200),
        hint=(236, 240, 255), hint_shadow=(0, 0, 0, 0.6),
        wall_style="brick", block_style="neon", night=True,
        files=None,
    ),
    "candy": dict(
        bg_top=(255, 226, 236), bg_bottom=(236, 170, 204), bokeh=(255, 255, 255),
        panel=(255, 252, 250), panel_edge=(204, 110, 160), panel_shadow=(120, 40, 90),
        text=(88, 30, 78),
        field_well=(132, 78, 120), field_line=(146, 92, 134), frame=(196, 96, 150),
        floor=(244, 214, 160), floor_edge=(206, 160, 100),
        grid=(150, 172, 210),
        block1=(238, 70, 116), block2=(250, 226, 92), block3=(104, 118, 232),
        stone=(236, 232, 240), brick=(118, 66, 44), mortar=(84, 44, 28),
        eraser=(255, 250, 252),
        button_top=(255, 255, 255), button_bottom=(252, 226, 238), button_edge=(204, 110, 160),
        accent=(80, 196, 170), accent_text=(255, 255, 255),
        pad=(236, 110, 160), pad_lit=(92, 210, 180), pad_arrow=(255, 255, 255),
        socket=(150, 70, 114), plate=(250, 196, 220),
        heading=(255, 255, 255), heading_edge=(190, 60, 120),
        hint=(120, 36, 96), hint_shadow=(255, 255, 255, 0.7),
        wall_style="chocolate", block_style="candy", night=False,
        # the grid of the default skin serves this one too
        files=["background.png", "backgroundleveleditor.png", "titlescreen.png",
               "gameover.png", "leveldone.png", "levelpackdone.png",
               "arrows1.png", "arrows2.png", "floor.png", "blocks.png", "color.txt"],
    ),
}


# ----------------------------------------------------------------------------
# Blocks

def block_symbol(kind, size):
    """Coverage of the symbol that tells the clearable colours apart."""
    xs, ys = coords(size, size)
    c = size / 2.0
    s = size / 40.0
    if kind == 1:    # ring with a dot: round
        sd = np.abs(sd_circle(xs, ys, c, c, 8.5 * s)) - 2.6 * s
        sd = np.minimum(sd, sd_circle(xs, ys, c, c, 2.6 * s))
    elif kind == 2:  # triangle
        r = 11.0 * s
        pts = [(c + r * math.sin(a), c + 1.5 * s - r * math.cos(a))
               for a in (0, 2 * math.pi / 3, 4 * math.pi / 3)]
        sd = sd_polygon(xs, ys, pts) - 1.2 * s
    elif kind == 3:  # diamond
        sd = (np.abs(xs - c) + np.abs(ys - c) - 10.5 * s) / math.sqrt(2)
        sd = np.maximum(sd, -(np.abs(xs - c) + np.abs(ys - c) - 4.0 * s) / math.sqrt(2))
    else:
        return None
    return cover(sd)


def render_block(kind, t, size=40, blink=False, letter=None):
    """One block as a Layer of size x size with coverage."""
    s = size / 40.0
    xs, ys = coords(size, size)
    rng = np.random.default_rng(1000 + kind * 7 + (size if size != 40 else 0))
    lay = Layer(size, size)
    if kind in (1, 2, 3):
        base = np.asarray(t["block%d" % kind], np.float32)
        sd = sd_round_rect(xs, ys, 1 * s, 1 * s, size - 1 - 1 * s, size - 1 - 1 * s, 7 * s)
        a = cover(sd)
        depth = np.clip(-sd / (4.5 * s), 0, 1)
        height = np.sin(depth * math.pi / 2)
        neon = t["block_style"] == "neon"
        body = mix(base, (14, 16, 40), 0.45) if neon else base
        rgb = mix(lighten(body, 0.18), darken(body, 0.12), np.clip(ys / size, 0, 1))
        rgb = shade(rgb, relief(height, 2.6 * s), hi=0.5 if neon else 0.75, lo=0.55)
        if t["block_style"] == "candy":
            # sugar stripes across the sweet
            stripe = np.clip((np.sin((xs + ys) * 2 * math.pi / (9 * s)) - 0.3) * 2.0, 0, 1)
            rgb = mix(rgb, lighten(base, 0.45), stripe * 0.35 * depth)
        # gloss on the upper half
        gl = cover(sd_round_rect(xs, ys, 5 * s, 4 * s, size - 6 * s, size * 0.46, 5 * s) + 0.5)
        gl *= np.clip(1.1 - ys / (size * 0.5), 0, 1)
        rgb = mix(rgb, (255, 255, 255), gl * (0.12 if neon else 0.28))
        if neon:
            # a lit tube just inside the edge, glowing inwards
            tube = np.clip(1 - np.abs(sd + 2.6 * s) / (1.3 * s), 0, 1)
            halo = np.clip(1 - np.abs(sd + 2.6 * s) / (5.0 * s), 0, 1) ** 2
            rgb = mix(rgb, base, halo * 0.55)
            rgb = mix(rgb, lighten(base, 0.55), tube)
        # rim
        rim = cover(np.abs(sd + 0.6) - 0.6)
        rgb = mix(rgb, darken(base, 0.45), rim * 0.8)
        lay.rgb[:] = rgb
        lay.a[:] = a
        if letter is None:
            sym = block_symbol(kind, size)
            sh = np.zeros_like(sym)
            o = max(1, int(round(1.2 * s)))
            sh[o:, o:] = sym[:-o, :-o]
            if neon:
                lay.over(base, box_blur(sym, max(1, int(2 * s))) * 0.9 * a)
                lay.over(lighten(base, 0.7), sym * a)
            else:
                lay.over(darken(base, 0.55), sh * 0.55 * a)
                lay.over(lighten(base, 0.82), sym * a)
    elif kind == 4:  # stone crate: slides, never clears
        base = np.asarray(t["stone"], np.float32)
        sd = sd_round_rect(xs, ys, 1 * s, 1 * s, size - 1 - 1 * s, size - 1 - 1 * s, 5 * s)
        a = cover(sd)
        depth = np.clip(-sd / (3.5 * s), 0, 1)
        noise = box_blur(rng.normal(0, 1, (size, size)), 1) * 14
        rgb = mix(lighten(base, 0.12), darken(base, 0.10), ys / size) + noise[..., None]
        rgb = shade(rgb, relief(depth, 2.4 * s), hi=0.7, lo=0.6)
        # chiselled inner panel
        inner = sd_round_rect(xs, ys, 8 * s, 8 * s, size - 9 * s, size - 9 * s, 3 * s)
        groove = np.clip(1 - np.abs(inner) / (1.6 * s), 0, 1)
        gy, gx = np.gradient(-np.clip(inner / (2.0 * s), -1, 1))
        rgb = shade(rgb, (gx * 0.6 + gy * 0.8) * 1.2 * s * groove, hi=0.5, lo=0.6)
        # four rivets
        for (px, py) in ((5, 5), (size / s - 5, 5), (5, size / s - 5), (size / s - 5, size / s - 5)):
            rs = sd_circle(xs, ys, px * s, py * s, 1.9 * s)
            ra = cover(rs)
            rh = np.clip(-rs / (1.9 * s), 0, 1)
            rr = shade(np.broadcast_to(np.asarray(lighten(base, 0.2), np.float32), rgb.shape).copy(),
                       relief(rh, 2.5 * s), hi=0.8, lo=0.6)
            rgb = mix(rgb, rr, ra)
        rim = cover(np.abs(sd + 0.6) - 0.6)
        rgb = mix(rgb, darken(base, 0.5), rim * 0.8)
        lay.rgb[:] = rgb
        lay.a[:] = a
    elif kind == 5:  # wall: fills its cell, joins its neighbours
        lay.a[:] = 1
        lay.rgb[:] = wall_texture(t, size)
    elif kind == 6:  # the editor's eraser tile
        base = np.asarray(t["eraser"], np.float32)
        sd = sd_round_rect(xs, ys, 1 * s, 1 * s, size - 1 - 1 * s, size - 1 - 1 * s, 7 * s)
        a = cover(sd)
        check = ((xs // (5 * s)).astype(int) + (ys // (5 * s)).astype(int)) % 2
        rgb = np.empty((size, size, 3), np.float32)
        rgb[:] = base
        rgb = mix(rgb, darken(base, 0.12) if not t["night"] else lighten(base, 0.12), check * 1.0)
        depth = np.clip(-sd / (3 * s), 0, 1)
        rgb = shade(rgb, relief(depth, 2.0 * s), hi=0.6, lo=0.4)
        rim = cover(np.abs(sd + 0.6) - 0.6)
        rgb = mix(rgb, (120, 120, 140), rim * 0.8)
        lay.rgb[:] = rgb
        lay.a[:] = a
        # red cross
        c = size / 2.0
        arm = np.minimum(np.abs((xs - c) - (ys - c)), np.abs((xs - c) + (ys - c))) / math.sqrt(2)
        cross = np.maximum(arm - 2.6 * s, np.maximum(np.abs(xs - c), np.abs(ys - c)) - 10 * s)
        ca = cover(cross)
        sh = np.zeros_like(ca)
        sh[1:, 1:] = ca[:-1, :-1]
        lay.over((90, 10, 20), sh * 0.4)
        ch = np.clip(-cross / (2.6 * s), 0, 1)
        crgb = shade(np.full((size, size, 3), (224, 44, 52), np.float32), relief(ch, 2 * s), 0.6, 0.5)
        lay.over(crgb, ca)
    if blink:
        # flash: washed towards white with a glowing inner rim
        if kind == 5:
            glow = np.ones((size, size), np.float32)
        else:
            glow = lay.a
        lay.rgb = mix(lay.rgb, (255, 255, 255), 0.5 * glow)
        xs2, ys2 = coords(size, size)
        rim = sd_round_rect(xs2, ys2, 1 * s, 1 * s, size - 1 - 1 * s, size - 1 - 1 * s, 7 * s)
        ring = np.clip(1 - np.abs(rim + 3 * s) / (3 * s), 0, 1) * glow
        lay.rgb = mix(lay.rgb, (255, 255, 240), ring * 0.6)
    return lay


def wall_texture(t, size=40):
    s = size / 40.0
    xs, ys = coords(size, size)
    rng = np.random.default_rng(55)
    style = t["wall_style"]
    if style == "steel":
        base = np.asarray(t["brick"], np.float32)
        rgb = mix(lighten(base, 0.15), darken(base, 0.2), (xs + ys) / (2 * size))
        brushed = box_blur(rng.normal(0, 1, (size, size)), 1)
        rgb = rgb + (brushed * 6)[..., None]
        sd = sd_round_rect(xs, ys, 0, 0, size - 1, size - 1, 2 * s)
        depth = np.clip(-sd / (3 * s), 0, 1)
        rgb = shade(rgb, relief(depth, 2.5 * s), 0.5, 0.7)
        # diagonal tread plates
        tread = (np.sin((xs + ys) * 2 * math.pi / (10 * s)) > 0.85) & (depth > 0.99)
        rgb = mix(rgb, lighten(base, 0.35), tread * 0.5)
        for (px, py) in ((5, 5), (35, 5), (5, 35), (35, 35)):
            rs = sd_circle(xs, ys, px * s, py * s, 2.0 * s)
            rh = np.clip(-rs / (2.0 * s), 0, 1)
            rr = shade(np.broadcast_to(np.asarray(lighten(base, 0.35), np.float32), rgb.shape).copy(),
                       relief(rh, 2.5 * s), 0.8, 0.6)
            rgb = mix(rgb, rr, cover(rs))
        # cool edge light so walls read as solid at night
        edge = cover(np.abs(sd + 0.5) - 0.5)
        rgb = mix(rgb, (90, 200, 240), edge * 0.35)
        return rgb
    if style == "chocolate":
        base = np.asarray(t["brick"], np.float32)
        rgb = np.empty((size, size, 3), np.float32)
        rgb[:] = t["mortar"]
        for by in range(2):
            for bx in range(2):
                x0, y0 = bx * 20 * s, by * 20 * s
                sd = sd_round_rect(xs, ys, x0 + 1.5 * s, y0 + 1.5 * s, x0 + 18.5 * s - 1, y0 + 18.5 * s - 1, 2.5 * s)
                depth = np.clip(-sd / (4 * s), 0, 1)
                piece = mix(lighten(base, 0.1), darken(base, 0.15), (ys - y0) / (20 * s))
                piece = shade(piece, relief(depth, 3.0 * s), 0.45, 0.6)
                rgb = mix(rgb, piece, cover(sd))
        return rgb
    # brick: seamless, 20 x 10 bricks, every other row offset by half a brick
    base = np.asarray(t["brick"], np.float32)
    rgb = np.empty((size, size, 3), np.float32)
    rgb[:] = t["mortar"]
    bh, bw = 10 * s, 20 * s
    for row in range(4):
        off = (row % 2) * bw / 2
        for col in range(-1, 3):
            x0 = col * bw + off
            y0 = row * bh
            sd = sd_round_rect(xs, ys, x0 + 1 * s, y0 + 1 * s, x0 + bw - 1 * s - 1, y0 + bh - 1 * s - 1, 1.5 * s)
            a = cover(sd)
            if a.max() <= 0:
                continue
            tint = rng.uniform(-0.08, 0.08)
            col_c = np.asarray(lighten(base, tint) if tint > 0 else darken(base, -tint), np.float32)
            depth = np.clip(-sd / (2.5 * s), 0, 1)
            piece = mix(lighten(col_c, 0.08), darken(col_c, 0.1), (ys - y0) / bh)
            piece = piece + box_blur(rng.normal(0, 1, (size, size)), 1)[..., None] * 8
            piece = shade(piece, relief(depth, 2.0 * s), 0.45, 0.55)
            rgb = mix(rgb, piece, a)
    return rgb


def keyed(layer, matte, threshold=0.45):
    """Flattens a layer for a colour-keyed picture: magenta where it is
    mostly see-through, edges blended against the colour that usually lies
    beneath."""
    rgb = mix(matte, layer.rgb, layer.a)
    rgb = np.where((layer.a < threshold)[..., None], np.asarray(MAGENTA, np.float32), rgb)
    return rgb, layer.a >= threshold


def blocks_sheet(t):
    sheet = np.zeros((240, 80, 3), np.float32)
    solid = np.zeros((240, 80), bool)
    matte = darken(t["floor"], 0.25)
    for row in range(6):
        for col in range(2):
            lay = render_block(row + 1, t, 40, blink=(col == 1))
            rgb, m = keyed(lay, matte)
            sheet[row * 40:row * 40 + 40, col * 40:col * 40 + 40] = rgb
            solid[row * 40:row * 40 + 40, col * 40:col * 40 + 40] = m
    return sheet, solid


def floor_tile(t):
    size = 40
    xs, ys = coords(size, size)
    rng = np.random.default_rng(77)
    base = np.asarray(t["floor"], np.float32)
    rgb = mix(lighten(base, 0.06), darken(base, 0.05), (xs + ys) / (2 * size))
    rgb = rgb + box_blur(rng.normal(0, 1, (size, size)), 1)[..., None] * 6
    if t["wall_style"] == "chocolate":
        # wafer: a diagonal waffle of shallow grooves
        u = (xs + ys) % 10
        v = (xs - ys) % 10
        groove = np.clip(1 - np.minimum(np.abs(u - 5), np.abs(v - 5)) / 1.2, 0, 1)
        rgb = mix(rgb, darken(base, 0.14), groove * 0.6)
    sd = sd_round_rect(xs, ys, 0, 0, size - 1, size - 1, 3)
    depth = np.clip(-sd / 2.5, 0, 1)
    rgb = shade(rgb, relief(depth, 1.6), 0.35, 0.35)
    edge = cover(np.abs(sd + 0.5) - 0.5)
    rgb = mix(rgb, t["floor_edge"], edge * 0.5)
    return rgb


def grid_picture(t):
    rgb = np.zeros((480, 400, 3), np.float32)
    rgb[:] = MAGENTA
    solid = np.zeros((480, 400), bool)
    for k in range(11):
        x = min(k * CELL, 399)
        solid[:, x] = True
    for k in range(13):
        y = min(k * CELL, 479)
        solid[y, :] = True
    rgb[solid] = t["grid"]
    # a brighter dot where lines cross
    for k in range(11):
        for j in range(13):
            x, y = min(k * CELL, 399), min(j * CELL, 479)
            rgb[max(0, y - 1):y + 2, x] = lighten(t["grid"], 0.5)
            rgb[y, max(0, x - 1):x + 2] = lighten(t["grid"], 0.5)
    return rgb, solid


# ----------------------------------------------------------------------------
# Arrow pads

def arrow_frame(direction, t, lit):
    """One 80 x 80 pad: 0 up, 1 right, 2 down, 3 left."""
    size = PAD_SIZE
    xs, ys = coords(size, size)
    lay = Layer(size, size)
    base = np.asarray(t["pad_lit"] if lit else t["pad"], np.float32)
    sd = sd_round_rect(xs, ys, 5, 5, size - 6, size - 6, 15)
    a = cover(sd)
    if lit:
        glow = np.clip(1 - np.maximum(sd, 0) / 5.0, 0, 1) ** 1.5 * (sd > -0.5)
        lay.over(lighten(base, 0.35), glow * 0.85)
    depth = np.clip(-sd / 6.0, 0, 1)
    height = np.sin(depth * math.pi / 2)
    rgb = mix(lighten(base, 0.22), darken(base, 0.18), ys / size)
    rgb = shade(rgb, relief(height, 3.0), 0.7, 0.55)
    gl = cover(sd_round_rect(xs, ys, 11, 9, size - 12, 36, 9) + 0.5) * np.clip(1.2 - ys / 40, 0, 1)
    rgb = mix(rgb, (255, 255, 255), gl * 0.25)
    rim = cover(np.abs(sd + 0.7) - 0.7)
    rgb = mix(rgb, darken(base, 0.5), rim * 0.8)
    lay.over(rgb, a)
    # the arrow: a head and a shaft, pointing up, turned for the others
    c = size / 2.0
    pts = [(c, 17), (c + 20, 39), (c + 8, 39), (c + 8, 62), (c - 8, 62), (c - 8, 39), (c - 20, 39)]
    ang = direction * math.pi / 2

    def rot(p):
        x, y = p[0] - c, p[1] - c
        return (c + x * math.cos(ang) - y * math.sin(ang), c + x * math.sin(ang) + y * math.cos(ang))
    poly = [rot(p) for p in pts]
    asd = sd_polygon(xs, ys, poly) - 1.5
    aa = cover(asd)
    sh = cover(sd_polygon(xs - 1.5, ys - 2.5, poly) - 1.5)
    lay.over(darken(base, 0.6), box_blur(sh, 1) * 0.5 * a)
    ah = np.clip(-asd / 3.0, 0, 1)
    argb = np.full((size, size, 3), t["pad_arrow"], np.float32)
    argb = shade(argb, relief(ah, 1.5), 0.0, 0.25)
    if lit:
        argb = mix(argb, (255, 255, 255), 0.3)
    lay.over(argb, aa)
    return lay


def arrows_sheet(t, lit):
    sheet = np.zeros((320, 80, 3), np.float32)
    solid = np.zeros((320, 80), bool)
    for d in range(4):
        rgb, m = keyed(arrow_frame(d, t, lit), t["socket"], threshold=0.3)
        sheet[d * 80:(d + 1) * 80] = rgb
        solid[d * 80:(d + 1) * 80] = m
    return sheet, solid


# ----------------------------------------------------------------------------
# Screen pieces

def backdrop(t, seed):
    """The sky of every screen: a soft gradient with a few big soft lights."""
    lay = Layer(SCREEN_W, SCREEN_H, alpha=1.0)
    lay.rgb[:] = vgradient(SCREEN_W, SCREEN_H, t["bg_top"], t["bg_bottom"])
    rng = np.random.default_rng(seed)
    xs, ys = coords(SCREEN_W, SCREEN_H)
    for _ in range(14):
        cx, cy = rng.uniform(0, SCREEN_W), rng.uniform(0, SCREEN_H)
        r = rng.uniform(30, 110)
        d = np.hypot(xs - cx, ys - cy)
        lay.over(t["bokeh"], np.clip(1 - d / r, 0, 1) ** 1.6 * rng.uniform(0.05, 0.12))
    if t["night"]:
        for _ in range(160):
            x, y = int(rng.uniform(0, SCREEN_W)), int(rng.uniform(0, SCREEN_H))
            b = rng.uniform(0.35, 1.0)
            lay.rgb[y, x] = mix(lay.rgb[y, x], (255, 255, 255), b)
            if b > 0.85 and 0 < x < SCREEN_W - 1 and 0 < y < SCREEN_H - 1:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    lay.rgb[y + dy, x + dx] = mix(lay.rgb[y + dy, x + dx], (255, 255, 255), 0.4)
    else:
        # a faint diagonal sheen: the board is tilting
        sheen = np.clip(1 - np.abs(((xs - ys * 0.6) % 260) - 130) / 130, 0, 1)
        lay.over((255, 255, 255), sheen * 0.035)
    return lay


def soft_shadow(lay, rect, radius, color, strength=0.35, off=(0, 4), blur=6):
    x0, y0, x1, y1 = rect
    pad = blur * 3
    w, h = x1 - x0 + 1 + 2 * pad, y1 - y0 + 1 + 2 * pad
    xs, ys = coords(w, h)
    m = cover(sd_round_rect(xs, ys, pad, pad, w - pad - 1, h - pad - 1, radius))
    m = box_blur(m, blur)
    lay.over(color, m * strength, x0 - pad + off[0], y0 - pad + off[1])


def panel(lay, rect, t, radius=14, alpha=0.93, shadow=True, fill=None):
    x0, y0, x1, y1 = rect
    if shadow:
        soft_shadow(lay, rect, radius, t["panel_shadow"])
    w, h = x1 - x0 + 1, y1 - y0 + 1
    xs, ys = coords(w, h)
    sd = sd_round_rect(xs, ys, 0, 0, w - 1, h - 1, radius)
    a = cover(sd)
    base = np.asarray(fill or t["panel"], np.float32)
    rgb = vgradient(w, h, lighten(base, 0.04) if not t["night"] else lighten(base, 0.08),
                    darken(base, 0.03))
    rim = cover(np.abs(sd + 1.0) - 1.0)
    rgb = mix(rgb, t["panel_edge"], rim * 0.9)
    inner = cover(np.abs(sd + 3.0) - 0.5)
    rgb = mix(rgb, (255, 255, 255), inner * (0.5 if not t["night"] else 0.08))
    lay.over(rgb, a * alpha, x0, y0)


def button(lay, rect, t, face=None, radius=7, edge=None, raised=2.0):
    """A raised button covering exactly rect."""
    x0, y0, x1, y1 = rect
    w, h = x1 - x0 + 1, y1 - y0 + 1
    xs, ys = coords(w, h)
    sd = sd_round_rect(xs, ys, 0, 0, w - 1, h - 1, radius)
    a = cover(sd)
    top, bottom = (face or (t["button_top"], t["button_bottom"]))
    rgb = vgradient(w, h, top, bottom)
    depth = np.clip(-sd / 3.0, 0, 1)
    rgb = shade(rgb, relief(depth, raised), 0.5, 0.35)
    rim = cover(np.abs(sd + 0.6) - 0.6)
    rgb = mix(rgb, edge or t["button_edge"], rim)
    lay.over(rgb, a, x0, y0)


def socket(lay, rect, t, radius):
    """A recessed seat: darker, shaded from the top left."""
    x0, y0, x1, y1 = rect
    w, h = x1 - x0 + 1, y1 - y0 + 1
    xs, ys = coords(w, h)
    sd = sd_round_rect(xs, ys, 0, 0, w - 1, h - 1, radius)
    a = cover(sd)
    depth = np.clip(-sd / 5.0, 0, 1)
    rgb = np.full((h, w, 3), t["socket"], np.float32)
    rgb = shade(rgb, -relief(depth, 3.0), 0.25, 0.5)
    lay.over(rgb, a, x0, y0)


def field(lay, t):
    """The well that holds the 10 x 12 cells, in a frame."""
    fx0, fy0, fx1, fy1 = FIELD
    # frame posts left and right of the field, full height
    for (x0, x1) in ((336, 349), (750, 763)):
        w = x1 - x0 + 1
        xs, ys = coords(w, SCREEN_H)
        base = np.asarray(t["frame"], np.float32)
        rgb = vgradient(w, SCREEN_H, lighten(base, 0.12), darken(base, 0.12))
        # lit on the left face, in shadow on the right: a rounded post
        rgb = shade(rgb, 0.35 - (xs / w) * 0.7, 0.6, 0.5)
        soft_shadow(lay, (x0, 0, x1, SCREEN_H - 1), 3, t["panel_shadow"], 0.3, off=(3, 0), blur=4)
        lay.over(rgb, np.ones((SCREEN_H, w)), x0, 0)
    w, h = fx1 - fx0 + 1, fy1 - fy0 + 1
    xs, ys = coords(w, h)
    base = np.asarray(t["field_well"], np.float32)
    rgb = vgradient(w, h, lighten(base, 0.06), darken(base, 0.1))
    # faint cells so the board reads as 10 x 12 without the grid
    cx = xs % CELL
    cy = ys % CELL
    cell_sd = np.maximum(np.abs(cx - 20), np.abs(cy - 20)) - 17.5
    inset = np.clip(-cell_sd / 3.0, 0, 1)
    rgb = mix(rgb, t["field_line"], inset * 0.55)
    # inner shadow from the frame
    sh = np.clip(1 - np.minimum(xs, w - xs) / 14.0, 0, 1) ** 2
    rgb = mix(rgb, (0, 0, 0), sh * 0.35)
    lay.over(rgb, np.ones((h, w)), fx0, fy0)


def return_button(lay, t, label="Menu"):
    x0, y0, x1, y1 = RETURN_AREA
    soft_shadow(lay, RETURN_AREA, 16, t["panel_shadow"], 0.35)
    acc = t["accent"]
    button(lay, RETURN_AREA, t, face=(lighten(acc, 0.25), darken(acc, 0.12)),
           radius=16, edge=darken(acc, 0.45), raised=3.0)
    # gloss
    w, h = x1 - x0 + 1, y1 - y0 + 1
    xs, ys = coords(w, h)
    gl = cover(sd_round_rect(xs, ys, 8, 5, w - 9, h * 0.48, 10)) * np.clip(1.1 - ys / (h * 0.5), 0, 1)
    lay.over((255, 255, 255), gl * 0.22, x0, y0)
    # a back chevron and the label
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    tw = font(30, True).getlength(label)
    ix = cx - (tw + 40) / 2.0 + 12
    iw, ih = 30, 40
    ixs, iys = coords(iw, ih)
    chev = [(20, 4), (26, 10), (14, 20), (26, 30), (20, 36), (4, 20)]
    m = cover(sd_polygon(ixs, iys, chev) - 0.8)
    sh = box_blur(np.pad(m, 4), 1)
    lay.over(darken(acc, 0.6), sh * 0.45, int(ix) - 4 + 0, int(cy - ih / 2) - 4 + 2)
    lay.over(t["accent_text"], m, int(ix), int(cy - ih / 2))
    draw_text(lay, label, 30, t["accent_text"], cx=cx + 20, cy=cy, bold=True,
              shadow=darken(acc, 0.6) + (0.5,), shadow_off=(0, 2), shadow_blur=1)


def pad_bases(lay, t):
    x0, y0, x1, y1 = PAD_PLATE
    soft_shadow(lay, PAD_PLATE, 40, t["panel_shadow"], 0.25)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    xs, ys = coords(w, h)
    sd = sd_round_rect(xs, ys, 0, 0, w - 1, h - 1, 40)
    base = np.asarray(t["plate"], np.float32)
    rgb = vgradient(w, h, lighten(base, 0.12), darken(base, 0.08))
    depth = np.clip(-sd / 4.0, 0, 1)
    rgb = shade(rgb, relief(depth, 2.0), 0.4, 0.4)
    rim = cover(np.abs(sd + 0.6) - 0.6)
    rgb = mix(rgb, darken(base, 0.4), rim * 0.7)
    lay.over(rgb, cover(sd) * 0.9, x0, y0)
    # the hub where the four pads meet
    cxs, cys = coords(60, 60)
    hub = sd_circle(cxs, cys, 30, 30, 22)
    hrgb = np.full((60, 60, 3), darken(base, 0.15), np.float32)
    hrgb = shade(hrgb, -relief(np.clip(-hub / 5, 0, 1), 2.0), 0.3, 0.4)
    lay.over(hrgb, cover(hub), 162 - 30, 338 - 30)
    for (px, py) in PAD_ORIGINS:
        socket(lay, (px, py, px + PAD_SIZE - 1, py + PAD_SIZE - 1), t, 18)


def left_column(lay, t, editor=False):
    return_button(lay, t)
    panel(lay, STATUS_PANEL, t)
    if editor:
        # the pack line: a click here picks the next pack
        x0, y0, x1, y1 = PACK_LINE
        w, h = x1 - x0 + 1, y1 - y0 + 1
        xs, ys = coords(w, h)
        sd = sd_round_rect(xs, ys, 0, 0, w - 1, h - 1, 6)
        face = t["button_bottom"]
        rgb = vgradient(w, h, lighten(face, 0.3), face)
        rgb = mix(rgb, t["button_edge"], cover(np.abs(sd + 0.6) - 0.6) * 0.8)
        lay.over(rgb, cover(sd), x0, y0)
        # a small chevron at the right end: "next"
        cxs, cys = coords(12, 16)
        chev = [(2, 1), (11, 8), (2, 15), (2, 11), (6, 8), (2, 5)]
        lay.over(t["button_edge"], cover(sd_polygon(cxs, cys, chev) - 0.3), x1 - 14, y0 + 5)
        panel(lay, EDITOR_PANEL, t)
        # the palette tray: a dark strip so the white marks above and below show
        socket(lay, PALETTE_TRAY, t, 8)
        for r0, r1 in BUTTON_PLATES:
            for c0, c1 in BUTTON_COLS:
                button(lay, (c0, r0, c1, r1), t)
    else:
        pad_bases(lay, t)


def heading(lay, t, txt, cx, cy, size, color=None):
    col = color or t["heading"]
    top = lighten(col, 0.0)
    bottom = darken(col, 0.12) if not t["night"] else mix(col, (170, 210, 255), 0.5)

    def fill(w, h):
        return vgradient(w, h, top, tuple(bottom))
    draw_text(lay, txt, size, col, cx=cx, cy=cy, bold=True,
              outline=t["heading_edge"], outline_w=max(2, size // 14),
              shadow=(0, 0, 0, 0.35), shadow_off=(0, 4), shadow_blur=3, fill=fill)


def rotated(layer, deg, pad):
    """The layer turned by deg degrees (counter-clockwise) on a canvas grown
    by pad on every side."""
    big = Layer(layer.w + 2 * pad, layer.h + 2 * pad)
    big.paste(layer, pad, pad)
    rgba = np.dstack([np.clip(big.rgb, 0, 255), big.a * 255]).astype(np.uint8)
    im = Image.fromarray(rgba, "RGBA").rotate(deg, resample=Image.BICUBIC)
    arr = np.asarray(im, np.float32)
    out = Layer(im.width, im.height)
    out.rgb = arr[..., :3].copy()
    out.a = arr[..., 3] / 255.0
    return out


def scatter_blocks(lay, t, items):
    """Blocks lying about at angles: (kind, size, cx, cy, degrees)."""
    for kind, size, cx, cy, deg in items:
        b = render_block(kind, t, size)
        r = rotated(b, deg, size // 2)
        # contact shadow
        sm = box_blur(r.a, 3)
        lay.over(t["panel_shadow"], sm * 0.35, int(cx - r.w / 2) + 2, int(cy - r.h / 2) + 5)
        lay.paste(r, int(cx - r.w / 2), int(cy - r.h / 2))


# ----------------------------------------------------------------------------
# Whole screens

def game_background(t):
    lay = backdrop(t, 11)
    field(lay, t)
    left_column(lay, t)
    return lay


def editor_background(t):
    lay = backdrop(t, 12)
    field(lay, t)
    left_column(lay, t, editor=True)
    return lay


def title_screen(t):
    lay = backdrop(t, 13)
    # the logo: one tumbling block per letter
    word = "Tumbla"
    kinds = [1, 2, 3, 1, 2, 3]
    angles = [-7, 4, -3, 6, -5, 3]
    size = 72
    gap = 6
    total = len(word) * size + (len(word) - 1) * gap
    cx0 = (TITLE_PANEL[0] + TITLE_PANEL[2]) / 2.0 - total / 2.0 + size / 2.0
    for i, ch in enumerate(word):
        b = render_block(kinds[i], t, size, letter=ch)
        fill_col = (255, 255, 255)
        dark = darken(t["block%d" % kinds[i]], 0.55)
        m, _, _ = text_mask(ch, 50, True, 0)
        mo, _, _ = text_mask(ch, 50, True, 3)
        h, w = mo.shape
        ox, oy = int(size / 2 - w / 2), int(size / 2 - h / 2) + 1
        b.over(dark, mo * 0.85, ox, oy + 1)
        mm = np.zeros_like(mo)
        mm[3:3 + m.shape[0], 3:3 + m.shape[1]] = m[:h - 3, :w - 3]
        b.over(fill_col, mm, ox, oy)
        r = rotated(b, angles[i], size // 2)
        cx = cx0 + i * (size + gap)
        cy = 58 + (4 if i % 2 else -2)
        sm = box_blur(r.a, 4)
        lay.over(t["panel_shadow"], sm * 0.4, int(cx - r.w / 2) + 3, int(cy - r.h / 2) + 7)
        lay.paste(r, int(cx - r.w / 2), int(cy - r.h / 2))
    panel(lay, TITLE_PANEL, t, radius=20)
    draw_text(lay, "Tilt the board, bring the colours together", 16, t["hint"],
              cx=402, cy=434, bold=True,
              shadow=t["hint_shadow"], shadow_off=(0, 1), shadow_blur=1)
    # a tumbling stack at the left
    scatter_blocks(lay, t, [
        (5, 52, 100, 440, 0), (5, 52, 48, 440, 0), (5, 52, 152, 440, 0),
        (4, 52, 74, 388, 0), (1, 52, 128, 388, 0),
        (3, 52, 100, 334, -8), (2, 52, 66, 262, 18), (1, 46, 132, 196, -25),
        (3, 40, 82, 132, 30),
    ])
    # and a few on the right below the panel
    scatter_blocks(lay, t, [
        (2, 40, 640, 440, 0), (3, 40, 682, 440, 0), (4, 40, 724, 440, 0), (1, 40, 766, 440, 0),
    ])
    return lay


def result_screen(t, kind):
    lay = backdrop(t, {"gameover": 21, "leveldone": 22, "levelpackdone": 23}[kind])
    left_column(lay, t)
    cx = (BONUS_PANEL[0] + BONUS_PANEL[2]) / 2.0
    if kind == "leveldone":
        heading(lay, t, "Stage Clear!", cx, 60, 50)
        panel(lay, BONUS_PANEL, t, radius=18)
        x0, _, x1, _ = BONUS_PANEL
        # rules between the bonus lines, the total and the score
        for y in (240, 332):
            lay.over(t["panel_edge"], np.full((2, x1 - x0 - 40), 0.45), x0 + 20, y)
        draw_text(lay, "Click to continue", 18, t["hint"], cx=cx, cy=420, bold=True,
                  shadow=t["hint_shadow"], shadow_off=(0, 1), shadow_blur=1)
        half = font(54, True).getlength("Stage Clear!") / 2.0
        stars(lay, t, [(cx - half - 4, 40, 14), (cx + half + 6, 84, 12)])
        scatter_blocks(lay, t, [(1, 34, 420, 456, -12), (2, 34, 720, 458, 10), (3, 30, 752, 430, -20)])
    elif kind == "gameover":
        heading(lay, t, "Game Over", cx, 150, 64, color=lighten(t["block1"], 0.15))
        draw_text(lay, "No retries left", 26, t["hint"], cx=cx, cy=220, bold=True,
                  shadow=t["hint_shadow"], shadow_off=(0, 2), shadow_blur=2)
        draw_text(lay, "Click to return to the title", 18, t["hint"], cx=cx, cy=262,
                  shadow=t["hint_shadow"], shadow_off=(0, 1), shadow_blur=1)
        # a toppled pile
        scatter_blocks(lay, t, [
            (5, 44, 430, 446, 0), (5, 44, 474, 446, 0), (4, 44, 520, 440, 12),
            (1, 44, 576, 444, -20), (3, 44, 630, 442, 35), (2, 44, 690, 446, -8),
            (4, 40, 456, 398, -15), (2, 40, 602, 396, 28),
        ])
    else:
        cx = (300 + 790) / 2.0 + 10
        heading(lay, t, "Level Pack Done", cx, 70, 46)
        heading(lay, t, "Well done!", cx, 130, 36, color=t["block2"])
        trophy(lay, t, cx, 296)
        draw_text(lay, "Click to return to the title", 18, t["hint"], cx=cx, cy=448,
                  shadow=t["hint_shadow"], shadow_off=(0, 1), shadow_blur=1)
    return lay


def star_sd(xs, ys, cx, cy, r):
    pts = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(ang), cy + rr * math.sin(ang)))
    return sd_polygon(xs, ys, pts)


def stars(lay, t, items):
    for cx, cy, r in items:
        n = int(r * 2 + 12)
        xs, ys = coords(n, n)
        sd = star_sd(xs, ys, n / 2.0, n / 2.0, r) - 1.5
        a = cover(sd)
        gold = np.asarray(t["block2"], np.float32)
        rgb = shade(np.full((n, n, 3), gold, np.float32), relief(np.clip(-sd / 4, 0, 1), 2.2), 0.7, 0.5)
        rgb = mix(rgb, darken(gold, 0.5), cover(np.abs(sd + 0.6) - 0.6))
        sh = box_blur(a, 2)
        lay.over((0, 0, 0), sh * 0.3, int(cx - n / 2) + 1, int(cy - n / 2) + 3)
        lay.over(rgb, a, int(cx - n / 2), int(cy - n / 2))


def trophy(lay, t, cx, cy):
    """A cup built from the game's blocks, with a star above it."""
    w, h = 240, 240
    xs, ys = coords(w, h)
    ox, oy = int(cx - w / 2), int(cy - h / 2)
    gold = np.asarray(t["block2"], np.float32)
    # cup bowl: a rounded trapezoid
    bowl = sd_polygon(xs, ys, [(50, 60), (190, 60), (170, 140), (70, 140)]) - 10
    stem = sd_round_rect(xs, ys, 108, 140, 131, 180, 3)
    foot = sd_round_rect(xs, ys, 76, 176, 163, 200, 8)
    handles = np.minimum(np.abs(sd_circle(xs, ys, 48, 95, 26)) - 6,
                         np.abs(sd_circle(xs, ys, 192, 95, 26)) - 6)
    handles = np.where((xs > 60) & (xs < 180), 1e3, handles)
    sd = np.minimum(np.minimum(bowl, stem), np.minimum(foot, handles))
    a = cover(sd)
    sh = box_blur(a, 6)
    lay.over((0, 0, 0), sh * 0.3, ox + 3, oy + 8)
    depth = np.clip(-sd / 8.0, 0, 1)
    rgb = mix(lighten(gold, 0.3), darken(gold, 0.2), ys / h)
    rgb = shade(rgb, relief(depth, 5.0), 0.7, 0.55)
    sheen = np.clip(1 - np.abs(xs - 92) / 10, 0, 1) * (ys > 66) * (ys < 130)
    rgb = mix(rgb, (255, 255, 255), sheen * 0.45)
    rgb = mix(rgb, darken(gold, 0.5), cover(np.abs(sd + 0.7) - 0.7))
    lay.over(rgb, a, ox, oy)
    # three blocks in the cup, and a star
    for i, k in enumerate((1, 3, 2)):
        b = render_block(k, t, 36)
        lay.paste(b, int(cx - 58 + i * 40), int(cy - 84))
    stars(lay, t, [(cx, cy - 118, 26), (cx - 120, cy - 40, 14), (cx + 122, cy - 56, 12)])


# ----------------------------------------------------------------------------
# Icons

def icon(t, size):
    s = size / 128.0
    lay = Layer(size, size)
    xs, ys = coords(size, size)
    sd = sd_round_rect(xs, ys, 4 * s, 4 * s, size - 1 - 4 * s, size - 1 - 4 * s, 26 * s)
    rgb = vgradient(size, size, lighten(t["bg_top"], 0.1), t["bg_bottom"])
    rgb = shade(rgb, relief(np.clip(-sd / (5 * s), 0, 1), 2.0 * s), 0.4, 0.4)
    rgb = mix(rgb, darken(t["bg_bottom"], 0.4), cover(np.abs(sd + 0.6) - 0.6))
    lay.over(rgb, cover(sd))
    bs = int(round(40 * s))
    cells = [(1, -1, -1), (2, 1, -1), (3, -1, 1), (1, 1, 1)]
    tile = Layer(2 * bs + 4, 2 * bs + 4)
    for k, dx, dy in cells:
        b = render_block(k, t, bs)
        tile.paste(b, (bs + 2) + (dx - 1) * (bs + 4) // 2, (bs + 2) + (dy - 1) * (bs + 4) // 2)
    r = rotated(tile, -14, bs)
    x, y = int(size / 2 - r.w / 2), int(size / 2 - r.h / 2)
    lay.over((0, 0, 0), box_blur(r.a, max(1, int(3 * s))) * 0.35, x + int(2 * s), y + int(4 * s))
    lay.paste(r, x, y)
    out = np.dstack([np.clip(lay.rgb, 0, 255), np.clip(lay.a, 0, 1) * 255])
    return Image.fromarray(np.round(out).astype(np.uint8), "RGBA")


# ----------------------------------------------------------------------------
# Output

BAYER4 = (np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]],
                   np.float32) + 0.5) / 16.0


def to_rgb565(rgb, solid=None):
    """Ordered dither onto 5-6-5 levels, each stored as the 8-bit value that
    truncates back to it. Magenta stays exact where solid is False; a solid
    pixel that would land on the key is nudged off it."""
    h, w, _ = rgb.shape
    th = np.tile(BAYER4, (h // 4 + 1, w // 4 + 1))[:h, :w]
    v = np.clip(rgb, 0, 255)
    r = np.clip(np.floor(v[..., 0] / 255.0 * 31 + th), 0, 31).astype(np.int32)
    g = np.clip(np.floor(v[..., 1] / 255.0 * 63 + th), 0, 63).astype(np.int32)
    b = np.clip(np.floor(v[..., 2] / 255.0 * 31 + th), 0, 31).astype(np.int32)
    if solid is not None:
        hit = solid & (r == 31) & (g == 0) & (b == 31)
        g = np.where(hit, 1, g)
    out = np.dstack([(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)]).astype(np.uint8)
    if solid is not None:
        out[~solid] = MAGENTA
    return out


def save_png(path, rgb, solid=None):
    if isinstance(rgb, Layer):
        rgb = rgb.rgb
    art_common.save_png(path, Image.fromarray(to_rgb565(rgb, solid), "RGB"))


def skin_pictures(t):
    """Every file of one skin: name -> (rgb, solid mask or None)."""
    out = {}
    out["grid.png"] = grid_picture(t)
    out["gameover.png"] = (result_screen(t, "gameover").rgb, None)
    out["titlescreen.png"] = (title_screen(t).rgb, None)
    out["arrows1.png"] = arrows_sheet(t, False)
    out["arrows2.png"] = arrows_sheet(t, True)
    out["leveldone.png"] = (result_screen(t, "leveldone").rgb, None)
    out["levelpackdone.png"] = (result_screen(t, "levelpackdone").rgb, None)
    out["background.png"] = (game_background(t).rgb, None)
    out["backgroundleveleditor.png"] = (editor_background(t).rgb, None)
    out["floor.png"] = (floor_tile(t), np.ones((40, 40), bool))
    out["blocks.png"] = blocks_sheet(t)
    return out


def color_txt(t):
    r, g, b = t["text"]
    return "TextColor_R=%d\nTextColor_G=%d\nTextColor_B=%d\n" % (r, g, b)


# name -> (width, height, colour keyed) for every picture of a skin
PICTURES = {
    "grid.png": (400, 480, True),
    "gameover.png": (800, 480, False),
    "titlescreen.png": (800, 480, False),
    "arrows1.png": (80, 320, True),
    "arrows2.png": (80, 320, True),
    "leveldone.png": (800, 480, False),
    "levelpackdone.png": (800, 480, False),
    "background.png": (800, 480, False),
    "backgroundleveleditor.png": (800, 480, False),
    "floor.png": (40, 40, True),
    "blocks.png": (80, 240, True),
}


def check_folder(folder, complete):
    """Problems of one skin folder, as text lines."""
    problems = []
    names = set(os.listdir(folder))
    if complete:
        for fname in list(PICTURES) + ["color.txt"]:
            if fname not in names:
                problems.append("%s: %s is missing" % (folder, fname))
    for fname in sorted(names):
        path = os.path.join(folder, fname)
        if fname == "color.txt":
            with open(path, newline="") as f:
                txt = f.read()
            parts = txt.split("\n")
            keys = ["TextColor_R=", "TextColor_G=", "TextColor_B="]
            ok = len(parts) == 4 and parts[3] == "" and all(
                p.startswith(k) and p[len(k):].isdigit() and int(p[len(k):]) < 256
                for p, k in zip(parts, keys))
            if not ok:
                problems.append("%s: not three TextColor lines" % path)
            continue
        if fname not in PICTURES:
            problems.append("%s: not a picture of a skin" % path)
            continue
        w, h, key = PICTURES[fname]
        im, a = art_common.open_rgb(path)
        if im.size != (w, h) or im.mode != "RGB":
            problems.append("%s: %dx%d %s, wanted %dx%d RGB" % (path, im.width, im.height, im.mode, w, h))
            continue
        exact = art_common.is_magenta(a)
        as565 = art_common.lands_on_key(a)
        if (as565 & ~exact).any():
            problems.append("%s: %d pixels turn see-through on a 16-bit screen"
                            % (path, int((as565 & ~exact).sum())))
        if fname == "blocks.png":
            for row in range(6):
                cell = exact[row * 40:row * 40 + 40, 0:40]
                if cell.mean() > 0.5:
                    problems.append("%s: row %d is mostly see-through" % (path, row))
    return problems


def validate(root):
    """The committed skins: complete default skin, sizes, keys, color.txt."""
    content = os.path.join(root, "tumbla", "content")
    problems = check_folder(os.path.join(content, "graphics"), True)
    skins = os.path.join(content, "skins")
    for name in sorted(os.listdir(skins)) if os.path.isdir(skins) else []:
        if " " in name:
            problems.append("skin folder name with a space: %r" % name)
        problems += check_folder(os.path.join(skins, name), False)
    return problems


def draw(out, only=None, quiet=False):
    content = os.path.join(out, "tumbla", "content")
    for name, t in THEMES.items():
        if only and name != only:
            continue
        folder = os.path.join(content, "graphics") if name == "default" \
            else os.path.join(content, "skins", name)
        wanted = t["files"]
        for fname, (rgb, solid) in skin_pictures(t).items():
            if wanted is not None and fname not in wanted:
                continue
            save_png(os.path.join(folder, fname), rgb, solid)
        if wanted is None or "color.txt" in wanted:
            with open(os.path.join(folder, "color.txt"), "w", newline="\n") as f:
                f.write(color_txt(t))
        if not quiet:
            print("drew", os.path.relpath(folder, out))
    if not only or only == "default":
        pk = os.path.join(out, "packaging")
        art_common.save_png(os.path.join(pk, "tumbla.png"), icon(THEMES["default"], 128))
        art_common.save_png(os.path.join(pk, "tumbla-48.png"), icon(THEMES["default"], 48))
        if not quiet:
            print("drew packaging icons")


if __name__ == "__main__":
    sys.exit(art_common.main(sys.argv[1:], "tumbla", draw, THEMES, validate,
                             owned=["tumbla/content/graphics", "tumbla/content/skins"],
                             description=__doc__.splitlines()[0]))
