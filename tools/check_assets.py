#!/usr/bin/env python3
"""Checks the shipped assets folder: that every file the app reads is there,
that every add-on package is a sound zip whose packs the game can import,
and that every picture is a well-formed PNG of the expected shape.

Usage: check_assets.py ASSETS_FOLDER. Prints one line per problem, naming
the file and what is wrong, and exits with status 1 if there is any.
It shares no code with the generator, so a fault in the generator's PNG or
zip writing cannot hide itself here.
"""

import io
import json
import os
import re
import struct
import sys
import uuid
import zipfile
import zlib

PACKAGES = (
    "1quellmarjavaPCGui.mcpack",
    "2quellmarjavaJavaCombatBP.mcpack",
    "3quellmarjavaJavaCombatRP.mcpack",
    "4quellmarjava3dcombat.mcaddon",
    "furn.mcpack",
)
SKINS = tuple(f"quellmarjavaskin{i}.png" for i in range(1, 6))

# Picture name -> (width, height); None where any size will do.
PICTURES = {
    **{f"pictures/addon{n}{suffix}.png": (960, 540) for n in range(1, 5) for suffix in ("", "_shot1", "_shot2")},
    "pictures/splash1.png": (512, 512),
    "pictures/splash2.png": (512, 512),
    "pictures/star_empty.png": (128, 128),
    "pictures/star_filled.png": (128, 128),
    "pictures/app_icon.png": (256, 256),
    "pictures/guide.png": (480, 1400),
    "pictures/guide_hint.png": None,
}
TRANSPARENT_BACKGROUND = ("pictures/star_empty.png", "pictures/star_filled.png", "pictures/guide_hint.png")

MODULE_TYPES = {"resources", "data", "client_data", "interface", "world_template", "skin_pack", "script", "javascript"}
RESOURCE_TYPES = {"resources"}
BEHAVIOUR_TYPES = {"data", "client_data", "script", "javascript"}
UUID_FORM = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")


class Problem(Exception):
    """One fault in one asset."""


# PNG ----------------------------------------------------------------------------

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Colour type -> (allowed bit depths, samples per pixel).
COLOUR_TYPES = {0: ((1, 2, 4, 8, 16), 1), 2: ((8, 16), 3), 3: ((1, 2, 4, 8), 1), 4: ((8, 16), 2), 6: ((8, 16), 4)}
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))


class Png:
    def __init__(self, width, height, bit_depth, colour_type, interlace, raw):
        self.width = width
        self.height = height
        self.bit_depth = bit_depth
        self.colour_type = colour_type
        self.interlace = interlace
        self.raw = raw

    def rgba_rows(self):
        """The pixels as rows of RGBA bytes; only 8-bit RGBA, not interlaced."""
        if (self.colour_type, self.bit_depth, self.interlace) != (6, 8, 0):
            raise Problem("is not an 8-bit, non-interlaced RGBA picture")
        return unfilter(self.raw, self.width * 4, self.height, 4)


def pass_sizes(width, height, interlace):
    if interlace == 0:
        return [(width, height)]
    sizes = []
    for x0, y0, dx, dy in ADAM7:
        w = (width - x0 + dx - 1) // dx if width > x0 else 0
        h = (height - y0 + dy - 1) // dy if height > y0 else 0
        if w and h:
            sizes.append((w, h))
    return sizes


