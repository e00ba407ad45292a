#!/usr/bin/env bash
# Builds everything with the sanitizers (installing missing Debian packages)
# and runs all tests. The real window tests run under Xvfb when it is there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
# Ninja: make's own dependency walk cost minutes over the ~100 targets.
if [ -f build-test/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build-test/CMakeCache.txt; then
  rm -rf build-test
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON -DTARVELO_UNITY_BUILD=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
cmd=(ctest --test-dir build-test --output-on-failure -j"$(nproc)")
if command -v xvfb-run >/dev/null 2>&1 && [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1024x768x24" "${cmd[@]}"
else
  "${cmd[@]}"
fi
