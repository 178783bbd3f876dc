#!/usr/bin/env python3
"""Draws the status view's pictures and the application icon into res/*.xpm,
and the icon at the desktop's sizes into res/orvik_icon_*.png.

The build compiles the .xpm files in and installs the .png files; it never
runs this script. Run it again after changing a drawing and keep the files it
writes:

    scripts/draw-pictures.py

Shapes are signed distance functions in pixel units: a shape maps a point to
its distance from the shape's edge, negative inside. The point (0, 0) is the
top-left corner of the picture and pixel (i, j) covers [i, i+1) x [j, j+1), so
box(0, 0, 32, 32) fills a 32x32 picture. The status pictures sample each pixel
once, at its centre, which keeps their palettes to a few flat colours; the
application icon samples 4x4 times a pixel and blends the edges.
"""

import math
import os
import struct
import zlib

RES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")

# The colours the status view's rows are known by.
PETROL_DARK = "#008000"
PETROL_LIGHT = "#00FF00"
LPG_YELLOW = "#FFFF00"
LPG_SHADE = "#D2D200"
OLIVE = "#808000"
BLACK = "#000000"
WHITE = "#FFFFFF"
GREY = "#AAAAAA"
WARMUP = "#FF8040"
IDLE = "#008000"
NORMAL = "#0080FF"
FULL = "#FF0000"
ENRICH = "#8000FF"
CUTOFF = "#FF00FF"
ERROR_RED = "#FF0000"

SIZE = 32


