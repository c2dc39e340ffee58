"""The add-on packages: four add-ons and the furniture pack.

A pack is a folder with manifest.json (name, description, identity and
version of the pack and of each of its modules), pack_icon.png and its
content files. A .mcpack is one pack zipped with the manifest at the root;
a .mcaddon holds several packs, one folder each. Every identity is a UUID
derived from a fixed name, and the zip entries carry a fixed time stamp,
so the packages come out byte for byte the same on every run.
"""

import io
import json
import random
import uuid
import zipfile

from . import sprites as sp
from .canvas import Canvas

NAMESPACE = uuid.uuid5(uuid.NAMESPACE_URL, "https://quellmar.invalid/java-edition-addons")
ZIP_TIME = (2024, 1, 1, 0, 0, 0)
VERSION = [1, 0, 0]
MIN_ENGINE = [1, 20, 0]


def stable_uuid(name):
    return str(uuid.uuid5(NAMESPACE, name))


def json_bytes(value):
    return (json.dumps(value, indent=2, ensure_ascii=False) + "\n").encode("utf-8")


def text_bytes(lines):
    return ("\n".join(lines) + "\n").encode("utf-8")


class Pack:
    def __init__(self, key, name, description, module_type, files, icon):
        self.key = key
        self.name = name
        self.description = description
        self.module_type = module_type
        self.files = files
        self.icon = icon
        self.dependencies = []

    @property
    def uuid(self):
        return stable_uuid(self.key + "/header")

    def manifest(self):
        value = {
            "format_version": 2,
            "header": {
                "name": self.name,
                "description": self.description,
                "uuid": self.uuid,
                "version": VERSION,
                "min_engine_version": MIN_ENGINE,
            },
            "modules": [{
                "description": self.description,
                "type": self.module_type,
                "uuid": stable_uuid(self.key + "/module"),
                "version": VERSION,
            }],
        }
        if self.dependencies:
            value["dependencies"] = [{"uuid": d.uuid, "version": VERSION} for d in self.dependencies]
        return value

    def entries(self, folder=""):
        out = {folder + "manifest.json": json_bytes(self.manifest()),
               folder + "pack_icon.png": self.icon.png()}
        for path, data in self.files.items():
            out[folder + path] = data
        return out


def zip_bytes(entries):
    """A deterministic zip: sorted names, fixed times and attributes."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name in sorted(entries):
            info = zipfile.ZipInfo(name, date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            archive.writestr(info, entries[name], compresslevel=9)
    return buffer.getvalue()


# Icons and textures ---------------------------------------------------------

def pack_icon(background, draw):
    c = Canvas(32, 32)
    c.rect(1, 0, 30, 32, background)
    c.rect(0, 1, 32, 30, background)
    c.frame(1, 1, 30, 30, "#ffffff40")
    draw(c)
    return c.scaled(4)


def pc_button(hover):
    c = Canvas(64, 16)
    sp.button(c, 0, 0, 64, 16, hover)
    return c


def pc_slot():
    c = Canvas(18, 18)
    sp.slot(c, 0, 0)
    return c


def pc_panel():
    c = Canvas(32, 32)
    sp.panel(c, 0, 0, 32, 32)
    return c


def pc_hotbar():
    # The selection frame lives in its own texture, so this strip has none.
    c = Canvas(182, 22)
    c.rect(0, 0, 182, 22, "#161616")
    for i in range(9):
        x = 1 + i * 20
        c.rect(x, 1, 20, 20, "#8b8b8b")
        c.frame(x, 1, 20, 20, "#4a4a4a")
        c.rect(x + 2, 3, 16, 16, "#6e6e6e")
    return c


def pc_hotbar_selected():
    c = Canvas(24, 24)
    c.frame(0, 0, 24, 24, "#000000")
    c.frame(1, 1, 22, 22, "#f0f0f0", 2)
    return c


def sweep_frames():
    """Four 32x32 frames of the sweep crescent, widening and fading."""
    c = Canvas(128, 32)
    for i in range(4):
        alpha = 255 - i * 50
        c.ring(i * 32 + 4, 30, 26 - i, 20 - i * 2, (255, 255, 255, alpha), 10, 80 + i * 4)
        c.ring(i * 32 + 4, 30, 28 - i, 26 - i, (200, 208, 220, alpha // 2), 14, 76 + i * 4)
    return c


def indicator(progress):
    c = Canvas(16, 4)
    c.rect(0, 0, 16, 4, "#000000a0")
    c.rect(1, 1, 14, 2, "#f0f0f0" if progress else "#3a3a3a")
    return c


def furniture(kind, seed):
    rng = random.Random(seed)
    c = Canvas(16, 16)
    if kind == "chair":
        sp.planks(c, 0, 0, 16, 16, rng, 4)
        c.rect(2, 2, 12, 2, "#6d5530")
    elif kind == "table":
        sp.planks(c, 0, 0, 16, 16, rng, 8)
        c.frame(0, 0, 16, 16, "#5e3b1a")
    elif kind == "lamp":
        c.rect(0, 0, 16, 16, "#3a2a1a")
        c.rect(3, 3, 10, 10, "#ffe08a")
        c.rect(5, 5, 6, 6, "#fff6d0")
    else:  # shelf
        sp.planks(c, 0, 0, 16, 16, rng, 8)
        for i, col in enumerate(("#a3202c", "#2f6fd0", "#3fae3c", "#e3b341")):
            c.rect(2 + i * 3, 2, 2, 5, col)
            c.rect(3 + i * 3, 9, 2, 5, col)
    return c


# Content of each pack ---------------------------------------------------------

def cooldown_functions():
    """Commands that count each player's swing charge and show it as a
    meter under the crosshair, like the computer edition's cooldown."""
    full = 12
    tick = [
        "# Runs every tick: counts the ticks since each player's last swing.",
        "scoreboard players add @a jc_charge 0",
        f"scoreboard players add @a[scores={{jc_charge=..{full - 1}}}] jc_charge 1",
        "# A player tagged jc_swung has just swung: the charge restarts.",
        "scoreboard players set @a[tag=jc_swung] jc_charge 0",
        "tag @a[tag=jc_swung] remove jc_swung",
        "# Below full charge a hit does less damage.",
        f"effect @a[scores={{jc_charge=..{full // 2}}}] weakness 1 1 true",
        f"effect @a[scores={{jc_charge={full // 2 + 1}..{full - 1}}}] weakness 1 0 true",
    ]
    for level in range(full + 1):
        filled = level * 10 // full
        bar = "\u00a7f" + "|" * filled + "\u00a78" + "|" * (10 - filled)
        raw = json.dumps({"rawtext": [{"text": bar}]}, ensure_ascii=False)
        tick.append(f"titleraw @a[scores={{jc_charge={level}}}] actionbar {raw}")
    setup = [
        "# Creates the charge counter; run once in a new world.",
        "scoreboard objectives add jc_charge dummy",
        "scoreboard players set @a jc_charge 12",
    ]
    return {
        "functions/tick.json": json_bytes({"values": ["java_combat/tick"]}),
        "functions/java_combat/tick.mcfunction": text_bytes(tick),
        "functions/java_combat/setup.mcfunction": text_bytes(setup),
    }


