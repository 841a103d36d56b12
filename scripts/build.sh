#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info); warnings are
# errors here, as in the CI build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAZU_WERROR=ON "$@" >/dev/null
cmake --build build -j"$(nproc)"
