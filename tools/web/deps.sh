#!/usr/bin/env bash
# Builds the web build's libraries from Debian's own sources with emscripten, once per set of
# package versions, into a cache outside the work tree:
#   ~/.cache/verdant-web/<key>/{include,lib,share}
# Prints nothing but the prefix on standard output (progress goes to standard error).
# Needs what tools/web/setup.sh installs. At most $VERDANT_WEB_JOBS (default 6) compilers at once.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs="${VERDANT_WEB_JOBS:-6}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/verdant-web"
# One build of the cache at a time (a developer's and CI's may meet).
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9
source "$here/emenv.sh"

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d libphysfs sqlite3)
binaries=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libbox2d-dev
  libphysfs-dev libsqlite3-dev nlohmann-json3-dev libtweeny-dev emscripten)
# Raise when the way a library is built changes: the old cache is then left behind.
recipe=1
# The key: every version the libraries come from, and the recipe.
key="$( { for p in "${binaries[@]}"; do dpkg-query -W -f='${Package}=${Version}\n' "$p"; done
          echo "recipe $recipe"; } | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [ -f "$prefix/.done" ]; then echo "$prefix"; exit 0; fi

log() { echo "web deps: $*" >&2; }
work="$cache_root/src-$key"
mkdir -p "$prefix/include" "$prefix/lib" "$work"
cd "$work"
if [ ! -f "$work/.fetched" ]; then
  log "fetching Debian sources: ${sources[*]}"
  # apt-get source unpacks each into <name>-<upstream version>/
  # 75 (as tools/web/setup.sh): nothing to build from without the network.
  timeout 600 apt-get source -q -o Acquire::Retries=1 "${sources[@]}" >&2 || { log "the sources cannot be fetched"; exit 75; }
  touch "$work/.fetched"
fi
src() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# An interrupted first build carries on from the last library it finished.
built() { [ -f "$prefix/.built-$1" ]; }
cm() {  # cm NAME SOURCE_DIR [cmake options...]: one CMake project, static, installed into the prefix
  local name=$1 dir=$2; shift 2
  built "$name" && return 0
  local b="$work/build-$(basename "$dir")"
  emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 \
    || { tail -n 40 "$b.log" >&2; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 \
    || { tail -n 40 "$b.log" >&2; exit 1; }
  touch "$prefix/.built-$name"
}

built SDL2 || log "SDL2 (the longest: its configure checks run the compiler)"
cm SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
built freetype || log "FreeType"
cm freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
built SDL2_ttf || log "SDL2_ttf"
cm SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
built SDL2_image || log "SDL2_image (SVG, and PNG through its own reader)"
cm SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
built SDL2_mixer || log "SDL2_mixer (WAV only: every sound is generated as WAV)"
cm SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
built box2d || log "Box2D"
cm box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
built physfs || log "PhysFS (zip only)"
cm physfs "$(src libphysfs)" -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_STATIC=ON -DPHYSFS_BUILD_TEST=OFF \
  -DPHYSFS_BUILD_DOCS=OFF -DPHYSFS_ARCHIVE_7Z=OFF -DPHYSFS_ARCHIVE_GRP=OFF -DPHYSFS_ARCHIVE_WAD=OFF \
  -DPHYSFS_ARCHIVE_HOG=OFF -DPHYSFS_ARCHIVE_MVL=OFF -DPHYSFS_ARCHIVE_QPAK=OFF -DPHYSFS_ARCHIVE_SLB=OFF \
  -DPHYSFS_ARCHIVE_ISO9660=OFF -DPHYSFS_ARCHIVE_VDF=OFF
if ! built sqlite; then
  log "SQLite"
  sq="$(src sqlite3)"
  # The one-file form of SQLite is generated from its tree by native tools (and tclsh).
  if [ ! -f "$sq/bld/sqlite3.c" ]; then
    (mkdir -p "$sq/bld" && cd "$sq/bld" && ../configure --disable-tcl >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) \
      || { tail -n 40 "$sq/bld/"*.log >&2; exit 1; }
  fi
  # No WAL: the browser's file system has no shared memory; the store falls back to a rollback journal.
  emcc -O2 -c "$sq/bld/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$sq/bld/sqlite3.h" "$prefix/include/"
  touch "$prefix/.built-sqlite"
fi
log "header-only libraries from the installed packages"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/tweeny* "$prefix/include/" 2>/dev/null || cp -r "$(dirname "$(find /usr/include -name tweeny.h | head -n 1)")" "$prefix/include/"
touch "$prefix/.done"
rm -rf "$work"
echo "$prefix"