def parse_png(data):
    if not data.startswith(PNG_SIGNATURE):
        raise Problem("has no PNG signature")
    pos = len(PNG_SIGNATURE)
    header = None
    idat = []
    idat_done = False
    seen_plte = False
    ended = False
    while pos < len(data):
        if ended:
            raise Problem("has bytes after the IEND chunk")
        if pos + 12 > len(data):
            raise Problem(f"ends inside a chunk header at byte {pos}")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if length > 0x7FFFFFFF or pos + 12 + length > len(data):
            raise Problem(f"chunk at byte {pos} runs past the end of the file")
        if not all(65 <= ch <= 90 or 97 <= ch <= 122 for ch in kind):
            raise Problem(f"chunk at byte {pos} has an invalid type {kind!r}")
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        name = kind.decode("ascii")
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise Problem(f"chunk {name} at byte {pos} has a wrong CRC")
        pos += 12 + length
        if header is None and name != "IHDR":
            raise Problem(f"starts with chunk {name} instead of IHDR")
        if name == "IHDR":
            if header is not None:
                raise Problem("has a second IHDR chunk")
            if length != 13:
                raise Problem(f"has an IHDR of {length} bytes instead of 13")
            header = struct.unpack(">IIBBBBB", body)
            width, height, depth, colour, compression, filtering, interlace = header
            if width == 0 or height == 0 or width > 0x7FFFFFFF or height > 0x7FFFFFFF:
                raise Problem(f"has an invalid size {width}x{height}")
            if colour not in COLOUR_TYPES or depth not in COLOUR_TYPES[colour][0]:
                raise Problem(f"has an invalid bit depth {depth} for colour type {colour}")
            if compression != 0 or filtering != 0 or interlace not in (0, 1):
                raise Problem("has an unknown compression, filter or interlace method")
        elif name == "PLTE":
            if idat:
                raise Problem("has its palette after the image data")
            if length == 0 or length % 3 or length > 768:
                raise Problem(f"has a palette of {length} bytes")
            seen_plte = True
        elif name == "IDAT":
            if idat_done:
                raise Problem("has image data chunks that are not consecutive")
            idat.append(body)
        elif name == "IEND":
            if length:
                raise Problem("has a non-empty IEND chunk")
            ended = True
        elif kind[0] <= 90:
            raise Problem(f"has an unknown critical chunk {name}")
        if idat and name != "IDAT":
            idat_done = True
    if header is None:
        raise Problem("has no IHDR chunk")
    if not ended:
        raise Problem("has no IEND chunk (truncated?)")
    if not idat:
        raise Problem("has no image data")
    width, height, depth, colour, _, _, interlace = header
    if colour == 3 and not seen_plte:
        raise Problem("is a palette picture without a palette")
    decompressor = zlib.decompressobj()
    try:
        raw = decompressor.decompress(b"".join(idat))
    except zlib.error as error:
        raise Problem(f"has image data that does not decompress: {error}") from None
    if not decompressor.eof:
        raise Problem("has image data whose compressed stream is cut short")
    if decompressor.unused_data:
        raise Problem("has bytes after the end of the compressed image data")
    bits_per_pixel = depth * COLOUR_TYPES[colour][1]
    expected = 0
    offset = 0
    for w, h in pass_sizes(width, height, interlace):
        row = (w * bits_per_pixel + 7) // 8
        for y in range(h):
            at = offset + y * (row + 1)
            if at < len(raw) and raw[at] > 4:
                raise Problem(f"has an unknown row filter {raw[at]}")
        offset += h * (row + 1)
        expected += h * (row + 1)
    if len(raw) != expected:
        raise Problem(f"has {len(raw)} bytes of image data, {width}x{height} needs {expected}")
    return Png(width, height, depth, colour, interlace, raw)


def unfilter(raw, stride, height, bpp):
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += stride + 1
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                corner = previous[i - bpp] if i >= bpp else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        previous = line
    return rows


def alpha_at(rows, x, y):
    return rows[y][x * 4 + 3]


# Skins ---------------------------------------------------------------------------

def box_faces(u, v, w, h, d):
    return {
        "top": (u + d, v, w, d), "bottom": (u + d + w, v, w, d),
        "right": (u, v + d, d, h), "front": (u + d, v + d, w, h),
        "left": (u + d + w, v + d, d, h), "back": (u + 2 * d + w, v + d, w, h),
    }


# Part -> (base origin, second-layer origin, size) of the standard 64x64 layout.
SKIN_BOXES = {
    "head": ((0, 0), (32, 0), (8, 8, 8)),
    "body": ((16, 16), (16, 32), (8, 12, 4)),
    "right arm": ((40, 16), (40, 32), (4, 12, 4)),
    "left arm": ((32, 48), (48, 48), (4, 12, 4)),
    "right leg": ((0, 16), (0, 32), (4, 12, 4)),
    "left leg": ((16, 48), (0, 48), (4, 12, 4)),
}


