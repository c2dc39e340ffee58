"""Where the game's interface files name textures, and whether a pack that
draws one of them under a name of its own does so on every screen.

A resource pack cannot always replace a vanilla interface texture at its
path (the validator wants lower-case paths, and many vanilla names are
mixed-case); it then ships a texture of its own and points the vanilla
controls at it, in a ui/ file of the same path and namespace, which the
game merges into the vanilla one property by property. That stands in for
the vanilla texture only where the pack points a control elsewhere: every
other control that names the vanilla texture still shows the game's own
picture. This module finds those.

A reference is (ui file, control path, property, texture): the control path
is the control's name without its "@base" part, with "/" before each child
reached through "controls" (the same path a pack uses to address a nested
control), and the property is the key of the control that holds the
texture, or a variable set to it (directly or in one of its "variables"
entries). packs/vanilla_ui_textures.txt lists the vanilla references the
checks need, made from the game's public samples by tools/vanilla_textures.py.
"""

import json
import os

from . import textures

LIST = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                    "packs", "vanilla_ui_textures.txt")
# A property of a pack's control that names no vanilla texture in the list.
NOT_VANILLA = "-"


def lenient_json(text):
    """Parses the JSON of the game's interface files, which allow // and
    /* */ comments and a comma before a closing bracket."""
    out = []
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if ch == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif ch in "]}":
            # Drop a trailing comma (and the space after it) before the bracket.
            while out and out[-1].isspace():
                out.pop()
            if out and out[-1] == ",":
                out.pop()
            out.append(ch)
            i += 1
        else:
            out.append(ch)
            i += 1
    return json.loads("".join(out))


def _texture_names(value):
    return (text for text in textures.json_strings(value) if text.startswith("textures/"))


def _controls(name, body):
    """(control path, body) of a control and all its children."""
    yield name, body
    children = body.get("controls")
    for child in children if isinstance(children, list) else []:
        if not isinstance(child, dict):
            continue
        for key, child_body in child.items():
            if isinstance(child_body, dict):
                yield from _controls(f"{name}/{key.split('@', 1)[0]}", child_body)


def properties(document):
    """{(control path, property): texture paths it names} of one interface
    file, for every property of every control that names a texture."""
    found = {}
    if not isinstance(document, dict):
        return found
    for key, body in document.items():
        if key == "namespace" or not isinstance(body, dict):
            continue
        # "parent/child@base" in a pack addresses a nested control.
        for path, control in _controls("/".join(part.split("@", 1)[0] for part in key.split("/")), body):
            for prop, value in control.items():
                if prop == "controls":
                    continue
                if prop == "variables" and isinstance(value, list):
                    # Each entry sets variables under a condition; it is the
                    # variable that takes the texture, in every entry.
                    for entry in value:
                        for var, var_value in (entry.items() if isinstance(entry, dict) else ()):
                            if var != "requires":
                                _add(found, (path, "variables"), _texture_names(var_value))
                    continue
                _add(found, (path, prop), _texture_names(value))
    return {k: v for k, v in found.items() if v}


def _add(found, where, names):
    found.setdefault(where, set()).update(os.path.splitext(n)[0] if n.lower().endswith(".png") else n
                                          for n in names)


def load(path=LIST):
    """{texture: [(ui file, control path, property)]} and the set of
    (ui file, control path, property) the list knows of, NOT_VANILLA
    entries included."""
    references, known = {}, set()
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 4:
                raise ValueError(f"{path}:{number}: expected 'TEXTURE UI_FILE CONTROL PROPERTY'")
            texture, where = fields[0], tuple(fields[1:])
            known.add(where)
            if texture != NOT_VANILLA:
                references.setdefault(texture, []).append(where)
    return references, known


def stand_in_faults(files, references, known):
    """A line per vanilla reference that still shows a texture which the
    pack's own interface files draw under another name elsewhere, and per
    property of those files the list does not know (it is out of date).
    files: {path: bytes} of one pack; references, known: from load()."""
    overridden = {}
    for path, data in sorted(files.items()):
        if path.startswith("ui/") and path.endswith(".json"):
            try:
                document = lenient_json(data.decode("utf-8-sig"))
            except ValueError:
                continue  # the asset check reports broken JSON
            for (control, prop), names in properties(document).items():
                overridden[(path, control, prop)] = names
    shipped = {os.path.splitext(p)[0] for p in files if p.startswith("textures/")}
    vanilla_at = {}
    for texture, places in references.items():
        for where in places:
            vanilla_at.setdefault(where, set()).add(texture)
    faults = [f"{' '.join(where)} is not in {os.path.basename(LIST)}: run tools/vanilla_textures.py"
              for where in sorted(overridden) if where not in known]
    stood_in = {}
    for where, names in sorted(overridden.items()):
        for texture in sorted(vanilla_at.get(where, ())):
            if texture not in names and texture not in shipped:
                stood_in.setdefault(texture, where)
    for texture, instead in sorted(stood_in.items()):
        for where in sorted(references[texture]):
            if texture in overridden.get(where, {texture}):
                faults.append(f"{' '.join(where)} still shows the game's {texture}, for which the pack "
                              f"stands in at {' '.join(instead)}")
    return faults
