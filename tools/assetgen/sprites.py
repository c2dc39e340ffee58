"""Pixel-art pieces shared by the pictures and the pack textures: 16x16
item icons (weapons and tools), front views of mobs and players, the
game's block textures and its interface widgets (slots, buttons, hotbar,
hearts, crosshair, attack-cooldown bar)."""

import random

from .canvas import Canvas, rgba, shade

OUTLINE = (28, 22, 20, 255)
WOOD = "#8a5a2b"
WOOD_DARK = "#5e3b1a"
IRON = "#d8dde2"
IRON_DARK = "#8f98a2"
GOLD = "#f2c43a"
DIAMOND = "#5fe3d6"
DIAMOND_DARK = "#2a9d95"


def outlined(icon, color=OUTLINE):
    """Adds a one-pixel outline around every opaque pixel of an icon."""
    out = Canvas(icon.width, icon.height)
    for y in range(icon.height):
        for x in range(icon.width):
            if icon.get(x, y)[3]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < icon.width and 0 <= ny < icon.height and icon.get(nx, ny)[3]:
                    out.set_exact(x, y, color)
                    break
    out.blit(icon, 0, 0)
    return out


def _diagonal(c, x0, y0, x1, y1, color, width=1):
    c.line(x0, y0, x1, y1, color, width)


# Item icons, 16x16, pointing to the top right like the game's -------------------

def sword(blade=IRON, edge=IRON_DARK, grip=WOOD, guard=GOLD):
    c = Canvas(16, 16)
    for t in range(10):
        c.put(13 - t, 2 + t, blade)
        c.put(12 - t, 2 + t, edge)
        c.put(13 - t, 3 + t, edge)
    c.put(14, 1, blade)
    for i in range(-2, 3):
        c.put(4 + i, 11 + i, guard)
    c.put(3, 12, grip)
    c.put(2, 13, grip)
    c.put(1, 14, guard)
    return outlined(c)


def pickaxe(head=IRON, head_dark=IRON_DARK):
    c = Canvas(16, 16)
    _diagonal(c, 2, 13, 10, 5, WOOD)
    for x, y in ((5, 2), (6, 2), (7, 2), (8, 2), (9, 3), (10, 3), (11, 4), (12, 5), (12, 6), (13, 7), (13, 8), (13, 9), (13, 10)):
        c.put(x, y, head)
    for x, y in ((6, 3), (7, 3), (8, 3), (9, 4), (10, 4), (11, 5), (11, 6), (12, 7), (12, 8), (12, 9)):
        c.put(x, y, head_dark)
    return outlined(c)


def axe(head=IRON, head_dark=IRON_DARK):
    c = Canvas(16, 16)
    _diagonal(c, 2, 13, 11, 4, WOOD)
    c.polygon([(8, 1), (13, 1), (15, 4), (15, 8), (11, 7), (9, 5)], head)
    c.polygon([(10, 5), (14, 6), (15, 8), (11, 7)], head_dark)
    return outlined(c)


def spear(tip=IRON, tip_dark=IRON_DARK):
    c = Canvas(16, 16)
    _diagonal(c, 1, 14, 10, 5, WOOD)
    c.polygon([(10, 3), (15, 0), (12, 5), (10, 6), (9, 5)], tip)
    c.put(10, 5, tip_dark)
    c.put(9, 6, GOLD)
    return outlined(c)


def war_hammer(head=IRON, head_dark=IRON_DARK):
    c = Canvas(16, 16)
    _diagonal(c, 2, 13, 9, 6, WOOD)
    c.polygon([(7, 3), (11, -1), (16, 4), (12, 8)], head)
    c.polygon([(10, 6), (14, 2), (16, 4), (12, 8)], head_dark)
    return outlined(c)


def dagger(blade=DIAMOND, edge=DIAMOND_DARK):
    c = Canvas(16, 16)
    for t in range(6):
        c.put(11 - t, 4 + t, blade)
        c.put(10 - t, 4 + t, edge)
    c.put(12, 3, blade)
    for i in range(-1, 2):
        c.put(5 + i, 10 + i, GOLD)
    c.put(4, 11, WOOD_DARK)
    c.put(3, 12, WOOD_DARK)
    return outlined(c)


def bow():
    c = Canvas(16, 16)
    c.ring(2, 14, 12, 10.5, WOOD, 0, 90)
    c.line(3, 2, 13, 12, "#e6e6e6")
    return outlined(c)


def block_icon(top, side, seed):
    """A block as a flat 16x16 item: top stripe and grainy side."""
    rng = random.Random(seed)
    c = Canvas(16, 16)
    c.noise_rect(1, 1, 14, 14, side, rng, 0.15)
    c.noise_rect(1, 1, 14, 4, top, rng, 0.15)
    return outlined(c)


