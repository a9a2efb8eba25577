from lib import *
from plants import tube, flames
import math

COLORS = {  # base, highlight, shade
    "green": ("#5bbf4e", "#86db6e", "#3d9440"),
    "yellow": ("#ffc21a", "#fff1a0", "#c9860a"),
    "red": ("#f2492f", "#ff8a70", "#b8281a"),
    "blue": ("#3fa9ff", "#bfe8ff", "#1e6fd0"),
    "grey": ("#a8a4b0", "#d0ccd8", "#77737f"),
    "purple": ("#b65bd9", "#e0a8f4", "#7a3098"),
}
LW = 4  # outline for 96-high pieces


def slab(s, x, y, w, h, r, base, hi, sh, lip=7, lw=LW, glossy=True):
    """rounded block with a darker bottom lip and a top gloss band; corners stay inside r (9-slice safe)."""
    out = [rect(x, y, w, h, r, sh, OUT, lw)]
    out.append(rect(x + lw / 2, y + lw / 2, w - lw, h - lw - lip, r - lw / 2, s.lgu(0, y, 0, y + h, [(0, hi, 1), (0.5, base, 1), (1, base, 1)])))
    if glossy:
        out.append(rect(x + r * 0.6, y + lw / 2 + 4, w - 1.2 * r, max(6, (h - lip) * 0.22), (h - lip) * 0.11, "#ffffff", extra='opacity="0.35"'))
    return out


def buttons():
    for name, (b, hi, sh) in COLORS.items():
        if name == "purple":
            continue
        s = Svg(240, 96)
        s.add(*slab(s, 2, 2, 236, 92, 30, b, hi, sh, lip=9))
        desc = "disabled button (grey)" if name == "grey" else "%s wide button" % name
        save("ui/btn_%s" % name, s, desc + "; 240x96, 9-slice insets 34 px; the game draws the label")
    # round buttons
    def roundbtn(name, col, inner, desc):
        b, hi, sh = COLORS[col]
        s = Svg(96, 96)
        s.add(circle(48, 49, 44, sh, OUT, LW))
        s.add(circle(48, 45, 40, s.lgu(0, 5, 0, 85, [(0, hi, 1), (0.55, b, 1), (1, b, 1)])))
        s.add(ellipse(38, 24, 18, 8, "#ffffff", extra='opacity="0.35" transform="rotate(-20 38 24)"'))
        s.add(*inner)
        save("ui/" + name, s, desc)
    W = "#ffffff"
    roundbtn("btn_round", "yellow", [], "plain round yellow button 96x96 (put an icon on it)")
    roundbtn("btn_round_green", "green", [], "plain round green button 96x96")
    roundbtn("btn_round_blue", "blue", [], "plain round blue button 96x96")
    roundbtn("btn_close", "red", tube("M34,31 L62,59 M62,31 L34,59", 9, W, 3.5), "round red close button with a white X mark")
    roundbtn("btn_back", "green", [path("M26,45 L46,25 L46,36 L70,36 L70,54 L46,54 L46,65 Z", W, OUT, 3.5)], "round green back button, white left arrow")
    roundbtn("btn_pause", "blue", [rect(32, 26, 12, 38, 4, W, OUT, 3.5), rect(52, 26, 12, 38, 4, W, OUT, 3.5)], "round blue pause button (two bars)")
    roundbtn("btn_play", "green", [path("M38,26 L66,45 L38,64 Z", W, OUT, 3.5, 'stroke-linejoin="round"')], "round green play/continue button")
    roundbtn("btn_home", "yellow", [path("M24,46 L48,24 L72,46 L64,46 L64,66 L32,66 L32,46 Z", W, OUT, 3.5), rect(43, 50, 10, 16, 2, COLORS["yellow"][2])],
             "round yellow home/exit button (house)")
    roundbtn("btn_plus", "green", tube("M48,28 L48,62 M31,45 L65,45", 9, W, 3.5), "round green plus button (add gold etc.)")


def panels():
    s = Svg(96, 96)
    s.add(rect(2, 2, 92, 92, 24, CREAM_D, OUT, LW))
    s.add(rect(4, 4, 88, 82, 22, s.lgu(0, 4, 0, 34, [(0, CREAM_L, 1), (1, CREAM, 1)])))
    s.add(rect(9, 9, 78, 72, 17, "none", "#ffffff", 2.5, 'opacity="0.6"'))
    save("ui/panel", s, "cream panel, 96x96, 9-slice insets 32 px (corners radius 24)")
    s = Svg(96, 96)
    s.add(rect(2, 2, 92, 92, 24, "#3a2a4a", OUT, LW))
    s.add(rect(4, 4, 88, 82, 22, s.lgu(0, 4, 0, 34, [(0, "#7a5c8e", 1), (1, DARKP, 1)])))
    s.add(rect(9, 9, 78, 72, 17, "none", "#9479a6", 2.5, 'opacity="0.7"'))
    save("ui/panel_dark", s, "dark plum panel, 96x96, 9-slice insets 32 px")
    s = Svg(96, 96)
    s.add(rect(2, 2, 92, 92, 24, "#f4d8a0", OUT, LW))
    s.add(rect(12, 12, 72, 72, 14, "#e9c48e", extra='opacity="0.55"'))
    s.add(rect(13, 15, 70, 69, 13, "#fff0d0"))
    save("ui/panel_inset", s, "inner cream well (lighter box to set into a panel), 9-slice insets 32 px")
    s = Svg(288, 96)
    b, hi, sh = COLORS["green"]
    s.add(*slab(s, 2, 2, 284, 92, 30, b, hi, sh, lip=9))
    s.add(rect(14, 12, 260, 66, 22, "none", "#ffffff", 2.5, 'opacity="0.35"'))
    save("ui/panel_header", s, "green header bar for panel titles, 288x96, 9-slice insets 36 px; the game draws the title")
    s = Svg(400, 120)
    s.add(path("M20,30 L60,30 L60,104 L40,92 L20,104 L30,67 Z", COLORS["red"][2], OUT, LW))
    s.add(path("M380,30 L340,30 L340,104 L360,92 L380,104 L370,67 Z", COLORS["red"][2], OUT, LW))
    s.add(*slab(s, 44, 8, 312, 90, 20, COLORS["red"][0], COLORS["red"][1], COLORS["red"][2], lip=9))
    save("ui/ribbon", s, "red title ribbon with tails, 400x120 (screen titles); the game draws the title")
    s = Svg(16, 16)
    s.add('<rect x="0" y="0" width="16" height="16" fill="#000000" opacity="0.6"/>')
    save("ui/dim", s, "black 60% overlay square; stretch over the screen behind popups")
    s = Svg(64, 64)
    s.add(rect(0, 0, 64, 64, 32, "#1a1420", extra='opacity="0.72"'))
    save("ui/toast_bg", s, "dark translucent pill for floating texts/toasts, 9-slice insets 30 px")
    s = Svg(1080, 1920)
    st = [(0, "#c8101c", 0.55), (1, "#ff2030", 0)]
    s.add('<rect x="0" y="0" width="300" height="1920" fill="%s"/>' % s.lgu(0, 0, 300, 0, st))
    s.add('<rect x="780" y="0" width="300" height="1920" fill="%s"/>' % s.lgu(1080, 0, 780, 0, st))
    s.add('<rect x="0" y="0" width="1080" height="420" fill="%s"/>' % s.lgu(0, 0, 0, 420, st))
    s.add('<rect x="0" y="1500" width="1080" height="420" fill="%s"/>' % s.lgu(0, 1920, 0, 1500, st))
    save("ui/screen_damage", s, "low-health red screen-edge tint, 1080x1920, transparent centre")


