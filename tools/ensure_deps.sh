#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing (no network when all are there).
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev libphysfs-dev
  libtweeny-dev nlohmann-json3-dev libsqlite3-dev libfontconfig-dev fonts-wqy-microhei fonts-comfortaa
  # The second stage of test.sh: clang with the sanitizer and libFuzzer run-times, the symbolizer
  # for readable reports, and util-linux's unshare for the storage tests' private mounts.
  clang libclang-rt-14-dev llvm util-linux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
