#!/usr/bin/env bash
# Installs the npm packages of packs/ (compiler, the game's script typings,
# the creator validation tools) exactly as packs/package-lock.json pins them.
# `npm ci` runs only when node_modules is missing or was installed from
# another lock file, so a second run costs nothing.
set -euo pipefail
packs="$(cd "$(dirname "${BASH_SOURCE[0]}")/../packs" && pwd)"
stamp="$packs/node_modules/.installed-from-lock"
wanted="$(sha256sum "$packs/package-lock.json" | cut -d' ' -f1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  exit 0
fi
echo "Installing the npm packages of packs/ (npm ci)"
(cd "$packs" && npm ci --no-audit --no-fund --loglevel=error)
echo "$wanted" > "$stamp"
