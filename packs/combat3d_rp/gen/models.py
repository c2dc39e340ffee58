"""The five weapons' shapes: boxes in model pixels (16 to a block), with the
grip at the origin and the weapon pointing up (+y). make.py turns them into
.geo.json geometry and the matching box-mapped texture, so that the two can
never disagree."""

# Materials: base colour of each box's faces.
WOOD = "#6b4a2b"
DARK_WOOD = "#4a321c"
LEATHER = "#5a3a22"
IRON = "#b9bfc8"
DARK_IRON = "#7d848f"
EDGE = "#e6eaf0"
GOLD = "#d4a83a"
FLINT = "#3d3f44"

# name -> [(origin [x, y, z], size [w, h, d], colour)]
MODELS = {
    "dagger": [
        ([-1, -4, -1], [2, 1, 2], GOLD),           # pommel
        ([-0.5, -3, -0.5], [1, 5, 1], LEATHER),     # grip
        ([-2, 2, -1], [4, 1, 2], GOLD),            # guard
        ([-1, 3, -0.5], [2, 7, 1], IRON),          # blade
        ([-0.5, 10, -0.5], [1, 2, 1], EDGE),       # point
    ],
    "long_sword": [
        ([-1, -6, -1], [2, 2, 2], DARK_IRON),      # pommel
        ([-0.5, -4, -0.5], [1, 7, 1], LEATHER),     # two-hand grip
        ([-4, 3, -1], [8, 1, 2], DARK_IRON),       # cross guard
        ([-1, 4, -0.5], [2, 18, 1], IRON),         # blade
        ([-0.5, 4, -1], [1, 16, 2], EDGE),         # fuller and edge
        ([-0.5, 22, -0.5], [1, 2, 1], EDGE),       # point
    ],
    "battle_axe": [
        ([-0.5, -7, -0.5], [1, 24, 1], WOOD),       # haft
        ([-1, -8, -1], [2, 1, 2], DARK_IRON),      # butt cap
        ([-1, 11, -1], [2, 6, 2], DARK_IRON),      # socket
        ([1, 10, -0.5], [3, 8, 1], IRON),          # cheek of the blade
        ([4, 8, -0.5], [2, 12, 1], EDGE),          # bearded edge
        ([-4, 12, -0.5], [3, 3, 1], DARK_IRON),    # back spike
    ],
    "spear": [
        ([-0.5, -10, -0.5], [1, 32, 1], WOOD),      # shaft
        ([-1, -11, -1], [2, 2, 2], DARK_IRON),     # ferrule
        ([-1, 21, -1], [2, 2, 2], DARK_IRON),      # socket
        ([-1.5, 23, -0.5], [3, 5, 1], FLINT),      # leaf head
        ([-0.5, 28, -0.5], [1, 3, 1], EDGE),       # point
    ],
    "war_hammer": [
        ([-0.5, -5, -0.5], [1, 22, 1], DARK_WOOD),  # haft
        ([-1, -5, -1], [2, 6, 2], LEATHER),        # grip wrap
        ([-4, 16, -2], [8, 5, 4], DARK_IRON),      # head
        ([-5, 17, -1.5], [1, 3, 3], IRON),         # striking face
        ([4, 17, -1.5], [1, 3, 3], IRON),          # striking face
        ([-1, 21, -1], [2, 2, 2], DARK_IRON),      # top spike
    ],
}
