#!/usr/bin/env bash
# The command line's world commands against a temporary launcher folder:
# turning the shipped packs on in a world and globally, lists that must not
# be touched, an unknown world, a game process that is running, the packs
# a pack needs, and enable, disable and remove.
set -euo pipefail
addons=$1
source_dir=$2
assets="$source_dir/assets"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

export HOME="$root/home" XDG_CONFIG_HOME="$root/config" PATH="$root/bin:/usr/bin:/bin"
unset XDG_DATA_HOME FLATPAK_USER_DIR
game="$HOME/.local/share/mcpelauncher/games/com.mojang"
world="$game/minecraftWorlds/Ab3dQw=="
mkdir -p "$root/bin" "$root/proc" "$game"
printf '[game]\nprocesses = "%s"\n' "$root/proc" > "$root/settings.toml"
run() { "$addons" --assets "$assets" --config "$root/settings.toml" "$@"; }

# shellcheck source=cli_helpers.sh
source "$(dirname "$0")/cli_helpers.sh"

# A world as the game leaves one: level.dat, levelname.txt, db/.
make_world() {
  python3 - "$1" "$2" "$3" <<'PY'
import pathlib, struct, sys
folder, name, played = pathlib.Path(sys.argv[1]), sys.argv[2], int(sys.argv[3])
def text(s):
    b = s.encode()
    return struct.pack('<H', len(b)) + b
nbt = b'\x0a' + text('') + b'\x08' + text('LevelName') + text(name) + b'\x04' + text('LastPlayed') + struct.pack('<q', played) + b'\x00'
(folder / 'db').mkdir(parents=True, exist_ok=True)
(folder / 'level.dat').write_bytes(struct.pack('<ii', 10, len(nbt)) + nbt)
(folder / 'levelname.txt').write_text(name)
PY
}

# The pack_id and version of each entry of a list, one per line.
entries() {
  python3 -c 'import json, sys; [print(e.get("pack_id"), e.get("version")) for e in json.load(open(sys.argv[1]))]' "$1"
}

