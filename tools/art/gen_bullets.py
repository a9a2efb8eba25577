"""Player projectiles, hit objects and hit effects (sprites bullet/..., fx/effect_...; anims/<Template>.json)."""
import math
from svglib import *

O = OUT
GOLD = "#FFC21A"


_DEFS = []


def S(body, defs=""):
    d = defs + "".join(_DEFS)
    _DEFS.clear()
    return svg(64, 64, body, d)


def halo(color, r=30, cx=32, cy=32, n=3, op=0.16):
    """Soft glow: a radial gradient from a light tint of the colour to nothing."""
    gid = "glow%d" % len(_DEFS)
    _DEFS.append(radial(gid, [(0, "#FFFFFF", min(0.9, op * 4)), (0.35, color, min(0.7, op * 3.2)), (1, color, 0)]))
    return circle(cx, cy, r, fill="url(#%s)" % gid)


def super_rings(color, cx=32, cy=32, r=31):
    return (halo(color, r, cx, cy, op=0.2) + circle(cx, cy, r * 0.86, stroke=GOLD, sw=2.2, op=0.75)
            + circle(cx, cy, r * 0.7, stroke="#FFFFFF", sw=1.2, op=0.5))


# ------------------------------------------------------------------ pepper (points right)
def pepper_body(evo=False, wiggle=0):
    b = ""
    d = "M10,32 Q12,22 24,22 Q40,20 54,30 Q58,33 54,35 Q40,44 24,42 Q12,42 10,32 Z"
    inner = path(d, fill="#C22E1E")
    inner += path("M12,31 Q14,24 24,24 Q38,23 50,30 Q38,36 24,36 Q14,36 12,31 Z", fill="#FF4A30")
    inner += path("M20,28 Q30,25 42,28 Q30,31 20,30 Z", fill="#FFE27A", op=0.95)
    inner += path(d, stroke=O, sw=3)
    if evo:
        inner += path("M13,32 Q15,25 24,25 Q39,23 51,31", stroke=GOLD, sw=2)
    inner += path("M12,32 Q6,26 8,20 Q10,26 14,28 Z", fill="#5BBF4E", stroke=O, sw=2.5)
    inner += path("M10,28 Q4,22 8,14", stroke=O, sw=3.5) + path("M10,28 Q4,22 8,14", stroke="#3D9440", sw=1.5)
    return g(inner, "rotate(%s 32 32)" % f(wiggle))


def pepper_frame(kind, i, evo=False):
    col = "#FF6A2A"
    b = super_rings(col) if evo else halo(col, 26)
    if kind == "idle":
        b += pepper_body(evo, (-6, 6)[i])
    elif kind == "fly":
        for k in range(3):
            b += ellipse(16 - k * 5 - i * 2, 32 + (k - 1) * (1 if i else -1), 9 - k * 2, 5.5 - k, fill=("#FFE27A", "#FFB02E", "#FF6A2A")[k], op=0.95 - k * 0.25)
        b += g(pepper_body(evo, 0), "translate(38,32) scale(0.86) translate(-32,-32)")
    return S(b)


def burst(i, n, c1, c2, core="#FFFFFF", spikes=10, evo=False):
    """Opaque star burst that grows; the last frame is a fading ring of sparks."""
    t = (i + 1) / n
    r = 10 + 20 * t
    b = halo(c2, r + 4, op=0.2)
    if i < n - 1:
        b += poly(star_pts(32, 32, r, r * 0.55, spikes, i * 9), fill=c1, stroke=O, sw=2.5)
        b += poly(star_pts(32, 32, r * 0.7, r * 0.4, spikes, i * 9 + 18), fill=c2)
        b += circle(32, 32, r * 0.35 * (1.3 - t), fill=core)
    else:
        b += circle(32, 32, r * 0.9, stroke=c2, sw=3, op=0.6)
        for k in range(spikes):
            a = math.radians(k * 360 / spikes + 10)
            b += circle(32 + math.cos(a) * r, 32 + math.sin(a) * r, 2.6, fill=c1, stroke=O, sw=1.2, op=0.8)
    if evo:
        b += circle(32, 32, r + 1, stroke=GOLD, sw=2.5, op=0.9 if i < n - 1 else 0.5)
    return S(b)


