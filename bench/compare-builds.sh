#!/bin/sh
# Measures two builds of vorgan side by side, level by level in turns, so that both see the same machine:
# prints each level's game seconds per wall second for the first and the second build.
# Usage: bench/compare-builds.sh BEFORE AFTER [LEVELS] [extra bench options]
set -eu
before=$1
after=$2
levels=${3:-"0 1 2 3 4 5 6 7 8 9 10 11 12 13"}
if [ $# -ge 3 ]; then shift 3; else shift $#; fi
rate() {
    build=$1
    level=$2
    shift 2
    "$build" bench --quiet --level "$level" "$@" 2>/dev/null | sed -n 's/.*game s per wall s \([0-9]*\).*/\1/p'
}
printf 'level\tbefore\tafter\tratio\n'
for each in $levels; do
    b=$(rate "$before" "$each" "$@")
    a=$(rate "$after" "$each" "$@")
    printf '%s\t%s\t%s\t%s\n' "$each" "$b" "$a" "$(echo "scale=2; $a / $b" | bc)"
done
