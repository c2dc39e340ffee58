#!/usr/bin/env python3
"""Tests of the layering check on small trees.

Each case writes a tree that keeps the layers (an app folder on the platform,
the engine behind it, the desktop above both), plants one include into it,
and expects the check to name the file of the planted include and why it
breaks the layering; the tree without a plant must pass.
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_layers  # noqa: E402

LAYERED_TREE = {
    "platform/engine.h": '#include <string>\n#include "platform/engine/core.h"\n',
    "platform/engine/core.h": "#include <vector>\n",
    "state/selection.h": "",
    "content/SelectMod.h": '#include "platform/engine.h"\n#include "state/selection.h"\n',
    "export/SaveSkin.cpp": '#include "content/SelectMod.h"\n#include <functional>\n',
    "startup/Controller.cpp": '#include "export/SaveSkin.cpp"\n#include "content/SelectMod.h"\n',
    "engine/runtime.h": '#include "platform/engine.h"\n#include <nlohmann/json.hpp>\n',
    "engine/runtime.cpp": '#include "runtime.h"\n',
    "desktop/host/host.h": '#include "engine/runtime.h"\n#include "content/SelectMod.h"\n',
    "desktop/render/painter.cpp": '#include "desktop/host/host.h"\n#include <cairo.h>\n',
    "automation/session.cpp": '#include "desktop/render/painter.cpp"\n',
    "main.cpp": '#include "automation/session.cpp"\n',
    "README.md": '#include "desktop/host/host.h"\n',
}

# (what is planted, file, line, words the report must hold)
PLANTED = [
    ("an app folder on the desktop", "content/ChosenAddonScreenshots.cpp", '#include "desktop/host/host.h"',
     ["src/content/ChosenAddonScreenshots.cpp:1", "content reaches desktop/host/"]),
    ("an app folder on the engine", "rating/FirstRatingStars.cpp", '#include "engine/runtime.h"',
     ["src/rating/FirstRatingStars.cpp:1", "rating reaches engine/"]),
    ("an app folder on the runner", "state/selection.h", '#include "automation/session.cpp"',
     ["src/state/selection.h:1", "state reaches automation/"]),
    ("an app folder on a library", "ads/AdController.cpp", "#include <nlohmann/json.hpp>",
     ["src/ads/AdController.cpp:1", "<nlohmann/json.hpp>", "not the C++ standard library"]),
    ("the platform on the engine", "platform/engine/core.h", '#include "engine/runtime.h"',
     ["src/platform/engine/core.h:1", "platform reaches engine/"]),
    ("the platform on a library", "platform/rx.h", "#include <SDL.h>",
     ["src/platform/rx.h:1", "<SDL.h>"]),
    ("the engine on the app", "engine/scene.cpp", '#include "content/SelectMod.h"',
     ["src/engine/scene.cpp:1", "engine reaches content/"]),
    ("the engine on the desktop", "engine/world.cpp", '#include "desktop/render/painter.cpp"',
     ["src/engine/world.cpp:1", "engine reaches desktop/render/"]),
    ("the engine on the runner", "engine/world.cpp", '#include "automation/session.cpp"',
     ["src/engine/world.cpp:1", "engine reaches automation/"]),
    ("an include of no file", "export/AddonExporter.cpp", '#include "export/no_such.h"',
     ["src/export/AddonExporter.cpp:1", "names no file under src/"]),
    ("a loop between app folders", "content/SelectMod.cpp", '#include "export/SaveSkin.cpp"',
     ["folders content, export depend on each other",
      'content -> export (src/content/SelectMod.cpp:1 includes "export/SaveSkin.cpp")',
      "export -> content"]),
    ("a loop through three app folders", "content/SetAbout.cpp", '#include "startup/Controller.cpp"',
     ["folders content, export, startup depend on each other", "content -> startup", "startup -> content",
      "startup -> export", "export -> content"]),
    ("a loop between desktop parts", "desktop/host/settings.cpp", '#include "desktop/render/painter.cpp"',
     ["folders desktop/host, desktop/render depend on each other", "desktop/host -> desktop/render"]),
]


def write_tree(root, files):
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.src = os.path.join(self._folder.name, "src")
        write_tree(self.src, LAYERED_TREE)

    def tearDown(self):
        self._folder.cleanup()

    def test_a_layered_tree_passes(self):
        self.assertEqual(check_layers.check(self.src), [])
        self.assertEqual(check_layers.main(["check_layers.py", self.src]), 0)

    def test_each_planted_include_is_named(self):
        for what, relative, line, words in PLANTED:
            with self.subTest(what):
                path = os.path.join(self.src, relative)
                before = open(path, encoding="utf-8").read() if os.path.exists(path) else None
                write_tree(self.src, {relative: line + "\n" + (before or "")})
                try:
                    report = "\n".join(check_layers.check(self.src))
                    for word in words:
                        self.assertIn(word, report)
                    self.assertEqual(check_layers.main(["check_layers.py", self.src]), 1)
                finally:
                    if before is None:
                        os.remove(path)
                    else:
                        write_tree(self.src, {relative: before})
                self.assertEqual(check_layers.check(self.src), [])

    def test_an_include_resolves_beside_the_file_before_src(self):
        # engine/runtime.cpp includes "runtime.h" beside it; the same name
        # beside an app file must not make it an engine include.
        write_tree(self.src, {"content/runtime.h": "", "content/Uses.cpp": '#include "runtime.h"\n'})
        self.assertEqual(check_layers.check(self.src), [])


class FolderTest(unittest.TestCase):
    def test_folders(self):
        cases = [
            ("main.cpp", "main"),
            ("platform/engine/core.h", "platform"),
            ("desktop/host/host.h", "desktop/host"),
            ("desktop/notes.h", "desktop"),
            ("content/SelectMod.h", "content"),
        ]
        for path, folder in cases:
            with self.subTest(path):
                self.assertEqual(check_layers.folder_of(path), folder)


if __name__ == "__main__":
    unittest.main()
