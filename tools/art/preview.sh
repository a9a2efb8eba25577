#!/bin/bash
# Review sheets for the battle-world art: ./tools/art/preview.sh OUTDIR
# (ImageMagick here has no SVG reader, so sprites are rasterised with SDL2_image's nanosvg.)
set -e
here=$(cd "$(dirname "$0")" && pwd); root=$(cd "$here/../.." && pwd); out=${1:-/tmp/verdant-art}
mkdir -p "$out/png"
cc "$here/svg2png.c" -o "$out/svg2png" $(pkg-config --cflags --libs SDL2_image sdl2)
sheet() { # name size files...
  local name=$1 size=$2; shift 2; local args=()
  for f in "$@"; do n=$(echo "$f" | sed "s#$root/assets/sprites/##; s#\.svg\$##; s#/#_#g"); args+=("$f" "$out/png/$n.png"); done
  "$out/svg2png" "$size" "$size" "${args[@]}"
  local pngs=(); for f in "$@"; do n=$(echo "$f" | sed "s#$root/assets/sprites/##; s#\.svg\$##; s#/#_#g"); pngs+=("$out/png/$n.png"); done
  montage -background '#7CC36A' "${pngs[@]}" -tile 10x -geometry "${size}x${size}+3+3" "$out/$name.png"
}
S=$root/assets/sprites
sheet enemies 96 $S/enemy/*.svg
sheet enemy_death 64 $S/enemy/death/*.svg
sheet players 128 $S/player/*/full.svg $S/player/*Man.svg
sheet bullets 64 $(find $S/bullet -name '*.svg' | sort) $S/fx/effect_*.svg
sheet boss 128 $S/boss/*.svg
sheet world 64 $S/drop/*.svg $S/prop/*.svg $S/map/rock_*.svg $S/map/hedge_*.svg $S/fx/*.svg
"$out/svg2png" 600 501 $S/map/tile.svg "$out/png/tile.png"
montage "$out/png/tile.png" "$out/png/tile.png" "$out/png/tile.png" "$out/png/tile.png" "$out/png/tile.png" "$out/png/tile.png" \
  "$out/png/tile.png" "$out/png/tile.png" "$out/png/tile.png" -tile 3x -geometry +0+0 "$out/tile_3x3.png"
python3 "$here/mock_scene.py" "$out/mock.svg" && "$out/svg2png" 1080 1920 "$out/mock.svg" "$out/mock.png"
for r in player_0 boss_0; do for a in $(python3 -c "import json;print(' '.join(json.load(open('$root/assets/rigs/$r.json'))['animations']))"); do
  python3 "$here/rig_preview.py" $r $a "$out/rig_${r}_$a.svg" 6 && "$out/svg2png" 1200 300 "$out/rig_${r}_$a.svg" "$out/rig_${r}_$a.png"; done; done
echo "sheets in $out"
