#!/usr/bin/env bash
# Kills the game after every commit of a recorded winning level (and, in the
# long form, at random moments and over more levels) and checks that each
# restart finds a sound save holding the whole win or none of it.
#   scripts/kill-harness.sh           quick form (CI): Hotel-1 level 3 and its gift, every commit
#   scripts/kill-harness.sh --long    more levels and seeds, plus 40 random kills each
# BUILD_DIR picks the build (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
work="$(mktemp -d "${TMPDIR:-/tmp}/bellhop-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# hotel level seed random-kills
runs=("Hotel-1 3 1 0")
if [ "${1:-}" = "--long" ]; then
  runs=("Hotel-1 1 1 40" "Hotel-1 3 2 40" "Hotel-1 6 3 40" "Hotel-2 3 1 40")
fi

status=0
for run in "${runs[@]}"; do
  read -r hotel level seed random <<<"$run"
  recording="$work/$hotel-$level-$seed.json"
  echo "== $hotel level $level, seed $seed"
  "$build/bellhop-autoplay" --hotel "$hotel" --level "$level" --seed "$seed" --record "$recording" >/dev/null 2>&1
  "$build/bellhop-killharness" --game "$build/bellhop" --recording "$recording" --hotel "$hotel" \
    --work "$work/$hotel-$level-$seed" --random "$random" --seed "$seed" \
    --then-tap GameplayUI/LevelCompleteView/Panel/Continue || status=1
done
exit $status
