"""Drops, props, map tile, barriers, shadow and player-side effects."""
import math
import random
from svglib import *

O = OUT

GEMS = [("#3FA9FF", "#BFE8FF", "#1E6FD0"), ("#35D46A", "#B8FFCF", "#179145"), ("#FF3B5C", "#FFC2CC", "#C21838")]


def gem(i, tw=0):
    base, hl, sh = GEMS[i]
    b = circle(24, 24, 23, fill=hl, op=0.18) + circle(24, 24, 18, fill=base, op=0.22) + circle(24, 24, 13, fill=hl, op=0.3)
    if i == 2:  # the big gem: a cut octagon
        top = [(14, 14), (34, 14), (42, 22), (24, 44), (6, 22)]
        b += poly(top, fill=sh, stroke=O, sw=3)
        b += poly([(14, 14), (34, 14), (30, 22), (18, 22)], fill=hl)
        b += poly([(6, 22), (18, 22), (24, 44)], fill=base)
        b += poly([(30, 22), (42, 22), (24, 44)], fill=sh)
        b += poly([(18, 22), (30, 22), (24, 44)], fill=base)
        b += poly(top, stroke=O, sw=3)
    else:
        s = 1.0 if i == 0 else 1.12
        pts = [(24, 24 - 16 * s), (24 + 11 * s, 24), (24, 24 + 16 * s), (24 - 11 * s, 24)]
        b += poly(pts, fill=sh)
        b += poly([pts[0], pts[1], (24, 24), pts[3]], fill=base)
        b += poly([pts[0], (24, 24), pts[3]], fill=hl)
        b += poly(pts, stroke=O, sw=3)
    b += sparkle(15 + tw * 14, 12 + tw * 4, 5 - tw, "#FFFFFF")
    return svg(48, 48, b)


def coin(x, y, r=11, edge=False):
    b = ellipse(x, y + 2, r, r * 0.9, fill="#C9860A", stroke=O, sw=3)
    b += ellipse(x, y, r, r * 0.9, fill="#FFC21A", stroke=O, sw=3)
    b += ellipse(x, y, r * 0.6, r * 0.54, stroke="#C9860A", sw=2)
    b += path("M%s,%s L%s,%s" % (f(x), f(y - r * 0.35), f(x), f(y + r * 0.35)), stroke="#C9860A", sw=2.5)
    b += ellipse(x - r * 0.4, y - r * 0.4, r * 0.25, r * 0.15, -35, fill="#FFF1A0")
    return b


def gold(kind):
    b = "".join(circle(24, 26, r, fill="#FFC21A", op=0.14) for r in (23, 17))
    if kind == 0:
        b += coin(24, 24, 13)
    elif kind == 1:
        b += coin(18, 30, 10) + coin(30, 28, 10) + coin(24, 18, 10)
    else:
        b += path("M10,42 Q6,26 18,20 L30,20 Q42,26 38,42 Z", fill="#A8723E", stroke=O, sw=3)
        b += path("M16,20 L14,12 L34,12 L32,20 Z", fill="#C98A4E", stroke=O, sw=3)
        b += rect(14, 18, 20, 4, 2, fill="#FFC21A", stroke=O, sw=2)
        b += coin(12, 40, 7) + coin(36, 40, 7) + coin(24, 42, 7)
    b += sparkle(36, 10, 5)
    return svg(48, 48, b)


def chicken():
    b = "".join(circle(32, 34, r, fill="#FFB45A", op=0.14) for r in (30, 23))
    b += path("M42,20 L54,10 Q60,8 60,14 Q62,18 56,20 L46,30 Z", fill="#FFF4DC", stroke=O, sw=3)
    b += circle(56, 10, 4, fill="#FFF4DC", stroke=O, sw=2.5) + circle(60, 16, 4, fill="#FFF4DC", stroke=O, sw=2.5)
    b += blob(30, 36, 22, 18, "#D9843A", "#A85A22", "#FFC98A", O, 3.5, rot=-20)
    b += path("M14,34 Q18,26 26,24", stroke="#FFE0B0", sw=2.5)
    b += path("M22,48 Q30,52 40,46", stroke="#A85A22", sw=2)
    b += sparkle(14, 16, 5)
    return svg(64, 64, b)