def badges():
    s = Svg(48, 48)
    s.add(circle(24, 24, 19, RED, "#ffffff", 5), circle(24, 24, 22, "none", OUT, 2.5), ellipse(19, 17, 6, 4, "#ffffff", extra='opacity="0.6"'))
    save("ui/reddot", s, "red notification dot with white ring, 48x48")
    s = Svg(128, 64)
    s.add(path("M8,8 L110,8 L122,32 L110,56 L8,56 Z", s.lg("#ff8a70", "#d0201a"), OUT, 4, 'stroke-linejoin="round"'))
    s.add(circle(18, 32, 5, "#ffffff", OUT, 2.5), rect(30, 14, 70, 8, 4, "#ffffff", extra='opacity="0.3"'))
    save("ui/badge_new", s, "red tag badge (level-up option 'new' title), 128x64; game draws the word")
    s = Svg(128, 64)
    s.add(path("M8,8 L110,8 L122,32 L110,56 L8,56 Z", s.lg(GOLD_L, GOLD_D), OUT, 4, 'stroke-linejoin="round"'))
    s.add(path(star_pts(20, 32, 9, 4), "#ffffff", OUT, 2), rect(34, 14, 66, 8, 4, "#ffffff", extra='opacity="0.4"'))
    save("ui/badge_recommend", s, "gold tag badge with star ('recommended' marker), 128x64")
    s = Svg(64, 64)
    s.add(path(star_pts(32, 32, 29, 21, 12, -90), s.rg(GOLD_L, GOLD_D), OUT, 3.5))
    s.add(circle(32, 32, 16, "none", "#ffffff", 2.5, 'opacity="0.7"'))
    save("ui/badge_burst", s, "gold starburst badge (max / level number / 'all' mark), 64x64")
    s = Svg(64, 64)
    s.add(circle(32, 32, 27, s.rg("#bfe8ff", SKY_D), OUT, 4), ellipse(24, 22, 9, 5, "#ffffff", extra='opacity="0.5"'))
    save("ui/badge_level", s, "blue round badge for level numbers, 64x64")
    for n, (c0, c1) in {"blue": ("#bfe8ff", "#1e6fd0"), "green": ("#b8ffcf", "#179145"), "red": ("#ffc2cc", "#c21838"), "gold": (GOLD_L, GOLD_D)}.items():
        s = Svg(48, 48)
        s.add(path("M24,4 L42,16 L42,32 L24,44 L6,32 L6,16 Z", s.rg(c0, c1), OUT, 3), path("M14,18 L24,11 L28,14 L16,22 Z", "#ffffff", extra='opacity="0.6"'))
        save("ui/rarity_%s" % n, s, "%s rarity gem badge, 48x48" % n)


def bars():
    s = Svg(256, 40)
    s.add(rect(2, 2, 252, 36, 18, "#2b2233", OUT, 3), rect(6, 6, 244, 28, 14, "#4a3a58"), rect(6, 6, 244, 8, 4, "#1a1420", extra='opacity="0.5"'))
    save("ui/bar_bg", s, "bar track (dark, outlined), 256x40, 9-slice insets 20 px; fills go 6 px inside")
    fills = {
        "bar_exp": ("#b8fff0", "#2fd0b8", "#1a8aa8", "experience fill, blue-green"),
        "bar_hp": ("#ffb0a0", "#f2492f", "#a81a14", "health fill, red"),
        "bar_boss": ("#ff90b0", "#d7263d", "#6a1a50", "boss health fill, purple-red"),
        "bar_white": ("#ffffff", "#f4eef8", "#c8c0d0", "trailing white fill (boss bar damage trail)"),
        "bar_gold": (GOLD_L, GOLD, GOLD_D, "gold fill (progress)"),
        "bar_green": ("#c8ffb0", "#5bbf4e", "#2f7a32", "green fill (progress, invincibility)"),
    }
    for name, (a, b, c, desc) in fills.items():
        s = Svg(256, 28)
        s.add(rect(0, 0, 256, 28, 14, s.lgu(0, 0, 0, 28, [(0, a, 1), (0.45, b, 1), (1, c, 1)])))
        s.add(rect(10, 4, 236, 6, 3, "#ffffff", extra='opacity="0.45"'))
        save("ui/" + name, s, desc + ", 256x28 capsule, no outline (sits 6 px inside bar_bg)")
    s = Svg(512, 56)
    s.add(rect(2, 2, 508, 52, 26, "#2b2233", OUT, 3))
    s.add(rect(8, 8, 496, 40, 20, s.lgu(0, 8, 0, 48, [(0, "#c8ffb0", 1), (0.45, "#5bbf4e", 1), (1, "#2f7a32", 1)])))
    st = " ".join("M%d,8 L%d,8 L%d,48 L%d,48 Z" % (x, x + 18, x - 2, x - 20) for x in range(20, 520, 40))
    s.add(path(st, "#ffffff", extra='opacity="0.18"'), rect(24, 12, 464, 8, 4, "#ffffff", extra='opacity="0.4"'))
    save("ui/bar_loading", s, "loading-bar fill with diagonal stripes, 512x56 (own outline; put over bar_bg or alone)")
    # HUD exp bar frame
    s = Svg(1000, 48)
    s.add(rect(2, 2, 996, 44, 22, "#2b2233", OUT, 3), rect(6, 6, 988, 36, 18, "#3a2d48"))
    save("ui/bar_bg_wide", s, "wide HUD bar track 1000x48 (experience bar across the top)")


