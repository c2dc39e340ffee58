"""The title screen's background: a cube map of six pictures around the
viewer (0 front, 1 right, 2 back, 3 left, 4 up, 5 down) showing a blocky
landscape under a blue sky, as the computer edition's title screen does.

The hills run on without a seam across the four side pictures: their
height is one function of the angle around the viewer. Each face is drawn
at 64x64 and enlarged 16 times, to the vanilla size of 1024x1024.
"""

import math
import random

from assetgen.canvas import Canvas, mix

FACE = 64
SCALE = 16
HORIZON = 34
ZENITH = (72, 116, 214)
SKY_LOW = (150, 190, 255)
GRASS = (96, 150, 60)
GRASS_TOP = (120, 176, 74)
DIRT = (134, 96, 66)
FIELD_NEAR = (70, 112, 44)
LEAVES = (58, 106, 40)
TRUNK = (102, 76, 46)
CLOUD = (245, 245, 250)


def _height(column, rng_phases):
    """Top row of the hills at a column of the 4 x 64 columns round the view."""
    angle = 2 * math.pi * column / (4 * FACE)
    wave = sum(a * math.sin(k * angle + p) for k, a, p in rng_phases)
    return min(HORIZON - 2, HORIZON - 9 - int(round(wave)))


def _sky(c, rows):
    for y in range(rows):
        c.rect(0, y, FACE, 1, mix(ZENITH, SKY_LOW, y / max(1, HORIZON - 1)))


def side(index, seed=31):
    rng = random.Random(seed)
    phases = [(k, rng.uniform(2.0, 6.0) / k ** 0.5, rng.uniform(0, 2 * math.pi)) for k in (1, 2, 3, 5, 8)]
    trees = random.Random(seed + 1)
    tree_columns = sorted(trees.sample(range(4 * FACE), 18))
    c = Canvas(FACE, FACE)
    _sky(c, HORIZON)
    for x in range(FACE):
        column = index * FACE + x
        top = _height(column, phases)
        c.rect(x, top, 1, 1, GRASS_TOP)
        c.rect(x, top + 1, 1, 2, GRASS)
        c.rect(x, top + 3, 1, HORIZON - top - 3, DIRT)
    # The plain in front of the hills, darker where it is nearer.
    for y in range(HORIZON, FACE):
        c.rect(0, y, FACE, 1, mix(GRASS, FIELD_NEAR, (y - HORIZON) / (FACE - HORIZON)))
    for column in tree_columns:
        if column // FACE != index or not 2 <= column % FACE < FACE - 2:
            continue
        x = column % FACE
        top = _height(column, phases)
        c.rect(x, top - 3, 1, 3, TRUNK)
        c.rect(x - 2, top - 7, 5, 4, LEAVES)
        c.rect(x - 1, top - 8, 3, 1, LEAVES)
    clouds = random.Random(seed + 2 + index)
    for _ in range(3):
        cx, cy = clouds.randrange(0, FACE - 12), clouds.randrange(2, 12)
        c.rect(cx, cy, clouds.randrange(8, 14), 2, CLOUD)
        c.rect(cx + 2, cy - 1, clouds.randrange(3, 6), 1, CLOUD)
    return c.scaled(SCALE)


def up(seed=37):
    c = Canvas(FACE, FACE, ZENITH)
    rng = random.Random(seed)
    for _ in range(5):
        x, y = rng.randrange(0, FACE - 16), rng.randrange(0, FACE - 8)
        c.rect(x, y, rng.randrange(8, 16), rng.randrange(3, 7), CLOUD)
    return c.scaled(SCALE)


def down(seed=41):
    c = Canvas(FACE, FACE, FIELD_NEAR)
    rng = random.Random(seed)
    for _ in range(160):
        c.rect(rng.randrange(FACE), rng.randrange(FACE), 1, 1, GRASS if rng.random() < 0.6 else (60, 98, 38))
    return c.scaled(SCALE)


def faces():
    """{index: picture} of the six faces."""
    out = {i: side(i) for i in range(4)}
    out[4] = up()
    out[5] = down()
    return out
