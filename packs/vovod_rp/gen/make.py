#!/usr/bin/env python3
"""Draws the textures of "VO VOD" into a staging copy of the pack.

Each picture replaces a vanilla interface texture at its vanilla path
(textures/ui/NAME.png) and has the vanilla picture's size in pixels, or,
where the vanilla name is mixed-case, is a java_* texture of the same size
that ui/ui_common.json puts in the vanilla one's place; where
the game stretches a texture by nine-slicing, the pack ships its own
NAME.json with the slice the drawing is made for (the same numbers as the
vanilla file, so every screen keeps its layout).

Usage: python3 gen/make.py STAGING_PACK_FOLDER
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))
sys.path.insert(0, HERE)

import panorama  # noqa: E402
import widgets as w  # noqa: E402
from assetgen import hdr  # noqa: E402

BUTTON_SLICE = {"nineslice_size": 1, "base_size": [4, 4]}

# name -> (picture, nine-slice description or None). Sizes are the vanilla
# ones (see ../README.md for where each texture shows on screen).
def textures():
    t = {
        # Buttons of every screen: light (the common kind) and dark ones.
        "button_borderless_light": (w.button(4, 4, "default"), BUTTON_SLICE),
        "button_borderless_lighthover": (w.button(4, 4, "hover"), BUTTON_SLICE),
        "button_borderless_lightpressed": (w.button(4, 4, "pressed"), BUTTON_SLICE),
        "button_borderless_lightpressednohover": (w.button(4, 4, "pressed"), BUTTON_SLICE),
        "button_borderless_dark": (w.button(4, 4, "dark"), BUTTON_SLICE),
        "button_borderless_darkhover": (w.button(4, 4, "dark_hover"), BUTTON_SLICE),
        "button_borderless_darkpressed": (w.button(4, 4, "dark_pressed"), BUTTON_SLICE),
        # The classic interface profile's buttons have room for an outline.
        "classic-button": (w.button(5, 5, "default", outline=True), {"nineslice_size": 2, "base_size": [5, 5]}),
        "classic-button-hover": (w.button(5, 5, "hover", outline=True), {"nineslice_size": 2, "base_size": [5, 5]}),
        "classic-button-pressed": (w.button(5, 5, "pressed", outline=True),
                                   {"nineslice_size": 2, "base_size": [5, 5]}),
        # Inventory and container slots; the game scales this one from 5x5.
        "cell_image": (w.slot(10, 10, border=2), {"nineslice_size": 1, "base_size": [5, 5]}),
        "pocket_ui_highlight_slot": (w.slot_highlight(24, 24), {"nineslice_size": 4, "base_size": [24, 24]}),
        "pocket_ui_highlight_selected_slot": (w.selection_frame(16, 16, 3, inner_alpha=64),
                                              {"nineslice_size": 5, "base_size": [16, 16]}),
        # Container windows and dialogs.
        "dialog_background_opaque": (w.panel(16, 16), {"nineslice_size": 4, "base_size": [16, 16]}),
        "dialog_background_opaque_overlap_bottom": (w.panel(16, 16, round_bottom=False),
                                                    {"nineslice_size": 4, "base_size": [16, 16]}),
        "background_panel": (w.panel(16, 16), {"nineslice_size": 4, "base_size": [16, 16]}),
        "panel_outline": (w.inset_frame(4, 4), {"nineslice_size": 1, "base_size": [4, 4]}),
        # The hotbar: nine cells, its two end caps and the selection frame.
        "hotbar_start_cap": (w.hotbar_cap(), {"nineslice_size": [1, 1, 1, 1], "base_size": [1, 22]}),
        "hotbar_end_cap": (w.hotbar_cap(), {"nineslice_size": [1, 1, 1, 1], "base_size": [1, 22]}),
        "selected_hotbar_slot": (w.selection_frame(24, 24, 2), None),
        # Menu backgrounds: the pause menu's and the world lists'.
        "menubackground": (w.flat(2, 2, "#101010c0"), {"nineslice_size": 1, "base_size": [2, 2]}),
        "screen_background": (w.flat(1, 1, "#2b2119"), {"nineslice_size": 0, "base_size": [1, 1]}),
        # Scroll bars. The game's own names for these are mixed-case, which
        # packs are asked not to use; ui/ui_common.json points the scroll
        # controls at these textures instead.
        "java_scroll_handle": (w.handle(3, 5), {"nineslice_size": [1, 2, 1, 2], "base_size": [3, 5]}),
        "java_scroll_box": (w.handle(3, 3), {"nineslice_size": 1, "base_size": [3, 3]}),
        "java_scroll_rail": (w.flat(1, 1, "#000000"), {"nineslice_size": 0, "base_size": [1, 1]}),
        "java_scroll_gutter": (w.track(3, 3), {"nineslice_size": 1, "base_size": [3, 3]}),
        # Sliders of the settings.
        "slider_background": (w.track(3, 3), {"nineslice_size": 1, "base_size": [3, 3]}),
        "slider_progress": (w.track(3, 3, filled=True), {"nineslice_size": 1, "base_size": [3, 3]}),
        "slider_button_default": (w.knob(6, 6), {"nineslice_size": 2, "base_size": [6, 6]}),
        "slider_button_hover": (w.knob(6, 6, hover=True), {"nineslice_size": 2, "base_size": [6, 6]}),
        # Toggles and check boxes of the settings.
        "toggle_on": (w.toggle(30, 16, True, track_top=2), None),
        "toggle_off": (w.toggle(30, 16, False, track_top=2), None),
        "toggle_on_hover": (w.toggle(30, 16, True, hover=True, track_top=2), None),
        "toggle_off_hover": (w.toggle(30, 16, False, hover=True, track_top=2), None),
        "common-classic_toggle_checked_state": (w.toggle(38, 20, True),
                                                {"nineslice_size": 3, "base_size": [38, 20]}),
        "common-classic_toggle_unchecked_state": (w.toggle(38, 20, False),
                                                  {"nineslice_size": 3, "base_size": [38, 20]}),
        "checkbox_space": (w.checkbox(10, False), None),
        "checkbox_check": (w.checkbox(10, True), None),
        # The hover states, named in ui/ui_common.json for the same reason.
        "java_checkbox_space_hover": (w.checkbox(10, False, hover=True), None),
        "java_checkbox_check_hover": (w.checkbox(10, True, hover=True), None),
    }
    for i in range(9):
        t[f"hotbar_{i}"] = (w.hotbar_cell(), None)
    return t


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


def main(staging):
    folder = os.path.join(staging, "textures", "ui")
    for name, (picture, slice_) in sorted(textures().items()):
        write(os.path.join(folder, name + ".png"), picture.png())
        if slice_ is not None:
            write(os.path.join(folder, name + ".json"), (json.dumps(slice_, indent=2) + "\n").encode())
    # The title screen's background, once for the classic look and once in
    # linear light for the high-dynamic-range one, which the game draws
    # from its own panoramahdr_* pictures otherwise.
    for i, picture in panorama.faces().items():
        write(os.path.join(folder, f"panorama_{i}.png"), picture.png())
        write(os.path.join(folder, f"panoramahdr_{i}.hdr"), hdr.from_canvas(picture))
    write(os.path.join(staging, "pack_icon.png"), w.icon().png())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1])
