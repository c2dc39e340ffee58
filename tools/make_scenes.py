#!/usr/bin/env python3
"""Writes the app's scene files (scenes/*.json) and the scene list.

The scenes are data; this script is their source, so that the layout of
every screen can be read and changed in one place. Run it after a change:

    python3 tools/make_scenes.py            # writes scenes/
    python3 tools/make_scenes.py --check    # fails when scenes/ is not what this script makes

Coordinates are canvas units (540 x 960), relative to the parent's centre,
with y pointing up.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen.pictures import GUIDE_CARDS, GUIDE_SCALE  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "scenes")
CANVAS_HEIGHT = 960
# The banner's strip along the top of the canvas, where BackAds lies.
BANNER_HEIGHT = 84

# Theme: the catalogue's colours are applied at run time by SetGameName; the
# scene gives the same colours so that a screen looks right before it runs.
BUTTON = "#00317a"
TITLE = "#fa8116"
BUTTON_TEXT = "#f5f9ff"
BACKGROUND = "#0d1a33"
CARD = "#172a52"
MUTED = "#b8c4d9"
DIM = "#000000b3"


# --- building blocks ---------------------------------------------------------

def obj(name, x=0, y=0, w=100, h=100, comps=None, children=None, active=True, stretch=False):
    o = {"name": name, "rect": {"x": x, "y": y, "w": w, "h": h}}
    if stretch:
        o["rect"]["stretch"] = True
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def image(color="#ffffff", sprite=None, radius=0, fill=None, raycast=True, aspect=False):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = sprite
    if radius:
        fields["cornerRadius"] = radius
    if fill:
        fields["fillMethod"] = fill
        fields["fillAmount"] = 0.0
    if not raycast:
        fields["raycastTarget"] = False
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def raw(texture, draw_as="picture"):
    return {"type": "RawImage", "fields": {"texture": texture, "drawAs": draw_as}}


def text(content, size=28, color=BUTTON_TEXT, bold=False, align="center"):
    return {"type": "Text", "fields": {"text": content, "fontSize": size, "color": color, "bold": bold,
                                        "alignment": align, "raycastTarget": False}}


def label(english, russian, spanish, portuguese, arabic):
    return {"type": "LocalizedLabel", "fields": {"english": english, "russian": russian, "spanish": spanish,
                                                 "portuguese": portuguese, "arabic": arabic}}


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def button(*bindings):
    return {"type": "Button", "onClick": list(bindings)}


def call(target, type_name, op, arg=None):
    b = {"target": target, "type": type_name, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def set_active(target, value):
    return {"target": target, "op": "SetActive", "arg": value}


# Localised labels used on several screens.
L_BACK = ("Back", "Назад", "Atrás", "Voltar", "رجوع")
L_DOWNLOAD = ("Download", "Скачать", "Descargar", "Baixar", "تنزيل")
L_HOME = ("Home", "Главная", "Inicio", "Início", "الرئيسية")
L_INSTALL_GAME = ("Install into Minecraft", "Установить в Minecraft", "Instalar en Minecraft",
                  "Instalar no Minecraft", "التثبيت في Minecraft")
L_CLOSE = ("Close", "Закрыть", "Cerrar", "Fechar", "إغلاق")
L_RATE_IN_STORE = ("Rate in store", "Оценить в магазине", "Calificar en la tienda", "Avaliar na loja",
                   "التقييم في المتجر")


# On every screen's canvas: the rows are laid out left to right here and
# turned at run time when the device language reads right to left.
RIGHT_TO_LEFT = {"type": "RightToLeftLayout"}


class Theme:
    """Collects the objects that SetGameName colours on a screen."""

    def __init__(self):
        self.buttons = []
        self.button_texts = []
        self.titles = []
        self.title_objects = []

    def game_name(self, loading=None):
        fields = {"buttons": self.buttons, "buttonsText": self.button_texts, "Title": self.titles,
                  "Title1": self.title_objects}
        if loading:
            fields["Loading"] = loading
        return {"type": "SetGameName", "fields": fields}


def menu_button(theme, path, name, y, caption, bindings, w=420, h=84, x=0, size=30, active=True):
    """A rounded button in the theme's colour with a localised caption."""
    theme.buttons.append(f"{path}/{name}")
    theme.button_texts.append(f"{path}/{name}/Label")
    return obj(name, x, y, w, h, comps=[image(BUTTON, radius=h / 2 - 8), button(*bindings)], active=active,
               children=[obj("Label", 0, 0, w - 30, h - 10, comps=[text(caption[0], size, BUTTON_TEXT, True),
                                                                   label(*caption)])])


def heading(theme, path, name, y, caption, size=40, w=500, h=70):
    theme.titles.append(f"{path}/{name}")
    localised = isinstance(caption, tuple)
    comps = [text(caption[0] if localised else caption, size, TITLE, True)]
    if localised:
        comps.append(label(*caption))
    return obj(name, 0, y, w, h, comps=comps)


def back_button(theme, path, bindings, y=-420):
    return menu_button(theme, path, "Back", y, L_BACK, bindings, w=220, h=70, x=-150, size=26)


