"""Enemy sprites (enemy/<EnemyType>) and their death animations (anims/EnemyDeath.json)."""
import math
from svglib import *

O = OUT_E
SW = 4

PAL = {
    "purple": ("#7A5C8E", "#9479A6", "#553F66"),
    "dpurple": ("#5A4470", "#7A5F91", "#3C2C4E"),
    "grey": ("#8E8B99", "#ABA8B5", "#67646F"),
    "white": ("#CFCBD8", "#EEECF4", "#9F9AAE"),
    "bile": ("#9DAE6B", "#B8C88A", "#768550"),
    "zgreen": ("#8FA27A", "#A9BA94", "#6B7C5C"),
    "bone": ("#D6CFBC", "#ECE7D8", "#A9A18B"),
    "ghost": ("#B9ADCF", "#D8D0E6", "#8F82A8"),
    "stone": ("#8A8F96", "#A9AEB4", "#63686F"),
    "wolf": ("#7D6E80", "#998A9B", "#5B4E5E"),
    "dwolf": ("#5E5068", "#7A6C84", "#41364A"),
    "wrap": ("#C9C1A5", "#E2DCC5", "#9C9479"),
    "plum": ("#4A3158", "#6A4A7C", "#2E1E38"),
    "mauve": ("#8E6A8A", "#AC8AA8", "#6A4C68"),
}


def crate(cx, cy, s=1.0, chest=False):
    w, h = 26 * s, 20 * s
    x, y = cx - w / 2, cy - h / 2
    b = rect(x, y, w, h, 3 * s, fill="#8F5A22")
    b += rect(x, y, w - 3 * s, h - 3 * s, 3 * s, fill="#C98A3E")
    b += rect(x + 2 * s, y + 2 * s, w * 0.4, 3 * s, 1.5, fill="#E3AA5C")
    if chest:
        b += path("M%s,%s Q%s,%s %s,%s" % (f(x), f(y + 6 * s), f(cx), f(y - 6 * s), f(x + w), f(y + 6 * s)),
                  fill="#C98A3E", stroke=O, sw=3 * s)
    b += rect(cx - 3 * s, y, 6 * s, h, 1, fill="#FFC21A")
    b += rect(x, cy - 1.5 * s, w, 3 * s, 1, fill="#FFC21A", op=0.9)
    b += rect(x, y, w, h, 3 * s, stroke=O, sw=3 * s)
    b += sparkle(x + w - 2 * s, y + 1 * s, 5 * s, "#FFF6C0")
    return b


def wing(side, pal, span=1.0, cy=48):
    base, hl, sh = pal
    pts = "M36,46 C28,30 16,28 6,36 C10,43 11,50 9,58 C15,54 21,55 24,62 C27,56 33,55 38,58 Z"
    tr = None
    if side > 0:
        tr = "translate(96,0) scale(-1,1)"
    inner = path(pts, fill=sh)
    inner += path("M36,46 C28,32 17,31 9,37 C18,37 26,42 30,52 Z", fill=base)
    inner += path("M34,44 L10,38 M34,46 L12,54 M35,49 L24,60", stroke=O, sw=1.6, op=0.55)
    inner += path("M30,36 C24,33 18,33 13,35", stroke=hl, sw=2, op=0.8)
    inner += path(pts, stroke=O, sw=SW)
    t = "translate(48,%s) scale(%s,1) translate(-48,-%s)" % (f(cy), f(span), f(cy))
    return g(g(inner, tr), t)


def bat(pal, crown=False, box=False, span=1.0, small=False):
    base, hl, sh = pal
    b = ""
    if box:
        b += line(42, 60, 40, 70, O, 3) + line(54, 60, 56, 70, O, 3)
    b += wing(-1, pal, span) + wing(1, pal, span)
    # ears
    b += poly([(37, 40), (35, 24), (45, 35)], fill=base, stroke=O, sw=SW)
    b += poly([(59, 40), (61, 24), (51, 35)], fill=base, stroke=O, sw=SW)
    b += path("M43,62 l-2,5 M53,62 l2,5", stroke=O, sw=2.5)
    b += blob(48, 48, 15, 14, base, sh, hl, O, SW)
    b += ellipse(48, 54, 7, 5, fill=hl, op=0.55)
    b += path("M44,35 L46,31 L48,35 L50,31 L52,35", fill=base, stroke=O, sw=2)
    b += path("M38,41 L45,44 M58,41 L51,44", stroke=O, sw=2.5)
    b += evil_eye(42, 46, 4) + evil_eye(54, 46, 4)
    b += path("M43,54 L45,59 L47,54 Z M49,54 L51,59 L53,54 Z", fill="#F1EDE2", stroke=O, sw=1.5)
    if crown:
        b += poly([(38, 33), (40, 22), (44, 29), (48, 18), (52, 29), (56, 22), (58, 33)],
                  fill="#A8324E", stroke=O, sw=3)
        b += circle(48, 28, 2.2, fill="#F2F26B")
    if box:
        b += crate(48, 76, 0.95)
    return b


