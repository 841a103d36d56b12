#!/usr/bin/env bash
# Installs what is missing, builds and starts Razu. Arguments go to the program
# (a data file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/Razu "$@"