def star_row(theme, popup, closer):
    """The rate popup's row of stars: an empty star of each rank calls the
    first-choice handler of Stars, the filled star laid over it the handler
    of starsactive; the close and store buttons call `closer` (CloseRat or
    CloseRatImage) on the popup."""
    stars = f"{popup}/Stars"
    children = []
    for n in range(1, 6):
        x = -160 + (n - 1) * 80
        handler = ["Close1", "Close2", "Close3", "Market1", "Market2"][n - 1]
        active_handler = ["Close11", "Close22", "Close33", "Market11", "Market22"][n - 1]
        children.append(obj(f"Star{n}", x, 20, 72, 72, comps=[
            image("#ffffff", sprite="pictures/star_empty.png", aspect=True),
            button(call(stars, "Stars", handler))]))
        # The filled stars and the two buttons start hidden, so that the
        # popup's first frame already shows the empty row.
        children.append(obj(f"Star{n}Filled", x, 20, 72, 72, active=False, comps=[
            image("#ffffff", sprite="pictures/star_filled.png", aspect=True),
            button(call(stars, "starsactive", active_handler))]))
    refs = {f"button{n}": f"{stars}/Star{n}" for n in range(1, 6)}
    refs.update({f"button{n}{n}": f"{stars}/Star{n}Filled" for n in range(1, 6)})
    refs.update({"close": f"{stars}/Close", "market": f"{stars}/Market"})
    children.append(menu_button(theme, stars, "Close", -90, L_CLOSE, [call(popup, closer, "CloseRate")], w=300,
                                h=70, size=26, active=False))
    children.append(menu_button(theme, stars, "Market", -90, L_RATE_IN_STORE, [call(popup, closer, "Open")],
                                w=300, h=70, size=26, active=False))
    return obj("Stars", 0, -40, 440, 260, comps=[comp("Stars", **refs), comp("starsactive", **refs)],
               children=children)


def dismiss_button(popup, closer):
    """The popup's corner control that closes it whatever the rating."""
    return obj("Dismiss", 205, 165, 56, 56, comps=[image("#ffffff00"), button(call(popup, closer, "CloseRate"))],
               children=[obj("X", 0, 0, 56, 56, comps=[text("✕", 30, MUTED)])])


def background():
    return image(BACKGROUND)


# --- the hand-off card and its list of worlds ---------------------------------

L_OPEN_GAME = ("Open Minecraft", "Открыть Minecraft", "Abrir Minecraft", "Abrir o Minecraft", "افتح Minecraft")
L_OPEN_FOLDER = ("Open the folder", "Открыть папку", "Abrir la carpeta", "Abrir a pasta", "افتح المجلد")
L_COPY_PATH = ("Copy the path", "Скопировать путь", "Copiar la ruta", "Copiar o caminho", "انسخ المسار")
L_CHOOSE_WORLD = ("Choose a world", "Выберите мир", "Elige un mundo", "Escolha um mundo", "اختر عالمًا")
L_MORE_WORLDS = ("More worlds", "Другие миры", "Más mundos", "Mais mundos", "عوالم أخرى")
L_NO_WORLDS = ("There are no worlds yet. Create one in Minecraft, then come back here.",
               "Миров пока нет. Создайте мир в Minecraft и вернитесь сюда.",
               "Todavía no hay mundos. Crea uno en Minecraft y vuelve aquí.",
               "Ainda não há mundos. Crie um no Minecraft e volte aqui.",
               "لا توجد عوالم بعد. أنشئ عالمًا في Minecraft ثم عد إلى هنا.")
PACK_ROWS = 3
WORLD_ROWS = 4
# The card's text: the size of the screens' body text and up.
CARD_TEXT = 24


def handoff_card(t, parent):
    """The card an install button's press shows over its screen, and the list
    of the game's worlds it opens, with the HandOffCard that fills them.
    `parent` is the path of the object the card is put in."""
    holder = f"{parent}/HandOff"
    card = f"{holder}/Card"
    panel = f"{card}/Panel"
    t.titles.append(f"{panel}/Title")
    rows = []
    for n in range(1, PACK_ROWS + 1):
        rows.append(obj(f"Pack{n}", 0, 270 - (n - 1) * 85, 460, 80, children=[
            obj("Icon", -188, 0, 72, 72, comps=[image("#ffffff", sprite="pictures/app_icon.png", radius=8, aspect=True,
                                                      raycast=False)]),
            obj("Name", 42, 17, 360, 38, comps=[text("", 26, BUTTON_TEXT, True, "left")]),
            obj("Detail", 42, -20, 360, 34, comps=[text("", CARD_TEXT, MUTED, False, "left")]),
        ]))
    # The next step's label says which step it is; the component sets it.
    t.buttons.append(f"{panel}/TurnOn")
    t.button_texts.append(f"{panel}/TurnOn/Label")
    turn_on = obj("TurnOn", 0, -125, 420, 66, active=False, comps=[
        image(BUTTON, radius=25), button(call(holder, "HandOffCard", "TurnOn"))], children=[
        obj("Label", 0, 0, 390, 56, comps=[text("", 26, BUTTON_TEXT, True)])])
    buttons = [
        turn_on,
        menu_button(t, panel, "OpenGame", -201, L_OPEN_GAME, [call(holder, "HandOffCard", "OpenGame")], w=420, h=66,
                    size=26, active=False),
        menu_button(t, panel, "OpenFolder", -277, L_OPEN_FOLDER, [call(holder, "HandOffCard", "OpenFolder")], w=420,
                    h=66, size=26, active=False),
        menu_button(t, panel, "CopyPath", -353, L_COPY_PATH, [call(holder, "HandOffCard", "CopyPath")], w=420, h=66,
                    size=26, active=False),
    ]
    card_obj = obj("Card", 0, 0, 540, 960, stretch=True, active=False, comps=[image(DIM)], children=[
        obj("Panel", 0, -30, 500, 800, comps=[image(CARD, radius=28)], children=[
            obj("Title", 0, 350, 460, 54, comps=[text("", 30, TITLE, True)]),
            *rows,
            obj("Message", 0, -10, 460, 120, comps=[text("", CARD_TEXT, BUTTON_TEXT, False, "left")]),
            *buttons,
            menu_button(t, panel, "Close", -355, L_CLOSE, [call(holder, "HandOffCard", "Close")], w=220, h=56,
                        size=24),
        ])])

    worlds = f"{holder}/Worlds"
    wpanel = f"{worlds}/Panel"
    t.titles.append(f"{wpanel}/Title")
    world_rows = []
    for n in range(1, WORLD_ROWS + 1):
        t.buttons.append(f"{wpanel}/World{n}")
        world_rows.append(obj(f"World{n}", 0, 250 - (n - 1) * 120, 460, 108, comps=[
            image(BUTTON, radius=16), button(call(holder, "HandOffCard", "PickWorld", n))], children=[
            obj("Icon", -160, 0, 120, 68, comps=[image("#ffffff", radius=6, aspect=True, raycast=False)]),
            obj("Name", 70, 18, 300, 40, comps=[text("", 26, BUTTON_TEXT, True, "left")]),
            obj("Played", 70, -22, 300, 34, comps=[text("", CARD_TEXT, MUTED, False, "left")]),
        ]))
    worlds_obj = obj("Worlds", 0, 0, 540, 960, stretch=True, active=False, comps=[image(DIM)], children=[
        obj("Panel", 0, -30, 500, 800, comps=[image(CARD, radius=28)], children=[
            obj("Title", 0, 350, 460, 54, comps=[text(L_CHOOSE_WORLD[0], 30, TITLE, True), label(*L_CHOOSE_WORLD)]),
            *world_rows,
            obj("NoWorlds", 0, 130, 440, 200, active=False, comps=[text(L_NO_WORLDS[0], CARD_TEXT, BUTTON_TEXT),
                                                                    label(*L_NO_WORLDS)]),
            menu_button(t, wpanel, "More", -225, L_MORE_WORLDS, [call(holder, "HandOffCard", "MoreWorlds")], w=300,
                        h=60, size=24, active=False),
            menu_button(t, wpanel, "Back", -355, L_BACK, [call(holder, "HandOffCard", "CloseWorlds")], w=220, h=56,
                        size=24),
        ])])

    fields = {
        "card": card, "title": f"{panel}/Title", "message": f"{panel}/Message",
        "packRows": [f"{panel}/Pack{n}" for n in range(1, PACK_ROWS + 1)],
        "packIcons": [f"{panel}/Pack{n}/Icon" for n in range(1, PACK_ROWS + 1)],
        "packNames": [f"{panel}/Pack{n}/Name" for n in range(1, PACK_ROWS + 1)],
        "packDetails": [f"{panel}/Pack{n}/Detail" for n in range(1, PACK_ROWS + 1)],
        "turnOn": f"{panel}/TurnOn", "turnOnLabel": f"{panel}/TurnOn/Label", "openGame": f"{panel}/OpenGame",
        "openFolder": f"{panel}/OpenFolder", "copyPath": f"{panel}/CopyPath", "gap": 8,
        "worldList": worlds,
        "worldRows": [f"{wpanel}/World{n}" for n in range(1, WORLD_ROWS + 1)],
        "worldIcons": [f"{wpanel}/World{n}/Icon" for n in range(1, WORLD_ROWS + 1)],
        "worldNames": [f"{wpanel}/World{n}/Name" for n in range(1, WORLD_ROWS + 1)],
        "worldPlayed": [f"{wpanel}/World{n}/Played" for n in range(1, WORLD_ROWS + 1)],
        "noWorlds": f"{wpanel}/NoWorlds", "moreWorlds": f"{wpanel}/More",
    }
    return obj("HandOff", 0, 0, 540, 960, stretch=True, comps=[comp("HandOffCard", **fields)],
               children=[card_obj, worlds_obj])


