"""The pictures the app's screens show: for each add-on a large picture and
two screenshots, the two splash logos, the rating stars, the app icon and
the illustrated install guide with its hint arrow.

Each picture is drawn on a small canvas and enlarged by an integer factor,
so every scene keeps the blocky look of the game. No picture contains
letters or digits: the app draws all of its texts itself.
"""

import math
import random

from . import sprites as sp
from .canvas import Canvas, mix, shade

DAY_SKY = ("#6fa8ff", "#bcd8ff")
DUSK_SKY = ("#2b3a7a", "#f29a5a")
NIGHT_SKY = ("#070b22", "#1c2a55")


# World pieces ---------------------------------------------------------------

def sky(c, colors, rng, clouds=True, stars=False):
    c.gradient(0, 0, c.width, c.height, colors[0], colors[1], 12)
    if stars:
        for _ in range(c.width * c.height // 300):
            c.put(rng.randrange(c.width), rng.randrange(c.height // 2), "#e8ecff")
    if clouds:
        for _ in range(max(2, c.width // 60)):
            x, y = rng.randrange(c.width), rng.randrange(4, c.height // 4)
            w = rng.randrange(c.width // 12, c.width // 6)
            c.rect(x, y, w, max(3, c.height // 40), "#ffffffe0")
            c.rect(x + w // 4, y - max(2, c.height // 60), w // 2, max(2, c.height // 60), "#ffffffe0")


def terrain(c, horizon, rng, block=4, dark=1.0):
    """Rolling grass-topped hills made of square blocks from `horizon` down."""
    height = 0
    x = 0
    while x < c.width:
        height = max(-3, min(3, height + rng.choice((-1, 0, 0, 0, 1))))
        top = horizon - height * block
        sub = random.Random(rng.random())
        c.noise_rect(x, top + block, block, c.height - top - block, shade("#866043", dark), sub, 0.2)
        c.noise_rect(x, top, block, block, shade("#5d9b3a", dark), sub, 0.18)
        c.rect(x, top + block, block, 1, shade("#4c7f2f", dark))
        x += block
    # Stone shows through in the lower part of the view.
    for _ in range(c.width // 40):
        sx = rng.randrange(0, c.width, block)
        sy = rng.randrange(horizon + 4 * block, c.height + 1, block) if horizon + 4 * block < c.height else c.height
        sp.stone(c, sx, sy, block * 2, block, random.Random(sx))


def tree(c, x, ground, rng, size=4):
    trunk_h = size * 4
    c.noise_rect(x, ground - trunk_h, size, trunk_h, "#6b4a2a", rng, 0.15)
    for dy in range(3):
        w = (5 - dy) * size
        c.noise_rect(x + size // 2 - w // 2, ground - trunk_h - (dy + 1) * size, w, size, "#3f8a2e", rng, 0.2)
    c.noise_rect(x - size, ground - trunk_h - 4 * size, 3 * size, size, "#3f8a2e", rng, 0.2)


def world(c, colors, rng, horizon, trees=3, night=False):
    sky(c, colors, rng, clouds=not night, stars=night)
    if night:
        c.rect(c.width - c.width // 6, c.height // 10, c.width // 24 + 2, c.width // 24 + 2, "#f4f4e0")
    terrain(c, horizon, rng, block=max(2, c.width // 60), dark=0.55 if night else 1.0)
    for _ in range(trees):
        tree(c, rng.randrange(4, c.width - 12), horizon - c.width // 60 * 2, rng, max(2, c.width // 80))


def held_item(c, icon, x, y, scale, arm="#c9976c"):
    """A first-person hand holding an item at the lower right."""
    c.polygon([(x + 6 * scale, y + 14 * scale), (x + 16 * scale, y + 9 * scale),
               (x + 22 * scale, y + 22 * scale), (x + 10 * scale, y + 24 * scale)], arm)
    big = icon.scaled(scale)
    c.blit(big, x, y)


def sweep_arc(c, cx, cy, outer, inner, start, end):
    """The sweep attack's crescent: layered white bands fading outwards."""
    c.ring(cx, cy, outer, inner, "#ffffffd8", start, end)
    c.ring(cx, cy, outer + 3, outer, "#dfe6f0a0", start + 6, end - 6)
    c.ring(cx, cy, inner, inner - 3, "#c8d0dc90", start + 10, end - 10)


def particles(c, rng, cx, cy, spread, count, colors):
    for _ in range(count):
        a = rng.uniform(0, math.tau)
        r = rng.uniform(0, spread)
        s = rng.choice((1, 2, 2, 3))
        c.rect(int(cx + math.cos(a) * r), int(cy + math.sin(a) * r), s, s, rng.choice(colors))


def vignette(c, strength=90):
    for i in range(6):
        alpha = strength * (6 - i) // 6
        c.frame(i * 2, i * 2, c.width - i * 4, c.height - i * 4, (0, 0, 0, alpha), 2)


# Add-on 1: the computer-edition interface ---------------------------------------

def inventory_items():
    return [sp.sword(), sp.pickaxe(), sp.axe(), sp.bow(), sp.apple(),
            sp.block_icon("#5d9b3a", "#866043", 1), sp.block_icon("#a2824e", "#8a6c3e", 2),
            sp.block_icon("#8a8a8a", "#7d7d7d", 3), sp.dagger()]


def inventory_window(c, x, y, rng):
    """The computer edition's inventory: armour column, player preview,
    crafting grid, three storage rows and the hotbar row."""
    w, h = 176, 166
    sp.panel(c, x, y, w, h)
    for i in range(4):
        sp.slot(c, x + 7, y + 7 + i * 18)
    # The player preview: a small figure enlarged twice on black.
    fig = Canvas(16, 32)
    sp.player(fig, 0, 0, 1)
    c.rect(x + 26, y + 8, 49, 70, "#000000")
    c.blit(fig.scaled(2), x + 34, y + 10)
    for gy in range(2):
        for gx in range(2):
            sp.slot(c, x + 97 + gx * 18, y + 17 + gy * 18)
    c.polygon([(x + 136, y + 30), (x + 144, y + 30), (x + 144, y + 27), (x + 150, y + 35),
               (x + 144, y + 43), (x + 144, y + 40), (x + 136, y + 40)], "#8b8b8b")
    sp.slot(c, x + 153, y + 26)
    items = inventory_items()
    for row in range(3):
        for col in range(9):
            sx, sy = x + 7 + col * 18, y + 83 + row * 18
            sp.slot(c, sx, sy)
            if rng.random() < 0.35:
                c.blit(rng.choice(items), sx + 1, sy + 1)
    for col in range(9):
        sx, sy = x + 7 + col * 18, y + 141
        sp.slot(c, sx, sy)
        c.blit(items[col], sx + 1, sy + 1)
    c.blit(items[5], x + 98, y + 18)
    c.blit(items[6], x + 116, y + 36)
    c.blit(sp.block_icon("#c09a5a", "#a2824e", 9), x + 154, y + 27)


def addon1_main():
    rng = random.Random("addon1")
    c = Canvas(480, 270)
    world(c, DAY_SKY, rng, 150, trees=5)
    c.rect(0, 0, c.width, c.height, (16, 16, 16, 150))
    inventory_window(c, 152, 52, rng)
    return c.scaled(2)


def addon1_shot1():
    rng = random.Random("addon1-shot1")
    c = Canvas(480, 270)
    world(c, DAY_SKY, rng, 140, trees=6)
    sp.crosshair(c, 240, 135, 4)
    items = inventory_items()
    sp.hotbar(c, 149, 246, items, 0)
    c.rect(150, 240, 180, 3, "#1a1a1a")
    c.rect(151, 241, 120, 1, "#7ef05a")
    sp.status_rows(c, 150, 230)
    held_item(c, items[1], 340, 170, 5)
    return c.scaled(2)


def addon1_shot2():
    rng = random.Random("addon1-shot2")
    c = Canvas(480, 270)
    world(c, DUSK_SKY, rng, 150, trees=7)
    c.rect(0, 0, c.width, c.height, (0, 0, 0, 110))
    # A title banner made of stone blocks above the menu buttons.
    for i in range(12):
        h = 26 if i % 3 else 30
        sp.stone(c, 144 + i * 16, 30 + (30 - h) // 2, 14, h, random.Random(i), 2)
        c.frame(144 + i * 16, 30 + (30 - h) // 2, 14, h, "#3a3a3a")
    for i in range(3):
        sp.button(c, 140, 96 + i * 28, 200, 22, hover=(i == 0))
    sp.button(c, 140, 180, 98, 22)
    sp.button(c, 242, 180, 98, 22)
    return c.scaled(2)


# Add-on 2: the attack cooldown -----------------------------------------------

def combat_view(seed, colors, fraction, mobs, night=False):
    rng = random.Random(seed)
    c = Canvas(240, 135)
    world(c, colors, rng, 80, trees=3, night=night)
    for draw, x, y, s in mobs:
        draw(c, x, y, s)
    sp.crosshair(c, 120, 66, 3)
    sp.cooldown_bar(c, 120, 72, fraction)
    items = inventory_items()
    sp.hotbar(c, 75, 122, items, 0, 10)
    return c, items, rng


def addon2_main():
    c, items, _ = combat_view("addon2", DAY_SKY, 0.55, [(sp.zombie, 110, 44, 1)])
    held_item(c, items[0], 168, 72, 3)
    return c.scaled(4)


def addon2_shot1():
    c, items, rng = combat_view("addon2-shot1", DUSK_SKY, 0.25,
                                [(sp.zombie, 96, 30, 2), (sp.skeleton, 170, 50, 1)])
    held_item(c, items[0], 168, 72, 3)
    particles(c, rng, 112, 52, 10, 12, ["#ffffff", "#d0d0d0"])
    return c.scaled(4)


def addon2_shot2():
    c, items, rng = combat_view("addon2-shot2", NIGHT_SKY, 1.0, [(sp.skeleton, 104, 40, 1)], night=True)
    held_item(c, sp.sword(sp.DIAMOND, sp.DIAMOND_DARK), 168, 72, 3)
    # A full bar glows: the next hit does its full damage.
    c.rect(111, 70, 18, 6, "#fff6a040")
    return c.scaled(4)


# Add-on 3: the sweep attack ---------------------------------------------------

def sweep_scene(seed, colors, night, mob_kinds):
    rng = random.Random(seed)
    c = Canvas(240, 135)
    world(c, colors, rng, 84, trees=2, night=night)
    ground = 112
    fig = Canvas(16, 32)
    sp.player(fig, 0, 0, 1)
    c.blit(fig.scaled(2), 40, ground - 64)
    c.blit(sp.sword().scaled(2), 64, ground - 60)
    sweep_arc(c, 58, ground - 34, 70, 56, -55, 55)
    for i, kind in enumerate(mob_kinds):
        x = 124 + i * 34
        if kind is sp.creeper:
            kind(c, x, ground - 52, 2, hurt=True, seed=i)
        else:
            kind(c, x, ground - 64, 2, hurt=True)
        particles(c, rng, x + 16, ground - 40, 14, 10, ["#ffffff", "#b0b0b0", "#ff6a6a"])
    return c


def addon3_main():
    return sweep_scene("addon3", DAY_SKY, False, [sp.zombie, sp.zombie, sp.skeleton]).scaled(4)


def addon3_shot1():
    return sweep_scene("addon3-shot1", NIGHT_SKY, True, [sp.zombie, sp.creeper, sp.zombie]).scaled(4)


def addon3_shot2():
    # First person: the crescent sweeps across the view through two mobs.
    rng = random.Random("addon3-shot2")
    c = Canvas(240, 135)
    world(c, DUSK_SKY, rng, 80, trees=3)
    sp.zombie(c, 70, 36, 2, hurt=True)
    sp.zombie(c, 140, 40, 2, hurt=True)
    sweep_arc(c, 120, 150, 110, 92, 30, 150)
    sp.crosshair(c, 120, 66, 3)
    sp.cooldown_bar(c, 120, 72, 1.0)
    held_item(c, sp.sword(), 168, 72, 3)
    particles(c, rng, 120, 60, 60, 40, ["#ffffff", "#cfd6e0"])
    return c.scaled(4)


# Add-on 4: new weapons and combat --------------------------------------------

def addon4_main():
    rng = random.Random("addon4")
    c = Canvas(240, 135)
    sp.stone(c, 0, 0, 240, 135, rng, 2)
    for y in range(0, 135, 16):
        c.rect(0, y, 240, 1, "#5a5a5a")
        offset = 0 if (y // 16) % 2 else 16
        for x in range(offset, 240, 32):
            c.rect(x, y, 1, 16, "#5a5a5a")
    sp.planks(c, 16, 28, 208, 8, rng)
    sp.planks(c, 16, 100, 208, 8, rng)
    for i, (_, icon) in enumerate(sp.weapon_set()):
        x = 22 + i * 40
        c.rect(x + 16, 36, 2, 6, "#3a2a1a")
        c.blit(icon.scaled(3), x - 4, 46)
        particles(c, rng, x + 20, 70, 18, 6, ["#ffe9a0", "#ffffff"])
    vignette(c, 120)
    return c.scaled(4)


def addon4_shot1():
    rng = random.Random("addon4-shot1")
    c = Canvas(240, 135)
    world(c, DAY_SKY, rng, 84, trees=3)
    ground = 112
    fig = Canvas(16, 32)
    sp.player(fig, 0, 0, 1, shirt="#b03a2e")
    c.blit(fig.scaled(2), 70, ground - 64)
    c.blit(sp.war_hammer().scaled(3), 88, ground - 96)
    c.ring(100, ground - 40, 56, 46, "#ffffffb0", 0, 80)
    sp.zombie(c, 150, ground - 64, 2, hurt=True)
    particles(c, rng, 160, ground - 44, 18, 30, ["#ffffff", "#ffd76a", "#ff8a3a"])
    return c.scaled(4)


def addon4_shot2():
    rng = random.Random("addon4-shot2")
    c = Canvas(240, 135)
    sp.grass_top(c, 0, 0, 240, 135, rng)
    for i in range(0, 240, 16):
        for j in range(0, 135, 16):
            c.rect(i, j, 16, 1, "#4e8a30")
    for i, (_, icon) in enumerate(sp.weapon_set() + [("sword", sp.sword())]):
        gx, gy = i % 3, i // 3
        x, y = 36 + gx * 64, 14 + gy * 60
        c.rect(x - 2, y + 44, 52, 4, "#00000050")
        c.blit(icon.scaled(3), x, y)
        particles(c, rng, x + 24, y + 24, 26, 6, ["#e0fff8", "#ffffff"])
    return c.scaled(4)


# Logos, stars, icon -----------------------------------------------------------

def iso_block(c, cx, cy, size, top, left, right, rng=None):
    """An isometric cube centred at (cx, cy) with three shaded faces."""
    h = size / 2
    t = [(cx, cy - size), (cx + size, cy - h), (cx, cy), (cx - size, cy - h)]
    l = [(cx - size, cy - h), (cx, cy), (cx, cy + size), (cx - size, cy + h)]
    r = [(cx, cy), (cx + size, cy - h), (cx + size, cy + h), (cx, cy + size)]
    c.polygon(t, top)
    c.polygon(l, left)
    c.polygon(r, right)


def grass_block(c, cx, cy, size):
    iso_block(c, cx, cy, size, "#5fae3c", "#7a5638", "#5e422b")
    # The grass hangs over the top of the side faces.
    h = size / 2
    c.polygon([(cx - size, cy - h), (cx, cy), (cx, cy + size / 4), (cx - size, cy - h + size / 4)], "#4f9a33")
    c.polygon([(cx, cy), (cx + size, cy - h), (cx + size, cy - h + size / 4), (cx, cy + size / 4)], "#3f7f28")


def splash_studio():
    """The studio's emblem: a faceted crystal over a pedestal of cubes."""
    c = Canvas(128, 128)
    blue = ("#2f6fd0", "#1d4a91", "#123466")
    iso_block(c, 64, 91, 18, *blue)
    iso_block(c, 46, 100, 18, *blue)
    iso_block(c, 82, 100, 18, *blue)
    iso_block(c, 64, 82, 18, "#fa8116", "#c25a08", "#8f4104")
    c.polygon([(64, 6), (80, 30), (64, 54), (48, 30)], "#8fe3ff")
    c.polygon([(64, 6), (64, 54), (48, 30)], "#cdf3ff")
    c.polygon([(64, 6), (80, 30), (64, 30)], "#5fc7f0")
    c.ring(64, 32, 32, 29, "#f5f9ff", 20, 160)
    return c.scaled(4)


def splash_app():
    """The app's logo: a grass block with a crossed sword and pickaxe."""
    c = Canvas(128, 128)
    c.disc(64, 64, 60, "#00317a")
    c.ring(64, 64, 60, 56, "#fa8116")
    grass_block(c, 64, 66, 30)
    c.blit(sp.sword().scaled(3), 40, 28)
    flipped = Canvas(16, 16)
    pick = sp.pickaxe()
    for y in range(16):
        for x in range(16):
            flipped.set_exact(15 - x, y, pick.get(x, y))
    c.blit(flipped.scaled(3), 40, 28)
    return c.scaled(4)


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(filled):
    c = Canvas(64, 64)
    outer = star_points(32, 34, 30, 12.5)
    if filled:
        c.polygon(outer, "#b87a10")
        c.polygon(star_points(32, 34, 26, 10.5), "#ffc83d")
        c.polygon(star_points(30, 32, 13, 5.5), "#ffe58a")
    else:
        c.polygon(outer, "#9aa3ad")
        c.polygon(star_points(32, 34, 25, 10), (0, 0, 0, 0))
        # Cut the inside out again: polygon() blends, so clear it exactly.
        inner = Canvas(64, 64)
        inner.polygon(star_points(32, 34, 25, 10), "#ffffff")
        for y in range(64):
            for x in range(64):
                if inner.get(x, y)[3]:
                    c.set_exact(x, y, (0, 0, 0, 0))
    return c.scaled(2)


def app_icon():
    c = Canvas(64, 64)
    c.rect(4, 0, 56, 64, "#00317a")
    c.rect(0, 4, 64, 56, "#00317a")
    c.disc(4, 4, 4, "#00317a")
    c.disc(60, 4, 4, "#00317a")
    c.disc(4, 60, 4, "#00317a")
    c.disc(60, 60, 4, "#00317a")
    c.gradient(4, 4, 56, 56, "#0b4aa8", "#00317a", 8)
    grass_block(c, 32, 30, 17)
    c.rect(28, 44, 8, 8, "#f5f9ff")
    c.polygon([(22, 51), (42, 51), (32, 60)], "#f5f9ff")
    c.rect(18, 59, 28, 2, "#fa8116")
    return c.scaled(4)


# The install guide ------------------------------------------------------------

def phone(c, x, y, w, h):
    c.rect(x, y, w, h, "#1d1f24")
    c.rect(x + 2, y + 5, w - 4, h - 10, "#e9eef5")
    c.rect(x + w // 2 - 3, y + 2, 6, 1, "#555")
    c.rect(x + w // 2 - 2, y + h - 4, 4, 2, "#555")


def step_marker(c, x, y, n):
    """Step number as a row of dots, so the picture needs no digits."""
    c.disc(x + 9, y + 9, 9, "#fa8116")
    for i in range(n):
        cols = min(n, 2)
        row, col = divmod(i, 2)
        rows = (n + 1) // 2
        c.rect(x + 9 - cols * 2 + col * 4, y + 9 - rows * 2 + row * 4, 3, 3, "#ffffff")


def down_arrow(c, cx, y):
    c.rect(cx - 3, y, 6, 8, "#fa8116")
    c.polygon([(cx - 8, y + 8), (cx + 8, y + 8), (cx, y + 16)], "#fa8116")


# The guide's four step cards, as (left, top, width, height) on its small
# canvas, and the factor it is enlarged by; the scenes mark the steps with
# these, so that their layout can keep each step whole on screen.
GUIDE_CARDS = ((6, 8, 108, 74), (6, 92, 108, 74), (6, 176, 108, 74), (6, 260, 108, 82))
GUIDE_SCALE = 4


def guide():
    rng = random.Random("guide")
    c = Canvas(120, 350)
    c.gradient(0, 0, 120, 350, "#123a7a", "#00317a", 10)
    cards = [(top, h) for _, top, _, h in GUIDE_CARDS]
    for n, (left, top, w, h) in enumerate(GUIDE_CARDS, start=1):
        c.rect(left, top, w, h, "#f5f9ff")
        c.frame(left, top, w, h, "#00317a")
        step_marker(c, 10, top + 4, n)
        if n < 4:
            down_arrow(c, 60, top + h - 1)
    # Step one: choose an add-on in the app and press the install button.
    top = cards[0][0]
    phone(c, 42, top + 6, 36, 62)
    c.rect(46, top + 13, 28, 16, "#6fa8ff")
    grass_block(c, 60, top + 21, 6)
    for i in range(2):
        c.rect(46, top + 32 + i * 5, 28 - i * 8, 3, "#9aa3ad")
    c.rect(48, top + 48, 24, 9, "#3fae3c")
    c.polygon([(56, top + 50), (64, top + 50), (60, top + 55)], "#ffffff")
    c.ring(60, top + 52, 16, 14, "#fa8116", 0, 360)  # the tap
    # Step two: the download bar fills.
    top = cards[1][0]
    phone(c, 42, top + 6, 36, 62)
    c.rect(46, top + 30, 28, 6, "#9aa3ad")
    c.rect(46, top + 30, 19, 6, "#fa8116")
    c.ring(60, top + 48, 7, 5, "#00317a", 0, 270)
    # Step three: the package goes to the game.
    top = cards[2][0]
    c.rect(22, top + 22, 22, 28, "#ffd76a")
    c.polygon([(36, top + 22), (44, top + 30), (36, top + 30)], "#e0b040")
    for i in range(4):
        c.rect(31, top + 32 + i * 4, 4, 2, "#8a6a20")
    c.rect(52, top + 34, 14, 4, "#00317a")
    c.polygon([(66, top + 29), (74, top + 36), (66, top + 43)], "#00317a")
    grass_block(c, 92, top + 36, 12)
    # Step four: the add-on is active in the game.
    top = cards[3][0]
    inner = Canvas(76, 62)
    world(inner, DAY_SKY, rng, 36, trees=2)
    c.blit(inner, 32, top + 12)
    c.frame(32, top + 12, 76, 62, "#1d1f24")
    c.disc(96, top + 22, 8, "#3fae3c")
    c.line(92, top + 22, 95, top + 25, "#ffffff", 2)
    c.line(95, top + 25, 100, top + 19, "#ffffff", 2)
    return c.scaled(GUIDE_SCALE)


def guide_hint():
    """A double arrow telling the user to drag the guide up and down."""
    c = Canvas(16, 16)
    body = "#f5f9ff"
    c.polygon([(8, 0), (14, 6), (2, 6)], body)
    c.polygon([(2, 10), (14, 10), (8, 16)], body)
    c.rect(6, 6, 4, 4, body)
    return sp.outlined(c, (0, 49, 122, 255)).scaled(4)


# The list of pictures ---------------------------------------------------------

PICTURES = {
    "addon1.png": addon1_main,
    "addon1_shot1.png": addon1_shot1,
    "addon1_shot2.png": addon1_shot2,
    "addon2.png": addon2_main,
    "addon2_shot1.png": addon2_shot1,
    "addon2_shot2.png": addon2_shot2,
    "addon3.png": addon3_main,
    "addon3_shot1.png": addon3_shot1,
    "addon3_shot2.png": addon3_shot2,
    "addon4.png": addon4_main,
    "addon4_shot1.png": addon4_shot1,
    "addon4_shot2.png": addon4_shot2,
    "splash1.png": splash_studio,
    "splash2.png": splash_app,
    "star_empty.png": lambda: star(False),
    "star_filled.png": lambda: star(True),
    "app_icon.png": app_icon,
    "guide.png": guide,
    "guide_hint.png": guide_hint,
}


def all_pictures():
    """(file name, PNG bytes) of every picture under pictures/."""
    return [(name, make().png()) for name, make in PICTURES.items()]
