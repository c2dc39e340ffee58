#!/usr/bin/env bash
# Regenerates the shipped assets and checks them. Extra arguments go to the
# generator (for example --check to compare the committed files with a
# fresh run instead of writing).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
python3 "$here/make_assets.py" "$root/assets" "$@"
python3 "$here/check_assets.py" "$root/assets"
