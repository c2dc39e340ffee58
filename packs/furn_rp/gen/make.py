#!/usr/bin/env python3
"""Draws the textures of the furniture pack into a staging copy of it.

The pack gives the game's wooden furniture blocks a new, warmer look: the
crafting table, the bookshelf and the barrel. Each picture is drawn at the
vanilla texture's path (textures/blocks/NAME.png) and size (16x16), so the
blocks already in every world show it; the pack adds no block of its own.
The wood grain uses a fixed seed, so every run draws the same pixels.

Usage: python3 gen/make.py STAGING_PACK_FOLDER
"""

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


def planks(rng, base=OAK, rows=4):
    """Horizontal boards with a faint grain and dark seams between them."""
    c = Canvas(16, 16)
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
    c.frame(0, 0, 16, 16, WALNUT)
    c.rect(0, 0, 16, 1, shade(WALNUT, 1.2))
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
        c.rect(3, 4, 1, 8, IRON_LIGHT)
        c.rect(4, 4, 2, 7, IRON)
        c.rect(3, 11, 3, 2, WALNUT)
        c.rect(10, 4, 4, 2, IRON)
        c.rect(11, 6, 2, 7, WALNUT)
    return framed(rng, tools)


def crafting_side(rng):
    def drawers(c):
        c.rect(2, 3, 12, 4, shade(OAK, 0.85))
        c.rect(2, 9, 12, 4, shade(OAK, 0.85))
        c.rect(7, 4, 2, 1, IRON_LIGHT)
        c.rect(7, 10, 2, 1, IRON_LIGHT)
    return framed(rng, drawers)


def bookshelf(rng):
    c = planks(rng, OAK, rows=2)
    for shelf_y in (1, 9):
        c.rect(1, shelf_y, 14, 6, shade(WALNUT, 0.6))
        x = 1
        while x < 15:
            width = min(rng.choice((1, 2, 2)), 15 - x)
            height = rng.choice((4, 5, 6))
            colour = rng.choice(BOOK_COLOURS)
            c.rect(x, shelf_y + 6 - height, width, height, colour)
            c.rect(x, shelf_y + 6 - height, width, 1, shade(colour, 1.3))
            x += width
    c.frame(0, 0, 16, 16, WALNUT)
    return c


def barrel_side(rng):
    c = Canvas(16, 16)
    for x in range(16):
        stave = shade(OAK, 0.9 + 0.15 * ((x // 3) % 2))
        for y in range(16):
            c.set_exact(x, y, shade(stave, 0.93 + 0.09 * rng.random()))
    for x in range(0, 16, 3):
        c.rect(x, 0, 1, 16, OAK_DARK)
    for y in (2, 13):
        c.rect(0, y, 16, 2, IRON)
        c.rect(0, y, 16, 1, IRON_LIGHT)
    return c


def barrel_end(rng, open_top=False, bottom=False):
    c = planks(rng, OAK_DARK if bottom else OAK, rows=4)
    c.frame(0, 0, 16, 16, IRON)
    c.frame(1, 1, 14, 14, shade(OAK, 0.7))
    if open_top:
        c.rect(2, 2, 12, 12, (40, 26, 16))
        c.rect(2, 2, 12, 1, (70, 46, 28))
    elif not bottom:
        c.rect(7, 7, 2, 2, (40, 26, 16))
    return c


def icon():
    c = Canvas(32, 32)
    c.blit(crafting_top(random.Random(7)), 0, 0)
    c.blit(bookshelf(random.Random(8)), 16, 0)
    c.blit(barrel_side(random.Random(9)), 0, 16)
    c.blit(crafting_front(random.Random(10)), 16, 16)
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


def main(staging):
    folder = os.path.join(staging, "textures", "blocks")
    os.makedirs(folder, exist_ok=True)
    for seed, (name, draw) in enumerate(sorted(TEXTURES.items())):
        with open(os.path.join(folder, name + ".png"), "wb") as handle:
            handle.write(draw(random.Random(1000 + seed)).png())
    with open(os.path.join(staging, "pack_icon.png"), "wb") as handle:
        handle.write(icon().png())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1])
