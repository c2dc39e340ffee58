#!/usr/bin/env bash
# `addons install` and `addons installed` from the command line: the exit
# code and line of each outcome, "nothing was changed" only for what
# changed nothing, text from a package printed without its control
# characters, folders that cannot be read said to be so, and an install
# behind another's lock saying so at once.
set -euo pipefail
addons=$1
source_dir=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
game="$root/com.mojang"
mkdir -p "$game" "$root/proc"
printf '[game]\nprocesses = "%s"\n' "$root/proc" > "$root/settings.toml"
run() { "$addons" "$1" --config "$root/settings.toml" --game "$game" "${@:2}"; }

# shellcheck source=cli_helpers.sh
source "$(dirname "$0")/cli_helpers.sh"

# Small packages made here: NAME, then pairs of entry name and text.
make_package() {
  python3 - "$@" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as package:
    for name, text in zip(sys.argv[2::2], sys.argv[3::2]):
        package.writestr(name, text)
PY
}
manifest() {
  printf '{"format_version": 2, "header": {"name": "%s", "uuid": "%s", "version": [1, 0, 0]}, "modules": [{"type": "%s", "uuid": "00000000-0000-4000-8000-0000000000ff", "version": [1, 0, 0]}]}' "$1" "$2" "$3"
}
look_uuid=11111111-1111-4111-8111-111111111111
make_package "$root/look.mcpack" manifest.json "$(manifest Look $look_uuid resources)" textures/a.json '{}'
make_package "$root/slip.mcpack" manifest.json "$(manifest Slip 22222222-2222-4222-8222-222222222222 resources)" \
  ../../outside.txt x
make_package "$root/escapes.mcpack" \
  manifest.json "$(manifest '\u001b]0;owned\u0007Evil\u001b[2J' 33333333-3333-4333-8333-333333333333 resources)"
make_package "$root/logic.mcpack" manifest.json "$(manifest Logic 44444444-4444-4444-8444-444444444444 data)"

expect_code 0 install "$source_dir/assets/4quellmarjava3dcombat.mcaddon" "$root/look.mcpack"
says ": installed in behavior_packs/3V Ororuz Avevu"
says "Look 1.0.0: installed in resource_packs/Look"

# A refused package among good ones: its line says why and that nothing
# changed; the others are installed; the exit code says one failed.
expect_code 1 install "$root/slip.mcpack" "$root/look.mcpack"
says "slip.mcpack: refused: entry \"../../outside.txt\" leaves the package's folder; nothing was changed"
says "Look 1.0.0: installed in resource_packs/Look, replacing the copy there"
[ ! -e "$root/outside.txt" ] || fail "a file outside the game's folders"

# Names from a package reach the terminal without escape sequences.
expect_code 0 install "$root/escapes.mcpack"
if grep -q $'\e\|\a' <<<"$out"; then fail "a control character was printed: $(cat -v <<<"$out")"; fi
says "Evil"

expect_code 0 installed
says "resource_packs/Look: Look 1.0.0 $look_uuid"
if grep -q $'\e\|\a' <<<"$out"; then fail "a control character was listed: $(cat -v <<<"$out")"; fi

# A behaviour pack folder that is a file: unreadable, not empty.
rm -rf "$game/behavior_packs"
printf 'not a folder' > "$game/behavior_packs"
expect_code 1 installed
says "behavior_packs: cannot be read: Not a directory; its packs are not listed"
says "resource_packs/Look: Look 1.0.0"
expect_code 1 install "$root/logic.mcpack"
says "logic.mcpack: not installed:"
says "nothing was changed"
rm "$game/behavior_packs"

code=0
out=$("$addons" install --config "$root/settings.toml" --game "$root/nowhere" "$root/look.mcpack") || code=$?
[ "$code" -eq 2 ] || fail "no game folder: exit code $code; $out"
says "no game folder found"

# Another install holds the game folder's lock: the line comes at once,
# nothing is written until the lock is free, then the install goes on.
mkfifo "$root/held" "$root/release" "$root/out"
flock -o "$game" bash -c 'echo held > "$0"; read -r _ < "$1"' "$root/held" "$root/release" &
holder=$!
read -r _ < "$root/held"
run install "$root/logic.mcpack" > "$root/out" &
installer=$!
exec 3< "$root/out"
read -r line <&3
[[ "$line" == "Game folder: "* ]] || fail "first line: $line"
read -r line <&3
[ "$line" = "another install into this game folder is running; waiting…" ] || fail "no word of the lock: $line"
[ ! -e "$game/behavior_packs" ] || fail "written while another install holds the lock"
echo go > "$root/release"
wait "$holder"
rest=$(cat <&3)
code=0
wait "$installer" || code=$?
[ "$code" -eq 0 ] || fail "the install after the lock: exit code $code; $rest"
grep -qF "Logic 1.0.0: installed in behavior_packs/Logic" <<<"$rest" || fail "after the lock: $rest"
echo "install commands: every outcome said as it is"
