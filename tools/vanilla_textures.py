#!/usr/bin/env python3
"""Makes packs/vanilla_textures.txt and packs/vanilla_ui_textures.txt from a
copy of the game's public samples (github.com/Mojang/bedrock-samples).

The first lists the vanilla texture paths that the shipped packs replace or
that their definitions name without holding them (an interface screen
drawing the game's own picture), with each vanilla picture's size and, for
a colour texture whose vanilla texture set has material maps, the kinds of
those maps. The second lists, for every vanilla texture named by a property
of a vanilla interface control that a pack's ui/ files set, every property
of every vanilla interface file that names that texture (see
tools/packtools/ui_refs.py), and marks the properties the packs set where
the game names no texture.

Only what the packs use is listed, which keeps the files small; run this
again after adding a replacement texture or an interface file to a pack.
SAMPLES is a checkout (holding resource_pack/) or a bare git directory of
the samples.

Usage: vanilla_textures.py SAMPLES [PACKAGE ...]
"""

import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_pack_textures  # noqa: E402
from packtools import layout, textures, ui_refs  # noqa: E402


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
        if not os.path.isfile(full):
            return None
        with open(full, "rb") as handle:
            return handle.read()

    def listing(self, folder):
        """Paths of every file under resource_pack/FOLDER, relative to resource_pack/."""
        if self.git:
            result = subprocess.run(["git", "--git-dir", self.git, "ls-tree", "-r", "--name-only", "HEAD",
                                     f"resource_pack/{folder}"], capture_output=True, text=True, check=True)
            return sorted(p[len("resource_pack/"):] for p in result.stdout.split())
        out = []
        for here, _, names in os.walk(os.path.join(self.tree, folder)):
            out += [os.path.relpath(os.path.join(here, n), self.tree).replace(os.sep, "/") for n in names]
        return sorted(out)


def picture_size(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n" or data.startswith(b"#?"):
        return textures.image_size(data)
    return struct.unpack("<HH", data[12:16])  # TGA: width and height at bytes 12 and 14, little-endian


def material_maps(samples, key):
    """Kinds of the material maps of a vanilla texture's texture set."""
    data = samples.read(key + textures.TEXTURE_SET)
    if data is None:
        return ()
    layers = ui_refs.lenient_json(data.decode("utf-8-sig")).get("minecraft:texture_set", {})
    return tuple(sorted(kind for kind in layers if kind != "color"))


def interface_references(samples, packages):
    """Lines of vanilla_ui_textures.txt: 'TEXTURE UI_FILE CONTROL PROPERTY'."""
    vanilla = {}
    for path in samples.listing("ui"):
        if path.endswith(".json"):
            document = ui_refs.lenient_json(samples.read(path).decode("utf-8-sig"))
            for (control, prop), names in ui_refs.properties(document).items():
                vanilla[(path, control, prop)] = names
    set_by_packs = set()
    for package in packages:
        for files in check_pack_textures.packs_of(package).values():
            for path, data in files.items():
                if path.startswith("ui/") and path.endswith(".json"):
                    document = ui_refs.lenient_json(data.decode("utf-8-sig"))
                    set_by_packs.update((path, control, prop) for control, prop in ui_refs.properties(document))
    wanted = {name for where in set_by_packs for name in vanilla.get(where, ())}
    lines = {f"{name} {' '.join(where)}" for where, names in vanilla.items() for name in names if name in wanted}
    lines |= {f"{ui_refs.NOT_VANILLA} {' '.join(where)}" for where in set_by_packs if not vanilla.get(where)}
    for line in lines:
        if len(line.split()) != 4:
            raise ValueError(f"a name with a space in it cannot be listed: {line!r}")
    return sorted(lines)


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
            for key in sorted(held | named):
                data = next((d for d in (samples.read(key + e) for e in (".png", ".tga", ".hdr")) if d), None)
                if data is None:
                    # A texture of the pack's own is fine where a definition
                    # names it; one named but not held the asset check reports.
                    if key in held and key not in named:
                        print(f"{os.path.basename(package)}: {key} is not a vanilla texture", file=sys.stderr)
                    continue
                found[key] = (*picture_size(data), material_maps(samples, key))
    lines = [f"# Vanilla textures the packs replace or name, with their sizes in pixels and the material maps",
             f"# of their vanilla texture sets, from Mojang/bedrock-samples {samples.version()}.",
             f"# Made by tools/vanilla_textures.py; do not edit by hand."]
    lines += [" ".join([key, f"{w}x{h}", *maps]) for key, (w, h, maps) in sorted(found.items())]
    with open(textures.LIST, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")
    references = interface_references(samples, packages)
    header = [f"# Where the game's interface files name the vanilla textures whose controls the packs' ui/ files",
              f"# set, from Mojang/bedrock-samples {samples.version()}: TEXTURE UI_FILE CONTROL PROPERTY",
              f"# ('{ui_refs.NOT_VANILLA}': a property the packs set where the game names no texture).",
              f"# Made by tools/vanilla_textures.py; do not edit by hand."]
    with open(ui_refs.LIST, "w", encoding="utf-8") as handle:
        handle.write("\n".join(header + references) + "\n")
    print(f"{textures.LIST}: {len(found)} vanilla textures; {ui_refs.LIST}: {len(references)} references")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