def check_skin(picture):
    if (picture.width, picture.height) != (64, 64):
        raise Problem(f"is {picture.width}x{picture.height}, a skin must be 64x64")
    if picture.colour_type != 6 or picture.bit_depth != 8:
        raise Problem("is not 8-bit RGBA, as a skin must be")
    rows = picture.rgba_rows()
    used = set()
    for part, (base, overlay, size) in SKIN_BOXES.items():
        for origin in (base, overlay):
            for fx, fy, fw, fh in box_faces(*origin, *size).values():
                used.update((x, y) for y in range(fy, fy + fh) for x in range(fx, fx + fw))
        for face, (fx, fy, fw, fh) in box_faces(*base, *size).items():
            for y in range(fy, fy + fh):
                for x in range(fx, fx + fw):
                    if alpha_at(rows, x, y) != 255:
                        raise Problem(f"has a see-through pixel ({x},{y}) on the {part}'s {face} face")
    for y in range(64):
        for x in range(64):
            if (x, y) not in used and alpha_at(rows, x, y) != 0:
                raise Problem(f"paints pixel ({x},{y}) outside every face of the skin layout")


def check_picture(relative, data):
    picture = parse_png(data)
    expected = PICTURES.get(relative)
    if expected and (picture.width, picture.height) != expected:
        raise Problem(f"is {picture.width}x{picture.height}, expected {expected[0]}x{expected[1]}")
    if relative in TRANSPARENT_BACKGROUND:
        rows = picture.rgba_rows()
        w, h = picture.width, picture.height
        if any(alpha_at(rows, x, y) for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1))):
            raise Problem("needs a transparent background, but a corner is painted")
        if not any(row[i] for row in rows for i in range(3, len(row), 4)):
            raise Problem("is entirely transparent")


# Packs ------------------------------------------------------------------------------

def strict_json(data, what):
    def no_duplicates(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                raise Problem(f"{what} repeats the key {key!r}")
            seen[key] = value
        return seen

    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        raise Problem(f"{what} is not UTF-8") from None
    try:
        return json.loads(text, object_pairs_hook=no_duplicates)
    except json.JSONDecodeError as error:
        raise Problem(f"{what} is not valid JSON: {error}") from None


def version_ok(value):
    return (isinstance(value, list) and len(value) == 3
            and all(isinstance(n, int) and not isinstance(n, bool) and n >= 0 for n in value))


def uuid_ok(value):
    if not isinstance(value, str) or not UUID_FORM.match(value):
        return False
    return uuid.UUID(value).int != 0


class PackInfo:
    def __init__(self, package, folder, manifest, files):
        self.package = package
        self.folder = folder
        self.manifest = manifest
        self.files = files  # path inside the pack -> bytes
        header = manifest["header"]
        self.uuid = header["uuid"]
        self.version = header["version"]
        self.types = {m["type"] for m in manifest["modules"]}

    @property
    def where(self):
        return f"{self.package}:{self.folder or '/'}"

    @property
    def is_resource(self):
        return bool(self.types & RESOURCE_TYPES)


def check_manifest(manifest):
    """Problems of one manifest's shape, as text; empty when it is sound."""
    problems = []
    if not isinstance(manifest, dict):
        return ["manifest.json is not an object"]
    if manifest.get("format_version") != 2 or isinstance(manifest.get("format_version"), bool):
        problems.append(f"manifest.json has format_version {manifest.get('format_version')!r}, expected 2")
    header = manifest.get("header")
    if not isinstance(header, dict):
        return problems + ["manifest.json has no header object"]
    for key in ("name", "description"):
        if not isinstance(header.get(key), str) or not header.get(key).strip():
            problems.append(f"manifest.json header has no {key}")
    if not uuid_ok(header.get("uuid")):
        problems.append(f"manifest.json header uuid {header.get('uuid')!r} is not a valid lower-case UUID")
    for key in ("version", "min_engine_version"):
        if not version_ok(header.get(key)):
            problems.append(f"manifest.json header {key} {header.get(key)!r} is not three whole numbers")
    modules = manifest.get("modules")
    if not isinstance(modules, list) or not modules:
        return problems + ["manifest.json has no modules"]
    types = set()
    for i, module in enumerate(modules):
        if not isinstance(module, dict):
            problems.append(f"manifest.json module {i} is not an object")
            continue
        if module.get("type") not in MODULE_TYPES:
            problems.append(f"manifest.json module {i} has unknown type {module.get('type')!r}")
        types.add(module.get("type"))
        if not uuid_ok(module.get("uuid")):
            problems.append(f"manifest.json module {i} uuid {module.get('uuid')!r} is not a valid lower-case UUID")
        if not version_ok(module.get("version")):
            problems.append(f"manifest.json module {i} version {module.get('version')!r} is not three whole numbers")
    if types & RESOURCE_TYPES and types & BEHAVIOUR_TYPES:
        problems.append("manifest.json mixes resource and behaviour modules in one pack")
    dependencies = manifest.get("dependencies", [])
    if not isinstance(dependencies, list):
        problems.append("manifest.json dependencies is not a list")
        dependencies = []
    for i, dep in enumerate(dependencies):
        if not isinstance(dep, dict):
            problems.append(f"manifest.json dependency {i} is not an object")
        elif "module_name" in dep:
            if not isinstance(dep["module_name"], str) or not isinstance(dep.get("version"), str):
                problems.append(f"manifest.json dependency {i} names a module without a version text")
        elif not uuid_ok(dep.get("uuid")) or not version_ok(dep.get("version")):
            problems.append(f"manifest.json dependency {i} needs a valid uuid and a three-number version")
    return problems


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


VANILLA_LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "packs",
                            "vanilla_textures.txt")
