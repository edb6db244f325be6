#!/usr/bin/env bash
# Builds the libraries the browser build links, from Debian's source packages, with Debian's
# emscripten, into DEPS/prefix (static libraries, headers, pkg-config and CMake files).
# Usage: build-deps.sh DEPS JOBS
# Each library is built once: a stamp in the prefix names its source version and the flags; a
# later run with the same ones skips it. Sources are fetched with `apt-get source` into
# DEPS/src (the build folder), never into the repository.
set -euo pipefail
deps=$1
jobs=${2:-4}
# Under a make jobserver (.ci/run) every build takes its jobs from it and the chains below run
# one after another, so the whole run keeps to one budget of jobs; otherwise each build runs
# JOBS jobs and the chains run side by side.
case " ${MAKEFLAGS:-} " in
*--jobserver-auth=* | *--jobserver-fds=*) jobs_arg=() serial=1 ;;
*) jobs_arg=(-j "$jobs") serial= ;;
esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src=$deps/src
prefix=$deps/prefix
mkdir -p "$src" "$prefix"
# Threads (pthreads in web workers): every object of a threaded page must be built with them.
cflags="-O2 -pthread"
# Only configure checks link programs here: unoptimised links keep those checks quick.
export CFLAGS=$cflags CXXFLAGS=$cflags LDFLAGS="-pthread -O0"
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
# Debian's emscripten runs its JavaScript tools with the packaged node modules (acorn).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
log() { printf 'build-deps: %s\n' "$*" >&2; }
# emar and emranlib only start Python to run LLVM's ar and ranlib: calling those directly saves a
# Python start in each of SDL's configure checks (each archives its object) and each archive.
# The same programs emscripten names: its LLVM folder, with Debian's version suffix.
llvm_suffix=$(em-config LLVM_ADD_VERSION)
case $llvm_suffix in None | "") llvm_suffix= ;; *) llvm_suffix=-$llvm_suffix ;; esac
llvm_ar=$(em-config LLVM_ROOT)/llvm-ar$llvm_suffix
ar_flags=(-DCMAKE_AR="$llvm_ar" -DCMAKE_RANLIB="${llvm_ar%/*}/llvm-ranlib$llvm_suffix")

# The folder of Debian source package PKG, fetched (and unpacked with Debian's patches) once.
source_dir() {
  local pkg=$1 version dir
  version=$(apt-cache showsrc "$pkg" | awk '/^Version:/ { print $2; exit }')
  [ -n "$version" ] || { log "no source package $pkg (is a deb-src entry present?)"; exit 1; }
  dir=$(find "$src" -maxdepth 1 -type d -name "${pkg}-${version%%-*}*" -print -quit 2>/dev/null || true)
  if [ -z "$dir" ]; then
    log "fetching the Debian source of $pkg $version"
    (cd "$src" && apt-get source -qq "$pkg=$version" >/dev/null)
    dir=$(find "$src" -maxdepth 1 -type d -name "${pkg}-${version%%-*}*" -print -quit)
  fi
  echo "$dir"
}

# True when NAME was built from DIR with these flags (and configure options, after DIR) already.
stamp() { echo "$(basename "$2") $cflags${3:+ $3}"; }
built() { [ -f "$prefix/.stamp-$1" ] && [ "$(cat "$prefix/.stamp-$1")" = "$(stamp "$@")" ]; }
mark() { stamp "$@" >"$prefix/.stamp-$1"; }

