#!/usr/bin/env bash
# Builds Quarvel with its tests (installing what is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default "$@"