def chest(open_=False):
    b = ""
    if open_:
        b += "".join(circle(32, 30, r, fill="#FFE27A", op=0.2) for r in (30, 22, 14))
        b += path("M10,28 L16,10 L48,10 L54,28 Z", fill="#8F5A22", stroke=O, sw=3)
        b += path("M14,24 L18,14 L46,14 L50,24 Z", fill="#C98A3E")
        b += rect(8, 28, 48, 28, 4, fill="#8F5A22", stroke=O, sw=3)
        b += rect(12, 24, 40, 8, 2, fill="#FFF1A0")
        for x in (18, 28, 38, 46):
            b += circle(x, 26, 4, fill="#FFC21A", stroke=O, sw=1.5)
        b += rect(8, 30, 48, 26, 4, fill="#C98A3E", stroke=O, sw=3)
    else:
        b += "".join(circle(32, 34, r, fill="#FFC21A", op=0.14) for r in (30, 24))
        b += path("M8,30 Q8,12 32,12 Q56,12 56,30 Z", fill="#C98A3E", stroke=O, sw=3)
        b += path("M14,22 Q18,16 30,15", stroke="#E3AA5C", sw=3)
        b += rect(8, 30, 48, 26, 4, fill="#C98A3E", stroke=O, sw=3)
        b += rect(10, 46, 44, 8, 3, fill="#8F5A22")
    b += rect(27, 12 if not open_ else 30, 10, 44 if not open_ else 26, 2, fill="#FFC21A", stroke=O, sw=2.5)
    b += rect(8, 27, 48, 6, 2, fill="#FFC21A", stroke=O, sw=2.5)
    b += rect(28, 31, 8, 9, 2, fill="#FFF1A0", stroke=O, sw=2)
    b += rect(8, 30, 48, 26, 4, stroke=O, sw=3)
    b += sparkle(50, 12, 5)
    return svg(64, 64, b)


def torch(frame=0, broken=False):
    b = ""
    if not broken:
        fl = [(0, 0, 1.0), (1, -1, 1.1), (-1, 1, 0.92)][frame]
        b += "".join(circle(24, 22, r, fill="#FFB02E", op=0.13) for r in (23, 17, 12))
        cx, s = 24 + fl[0], fl[2]
        b += path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (
            f(cx - 10), f(34), f(cx - 12), f(34 - 16 * s), f(cx + fl[1] * 3), f(34 - 28 * s), f(cx + 6), f(34 - 16 * s),
            f(cx + 10), f(34 - 12 * s), f(cx + 12), f(34), f(cx - 10), f(34)), fill="#FF7A1A", stroke=O, sw=2.5)
        b += path("M%s,34 Q%s,%s %s,%s Q%s,%s %s,34 Z" % (f(cx - 5), f(cx - 6), f(34 - 10 * s), f(cx), f(34 - 18 * s),
                                                        f(cx + 6), f(34 - 8 * s), f(cx + 5)), fill="#FFE27A")
        b += rect(10, 32, 28, 10, 3, fill="#6F787E", stroke=O, sw=3)
        b += rect(12, 33, 14, 3, 1.5, fill="#C3CBCF")
        b += path("M18,42 L30,42 L28,90 L20,90 Z", fill="#8F5A22", stroke=O, sw=3)
        b += path("M20,42 L24,42 L23,90 L21,90 Z", fill="#C98A3E")
        b += rect(16, 56, 16, 5, 2, fill="#6F787E", stroke=O, sw=2)
    else:
        b += ellipse(24, 90, 18, 4, fill="#1A2A14", op=0.25)
        b += path("M18,50 L30,50 L28,90 L20,90 Z", fill="#8F5A22", stroke=O, sw=3)
        b += path("M20,50 L24,50 L23,90 L21,90 Z", fill="#C98A3E")
        b += path("M17,52 L20,44 L23,50 L26,42 L31,52 Z", fill="#8F5A22", stroke=O, sw=2.5)
        b += rect(16, 60, 16, 5, 2, fill="#6F787E", stroke=O, sw=2)
        b += g(rect(-12, -5, 24, 10, 3, fill="#6F787E", stroke=O, sw=3) + rect(-10, -4, 12, 3, 1.5, fill="#C3CBCF"),
               "translate(36,86) rotate(18)")
        for x, y, r in ((30, 40, 3), (34, 30, 4), (30, 20, 5)):
            b += circle(x, y, r, fill="#8E8B99", op=0.45)
        b += circle(12, 88, 2, fill="#FF7A1A") + circle(40, 78, 1.6, fill="#FFB02E")
    return svg(48, 96, b)


