#!/usr/bin/env bash
# Builds the game (installing missing Debian packages) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=OFF -DTARVELO_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/tarvelo "$@"
