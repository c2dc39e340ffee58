"""Builds the weapons' generated files into the staging pack folder given as
the only argument: for each weapon of models.py its geometry
(models/entity/quellmar_<name>.geo.json), the box-mapped texture the
geometry's UVs point into (textures/models/quellmar/<name>.png) and its
inventory icon (textures/items/quellmar/<name>.png, the model seen from the
front and turned 45 degrees like the game's own weapon icons); the glint
drawn over enchanted weapons, the slam's dust puff and the pack icon. Pure Python, deterministic."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools"))

from assetgen.canvas import Canvas, shade  # noqa: E402
from models import MODELS  # noqa: E402

ATLAS_WIDTH = 64


def box_uv_size(size):
    w, h, d = size
    return 2 * (w + d), d + h


def layout(cubes):
    """UV origin of each cube (shelf packing) and the atlas height (a power of two)."""
    x = y = row = 0
    origins = []
    for _, size, _ in cubes:
        uw, uh = box_uv_size(size)
        if x + uw > ATLAS_WIDTH:
            x, y, row = 0, y + row, 0
        origins.append((x, y))
        x += uw
        row = max(row, uh)
    height = 16
    while height < y + row:
        height *= 2
    return origins, height


def paint_box(canvas, u, v, size, colour):
    """Faces of one box in the standard box-UV layout, lit from above."""
    w, h, d = size
    faces = [
        (u + d, v, w, d, 1.15),              # top
        (u + d + w, v, w, d, 0.7),           # bottom
        (u, v + d, d, h, 0.85),              # side
        (u + d, v + d, w, h, 1.0),           # front
        (u + d + w, v + d, d, h, 0.85),      # side
        (u + 2 * d + w, v + d, w, h, 0.92),  # back
    ]
    for fx, fy, fw, fh, light in faces:
        if fw <= 0 or fh <= 0:
            continue
        canvas.rect(fx, fy, fw, fh, shade(colour, light))
        # A darker rim so that the boxes read as separate parts.
        canvas.frame(fx, fy, fw, fh, shade(colour, light * 0.78))


def geometry(name, cubes, origins, height):
    lowest = min(o[1] for o, _, _ in cubes)
    highest = max(o[1] + s[1] for o, s, _ in cubes)
    return {
        "format_version": "1.16.0",
        "minecraft:geometry": [{
            "description": {
                "identifier": f"geometry.quellmar.{name}",
                "texture_width": ATLAS_WIDTH,
                "texture_height": height,
                "visible_bounds_width": 3,
                "visible_bounds_height": 3,
                "visible_bounds_offset": [0, (lowest + highest) / 32, 0],
            },
            "bones": [
                {"name": "root", "pivot": [0, 0, 0], "binding": "q.item_slot_to_bone_name(c.item_slot)"},
                {
                    "name": "weapon",
                    "parent": "root",
                    "pivot": [0, 0, 0],
                    "cubes": [
                        {"origin": origin, "size": size, "uv": list(uv)}
                        for (origin, size, _), uv in zip(cubes, origins)
                    ],
                },
            ],
        }],
    }


def icon(cubes):
    """16 x 16: the front view, grip at the bottom left, point at the top right."""
    lowest = min(o[1] for o, _, _ in cubes)
    highest = max(o[1] + s[1] for o, s, _ in cubes)
    widest = max(max(abs(o[0]), abs(o[0] + s[0])) for o, s, _ in cubes)
    length = max(highest - lowest, 2 * widest)
    scale = length / (16 * math.sqrt(2) * 0.92)
    middle = (lowest + highest) / 2
    c = Canvas(16, 16)
    for py in range(16):
        for px in range(16):
            dx, dy = px + 0.5 - 8, py + 0.5 - 8
            along = (dx - dy) / math.sqrt(2) * scale
            across = (dx + dy) / math.sqrt(2) * scale
            mx, my = across, middle + along
            colour = None
            for (ox, oy, _), (w, h, _), col in cubes:
                if ox <= mx < ox + w and oy <= my < oy + h:
                    colour = col
            if colour is not None:
                c.put(px, py, colour)
    # Outline: transparent pixels next to the weapon get a dark edge.
    solid = [[c.get(x, y)[3] > 0 for x in range(16)] for y in range(16)]
    for y in range(16):
        for x in range(16):
            if solid[y][x]:
                continue
            near = any(0 <= x + i < 16 and 0 <= y + j < 16 and solid[y + j][x + i]
                       for i, j in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if near:
                c.put(x, y, "#1b1b1fd0")
    return c


def enchanted_glint():
    """The shimmer the game scrolls over enchanted weapons: soft violet bands."""
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            band = (x + y) % 32
            strength = max(0.0, 1.0 - abs(band - 16) / 10.0)
            if strength > 0:
                c.put(x, y, (int(120 * strength) + 40, int(60 * strength) + 20, int(200 * strength) + 55, 255))
    return c


def slam_dust():
    """Four 8 x 8 frames of a dust puff that thins out."""
    c = Canvas(32, 8)
    for frame in range(4):
        radius = 3.5 - frame * 0.6
        alpha = 230 - frame * 50
        c.disc(frame * 8 + 4, 4, radius, (200, 186, 160, alpha))
        c.disc(frame * 8 + 3.5, 3.5, radius * 0.5, (232, 222, 200, alpha))
    return c


def pack_icon():
    c = Canvas(32, 32, "#2a2030")
    for i, name in enumerate(["long_sword", "battle_axe", "war_hammer"]):
        c.blit(icon(MODELS[name]), 1 + i * 7, 8 + (i % 2) * 2)
    return c.scaled(4)


def write_bytes(out_dir, relative, data):
    path = os.path.join(out_dir, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(out_dir):
    for name, cubes in sorted(MODELS.items()):
        origins, height = layout(cubes)
        texture = Canvas(ATLAS_WIDTH, height)
        for (u, v), (_, size, colour) in zip(origins, cubes):
            paint_box(texture, u, v, size, colour)
        write_bytes(out_dir, f"textures/models/quellmar/{name}.png", texture.png())
        write_bytes(out_dir, f"textures/items/quellmar/{name}.png", icon(cubes).png())
        geo = json.dumps(geometry(name, cubes, origins, height), indent=2) + "\n"
        write_bytes(out_dir, f"models/entity/quellmar_{name}.geo.json", geo.encode("utf-8"))
    write_bytes(out_dir, "textures/models/quellmar/enchanted_glint.png", enchanted_glint().png())
    write_bytes(out_dir, "textures/particle/quellmar_slam_dust.png", slam_dust().png())
    write_bytes(out_dir, "pack_icon.png", pack_icon().png())


if __name__ == "__main__":
    main(sys.argv[1])
