#!/usr/bin/env bash
# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan holding the program, the tests, the benchmarks (built so they
# keep compiling, not run here) and the libFuzzer targets; runs every test
# there. Use after free, reads past the end and calls into half-destroyed
# objects fail here though a plain build passes; the item slabs and the
# shared text blocks are the plain build's own, with what they have not
# handed out poisoned for AddressSanitizer. Warnings are errors.
# Without ccache (a fresh machine) the Qt, standard and test headers are
# precompiled; lld links when it is installed.
#   scripts/sanitize.sh [configure|build|test|all]   (default all)
# RAZU_JOBS sets the parallel jobs (default: as many as cores).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
jobs="${RAZU_JOBS:-$(nproc)}"
dir=build-asan
configure() {
  local launcher=() pch=ON linker=()
  if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # ccache does not reuse a compile that read a precompiled header, and a
    # warm cache saves more than the header does.
    pch=OFF
  fi
  # lld links the large sanitized programs in a fraction of ld's time.
  if command -v ld.lld >/dev/null; then
    linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
      -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
  fi
  # A folder left by an older gcc build cannot switch compilers in place.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  # -O1 with line tables only: far less compile time than -O2 -g, and the
  # sanitizers' reports still name file and line.
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRAZU_SANITIZE=ON -DRAZU_FUZZ=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DRAZU_WERROR=ON -DRAZU_PCH="$pch" "${launcher[@]}" "${linker[@]}" >/dev/null
}
case "$what" in
  configure) configure ;;
  build|all) configure; cmake --build "$dir" -j"$jobs" ;;
esac
if [ "$what" = test ] || [ "$what" = all ]; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j"$jobs"
fi
