"""Player figures 0-7 (rigs/player_<N>.json, sprites player/<N>/<part>) and the plain figures."""
import math
from svglib import *

O = OUT
SKIN = ("#FFE6B8", "#FFF4DC", "#E9C48E")
LEAF = ("#5BBF4E", "#86DB6E", "#3D9440")


def face(cx, cy, s=1.0, look=0.12):
    b = eye(cx - 9 * s, cy, 6 * s, (look, 0.05)) + eye(cx + 9 * s, cy, 6 * s, (look, 0.05))
    b += ellipse(cx - 15 * s, cy + 9 * s, 4.5 * s, 3 * s, fill="#FF9E8A", op=0.8)
    b += ellipse(cx + 15 * s, cy + 9 * s, 4.5 * s, 3 * s, fill="#FF9E8A", op=0.8)
    b += path("M%s,%s Q%s,%s %s,%s" % (f(cx - 5 * s), f(cy + 9 * s), f(cx), f(cy + 15 * s), f(cx + 5 * s), f(cy + 9 * s)),
              fill="#8E3B3B", stroke=O, sw=2.5 * s)
    return b


def leaf(x, y, ang, len_=18, w=8, col=LEAF):
    d = "M0,0 Q%s,%s %s,0 Q%s,%s 0,0 Z" % (f(len_ / 2), f(-w), f(len_), f(len_ / 2), f(w))
    return g(path(d, fill=col[0], stroke=O, sw=3) + path("M2,0 L%s,0" % f(len_ - 4), stroke=col[2], sw=1.5),
             "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(ang)))


# ---------------------------------------------------------------- heads (96x96, face centre ~ (50,56))
def head_pepper():
    b = path("M30,30 Q48,22 66,30 Q82,44 72,68 Q62,90 44,92 Q54,80 40,70 Q22,56 30,30 Z", fill="#C22E1E")
    b += path("M30,30 Q48,22 64,30 Q76,44 68,64 Q58,82 46,84 Q50,74 38,66 Q24,54 30,30 Z", fill="#F2492F")
    b += path("M36,34 Q44,30 50,31 Q40,38 38,48 Z", fill="#FFB3A0", op=0.8)
    b += path("M30,30 Q48,22 66,30 Q82,44 72,68 Q62,90 44,92 Q54,80 40,70 Q22,56 30,30 Z", stroke=O, sw=4)
    b += path("M32,30 Q48,16 66,30 Q56,36 48,34 Q40,36 32,30 Z", fill=LEAF[0], stroke=O, sw=3.5)
    b += path("M48,28 Q46,14 56,6", stroke=O, sw=8) + path("M48,28 Q46,14 56,6", stroke=LEAF[2], sw=4)
    b += face(50, 52, 0.95)
    return b


def head_cactus():
    b = rect(24, 22, 52, 70, 24, fill="#3E8E4C")
    b += rect(24, 22, 46, 64, 22, fill="#58B368")
    b += path("M36,30 Q40,26 46,26 L44,60 Q38,60 36,50 Z", fill="#86D391", op=0.7)
    b += rect(24, 22, 52, 70, 24, stroke=O, sw=4)
    for x, y in ((32, 36), (68, 40), (30, 72), (70, 74), (50, 84), (60, 30)):
        b += path("M%s,%s l-4,-3 M%s,%s l4,-3" % (x, y, x, y), stroke="#FFF4DC", sw=1.8)
    # ranger hat
    b += ellipse(50, 24, 34, 7, fill="#A8723E", stroke=O, sw=3.5)
    b += path("M32,24 Q34,4 50,6 Q66,4 68,24 Z", fill="#C98A4E", stroke=O, sw=3.5)
    b += rect(33, 17, 34, 5, 2, fill="#7A4E26")
    for i in range(5):
        b += g(ellipse(74, 16, 3.5, 6, fill="#FF7FB0", stroke=O, sw=1.5), "rotate(%s 74 22)" % (i * 72))
    b += circle(74, 22, 3, fill="#FFC93C", stroke=O, sw=1.5)
    b += face(50, 54)
    return b


def head_tomato():
    b = blob(50, 56, 34, 31, "#E8412E", "#B82D1E", "#FFB3A0", O, 4)
    for a in (-90, -18, 54, 126, 198):
        r = math.radians(a)
        b += g(poly([(0, -3), (14, 0), (0, 3)], fill=LEAF[0], stroke=O, sw=2.5),
               "translate(50,28) rotate(%s)" % f(a))
    b += circle(50, 28, 5, fill=LEAF[2], stroke=O, sw=2.5)
    b += path("M50,26 Q50,14 58,12", stroke=O, sw=7) + path("M50,26 Q50,14 58,12", stroke=LEAF[0], sw=3)
    b += face(50, 58)
    return b


def head_pea():
    b = blob(50, 56, 30, 29, "#7ED957", "#56B03A", "#C8F5A8", O, 4)
    # straw hat with a pea pod band
    b += ellipse(50, 32, 40, 9, fill="#E8C36A", stroke=O, sw=3.5)
    b += path("M30,32 Q32,10 50,10 Q68,10 70,32 Z", fill="#F5D684", stroke=O, sw=3.5)
    b += path("M31,27 Q50,34 69,27 L70,31 Q50,38 30,31 Z", fill="#3D9440", stroke=O, sw=2)
    for x in (42, 50, 58):
        b += circle(x, 30.5, 3, fill="#9BE86E", stroke=O, sw=1.5)
    b += leaf(66, 14, -40, 16, 6)
    b += face(50, 60)
    return b


def head_melon():
    b = blob(50, 54, 34, 33, "#3E9E47", "#2A7534", "#8FD68F", O, 4)
    for dx in (-22, -8, 8, 22):
        b += path("M%s,24 Q%s,54 %s,86" % (f(50 + dx * 0.5), f(50 + dx * 1.25), f(50 + dx * 0.5)), stroke="#245E2C", sw=4)
    b += ellipse(50, 60, 22, 16, fill="#FFE6B8", op=0.9)
    b += path("M44,22 Q44,10 54,8 Q58,16 52,22", fill=LEAF[0], stroke=O, sw=3)
    b += path("M54,20 Q64,12 62,4", stroke=O, sw=2.5)
    b += face(50, 58)
    return b


def head_chomper():
    b = ""
    for k in range(9):
        a = math.radians(-170 + k * 20)
        x, y = 50 + 33 * math.cos(a), 56 + 33 * math.sin(a)
        b += g(poly([(-4.5, 2), (4.5, 2), (0, -12)], fill="#A8E890", stroke=O, sw=1.5), "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(math.degrees(a) + 90)))
    b += path("M50,90 Q18,88 18,58 Q18,22 50,22 Q82,22 82,58 Q82,88 50,90 Z", fill="#3D9440")
    b += path("M50,84 Q22,82 22,58 Q22,26 50,26 Q76,26 76,56 Q76,82 50,84 Z", fill="#6CCB5F")
    b += path("M32,36 Q38,28 48,28 Q38,34 36,44 Z", fill="#C8F5A8", op=0.8)
    b += path("M50,90 Q18,88 18,58 Q18,22 50,22 Q82,22 82,58 Q82,88 50,90 Z", stroke=O, sw=4)
    for x, y in ((30, 46), (70, 48), (40, 34), (62, 34)):
        b += circle(x, y, 2.4, fill="#FF7AA8")
    # friendly lips with little teeth
    b += path("M26,66 Q50,90 74,66 Q50,74 26,66 Z", fill="#E8506A", stroke=O, sw=3)
    for x in (36, 44, 52, 60):
        b += poly([(x, 70.5), (x + 4, 70.5), (x + 2, 75)], fill="#FFFFFF")
    b += eye(41, 54, 6.5, (0.12, 0)) + eye(60, 54, 6.5, (0.12, 0))
    return b


def head_cane():
    b = rect(30, 8, 40, 84, 14, fill="#A8B84E")
    b += rect(30, 8, 34, 80, 12, fill="#C9DB6B")
    b += rect(36, 12, 6, 60, 3, fill="#EAF3A8", op=0.7)
    b += rect(30, 8, 40, 84, 14, stroke=O, sw=4)
    for y in (30, 80):
        b += path("M30,%s L70,%s" % (y, y), stroke="#7E8C34", sw=3)
    b += rect(27, 34, 46, 8, 4, fill="#8E6BBF", stroke=O, sw=3)
    b += leaf(34, 12, -140, 22, 7) + leaf(64, 10, -40, 24, 7) + leaf(50, 8, -95, 18, 6)
    b += face(50, 56, 0.92)
    return b


def head_durian():
    pts = star_pts(50, 56, 38, 31, 14, -90)
    b = poly(pts, fill="#A88A2C", stroke=O, sw=3.5)
    b += blob(50, 56, 31, 30, "#D9B43C", "#A88A2C", "#F5E08A", O, 4)
    for x, y in ((34, 40), (60, 36), (70, 62), (30, 66), (50, 80)):
        b += poly([(x - 3, y + 2), (x + 3, y + 2), (x, y - 4)], fill="#B8962E", stroke=O, sw=1.5)
    b += leaf(50, 24, -80, 16, 6)
    b += face(50, 58)
    return b


# per figure: head fn, tunic (base, shade), belt colour, head size, name
FIGS = [
    (head_pepper, ("#FFC93C", "#E0A020"), "#8A5A2B", 0.62, "pepper kid"),
    (head_cactus, ("#D9A066", "#B07A44"), "#5C3A1E", 0.6, "cactus ranger"),
    (head_tomato, ("#5BBF4E", "#3D9440"), "#8A5A2B", 0.6, "tomato cook"),
    (head_pea, ("#6BA6E8", "#4A82C2"), "#8A5A2B", 0.6, "pea gardener"),
    (head_melon, ("#FF8A7A", "#E0665A"), "#2A7534", 0.62, "melon bruiser"),
    (head_chomper, ("#FF8AB8", "#E0609A"), "#5C3A1E", 0.62, "chomper keeper"),
    (head_cane, ("#8E6BBF", "#6E4E9E"), "#C9DB6B", 0.58, "sugarcane runner"),
    (head_durian, ("#3E9E47", "#2A7534"), "#D9B43C", 0.6, "durian guard"),
]


def body_svg(tunic, belt):
    base, sh = tunic
    b = path("M14,20 Q14,8 32,8 Q50,8 50,20 L54,56 Q32,62 10,56 Z", fill=sh)
    b += path("M14,20 Q14,10 30,10 Q44,10 44,20 L46,52 Q28,56 12,52 Z", fill=base)
    b += path("M18,16 Q22,12 28,12 L22,34 Z", fill="#FFFFFF", op=0.35)
    b += path("M14,20 Q14,8 32,8 Q50,8 50,20 L54,56 Q32,62 10,56 Z", stroke=O, sw=3.5)
    b += path("M12,40 Q32,45 52,40 L53,47 Q32,52 11,47 Z", fill=belt, stroke=O, sw=2.5)
    b += rect(28, 40, 8, 8, 2, fill="#FFC21A", stroke=O, sw=2)
    b += path("M24,10 L32,20 L40,10", fill=SKIN[0], stroke=O, sw=2.5)
    return svg(64, 64, b)


def arm_svg(sleeve):
    b = rect(5, 3, 14, 30, 7, fill=sleeve, stroke=O, sw=3)
    b += circle(12, 38, 7, fill=SKIN[0], stroke=O, sw=3)
    b += circle(10, 36, 2.2, fill="#FFFFFF", op=0.7)
    return svg(24, 48, b)


def leg_svg():
    b = rect(8, 2, 12, 30, 5, fill="#5C4A3E", stroke=O, sw=3)
    b += path("M4,34 Q4,28 12,28 L20,28 Q27,28 27,36 L27,44 L4,44 Z", fill="#8A5A2B", stroke=O, sw=3)
    b += rect(7, 31, 8, 3, 1.5, fill="#B07A44")
    return svg(28, 48, b)


# rig layout (world units)
LEG_W, LEG_H = 0.15, 0.26
ARM_W, ARM_H = 0.12, 0.24
BODY_W = 0.46


def rig(n):
    hs = FIGS[n][3]
    head_y = 0.30
    bones = [
        {"name": "root", "x": 0, "y": 0, "rotation": 0},
        {"name": "hip", "parent": "root", "x": 0, "y": 0.24, "rotation": 0},
        {"name": "leg_b", "parent": "hip", "x": -0.07, "y": 0, "rotation": 0},
        {"name": "leg_f", "parent": "hip", "x": 0.07, "y": 0, "rotation": 0},
        {"name": "body", "parent": "hip", "x": 0, "y": 0, "rotation": 0},
        {"name": "arm_b", "parent": "body", "x": -0.17, "y": 0.28, "rotation": 0},
        {"name": "arm_f", "parent": "body", "x": 0.17, "y": 0.28, "rotation": 0},
        {"name": "head", "parent": "body", "x": 0, "y": head_y, "rotation": 0},
    ]
    p = "player/%d/" % n
    slots = [
        {"name": "shadow", "bone": "root", "sprite": "fx/player_shadow", "x": 0, "y": 0.0, "w": 0.8, "h": 0.3, "order": 0},
        {"name": "arm_b", "bone": "arm_b", "sprite": p + "arm", "x": 0, "y": -0.09, "w": ARM_W, "h": ARM_H, "order": 1},
        {"name": "leg_b", "bone": "leg_b", "sprite": p + "leg", "x": 0, "y": -0.12, "w": LEG_W, "h": LEG_H, "order": 2},
        {"name": "leg_f", "bone": "leg_f", "sprite": p + "leg", "x": 0, "y": -0.12, "w": LEG_W, "h": LEG_H, "order": 3},
        {"name": "body", "bone": "body", "sprite": p + "body", "x": 0, "y": 0.16, "w": BODY_W, "h": BODY_W, "order": 4},
        {"name": "head", "bone": "head", "sprite": p + "head", "x": 0, "y": hs * 0.38, "w": hs, "h": hs, "order": 5},
        {"name": "arm_f", "bone": "arm_f", "sprite": p + "arm", "x": 0, "y": -0.09, "w": ARM_W, "h": ARM_H, "order": 6},
    ]
    idle = {
        "duration": 1.2,
        "bones": {
            "body": {"scale": [[0, 1, 1], [0.6, 1.03, 0.97], [1.2, 1, 1]]},
            "head": {"translate": [[0, 0, 0], [0.6, 0, -0.02], [1.2, 0, 0]], "rotate": [[0, 0], [0.6, -3], [1.2, 0]]},
            "arm_b": {"rotate": [[0, 4], [0.6, -4], [1.2, 4]]},
            "arm_f": {"rotate": [[0, -4], [0.6, 4], [1.2, -4]]},
        },
    }
    walk = {
        "duration": 0.5,
        "bones": {
            "hip": {"translate": [[0, 0, 0], [0.125, 0, 0.035], [0.25, 0, 0], [0.375, 0, 0.035], [0.5, 0, 0]]},
            "leg_b": {"rotate": [[0, 28], [0.25, -28], [0.5, 28]]},
            "leg_f": {"rotate": [[0, -28], [0.25, 28], [0.5, -28]]},
            "arm_b": {"rotate": [[0, -30], [0.25, 30], [0.5, -30]]},
            "arm_f": {"rotate": [[0, 30], [0.25, -30], [0.5, 30]]},
            "body": {"rotate": [[0, -4], [0.25, -6], [0.5, -4]]},
            "head": {"rotate": [[0, 2], [0.125, -2], [0.25, 2], [0.375, -2], [0.5, 2]]},
        },
    }
    top = 0.24 + head_y + hs * 0.38 + hs / 2
    return {"bones": bones, "slots": slots, "animations": {"idle": idle, "walk": walk}}, top


def compose(n):
    """Flatten the rig's set-up pose into one SVG (used for previews, role portraits and plain figures)."""
    return compose_parts(FIGS[n][0](), FIGS[n][1], FIGS[n][2], FIGS[n][3])


def compose_parts(head_body, tunic, belt, hs):
    S = 100.0  # px per unit, canvas 120 x 130, feet at y=124
    W, H = 120, 130
    fx, fy = 60, 124

    def place(inner, vb_w, vb_h, cx, cy, w, h):
        return g(inner, "translate(%s,%s) scale(%s,%s)" % (f(fx + cx * S - w * S / 2), f(fy - cy * S - h * S / 2), f(w * S / vb_w), f(h * S / vb_h)))

    def inner(svgtext):
        return svgtext[svgtext.index(">") + 1: svgtext.rindex("</svg>")]

    arm = inner(arm_svg(tunic[1]))
    legs = inner(leg_svg())
    b = ellipse(60, 124, 32, 8, fill="#000000", op=0.18)
    b += place(arm, 24, 48, -0.17, 0.24 + 0.28 - 0.09, ARM_W, ARM_H)
    b += place(legs, 28, 48, -0.07, 0.12, LEG_W, LEG_H)
    b += place(legs, 28, 48, 0.07, 0.12, LEG_W, LEG_H)
    b += place(inner(body_svg(tunic, belt)), 64, 64, 0, 0.24 + 0.16, BODY_W, BODY_W)
    b += place(head_body, 96, 96, 0, 0.24 + 0.30 + hs * 0.38, hs, hs)
    b += place(arm, 24, 48, 0.17, 0.24 + 0.28 - 0.09, ARM_W, ARM_H)
    return svg(W, H, b)


def head_corn():
    b = path("M30,86 Q22,50 34,24 Q50,4 66,24 Q78,50 70,86 Z", fill="#E0A020")
    b += path("M30,86 Q22,50 34,24 Q48,8 62,24 Q72,50 64,84 Z", fill="#FFD54A")
    for y in range(24, 84, 9):
        b += path("M28,%s Q50,%s 72,%s" % (y, y + 4, y), stroke="#E0A020", sw=2)
    for x in (40, 50, 60):
        b += path("M%s,14 L%s,86" % (x, x), stroke="#E0A020", sw=1.5)
    b += path("M30,86 Q22,50 34,24 Q50,4 66,24 Q78,50 70,86 Z", stroke=O, sw=4)
    b += path("M26,92 Q14,60 30,40 Q34,66 44,92 Z", fill=LEAF[0], stroke=O, sw=3)
    b += path("M74,92 Q86,60 70,40 Q66,66 56,92 Z", fill=LEAF[2], stroke=O, sw=3)
    b += path("M46,12 Q44,2 38,0 M54,12 Q56,2 62,0", stroke="#C98A3E", sw=3)
    b += face(50, 52, 0.92)
    return b


def build():
    rows = []
    for n, (head, tunic, belt, hs, title) in enumerate(FIGS):
        p = "player/%d/" % n
        save_sprite(p + "head", svg(96, 96, head()))
        save_sprite(p + "body", body_svg(tunic, belt))
        save_sprite(p + "arm", arm_svg(tunic[1]))
        save_sprite(p + "leg", leg_svg())
        r, top = rig(n)
        save_json("rigs", "player_%d" % n, r)
        save_sprite(p + "full", compose(n))
        rows.append((n, title, round(top + 0.1, 2)))
    save_sprite("player/pepperMan", compose_parts(head_pepper(), FIGS[0][1], FIGS[0][2], 0.62))
    save_sprite("player/tomatoMan", compose_parts(head_tomato(), FIGS[2][1], FIGS[2][2], 0.6))
    save_sprite("player/cornMan", compose_parts(head_corn(), ("#6BA6E8", "#4A82C2"), "#8A5A2B", 0.62))
    return rows


if __name__ == "__main__":
    for r in build():
        print(r)
