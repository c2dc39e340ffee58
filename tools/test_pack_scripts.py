#!/usr/bin/env python3
"""Type-checks every pack's TypeScript and runs its unit tests.

For each pack folder of packs/packages.json that has scripts/: the scripts
are type-checked with the pack's tsconfig.json (strict, see
packs/tsconfig.base.json), then scripts/ and test/ are compiled together
into a temporary folder, with Node's own types for the tests, and every
test/*.test.ts runs under `node --test`, in the pack folder (so a test
may read the pack's files by relative path). Prints which pack and which step
failed, with the compiler's or the test runner's output.

Usage: test_pack_scripts.py [PACK_FOLDER ...]   (default: all packs)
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


def test_config(pack_dir, out_dir):
    """A tsconfig that compiles the pack's scripts and tests together."""
    return {
        "extends": os.path.join(pack_dir, "tsconfig.json"),
        "compilerOptions": {
            "rootDir": pack_dir,
            "outDir": out_dir,
            "types": ["node"],
            "typeRoots": [os.path.join(layout.PACKS, "node_modules", "@types")],
        },
        "include": [os.path.join(pack_dir, "scripts", "**", "*.ts"), os.path.join(pack_dir, "test", "**", "*.ts")],
    }


def check_pack(pack_dir):
    """Lines saying what was checked; raises BuildError on a failure."""
    name = os.path.basename(pack_dir)
    done = []
    stage.run([stage.node_tool("tsc"), "-p", os.path.join(pack_dir, "tsconfig.json"), "--noEmit"],
              f"{name}: type check of scripts/")
    done.append(f"{name}: scripts type-check")
    tests = sorted(glob.glob(os.path.join(pack_dir, "test", "**", "*.test.ts"), recursive=True))
    if os.path.isdir(os.path.join(pack_dir, "test")) and not tests:
        raise stage.BuildError(f"{name}: test/ holds no *.test.ts")
    if not tests:
        return done
    for path in tests:
        # node --test passes a file that declares no test at all.
        with open(path, encoding="utf-8") as handle:
            if not re.search(r"\b(test|it|describe|suite)\s*\(", handle.read()):
                raise stage.BuildError(f"{name}: {os.path.relpath(path, pack_dir)} declares no test")
    with tempfile.TemporaryDirectory(prefix=f"test-{name}-") as temp:
        out = os.path.join(temp, "out")
        config = os.path.join(temp, "tsconfig.json")
        with open(config, "w", encoding="utf-8") as handle:
            json.dump(test_config(pack_dir, out), handle)
        stage.run([stage.node_tool("tsc"), "-p", config], f"{name}: compiling test/")
        # The compiled files are ES modules; tell Node so.
        with open(os.path.join(out, "package.json"), "w", encoding="utf-8") as handle:
            json.dump({"type": "module"}, handle)
        compiled = [os.path.join(out, os.path.relpath(t, pack_dir))[:-3] + ".js" for t in tests]
        # Run in the pack folder, so that a test can read the pack's own files.
        # The TAP reporter's summary ("# tests N", "# pass N") is the same
        # whether or not the output is a terminal.
        output = stage.run(["node", "--test", "--test-reporter=tap", *compiled], f"{name}: unit tests",
                           cwd=pack_dir)
    counts = dict(line[2:].split(" ", 1) for line in output.splitlines()
                  if line.startswith(("# tests ", "# pass ")))
    done.append(f"{name}: unit tests ({counts['tests']} run, {counts.get('pass', '0')} passed)")
    return done


def main(argv):
    if argv:
        folders = [os.path.abspath(a) for a in argv]
    else:
        folders = [folder for item in layout.load() for folder in item.source_dirs()]
    failures = 0
    for folder in folders:
        if not os.path.isdir(os.path.join(folder, "scripts")):
            continue
        try:
            for line in check_pack(folder):
                print(line)
        except stage.BuildError as error:
            print(error, file=sys.stderr)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
