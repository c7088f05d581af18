#!/usr/bin/env bash
# Builds Quarvel (installing what is missing) and starts it from the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/quarvel "$@"
