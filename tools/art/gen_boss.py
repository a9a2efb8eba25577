"""Chomper boss rig (rigs/boss_0.json, sprites boss/<part>) and boss bullets (anims/Boss_Bullet_*.json)."""
import math
from svglib import *

O = OUT_E
B, BH, BS = "#3A2A4A", "#5B3F6E", "#24182F"
RED, TEETH, VENOM = "#D7263D", "#F1E9D2", "#8CE03A"


def roots():
    b = ellipse(80, 56, 76, 10, fill="#000000", op=0.25)
    for x1, x2, c in ((70, 10, BS), (90, 150, BS), (76, 34, B), (84, 126, B), (80, 80, BS)):
        b += path("M%s,12 Q%s,40 %s,54" % (x1, (x1 + x2) / 2, x2), stroke=O, sw=14)
        b += path("M%s,12 Q%s,40 %s,54" % (x1, (x1 + x2) / 2, x2), stroke=c, sw=7)
    b += ellipse(80, 16, 34, 14, fill=B, stroke=O, sw=5)
    b += ellipse(74, 12, 18, 6, fill=BH)
    for x in (46, 112):
        b += poly([(x - 4, 36), (x + 4, 36), (x, 26)], fill=RED, stroke=O, sw=2)
    return svg(160, 64, b)


def stem():
    b = path("M16,124 Q8,64 24,4 L40,4 Q30,64 40,124 Z", fill=BS)
    b += path("M18,122 Q12,64 26,6 L34,6 Q26,64 32,122 Z", fill=B)
    b += path("M22,110 Q18,64 28,12", stroke=BH, sw=3)
    b += path("M16,124 Q8,64 24,4 L40,4 Q30,64 40,124 Z", stroke=O, sw=4)
    for y in (30, 64, 98):
        b += poly([(30, y), (44, y - 6), (34, y + 6)], fill=RED, stroke=O, sw=2)
    return svg(48, 128, b)


def leaf(flip):
    d = "M4,32 Q40,0 124,14 Q96,34 124,52 Q40,64 4,32 Z"
    b = path(d, fill=BS)
    b += path("M8,30 Q40,6 112,16 Q90,30 110,46 Q40,54 8,30 Z", fill=B)
    b += path("M8,32 Q60,26 116,30", stroke=BH, sw=3)
    for x in (40, 70, 96):
        b += path("M%s,30 L%s,16 M%s,31 L%s,46" % (x, x + 10, x, x + 10), stroke=BS, sw=2)
    b += path(d, stroke=O, sw=4)
    for x, y in ((124, 14), (124, 52), (96, 6), (100, 58)):
        b += poly([(x - 4, y), (x + 4, y), (x + 8, y - 6 if y < 32 else y + 6)], fill=RED, stroke=O, sw=1.5)
    if flip:
        b = g(b, "translate(128,0) scale(-1,1)")
    return svg(128, 64, b)


def jaw_top():
    # hinge at left middle-bottom; mouth faces right
    d = "M8,84 Q4,20 70,10 Q140,4 156,70 Q150,84 140,84 Z"
    b = path(d, fill=BS)
    b += path("M12,80 Q10,24 70,16 Q130,12 146,66 Q130,72 12,80 Z", fill=B)
    b += path("M30,36 Q50,20 84,20", stroke=BH, sw=6)
    for x, y, r in ((48, 50, 6), (80, 34, 5), (110, 44, 6), (64, 64, 4), (130, 56, 4)):
        b += circle(x, y, r, fill=RED, stroke=O, sw=2)
    # teeth along the lower edge
    for k in range(9):
        x = 26 + k * 14
        b += poly([(x, 82), (x + 8, 82), (x + 4, 96 - (k % 2) * 3)], fill=TEETH, stroke=O, sw=2)
    b += path(d, stroke=O, sw=5)
    # angry eye
    b += ellipse(60, 44, 13, 10, fill="#1A0F20", stroke=O, sw=3)
    b += circle(64, 44, 6, fill="#FF4A5A") + circle(66, 42, 2, fill="#FFFFFF")
    b += path("M44,30 L76,38", stroke=O, sw=5)
    # spikes on the back
    for x, y, a in ((40, 14, -20), (80, 8, 0), (118, 14, 20)):
        b += g(poly([(-6, 2), (6, 2), (0, -16)], fill=RED, stroke=O, sw=2.5), "translate(%s,%s) rotate(%s)" % (x, y, a))
    return svg(160, 100, b)


