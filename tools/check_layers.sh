#!/usr/bin/env bash
# Lists every include that points up the layers, and fails when there is one. From the bottom:
# platform; core and services (data and shared services); host; battle, enemies and weapons (the
# battle); ui (the screens); app (start-up, the automation driver and the run journal).
set -euo pipefail
cd "$(dirname "$0")/.."
level() {
  case "$1" in
    platform) echo 0 ;;
    core|services) echo 1 ;;
    host) echo 2 ;;
    battle|enemies|weapons) echo 3 ;;
    ui) echo 4 ;;
    app) echo 5 ;;
    *) echo -1 ;;
  esac
}
found=0
for dir in platform core services host battle enemies weapons ui; do
  mine=$(level "$dir")
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(sed -E 's|^[^:]+:[0-9]+:#include "([a-z]+)/.*|\1|' <<<"$hit")
    if [ "$(level "$target")" -gt "$mine" ]; then
      echo "layers: $hit"
      found=1
    fi
  done < <(grep -nE '^#include "[a-z]+/' "$dir"/*.h "$dir"/*.cpp 2>/dev/null || true)
done
exit "$found"
