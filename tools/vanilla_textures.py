#!/usr/bin/env python3
"""Makes packs/vanilla_textures.txt: the vanilla texture paths that the
shipped packs replace or that their definitions name without holding them
(an interface screen drawing the game's own picture), with each vanilla
picture's size, taken from a copy of the game's public samples
(github.com/Mojang/bedrock-samples).

Only the paths the packs use are listed, which keeps the file small; run
this again after adding a replacement texture to a pack. SAMPLES is a
checkout (holding resource_pack/) or a bare git directory of the samples.

Usage: vanilla_textures.py SAMPLES [PACKAGE ...]
"""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_pack_textures  # noqa: E402
from packtools import layout, textures  # noqa: E402


class Samples:
    def __init__(self, where):
        self.tree = os.path.join(where, "resource_pack")
        self.git = None if os.path.isdir(self.tree) else where

    def version(self):
        if self.git:
            return subprocess.run(["git", "--git-dir", self.git, "log", "-1", "--format=commit %h (%s)"],
                                  capture_output=True, text=True, check=True).stdout.strip()
        path = os.path.join(os.path.dirname(self.tree), "version.json")
        return open(path, encoding="utf-8").read().strip() if os.path.exists(path) else "unknown version"

    def read(self, path):
        if self.git:
            result = subprocess.run(["git", "--git-dir", self.git, "show", f"HEAD:resource_pack/{path}"],
                                    capture_output=True)
            return result.stdout if result.returncode == 0 else None
        full = os.path.join(self.tree, path)
        return open(full, "rb").read() if os.path.isfile(full) else None


def main(argv):
    if not argv:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    samples = Samples(argv[0])
    packages = argv[1:] or [os.path.join(layout.ASSETS, item.name) for item in layout.load()]
    found = {}
    for package in packages:
        packs = check_pack_textures.packs_of(package)
        wanted_names = textures.package_strings(packs.values())
        for files in packs.values():
            named = textures.referenced_textures(files, wanted_names)
            held = {textures.texture_key(p) for p in files if textures.is_texture(p)}
            replaced = {textures.texture_key(p) for p in files if textures.is_texture(p)} - named
            for key in sorted(replaced | (named - held)):
                data = next((d for d in (samples.read(key + e) for e in (".png", ".tga")) if d), None)
                if data is None:
                    print(f"{os.path.basename(package)}: {key} is not a vanilla texture", file=sys.stderr)
                    continue
                if data[:8] == b"\x89PNG\r\n\x1a\n":
                    width, height = struct.unpack(">II", data[16:24])
                else:  # TGA: width and height at bytes 12 and 14, little-endian
                    width, height = struct.unpack("<HH", data[12:16])
                found[key] = (width, height)
    lines = [f"# Vanilla textures the packs replace or name, with their sizes in pixels, from Mojang/bedrock-samples",
             f"# {samples.version()}. Made by tools/vanilla_textures.py; do not edit by hand."]
    lines += [f"{key} {w}x{h}" for key, (w, h) in sorted(found.items())]
    with open(textures.LIST, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")
    print(f"{textures.LIST}: {len(found)} vanilla textures")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