def jaw_bottom():
    d = "M8,10 L140,10 Q154,14 150,26 Q120,76 60,74 Q8,70 8,10 Z"
    b = path(d, fill=BS)
    b += path("M12,12 L136,12 Q146,16 142,24 Q114,66 60,66 Q14,62 12,12 Z", fill=B)
    b += path("M16,12 L136,12 Q120,40 70,42 Q24,40 16,12 Z", fill=RED)
    b += path("M30,24 Q70,34 120,20", stroke="#FF6A7A", sw=3)
    for k in range(8):
        x = 30 + k * 14
        b += poly([(x, 12), (x + 8, 12), (x + 4, 0 + (k % 2) * 3)], fill=TEETH, stroke=O, sw=2)
    b += path(d, stroke=O, sw=5)
    return svg(160, 80, b)


def mouth():
    b = ellipse(80, 40, 74, 34, fill="#5A0F1E", stroke=O, sw=4)
    b += ellipse(86, 44, 50, 20, fill="#2A0610")
    b += path("M40,52 Q80,70 130,50", stroke=RED, sw=8)
    return svg(160, 80, b)


def rig():
    bones = [
        {"name": "root", "x": 0, "y": 0, "rotation": 0},
        {"name": "roots", "parent": "root", "x": 0, "y": 0.3, "rotation": 0},
        {"name": "stem", "parent": "root", "x": 0, "y": 0.45, "rotation": 0},
        {"name": "leaf_l", "parent": "stem", "x": -0.1, "y": 0.35, "rotation": 10},
        {"name": "leaf_r", "parent": "stem", "x": 0.1, "y": 0.55, "rotation": -10},
        {"name": "neck", "parent": "stem", "x": 0, "y": 1.35, "rotation": 0},
        {"name": "head", "parent": "neck", "x": -0.2, "y": 0.3, "rotation": 0},
        {"name": "jaw_top", "parent": "head", "x": -0.8, "y": 0.1, "rotation": 0},
        {"name": "jaw_bottom", "parent": "head", "x": -0.8, "y": 0.05, "rotation": 0},
    ]
    slots = [
        {"name": "shadow", "bone": "root", "sprite": "fx/shadow", "x": 0, "y": 0.1, "w": 3.2, "h": 0.9, "order": 0},
        {"name": "leaf_l", "bone": "leaf_l", "sprite": "boss/leaf_l", "x": -0.75, "y": 0, "w": 1.6, "h": 0.8, "order": 1},
        {"name": "stem", "bone": "stem", "sprite": "boss/stem", "x": 0, "y": 0.7, "w": 0.55, "h": 1.5, "order": 2},
        {"name": "roots", "bone": "roots", "sprite": "boss/roots", "x": 0, "y": -0.05, "w": 2.4, "h": 0.96, "order": 3},
        {"name": "leaf_r", "bone": "leaf_r", "sprite": "boss/leaf_r", "x": 0.75, "y": 0, "w": 1.6, "h": 0.8, "order": 4},
        {"name": "mouth", "bone": "head", "sprite": "boss/mouth", "x": 0.1, "y": 0.05, "w": 1.7, "h": 0.85, "order": 5},
        {"name": "jaw_bottom", "bone": "jaw_bottom", "sprite": "boss/jaw_bottom", "x": 0.95, "y": -0.38, "w": 2.1, "h": 1.05, "order": 6},
        {"name": "jaw_top", "bone": "jaw_top", "sprite": "boss/jaw_top", "x": 1.0, "y": 0.5, "w": 2.2, "h": 1.375, "order": 7},
    ]
    A = {}
    A["idle"] = {"duration": 1.6, "bones": {
        "neck": {"rotate": [[0, 0], [0.8, 4], [1.6, 0]], "translate": [[0, 0, 0], [0.8, 0, -0.05], [1.6, 0, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.8, 6], [1.6, 0]]},
        "jaw_bottom": {"rotate": [[0, 0], [0.8, -4], [1.6, 0]]},
        "leaf_l": {"rotate": [[0, 0], [0.8, 6], [1.6, 0]]},
        "leaf_r": {"rotate": [[0, 0], [0.8, -6], [1.6, 0]]},
        "stem": {"scale": [[0, 1, 1], [0.8, 1.03, 0.98], [1.6, 1, 1]]}}}
    A["walk"] = {"duration": 0.8, "bones": {
        "roots": {"scale": [[0, 1, 1], [0.2, 1.08, 0.9], [0.4, 1, 1], [0.6, 1.08, 0.9], [0.8, 1, 1]]},
        "stem": {"rotate": [[0, -5], [0.4, 5], [0.8, -5]], "translate": [[0, 0, 0], [0.2, 0, 0.06], [0.4, 0, 0], [0.6, 0, 0.06], [0.8, 0, 0]]},
        "neck": {"rotate": [[0, 4], [0.4, -4], [0.8, 4]]},
        "jaw_top": {"rotate": [[0, 0], [0.2, 10], [0.4, 0], [0.6, 10], [0.8, 0]]},
        "leaf_l": {"rotate": [[0, -8], [0.4, 8], [0.8, -8]]},
        "leaf_r": {"rotate": [[0, 8], [0.4, -8], [0.8, 8]]}}}
    # fog: jaws open wide and the head shakes while breathing out
    A["atk_fog"] = {"duration": 2.0, "bones": {
        "neck": {"rotate": [[0, 0], [0.4, 12], [0.7, -6], [1.6, -6], [2.0, 0]]},
        "head": {"translate": [[0, 0, 0], [0.8, 0.04, 0], [0.9, -0.04, 0], [1.0, 0.04, 0], [1.1, -0.04, 0], [1.2, 0.04, 0], [1.3, 0, 0], [2.0, 0, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.6, 35], [1.6, 35], [2.0, 0]]},
        "jaw_bottom": {"rotate": [[0, 0], [0.6, -25], [1.6, -25], [2.0, 0]]},
        "leaf_l": {"rotate": [[0, 0], [0.6, 25], [1.6, 25], [2.0, 0]]},
        "leaf_r": {"rotate": [[0, 0], [0.6, -25], [1.6, -25], [2.0, 0]]}}}
    # summon: rears up, leaves thrown wide, roots stamp
    A["atk_summon"] = {"duration": 2.0, "bones": {
        "stem": {"scale": [[0, 1, 1], [0.6, 0.95, 1.12], [1.0, 1.05, 0.9], [1.2, 1, 1], [2.0, 1, 1]]},
        "neck": {"rotate": [[0, 0], [0.6, 20], [1.0, -10], [1.4, 0], [2.0, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.6, 20], [1.0, 0], [2.0, 0]]},
        "leaf_l": {"rotate": [[0, 0], [0.6, 45], [1.0, -10], [2.0, 0]]},
        "leaf_r": {"rotate": [[0, 0], [0.6, -45], [1.0, 10], [2.0, 0]]},
        "roots": {"scale": [[0, 1, 1], [0.9, 1, 1], [1.0, 1.2, 0.8], [1.2, 1, 1], [2.0, 1, 1]]}}}
    # venom: pulls back, then lunges and spits
    A["atk_venom"] = {"duration": 1.8, "bones": {
        "neck": {"rotate": [[0, 0], [0.5, 25], [0.8, -20], [1.3, -20], [1.8, 0]]},
        "head": {"translate": [[0, 0, 0], [0.5, -0.2, 0.1], [0.8, 0.3, -0.1], [1.3, 0.3, -0.1], [1.8, 0, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.5, 5], [0.8, 40], [1.2, 30], [1.8, 0]]},
        "jaw_bottom": {"rotate": [[0, 0], [0.8, -30], [1.2, -20], [1.8, 0]]}}}
    # vine: head slams to the ground
    A["atk_vine"] = {"duration": 1.8, "bones": {
        "neck": {"rotate": [[0, 0], [0.5, 30], [0.8, -45], [1.3, -45], [1.8, 0]]},
        "stem": {"rotate": [[0, 0], [0.5, 5], [0.8, -10], [1.3, -10], [1.8, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.5, 30], [0.8, 0], [1.8, 0]]},
        "roots": {"scale": [[0, 1, 1], [0.8, 1.15, 0.85], [1.0, 1, 1], [1.8, 1, 1]]},
        "leaf_l": {"rotate": [[0, 0], [0.8, -20], [1.8, 0]]},
        "leaf_r": {"rotate": [[0, 0], [0.8, 20], [1.8, 0]]}}}
    # charge: crouches low with jaws agape, then lunges forward and snaps shut
    A["atk_charge"] = {"duration": 1.6, "bones": {
        "stem": {"scale": [[0, 1, 1], [0.5, 1.08, 0.82], [1.1, 1.1, 0.8], [1.2, 0.95, 1.1], [1.6, 1, 1]],
                 "rotate": [[0, 0], [0.5, 8], [1.1, 10], [1.2, -14], [1.6, 0]]},
        "neck": {"rotate": [[0, 0], [0.5, 18], [1.1, 22], [1.2, -30], [1.6, 0]]},
        "jaw_top": {"rotate": [[0, 0], [0.5, 38], [1.1, 40], [1.25, 0], [1.6, 0]]},
        "jaw_bottom": {"rotate": [[0, 0], [0.5, -28], [1.1, -30], [1.25, 0], [1.6, 0]]},
        "leaf_l": {"rotate": [[0, 0], [0.5, -30], [1.1, -30], [1.6, 0]]},
        "leaf_r": {"rotate": [[0, 0], [0.5, 30], [1.1, 30], [1.6, 0]]},
        "roots": {"scale": [[0, 1, 1], [1.1, 1.2, 0.85], [1.2, 1, 1], [1.6, 1, 1]]}}}
    # death: jaw goes slack, head droops, the plant wilts and sinks
    A["death"] = {"duration": 2.0, "bones": {
        "neck": {"rotate": [[0, 0], [0.3, 15], [1.2, -55], [2.0, -62]]},
        "stem": {"rotate": [[0, 0], [1.2, -20], [2.0, -25]], "scale": [[0, 1, 1], [2.0, 1, 0.75]]},
        "jaw_top": {"rotate": [[0, 0], [0.3, 30], [1.2, 6], [2.0, 4]]},
        "jaw_bottom": {"rotate": [[0, 0], [0.3, -30], [1.2, -14], [2.0, -12]]},
        "leaf_l": {"rotate": [[0, 0], [1.2, 60], [2.0, 70]]},
        "leaf_r": {"rotate": [[0, 0], [1.2, -60], [2.0, -70]]},
        "roots": {"scale": [[0, 1, 1], [2.0, 1.1, 0.8]]}}}
    return {"bones": bones, "slots": slots, "animations": A}


