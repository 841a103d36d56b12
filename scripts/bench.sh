#!/usr/bin/env bash
# Builds (plain, as scripts/build.sh) and runs every benchmark that the README
# quotes, at 100,000 and 1,000,000 items, printing the load average before
# each so a busy machine shows. Run it on a quiet machine; the 1,000,000-item
# printout alone takes several minutes per run.
#
#   scripts/bench.sh [100k|1m]     (both sizes when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
bin=build/bench/bin
export QT_QPA_PLATFORM=offscreen

laufen() {
  echo
  echo "== $* ($(date -u +%H:%M:%S) UTC, load average $(cut -d' ' -f1-3 /proc/loadavg))"
  "$bin/$1" "${@:2}"
}

klein() {
  laufen bench_storage 100000 7
  laufen bench_mainwindow 100000 9
  laufen bench_befehle 100000 7
  laufen bench_artikelbefehle 100000 7
  laufen bench_textdateien 100000 9
  laufen bench_listendruck 100000 5
}

gross() {
  laufen bench_storage 1000000 5
  laufen bench_mainwindow 1000000 5
  laufen bench_befehle 1000000 5
  laufen bench_artikelbefehle 1000000 5
  laufen bench_textdateien 1000000 3
  laufen bench_listendruck 1000000 3
}

case "${1:-}" in
  100k) klein ;;
  1m) gross ;;
  "") klein; gross ;;
  *) echo "usage: $0 [100k|1m]" >&2; exit 2 ;;
esac
