#!/usr/bin/env bash
# Builds SDL2 for the web build from Debian's source packages, since emscripten's
# ports cannot be downloaded here. Sources are cached in build/web-deps-src/, the headers and
# static libraries land in build/web-deps/, beside links to the header-only libraries the web
# build shares with the desktop (nlohmann/json, stb). The JS minifier comes from npm into
# tools/web/node_modules (as the browser tests' packages do). A complete cache makes this a no-op.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
src_cache=$root/build/web-deps-src
prefix=$root/build/web-deps
jobs=$(nproc)

# The minifier, again whenever its lock file changes.
tools=$root/tools/web
tools_stamp=$tools/node_modules/.installed-from
tools_lock=$(sha256sum "$tools/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$tools_stamp" ] || [ "$(cat "$tools_stamp")" != "$tools_lock" ]; then
  echo "web deps: installing the JS minifier into ${tools#"$root"/}/node_modules"
  (cd "$tools" && npm_config_cache=$root/build/npm-cache npm ci --no-audit --no-fund --loglevel=error)
  echo "$tools_lock" >"$tools_stamp"
fi

# The stamp names the recipe that made the cache; changing this script or a source of ours rebuilds.
recipe=$(cat "${BASH_SOURCE[0]}" "$root/tools/web/sdl-gl-entry-points.c" | sha256sum | cut -d' ' -f1)
stamp=$prefix/.built-by
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ] &&
   [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/include/SDL2/SDL.h" ] &&
   [ -f "$prefix/include/nlohmann/json.hpp" ] && [ -f "$prefix/include/stb/stb_image.h" ]; then
  echo "web deps: up to date in ${prefix#"$root"/}"
  exit 0
fi

for tool in emcc emar ninja; do
  command -v "$tool" >/dev/null || { echo "web deps: $tool not found; run tools/install-deps.sh" >&2; exit 1; }
done

# source_dir PACKAGE: the unpacked Debian source tree of PACKAGE, fetched on first use.
source_dir() {
  local package=$1 dir
  dir=$(find "$src_cache" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    "$root/tools/web/enable-deb-src.sh" "$package" >&2
    (cd "$src_cache" && apt-get source -qq "$package" >&2)
    dir=$(find "$src_cache" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -n1)
  fi
  [ -n "$dir" ] || { echo "web deps: no source tree for $package" >&2; exit 1; }
  echo "$dir"
}

# build_library OUT_DIR LIBRARY "FLAGS" SOURCE...: compiles the sources in parallel with ninja
# (one object per source, incremental) and archives them into OUT_DIR/LIBRARY.
build_library() {
  local out_dir=$1 library=$2 flags=$3
  shift 3
  mkdir -p "$out_dir"
  {
    echo "rule cc"
    echo "  command = emcc $flags -MD -MF \$out.d -c \$in -o \$out"
    echo "  depfile = \$out.d"
    echo "  description = CC \$in"
    echo "rule ar"
    echo "  command = rm -f \$out && emar rcs \$out \$in"
    echo "  description = AR \$out"
    local objects=() src obj
    for src in "$@"; do
      obj=${src#"$src_cache"/}
      obj=obj/${obj//\//_}.o
      objects+=("$obj")
      echo "build $obj: cc $src"
    done
    echo "build $library: ar ${objects[*]}"
  } >"$out_dir/build.ninja"
  ninja -C "$out_dir" -j "$jobs" --quiet "$library"
}

mkdir -p "$src_cache" "$prefix/include/SDL2" "$prefix/lib"
rm -f "$stamp"

# --- SDL2: the emscripten configuration less what the web game never reaches (no CMake, no threads).
# It draws with GLES2 only, so the software renderer, the optimised surface blitters and the YUV
# converters stay out (lean and mean keeps one generic blitter); SDL's own UTF-8/UTF-16 converter
# stands in for libc's iconv and its tables of Asian encodings; no joysticks, no disk audio.
sdl=$(source_dir libsdl2)
sdl_config=$src_cache/build-sdl2/config
mkdir -p "$sdl_config"
cat >"$sdl_config/SDL_config.h" <<'CONFIG'
#ifndef SDL_config_h_
#define SDL_config_h_
#include "SDL_platform.h"
#include "SDL_config_emscripten.h"
#undef HAVE_ICONV
#undef HAVE_ICONV_H
#undef SDL_JOYSTICK_EMSCRIPTEN
#define SDL_JOYSTICK_DISABLED 1
#undef SDL_AUDIO_DRIVER_DISK
#define SDL_LEAN_AND_MEAN 1
#endif
CONFIG
sdl_dirs=(
  "" atomic audio cpuinfo dynapi events file haptic joystick libm locale misc power render sensor
  stdlib thread timer video
  audio/emscripten audio/dummy
  video/emscripten video/dummy
  render/opengles2
  joystick/dummy haptic/dummy sensor/dummy loadso/dlopen power/emscripten
  filesystem/emscripten locale/emscripten misc/emscripten timer/unix thread/generic main/dummy
)
sdl_sources=()
for d in "${sdl_dirs[@]}"; do
  for f in "$sdl/src/$d"/*.c; do
    [ -e "$f" ] && sdl_sources+=("$f")
  done
done
# Its GLES2 renderer links the GL functions it calls instead of looking each up by name, and SDL's
# lookup answers from a table of the few it still asks for: emscripten's table of every GL function
# would bring the JS of all of them along. Compiled for size and with LTO, as the program is, so
# the link folds SDL into the game and keeps only what it reaches.
sdl_sources+=("$root/tools/web/sdl-gl-entry-points.c")
sdl_gl="-D__SDL_NOGETPROCADDR__ -DeglGetProcAddress=PdSdlGlEntryPoint"
echo "web deps: compiling SDL2 from ${sdl#"$src_cache"/} (${#sdl_sources[@]} files, $jobs jobs)"
build_library "$src_cache/build-sdl2" libSDL2.a "-Oz -flto -w $sdl_gl -I$sdl_config -I$sdl/include -I$sdl/src" "${sdl_sources[@]}"
cp "$src_cache/build-sdl2/libSDL2.a" "$prefix/lib/libSDL2.a"
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
cp "$sdl_config/SDL_config.h" "$prefix/include/SDL2/"

# Header-only libraries: linked, not copied, so they follow Debian's updates.
for header_dir in /usr/include/nlohmann /usr/include/stb; do
  [ -d "$header_dir" ] || { echo "web deps: $header_dir missing; run tools/install-deps.sh" >&2; exit 1; }
  ln -sfn "$header_dir" "$prefix/include/$(basename "$header_dir")"
done

# Licences travel with the libraries.
mkdir -p "$prefix/share/licenses"
cp "$sdl/LICENSE.txt" "$prefix/share/licenses/SDL2.txt"

echo "$recipe" >"$stamp"
echo "web deps: installed into ${prefix#"$root"/}"
