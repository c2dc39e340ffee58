#!/usr/bin/env bash
# The command line's exit codes: a command line that cannot be read exits
# 64 with what is wrong on standard error, --help and --version exit 0, and
# --help lists every exit code the program gives.
set -euo pipefail
addons=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# ARGUMENTS | exit code | text the output must hold
while IFS='|' read -r arguments expected text; do
  [ -n "$arguments" ] || continue
  code=0
  # shellcheck disable=SC2086
  out=$("$addons" $arguments 2>&1) || code=$?
  [ "$code" -eq "$expected" ] || fail "addons $arguments: exit code $code, not $expected; output: $out"
  printf '%s\n' "$out" | grep -qF -- "$text" || fail "addons $arguments: no \"$text\" in: $out"
done <<'CASES'
install|64|FILE is required
--no-such-option|64|The following argument was not expected: --no-such-option
--scale 9|64|--scale
--platform ios|64|--platform
--script|64|--script
installed extra|64|The following argument was not expected: extra
enable SomePack|64|--world NAME or --global is required
--version|0|addons 1.0
--help|0|Exit codes:
CASES

help=$("$addons" --help)
for code in 0 1 2 3 4 64; do
  printf '%s\n' "$help" | grep -qE "^  $code +[A-Za-z]" || fail "--help does not explain exit code $code: $help"
done
echo "usage errors: exit code 64 with the reason; --help lists every exit code"
