#!/usr/bin/env python3
"""Runs the game's creator validation (`mct validate all --offline`, npm
@minecraft/creator-tools installed in packs/) on each shipped package.

A package passes when the report has no failed test, error, warning,
internal error or recommendation; the tool's exit status alone is not
enough, as it stays 0 for warnings and recommendations. Prints one line per
package and the validator's own lines for every finding.

Usage: validate_packs.py [PACKAGE ...]   (default: every package of
packs/packages.json in assets/)
"""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from packtools import layout, stage  # noqa: E402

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
    found = findings(report)
    if not found:
        info = report.get("info", {})
        return True, [f"{info.get('testSuccessCount', '?')} tests passed, "
                      f"{info.get('testNotApplicableCount', '?')} not applicable"]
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
