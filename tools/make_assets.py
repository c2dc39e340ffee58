#!/usr/bin/env python3
"""Generates the app's shipped pictures into a folder (by default assets/
next to this tools/ folder): the player skins at the root of the folder and
the screen pictures under pictures/. The add-on packages beside them are
built from their sources in packs/ by tools/build_packs.py.

The output is deterministic: running it again yields the same bytes, so the
committed assets can be checked against a fresh run with --check.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import pictures, skins  # noqa: E402
from assetgen.files import write_atomically  # noqa: E402


def generate():
    """Every asset as (path relative to the assets folder, bytes)."""
    out = []
    out.extend(skins.all_skins())
    out.extend((f"pictures/{name}", data) for name, data in pictures.all_pictures())
    return out


def write(folder, assets):
    for path, data in assets:
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        write_atomically(target, data)


def differences(folder, assets):
    """Names of the assets whose file in `folder` is missing or differs."""
    wrong = []
    for path, data in assets:
        try:
            with open(os.path.join(folder, path), "rb") as handle:
                if handle.read() != data:
                    wrong.append(f"{path}: differs from a fresh run")
        except FileNotFoundError:
            wrong.append(f"{path}: missing")
    return wrong


def main(argv=None):
    default = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=default, help="where the assets go (default: %(default)s)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if the folder does not hold exactly a fresh run's bytes")
    args = parser.parse_args(argv)
    assets = generate()
    if args.check:
        wrong = differences(args.folder, assets)
        for line in wrong:
            print(line, file=sys.stderr)
        return 1 if wrong else 0
    write(args.folder, assets)
    total = sum(len(data) for _, data in assets)
    print(f"wrote {len(assets)} assets, {total} bytes, to {args.folder}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
