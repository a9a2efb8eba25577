#!/usr/bin/env bash
# What the browser build needs from Debian: emscripten, Chromium (for its test), dpkg-dev (for
# apt-get source), tcl (SQLite generates its one-file source with it), python3-fonttools (the
# Chinese face is cut down to the game's characters) and a deb-src entry so the
# libraries' own sources can be fetched. Changes the machine only when something is missing: one
# file in /etc/apt/sources.list.d/ and the packages.
# Exits 75 when a package or the source entry's index cannot be fetched (no network).
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
updated=0
entry=/etc/apt/sources.list.d/verdant-web-src.sources
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "web setup: adding Debian's source packages to apt ($entry)"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | "${sudo_cmd[@]}" tee "$entry" >/dev/null
  timeout 300 "${sudo_cmd[@]}" apt-get update -qq -o Acquire::Retries=1 || exit 75
  updated=1
fi
missing=()
for p in emscripten chromium dpkg-dev tcl python3-fonttools; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  [ "$updated" = 1 ] || timeout 300 "${sudo_cmd[@]}" apt-get update -qq -o Acquire::Retries=1 || exit 75
  DEBIAN_FRONTEND=noninteractive timeout 900 "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
    -o Acquire::Retries=1 "${missing[@]}" || exit 75
fi