def compose():
    """The set-up pose flattened for previews (approximate, no rotations)."""
    S = 60.0
    fx, fy = 150, 250

    def place(name, vbw, vbh, cx, cy, w, h, txt):
        inner = txt[txt.index(">") + 1: txt.rindex("</svg>")]
        return g(inner, "translate(%s,%s) scale(%s,%s)" % (f(fx + cx * S - w * S / 2), f(fy - cy * S - h * S / 2), f(w * S / vbw), f(h * S / vbh)))
    b = place("leaf_l", 128, 64, -0.1 - 0.75, 0.45 + 0.35, 1.6, 0.8, leaf(True))
    b += place("stem", 48, 128, 0, 0.45 + 0.7, 0.55, 1.5, stem())
    b += place("roots", 160, 64, 0, 0.25, 2.4, 0.96, roots())
    b += place("leaf_r", 128, 64, 0.1 + 0.75, 0.45 + 0.55, 1.6, 0.8, leaf(False))
    hx, hy = -0.2 - 0.8, 0.45 + 1.35 + 0.3
    b += place("jb", 160, 80, hx + 0.95, hy + 0.05 - 0.38, 2.1, 1.05, jaw_bottom())
    b += place("jt", 160, 100, hx + 1.0, hy + 0.1 + 0.5, 2.2, 1.375, jaw_top())
    return svg(300, 270, b)


