#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Arkelo with its tests and runs the whole
# suite: unit and window tests offscreen, end-to-end tests under Xvfb with a
# CUPS PDF printer as the default printer.
# Usage: scripts/test.sh [build-dir [extra cmake options...]]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKELO_TESTS=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
bash scripts/start-printer.sh
cd "$dir"
ctest --output-on-failure --timeout 600
