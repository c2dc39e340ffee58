"""Where the pack sources are and which archive each one goes into.

packs/packages.json maps every archive of assets/ to its pack folders:
{"x.mcpack": {"": "some_rp"}, "y.mcaddon": {"Sub_BP": "some_bp", ...}}.
The key is the folder inside the archive ("" is the archive root, the only
form a .mcpack may have); the value is a folder of packs/.
"""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKS = os.path.join(ROOT, "packs")
ASSETS = os.path.join(ROOT, "assets")
NODE_BIN = os.path.join(PACKS, "node_modules", ".bin")

_FOLDER_NAME = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_.-]*$")


class LayoutError(Exception):
    """packs/packages.json or a pack folder is not what the build expects."""


class Archive:
    """One package of assets/ and the pack folders it is made of."""

    def __init__(self, name, members):
        self.name = name
        # (folder inside the archive, pack source folder), sorted by the former.
        self.members = sorted(members.items())

    def source_dirs(self, packs_root=PACKS):
        return [os.path.join(packs_root, folder) for _, folder in self.members]

    def present(self, packs_root=PACKS):
        """True when every pack folder exists, False when none does."""
        found = [os.path.isdir(d) for d in self.source_dirs(packs_root)]
        if any(found) and not all(found):
            missing = [f for (_, f), ok in zip(self.members, found) if not ok]
            raise LayoutError(f"{self.name}: pack folder(s) {', '.join(missing)} missing from packs/")
        return all(found)


def load(path=os.path.join(PACKS, "packages.json")):
    """The archives of packages.json, in file-name order."""
    with open(path, encoding="utf-8") as handle:
        table = json.load(handle)
    if not isinstance(table, dict) or not table:
        raise LayoutError(f"{path}: expected an object of archive name -> pack folders")
    archives = []
    for name, members in sorted(table.items()):
        if not isinstance(members, dict) or not members:
            raise LayoutError(f"{name}: expected an object of archive folder -> pack folder")
        for inner, folder in members.items():
            if not isinstance(folder, str) or not _FOLDER_NAME.match(folder):
                raise LayoutError(f"{name}: {folder!r} is not a folder name of packs/")
            if inner and not _FOLDER_NAME.match(inner):
                raise LayoutError(f"{name}: {inner!r} is not a folder name for inside the archive")
        if name.endswith(".mcpack"):
            if list(members) != [""]:
                raise LayoutError(f"{name}: a .mcpack holds exactly one pack, at the archive root (key \"\")")
        elif name.endswith(".mcaddon"):
            if "" in members or len(members) < 2:
                raise LayoutError(f"{name}: a .mcaddon holds two or more packs, each in its own folder")
        else:
            raise LayoutError(f"{name}: an archive is a .mcpack or a .mcaddon")
        archives.append(Archive(name, members))
    return archives
