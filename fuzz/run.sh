#!/usr/bin/env bash
# Fuzzes every target of a fuzz build for SECONDS each (or until FUZZ_RUNS executions, when set),
# FUZZ_JOBS (default 6) at once, and prints each target's executions. A crash or failed property is
# kept in fuzz/regressions/<target>/, where `make test` replays it; the run then fails.
#   fuzz/run.sh SECONDS [BUILD_FOLDER]
set -euo pipefail

seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD_FOLDER]}
build=$(cd "${2:-build/fuzz}" && pwd)
jobs=${FUZZ_JOBS:-6}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-work  # the corpus each target grows; the tree keeps only its seeds

fuzz_one() {
  local name=$1 seconds=$2 build=$3 here=$4 work=$5
  local corpus=$work/$name/corpus
  mkdir -p "$corpus" "$here/regressions/$name"
  local status=0
  # Short inputs and no allocation stacks (a report still names the faulting line): several times the
  # executions per second.
  ASAN_OPTIONS=malloc_context_size=0 "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -runs="${FUZZ_RUNS:--1}" \
    -max_len=3072 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$here/regressions/$name/" "$corpus" "$here/corpus/$name" >"$work/$name/log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log" | tail -1)
  local verdict="FAILED, see $work/$name/log"
  [ $status -eq 0 ] && verdict=ok
  [ $status -eq 72 ] && verdict="interrupted, no crash" && status=0  # libFuzzer's exit after Ctrl-C
  printf '%-28s %12s executions  %s\n' "$name" "${runs:-?}" "$verdict"
  return $status
}
export -f fuzz_one

mkdir -p "$work"
# The slow content readers first, so that the quick ones fill the last slots.
targets=$(cd "$build/fuzz" && ls fuzz_content_* && ls fuzz_* | grep -v '^fuzz_content_')
targets=$(echo "$targets" | sed 's/^fuzz_//')
echo "fuzzing $(echo "$targets" | wc -w) targets for ${seconds}s each, $jobs at once"
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {} "$seconds" "$build" "$here" "$work"
