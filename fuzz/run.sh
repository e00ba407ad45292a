#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (a full build: the
# targets read its data) and runs each for N seconds (default 60) on a copy
# of its corpus, with its dictionary fuzz/dict/<name>.dict when there is one.
# New finds stay in build-fuzz/fuzz-runs/<name>/ (run.log is the whole run).
# Usage: fuzz/run.sh [seconds] [target ...]
# Environment: FUZZ_JOBS (build jobs, default all cores), FUZZ_BUILD=0 (run
# what is built), FUZZ_MAX_LEN (longest input, default 409600 bytes: the
# nesting and size faults need files of 120 KB and more), FUZZ_FLAGS (more
# libFuzzer flags, e.g. "-fork=1 -ignore_crashes=1" to go on past a known
# fault).
# Exits 1 when a target found something or could not start.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n '/^set(TARVELO_FUZZ_TARGETS/,/)/p' fuzz/CMakeLists.txt | tr -d '()' | tr ' ' '\n' |
             grep -v -x -e 'setTARVELO_FUZZ_TARGETS' -e ''))
fi
if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTARVELO_FUZZ=ON -DTARVELO_TESTS=OFF -DTARVELO_BENCH=OFF "${launcher[@]}" >/dev/null
  # island_bake brings the data, the generated assets and the land file.
  cmake --build build-fuzz -j"${FUZZ_JOBS:-$(nproc)}" --target island_bake $(printf 'fuzz_%s ' "${targets[@]}")
fi
export TARVELO_VIDEO=null TARVELO_AUDIO=null
# The readers take paths: their scratch files go to memory when it can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
status=0
for name in "${targets[@]}"; do
  work="build-fuzz/fuzz-runs/$name"
  mkdir -p "$work/corpus"
  cp -n fuzz/corpus/"$name"/* "$work/corpus/" 2>/dev/null || true
  dict=()
  if [ -f "fuzz/dict/$name.dict" ]; then dict=(-dict="$PWD/fuzz/dict/$name.dict"); fi
  echo "== $name: $seconds s"
  rc=0
  (cd "$work" && ../../fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
     -max_len="${FUZZ_MAX_LEN:-409600}" "${dict[@]}" -close_fd_mask=1 -print_final_stats=1 ${FUZZ_FLAGS:-} corpus \
     > run.log 2>&1) || rc=$?
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec|ERROR|SUMMARY|fuzz set-up failed|fuzz check failed' \
    "$work/run.log" || true
  if [ "$rc" != 0 ]; then
    echo "!! $name stopped with status $rc: see $work/run.log"
    status=1
  fi
done
exit "$status"
