"""Draws the behaviour pack's icon into the staging pack folder given as the
only argument: the same picture as its resource pack's icon (three of the
weapons), drawn by the resource pack's generator so that the two match."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "combat3d_rp", "gen"))

import make as resource_pictures  # noqa: E402


def main(out_dir):
    resource_pictures.write_bytes(out_dir, "pack_icon.png", resource_pictures.pack_icon().png())


if __name__ == "__main__":
    main(sys.argv[1])
