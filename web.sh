#!/usr/bin/env bash
# Builds the browser version into build-web/ and serves it.
#   ./web.sh                 build, then serve on http://127.0.0.1:8080/ (Ctrl-C stops)
#   ./web.sh --build         build only
#   ./web.sh --port N        serve on port N
#   ./web.sh --lan           serve on every address of this machine, for a phone on the same network
# The first build fetches Debian's sources of the libraries and builds them for the web into
# ~/.cache/verdant-web/ (see the README); later builds take seconds plus the game's own compile.
set -euo pipefail
cd "$(dirname "$0")"
serve=1 port=8080 address=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    --lan) address=0.0.0.0 ;;
    *) echo "usage: ./web.sh [--build] [--port N] [--lan]" >&2; exit 2 ;;
  esac
  shift
done
jobs="${VERDANT_WEB_JOBS:-6}"
tools/ensure_deps.sh
tools/web/setup.sh
# The archive's sounds are made by a tool that runs on this machine: the desktop build packs it.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build build -j "$jobs" --target asset_archive >/dev/null
prefix="$(VERDANT_WEB_JOBS=$jobs tools/web/deps.sh)"
source tools/web/emenv.sh
if [ ! -f build-web/CMakeCache.txt ]; then
  # ccache, when there is one, keeps a fresh clone's compile of the game to seconds too.
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "-DVERDANT_WEB_PREFIX=$prefix" \
    "-DVERDANT_WEB_ARCHIVE=$PWD/build/StreamingAssets/gameasset" "${launcher[@]}" >/dev/null
else
  cmake build-web "-DVERDANT_WEB_PREFIX=$prefix" >/dev/null
fi
# Paths relative to the clone, so a fresh clone elsewhere (CI's) finds the same cached objects.
CCACHE_BASEDIR="$PWD" cmake --build build-web -j "$jobs" --target verdant
# Compressed once here rather than by the server on every first request.
for f in build-web/verdant.js build-web/verdant.wasm build-web/verdant.data; do
  [ "$f.gz" -nt "$f" ] || { gzip -6 -kfn "$f" && touch "$f.gz"; }
done
echo "web build: $(du -ch build-web/index.html build-web/verdant.{js,wasm,data} | tail -n 1 | cut -f1) in build-web/"
[ "$serve" = 1 ] || exit 0
exec node tools/web/serve.js build-web "$port" "$address"