def sweep_particle():
    return {
        "format_version": "1.10.0",
        "particle_effect": {
            "description": {
                "identifier": "quellmar:sweep_attack",
                "basic_render_parameters": {"material": "particles_alpha",
                                            "texture": "textures/particle/sweep_attack"},
            },
            "components": {
                "minecraft:emitter_rate_instant": {"num_particles": 1},
                "minecraft:emitter_lifetime_once": {"active_time": 0.25},
                "minecraft:emitter_shape_point": {"offset": [0, 1, 0]},
                "minecraft:particle_lifetime_expression": {"max_lifetime": 0.25},
                "minecraft:particle_appearance_billboard": {
                    "size": [1.6, 1.6],
                    "facing_camera_mode": "rotate_xyz",
                    "uv": {
                        "texture_width": 128, "texture_height": 32,
                        "flipbook": {"base_UV": [0, 0], "size_UV": [32, 32], "step_UV": [32, 0],
                                     "frames_per_second": 16, "max_frame": 4, "stretch_to_lifetime": True},
                    },
                },
            },
        },
    }


WEAPON_STATS = {
    "battle_axe": (9, 900),
    "spear": (7, 500),
    "war_hammer": (10, 1100),
    "dagger": (5, 400),
    "long_sword": (8, 1500),
}


def weapon_item(name):
    damage, durability = WEAPON_STATS[name]
    return {
        "format_version": "1.20.50",
        "minecraft:item": {
            "description": {"identifier": f"quellmar:{name}", "menu_category": {"category": "equipment"}},
            "components": {
                "minecraft:icon": {"texture": f"quellmar_{name}"},
                "minecraft:display_name": {"value": f"item.quellmar:{name}.name"},
                "minecraft:max_stack_size": 1,
                "minecraft:hand_equipped": True,
                "minecraft:damage": damage,
                "minecraft:durability": {"max_durability": durability},
                "minecraft:enchantable": {"slot": "sword", "value": 10},
            },
        },
    }


def title_case(name):
    return " ".join(part.capitalize() for part in name.split("_"))


# The packages -------------------------------------------------------------------