def apple():
    c = Canvas(16, 16)
    c.disc(8, 9.5, 5.5, "#d8262b")
    c.put(6, 7, "#ff8a8a")
    c.rect(8, 2, 1, 3, WOOD_DARK)
    c.rect(9, 2, 3, 2, "#3d9b2c")
    return outlined(c)


def weapon_set():
    """The new weapons of the combat add-on: (name, icon)."""
    return [
        ("battle_axe", axe("#c9ced4", "#7e8791")),
        ("spear", spear()),
        ("war_hammer", war_hammer("#9aa2ac", "#5c646e")),
        ("dagger", dagger()),
        ("long_sword", sword(DIAMOND, DIAMOND_DARK, WOOD_DARK, GOLD)),
    ]


# Block textures ------------------------------------------------------------

def grass_top(c, x, y, w, h, rng):
    c.noise_rect(x, y, w, h, "#5d9b3a", rng, 0.18)


def dirt(c, x, y, w, h, rng):
    c.noise_rect(x, y, w, h, "#866043", rng, 0.2)


def stone(c, x, y, w, h, rng, cell=1):
    c.noise_rect(x, y, w, h, "#7d7d7d", rng, 0.18, cell)


def planks(c, x, y, w, h, rng, board=4):
    for yy in range(y, y + h, board):
        c.noise_rect(x, yy, w, min(board, y + h - yy), "#a2824e", rng, 0.08)
        c.rect(x, yy + board - 1, w, 1, "#6d5530")


# Mobs and players, front view, one unit = `s` pixels ----------------------------

