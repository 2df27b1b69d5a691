#!/bin/sh
# Formats every C++ source the project tracks with the root's .clang-format.
# With --check it changes nothing and fails when a file is not formatted.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--check" ]; then
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
else
    git ls-files '*.cpp' '*.h' | xargs clang-format -i
fi
