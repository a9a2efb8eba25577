from lib import *
from plants import *
import math

WEAPONS = {  # config id -> (plant, description)
    0: ("cactus", "cactus (Knife) weapon icon"),
    1: ("leafcross", "leafy wooden cross (Whip) weapon icon"),
    2: ("mushroom", "red spotted mushroom (Track) weapon icon"),
    3: ("tomato", "tomato (HolyWater) weapon icon"),
    4: ("pepper", "red chili pepper (FireBall) weapon icon"),
    5: ("walnut", "walnut (Bible) weapon icon"),
    6: ("sugarcane", "sugarcane stalk (Cross) weapon icon"),
    7: ("chomper", "purple chomper flower (Lightning) weapon icon"),
    8: ("durian", "spiky durian (Garlic) weapon icon"),
    9: ("carambola", "star fruit carambola (Laser) weapon icon"),
    10: ("dove", "peace dove with olive twig (PeaceW) weapon icon"),
    11: ("peas", "open pea pod (Bone) weapon icon"),
    12: ("watermelon", "striped watermelon (Axe) weapon icon"),
}
EVOLVED = {100: "cactus", 103: "tomato", 104: "pepper", 107: "chomper", 112: "watermelon"}


def evo_backdrop(s):
    out = [glow(s, 64, 64, 64, GOLD, 5, 0.13)]
    out.append(rays(64, 64, 64, 12, 14, GOLD_L, 0.55, rot=-90))
    out.append(circle(64, 64, 54, s.rg("#fff6c0", "#f0a020", cx="40%", cy="35%", r="70%", stops=[(0, "#fff6c0", 0.95), (1, "#ff9a1a", 0.85)])))
    out.append(circle(64, 64, 54, "none", OUT, 9.5))
    out.append(circle(64, 64, 54, "none", s.lg(GOLD_L, GOLD_D), 5))
    out.append(circle(64, 64, 46, "none", "#ffffff", 2.5, 'opacity="0.5"'))
    return out


def weapon_icons():
    for wid, (pl, desc) in WEAPONS.items():
        s = Svg(128, 128)
        s.add(shadow(64, 118, 34, 6, 0.18))
        s.add(*PLANTS[pl](s))
        save("weapon/weapon/%d" % wid, s, desc)
    for wid, pl in EVOLVED.items():
        s = Svg(128, 128)
        s.add(*evo_backdrop(s))
        if pl in ("pepper", "tomato"):
            s.add(*flames(s, 64, 60, 50, 5, hot=(pl == "pepper")))
            s.add(g(PLANTS[pl](s, True), "translate(64 74) scale(0.84) translate(-64 -64)"))
        elif pl == "cactus":
            s.add(g(cactus_ball(s), "translate(64 66) scale(0.92) translate(-64 -64)"))
        else:
            s.add(g(PLANTS[pl](s, True), "translate(64 68) scale(0.94) translate(-64 -64)"))
        if pl == "watermelon":
            s.add(*tube("M18,58 C20,34 40,18 62,16", 5, "#ffffff", 3))
            s.add(*tube("M110,74 C108,98 88,114 66,116", 5, "#ffffff", 3))
            s.add(*tube("M10,84 C14,96 20,104 30,110", 4, "#ffffff", 3))
        s.add(sparkle(20, 22, 10), sparkle(108, 24, 7), sparkle(110, 104, 9, GOLD_L))
        save("weapon/weapon/%d" % wid, s, "evolved %s weapon icon: gold rim medallion, glow and burst" % pl)


# ---- passive items ----
def p_heart(s):
    return [path("M64,112 C30,88 12,66 14,44 C16,24 38,14 52,24 C58,28 62,34 64,38 C66,34 70,28 76,24 C90,14 112,24 114,44 C116,66 98,88 64,112 Z",
                 s.rg("#ff9a8a", RED_D, cx="35%", cy="30%", r="80%"), OUT, SW),
            gloss(38, 40, 9, 14, 0.6, -40), circle(30, 56, 3.5, "#ffffff", extra='opacity="0.6"')]


def p_mask(s):
    f = s.lg("#b77ae0", "#5e2a90")
    return [path("M10,48 C30,36 50,40 64,48 C78,40 98,36 118,48 C120,72 104,92 84,90 C74,88 68,80 64,74 C60,80 54,88 44,90 C24,92 8,72 10,48 Z",
                 f, OUT, SW),
            ellipse(40, 62, 12, 8, "#2a1030", OUT, 2.5), ellipse(88, 62, 12, 8, "#2a1030", OUT, 2.5),
            path("M10,48 C30,36 50,40 64,48 C78,40 98,36 118,48", "none", GOLD, 4, 'stroke-linecap="round"'),
            path("M64,48 C68,34 80,24 92,22", "none", GOLD, 4, 'stroke-linecap="round"'),
            circle(94, 21, 5, GOLD, OUT, 2.5), gloss(28, 52, 5, 8, 0.4)]


