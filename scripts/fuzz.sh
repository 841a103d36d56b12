#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) into ./build-fuzz and runs
# each for the given number of seconds (default 60) on its seed corpus. Warnings
# are errors, as in the CI build. The targets link the widget-free cores and
# make no application object, so they need no display platform.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRAZU_FUZZ=ON -DRAZU_TESTS=OFF -DRAZU_BENCH=OFF -DRAZU_WERROR=ON "${launcher[@]}" >/dev/null
# As many jobs as cores, but no more than six: the machine may be shared.
cores=$(nproc)
cmake --build build-fuzz -j"$((cores < 6 ? cores : 6))" --target razu_fuzzers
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
  "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done
