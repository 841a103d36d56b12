#!/usr/bin/env bash
# Builds everything but the fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan and runs every test there: use
# after free, reads past the end and calls into half-destroyed objects fail
# here though a plain build passes. This is the build the tests are checked
# in, so warnings are errors here too; only the bounds warnings GCC gives on
# the sanitizers' own instrumentation are left as warnings.
#   scripts/sanitize.sh [build|test|all]   (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ "$what" = build ] || [ "$what" = all ]; then
  # -O1 with line tables only: a third less compile time than -O2 -g, and the
  # sanitizers' reports still name file and line.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAZU_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    -DRAZU_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build build-asan -j"$(nproc)"
fi
if [ "$what" = test ] || [ "$what" = all ]; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
fi
