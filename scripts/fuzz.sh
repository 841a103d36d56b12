#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) into ./build-fuzz and runs
# each for the given number of seconds (default 60) on its seed corpus. Warnings
# are errors, as in the CI build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAZU_FUZZ=ON -DRAZU_TESTS=OFF -DRAZU_BENCH=OFF -DRAZU_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target razu_fuzzers
shopt -s nullglob
for f in build-fuzz/fuzz/bin/*; do
  name=$(basename "$f")
  corpus=build-fuzz/fuzz/corpus/$name
  mkdir -p "$corpus"
  # The seed corpus is written by the program's own writers.
  if [ -x "build-fuzz/fuzz/seed/$name-seed" ]; then
    "build-fuzz/fuzz/seed/$name-seed" "$corpus"
  fi
  echo "fuzz $name for ${seconds}s"
  QT_QPA_PLATFORM=offscreen "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done