# Definitions that may name the game's own textures; texture atlases may not.
MAY_NAME_VANILLA = ("ui/", "attachables/", "entity/", "particles/")


def vanilla_textures(path=VANILLA_LIST):
    """The game's texture paths the packs are known to replace or name."""
    try:
        with open(path, encoding="utf-8") as handle:
            return {line.split()[0] for line in handle if line.strip() and not line.startswith("#")}
    except FileNotFoundError:
        return set()


def check_pack_files(pack, vanilla=frozenset()):
    """Problems of the files inside one pack."""
    problems = []
    if "pack_icon.png" not in pack.files:
        problems.append("has no pack_icon.png")
    parsed = {}
    for path, data in sorted(pack.files.items()):
        lower = path.lower()
        try:
            if lower.endswith(".png"):
                parse_png(data)
            elif lower.endswith(".json"):
                parsed[path] = strict_json(data, path)
            elif lower.endswith((".lang", ".mcfunction")):
                text = data.decode("utf-8")
                if lower.endswith(".lang"):
                    for n, line in enumerate(text.splitlines(), 1):
                        if line.strip() and not line.startswith("##") and "=" not in line:
                            problems.append(f"{path} line {n} is not key=value")
        except UnicodeDecodeError:
            problems.append(f"{path} is not UTF-8")
        except Problem as problem:
            problems.append(f"{path} {problem}")
    if pack.is_resource:
        for path, value in parsed.items():
            for text in json_strings(value):
                if text.startswith("textures/") and not any(
                        text + ext in pack.files for ext in ("", ".png", ".tga")) and not (
                        path.startswith(MAY_NAME_VANILLA) and text in vanilla):
                    problems.append(f"{path} refers to {text}, which the pack does not hold")
    for path, value in sorted(parsed.items()):
        if path.startswith("recipes/"):
            problems += [f"{path} {p}" for p in recipe_problems(value)]
    languages = parsed.get("texts/languages.json")
    if languages is not None:
        if not isinstance(languages, list) or not all(isinstance(x, str) for x in languages):
            problems.append("texts/languages.json is not a list of language names")
        else:
            problems += [f"texts/languages.json lists {x}, but texts/{x}.lang is missing"
                         for x in languages if f"texts/{x}.lang" not in pack.files]
    tick = parsed.get("functions/tick.json")
    if tick is not None:
        values = tick.get("values") if isinstance(tick, dict) else None
        if not isinstance(values, list):
            problems.append("functions/tick.json has no list of values")
        else:
            problems += [f"functions/tick.json runs {v}, but functions/{v}.mcfunction is missing"
                         for v in values if f"functions/{v}.mcfunction" not in pack.files]
    return problems


