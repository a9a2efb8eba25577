from lib import *
from plants import tube, flames, SW
import math, random


def leaf(x, y, L, wdt, ang, fill, lw=4):
    d = "M0,0 C%g,%g %g,%g %g,0 C%g,%g %g,%g 0,0 Z" % (L * 0.3, -wdt, L * 0.7, -wdt, L, L * 0.7, wdt, L * 0.3, wdt)
    return ('<g transform="translate(%g %g) rotate(%g)">' % (x, y, ang) + path(d, fill, OUT, lw) +
            path("M%g,0 L%g,0" % (L * 0.12, L * 0.8), "none", "#2f7a32", lw * 0.6, 'stroke-linecap="round" opacity="0.7"') + "</g>")


def laurel(s, cx, cy, r, side, n=7, L=54, wdt=16):
    out = []
    fill = s.rg(GREEN_L, GREEN_D)
    a0, a1 = (100, 215) if side < 0 else (80, -35)
    arc = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        arc.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join("%g,%g" % p for p in arc)
    out += tube(d, 8, GREEN_D, 4)
    for i in range(n):
        (x, y) = arc[i]
        (x2, y2) = arc[i + 1]
        tang = math.degrees(math.atan2(y2 - y, x2 - x))
        out.append(leaf(x, y, L, wdt, tang - 35, fill))
        out.append(leaf(x, y, L * 0.9, wdt * 0.9, tang + 35, fill))
    return out


def shield_path(cx, cy, w, h):
    return ("M%g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g L%g,%g C%g,%g %g,%g %g,%g Z"
            % (cx, cy - h / 2, cx + w * 0.2, cy - h / 2 + 18, cx + w * 0.38, cy - h / 2 + 18, cx + w / 2, cy - h / 2 + 8,
               cx + w / 2, cy, cx + w / 2, cy + h * 0.25, cx + w * 0.2, cy + h * 0.42, cx, cy + h / 2,
               cx - w * 0.2, cy + h * 0.42, cx - w / 2, cy + h * 0.25, cx - w / 2, cy,
               cx - w / 2, cy - h / 2 + 8, cx - w * 0.38, cy - h / 2 + 18, cx - w * 0.2, cy - h / 2 + 18, cx, cy - h / 2))


def sprout(s, x, y, k):
    fill = s.rg(GREEN_L, GREEN_D)
    out = tube("M%g,%g C%g,%g %g,%g %g,%g" % (x, y, x - 4 * k, y - 30 * k, x + 4 * k, y - 50 * k, x, y - 70 * k), 12 * k, "#3d9440", 5)
    out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (x, y - 62 * k, x - 20 * k, y - 100 * k, x - 70 * k, y - 100 * k, x - 88 * k, y - 80 * k,
                                                                        x - 70 * k, y - 56 * k, x - 30 * k, y - 50 * k, x, y - 62 * k), fill, OUT, 6))
    out.append(path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (x, y - 66 * k, x + 14 * k, y - 116 * k, x + 64 * k, y - 130 * k, x + 92 * k, y - 116 * k,
                                                                        x + 84 * k, y - 80 * k, x + 40 * k, y - 60 * k, x, y - 66 * k), fill, OUT, 6))
    out.append(path("M%g,%g C%g,%g %g,%g %g,%g" % (x - 6 * k, y - 68 * k, x - 30 * k, y - 80 * k, x - 50 * k, y - 82 * k, x - 70 * k, y - 80 * k), "none", "#2f7a32", 4, 'stroke-linecap="round"'))
    out.append(path("M%g,%g C%g,%g %g,%g %g,%g" % (x + 6 * k, y - 72 * k, x + 30 * k, y - 96 * k, x + 56 * k, y - 108 * k, x + 80 * k, y - 112 * k), "none", "#2f7a32", 4, 'stroke-linecap="round"'))
    out.append(ellipse(x - 54 * k, y - 86 * k, 14 * k, 6 * k, "#ffffff", extra='opacity="0.45" transform="rotate(-15 %g %g)"' % (x - 54 * k, y - 86 * k)))
    return out