def p_magnifier(s):
    return tube("M82,82 L112,112", 14, "#9a5a2a") + [
        circle(54, 54, 38, s.rg("#e8f8ff", "#7ac8f0", cx="35%", cy="30%", r="75%", stops=[(0, "#ffffff", 0.95), (1, SKY, 0.85)]), OUT, SW),
        circle(54, 54, 38, "none", s.lg(GOLD_L, GOLD_D), 7), circle(54, 54, 42, "none", OUT, 3), circle(54, 54, 33, "none", OUT, 2.5),
        path("M34,46 C36,36 44,30 54,28", "none", "#ffffff", 6, 'stroke-linecap="round" opacity="0.9"')]


def p_spring(s):
    out = [ellipse(64, 112, 34, 9, "#7a8a9a", OUT, SW)]
    d = "M34,104 L94,96 L34,86 L94,76 L34,66 L94,56 L34,46 L94,38"
    out += [path(d, "none", OUT, 11 + 2 * SW), path(d, "none", "#b8c8d8", 11), path(d, "none", "#ffffff", 3, 'opacity="0.6"')]
    out += [ellipse(64, 30, 36, 12, s.rg(GREEN_L, GREEN_D), OUT, SW), gloss(52, 27, 10, 4, 0.5, 0)]
    return out


def p_knapsack(s):
    b = s.rg("#d89a58", "#8a4e22", cx="35%", cy="30%", r="80%")
    return tube("M44,34 C44,12 84,12 84,34", 7, "#8a4e22") + [
        rect(22, 56, 16, 40, 6, "#a86a34", OUT, SW * 0.8), rect(90, 56, 16, 40, 6, "#a86a34", OUT, SW * 0.8),
        rect(30, 30, 68, 86, 18, b, OUT, SW),
        path("M30,58 C30,40 98,40 98,58 L98,66 C80,74 48,74 30,66 Z", s.lg("#7ac850", "#3f8f3a"), OUT, SW),
        rect(58, 62, 12, 14, 3, GOLD, OUT, 3),
        rect(42, 86, 44, 22, 8, "#b87a40", OUT, 3.5), gloss(42, 44, 6, 10, 0.4)]


def p_glove(s):
    r = s.rg("#ff8a78", RED_D, cx="35%", cy="30%", r="80%")
    return [rect(34, 92, 52, 26, 8, CREAM, OUT, SW), path("M34,104 L86,104", "none", "#e0c890", 4),
            path("M30,92 C18,70 22,30 56,22 C86,16 106,32 106,58 C106,78 96,90 86,94 Z", r, OUT, SW),
            path("M30,60 C16,58 10,70 16,80 C22,88 34,86 38,78", r, OUT, SW),
            path("M52,50 C64,46 78,46 90,52", "none", RED_D, 4, 'stroke-linecap="round"'),
            gloss(48, 36, 9, 14, 0.5, -50)]


def p_oil(s):
    f = s.rg(GOLD_L, GOLD_D, cx="35%", cy="30%", r="80%")
    return flames(s, 101, 50, 34, 1) + [
        path("M14,74 C14,56 40,54 50,62", "none", OUT, 6 + 2 * SW, 'stroke-linecap="round"'),
        path("M14,74 C14,56 40,54 50,62", "none", GOLD_D, 6, 'stroke-linecap="round"'),
        path("M30,70 C30,98 98,98 104,70 C110,62 110,54 104,50 L92,56 C80,58 50,58 40,56 Z", f, OUT, SW),
        ellipse(62, 56, 24, 8, "#e09a1a", OUT, SW * 0.8), circle(62, 46, 6, GOLD, OUT, 3),
        rect(46, 88, 36, 12, 5, GOLD_D, OUT, SW * 0.8), gloss(46, 72, 10, 5, 0.55, 0)]


def p_dice(s):
    return [path("M64,14 L108,36 L108,88 L64,114 L20,88 L20,36 Z", "#ffffff", OUT, SW),
            path("M64,14 L108,36 L64,58 L20,36 Z", "#ffffff"),
            path("M20,36 L64,58 L64,114 L20,88 Z", "#e4e0ec"), path("M108,36 L64,58 L64,114 L108,88 Z", "#c8c0d8"),
            path("M64,14 L108,36 L108,88 L64,114 L20,88 L20,36 Z M20,36 L64,58 L108,36 M64,58 L64,114", "none", OUT, SW),
            ellipse(64, 36, 9, 5, RED), ellipse(34, 62, 5, 7, OUT), ellipse(50, 86, 5, 7, OUT),
            ellipse(78, 66, 5, 7, OUT), ellipse(94, 58, 5, 7, OUT), ellipse(78, 94, 5, 7, OUT), ellipse(94, 86, 5, 7, OUT)]


