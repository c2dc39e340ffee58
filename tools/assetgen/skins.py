"""The five player skins, painted into the game's standard 64x64 layout.

A skin is a set of boxes (head, body, two arms, two legs), each unwrapped
into six faces at fixed places of the picture, plus a second, slightly
larger set of boxes at other places (hat, jacket, sleeves, trousers) that
the game draws over the first. Every face of the base boxes is painted fully
opaque; the second layer is transparent except where a character wears
something over its body. Everything else in the picture stays transparent.
"""

import random

from .canvas import Canvas, rgba, shade

# Box origin in the picture and size (width, height, depth) of each part.
BASE_BOXES = {
    "head": (0, 0, 8, 8, 8),
    "body": (16, 16, 8, 12, 4),
    "right_arm": (40, 16, 4, 12, 4),
    "left_arm": (32, 48, 4, 12, 4),
    "right_leg": (0, 16, 4, 12, 4),
    "left_leg": (16, 48, 4, 12, 4),
}

# Origin of the matching second-layer box; its size is that of the base box.
OVERLAY_ORIGINS = {
    "head": (32, 0),
    "body": (16, 32),
    "right_arm": (40, 32),
    "left_arm": (48, 48),
    "right_leg": (0, 32),
    "left_leg": (0, 48),
}

FACES = ("top", "bottom", "right", "front", "left", "back")


def face_rects(u, v, w, h, d):
    """Where the six faces of a w x h x d box at (u, v) lie: name -> (x, y, width, height)."""
    return {
        "top": (u + d, v, w, d),
        "bottom": (u + d + w, v, w, d),
        "right": (u, v + d, d, h),
        "front": (u + d, v + d, w, h),
        "left": (u + d + w, v + d, d, h),
        "back": (u + 2 * d + w, v + d, w, h),
    }


def base_faces(part):
    return face_rects(*BASE_BOXES[part])


def overlay_faces(part):
    _, _, w, h, d = BASE_BOXES[part]
    u, v = OVERLAY_ORIGINS[part]
    return face_rects(u, v, w, h, d)


class SkinPainter:
    """Paints one skin. A character supplies, for each part, a function
    (face, x, y, width, height) -> colour for the base layer and optionally
    one returning a colour or None (transparent) for the second layer."""

    def __init__(self, seed):
        self.canvas = Canvas(64, 64)
        self.rng = random.Random(seed)

    def _grain(self, color):
        c = rgba(color)
        return shade(c, 1.0 + self.rng.uniform(-0.06, 0.06))

    def paint(self, part, base, overlay=None):
        for face, (fx, fy, fw, fh) in base_faces(part).items():
            for y in range(fh):
                for x in range(fw):
                    color = base(face, x, y, fw, fh)
                    if color is None or rgba(color)[3] != 255:
                        raise ValueError(f"{part} {face} ({x},{y}) of the base layer must be opaque")
                    self.canvas.set_exact(fx + x, fy + y, self._grain(color))
        if overlay is None:
            return
        for face, (fx, fy, fw, fh) in overlay_faces(part).items():
            for y in range(fh):
                for x in range(fw):
                    color = overlay(face, x, y, fw, fh)
                    if color is not None:
                        self.canvas.set_exact(fx + x, fy + y, self._grain(color))


# Shared pieces of a humanoid ------------------------------------------------

def head_base(skin, hair, eyes, mouth, beard=None, fringe=2, hair_sides=3):
    """A head with hair on top, back and upper sides and a face in front."""
    def paint(face, x, y, w, h):
        if face == "top":
            return hair
        if face == "bottom":
            return shade(skin, 0.85) if beard is None else beard
        if face == "back":
            return hair if y < 6 else shade(skin, 0.9)
        if face in ("left", "right"):
            if y < hair_sides:
                return hair
            ear = (x == 3 and face == "right") or (x == 4 and face == "left")
            if ear and y in (4, 5):
                return shade(skin, 0.8)
            if beard is not None and y >= 6:
                return beard
            return skin
        # front
        if y < fringe:
            return hair
        if y == 4 and x in (1, 6):
            return "#f4f4f4"
        if y == 4 and x in (2, 5):
            return eyes
        if y == 5 and x in (3, 4):
            return shade(skin, 0.85)
        if beard is not None and y >= 6:
            return beard if not (y == 6 and x in (3, 4)) else mouth
        if y == 6 and 2 <= x <= 5:
            return mouth
        return skin
    return paint


