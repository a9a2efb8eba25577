"""Role pictures built from the in-game figures (rigs/player_N.json set-up pose), so the role screen shows
exactly the hero the player gets. Roles 8 and 9 have no figure: they get our own heads on borrowed bodies."""
import json, re, os
from lib import *
from plants import carambola, SW
from gen_roles import face

ASSETS = os.path.dirname(SRC)
_uid = [0]


def sprite_frag(name_or_text, cx, cy, w, h, flip=False):
    """embed a sprite (path name or raw svg text) centred at (cx,cy) inside a w x h box, aspect kept."""
    if name_or_text.lstrip().startswith("<svg"):
        t = name_or_text
    else:
        t = open(os.path.join(SRC, name_or_text + ".svg")).read()
    vb = re.search(r'viewBox="\s*([-\d.]+)[ ,]+([-\d.]+)[ ,]+([\d.]+)[ ,]+([\d.]+)"', t)
    vx, vy, vw, vh = map(float, vb.groups())
    body = t[t.index(">", t.index("<svg")) + 1:t.rindex("</svg>")]
    _uid[0] += 1
    pre = "r%d_" % _uid[0]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (pre, m.group(1)), body)
    body = re.sub(r'xlink:href="#([^"]+)"', lambda m: 'xlink:href="#%s%s"' % (pre, m.group(1)), body)
    k = min(w / vw, h / vh)
    return '<g transform="translate(%g %g) scale(%g %g) translate(%g %g)">%s</g>' % (cx, cy, -k if flip else k, k, -vx - vw / 2, -vy - vh / 2, body)


def compose(fig, K, ox, oy, override=None, skip=()):
    """figure `fig`'s set-up pose; K px per unit; root at (ox, oy)."""
    rig = json.load(open(os.path.join(ASSETS, "rigs", "player_%d.json" % fig)))
    world = {}
    for b in rig["bones"]:
        px, py = world.get(b.get("parent"), (0.0, 0.0))
        world[b["name"]] = (px + b["x"], py + b["y"])
    out = []
    for sl in sorted(rig["slots"], key=lambda s: s["order"]):
        if sl["name"] in skip or "shadow" in sl["sprite"]:
            continue
        bx, by = world[sl["bone"]]
        spr = (override or {}).get(sl["name"].split("_")[0], sl["sprite"])
        out.append(sprite_frag(spr, ox + (bx + sl["x"]) * K, oy - (by + sl["y"]) * K, sl["w"] * K, sl["h"] * K))
    return out


def gardener_head():
    s = Svg(128, 128)
    skin = s.rg("#fff4dc", "#e9c48e", cx="35%", cy="30%", r="80%")
    s.add(circle(64, 74, 42, skin, OUT, SW))
    s.add(path("M22,76 C18,92 26,104 34,108 M106,76 C110,92 102,104 94,108", "none", "#a86a34", 7, 'opacity="0.0"'))
    s.add(path("M6,52 C20,42 108,42 122,52 C116,62 12,62 6,52 Z", s.lg("#fff1a0", "#c9960a"), OUT, SW))
    s.add(path("M30,50 C30,18 98,18 98,50 Z", s.lg("#ffe080", "#d8a020"), OUT, SW))
    s.add(path("M30,44 C50,48 78,48 98,44", "none", "#e8412e", 7))
    s.add(path("M64,22 C62,12 66,6 72,4", "none", OUT, 9), path("M64,22 C62,12 66,6 72,4", "none", GREEN_D, 4))
    s.add(path("M70,8 C80,-2 96,0 98,8 C88,16 78,16 70,8 Z", GREEN, OUT, 3))
    s.add(*face(64, 80, 1.35))
    return s.text()


def carambola_head():
    s = Svg(128, 128)
    s.add(*carambola(s))
    s.add(*face(64, 72, 1.05))
    return s.text()


# role -> (figure rig, part overrides)
ROLE_FIG = {r: (r, None) for r in range(8)}
ROLE_FIG[8] = (2, {"head": gardener_head()})
ROLE_FIG[9] = (0, {"head": carambola_head()})


def roles():
    for rid, (fig, ov) in ROLE_FIG.items():
        s = Svg(256, 320)
        s.add(shadow(128, 300, 74, 14, 0.25))
        s.add(*compose(fig, 250, 128, 302, ov))
        full = s.text()
        save("role_role/%d" % rid, full, "role %d detail figure (in-game figure %d%s), 256x320" % (rid, fig, ", own head" if ov else ""))
        save("role_role/0-%d" % rid, recolor(full, grey_fn(0.25)), "role %d detail figure, not owned: greyed" % rid)
        # tile: bust (no legs), body bottom on the frame's bottom edge
        s = Svg(160, 160)
        s.add(rect(4, 4, 152, 152, 28, "#3d9440"))
        s.add(rect(7, 7, 146, 146, 25, s.lgu(0, 7, 0, 153, [(0, "#bfe8ff", 1), (0.6, "#e4f6ff", 1), (0.61, "#86db6e", 1), (1, "#5bbf4e", 1)])))
        s.add(ellipse(40, 28, 16, 6, "#ffffff", extra='opacity="0.8"'), ellipse(122, 20, 12, 4, "#ffffff", extra='opacity="0.7"'))
        s.add(*compose(fig, 145, 80, 156 + 0.17 * 145, ov, skip=("leg_b", "leg_f")))
        s.add(rect(4, 4, 152, 152, 28, "none", OUT, 6))
        tile = s.text()
        save("role/%d" % rid, tile, "role %d button portrait: bust of the figure on a sky/grass tile, 160x160" % rid)
        dark = recolor(tile, silhouette_fn("#3b3046"))
        lock = ('<g transform="translate(116 116)"><circle cx="0" cy="0" r="30" fill="#2b2233" opacity="0.6"/>'
                '<path d="M-11,-2 L-11,-10 C-11,-24 11,-24 11,-10 L11,-2" fill="none" stroke="#2b2233" stroke-width="10"/>'
                '<path d="M-11,-2 L-11,-10 C-11,-24 11,-24 11,-10 L11,-2" fill="none" stroke="#d0ccd8" stroke-width="4.5"/>'
                '<rect x="-17" y="-4" width="34" height="26" rx="6" fill="#ffc21a" stroke="#2b2233" stroke-width="3.5"/>'
                '<circle cx="0" cy="7" r="4" fill="#2b2233"/></g>')
        save("role/0-%d" % rid, dark.replace("\n</svg>", "\n" + lock + "\n</svg>"),
             "role %d button portrait, not owned: dark silhouette with padlock, 160x160" % rid)


if __name__ == "__main__":
    roles()


def peas_video():
    s = Svg(96, 96)
    s.add(shadow(44, 88, 26, 5, 0.2))
    s.add(*compose(3, 78, 44, 90, None))
    s.add('<g transform="translate(72 74)">' + rect(-22, -16, 44, 32, 9, "#f2492f", OUT, 3.5) + path("M-6,-9 L10,0 L-6,9 Z", "#ffffff") + "</g>")
    save("ui/icon_peas_video", s, "peas-role-for-video icon: the pea figure with a red play badge, 96x96")