# --- scene 0 and 1: the splashes ---------------------------------------------

def splash_scene(component, logo, title, subtitle):
    theme = Theme()
    canvas = obj("Canvas", 0, 0, 540, 960, stretch=True, comps=[background()], children=[
        obj("Logo", 0, 90, 320, 320, comps=[image("#ffffff", sprite=logo, aspect=True)]),
        heading(theme, "Canvas", "Title", -130, title, size=44),
        obj("Subtitle", 0, -190, 480, 50, comps=[text(subtitle[0], 26, MUTED), label(*subtitle)]),
    ])
    canvas["components"].append(theme.game_name())
    canvas["components"].append(RIGHT_TO_LEFT)
    return {"objects": [canvas, obj("SplashRunner", comps=[comp(component)])]}


# --- scene 2: the main scene -------------------------------------------------

ADDONS = [
    ("VO VOD", "pictures/addon1.png"),
    ("Dede Vevuvo Rodaz[UR]", "pictures/addon2.png"),
    ("Zida Ridora Zeviv[IV]", "pictures/addon3.png"),
    ("3V Ororuz Avevu", "pictures/addon4.png"),
]


def main_scene():
    t = Theme()
    P = "Canvas"
    controller = "Controller"
    panels = {}

    # s1: loading
    panels["s1"] = obj("s1", 0, 0, 540, 960, stretch=True, children=[
        obj("Logo", 0, 150, 300, 300, comps=[image("#ffffff", sprite="pictures/splash2.png", aspect=True)]),
        heading(t, f"{P}/s1", "Title", -60, ("Java Edition Add-ons", "Аддоны Java Edition",
                                              "Complementos Java Edition", "Complementos Java Edition",
                                              "إضافات Java Edition")),
        obj("LoadingPicture", 0, -170, 120, 120, comps=[image(BUTTON_TEXT, sprite="pictures/app_icon.png",
                                                              aspect=True)]),
        obj("LoadingText", 0, -270, 300, 60, comps=[text("Loading...", 34, BUTTON_TEXT, True)]),
        obj("Status", 0, -420, 500, 40, comps=[text("", 20, MUTED)]),
    ])

    # s2: home, with the rate popup that its carrier shows after half a second
    s2 = f"{P}/s2"
    rat_popup = obj("RatPopup", 0, 0, 480, 400, active=False, comps=[
        image(CARD, radius=28), comp("CloseRatImage", rat=f"{s2}/RatPopup")], children=[
        heading(t, f"{s2}/RatPopup", "Question", 120, ("Do you like the app?", "Вам нравится приложение?",
                                                        "¿Te gusta la aplicación?", "Você gosta do app?",
                                                        "هل أعجبك التطبيق؟"), size=32, w=440),
        star_row(t, f"{s2}/RatPopup", "CloseRatImage"),
        dismiss_button(f"{s2}/RatPopup", "CloseRatImage"),
    ])
    panels["s2"] = obj("s2", 0, 0, 540, 960, stretch=True, active=False,
                       comps=[comp("Rat", rat=f"{s2}/RatPopup")], children=[
        obj("Icon", 0, 250, 170, 170, comps=[image("#ffffff", sprite="pictures/app_icon.png", aspect=True)]),
        heading(t, s2, "Title", 120, ("Java Edition Add-ons", "Аддоны Java Edition", "Complementos Java Edition",
                                       "Complementos Java Edition", "إضافات Java Edition")),
        obj("Subtitle", 0, 70, 480, 40, comps=[text("Add-ons & skins", 24, MUTED),
                                               label("Add-ons & skins", "Аддоны и скины", "Complementos y skins",
                                                     "Complementos e skins", "إضافات وسكنات")]),
        menu_button(t, s2, "Addons", -30, ("Add-ons", "Аддоны", "Complementos", "Complementos", "الإضافات"),
                    [call(controller, "Controller", "LoadScene", f"{P}/s3")]),
        menu_button(t, s2, "Skins", -130, ("Skins", "Скины", "Skins", "Skins", "السكنات"),
                    [call(controller, "Controller", "LoadScene", f"{P}/s9")]),
        menu_button(t, s2, "Rate", -230, ("Rate us", "Оцените нас", "Califícanos", "Avalie-nos", "قيّمنا"),
                    [set_active(f"{s2}/RatPopup", True)]),
        menu_button(t, s2, "Share", -330, ("Share", "Поделиться", "Compartir", "Compartilhar", "مشاركة"),
                    [call(f"{s2}/Share", "Share", "OnShareClicked")]),
        obj("Privacy", 0, -415, 300, 50, comps=[image("#ffffff00"), button(call(f"{s2}/Privacy", "OpenPolicy",
                                                                                  "Click")),
                                                  comp("OpenPolicy")], children=[
            obj("Label", 0, 0, 300, 50, comps=[text("Privacy", 22, MUTED),
                                              label("Privacy", "Конфиденциальность", "Privacidad", "Privacidade",
                                                    "الخصوصية")])]),
        rat_popup,
    ])
    panels["s2"]["children"][6]["components"].append(comp("Share"))

    # s3: the add-on list
    s3 = f"{P}/s3"
    entries = []
    for n, (name, picture) in enumerate(ADDONS, start=1):
        y = 240 - (n - 1) * 165
        entries.append(obj(f"Addon{n}", 0, y, 480, 150, comps=[
            image(CARD, radius=20),
            button(call("SelectMod", "SelectMod", f"mod{n}"), call(controller, "Controller", "LoadScene",
                                                                   f"{P}/s10"))], children=[
            obj("Picture", -150, 0, 160, 130, comps=[image("#ffffff", sprite=picture, radius=12, raycast=False)]),
            obj("Name", 80, 0, 280, 120, comps=[text(name, 28, BUTTON_TEXT, True, "left")]),
        ]))
    panels["s3"] = obj("s3", 0, 0, 540, 960, stretch=True, active=False, comps=[
        comp("SetSelectModName", Name1=f"{s3}/Addon1/Name", Name2=f"{s3}/Addon2/Name",
             Name3=f"{s3}/Addon3/Name", Name4=f"{s3}/Addon4/Name")], children=[
        heading(t, s3, "Title", 360, ("Add-ons", "Аддоны", "Complementos", "Complementos", "الإضافات")),
        *entries,
        back_button(t, s3, [call(controller, "Controller", "NotAd", f"{P}/s2")]),
    ])

    # s10: the add-on page
    s10 = f"{P}/s10"
    big = [obj(f"Big{n}", 0, 200, 480, 240, comps=[image("#ffffff", sprite=p, radius=16)])
           for n, (_, p) in enumerate(ADDONS, start=1)]
    shots = []
    for n in range(1, 5):
        shots.append(obj(f"Shot{n}a", -122, 10, 236, 120,
                         comps=[image("#ffffff", sprite=f"pictures/addon{n}_shot1.png", radius=10)]))
        shots.append(obj(f"Shot{n}b", 122, 10, 236, 120,
                         comps=[image("#ffffff", sprite=f"pictures/addon{n}_shot2.png", radius=10)]))
    badges = [obj(f"Badge{n}", -215, 355, 50, 50, comps=[image(TITLE, radius=25)], children=[
        obj("N", 0, 0, 50, 50, comps=[text(str(n), 26, BUTTON_TEXT, True)])]) for n in range(1, 5)]
    panels["s10"] = obj("s10", 0, 0, 540, 960, stretch=True, active=False, comps=[
        comp("SetSplashName", Name=f"{s10}/Name"),
        comp("Select1024", a1024=f"{s10}/Big1", b1024=f"{s10}/Big2", c1024=f"{s10}/Big3", d1024=f"{s10}/Big4"),
        comp("SetScreen", one=f"{s10}/Shot1a", two=f"{s10}/Shot1b", one1=f"{s10}/Shot2a", two1=f"{s10}/Shot2b",
             one2=f"{s10}/Shot3a", two2=f"{s10}/Shot3b", one3=f"{s10}/Shot4a", two3=f"{s10}/Shot4b"),
        comp("SetAbout1", AboutMode=f"{s10}/About/Text", a1=f"{s10}/Badge1", a2=f"{s10}/Badge2",
             a3=f"{s10}/Badge3", a4=f"{s10}/Badge4"),
        comp("InstalledState", badge=f"{s10}/State", label=f"{s10}/State/Label"),
    ], children=[
        heading(t, s10, "Name", 355, "VO VOD", size=34, w=380),
        *badges, *big,
        # What the game's folder holds of the add-on, over the picture's
        # lower corner; hidden where the folder is out of reach.
        obj("State", 125, 105, 214, 40, active=False, comps=[image(DIM, radius=20, raycast=False)], children=[
            obj("Label", 0, 0, 204, 36, comps=[text("", 22, BUTTON_TEXT, True)])]),
        *shots,
        obj("About", 0, -168, 480, 210, comps=[image(CARD, radius=16)], children=[
            obj("Text", 0, 0, 450, 196, comps=[text("", 21, BUTTON_TEXT, False, "left")])]),
        menu_button(t, s10, "Download", -332, L_DOWNLOAD, [call(controller, "Controller", "LoadingFile")]),
        back_button(t, s10, [call(controller, "Controller", "NotAd", f"{P}/s3")]),
    ])

    # s14: a video unlocks the download
    s14 = f"{P}/s14"
    panels["s14"] = obj("s14", 0, 0, 540, 960, stretch=True, active=False, children=[
        obj("Icon", 0, 200, 200, 200, comps=[image("#ffffff", sprite="pictures/app_icon.png", aspect=True)]),
        heading(t, s14, "Title", 40, ("Unlock the download", "Откройте загрузку", "Desbloquea la descarga",
                                       "Libere o download", "افتح التنزيل"), size=36),
        obj("Hint", 0, -40, 480, 90, comps=[text("Watch a short video to unlock the download", 24, MUTED),
                                            label("Watch a short video to unlock the download",
                                                  "Посмотрите короткое видео, чтобы открыть загрузку",
                                                  "Mira un video corto para desbloquear la descarga",
                                                  "Assista a um vídeo curto para liberar o download",
                                                  "شاهد فيديو قصيرًا لفتح التنزيل")]),
        menu_button(t, s14, "Watch", -170, ("Watch video", "Смотреть видео", "Ver video", "Assistir vídeo",
                                            "مشاهدة الفيديو"), [call("ISController", "ISController", "ShowRewarded")]),
        back_button(t, s14, [call(controller, "Controller", "NotAd", f"{P}/s10")]),
    ])

    # s12: the download is free this time
    s12 = f"{P}/s12"
    panels["s12"] = obj("s12", 0, 0, 540, 960, stretch=True, active=False, children=[
        obj("Icon", 0, 200, 200, 200, comps=[image("#ffffff", sprite="pictures/app_icon.png", aspect=True)]),
        heading(t, s12, "Title", 40, ("Your download is ready", "Ваша загрузка готова", "Tu descarga está lista",
                                       "Seu download está pronto", "التنزيل جاهز"), size=36),
        menu_button(t, s12, "Download", -120, L_DOWNLOAD,
                    [call(controller, "Controller", "loadFile"), call(controller, "Controller", "NotAd", f"{P}/s11")]),
        back_button(t, s12, [call(controller, "Controller", "NotAd", f"{P}/s10")]),
    ])

    # s11: the download's progress and the hand-off to the game
    s11 = f"{P}/s11"
    panels["s11"] = obj("s11", 0, 0, 540, 960, stretch=True, active=False, comps=[
        comp("SetSplashName", Name=f"{s11}/Name"),
        comp("Select1024", a1024=f"{s11}/Big1", b1024=f"{s11}/Big2", c1024=f"{s11}/Big3", d1024=f"{s11}/Big4"),
    ], children=[
        heading(t, s11, "Name", 355, "VO VOD", size=34),
        *[obj(f"Big{n}", 0, 205, 400, 200, comps=[image("#ffffff", sprite=p, radius=16)])
          for n, (_, p) in enumerate(ADDONS, start=1)],
        # What became of the hand-off, written by the exporter.
        obj("Status", 0, 74, 500, 60, comps=[text("", 24, MUTED)]),
        obj("Bar", 0, 25, 440, 36, comps=[image(CARD, radius=18)], children=[
            obj("Fill", 0, 0, 440, 36, comps=[image(TITLE, radius=18, fill="horizontal")]),
            obj("Glow", 0, 0, 440, 12, comps=[image("#ffffff66", radius=6, fill="horizontal")]),
        ]),
        menu_button(t, s11, "StartDownload", -60, L_DOWNLOAD, [call(controller, "Controller", "loadFile")]),
        menu_button(t, s11, "Install", -160, L_INSTALL_GAME, [call(f"{s11}/Install", "down", "OpenFile1")]),
        menu_button(t, s11, "Steps", -260, ("Step-by-step install", "Пошаговая установка",
                                            "Instalación paso a paso", "Instalação passo a passo",
                                            "التثبيت خطوة بخطوة"), [call("Loader", "load_notad", "LoadScene", 10)]),
        menu_button(t, s11, "Guide", -350, ("How to install", "Как установить", "Cómo instalar", "Como instalar",
                                            "كيفية التثبيت"), [set_active(f"{P}/Guide", True)], w=300, h=64,
                    size=24),
        back_button(t, s11, [call(controller, "Controller", "NotAd", f"{P}/s2")], y=-435),
        handoff_card(t, s11),
    ])
    install = next(child for child in panels["s11"]["children"] if child["name"] == "Install")
    install["components"].append(comp("down", status=f"{s11}/Status", card=f"{s11}/HandOff"))

    # s9: the skin list
    s9 = f"{P}/s9"
    skin_entries = []
    for n in range(1, 6):
        col, row = (n - 1) % 2, (n - 1) // 2
        x = -125 + col * 250 if n < 5 else 0
        y = 220 - row * 235
        skin_entries.append(obj(f"Skin{n}", x, y, 220, 210, comps=[
            image(CARD, radius=20),
            # Opening a skin leaves it the only one pending, so that a video
            # on its page grants this skin and no other chosen before.
            button(call(controller, "Controller", "isSkinFalse"), call("SelectMod", "SelectMod", f"skin{n}"),
                   call(controller, "Controller", "LoadScene", f"{P}/s{3 + n}"))], children=[
            obj("Figure", 0, 15, 110, 170, comps=[raw(f"quellmarjavaskin{n}.png", "skin-front")]),
            obj("Name", 0, -85, 200, 36, comps=[text(f"Skin {n}", 24, BUTTON_TEXT, True),
                                                label(f"Skin {n}", f"Скин {n}", f"Skin {n}", f"Skin {n}",
                                                      f"سكن {n}")]),
        ]))
    panels["s9"] = obj("s9", 0, 0, 540, 960, stretch=True, active=False, children=[
        heading(t, s9, "Title", 360, ("Skins", "Скины", "Skins", "Skins", "السكنات")),
        *skin_entries,
        back_button(t, s9, [call(controller, "Controller", "NotAd", f"{P}/s2")]),
    ])

    # s4 to s8: the skin pages
    for n in range(1, 6):
        sp = f"{P}/s{3 + n}"
        panels[f"s{3 + n}"] = obj(f"s{3 + n}", 0, 0, 540, 960, stretch=True, active=False, children=[
            heading(t, sp, "Title", 360, (f"Skin {n}", f"Скин {n}", f"Skin {n}", f"Skin {n}", f"سكن {n}")),
            obj("Card", 0, 130, 480, 380, comps=[image(CARD, radius=24)], children=[
                obj("Front", -110, 0, 160, 330, comps=[raw(f"quellmarjavaskin{n}.png", "skin-front")]),
                obj("Back", 110, 0, 160, 330, comps=[raw(f"quellmarjavaskin{n}.png", "skin-back")]),
            ]),
            menu_button(t, sp, "SaveVideo", -120, ("Save with a video", "Сохранить за видео",
                                                   "Guardar con un video", "Salvar com um vídeo",
                                                   "الحفظ مقابل فيديو"),
                        # Marked again on each press: a skin already granted by an
                        # earlier video is granted again by this one.
                        [call("SelectMod", "SelectMod", f"skin{n}"),
                         call("ISController", "ISController", "ShowRewarded")]),
            menu_button(t, sp, "Save", -220, ("Save to Gallery", "Сохранить в галерею", "Guardar en la galería",
                                              "Salvar na Galeria", "الحفظ في المعرض"),
                        [call("SaveSkin", "SaveSkin", f"SaveSkinToGallery{n}")]),
            menu_button(t, sp, "Preview", -320, ("Preview", "Просмотр", "Vista previa", "Visualizar", "معاينة"),
                        [set_active(f"{P}/s13", True)], w=300, h=70, size=26),
            back_button(t, sp, [call(controller, "Controller", "NotAd", f"{P}/s9")]),
        ])

    # s13: the preview over a skin page. Its backdrop is opaque: through a
    # dimmed one the page's own figures showed around the big one.
    s13 = f"{P}/s13"
    previews = [obj(f"Skin{n}", 0, 60, 320, 620, comps=[image(CARD, radius=24, raycast=False)], children=[
        obj("Figure", 0, 0, 280, 560, comps=[raw(f"quellmarjavaskin{n}.png", "skin-front")])])
        for n in range(1, 6)]
    panels["s13"] = obj("s13", 0, 0, 540, 960, stretch=True, active=False, comps=[
        image(BACKGROUND),
        comp("SetSkinImage", one=f"{s13}/Skin1", one1=f"{s13}/Skin2", one2=f"{s13}/Skin3", one3=f"{s13}/Skin4",
             one4=f"{s13}/Skin5")], children=[
        *previews,
        menu_button(t, s13, "Close", -350, L_CLOSE, [call(controller, "Controller", "BackSkin")], w=300, h=76),
    ])

    panel_list = [panels[f"s{n}"] for n in range(1, 15)]
    panel_refs = {f"s{n}": f"{P}/s{n}" for n in range(1, 15)}

    guide = guide_overlay(t, f"{P}/Guide")

    canvas_children = [
        *panel_list,
        guide,
        obj("BackAds", 0, 438, 540, 84, active=False, comps=[image("#050b18")]),
        # The toast's object is the one shown and hidden, so it carries both
        # its backdrop and its text; taps go through it to the screen.
        obj("Toast", 0, -300, 440, 70, active=False, comps=[image("#000000cc", radius=35, raycast=False),
                                                           text("", 24, BUTTON_TEXT)]),
    ]
    canvas = obj("Canvas", 0, 0, 540, 960, stretch=True, comps=[background()], children=canvas_children)
    canvas["components"].append(t.game_name(loading=f"{P}/s1/LoadingPicture"))
    canvas["components"].append(RIGHT_TO_LEFT)

    controller_fields = {
        "saveskin": "SaveSkin", "LoadingText": f"{P}/s1/LoadingText", "_ISController": "ISController",
        "backAds": f"{P}/BackAds", "loadingImage": f"{P}/s11/Bar/Fill", "loadingImageText": f"{P}/s11/Bar/Glow",
        "btnInstall": f"{P}/s11/StartDownload", "toast": f"{P}/Toast", "toasts": "Toasts", **panel_refs,
    }
    # Bottom to top: the back key closes the topmost that is up.
    back_fields = {"NumberScene": f"{P}/s2", **panel_refs,
                   "overlays": [f"{P}/s2/RatPopup", f"{P}/s13", f"{P}/s11/HandOff/Card", f"{P}/s11/HandOff/Worlds",
                                f"{P}/Guide"]}
    return {"objects": [
        canvas,
        obj("Controller", comps=[comp("Controller", **controller_fields)]),
        obj("ISController", comps=[comp("ISController")]),
        obj("Bootstrapper", comps=[comp("Bootstrapper", _controller="Controller", _gdprService="GDPRService")]),
        obj("GDPRService", comps=[comp("GDPRService", testText=f"{P}/s1/Status")]),
        obj("AnalyticsService", comps=[comp("AnalyticsService")]),
        obj("SaveSkin", comps=[comp("SaveSkin", toast=f"{P}/Toast", toasts="Toasts", _ISController="ISController",
                                    _Controller="Controller")]),
        # The toast line that the controller and the skin exporter share.
        obj("Toasts", comps=[comp("ToastQueue", _ISController="ISController")]),
        obj("SelectMod", comps=[comp("SelectMod")]),
        obj("backAndroid1", comps=[comp("backAndroid1", **back_fields)]),
        obj("Loader", comps=[comp("load_notad")]),
    ]}