def bats_swarm():
    b = ""
    for (x, y, s, pal) in ((26, 30, 0.5, PAL["purple"]), (70, 34, 0.5, PAL["dpurple"]), (46, 62, 0.6, PAL["purple"])):
        b += g(bat(pal), "translate(%s,%s) scale(%s) translate(-48,-48)" % (f(x), f(y), f(s)))
    return b


def zombie(skin, shirt, hunch=0, big=False):
    sb, shl, ssh = skin
    cb, chl, csh = shirt
    b = ""
    # legs
    b += rect(36, 68, 10, 20, 4, fill="#4A4458", stroke=O, sw=SW)
    b += rect(52, 68, 10, 20, 4, fill="#3E394B", stroke=O, sw=SW)
    # back arm
    b += rect(44, 44, 40, 10, 5, fill=ssh, stroke=O, sw=SW)
    # torso
    b += shape("M30,44 Q30,38 38,38 L60,38 Q68,38 68,46 L66,74 L32,74 Z", cb, csh,
               shade_d="M56,40 L60,38 Q68,38 68,46 L66,74 L54,74 Z", out=O, sw=SW)
    b += path("M36,74 L40,66 L44,74 L50,66 L56,74 L60,67 L64,74", stroke=O, sw=2)
    # front arm
    b += rect(48, 50, 40, 10, 5, fill=sb, stroke=O, sw=SW)
    b += circle(86, 55, 5, fill=sb, stroke=O, sw=3)
    # head
    b += blob(50, 26 + hunch, 17, 16, sb, ssh, shl, O, SW)
    b += evil_eye(46, 24 + hunch, 4.2) + evil_eye(58, 25 + hunch, 3)
    b += path("M42,34 L60,34", stroke=O, sw=2.5)
    for x in (45, 50, 55):
        b += line(x, 31 + hunch, x, 37 + hunch, O, 1.6)
    b += path("M38,14 L42,18 L40,20", stroke=O, sw=2)
    return b


def skeleton():
    bo, hl, sh = PAL["bone"]
    b = ""
    b += line(42, 66, 38, 88, O, 9) + line(42, 66, 38, 88, bo, 4)
    b += line(54, 66, 58, 88, O, 9) + line(54, 66, 58, 88, bo, 4)
    b += line(58, 46, 82, 52, O, 8) + line(58, 46, 82, 52, bo, 3.5)
    b += rect(40, 40, 16, 28, 5, fill=sh, stroke=O, sw=SW)
    for y in (46, 52, 58):
        b += path("M34,%s Q48,%s 62,%s" % (y, y + 5, y), stroke=O, sw=7)
        b += path("M34,%s Q48,%s 62,%s" % (y, y + 5, y), stroke=bo, sw=3)
    b += line(40, 46, 20, 56, O, 8) + line(40, 46, 20, 56, bo, 3.5)
    b += blob(48, 24, 17, 16, bo, sh, hl, O, SW)
    b += rect(40, 34, 16, 8, 3, fill=bo, stroke=O, sw=3)
    b += line(45, 35, 45, 41, O, 1.5) + line(51, 35, 51, 41, O, 1.5)
    b += ellipse(42, 24, 5, 5.5, fill="#2A1A2E") + ellipse(55, 24, 5, 5.5, fill="#2A1A2E")
    b += circle(43, 24, 1.8, fill="#F2F26B") + circle(56, 24, 1.8, fill="#F2F26B")
    b += poly([(48, 28), (46, 32), (50, 32)], fill="#2A1A2E")
    return b


