#!/usr/bin/python3
"""Draws every picture of Quadrel: the default skin (quadrel/content/graphics),
the extra skins (quadrel/content/skins/<name>) and the packaging icons.

The game doubles each picture when it loads it, so everything here is drawn
at half size (a 320x240 screen) and kept crisp.  Kind "key" pictures use
magenta (255, 0, 255) where they are see-through and never use that colour
anywhere else; kind "alpha" pictures carry a real alpha channel; the rest are
fully opaque.  Output is deterministic: run it again and nothing changes.

Usage: /usr/bin/python3 tools/quadrel_art.py [output root, default: the repo]
"""

import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = FONT_DIR + "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"

MAGENTA = (255, 0, 255)

# Half-size geometry of the game screen (the game doubles it).
CELL = 23            # one block picture; 46 once doubled
BOARD_X = 5          # board origin: logical (10, 10)
BOARD_Y = 5
BOARD_CELLS = 10
BOARD_END = BOARD_X + CELL * BOARD_CELLS   # 235: logical 470, first pixel past
PANEL_X = 247        # logical 494, where the game writes the panel text
QUIT_BOX = (247, 180, 290, 200)   # logical 494..580 x 360..400, end exclusive

# Menu items, half size: doubled they fill the hit rectangles of the menus.
TITLE_ITEM = (123, 32)    # 246x64 at (196, 146 + 64 i)
TYPE_ITEM = (208, 37)     # 416x74 at (136, 228 + 74 i); heading at (136, 154)
CREDITS_SIZE = (224, 144)  # 448x288 at (96, 152)
READY_SIZE = (148, 70)    # at (92, 170): centred on the board
GO_SIZE = (54, 70)        # at (186, 170)
TIMEOVER_SIZE = (194, 70)  # at (46, 170)

_font_cache = {}


def font(size, bold=False):
    key = (size, bold)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(SANS_BOLD if bold else SANS, size)
    return _font_cache[key]


# ---------------------------------------------------------------- colours


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def with_alpha(c, a=255):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- image helpers


def vgradient(w, h, top, bottom):
    """Opaque RGB image fading from top to bottom colour."""
    img = Image.new("RGB", (w, h))
    px = img.load()
    for y in range(h):
        c = mix(top, bottom, y / max(1, h - 1))
        for x in range(w):
            px[x, y] = c
    return img


def supersample(w, h, scale, paint):
    """Runs paint(draw, s) on an RGBA canvas scale times larger and shrinks it."""
    big = Image.new("RGBA", (w * scale, h * scale), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), scale, big)
    return big.resize((w, h), Image.BOX)


def to_key(img):
    """RGBA -> RGB with magenta wherever the picture is less than half covered."""
    img = img.convert("RGBA")
    out = Image.new("RGB", img.size, MAGENTA)
    src = img.load()
    dst = out.load()
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            r, g, b, a = src[x, y]
            if a >= 128:
                # the game runs in 16 bits: anything that lands on the key
                # colour there (5-6-5 bits) would turn see-through too
                if r >= 248 and g < 4 and b >= 248:
                    g = 8
                dst[x, y] = (r, g, b)
    return out


def over(base, layer, xy=(0, 0)):
    """Alpha-composites an RGBA layer onto a copy of an RGBA/RGB image."""
    base = base.convert("RGBA")
    tmp = Image.new("RGBA", base.size, (0, 0, 0, 0))
    tmp.paste(layer, xy)
    return Image.alpha_composite(base, tmp)


def text_size(txt, fnt, stroke=0):
    box = fnt.getbbox(txt, stroke_width=stroke)
    return box[2] - box[0], box[3] - box[1], box


def text_layer(size, xy, txt, fnt, fill, outline=None, stroke=0,
               shadow=None, shadow_offset=(1, 1), gradient=None, anchor="la"):
    """RGBA layer with text.  gradient = (top colour, bottom colour) fills the
    glyphs with a vertical ramp; outline/stroke draws a border; shadow draws a
    hard drop shadow."""
    w, h = size
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    if shadow is not None:
        m = Image.new("L", size, 0)
        ImageDraw.Draw(m).text((xy[0] + shadow_offset[0], xy[1] + shadow_offset[1]),
                               txt, font=fnt, fill=255, stroke_width=stroke,
                               anchor=anchor)
        layer.paste(Image.new("RGBA", size, with_alpha(shadow)), (0, 0), m)
    if stroke and outline is not None:
        m = Image.new("L", size, 0)
        ImageDraw.Draw(m).text(xy, txt, font=fnt, fill=255, stroke_width=stroke,
                               anchor=anchor)
        layer.paste(Image.new("RGBA", size, with_alpha(outline)), (0, 0), m)
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text(xy, txt, font=fnt, fill=255, anchor=anchor)
    if gradient is not None:
        box = m.getbbox() or (0, 0, w, h)
        fillimg = Image.new("RGBA", size, with_alpha(gradient[1]))
        ramp = vgradient(1, box[3] - box[1], gradient[0], gradient[1])
        fillimg.paste(ramp.resize((w, box[3] - box[1])).convert("RGBA"), (0, box[1]))
    else:
        fillimg = Image.new("RGBA", size, with_alpha(fill))
    layer.paste(fillimg, (0, 0), m)
    return layer


def draw_text(img, xy, txt, fnt, fill, **kw):
    """Draws text onto an RGBA/RGB image (anti-aliased against what is there)."""
    layer = text_layer(img.size, xy, txt, fnt, fill, **kw)
    return over(img, layer)


