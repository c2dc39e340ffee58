#!/usr/bin/env python3
"""Draws the textures of the furniture pack into a staging copy of it.

The pack gives the game's wooden furniture blocks a new, warmer look: the
crafting table, the bookshelf and the barrel. Each picture is drawn at the
vanilla texture's path (textures/blocks/NAME.png) and size (16x16), so the
blocks already in every world show it; the pack adds no block of its own.
Each face also gets a material map drawn with it (NAME_surface.png) and a
texture set (NAME.texture_set.json) pairing the two, as the vanilla faces
have, so with the game's physically based look on the blocks show the new
drawing with its own wood and iron rather than under the vanilla material.
The wood grain uses a fixed seed, so every run draws the same pixels.

Usage: python3 gen/make.py STAGING_PACK_FOLDER
"""

import json
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))

from assetgen.canvas import Canvas, shade  # noqa: E402

OAK = (176, 128, 78)
OAK_DARK = (120, 82, 46)
WALNUT = (104, 68, 40)
IRON = (92, 92, 98)
IRON_LIGHT = (150, 150, 158)
BOOK_COLOURS = ((150, 40, 36), (46, 86, 150), (52, 120, 60), (170, 140, 52), (110, 52, 120), (60, 60, 60))

# What each part is made of, as the game's physically based look reads it:
# (metalness, emissive, roughness), 0-255 each. Bare oak is rough, the oiled
# walnut of the frames a little smoother, iron fittings metal and fairly
# smooth, book spines of cloth and leather rougher than wood, the dark
# hollows (inside the barrel, behind the books) rough and dull.
WOOD = (0, 0, 205)
WALNUT_FINISH = (0, 0, 175)
METAL = (210, 0, 95)
BINDING = (0, 0, 225)
HOLLOW = (0, 0, 245)
# How much darker pixels of one material are rougher (the grain, the seams),
# per step of brightness.
GRAIN_ROUGHNESS = 0.3


class Face:
    """One 16x16 block face, drawn twice at once: its colours, and under each
    colour the material it is made of, so that the material map follows the
    drawing pixel for pixel."""

    def __init__(self):
        self.colour = Canvas(16, 16)
        self.material = Canvas(16, 16, (*WOOD, 255))

    def rect(self, x, y, w, h, colour, material=WOOD):
        self.colour.rect(x, y, w, h, colour)
        self.material.rect(x, y, w, h, (*material, 255))

    def frame(self, x, y, w, h, colour, material=WOOD):
        self.colour.frame(x, y, w, h, colour)
        self.material.frame(x, y, w, h, (*material, 255))

    def set_exact(self, x, y, colour, material=WOOD):
        self.colour.set_exact(x, y, colour)
        self.material.set_exact(x, y, (*material, 255))

    def material_map(self):
        """The metalness, emissive, roughness and subsurface map of the face
        (red, green, blue, alpha): each part's material, its roughness
        rising where the drawing is darker than that part's average, so the
        grain and the seams look rougher than the boards. Nothing here
        glows or lets light through, so emissive and subsurface are 0."""
        parts = {}
        for y in range(16):
            for x in range(16):
                parts.setdefault(self.material.get(x, y)[:3], []).append(_brightness(self.colour.get(x, y)))
        average = {part: sum(values) / len(values) for part, values in parts.items()}
        out = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                metal, glow, rough = self.material.get(x, y)[:3]
                lift = (average[(metal, glow, rough)] - _brightness(self.colour.get(x, y))) * GRAIN_ROUGHNESS
                out.set_exact(x, y, (metal, glow, max(0, min(255, round(rough + lift))), 0))
        return out


def _brightness(rgba):
    r, g, b = rgba[:3]
    return 0.299 * r + 0.587 * g + 0.114 * b


def planks(rng, base=OAK, rows=4):
    """Horizontal boards with a faint grain and dark seams between them."""
    c = Face()
    height = 16 // rows
    for board in range(rows):
        tone = shade(base, 0.92 + 0.16 * rng.random())
        for y in range(board * height, (board + 1) * height):
            for x in range(16):
                grain = 0.94 + 0.1 * rng.random() if (x + y * 3 + board) % 5 else 0.86
                c.set_exact(x, y, shade(tone, grain))
        c.rect(0, (board + 1) * height - 1, 16, 1, shade(base, 0.6))
        c.rect(rng.randrange(2, 14), board * height, 1, height - 1, shade(base, 0.7))
    return c


def framed(rng, inside):
    """A dark walnut frame around a face, as furniture edges are."""
    c = planks(rng, OAK)
    c.frame(0, 0, 16, 16, WALNUT, WALNUT_FINISH)
    c.rect(0, 0, 16, 1, shade(WALNUT, 1.2), WALNUT_FINISH)
    inside(c)
    return c


