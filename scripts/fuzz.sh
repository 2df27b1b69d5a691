#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds every libFuzzer target (clang, ASan+UBSan) and runs each for a
# bounded time on a scratch copy of its seed corpus.
# Usage: scripts/fuzz.sh [seconds-per-target] [target-name-pattern]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
pattern=${2:-}
bash scripts/install-deps.sh test
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKELO_FUZZ=ON -DARKELO_TESTS=OFF >/dev/null
targets=$(ls fuzz/*.cmake | xargs grep -ho 'arkelo_add_fuzzer(\s*[A-Za-z0-9_]*' | sed 's/arkelo_add_fuzzer(\s*//' | grep -- "$pattern" || true)
[ -n "$targets" ] || { echo "no fuzz targets"; exit 0; }
# shellcheck disable=SC2086
cmake --build build-fuzz -j"$(nproc)" --target $targets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for t in $targets; do
  name=${t#fuzz_}
  mkdir -p "$scratch/$name"
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$scratch/$name/"
  exe=$(find build-fuzz/fuzz -maxdepth 2 -type f -name "$t" | head -n1)
  echo "== $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=0 "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch/$name" 2>"$scratch/$t.log"; then
    status=1
    tail -n 40 "$scratch/$t.log"
    mkdir -p fuzz-artifacts && cp "$scratch"/crash-* "$scratch"/timeout-* "$scratch"/oom-* fuzz-artifacts/ 2>/dev/null || true
  else
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$scratch/$t.log" || true
  fi
done
exit $status
