#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Usage: ./test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/setup/install-deps.sh
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
./tools/setup/configure.sh "$build"
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
