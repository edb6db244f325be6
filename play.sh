#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to the game.
# Example: ./play.sh --script demo.txt
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./tools/setup/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)" --target fiveinarow
exec "$build/bin/fiveinarow" "$@"