def crafting_top(rng):
    def grid(c):
        c.rect(2, 2, 12, 12, shade(OAK, 1.08))
        for i in range(4):
            c.rect(2 + i * 4 - (1 if i == 3 else 0), 2, 1, 12, OAK_DARK)
            c.rect(2, 2 + i * 4 - (1 if i == 3 else 0), 12, 1, OAK_DARK)
    return framed(rng, grid)


def crafting_front(rng):
    def tools(c):
        # A saw on the left, a hammer on the right, hung on the board.
        c.rect(3, 4, 1, 8, IRON_LIGHT, METAL)
        c.rect(4, 4, 2, 7, IRON, METAL)
        c.rect(3, 11, 3, 2, WALNUT, WALNUT_FINISH)
        c.rect(10, 4, 4, 2, IRON, METAL)
        c.rect(11, 6, 2, 7, WALNUT, WALNUT_FINISH)
    return framed(rng, tools)


def crafting_side(rng):
    def drawers(c):
        c.rect(2, 3, 12, 4, shade(OAK, 0.85))
        c.rect(2, 9, 12, 4, shade(OAK, 0.85))
        c.rect(7, 4, 2, 1, IRON_LIGHT, METAL)
        c.rect(7, 10, 2, 1, IRON_LIGHT, METAL)
    return framed(rng, drawers)


def bookshelf(rng):
    c = planks(rng, OAK, rows=2)
    for shelf_y in (1, 9):
        c.rect(1, shelf_y, 14, 6, shade(WALNUT, 0.6), HOLLOW)
        x = 1
        while x < 15:
            width = min(rng.choice((1, 2, 2)), 15 - x)
            height = rng.choice((4, 5, 6))
            colour = rng.choice(BOOK_COLOURS)
            c.rect(x, shelf_y + 6 - height, width, height, colour, BINDING)
            c.rect(x, shelf_y + 6 - height, width, 1, shade(colour, 1.3), BINDING)
            x += width
    c.frame(0, 0, 16, 16, WALNUT, WALNUT_FINISH)
    return c


def barrel_side(rng):
    c = Face()
    for x in range(16):
        stave = shade(OAK, 0.9 + 0.15 * ((x // 3) % 2))
        for y in range(16):
            c.set_exact(x, y, shade(stave, 0.93 + 0.09 * rng.random()))
    for x in range(0, 16, 3):
        c.rect(x, 0, 1, 16, OAK_DARK)
    for y in (2, 13):
        c.rect(0, y, 16, 2, IRON, METAL)
        c.rect(0, y, 16, 1, IRON_LIGHT, METAL)
    return c


def barrel_end(rng, open_top=False, bottom=False):
    c = planks(rng, OAK_DARK if bottom else OAK, rows=4)
    c.frame(0, 0, 16, 16, IRON, METAL)
    c.frame(1, 1, 14, 14, shade(OAK, 0.7))
    if open_top:
        c.rect(2, 2, 12, 12, (40, 26, 16), HOLLOW)
        c.rect(2, 2, 12, 1, (70, 46, 28), HOLLOW)
    elif not bottom:
        c.rect(7, 7, 2, 2, (40, 26, 16), HOLLOW)
    return c


def icon():
    c = Canvas(32, 32)
    c.blit(crafting_top(random.Random(7)).colour, 0, 0)
    c.blit(bookshelf(random.Random(8)).colour, 16, 0)
    c.blit(barrel_side(random.Random(9)).colour, 0, 16)
    c.blit(crafting_front(random.Random(10)).colour, 16, 16)
    return c.scaled(4)


TEXTURES = {
    "crafting_table_top": crafting_top,
    "crafting_table_front": crafting_front,
    "crafting_table_side": crafting_side,
    "bookshelf": bookshelf,
    "barrel_side": barrel_side,
    "barrel_top": lambda rng: barrel_end(rng),
    "barrel_top_open": lambda rng: barrel_end(rng, open_top=True),
    "barrel_bottom": lambda rng: barrel_end(rng, bottom=True),
}


def texture_set(name):
    """The texture set that pairs a face's colours with its material map, in
    the vanilla sets' form, so the game's physically based look draws the
    pack's material in place of the vanilla one."""
    body = {"format_version": "1.21.30",
            "minecraft:texture_set": {"color": name, "metalness_emissive_roughness_subsurface": name + "_surface"}}
    return (json.dumps(body, indent=2) + "\n").encode()


def write(path, data):
    with open(path, "wb") as handle:
        handle.write(data)


def main(staging):
    folder = os.path.join(staging, "textures", "blocks")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, draw) in enumerate(sorted(TEXTURES.items())):
        face = draw(random.Random(1000 + seed))
        write(os.path.join(folder, name + ".png"), face.colour.png())
        write(os.path.join(folder, name + "_surface.png"), face.material_map().png())
        write(os.path.join(folder, name + ".texture_set.json"), texture_set(name))
    write(os.path.join(staging, "pack_icon.png"), icon().png())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1])
