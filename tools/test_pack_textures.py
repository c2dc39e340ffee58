#!/usr/bin/env python3
"""Tests of the texture checks of the packs beyond the plain "is it drawn"
rule: interface textures a pack stands in for under a name of its own, the
texture sets a replaced colour texture needs, the HDR pictures' writer, and
the lists of vanilla facts made from the game's samples."""

import json
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import vanilla_textures  # noqa: E402
from assetgen import hdr  # noqa: E402
from assetgen.canvas import Canvas  # noqa: E402
from packtools import archive, textures, ui_refs  # noqa: E402


def png_of_size(width, height):
    """Enough of a PNG for its size to be read."""
    return b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\x0dIHDR" + width.to_bytes(4, "big") + height.to_bytes(4, "big")


def ui(document):
    return json.dumps(document).encode()


class InterfaceFiles(unittest.TestCase):
    def test_the_game_s_relaxed_json_is_read(self):
        cases = [
            ("line comment", '{"a": 1 // the first\n}', {"a": 1}),
            ("block comment", '{/* note */"a": [1, 2]}', {"a": [1, 2]}),
            ("trailing commas", '{"a": [1, 2, ], "b": {"c": 3,\n},\n}', {"a": [1, 2], "b": {"c": 3}}),
            ("slashes inside a string", '{"a": "textures/ui//x // y"}', {"a": "textures/ui//x // y"}),
            ("escaped quote", '{"a": "say \\"//\\""}', {"a": 'say "//"'}),
        ]
        for label, text, expected in cases:
            with self.subTest(label):
                self.assertEqual(ui_refs.lenient_json(text), expected)

    def test_properties_name_controls_as_a_pack_addresses_them(self):
        document = {
            "namespace": "x",
            "box@common.image": {"texture": "textures/ui/a", "size": [1, 1]},
            "panel": {"controls": [{"child@common.image": {
                "$img": "textures/ui/b",
                "variables": [{"requires": "$hover", "$img": "textures/ui/c.png"}],
                "controls": [{"leaf": {"texture": "textures/ui/d"}}]}}]},
            "panel/child": {"$other|default": "textures/ui/e"},
            "plain": {"text": "not a texture"},
        }
        self.assertEqual(ui_refs.properties(document), {
            ("box", "texture"): {"textures/ui/a"},
            ("panel/child", "$img"): {"textures/ui/b"},
            ("panel/child", "variables"): {"textures/ui/c"},
            ("panel/child/leaf", "texture"): {"textures/ui/d"},
            ("panel/child", "$other|default"): {"textures/ui/e"},
        })


