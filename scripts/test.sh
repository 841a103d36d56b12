#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, runs them again under
# the sanitizers, then gives each fuzz target a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
scripts/fuzz.sh "${RAZU_FUZZ_SECONDS:-10}"