# ------------------------------------------------------------------ boss bullets
def warn_circle(i, r=30):
    return svg(64, 64, warn_body(i, r))


def warn_body(i, r=30):
    op = (0.35, 0.5)[i]
    b = circle(32, 32, r, fill="#FF3344", op=op * 0.7)
    b += circle(32, 32, r - 1.5, stroke="#FF7788", sw=3, op=0.9)
    b += circle(32, 32, r * 0.6, stroke="#FF7788", sw=2, op=0.6)
    return b


def fog(i):
    b = ""
    for k in range(9):
        a = math.radians(k * 40 + i * 13)
        # Puffs stay inside the 64-unit box: a clipped puff shows the square's edge.
        d = 14 + (k % 3) * 3
        b += circle(32 + math.cos(a) * d, 32 + math.sin(a) * d, 8 + (k + i) % 3 * 2, fill=("#6A4A7C", "#7FA040", "#5B3F6E")[k % 3], op=0.5)
    b += circle(32, 32, 18, fill="#8CE03A", op=0.25)
    for k in range(4):
        a = math.radians(k * 90 + i * 30)
        b += circle(32 + math.cos(a) * 12, 32 + math.sin(a) * 12, 2.5, fill="#D8FF9A", op=0.8)
    return svg(64, 64, b)