def logo():
    s = Svg(512, 512)
    s.add(glow(s, 256, 256, 250, GOLD, 4, 0.1))
    s.add(path(shield_path(256, 262, 380, 440), "#8a5a00", OUT, 10))
    s.add(path(shield_path(256, 256, 350, 404), s.lg(GOLD_L, GOLD_D)))
    s.add(path(shield_path(256, 262, 300, 350), s.lgu(0, 80, 0, 440, [(0, "#bfe8ff", 1), (0.55, "#e8f8ff", 1), (0.56, "#86db6e", 1), (1, "#3d9440", 1)]), OUT, 6))
    s.add(ellipse(256, 300, 120, 22, "#3d9440", extra='opacity="0.6"'))
    s.add(path("M180,300 C200,286 230,284 256,296 C282,284 316,286 332,300 C310,312 200,312 180,300 Z", "#8a5528", OUT, 5))
    s.add(*sprout(s, 256, 300, 1.35))
    s.add(sparkle(170, 140, 16), sparkle(350, 120, 11), sparkle(400, 210, 8, GOLD_L))
    s.add(path(shield_path(256, 256, 350, 404), "none", "#ffffff", 4, 'opacity="0.5"'))
    save("title/logo_emblem", s, "game logo emblem: gold-rimmed shield with a leafy sprout in a sunny field, 512x512 (no letters)")


def ribbon(s, cx, cy, w, h, col=("#f2492f", "#ff8a70", "#b8281a")):
    b, hi, sh = col
    out = [path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - w / 2 - 60, cy - h / 2 + 20, cx - w / 2 + 20, cy - h / 2 + 20, cx - w / 2 + 20, cy + h / 2 + 20,
                                                     cx - w / 2 - 60, cy + h / 2 + 20, cx - w / 2 - 34, cy + 20), sh, OUT, 6),
           path("M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx + w / 2 + 60, cy - h / 2 + 20, cx + w / 2 - 20, cy - h / 2 + 20, cx + w / 2 - 20, cy + h / 2 + 20,
                                                     cx + w / 2 + 60, cy + h / 2 + 20, cx + w / 2 + 34, cy + 20), sh, OUT, 6),
           path("M%g,%g Q%g,%g %g,%g L%g,%g Q%g,%g %g,%g Z" % (cx - w / 2, cy - h / 2, cx, cy - h / 2 - 30, cx + w / 2, cy - h / 2, cx + w / 2, cy + h / 2,
                                                          cx, cy + h / 2 - 30, cx - w / 2, cy + h / 2), s.lgu(0, cy - h / 2 - 20, 0, cy + h / 2, [(0, hi, 1), (0.5, b, 1), (1, sh, 1)]), OUT, 6),
           path("M%g,%g Q%g,%g %g,%g" % (cx - w / 2 + 20, cy - h / 2 + 14, cx, cy - h / 2 - 14, cx + w / 2 - 20, cy - h / 2 + 14), "none", "#ffffff", 5, 'opacity="0.45" stroke-linecap="round"')]
    return out


def confetti(s, W, H, n, seed):
    rnd = random.Random(seed)
    out = []
    cols = [GOLD, "#f2492f", "#3fa9ff", "#5bbf4e", "#b65bd9", "#ffffff"]
    for i in range(n):
        x, y = rnd.uniform(30, W - 30), rnd.uniform(20, H * 0.6)
        a = rnd.uniform(0, 180)
        c = rnd.choice(cols)
        out.append(rect(x - 8, y - 4, 16, 8, 2, c, OUT, 2, 'transform="rotate(%g %g %g)"' % (a, x, y)))
    return out


def victory():
    s = Svg(1024, 720)
    s.add(rays(512, 300, 300, 18, 9, GOLD_L, 0.5), rays(512, 300, 230, 18, 9, "#ffffff", 0.3, rot=10))
    s.add(circle(512, 300, 260, s.rgu(512, 300, 260, [(0, "#ffffff", 0.8), (0.5, "#fff1a0", 0.45), (1, "#ffc21a", 0)])))
    s.add(*confetti(s, 1024, 720, 26, 7))
    s.add(*laurel(s, 512, 280, 230, -1, 8, 80, 22))
    s.add(*laurel(s, 512, 280, 230, 1, 8, 80, 22))
    # trophy
    T = [path("M430,440 L594,440 L580,480 L444,480 Z", "#c9860a", OUT, 6), rect(462, 400, 100, 44, 10, s.lg(GOLD_L, GOLD_D), OUT, 6),
         path("M512,400 L512,330", "none", OUT, 34), path("M512,400 L512,330", "none", GOLD, 22),
         path("M420,150 C380,150 372,230 444,250 M604,150 C644,150 652,230 580,250", "none", OUT, 22),
         path("M420,150 C380,150 372,230 444,250 M604,150 C644,150 652,230 580,250", "none", GOLD, 11),
         path("M416,126 L608,126 C608,250 570,330 512,330 C454,330 416,250 416,126 Z", s.lg(GOLD_L, GOLD_D, vertical=False, stops=[(0, "#fff1a0", 1), (0.4, "#ffc21a", 1), (1, "#c9860a", 1)]), OUT, 7),
         ellipse(512, 126, 96, 16, "#e8a010", OUT, 6),
         path(star_pts(512, 212, 46, 20), "#ffffff", OUT, 5), ellipse(452, 190, 12, 40, "#ffffff", extra='opacity="0.45"')]
    s.add(*T)
    s.add(*ribbon(s, 512, 560, 700, 120))
    s.add(sparkle(300, 120, 26), sparkle(740, 96, 20), sparkle(780, 330, 14, GOLD_L), sparkle(250, 360, 16, GOLD_L))
    save("title/victory", s, "victory title art 1024x720: laurel wreath, gold trophy, burst and confetti; blank red ribbon at y~560 (w 700) for the words")