def rounded_mask(w, h, r, scale=4):
    m = Image.new("L", (w * scale, h * scale), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w * scale - 1, h * scale - 1),
                                        r * scale, fill=255)
    m = m.resize((w, h), Image.BOX)
    return m.point(lambda v: 255 if v >= 128 else 0)


def chamfer_mask(w, h, c):
    """Hard-edged rectangle with its corners cut by c pixels."""
    m = Image.new("L", (w, h), 255)
    px = m.load()
    for y in range(h):
        for x in range(w):
            dx = min(x, w - 1 - x)
            dy = min(y, h - 1 - y)
            if dx + dy < c:
                px[x, y] = 0
    return m


def edge_of(mask):
    """Pixels of a hard mask that touch a pixel outside it (4-neighbourhood)."""
    w, h = mask.size
    src = mask.load()
    out = Image.new("L", mask.size, 0)
    dst = out.load()
    for y in range(h):
        for x in range(w):
            if not src[x, y]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if nx < 0 or ny < 0 or nx >= w or ny >= h or not src[nx, ny]:
                    dst[x, y] = 255
                    break
    return out


def shrink_mask(mask, n=1):
    for _ in range(n):
        mask = ImageChops.subtract(mask, edge_of(mask))
    return mask


def soft_shadow(mask, radius, alpha, offset=(0, 0), color=(0, 0, 0), pad=0):
    """RGBA shadow/glow of a mask, blurred."""
    w, h = mask.size
    m = Image.new("L", (w, h), 0)
    m.paste(mask, offset)
    m = m.filter(ImageFilter.GaussianBlur(radius))
    m = m.point(lambda v: min(255, int(v * alpha)))
    layer = Image.new("RGBA", (w, h), with_alpha(color))
    layer.putalpha(m)
    return layer


def bevel_plate(size, face_top, face_bottom, light, dark, outline, radius=4,
                bevel=2):
    """A hard-edged rounded plate with a bevelled rim, as RGBA (alpha 0/255)."""
    w, h = size
    mask = rounded_mask(w, h, radius)
    plate = Image.new("RGBA", size, (0, 0, 0, 0))
    plate.paste(vgradient(w, h, face_top, face_bottom).convert("RGBA"), (0, 0), mask)
    # rim: light on the top/left edge band, dark on the bottom/right one
    inner = mask
    for i in range(bevel + 1):
        e = edge_of(inner)
        if i == 0:
            plate.paste(with_alpha(outline), (0, 0), e)
        else:
            ep = e.load()
            pp = plate.load()
            for y in range(h):
                for x in range(w):
                    if ep[x, y]:
                        # lit from the top left: the top and left rims are light
                        near_tl = min(x, y) <= min(w - 1 - x, h - 1 - y)
                        pp[x, y] = with_alpha(light if near_tl else dark)
        inner = ImageChops.subtract(inner, e)
    return plate, mask


# ---------------------------------------------------------------- themes

DEFAULT_THEME = {
    "name": "default",
    "gems": [(226, 52, 58), (58, 186, 74), (40, 132, 236), (250, 196, 36),
             (168, 72, 222)],
    "style": "faceted",
    "bg_top": (28, 24, 66), "bg_bottom": (10, 10, 34),
    "pattern": (44, 40, 96),
    "frame_light": (150, 140, 230), "frame_mid": (82, 72, 170),
    "frame_dark": (30, 24, 80), "frame_outline": (6, 4, 20),
    "well": (8, 8, 24), "well_grid": (22, 22, 52),
    "panel_face": (20, 18, 52), "panel_face2": (12, 10, 34),
    "panel_rim": (96, 86, 190), "panel_rim_dark": (36, 30, 96),
    "accent": (255, 196, 60), "accent2": (90, 210, 255),
    "quit_face": (150, 28, 52), "quit_face2": (96, 12, 32),
    "cursor": (255, 255, 255), "cursor_edge": (20, 16, 50),
    "cursor_glint": (255, 210, 80),
}

CANDY_THEME = dict(DEFAULT_THEME)
CANDY_THEME.update({
    "name": "candy",
    "gems": [(244, 70, 110), (120, 214, 96), (70, 170, 250), (255, 206, 70),
             (190, 120, 255)],
    "style": "candy",
    "bg_top": (96, 30, 74), "bg_bottom": (44, 10, 40),
    "pattern": (120, 44, 96),
    "frame_light": (255, 190, 220), "frame_mid": (230, 110, 160),
    "frame_dark": (120, 30, 80), "frame_outline": (40, 6, 30),
    "well": (36, 8, 30), "well_grid": (64, 22, 54),
    "panel_face": (64, 16, 52), "panel_face2": (40, 8, 34),
    "panel_rim": (240, 140, 190), "panel_rim_dark": (120, 40, 90),
    "accent": (255, 226, 120), "accent2": (255, 160, 210),
    "quit_face": (200, 40, 90), "quit_face2": (130, 16, 60),
    "cursor": (255, 250, 210), "cursor_edge": (70, 10, 50),
    "cursor_glint": (255, 140, 200),
})