def _humanoid(c, x, y, s, head, shirt, arms, legs, face=None, tint=None):
    """Head 8x8, body 8x12, arms and legs 4x12 units; (x, y) is the top-left
    corner of the 16x32-unit figure."""
    def part(px, py, pw, ph, color):
        col = color if tint is None else _tinted(color, tint)
        c.rect(x + px * s, y + py * s, pw * s, ph * s, col)
        c.rect(x + px * s, y + (py + ph) * s - max(1, s // 2), pw * s, max(1, s // 2), shade(col, 0.8))

    part(4, 0, 8, 8, head)
    part(4, 8, 8, 12, shirt)
    part(0, 8, 4, 12, arms)
    part(12, 8, 4, 12, arms)
    part(4, 20, 4, 12, legs)
    part(8, 20, 4, 12, legs)
    if face:
        for (fx, fy), color in face.items():
            col = color if tint is None else _tinted(color, tint)
            c.rect(x + (4 + fx) * s, y + fy * s, s, s, col)


def _tinted(color, tint):
    r, g, b, a = rgba(color)
    tr, tg, tb, ta = rgba(tint)
    t = ta / 255
    return (int(r + (tr - r) * t), int(g + (tg - g) * t), int(b + (tb - b) * t), a)


def zombie(c, x, y, s, hurt=False):
    face = {(1, 3): "#1f3a1a", (2, 3): "#1f3a1a", (5, 3): "#1f3a1a", (6, 3): "#1f3a1a",
            (3, 5): "#2f5a28", (4, 5): "#2f5a28"}
    _humanoid(c, x, y, s, "#5f9e4a", "#2f8fa0", "#5f9e4a", "#3b3f9a", face,
              (255, 40, 40, 60) if hurt else None)


def skeleton(c, x, y, s, hurt=False):
    face = {(1, 3): "#222", (2, 3): "#222", (5, 3): "#222", (6, 3): "#222",
            (2, 6): "#444", (3, 6): "#444", (4, 6): "#444", (5, 6): "#444"}
    tint = (255, 40, 40, 60) if hurt else None
    _humanoid(c, x, y, s, "#c9c9c9", "#bdbdbd", "#a9a9a9", "#a9a9a9", face, tint)
    # The ribs show through the thin body.
    for i in range(3):
        c.rect(x + 5 * s, y + (10 + i * 3) * s, 6 * s, s, _tinted("#7a7a7a", tint) if tint else "#7a7a7a")


def creeper(c, x, y, s, hurt=False, seed=7):
    """Head 8x8, body 8x12, two visible legs 4x6: an 8x26-unit figure."""
    rng = random.Random(seed)
    tint = (255, 40, 40, 60) if hurt else None
    for uy in range(26):
        for ux in range(8):
            base = "#4fb340" if rng.random() < 0.7 else "#7ad36a" if rng.random() < 0.5 else "#2f7f26"
            if uy >= 20 and ux in (3, 4):
                continue
            col = base if tint is None else _tinted(base, tint)
            c.rect(x + ux * s, y + uy * s, s, s, col)
    face = [(1, 2), (2, 2), (5, 2), (6, 2), (1, 3), (2, 3), (5, 3), (6, 3), (3, 4), (4, 4),
            (2, 5), (3, 5), (4, 5), (5, 5), (2, 6), (5, 6)]
    for fx, fy in face:
        c.rect(x + fx * s, y + fy * s, s, s, "#101010")


def player(c, x, y, s, shirt="#2e9fb0", legs="#3b3f9a"):
    face = {(0, 0): "#3a2614", (1, 0): "#3a2614", (2, 0): "#3a2614", (3, 0): "#3a2614",
            (4, 0): "#3a2614", (5, 0): "#3a2614", (6, 0): "#3a2614", (7, 0): "#3a2614",
            (0, 1): "#3a2614", (7, 1): "#3a2614",
            (1, 4): "#ffffff", (2, 4): "#4a3aa0", (5, 4): "#4a3aa0", (6, 4): "#ffffff",
            (3, 6): "#7a4a3a", (4, 6): "#7a4a3a"}
    _humanoid(c, x, y, s, "#c9976c", shirt, "#c9976c", legs, face)
    c.rect(x + 4 * s, y + 8 * s, 8 * s, 2 * s, shade(shirt, 0.85))


# Interface widgets ------------------------------------------------------------

GUI_PANEL = "#c6c6c6"
GUI_SLOT = "#8b8b8b"


def slot(c, x, y, size=18):
    """A sunken inventory slot: dark top-left, light bottom-right."""
    c.rect(x, y, size, size, GUI_SLOT)
    c.rect(x, y, size, 1, "#373737")
    c.rect(x, y, 1, size, "#373737")
    c.rect(x, y + size - 1, size, 1, "#ffffff")
    c.rect(x + size - 1, y, 1, size, "#ffffff")


def panel(c, x, y, w, h):
    """A raised, rounded light-grey window like the game's inventory."""
    c.rect(x + 1, y, w - 2, h, "#000000")
    c.rect(x, y + 1, w, h - 2, "#000000")
    c.rect(x + 1, y + 1, w - 2, h - 2, GUI_PANEL)
    c.rect(x + 1, y + 1, w - 3, 2, "#ffffff")
    c.rect(x + 1, y + 1, 2, h - 3, "#ffffff")
    c.rect(x + 3, y + h - 3, w - 4, 2, "#555555")
    c.rect(x + w - 3, y + 3, 2, h - 4, "#555555")
    c.rect(x + 3, y + 3, w - 6, h - 6, GUI_PANEL)


def button(c, x, y, w, h, hover=False):
    face = "#7c7fb8" if hover else "#6f6f6f"
    c.rect(x, y, w, h, "#000000")
    c.bevel(x + 1, y + 1, w - 2, h - 2, face, shade(face, 1.45), shade(face, 0.6), max(1, h // 10))


def hotbar(c, x, y, items, selected, cell=20):
    """Nine cells with items; the selected cell has a white frame."""
    c.rect(x, y, cell * 9 + 2, cell + 2, "#161616")
    for i in range(9):
        cx = x + 1 + i * cell
        c.rect(cx, y + 1, cell, cell, "#8b8b8b")
        c.frame(cx, y + 1, cell, cell, "#4a4a4a")
        c.rect(cx + 2, y + 3, cell - 4, cell - 4, "#6e6e6e")
        if i < len(items) and items[i] is not None:
            icon = items[i] if icon_fits(items[i], cell) else items[i].shrunk(2)
            c.blit(icon, cx + (cell - icon.width) // 2, y + 1 + (cell - icon.height) // 2)
    sx = x + 1 + selected * cell
    c.frame(sx - 1, y - 1, cell + 2, cell + 4, "#f0f0f0", 2)


def icon_fits(icon, cell):
    return icon.width <= cell - 2 and icon.height <= cell - 2


def heart(c, x, y, full=True):
    rows = [".oo.oo.", "orrorro", "orrrrro", ".orrro.", "..oro..", "...o..."]
    c.sprite(x, y, rows, {"o": "#1a0000", "r": "#e02020" if full else "#3a1a1a"})


def drumstick(c, x, y):
    rows = ["..oo...", ".obbo..", "obbbbo.", "obbbbo.", ".obbo..", "..ow...", "...ww.."]
    c.sprite(x, y, rows, {"o": "#2a1200", "b": "#b5651d", "w": "#f0e6d2"})


def status_rows(c, x, y, hearts=10, food=10, spacing=8):
    for i in range(10):
        heart(c, x + i * spacing, y, i < hearts)
    for i in range(10):
        drumstick(c, x + 9 * 20 + 2 - (i + 1) * spacing, y)


def crosshair(c, cx, cy, arm=5):
    c.rect(cx - arm, cy, arm * 2 + 1, 1, "#f0f0f0")
    c.rect(cx, cy - arm, 1, arm * 2 + 1, "#f0f0f0")


def cooldown_bar(c, cx, y, fraction, width=16):
    """The attack indicator under the crosshair: a dark bar filling light."""
    x = cx - width // 2
    c.rect(x - 1, y - 1, width + 2, 4, "#000000aa")
    c.rect(x, y, width, 2, "#3a3a3a")
    c.rect(x, y, int(round(width * fraction)), 2, "#f0f0f0")