def toggles():
    s = Svg(160, 80)
    s.add(rect(3, 3, 154, 74, 37, COLORS["green"][2], OUT, 4), rect(7, 7, 146, 62, 31, s.lg(COLORS["green"][1], COLORS["green"][0])))
    s.add(circle(118, 38, 28, s.rg("#ffffff", "#d8d0e0"), OUT, 4))
    s.add(path("M30,40 L42,52 L62,28", "none", "#ffffff", 8, 'stroke-linecap="round" stroke-linejoin="round"'))
    save("ui/toggle_on", s, "toggle switched on: green track, knob right, check mark; 160x80")
    s = Svg(160, 80)
    s.add(rect(3, 3, 154, 74, 37, "#77737f", OUT, 4), rect(7, 7, 146, 62, 31, s.lg("#d0ccd8", "#a8a4b0")))
    s.add(circle(42, 38, 28, s.rg("#ffffff", "#d8d0e0"), OUT, 4))
    save("ui/toggle_off", s, "toggle switched off: grey track, knob left; 160x80")
    s = Svg(96, 96)
    s.add(circle(48, 48, 38, "none", OUT, 14), circle(48, 48, 38, "none", RED, 8))
    s.add(path("M22,22 L74,74", "none", OUT, 14, 'stroke-linecap="round"'), path("M22,22 L74,74", "none", RED, 8, 'stroke-linecap="round"'))
    save("ui/toggle_offmark", s, "'off' mark: red no-entry slash circle, laid over a setting icon; 96x96")


def hand():
    s = Svg(96, 96)
    inner = [
        path("M40,36 C40,20 40,10 48,10 C56,10 56,20 56,36 L56,48 C60,42 70,44 70,52 C74,46 84,50 82,58 C86,56 92,60 90,68 "
             "C90,82 82,92 66,92 L52,92 C40,92 32,84 28,74 L20,58 C16,50 26,44 32,52 L40,62 Z", "#ffffff", OUT, 4),
        path("M56,50 L56,62 M70,54 L70,64 M82,60 L82,68", "none", OUT, 3),
        path("M44,16 C44,24 44,30 44,36", "none", "#d8d0e8", 4, 'stroke-linecap="round"'),
        rect(40, 84, 44, 10, 4, SKY, OUT, 3),
    ]
    s.add(g(inner, "rotate(-18 48 48)"))
    save("ui/hand", s, "white pointing hand (tutorial hint), fingertip at top-left area (~34,12); 96x96")


def chest_art(s, opened):
    wood = s.lg("#e3aa5c", "#8f5a22")
    out = [rect(16, 58, 96, 58, 10, wood, OUT, 5), rect(16, 76, 96, 10, 0, "#ffc21a", OUT, 4), rect(56, 58, 16, 58, 0, "#ffc21a", OUT, 4)]
    if opened:
        out += [path("M16,58 L24,20 L104,20 L112,58 Z", "#5a3a18", OUT, 5), ellipse(64, 56, 40, 10, GOLD_L),
                circle(48, 52, 10, GOLD, OUT, 3), circle(70, 48, 10, GOLD, OUT, 3), circle(84, 56, 8, GOLD, OUT, 3), sparkle(64, 30, 12), sparkle(98, 34, 7)]
    else:
        out += [path("M16,62 C16,30 28,24 64,24 C100,24 112,30 112,62 Z", wood, OUT, 5), path("M56,26 L72,26 L72,62 L56,62 Z", "#ffc21a", OUT, 4),
                rect(54, 58, 20, 22, 5, GOLD_L, OUT, 4), circle(64, 67, 3.5, OUT), ellipse(36, 36, 12, 5, "#ffffff", extra='opacity="0.35"')]
    return out