# ---------------------------------------------------------------- shapes

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, radius=0.0):
    """The rectangle [x0, x1] x [y0, y1], its corners rounded by radius."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return outside + min(max(dx, dy), 0.0) - radius
    return sdf


def _segment_distance(x, y, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - ax - t * vx, y - ay - t * vy)


def line(points, width):
    """A stroke through the points, round at its ends and joints."""
    segments = list(zip(points, points[1:]))

    def sdf(x, y):
        return min(_segment_distance(x, y, a[0], a[1], b[0], b[1])
                   for a, b in segments) - width / 2
    return sdf


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        distance = min(_segment_distance(x, y, a[0], a[1], b[0], b[1])
                       for a, b in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -distance if inside else distance
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersection(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def minus(shape, *holes):
    cut = union(*holes)
    return lambda x, y: max(shape(x, y), -cut(x, y))


def grow(shape, by):
    """The shape widened by `by` pixels all round (narrowed when negative)."""
    return lambda x, y: shape(x, y) - by


def wave(x, y0, y1, amplitude, width, turns=1.5):
    """A vertical wavy stroke: the heat rising off the probe."""
    steps = 24
    points = [(x + amplitude * math.sin(2 * math.pi * turns * k / steps),
               y0 + (y1 - y0) * k / steps) for k in range(steps + 1)]
    return line(points, width)


def drop(cx, cy, r, tip):
    """A fuel drop: a circle of radius r at (cx, cy) pulled up to a point at tip."""
    d = cy - tip
    angle = math.asin(r / d)
    tangent = [(cx - r * math.cos(angle), cy - r * math.sin(angle)),
               (cx + r * math.cos(angle), cy - r * math.sin(angle))]
    return union(circle(cx, cy, r), polygon([(cx, tip), tangent[1], (cx, cy), tangent[0]]))


def arrow(cx, tip, tail, head_width, head_length, shaft_width):
    """A bold arrow from tail to tip along x = cx, pointing up when tip < tail."""
    d = 1 if tail > tip else -1
    base = tip + d * head_length
    hw, sw = head_width / 2, shaft_width / 2
    return polygon([(cx, tip), (cx + hw, base), (cx + sw, base), (cx + sw, tail),
                    (cx - sw, tail), (cx - sw, base), (cx - hw, base)])


def glyphs(text, font, left, top, cell=1.0, spacing=1):
    """Text from a bitmap font: every set cell becomes a square of `cell` pixels."""
    squares = []
    x = left
    for letter in text:
        rows = font[letter]
        for j, row in enumerate(rows):
            for i, mark in enumerate(row):
                if mark == "#":
                    squares.append(box(x + i * cell, top + j * cell,
                                       x + (i + 1) * cell, top + (j + 1) * cell))
        x += (len(rows[0]) + spacing) * cell
    return union(*squares)


def text_width(text, font, cell=1.0, spacing=1):
    return (sum(len(font[c][0]) for c in text) + spacing * (len(text) - 1)) * cell


# Bold capitals for "TPS": two-pixel stems so they survive at 32x32.
BOLD_FONT = {
    "T": ["######",
          "######",
          "..##..",
          "..##..",
          "..##..",
          "..##..",
          "..##.."],
    "P": ["####.",
          "##.##",
          "##.##",
          "####.",
          "##...",
          "##...",
          "##..."],
    "S": [".####",
          "##...",
          "###..",
          ".###.",
          "..###",
          "...##",
          "####."],
}


# ---------------------------------------------------------------- canvas

class Canvas:
    """A picture of size x size pixels, sampled samples x samples times a pixel."""

    def __init__(self, size=SIZE, samples=1):
        self.size = size
        self.samples = samples
        n = size * samples
        self.cells = [[None] * n for _ in range(n)]

    def paint(self, shape, colour):
        n = self.size * self.samples
        step = 1.0 / self.samples
        for j in range(n):
            y = (j + 0.5) * step
            row = self.cells[j]
            for i in range(n):
                if shape((i + 0.5) * step, y) <= 0:
                    row[i] = colour
        return self

    def pixels(self):
        """Rows of "#RRGGBB" or None (transparent): a pixel less than half
        covered is transparent, the others take the mean of their colours."""
        s = self.samples
        result = []
        for j in range(self.size):
            row = []
            for i in range(self.size):
                cells = [self.cells[j * s + b][i * s + a] for b in range(s) for a in range(s)]
                solid = [c for c in cells if c is not None]
                if len(solid) * 2 < len(cells):
                    row.append(None)
                    continue
                rgb = [sum(int(c[k:k + 2], 16) for c in solid) / len(solid) for k in (1, 3, 5)]
                row.append("#%02X%02X%02X" % tuple(int(round(v)) for v in rgb))
            result.append(row)
        return result

    def rgba(self):
        """Rows of (r, g, b, a): the share of a pixel's samples that are
        painted becomes its opacity, so the edges blend into any background."""
        s = self.samples
        result = []
        for j in range(self.size):
            row = []
            for i in range(self.size):
                cells = [self.cells[j * s + b][i * s + a] for b in range(s) for a in range(s)]
                solid = [c for c in cells if c is not None]
                if not solid:
                    row.append((0, 0, 0, 0))
                    continue
                rgb = [int(round(sum(int(c[k:k + 2], 16) for c in solid) / len(solid)))
                       for k in (1, 3, 5)]
                row.append(tuple(rgb) + (int(round(255 * len(solid) / len(cells))),))
            result.append(row)
        return result


# Printable characters for the palette, none that needs escaping in C.
KEYS = (" .XoO+@#$%&*=-;:>,<1234567890qwertyuipasdfghjklzxcvbnmMNBVCZASDFGHJKLPIUYTREWQ"
        "!~^/()_`'][{}|")


def write_xpm(name, canvas, max_colours):
    pixels = canvas.pixels()
    colours = []
    for row in pixels:
        for c in row:
            if c not in colours:
                colours.append(c)
    # Transparency first, then the colours by how much of the picture they fill.
    counts = {c: sum(row.count(c) for row in pixels) for c in colours}
    colours.sort(key=lambda c: (c is not None, -counts[c]))
    if len(colours) > max_colours:
        raise SystemExit("%s: %d colours, at most %d" % (name, len(colours), max_colours))
    width = 1 if len(colours) <= len(KEYS) else 2
    keys = {}
    for k, c in enumerate(colours):
        key = KEYS[k] if width == 1 else KEYS[k // len(KEYS)] + KEYS[k % len(KEYS)]
        keys[c] = key
    lines = ['"%d %d %d %d",' % (canvas.size, canvas.size, len(colours), width)]
    lines += ['"%s c %s",' % (keys[c], "None" if c is None else c) for c in colours]
    lines += ['"%s",' % "".join(keys[c] for c in row) for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    text = "/* XPM */\nstatic const char* const %s_xpm[] = {\n%s\n};\n" % (name, "\n".join(lines))
    with open(os.path.join(RES_DIR, name + ".xpm"), "w") as f:
        f.write(text)


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(name, canvas):
    """An 8-bit RGBA PNG (colour type 6), every row unfiltered."""
    size = canvas.size
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in canvas.rgba())
    data = (b"\x89PNG\r\n\x1a\n"
            + _png_chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + _png_chunk(b"IDAT", zlib.compress(raw, 9))
            + _png_chunk(b"IEND", b""))
    with open(os.path.join(RES_DIR, name + ".png"), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- parts shared by several pictures

def tile(canvas, colour):
    """The filled square the coloured status pictures stand on."""
    return canvas.paint(box(0, 0, 32, 32, 4), colour)


def wrench_shape():
    """A spanner lying from bottom-left to top-right, its jaw open up and right."""
    head = circle(21.5, 10.5, 8)
    # The jaw: a slot along the handle's axis, cut from the head's outer end.
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)  # along the handle, outwards
    px, py = -uy, ux                            # across the handle
    half = 2.6
    start = (21.5 - ux * 0.5, 10.5 - uy * 0.5)
    end = (start[0] + ux * 12, start[1] + uy * 12)
    slot = polygon([(start[0] + px * half, start[1] + py * half),
                    (end[0] + px * half, end[1] + py * half),
                    (end[0] - px * half, end[1] - py * half),
                    (start[0] - px * half, start[1] - py * half)])
    handle = line([(7, 25), (19, 13)], 7)
    return minus(union(head, handle), slot, circle(21.5, 10.5, half))


def probe_shape():
    """The lambda probe, tip down: its cable, the nut, the body and the
    slotted tip that sits in the exhaust."""
    cable = box(14.5, 0, 17.5, 5)
    nut = polygon([(11.5, 5), (20.5, 5), (22, 6.5), (22, 10.5), (20.5, 12),
                   (11.5, 12), (10, 10.5), (10, 6.5)])
    body = box(12.5, 13, 19.5, 19.5)
    tip = box(13.5, 19.5, 18.5, 28, 2)
    return minus(union(cable, nut, body, tip), box(15, 21.5, 17, 26))


def heat_shape():
    """Heat rising on both sides of the probe."""
    return union(wave(6, 8, 25, 1.6, 2.4), wave(26, 8, 25, 1.6, 2.4))


def gauge_shape(fraction):
    """A dial's arc and, apart, its needle at fraction of the scale (0 the
    left end, 1 the right end)."""
    cx, cy = 16, 21
    arc = minus(intersection(circle(cx, cy, 13), box(0, 0, 32, cy)), circle(cx, cy, 9.5))
    angle = math.pi * (1 - fraction)
    tip = (cx + 11 * math.cos(angle), cy - 11 * math.sin(angle))
    needle = line([(cx, cy), tip], 3.2)
    hub = circle(cx, cy, 3.5)
    return arc, union(needle, hub)


def warning_triangle():
    """The sign's triangle inside its black rim, corners rounded."""
    return grow(polygon([(16, 4), (29.4, 28.4), (2.6, 28.4)]), 1.5)


