"""Holds a script pack's game modules against the games its manifest admits.

A behaviour pack's scripts load only in a game in which every script module
the manifest names (`@minecraft/server` 2.6.0, ...) is stable; in an older
game the pack loads without them. packs/script_modules.json gives the first
game in which each version is stable and the oldest game every pack must
reach. A script pack passes when:
  - each module version is a stable one of that table (a beta needs an
    experiment, which an installer never turns on);
  - its min_engine_version is exactly the first game in which all of them
    are stable: no older (the scripts would not load there), no newer (it
    would shut out games that run them), and no newer than the oldest game;
  - each version is the one of the typings the scripts are type-checked
    against (packs/package.json), so that they use nothing the version lacks.
"""

import json
import os
import re

from . import layout

TABLE = os.path.join(layout.PACKS, "script_modules.json")
PACKAGE = os.path.join(layout.PACKS, "package.json")

_VERSION = re.compile(r"^[0-9]+\.[0-9]+\.[0-9]+$")


class ModuleTable:
    """The first stable game of each module version, and the oldest game to reach."""

    def __init__(self, modules, oldest_game):
        self.modules = {name: {version: tuple(game) for version, game in versions.items()}
                        for name, versions in modules.items()}
        self.oldest_game = tuple(oldest_game)

    @classmethod
    def load(cls, path=TABLE):
        with open(path, encoding="utf-8") as handle:
            data = json.load(handle)
        return cls(data["modules"], data["oldest_game"])

    def first_game(self, module, version):
        return self.modules.get(module, {}).get(version)


def typings_versions(path=PACKAGE):
    """{module name: version} of the game typings packs/package.json pins."""
    with open(path, encoding="utf-8") as handle:
        pinned = json.load(handle).get("devDependencies", {})
    return {name: version for name, version in pinned.items() if name.startswith("@minecraft/")}


def _game(version):
    return ".".join(str(part) for part in version)


def problems(manifest, table, typings):
    """What is wrong with a script pack's module versions; empty when nothing is."""
    found = []
    needs = []
    for dependency in manifest.get("dependencies", []):
        module = dependency.get("module_name")
        if module is None:
            continue
        version = dependency.get("version")
        if not isinstance(version, str) or not _VERSION.match(version):
            found.append(f"{module} {version}: only a stable version (x.y.z, no -beta) loads without an experiment")
            continue
        first = table.first_game(module, version)
        if first is None:
            found.append(f"{module} {version}: not in packs/script_modules.json; add the first game it is stable in")
            continue
        needs.append((first, module, version))
        pinned = typings.get(module)
        if pinned != version:
            found.append(f"{module} {version}: the scripts are type-checked against {pinned or 'no typings'} "
                         f"(packs/package.json); pin the typings of the version the manifest asks for")
    header = manifest.get("header", {})
    minimum = header.get("min_engine_version")
    if not (isinstance(minimum, list) and len(minimum) == 3 and all(isinstance(p, int) for p in minimum)):
        found.append(f"min_engine_version {minimum!r} is not [major, minor, patch]")
        return found
    minimum = tuple(minimum)
    if needs:
        first, module, version = max(needs)
        if minimum < first:
            found.append(f"min_engine_version {_game(minimum)} admits games before {_game(first)}, in which "
                         f"{module} {version} is not stable and the scripts do not load")
        elif minimum > first:
            found.append(f"min_engine_version {_game(minimum)} shuts out games from {_game(first)} on, in which "
                         f"every module it asks for is stable; use {_game(first)}")
    if minimum > table.oldest_game:
        found.append(f"min_engine_version {_game(minimum)} does not reach back to {_game(table.oldest_game)}; "
                     f"ask for older module versions")
    return found
