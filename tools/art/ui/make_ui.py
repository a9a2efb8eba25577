"""Regenerates every UI sprite (ui/, weapon/, role/, role_role/, pause/, talent/, title/) and UI_INDEX.md."""
import os, lib, gen_icons, gen_ui, gen_roles2, gen_titles, gen_bg

gen_icons.weapon_icons(); gen_icons.passive_icons(); gen_icons.attr_icons(); gen_icons.option_icons()
for f in (gen_ui.buttons, gen_ui.panels, gen_ui.badges, gen_ui.bars, gen_ui.toggles, gen_ui.hand, gen_ui.icons, gen_ui.slots_and_misc, gen_ui.cards, gen_ui.big_panels, gen_ui.extra_buttons, gen_ui.stamp):
    f()
gen_roles2.roles(); gen_roles2.peas_video()
gen_titles.logo(); gen_titles.victory(); gen_titles.start_title(); gen_titles.defeat()
gen_bg.start_bg(); gen_bg.loading_bg()

HEAD = """# UI sprite index

Every UI sprite, by the name the game looks it up with (`sprites/NAME.svg`). Sizes are the SVG viewBox
in design pixels; the game chooses the drawn size and the aspect is kept. No sprite contains letters or
digits: every label, number and title word is drawn by the game in the CJK font over the art.
Style follows `assets/ART.md` (outline `#2B2233`, cream `#FFE6B8` panels, leaf greens, gold, light
from the top left).

Notes for screen building:
- 9-slice: `ui/panel*`, `ui/btn_*` (wide ones), `ui/bar_*`, `ui/frame_*`, `ui/toast_bg` keep their
  corners inside the stated insets, so they can be stretched with those borders.
- `weapon/1` is the food (medical kit) option icon and `weapon/2` the gold icon (also `goldPath`);
  `weapon/3` / `weapon/4` are the level-up option backgrounds (normal / evolution).
- `pause/K` shows attribute row K (talent order); `talent/K` is talent K's button icon. Both use the
  picture of passive icon `TalentIcon[K]`, so the role screen's rows (which use `weapon/passiveWeapon/N`)
  match. `weapon/passiveWeapon/13` is the gold-bonus icon that only talents use.
- `role/N` (owned) and `role/0-N` (not owned: silhouette + padlock) are role-button portraits;
  `role_role/N` / `role_role/0-N` (greyed) are the detail-panel figures, composed from the in-game
  figure rigs (`rigs/player_N.json` set-up pose, re-run the generator when they change). Role looks: 0 pepper,
  1 cactus, 2 tomato, 3 peas, 4 watermelon, 5 chomper, 6 sugarcane, 7 durian, 8 gardener
  (own head, figure 2's body), 9 carambola (own head, figure 0's body).
- Weapon icons follow the weapon identifiers: 0 cactus, 1 leafy cross, 2 mushroom, 3 tomato,
  4 pepper, 5 walnut, 6 sugarcane, 7 chomper, 8 durian, 9 carambola, 10 dove, 11 peas,
  12 watermelon; evolved (gold medallion) 100 cactus ball, 103 burning tomato, 104 flaming pepper,
  107 pink chomper with gold spikes, 112 watermelon with storm swirls.

| Sprite | What it is |
|---|---|
"""
import re as _re
def _key(r):
    return [int(p) if p.isdigit() else p for p in _re.split(r"(\d+)", r[0])]
rows = sorted(lib.INDEX, key=_key)
with open(os.path.join(lib.ROOT, "UI_INDEX.md"), "w") as f:
    f.write(HEAD + "".join("| `%s` | %s |\n" % (n, d) for n, d in rows))
print(len(rows), "sprites")
