#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only the missing ones are installed, so a machine that has them all is
# left untouched and the script costs nothing on a second run.
set -euo pipefail

# clang is the compiler of every build (docs/architecture.md), its runtime
# libraries those of the sanitizers and of libFuzzer; g++ brings the C++
# standard library that clang builds against.
packages=(
  cmake g++ clang libclang-rt-dev make pkg-config
  libsdl2-dev libcairo2-dev libpango1.0-dev libpng-dev libjpeg-dev zlib1g-dev
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core
  xvfb xauth python3
  xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node and npm build and check the add-on packs (packs/); any Node 20 or
# newer will do, so Debian's packages are only installed where none is.
if ! command -v node >/dev/null 2>&1; then
  missing+=(nodejs)
fi
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The npm packages of packs/ are installed by tools/setup_packs.sh, which
# `make test` and `make packs` run: the app itself needs none of them.
