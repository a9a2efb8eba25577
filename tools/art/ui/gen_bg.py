from lib import *
from gen_titles import leaf, sprout
import random, math

W, H = 1080, 1920


def cloud(x, y, k, a=0.95):
    parts = [(0, 0, 70, 40), (-60, 12, 50, 30), (60, 10, 56, 32), (-20, -28, 46, 36), (30, -22, 40, 30)]
    out = "".join(ellipse(x + dx * k, y + dy * k, rx * k, ry * k, "#ffffff") for dx, dy, rx, ry in parts)
    sh = ellipse(x + 6 * k, y + 22 * k, 110 * k, 18 * k, "#d8ecfa")
    return '<g opacity="%g">%s%s</g>' % (a, sh, out)


def tuft(x, y, k, c="#5b9e4f"):
    d = ("M{x0},{y} Q{a},{b} {c1},{d1} Q{e},{f} {x1},{y} Z M{x2},{y} Q{g1},{h} {i},{j} Q{k1},{l} {x3},{y} Z M{x4},{y} Q{m},{n} {o},{p} Q{q},{r} {x5},{y} Z").format(
        x0=x - 9 * k, y=y, a=x - 12 * k, b=y - 10 * k, c1=x - 18 * k, d1=y - 20 * k, e=x - 6 * k, f=y - 10 * k, x1=x - 2 * k,
        x2=x - 4 * k, g1=x - 3 * k, h=y - 16 * k, i=x + 1 * k, j=y - 28 * k, k1=x + 4 * k, l=y - 14 * k, x3=x + 4 * k,
        x4=x + 2 * k, m=x + 8 * k, n=y - 10 * k, o=x + 17 * k, p=y - 18 * k, q=x + 12 * k, r=y - 6 * k, x5=x + 9 * k)
    return path(d, c, extra='opacity="0.85"')


def flower(x, y, k, c):
    out = ""
    for i in range(5):
        a = math.radians(i * 72 - 90)
        out += circle(x + 7 * k * math.cos(a), y + 7 * k * math.sin(a), 6 * k, c, OUT, 1.6 * k)
    return out + circle(x, y, 4.5 * k, GOLD, OUT, 1.4 * k)


def fence(s, x0, x1, ybase, slope, k=1.0):
    out = []
    wood = s.lg("#f0c88a", "#b07a40", vertical=False)
    n = int((x1 - x0) / (90 * k))
    pts = [(x0 + i * (x1 - x0) / n, ybase + slope * (x0 + i * (x1 - x0) / n - x0)) for i in range(n + 1)]
    for dy in (-70 * k, -34 * k):
        d = "M" + " L".join("%g,%g" % (x, y + dy) for x, y in pts)
        out += [path(d, "none", OUT, 22 * k), path(d, "none", "#d8a060", 14 * k), path(d, "none", "#f0c88a", 4 * k, 'opacity="0.8"')]
    for x, y in pts:
        out.append(path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (x - 13 * k, y, x - 13 * k, y - 96 * k, x, y - 110 * k, x + 13 * k, y - 96 * k, x + 13 * k, y),
                        wood, OUT, 5 * k))
    return out