NEON_THEME = dict(DEFAULT_THEME)
NEON_THEME.update({
    "name": "neon",
    "gems": [(255, 60, 80), (60, 255, 120), (40, 170, 255), (255, 230, 40),
             (230, 90, 255)],
    "style": "neon",
    "bg_top": (4, 6, 14), "bg_bottom": (2, 2, 6),
    "pattern": (10, 24, 40),
    "frame_light": (120, 255, 255), "frame_mid": (20, 150, 190),
    "frame_dark": (6, 40, 60), "frame_outline": (0, 0, 0),
    "well": (0, 0, 0), "well_grid": (10, 30, 44),
    "panel_face": (4, 14, 24), "panel_face2": (2, 6, 12),
    "panel_rim": (40, 220, 255), "panel_rim_dark": (8, 70, 100),
    "accent": (255, 240, 90), "accent2": (60, 240, 255),
    "quit_face": (120, 0, 40), "quit_face2": (60, 0, 20),
    "cursor": (255, 255, 255), "cursor_edge": (0, 0, 0),
    "cursor_glint": (255, 255, 255),
})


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
        # table: diagonal ramp from light top-left to the base colour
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
    mask = chamfer_mask(21, 21, 3)
    full = Image.new("L", (CELL, CELL), 0)
    full.paste(mask, (1, 1))
    img.putalpha(full)
    img.paste(with_alpha(darken(base, 0.62)), (0, 0), edge_of(full))
    px = img.load()
    # glint on the upper-left facet
    glint = [(4, 3, 255), (3, 4, 200), (5, 4, 200), (4, 5, 160), (4, 2, 140), (2, 4, 140)]
    for x, y, a in glint:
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
            ox = -2.2 * s * f
            oy = -2.2 * s * f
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
    mask = mask.resize((CELL, CELL), Image.BOX).point(lambda v: 255 if v >= 128 else 0)
    img.putalpha(mask)
    img = Image.alpha_composite(Image.new("RGBA", img.size, (0, 0, 0, 0)), img)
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
    mask = chamfer_mask(21, 21, 2)
    full = Image.new("L", (CELL, CELL), 0)
    full.paste(mask, (1, 1))
    img.putalpha(full)
    img.paste(with_alpha(lighten(base, 0.5)), (0, 0), edge_of(full))
    return img, full


GEM_STYLES = {"faceted": gem_faceted, "candy": gem_candy, "neon": gem_neon}

# Selection animation: brightness per frame and the strength of the white rim;
# the last frame is held for as long as the block stays selected.
SELECT_FRAMES = [(0.00, 0.0), (0.10, 0.0), (0.22, 0.5), (0.38, 1.0), (0.26, 1.0),
                 (0.20, 1.0)]


def selected_frame(gem, mask, base, frame, theme):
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
        ring = edge_of(mask)
        rp = ring.load()
        for y in range(CELL):
            for x in range(CELL):
                if rp[x, y]:
                    px[x, y] = with_alpha(mix(px[x, y][:3], (255, 255, 255), rim))
    if frame >= 3:
        # halo in the one-pixel margin around the block
        grown = mask.filter(ImageFilter.MaxFilter(3))
        halo = ImageChops.subtract(grown, mask)
        hp = halo.load()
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


def clearing_frame(base, sym, theme):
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
    a = img.split()[3].point(lambda v: 255 if v >= 110 else 0)
    img.putalpha(a)
    return img


def make_blocks(theme):
    sheet = Image.new("RGBA", (CELL * 7, CELL * 5), (0, 0, 0, 0))
    style = GEM_STYLES[theme["style"]]
    for row, base in enumerate(theme["gems"]):
        gem, mask = style(base, row)
        for col in range(6):
            sheet.paste(selected_frame(gem, mask, base, col, theme), (col * CELL, row * CELL))
        sheet.paste(clearing_frame(base, row, theme), (6 * CELL, row * CELL))
    return to_key(sheet)


def gem_picture(theme, color, frame=0):
    """One block as RGBA, for pictures that show blocks (intro, title, icons)."""
    base = theme["gems"][color]
    gem, mask = GEM_STYLES[theme["style"]](base, color)
    if frame:
        return selected_frame(gem, mask, base, frame, theme)
    return gem


# ---------------------------------------------------------------- cursor


def make_cursor(theme):
    """Corner brackets around the cell, over the block; magenta elsewhere."""
    img = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    edge = with_alpha(theme["cursor_edge"])
    main = with_alpha(theme["cursor"])
    arm = 8
    n = CELL - 1
    corners = [(0, 0, 1, 1), (n, 0, -1, 1), (0, n, 1, -1), (n, n, -1, -1)]
    # dark outline first (3 px band), then the 2 px bright bracket inside it
    for x, y, sx, sy in corners:
        xs = sorted((x, x + sx * (arm + 1)))
        ys = sorted((y, y + sy * 3))
        d.rectangle((xs[0], ys[0], xs[1], ys[1]), fill=edge)
        xs = sorted((x, x + sx * 3))
        ys = sorted((y, y + sy * (arm + 1)))
        d.rectangle((xs[0], ys[0], xs[1], ys[1]), fill=edge)
    for x, y, sx, sy in corners:
        xs = sorted((x, x + sx * arm))
        ys = sorted((y, y + sy * 1))
        d.rectangle((xs[0], ys[0], xs[1], ys[1]), fill=main)
        xs = sorted((x, x + sx * 1))
        ys = sorted((y, y + sy * arm))
        d.rectangle((xs[0], ys[0], xs[1], ys[1]), fill=main)
        d.point((x, y), fill=with_alpha(theme["cursor_glint"]))
    return to_key(img)


# ---------------------------------------------------------------- backgrounds


def patterned_backdrop(theme, w=320, h=240, seed=7):
    """Gradient with a faint diagonal lattice of small diamonds."""
    img = vgradient(w, h, theme["bg_top"], theme["bg_bottom"]).convert("RGBA")
    px = img.load()
    pat = theme["pattern"]
    for y in range(h):
        for x in range(w):
            u = (x + y) % 16
            v = (x - y) % 16
            if u == 0 or v == 0:
                px[x, y] = with_alpha(mix(px[x, y][:3], pat, 0.45))
            elif (u == 8 and v == 8):
                px[x, y] = with_alpha(mix(px[x, y][:3], pat, 0.9))
    # vignette towards the edges
    for y in range(h):
        for x in range(w):
            dx = (x - w / 2) / (w / 2)
            dy = (y - h / 2) / (h / 2)
            t = min(1.0, (dx * dx + dy * dy) * 0.35)
            px[x, y] = with_alpha(darken(px[x, y][:3], t * 0.6))
    return img