def ghost():
    bo, hl, sh = PAL["ghost"]
    d = "M20,44 C20,20 34,10 48,10 C66,10 78,24 78,44 L80,80 C74,74 70,86 64,80 C58,74 54,88 48,80 C42,74 36,88 30,80 C26,76 22,84 16,82 Z"
    b = glow(48, 46, 44, "#B9ADCF", 2, 0.12)
    b += shape(d, bo, sh, shade_d="M64,16 C74,22 78,32 78,44 L80,80 C74,74 70,86 64,80 C62,70 66,40 64,16 Z",
               hl_d="M30,22 C34,16 40,14 44,15 C38,20 34,26 32,32 Z", out=O, sw=SW)
    b += ellipse(38, 38, 6, 8, fill="#2A1A2E") + ellipse(58, 38, 6, 8, fill="#2A1A2E")
    b += circle(39, 36, 2.2, fill="#F2F26B") + circle(59, 36, 2.2, fill="#F2F26B")
    b += ellipse(48, 56, 6, 8, fill="#3A2236", stroke=O, sw=2)
    b += path("M12,50 C6,52 6,60 12,62", stroke=O, sw=3) + path("M84,48 C90,52 90,58 86,62", stroke=O, sw=3)
    return b


def mantis(pal, chest=False, big=False):
    bo, hl, sh = pal
    b = ""
    # legs
    for x1, x2 in ((38, 28), (46, 40), (56, 62), (62, 72)):
        b += line(x1, 66, x2, 88, O, 6) + line(x1, 66, x2, 88, sh, 2.5)
    # abdomen
    b += blob(40, 62, 22, 12, bo, sh, hl, O, SW, rot=-10)
    for x in (30, 38, 46):
        b += path("M%s,53 Q%s,62 %s,71" % (x, x - 3, x), stroke=sh, sw=2)
    # thorax
    b += blob(60, 46, 9, 16, bo, sh, hl, O, SW, rot=20)
    # scythe arms holding crate
    b += path("M62,40 L78,46 L72,26 Z", fill=sh, stroke=O, sw=SW)
    b += crate(70, 62, 0.9 if not big else 1.15, chest)
    b += path("M64,44 L84,52 L80,30 Q86,36 88,48", fill=bo, stroke=O, sw=SW)
    # head
    b += poly([(56, 26), (80, 22), (68, 40)], fill=bo, stroke=O, sw=SW)
    b += ellipse(60, 26, 6, 7, fill="#2A1A2E", stroke=O, sw=2) + circle(61, 25, 2.2, fill="#F2F26B")
    b += ellipse(76, 24, 4, 5, fill="#2A1A2E", stroke=O, sw=2) + circle(76, 23, 1.6, fill="#F2F26B")
    b += path("M62,22 Q58,8 48,6", stroke=O, sw=2.5) + path("M70,20 Q72,8 82,4", stroke=O, sw=2.5)
    return b


def hulk(pal, white=False):
    bo, hl, sh = pal
    b = ""
    b += rect(30, 70, 14, 20, 5, fill=sh, stroke=O, sw=SW) + rect(52, 70, 14, 20, 5, fill=sh, stroke=O, sw=SW)
    b += circle(18, 62, 10, fill=sh, stroke=O, sw=SW)  # back fist
    b += line(28, 40, 18, 58, O, 16) + line(28, 40, 18, 58, sh, 8)
    b += shape("M16,40 Q20,22 48,20 Q78,22 82,42 L74,76 L24,76 Z", bo, sh,
               shade_d="M60,22 Q78,24 82,42 L74,76 L58,76 Q68,50 60,22 Z",
               hl_d="M26,34 Q32,26 44,24 Q34,30 30,40 Z", hl=hl, out=O, sw=SW)
    b += path("M34,52 Q48,58 62,52", stroke=O, sw=2.5) + path("M48,40 L48,54", stroke=O, sw=2)
    b += line(70, 40, 80, 60, O, 16) + line(70, 40, 80, 60, bo, 8)
    b += blob(82, 64, 11, 10, bo, sh, hl, O, SW)
    if white:
        b += rect(72, 50, 14, 7, 2, fill="#4A4458", stroke=O, sw=2.5) + rect(10, 50, 14, 7, 2, fill="#4A4458", stroke=O, sw=2.5)
        b += path("M79,57 l2,5 l-3,4 l3,5", stroke="#4A4458", sw=2.5)
        b += path("M34,34 L42,44 M58,32 L52,46", stroke="#9F9AAE", sw=2)
    # small head
    b += blob(48, 20, 11, 10, bo, sh, hl, O, SW)
    b += path("M40,17 L46,19 M56,17 L50,19", stroke=O, sw=2.5)
    b += circle(44, 21, 2.2, fill="#F2F26B" if not white else "#E85A6A") + circle(52, 21, 2.2, fill="#F2F26B" if not white else "#E85A6A")
    b += path("M43,26 L53,26", stroke=O, sw=2)
    return b