class StandIns(unittest.TestCase):
    # The game names its mixed-case textures/ui/RailX on three screens.
    REFERENCES = {"textures/ui/RailX": [("ui/common.json", "rail", "texture"),
                                        ("ui/pocket.json", "side/rail", "texture"),
                                        ("ui/settings.json", "box", "$rail_texture")],
                  "textures/ui/other": [("ui/common.json", "frame", "texture")]}
    KNOWN = {where for places in REFERENCES.values() for where in places} | {("ui/hud.json", "mine", "texture")}

    def faults(self, files):
        return ui_refs.stand_in_faults(files, self.REFERENCES, self.KNOWN)

    def test_every_screen_naming_a_stood_in_texture_must_be_pointed_elsewhere(self):
        common = {"ui/common.json": ui({"namespace": "common", "rail": {"texture": "textures/ui/my_rail"}})}
        pocket = {"ui/pocket.json": ui({"namespace": "p", "side/rail": {"texture": "textures/ui/my_rail"}})}
        settings = {"ui/settings.json": ui({"namespace": "s", "box@s.base": {"$rail_texture": "textures/ui/my_rail"}})}
        cases = [
            ("one screen of three", common, ["ui/pocket.json side/rail texture", "ui/settings.json box $rail_texture"]),
            ("two of three", {**common, **pocket}, ["ui/settings.json box $rail_texture"]),
            ("every screen", {**common, **pocket, **settings}, []),
            ("a screen pointed back at the vanilla texture", {**common, **pocket, "ui/settings.json": ui(
                {"namespace": "s", "box": {"$rail_texture": "textures/ui/RailX"}})},
             ["ui/settings.json box $rail_texture"]),
            ("the vanilla texture shipped at its own path", {**common, "textures/ui/RailX.png": png_of_size(1, 1)}, []),
            ("a control of the pack's own", {"ui/hud.json": ui({"namespace": "hud", "mine": {
                "texture": "textures/ui/bar"}})}, []),
        ]
        for label, files, expected in cases:
            with self.subTest(label):
                found = self.faults(files)
                self.assertEqual(len(found), len(expected), found)
                for fault, where in zip(found, expected):
                    self.assertTrue(fault.startswith(where), fault)
                    self.assertIn("still shows the game's textures/ui/RailX", fault)
                    self.assertIn("ui/common.json rail texture", fault)

    def test_a_property_the_list_does_not_know_asks_for_a_new_list(self):
        found = self.faults({"ui/hud.json": ui({"namespace": "hud", "new_bar": {"texture": "textures/ui/bar"}})})
        self.assertEqual(len(found), 1)
        self.assertIn("ui/hud.json new_bar texture is not in vanilla_ui_textures.txt", found[0])

    def test_the_list_is_read_back(self):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, "list.txt")
            with open(path, "w", encoding="utf-8") as handle:
                handle.write("# comment\ntextures/ui/A ui/a.json box texture\n- ui/hud.json mine texture\n")
            references, known = ui_refs.load(path)
            self.assertEqual(references, {"textures/ui/A": [("ui/a.json", "box", "texture")]})
            self.assertEqual(known, {("ui/a.json", "box", "texture"), ("ui/hud.json", "mine", "texture")})
            with open(path, "w", encoding="utf-8") as handle:
                handle.write("textures/ui/A ui/a.json box\n")
            with self.assertRaises(ValueError):
                ui_refs.load(path)


def texture_set(name, **layers):
    return json.dumps({"format_version": "1.21.30", "minecraft:texture_set": {"color": name, **layers}}).encode()


class TextureSets(unittest.TestCase):
    MAPS = {"textures/blocks/barrel_side": ("metalness_emissive_roughness_subsurface",)}
    MERS = "metalness_emissive_roughness_subsurface"

    def test_a_replaced_colour_texture_brings_its_own_material_maps(self):
        colour = {"textures/blocks/barrel_side.png": png_of_size(16, 16)}
        mers = {"textures/blocks/barrel_side_surface.png": png_of_size(16, 16)}
        good_set = {"textures/blocks/barrel_side.texture_set.json": texture_set("barrel_side", **{
            self.MERS: "barrel_side_surface"})}
        cases = [
            ("colour texture and set with its map", {**colour, **mers, **good_set}, None),
            ("uniform material", {**colour, "textures/blocks/barrel_side.texture_set.json": texture_set(
                "barrel_side", **{self.MERS: [0, 0, 200, 0]})}, None),
            ("no set: the vanilla maps would stay", colour, "pairs it with vanilla"),
            ("set for another colour", {**colour, **mers, "textures/blocks/barrel_side.texture_set.json":
                                        texture_set("planks", **{self.MERS: "barrel_side_surface"})},
             "as its colour texture"),
            ("set without the vanilla set's kind of map", {**colour, **mers, "textures/blocks/barrel_side.texture_set.json":
                                                          texture_set("barrel_side", normal="barrel_side_surface")},
             "lacks the metalness_emissive_roughness_subsurface map"),
            ("map not shipped", {**colour, **good_set}, "which the pack does not hold"),
            ("map of another size", {**colour, **good_set, "textures/blocks/barrel_side_surface.png": png_of_size(32, 32)},
             "is 32x32, its colour texture 16x16"),
            ("no texture set inside", {**colour, **mers, "textures/blocks/barrel_side.texture_set.json": b"{}"},
             "holds no minecraft:texture_set"),
        ]
        for label, files, words in cases:
            with self.subTest(label):
                found = textures.texture_set_faults(files, self.MAPS)
                if words is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(words, found[0])

    def test_a_map_is_drawn_through_its_set_and_the_colour_still_replaces_the_vanilla_one(self):
        files = {"textures/blocks/barrel_side.png": png_of_size(16, 16),
                 "textures/blocks/barrel_side_surface.png": png_of_size(16, 16),
                 "textures/blocks/barrel_side.texture_set.json": texture_set("barrel_side", **{
                     self.MERS: "barrel_side_surface"})}
        vanilla = {"textures/blocks/barrel_side": (16, 16)}
        used, replacing, problems = textures.classify(files, vanilla, textures.package_strings([files]))
        self.assertEqual((used, replacing, problems), (["textures/blocks/barrel_side_surface.png"],
                                                       ["textures/blocks/barrel_side.png"], []))
        files["textures/blocks/barrel_side.png"] = png_of_size(32, 32)
        self.assertIn("the vanilla texture it replaces is 16x16", textures.classify(files, vanilla, set())[2][0])

    def test_a_screen_naming_a_replaced_texture_does_not_lift_the_size_check(self):
        files = {"textures/ui/checkbox_space.png": png_of_size(12, 12),
                 "ui/x.json": ui({"namespace": "x", "box": {"texture": "textures/ui/checkbox_space"}})}
        _, _, problems = textures.classify(files, {"textures/ui/checkbox_space": (10, 10)}, set())
        self.assertEqual(len(problems), 1)
        self.assertIn("is 12x12", problems[0])