def icons():
    W = "#ffffff"
    s = Svg(96, 96)
    s.add(rect(6, 14, 84, 64, 16, s.lg(GOLD_L, GOLD_D), OUT, 4), rect(14, 22, 68, 48, 10, s.lg("#7ac8ff", SKY_D)))
    s.add(path("M40,32 L62,46 L40,60 Z", W, OUT, 3.5), rect(34, 80, 28, 8, 4, GOLD_D, OUT, 3), ellipse(30, 30, 10, 4, W, extra='opacity="0.5"'))
    save("ui/icon_video", s, "video/ad icon: play triangle in a rounded gold screen; 96x96")
    s = Svg(64, 64)
    s.add(circle(32, 33, 27, GOLD_RIM, OUT, 3.5), circle(32, 31, 24, s.rg(GOLD_L, GOLD_D)), circle(32, 31, 16, "none", "#c9860a", 3),
          path(star_pts(32, 31, 11, 5), "#e0a010", "#c9860a", 1.5), ellipse(23, 20, 6, 4, W, extra='opacity="0.7"'))
    save("ui/gold", s, "gold coin, 64x64 (gold counters, prices)")
    s = Svg(64, 64)
    s.add(path("M32,4 L54,24 L32,60 L10,24 Z", s.rg("#b8ffcf", "#179145"), OUT, 3.5), path("M10,24 L54,24 M22,24 L32,60 L42,24 M22,24 L32,4 L42,24", "none", "#ffffff", 2, 'opacity="0.5"'),
          path("M20,22 L30,12 L32,16 L24,24 Z", W, extra='opacity="0.8"'))
    save("ui/gem", s, "green gem, 64x64")
    s = Svg(64, 64)
    s.add(path("M32,58 C14,46 4,34 6,22 C8,10 22,6 32,16 C42,6 56,10 58,22 C60,34 50,46 32,58 Z", s.rg("#ff9a8a", RED_D), OUT, 3.5))
    s.add(*tube("M32,20 L32,42 M21,31 L43,31", 6, W, 2.5))
    save("ui/icon_heal", s, "heal icon: red heart with white plus; 64x64")
    s = Svg(64, 64)
    s.add(path("M20,30 L20,20 C20,8 44,8 44,20 L44,30", "none", OUT, 11), path("M20,30 L20,20 C20,8 44,8 44,20 L44,30", "none", "#a8a4b0", 5))
    s.add(rect(10, 28, 44, 32, 8, s.lg(GOLD_L, GOLD_D), OUT, 3.5), circle(32, 41, 5, OUT), rect(30, 42, 4, 10, 2, OUT))
    save("ui/lock", s, "gold padlock, 64x64")
    s = Svg(64, 64)
    s.add(*tube("M12,34 L26,48 L52,16", 9, "#5bbf4e", 3.5))
    s.add(path("M14,32 L26,44", "none", "#ffffff", 3, 'opacity="0.5" stroke-linecap="round"'))
    save("ui/check", s, "green check mark, 64x64")
    s = Svg(64, 64)
    s.add(path(star_pts(32, 34, 29, 13), s.rg(GOLD_L, GOLD_D), OUT, 3.5), ellipse(24, 24, 5, 3, W, extra='opacity="0.7"'))
    save("ui/star", s, "gold star, 64x64")
    s = Svg(64, 64)
    s.add(path(star_pts(32, 34, 29, 13), "#6a6478", OUT, 3.5))
    save("ui/star_empty", s, "empty (grey) star, 64x64")
    # chests
    for opened in (False, True):
        s = Svg(128, 128)
        if opened:
            s.add(glow(s, 64, 60, 56, GOLD, 4, 0.15), rays(64, 64, 64, 10, 12, GOLD_L, 0.5))
        s.add(*chest_art(s, opened))
        save("ui/chest_open" if opened else "ui/chest", s, "weapon chest %s, 128x128" % ("opened with gold glow" if opened else "closed"))
    # HUD icons
    s = Svg(64, 64)
    s.add(path("M32,6 C16,6 8,18 8,30 C8,40 14,44 16,46 L16,56 L48,56 L48,46 C50,44 56,40 56,30 C56,18 48,6 32,6 Z", "#ece7d8", OUT, 3.5))
    s.add(ellipse(22, 32, 7, 8, "#3a2236"), ellipse(42, 32, 7, 8, "#3a2236"), path("M32,38 L28,46 L36,46 Z", "#3a2236"),
          path("M24,50 L24,56 M32,50 L32,56 M40,50 L40,56", "none", OUT, 2.5), circle(24, 30, 2, "#f2f26b"), circle(44, 30, 2, "#f2f26b"))
    save("ui/icon_kill", s, "kill counter icon: skull, 64x64")
    s = Svg(64, 64)
    s.add(circle(32, 34, 25, s.rg("#ffffff", "#d8e8f0"), OUT, 4), rect(26, 2, 12, 8, 3, RED, OUT, 3))
    s.add(path("M32,34 L32,18 M32,34 L43,40", "none", OUT, 4.5, 'stroke-linecap="round"'), circle(32, 34, 3, RED))
    save("ui/icon_time", s, "run-time icon: stopwatch, 64x64")
    # settings icons
    s = Svg(96, 96)
    s.add(path("M34,22 L78,12 L78,66", "none", OUT, 10 + 7), path("M34,70 L34,22 L78,12 L78,62", "none", SKY, 10, 'stroke-linejoin="round"'))
    s.add(ellipse(26, 72, 14, 11, SKY, OUT, 3.5), ellipse(70, 64, 14, 11, SKY, OUT, 3.5), ellipse(22, 68, 4, 3, W, extra='opacity="0.6"'))
    save("ui/icon_music", s, "music setting icon: blue double note, 96x96")
    s = Svg(96, 96)
    s.add(path("M12,36 L30,36 L52,16 L52,80 L30,60 L12,60 Z", GOLD, OUT, 4))
    s.add(path("M62,34 C70,40 70,56 62,62 M70,24 C84,36 84,60 70,72", "none", OUT, 11), path("M62,34 C70,40 70,56 62,62 M70,24 C84,36 84,60 70,72", "none", SKY, 5))
    save("ui/icon_sound", s, "sound-effect setting icon: speaker with waves, 96x96")
    s = Svg(96, 96)
    s.add(path(star_pts(48, 48, 42, 22, 9, -90), s.rg(GOLD_L, "#f2492f"), OUT, 4), circle(48, 48, 12, "#ffffff", extra='opacity="0.7"'))
    save("ui/icon_damage", s, "floating damage numbers setting icon: hit burst, 96x96")
    # start-screen icons
    s = Svg(96, 96)
    teeth = []
    for i in range(8):
        a = math.radians(i * 45)
        teeth.append(rect(48 - 9, 6, 18, 20, 4, "#a8b8c8", OUT, 4, 'transform="rotate(%d 48 48)"' % (i * 45)))
    s.add(*teeth)
    s.add(circle(48, 48, 30, s.rg("#e8f0f8", "#6a88a8"), OUT, 4), circle(48, 48, 12, "#3a2d48", OUT, 3))
    save("ui/icon_setting", s, "settings icon: steel gear, 96x96")
    s = Svg(96, 96)
    s.add(path("M30,80 L66,80 L62,90 L34,90 Z", GOLD_D, OUT, 4))
    s.add(path("M48,80 L48,50", "none", OUT, 14), path("M48,80 L48,50", "none", GOLD, 8))
    s.add(path("M20,24 L76,24 C76,44 66,56 48,56 C30,56 20,44 20,24 Z", s.rg(GOLD_L, GOLD_D), OUT, 4))
    s.add(path("M20,30 C8,30 8,46 24,48 M76,30 C88,30 88,46 72,48", "none", OUT, 8), path("M20,30 C8,30 8,46 24,48 M76,30 C88,30 88,46 72,48", "none", GOLD, 4))
    s.add(path(star_pts(48, 38, 9, 4), "#ffffff"), ellipse(32, 32, 4, 8, W, extra='opacity="0.5"'))
    save("ui/icon_achievement", s, "achievements icon: gold trophy with star, 96x96")
    s = Svg(96, 96)
    s.add(rect(16, 14, 64, 76, 10, "#d8a060", OUT, 4), rect(24, 24, 48, 58, 4, CREAM_L, OUT, 3), rect(34, 8, 28, 14, 5, "#a8a4b0", OUT, 3.5))
    for y in (38, 54, 70):
        s.add(path("M30,%d L36,%d L44,%d" % (y, y + 5, y - 5), "none", "#5bbf4e", 4, 'stroke-linecap="round" stroke-linejoin="round"'),
              path("M50,%d L66,%d" % (y, y), "none", "#c8a880", 4, 'stroke-linecap="round"'))
    save("ui/icon_daily", s, "daily tasks icon: clipboard with green ticks, 96x96")
    s = Svg(96, 96)
    s.add(rect(10, 18, 76, 70, 12, CREAM_L, OUT, 4), path("M10,30 C10,22 16,18 22,18 L74,18 C80,18 86,22 86,30 L86,40 L10,40 Z", RED, OUT, 4))
    s.add(rect(26, 8, 8, 20, 4, "#a8a4b0", OUT, 3), rect(62, 8, 8, 20, 4, "#a8a4b0", OUT, 3))
    s.add(*tube("M30,64 L42,76 L66,50", 7, "#5bbf4e", 3))
    save("ui/icon_signin", s, "sign-in icon: calendar with check, 96x96")
    s = Svg(96, 96)
    s.add(path("M40,44 L56,44 L52,90 L44,90 Z", "#9a5a2a", OUT, 4))
    s.add(*flames(s, 48, 44, 44, 3, 0.32))
    s.add(rect(34, 40, 28, 10, 4, "#9aa3a8", OUT, 3.5))
    save("ui/icon_prop", s, "props page icon: torch, 96x96")
    s = Svg(96, 96)
    s.add(path("M48,88 L48,52", "none", OUT, 12), path("M48,88 L48,52", "none", "#3d9440", 6))
    s.add(path("M48,56 C28,58 14,44 14,26 C32,24 46,36 48,56 Z", s.rg(GREEN_L, GREEN_D), OUT, 4))
    s.add(path("M48,50 C52,28 68,14 86,16 C86,36 70,50 48,50 Z", s.rg(GREEN_L, GREEN_D), OUT, 4))
    s.add(path("M62,88 L62,70 L54,70 L70,54 L86,70 L78,70 L78,88 Z", GOLD, OUT, 3.5))
    save("ui/icon_talent", s, "talents icon: sprout with a gold up arrow, 96x96")
    s = Svg(96, 96)
    s.add(path("M48,22 C46,12 52,6 60,4", "none", OUT, 10), path("M48,22 C46,12 52,6 60,4", "none", GREEN_D, 5))
    s.add(ellipse(48, 56, 36, 34, s.rg("#ff9a7a", "#b8281a", stops=[(0, "#ff9a7a", 1), (0.45, "#f2492f", 1), (1, "#b8281a", 1)]), OUT, 4))
    s.add(path(star_pts(48, 24, 16, 6), GREEN, OUT, 3))
    s.add(ellipse(36, 56, 8, 10, "#ffffff", OUT, 2.5), ellipse(60, 56, 8, 10, "#ffffff", OUT, 2.5), circle(38, 58, 4, OUT), circle(62, 58, 4, OUT),
          circle(37, 56, 1.6, W), circle(61, 56, 1.6, W), path("M40,72 C44,78 52,78 56,72", "none", OUT, 3.5, 'stroke-linecap="round"'),
          ellipse(26, 70, 5, 3, "#ff9e8a"), ellipse(70, 70, 5, 3, "#ff9e8a"))
    save("ui/icon_role", s, "roles icon: smiling tomato-pepper head, 96x96")
    s = Svg(96, 96)
    s.add(path("M48,8 A40,40 0 0,1 88,48", "none", OUT, 14), path("M48,8 A40,40 0 0,1 88,48", "none", "#5bbf4e", 7))
    s.add(path("M48,88 A40,40 0 0,1 8,48", "none", OUT, 14), path("M48,88 A40,40 0 0,1 8,48", "none", "#5bbf4e", 7))
    s.add(path("M78,46 L96,46 L87,62 Z", "#5bbf4e", OUT, 3), path("M18,50 L0,50 L9,34 Z", "#5bbf4e", OUT, 3))
    s.add(path(star_pts(48, 48, 22, 10), s.rg(GOLD_L, GOLD_D), OUT, 3.5))
    save("ui/icon_evolve", s, "evolution/recipe list icon: green cycle arrows around a gold star, 96x96")
    s = Svg(96, 96)
    s.add(path("M20,44 A28,28 0 0,1 74,34", "none", OUT, 14), path("M20,44 A28,28 0 0,1 74,34", "none", "#ffffff", 7))
    s.add(path("M76,52 A28,28 0 0,1 22,62", "none", OUT, 14), path("M76,52 A28,28 0 0,1 22,62", "none", "#ffffff", 7))
    s.add(path("M62,30 L84,22 L82,44 Z", "#ffffff", OUT, 3), path("M34,66 L12,74 L14,52 Z", "#ffffff", OUT, 3))
    save("ui/icon_reroll", s, "re-roll (exchange) icon: white circular arrows, 96x96 (put on a button)")
    s = Svg(96, 96)
    s.add(circle(48, 48, 34, "none", OUT, 18), circle(48, 48, 34, "none", RED, 10))
    s.add(path("M24,24 L72,72", "none", OUT, 18, 'stroke-linecap="round"'), path("M24,24 L72,72", "none", RED, 10, 'stroke-linecap="round"'))
    save("ui/icon_banish", s, "banish icon: red ring with a slash (level-up: never offer this again), 96x96")
    s = Svg(96, 96)
    s.add(path("M14,20 L46,48 L14,76 Z", s.lg(GOLD_L, GOLD_D), OUT, 4, 'stroke-linejoin="round"'))
    s.add(path("M44,20 L76,48 L44,76 Z", s.lg(GOLD_L, GOLD_D), OUT, 4, 'stroke-linejoin="round"'))
    s.add(rect(76, 20, 10, 56, 3, GOLD, OUT, 4))
    save("ui/icon_skip", s, "skip icon: gold double triangle with a bar (level-up: take gold instead), 96x96")
    s = Svg(96, 96)
    s.add(path("M30,44 L30,32 A18,18 0 0,1 66,32 L66,44", "none", OUT, 16), path("M30,44 L30,32 A18,18 0 0,1 66,32 L66,44", "none", "#c9d2dc", 8))
    s.add(rect(18, 42, 60, 44, 10, s.lg(GOLD_L, GOLD_D), OUT, 4))
    s.add(circle(48, 60, 6, OUT), rect(45, 62, 6, 14, 2, OUT))
    save("ui/icon_lock", s, "lock icon: gold padlock (level-up: keep this offer for the next one), 96x96")
    s = Svg(64, 64)
    s.add(*tube("M32,12 L32,52 M12,32 L52,32", 10, GOLD, 3.5))
    save("ui/icon_plus", s, "gold plus sign (recipe list: weapon + item), 64x64")
    s = Svg(64, 64)
    s.add(path("M8,24 L34,24 L34,10 L58,32 L34,54 L34,40 L8,40 Z", GOLD, OUT, 3.5))
    save("ui/icon_arrow", s, "gold right arrow (recipe list: gives), 64x64")
    s = Svg(64, 64)
    s.add(path("M32,6 L56,32 L42,32 L42,58 L22,58 L22,32 L8,32 Z", s.lg("#b8ffb0", "#2f9a32"), OUT, 3.5))
    save("ui/levelup_arrow", s, "green up arrow: HUD slot 'levelup' marker, 64x64")
    s = Svg(48, 40)
    s.add(path("M24,4 L44,34 L24,26 L4,34 Z", s.lg("#ff8a7a", "#c8202a"), OUT, 3.5))
    save("ui/enemy_marker", s, "red up chevron: an enemy hidden behind the HUD panel, 48x40")
    s = Svg(64, 64)
    s.add(*tube("M32,8 L20,34 L34,34 L26,58", 5, GOLD_L, 3))
    s.add(path("M20,10 L44,10 L34,28 L48,28 L18,58 L28,36 L14,36 Z", s.lg(GOLD_L, GOLD), OUT, 3))
    save("ui/icon_bolt", s, "gold lightning bolt (instant level-up button), 64x64")


