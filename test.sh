#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# Usage: ./test.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/setup/install-deps.sh
build=${BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B "$build" -DGOMOKU_WERROR=$werror -DGOMOKU_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