def p_ring(s):
    return [ellipse(64, 80, 38, 34, "none", OUT, 16 + 2 * SW), ellipse(64, 80, 38, 34, "none", s.lg(GOLD_L, GOLD_D), 16),
            path("M34,66 C40,54 52,48 64,47", "none", "#ffffff", 4, 'stroke-linecap="round" opacity="0.7"'),
            path("M44,40 L52,26 L76,26 L84,40 L64,60 Z", s.rg("#c8f0ff", SKY_D), OUT, SW),
            path("M44,40 L84,40 M52,26 L58,40 L64,60 M76,26 L70,40 L64,60", "none", "#ffffff", 2, 'opacity="0.6"'),
            sparkle(92, 22, 9)]


def p_necklace(s):
    d = "M64,14 C100,14 112,40 104,62 C98,78 80,86 64,88 C48,86 30,78 24,62 C16,40 28,14 64,14 Z"
    out = [path(d, "none", OUT, 10 + 2 * 3.5), path(d, "none", s.lg(GOLD_L, GOLD_D), 10)]
    for i in range(14):
        a = math.radians(i * 360 / 14)
        out.append(circle(64 + 42 * math.cos(a), 50 + 35 * math.sin(a), 2.2, "#fff8d0", extra='opacity="0.8"'))
    out += [circle(64, 86, 8, GOLD, OUT, 3.5),
            path("M64,90 C84,96 88,112 64,124 C40,112 44,96 64,90 Z", s.rg("#b8ff9a", GREEN_D), OUT, SW),
            path("M64,96 L64,118", "none", "#2f7a32", 2.5, 'opacity="0.7"'), gloss(57, 104, 4, 7, 0.7, -10)]
    return out


def p_armor(s):
    f = s.lg("#d8e8f8", "#6a88a8", vertical=False)
    return [path("M20,34 C34,30 44,22 50,16 C56,24 72,24 78,16 C84,22 94,30 108,34 L100,64 L96,104 C82,116 46,116 32,104 L28,64 Z",
                 f, OUT, SW),
            path("M50,16 C56,30 72,30 78,16", "none", OUT, 4),
            path("M64,36 L64,108", "none", GOLD, 5, 'stroke-linecap="round"'),
            path("M28,64 C44,70 84,70 100,64", "none", GOLD, 5, 'stroke-linecap="round"'),
            path(star_pts(64, 50, 10, 4, 5), GOLD, OUT, 2.5), gloss(40, 46, 6, 14, 0.5, -10)]


def p_shoes(s):
    w = s.rg("#ffffff", "#c8d8e8")
    return [path("M60,50 C72,30 96,18 120,20 C112,28 112,32 118,34 C106,40 104,44 110,48 C96,54 82,56 70,60 Z", w, OUT, SW * 0.8),
            path("M30,22 L60,22 L62,70 C80,74 100,80 104,96 L104,106 L22,106 C20,80 26,50 30,22 Z",
                 s.rg("#6fd0f0", SKY_D, cx="35%", cy="30%", r="80%"), OUT, SW),
            rect(18, 100, 92, 14, 6, "#8a5528", OUT, SW), path("M30,36 L58,36", "none", "#ffffff", 5, 'stroke-linecap="round" opacity="0.5"'),
            path("M36,60 L54,60", "none", GOLD, 5, 'stroke-linecap="round"')]


def p_book(s):
    return [path("M20,28 C20,22 24,18 30,18 L104,18 L104,104 L30,104 C24,104 20,108 20,114 Z", s.lg("#7ad050", GREEN_D, vertical=False), OUT, SW),
            path("M20,114 C20,108 24,104 30,104 L104,104 L104,116 L30,116 C24,116 20,118 20,114 Z", CREAM, OUT, SW * 0.8),
            path("M30,18 L30,104", "none", "#2f6a2a", 4),
            path(star_pts(66, 58, 26, 11, 5), s.rg(GOLD_L, GOLD_D), OUT, SW * 0.8),
            gloss(44, 34, 5, 10, 0.4, 0)]


def coinbag(s):
    return [path("M44,34 C26,50 16,80 24,100 C30,116 98,116 104,100 C112,80 102,50 84,34 Z", s.rg("#e8c07a", "#9a6a30"), OUT, SW),
            path("M44,34 C36,22 44,14 52,20 C58,10 70,10 76,20 C84,14 92,22 84,34 Z", "#c8944a", OUT, SW * 0.8),
            path("M42,36 C56,42 72,42 86,36", "none", RED, 6, 'stroke-linecap="round"'),
            circle(64, 78, 20, s.rg(GOLD_L, GOLD_D), OUT, SW * 0.8), circle(64, 78, 13, "none", "#c98a10", 3),
            path(star_pts(64, 78, 9, 4), "#e0a010", "#c98a10", 1.5),
            gloss(40, 62, 6, 12, 0.4, -20)]