def frame_rect(img, box, theme, width=4):
    """Bevelled frame drawn *outside* box (x0, y0, x1, y1 end-exclusive)."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    light, mid, dark, outl = (theme["frame_light"], theme["frame_mid"],
                              theme["frame_dark"], theme["frame_outline"])
    d.rectangle((x0 - width, y0 - width, x1 + width - 1, y1 + width - 1), fill=with_alpha(mid))
    # outer edge and the bevel highlight / shade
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


def panel_card(img, box, theme, radius=3):
    """Dark rounded card with a coloured rim, for the panel texts."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    plate, mask = bevel_plate((w, h), theme["panel_face"], theme["panel_face2"],
                              theme["panel_rim"], theme["panel_rim_dark"],
                              theme["frame_outline"], radius=radius, bevel=1)
    shadow = soft_shadow(Image.new("L", (w + 8, h + 8), 0), 1, 0)
    img.alpha_composite(plate, (x0, y0))
    del shadow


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
            x = BOARD_X + CELL * cx + 11
            y = BOARD_Y + CELL * cy + 11
            d.point((x, y), fill=grid)

    # panel: timer card (text lines at logical y 20 and 58), score card
    # (y 134 and 172), the pop-up line at 230, the QUIT button at 360..400
    panel = (243, 4, 318, 236)
    x0, y0, x1, y1 = panel
    frame_rect(img, panel, theme, width=2)
    img.paste(vgradient(x1 - x0, y1 - y0, darken(theme["panel_face"], 0.1),
                        theme["panel_face2"]).convert("RGBA"), (x0, y0))
    panel_card(img, (244, 8, 317, 49), theme)      # logical 488..634 x 16..98
    panel_card(img, (244, 65, 317, 106), theme)    # logical 488..634 x 130..212
    # an accent line under each card's caption row
    d = ImageDraw.Draw(img)
    d.line((247, 28, 313, 28), fill=with_alpha(darken(theme["panel_rim"], 0.35)))
    d.line((247, 85, 313, 85), fill=with_alpha(darken(theme["panel_rim"], 0.35)))
    # pop-up shelf for "+points" (logical y 230..256)
    d.line((247, 130, 313, 130), fill=with_alpha(darken(theme["accent"], 0.55)))

    # small emblem between the pop-up and QUIT: four blocks marking a rectangle
    ex, ey = 256, 138
    d.rectangle((ex + 5, ey + 5, ex + 48, ey + 34), outline=with_alpha(theme["accent"]))
    d.rectangle((ex + 6, ey + 6, ex + 47, ey + 33), fill=with_alpha(mix(theme["panel_face2"], theme["accent"], 0.12)))
    for gx, gy in ((ex, ey), (ex + 43, ey), (ex, ey + 29), (ex + 43, ey + 29)):
        mini = gem_picture(theme, 3 if theme["name"] != "neon" else 4).resize((11, 11), Image.LANCZOS)
        a = mini.split()[3].point(lambda v: 255 if v >= 128 else 0)
        mini.putalpha(a)
        img.alpha_composite(mini, (gx, gy))

    # QUIT button exactly on its hit area (logical 494..580 x 360..400)
    qx0, qy0, qx1, qy1 = QUIT_BOX
    # the plate reaches 3 pixels (6 logical) left of the text start so that
    # the word, 78 logical pixels wide, sits in its middle
    plate, _ = bevel_plate((qx1 - qx0 + 5, qy1 - qy0 + 4), theme["quit_face"], theme["quit_face2"],
                           lighten(theme["quit_face"], 0.45), darken(theme["quit_face2"], 0.4),
                           theme["frame_outline"], radius=3, bevel=1)
    img.alpha_composite(plate, (qx0 - 3, qy0 - 2))

    # gem row at the foot of the panel
    for i in range(5):
        mini = gem_picture(theme, i).resize((11, 11), Image.LANCZOS)
        a = mini.split()[3].point(lambda v: 255 if v >= 128 else 0)
        mini.putalpha(a)
        img.alpha_composite(mini, (251 + i * 13, 214))
    return img.convert("RGB")


# ---------------------------------------------------------------- logo


def logo(text, size, theme, stroke=2, glow=True):
    """Gradient title lettering with a dark outline and a soft glow, as RGBA."""
    fnt = font(size, bold=True)
    w, h, box = text_size(text, fnt, stroke)
    pad = 8
    W, H = w + pad * 2, h + pad * 2
    xy = (pad - box[0], pad - box[1])
    layer = text_layer((W, H), xy, text, fnt, None, outline=theme["frame_outline"],
                       stroke=stroke, gradient=(lighten(theme["accent"], 0.55),
                                                darken(theme["accent"], 0.25)))
    # inner shine line
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    if glow:
        mask = Image.new("L", (W, H), 0)
        ImageDraw.Draw(mask).text(xy, text, font=fnt, fill=255, stroke_width=stroke + 1)
        out.alpha_composite(soft_shadow(mask, 4, 0.8, color=theme["accent2"]))
        out.alpha_composite(soft_shadow(mask, 1.5, 0.9, offset=(2, 3), color=(0, 0, 0)))
    out.alpha_composite(layer)
    return out


