"""Plant pictures in a 128x128 box. Each returns a list of SVG fragments; s is the Svg (for gradients)."""
from lib import *
import math

SW = 5.5  # outline at 128 px, ~1/24


def tube(d, w, color, sw=SW, extra=""):
    """thick outlined stroke: outline pass then colour pass."""
    return [path(d, "none", OUT, w + 2 * sw, extra), path(d, "none", color, w, extra)]


def flame_path(x, y, w, h):
    return ("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Q%g,%g %g,%g Z"
            % (x - w, y, x - w * 1.1, y - h * 0.45, x - w * 0.1, y - h * 0.55, x + w * 0.15, y - h,
               x + w * 0.5, y - h * 0.6, x + w * 1.1, y - h * 0.45, x + w, y, x, y + w * 0.7, x - w, y))


def flames(s, cx, cy, r, n=5, spread=0.62, hot=False):
    out = []
    outer = s.lg("#ffb020", "#ff4a1a", stops=[(0, "#ffd040", 1), (1, "#f2401a", 1)]) if not hot else s.lg("#ff5a3a", "#7a1a8a", stops=[(0, "#ff6a3a", 1), (1, "#8a1a7a", 1)])
    for i in range(n):
        t = (i - (n - 1) / 2) / max(1, (n - 1) / 2)
        x = cx + t * r * spread
        y = cy - (1 - abs(t)) * r * 0.12
        h = r * (1.0 - 0.35 * abs(t))
        w = r * (0.2 if n > 1 else 0.3)
        out.append(path(flame_path(x, y, w, h), outer, OUT, SW * 0.75))
        out.append(path(flame_path(x + w * 0.1, y - h * 0.05, w * 0.55, h * 0.6), "#fff1a0", extra='opacity="0.9"'))
    return out


def pepper(s, evo=False):
    body = s.rg("#ff8a6a", "#b8281a", cx="30%", cy="25%", r="85%", stops=[(0, "#ff9a7a", 1), (0.45, "#f2492f", 1), (1, "#b8281a", 1)])
    out = []
    out += [
        path("M58,38 C80,28 100,38 94,60 C88,84 70,106 38,116 C30,119 26,112 33,108 C50,96 55,80 51,62 C49,50 49,42 58,38 Z",
             body, OUT, SW),
        path("M60,50 C58,62 60,76 55,88", "none", "#ffffff", 6, 'opacity="0.55" stroke-linecap="round"'),
        path("M52,42 C58,30 86,26 96,42 C86,50 64,52 52,42 Z", s.rg(GREEN_L, GREEN_D), OUT, SW),
        path("M76,34 C75,22 80,14 90,10", "none", OUT, 11 + 2, 'stroke-linecap="round"'),
        path("M76,34 C75,22 80,14 90,10", "none", GREEN_D, 7, 'stroke-linecap="round"'),
    ]
    return out


def cactus(s, evo=False):
    c = "#58b368" if not evo else "#4fcf6a"
    body = s.lg(lighter(c, 0.25), darker(c, 0.25), vertical=False)
    out = []
    out += [path("M40,104 L88,104 L82,124 L46,124 Z", s.lg("#e2874a", "#a4522a"), OUT, SW)]
    out += tube("M42,84 L30,84 L30,58", 16, c)
    out += tube("M86,72 L100,72 L100,48", 16, c)
    out += [rect(44, 28, 40, 82, 20, body, OUT, SW)]
    out += [path("M30,58 L30,84 L42,84", "none", lighter(c, 0.2), 6, 'opacity="0.0"')]
    out += [rect(38, 100, 52, 10, 4, "#c96a36", OUT, SW * 0.8)]
    # ribs and spikes
    out += [path("M64,36 L64,98", "none", darker(c, 0.35), 3, 'stroke-linecap="round" opacity="0.6"')]
    for (x, y) in [(52, 44), (76, 52), (52, 68), (76, 80), (54, 90), (30, 66), (100, 56), (64, 60)]:
        out.append(circle(x, y, 2.8, CREAM_L, OUT, 1.2))
    out.append(gloss(54, 48, 5, 14, 0.45, 0))
    # flower
    fc = "#ff7fb0" if not evo else GOLD
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append(circle(64 + 8 * math.cos(a), 26 + 8 * math.sin(a), 7, fc, OUT, 3))
    out.append(circle(64, 26, 5, GOLD if not evo else RED, OUT, 2.5))
    if evo:
        for (x, y) in [(48, 40), (80, 44), (48, 78), (80, 88)]:
            out.append(circle(x, y, 3.4, GOLD_L, OUT, 1.2))
    return out


