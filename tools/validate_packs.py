#!/usr/bin/env python3
"""Runs the game's creator validation (`mct validate all --offline`, npm
@minecraft/creator-tools installed in packs/) on each shipped package.

A package passes when the report has no failed test, error, warning,
internal error or recommendation; the tool's exit status alone is not
enough, as it stays 0 for warnings and recommendations. Prints one line per
package and the validator's own lines for every finding.

Two faults of the validator itself are set aside, and only where the
package shows the finding to be wrong; every other finding counts:
- it resolves a texture set's material maps one character short of their
  path ("extures/blocks/x" for textures/blocks/x, an off-by-one against the
  pack's root folder), so it reports every map a texture set names, in the
  game's own form, as missing, and the map as used by nothing. Those two
  findings are dropped for a map the package holds at the path its texture
  set names.
- it takes every ingredient a recipe names in the object form
  ({"item": "minecraft:stick"}, the form of every vanilla recipe) for an
  item the pack should define, without asking whether it is one of the
  game's own. That finding is dropped for an ingredient in the game's
  "minecraft:" namespace, which no pack can define.
"""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_pack_textures  # noqa: E402
from packtools import layout, stage, textures  # noqa: E402

# Report item types (InfoItemType of creator-tools) that count as findings.
FINDINGS = {0: "failed test", 3: "error", 4: "warning", 5: "internal error", 6: "recommendation"}
_FINDING_LINE = re.compile(r"\b(TESTFAIL|ERROR|WARNING|INTERNALPROCESSINGERROR|RECOMMENDATION)\b")
_COLOUR = re.compile(r"\x1b\[[0-9;]*m")


def findings(report):
    """[(kind, test id, path)] of the findings of a parsed .mcr.json report."""
    out = []
    for item in report.get("items", []):
        kind = FINDINGS.get(item.get("iTp"))
        if kind:
            out.append((kind, f"{item.get('gId')}{item.get('gIx')}", item.get("p") or ""))
    return out


# The validator's findings for a texture set's map that it could not
# resolve (UNLINK399), for a texture it found no user of (UNLINK191) and for
# an ingredient of a recipe that no item of the pack defines (UNLINK323).
_MAP_NOT_FOUND = ("UNLINK", 399)
_TEXTURE_UNUSED = ("UNLINK", 191)
_ITEM_NOT_FOUND = ("UNLINK", 323)


def named_by_packs(packs):
    """What the packs of a package name, with paths as the validator writes
    them ("/" first, inside the archive): {texture set: {maps}} and the map
    files for the maps each texture set names and its pack holds, and
    {recipe: {ingredient ids}}."""
    sets, map_files, recipes = {}, set(), {}
    for folder, files in packs.items():
        prefix = f"/{folder}/" if folder else "/"
        for path, data in files.items():
            if path.startswith("textures/") and path.endswith(textures.TEXTURE_SET):
                for kind, name in (textures.texture_set_layers(path, data) or {}).items():
                    held = [name + e for e in textures.IMAGE_EXTENSIONS if name + e in files]
                    if kind != "color" and name and held:
                        sets.setdefault(prefix + path, set()).add(name)
                        map_files.update(prefix + h for h in held)
            elif path.startswith("recipes/") and path.endswith(".json"):
                recipes[prefix + path] = set(_ingredients(data))
    return sets, map_files, recipes


def _ingredients(data):
    try:
        recipe = json.loads(data)
    except ValueError:
        return
    for body in recipe.values() if isinstance(recipe, dict) else ():
        if isinstance(body, dict):
            key = body.get("key")
            listed = body.get("ingredients")
            for value in [*(key.values() if isinstance(key, dict) else ()), *(listed if isinstance(listed, list) else ())]:
                if isinstance(value, dict) and isinstance(value.get("item"), str):
                    yield value["item"]


def set_aside(report, packs):
    """The report without the findings of the validator's own faults (see
    the top of this file) that the package shows to be wrong."""
    sets, map_files, recipes = named_by_packs(packs)
    kept = []
    for item in report.get("items", []):
        where = (item.get("gId"), item.get("gIx"))
        path, detail = item.get("p") or "", item.get("d") or ""
        if where == _MAP_NOT_FOUND and any(detail == f"{path} to `{name[1:]}`" for name in sets.get(path, ())):
            continue
        if where == _TEXTURE_UNUSED and path in map_files:
            continue
        if where == _ITEM_NOT_FOUND and any(detail == f"{path} to `{item_id}`" for item_id in recipes.get(path, ())
                                            if item_id.startswith("minecraft:")):
            continue
        kept.append(item)
    return {**report, "items": kept}


def validate(package):
    """(passed, lines to show) for one package file."""
    with tempfile.TemporaryDirectory(prefix="validate-") as work:
        result = subprocess.run(
            [stage.node_tool("mct"), "validate", "all", "--offline", "--if", os.path.abspath(package), "-o", "out"],
            cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        output = _COLOUR.sub("", result.stdout)
        reports = glob.glob(os.path.join(work, "out", "*.mcr.json"))
        if result.returncode != 0 or len(reports) != 1:
            return False, [f"the validator did not run to the end (status {result.returncode}):", output.rstrip()]
        with open(reports[0], encoding="utf-8") as handle:
            report = json.load(handle)
    found = findings(set_aside(report, check_pack_textures.packs_of(package)))
    if not found:
        info = report.get("info", {})
        aside = len(findings(report))
        return True, [f"{info.get('testSuccessCount', '?')} tests passed, "
                      f"{info.get('testNotApplicableCount', '?')} not applicable"
                      + (f" ({aside} finding(s) of the validator's own faults set aside)" if aside else "")]
    # The console lines carry the validator's explanation, but it does not
    # always flush them; the report is what decides.
    console = [line.strip() for line in output.splitlines() if _FINDING_LINE.search(line)]
    lines = [f"{len(found)} finding(s)"]
    for kind, test, path in found:
        said = [line for line in console if f"[{test}]" in line and path in line]
        lines.append(said[0].split("] ", 2)[-1] if said else f"{kind}: [{test}] {path}")
    return False, lines


def main(argv):
    packages = argv or [os.path.join(layout.ASSETS, item.name) for item in layout.load()]
    failed = 0
    for package in packages:
        name = os.path.basename(package)
        try:
            passed, lines = validate(package)
        except stage.BuildError as error:
            passed, lines = False, [str(error)]
        print(f"{name}: {'clean' if passed else 'NOT CLEAN'}: {lines[0]}")
        for line in lines[1:]:
            print(f"    {line}")
        failed += not passed
    if failed:
        print(f"{failed} of {len(packages)} packages have validator findings", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
