# What the command-line tests share. A script that sources this defines
# run (the command under test, with its fixed options) before it calls
# expect_code.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the command, expecting the exit code; its output is in $out.
expect_code() {
  local expected=$1
  shift
  local code=0
  out=$(run "$@" 2>&1) || code=$?
  [ "$code" -eq "$expected" ] || fail "$*: exit code $code, not $expected; output:
$out"
}
says() { grep -qF -- "$1" <<<"$out" || fail "no \"$1\" in:
$out"; }
