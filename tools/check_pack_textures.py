#!/usr/bin/env python3
"""Checks that every texture of every shipped pack is drawn by the game:
named by a definition of its pack or replacing a vanilla texture of the
same size; that a replaced colour texture brings the material maps its
vanilla texture set has (see tools/packtools/textures.py); and that a
vanilla interface texture the pack stands in for under a name of its own
is stood in for on every screen that names it (tools/packtools/ui_refs.py).

Usage: check_pack_textures.py [--ui-replacements PACKAGE=N ...] [PACKAGE ...]
(default: every package of packs/packages.json in assets/). With
--ui-replacements, PACKAGE must replace at least N interface textures
(textures/ui/). Prints a summary line per pack and one line per fault.
"""

import argparse
import io
import os
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packtools import layout, textures, ui_refs  # noqa: E402


def packs_of(package):
    """{folder inside the archive: {path: bytes}} of each pack in it."""
    with open(package, "rb") as handle:
        data = handle.read()
    packs = {}
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        names = [n for n in archive.namelist() if not n.endswith("/")]
        for manifest in (n for n in names if n == "manifest.json" or n.endswith("/manifest.json")):
            prefix = manifest[:-len("manifest.json")]
            packs[prefix.rstrip("/")] = {n[len(prefix):]: archive.read(n) for n in names if n.startswith(prefix)}
    return {k: v for k, v in packs.items() if v}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui-replacements", action="append", default=[], metavar="PACKAGE=N")
    parser.add_argument("packages", nargs="*")
    args = parser.parse_args(argv)
    packages = args.packages or [os.path.join(layout.ASSETS, item.name) for item in layout.load()]
    wanted = {}
    for item in args.ui_replacements:
        name, _, count = item.partition("=")
        wanted[name] = int(count)
    vanilla = textures.load_vanilla()
    material_maps = textures.load_vanilla_material_maps()
    references, known = ui_refs.load()
    faults = []
    for package in packages:
        name = os.path.basename(package)
        ui_replaced = 0
        packs = packs_of(package)
        wanted_names = textures.package_strings(packs.values())
        for folder, files in sorted(packs.items()):
            used, replacing, problems = textures.classify(files, vanilla, wanted_names)
            problems += textures.texture_set_faults(files, material_maps)
            problems += ui_refs.stand_in_faults(files, references, known)
            where = f"{name}{'/' + folder if folder else ''}"
            ui_replaced += sum(p.startswith("textures/ui/") for p in replacing)
            print(f"{where}: {len(used)} textures used by its definitions, {len(replacing)} replacing vanilla "
                  f"ones, {len(problems)} faults")
            faults.extend(f"{where}: {p}" for p in problems)
        if name in wanted and ui_replaced < wanted[name]:
            faults.append(f"{name}: replaces {ui_replaced} interface textures, at least {wanted[name]} wanted")
    for line in faults:
        print(line, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