def player_shadow():
    defs = radial("ps", [(0, "#1A2A14", 0.5), (0.6, "#1A2A14", 0.3), (1, "#1A2A14", 0)])
    b = ellipse(32, 12, 32, 12, fill="url(#ps)")
    b += ellipse(32, 12, 26, 9, stroke="#FFF3A6", sw=1.6, op=0.7)
    return svg(64, 24, b, defs)


def shadow():
    defs = radial("sh", [(0, "#1A2A14", 0.55), (0.6, "#1A2A14", 0.35), (1, "#1A2A14", 0)])
    return svg(64, 24, ellipse(32, 12, 32, 12, fill="url(#sh)"), defs)


# ------------------------------------------------------------------ map tile 12 x 10.02 units
TW, TH = 1200, 1002


def wrap(fn, x, y, margin):
    """Draw fn at (x, y) plus copies shifted by a tile wherever it crosses an edge, so edges match."""
    out = ""
    xs = [x] + ([x + TW] if x < margin else []) + ([x - TW] if x > TW - margin else [])
    ys = [y] + ([y + TH] if y < margin else []) + ([y - TH] if y > TH - margin else [])
    for xx in xs:
        for yy in ys:
            out += fn(xx, yy)
    return out


def tile():
    rnd = random.Random(7)
    b = rect(0, 0, TW, TH, fill="#7CC36A")
    # soft large patches of lighter and darker grass
    for _ in range(12):
        x, y, r = rnd.uniform(0, TW), rnd.uniform(0, TH), rnd.uniform(60, 110)
        col = rnd.choice(["#84C870", "#74BB63", "#86CA73"])
        parts = [(rnd.uniform(-1, 1) * r, rnd.uniform(-0.5, 0.5) * r, r * rnd.uniform(0.6, 1.0)) for _ in range(4)]

        def patch(xx, yy, parts=parts, col=col):
            return "".join(ellipse(xx + dx, yy + dy, rr, rr * 0.7, fill=col) for dx, dy, rr in parts)
        b += wrap(patch, x, y, 2.2 * r)
    # clover clusters
    for _ in range(16):
        x, y = rnd.uniform(0, TW), rnd.uniform(0, TH)

        def clover(xx, yy):
            return "".join(circle(xx + 6 * math.cos(a), yy + 6 * math.sin(a), 5.5, fill="#5FA656") for a in (-1.57, 0.52, 2.62)) + \
                circle(xx, yy, 2, fill="#4E8E45")
        b += wrap(clover, x, y, 14)
    # grass tufts
    for _ in range(130):
        x, y = rnd.uniform(0, TW), rnd.uniform(0, TH)
        s = rnd.uniform(0.7, 1.3)
        col = rnd.choice(["#5B9E4F", "#66AE57", "#95D27F"])

        def tuft(xx, yy, s=s, col=col):
            return path("M%s,%s l%s,%s M%s,%s l0,%s M%s,%s l%s,%s" % (
                f(xx - 6 * s), f(yy), f(-4 * s), f(-12 * s), f(xx), f(yy), f(-16 * s), f(xx + 6 * s), f(yy), f(4 * s), f(-12 * s)),
                stroke=col, sw=3.5)
        b += wrap(tuft, x, y, 30)
    # tiny flowers
    for _ in range(26):
        x, y = rnd.uniform(0, TW), rnd.uniform(0, TH)
        col = rnd.choice(["#FFF3A6", "#FFFFFF", "#F7A8C8"])

        def flower(xx, yy, col=col):
            s = "".join(circle(xx + 5 * math.cos(a), yy + 5 * math.sin(a), 3.6, fill=col) for a in (0, 1.26, 2.51, 3.77, 5.03))
            return s + circle(xx, yy, 2.6, fill="#FFC93C")
        b += wrap(flower, x, y, 20)
    # pebbles
    for _ in range(12):
        x, y, r = rnd.uniform(0, TW), rnd.uniform(0, TH), rnd.uniform(4, 8)
        b += wrap(lambda xx, yy, r=r: ellipse(xx, yy + 2, r, r * 0.7, fill="#5FA656") + ellipse(xx, yy, r, r * 0.7, fill="#B9C7A2"), x, y, 12)
    return svg(TW, TH, b)


