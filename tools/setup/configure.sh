#!/usr/bin/env bash
# Configures the desktop build the way ./test.sh, ./web.sh and .ci/run share it: clang, the
# libFuzzer targets, warnings as errors when CI is set.
# Usage: configure.sh BUILD_DIR [more cmake arguments]
# CMake's output goes to BUILD_DIR.configure.log and is printed only when configuring fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build=$1
shift
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$root" -B "$build" -DGOMOKU_WERROR=$werror -DGOMOKU_FUZZ=ON -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ "$@" >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
