from lib import *
from plants import *
import math

# role id -> look (roles 0..7 follow the role->player map; 8 and 9 have no starting weapon)
ROLES = {0: "pepper", 1: "cactus", 2: "tomato", 3: "peas", 4: "watermelon", 5: "chomper", 6: "sugarcane", 7: "durian",
         8: "gardener", 9: "carambola"}


def face(x, y, f, blush=True, mood="smile"):
    W = "#ffffff"
    out = []
    for sx in (-1, 1):
        ex = x + sx * 10 * f
        out.append(ellipse(ex, y, 6.2 * f, 7.8 * f, W, OUT, 2.2 * f))
        out.append(circle(ex + 1.2 * f, y + 1.4 * f, 3.8 * f, OUT))
        out.append(circle(ex - 0.2 * f, y - 0.6 * f, 1.6 * f, W))
    if blush:
        out.append(ellipse(x - 18 * f, y + 9 * f, 4.5 * f, 2.6 * f, "#ff9e8a", extra='opacity="0.85"'))
        out.append(ellipse(x + 18 * f, y + 9 * f, 4.5 * f, 2.6 * f, "#ff9e8a", extra='opacity="0.85"'))
    out.append(path("M%g,%g C%g,%g %g,%g %g,%g" % (x - 5 * f, y + 10 * f, x - 3 * f, y + 15 * f, x + 3 * f, y + 15 * f, x + 5 * f, y + 10 * f),
                    "none", OUT, 2.4 * f, 'stroke-linecap="round"'))
    return out


def pea_ball(s, evo=False):
    out = [path("M64,36 C60,22 66,12 76,8", "none", OUT, 6 + 2 * SW, 'stroke-linecap="round"'),
           path("M64,36 C60,22 66,12 76,8", "none", GREEN_D, 6, 'stroke-linecap="round"')]
    out.append(path("M66,30 C76,16 96,16 102,26 C92,36 76,36 66,30 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.8))
    out.append(path("M62,32 C50,20 32,22 28,32 C38,40 54,40 62,32 Z", s.rg(GREEN_L, GREEN_D), OUT, SW * 0.8))
    out.append(circle(64, 76, 42, s.rg("#d4ffb0", "#4caf3c", stops=[(0, "#d4ffb0", 1), (0.5, "#7ed957", 1), (1, "#4caf3c", 1)]), OUT, SW))
    out.append(gloss(44, 56, 8, 13, 0.5))
    return out


def cane_char(s, evo=False):
    return sugarcane(s, False, width=46, tilt=0)


# kind -> (drawer, plant centre x,y, scale, face x,y,size, feet?, rotation)
CFG = {
    "pepper": (pepper, 66, 70, 1.75, 68, 62, 0.95, True, -24),
    "cactus": (cactus, 64, 72, 1.75, 64, 56, 0.85, False, 0),
    "tomato": (tomato, 64, 74, 1.75, 64, 80, 1.2, True, 0),
    "peas": (pea_ball, 64, 72, 1.75, 64, 80, 1.2, True, 0),
    "watermelon": (watermelon, 64, 70, 1.75, 64, 74, 1.2, True, 0),
    "chomper": (chomper, 60, 70, 1.75, 44, 40, 0.8, False, 0),
    "sugarcane": (cane_char, 64, 66, 1.75, 64, 52, 1.0, True, 0),
    "durian": (lambda s: durian(s, marks=False), 64, 70, 1.75, 64, 72, 1.15, True, 0),
    "walnut": (walnut, 64, 68, 1.75, 64, 66, 1.15, True, 0),
    "gardener": (gardener, 64, 70, 2.15, 64, 60, 1.05, True, 0),
    "carambola": (carambola, 64, 70, 1.75, 64, 70, 0.95, True, 0),
}


def character(s, kind, W=256, H=320):
    fn, cx, cy, k, fx, fy, fs, feet, rot = CFG[kind]
    out = [shadow(W / 2, H - 22, 70, 14, 0.25)]
    if feet:
        for sx in (-1, 1):
            out.append(ellipse(W / 2 + sx * 30, H - 34, 24, 14, s.rg("#c08050", "#6a3a1a"), OUT, 4.5))
    inner = fn(s) + face(fx, fy, fs)
    if kind == "chomper":
        inner = fn(s) + [ellipse(40, 36, 8, 10, "#ffffff", OUT, 2.4), circle(42, 38, 4.5, OUT), circle(40, 35, 1.8, "#ffffff"),
                         path("M30,24 L48,28", "none", OUT, 3, 'stroke-linecap="round"')]
    tr = "translate(%g %g) scale(%g) rotate(%g) translate(%g %g)" % (W / 2, H / 2 + 12, k, rot, -cx, -cy)
    out.append(g(inner, tr))
    return out


def roles():
    for rid, kind in ROLES.items():
        # full figure
        s = Svg(256, 320)
        s.add(*character(s, kind))
        full = s.text()
        save("role_role/%d" % rid, full, "role %d full figure (%s), 256x320" % (rid, kind))
        save("role_role/0-%d" % rid, recolor(full, grey_fn(0.25)), "role %d full figure, not owned: greyed (%s)" % (rid, kind))
        # button portrait on a tile
        s = Svg(160, 160)
        s.add(rect(4, 4, 152, 152, 28, "#3d9440", OUT, 5))
        s.add(rect(7, 7, 146, 140, 25, s.lgu(0, 7, 0, 147, [(0, "#bfe8ff", 1), (0.62, "#e4f6ff", 1), (0.63, "#86db6e", 1), (1, "#5bbf4e", 1)])))
        s.add(ellipse(40, 30, 16, 6, "#ffffff", extra='opacity="0.8"'), ellipse(120, 22, 12, 4, "#ffffff", extra='opacity="0.7"'))
        s.add(g(character(s, kind), "translate(80 86) scale(0.5) translate(-128 -160)"))
        tile = s.text()
        save("role/%d" % rid, tile, "role %d button portrait (%s) on a sky/grass tile, 160x160" % (rid, kind))
        dark = recolor(tile, silhouette_fn("#3b3046"))
        lock = ('<g transform="translate(112 112)"><circle cx="0" cy="0" r="30" fill="#2b2233" opacity="0.6"/>'
                '<path d="M-11,-2 L-11,-10 C-11,-24 11,-24 11,-10 L11,-2" fill="none" stroke="#2b2233" stroke-width="10"/>'
                '<path d="M-11,-2 L-11,-10 C-11,-24 11,-24 11,-10 L11,-2" fill="none" stroke="#d0ccd8" stroke-width="4.5"/>'
                '<rect x="-17" y="-4" width="34" height="26" rx="6" fill="#ffc21a" stroke="#2b2233" stroke-width="3.5"/>'
                '<circle cx="0" cy="7" r="4" fill="#2b2233"/></g>')
        dark = dark.replace("\n</svg>", "\n" + lock + "\n</svg>")
        save("role/0-%d" % rid, dark, "role %d button portrait, not owned: dark silhouette with padlock, 160x160" % rid)


if __name__ == "__main__":
    roles()


def peas_video():
    s = Svg(96, 96)
    s.add(g(character(s, "peas"), "translate(44 50) scale(0.3) translate(-128 -160)"))
    s.add('<g transform="translate(70 72)">' + rect(-22, -16, 44, 32, 9, "#f2492f", OUT, 3.5) + path("M-6,-9 L10,0 L-6,9 Z", "#ffffff") + "</g>")
    save("ui/icon_peas_video", s, "peas-role-for-video icon: pea character with a red play badge, 96x96")