# ------------------------------------------------------------------ other projectiles
def needle(evo=False):
    """A fat thorn with a pale streak behind it, so a flying needle reads over grass and crowd."""
    b = super_rings("#8CE07A") if evo else halo("#B8F08A", 24, n=2, op=0.2)
    b += path("M2,32 Q10,27 22,27 L22,37 Q10,37 2,32 Z", fill="#F0FFE0", op=0.55)
    b += path("M8,32 L18,23 L61,32 L18,41 Z", fill="#2F7A3E")
    b += path("M12,31 L20,25.5 L56,31.5 L20,34 Z", fill="#9BEA6E")
    b += path("M21,29.5 L52,31.5", stroke="#FFFFFF", sw=2)
    for x in (22, 32):
        b += path("M%d,%s L%d,%s L%d,%s" % (x, f(27.5 - (x - 22) * 0.25), x + 3, f(21 - (x - 22) * 0.3), x + 6, f(28.5 - (x - 22) * 0.25)), fill="#9BEA6E", stroke=O, sw=1.8)
    b += path("M8,32 L18,23 L61,32 L18,41 Z", stroke=O, sw=3)
    if evo:
        b += path("M17,25 L57,32 L17,39", stroke=GOLD, sw=2)
        b += circle(12, 32, 4.5, fill="#FF8FB8", stroke=O, sw=1.5) + circle(12, 32, 1.8, fill="#FFF3A6")
    return S(b)


def pea(evo=False):
    # A pale rim and a yellow-green body keep a pea readable over the grass.
    b = halo("#F5FFB0", 30, op=0.22)
    b += circle(32, 32, 20, fill="#FFFBD0", op=0.55)
    b += blob(32, 32, 17, 17, "#9BE83A", "#3F9A22", "#FFFFFF", O, 4, hl_op=0.95)
    b += circle(29, 29, 5, fill="#E6FFB8", op=0.7)
    return S(b)


def seed():
    b = halo("#8CE07A", 22)
    b += blob(32, 32, 12, 9, "#8E5A3A", "#5E3A22", "#D0A080", O, 3, rot=0)
    b += path("M22,32 Q32,28 42,32", stroke="#F2E0C0", sw=1.5)
    return S(b)


def cane(rot):
    b = halo("#D8E88A", 24, n=2)
    inner = rect(8, 27, 48, 10, 5, fill="#A8B84E") + rect(8, 27, 48, 7, 4, fill="#C9DB6B")
    inner += rect(12, 28, 38, 2.5, 1.2, fill="#F5FAD0", op=0.8)
    for x in (22, 36):
        inner += line(x, 27, x, 37, "#7E8C34", 2.5)
    inner += rect(8, 27, 48, 10, 5, stroke=O, sw=2.5)
    inner += rect(28, 25, 8, 14, 2, fill="#8E6BBF", stroke=O, sw=2)
    b += g(inner, "rotate(%s 32 32)" % f(rot))
    return S(b)


def carambola():
    b = halo("#FFE14A", 28)
    b += poly(star_pts(32, 32, 25, 12, 5), fill="#D9A400", stroke=O, sw=3)
    b += poly(star_pts(31, 31, 21, 10, 5), fill="#FFE14A")
    b += poly(star_pts(31, 31, 9, 4, 5), fill="#FFF7C0")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        b += line(31, 31, 31 + 18 * math.cos(a), 31 + 18 * math.sin(a), "#E0B020", 1.5)
    b += poly(star_pts(32, 32, 25, 12, 5), stroke=O, sw=3)
    return S(b)


