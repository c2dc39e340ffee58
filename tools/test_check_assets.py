#!/usr/bin/env python3
"""Tests of the asset generator and of the asset check.

A fresh set of skins and pictures is generated into a temporary folder,
beside a copy of the committed add-on packages (built from packs/ by
tools/build_packs.py, which has checks of its own); the check must accept it, and each test then breaks one thing the way a real fault would
(a damaged chunk, a lost manifest field, a reused identity, a broken
dependency...) and the check must name that file and that fault.

The test run makes the fresh set once (--generate-into FOLDER) and runs the
groups of tests side by side, each reading it from the folder named by
ADDONS_GENERATED_ASSETS; without that variable the set is made here.
"""

import io
import json
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_assets  # noqa: E402
import make_assets  # noqa: E402

LISTING = "generated.json"


def save_generated(folder, assets):
    """Writes a fresh run into an emptied folder, with the list of its files in order."""
    shutil.rmtree(folder, ignore_errors=True)
    make_assets.write(folder, assets)
    with open(os.path.join(folder, LISTING), "w") as handle:
        json.dump([name for name, _ in assets], handle)


def load_generated(folder):
    with open(os.path.join(folder, LISTING)) as handle:
        names = json.load(handle)
    out = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as handle:
            out.append((name, handle.read()))
    return out


GENERATED = (load_generated(os.environ["ADDONS_GENERATED_ASSETS"]) if os.environ.get("ADDONS_GENERATED_ASSETS")
             else make_assets.generate())
COMMITTED = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
PACKAGES = [(name, open(os.path.join(COMMITTED, name), "rb").read()) for name in check_assets.PACKAGES]


def rezip(data, change):
    """The zip with its entries passed through change(dict) -> dict."""
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        entries = {e.filename: archive.read(e) for e in archive.infolist()}
    entries = change(entries)
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in entries.items():
            archive.writestr(name, content)
    return out.getvalue()


def edit_manifest(path, edit):
    def change(entries):
        manifest = json.loads(entries[path])
        edit(manifest)
        entries[path] = json.dumps(manifest).encode()
        return entries
    return change


def png_chunks(data):
    pos, chunks = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    return chunks


def png_from_chunks(chunks):
    out = b"\x89PNG\r\n\x1a\n"
    for kind, body in chunks:
        out += struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    return out


def repack_pixels(data, change):
    """The PNG with its decoded RGBA rows passed through change(rows)."""
    picture = check_assets.parse_png(data)
    rows = [bytearray(r) for r in picture.rgba_rows()]
    change(rows)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    chunks = [(k, b) for k, b in png_chunks(data) if k != b"IDAT"]
    chunks.insert(1, (b"IDAT", zlib.compress(raw)))
    return png_from_chunks(chunks)


class AssetFolder(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="assets-test-")
        make_assets.write(self.root, GENERATED + PACKAGES)

    def tearDown(self):
        shutil.rmtree(self.root)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as handle:
            return handle.read()

    def replace(self, relative, data):
        with open(self.path(relative), "wb") as handle:
            handle.write(data)

    def assertProblem(self, relative, words):
        problems = check_assets.check_folder(self.root)
        matching = [p for p in problems if p.startswith(relative) and words in p]
        self.assertTrue(matching, f"expected a problem of {relative} mentioning {words!r}, got {problems}")


class GeneratedAssets(AssetFolder):
    def test_fresh_assets_pass_the_check(self):
        self.assertEqual(check_assets.check_folder(self.root), [])

    def test_generation_is_byte_for_byte_repeatable(self):
        again = make_assets.generate()
        self.assertEqual([name for name, _ in again], [name for name, _ in GENERATED])
        for (name, first), (_, second) in zip(GENERATED, again):
            self.assertEqual(first, second, f"{name} differs between two runs")
        self.assertEqual(make_assets.differences(self.root, again), [])

    def test_committed_assets_match_a_fresh_run(self):
        self.assertEqual(make_assets.differences(COMMITTED, GENERATED), [])

    def test_assets_stay_small(self):
        self.assertLess(sum(len(data) for _, data in GENERATED), 10 * 1024 * 1024)

    def test_skins_are_five_different_characters(self):
        skins = [data for name, data in GENERATED if name.startswith("quellmarjavaskin")]
        self.assertEqual(len(skins), 5)
        self.assertEqual(len(set(skins)), 5)


