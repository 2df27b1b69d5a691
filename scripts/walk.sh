#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A seeded random walk through the real program for MINUTES minutes
# (tests/walk/walk.py). Without SEED a fresh one is drawn and printed; with
# the seed of a finding the same walk replays.
# Usage: scripts/walk.sh MINUTES [SEED]
# The program is taken from $ARKELO_WALK_BUILD (default: build), which is
# built first (configured too, if it is new) when it has no program yet. A finding is kept in
# $ARKELO_WALK_OUT (default: walk-findings/seed-SEED) and the exit status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/walk.sh MINUTES [SEED]}
seed=${2:-}
dir=${ARKELO_WALK_BUILD:-build}
if [ ! -x "$dir/shell/arkelo" ]; then
  bash scripts/install-deps.sh test
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKELO_TESTS=ON >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target arkelo
fi
printing=()
if lpstat -d 2>/dev/null | grep -q ArkeloPDF || bash scripts/start-printer.sh >/dev/null 2>&1; then
  :
else
  printing=(--no-printing)
fi
[ -n "$seed" ] || seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
seed=$((seed % 2147483647))
out=${ARKELO_WALK_OUT:-walk-findings/seed-$seed}
ARKELO_BIN="$PWD/$dir/shell/arkelo" /usr/bin/python3 tests/walk/walk.py --minutes "$minutes" --seed "$seed" \
  --out "$out" "${printing[@]}"