def summon_warn(i):
    b = warn_body(i, 28)
    for k in range(5):
        b += g(ellipse(32, 22, 4, 8, fill="#FF7788", op=0.8), "rotate(%s 32 32)" % (k * 72))
    b += circle(32, 32, 5, fill="#FFFFFF", op=0.7)
    return svg(64, 64, b)


def venom_blob(i):
    b = circle(32, 32, 22, fill=VENOM, op=0.18)
    b += blob(32, 32 + i, 16, 15 - i, VENOM, "#6E6A1E", "#F0F5B0", O, 3)
    b += circle(26, 36, 3, fill="#6E6A1E") + circle(38, 28, 2, fill="#6E6A1E")
    b += path("M30,14 Q32,6 36,10", fill=VENOM, stroke=O, sw=2)
    return svg(64, 64, b)


def venom_puddle(i):
    b = ellipse(32, 34, 30, 20, fill=VENOM, op=0.2)
    b += path("M6,34 Q4,20 20,18 Q30,10 42,16 Q60,16 58,32 Q62,46 44,48 Q32,54 20,48 Q4,46 6,34 Z", fill="#6E6A1E", stroke=O, sw=2.5, op=0.95)
    b += path("M10,33 Q10,22 22,22 Q32,16 42,20 Q54,22 52,32 Q54,42 42,43 Q30,48 20,43 Q10,42 10,33 Z", fill=VENOM, op=0.95)
    for k, (x, y) in enumerate(((22, 30), (38, 26), (44, 38), (28, 40))):
        b += circle(x, y - (i + k) % 3, 2 + (i + k) % 2 * 1.5, fill="#F0F5B0", op=0.9)
    return svg(64, 64, b)