def walnut(k):
    ang = k * 45
    b = ellipse(32, 56, 16, 4, fill="#1A2A14", op=0.2)
    inner = ellipse(32, 32, 22, 19, fill="#8A5A2B")
    inner += ellipse(30, 30, 19, 16, fill="#B07A44")
    inner += path("M32,13 Q28,32 32,51", stroke="#6A4020", sw=3)
    for dy in (-10, 0, 10):
        inner += path("M16,%s Q22,%s 28,%s" % (32 + dy, 28 + dy, 33 + dy), stroke="#6A4020", sw=2)
        inner += path("M36,%s Q42,%s 48,%s" % (32 + dy, 36 + dy, 31 + dy), stroke="#6A4020", sw=2)
    inner += ellipse(32, 32, 22, 19, stroke=O, sw=3.5)
    b += g(inner, "rotate(%s 32 32)" % ang)
    b += ellipse(22, 21, 6, 3.5, -30, fill="#FFE0B0", op=0.7)
    b += eye(25, 32, 4, (0.15, 0)) + eye(38, 32, 4, (0.15, 0))
    b += path("M27,41 Q31,44 35,41", stroke=O, sw=2)
    return S(b)


def durian_aura(k):
    col = "#E8C840"
    b = ""
    if k == 0:
        b += circle(32, 32, 30, fill=col, op=0.16)
        b += poly(star_pts(32, 32, 31, 26, 24), stroke="#B8962E", sw=1.5, op=0.9)
        b += circle(32, 32, 26, stroke=col, sw=2, op=0.7)
    else:
        for i in range(12):
            a = math.radians(i * 30)
            x, y = 32 + 22 * math.cos(a), 32 + 22 * math.sin(a)
            b += g(poly([(-3, 3), (3, 3), (0, -6)], fill="#D9B43C", stroke=O, sw=1.2), "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(i * 30 + 90)))
        b += circle(32, 32, 18, fill="#FFF1A0", op=0.08)
    return S(b)


def mushroom():
    b = halo("#E0A0FF", 24)
    b += rect(26, 32, 12, 16, 5, fill="#FFF4DC", stroke=O, sw=2.5)
    b += path("M12,34 Q12,14 32,14 Q52,14 52,34 Z", fill="#B65BD9", stroke=O, sw=3)
    for x, y in ((24, 24), (38, 22), (32, 30)):
        b += circle(x, y, 3, fill="#FFF4DC")
    return S(b)


# ------------------------------------------------------------------ tomato patch and flames
def tomato_fruit(evo=False):
    b = super_rings("#FF6A4A") if evo else halo("#FF6A4A", 24, n=2)
    b += blob(32, 34, 18, 16, "#E8412E", "#B82D1E", "#FFB3A0", O, 3)
    for a in range(0, 360, 72):
        b += g(poly([(0, -2), (9, 0), (0, 2)], fill="#5BBF4E", stroke=O, sw=1.5), "translate(32,19) rotate(%s)" % (a - 90))
    return S(b)


def fire_patch(i, evo=False, fade=1.0):
    b = ellipse(32, 36, 30, 18, fill="#FF4A1A", op=0.22 * fade)
    b += ellipse(32, 36, 26, 15, fill="#C22E1E", stroke=O, sw=2.5, op=0.9 * fade)
    b += ellipse(31, 35, 20, 11, fill="#FF6A2A", op=fade)
    b += ellipse(30, 34, 10 + i * 2, 5 + i, fill="#FFE27A", op=0.9 * fade)
    for k in range(5):
        x = 12 + k * 10
        b += circle(x, 38 + (k % 2) * 4, 3 + ((k + i) % 3), fill="#FFB02E", op=fade)
    if evo:
        b += ellipse(32, 36, 28, 16.5, stroke=GOLD, sw=2, op=fade)
    return S(b)


def flame(k):
    hs = (1.0, 0.85, 1.15, 0.95)[k]
    dx = (0, 2, -2, 1)[k]
    b = path("M22,56 Q16,40 %s,%s Q36,36 34,24 Q44,36 42,56 Z" % (f(28 + dx), f(56 - 40 * hs)), fill="#FF6A1A", stroke=O, sw=2.5)
    b += path("M27,54 Q24,44 %s,%s Q36,44 37,54 Z" % (f(31 + dx), f(56 - 24 * hs)), fill="#FFE27A")
    return S(b)


def super_boom(i):
    return burst(i, 4, "#FF6A2A", "#FFE27A", spikes=12, evo=True)


# ------------------------------------------------------------------ watermelon bombs
def melon_fall(i, evo=False):
    """Falling melon over its landing shadow; i = 0..2 comes down."""
    h = (26, 14, 4)[i]
    b = ellipse(32, 50, 10 + i * 5, 4 + i * 1.5, fill="#1A2A14", op=0.25 + 0.1 * i)
    if evo:
        b += circle(32, 44 - h, 22, fill=GOLD, op=0.18)
    inner = blob(32, 40 - h, 17, 15, "#3E9E47", "#2A7534", "#8FD68F", O, 3)
    for dx in (-8, 0, 8):
        inner += path("M%s,%s Q%s,%s %s,%s" % (f(32 + dx * 0.6), f(26 - h), f(32 + dx * 1.3), f(40 - h), f(32 + dx * 0.6), f(54 - h)), stroke="#245E2C", sw=2.5)
    if evo:
        inner += ellipse(32, 40 - h, 15, 13, stroke=GOLD, sw=2)
    b += inner
    return S(b)


def melon_boom(i, evo=False, n=4):
    t = (i + 1) / n
    op = 1
    r = 12 + 18 * t
    if i == n - 1:  # last frame: juice ring and flying seeds
        b = halo("#FF6B6B", r + 2, 32, 34, op=0.16) + circle(32, 34, r * 0.9, stroke="#FF9A9A", sw=3, op=0.6)
        for k in range(8):
            a = math.radians(k * 45 + 20)
            b += ellipse(32 + math.cos(a) * r, 34 + math.sin(a) * r * 0.85, 2.2, 3.4, k * 45, fill="#2B2233", op=0.8)
        if evo:
            b += circle(32, 34, r + 1, stroke=GOLD, sw=2.5, op=0.5)
        return S(b)
    b = halo("#FF6B6B", r + 4, 32, 34, op=0.2)
    b += poly(star_pts(32, 34, r, r * 0.6, 9, i * 11), fill="#3E9E47", stroke=O, sw=2.5, op=op)
    b += poly(star_pts(32, 34, r * 0.82, r * 0.5, 9, i * 11 + 20), fill="#FF6B6B", op=op)
    b += circle(32, 34, r * 0.35, fill="#FFD0D0", op=op)
    for k in range(6):
        a = math.radians(k * 60 + 15 + i * 10)
        x, y = 32 + math.cos(a) * (r * 0.6), 34 + math.sin(a) * (r * 0.5)
        b += ellipse(x, y, 2, 3, k * 60, fill="#2B2233", op=op)
    if evo:
        b += circle(32, 34, r + 1, stroke=GOLD, sw=2.5, op=op)
    return S(b)


def melon_chunk():
    b = halo("#FF6B6B", 18, n=2)
    b += path("M12,40 Q32,8 52,40 Z", fill="#2A7534", stroke=O, sw=3)
    b += path("M16,38 Q32,14 48,38 Z", fill="#FF6B6B")
    for x, y in ((26, 32), (32, 26), (38, 32)):
        b += ellipse(x, y, 1.6, 2.6, fill=O)
    b += path("M12,40 Q32,8 52,40 Z", stroke=O, sw=3)
    b += path("M14,39 L50,39", stroke=GOLD, sw=1.5)
    return S(b)


# ------------------------------------------------------------------ chomper pet
def chomper_stem(evo=False):
    b = ellipse(32, 58, 18, 4, fill="#1A2A14", op=0.25)
    b += path("M32,60 Q28,44 32,30", stroke=O, sw=7) + path("M32,60 Q28,44 32,30", stroke="#3D9440", sw=3)
    b += path("M30,56 Q12,50 6,58 Q18,64 30,60 Z", fill="#5BBF4E", stroke=O, sw=2.5)
    b += path("M34,54 Q52,46 58,56 Q46,62 34,58 Z", fill="#3D9440", stroke=O, sw=2.5)
    if evo:
        b += circle(32, 56, 4, fill=GOLD, stroke=O, sw=1.5)
    return S(b)


def chomper_head(open_, evo=False, bob=0):
    """Head facing right; open_ 0 closed .. 1 wide."""
    col, dark = ("#6CCB5F", "#3D9440")
    b = ""
    if evo:
        b += super_rings("#8CE07A")
    gap = 16 * open_
    cy = 34 + bob
    up = "M10,%s Q10,%s 32,%s Q54,%s 58,%s Q40,%s 10,%s Z" % (f(cy), f(cy - 22 - gap * 0.3), f(cy - 20 - gap * 0.3), f(cy - 18 - gap * 0.3),
                                                           f(cy - gap * 0.6), f(cy + 2 - gap * 0.6), f(cy))
    lo = "M10,%s Q30,%s 58,%s Q56,%s 32,%s Q12,%s 10,%s Z" % (f(cy + 2), f(cy + 4 + gap * 0.2), f(cy + 4 + gap * 0.6), f(cy + 16 + gap * 0.6),
                                                           f(cy + 18 + gap * 0.4), f(cy + 14), f(cy + 2))
    if open_ > 0:
        b += path("M12,%s L56,%s L56,%s L12,%s Z" % (f(cy), f(cy - gap * 0.6), f(cy + 4 + gap * 0.6), f(cy + 2)), fill="#D7263D")
    b += path(lo, fill=dark, stroke=O, sw=3)
    b += path(up, fill=col, stroke=O, sw=3)
    b += path("M18,%s Q24,%s 34,%s" % (f(cy - 14 - gap * 0.3), f(cy - 19 - gap * 0.3), f(cy - 18 - gap * 0.3)), stroke="#C8F5A8", sw=3)
    # teeth
    for k in range(4):
        x = 22 + k * 9
        yu = cy - (gap * 0.6) * (x - 10) / 48 + 1
        b += poly([(x, yu), (x + 4, yu), (x + 2, yu + 5)], fill="#FFFFFF", stroke=O, sw=1)
    b += eye(30, cy - 10 - gap * 0.3, 4.5, (0.2, 0))
    if evo:
        b += path(up, stroke=GOLD, sw=1.5)
    return S(b)


def dove(flap=0):
    b = halo("#FFFFFF", 26, op=0.12)
    b += path("M14,36 Q22,26 34,30 L50,24 Q56,24 54,30 L46,36 Q36,46 20,42 Z", fill="#E8ECF4", stroke=O, sw=3)
    wy = (14, 22)[flap]
    b += path("M26,32 Q30,%s 44,%s Q40,30 34,34 Z" % (wy, wy - 2), fill="#FFFFFF", stroke=O, sw=2.5)
    b += path("M14,36 L6,32 L8,40 Z", fill="#E8ECF4", stroke=O, sw=2.5)
    b += poly([(54, 27), (60, 28), (54, 30)], fill="#FFC21A", stroke=O, sw=1.5)
    b += circle(50, 27, 1.6, fill=O)
    b += path("M56,31 Q60,36 56,40", stroke="#5BBF4E", sw=2.5)
    return S(b)


def feather():
    b = halo("#FFFFFF", 20, op=0.14)
    b += path("M8,32 Q30,20 56,30 Q30,44 8,32 Z", fill="#FFFFFF", stroke=O, sw=2.5)
    b += path("M10,32 L54,30", stroke="#C8CDD8", sw=1.5)
    return S(b)


def peace_range():
    b = circle(32, 32, 30, fill="#FFFFFF", op=0.1) + circle(32, 32, 29, stroke="#FFFFFF", sw=2, op=0.6)
    return S(b)


# legacy template tags (no run creates them): plain sets that reuse the plant art
LEGACY = {
    "Knife": "bullet/cactus/0", "FireBall": "bullet/pepper/fly_0", "Bible": "bullet/walnut/0",
    "HolyWater": "bullet/tomato/fruit", "Track": "bullet/mushroom/0", "Garlic": "bullet/durian/aura_0",
    "Whip": "bullet/sugarcane/0", "Bone": "bullet/peas/0", "Cross": "bullet/sugarcane/1",
    "Lightning": "bullet/chomper/seed", "Axe": "bullet/watermelon/chunk", "Laser": "bullet/carambola/0",
    "Pet_peace_w": "bullet/peace/dove_0", "Peace_w_bullet": "bullet/peace/feather", "Range_peace_w": "bullet/peace/range",
}


def build():
    P = "bullet/"
    save_sprite(P + "peace/dove_0", dove(0))
    save_sprite(P + "peace/dove_1", dove(1))
    save_sprite(P + "peace/feather", feather())
    save_sprite(P + "peace/range", peace_range())
    # pepper
    for evo, key in ((False, "pepper"), (True, "pepper_super")):
        for i in range(2):
            save_sprite(P + key + "/idle_%d" % i, pepper_frame("idle", i, evo))
            save_sprite(P + key + "/fly_%d" % i, pepper_frame("fly", i, evo))
        for i in range(4):
            save_sprite(P + key + "/boom_%d" % i, burst(i, 4, "#FF4A30", "#FFB02E", "#FFF7C0", 10, evo))
    for i in range(2):
        save_sprite(P + "pepper_mini/fly_%d" % i, pepper_frame("fly", i, False))
    for i in range(3):
        save_sprite(P + "pepper_mini/boom_%d" % i, burst(i + 1, 4, "#FF4A30", "#FFB02E", "#FFF7C0", 8))

    def pepper_set(key, size, evo):
        return {"default": "Idle", "states": {
            "Idle": anim_state([P + key + "/idle_0", P + key + "/idle_1"], 6, True, size=[size, size]),
            "Atk": anim_state([P + key + "/fly_0", P + key + "/fly_1"], 12, True, size=[size, size]),
            "Explode": anim_state([P + key + "/boom_%d" % i for i in range(4)], 16, False, size=[size * 1.4, size * 1.4])}}
    save_json("anims", "Bullet_Pepper", pepper_set("pepper", 0.5, False))
    save_json("anims", "Bullet_Pepper_Super", pepper_set("pepper_super", 0.65, True))
    save_json("anims", "Bullet_Pepper_Mini", {"default": "Atk", "states": {
        "Atk": anim_state([P + "pepper_mini/fly_0", P + "pepper_mini/fly_1"], 12, True, size=[0.3, 0.3]),
        "Explode": anim_state([P + "pepper_mini/boom_%d" % i for i in range(3)], 12, False, size=[0.45, 0.45])}})

    # cactus
    save_sprite(P + "cactus/0", needle())
    save_sprite(P + "cactus_super/0", needle(True))
    save_json("anims", "Bullet_Cactus", {"default": "Fly", "states": {"Fly": anim_state([P + "cactus/0"], 1, True, size=[0.62, 0.62])}})
    save_json("anims", "Bullet_Cactus_Super", {"default": "Fly", "states": {"Fly": anim_state([P + "cactus_super/0"], 1, True, size=[0.8, 0.8])}})

    # peas, seed, cane, carambola, walnut, durian, mushroom
    save_sprite(P + "peas/0", pea())
    save_json("anims", "Bullet_Peas", {"default": "Fly", "states": {"Fly": anim_state([P + "peas/0"], 1, True, size=[0.36, 0.36])}})
    save_sprite(P + "chomper/seed", seed())
    save_json("anims", "Bullet_Chomper", {"default": "Fly", "states": {"Fly": anim_state([P + "chomper/seed"], 1, True, size=[0.3, 0.3])}})
    for k in range(4):
        save_sprite(P + "sugarcane/%d" % k, cane(k * 45))
    save_json("anims", "Bullet_Sugarcane", {"default": "Fly", "states": {
        "Fly": anim_state([P + "sugarcane/%d" % k for k in range(4)], 16, True, size=[0.6, 0.6])}})
    save_sprite(P + "carambola/0", carambola())
    save_json("anims", "Bullet_Carambola", {"default": "Fly", "states": {"Fly": anim_state([P + "carambola/0"], 1, True, size=[0.45, 0.45])}})
    for k in range(8):
        save_sprite(P + "walnut/%d" % k, walnut(k))
    save_json("anims", "Bullet_Walnut", {"default": "Roll", "states": {
        "Roll": anim_state([P + "walnut/%d" % k for k in range(8)], 12, True, size=[0.6, 0.6])}})
    save_sprite(P + "durian/aura_0", durian_aura(0))
    save_sprite(P + "durian/aura_1", durian_aura(1))
    save_json("anims", "Bullet_Durian", {"default": "Aura", "states": {
        "Aura": anim_state([P + "durian/aura_0"], 1, True, size=[2, 2])}})
    save_sprite(P + "mushroom/0", mushroom())
    save_json("anims", "Bullet_Mushroom", {"default": "Fly", "states": {"Fly": anim_state([P + "mushroom/0"], 1, True, size=[0.45, 0.45])}})

    # tomato
    for evo, key in ((False, "tomato"), (True, "tomato_super")):
        save_sprite(P + key + "/fruit", tomato_fruit(evo))
        for i in range(3):
            save_sprite(P + key + "/patch_%d" % i, fire_patch(i, evo))
            save_sprite(P + key + "/end_%d" % i, fire_patch(2 - i, evo, fade=1 - (i + 1) * 0.3))
    for k in range(4):
        save_sprite(P + "tomato/flame_%d" % k, flame(k))
        save_sprite(P + "tomato_super/boom_%d" % k, super_boom(k))

    # The patch takes the tomato's size factor twice (once from the tomato, once on itself), so its
    # drawn size at factor 1 is small; the fruit and the burst take it once.
    def tomato_set(key, size, evo, fruit, boom=0):
        st = {
            "Fall": anim_state([P + key + "/fruit"], 1, True, size=[fruit, fruit]),
            "Burn": anim_state([P + key + "/patch_%d" % i for i in (0, 1, 2, 1)], 8, True, [(0, "OnShowFire")], size=[size, size]),
            "End": anim_state([P + key + "/end_%d" % i for i in range(3)] + ["fx/empty"], 18, False, [(0, "OnHideFire")], size=[size, size]),
            "Flame": anim_state([P + "tomato/flame_%d" % k for k in range(4)], 8, True, size=[0.35, 0.35]),
        }
        if evo:
            st["Boom"] = anim_state([P + "tomato_super/boom_%d" % k for k in range(4)] + ["fx/empty"], 16, False, size=[boom, boom])
        return {"default": "Fall", "states": st}
    save_json("anims", "Bullet_Tomato", tomato_set("tomato", 1.2, False, 0.63))
    save_json("anims", "Bullet_Tomato_Super", tomato_set("tomato_super", 1.0, True, 0.765, 1.3))

    # watermelon
    for evo, key in ((False, "watermelon"), (True, "watermelon_super")):
        for i in range(3):
            save_sprite(P + key + "/fall_%d" % i, melon_fall(i, evo))
        for i in range(4):
            save_sprite(P + key + "/boom_%d" % i, melon_boom(i, evo))
    save_sprite(P + "watermelon/chunk", melon_chunk())
    for i in range(4):
        save_sprite(P + "watermelon/mini_boom_%d" % i, melon_boom(i, False))
    fall = lambda key: [P + key + "/fall_%d" % i for i in range(3)]
    boom = lambda key: [P + key + "/boom_%d" % i for i in range(4)]
    save_json("anims", "Bullet_Watermelon_Big", {"default": "Drop", "states": {
        "Drop": anim_state(fall("watermelon") + boom("watermelon") + ["fx/empty"], 12, False,
                           [(3, "PlaySoundEffect"), (7, "OnDesObj")], size=[1.6, 1.6])}})
    save_json("anims", "Bullet_Watermelon_Super", {"default": "Drop", "states": {
        "Drop": anim_state(fall("watermelon_super") + boom("watermelon_super") + ["fx/empty"], 12, False,
                           [(3, "PlaySoundEffect"), (4, "OnFission"), (7, "OnDesObj")], size=[1.9, 1.9])}})
    save_json("anims", "Bullet_Watermelon_Mini", {"default": "Burst", "states": {
        "Burst": anim_state(["fx/empty"] * 4 + [P + "watermelon/mini_boom_%d" % i for i in range(4)] + ["fx/empty"], 12, False,
                            [(4, "PlaySoundEffect"), (8, "OnDesObj")], size=[1.0, 1.0]),
        "Chunk": anim_state([P + "watermelon/chunk"], 1, True, size=[0.4, 0.4])}})

    # chomper pets
    for evo, key in ((False, "chomper"), (True, "chomper_super")):
        save_sprite(P + key + "/stem", chomper_stem(evo))
        save_sprite(P + key + "/idle_0", chomper_head(0, evo, 0))
        save_sprite(P + key + "/idle_1", chomper_head(0.1, evo, 1.5))
        for i, op in enumerate((0.5, 1.0, 0.0, 0.2)):
            save_sprite(P + key + "/atk_%d" % i, chomper_head(op, evo, 0))
    atk = lambda key: [P + key + "/atk_%d" % i for i in range(4)] + [P + key + "/idle_0"]
    save_json("anims", "Bullet_Pet_Chomper_Melee", {"default": "chomper_3_idle", "states": {
        "chomper_3_idle": anim_state([P + "chomper/idle_0", P + "chomper/idle_1"], 4, True, size=[0.8, 0.8]),
        "chomper_3_atk": anim_state(atk("chomper"), 12, False, size=[0.8, 0.8]),
        "stem": anim_state([P + "chomper/stem"], 1, True, size=[0.8, 0.8])}})
    save_json("anims", "Bullet_Pet_Chomper_Super", {"default": "chomper_3_idle_super", "states": {
        "chomper_3_idle_super": anim_state([P + "chomper_super/idle_0", P + "chomper_super/idle_1"], 4, True, size=[1.0, 1.0]),
        "chomper_3_atk_super": anim_state(atk("chomper_super"), 12, False, [(2, "OnFire")], size=[1.0, 1.0]),
        "stem": anim_state([P + "chomper_super/stem"], 1, True, size=[1.0, 1.0])}})

    # hit effects
    save_sprite("fx/empty", svg(8, 8, ""))
    eff = {}
    for name, c1, c2, core, spikes in (("pepper", "#FF4A30", "#FFB02E", "#FFF7C0", 8),
                                      ("peas", "#6BE03A", "#C8F5A8", "#FFFFFF", 6),
                                      ("carambola", "#FFE14A", "#FFF7C0", "#FFFFFF", 5)):
        frames = []
        for i in range(4):
            nm = "fx/effect_%s_%d" % (name, i)
            if name == "carambola":
                t = (i + 1) / 4
                b = "".join(sparkle(32 + math.cos(math.radians(k * 72 + i * 15)) * (6 + 20 * t),
                                    32 + math.sin(math.radians(k * 72 + i * 15)) * (6 + 20 * t), 8 * (1 - t) + 3, c1, 1 - t * 0.6)
                            for k in range(5))
                b += poly(star_pts(32, 32, 12 * (1 - t) + 2, 5 * (1 - t) + 1, 5), fill=core, op=1 - t * 0.7)
                save_sprite(nm, S(b))
            else:
                save_sprite(nm, burst(i, 4, c1, c2, core, spikes))
            frames.append(nm)
        eff["Effect_" + name] = anim_state(frames + ["fx/empty"], 16, False, [(4, "OnDesObj")], size=[0.6, 0.6])
    save_json("anims", "Effect_Plant", {"default": "Effect_pepper", "states": eff})
    for tag, sprite in LEGACY.items():
        frames = [P + "peace/dove_0", P + "peace/dove_1"] if tag == "Pet_peace_w" else [sprite]
        save_json("anims", tag, {"default": "Idle", "states": {"Idle": anim_state(frames, 6, True, size=[0.5, 0.5])}})


if __name__ == "__main__":
    build()
