#!/usr/bin/env bash
# Runs each libFuzzer target for the given number of seconds (default 60) on
# its seed corpus. The targets live in the sanitized clang build
# (./build-asan, scripts/sanitize.sh); what of them is missing or stale is
# built first, so this also runs on its own. They link the widget-free cores
# and make no application object, so they need no display platform.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/sanitize.sh configure
cmake --build build-asan -j"${RAZU_JOBS:-$(nproc)}" --target razu_fuzzers
shopt -s nullglob
for f in build-asan/fuzz/bin/*; do
  name=$(basename "$f")
  corpus=build-asan/fuzz/corpus/$name
  mkdir -p "$corpus"
  # The seed corpus is written by the program's own writers.
  if [ -x "build-asan/fuzz/seed/$name-seed" ]; then
    "build-asan/fuzz/seed/$name-seed" "$corpus"
  fi
  echo "fuzz $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done