def limb(top_color, bottom_color, split, end=None, end_rows=0):
    """An arm or leg: one colour above row `split`, another below, and an
    optional end colour (hand, boot) on the last rows."""
    def paint(face, x, y, w, h):
        if face == "top":
            return top_color
        if face == "bottom":
            return end or bottom_color
        if end is not None and y >= h - end_rows:
            return end
        return top_color if y < split else bottom_color
    return paint


# The five characters ----------------------------------------------------------

def knight():
    p = SkinPainter("knight")
    skin, hair, steel, dark = "#d9a27e", "#5a3a1e", "#a7adb5", "#3b3f46"
    tabard, gold = "#a3202c", "#e8c040"
    p.paint("head", head_base(skin, hair, "#2b5fa8", "#8a4a3a"), knight_helmet(steel, dark))

    def body(face, x, y, w, h):
        if face in ("front", "back"):
            if y == 8:
                return "#5a3a1e"  # belt
            return steel if (x + y) % 2 else shade(steel, 0.85)
        return steel if (x + y) % 2 else shade(steel, 0.85)

    def tabard_overlay(face, x, y, w, h):
        if face in ("front", "back") and y < 11 and 1 <= x <= 6:
            if x in (3, 4) and 1 <= y <= 9 or y == 3 and 2 <= x <= 5:
                return gold
            return tabard
        return None

    p.paint("body", body, tabard_overlay)
    arm = limb(steel, steel, 12, end=dark, end_rows=3)
    pauldron = lambda face, x, y, w, h: (shade(steel, 1.15) if face != "bottom" and y < 3 else None)
    p.paint("right_arm", arm, pauldron)
    p.paint("left_arm", arm, pauldron)
    leg = limb(shade(steel, 0.9), shade(steel, 0.9), 12, end=dark, end_rows=3)
    p.paint("right_leg", leg)
    p.paint("left_leg", leg)
    return p.canvas


def knight_helmet(steel, dark):
    def paint(face, x, y, w, h):
        if face == "bottom":
            return None
        if face == "front":
            if y == 3 and x not in (3, 4):
                return dark  # the visor slit
            if y >= 5 and 2 <= x <= 5:
                return None  # the lower face shows
            return steel if x not in (3, 4) or y < 3 else shade(steel, 1.2)
        if face == "top":
            return shade(steel, 1.15) if x in (3, 4) else steel
        return steel
    return paint


def explorer():
    p = SkinPainter("explorer")
    skin, hair = "#c98e62", "#3d2514"
    khaki, brown, tan = "#b59a62", "#6b4423", "#d8c08a"
    p.paint("head", head_base(skin, hair, "#3e7a3a", "#7a3e2e"), explorer_hat(tan, brown))

    def body(face, x, y, w, h):
        if face == "front":
            if y == 9:
                return brown  # belt
            if x in (1, 6) and y in (2, 3):
                return shade(khaki, 0.8)  # pockets
            if x in (3, 4) and y < 2:
                return skin  # open collar
            return khaki
        return brown if y == 9 and face != "top" and face != "bottom" else khaki

    def backpack(face, x, y, w, h):
        if face == "back" and 1 <= x <= 6 and 1 <= y <= 9:
            return brown if y > 1 else shade(brown, 1.2)
        if face == "front" and x in (1, 6) and y <= 8:
            return shade(brown, 0.8)  # straps
        return None

    p.paint("body", body, backpack)
    arm = limb(khaki, skin, 5)
    p.paint("right_arm", arm)
    p.paint("left_arm", arm)
    leg = limb(shade(khaki, 0.85), shade(khaki, 0.85), 12, end=brown, end_rows=3)
    p.paint("right_leg", leg)
    p.paint("left_leg", leg)
    return p.canvas


def explorer_hat(tan, band):
    def paint(face, x, y, w, h):
        if face == "top":
            return tan
        if face == "bottom":
            return None
        if y < 2:
            return tan
        if y == 2:
            return band
        return None
    return paint


def miner():
    p = SkinPainter("miner")
    skin, hair, beard = "#e0ac82", "#2a1a10", "#3a2616"
    shirt, overalls, boots = "#d9702a", "#2f4f8f", "#2a2a2a"
    p.paint("head", head_base(skin, hair, "#4a3020", "#6a2a20", beard=beard), miner_helmet())

    def body(face, x, y, w, h):
        if face == "front":
            if y < 4 and x in (1, 6):
                return overalls  # straps
            return shirt if y < 4 else overalls
        if face == "back":
            return shirt if y < 4 and x not in (1, 6) else overalls
        return shirt if y < 4 else overalls

    def vest(face, x, y, w, h):
        if face in ("front", "back", "left", "right") and y in (6, 7):
            return "#e8e84a"  # reflective band
        return None

    p.paint("body", body, vest)
    arm = limb(shirt, shirt, 12, end=shade(skin, 0.9), end_rows=2)
    p.paint("right_arm", arm)
    p.paint("left_arm", arm)
    leg = limb(overalls, overalls, 12, end=boots, end_rows=2)
    p.paint("right_leg", leg)
    p.paint("left_leg", leg)
    return p.canvas