def slots_and_misc():
    s = Svg(96, 96)
    s.add(rect(3, 3, 90, 90, 18, "#3a2d48", OUT, 4, 'opacity="0.9"'), rect(9, 9, 78, 78, 13, "none", "#7a5c8e", 3))
    save("ui/slot", s, "HUD/pause item slot (dark rounded square), 96x96")
    s = Svg(96, 96)
    s.add(rect(3, 3, 90, 90, 18, CREAM, OUT, 4), rect(9, 9, 78, 78, 13, "none", "#ffffff", 3, 'opacity="0.7"'))
    save("ui/slot_light", s, "cream item slot (menus), 96x96")
    s = Svg(128, 128)
    s.add(rect(6, 6, 116, 116, 26, "none", GOLD, 14, 'opacity="0.35"'), rect(6, 6, 116, 116, 26, "none", OUT, 9), rect(6, 6, 116, 116, 26, "none", GOLD, 5))
    s.add(sparkle(112, 14, 10), sparkle(14, 112, 7))
    save("ui/choose", s, "selection frame (glowing gold rounded square) for chosen role/talent buttons, 128x128")
    s = Svg(40, 40)
    s.add(rect(4, 4, 32, 32, 9, "#4a3a58", OUT, 3))
    save("ui/pip_empty", s, "talent level pip, empty, 40x40")
    s = Svg(40, 40)
    s.add(rect(4, 4, 32, 32, 9, s.lg(GOLD_L, GOLD_D), OUT, 3), rect(9, 8, 14, 5, 2.5, "#ffffff", extra='opacity="0.6"'))
    save("ui/pip_full", s, "talent level pip, filled gold, 40x40")
    s = Svg(256, 256)
    s.add(circle(128, 128, 120, s.rgu(128, 128, 120, [(0, "#ffffff", 0.35), (1, "#ffffff", 0)])))
    s.add(circle(128, 128, 92, "none", "#ffffff", 6, 'opacity="0.3"'), circle(128, 128, 120, "none", OUT, 5, 'opacity="0.5"'))
    save("ui/joystick_base", s, "joystick base ring (translucent), 256x256")
    s = Svg(128, 128)
    s.add(circle(64, 66, 52, "#c8c0d8", OUT, 5), circle(64, 60, 48, s.rg("#ffffff", "#e0d8ec")), ellipse(48, 42, 16, 9, "#ffffff", extra='opacity="0.8"'))
    save("ui/joystick_knob", s, "joystick knob, 128x128")
    s = Svg(512, 512)
    s.add(rays(256, 256, 256, 16, 11, "#fff6c0", 0.55), circle(256, 256, 150, s.rgu(256, 256, 150, [(0, "#ffffff", 0.7), (1, "#fff1a0", 0)])))
    save("ui/light_rays", s, "rotating light burst behind level-up options and rewards, 512x512")
    s = Svg(256, 256)
    s.add(circle(128, 128, 124, s.rgu(128, 128, 124, [(0, "#fff6c0", 0.9), (0.5, "#ffc21a", 0.4), (1, "#ffc21a", 0)])))
    save("ui/glow", s, "soft gold glow disc (behind icons and rewards), 256x256")


