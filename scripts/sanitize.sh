#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan and runs them: use after free, reads past the end and calls
# into half-destroyed objects fail here though the plain build passes.
# Warnings are not errors in this build: the sanitizers' instrumentation makes
# GCC warn about bounds it cannot see (the plain build checks warnings).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAZU_SANITIZE=ON -DRAZU_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