def read_hdr(data):
    """(width, height, rows of linear (r, g, b)) of a run-length encoded,
    top-row-first Radiance file, decoded independently of the writer."""
    header, _, rest = data.partition(b"\n\n")
    assert header.startswith(b"#?RADIANCE") and b"FORMAT=32-bit_rle_rgbe" in header
    line, _, body = rest.partition(b"\n")
    _, height, _, width = line.split()
    width, height = int(width), int(height)
    rows, p = [], 0
    for _ in range(height):
        assert body[p:p + 4] == bytes((2, 2, width >> 8, width & 255))
        p += 4
        channels = []
        for _ in range(4):
            values = bytearray()
            while len(values) < width:
                count = body[p]
                if count > 128:
                    values += bytes((body[p + 1],)) * (count - 128)
                    p += 2
                else:
                    assert count > 0, "a literal run of no bytes"
                    values += body[p + 1:p + 1 + count]
                    p += 1 + count
            assert len(values) == width, "a run overflows its scanline"
            channels.append(values)
        rows.append([(0.0, 0.0, 0.0) if e == 0 else tuple(math.ldexp(v + 0.5, e - 136) for v in (r, g, b))
                     for r, g, b, e in zip(*channels)])
    assert p == len(body), "bytes after the last scanline"
    return width, height, rows


class HdrPictures(unittest.TestCase):
    def test_a_canvas_reads_back_in_linear_light(self):
        c = Canvas(40, 3, "#000000")
        c.rect(0, 0, 40, 1, "#ffffff")                  # one long run
        for x in range(40):                              # no two neighbours alike
            c.set_exact(x, 1, (x * 6, 255 - x * 6, (x * 37) % 256, 255))
        c.rect(10, 2, 3, 1, "#808080")                   # a run too short to pay off
        c.rect(20, 2, 5, 1, "#ff8000")
        width, height, rows = read_hdr(hdr.from_canvas(c))
        self.assertEqual((width, height), (40, 3))
        for y in range(3):
            for x in range(40):
                want = [hdr.linear(v) for v in c.get(x, y)[:3]]
                got = rows[y][x]
                for w, g in zip(want, got):
                    # One shared exponent: each channel is exact to 1/256 of the brightest.
                    self.assertAlmostEqual(g, w, delta=max(want) / 128 + 1e-9, msg=f"pixel {x},{y}")

    def test_exposure_scales_the_light_and_black_stays_black(self):
        c = Canvas(8, 1, "#000000")
        c.rect(0, 0, 4, 1, "#bcbcbc")
        _, _, plain = read_hdr(hdr.from_canvas(c))
        _, _, bright = read_hdr(hdr.from_canvas(c, exposure=4.0))
        self.assertAlmostEqual(bright[0][0][0] / plain[0][0][0], 4.0, places=1)
        self.assertEqual(bright[0][7], (0.0, 0.0, 0.0))

    def test_long_runs_and_long_literals_are_split_and_sized(self):
        flat = hdr.rgbe(0.5, 0.25, 0.125) * 300
        varied = b"".join(bytes((x % 251, (x * 7) % 256, (x * 13) % 256, 120 + x % 3)) for x in range(300))
        data = hdr.encode_rows(300, [flat, varied, flat])
        width, height, rows = read_hdr(data)
        self.assertEqual((width, height), (300, 3))
        self.assertEqual(rows[0], rows[2])
        self.assertEqual([round(v * 2 ** (136 - (120 + x % 3)) - 0.5) for x in range(300) for v in rows[1][x]],
                         [b for x in range(300) for b in varied[x * 4:x * 4 + 3]])
        self.assertEqual(textures.image_size(data), (300, 3))
        for width in (4, 40000):
            with self.subTest(width=width), self.assertRaises(ValueError):
                hdr.encode_rows(width, [bytes(4 * width)])
        with self.assertRaises(ValueError):
            hdr.encode_rows(10, [bytes(36)])