def cards():
    # level-up option backgrounds
    s = Svg(480, 160)
    s.add(*slab(s, 2, 2, 476, 156, 26, CREAM, CREAM_L, CREAM_D, lip=10, glossy=False))
    s.add(rect(10, 10, 460, 128, 19, "none", "#ffffff", 3, 'opacity="0.7"'))
    s.add(path("M400,8 C430,8 470,8 470,40 C452,40 430,30 400,8 Z", "#86db6e", extra='opacity="0.55"'))
    s.add(path("M440,8 C470,14 472,30 472,52 C460,44 448,30 440,8 Z", "#5bbf4e", extra='opacity="0.45"'))
    s.add(rect(20, 16, 120, 120, 24, "#7ab8e0", OUT, 3.5), rect(24, 20, 112, 112, 20, s.rg("#f4fbff", "#a8d8f4", cx="40%", cy="35%", r="75%")))
    s.add(ellipse(56, 36, 22, 8, "#ffffff", extra='opacity="0.5"'))
    s.add(path("M160,70 L458,70", "none", "#e9c48e", 3, 'stroke-linecap="round"'))
    save("weapon/3", s, "level-up option background (normal), 480x160: icon well centred at (80,76) size 112, name above y=70, description below (x 160-460)")
    s = Svg(480, 160)
    s.add(rect(2, 2, 476, 156, 26, "#8a5a00", OUT, 4))
    s.add(rect(4, 4, 472, 142, 24, s.lgu(0, 4, 480, 146, [(0, "#fff1a0", 1), (0.35, "#ffd24a", 1), (1, "#f08a1a", 1)])))
    s.add(rect(10, 10, 460, 130, 19, "none", "#ffffff", 3, 'opacity="0.6"'))
    s.add(rays(80, 76, 80, 12, 12, "#ffffff", 0.35), circle(80, 76, 60, s.rgu(80, 76, 60, [(0, "#ffffff", 0.9), (1, "#fff1a0", 0.2)]), "#8a5a00", 3))
    s.add(path("M160,70 L458,70", "none", "#c9860a", 3, 'stroke-linecap="round"'))
    s.add(sparkle(452, 26, 11), sparkle(166, 134, 7), sparkle(30, 28, 8), sparkle(440, 128, 6, "#ffffff", 0.8))
    save("weapon/4", s, "level-up option background (evolution), 480x160, gold with glowing icon disc at (80,76)")
    # row frames
    for name, (topc, desc) in {"frame_achievement": (GOLD, "achievement row frame"), "frame_daily": ("#5bbf4e", "daily-task row frame"),
                               "frame_received": ("#a8a4b0", "row frame for a taken reward (greyed)")}.items():
        s = Svg(480, 128)
        base = CREAM if name != "frame_received" else "#e4dfe8"
        s.add(*slab(s, 2, 2, 476, 124, 22, base, CREAM_L if name != "frame_received" else "#f2eff4", CREAM_D if name != "frame_received" else "#b8b2c0", lip=8, glossy=False))
        s.add(rect(6, 8, 12, 104, 6, topc, OUT, 2.5))
        s.add(rect(28, 14, 92, 92, 18, "#f4d8a0" if name != "frame_received" else "#cfc8d8", None))
        save("ui/" + name, s, desc + ", 480x128: icon well at (74,60) size 92, text from x=136; 9-slice insets 30 px")
    # sign-in day cards
    for done in (False, True):
        s = Svg(160, 200)
        if done:
            s.add(*slab(s, 2, 2, 156, 196, 22, "#d8d2de", "#ece8f0", "#a8a2b0", lip=8, glossy=False))
            s.add(rect(8, 8, 144, 36, 14, "#a8a4b0"))
        else:
            s.add(*slab(s, 2, 2, 156, 196, 22, CREAM, CREAM_L, CREAM_D, lip=8, glossy=False))
            s.add(path("M6,30 C6,16 14,8 26,8 L134,8 C146,8 154,16 154,30 L154,44 L6,44 Z", "#5bbf4e"))
        s.add(g([ellipse(80, 128, 34, 11, GOLD_D, OUT, 3), ellipse(80, 120, 34, 11, GOLD, OUT, 3), circle(80, 96, 26, s.rg(GOLD_L, GOLD_D), OUT, 3.5),
                 circle(80, 96, 17, "none", "#c9860a", 3), path(star_pts(80, 96, 12, 5.4), "#e0a010", "#c9860a", 1.5)],
                opacity=0.55 if done else None))
        if done:
            s.add(*tube("M46,104 L70,126 L116,74", 12, "#5bbf4e", 4))
        save("ui/day_card_done" if done else "ui/day_card", s,
             "sign-in day card %s, 160x200: day label band y 8-44, coin art y 70-140, reward text below y=150" % ("(taken, greyed with check)" if done else "(open)"))
    s = Svg(340, 200)
    s.add(*slab(s, 2, 2, 336, 196, 22, CREAM, CREAM_L, CREAM_D, lip=8, glossy=False))
    s.add(path("M6,30 C6,16 14,8 26,8 L314,8 C326,8 334,16 334,30 L334,44 L6,44 Z", "#f2492f"))
    s.add(glow(s, 170, 104, 70, GOLD, 4, 0.15))
    s.add(g(chest_art(s, True), "translate(170 96) scale(0.95) translate(-64 -64)"))
    for (x, y) in [(70, 128), (96, 136), (250, 132), (276, 124)]:
        s.add(circle(x, y, 14, s.rg(GOLD_L, GOLD_D), OUT, 3))
    save("ui/day_card_big", s, "sign-in day card for the seventh day (big reward), 340x200: red label band y 8-44, chest with coins, text below y=150")
    s = Svg(160, 200)
    s.add(rect(2, 2, 156, 196, 22, "#1a1420", extra='opacity="0.55"'), *tube("M46,104 L70,126 L116,74", 12, "#5bbf4e", 4))
    save("ui/day_mask", s, "sign-in 'mask' overlay for a taken day: dark veil with green check, 160x200")
    s = Svg(200, 240)
    for i, a in enumerate((0.18, 0.28, 0.45)):
        s.add(rect(4 + i * 6, 4 + i * 6, 192 - i * 12, 232 - i * 12, 34 - i * 5, "none", GOLD, 12, 'opacity="%g"' % a))
    s.add(rect(20, 20, 160, 200, 24, "none", OUT, 10), rect(20, 20, 160, 200, 24, "none", GOLD, 6), sparkle(178, 24, 16), sparkle(24, 210, 11))
    save("ui/day_light", s, "sign-in 'light' glow frame for today's card (200x240, centre over a 160x200 card)")