def recipe_problems(recipe):
    """Faults of a crafting recipe: ingredients are written as objects
    ({"item": ...} or {"tag": ...}), as every vanilla recipe writes them,
    and a shaped recipe's pattern uses only symbols its key defines."""
    problems = []
    if not isinstance(recipe, dict):
        return ["is not a recipe object"]
    for kind in ("minecraft:recipe_shaped", "minecraft:recipe_shapeless"):
        body = recipe.get(kind)
        if not isinstance(body, dict):
            continue
        key = body.get("key", {}) if kind == "minecraft:recipe_shaped" else {}
        ingredients = list(key.items()) if isinstance(key, dict) else []
        if kind == "minecraft:recipe_shapeless" and isinstance(body.get("ingredients"), list):
            ingredients = [(str(i), v) for i, v in enumerate(body["ingredients"])]
        for name, value in ingredients:
            if not (isinstance(value, dict) and isinstance(value.get("item", value.get("tag")), str)):
                problems.append(f"ingredient {name} is {json.dumps(value)}, not an object naming an item or a tag")
        pattern = body.get("pattern", [])
        if kind == "minecraft:recipe_shaped" and isinstance(pattern, list) and isinstance(key, dict):
            used = {ch for row in pattern if isinstance(row, str) for ch in row if ch != " "}
            problems += [f"pattern uses {ch!r}, which its key does not define" for ch in sorted(used - set(key))]
    return problems


def item_icons(pack):
    """Icon names that the items of a behaviour pack ask for."""
    for path, data in pack.files.items():
        if path.startswith("items/") and path.endswith(".json"):
            try:
                item = strict_json(data, path)
            except Problem:
                continue
            components = item.get("minecraft:item", {}).get("components", {}) if isinstance(item, dict) else {}
            icon = components.get("minecraft:icon") if isinstance(components, dict) else None
            if isinstance(icon, dict):
                # Older items name one "texture"; current ones a "textures" map.
                textures = icon.get("textures")
                icon = list(textures.values()) if isinstance(textures, dict) else icon.get("texture")
            for name in icon if isinstance(icon, list) else [icon]:
                if isinstance(name, str):
                    yield path, name


def item_texture_names(pack):
    data = pack.files.get("textures/item_texture.json")
    if data is None:
        return set()
    try:
        value = strict_json(data, "textures/item_texture.json")
    except Problem:
        return set()
    textures = value.get("texture_data", {}) if isinstance(value, dict) else {}
    return set(textures) if isinstance(textures, dict) else set()


def read_package(name, data):
    """The packs of one package; raises Problem when it cannot be read at all."""
    try:
        archive = zipfile.ZipFile(io.BytesIO(data))
    except zipfile.BadZipFile as error:
        raise Problem(f"is not a zip file: {error}") from None
    with archive:
        names = archive.namelist()
        if len(set(names)) != len(names):
            raise Problem("holds the same entry name twice")
        for entry in archive.infolist():
            n = entry.filename
            if n.startswith("/") or "\\" in n or ".." in n.split("/") or re.match(r"^[A-Za-z]:", n):
                raise Problem(f"has an unsafe entry name {n!r}")
            if entry.flag_bits & 0x1:
                raise Problem(f"has an encrypted entry {n}")
        try:
            broken = archive.testzip()
        except (zipfile.BadZipFile, zlib.error, NotImplementedError) as error:
            raise Problem(f"has an unreadable entry: {error}") from None
        if broken is not None:
            raise Problem(f"has a damaged entry {broken}")
        files = {e.filename: archive.read(e) for e in archive.infolist() if not e.is_dir()}
    if name.endswith(".mcpack"):
        if "manifest.json" not in files:
            raise Problem("has no manifest.json at its root")
        return [("", files)]
    loose = [n for n in files if "/" not in n]
    if loose:
        raise Problem(f"holds files outside the pack folders: {', '.join(sorted(loose))}")
    folders = {}
    for path, content in files.items():
        top, rest = path.split("/", 1)
        folders.setdefault(top, {})[rest] = content
    for top, content in folders.items():
        if "manifest.json" not in content:
            raise Problem(f"folder {top}/ has no manifest.json at its root")
    if len(folders) < 2:
        raise Problem(f"holds {len(folders)} pack folder(s); an add-on bundle holds at least two")
    return sorted(folders.items())