class BrokenPictures(AssetFolder):
    def test_picture_faults_are_named(self):
        skin = "quellmarjavaskin3.png"
        cases = [
            ("flipped CRC byte", skin, lambda d: d[:-20] + bytes([d[-20] ^ 0xFF]) + d[-19:], "wrong CRC"),
            ("cut off file", "pictures/addon2.png", lambda d: d[:len(d) // 2], "runs past the end"),
            ("no signature", "pictures/splash1.png", lambda d: b"GIF89a" + d[6:], "signature"),
            ("short image data", "pictures/app_icon.png",
             lambda d: png_from_chunks([(k, zlib.compress(zlib.decompress(b)[:-7]) if k == b"IDAT" else b)
                                        for k, b in png_chunks(d)]), "needs"),
            ("unknown row filter", "pictures/guide_hint.png",
             lambda d: png_from_chunks([(k, zlib.compress(b"\x07" + zlib.decompress(b)[1:]) if k == b"IDAT" else b)
                                        for k, b in png_chunks(d)]), "row filter"),
            ("no IEND", "pictures/star_filled.png", lambda d: d[:-12], "IEND"),
            ("wrong size", "pictures/addon1.png", lambda d: self.read("pictures/guide.png"), "expected 960x540"),
            ("painted star background", "pictures/star_empty.png",
             lambda d: repack_pixels(d, lambda rows: rows[0].__setitem__(slice(0, 4), b"\xff\xff\xff\xff")),
             "transparent background"),
        ]
        for label, relative, damage, words in cases:
            with self.subTest(label):
                original = self.read(relative)
                self.replace(relative, damage(original))
                self.assertProblem(relative, words)
                self.replace(relative, original)

    def test_skin_faults_are_named(self):
        def hole(x, y):
            return lambda rows: rows[y].__setitem__(slice(x * 4 + 3, x * 4 + 4), b"\x00")

        def paint(x, y):
            return lambda rows: rows[y].__setitem__(slice(x * 4, x * 4 + 4), b"\x10\x20\x30\xff")

        cases = [
            ("hole in the face", hole(10, 12), "head's front face"),
            ("hole in the left leg's back", hole(29, 60), "left leg's back face"),
            ("hole in the body's top", hole(21, 17), "body's top face"),
            ("paint in the unused corner", paint(1, 1), "outside every face"),
            ("paint between arm areas", paint(57, 20), "outside every face"),
        ]
        for label, change, words in cases:
            with self.subTest(label):
                original = self.read("quellmarjavaskin1.png")
                self.replace("quellmarjavaskin1.png", repack_pixels(original, change))
                self.assertProblem("quellmarjavaskin1.png", words)
                self.replace("quellmarjavaskin1.png", original)

    def test_a_skin_of_another_size_is_rejected(self):
        self.replace("quellmarjavaskin2.png", self.read("pictures/star_filled.png"))
        self.assertProblem("quellmarjavaskin2.png", "must be 64x64")


class BrokenPackages(AssetFolder):
    def test_package_faults_are_named(self):
        gui, bp, rp, addon = ("1quellmarjavaPCGui.mcpack", "2quellmarjavaJavaCombatBP.mcpack",
                              "3quellmarjavaJavaCombatRP.mcpack", "4quellmarjava3dcombat.mcaddon")

        def drop(path):
            return lambda entries: {k: v for k, v in entries.items() if k != path}

        def put(path, data):
            return lambda entries: {**entries, path: data}

        def other_uuid(package, path="manifest.json"):
            with zipfile.ZipFile(io.BytesIO(self.read(package))) as archive:
                return json.loads(archive.read(path))["header"]["uuid"]

        # The cases below pick their target from the package's own contents,
        # so that they keep testing the check whatever the packs hold.
        def entries_of(package):
            with zipfile.ZipFile(io.BytesIO(self.read(package))) as archive:
                return {n: archive.read(n) for n in archive.namelist()}

        def referenced_texture(package):
            """A texture file that a JSON file of the package names."""
            entries = entries_of(package)
            for name, data in sorted(entries.items()):
                if name.endswith(".json"):
                    for text in check_assets.json_strings(json.loads(data)):
                        if text.startswith("textures/") and text + ".png" in entries:
                            return text + ".png"
            self.fail(f"{package} names no texture of its own")

        def asked_icon(package):
            """(item_texture.json path, an icon name a behaviour pack item asks for)."""
            entries = entries_of(package)
            for name, data in sorted(entries.items()):
                if "/items/" in name and name.endswith(".json"):
                    icon = json.loads(data)["minecraft:item"]["components"]["minecraft:icon"]
                    if isinstance(icon, dict):
                        icon = icon["textures"]["default"] if "textures" in icon else icon["texture"]
                    atlas = next(n for n in entries if n.endswith("textures/item_texture.json"))
                    return atlas, icon
            self.fail(f"{package} has no item with an icon")

        rp_texture = referenced_texture(rp)
        recipe = next(n for n in sorted(entries_of(addon)) if "/recipes/" in n and n.endswith(".json"))
        atlas, icon = asked_icon(addon)

        cases = [
            ("not a zip", gui, lambda d: b"not a zip at all", "not a zip"),
            ("manifest lost", gui, lambda d: rezip(d, drop("manifest.json")), "no manifest.json"),
            ("manifest in a folder", rp,
             lambda d: rezip(d, lambda e: {"inner/" + k: v for k, v in e.items()}), "no manifest.json"),
            ("broken JSON", bp, lambda d: rezip(d, put("manifest.json", b"{\"format_version\": 2,")), "not valid JSON"),
            ("old format", gui, lambda d: rezip(d, edit_manifest("manifest.json",
                                                                  lambda m: m.update(format_version=1))),
             "format_version"),
            ("no header uuid", gui, lambda d: rezip(d, edit_manifest("manifest.json",
                                                                      lambda m: m["header"].pop("uuid"))),
             "header uuid"),
            ("malformed uuid", rp, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m["modules"][0].update(uuid="1234"))), "module 0 uuid"),
            ("version as text", bp, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m["header"].update(version="1.0.0"))), "header version"),
            ("no engine version", bp, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m["header"].pop("min_engine_version"))), "min_engine_version"),
            ("no modules", gui, lambda d: rezip(d, edit_manifest("manifest.json",
                                                                  lambda m: m.update(modules=[]))), "no modules"),
            ("unknown module type", gui, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m["modules"][0].update(type="texture"))), "unknown type"),
            ("uuid shared with another pack", rp, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m["header"].update(uuid=other_uuid(gui)))), "also used by"),
            ("no pack icon", bp, lambda d: rezip(d, drop("pack_icon.png")), "pack_icon.png"),
            ("damaged texture", rp, lambda d: rezip(d, put(rp_texture, b"\x89PNG\r\n\x1a\n")),
             os.path.basename(rp_texture)),
            ("texture referenced but missing", rp, lambda d: rezip(d, drop(rp_texture)), "does not hold"),
            ("tick function missing", bp, lambda d: rezip(d, put("functions/tick.json", b'{"values": ["gone/tick"]}')),
             "gone/tick.mcfunction is missing"),
            ("resource pack needs a behaviour pack of another package", rp, lambda d: rezip(d, edit_manifest(
                "manifest.json", lambda m: m.setdefault("dependencies", []).append(
                    {"uuid": "5d8c0cbe-9932-58ac-b56a-b19e546df923", "version": [1, 2, 0]}))),
             "of another package"),
            ("unsafe entry name", gui, lambda d: rezip(d, put("../escape.txt", b"x")), "unsafe entry"),
            ("bundle loses a dependency", addon, lambda d: rezip(d, edit_manifest(
                "3dcombat_RP/manifest.json", lambda m: m.pop("dependencies"))), "does not depend on"),
            ("bundle depends on a wrong version", addon, lambda d: rezip(d, edit_manifest(
                "3dcombat_BP/manifest.json", lambda m: m["dependencies"][0].update(version=[2, 0, 0]))),
             "depends on version"),
            ("bundle with a loose file", addon, lambda d: rezip(d, put("readme.txt", b"x")), "outside the pack folders"),
            ("bundle with one pack", addon,
             lambda d: rezip(d, lambda e: {k: v for k, v in e.items() if k.startswith("3dcombat_BP/")}),
             "at least two"),
            ("item icon without texture", addon, lambda d: rezip(d, edit_manifest(
                atlas, lambda m: m["texture_data"].pop(icon))), icon),
            # An atlas entry draws only what its own pack holds, even a known vanilla path.
            ("vanilla texture named by an atlas", gui, lambda d: rezip(d, put(
                "textures/item_texture.json", json.dumps({"texture_data": {"x": {"textures": "textures/blocks/bookshelf"}}})
                .encode())), "does not hold"),
            ("recipe ingredient in the short form", addon, lambda d: rezip(d, edit_manifest(
                recipe, lambda r: r["minecraft:recipe_shaped"]["key"].update(S="minecraft:stick"))),
             "ingredient S is \"minecraft:stick\", not an object"),
            ("recipe pattern with a symbol its key lacks", addon, lambda d: rezip(d, edit_manifest(
                recipe, lambda r: r["minecraft:recipe_shaped"]["pattern"].append("Q"))), "pattern uses 'Q'"),
            ("unknown texture named by a screen", gui, lambda d: rezip(d, put(
                "ui/hud_screen.json", b'{"namespace": "hud", "x": {"texture": "textures/ui/not_a_texture"}}')),
             "does not hold"),
        ]
        for label, package, damage, words in cases:
            with self.subTest(label):
                original = self.read(package)
                self.replace(package, damage(original))
                self.assertProblem(package, words)
                self.replace(package, original)

    def test_a_screen_may_name_a_listed_vanilla_texture(self):
        name = "1quellmarjavaPCGui.mcpack"
        listed = sorted(check_assets.vanilla_textures())[0]
        self.replace(name, rezip(self.read(name), lambda e: {
            **e, "ui/hud_screen.json": json.dumps({"namespace": "hud", "x": {"texture": listed}}).encode()}))
        self.assertEqual(check_assets.check_folder(self.root), [])

    def test_damaged_zip_member_is_found(self):
        name = "furn.mcpack"
        data = bytearray(self.read(name))
        with zipfile.ZipFile(io.BytesIO(bytes(data))) as archive:
            info = next(i for i in archive.infolist() if i.filename.startswith("textures/"))
        # Flip a byte inside the stored data of one member.
        header = info.header_offset
        name_len, extra_len = struct.unpack("<HH", data[header + 26:header + 30])
        at = header + 30 + name_len + extra_len + info.compress_size // 2
        data[at] ^= 0x55
        self.replace(name, bytes(data))
        problems = check_assets.check_folder(self.root)
        self.assertTrue(any(p.startswith(name) and ("damaged" in p or "unreadable" in p) for p in problems), problems)


class MissingAndStrayFiles(AssetFolder):
    def test_every_shipped_file_is_required(self):
        for relative in ("4quellmarjava3dcombat.mcaddon", "furn.mcpack", "quellmarjavaskin5.png",
                         "pictures/addon3_shot2.png", "pictures/guide.png"):
            with self.subTest(relative):
                original = self.read(relative)
                os.remove(self.path(relative))
                self.assertProblem(relative, "missing")
                self.replace(relative, original)

    def test_a_stray_file_is_reported(self):
        self.replace("pictures/.tmp-half-written", b"")
        self.assertProblem("pictures/.tmp-half-written", "not a shipped asset")

    def test_command_line_exit_status(self):
        self.assertEqual(check_assets.main(["check_assets.py", self.root]), 0)
        os.remove(self.path("quellmarjavaskin1.png"))
        self.assertEqual(check_assets.main(["check_assets.py", self.root]), 1)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--generate-into":
        save_generated(sys.argv[2], GENERATED)
    else:
        unittest.main()