# A CMake project of the sources in DIR, static, installed into the prefix.
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  built "$name" "$dir" "$*" && return 0
  log "building $name"
  rm -rf "$deps/build/$name" && mkdir -p "$deps/build"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "${ar_flags[@]}" "$@" >"$deps/build/$name.log" 2>&1 || { tail -40 "$deps/build/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" "${jobs_arg[@]}" >>"$deps/build/$name.log" 2>&1 || { tail -40 "$deps/build/$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
  mark "$name" "$dir" "$*"
}

# The sources first, one `apt-get source` at a time.
sdl2_src=$(source_dir libsdl2)
freetype_src=$(source_dir freetype)
harfbuzz_src=$(source_dir harfbuzz)
ttf_src=$(source_dir libsdl2-ttf)
image_src=$(source_dir libsdl2-image)
mixer_src=$(source_dir libsdl2-mixer)
sqlite_src=$(source_dir sqlite3)
mkdir -p "$prefix/lib" "$prefix/include"

# 1. SDL2 (video, events, audio through Web Audio; no joystick, haptic, sensor or power
#    subsystems, which the game never starts; never through a compiler cache it may find, so
#    every machine builds it alike). Its hundreds of configure checks only compile
#    (a link costs a second each with emscripten); for SDL's checks, which ask whether the headers
#    declare a function, that gives the same SDL_config.h as linking each one. The one check that
#    asks for a library, a separate libiconv, would pass without a link, so it is answered here:
#    there is none, and SDL takes iconv from emscripten's libc, as a linked check finds.
sdl2() {
  cmake_lib sdl2 "$sdl2_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_CCACHE=OFF \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=OFF
}

# 2. FreeType, then HarfBuzz on it (one large source file), then SDL2_ttf on both and SDL2.
fonts() {
  cmake_lib freetype "$freetype_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_lib harfbuzz "$harfbuzz_src" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
}
sdl2_ttf() {
  cmake_lib sdl2_ttf "$ttf_src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# 3. SDL2_image: PNG and JPEG through its built-in stb_image, SVG through its built-in nanosvg.
sdl2_image() {
  cmake_lib sdl2_image "$image_src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

# 4. SDL2_mixer: WAV and Ogg Vorbis (built-in decoders only).
sdl2_mixer() {
  cmake_lib sdl2_mixer "$mixer_src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
}

# 5. SQLite: Debian ships the full tree; its amalgamation is made natively (tclsh), then compiled.
sqlite() {
  built sqlite "$sqlite_src" && return 0
  log "building sqlite"
  local b=$deps/build/sqlite
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u PKG_CONFIG_LIBDIR "$sqlite_src/configure" >configure.log 2>&1 &&
    make sqlite3.c >make.log 2>&1) || { tail -20 "$b"/*.log; exit 1; }
  # Threads are the game's own (a worker never touches the store), so SQLite's mutexes stay on
  # for safety; no extension loading in a page.
  emcc $cflags -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  "$llvm_ar" rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  install -m 644 "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  mark sqlite "$sqlite_src"
}

# Three independent chains side by side (SDL's configure checks run one at a time, HarfBuzz and
# SQLite are one large source each): SDL2 then the satellites that need only it; FreeType and
# HarfBuzz; SQLite. SDL2_ttf needs the first two.
kill_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
if [ -n "$serial" ]; then
  sdl2
  fonts
  sdl2_ttf
  sdl2_image
  sdl2_mixer
  sqlite
else
  fonts &
  fonts_job=$!
  sqlite &
  sqlite_job=$!
  trap 'kill_tree "$fonts_job"; kill_tree "$sqlite_job"' EXIT
  sdl2
  sdl2_image &
  image_job=$!
  trap 'kill_tree "$fonts_job"; kill_tree "$sqlite_job"; kill_tree "$image_job"' EXIT
  sdl2_mixer
  wait "$fonts_job"
  sdl2_ttf
  wait "$image_job"
  wait "$sqlite_job"
  trap - EXIT
fi
# 6. Header-only libraries from their Debian development packages (nlohmann/json, CLI11): the
#    headers and CMake package files, which locate the headers relative to themselves.
for pkg in nlohmann_json:nlohmann CLI11:CLI; do
  cfg=${pkg%%:*} inc=${pkg##*:}
  mkdir -p "$prefix/share/cmake" "$prefix/include"
  rm -rf "${prefix:?}/share/cmake/$cfg" "${prefix:?}/include/$inc"
  cp -r "/usr/share/cmake/$cfg" "$prefix/share/cmake/$cfg"
  cp -r "/usr/include/$inc" "$prefix/include/$inc"
done
# 7. pkg-config files for what the game's build asks pkg-config about; the satellite libraries'
#    CMake builds install none, and their static forms need the libraries beneath them.
pc() {
  cat >"$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 for the browser build
Version: $2
Requires: $3
Libs: -L\${prefix}/lib $4
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
PC
}
pc SDL2_ttf 2.20 sdl2 "-lSDL2_ttf -lharfbuzz -lfreetype"
pc SDL2_image 2.6 sdl2 "-lSDL2_image"
pc SDL2_mixer 2.6 sdl2 "-lSDL2_mixer"
pc sqlite3 3.40 "" "-lsqlite3"
log "libraries ready in $prefix"
