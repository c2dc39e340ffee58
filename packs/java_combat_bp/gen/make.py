"""Draws the behaviour pack's icon into the staging pack folder given as the
only argument: a sword over a charging bar, in the colours of the charge bar
the resource pack draws under the crosshair."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))

from assetgen.canvas import Canvas  # noqa: E402


def icon():
    c = Canvas(32, 32, "#1d2433")
    c.rect(0, 0, 32, 2, "#2c3650")
    # Sword, blade from top right to bottom left.
    c.line(25, 5, 11, 19, "#d9dee8", width=3)
    c.line(24, 6, 12, 18, "#ffffff", width=1)
    c.line(8, 16, 14, 22, "#7a5a2e", width=2)
    c.line(6, 24, 10, 20, "#5b3e1c", width=2)
    # Charge bar: frame, then fill three quarters of the way.
    c.rect(6, 26, 20, 4, "#0d0f14")
    c.rect(7, 27, 18, 2, "#3a3f4b")
    c.rect(7, 27, 13, 2, "#e9edf5")
    return c.scaled(4)


def main(out_dir):
    with open(os.path.join(out_dir, "pack_icon.png"), "wb") as f:
        f.write(icon().png())


if __name__ == "__main__":
    main(sys.argv[1])
