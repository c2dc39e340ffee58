#!/usr/bin/env python3
"""Type-checks every pack's TypeScript and runs its unit tests, then the
world tests of the packs together.

For each pack folder of packs/packages.json that has scripts/: the scripts
are type-checked with the pack's tsconfig.json (strict, see
packs/tsconfig.base.json), then scripts/ and test/ are compiled together
into a temporary folder, with Node's own types for the tests, and every
test/*.test.ts runs under `node --test`, in the pack folder (so a test
may read the pack's files by relative path).

The world tests (packs/test/) run the packs' built scripts in a fake game
world: every pack with scripts is staged as the build stages it, the fake
world and its tests are compiled, and every packs/test/*.test.ts runs under
`node --test` with the fake's module resolution (`--import
fake/register.js`), $STAGED_PACKS naming the staged packs and $PACKS_DIR
the packs folder (whose node_modules holds the typings the fake follows).

Prints which pack and which step failed, with the compiler's or the test
runner's output.

Usage: test_pack_scripts.py [FOLDER ...]   (a pack folder, or packs/test for the world
                                             tests; default: all packs and the world tests)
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
        output = stage.run(["node", "--test", "--test-reporter=tap", *compiled], f"{name}: unit tests",
                           cwd=pack_dir)
    done.append(f"{name}: unit tests ({test_summary(output)})")
    return done


WORLD_TESTS = os.path.join(layout.PACKS, "test")


def test_summary(output):
    """ "N run, M passed" from the summary of node's TAP reporter ("# tests N",
    "# pass M"), which is the same whether or not the output is a terminal."""
    counts = dict(line[2:].split(" ", 1) for line in output.splitlines()
                  if line.startswith(("# tests ", "# pass ")))
    return f"{counts['tests']} run, {counts.get('pass', '0')} passed"


def script_packs():
    """The pack folders of packages.json that have scripts."""
    folders = [folder for item in layout.load() for folder in item.source_dirs()]
    return [folder for folder in folders if os.path.isdir(os.path.join(folder, "scripts"))]


def prepare_world(temp):
    """Stages every script pack and compiles the world tests into `temp`;
    returns (the compiled test folder, the environment to run them in)."""
    os.makedirs(temp, exist_ok=True)
    staged = os.path.join(temp, "staged")
    for folder in script_packs():
        stage.write_tree(os.path.join(staged, os.path.basename(folder)), stage.stage(folder))
    out = os.path.join(temp, "world")
    config = os.path.join(temp, "tsconfig.world.json")
    with open(config, "w", encoding="utf-8") as handle:
        json.dump({
            "extends": os.path.join(WORLD_TESTS, "tsconfig.json"),
            "compilerOptions": {"rootDir": WORLD_TESTS, "outDir": out,
                                "typeRoots": [os.path.join(layout.PACKS, "node_modules", "@types")]},
            "include": [os.path.join(WORLD_TESTS, "**", "*.ts")],
        }, handle)
    stage.run([stage.node_tool("tsc"), "-p", config], "world tests: compiling packs/test/")
    with open(os.path.join(out, "package.json"), "w", encoding="utf-8") as handle:
        json.dump({"type": "module"}, handle)
    env = dict(os.environ, STAGED_PACKS=staged, PACKS_DIR=layout.PACKS)
    return out, env


def node_in_world(out, env, arguments, what):
    """Runs node with the fake world's module resolution."""
    command = ["node", "--import", os.path.join(out, "fake", "register.js"), *arguments]
    result = subprocess.run(command, cwd=WORLD_TESTS, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    if result.returncode != 0:
        raise stage.BuildError(f"{what} failed:\n{result.stdout.rstrip()}")
    return result.stdout


def check_world():
    """Runs the world tests; lines saying what ran."""
    tests = sorted(glob.glob(os.path.join(WORLD_TESTS, "*.test.ts")))
    if not tests:
        raise stage.BuildError("world tests: packs/test/ holds no *.test.ts")
    with tempfile.TemporaryDirectory(prefix="test-world-") as temp:
        out, env = prepare_world(temp)
        compiled = [os.path.join(out, os.path.basename(t))[:-3] + ".js" for t in tests]
        output = node_in_world(out, env, ["--test", "--test-reporter=tap", *compiled], "world tests")
    return [f"world tests ({test_summary(output)})"]


def main(argv):
    folders = [os.path.abspath(a) for a in argv] if argv else [*script_packs(), WORLD_TESTS]
    failures = 0
    checks = [check_world if folder == WORLD_TESTS else lambda folder=folder: check_pack(folder)
              for folder in folders if folder == WORLD_TESTS or os.path.isdir(os.path.join(folder, "scripts"))]
    for check in checks:
        try:
            for line in check():
                print(line)
        except stage.BuildError as error:
            print(error, file=sys.stderr)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
