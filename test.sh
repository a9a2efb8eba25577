#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure_deps.sh
tools/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