def gargoyle():
    bo, hl, sh = PAL["stone"]
    b = wing(-1, PAL["stone"], 1.05, 40) + wing(1, PAL["stone"], 1.05, 40)
    b += rect(36, 72, 10, 16, 4, fill=sh, stroke=O, sw=SW) + rect(52, 72, 10, 16, 4, fill=sh, stroke=O, sw=SW)
    b += blob(48, 60, 18, 16, bo, sh, hl, O, SW)
    b += path("M40,58 L44,62 L40,66 M56,58 L52,62 L56,66", stroke=sh, sw=2)
    b += poly([(34, 30), (26, 14), (40, 24)], fill="#5E5A66", stroke=O, sw=3)
    b += poly([(62, 30), (70, 14), (56, 24)], fill="#5E5A66", stroke=O, sw=3)
    b += blob(48, 34, 15, 13, bo, sh, hl, O, SW)
    b += evil_eye(42, 32, 3.6, "#F2A93B") + evil_eye(54, 32, 3.6, "#F2A93B")
    b += path("M40,40 Q48,46 56,40", fill="#3A2236", stroke=O, sw=2)
    b += path("M43,41 L44,44 L46,42 M50,42 L52,44 L53,41", fill="#F1EDE2")
    b += path("M30,62 L24,74 M66,62 L72,74", stroke=O, sw=3)
    return b


def halfhuman(pal, big=False):
    bo, hl, sh = pal
    b = ""
    b += path("M36,68 L30,88 L40,88 L44,70 Z", fill=sh, stroke=O, sw=SW)
    b += path("M54,68 L58,88 L68,88 L62,68 Z", fill=sh, stroke=O, sw=SW)
    b += line(40, 46, 24, 64, O, 11) + line(40, 46, 24, 64, sh, 5)
    b += path("M18,66 L22,60 L26,66 M22,70 L26,62 L30,68", stroke=O, sw=2.5)
    b += shape("M30,48 Q34,34 50,34 Q66,36 68,50 L64,72 L34,72 Z", bo, sh,
               shade_d="M58,36 Q66,38 68,50 L64,72 L54,72 Q62,52 58,36 Z",
               hl_d="M36,44 Q40,38 48,37 Q40,42 38,48 Z", hl=hl, out=O, sw=SW)
    b += path("M40,56 L46,52 L52,56 L58,52", stroke="#E0D6C8", sw=2)
    b += line(60, 46, 78, 58, O, 11) + line(60, 46, 78, 58, bo, 5)
    if big:
        for x, y, a in ((36, 38, -30), (62, 38, 30), (48, 34, 0)):
            b += g(poly([(-4, 2), (4, 2), (0, -11)], fill="#D6CFBC", stroke=O, sw=2), "translate(%s,%s) rotate(%s)" % (x, y, a))
    b += path("M80,52 L86,56 L80,60 M80,58 L86,64 L78,64", stroke=O, sw=2.5)
    # wolf head with snout
    b += poly([(44, 20), (40, 6), (52, 16)], fill=bo, stroke=O, sw=3)
    b += poly([(58, 18), (64, 6), (66, 22)], fill=bo, stroke=O, sw=3)
    b += blob(54, 26, 14, 12, bo, sh, hl, O, SW)
    b += shape("M62,24 L80,28 Q82,34 76,36 L60,36 Z", bo, sh, out=O, sw=3)
    b += circle(80, 29, 2.5, fill=O)
    b += path("M66,35 L68,39 L70,35 M72,35 L74,39 L76,35", fill="#F1EDE2", stroke=O, sw=1)
    b += evil_eye(56, 22, 3.6, "#F2D64B" if not big else "#E85A6A")
    return b