PASSIVES = [
    (p_heart, "Love: red heart (max HP)"), (p_mask, "Mask: purple eye mask (cooldown)"),
    (p_magnifier, "Magnifier: magnifying glass (attack range)"), (p_spring, "Spring: coil spring (projectile speed)"),
    (p_knapsack, "Knapsack: backpack (pickup range)"), (p_glove, "Glove: red boxing glove (power)"),
    (p_oil, "IndiaOil: golden oil lamp (duration)"), (p_dice, "Dice: white die (luck)"),
    (p_ring, "Ring: gold ring with blue gem (extra projectile)"), (p_necklace, "Necklace: gold chain with leaf gem (regeneration)"),
    (p_armor, "Armor: steel chest plate (armor)"), (p_shoes, "FlyingShoes: winged boot (move speed)"),
    (p_book, "BookOfExp: green book with star (experience)"), (coinbag, "gold bonus: coin sack (talent-only icon 13)"),
]

TALENT_ICON = [5, 9, 0, 10, 2, 3, 1, 6, 8, 11, 4, 7, 12, 13]
TALENT_NAMES = ["Power", "Resilience", "MaxHP", "Armor", "BallisticRangeRate", "BulletSpeedRate", "CoolDown", "BulletLifeRate",
                "ExtraBulletCount", "MoveSpeedRate", "PickRange", "Lucky", "ExpRate", "GoldRate"]


def passive_icons():
    for i, (fn, desc) in enumerate(PASSIVES):
        s = Svg(128, 128)
        s.add(*fn(s))
        save("weapon/passiveWeapon/%d" % i, s, desc)


def attr_icons():
    """pause/k: the attribute rows use the same picture as the talent of that row, on a small round plate."""
    for k in range(14):
        fn, desc = PASSIVES[TALENT_ICON[k]]
        s = Svg(128, 128)
        s.add(circle(64, 64, 60, s.rg(CREAM, CREAM_D, cx="40%", cy="35%", r="70%"), OUT, 5))
        s.add(g(fn(s), "translate(64 64) scale(0.78) translate(-64 -64)"))
        save("pause/%d" % k, s, "attribute row %d (%s): %s on a cream plate" % (k, TALENT_NAMES[k], desc.split(":")[1].strip()))
        s = Svg(128, 128)
        s.add(rect(6, 6, 116, 116, 28, s.lg("#fff8e4", "#f4d890"), OUT, 5.5))
        s.add(rect(13, 13, 102, 102, 22, "none", "#ffffff", 3, 'opacity="0.7"'))
        s.add(g(fn(s), "translate(64 64) scale(0.74) translate(-64 -64)"))
        save("talent/%d" % k, s, "talent %d (%s) button icon: rounded tile with the %s" % (k, TALENT_NAMES[k], desc.split(":")[1].strip()))


def option_icons():
    s = Svg(128, 128)
    s.add(path("M30,96 C18,108 10,100 16,92 C8,88 14,78 24,84 L44,66 Z", CREAM, OUT, SW))
    s.add(path("M40,70 C30,50 44,20 74,16 C102,12 118,34 112,60 C106,86 76,96 56,86 Z", s.rg("#f8b060", "#b05a1a", cx="40%", cy="30%", r="80%"), OUT, SW))
    s.add(gloss(70, 32, 12, 7, 0.55, -10), path("M82,50 C90,56 94,64 92,72", "none", "#ffe0a0", 4, 'stroke-linecap="round" opacity="0.8"'))
    s.add(circle(96, 96, 20, "#ffffff", OUT, 4), path("M96,86 L96,106 M86,96 L106,96", "none", "#4cc04a", 7, 'stroke-linecap="round"'))
    save("weapon/1", s, "food / med-kit option icon: roast chicken leg with a green plus badge")
    s = Svg(128, 128)
    for (x, y) in [(40, 96), (88, 96), (64, 100)]:
        s.add(ellipse(x, y, 26, 10, GOLD_D, OUT, SW * 0.8), ellipse(x, y - 6, 26, 10, GOLD_D, OUT, SW * 0.8))
    s.add(ellipse(64, 86, 26, 10, GOLD_D, OUT, SW * 0.8))
    s.add(circle(64, 52, 34, s.rg(GOLD_L, GOLD_D), OUT, SW), circle(64, 52, 24, "none", "#c98a10", 4),
          path(star_pts(64, 52, 16, 7.2), "#e0a010", "#c98a10", 2),
          gloss(50, 38, 6, 11, 0.6), sparkle(104, 26, 9))
    save("weapon/2", s, "gold icon (sprite for gold rewards / purse option): big coin over a coin pile")


if __name__ == "__main__":
    weapon_icons()
    passive_icons()
    attr_icons()
    option_icons()
