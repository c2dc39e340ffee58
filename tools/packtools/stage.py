"""Turns one pack source folder into the files of the pack.

A pack folder of packs/ holds:
  pack/          files copied verbatim (manifest, definitions, pictures, texts)
  gen/make.py    optional generator, run as `python3 gen/make.py STAGING`,
                 which adds generated files (pictures) to the staging copy
  scripts/       optional TypeScript, compiled into scripts/*.js of the pack
  tsconfig.json  compiler settings for scripts/ (extends ../tsconfig.base.json)
The result is a {relative path: bytes} table of the finished pack.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

from . import layout, modules


class BuildError(Exception):
    """A pack could not be built; the message names the pack and the step."""


def read_tree(folder):
    """{relative path with "/": bytes} of every regular file under folder."""
    files = {}
    for here, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(here, name)
            if os.path.islink(path) or not os.path.isfile(path):
                raise BuildError(f"{path}: only regular files can go into a pack")
            relative = os.path.relpath(path, folder).replace(os.sep, "/")
            with open(path, "rb") as handle:
                files[relative] = handle.read()
    return files


def write_tree(folder, files):
    for relative, data in files.items():
        target = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as handle:
            handle.write(data)


def node_tool(name):
    """Path of an npm-installed command of packs/, or a clear error."""
    path = os.path.join(layout.NODE_BIN, name)
    if not os.path.exists(path):
        raise BuildError(f"{name} is not installed in packs/node_modules: run `make setup` "
                         f"(it runs `npm ci` in packs/)")
    return path


def run(command, what, cwd=None):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise BuildError(f"{what} failed:\n{result.stdout.rstrip()}")
    return result.stdout


def compile_scripts(pack_dir, out_dir):
    """Compiles pack_dir/scripts/*.ts into out_dir with the pack's tsconfig."""
    config = os.path.join(pack_dir, "tsconfig.json")
    if not os.path.isfile(config):
        raise BuildError(f"{os.path.basename(pack_dir)}: scripts/ needs a tsconfig.json beside it")
    run([node_tool("tsc"), "-p", config, "--outDir", out_dir],
        f"{os.path.basename(pack_dir)}: compiling scripts/")


def stage(pack_dir):
    """The finished files of one pack, built from its source folder."""
    name = os.path.basename(pack_dir)
    source = os.path.join(pack_dir, "pack")
    if not os.path.isdir(source):
        raise BuildError(f"{name}: no pack/ folder")
    files = read_tree(source)
    with tempfile.TemporaryDirectory(prefix=f"stage-{name}-") as temp:
        staging = os.path.join(temp, "pack")
        os.makedirs(staging)
        write_tree(staging, files)
        generator = os.path.join(pack_dir, "gen", "make.py")
        if os.path.isfile(generator):
            run([sys.executable, generator, staging], f"{name}: gen/make.py", cwd=pack_dir)
            generated = read_tree(staging)
            changed = sorted(p for p in files if generated.get(p) != files[p])
            if changed:
                raise BuildError(f"{name}: gen/make.py changed files of pack/: {', '.join(changed)}")
            files = generated
        if os.path.isdir(os.path.join(pack_dir, "scripts")):
            if any(p.startswith("scripts/") for p in files):
                raise BuildError(f"{name}: scripts/ is compiled from TypeScript; pack/ must not hold one")
            compiled = os.path.join(temp, "scripts")
            compile_scripts(pack_dir, compiled)
            for relative, data in read_tree(compiled).items():
                files["scripts/" + relative] = data
    check_scripts(name, files)
    return files


_IMPORT = re.compile(r"""(?:\bimport\s*(?:[\w*{}\s,$]+\s*from\s*)?|\bexport\s*[\w*{}\s,$]*\s*from\s*|\bimport\s*\(\s*)["']([^"']+)["']""")


def imports_of(source):
    """The module names a compiled script imports (static and dynamic)."""
    return _IMPORT.findall(source)


def check_scripts(name, files, module_table=None, typings=None):
    """The script module of a manifest loads: its entry exists, every import
    is a file of the pack or a game module the manifest depends on, and those
    modules are stable in every game the manifest admits (modules.py)."""
    try:
        manifest = json.loads(files["manifest.json"].decode("utf-8"))
    except KeyError:
        raise BuildError(f"{name}: no manifest.json in pack/") from None
    except ValueError as error:
        raise BuildError(f"{name}: manifest.json is not JSON: {error}") from None
    scripts = sorted(p for p in files if p.startswith("scripts/") and p.endswith(".js"))
    script_modules = [m for m in manifest.get("modules", []) if m.get("type") == "script"]
    if not script_modules:
        if scripts:
            raise BuildError(f"{name}: scripts/ is built but the manifest has no script module")
        return
    game_modules = {d.get("module_name") for d in manifest.get("dependencies", []) if "module_name" in d}
    trouble = modules.problems(manifest, module_table or modules.ModuleTable.load(),
                               modules.typings_versions() if typings is None else typings)
    if trouble:
        raise BuildError(f"{name}: " + "; ".join(trouble))
    for module in script_modules:
        entry = module.get("entry")
        if entry not in files:
            raise BuildError(f"{name}: the script module's entry {entry!r} is not in the pack")
    for path in scripts:
        for target in imports_of(files[path].decode("utf-8")):
            if target.startswith("."):
                resolved = os.path.normpath(os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
                if resolved not in files:
                    raise BuildError(f"{name}: {path} imports {target}, which is not in the pack")
            elif target not in game_modules:
                raise BuildError(f"{name}: {path} imports {target!r}, which the game does not provide to this "
                                 f"pack (the manifest depends on: {', '.join(sorted(game_modules)) or 'none'})")