snapshot() { (cd "$game" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

combat_bp=c5e542e3-9028-5d57-b110-a2ba10e0ace5
combat_rp=9502acb7-2250-556d-8166-f8aa5367834a
interface=3bc95d94-a133-5964-a895-9289d011fec3
sword_bp=5d8c0cbe-9932-58ac-b56a-b19e546df923
sword_rp=162974ce-d0fa-5359-bdb0-412f3509d136

make_world "$world" "My World" 1714570000
make_world "$game/minecraftWorlds/Old==" "Old Days" 1600000000
expect_code 0 worlds
[ "$(sed -n 2p <<<"$out")" = "My World: last played $(date -d @1714570000 '+%Y-%m-%d %H:%M'), folder minecraftWorlds/Ab3dQw==" ] ||
  fail "worlds: $out"
[[ "$(sed -n 3p <<<"$out")" == "Old Days: "* ]] || fail "worlds, newest first: $out"
rm -rf "$game/minecraftWorlds/Old=="

# The add-on's two packs go into the world's two lists once each, after
# the entries that were there.
printf '[{"pack_id": "other-bp", "version": [1, 0, 0]}]' > "$world/world_behavior_packs.json"
printf '[{"pack_id": "other-rp", "version": [2, 0, 0], "subpack": "low"}]' > "$world/world_resource_packs.json"
expect_code 0 install "$assets/4quellmarjava3dcombat.mcaddon" --world "My World"
says '3V Ororuz Avevu 1.2.0: turned on in "My World"'
[ "$(entries "$world/world_behavior_packs.json")" = "$combat_bp [1, 2, 0]
other-bp [1, 0, 0]" ] || fail "behaviour list: $(cat "$world/world_behavior_packs.json")"
[ "$(entries "$world/world_resource_packs.json")" = "$combat_rp [1, 2, 0]
other-rp [2, 0, 0]" ] || fail "resource list: $(cat "$world/world_resource_packs.json")"
grep -q '"subpack": "low"' "$world/world_resource_packs.json" || fail "the other entry's subpack went"
[ "$(cat "$world/world_behavior_packs.json.bak")" = '[{"pack_id": "other-bp", "version": [1, 0, 0]}]' ] ||
  fail "no backup of the behaviour list"
# Again: nothing doubles.
expect_code 0 install "$assets/4quellmarjava3dcombat.mcaddon" --world Ab3dQw==
says 'on in "My World" already'
[ "$(grep -c "$combat_bp" <<<"$(entries "$world/world_behavior_packs.json")")" -eq 1 ] || fail "listed twice"

# The resource pack, then the behaviour pack that needs it.
expect_code 0 install "$assets/3quellmarjavaJavaCombatRP.mcpack" --world "My World"
expect_code 0 install "$assets/2quellmarjavaJavaCombatBP.mcpack" --world "My World"
grep -q "^$sword_rp \[1, 1, 0\]$" <<<"$(entries "$world/world_resource_packs.json")" || fail "sword resource pack is off"
grep -q "^$sword_bp \[1, 2, 0\]$" <<<"$(entries "$world/world_behavior_packs.json")" || fail "sword behaviour pack is off"

# The interface pack for the whole game, on top of the global list.
mkdir -p "$game/minecraftpe"
printf '[{"pack_id": "theirs", "version": [1, 0, 0]}]' > "$game/minecraftpe/global_resource_packs.json"
expect_code 0 install "$assets/1quellmarjavaPCGui.mcpack" --global
says 'turned on in the whole game'
[ "$(entries "$game/minecraftpe/global_resource_packs.json")" = "$interface [2, 1, 0]
theirs [1, 0, 0]" ] || fail "global list: $(cat "$game/minecraftpe/global_resource_packs.json")"
# A behaviour pack is not for the whole game.
expect_code 1 install "$assets/2quellmarjavaJavaCombatBP.mcpack" --global
says 'a behaviour pack works only in a world'

# A malformed list, or an unknown world: nothing changes.
printf '[{"pack_id": ' > "$world/world_resource_packs.json"
rm -rf "$game/resource_packs/Zida Ridora Zeviv[IV]"
before=$(snapshot)
expect_code 1 install "$assets/3quellmarjavaJavaCombatRP.mcpack" --world "My World"
says "$world/world_resource_packs.json is not valid JSON"
[ "$(snapshot)" = "$before" ] || fail "a malformed list: something changed"
expect_code 1 install "$assets/3quellmarjavaJavaCombatRP.mcpack" --world "Nowhere"
says 'no world is called "Nowhere"; the worlds are "My World" (folder Ab3dQw==)'
[ "$(snapshot)" = "$before" ] || fail "an unknown world: something changed"
printf '[]' > "$world/world_resource_packs.json"

# A pack that needs a pack that is not installed says which, and what holds it.
expect_code 4 install "$assets/2quellmarjavaJavaCombatBP.mcpack"
says "Dede Vevuvo Rodaz[UR] 1.2.0: needs Zida Ridora Zeviv[IV]: install it too ($assets/3quellmarjavaJavaCombatRP.mcpack)"
expect_code 4 enable "Dede Vevuvo Rodaz[UR]" --world "My World"
says 'not turned on in "My World": needs Zida Ridora Zeviv[IV]'
grep -q "$sword_bp" <<<"$(entries "$world/world_behavior_packs.json")" || fail "the list lost the pack that was on"

# Off and on again by name; remove names the places that still list it.
expect_code 0 enable "3V Ororuz Avevu Resources" --world "My World"
says '3V Ororuz Avevu 1.2.0: on in "My World" already'
expect_code 0 disable "3V Ororuz Avevu" --world "My World"
says '3V Ororuz Avevu 1.2.0: turned off in "My World"; still on there and needing it: 3V Ororuz Avevu Resources'
expect_code 1 disable "No Such Pack" --world "My World"
expect_code 64 enable "3V Ororuz Avevu" --world "My World" --global
expect_code 0 enable "3V Ororuz Avevu" --world "My World"
says '3V Ororuz Avevu 1.2.0: turned on in "My World"'
expect_code 0 remove "$combat_rp"
says '3V Ororuz Avevu Resources 1.2.0: removed from resource_packs/3V Ororuz Avevu Resources'
says 'still listed in "My World", where the game shows it as missing'
says 'still installed and needing it: 3V Ororuz Avevu'
[ ! -e "$game/resource_packs/3V Ororuz Avevu Resources" ] || fail "the pack is still there"

# While a game client runs, nothing of the game's folders is written.
mkdir -p "$root/proc/4242"
printf '/usr/bin/mcpelauncher-client\0-dg\0/games/1.26\0' > "$root/proc/4242/cmdline"
before=$(snapshot)
for command in "install $assets/1quellmarjavaPCGui.mcpack --global" "enable 3V --world Ab3dQw==" \
  "disable 3V --global" "remove 3V"; do
  # shellcheck disable=SC2086
  expect_code 3 $command
  says 'Close Minecraft first'
done
[ "$(snapshot)" = "$before" ] || fail "written while the game runs"

# A plain install goes to the running game through its client...
cat > "$root/bin/mcpelauncher-client" <<SH
#!/bin/sh
printf '%s\n' "\$@" > "$root/client-args"
SH
chmod +x "$root/bin/mcpelauncher-client"
expect_code 0 install "$assets/1quellmarjavaPCGui.mcpack"
says 'handed to the running Minecraft (through the launcher), which imports it on its own screen'
[ "$(cat "$root/client-args")" = "$assets/1quellmarjavaPCGui.mcpack" ] || fail "client got: $(cat "$root/client-args")"
[ "$(snapshot)" = "$before" ] || fail "the handed package was installed as well"
# ...else it is installed, to appear after a restart.
rm "$root/bin/mcpelauncher-client"
expect_code 0 install "$assets/3quellmarjavaJavaCombatRP.mcpack"
says 'Zida Ridora Zeviv[IV] 1.1.0: installed in resource_packs/'
says 'the packs appear in it after it restarts'

rm -rf "$game"
expect_code 2 worlds
expect_code 0 install --help
says 'Exit codes: 0 done; 1 something was refused'
echo "world commands: lists kept whole, packs on where asked, nothing written while the game runs"
