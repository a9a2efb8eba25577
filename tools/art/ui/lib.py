"""Shared helpers for the UI art generator: palette, gradients, outlines, file output."""
import os, re, colorsys

def _find_root():
    d = os.path.dirname(os.path.abspath(__file__))
    while d != os.path.dirname(d):
        if os.path.isdir(os.path.join(d, "assets", "sprites")):
            return os.path.join(d, "assets", "sprites")
        d = os.path.dirname(d)
    raise SystemExit("assets/sprites not found above this script")


SRC = _find_root()  # where the figures are read from
ROOT = os.environ.get("SPRITES") or SRC  # where sprites are written

# palette (art direction)
OUT = "#2b2233"      # outline, dark brown
CREAM = "#ffe6b8"
CREAM_D = "#e9c48e"
CREAM_L = "#fff4dc"
GREEN = "#5bbf4e"
GREEN_D = "#3d9440"
GREEN_L = "#86db6e"
GOLD = "#ffc21a"
GOLD_D = "#c9860a"
GOLD_RIM = "#8a5a00"
GOLD_L = "#fff1a0"
RED = "#e8412e"
RED_D = "#b0241c"
SKY = "#3fa9ff"
SKY_D = "#1e6fd0"
PURPLE = "#b65bd9"
DARKP = "#553f66"
DARKP_L = "#7a5c8e"
WHITE = "#ffffff"

INDEX = []  # (name, description)


def hx(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def tohex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v * 255)))) for v in rgb)


def mix(a, b, t):
    A, B = hx(a), hx(b)
    return tohex(tuple(A[i] * (1 - t) + B[i] * t for i in range(3)))


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#2b2233", t)


class Svg:
    """One SVG document; gradients get unique ids per file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def rg(self, c0, c1, cx="35%", cy="30%", r="75%", stops=None):
        self.n += 1
        gid = "g%d" % self.n
        st = stops or [(0, c0, 1), (1, c1, 1)]
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in st)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def rgu(self, cx, cy, r, stops):
        """radial gradient in user space (absolute)."""
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%g" cy="%g" r="%g">%s</radialGradient>'
                         % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def lg(self, c0, c1, vertical=True, stops=None, x1="0%", y1="0%", x2=None, y2=None):
        self.n += 1
        gid = "g%d" % self.n
        if x2 is None:
            x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
        st = stops or [(0, c0, 1), (1, c1, 1)]
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in st)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def lgu(self, x1, y1, x2, y2, stops):
        self.n += 1
        gid = "g%d" % self.n
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def text(self):
        d = "<defs>%s</defs>\n" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, d, "\n".join(self.body)))


def save(name, svg, desc):
    path = os.path.join(ROOT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    txt = svg.text() if isinstance(svg, Svg) else svg
    with open(path, "w") as f:
        f.write(txt)
    INDEX.append((name, desc))


# ---- colour filters for locked variants ----
HEXRE = re.compile(r"#[0-9a-fA-F]{6}\b")


def recolor(txt, fn):
    return HEXRE.sub(lambda m: fn(m.group(0)), txt)


def grey_fn(dark=0.0, tint="#8a7a6a"):
    def f(c):
        r, g, b = hx(c)
        y = 0.3 * r + 0.59 * g + 0.11 * b
        y = y * (1 - dark)
        t = hx(tint)
        return tohex(tuple(y * 0.8 + t[i] * 0.2 * (1 - dark) for i in range(3)))
    return f


def silhouette_fn(base="#3b3040"):
    def f(c):
        r, g, b = hx(c)
        y = 0.3 * r + 0.59 * g + 0.11 * b
        B = hx(base)
        return tohex(tuple(B[i] * (0.75 + 0.5 * y) for i in range(3)))
    return f


# ---- common shapes ----
def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"%s %s/>' % (cx, cy, rx, ry, fill, s, extra)


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<circle cx="%g" cy="%g" r="%g" fill="%s"%s %s/>' % (cx, cy, r, fill, s, extra)


def rect(x, y, w, h, rx, fill, stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s %s/>' % (x, y, w, h, rx, fill, s, extra)


def path(d, fill="none", stroke=None, sw=0, extra=""):
    s = ' stroke="%s" stroke-width="%g"' % (stroke, sw) if stroke else ""
    if stroke and "stroke-linejoin" not in extra:
        s += ' stroke-linejoin="round"'
    if stroke and "stroke-linecap" not in extra:
        s += ' stroke-linecap="round"'
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, s, extra)


def g(inner, transform=None, opacity=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if opacity is not None:
        a += ' opacity="%g"' % opacity
    return "<g%s>%s</g>" % (a, "".join(inner) if isinstance(inner, (list, tuple)) else inner)


def gloss(cx, cy, rx, ry, a=0.55, rot=-30):
    """soft top-left highlight."""
    return ('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="%g" transform="rotate(%g %g %g)"/>'
            % (cx, cy, rx, ry, a, rot, cx, cy))


def glow(s, cx, cy, r, color, steps=5, a=0.16):
    """fake glow: stacked translucent circles."""
    out = []
    for i in range(steps):
        rr = r * (1 - i * 0.14)
        out.append('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="%g"/>' % (cx, cy, rr, color, a))
    return "".join(out)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def rays(cx, cy, r, n, width_deg, color, opacity, rot=0):
    import math
    out = []
    for i in range(n):
        a0 = math.radians(rot + i * 360.0 / n - width_deg / 2)
        a1 = math.radians(rot + i * 360.0 / n + width_deg / 2)
        out.append("M%g,%g L%.2f,%.2f L%.2f,%.2f Z" % (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0),
                                                        cx + r * math.cos(a1), cy + r * math.sin(a1)))
    return '<path d="%s" fill="%s" opacity="%g"/>' % (" ".join(out), color, opacity)


def sparkle(cx, cy, r, color="#ffffff", a=1.0):
    d = "M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" % (
        cx, cy - r, cx + r * 0.15, cy - r * 0.15, cx + r, cy, cx + r * 0.15, cy + r * 0.15, cx, cy + r,
        cx - r * 0.15, cy + r * 0.15, cx - r, cy, cx - r * 0.15, cy - r * 0.15, cx, cy - r)
    return '<path d="%s" fill="%s" opacity="%g"/>' % (d, color, a)


def shadow(cx, cy, rx, ry, a=0.22):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#2b2233" opacity="%g"/>' % (cx, cy, rx, ry, a)