def miner_helmet():
    yellow, lamp = "#f2c12e", "#fff6a0"

    def paint(face, x, y, w, h):
        if face == "bottom":
            return None
        if face == "top":
            return yellow
        if face == "front" and y == 1 and x in (3, 4):
            return lamp
        if face == "front" and y == 0 and x in (3, 4):
            return "#9a9a9a"
        return yellow if y < 3 else None
    return paint


def mage():
    p = SkinPainter("mage")
    skin, beard = "#eec7a4", "#e6e6ea"
    robe, trim, star = "#4b2a8c", "#e3b341", "#bfe3ff"
    p.paint("head", head_base(skin, beard, "#5fb0ff", "#b98a80", beard=beard, fringe=1, hair_sides=2),
            mage_hood(robe, trim))

    def body(face, x, y, w, h):
        if face == "front":
            if x in (3, 4):
                return beard if y < 4 else trim
            if (x, y) in ((1, 7), (6, 3), (2, 10)):
                return star
            return robe
        if face == "back" and (x, y) in ((2, 3), (5, 8)):
            return star
        return robe

    def sash(face, x, y, w, h):
        if face != "top" and face != "bottom" and y == 6:
            return trim
        return None

    p.paint("body", body, sash)
    arm = limb(robe, robe, 12, end=skin, end_rows=2)
    cuff = lambda face, x, y, w, h: (trim if face not in ("top", "bottom") and y == 9 else None)
    p.paint("right_arm", arm, cuff)
    p.paint("left_arm", arm, cuff)
    leg = limb(robe, robe, 12, end=shade(robe, 0.6), end_rows=1)
    p.paint("right_leg", leg)
    p.paint("left_leg", leg)
    return p.canvas


def mage_hood(robe, trim):
    def paint(face, x, y, w, h):
        if face == "bottom":
            return None
        if face == "front":
            if y == 0 or x in (0, 7):
                return trim if y == 0 else robe
            return None
        return robe
    return paint


def robot():
    p = SkinPainter("robot")
    metal, darkm, glow, rivet = "#8d96a3", "#4c5460", "#38e8ff", "#c9d0d8"

    def head(face, x, y, w, h):
        if face == "front":
            if y in (3, 4) and 1 <= x <= 6:
                return glow if x in (2, 5) else "#10161e"
            if y == 6 and 2 <= x <= 5:
                return darkm if x % 2 else rivet  # grille
            if (x, y) in ((0, 0), (7, 0), (0, 7), (7, 7)):
                return rivet
            return metal
        if face in ("left", "right") and 3 <= y <= 5 and 3 <= x <= 5:
            return darkm  # ear bolts
        return metal if face != "bottom" else darkm

    def antenna(face, x, y, w, h):
        if face == "top" and x in (3, 4) and y in (3, 4):
            return "#e03030"
        return None

    p.paint("head", head, antenna)

    def body(face, x, y, w, h):
        if face == "front":
            if 2 <= y <= 5 and 1 <= x <= 6:
                if y == 3 and x in (2, 4, 6):
                    return ("#ff4a4a", "#4aff6a", "#4a8aff")[(x - 2) // 2]
                return "#1a222c"  # chest panel
            if y == 8:
                return darkm
            return metal
        if face == "back" and 2 <= y <= 8 and x in (2, 5):
            return darkm  # vents
        return metal

    p.paint("body", body)

    def arm(face, x, y, w, h):
        if face in ("top", "bottom"):
            return darkm
        if y in (4, 8):
            return darkm  # joints
        return metal if y < 10 else shade(metal, 0.75)

    shoulder = lambda face, x, y, w, h: (rivet if face != "bottom" and y < 2 else None)
    p.paint("right_arm", arm, shoulder)
    p.paint("left_arm", arm, shoulder)

    def leg(face, x, y, w, h):
        if face in ("top", "bottom"):
            return darkm
        if y == 6:
            return darkm
        return metal if y < 10 else "#2e343c"

    p.paint("right_leg", leg)
    p.paint("left_leg", leg)
    return p.canvas


CHARACTERS = (knight, explorer, miner, mage, robot)


def all_skins():
    """(file name, PNG bytes) of the five skins, in catalogue order."""
    return [(f"quellmarjavaskin{i}.png", make().png()) for i, make in enumerate(CHARACTERS, start=1)]