if __name__ == "__main__":
    buttons(); panels(); badges(); bars(); toggles(); hand(); icons(); slots_and_misc(); cards(); big_panels()


def big_panels():
    """pre-sized panels (corner radius stays ~48 design px when drawn near their own size)."""
    for name, (w, h) in {"panel_large": (1000, 1400), "panel_wide": (1000, 640), "panel_small": (640, 480)}.items():
        s = Svg(w, h)
        s.add(rect(4, 4, w - 8, h - 8, 48, CREAM_D, OUT, 8))
        s.add(rect(8, 8, w - 16, h - 30, 44, s.lgu(0, 8, 0, 80, [(0, CREAM_L, 1), (1, CREAM, 1)])))
        s.add(rect(20, 20, w - 40, h - 52, 34, "none", "#ffffff", 4, 'opacity="0.6"'))
        save("ui/" + name, s, "cream panel pre-sized %dx%d (draw near this size; outline 8, radius 48)" % (w, h))
        s = Svg(w, h)
        s.add(rect(4, 4, w - 8, h - 8, 48, "#3a2a4a", OUT, 8))
        s.add(rect(8, 8, w - 16, h - 30, 44, s.lgu(0, 8, 0, 80, [(0, "#7a5c8e", 1), (1, DARKP, 1)])))
        s.add(rect(20, 20, w - 40, h - 52, 34, "none", "#9479a6", 4, 'opacity="0.7"'))
        save("ui/" + name + "_dark", s, "dark plum panel pre-sized %dx%d" % (w, h))
    s = Svg(1080, 220)
    s.add('<rect x="0" y="30" width="1080" height="160" fill="#2b2233" opacity="0.85"/>')
    st = " ".join("M%d,30 L%d,30 L%d,60 L%d,60 Z M%d,160 L%d,160 L%d,190 L%d,190 Z" % (x, x + 40, x + 10, x - 30, x, x + 40, x + 10, x - 30) for x in range(0, 1140, 80))
    s.add(path(st, "#ffc21a"), rect(0, 60, 1080, 100, 0, s.lg("#ff5a4a", "#a8141c")))
    s.add('<g transform="translate(540 110)">' + path(star_pts(0, 0, 70, 44, 12), "#ffc21a", OUT, 5) +
          path("M-26,-32 C-46,-32 -50,-6 -42,8 L-42,22 L42,22 L42,8 C50,-6 46,-32 26,-32 Z", "#ece7d8", OUT, 4) +
          ellipse(-16, -6, 9, 10, "#3a2236") + ellipse(16, -6, 9, 10, "#3a2236") + path("M0,4 L-6,14 L6,14 Z", "#3a2236") + "</g>")
    save("ui/boss_warning", s, "boss-incoming warning band 1080x220: hazard stripes, red band, skull burst in the centre (BossShow)")