def vine(i):
    h = (0.3, 0.65, 1.0, 0.92)[i]
    b = ellipse(32, 58, 20, 5, fill="#1A0F20", op=0.35)
    b += path("M10,60 L22,40 L54,60 Z", fill=BS, stroke=O, sw=2.5)
    top = 60 - 52 * h
    b += path("M22,60 Q18,%s 32,%s Q46,%s 42,60 Z" % (f(60 - 30 * h), f(top), f(60 - 30 * h)), fill=B, stroke=O, sw=3)
    b += path("M28,56 Q26,%s 32,%s" % (f(60 - 28 * h), f(top + 6)), stroke=BH, sw=2.5)
    for k in range(3):
        y = 60 - (15 + k * 14) * h
        b += poly([(36, y), (48, y - 6), (38, y + 4)], fill=RED, stroke=O, sw=1.5)
        b += poly([(28, y - 4), (16, y - 10), (26, y)], fill=RED, stroke=O, sw=1.5)
    return svg(64, 64, b)


def vine_warn():
    b = rect(0, 8, 256, 48, 24, fill="#FF3344", op=0.3)
    b += rect(2, 10, 252, 44, 22, stroke="#FF7788", sw=3, op=0.9)
    for x in range(30, 250, 40):
        b += path("M%s,20 L%s,32 L%s,44" % (x, x + 14, x), stroke="#FF7788", sw=5, op=0.8)
    return svg(256, 64, b)


def build():
    save_sprite("boss/roots", roots())
    save_sprite("boss/stem", stem())
    save_sprite("boss/leaf_l", leaf(True))
    save_sprite("boss/leaf_r", leaf(False))
    save_sprite("boss/jaw_top", jaw_top())
    save_sprite("boss/jaw_bottom", jaw_bottom())
    save_sprite("boss/mouth", mouth())
    save_sprite("boss/full", compose())
    save_json("rigs", "boss_0", rig())
    for i in range(2):
        save_sprite("boss/warn_%d" % i, warn_circle(i))
        save_sprite("boss/summon_warn_%d" % i, summon_warn(i))
        save_sprite("boss/venom_blob_%d" % i, venom_blob(i))
    for i in range(3):
        save_sprite("boss/fog_%d" % i, fog(i))
        save_sprite("boss/venom_puddle_%d" % i, venom_puddle(i))
    for i in range(4):
        save_sprite("boss/vine_%d" % i, vine(i))
    save_sprite("boss/vine_warn", vine_warn())
    warn = ["boss/warn_0", "boss/warn_1"]
    save_json("anims", "Boss_Bullet_Fog", {"default": "warn", "states": {
        "warn": anim_state(warn, 6, True, size=[4, 4]),
        "fog": anim_state(["boss/fog_%d" % i for i in range(3)], 8, True, size=[4.4, 4.4])}})
    save_json("anims", "Boss_Bullet_Summon", {"default": "warn", "states": {
        "warn": anim_state(["boss/summon_warn_0", "boss/summon_warn_1"], 6, True, size=[1.2, 1.2])}})
    save_json("anims", "Boss_Bullet_Venom", {"default": "blob", "states": {
        "blob": anim_state(["boss/venom_blob_0", "boss/venom_blob_1"], 8, True, size=[0.7, 0.7]),
        "warn": anim_state(warn, 6, True, size=[1.6, 1.6]),
        "puddle": anim_state(["boss/venom_puddle_%d" % i for i in range(3)], 6, True, size=[1.8, 1.8])}})
    save_json("anims", "Boss_Bullet_vien", {"default": "grow", "states": {
        "grow": anim_state(["boss/vine_%d" % i for i in range(4)], 12, False, size=[1.0, 1.0])}})
    save_json("anims", "Boss_Warning", {"default": "vine_warn", "states": {
        "vine_warn": anim_state(["boss/vine_warn"], 1, True, size=[9.0, 1.0])}})


if __name__ == "__main__":
    build()
