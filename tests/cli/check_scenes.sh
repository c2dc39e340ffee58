#!/usr/bin/env bash
# `addons --check-scenes` on scene files that would stop the window: each
# gives exit code 1 and the problem on one line naming the file. The deep
# file is made here rather than kept in the repository.
set -euo pipefail
addons=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/scenes" "$folder/assets"

python3 - "$folder/scenes" <<'PY'
import sys, pathlib
scenes = pathlib.Path(sys.argv[1])
levels = 9000
(scenes / "deep.json").write_text('{"objects": [' + '{"name": "n", "children": [' * levels + ']}' * levels + ']}')
(scenes / "picture.json").write_text(
    '{"objects": [{"name": "Logo", "components": [{"type": "Image", "fields": {"sprite": "pictures/gone.png"}}]}]}')
(scenes / "wide.json").write_text('{"objects": [{"name": "Box", "rect": {"w": 5000000}}]}')
(scenes / "scenes.json").write_text('{"scenes": {"0": "deep.json"}}')
PY

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check() {
  local file=$1 expected=$2
  local out code=0
  out=$("$addons" --scenes "$folder/scenes" --assets "$folder/assets" --check-scenes "$folder/scenes/$file") || code=$?
  [ "$code" -eq 1 ] || fail "$file: exit code $code, not 1; output: $out"
  local lines
  lines=$(printf '%s\n' "$out" | grep -c "$file" || true)
  [ "$lines" -eq 1 ] || fail "$file: $lines lines name the file, not 1; output: $out"
  printf '%s\n' "$out" | grep -qF "$expected" || fail "$file: no \"$expected\" in: $out"
  [ "$(printf '%s\n' "$out" | tail -n 1)" = "1 problem" ] || fail "$file: last line is not \"1 problem\": $out"
}

check deep.json "scenes/deep.json: line 1: lists and objects nested deeper than 100 levels"
check picture.json "scenes/picture.json: pictures/gone.png: no such file"
check wide.json "scenes/wide.json: object Box: rect: field w: must be from 0 to 100000 units"

# Without files it checks the list: the same verdict on the deep scene 0.
code=0
out=$("$addons" --scenes "$folder/scenes" --assets "$folder/assets" --check-scenes) || code=$?
[ "$code" -eq 1 ] || fail "list: exit code $code, not 1"
printf '%s\n' "$out" | grep -qF "scenes/deep.json: line 1:" || fail "list: $out"
echo "check-scenes: every bad file refused on one line"
