#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package arkelo_<version>_<arch>.deb in build-deb/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DARKELO_TESTS=OFF >/dev/null
cmake --build build-deb -j"$(nproc)"
(cd build-deb && cpack -G DEB)
ls build-deb/*.deb
