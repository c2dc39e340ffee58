#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each and
# prints one line per target. New inputs go to the build's own corpus
# folder (the committed seeds in fuzz/corpus/ are only read); a crashing
# input is written to BUILD/crashes/HARNESS/ — copy it to
# fuzz/crashes/HARNESS/ with the fix, so `make test` keeps running it.
set -uo pipefail
build=${1:?usage: run_fuzzers.sh BUILD_DIR SECONDS}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
failed=0
for target in "$build"/fuzz/fuzz_*; do
  harness=${target##*/fuzz_}
  work="$build/corpus/$harness"
  crashes="$build/crashes/$harness"
  mkdir -p "$work" "$crashes"
  log="$build/fuzz-$harness.log"
  seeds=("$root/fuzz/corpus/$harness")
  if [ "$harness" = package ]; then
    # The app's own packages, as they are now, seed the package reader too.
    seeds+=("$build/shipped-packages")
    mkdir -p "$build/shipped-packages"
    cp "$root"/assets/*.mcpack "$root"/assets/*.mcaddon "$build/shipped-packages/"
  fi
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$work" "${seeds[@]}" >"$log" 2>&1
  status=$?
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo "?")
  if [ $status -eq 0 ]; then
    echo "$harness: $runs executions in ${seconds} s, no crash"
  else
    failed=1
    echo "$harness: CRASH after $runs executions (exit $status); input in $crashes, log in $log"
  fi
done
exit $failed
