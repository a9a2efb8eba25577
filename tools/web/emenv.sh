# Sourced: points emscripten at a writable copy of Debian's frozen cache, kept with the web
# libraries in ~/.cache/verdant-web/.
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/verdant-web"
mkdir -p "$cache_root"
if [ ! -f "$cache_root/emcache/.seeded" ]; then
  rm -rf "$cache_root/emcache"
  # Hard links where the file system allows: the prebuilt system libraries are 750 MB.
  cp -al /usr/share/emscripten/cache "$cache_root/emcache" 2>/dev/null || cp -a /usr/share/emscripten/cache "$cache_root/emcache"
  touch "$cache_root/emcache/.seeded"
fi
sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$cache_root/emscripten.config"
printf "\nCACHE = '%s'\n" "$cache_root/emcache" >> "$cache_root/emscripten.config"
export EM_CONFIG="$cache_root/emscripten.config"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