def rock(v):
    if v == 0:
        d = "M8,70 Q4,40 26,28 Q40,10 64,18 Q90,26 90,56 Q92,76 74,80 L18,80 Q8,80 8,70 Z"
    else:
        d = "M6,76 Q6,50 20,42 Q30,22 50,26 Q60,14 76,24 Q92,36 90,62 Q90,80 70,82 L16,82 Q6,82 6,76 Z"
    b = ellipse(48, 82, 44, 8, fill="#1A2A14", op=0.25)
    b += path(d, fill="#6F787E")
    b += g(path(d, fill="#9AA3A8"), "translate(-4,-6) scale(0.96)")
    b += path("M26,36 Q36,24 50,24 Q38,32 34,44 Z", fill="#C3CBCF", op=0.9)
    b += path("M40,50 L52,58 L48,70", stroke="#6F787E", sw=3)
    b += path("M14,76 Q20,66 30,70 Q40,64 46,74", fill="#6FAE55", stroke=O, sw=2.5)
    b += path(d, stroke=O, sw=4)
    return svg(96, 96, b)


def hedge(v):
    b = ellipse(48, 86, 46, 8, fill="#1A2A14", op=0.25)
    blobs = [(22, 62, 20), (48, 52, 26), (74, 62, 20)] if v == 0 else [(20, 66, 16), (40, 54, 20), (62, 50, 22), (80, 64, 15)]
    for x, y, r in blobs:
        b += circle(x, y, r, fill="#2C6B37", stroke=O, sw=4)
    b += rect(8, 62, 80, 22, 8, fill="#2C6B37", stroke=O, sw=4)
    for x, y, r in blobs:
        b += circle(x - 2, y - 2, r - 4, fill="#3F8F4A")
        b += circle(x - r * 0.35, y - r * 0.4, r * 0.3, fill="#5DB25E")
    b += rect(12, 66, 72, 14, 6, fill="#3F8F4A")
    for x, y in ((30, 58), (56, 46), (70, 70), (20, 74)):
        b += circle(x, y, 3.2, fill="#E8506A", stroke=O, sw=1.5)
    return svg(96, 96, b)


# ---------------------------------------------------------------- player effects
def ring_fx(color, i, n, rays=False):
    t = (i + 1) / n
    op = 1 - t * 0.8
    b = circle(48, 48, 14 + 30 * t, stroke=color, sw=8 * (1 - t) + 2, op=op)
    b += circle(48, 48, 10 + 20 * t, fill=color, op=0.2 * (1 - t))
    if rays:
        for k in range(8):
            a = math.radians(k * 45 + i * 10)
            r1, r2 = 16 + 20 * t, 26 + 22 * t
            b += line(48 + math.cos(a) * r1, 48 + math.sin(a) * r1, 48 + math.cos(a) * r2, 48 + math.sin(a) * r2, color, 4, op)
    return svg(96, 96, b)


def treat_fx(i, n):
    t = (i + 1) / n
    b = ""
    for k, (x, y0) in enumerate(((30, 70), (50, 80), (68, 66), (40, 56), (60, 50))):
        y = y0 - 40 * t - k * 2
        op = max(0.0, 1 - t * 0.9)
        b += g(rect(-3, -9, 6, 18, 2, fill="#80FF80", stroke="#2B7A2B", sw=1.5) + rect(-9, -3, 18, 6, 2, fill="#80FF80", stroke="#2B7A2B", sw=1.5)
               + rect(-2, -8, 4, 16, 1, fill="#80FF80") , "translate(%s,%s) scale(%s)" % (f(x), f(y), f(0.7 + 0.3 * ((k + i) % 2))), op)
    b += ellipse(48, 80, 34 * (0.6 + 0.4 * t), 10, fill="#80FF80", op=0.25 * (1 - t))
    return svg(96, 96, b)


def levelup_fx(i, n):
    t = (i + 1) / n
    op = 1 - t * 0.7
    b = ""
    b += rect(28 - 8 * t, 20, 40 + 16 * t, 70, 20, fill="#FFE27A", op=0.22 * op)
    for k in range(6):
        x = 20 + k * 11
        y = 86 - 70 * ((t + k * 0.17) % 1)
        b += sparkle(x, y, 5 + (k % 2) * 2, "#FFF1A0", op)
    b += path("M48,%s L60,%s L52,%s L52,%s L44,%s L44,%s L36,%s Z" % (f(30 - 10 * t), f(44 - 10 * t), f(44 - 10 * t), f(60 - 10 * t),
                                                                     f(60 - 10 * t), f(44 - 10 * t), f(44 - 10 * t)),
              fill="#FFC21A", stroke=O, sw=3, op=op)
    return svg(96, 96, b)


