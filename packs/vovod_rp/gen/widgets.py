"""The computer edition's interface widgets, drawn at the game's own texture
sizes: bevelled grey buttons, dark sunken slots, light-grey panels with a
black rounded outline, the dark hotbar and the grey slider knob.

Every function returns a Canvas of exactly the size it is given, so the
picture fits the slot the game reserves for the texture it replaces.
"""

from assetgen.canvas import Canvas

# The computer edition's interface palette.
OUTLINE = "#000000"
PANEL = "#c6c6c6"
PANEL_LIGHT = "#ffffff"
PANEL_SHADOW = "#555555"
SLOT = "#8b8b8b"
SLOT_DARK = "#373737"
SLOT_LIGHT = "#ffffff"
BUTTON = "#6f6f6f"
BUTTON_LIGHT = "#a9a9a9"
BUTTON_DARK = "#3a3a3a"
HOVER = "#7e88bf"
HOVER_LIGHT = "#bcc4f2"
HOVER_DARK = "#3f4670"
PRESSED = "#565656"
HOTBAR_FRAME = "#1c1c1c"
HOTBAR_RIM = "#8b8b8b"
HOTBAR_CELL = "#3a3a3ac0"
SELECTION = "#f0f0f0"
TRACK = "#000000"
TRACK_FACE = "#303030"

BUTTON_STATES = {
    "default": (BUTTON, BUTTON_LIGHT, BUTTON_DARK),
    "hover": (HOVER, HOVER_LIGHT, HOVER_DARK),
    # Pressed: the bevel turns inwards, as a key pushed down.
    "pressed": (PRESSED, BUTTON_DARK, BUTTON_LIGHT),
    "dark": ("#4a4a4a", "#7a7a7a", "#262626"),
    "dark_hover": ("#5b6392", "#9aa3d8", "#30365a"),
    "dark_pressed": ("#3c3c3c", "#262626", "#6a6a6a"),
}


def bevelled(width, height, face, light, dark, border=1):
    """A box with light top-left and dark bottom-right edges of `border` px."""
    c = Canvas(width, height)
    c.rect(0, 0, width, height, face)
    c.rect(0, 0, width, border, light)
    c.rect(0, 0, border, height, light)
    c.rect(0, height - border, width, border, dark)
    c.rect(width - border, 0, border, height, dark)
    # The two mixed corners take the face colour, as the edition draws them.
    c.rect(width - border, 0, border, border, face)
    c.rect(0, height - border, border, border, face)
    return c


def button(width, height, state, outline=False):
    """A button face; with `outline`, a black frame around the bevel."""
    face, light, dark = BUTTON_STATES[state]
    if not outline:
        return bevelled(width, height, face, light, dark)
    c = Canvas(width, height)
    c.rect(0, 0, width, height, OUTLINE)
    c.blit(bevelled(width - 2, height - 2, face, light, dark), 1, 1)
    return c


def slot(width, height, border=1):
    """A sunken slot: dark top-left, white bottom-right, grey inside."""
    return bevelled(width, height, SLOT, SLOT_DARK, SLOT_LIGHT, border)


def inset_frame(width, height):
    """Only the sunken rim of a slot, transparent inside."""
    c = slot(width, height)
    for y in range(1, height - 1):
        for x in range(1, width - 1):
            c.set_exact(x, y, (0, 0, 0, 0))
    return c


def panel(width, height, round_bottom=True):
    """A container window: black rounded outline, white and dark bevel,
    light-grey face. Without `round_bottom` the lower edge stays open, for
    a panel that continues into the one below it."""
    c = Canvas(width, height)
    bottom = height if round_bottom else height + 4
    c.rect(2, 0, width - 4, bottom, OUTLINE)
    c.rect(0, 2, width, bottom - 4, OUTLINE)
    c.rect(1, 1, width - 2, bottom - 2, OUTLINE)
    c.rect(2, 1, width - 4, bottom - 2, PANEL_LIGHT)
    c.rect(1, 2, width - 2, bottom - 4, PANEL_LIGHT)
    c.rect(3, bottom - 3, width - 4, 2, PANEL_SHADOW)
    c.rect(width - 3, 3, 2, bottom - 4, PANEL_SHADOW)
    c.rect(3, 3, width - 6, bottom - 6, PANEL)
    c.rect(width - 3, 2, 1, 1, PANEL)
    c.rect(2, bottom - 3, 1, 1, PANEL)
    if not round_bottom:
        c.rect(1, height - 3, width - 2, 3, PANEL)
        c.rect(0, height - 3, 1, 3, OUTLINE)
        c.rect(width - 1, height - 3, 1, 3, OUTLINE)
        c.rect(1, height - 3, 2, 3, PANEL_LIGHT)
        c.rect(width - 3, height - 3, 2, 3, PANEL_SHADOW)
    return c