# --- the install guide ------------------------------------------------------

# How ScrollImage moves the guide's picture: a step a drag event, down while
# its place is above the lower bound, up while it is below the upper one.
SCROLL_STEP = 7
SCROLL_BOUNDS = (-250, 300)
GUIDE_PICTURE = (480, 1400)


def scroll_limits(start):
    """The lowest and highest places the scroller takes the picture to from
    `start`: the bounds are tested before each step, so the last step may
    pass them."""
    lowest, highest = start, start
    while lowest > SCROLL_BOUNDS[0]:
        lowest -= SCROLL_STEP
    while highest < SCROLL_BOUNDS[1]:
        highest += SCROLL_STEP
    return lowest, highest


def guide_overlay(theme, path):
    """The install guide: the tall picture of its four steps, dragged up and
    down between the banner and a footer that holds Close. The picture lies
    in a strip set so that at either end of its scroll the first or the
    last step is whole between the two; it opens at the first step. Each
    step is marked by an empty object of its size on the picture."""
    width, height = GUIDE_PICTURE
    footer_h, close_h = 80, 56
    footer_top = CANVAS_HEIGHT - footer_h
    footer_y = footer_h // 2 - CANVAS_HEIGHT // 2
    lowest, highest = scroll_limits(0)
    steps = [(left * GUIDE_SCALE, top * GUIDE_SCALE, w * GUIDE_SCALE, h * GUIDE_SCALE)
             for left, top, w, h in GUIDE_CARDS]
    first_top = steps[0][1]
    last_bottom = steps[-1][1] + steps[-1][3]

    # The canvas row (y down) of a row of the picture, with the strip and
    # the picture at these places (y up).
    def row_on_canvas(row, strip, place):
        return CANVAS_HEIGHT / 2 - (strip + place) - height / 2 + row

    # The first step's top under the banner with the picture at its lowest,
    # the last step's bottom above the footer with the picture at its
    # highest; the strip goes midway between the two limits this sets.
    strip_at_most = row_on_canvas(first_top, 0, lowest) - BANNER_HEIGHT
    strip_at_least = row_on_canvas(last_bottom, 0, highest) - footer_top
    if strip_at_least > strip_at_most:
        raise SystemExit("make_scenes.py: the guide's steps do not fit between the banner and Close")
    strip = int((strip_at_least + strip_at_most) // 2)

    markers = [obj(f"Step{n}", left + w // 2 - width // 2, height // 2 - (top + h // 2), w, h)
               for n, (left, top, w, h) in enumerate(steps, start=1)]
    picture = obj("Picture", 0, lowest, width, height, comps=[raw("pictures/guide.png")], children=markers)
    return obj("Guide", 0, 0, 540, 960, stretch=True, active=False, comps=[
        image(BACKGROUND), comp("ScrollImage", image=f"{path}/Strip/Picture", text=f"{path}/Hint")], children=[
        obj("Strip", 0, strip, width, height, children=[picture]),
        # The hint rides in the margin beside the steps, clear of them in
        # either direction of the layout.
        obj("Hint", 247, -300, 46, 46, comps=[image("#ffffff", sprite="pictures/guide_hint.png", aspect=True,
                                                     raycast=False)]),
        obj("Footer", 0, footer_y, 540, footer_h, comps=[image(BACKGROUND)]),
        menu_button(theme, path, "Close", footer_y, L_CLOSE, [set_active(path, False)], w=260, h=close_h, size=26),
    ])


# --- scenes 10, 15, 20: the install progress screens -------------------------

def addon_pictures(y, fixed_addon):
    """The add-on's picture: all four for the chosen add-on, or one fixed."""
    if fixed_addon:
        return [obj("Picture", 0, y, 480, 240, comps=[image("#ffffff", sprite=ADDONS[fixed_addon - 1][1],
                                                             radius=16)])]
    return [obj(f"Big{n}", 0, y, 480, 240, comps=[image("#ffffff", sprite=p, radius=16)])
            for n, (_, p) in enumerate(ADDONS, start=1)]


def addon_binders(fixed_addon):
    if fixed_addon:
        return []
    return [comp("SetSplashName", Name="Canvas/Name"),
            comp("Select1024", a1024="Canvas/Big1", b1024="Canvas/Big2", c1024="Canvas/Big3", d1024="Canvas/Big4")]


def progress_scene(component, title, with_popup, fixed_addon=None):
    t = Theme()
    P = "Canvas"
    name = ADDONS[fixed_addon - 1][0] if fixed_addon else ""
    children = [
        heading(t, P, "Title", 360, title, size=34),
        obj("Name", 0, 305, 480, 50, comps=[text(name, 28, BUTTON_TEXT, True)]),
        *addon_pictures(130, fixed_addon),
        obj("Bar", 0, -60, 440, 36, comps=[image(CARD, radius=18)], children=[
            obj("Fill", 0, 0, 440, 36, comps=[image(TITLE, radius=18, fill="horizontal")])]),
        obj("Percent", 0, -120, 200, 50, comps=[text("", 30, BUTTON_TEXT, True)]),
        menu_button(t, P, "Install", -230, L_DOWNLOAD, [call("Screen", component, "LoadingFile")]),
        menu_button(t, P, "Home", -400, L_HOME, [call("Loader", "load_notad", "LoadScene", 2)], w=260, h=70,
                    size=26),
    ]
    fields = {"loadingImage": f"{P}/Bar/Fill", "loadingText": f"{P}/Percent", "btnText": f"{P}/Install/Label",
              "btnInstall": f"{P}/Install", "Rat": f"{P}/RatPopup", "grey": f"{P}/Grey"}
    children.append(obj("Grey", 0, 0, 540, 960, stretch=True, active=False, comps=[image(DIM)]))
    popup = obj("RatPopup", 0, 0, 480, 400, active=False, comps=[image(CARD, radius=28)], children=[
        heading(t, f"{P}/RatPopup", "Question", 120, ("Do you like the app?", "Вам нравится приложение?",
                                                       "¿Te gusta la aplicación?", "Você gosta do app?",
                                                       "هل أعجبك التطبيق؟"), size=32, w=440),
    ])
    if with_popup:
        popup["components"].append(comp("CloseRat", rat=f"{P}/RatPopup", grey=f"{P}/Grey"))
        popup["children"].append(star_row(t, f"{P}/RatPopup", "CloseRat"))
        popup["children"].append(dismiss_button(f"{P}/RatPopup", "CloseRat"))
    children.append(popup)
    canvas = obj("Canvas", 0, 0, 540, 960, stretch=True, comps=[background()], children=children)
    canvas["components"].append(t.game_name())
    canvas["components"].extend(addon_binders(fixed_addon))
    canvas["components"].append(RIGHT_TO_LEFT)
    return {"objects": [canvas, obj("Screen", comps=[comp(component, **fields)]),
                        obj("Loader", comps=[comp("load_notad")]), obj("Export", comps=[comp("down")])]}


# --- scenes 11, 16, 21: the hand-off screens ---------------------------------

def handoff_scene(operation, fixed_addon, next_scene, next_caption):
    t = Theme()
    P = "Canvas"
    name = ADDONS[fixed_addon - 1][0] if fixed_addon else ""
    children = [
        heading(t, P, "Title", 360, ("Ready to install", "Готово к установке", "Listo para instalar",
                                      "Pronto para instalar", "جاهز للتثبيت"), size=36),
        obj("Name", 0, 305, 480, 50, comps=[text(name, 28, BUTTON_TEXT, True)]),
        *addon_pictures(150, fixed_addon),
        # The hint until the hand-off; then the exporter says there what
        # became of it.
        obj("Hint", 0, -20, 500, 100, comps=[text("Minecraft opens and imports the add-on", 24, MUTED),
                                            label("Minecraft opens and imports the add-on",
                                                  "Minecraft откроется и импортирует аддон",
                                                  "Minecraft se abre e importa el complemento",
                                                  "O Minecraft abre e importa o complemento",
                                                  "يفتح Minecraft ويستورد الإضافة")]),
        menu_button(t, P, "Install", -110, L_INSTALL_GAME, [call("Export", "down", operation)]),
    ]
    if next_scene is not None:
        children.append(menu_button(t, P, "Next", -210, next_caption,
                                    [call("Loader", "load_notad", "LoadScene", next_scene)]))
    checker = []
    if fixed_addon is None:
        # A check of the package that was handed off; its verdict takes the
        # hand-off's line, so that the screen says one thing at a time.
        children.append(menu_button(t, P, "Check", -335, ("Check the package", "Проверить пакет",
                                                          "Comprobar el paquete", "Verificar o pacote",
                                                          "فحص الحزمة"),
                                    [call("Checker", "PackageCheck", "Check")], w=320, h=60, size=24))
        checker.append(obj("Checker", comps=[comp("PackageCheck", result=f"{P}/Hint")]))
    children.append(menu_button(t, P, "Home", -420, L_HOME, [call("Loader", "load_notad", "LoadScene", 2)],
                                w=260, h=64, size=26))
    children.append(handoff_card(t, P))
    canvas = obj("Canvas", 0, 0, 540, 960, stretch=True, comps=[background()], children=children)
    canvas["components"].append(t.game_name())
    canvas["components"].extend(addon_binders(fixed_addon))
    canvas["components"].append(RIGHT_TO_LEFT)
    return {"objects": [canvas, obj("Loader", comps=[comp("load_notad")]),
                        obj("Export", comps=[comp("down", status=f"{P}/Hint", card=f"{P}/HandOff")]), *checker]}


COMBAT = ("Combat set", "Боевой набор", "Set de combate", "Conjunto de combate", "مجموعة القتال")
NEXT_ADDON = ("Next add-on", "Следующий аддон", "Siguiente complemento", "Próximo complemento", "الإضافة التالية")


def scenes():
    return {
        0: ("splash1.json", splash_scene("Splash", "pictures/splash1.png", "Quellmar",
                                         ("presents", "представляет", "presenta", "apresenta", "يقدم"))),
        1: ("splash2.json", splash_scene("Splash1", "pictures/splash2.png", "Java Edition Add-ons",
                                         ("for Minecraft PE", "для Minecraft PE", "para Minecraft PE",
                                          "para Minecraft PE", "لـ Minecraft PE"))),
        2: ("main.json", main_scene()),
        10: ("install_addon.json", progress_scene("LoadFile", ("Installing", "Установка", "Instalando",
                                                               "Instalando", "جارٍ التثبيت"), True)),
        11: ("handoff_addon.json", handoff_scene("OpenFile1", None, 15, COMBAT)),
        15: ("install_combat_bp.json", progress_scene("LoadFileMC_2", COMBAT, False, 2)),
        16: ("handoff_combat_bp.json", handoff_scene("OpenFile2", 2, 20, NEXT_ADDON)),
        20: ("install_combat_rp.json", progress_scene("LoadFileMC_3", COMBAT, False, 3)),
        21: ("handoff_combat_rp.json", handoff_scene("OpenFile3", 3, None, None)),
    }


def rendered():
    """Every file of scenes/ as this script makes it: name -> text."""
    files = {}
    listing = {}
    for number, (file_name, scene) in sorted(scenes().items()):
        listing[str(number)] = file_name
        files[file_name] = json.dumps(scene, ensure_ascii=False, indent=1) + "\n"
    files["scenes.json"] = json.dumps({"scenes": listing}, indent=1) + "\n"
    return files


def main(argv):
    files = rendered()
    if argv[1:] == ["--check"]:
        stale = []
        for name, content in files.items():
            path = os.path.join(OUT, name)
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != content:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        for name in stale:
            print(f"scenes/{name} differs from what tools/make_scenes.py makes; run it and commit the result")
        return 1 if stale else 0
    if argv[1:]:
        print("usage: make_scenes.py [--check]", file=sys.stderr)
        return 2
    os.makedirs(OUT, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
