"""Pose a skeletal rig at given times and write one SVG strip for review.

usage: python3 rig_preview.py RIG ANIM OUT.svg [frames]
"""
import json
import math
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def trs(x, y, deg, sx=1, sy=1):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def sample(keys, t):
    if not keys:
        return None
    if t <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if a[0] <= t <= b[0]:
            u = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            return [x + (y - x) * u for x, y in zip(a[1:], b[1:])]
    return keys[-1][1:]


def sprite_inner(name):
    txt = open(os.path.join(ROOT, "assets", "sprites", name + ".svg")).read()
    vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', txt).group(1).split()]
    inner = txt[txt.index(">") + 1: txt.rindex("</svg>")]
    return vb, inner


def pose(rig, anim, t, uid):
    a = rig["animations"].get(anim, {}) if anim else {}
    world = {}
    for bn in rig["bones"]:
        tr = a.get("bones", {}).get(bn["name"], {})
        r = sample(tr.get("rotate"), t)
        d = sample(tr.get("translate"), t)
        s = sample(tr.get("scale"), t)
        m = trs(bn.get("x", 0) + (d[0] if d else 0), bn.get("y", 0) + (d[1] if d else 0),
                bn.get("rotation", 0) + (r[0] if r else 0), s[0] if s else 1, s[1] if s else 1)
        p = bn.get("parent")
        world[bn["name"]] = mul(world[p], m) if p else m
    out = ""
    for k, sl in enumerate(sorted(rig["slots"], key=lambda s: s["order"])):
        vb, inner = sprite_inner(sl["sprite"])
        inner = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s_%d_%s"' % (mm.group(1), uid, k), inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda mm: 'url(#%s_%d_%s)' % (mm.group(1), uid, k), inner)
        m = mul(world[sl["bone"]], trs(sl.get("x", 0), sl.get("y", 0), sl.get("rotation", 0)))
        m = mul(m, (sl["w"] / vb[2], 0, 0, -sl["h"] / vb[3], -sl["w"] / 2, sl["h"] / 2))
        out += '<g transform="matrix(%s)">%s</g>' % (" ".join("%.4f" % v for v in m), inner)
    return out


def main():
    rig_name, anim, out = sys.argv[1], sys.argv[2], sys.argv[3]
    n = int(sys.argv[4]) if len(sys.argv) > 4 else 6
    rig = json.load(open(os.path.join(ROOT, "assets", "rigs", rig_name + ".json")))
    dur = rig["animations"][anim]["duration"]
    cell = 4.4 if rig_name.startswith("boss") else 1.5
    body = ""
    for i in range(n):
        t = dur * i / n
        body += '<g transform="translate(%f,%f) scale(100,-100)">%s</g>' % ((i + 0.5) * cell * 100, cell * 100 * 0.9, pose(rig, anim, t, i))
    W, H = n * cell * 100, cell * 100
    open(out, "w").write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>' % (W, H, W, H, body))


if __name__ == "__main__":
    main()