def pc_gui_pack():
    files = {
        "textures/ui/pc_button.png": pc_button(False).png(),
        "textures/ui/pc_button_hover.png": pc_button(True).png(),
        "textures/ui/pc_slot.png": pc_slot().png(),
        "textures/ui/pc_panel.png": pc_panel().png(),
        "textures/ui/pc_hotbar.png": pc_hotbar().png(),
        "textures/ui/pc_hotbar_selected.png": pc_hotbar_selected().png(),
        "texts/languages.json": json_bytes(["en_US"]),
        "texts/en_US.lang": text_bytes([
            "menu.play=Singleplayer",
            "menu.multiplayer=Multiplayer",
            "menu.settings=Options...",
            "menu.quit=Quit Game",
            "container.inventory=Inventory",
            "container.crafting=Crafting",
        ]),
    }

    def grid(c):
        for y in range(3):
            for x in range(3):
                sp.slot(c, 5 + x * 7, 5 + y * 7, 7)

    return Pack("pc-gui", "VO VOD", "The computer edition's interface look for the phone edition.",
                "resources", files, pack_icon("#3a3a3a", grid))


def combat_behaviour_pack():
    def draw(c):
        c.blit(sp.sword(), 8, 4)
        sp.cooldown_bar(c, 16, 25, 0.6, 20)

    return Pack("java-combat-bp", "Dede Vevuvo Rodaz[UR]",
                "Computer-edition combat: a charge time after every swing, shown under the crosshair.",
                "data", cooldown_functions(), pack_icon("#5a2320", draw))


def combat_resource_pack():
    files = {
        "particles/sweep_attack.json": json_bytes(sweep_particle()),
        "textures/particle/sweep_attack.png": sweep_frames().png(),
        "textures/ui/attack_indicator_background.png": indicator(False).png(),
        "textures/ui/attack_indicator_progress.png": indicator(True).png(),
    }

    def draw(c):
        c.ring(4, 28, 24, 18, "#ffffff", 10, 80)
        c.blit(sp.sword(), 14, 12)

    return Pack("java-combat-rp", "Zida Ridora Zeviv[IV]",
                "The sweep attack: a charged sword hits every mob around you.",
                "resources", files, pack_icon("#1f3a5a", draw))


def three_d_combat_packs():
    weapons = sp.weapon_set()
    bp_files = {f"items/{name}.json": json_bytes(weapon_item(name)) for name, _ in weapons}
    rp_files = {f"textures/items/{name}.png": icon.png() for name, icon in weapons}
    rp_files["textures/item_texture.json"] = json_bytes({
        "resource_pack_name": "quellmar_3d_combat",
        "texture_name": "atlas.items",
        "texture_data": {f"quellmar_{name}": {"textures": [f"textures/items/{name}"]} for name, _ in weapons},
    })
    rp_files["texts/languages.json"] = json_bytes(["en_US"])
    rp_files["texts/en_US.lang"] = text_bytes(
        [f"item.quellmar:{name}.name={title_case(name)}" for name, _ in weapons])

    def draw(c):
        c.blit(sp.war_hammer(), 3, 8)
        c.blit(sp.axe(), 13, 8)

    bp = Pack("3d-combat-bp", "3V Ororuz Avevu", "New weapons and combat: the weapons and their stats.",
              "data", bp_files, pack_icon("#4a2a6a", draw))
    rp = Pack("3d-combat-rp", "3V Ororuz Avevu Resources", "New weapons and combat: textures and names.",
              "resources", rp_files, pack_icon("#2a4a6a", draw))
    bp.dependencies.append(rp)
    rp.dependencies.append(bp)
    return bp, rp


def furniture_pack():
    kinds = ("chair", "table", "lamp", "shelf")
    files = {f"textures/blocks/furniture_{k}.png": furniture(k, k).png() for k in kinds}
    files["textures/terrain_texture.json"] = json_bytes({
        "resource_pack_name": "quellmar_furniture",
        "texture_name": "atlas.terrain",
        "padding": 8,
        "num_mip_levels": 4,
        "texture_data": {f"quellmar_furniture_{k}": {"textures": [f"textures/blocks/furniture_{k}"]} for k in kinds},
    })

    def draw(c):
        c.blit(furniture("chair", "icon"), 8, 8)

    return Pack("furniture", "Furniture", "Chairs, tables, lamps and shelves.",
                "resources", files, pack_icon("#5e3b1a", draw))


def all_packages():
    """(file name, zip bytes) of every package, in catalogue order."""
    bp, rp = three_d_combat_packs()
    addon = {}
    addon.update(bp.entries("3dcombat_BP/"))
    addon.update(rp.entries("3dcombat_RP/"))
    return [
        ("1quellmarjavaPCGui.mcpack", zip_bytes(pc_gui_pack().entries())),
        ("2quellmarjavaJavaCombatBP.mcpack", zip_bytes(combat_behaviour_pack().entries())),
        ("3quellmarjavaJavaCombatRP.mcpack", zip_bytes(combat_resource_pack().entries())),
        ("4quellmarjava3dcombat.mcaddon", zip_bytes(addon)),
        ("furn.mcpack", zip_bytes(furniture_pack().entries())),
    ]