def mummy(big=False):
    bo, hl, sh = PAL["wrap"]
    b = ""
    b += rect(36, 68, 11, 20, 4, fill=sh, stroke=O, sw=SW) + rect(51, 68, 11, 20, 4, fill=sh, stroke=O, sw=SW)
    b += rect(44, 44, 40, 10, 5, fill=sh, stroke=O, sw=SW)
    b += shape("M32,42 Q32,30 48,30 Q66,30 66,42 L64,74 L34,74 Z", bo, sh,
               shade_d="M56,31 Q66,32 66,42 L64,74 L54,74 Q60,50 56,31 Z", out=O, sw=SW)
    for y in (40, 48, 56, 64):
        b += path("M34,%s L64,%s" % (y, y + 4), stroke=sh, sw=2)
    b += rect(48, 50, 40, 10, 5, fill=bo, stroke=O, sw=SW)
    b += line(60, 51, 64, 59, sh, 2) + line(72, 51, 76, 59, sh, 2)
    b += blob(49, 22, 15, 14, bo, sh, hl, O, SW)
    for y in (14, 20, 28):
        b += path("M35,%s L63,%s" % (y, y - 3), stroke=sh, sw=2)
    if big:
        b += path("M32,22 Q30,4 49,4 Q68,4 66,22 L70,44 L62,40 L60,24 Q49,16 38,24 L36,40 L28,44 Z", fill="#6E7F8A", stroke=O, sw=3)
        for y in (12, 20, 30, 38):
            b += path("M31,%s L67,%s" % (y, y), stroke="#A89A6A", sw=2.5)
        b += poly([(49, 2), (45, 10), (53, 10)], fill="#A89A6A", stroke=O, sw=2)
    b += rect(38, 20, 24, 6, 3, fill="#2A1A2E")
    b += circle(45, 23, 2.2, fill="#F2F26B" if not big else "#E85A6A")
    b += path("M62,40 L74,36 L72,42", fill=bo, stroke=O, sw=2)
    b += path("M38,70 L34,84", stroke=sh, sw=2)
    return b


def evil_flower(petal, center="#5A3A2A", teeth=True, stem=("#6E7F5A", "#56654A")):
    b = ""
    b += path("M48,90 Q44,72 48,56", stroke=O, sw=9) + path("M48,90 Q44,72 48,56", stroke=stem[0], sw=4)
    b += path("M46,78 Q30,72 24,80 Q34,86 46,80 Z", fill=stem[0], stroke=O, sw=3)
    b += path("M48,72 Q64,64 72,72 Q62,80 48,76 Z", fill=stem[1], stroke=O, sw=3)
    pb, phl, psh = petal
    for i in range(8):
        a = i * 45
        b += g(ellipse(48, 22, 8, 15, fill=psh if i % 2 else pb, stroke=O, sw=3), "rotate(%s 48 40)" % a)
    b += blob(48, 40, 15, 15, center, "#3A2420", "#7A5A48", O, SW)
    b += evil_eye(42, 36, 3.4) + evil_eye(54, 36, 3.4)
    if teeth:
        b += path("M38,44 Q48,54 58,44 Z", fill="#3A2236", stroke=O, sw=2)
        b += path("M41,45 L43,49 L45,46 M51,46 L53,49 L55,45", fill="#F1EDE2")
    return b


def bramble():
    b = ""
    for x, y, r in ((26, 66, 20), (70, 66, 20), (48, 58, 24)):
        b += blob(x, y, r, r * 0.8, "#5C6A4E", "#414C38", "#75856A", O, SW)
    for x, y, a in ((18, 56, -40), (34, 48, -10), (60, 46, 20), (80, 56, 50), (48, 76, 180), (24, 78, 200), (72, 80, 160)):
        b += g(poly([(x - 3, y), (x + 3, y), (x, y - 9)], fill="#D6CFBC", stroke=O, sw=2), "rotate(%s %s %s)" % (a, x, y))
    pb, phl, psh = PAL["mauve"]
    for i in range(6):
        b += g(ellipse(48, 28, 7, 12, fill=pb if i % 2 else psh, stroke=O, sw=3), "rotate(%s 48 40)" % (i * 60))
    b += blob(48, 40, 9, 9, "#8E3A5A", "#6A2A44", "#B0607E", O, 3)
    b += evil_eye(45, 39, 2.4) + evil_eye(52, 39, 2.4)
    return b


