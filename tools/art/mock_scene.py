"""A battle screenshot mock-up at true scale (1080x1920, 175 px per unit) for judging readability.

usage: python3 mock_scene.py OUT.svg
"""
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rig_preview import pose, ROOT  # noqa: E402
import json  # noqa: E402

PX = 175.0
W, H = 1080, 1920
_uid = [0]


def spr(name, x, y, w, h=None, flip=False):
    """Sprite centred at world (x, y); aspect kept when h is None."""
    txt = open(os.path.join(ROOT, "assets", "sprites", name + ".svg")).read()
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', txt).group(1).split()]
    inner = txt[txt.index(">") + 1: txt.rindex("</svg>")]
    _uid[0] += 1
    inner = re.sub(r'id="([^"]+)"', lambda m: 'id="%s_m%d"' % (m.group(1), _uid[0]), inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s_m%d)' % (m.group(1), _uid[0]), inner)
    if h is None:
        h = w * vb[3] / vb[2]
    sx, sy = w * PX / vb[2], h * PX / vb[3]
    cx, cy = W / 2 + x * PX, H / 2 - y * PX
    fl = -1 if flip else 1
    return '<g transform="translate(%f,%f) scale(%f,%f) translate(%f,%f)">%s</g>' % (cx, cy, sx * fl, sy, -vb[2] / 2, -vb[3] / 2, inner)


def main():
    rnd = random.Random(3)
    b = spr("map/tile", 0, 0, 12, 10.02) + spr("map/tile", 0, 10.02, 12, 10.02) + spr("map/tile", 0, -10.02, 12, 10.02)
    b += spr("map/rock_0", -3.4, 2.6, 1.2) + spr("map/hedge_0", 3.0, -3.4, 1.2)
    b += spr("prop/torch_0", 2.6, 3.2, 0.5, 1.0)
    for i, (x, y) in enumerate([(1.2, -0.8), (1.5, -1.1), (-1.8, 1.4), (0.4, 1.9), (-0.6, -2.2), (2.2, 0.9)]):
        b += spr("drop/gem_%d" % (0 if i < 4 else i - 3), x, y, 0.3 if i < 4 else 0.36)
    b += spr("drop/gold_1", -2.2, -1.0, 0.3) + spr("drop/chicken", 2.8, -1.9, 0.45) + spr("drop/chest_closed", -2.8, 3.6, 0.6)
    enemies = [("Bat", 0.8), ("Zombie_1", 0.85), ("skeleton_1", 0.9), ("ghost_1", 0.85), ("Bat_box", 0.9), ("mummy", 0.9),
               ("flower", 0.8), ("Hulk", 1.6), ("Halfhuman", 1.0), ("whiteBat", 0.8), ("Zombie_2", 0.9), ("Bats", 0.9)]
    for k, (n, s) in enumerate(enemies):
        while True:
            x, y = rnd.uniform(-2.8, 2.8), rnd.uniform(-4.8, 4.8)
            if x * x + y * y > 4:
                break
        b += spr("fx/shadow", x, y - 0.4 * s, s * 0.8, s * 0.3)
        b += spr("enemy/" + n, x, y, s, flip=x > 0)
    # player rig
    rig = json.load(open(os.path.join(ROOT, "assets", "rigs", "player_0.json")))
    b += '<g transform="translate(%f,%f) scale(%f,%f)">%s</g>' % (W / 2, H / 2 + 0.5 * PX, PX, -PX, pose(rig, "walk", 0.1, 99))
    b += spr("fx/hpbar_bg", 0, 0.5 + 1.19, 0.7, 0.11) + spr("fx/hpbar_fill", -0.1, 0.5 + 1.19, 0.5, 0.08)
    for k in range(3):
        import math
        a = k * 2.09
        b += spr("bullet/pepper/idle_0", 1.6 * math.cos(a), 0.5 + 1.6 * math.sin(a), 0.5)
    b += spr("bullet/peas/0", 1.0, 0.2, 0.3) + spr("bullet/cactus/0", -1.2, 0.6, 0.45)
    b += spr("fx/effect_pepper_1", 1.9, 2.0, 0.6)
    b += spr("bullet/walnut/2", -1.9, 0.0, 0.6)
    open(sys.argv[1], "w").write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (W, H, W, H, b))


if __name__ == "__main__":
    main()
