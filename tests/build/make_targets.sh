#!/usr/bin/env bash
# The front door of the build: every target of the Makefile reads without a
# warning from make, and every target that needs the Debian packages runs
# tools/setup.sh before anything else (the npm install included), so that
# each of them works on a fresh machine.
set -euo pipefail
source_dir=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A dry run from inside `make test` must not join the outer make's jobs.
unset MAKEFLAGS MAKELEVEL MFLAGS

for target in build run test-build test tsan fuzz packs check-scenes screenshots bench; do
  errors=$(make --no-print-directory -n -C "$source_dir" "$target" 2>&1 >/dev/null) ||
    fail "make -n $target failed: $errors"
  [ -z "$errors" ] || fail "make $target warns: $errors"
  commands=$(make --no-print-directory -n -C "$source_dir" "$target" 2>/dev/null)
  first=$(printf '%s\n' "$commands" | grep -m1 -E 'tools/setup(_packs)?\.sh|cmake|python3' || true)
  case "$first" in
    *tools/setup.sh*) ;;
    *) fail "make $target does not start with tools/setup.sh; its first step: $first" ;;
  esac
done
