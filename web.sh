#!/usr/bin/env bash
# The browser build.
#   ./web.sh           installs what is missing, builds the libraries once into build-web/deps
#                      (reused on the next run) beside the desktop build's generated assets,
#                      then the game into build-web/dist/
#   ./web.sh deps      installs what is missing and builds the libraries only
#   ./web.sh game      the game alone, from libraries and assets built already (.ci/run builds
#                      the rest of the desktop build meanwhile)
#   ./web.sh serve     serves build-web/dist on 127.0.0.1 (PORT, default 8080) with the
#                      headers that threads need (cross-origin isolation)
#   ./web.sh test      runs the browser tests (CTest label `web`) against build-web/dist
# Environment: WEB_DIR (default build-web), JOBS (default: the cores this process may use),
# BUILD_DIR (the desktop build whose generated assets the page ships; default build), PORT, HOST
# (default 127.0.0.1).
# The libraries are Debian's own sources (`apt-get source`), compiled with Debian's emscripten;
# nothing else is downloaded and nothing is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
WEB_DIR=${WEB_DIR:-build-web}
case $WEB_DIR in /*) ;; *) WEB_DIR=$ROOT/$WEB_DIR ;; esac
JOBS=${JOBS:-$(nproc)}
BUILD_DIR=${BUILD_DIR:-build}
case $BUILD_DIR in /*) ;; *) BUILD_DIR=$ROOT/$BUILD_DIR ;; esac

# Under a make jobserver (.ci/run) the builds take their jobs from it instead of JOBS.
case " ${MAKEFLAGS:-} " in
*--jobserver-auth=* | *--jobserver-fds=*) jobs_arg=() ;;
*) jobs_arg=(-j "$JOBS") ;;
esac

# Debian's emscripten runs its JavaScript tools with the packaged node modules (acorn).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
log() { printf 'web.sh: %s\n' "$*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# 1. What the build needs from Debian: the desktop packages (the generated assets come from the
#    desktop build's tools), emscripten, the browser for the tests, and source entries.
install() {
  "$ROOT/tools/setup/install-deps.sh"
  "$ROOT/tools/web/install-web-deps.sh"
}

# 2. The libraries, once per variant (a stamp names the sources and flags they were built with).
deps() { "$ROOT/tools/web/build-deps.sh" "$WEB_DIR/deps" "$JOBS"; }

# 3. The desktop build's generated assets (tables, sounds, rule pictures), which the page ships.
# Configured as ./test.sh configures it, so the two share one build.
assets() {
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || "$ROOT/tools/setup/configure.sh" "$BUILD_DIR"
  cmake --build "$BUILD_DIR" "${jobs_arg[@]}" --target gomoku_tables sounds rule_words
}

# 4. The game, compiled to WebAssembly, into dist/.
game() {
  local prefix=$WEB_DIR/deps/prefix
  [ -f "$prefix/lib/libSDL2.a" ] || { log "no libraries in $prefix: run ./web.sh (or ./web.sh deps) first"; exit 1; }
  [ -f "$BUILD_DIR/assets/Atlas/Rule.json" ] || { log "no generated assets in $BUILD_DIR: run ./web.sh first"; exit 1; }
  # LLVM's ar and ranlib directly, as for the libraries (emar and emranlib only start Python to
  # run them): emscripten's LLVM folder, with Debian's version suffix.
  local llvm_dir llvm_suffix
  llvm_dir=$(em-config LLVM_ROOT)
  llvm_suffix=$(em-config LLVM_ADD_VERSION)
  case $llvm_suffix in None | "") llvm_suffix= ;; *) llvm_suffix=-$llvm_suffix ;; esac
  emcmake cmake -S "$ROOT" -B "$WEB_DIR/game" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_AR="$llvm_dir/llvm-ar$llvm_suffix" -DCMAKE_RANLIB="$llvm_dir/llvm-ranlib$llvm_suffix" \
    -DGOMOKU_WEB_PREFIX="$prefix" -DGOMOKU_HOST_ASSETS="$BUILD_DIR/assets" \
    -DGOMOKU_WEB_DIST="$WEB_DIR/dist" -DGOMOKU_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" >/dev/null
  cmake --build "$WEB_DIR/game" "${jobs_arg[@]}" --target web_dist
  # 5. The browser tests' driver (CTest label `web`): playwright-core from npm, run against the
  #    chromium on PATH (it never downloads a browser of its own).
  if [ ! -d "$WEB_DIR/node/node_modules/playwright-core" ]; then
    command -v npm >/dev/null || { as_root apt-get install -y -qq --no-install-recommends npm; }
    mkdir -p "$WEB_DIR/node"
    npm install --prefix "$WEB_DIR/node" --no-audit --no-fund --silent playwright-core@1.66.1 >/dev/null
  fi
  log "built $WEB_DIR/dist (./web.sh serve, then open http://${HOST:-127.0.0.1}:${PORT:-8080}/)"
}

# A background step's processes, all of them, when the step beside it fails.
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}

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
build)
  install
  mkdir -p "$WEB_DIR"
  # The libraries (mostly SDL's configure checks, one at a time) beside the desktop assets.
  deps &
  deps_job=$!
  trap 'kill_tree "$deps_job"' EXIT
  assets
  wait "$deps_job"
  trap - EXIT
  game
  ;;
deps)
  install
  mkdir -p "$WEB_DIR"
  deps
  ;;
game)
  mkdir -p "$WEB_DIR"
  game
  ;;
*)
  echo "usage: ./web.sh [build|deps|game|serve|test]" >&2
  exit 2
  ;;
esac