def hurt_fx(i, n):
    t = (i + 1) / n
    b = ""
    for k in range(6):
        a = math.radians(k * 60 + 30)
        r1, r2 = 14 + 12 * t, 26 + 18 * t
        b += line(48 + math.cos(a) * r1, 48 + math.sin(a) * r1, 48 + math.cos(a) * r2, 48 + math.sin(a) * r2, "#FF00FB", 6 * (1 - t) + 2, 1 - t * 0.8)
    b += poly(star_pts(48, 48, 16 * (1 - t * 0.5), 8 * (1 - t * 0.5), 6), fill="#FFFFFF", op=0.8 * (1 - t))
    return svg(96, 96, b)


def sparkle_fx(i, n):
    t = (i + 1) / n
    b = ""
    for k in range(6):
        a = math.radians(k * 60 + 10)
        d = 6 + 30 * t
        b += sparkle(48 + math.cos(a) * d, 48 + math.sin(a) * d, 7 * (1 - t) + 2, "#BFE8FF", 1 - t * 0.7)
    b += circle(48, 48, 12 * (1 - t), fill="#FFFFFF", op=0.8)
    return svg(96, 96, b)


def bar(fill, bg=False):
    if bg:
        return svg(64, 10, rect(1, 1, 62, 8, 4, fill="#2B2233", stroke="#2B2233", sw=2))
    return svg(64, 10, rect(1, 1, 62, 8, 4, fill=fill) + rect(3, 2, 58, 2.5, 1.2, fill="#FFFFFF", op=0.45))


def build():
    for i in range(3):
        save_sprite("drop/gem_%d" % i, gem(i))
        save_sprite("drop/gem_%d_b" % i, gem(i, 1))
    for k in range(3):
        save_sprite("drop/gold_%d" % (k + 1), gold(k))
    save_sprite("drop/chicken", chicken())
    save_sprite("drop/chest_closed", chest(False))
    save_sprite("drop/chest_open", chest(True))
    for fr in range(3):
        save_sprite("prop/torch_%d" % fr, torch(fr))
    save_sprite("prop/torch_broken", torch(broken=True))
    save_sprite("fx/shadow", shadow())
    save_sprite("fx/player_shadow", player_shadow())
    save_sprite("map/tile", tile())
    for v in range(2):
        save_sprite("map/rock_%d" % v, rock(v))
        save_sprite("map/hedge_%d" % v, hedge(v))
    for i in range(5):
        save_sprite("fx/hurt_%d" % i, hurt_fx(i, 5))
        save_sprite("fx/treat_%d" % i, treat_fx(i, 5))
        save_sprite("fx/levelup_%d" % i, levelup_fx(i, 5))
        save_sprite("fx/collect_%d" % i, sparkle_fx(i, 5))
    save_sprite("fx/hpbar_fill", bar("#FF3B5C"))
    save_sprite("fx/hpbar_bg", bar(None, True))
    save_sprite("fx/invincible_fill", bar("#FFC21A"))
    save_json("anims", "Torch", {"default": "burn", "states": {
        "burn": anim_state(["prop/torch_0", "prop/torch_1", "prop/torch_2", "prop/torch_1"], 8, True),
        "broken": anim_state(["prop/torch_broken"], 1, False)}})
    save_json("anims", "ExpGem", {"default": "ExpGem_0", "states": {
        "ExpGem_%d" % i: anim_state(["drop/gem_%d" % i] * 5 + ["drop/gem_%d_b" % i], 6, True) for i in range(3)}})
    save_json("anims", "PlayerEffect", {"default": "PlayerHurtEffect", "states": {
        "PlayerHurtEffect": anim_state(["fx/hurt_%d" % i for i in range(5)], 16, False, size=[1.4, 1.4]),
        "treatEffect": anim_state(["fx/treat_%d" % i for i in range(5)], 10, False, size=[1.2, 1.2]),
        "levelUpEffect": anim_state(["fx/levelup_%d" % i for i in range(5)], 10, False, size=[1.4, 1.4])}})
    save_json("anims", "GemCollect", {"default": "collect", "states": {
        "collect": anim_state(["fx/collect_%d" % i for i in range(5)], 16, False, size=[0.6, 0.6])}})


if __name__ == "__main__":
    build()
