#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, then builds once with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors): the program, the tests,
# the benchmarks (compiled only) and the libFuzzer targets. Runs every test
# there and gives each fuzz target a short run. The sanitized build runs the
# item slabs and shared text blocks that users run, with AddressSanitizer
# told which of their bytes are handed out. Where Xvfb, openbox, xdotool,
# xwininfo and xprop are installed, a window test whose X session does not
# start fails instead of being skipped. The plain build (scripts/build.sh)
# is for scripts/run.sh and for benchmark figures.
# Each stage says how long it took, in wall-clock and CPU time.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  local name=$1
  shift
  local TIMEFORMAT="== stage $name: %0R s wall, %0U s user + %0S s system CPU"
  echo "== stage $name"
  time "$@"
}

stage install scripts/install-deps.sh
fenstertests=1
for w in Xvfb openbox xdotool xwininfo xprop; do
  command -v "$w" >/dev/null || fenstertests=
done
if [ -n "$fenstertests" ]; then
  export RAZU_FENSTERTESTS_PFLICHT=1
else
  echo "== window tests will be skipped: Xvfb, openbox, xdotool, xwininfo or xprop is missing"
fi
stage format scripts/format.sh
stage build scripts/sanitize.sh build
stage tests scripts/sanitize.sh test
stage fuzz scripts/fuzz.sh "${RAZU_FUZZ_SECONDS:-10}"
echo "== whole run (user, system CPU of this shell and of its children):"
zeiten=$(mktemp)
times >"$zeiten"
cat "$zeiten"
# The children's user and system time, added, in minutes.
awk 'NR == 2 {
  n = 0
  for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] }
  printf "== whole run: %.1f CPU-minutes\n", n / 60 }' "$zeiten"
rm -f "$zeiten"
