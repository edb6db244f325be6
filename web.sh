#!/usr/bin/env bash
# The browser build.
#   ./web.sh           installs what is missing, builds the libraries once into build-web/deps
#                      (reused on the next run), then the game into build-web/dist/
#   ./web.sh serve     serves build-web/dist on 127.0.0.1 (PORT, default 8080) with the
#                      headers that threads need (cross-origin isolation)
#   ./web.sh test      runs the browser tests (CTest label `web`) against build-web/dist
# Environment: WEB_DIR (default build-web), JOBS (default 4), BUILD_DIR (the desktop build whose
# generated assets the page ships; default build), PORT, HOST (default 127.0.0.1).
# The libraries are Debian's own sources (`apt-get source`), compiled with Debian's emscripten;
# nothing else is downloaded and nothing is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
WEB_DIR=${WEB_DIR:-build-web}
case $WEB_DIR in /*) ;; *) WEB_DIR=$ROOT/$WEB_DIR ;; esac
JOBS=${JOBS:-4}
BUILD_DIR=${BUILD_DIR:-build}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac

# Debian's emscripten runs its JavaScript tools with the packaged node modules (acorn).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
log() { printf 'web.sh: %s\n' "$*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

cmd=${1:-build}
case $cmd in
serve)
  exec python3 "$ROOT/tools/web/serve.py" --root "$WEB_DIR/dist" --host "${HOST:-127.0.0.1}" \
    --port "${PORT:-8080}"
  ;;
test)
  # The tests live in the desktop build (they compare with its pictures); configuring it again
  # registers them once the page exists.
  cmake "$BUILD_DIR" -DGOMOKU_WEB_DIR="$WEB_DIR" >/dev/null
  cmake --build "$BUILD_DIR" -j "$JOBS" --target fiveinarow
  exec ctest --test-dir "$BUILD_DIR" -L web --output-on-failure
  ;;
build) ;;
*)
  echo "usage: ./web.sh [build|serve|test]" >&2
  exit 2
  ;;
esac

# 1. What the build needs from Debian: the desktop packages (the generated assets come from the
#    desktop build's tools), emscripten, the browser for the tests, and source entries.
"$ROOT/tools/setup/install-deps.sh"
"$ROOT/tools/web/install-web-deps.sh"

# 2. The libraries, once per variant (a stamp names the sources and flags they were built with).
"$ROOT/tools/web/build-deps.sh" "$WEB_DIR/deps" "$JOBS"

# 3. The desktop build's generated assets (tables, sounds, rule pictures), which the page ships.
# Configured as ./test.sh configures it, so the two share one build.
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DGOMOKU_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" -DGOMOKU_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$BUILD_DIR.configure.log" 2>&1 ||
    { cat "$BUILD_DIR.configure.log"; exit 1; }
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target gomoku_tables sounds rule_words

# 4. The game, compiled to WebAssembly, into dist/.
prefix=$WEB_DIR/deps/prefix
emcmake cmake -S "$ROOT" -B "$WEB_DIR/game" -DCMAKE_BUILD_TYPE=Release \
  -DGOMOKU_WEB_PREFIX="$prefix" -DGOMOKU_HOST_ASSETS="$BUILD_DIR/assets" \
  -DGOMOKU_WEB_DIST="$WEB_DIR/dist" -DGOMOKU_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" >/dev/null
cmake --build "$WEB_DIR/game" -j "$JOBS" --target web_dist
# 5. The browser tests' driver (CTest label `web`): playwright-core from npm, run against the
#    chromium on PATH (it never downloads a browser of its own).
if [ ! -d "$WEB_DIR/node/node_modules/playwright-core" ]; then
  command -v npm >/dev/null || { as_root apt-get install -y -qq --no-install-recommends npm; }
  mkdir -p "$WEB_DIR/node"
  npm install --prefix "$WEB_DIR/node" --no-audit --no-fund --silent playwright-core@1.66.1 >/dev/null
fi
log "built $WEB_DIR/dist (./web.sh serve, then open http://${HOST:-127.0.0.1}:${PORT:-8080}/)"
