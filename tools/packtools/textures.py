"""Which textures of a resource pack the game will draw.

A texture file (PNG, TGA, JPEG or HDR under textures/) is drawn when a
definition of its own pack names it (attachables, entity and particle
definitions, interface screens, flipbooks), when it is in a texture atlas
(item_texture.json, terrain_texture.json) under a short name that some
other definition of the package uses (a block in blocks.json, an item's
icon, an attachable), when a texture set names it as one of its material
maps, or when it sits at the path of a vanilla texture, which it then
replaces. packs/vanilla_textures.txt lists the vanilla paths the packs
replace, with the vanilla picture sizes and, for a colour texture whose
vanilla texture set pairs it with material maps, the kinds of those maps,
as made from the game's public samples by tools/vanilla_textures.py.

A replacement colour texture that the game would draw under the vanilla
material maps (with the physically based look on) must come with a texture
set of its own pack, naming maps of its own for each of those kinds.
"""

import json
import os
import re
import struct

LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                    "packs", "vanilla_textures.txt")
IMAGE_EXTENSIONS = (".png", ".tga", ".jpg", ".jpeg", ".hdr")
# Files and folders of a resource pack whose JSON names textures by path.
ATLASES = ("textures/item_texture.json", "textures/terrain_texture.json")
DEFINITION_FILES = ("textures/flipbook_textures.json",)
DEFINITION_FOLDERS = ("attachables/", "entity/", "particles/", "ui/")
TEXTURE_SET = ".texture_set.json"
_LINE = re.compile(r"(textures/\S+)\s+(\d+)x(\d+)((?:\s+[a-z_]+)*)")


def texture_key(path):
    """A texture's path without its extension, as definitions name it."""
    stem, extension = os.path.splitext(path)
    return stem if extension.lower() in IMAGE_EXTENSIONS else path


def is_texture(path):
    return path.startswith("textures/") and path.lower().endswith(IMAGE_EXTENSIONS)


def _vanilla_lines(path):
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            match = _LINE.fullmatch(line)
            if not match:
                raise ValueError(f"{path}:{number}: expected 'textures/PATH WIDTHxHEIGHT [MATERIAL_MAP ...]'")
            yield match


def load_vanilla(path=LIST):
    """{texture path without extension: (width, height)} of the list."""
    return {m.group(1): (int(m.group(2)), int(m.group(3))) for m in _vanilla_lines(path)}


def load_vanilla_material_maps(path=LIST):
    """{texture path without extension: (kinds of material map)} of the
    colour textures whose vanilla texture set has material maps."""
    return {m.group(1): tuple(m.group(4).split()) for m in _vanilla_lines(path) if m.group(4)}


def image_size(data):
    """(width, height) of a PNG or a Radiance HDR picture, or None for
    other formats."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data.startswith((b"#?RADIANCE\n", b"#?RGBE\n")):
        rest = data.partition(b"\n\n")[2]
        fields = rest.split(b"\n", 1)[0].split()
        # The resolution line reads "-Y HEIGHT +X WIDTH" for pictures stored
        # top row first, the only orientation the game's own files use.
        if len(fields) == 4 and fields[0] == b"-Y" and fields[2] == b"+X":
            return int(fields[3]), int(fields[1])
    return None


def json_strings(value):
    """Every string in a parsed JSON value, at any depth."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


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
                out.update(json_strings(_json(data)))
    return out


def texture_set_layers(path, data):
    """{kind: texture path without extension} of the layers of a texture
    set; None for a layer given as a uniform value (a colour or a list of
    numbers). None when the file holds no texture set."""
    value = _json(data)
    body = value.get("minecraft:texture_set") if isinstance(value, dict) else None
    if not isinstance(body, dict):
        return None
    folder = os.path.dirname(path)
    return {kind: f"{folder}/{name}" if isinstance(name, str) and not name.startswith("#") else None
            for kind, name in body.items()}


def referenced_textures(files, wanted_names):
    """Texture paths (without extension) that the pack's definitions draw;
    an atlas entry counts when its short name is in wanted_names. A texture
    set names its material maps; its colour texture stands on its own."""
    named = set()
    for path, data in files.items():
        if not path.endswith(".json"):
            continue
        if path in ATLASES:
            value = _json(data)
            entries = value.get("texture_data", {}) if isinstance(value, dict) else {}
            texts = [t for key, entry in entries.items() if key in wanted_names for t in json_strings(entry)]
        elif path.startswith("textures/") and path.endswith(TEXTURE_SET):
            layers = texture_set_layers(path, data) or {}
            named.update(name for kind, name in layers.items() if kind != "color" and name)
            continue
        elif path in DEFINITION_FILES or path.startswith(DEFINITION_FOLDERS):
            texts = list(json_strings(_json(data)))
        else:
            continue
        named.update(texture_key(t) for t in texts if t.startswith("textures/"))
    return named


def _held(files, key):
    return next((files[key + e] for e in IMAGE_EXTENSIONS if key + e in files), None)


def texture_set_faults(files, material_maps):
    """A line per texture set of the pack whose maps are missing or do not
    fit its colour texture, and per replaced colour texture that the game
    would draw under vanilla material maps for want of a set of the pack's
    own. material_maps: load_vanilla_material_maps()."""
    faults = []
    sets = {path[:-len(TEXTURE_SET)]: path for path in files
            if path.startswith("textures/") and path.endswith(TEXTURE_SET)}
    for key in sorted(k for k in material_maps if _held(files, k) is not None and k not in sets):
        faults.append(f"{key} replaces a vanilla colour texture whose texture set pairs it with vanilla "
                      f"{', '.join(material_maps[key])} maps: ship {key}{TEXTURE_SET} with maps of its own")
    for key, path in sorted(sets.items()):
        layers = texture_set_layers(path, files[path])
        if layers is None:
            faults.append(f"{path} holds no minecraft:texture_set")
            continue
        if layers.get("color") != key:
            faults.append(f"{path} names {layers.get('color')} as its colour texture, not {key}")
            continue
        missing = [kind for kind in material_maps.get(key, ()) if kind not in layers]
        if missing:
            faults.append(f"{path} lacks the {', '.join(missing)} map the vanilla texture set has")
        colour = _held(files, key)
        size = image_size(colour) if colour is not None else None
        for kind, name in sorted((k, n) for k, n in layers.items() if n):
            data = _held(files, name)
            if data is None:
                faults.append(f"{path} names {name} as its {kind} map, which the pack does not hold")
            elif size is not None and image_size(data) not in (None, size):
                width, height = image_size(data)
                faults.append(f"{path}: its {kind} map {name} is {width}x{height}, its colour texture "
                              f"{size[0]}x{size[1]}")
    return faults


def classify(files, vanilla, wanted_names):
    """(used, replacing, problems) for one pack's {path: bytes}: the textures
    its definitions use, those replacing vanilla textures, and a line per
    texture that is neither or does not fit the one it replaces.
    wanted_names: package_strings() of the pack's package."""
    named = referenced_textures(files, wanted_names)
    used, replacing, problems = [], [], []
    for path in sorted(p for p in files if is_texture(p)):
        key = texture_key(path)
        # A picture at a vanilla path replaces the game's own wherever it is
        # drawn, named by the pack's definitions or not, so it keeps its size.
        if key in named and key not in vanilla:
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