def lambda_shape(cx, top, bottom, stroke):
    """The Greek lambda drawn with two strokes and a hook at its top."""
    h = bottom - top
    long_stroke = line([(cx - 0.24 * h, top), (cx - 0.10 * h, top), (cx + 0.38 * h, bottom)], stroke)
    short_stroke = line([(cx + 0.06 * h, top + 0.42 * h), (cx - 0.36 * h, bottom)], stroke)
    return union(long_stroke, short_stroke)


# ---------------------------------------------------------------- the status pictures

def draw_gas():
    """A petrol pump on a white tile with a green rim."""
    c = tile(Canvas(), PETROL_DARK)
    c.paint(box(1.5, 1.5, 30.5, 30.5, 3), WHITE)
    # The pump and its display.
    c.paint(box(5, 5, 19, 27, 2), PETROL_DARK)
    c.paint(box(3.5, 25, 20.5, 28.5, 1), PETROL_DARK)
    c.paint(box(7.5, 7.5, 16.5, 13.5, 1), PETROL_LIGHT)
    # The hose, up the side to the nozzle hanging on the pump.
    c.paint(line([(19, 21), (23.5, 21), (25, 19.5), (25, 11.5), (22.5, 9)], 2.6), PETROL_DARK)
    c.paint(box(21, 6, 27.5, 10, 1), PETROL_DARK)
    return c


def draw_lpg():
    """The gas cylinder: yellow, shaded right, olive seam and valve."""
    c = Canvas()
    body = box(8, 9, 24, 29.5, 6)
    valve = box(13, 4, 19, 9.5)
    handle = box(10.5, 2, 21.5, 5, 1)
    c.paint(grow(union(body, valve, handle), 1.5), BLACK)
    c.paint(body, LPG_YELLOW)
    c.paint(intersection(body, box(19.5, 0, 32, 32)), LPG_SHADE)
    c.paint(intersection(body, box(0, 17.5, 32, 20)), OLIVE)
    c.paint(valve, OLIVE)
    c.paint(handle, OLIVE)
    return c


def draw_tuning():
    c = Canvas()
    wrench = wrench_shape()
    c.paint(grow(wrench, 1.6), BLACK)
    c.paint(wrench, WHITE)
    return c


def draw_tuning_grey():
    c = Canvas()
    wrench = wrench_shape()
    c.paint(grow(wrench, 1.6), BLACK)
    c.paint(wrench, GREY)
    return c


def draw_warmup():
    c = Canvas()
    c.paint(circle(16, 16, 16), WARMUP)
    c.paint(union(probe_shape(), heat_shape()), WHITE)
    return c


