#!/usr/bin/env bash
# Checks that every C++ source is laid out as .clang-format says (the CI
# run fails otherwise); with --fix, lays them out so.
#   scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t dateien < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${dateien[@]}"
else
  clang-format --dry-run --Werror "${dateien[@]}"
fi
