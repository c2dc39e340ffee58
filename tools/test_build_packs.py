#!/usr/bin/env python3
"""Tests of the pack build tools: the archive layout table, the
deterministic zip, the staging of a pack folder (copy, generator, compiled
scripts, the check that the script module loads), the reading of the
validator's report and the check that every texture is drawn.
"""

import io
import json
import os
import shutil
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build_packs  # noqa: E402
import check_pack_textures  # noqa: E402
import test_pack_scripts  # noqa: E402
import validate_packs  # noqa: E402
from packtools import archive, layout, modules, stage, textures  # noqa: E402

# A script pack asking for the pinned typings' version, from the first game it is stable in.
SERVER_VERSION = modules.typings_versions()["@minecraft/server"]
MANIFEST_WITH_SCRIPT = {
    "format_version": 2,
    "header": {"name": "t", "description": "t", "uuid": "00000000-0000-4000-8000-000000000001",
               "version": [1, 0, 0],
               "min_engine_version": list(modules.ModuleTable.load().first_game("@minecraft/server", SERVER_VERSION))},
    "modules": [{"type": "script", "language": "javascript", "entry": "scripts/main.js",
                 "uuid": "00000000-0000-4000-8000-000000000002", "version": [1, 0, 0]}],
    "dependencies": [{"module_name": "@minecraft/server", "version": SERVER_VERSION}],
}


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


class Layout(unittest.TestCase):
    def load(self, table):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as handle:
            json.dump(table, handle)
        try:
            return layout.load(handle.name)
        finally:
            os.unlink(handle.name)

    def test_the_real_table_names_the_five_shipped_packages(self):
        names = [a.name for a in layout.load()]
        self.assertEqual(names, ["1quellmarjavaPCGui.mcpack", "2quellmarjavaJavaCombatBP.mcpack",
                                 "3quellmarjavaJavaCombatRP.mcpack", "4quellmarjava3dcombat.mcaddon", "furn.mcpack"])

    def test_bad_tables_are_refused(self):
        cases = [
            ("mcpack in a subfolder", {"a.mcpack": {"sub": "a_rp"}}, "archive root"),
            ("mcpack with two packs", {"a.mcpack": {"": "a_rp", "x": "b_rp"}}, "archive root"),
            ("mcaddon with one pack", {"a.mcaddon": {"A_BP": "a_bp"}}, "two or more"),
            ("mcaddon pack at the root", {"a.mcaddon": {"": "a_bp", "B": "b_rp"}}, "two or more"),
            ("unknown kind", {"a.zip": {"": "a_rp"}}, ".mcpack or a .mcaddon"),
            ("folder outside packs/", {"a.mcpack": {"": "../etc"}}, "not a folder name"),
            ("empty", {}, "expected an object"),
        ]
        for label, table, words in cases:
            with self.subTest(label):
                with self.assertRaises(layout.LayoutError) as caught:
                    self.load(table)
                self.assertIn(words, str(caught.exception))

    def test_half_present_archive_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "a_bp"))
            item = layout.Archive("a.mcaddon", {"A_BP": "a_bp", "A_RP": "a_rp"})
            with self.assertRaises(layout.LayoutError) as caught:
                item.present(root)
            self.assertIn("a_rp", str(caught.exception))
            os.makedirs(os.path.join(root, "a_rp"))
            self.assertTrue(item.present(root))


class Zip(unittest.TestCase):
    def test_same_entries_give_the_same_bytes_whatever_their_order(self):
        entries = {"b/x.json": b"{}", "a.png": b"\x89PNG", "manifest.json": b"{\"a\": 1}"}
        reordered = dict(reversed(list(entries.items())))
        self.assertEqual(archive.zip_bytes(entries), archive.zip_bytes(reordered))

    def test_entries_are_sorted_with_fixed_time_and_mode(self):
        data = archive.zip_bytes({"z.txt": b"z", "a/b.txt": b"b"})
        with zipfile.ZipFile(io.BytesIO(data)) as opened:
            infos = opened.infolist()
            self.assertEqual([i.filename for i in infos], ["a/b.txt", "z.txt"])
            for info in infos:
                self.assertEqual(info.date_time, archive.ZIP_TIME)
                self.assertEqual(info.external_attr >> 16, 0o100644)
                self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)
            self.assertEqual(opened.read("z.txt"), b"z")


