#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests, benchmarks or
# fuzz targets) and starts Razu. Arguments go to the program (a data file to
# open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh Razu
exec build/bin/Razu "$@"
