"""A small RGBA drawing surface for the procedural pictures.

Pictures are drawn at a low "block" resolution with rectangles, polygons,
discs and lines, then enlarged with nearest-neighbour scaling, which gives
the blocky look of the game. Colours are (r, g, b) or (r, g, b, a) tuples or
"#rgb", "#rrggbb" or "#rrggbbaa" strings; drawing with a translucent colour blends
over what is already there.
"""

import math

from . import png


def rgba(color):
    """Normalises a colour to an (r, g, b, a) tuple of bytes."""
    if isinstance(color, str):
        text = color.lstrip("#")
        if len(text) == 3:
            text = "".join(ch * 2 for ch in text)
        if len(text) not in (6, 8):
            raise ValueError(f"colour {color!r} is not #rrggbb or #rrggbbaa")
        values = [int(text[i:i + 2], 16) for i in range(0, len(text), 2)]
        return tuple(values) if len(values) == 4 else (*values, 255)
    if len(color) == 3:
        return (*color, 255)
    return tuple(color)


def shade(color, factor):
    """The colour made lighter (factor > 1) or darker (factor < 1)."""
    r, g, b, a = rgba(color)
    return (min(255, int(r * factor)), min(255, int(g * factor)), min(255, int(b * factor)), a)


def mix(c0, c1, t):
    """Linear interpolation between two colours, t in [0, 1]."""
    a, b = rgba(c0), rgba(c1)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.data = bytearray(bytes(rgba(background)) * (width * height))

    # Pixels -----------------------------------------------------------------

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.data[i:i + 4])

    def put(self, x, y, color):
        """Sets or blends one pixel; points outside the surface are ignored."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = rgba(color)
        i = (y * self.width + x) * 4
        if a == 255:
            self.data[i:i + 4] = bytes((r, g, b, 255))
            return
        if a == 0:
            return
        dr, dg, db, da = self.data[i:i + 4]
        out_a = a + da * (255 - a) // 255
        if out_a == 0:
            return

        def over(src, dst):
            return (src * a + dst * da * (255 - a) // 255) // out_a

        self.data[i:i + 4] = bytes((over(r, dr), over(g, dg), over(b, db), out_a))

    def set_exact(self, x, y, color):
        """Replaces one pixel, alpha included, without blending."""
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.data[i:i + 4] = bytes(rgba(color))

    # Shapes -----------------------------------------------------------------

    def rect(self, x, y, w, h, color):
        x0, y0 = max(0, int(x)), max(0, int(y))
        x1, y1 = min(self.width, int(x + w)), min(self.height, int(y + h))
        if x1 <= x0 or y1 <= y0:
            return
        c = rgba(color)
        if c[3] == 255:
            row = bytes(c) * (x1 - x0)
            for yy in range(y0, y1):
                i = (yy * self.width + x0) * 4
                self.data[i:i + len(row)] = row
        else:
            for yy in range(y0, y1):
                for xx in range(x0, x1):
                    self.put(xx, yy, c)

    def frame(self, x, y, w, h, color, thickness=1):
        """A rectangle outline drawn inside the given box."""
        t = thickness
        self.rect(x, y, w, t, color)
        self.rect(x, y + h - t, w, t, color)
        self.rect(x, y + t, t, h - 2 * t, color)
        self.rect(x + w - t, y + t, t, h - 2 * t, color)

    def bevel(self, x, y, w, h, face, light=None, dark=None, thickness=1):
        """A raised box: lighter top-left edges, darker bottom-right edges."""
        light = light or shade(face, 1.35)
        dark = dark or shade(face, 0.55)
        self.rect(x, y, w, h, face)
        t = thickness
        self.rect(x, y, w, t, light)
        self.rect(x, y, t, h, light)
        self.rect(x, y + h - t, w, t, dark)
        self.rect(x + w - t, y, t, h, dark)

    def gradient(self, x, y, w, h, top, bottom, steps=None):
        """A vertical gradient in bands, so it stays blocky."""
        steps = steps or max(1, h)
        for i in range(steps):
            y0 = y + h * i // steps
            y1 = y + h * (i + 1) // steps
            self.rect(x, y0, w, y1 - y0, mix(top, bottom, i / max(1, steps - 1)))

    def polygon(self, points, color):
        """Fills a polygon by the even-odd rule, sampling pixel centres."""
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        y_min = max(0, int(math.floor(min(ys))))
        y_max = min(self.height - 1, int(math.ceil(max(ys))))
        n = len(points)
        for yy in range(y_min, y_max + 1):
            cy = yy + 0.5
            crossings = []
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if (y0 <= cy < y1) or (y1 <= cy < y0):
                    crossings.append(x0 + (cy - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                xa = int(math.ceil(a - 0.5))
                xb = int(math.floor(b - 0.5))
                if xb >= xa:
                    self.rect(xa, yy, xb - xa + 1, 1, color)

    def disc(self, cx, cy, radius, color):
        r2 = radius * radius
        for yy in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for xx in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (xx + 0.5 - cx) ** 2 + (yy + 0.5 - cy) ** 2 <= r2:
                    self.put(xx, yy, color)

    def ring(self, cx, cy, outer, inner, color, start=0.0, end=360.0):
        """An annulus, optionally only between two angles (degrees, 0 = +x,
        counter-clockwise as seen on screen)."""
        o2, i2 = outer * outer, inner * inner
        for yy in range(int(cy - outer) - 1, int(cy + outer) + 2):
            for xx in range(int(cx - outer) - 1, int(cx + outer) + 2):
                dx, dy = xx + 0.5 - cx, yy + 0.5 - cy
                d2 = dx * dx + dy * dy
                if i2 <= d2 <= o2:
                    angle = math.degrees(math.atan2(-dy, dx))
                    if (angle - start) % 360.0 <= end - start:
                        self.put(xx, yy, color)

    def line(self, x0, y0, x1, y1, color, width=1):
        """A straight stroke made of square dots."""
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            self.rect(int(round(x - width / 2)), int(round(y - width / 2)), width, width, color)

    def noise_rect(self, x, y, w, h, base, rng, spread=0.12, cell=1):
        """A rectangle of base colour with per-cell brightness noise: the
        grainy block textures of the game (grass, dirt, stone, wood)."""
        for yy in range(y, y + h, cell):
            for xx in range(x, x + w, cell):
                f = 1.0 + rng.uniform(-spread, spread)
                self.rect(xx, yy, min(cell, x + w - xx), min(cell, y + h - yy), shade(base, f))

    def sprite(self, x, y, rows, palette, scale=1):
        """Draws a pixel-art sprite given as strings; '.' is transparent."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch != "." and ch != " ":
                    self.rect(x + i * scale, y + j * scale, scale, scale, palette[ch])

    def shrunk(self, factor):
        """The surface reduced by an integer factor, keeping every
        factor-th pixel (used for icons in small interface cells)."""
        out = Canvas(self.width // factor, self.height // factor)
        for yy in range(out.height):
            for xx in range(out.width):
                out.set_exact(xx, yy, self.get(xx * factor, yy * factor))
        return out

    def blit(self, other, x, y):
        for yy in range(other.height):
            for xx in range(other.width):
                c = other.get(xx, yy)
                if c[3]:
                    self.put(x + xx, y + yy, c)

    # Output -----------------------------------------------------------------

    def scaled(self, factor):
        """The surface enlarged by an integer factor, nearest neighbour."""
        out = Canvas(self.width * factor, self.height * factor)
        stride = self.width * 4
        rows = []
        for yy in range(self.height):
            src = self.data[yy * stride:(yy + 1) * stride]
            row = b"".join(bytes(src[i:i + 4]) * factor for i in range(0, stride, 4))
            rows.extend([row] * factor)
        out.data = bytearray(b"".join(rows))
        return out

    def png(self):
        return png.encode_rgba(self.width, self.height, bytes(self.data))
