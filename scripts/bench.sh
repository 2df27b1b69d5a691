#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every benchmark and prints its figures: start-up against a
# minimal Qt window and galculator (bench/startup.py), the long day of use,
# and each other bench/*.cmake program. Figures are ratios within one run.
# Usage: scripts/bench.sh [build-dir] [startup runs] [callgrind runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-9}
cg_runs=${3:-3}
bash scripts/install-deps.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKELO_BENCH=ON >/dev/null
benches=$(sed -n 's/^ *add_executable( *\(arkelo_bench_[A-Za-z0-9_]*\).*/\1/p' bench/*.cmake)
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target arkelo $benches
echo "== start-up"
python3 bench/startup.py --build "$build" --runs "$runs" --callgrind-runs "$cg_runs"
for b in $benches; do
  case $b in arkelo_bench_mapwatch|arkelo_bench_minimal) continue ;; esac
  echo
  echo "== ${b#arkelo_bench_}"
  QT_QPA_PLATFORM=offscreen "$build/bench/$b" 2> >(grep -v -e 'does not support raise' -e XDG_RUNTIME_DIR >&2)
done