def leaf_sword(s, ang):
    fill = s.lg("#c8ffb0", "#3d9440", vertical=False, stops=[(0, "#b8f0a0", 1), (0.5, "#5bbf4e", 1), (1, "#2f7a32", 1)])
    inner = [path("M0,-300 C34,-230 40,-120 26,0 L-26,0 C-40,-120 -34,-230 0,-300 Z", fill, OUT, 7),
             path("M0,-280 L0,-10", "none", "#2f7a32", 5, 'stroke-linecap="round"'),
             path("M-6,-250 C-20,-180 -20,-100 -14,-30", "none", "#ffffff", 6, 'opacity="0.45" stroke-linecap="round"'),
             rect(-64, -4, 128, 26, 12, s.lg("#e3aa5c", "#8f5a22"), OUT, 6),
             rect(-16, 20, 32, 86, 10, "#8a5528", OUT, 6), path("M-16,46 L16,46 M-16,70 L16,70", "none", OUT, 4),
             circle(0, 118, 18, GOLD, OUT, 6)]
    return g(inner, "translate(512 330) rotate(%g) scale(0.82) translate(0 60)" % ang)


def start_title():
    s = Svg(1024, 720)
    s.add(path(star_pts(512, 318, 310, 200, 14, -90), s.rgu(512, 318, 310, [(0, "#fff6c0", 1), (0.6, "#ffc21a", 1), (1, "#f08a1a", 1)]), OUT, 7))
    s.add(path(star_pts(512, 318, 260, 175, 14, -77), "#ffffff", extra='opacity="0.25"'))
    s.add(leaf_sword(s, -38), leaf_sword(s, 38))
    s.add(*sprout(s, 512, 268, 1.0))
    s.add(*ribbon(s, 512, 590, 720, 110, COLORS_GREEN))
    s.add(sparkle(250, 150, 22), sparkle(790, 140, 18), sparkle(820, 420, 14))
    save("title/start", s, "start-of-run title art 1024x720: crossed leaf swords on a gold burst; blank green ribbon at y~590 (w 720) for the words")


COLORS_GREEN = ("#5bbf4e", "#86db6e", "#3d9440")


def defeat():
    s = Svg(1024, 720)
    s.add(circle(512, 300, 260, s.rgu(512, 300, 260, [(0, "#c8c0d8", 0.6), (1, "#7a5c8e", 0)])))
    s.add(path("M400,460 L624,460 L604,520 L420,520 Z", "#c96a36", OUT, 7), rect(392, 440, 240, 30, 10, "#e2874a", OUT, 6))
    s.add(*tube("M512,440 C510,380 520,330 560,300", 14, "#8a9a6a", 6))
    s.add(path("M560,300 C600,300 640,330 650,380 C610,390 570,360 560,300 Z", "#9aa878", OUT, 6))
    s.add(path("M520,360 C480,330 430,340 410,370 C450,390 500,385 520,360 Z", "#9aa878", OUT, 6))
    s.add(*ribbon(s, 512, 610, 700, 100, ("#8e8b99", "#aba8b5", "#67646f")))
    save("title/defeat", s, "game-over title art 1024x720: wilted sprout in a pot, grey ribbon at y~610 for the words")


if __name__ == "__main__":
    logo(); victory(); start_title(); defeat()
