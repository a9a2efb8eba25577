"""Tiny helpers for writing sprites in the nanosvg subset (shapes, paths, gradients, transforms)."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
ANIMS = os.path.join(ROOT, "assets", "anims")
RIGS = os.path.join(ROOT, "assets", "rigs")

OUT = "#2B2233"
OUT_E = "#231B2E"

WRITTEN = {"sprites": [], "anims": [], "rigs": []}


def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s%s</svg>\n'
            % (f(w), f(h), f(w), f(h), d, body))


def save_sprite(name, text):
    path = os.path.join(SPRITES, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)
    WRITTEN["sprites"].append(name)


def save_json(kind, name, obj):
    base = {"anims": ANIMS, "rigs": RIGS}[kind]
    path = os.path.join(base, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        json.dump(obj, fh, indent=1)
        fh.write("\n")
    WRITTEN[kind].append(name)


def attrs(fill=None, stroke=None, sw=None, op=None, fop=None, extra=""):
    a = []
    a.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw or 4)))
    if op is not None:
        a.append('opacity="%s"' % f(op))
    if fop is not None:
        a.append('fill-opacity="%s"' % f(fop))
    if extra:
        a.append(extra)
    return " ".join(a)


def circle(cx, cy, r, **k):
    return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(cx), f(cy), f(r), attrs(**k))


def ellipse(cx, cy, rx, ry, rot=0, **k):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (f(cx), f(cy), f(rx), f(ry), t, attrs(**k))


def rect(x, y, w, h, rx=0, **k):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (f(x), f(y), f(w), f(h), f(rx), attrs(**k))


def path(d, **k):
    return '<path d="%s" %s/>' % (d, attrs(**k))


def poly(pts, **k):
    return '<polygon points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), attrs(**k))


def line(x1, y1, x2, y2, stroke, sw, op=None):
    o = ' opacity="%s"' % f(op) if op is not None else ""
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>'
            % (f(x1), f(y1), f(x2), f(y2), stroke, f(sw), o))


def g(body, tr=None, op=None):
    a = ""
    if tr:
        a += ' transform="%s"' % tr
    if op is not None:
        a += ' opacity="%s"' % f(op)
    return "<g%s>%s</g>" % (a, body)


def pc(v):
    # nanosvg reads bounding-box fractions only when written as percentages
    return f(v * 100) + "%"


def _stops(stops):
    return "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (pc(o), c, f(a)) for o, c, a in stops)


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5):
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (id_, pc(cx), pc(cy), pc(r), _stops(stops))


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (id_, pc(x1), pc(y1), pc(x2), pc(y2), _stops(stops)))


def blob(cx, cy, rx, ry, base, shade, hl, out=OUT, sw=4, rot=0, hl_op=0.8):
    """Ellipse with shade crescent at lower right, highlight at upper left, outline on top."""
    b = ellipse(cx, cy, rx, ry, rot, fill=shade)
    b += ellipse(cx - rx * 0.1, cy - ry * 0.1, rx * 0.86, ry * 0.86, rot, fill=base)
    b += ellipse(cx - rx * 0.38, cy - ry * 0.42, rx * 0.28, ry * 0.2, rot - 30, fill=hl, op=hl_op)
    b += ellipse(cx, cy, rx, ry, rot, stroke=out, sw=sw)
    return b


def shape(d, base, shade, hl_d=None, hl="#FFFFFF", out=OUT, sw=4, shade_d=None, hl_op=0.7):
    """Path with optional shade path and highlight path, outline on top."""
    b = path(d, fill=base)
    if shade_d:
        b += path(shade_d, fill=shade)
    if hl_d:
        b += path(hl_d, fill=hl, op=hl_op)
    b += path(d, stroke=out, sw=sw)
    return b


def glow(cx, cy, r, color, rings=3, op=0.18):
    """Fake glow: stacked translucent circles."""
    return "".join(circle(cx, cy, r * (1 - i * 0.22), fill=color, op=op) for i in range(rings))


def eye(cx, cy, r, look=(0.15, 0.1), out=OUT):
    b = circle(cx, cy, r, fill="#FFFFFF", stroke=out, sw=max(1.5, r * 0.35))
    b += circle(cx + r * look[0] * 2, cy + r * look[1] * 2, r * 0.55, fill=out)
    b += circle(cx + r * look[0] * 2 - r * 0.2, cy + r * look[1] * 2 - r * 0.22, r * 0.2, fill="#FFFFFF")
    return b


def evil_eye(cx, cy, r, glint="#F2F26B"):
    b = ellipse(cx, cy, r, r * 0.8, fill="#2A1A2E")
    b += circle(cx + r * 0.15, cy - r * 0.1, r * 0.42, fill=glint)
    return b


def star_pts(cx, cy, r1, r2, n, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rot_pt(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def sparkle(cx, cy, r, color="#FFFFFF", op=1):
    return poly(star_pts(cx, cy, r, r * 0.28, 4), fill=color, op=op)


def anim_state(frames, fps=12, loop=True, events=None, size=None):
    s = {"frames": frames, "fps": fps, "loop": loop}
    if events:
        s["events"] = [{"frame": fr, "name": n} for fr, n in events]
    if size:
        s["size"] = size
    return s