def hotbar_cell(width=20, height=22):
    """One cell of the hotbar strip: the dark frame above and below, a grey
    rim and a translucent dark inside through which the world shows."""
    c = Canvas(width, height)
    c.rect(0, 0, width, height, HOTBAR_FRAME)
    c.frame(0, 1, width, height - 2, HOTBAR_RIM)
    c.rect(1, 2, width - 2, height - 4, (0, 0, 0, 0))
    for y in range(2, height - 2):
        for x in range(1, width - 1):
            c.set_exact(x, y, HOTBAR_CELL)
    return c


def hotbar_cap(height=22):
    c = Canvas(1, height)
    c.rect(0, 0, 1, height, HOTBAR_FRAME)
    return c


def selection_frame(width, height, thickness, inner_alpha=0):
    """The frame around the chosen slot: black outside, light inside,
    transparent (or faintly lit) in the middle."""
    c = Canvas(width, height)
    c.frame(0, 0, width, height, OUTLINE)
    c.frame(1, 1, width - 2, height - 2, SELECTION, thickness)
    if inner_alpha:
        inset = 1 + thickness
        for y in range(inset, height - inset):
            for x in range(inset, width - inset):
                c.set_exact(x, y, (255, 255, 255, inner_alpha))
    return c


def slot_highlight(width, height):
    """The hover light over a slot: white and translucent, as the edition
    brightens the slot under the pointer."""
    c = Canvas(width, height)
    c.rect(0, 0, width, height, (255, 255, 255, 128))
    return c


def track(width, height, filled=False):
    """A slider or scroll track: black rim, dark inside (grey when filled)."""
    c = Canvas(width, height)
    c.rect(0, 0, width, height, TRACK)
    if width > 2 and height > 2:
        c.rect(1, 1, width - 2, height - 2, "#8b8b8b" if filled else TRACK_FACE)
    return c


def knob(width, height, hover=False):
    """The slider knob and scroll handle: a small grey button."""
    face, light, dark = BUTTON_STATES["hover" if hover else "default"]
    c = Canvas(width, height)
    c.rect(0, 0, width, height, OUTLINE)
    if width > 2 and height > 2:
        c.blit(bevelled(width - 2, height - 2, face, light, dark), 1, 1)
    return c


def handle(width, height):
    """A scroll handle with no room for an outline: bevel only."""
    return bevelled(width, height, "#c0c0c0", "#ffffff", "#808080")


def toggle(width, height, on, hover=False, track_top=0):
    """An on/off switch drawn as the edition's slider: a dark track with a
    knob at the left (off) or right (on); on, the track turns green."""
    c = Canvas(width, height)
    body = track(width, height - track_top)
    if on:
        body.rect(1, 1, width - 2, height - track_top - 2, "#3f7a2a")
    c.blit(body, 0, track_top)
    knob_w = max(6, width // 3)
    x = width - knob_w if on else 0
    c.blit(knob(knob_w, height, hover), x, 0)
    return c


def checkbox(size, checked, hover=False):
    """A sunken white-rimmed box; checked, it holds a dark tick."""
    c = slot(size, size)
    if hover:
        c.rect(1, 1, size - 2, size - 2, "#a0a0a0")
    if checked:
        tick = [(2, 5), (3, 6), (4, 7), (5, 6), (6, 5), (7, 4), (7, 3)]
        scale = size / 10
        for x, y in tick:
            c.rect(int(x * scale), int(y * scale), max(1, int(scale)), max(1, int(scale)), "#1e1e1e")
            c.rect(int(x * scale), int((y - 1) * scale), max(1, int(scale)), max(1, int(scale)), "#1e1e1e")
    return c


def flat(width, height, colour):
    c = Canvas(width, height)
    c.rect(0, 0, width, height, colour)
    return c


def dirt_tile(width, height):
    """The edition's darkened menu background: a dim earth tile."""
    c = Canvas(width, height)
    shades = ("#2b2119", "#33281e", "#3a2e22", "#241c15")
    for y in range(height):
        for x in range(width):
            c.set_exact(x, y, shades[(x * 7 + y * 13 + (x * y) % 5) % len(shades)])
    return c


def icon():
    """The pack icon: a grey button over a row of slots on a panel."""
    c = panel(32, 32)
    c.blit(button(24, 8, "default", outline=True), 4, 5)
    for i in range(3):
        c.blit(slot(8, 8), 4 + i * 8, 17)
    return c.scaled(4)
