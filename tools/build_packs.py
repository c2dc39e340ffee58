#!/usr/bin/env python3
"""Builds the add-on packages of assets/ from their sources in packs/.

Each archive named in packs/packages.json is made from its pack folders
(see tools/packtools/stage.py for what a pack folder holds) and written
into the output folder, by default assets/. The archives come out byte for
byte the same on every run, so the committed ones can be compared with a
fresh build: --check builds into a temporary folder and fails naming every
archive that differs from the one in assets/.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen.files import write_atomically  # noqa: E402
from packtools import archive, layout, stage  # noqa: E402


def build_archive(item, packs_root=layout.PACKS):
    """The zip bytes of one archive."""
    entries = {}
    for inner, folder in item.members:
        prefix = inner + "/" if inner else ""
        for relative, data in stage.stage(os.path.join(packs_root, folder)).items():
            entries[prefix + relative] = data
    return archive.zip_bytes(entries)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=layout.ASSETS, help="folder the archives go into (default: %(default)s)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing into assets/; fail if a fresh build differs from it")
    parser.add_argument("archives", nargs="*", help="only these archives (default: all)")
    args = parser.parse_args(argv)
    try:
        items = layout.load()
        unknown = sorted(set(args.archives) - {i.name for i in items})
        if unknown:
            raise layout.LayoutError(f"not in packs/packages.json: {', '.join(unknown)}")
        chosen = [i for i in items if not args.archives or i.name in args.archives]
        failures = []
        for item in chosen:
            try:
                if not item.present():
                    raise stage.BuildError(f"no pack folder {', '.join(f for _, f in item.members)} in packs/")
                data = build_archive(item)
            except stage.BuildError as error:
                failures.append(f"{item.name}: {error}")
                continue
            target = os.path.join(layout.ASSETS if args.check else args.out, item.name)
            if args.check:
                try:
                    with open(target, "rb") as handle:
                        same = handle.read() == data
                except FileNotFoundError:
                    same = False
                if not same:
                    failures.append(f"{item.name}: assets/ does not hold what packs/ builds; run `make packs`")
                else:
                    print(f"{item.name}: same as a fresh build ({len(data)} bytes)")
            else:
                os.makedirs(args.out, exist_ok=True)
                write_atomically(target, data)
                print(f"{item.name}: {len(data)} bytes")
    except (layout.LayoutError, OSError, ValueError) as error:
        print(f"build_packs: {error}", file=sys.stderr)
        return 1
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