def paste_center(img, layer, cx, cy):
    img.alpha_composite(layer, (int(cx - layer.size[0] / 2), int(cy - layer.size[1] / 2)))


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
        g = gem_picture(theme, rng.randrange(5)).resize((size, size), Image.LANCZOS)
        a = g.split()[3].point(lambda v: 255 if v >= 128 else 0)
        g.putalpha(a)
        dim = Image.new("RGBA", g.size, (0, 0, 0, 0))
        dim.paste(g, (0, 0))
        # farther (smaller) gems sit dimmer in the backdrop
        k = 0.25 + 0.5 * (1 - (sc - scale_range[0]) / max(0.01, scale_range[1] - scale_range[0]))
        shade = Image.new("RGBA", g.size, with_alpha(theme["bg_bottom"], int(255 * k)))
        shade.putalpha(ImageChops.multiply(a, Image.new("L", g.size, int(255 * k))))
        dim.alpha_composite(shade)
        img.alpha_composite(dim, (x, y))


# ---------------------------------------------------------------- title screen


def make_titlescreen(theme):
    img = patterned_backdrop(theme, seed=11)
    rng = random.Random(42)
    # gems drift along both sides, away from the menu (logical 96..552)
    scatter_gems(img, theme, rng, (2, 74, 46, 238), 9)
    scatter_gems(img, theme, rng, (278, 74, 318, 238), 9)
    # a soft spotlight behind the menu area
    spot = Image.new("L", (320, 240), 0)
    ImageDraw.Draw(spot).ellipse((60, 60, 260, 230), fill=255)
    spot = spot.filter(ImageFilter.GaussianBlur(24)).point(lambda v: int(v * 0.28))
    light = Image.new("RGBA", (320, 240), with_alpha(theme["frame_mid"]))
    light.putalpha(spot)
    img.alpha_composite(light)
    # title lettering inside a rectangle marked by four corner blocks
    d = ImageDraw.Draw(img)
    d.rectangle((49, 17, 270, 56), outline=with_alpha(lighten(theme["accent"], 0.3)))
    for gx, gy in ((38, 6), (259, 6), (38, 45), (259, 45)):
        img.alpha_composite(gem_picture(theme, 3, 5), (gx, gy))
    lg = logo("QUADREL", 42, theme, stroke=2)
    paste_center(img, lg, 160, 36)
    img = draw_text(img, (160, 233), "mark the corners, clear the rectangle", font(8),
                    lighten(theme["frame_light"], 0.2), anchor="ms", shadow=(0, 0, 0))
    return img.convert("RGB")


# ---------------------------------------------------------------- menu items


def menu_plate(size, theme, highlighted, radius=5):
    if highlighted:
        face_t, face_b = lighten(theme["accent"], 0.35), darken(theme["accent"], 0.3)
        light, dark = lighten(theme["accent"], 0.75), darken(theme["accent"], 0.55)
    else:
        face_t, face_b = mix(theme["panel_face"], theme["panel_rim"], 0.35), theme["panel_face2"]
        light, dark = theme["panel_rim"], theme["panel_rim_dark"]
    plate, mask = bevel_plate(size, face_t, face_b, light, dark, theme["frame_outline"],
                              radius=radius, bevel=2)
    return plate, mask


