#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for N
# seconds (default 60) on a copy of its corpus; new finds stay in
# build-fuzz/fuzz-runs/<name>/. Usage: fuzz/run.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n '/^set(TARVELO_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | tr -d '()' | tr ' ' '\n' |
             grep -v -x -e 'setTARVELO_FUZZ_TARGETS' -e ''))
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVELO_FUZZ=ON -DTARVELO_TESTS=OFF -DTARVELO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")
export TARVELO_VIDEO=null TARVELO_AUDIO=null
# The readers take paths: their scratch files go to memory when it can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
for name in "${targets[@]}"; do
  work="build-fuzz/fuzz-runs/$name"
  mkdir -p "$work/corpus"
  cp -n fuzz/corpus/"$name"/* "$work/corpus/" 2>/dev/null || true
  echo "== $name: $seconds s"
  (cd "$work" && ../../fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
     -close_fd_mask=3 -print_final_stats=1 corpus 2>&1 | tail -n 25 > run.log) || true
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY' "$work/run.log" || true
done
