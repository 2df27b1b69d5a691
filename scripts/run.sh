#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Arkelo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARKELO_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target arkelo
exec ./build/shell/arkelo
