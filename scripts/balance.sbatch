#!/usr/bin/env bash
# A balance batch spread over a Slurm cluster: one shard per array task, then a merge that waits for
# all of them. Submit from a login node with plain bash (not sbatch):
#
#   BALANCE_LEVELS=0-13 BALANCE_MODES=normal,hard1,hard2 BALANCE_SEEDS=20 BALANCE_SHARDS=8 \
#   BALANCE_OUT=/shared/balance VORGAN=/shared/vorgan scripts/balance.sbatch [sbatch options...]
#
# It prints the merge job's id. Shard i writes BALANCE_OUT/shard-i; the merge writes BALANCE_OUT/merged.
# BALANCE_CONTENT names another content folder. Extra arguments (a partition, an account) go to both
# sbatch calls. Each shard plays its runs with
# as many workers as the task has CPUs (--cpus-per-task, default 1). A shard that was cut short is
# resumed by submitting the same batch again: its finished runs are kept.
#SBATCH --job-name=vorgan-balance
#SBATCH --output=%x-%A_%a.out
set -euo pipefail

: "${BALANCE_LEVELS:?levels FIRST-LAST}" "${BALANCE_OUT:?output folder}" "${VORGAN:?path to the vorgan program}"
BALANCE_MODES=${BALANCE_MODES:-normal,hard1,hard2}
BALANCE_SEEDS=${BALANCE_SEEDS:-20}
BALANCE_SHARDS=${BALANCE_SHARDS:-4}
export BALANCE_LEVELS BALANCE_MODES BALANCE_SEEDS BALANCE_SHARDS BALANCE_OUT VORGAN

if [[ "${BALANCE_STEP:-}" == merge ]]; then
  shards=()
  for ((i = 0; i < BALANCE_SHARDS; i++)); do shards+=("$BALANCE_OUT/shard-$i"); done
  exec "$VORGAN" balance merge --out "$BALANCE_OUT/merged" "${shards[@]}"
fi

if [[ -n "${SLURM_ARRAY_TASK_ID:-}" ]]; then
  content=()
  [[ -z "${BALANCE_CONTENT:-}" ]] || content=(--content "$BALANCE_CONTENT")
  exec "$VORGAN" balance --levels "$BALANCE_LEVELS" --modes "$BALANCE_MODES" --seeds "$BALANCE_SEEDS" \
    --shard "$SLURM_ARRAY_TASK_ID/$BALANCE_SHARDS" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
    --out "$BALANCE_OUT/shard-$SLURM_ARRAY_TASK_ID" "${content[@]}"
fi

# Submitting: the shards as an array of this script, then the merge once every shard has succeeded.
mkdir -p "$BALANCE_OUT"
script=$(readlink -f "${BASH_SOURCE[0]}")
array=$(sbatch --parsable --array="0-$((BALANCE_SHARDS - 1))" --chdir="$BALANCE_OUT" --export=ALL "$@" "$script")
array=${array%%;*}
BALANCE_STEP=merge sbatch --parsable --dependency="afterok:$array" --job-name=vorgan-balance-merge \
  --output="$BALANCE_OUT/merge-%j.out" --chdir="$BALANCE_OUT" --export=ALL "$@" "$script"