def mini_chomper():
    bo, hl, sh = PAL["plum"]
    b = ""
    b += path("M48,92 Q40,74 50,62", stroke=O, sw=9) + path("M48,92 Q40,74 50,62", stroke="#4E5E3E", sw=4)
    b += path("M46,84 Q28,76 20,86 Q34,92 46,88 Z", fill="#4E5E3E", stroke=O, sw=3)
    b += path("M48,78 Q66,70 76,80 Q62,88 48,82 Z", fill="#3E4C32", stroke=O, sw=3)
    # open head: upper and lower jaw
    b += path("M18,40 Q20,10 54,12 Q82,16 84,40 Q60,34 18,40 Z", fill=bo, stroke=O, sw=SW)
    b += path("M26,26 Q34,16 48,16", stroke=hl, sw=3)
    b += path("M20,44 Q50,36 84,44 Q80,66 50,66 Q22,64 20,44 Z", fill=sh, stroke=O, sw=SW)
    b += path("M24,42 Q50,34 80,42 Q74,56 50,56 Q28,56 24,42 Z", fill="#D7263D")
    for x in range(26, 80, 9):
        b += poly([(x, 38), (x + 4, 38), (x + 2, 45)], fill="#F1E9D2", stroke=O, sw=1.2)
        b += poly([(x + 3, 47), (x + 7, 47), (x + 5, 41)], fill="#F1E9D2", stroke=O, sw=1.2)
    for x, y in ((30, 22), (46, 18), (64, 20)):
        b += circle(x, y, 2, fill="#D7263D")
    b += evil_eye(40, 26, 3, "#FF5A6A") + evil_eye(58, 26, 3, "#FF5A6A")
    return b


ENEMIES = [
    ("Bat", lambda: bat(PAL["purple"]), "poof", 0.8),
    ("Zombie_1", lambda: zombie(PAL["zgreen"], PAL["grey"]), "splat", 0.85),
    ("Zombie_2", lambda: zombie(PAL["bile"], PAL["dpurple"], 2), "splat", 0.9),
    ("Bat_box", lambda: bat(PAL["purple"], box=True), "poof", 0.9),
    ("skeleton_1", skeleton, "bones", 0.9),
    ("ghost_1", ghost, "ghost", 0.85),
    ("mantis_box", lambda: mantis(PAL["bile"]), "splat", 1.0),
    ("Hulk", lambda: hulk(PAL["purple"]), "big", 1.6),
    ("white_hulk", lambda: hulk(PAL["white"], True), "big", 1.8),
    ("Gargouille", gargoyle, "stone", 1.5),
    ("bigmantis_box", lambda: mantis(PAL["zgreen"], chest=True, big=True), "big", 1.6),
    ("Halfhuman", lambda: halfhuman(PAL["wolf"]), "poof", 1.0),
    ("Big_Halfhuman", lambda: halfhuman(PAL["dwolf"], True), "big", 1.7),
    ("flowers", bramble, "petals", 0.9),
    ("Bats", bats_swarm, "poof", 0.9),
    ("mummy", mummy, "dust", 0.9),
    ("big_mummy", lambda: mummy(True), "big", 1.6),
    ("flower", lambda: evil_flower(("#ABA8B5", "#C8C5D0", "#8E8B99"), "#4A3A2A"), "petals", 0.8),
    ("purple_flower", lambda: evil_flower(PAL["mauve"], "#4A2A44"), "petals", 0.85),
    ("Elite_Bat", lambda: bat(PAL["dpurple"], crown=True, span=1.08), "big", 1.4),
    ("whiteBat_box", lambda: bat(PAL["white"], box=True), "poof", 0.9),
    ("whiteBat", lambda: bat(PAL["white"]), "poof", 0.8),
    ("Flower_chomperBoss", mini_chomper, "petals", 0.9),
]

# death-frame looks: (main colour, second colour)
DEATH_KINDS = {
    "poof": ("#9479A6", "#D8D0E6"),
    "splat": ("#8FA27A", "#5C6A4E"),
    "bones": ("#D6CFBC", "#A9A18B"),
    "ghost": ("#D8D0E6", "#B9ADCF"),
    "big": ("#7A5C8E", "#C7B8D6"),
    "stone": ("#A9AEB4", "#63686F"),
    "petals": ("#AC8AA8", "#6E7F5A"),
    "dust": ("#E2DCC5", "#9C9479"),
}