def video_badge(x, y, k=1.0):
    return ('<g transform="translate(%g %g) scale(%g)">' % (x, y, k) + rect(-22, -16, 44, 32, 9, "#f2492f", OUT, 3.5) +
            path("M-6,-9 L10,0 L-6,9 Z", "#ffffff") + "</g>")


def extra_buttons():
    s = Svg(96, 96)
    s.add(circle(44, 48, 34, GOLD_RIM, OUT, 4), circle(44, 45, 31, s.rg(GOLD_L, GOLD_D)), circle(44, 45, 21, "none", "#c9860a", 3.5),
          path(star_pts(44, 45, 14, 6.3), "#e0a010", "#c9860a", 2), ellipse(32, 30, 8, 5, "#ffffff", extra='opacity="0.7"'))
    s.add(video_badge(70, 72))
    save("ui/icon_gold_video", s, "free-gold-for-video icon: gold coin with a red play badge, 96x96")
    s = Svg(480, 160)
    b, hi, sh = COLORS["yellow"]
    s.add(*slab(s, 2, 2, 476, 156, 48, b, hi, sh, lip=14))
    s.add(path("M24,40 C24,20 44,8 70,10 C66,34 48,46 24,40 Z", s.rg(GREEN_L, GREEN_D), OUT, 4))
    s.add(path("M30,44 C14,50 8,66 12,80 C30,74 36,60 30,44 Z", s.rg(GREEN_L, GREEN_D), OUT, 4))
    s.add(path("M452,118 C456,138 440,150 414,150 C418,126 436,114 452,118 Z", s.rg(GREEN_L, GREEN_D), OUT, 4))
    save("ui/btn_start", s, "big yellow start button with leaf corners, 480x160; the game draws the label")
    s = Svg(96, 96)
    s.add(*slab(s, 4, 4, 88, 88, 24, COLORS["green"][0], COLORS["green"][1], COLORS["green"][2], lip=8))
    save("ui/btn_square_green", s, "square green button 96x96 (icon buttons)")
    s = Svg(96, 96)
    s.add(*slab(s, 4, 4, 88, 88, 24, CREAM, CREAM_L, CREAM_D, lip=8))
    save("ui/btn_square", s, "square cream button 96x96 (start-screen menu buttons; put an icon on it)")


def stamp():
    s = Svg(128, 128)
    inner = [circle(64, 64, 54, "none", "#d7263d", 8), circle(64, 64, 42, "none", "#d7263d", 3),
             rect(6, 50, 116, 28, 6, "#d7263d"), path(star_pts(64, 22, 7, 3), "#d7263d"), path(star_pts(64, 106, 7, 3), "#d7263d")]
    s.add(g(inner, "rotate(-14 64 64)", 0.85))
    save("ui/stamp", s, "red ink stamp ring with a band across (reward 'received' mark; the game writes the word on the band), 128x128")