def garden(s, seed=3, sky_top="#6cc4f4", sky_bot="#e0f6ff"):
    rnd = random.Random(seed)
    out = ['<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, s.lgu(0, 0, 0, 860, [(0, sky_top, 1), (1, sky_bot, 1)]))]
    out.append(circle(190, 250, 330, s.rgu(190, 250, 330, [(0, "#fffbe0", 0.9), (0.35, "#fff1a0", 0.45), (1, "#fff1a0", 0)])))
    out.append(circle(190, 250, 100, s.rg("#fffbe8", "#ffd84a", cx="40%", cy="40%", r="65%")))
    out.append(cloud(720, 240, 1.3))
    out.append(cloud(880, 470, 0.9, 0.85))
    out.append(cloud(330, 560, 0.8, 0.8))
    # far hills
    out.append(path("M0,820 C160,700 360,690 520,770 C680,690 900,660 1080,760 L1080,1100 L0,1100 Z", "#a8dc8e"))
    out.append(path("M0,900 C200,800 420,820 600,860 C800,800 960,800 1080,850 L1080,1200 L0,1200 Z", "#95d27f"))
    # trees on the far hill
    for (x, y, k) in [(120, 800, 1.0), (200, 790, 0.8), (880, 770, 1.1), (960, 780, 0.85)]:
        out.append(rect(x - 7 * k, y - 10 * k, 14 * k, 50 * k, 5 * k, "#8a5528"))
        out.append(circle(x, y - 30 * k, 46 * k, "#6fb85e"))
        out.append(circle(x - 14 * k, y - 42 * k, 24 * k, "#8fd27a"))
    # field
    out.append(path("M0,960 C260,900 760,900 1080,940 L1080,1920 L0,1920 Z", s.lgu(0, 900, 0, 1920, [(0, "#86c872", 1), (1, "#5fae52", 1)])))
    # garden rows (soft)
    for i in range(7):
        y = 1010 + i * 120 + i * i * 10
        out.append(path("M-40,%g C300,%g 780,%g 1120,%g" % (y + 40, y - 30 - i * 4, y - 20, y + 30), "none", "#74b862", 26 + i * 6, 'opacity="0.55" stroke-linecap="round"'))
    # path
    out.append(path("M380,1920 C420,1650 520,1460 470,1280 C440,1160 560,1060 600,960 L640,960 C620,1070 520,1160 560,1280 C620,1470 640,1680 760,1920 Z",
                    "#c8a870"))
    out.append(path("M400,1920 C440,1650 536,1460 488,1280 C460,1160 574,1062 606,960 L634,960 C612,1070 512,1160 548,1280 C604,1470 622,1680 740,1920 Z",
                    s.lgu(0, 960, 0, 1920, [(0, "#f4e4b8", 1), (1, "#e6cf98", 1)])))
    for i in range(18):
        t = rnd.uniform(0, 1)
        y = 1000 + t * 880
        x = 560 + (t - 0.3) * 120 * math.sin(t * 5) + rnd.uniform(-40, 40) * t
        out.append(ellipse(x, y, 8 + 10 * t, 4 + 5 * t, "#d8bf88", extra='opacity="0.8"'))
    # fences
    out += fence(s, -20, 420, 1160, 0.09, 0.9)
    out += fence(s, 700, 1100, 1200, -0.08, 0.9)
    # tufts and flowers
    for i in range(60):
        x = rnd.uniform(0, W)
        y = rnd.uniform(1000, 1880)
        if 380 < x < 760 and y > 1100:
            continue
        k = 0.8 + (y - 1000) / 600
        out.append(tuft(x, y, k))
    cols = ["#fff3a6", "#ffffff", "#f7a8c8"]
    for i in range(34):
        x = rnd.uniform(20, W - 20)
        y = rnd.uniform(1040, 1880)
        if 360 < x < 780 and y > 1080:
            continue
        out.append(flower(x, y, 0.8 + (y - 1000) / 700, rnd.choice(cols)))
    return out


def corner_leaves(s):
    fill = s.rg("#6fcf5a", "#2f7a32", cx="30%", cy="30%", r="90%")
    fill2 = s.rg("#86db6e", "#3d9440", cx="30%", cy="30%", r="90%")
    return [leaf(-60, 1960, 420, 120, -60, fill, 7), leaf(-40, 1900, 360, 100, -30, fill2, 7), leaf(-80, 1760, 300, 80, -8, fill, 7),
            leaf(1140, 1960, 420, 120, -120, fill, 7), leaf(1120, 1880, 340, 100, -150, fill2, 7), leaf(1160, 1740, 280, 80, -172, fill, 7),
            leaf(-40, -40, 300, 80, 40, fill2, 7), leaf(-60, 80, 240, 64, 12, fill, 7),
            leaf(1120, -40, 300, 80, 140, fill2, 7), leaf(1140, 90, 230, 60, 168, fill, 7)]


def bush(s, x, y, k):
    f = s.rg("#8fd27a", "#3f8f4a", cx="35%", cy="30%", r="80%")
    out = [ellipse(x, y + 4 * k, 70 * k, 16 * k, "#2c6b37", extra='opacity="0.3"')]
    for dx, dy, r in [(-40, -10, 34), (0, -28, 42), (40, -12, 34), (-14, 0, 30), (22, 0, 30)]:
        out.append(circle(x + dx * k, y + dy * k, r * k, f, OUT, 5 * k))
    for dx, dy, r in [(-40, -10, 31), (0, -28, 39), (40, -12, 31), (-14, 0, 27), (22, 0, 27)]:
        out.append(circle(x + dx * k, y + dy * k, r * k, f))
    for dx, dy in [(-30, -20), (10, -40), (34, -6)]:
        out.append(circle(x + dx * k, y + dy * k, 6 * k, "#e8506a", OUT, 2.5 * k))
    out.append(ellipse(x - 12 * k, y - 44 * k, 14 * k, 7 * k, "#ffffff", extra='opacity="0.35"'))
    return out


def butterfly(x, y, k, c):
    return ('<g transform="translate(%g %g) scale(%g)">' % (x, y, k) +
            ellipse(-12, -8, 12, 9, c, OUT, 2.5, 'transform="rotate(-25 -12 -8)"') + ellipse(12, -8, 12, 9, c, OUT, 2.5, 'transform="rotate(25 12 -8)"') +
            ellipse(-8, 8, 7, 6, c, OUT, 2.5) + ellipse(8, 8, 7, 6, c, OUT, 2.5) + rect(-2.5, -12, 5, 26, 2.5, OUT) + "</g>")


def veg_row(s, x0, y, n, dx, k):
    out = []
    for i in range(n):
        x = x0 + i * dx
        out.append(ellipse(x, y + 6 * k, 26 * k, 8 * k, "#8a5528", extra='opacity="0.45"'))
        out.append(g(sprout(s, 0, 0, 0.32 * k), "translate(%g %g)" % (x, y)))
    return out


def start_bg():
    s = Svg(W, H)
    s.add(*garden(s))
    s.add(*veg_row(s, 70, 1290, 3, 90, 1.0))
    s.add(*veg_row(s, 800, 1320, 3, 95, 1.0))
    s.add(*bush(s, 90, 1120, 0.9), *bush(s, 1000, 1150, 1.0))
    s.add(*bush(s, 160, 1560, 1.2), *bush(s, 940, 1600, 1.15))
    s.add(butterfly(250, 1010, 1.0, "#fff3a6"), butterfly(860, 980, 0.9, "#f7a8c8"), butterfly(820, 1460, 1.1, "#bfe8ff"))
    s.add(*corner_leaves(s))
    save("ui/start_bg", s, "start-screen background 1080x1920: sunny garden field, winding path, fences, flowers, leaves in the corners; calm centre")


def loading_bg():
    s = Svg(W, H)
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, s.lgu(0, 0, 0, H, [(0, "#9fdcff", 1), (0.45, "#fff0c8", 1), (0.46, "#86c872", 1), (1, "#4f9e46", 1)])))
    s.add(circle(540, 880, 700, s.rgu(540, 880, 700, [(0, "#fffbe0", 0.9), (0.4, "#fff1a0", 0.35), (1, "#fff1a0", 0)])))
    s.add(rays(540, 880, 900, 20, 6, "#ffffff", 0.18))
    s.add(path("M0,900 C240,820 840,820 1080,900 L1080,1920 L0,1920 Z", s.lgu(0, 820, 0, 1920, [(0, "#95d27f", 1), (1, "#4f9e46", 1)])))
    rnd = random.Random(11)
    for i in range(9):
        x = 60 + i * 120
        y = 1310 + rnd.uniform(-20, 20)
        s.add(ellipse(x, y + 6, 40, 12, "#3d7a38", extra='opacity="0.4"'))
        s.add(g(sprout(s, 0, 0, 0.62), "translate(%g %g)" % (x, y)))
    for i in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(980, 1880)
        s.add(tuft(x, y, 1 + (y - 900) / 700))
    s.add(cloud(260, 300, 1.1), cloud(820, 420, 0.9, 0.85))
    s.add(*corner_leaves(s))
    save("ui/loading_bg", s, "loading-screen background 1080x1920: warm sunrise over a field with a row of sprouts; logo goes at the centre, bar near y~1480")


if __name__ == "__main__":
    start_bg(); loading_bg()
