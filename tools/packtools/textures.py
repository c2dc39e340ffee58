"""Which textures of a resource pack the game will draw.

A texture file (PNG, TGA or JPEG under textures/) is drawn when a
definition of its own pack names it (attachables, entity and particle
definitions, interface screens, flipbooks), when it is in a texture atlas
(item_texture.json, terrain_texture.json) under a short name that some
other definition of the package uses (a block in blocks.json, an item's
icon, an attachable), or when it sits at the path of a vanilla texture,
which it then replaces. packs/vanilla_textures.txt
lists the vanilla paths the packs replace, with the vanilla picture sizes,
as made from the game's public samples by tools/vanilla_textures.py.
"""

import json
import os
import re
import struct

LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                    "packs", "vanilla_textures.txt")
IMAGE_EXTENSIONS = (".png", ".tga", ".jpg", ".jpeg")
# Files and folders of a resource pack whose JSON names textures by path.
ATLASES = ("textures/item_texture.json", "textures/terrain_texture.json")
DEFINITION_FILES = ("textures/flipbook_textures.json",)
DEFINITION_FOLDERS = ("attachables/", "entity/", "particles/", "ui/")


def texture_key(path):
    """A texture's path without its extension, as definitions name it."""
    stem, extension = os.path.splitext(path)
    return stem if extension.lower() in IMAGE_EXTENSIONS else path


def is_texture(path):
    return path.startswith("textures/") and path.lower().endswith(IMAGE_EXTENSIONS)


def load_vanilla(path=LIST):
    """{texture path without extension: (width, height)} of the list."""
    table = {}
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            match = re.fullmatch(r"(textures/\S+)\s+(\d+)x(\d+)", line)
            if not match:
                raise ValueError(f"{path}:{number}: expected 'textures/PATH WIDTHxHEIGHT'")
            table[match.group(1)] = (int(match.group(2)), int(match.group(3)))
    return table


def image_size(data):
    """(width, height) of a PNG, or None for other formats."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    return None


def _strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from _strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from _strings(item)


def _json(data):
    try:
        return json.loads(data.decode("utf-8"))
    except ValueError:
        return None  # a broken JSON file is reported by the asset check


def package_strings(packs):
    """Every string in the JSON files of a package's packs, atlases left
    out: the names by which definitions ask for atlas entries."""
    out = set()
    for files in packs:
        for path, data in files.items():
            if path.endswith(".json") and path not in ATLASES:
                out.update(_strings(_json(data)))
    return out


def referenced_textures(files, wanted_names):
    """Texture paths (without extension) that the pack's definitions draw;
    an atlas entry counts when its short name is in wanted_names."""
    named = set()
    for path, data in files.items():
        if not path.endswith(".json"):
            continue
        if path in ATLASES:
            value = _json(data)
            entries = value.get("texture_data", {}) if isinstance(value, dict) else {}
            texts = [t for key, entry in entries.items() if key in wanted_names for t in _strings(entry)]
        elif path in DEFINITION_FILES or path.startswith(DEFINITION_FOLDERS):
            texts = list(_strings(_json(data)))
        else:
            continue
        named.update(texture_key(t) for t in texts if t.startswith("textures/"))
    return named


def classify(files, vanilla, wanted_names):
    """(used, replacing, problems) for one pack's {path: bytes}: the textures
    its definitions use, those replacing vanilla textures, and a line per
    texture that is neither or does not fit the one it replaces.
    wanted_names: package_strings() of the pack's package."""
    named = referenced_textures(files, wanted_names)
    used, replacing, problems = [], [], []
    for path in sorted(p for p in files if is_texture(p)):
        key = texture_key(path)
        if key in named:
            used.append(path)
        elif key in vanilla:
            size = image_size(files[path])
            if size is not None and size != vanilla[key]:
                problems.append(f"{path} is {size[0]}x{size[1]}, the vanilla texture it replaces is "
                                f"{vanilla[key][0]}x{vanilla[key][1]}")
            else:
                replacing.append(path)
        else:
            problems.append(f"{path} is drawn by no definition of the package and replaces no vanilla texture")
    return used, replacing, problems