def check_packages(root, problems):
    packs = []
    for name in PACKAGES:
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            problems.append(f"{name}: missing")
            continue
        with open(path, "rb") as handle:
            data = handle.read()
        try:
            contents = read_package(name, data)
        except Problem as problem:
            problems.append(f"{name}: {problem}")
            continue
        for folder, files in contents:
            where = f"{name}:{folder + '/' if folder else '/'}"
            try:
                manifest = strict_json(files["manifest.json"], "manifest.json")
            except Problem as problem:
                problems.append(f"{where} {problem}")
                continue
            shape = check_manifest(manifest)
            if shape:
                problems += [f"{where} {p}" for p in shape]
                continue
            pack = PackInfo(name, folder + "/" if folder else "", manifest, files)
            problems += [f"{pack.where} {p}" for p in check_pack_files(pack, vanilla_textures())]
            packs.append(pack)
    check_identities(packs, problems)
    check_dependencies(packs, problems)


def check_identities(packs, problems):
    owners = {}
    for pack in packs:
        ids = [("header", pack.uuid)] + [(f"module {i}", m["uuid"]) for i, m in enumerate(pack.manifest["modules"])]
        for label, value in ids:
            if value in owners:
                problems.append(f"{pack.where} {label} uuid {value} is also used by {owners[value]}")
            else:
                owners[value] = f"{pack.where} {label}"


def check_dependencies(packs, problems):
    by_uuid = {p.uuid: p for p in packs}
    for pack in packs:
        for dep in pack.manifest.get("dependencies", []):
            if "uuid" not in dep:
                continue
            target = by_uuid.get(dep["uuid"])
            if target is None:
                problems.append(f"{pack.where} depends on {dep['uuid']}, which no shipped pack has")
            elif dep["version"] != target.version:
                problems.append(f"{pack.where} depends on version {dep['version']} of {target.where}, "
                                f"which is version {target.version}")
            elif target.package != pack.package and (pack.is_resource or not target.is_resource):
                # A behaviour pack may need a resource pack shipped on its own:
                # the game then applies that resource pack with it.
                problems.append(f"{pack.where} depends on {target.where} of another package")
    # The packs of one bundle belong together: each needs all the others.
    bundles = {}
    for pack in packs:
        if pack.package.endswith(".mcaddon"):
            bundles.setdefault(pack.package, []).append(pack)
    for members in bundles.values():
        for pack in members:
            needed = {d.get("uuid") for d in pack.manifest.get("dependencies", [])}
            for other in members:
                if other is not pack and other.uuid not in needed:
                    problems.append(f"{pack.where} does not depend on {other.where} of the same bundle")
        icons = set().union(*(item_texture_names(p) for p in members if p.is_resource))
        for pack in members:
            if not pack.is_resource:
                for path, icon in item_icons(pack):
                    if icon not in icons:
                        problems.append(f"{pack.where} {path} uses icon {icon!r}, "
                                        f"which no resource pack of the bundle defines")


# The folder ------------------------------------------------------------------------

def check_folder(root):
    """Every problem of the assets folder, as lines naming file and fault."""
    problems = []
    if not os.path.isdir(root):
        return [f"{root}: not a folder"]
    check_packages(root, problems)
    for name in SKINS:
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            problems.append(f"{name}: missing")
            continue
        try:
            with open(path, "rb") as handle:
                check_skin(parse_png(handle.read()))
        except Problem as problem:
            problems.append(f"{name}: {problem}")
    for relative in PICTURES:
        path = os.path.join(root, relative)
        if not os.path.isfile(path):
            problems.append(f"{relative}: missing")
            continue
        try:
            with open(path, "rb") as handle:
                check_picture(relative, handle.read())
        except Problem as problem:
            problems.append(f"{relative}: {problem}")
    known = set(PACKAGES) | set(SKINS) | set(PICTURES)
    for folder, _, files in os.walk(root):
        for file in files:
            relative = os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")
            if relative not in known:
                problems.append(f"{relative}: not a shipped asset (left over or misnamed?)")
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_assets.py ASSETS_FOLDER", file=sys.stderr)
        return 2
    problems = check_folder(argv[1])
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s) in {argv[1]}", file=sys.stderr)
        return 1
    print(f"assets in {argv[1]} are sound")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