def walnut(s, evo=False):
    f = s.rg("#e0a868", "#8a5528", cx="35%", cy="30%", r="80%")
    return [
        path("M64,20 C92,20 106,44 104,70 C102,98 86,114 64,114 C42,114 26,98 24,70 C22,44 36,20 64,20 Z", f, OUT, SW),
        path("M64,22 C58,44 70,60 62,80 C58,92 64,104 64,112", "none", "#6a3c18", 4, 'stroke-linecap="round"'),
        path("M40,46 C46,52 42,60 48,66 M38,80 C46,82 48,90 44,98 M86,44 C80,52 86,58 80,66 M90,80 C82,84 82,92 86,98",
             "none", "#7a4820", 3.5, 'stroke-linecap="round" opacity="0.8"'),
        gloss(44, 40, 8, 14, 0.45),
    ]


def tomato(s, evo=False):
    f = s.rg("#ff8a70", "#c0261c", cx="35%", cy="32%", r="75%", stops=[(0, "#ff9a80", 1), (0.45, "#e8412e", 1), (1, "#b0221a", 1)])
    out = []
    out += [
        path("M64,34 C96,30 110,54 108,76 C106,102 88,116 64,116 C40,116 22,102 20,76 C18,54 32,30 64,34 Z", f, OUT, SW),
        gloss(42, 56, 9, 16, 0.5),
        circle(50, 48, 3.5, "#ffffff", extra='opacity="0.8"'),
        path(star_pts(64, 36, 24, 8, 5, -90), s.rg(GREEN_L, GREEN_D), OUT, SW * 0.8),
    ]
    out += tube("M64,34 C64,26 66,20 72,16", 6, GREEN_D, SW * 0.8)
    return out


