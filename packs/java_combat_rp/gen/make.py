"""Draws the resource pack's pictures into the staging pack folder given as
the only argument: the pack icon, the two textures of the charge bar under
the crosshair (its empty frame and its fill, 16 x 4 like the computer
edition's) and the eight-frame flipbook of the sweep crescent."""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))

from assetgen.canvas import Canvas, mix  # noqa: E402

FRAME = 32
FRAMES = 8


def bar_background():
    c = Canvas(16, 4, "#00000000")
    c.rect(0, 0, 16, 4, "#101010c0")
    c.rect(1, 1, 14, 2, "#4a4a4ad0")
    return c


def bar_progress():
    # Every column is the same, so the fill can be stretched to any width.
    c = Canvas(16, 4, "#00000000")
    c.rect(0, 1, 16, 1, "#ffffff")
    c.rect(0, 2, 16, 1, "#c6cbd6")
    return c


def sweep_frame(index):
    """One frame: a crescent that widens and fades as the sweep passes."""
    c = Canvas(FRAME, FRAME)
    t = index / (FRAMES - 1)
    cx, cy = FRAME / 2, FRAME * 0.8
    outer = 12 + 3 * t
    inner = outer - (4 - 2 * t)
    alpha = int(255 * (1 - 0.75 * t))
    start = 35 - 10 * t
    end = 145 + 10 * t
    c.ring(cx, cy, outer, inner, (*mix("#ffffff", "#b9c3d6", t)[:3], alpha), start, end)
    # A brighter leading edge.
    c.ring(cx, cy, outer, outer - 1.2, (255, 255, 255, min(255, alpha + 40)), start + 20, end - 20)
    return c


def sweep_flipbook():
    sheet = Canvas(FRAME, FRAME * FRAMES)
    for i in range(FRAMES):
        sheet.blit(sweep_frame(i), 0, i * FRAME)
    return sheet


def icon():
    c = Canvas(32, 32, "#1c2a22")
    c.ring(16, 22, 13, 9, "#e8f0ff", 30, 150)
    c.ring(16, 22, 13, 12, "#ffffff", 50, 130)
    for x in (7, 16, 25):
        c.rect(x - 2, 22, 4, 6, "#5f8f4a")
        c.rect(x - 1, 20, 2, 2, "#7fb861")
    c.rect(8, 4, 16, 4, "#101010")
    c.rect(9, 5, 10, 2, "#ffffff")
    return c.scaled(4)


def write(out_dir, relative, canvas):
    path = os.path.join(out_dir, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(canvas.png())


def main(out_dir):
    write(out_dir, "pack_icon.png", icon())
    write(out_dir, "textures/ui/attack_indicator_background.png", bar_background())
    write(out_dir, "textures/ui/attack_indicator_progress.png", bar_progress())
    write(out_dir, "textures/particle/sweep_attack.png", sweep_flipbook())


if __name__ == "__main__":
    main(sys.argv[1])