class VanillaLists(unittest.TestCase):
    """tools/vanilla_textures.py on a small copy of the samples' layout."""

    def test_the_lists_hold_sizes_material_maps_and_every_screen_naming_a_stood_in_texture(self):
        with tempfile.TemporaryDirectory() as root:
            samples = os.path.join(root, "samples")
            files = {
                "resource_pack/textures/ui/Rail.png": png_of_size(1, 1),
                "resource_pack/textures/blocks/barrel_side.png": png_of_size(16, 16),
                "resource_pack/textures/blocks/barrel_side.texture_set.json":
                    b'\xef\xbb\xbf{"minecraft:texture_set": {"color": "barrel_side", "normal": "barrel_side_n"}}',
                "resource_pack/ui/common.json": b'{"namespace": "common", // comment\n'
                                                b' "rail": {"texture": "textures/ui/Rail",},}',
                "resource_pack/ui/deep/pocket.json": ui({"namespace": "p", "side": {"controls": [
                    {"rail@common.rail": {"texture": "textures/ui/Rail"}}]}}),
                "resource_pack/ui/other.json": ui({"namespace": "o", "x": {"texture": "textures/ui/unrelated"}}),
            }
            for path, data in files.items():
                os.makedirs(os.path.dirname(os.path.join(samples, path)), exist_ok=True)
                with open(os.path.join(samples, path), "wb") as handle:
                    handle.write(data)
            package = os.path.join(root, "p.mcpack")
            with open(package, "wb") as handle:
                handle.write(archive.zip_bytes({
                    "manifest.json": b"{}",
                    "textures/blocks/barrel_side.png": png_of_size(16, 16),
                    "textures/ui/my_rail.png": png_of_size(1, 1),
                    "ui/common.json": ui({"namespace": "common", "rail": {"texture": "textures/ui/my_rail"}}),
                    "ui/hud.json": ui({"namespace": "hud", "mine": {"texture": "textures/ui/my_rail"}}),
                }))
            texture_list, ui_list = os.path.join(root, "t.txt"), os.path.join(root, "u.txt")
            old = textures.LIST, ui_refs.LIST
            textures.LIST, ui_refs.LIST = texture_list, ui_list
            try:
                self.assertEqual(vanilla_textures.main([samples, package]), 0)
            finally:
                textures.LIST, ui_refs.LIST = old
            self.assertEqual(textures.load_vanilla(texture_list), {"textures/blocks/barrel_side": (16, 16)})
            self.assertEqual(textures.load_vanilla_material_maps(texture_list),
                             {"textures/blocks/barrel_side": ("normal",)})
            references, known = ui_refs.load(ui_list)
            self.assertEqual(references, {"textures/ui/Rail": [("ui/common.json", "rail", "texture"),
                                                               ("ui/deep/pocket.json", "side/rail", "texture")]})
            self.assertIn(("ui/hud.json", "mine", "texture"), known)

    def test_the_shipped_lists_are_well_formed(self):
        sizes = textures.load_vanilla()
        self.assertTrue(sizes)
        self.assertTrue(set(textures.load_vanilla_material_maps()) <= set(sizes))
        references, known = ui_refs.load()
        self.assertTrue(all(t.startswith("textures/") and places for t, places in references.items()))
        self.assertTrue(all(where[0].startswith("ui/") and where[0].endswith(".json") for where in known))


if __name__ == "__main__":
    unittest.main()