def watermelon(s, evo=False):
    base = s.rg("#8fdc64", "#2a7a32", cx="35%", cy="30%", r="80%", stops=[(0, "#8fdc74", 1), (0.5, "#3e9e47", 1), (1, "#2a7a32", 1)])
    stripe = "#1f6a22" if not evo else "#ffcc33"
    out = [ellipse(64, 70, 46, 42, base, OUT, SW)]
    for k in (-0.8, -0.4, 0.0, 0.4, 0.8):
        x = 64 + k * 46
        out.append(path("M64,29 C%g,50 %g,92 64,111" % (64 + k * 70, 64 + k * 70), "none", stripe, 6,
                        'stroke-linecap="round" opacity="0.9"'))
    out.append(ellipse(64, 70, 46, 42, "none", OUT, SW))
    out.append(gloss(42, 52, 9, 14, 0.45))
    out += tube("M64,30 C62,22 66,16 72,14", 5, "#7a5020", SW * 0.8)
    out.append(path("M66,24 C74,12 92,14 94,22 C84,28 72,28 66,24 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.7))
    return out


def peas(s, evo=False):
    pod = s.lg(GREEN_L, GREEN_D, x2="100%", y2="100%")
    out = [
        path("M14,104 C26,60 76,24 116,24 C108,64 62,102 14,104 Z", pod, OUT, SW),
        path("M26,94 C40,66 74,40 104,34 C96,62 62,90 26,94 Z", "#2f7a2a"),
    ]
    for (x, y) in [(42, 80), (62, 64), (84, 48)]:
        out.append(circle(x, y, 12.5, s.rg("#d4ff9a", "#4caf3c", cx="35%", cy="30%", r="70%", stops=[(0, "#d4ffb0", 1), (0.5, "#7ed957", 1), (1, "#4caf3c", 1)]), OUT, SW * 0.7))
        out.append(circle(x - 4, y - 4, 3.5, "#ffffff", extra='opacity="0.85"'))
    out += tube("M114,24 C118,16 116,10 110,8", 4, GREEN_D, SW * 0.7)
    return out


def sugarcane(s, evo=False, width=26, tilt=24):
    c = "#cddc50"
    out = []
    inner = []
    inner += [path("M64,40 C40,30 30,12 34,6 C48,14 58,24 64,40 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.8)]
    inner += [path("M64,66 C88,56 100,40 100,30 C84,36 70,48 64,66 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.8)]
    inner += [rect(64 - width / 2, 10, width, 112, 10, s.lg("#e8f0a0", "#8aa82a", vertical=False, stops=[(0, "#eaf2a8", 1), (0.5, "#c9db6b", 1), (1, "#8aa032", 1)]), OUT, SW)]
    for y in (38, 64, 90):
        inner.append(rect(64 - width / 2 - 2, y - 4, width + 4, 8, 4, "#7a9a28", OUT, SW * 0.6))
    inner.append(path("M{0},18 L{0},30 M{0},46 L{0},56 M{0},72 L{0},82 M{0},98 L{0},110".format(64 - width / 2 + 7), "none", "#ffffff", 4,
                      'stroke-linecap="round" opacity="0.6"'))
    out.append(g(inner, "rotate(%g 64 64)" % tilt))
    return out


def chomper(s, evo=False):
    head = s.rg("#e0a0f4", "#7a3098", cx="35%", cy="28%", r="80%", stops=[(0, "#e6b0f8", 1), (0.5, "#b65bd9", 1), (1, "#7a3098", 1)]) if not evo else s.rg("#ff9ad0", "#9a1a6a")
    out = []
    # stem & leaves
    out += tube("M54,94 C50,104 52,114 58,122", 8, GREEN_D)
    out.append(path("M56,112 C40,98 22,104 14,114 C30,122 46,122 56,112 Z", s.rg(GREEN_L, GREEN_D), OUT, SW))
    out.append(path("M58,112 C76,100 96,106 104,116 C88,124 70,124 58,112 Z", s.rg(GREEN_L, GREEN_D), OUT, SW))
    # head: pac-shape opening right
    cx, cy, r = 56, 56, 42
    a0, a1 = math.radians(-28), math.radians(28)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    out.append(path("M%g,%g L%.1f,%.1f A%g,%g 0 1,0 %.1f,%.1f Z" % (cx + 6, cy, x0, y0, r, r, x1, y1), head, OUT, SW))
    out.append(path("M%g,%g L%.1f,%.1f L%.1f,%.1f Z" % (cx + 8, cy, x0 - 3, y0 + 3, x1 - 3, y1 - 3), "#5a0f2a"))
    # teeth
    tc = "#ffffff" if not evo else GOLD_L
    for t in (0.25, 0.55, 0.85):
        px, py = cx + 6 + (x0 - cx - 6) * t, cy + (y0 - cy) * t
        out.append(path("M%.1f,%.1f l7,1 l-5,8 Z" % (px - 2, py), tc, OUT, 2))
        qx, qy = cx + 6 + (x1 - cx - 6) * t, cy + (y1 - cy) * t
        out.append(path("M%.1f,%.1f l7,-1 l-5,-8 Z" % (qx - 2, qy), tc, OUT, 2))
    # spots
    for (x, y, rr) in [(38, 36, 5), (30, 60, 4), (46, 80, 4.5), (58, 28, 3.5)]:
        out.append(circle(x, y, rr, "#ffffff", extra='opacity="0.35"'))
    out.append(gloss(36, 34, 8, 12, 0.4))
    if evo:
        for i, a in enumerate((-150, -120, -90, -60)):
            ar = math.radians(a)
            bx, by = cx + r * math.cos(ar), cy + r * math.sin(ar)
            out.append(path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (bx - 6, by + 3, bx + 14 * math.cos(ar), by + 14 * math.sin(ar), bx + 6, by + 3),
                            GOLD, OUT, 3))
    return out


def carambola(s, evo=False):
    f = s.rg("#fff3a0", "#f0a020", cx="38%", cy="32%", r="75%")
    d = star_pts(64, 68, 54, 26, 5, -90)
    out = [path(d, "none", OUT, 14 + 2 * SW), path(d, f, "#f0b030", 14), ]
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append(path("M64,68 L%.1f,%.1f" % (64 + 42 * math.cos(a), 68 + 42 * math.sin(a)), "none", "#d88a18", 3.5,
                        'stroke-linecap="round" opacity="0.8"'))
    out.append(gloss(50, 48, 7, 12, 0.55))
    out.append(circle(64, 68, 5, "#e89a20", OUT, 2))
    return out


def durian(s, evo=False, marks=True):
    f = s.rg("#f4dc80", "#9a7a1a", cx="36%", cy="32%", r="75%", stops=[(0, "#f8e8a0", 1), (0.5, "#d9b43c", 1), (1, "#9a7a1a", 1)])
    out = [path(star_pts(64, 68, 52, 42, 16, -90), f, OUT, SW)]
    out.append(circle(64, 68, 40, f))
    pts = [(48, 52), (66, 46), (82, 58), (44, 74), (62, 68), (80, 80), (54, 92), (72, 96), (92, 70)] if marks else [(40, 52), (64, 40), (88, 52), (38, 84), (90, 84), (64, 102)]
    for (x, y) in pts:
        out.append(path("M%g,%g l6,-10 l6,10 Z" % (x - 6, y + 5), "#a8841c", extra='opacity="0.75"'))
        out.append(circle(x - 1, y - 1, 1.6, "#fff4c0", extra='opacity="0.8"'))
    out.append(gloss(46, 50, 7, 12, 0.45))
    out += tube("M64,26 C64,18 68,12 74,10", 5, "#6a5a20", SW * 0.8)
    return out


def mushroom(s, evo=False):
    return [
        path("M48,70 C46,92 44,108 48,116 L80,116 C84,108 82,92 80,70 Z", s.lg(CREAM, "#e8cf9a", vertical=False), OUT, SW),
        path("M12,74 C12,36 38,16 64,16 C90,16 116,36 116,74 C100,82 28,82 12,74 Z", s.rg("#ff8a78", "#c0261c"), OUT, SW),
        circle(40, 50, 8, CREAM), circle(70, 34, 7, CREAM), circle(92, 56, 9, CREAM), circle(62, 62, 5, CREAM),
        gloss(36, 36, 7, 12, 0.4),
        circle(58, 96, 3, OUT), circle(70, 96, 3, OUT),
    ]


def leafcross(s, evo=False):
    wood = s.lg("#f2c46a", "#b87a2a", vertical=False)
    out = [
        path("M52,12 L76,12 L76,40 L104,40 L104,64 L76,64 L76,118 L52,118 L52,64 L24,64 L24,40 L52,40 Z", wood, OUT, SW,
             'stroke-linejoin="round"'),
        path("M58,18 L58,112 M30,46 L98,46", "none", "#ffffff", 4, 'opacity="0.45" stroke-linecap="round"'),
        circle(64, 52, 12, s.rg(GREEN_L, GREEN_D), OUT, SW * 0.7),
        path("M64,52 C54,34 68,22 80,24 C80,38 72,48 64,52 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.7),
        path("M64,52 C48,58 40,72 44,80 C56,78 64,66 64,52 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.7),
    ]
    return out


def dove(s, evo=False):
    w = s.rg("#ffffff", "#c8d8e8", cx="35%", cy="30%", r="80%")
    return [
        path("M30,86 C20,96 10,98 6,96 C12,90 16,84 22,80 Z", w, OUT, SW * 0.8),
        path("M20,80 C30,62 56,56 78,60 C90,50 104,50 110,58 C102,60 98,66 96,72 C92,92 62,104 40,96 C30,92 24,88 20,80 Z", w, OUT, SW),
        path("M50,66 C46,42 58,20 82,14 C84,34 76,56 62,70 Z", w, OUT, SW),
        path("M58,62 C58,46 64,32 76,24", "none", "#a8b8c8", 3, 'stroke-linecap="round"'),
        circle(98, 60, 3.2, OUT),
        path("M110,58 L120,62 L110,64 Z", GOLD, OUT, 2.5),
        path("M114,64 C112,76 104,86 96,92", "none", GREEN_D, 3.5, 'stroke-linecap="round"'),
        ellipse(104, 80, 5, 9, GREEN, OUT, 2, 'transform="rotate(40 104 80)"'),
        ellipse(98, 90, 4, 8, GREEN, OUT, 2, 'transform="rotate(70 98 90)"'),
    ]


PLANTS = {
    "pepper": pepper, "cactus": cactus, "walnut": walnut, "tomato": tomato, "watermelon": watermelon,
    "peas": peas, "sugarcane": lambda s, evo=False: sugarcane(s, evo, 24, -30) + sugarcane(s, evo, 28, 28), "chomper": chomper, "carambola": carambola, "durian": durian,
    "mushroom": mushroom, "leafcross": leafcross, "dove": dove,
}


def cactus_ball(s, evo=True):
    c = "#4fcf6a"
    out = [path("M34,104 L94,104 L88,124 L40,124 Z", s.lg("#e2874a", "#a4522a"), OUT, SW),
           rect(30, 98, 68, 12, 5, "#c96a36", OUT, SW * 0.8)]
    out.append(ellipse(64, 70, 44, 38, s.rg("#a0f0a0", "#2f8a3a", stops=[(0, "#a8f0a0", 1), (0.5, c, 1), (1, "#2f8a3a", 1)]), OUT, SW))
    for k in (-0.66, -0.33, 0, 0.33, 0.66):
        out.append(path("M64,33 C%g,50 %g,90 64,107" % (64 + k * 68, 64 + k * 68), "none", "#2f8a3a", 3, 'opacity="0.7"'))
    import math as _m
    for i in range(16):
        a = _m.radians(i * 22.5)
        x, y = 64 + 40 * _m.cos(a), 70 + 34 * _m.sin(a)
        if y > 98:
            continue
        out.append(path("M%g,%g L%g,%g" % (x, y, 64 + 52 * _m.cos(a), 70 + 46 * _m.sin(a)), "none", GOLD_L, 3.2, 'stroke-linecap="round"'))
    out.append(gloss(46, 54, 8, 12, 0.45))
    for i in range(6):
        a = _m.radians(-90 + i * 60)
        out.append(ellipse(64 + 9 * _m.cos(a), 32 + 9 * _m.sin(a), 7, 7, "#ff6fa8", OUT, 3))
    out.append(circle(64, 32, 6, GOLD, OUT, 2.5))
    return out


def gardener(s, evo=False):
    skin = s.rg("#fff4dc", "#e9c48e", cx="35%", cy="30%", r="80%")
    out = [path("M30,112 C28,90 40,78 64,78 C88,78 100,90 98,112 Z", s.lg("#5bbf4e", "#3d9440"), OUT, SW),
           rect(48, 84, 32, 22, 6, "#86db6e", OUT, 3), path("M44,80 L50,96 M84,80 L78,96", "none", OUT, 3),
           circle(64, 56, 30, skin, OUT, SW),
           path("M20,44 C30,38 98,38 108,44 C104,52 24,52 20,44 Z", s.lg("#fff1a0", "#c9960a"), OUT, SW),
           path("M38,42 C38,20 90,20 90,42 Z", s.lg("#ffe080", "#d8a020"), OUT, SW),
           path("M38,38 L90,38", "none", RED, 5),
           path("M64,22 C62,14 64,8 70,6", "none", GREEN_D, 4),
           path("M68,10 C76,2 88,4 90,10 C82,16 74,16 68,10 Z", GREEN, OUT, 2.5)]
    return out
