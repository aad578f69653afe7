#!/bin/sh
# Plays every bundled level in two modes and two seeds and writes each run's summary to OUT, so that
# two builds can be compared with `diff -r`: a speed change must not change what happens in a level.
# Usage: bench/level-summaries.sh path/to/vorgan OUT [LEVELS]
set -eu
vorgan=$1
out=$2
levels=${3:-"0 1 2 3 4 5 6 7 8 9 10 11 12 13"}
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for level in $levels; do
    for mode in normal hard2; do
        for seed in 1 2; do
            rm -rf "$data"/*
            "$vorgan" play --quiet --data-dir "$data" --level "$level" --mode "$mode" --seed "$seed" \
                --summary "$out/level$level-$mode-seed$seed.json" >/dev/null 2>&1 || true
        done
    done
done
