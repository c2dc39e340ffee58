#!/usr/bin/env bash
# Takes a picture of every screen of the app in each of its five languages
# into docs/screenshots/<lang>/<screen>.png, by running the scenario scripts
# of tools/screenshots/ headless (the pictures are drawn by the same code as
# the window). Usage: bash tools/screenshots.sh PATH/TO/addons
set -uo pipefail

player=${1:?usage: tools/screenshots.sh PATH/TO/addons}
root=$(cd "$(dirname "$0")/.." && pwd)
out_root="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for lang in en ru es pt ar; do
  out="$out_root/$lang"
  mkdir -p "$out"
  for template in "$root"/tools/screenshots/*.scn.in; do
    name=$(basename "$template" .scn.in)
    script="$work/$lang-$name.scn"
    sed "s|@OUT@|$out|g" "$template" >"$script"
    if ! "$player" --script "$script" --lang "$lang" >"$work/$lang-$name.log" 2>&1; then
      echo "screenshots: $name in $lang did not run cleanly:" >&2
      grep -E 'FAIL|error|wrong|:[0-9]+:' "$work/$lang-$name.log" | head -n 20 >&2
      status=1
    fi
  done
  echo "screenshots: $lang: $(ls "$out" | wc -l) pictures in ${out#"$root"/}"
done
exit $status