def menu_item(size, label, theme, highlighted, sub=None, icon=None):
    """A menu button filling its whole hit rectangle; a see-through line at the
    top and bottom keeps neighbouring buttons apart."""
    full_w, full_h = size
    size = (full_w, full_h - 2)
    w, h = size
    plate, mask = menu_plate(size, theme, highlighted)
    # gloss band over the top half
    gloss = Image.new("RGBA", size, (0, 0, 0, 0))
    gd = ImageDraw.Draw(gloss)
    gd.rectangle((3, 3, w - 4, h // 2 - 1), fill=(255, 255, 255, 34 if highlighted else 16))
    gloss.putalpha(ImageChops.multiply(gloss.split()[3], shrink_mask(mask, 3)))
    plate.alpha_composite(gloss)
    if highlighted:
        tc, sc, outl = (40, 20, 10), (70, 40, 20), lighten(theme["accent"], 0.6)
    else:
        tc, sc, outl = lighten(theme["frame_light"], 0.55), theme["frame_light"], (0, 0, 0)
    fsize = 13
    fnt = font(fsize, bold=True)
    cx = w // 2 + (6 if icon is not None else 0)
    if sub is None:
        plate = draw_text(plate, (cx, h // 2 + 1), label, fnt, tc, anchor="mm",
                          shadow=outl, shadow_offset=(0, 1))
    else:
        plate = draw_text(plate, (cx, 13), label, fnt, tc, anchor="mm",
                          shadow=outl, shadow_offset=(0, 1))
        plate = draw_text(plate, (cx, 26), sub, font(9), sc, anchor="mm")
    if icon is not None:
        g = gem_picture(theme, icon, 5 if highlighted else 0)
        g = g.resize((17, 17), Image.LANCZOS) if h < 36 else g
        a = g.split()[3].point(lambda v: 255 if v >= 128 else 0)
        g.putalpha(a)
        plate.alpha_composite(g, (6, (h - g.size[1]) // 2))
    # keep the plate's hard silhouette for the colour key
    plate.putalpha(mask)
    out = Image.new("RGBA", (full_w, full_h), (0, 0, 0, 0))
    out.paste(plate, (0, 1))
    return to_key(out)


def make_heading(theme):
    """'Select game type' ribbon above the game-type menu."""
    w, h = TYPE_ITEM
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # ribbon with notched ends
    body = [(0, 6), (w - 1, 6), (w - 9, 18), (w - 1, 30), (0, 30), (8, 18)]
    d.polygon(body, fill=with_alpha(theme["frame_outline"]))
    inner = [(3, 7), (w - 4, 7), (w - 11, 18), (w - 4, 29), (3, 29), (10, 18)]
    d.polygon(inner, fill=with_alpha(theme["frame_mid"]))
    d.rectangle((14, 9, w - 15, 27), fill=with_alpha(theme["frame_dark"]))
    d.line((14, 9, w - 15, 9), fill=with_alpha(theme["frame_light"]))
    d.line((14, 27, w - 15, 27), fill=with_alpha(theme["frame_outline"]))
    img = draw_text(img, (w // 2, 18), "SELECT GAME TYPE", font(14, bold=True),
                    lighten(theme["accent"], 0.3), anchor="mm", shadow=(0, 0, 0),
                    shadow_offset=(1, 1))
    alpha = Image.new("L", (w, h), 0)
    ImageDraw.Draw(alpha).polygon(body, fill=255)
    img.putalpha(alpha)
    return to_key(img)


# ---------------------------------------------------------------- credits


def make_credits(theme):
    w, h = CREDITS_SIZE
    plate, mask = bevel_plate((w, h), mix(theme["panel_face"], theme["panel_rim"], 0.15),
                              theme["panel_face2"], theme["panel_rim"], theme["panel_rim_dark"],
                              theme["frame_outline"], radius=6, bevel=2)
    img = plate
    lg = logo("QUADREL", 20, theme, stroke=1, glow=False)
    img.alpha_composite(lg, (w // 2 - lg.size[0] // 2, 2))
    head = lighten(theme["accent"], 0.2)
    body = lighten(theme["frame_light"], 0.6)
    dim = theme["frame_light"]
    lines = [
        (40, "Code, pictures, music and sounds:", font(9, True), head),
        (52, "the Quadrel developers", font(10), body),
        (70, "Fonts: DejaVu Sans, DejaVu Sans Mono", font(9, True), head),
        (82, "Copyright (c) 2003 Bitstream, Inc.", font(8), body),
        (92, "under the Bitstream Vera font licence;", font(8), body),
        (102, "the DejaVu changes are in the public domain.", font(8), body),
        (112, "Full licence text: data/FONT-LICENSE.txt", font(8), body),
        (131, "click or press any key", font(8), dim),
    ]
    for y, txt, f, c in lines:
        img = draw_text(img, (w // 2, y), txt, f, c, anchor="ma", shadow=(0, 0, 0),
                        shadow_offset=(1, 1))
    d = ImageDraw.Draw(img)
    d.line((24, 64, w - 25, 64), fill=with_alpha(theme["panel_rim_dark"]))
    d.line((24, 125, w - 25, 125), fill=with_alpha(theme["panel_rim_dark"]))
    img.putalpha(mask)
    return to_key(img)


# ---------------------------------------------------------------- high scores


def make_highscores(theme):
    img = patterned_backdrop(theme, seed=5)
    rng = random.Random(9)
    scatter_gems(img, theme, rng, (2, 2, 40, 60), 3)
    scatter_gems(img, theme, rng, (280, 2, 318, 60), 3)
    lg = logo("HIGH SCORES", 30, theme, stroke=2)
    paste_center(img, lg, 160, 28)
    # the table: ten rows of text at logical y 124 + 32 i; each stripe is the
    # 32-pixel band 128 + 32 i .. 160 + 32 i, i.e. 64 + 16 i .. 80 + 16 i here
    tx0, ty0, tx1, ty1 = 40, 58, 300, 226
    frame_rect(img, (tx0, ty0, tx1, ty1), theme, width=2)
    d = ImageDraw.Draw(img)
    d.rectangle((tx0, ty0, tx1 - 1, ty1 - 1), fill=with_alpha(theme["well"]))
    for i in range(10):
        y = 64 + 16 * i
        c = mix(theme["well"], theme["panel_face"], 0.9 if i % 2 == 0 else 0.35)
        d.rectangle((tx0 + 2, y, tx1 - 3, y + 15), fill=with_alpha(c))
        # rank badge: gold, silver, bronze for the first three
        if i < 3:
            medal = [(255, 204, 64), (200, 210, 226), (214, 138, 80)][i]
            d.rectangle((tx0 + 4, y + 3, tx0 + 8, y + 12), fill=with_alpha(medal))
            d.line((tx0 + 4, y + 3, tx0 + 8, y + 3), fill=with_alpha(lighten(medal, 0.6)))
            d.line((tx0 + 4, y + 12, tx0 + 8, y + 12), fill=with_alpha(darken(medal, 0.4)))
    # caption band (game type text at logical y 454)
    # (the name entry writes its help line from logical x 90 in the same band)
    d.rectangle((40, 229, 319, 239), fill=with_alpha(theme["panel_face2"]))
    d.line((40, 229, 319, 229), fill=with_alpha(theme["panel_rim_dark"]))
    return img.convert("RGB")


# ---------------------------------------------------------------- countdown


def banner_text(size, text, fsize, theme, top, bottom, glow, panel=True):
    """Alpha picture: translucent rounded banner, glowing lettering, soft shadow."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    fnt = font(fsize, bold=True)
    if panel:
        bm = Image.new("L", size, 0)
        ImageDraw.Draw(bm).rounded_rectangle((6, 12, w - 7, h - 13), 8, fill=255)
        img.alpha_composite(soft_shadow(bm, 4, 0.75, offset=(0, 3)))
        body = Image.new("RGBA", size, with_alpha(theme["panel_face2"]))
        body.putalpha(bm.point(lambda v: int(v * 0.72)))
        img.alpha_composite(body)
        rim = Image.new("L", size, 0)
        ImageDraw.Draw(rim).rounded_rectangle((6, 12, w - 7, h - 13), 8, outline=255, width=1)
        rl = Image.new("RGBA", size, with_alpha(glow))
        rl.putalpha(rim.point(lambda v: int(v * 0.8)))
        img.alpha_composite(rl)
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).text((w // 2, h // 2), text, font=fnt, fill=255, anchor="mm",
                              stroke_width=2)
    img.alpha_composite(soft_shadow(mask, 5, 1.0, color=glow))
    img.alpha_composite(soft_shadow(mask, 1.5, 0.9, offset=(1, 2)))
    img.alpha_composite(text_layer(size, (w // 2, h // 2), text, fnt, None,
                                   outline=theme["frame_outline"], stroke=2,
                                   gradient=(top, bottom), anchor="mm"))
    return img


def make_ready(theme):
    return banner_text(READY_SIZE, "READY?", 26, theme, (255, 250, 210), (255, 170, 40),
                       (255, 160, 40))


def make_go(theme):
    """A round badge: the picture is only 54 pixels wide, so the word sits on a
    translucent disc that keeps its glow inside the picture."""
    w, h = GO_SIZE
    img = Image.new("RGBA", GO_SIZE, (0, 0, 0, 0))
    cx, cy, r = w / 2, h / 2, 24
    disc = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(disc).ellipse((cx - r, cy - r, cx + r - 1, cy + r - 1), fill=255)
    img.alpha_composite(soft_shadow(disc, 2.5, 0.8, offset=(0, 2)))
    body = Image.new("RGBA", GO_SIZE, with_alpha((8, 40, 16)))
    body.putalpha(disc.point(lambda v: int(v * 0.86)))
    img.alpha_composite(body)
    rim = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(rim).ellipse((cx - r, cy - r, cx + r - 1, cy + r - 1), outline=255, width=2)
    rl = Image.new("RGBA", GO_SIZE, with_alpha((120, 255, 140)))
    rl.putalpha(rim.point(lambda v: int(v * 0.9)))
    img.alpha_composite(rl)
    fnt = font(19, bold=True)
    mask = Image.new("L", GO_SIZE, 0)
    ImageDraw.Draw(mask).text((cx + 1, cy), "GO!", font=fnt, fill=255, anchor="mm", stroke_width=1)
    img.alpha_composite(soft_shadow(mask, 2, 0.55, color=(90, 255, 120)))
    img.alpha_composite(text_layer(GO_SIZE, (cx + 1, cy), "GO!", fnt, None,
                                   outline=theme["frame_outline"], stroke=1,
                                   gradient=((235, 255, 220), (70, 210, 80)), anchor="mm"))
    return img


def make_timeover(theme):
    return banner_text(TIMEOVER_SIZE, "TIME OVER", 26, theme, (255, 230, 220),
                       (236, 60, 60), (255, 70, 70))


# ---------------------------------------------------------------- intro cards


def intro_backdrop(theme):
    img = patterned_backdrop(theme, seed=3)
    spot = Image.new("L", (320, 240), 0)
    ImageDraw.Draw(spot).ellipse((20, 10, 300, 230), fill=255)
    spot = spot.filter(ImageFilter.GaussianBlur(30)).point(lambda v: int(v * 0.3))
    light = Image.new("RGBA", (320, 240), with_alpha(theme["frame_mid"]))
    light.putalpha(spot)
    img.alpha_composite(light)
    return img


def make_intro1(theme):
    """Studio card: the developers' mark, four corner blocks joined by a line."""
    img = Image.new("RGBA", (320, 240), with_alpha((4, 4, 12)))
    spot = Image.new("L", (320, 240), 0)
    ImageDraw.Draw(spot).ellipse((70, 30, 250, 180), fill=255)
    spot = spot.filter(ImageFilter.GaussianBlur(26)).point(lambda v: int(v * 0.35))
    light = Image.new("RGBA", (320, 240), with_alpha(theme["frame_mid"]))
    light.putalpha(spot)
    img.alpha_composite(light)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = 118, 52, 202, 124
    glow = Image.new("L", (320, 240), 0)
    ImageDraw.Draw(glow).rectangle((x0 + 11, y0 + 11, x1 - 12, y1 - 12), outline=255, width=2)
    img.alpha_composite(soft_shadow(glow, 3, 1.0, color=theme["accent"]))
    d.rectangle((x0 + 11, y0 + 11, x1 - 12, y1 - 12), outline=with_alpha(lighten(theme["accent"], 0.5)))
    for i, (gx, gy) in enumerate(((x0, y0), (x1 - CELL, y0), (x0, y1 - CELL), (x1 - CELL, y1 - CELL))):
        img.alpha_composite(gem_picture(theme, (0, 2, 1, 4)[i], 5), (gx, gy))
    img = draw_text(img, (160, 150), "THE QUADREL DEVELOPERS", font(15, True),
                    (236, 234, 255), anchor="mm", shadow=(0, 0, 0), shadow_offset=(1, 1))
    img = draw_text(img, (160, 170), "present", font(10), theme["frame_light"], anchor="mm")
    return img.convert("RGB")


def make_intro2(theme):
    """How to play: four corners of one colour make a rectangle."""
    img = intro_backdrop(theme)
    lg = logo("HOW TO PLAY", 22, theme, stroke=1)
    paste_center(img, lg, 160, 24)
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
                inside = 1 <= x <= 4 and 1 <= y <= 3
                if not inside:
                    sh = Image.new("RGBA", g.size, (0, 0, 0, 0))
                    sh.putalpha(g.split()[3].point(lambda v: v * 110 // 255))
                    g = Image.alpha_composite(g, sh)
            img.alpha_composite(g, (bx + CELL * x, by + CELL * y))
    # glowing rectangle through the corner centres
    rx0, ry0 = bx + CELL * 1 + 11, by + CELL * 1 + 11
    rx1, ry1 = bx + CELL * 4 + 11, by + CELL * 3 + 11
    gm = Image.new("L", (320, 240), 0)
    ImageDraw.Draw(gm).rectangle((rx0 - 12, ry0 - 12, rx1 + 12, ry1 + 12), outline=255, width=2)
    img.alpha_composite(soft_shadow(gm, 2, 1.0, color=theme["accent"]))
    d = ImageDraw.Draw(img)
    d.rectangle((rx0 - 12, ry0 - 12, rx1 + 12, ry1 + 12), outline=with_alpha(lighten(theme["accent"], 0.4)))
    # the rules, beside the board
    tx = 166
    head = lighten(theme["accent"], 0.25)
    body = (232, 230, 250)
    lines = [
        (56, "1. Mark four blocks", font(10, True), head),
        (69, "of one colour that are", font(9), body),
        (81, "the corners of a rectangle.", font(9), body),
        (100, "2. Every block inside it", font(10, True), head),
        (113, "and on its border is", font(9), body),
        (125, "replaced: 100 points each.", font(9), body),
        (144, "3. Beat the clock!", font(10, True), head),
        (157, "Relative timer: +1 second", font(9), body),
        (169, "for every 200 points.", font(9), body),
    ]
    for y, txt, f, c in lines:
        img = draw_text(img, (tx, y), txt, f, c, shadow=(0, 0, 0))
    d = ImageDraw.Draw(img)
    d.line((40, 196, 280, 196), fill=with_alpha(theme["panel_rim_dark"]))
    img = draw_text(img, (160, 208), "Arrow keys + Enter, or tap the blocks", font(10),
                    theme["frame_light"], anchor="mm", shadow=(0, 0, 0))
    img = draw_text(img, (160, 224), "+ / -  volume      L  next skin      Esc  back",
                    font(9), darken(theme["frame_light"], 0.1), anchor="mm", shadow=(0, 0, 0))
    return img.convert("RGB")


def make_intro3(theme):
    """Title card."""
    img = intro_backdrop(theme)
    rng = random.Random(77)
    scatter_gems(img, theme, rng, (4, 4, 316, 236), 26, scale_range=(0.5, 1.0),
                 avoid=[(18, 70, 302, 176)])
    lg = logo("QUADREL", 52, theme, stroke=3)
    paste_center(img, lg, 160, 112)
    img = draw_text(img, (160, 160), "a timed rectangle puzzle", font(12),
                    (236, 234, 255), anchor="mm", shadow=(0, 0, 0), shadow_offset=(1, 1))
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
    for i, (fx, fy) in enumerate(((lo, lo), (hi, lo), (lo, hi), (hi, hi))):
        g = smooth_gem(theme["gems"][0], 0, gsize)
        base.alpha_composite(g, (int(size * fx), int(size * fy)))
    return base


# ---------------------------------------------------------------- output


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def skin_files(theme):
    """The pictures one theme draws; a skin ships only those it changes."""
    return {
        "blocks.png": make_blocks(theme),
        "cursor.png": make_cursor(theme),
        "background.png": make_background(theme),
        "titlescreen.png": make_titlescreen(theme),
    }


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    gfx = os.path.join(root, "quadrel", "content", "graphics")
    t = DEFAULT_THEME
    files = skin_files(t)
    files.update({
        "highscores.png": make_highscores(t),
        "fixedtimer1.png": menu_item(TYPE_ITEM, "FIXED TIMER", t, False, sub="ten minutes on the clock"),
        "fixedtimer2.png": menu_item(TYPE_ITEM, "FIXED TIMER", t, True, sub="ten minutes on the clock"),
        "relativetimer1.png": menu_item(TYPE_ITEM, "RELATIVE TIMER", t, False, sub="3:20, +1 second per 200 points"),
        "relativetimer2.png": menu_item(TYPE_ITEM, "RELATIVE TIMER", t, True, sub="3:20, +1 second per 200 points"),
        "selectgame.png": make_heading(t),
        "credits.png": make_credits(t),
        "play1.png": menu_item(TITLE_ITEM, "PLAY", t, False),
        "play2.png": menu_item(TITLE_ITEM, "PLAY", t, True),
        "highscores1.png": menu_item(TITLE_ITEM, "HIGH SCORES", t, False),
        "highscores2.png": menu_item(TITLE_ITEM, "HIGH SCORES", t, True),
        "credits1.png": menu_item(TITLE_ITEM, "CREDITS", t, False),
        "credits2.png": menu_item(TITLE_ITEM, "CREDITS", t, True),
        "quit1.png": menu_item(TITLE_ITEM, "QUIT", t, False),
        "quit2.png": menu_item(TITLE_ITEM, "QUIT", t, True),
        "intro1.png": make_intro1(t),
        "intro2.png": make_intro2(t),
        "intro3.png": make_intro3(t),
        "ready.png": make_ready(t),
        "go.png": make_go(t),
        "timeover.png": make_timeover(t),
    })
    for name, img in sorted(files.items()):
        save(img, os.path.join(gfx, name))
    for theme in (CANDY_THEME, NEON_THEME):
        folder = os.path.join(root, "quadrel", "content", "skins", theme["name"])
        for name, img in sorted(skin_files(theme).items()):
            save(img, os.path.join(folder, name))
    save(make_icon(t, 128), os.path.join(root, "packaging", "quadrel.png"))
    save(make_icon(t, 48), os.path.join(root, "packaging", "quadrel-48.png"))
    print("wrote %d default pictures, 2 skins and 2 icons" % len(files))


if __name__ == "__main__":
    main()