def death_frame(kind, i, n=5):
    c1, c2 = DEATH_KINDS[kind]
    t = (i + 1) / n
    b = ""
    op = 1.0 - 0.75 * t * t
    if kind in ("poof", "ghost", "dust", "big"):
        op = (1, 1, 1, 0.8, 0.55)[i]
        d = 4 + 26 * t
        size = (11, 14, 13, 10, 7)[i] * (1.15 if kind == "big" else 1)
        puffs = []
        for k in range(7):
            a = math.radians(k * 360 / 7 + i * 12)
            puffs.append((48 + math.cos(a) * d, 48 + math.sin(a) * d * 0.8, size * (0.8 + 0.15 * (k % 3))))
        b += "".join(circle(x, y, r + 2.5, fill=O, op=op) for x, y, r in puffs)
        b += "".join(circle(x, y, r, fill=c2 if k % 2 else c1, op=op) for k, (x, y, r) in enumerate(puffs))
        b += "".join(circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill="#FFFFFF", op=op * 0.5) for x, y, r in puffs)
        if i < 2:
            b += circle(48, 48, 14 - 4 * i, fill="#FFFFFF", op=0.9)
        if kind == "big":
            for k in range(8):
                a = math.radians(k * 45)
                b += sparkle(48 + math.cos(a) * (20 + 24 * t), 48 + math.sin(a) * (20 + 24 * t), 5, "#F2F26B", op)
        if kind == "ghost":
            b += path("M30,40 Q48,%s 66,40" % f(20 - 20 * t), stroke="#FFFFFF", sw=3, op=op)
    elif kind == "splat":
        r = 12 + 22 * t
        pts = star_pts(48, 52, r, r * 0.55, 9, i * 7)
        b += poly(pts, fill=c1, stroke=O, sw=2.5, op=op)
        b += circle(48, 52, r * 0.45, fill=c2, op=op)
        for k in range(5):
            a = math.radians(k * 72 + 20)
            b += circle(48 + math.cos(a) * (r + 8), 52 + math.sin(a) * (r + 8), 4 * (1 - t * 0.5), fill=c1, stroke=O, sw=2, op=op)
    elif kind in ("bones", "stone"):
        for k in range(6):
            a = math.radians(k * 60 + 15)
            d = 6 + 30 * t
            x, y = 48 + math.cos(a) * d, 50 + math.sin(a) * d * 0.8 + 14 * t * t
            if kind == "bones":
                b += g(line(-8, 0, 8, 0, O, 7) + line(-8, 0, 8, 0, c1, 3) + circle(-8, 0, 3, fill=c1, stroke=O, sw=1.5)
                       + circle(8, 0, 3, fill=c1, stroke=O, sw=1.5),
                       "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(k * 50 + i * 40)), op)
            else:
                b += g(poly([(-7, -5), (6, -6), (8, 4), (-4, 7)], fill=c1 if k % 2 else c2, stroke=O, sw=2),
                       "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(k * 50 + i * 40)), op)
        b += circle(48, 50, 16 * (1 - t), fill="#FFFFFF", op=op * 0.6)
    elif kind == "petals":
        for k in range(7):
            a = math.radians(k * 360 / 7 + i * 20)
            d = 6 + 30 * t
            x, y = 48 + math.cos(a) * d, 46 + math.sin(a) * d * 0.7 + 18 * t * t
            b += g(ellipse(0, 0, 4, 8, fill=c1 if k % 2 else c2, stroke=O, sw=2), "translate(%s,%s) rotate(%s)" % (f(x), f(y), f(k * 60 + i * 50)), op)
        b += circle(48, 50, 12 * (1 - t), fill="#F2F26B", op=op * 0.7)
    return svg(96, 96, b)


def build():
    rows = []
    kinds = sorted(DEATH_KINDS)
    for k in kinds:
        for i in range(5):
            save_sprite("enemy/death/%s_%d" % (k, i), death_frame(k, i))
    states = {}
    for name, fn, kind, size in ENEMIES:
        save_sprite("enemy/" + name, svg(96, 96, fn()))
        frames = ["enemy/death/%s_%d" % (kind, i) for i in range(5)]
        states["die_" + name] = anim_state(frames, 14, False, size=[size, size])
        rows.append((name, "enemy/" + name, "die_" + name, kind, size))
    # shared states, for content that names a death look instead of the enemy type
    for st, kind, size in (("die_poof", "poof", 0.9), ("die_big", "big", 1.6), ("die_petals", "petals", 0.9),
                           ("Death_Normal", "poof", 0.9), ("Death_Big", "big", 1.6), ("Death_Flower", "petals", 0.9)):
        states[st] = anim_state(["enemy/death/%s_%d" % (kind, i) for i in range(5)], 14, False, size=[size, size])
    save_json("anims", "EnemyDeath", {"default": "die_Bat", "states": states})
    return rows


if __name__ == "__main__":
    build()