def draw_warmup_grey():
    c = Canvas()
    c.paint(minus(circle(16, 16, 16), probe_shape(), heat_shape()), GREY)
    return c


def throttle_dial(colour, fraction):
    """The throttle's opening as a dial on a tile of the load's colour."""
    c = tile(Canvas(), colour)
    arc, needle = gauge_shape(fraction)
    c.paint(arc, WHITE)
    # The needle stands clear of the arc by a gap of the tile's colour.
    c.paint(grow(needle, 1.5), colour)
    c.paint(needle, WHITE)
    return c


def draw_tps_idle():
    return throttle_dial(IDLE, 0.12)


def draw_tps_norm():
    return throttle_dial(NORMAL, 0.5)


def draw_tps_full():
    return throttle_dial(FULL, 0.9)


def draw_pumpup():
    """A fuel drop and an arrow up: more fuel."""
    c = tile(Canvas(), ENRICH)
    c.paint(drop(12, 19.5, 7.5, 3.5), WHITE)
    c.paint(arrow(25, 3.5, 28.5, 10, 8, 4), WHITE)
    return c


def draw_cutoff():
    """A fuel drop struck through: no fuel."""
    c = tile(Canvas(), CUTOFF)
    c.paint(drop(16, 18.5, 9, 2.5), WHITE)
    bar = line([(5, 5), (27, 27)], 3.2)
    c.paint(grow(bar, 1.8), CUTOFF)
    c.paint(bar, WHITE)
    return c


def draw_function_grey():
    """A fuel drop with an equals sign cut out: the mixture as it is."""
    c = Canvas()
    equals = union(box(9.5, 15.5, 22.5, 18.5), box(9.5, 21.5, 22.5, 24.5))
    c.paint(minus(drop(16, 19.5, 11, 0.5), equals), GREY)
    return c


def error_sign(symbol):
    """A warning triangle, red with a black rim, the fault's symbol white on it."""
    c = Canvas()
    c.paint(grow(warning_triangle(), 1.3), BLACK)
    c.paint(warning_triangle(), ERROR_RED)
    c.paint(symbol, WHITE)
    return c


def grey_sign(symbol):
    """The same sign greyed: its symbol cut out of a grey triangle."""
    c = Canvas()
    c.paint(minus(grow(warning_triangle(), 1.3), symbol), GREY)
    return c


def lambda_sign():
    return lambda_shape(16.5, 13, 26.3, 3.2)


def tps_sign():
    left = round((32 - text_width("TPS", BOLD_FONT)) / 2)
    return glyphs("TPS", BOLD_FONT, left, 20)


def draw_err_lambda():
    return error_sign(lambda_sign())


def draw_err_lambda_grey():
    return grey_sign(lambda_sign())


def draw_err_tps():
    return error_sign(tps_sign())


def draw_err_tps_grey():
    return grey_sign(tps_sign())


# ---------------------------------------------------------------- the application icon

def draw_icon(size):
    """A black lambda on a yellow rounded tile, the colour of the gas cylinder."""
    c = Canvas(size, samples=4)
    k = size / 32.0
    c.paint(box(0, 0, size, size, 6 * k), BLACK)
    c.paint(box(1.5 * k, 1.5 * k, size - 1.5 * k, size - 1.5 * k, 4.8 * k), LPG_YELLOW)
    c.paint(lambda_shape(16 * k, 6 * k, 26.5 * k, max(4.2 * k, 2.2)), BLACK)
    return c


# The sizes installed into the hicolor icon theme (res/CMakeLists.txt).
ICON_THEME_SIZES = (16, 32, 48, 64, 128, 256)


PICTURES = {
    "gas": draw_gas,
    "lpg": draw_lpg,
    "tuning": draw_tuning,
    "tuning_grey": draw_tuning_grey,
    "warmup": draw_warmup,
    "warmup_grey": draw_warmup_grey,
    "tps_idle": draw_tps_idle,
    "tps_norm": draw_tps_norm,
    "tps_full": draw_tps_full,
    "pumpup": draw_pumpup,
    "cutoff": draw_cutoff,
    "function_grey": draw_function_grey,
    "err_lambda": draw_err_lambda,
    "err_lambda_grey": draw_err_lambda_grey,
    "err_tps": draw_err_tps,
    "err_tps_grey": draw_err_tps_grey,
}


def main():
    for name, draw in PICTURES.items():
        write_xpm(name, draw(), max_colours=7)
    write_xpm("orvik_icon_32", draw_icon(32), max_colours=256)
    write_xpm("orvik_icon_16", draw_icon(16), max_colours=256)
    # The desktop's menus and launchers take the icon from the icon theme.
    for size in ICON_THEME_SIZES:
        write_png("orvik_icon_%d" % size, draw_icon(size))


if __name__ == "__main__":
    main()
