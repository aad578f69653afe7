#!/bin/sh
# What the bot's powers and steering are worth: levels FIRST..LAST in normal over seeds 1..SEEDS,
# with and without powers. Prints per level the buildings crashed both ways (all, and those the
# Buildings task counted while the countdown ran) and, per task, the share of seeds that met it.  Usage: scripts/bot-figures.sh [VORGAN] [SEEDS] [LAST] [JOBS]
set -eu
vorgan=${1:-build/release/app/vorgan}
seeds=${2:-20}
last=${3:-2}
jobs=${4:-6}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for level in $(seq 0 "$last"); do
    for seed in $(seq 1 "$seeds"); do
        for powers in on off; do echo "$level $seed $powers"; done
    done
done | xargs -P "$jobs" -L 1 sh -c '
    run="$0/$2-$3-$4"; flag=""; [ "$4" = off ] && flag=--no-powers
    mkdir -p "$run"
    "$1" play --quiet --level "$2" --mode normal --seed "$3" $flag --data-dir "$run" \
        --summary "$run.json" >/dev/null 2>&1 || true' "$out" "$vorgan"
python3 - "$out" "$seeds" "$last" <<'PY'
import json, sys, os
out, seeds, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
total = {"on": 0, "off": 0}
for level in range(last + 1):
    fallen = {"on": 0, "off": 0}
    counted = {"on": 0, "off": 0}
    met, won = None, 0
    for seed in range(1, seeds + 1):
        for powers in ("on", "off"):
            path = os.path.join(out, f"{level}-{seed}-{powers}.json")
            if not os.path.exists(path):
                continue
            run = json.load(open(path))
            fallen[powers] += run["buildingsFallen"]
            counted[powers] += run["stats"]["Buildings"]
            if powers == "on":
                met = [0] * len(run["tasksDone"]) if met is None else met
                met = [m + d for m, d in zip(met, run["tasksDone"])]
                won += run["won"]
    for k in total: total[k] += fallen[k]
    tasks = ", ".join(f"{100 * m / seeds:.0f} %" for m in (met or []))
    print(f"level {level}: buildings crashed {fallen['on']} with powers, {fallen['off']} without "
          f"({100 * (fallen['on'] / max(1, fallen['off']) - 1):+.1f} %), in the countdown {counted['on']} and "
          f"{counted['off']} ({100 * (counted['on'] / max(1, counted['off']) - 1):+.1f} %); tasks met: {tasks}; "
          f"won {won}/{seeds}")
print(f"all: {total['on']} with powers, {total['off']} without ({100 * (total['on'] / max(1, total['off']) - 1):+.1f} %)")
PY