class PackFolder(unittest.TestCase):
    """A pack source folder in a temporary directory."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="pack-test-")
        # Compiled scripts are ES modules, as under packs/package.json.
        write(self.root, "package.json", json.dumps({"type": "module"}))
        self.pack = os.path.join(self.root, "t_bp")

    def tearDown(self):
        shutil.rmtree(self.root)

    def add(self, relative, text):
        write(self.pack, relative, text)

    def add_scripts(self, main):
        self.add("pack/manifest.json", json.dumps(MANIFEST_WITH_SCRIPT))
        self.add("tsconfig.json", json.dumps({
            "extends": os.path.join(layout.PACKS, "tsconfig.base.json"),
            "compilerOptions": {"rootDir": "scripts"}, "include": ["scripts/**/*.ts"]}))
        self.add("scripts/rules.ts", "export function double(n: number): number { return n * 2; }\n")
        self.add("scripts/main.ts", main)

    def test_pack_files_and_generated_files_are_staged(self):
        self.add("pack/manifest.json", "{}")
        self.add("pack/texts/en_US.lang", "a=b\n")
        self.add("gen/make.py", "import os, sys\n"
                 "os.makedirs(os.path.join(sys.argv[1], 'textures'))\n"
                 "open(os.path.join(sys.argv[1], 'textures', 'x.png'), 'wb').write(b'png')\n")
        self.assertEqual(stage.stage(self.pack), {"manifest.json": b"{}", "texts/en_US.lang": b"a=b\n",
                                                  "textures/x.png": b"png"})

    def test_a_generator_may_not_change_pack_files(self):
        self.add("pack/manifest.json", "{}")
        self.add("gen/make.py", "import os, sys\nopen(os.path.join(sys.argv[1], 'manifest.json'), 'w').write('[]')\n")
        with self.assertRaisesRegex(stage.BuildError, "changed files of pack/: manifest.json"):
            stage.stage(self.pack)

    def test_a_failing_generator_is_named_with_its_output(self):
        self.add("pack/manifest.json", "{}")
        self.add("gen/make.py", "raise SystemExit('no palette')\n")
        with self.assertRaisesRegex(stage.BuildError, "(?s)t_bp: gen/make.py failed.*no palette"):
            stage.stage(self.pack)

    def test_scripts_are_compiled_into_the_pack(self):
        self.add_scripts('import { world } from "@minecraft/server";\nimport { double } from "./rules.js";\n'
                         'declare const log: (s: string) => void;\nlog(String(double(2)) + typeof world);\n')
        # The typings are not reachable from a temporary folder; the stand-in
        # only has to satisfy the compiler.
        write(self.pack, "node_modules/@minecraft/server/index.d.ts", "export declare const world: object;\n")
        write(self.pack, "node_modules/@minecraft/server/package.json", '{"name": "@minecraft/server"}')
        files = stage.stage(self.pack)
        self.assertEqual(sorted(files), ["manifest.json", "scripts/main.js", "scripts/rules.js"])
        self.assertIn('from "./rules.js"', files["scripts/main.js"].decode())

    def test_a_type_error_stops_the_build(self):
        self.add_scripts('import { double } from "./rules.js";\nconst s: string = double(2);\nexport { s };\n')
        with self.assertRaisesRegex(stage.BuildError, "(?s)compiling scripts/ failed.*TS2322"):
            stage.stage(self.pack)

    def test_an_import_without_extension_stops_the_build(self):
        # The game resolves module paths literally: "./rules" is not "./rules.js".
        self.add_scripts('import { double } from "./rules";\nexport const n = double(2);\n')
        with self.assertRaisesRegex(stage.BuildError, "compiling scripts/ failed"):
            stage.stage(self.pack)

    def test_unit_tests_run_against_the_scripts(self):
        self.add_scripts("export {};\n")
        header = 'import { test } from "node:test";\nimport assert from "node:assert/strict";\n' \
                 'import { double } from "../scripts/rules.js";\n'
        self.add("test/rules.test.ts", header + 'test("doubles", () => assert.equal(double(2), 4));\n')
        self.assertEqual(test_pack_scripts.check_pack(self.pack),
                         ["t_bp: scripts type-check", "t_bp: unit tests (1 run, 1 passed)"])
        cases = [
            ("a failing test", header + 'test("doubles", () => assert.equal(double(2), 5));\n',
             "(?s)t_bp: unit tests failed.*doubles"),
            ("a file without tests", header + "export const n = double(1);\n", "rules.test.ts declares no test"),
            ("a type error in a test", header + 'test("t", () => { const s: string = double(1); assert.ok(s); });\n',
             "(?s)compiling test/ failed.*TS2322"),
        ]
        for label, text, pattern in cases:
            with self.subTest(label):
                self.add("test/rules.test.ts", text)
                with self.assertRaisesRegex(stage.BuildError, pattern):
                    test_pack_scripts.check_pack(self.pack)

    def test_script_module_must_load(self):
        manifest = json.dumps(MANIFEST_WITH_SCRIPT).encode()
        cases = [
            ("entry missing", {"scripts/other.js": b""}, "entry 'scripts/main.js' is not in the pack"),
            ("relative import missing", {"scripts/main.js": b'import { a } from "./gone.js";\n'},
             "imports ./gone.js, which is not in the pack"),
            ("module the manifest does not name", {"scripts/main.js": b'import { f } from "@minecraft/server-ui";\n'},
             "imports '@minecraft/server-ui', which the game does not provide"),
            ("npm package the game lacks", {"scripts/main.js": b'export * from "@minecraft/vanilla-data";\n'},
             "imports '@minecraft/vanilla-data'"),
            ("dynamic import missing", {"scripts/main.js": b'const m = await import("./later.js");\n'},
             "imports ./later.js"),
        ]
        for label, scripts, words in cases:
            with self.subTest(label):
                with self.assertRaises(stage.BuildError) as caught:
                    stage.check_scripts("t_bp", {"manifest.json": manifest, **scripts})
                self.assertIn(words, str(caught.exception))
        stage.check_scripts("t_bp", {"manifest.json": manifest,
                                     "scripts/main.js": b'import { world } from "@minecraft/server";\n'
                                                        b'import "./a/b.js";\n',
                                     "scripts/a/b.js": b'export { x } from "../c.js";\n', "scripts/c.js": b""})

    def test_scripts_without_a_script_module_are_refused(self):
        with self.assertRaisesRegex(stage.BuildError, "no script module"):
            stage.check_scripts("t_rp", {"manifest.json": b'{"modules": [{"type": "resources"}]}',
                                         "scripts/main.js": b""})

    def test_an_addon_holds_each_pack_in_its_folder(self):
        for folder in ("a_bp", "a_rp"):
            write(self.root, f"{folder}/pack/manifest.json", json.dumps({"name": folder}))
        item = layout.Archive("a.mcaddon", {"A_BP": "a_bp", "A_RP": "a_rp"})
        data = build_packs.build_archive(item, self.root)
        with zipfile.ZipFile(io.BytesIO(data)) as opened:
            self.assertEqual(opened.namelist(), ["A_BP/manifest.json", "A_RP/manifest.json"])
        self.assertEqual(data, build_packs.build_archive(item, self.root))


class ModuleVersions(unittest.TestCase):
    TABLE = modules.ModuleTable({"@minecraft/server": {"2.5.0": [1, 26, 0], "2.6.0": [1, 26, 10], "2.7.0": [1, 26, 20]},
                                 "@minecraft/server-ui": {"2.1.0": [1, 26, 30]}}, [1, 26, 10])
    TYPINGS = {"@minecraft/server": "2.6.0", "@minecraft/server-ui": "2.1.0"}

    @staticmethod
    def manifest(minimum, *dependencies):
        return {"header": {"min_engine_version": minimum},
                "dependencies": [{"uuid": "00000000-0000-4000-8000-000000000009", "version": [1, 0, 0]}]
                + [{"module_name": name, "version": version} for name, version in dependencies]}

    def test_module_versions_against_the_games_admitted(self):
        server, ui = "@minecraft/server", "@minecraft/server-ui"
        cases = [
            ("first game of the version", [1, 26, 10], [(server, "2.6.0")], {}, []),
            ("admits a game without the version", [1, 26, 0], [(server, "2.6.0")], {},
             ["admits games before 1.26.10"]),
            ("shuts out games that have it", [1, 26, 20], [(server, "2.6.0")], {},
             ["shuts out games from 1.26.10 on", "does not reach back to 1.26.10"]),
            ("a beta version", [1, 26, 10], [(server, "2.7.0-beta")], {}, ["only a stable version"]),
            ("a version missing from the table", [1, 26, 10], [(server, "2.9.0")], {}, ["not in packs/script_modules"]),
            ("typings of another version", [1, 26, 10], [(server, "2.6.0")], {server: "2.7.0"},
             ["type-checked against 2.7.0"]),
            ("the newest module decides", [1, 26, 10], [(server, "2.6.0"), (ui, "2.1.0")], {},
             ["admits games before 1.26.30, in which @minecraft/server-ui 2.1.0"]),
            ("a newer module that does not reach back", [1, 26, 30], [(server, "2.6.0"), (ui, "2.1.0")], {},
             ["does not reach back to 1.26.10"]),
            ("an engine version as text", "1.26.10", [(server, "2.6.0")], {}, ["is not [major, minor, patch]"]),
        ]
        for label, minimum, dependencies, typings, expected in cases:
            with self.subTest(label):
                found = modules.problems(self.manifest(minimum, *dependencies), self.TABLE, {**self.TYPINGS, **typings})
                self.assertEqual(len(found), len(expected), found)
                for problem, words in zip(found, expected):
                    self.assertIn(words, problem)

    def test_the_build_refuses_a_pack_whose_scripts_would_not_load(self):
        manifest = json.loads(json.dumps(MANIFEST_WITH_SCRIPT))
        manifest["header"]["min_engine_version"] = [1, 21, 0]
        with self.assertRaisesRegex(stage.BuildError, "t_bp: .*admits games before"):
            stage.check_scripts("t_bp", {"manifest.json": json.dumps(manifest).encode(), "scripts/main.js": b""})

    def test_the_table_is_well_formed(self):
        table = modules.ModuleTable.load()
        self.assertEqual(len(table.oldest_game), 3)
        for module, versions in table.modules.items():
            ordered = sorted(versions, key=lambda v: tuple(int(p) for p in v.split(".")))
            games = [versions[v] for v in ordered]
            self.assertEqual(games, sorted(games), f"{module}: a newer version is stable in an older game")
            for game in games:
                self.assertEqual(len(game), 3, module)
        # Every pinned typings version of a game module is in the table.
        for module, version in modules.typings_versions().items():
            if module in table.modules:
                self.assertIsNotNone(table.first_game(module, version), f"{module} {version}")


class ValidatorReport(unittest.TestCase):
    def test_only_successes_and_facts_pass(self):
        report = {"items": [
            {"iTp": 1, "gId": "JSON", "gIx": 1}, {"iTp": 2, "gId": "PACK", "gIx": 111, "p": "/manifest.json"},
            {"iTp": 7, "gId": "LINESIZE", "gIx": 114}, {"iTp": 8, "gId": "WORLD", "gIx": 2},
        ]}
        self.assertEqual(validate_packs.findings(report), [])

    def test_every_kind_of_finding_counts(self):
        report = {"items": [
            {"iTp": 0, "gId": "A", "gIx": 1}, {"iTp": 3, "gId": "B", "gIx": 2, "p": "/x.json"},
            {"iTp": 4, "gId": "C", "gIx": 3}, {"iTp": 5, "gId": "D", "gIx": 4},
            {"iTp": 6, "gId": "MINENGINEVER", "gIx": 220, "p": "/manifest.json"},
        ]}
        self.assertEqual(validate_packs.findings(report), [
            ("failed test", "A1", ""), ("error", "B2", "/x.json"), ("warning", "C3", ""),
            ("internal error", "D4", ""), ("recommendation", "MINENGINEVER220", "/manifest.json")])


    def test_only_the_validator_s_own_faults_are_set_aside_and_only_where_the_package_shows_them(self):
        texture_set = {"format_version": "1.21.30", "minecraft:texture_set": {
            "color": "barrel_side", "metalness_emissive_roughness_subsurface": "barrel_side_surface"}}
        recipe = {"minecraft:recipe_shaped": {"key": {"S": {"item": "minecraft:stick"}, "G": {"item": "my:gem"}}}}
        packs = {"": {"textures/blocks/barrel_side.texture_set.json": json.dumps(texture_set).encode(),
                      "textures/blocks/barrel_side.png": png_of_size(16, 16),
                      "textures/blocks/barrel_side_surface.png": png_of_size(16, 16),
                      "recipes/gem_stick.json": json.dumps(recipe).encode()}}
        set_file, recipe_file = "/textures/blocks/barrel_side.texture_set.json", "/recipes/gem_stick.json"
        cases = [
            ("map resolved one letter short", 399, set_file, f"{set_file} to `extures/blocks/barrel_side_surface`", False),
            ("map truly missing", 399, set_file, f"{set_file} to `extures/blocks/barrel_side_normal`", True),
            ("map called unused", 191, "/textures/blocks/barrel_side_surface.png", "", False),
            ("texture truly unused", 191, "/textures/blocks/barrel_side.png", "", True),
            ("vanilla ingredient", 323, recipe_file, f"{recipe_file} to `minecraft:stick`", False),
            ("ingredient of another namespace", 323, recipe_file, f"{recipe_file} to `my:gem`", True),
            ("vanilla id the recipe does not name", 323, recipe_file, f"{recipe_file} to `minecraft:diamond`", True),
        ]
        for label, number, path, detail, kept in cases:
            with self.subTest(label):
                report = {"items": [{"iTp": 4, "gId": "UNLINK", "gIx": number, "p": path, "d": detail}]}
                self.assertEqual(len(validate_packs.findings(validate_packs.set_aside(report, packs))), int(kept))


def png_of_size(width, height):
    """Enough of a PNG for its size to be read."""
    return b"\x89PNG\r\n\x1a\n" + b"\x00\x00\x00\x0dIHDR" + width.to_bytes(4, "big") + height.to_bytes(4, "big")


class TextureUse(unittest.TestCase):
    VANILLA = {"textures/ui/cell_image": (10, 10), "textures/blocks/bookshelf": (16, 16)}

    def classify(self, files, others=()):
        return textures.classify(files, self.VANILLA, textures.package_strings([files, *others]))

    def test_each_way_a_texture_is_drawn(self):
        atlas = {"texture_data": {"my_block": {"textures": ["textures/blocks/my_block"]},
                                  "my_sword": {"textures": "textures/items/my_sword"}}}
        files = {
            "textures/ui/cell_image.png": png_of_size(10, 10),
            "textures/ui/meter.png": png_of_size(9, 5),
            "ui/hud_screen.json": json.dumps({"namespace": "hud", "bar": {"texture": "textures/ui/meter"}}).encode(),
            "textures/terrain_texture.json": json.dumps(atlas).encode(),
            "textures/item_texture.json": json.dumps(atlas).encode(),
            "blocks.json": b'{"my:block": {"textures": "my_block"}}',
            "textures/blocks/my_block.png": png_of_size(16, 16),
            "textures/items/my_sword.png": png_of_size(16, 16),
        }
        behaviour = {"items/sword.json": b'{"minecraft:item": {"components": {"minecraft:icon": "my_sword"}}}'}
        used, replacing, problems = self.classify(files, [behaviour])
        self.assertEqual(problems, [])
        self.assertEqual(replacing, ["textures/ui/cell_image.png"])
        self.assertEqual(used, ["textures/blocks/my_block.png", "textures/items/my_sword.png", "textures/ui/meter.png"])

    def test_undrawn_textures_are_faults(self):
        cases = [
            ("named by nothing", {"textures/ui/pc_button.png": png_of_size(4, 4)}, "pc_button.png is drawn by no"),
            ("atlas entry nobody asks for", {
                "textures/terrain_texture.json": b'{"texture_data": {"chair": {"textures": "textures/blocks/chair"}}}',
                "textures/blocks/chair.png": png_of_size(16, 16)}, "chair.png is drawn by no"),
            ("vanilla path, other size", {"textures/ui/cell_image.png": png_of_size(18, 18)},
             "is 18x18, the vanilla texture it replaces is 10x10"),
            ("named only by a file that is no definition", {
                "textures/ui/x.png": png_of_size(2, 2), "texts/notes.json": b'["textures/ui/x"]'}, "x.png is drawn by no"),
        ]
        for label, files, words in cases:
            with self.subTest(label):
                _, _, problems = self.classify(files)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(words, problems[0])

    def test_interface_replacements_are_counted(self):
        with tempfile.TemporaryDirectory() as root:
            package = os.path.join(root, "ui.mcpack")
            entries = {"manifest.json": b"{}", "textures/ui/cell_image.png": png_of_size(10, 10),
                       "textures/blocks/bookshelf.png": png_of_size(16, 16),
                       "textures/blocks/bookshelf.texture_set.json": json.dumps({"minecraft:texture_set": {
                           "color": "bookshelf", "metalness_emissive_roughness_subsurface": [0, 0, 200, 0]}}).encode()}
            with open(package, "wb") as handle:
                handle.write(archive.zip_bytes(entries))
            self.assertEqual(check_pack_textures.main(["--ui-replacements", "ui.mcpack=1", package]), 0)
            self.assertEqual(check_pack_textures.main(["--ui-replacements", "ui.mcpack=2", package]), 1)

    def test_the_vanilla_list_is_well_formed(self):
        table = textures.load_vanilla()
        self.assertTrue(table)
        self.assertTrue(all(key.startswith("textures/") and w > 0 and h > 0 for key, (w, h) in table.items()))


if __name__ == "__main__":
    unittest.main()
