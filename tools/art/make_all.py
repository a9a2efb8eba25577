"""Regenerate every battle-world sprite, animation set and rig, write assets/sprites/ART_INDEX.md and
check that every sprite an animation or rig names exists.  Run: python3 tools/art/make_all.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svglib  # noqa: E402
import gen_enemies, gen_players, gen_world, gen_bullets, gen_boss  # noqa: E402

ENEMY_NAMES = ["Bat", "Zombie_1", "Zombie_2", "Bat_box", "skeleton_1", "ghost_1", "mantis_box", "Hulk", "white_hulk",
               "Gargouille", "bigmantis_box", "Halfhuman", "Big_Halfhuman", "flowers", "Bats", "mummy", "big_mummy",
               "flower", "purple_flower", "Elite_Bat", "whiteBat_box", "whiteBat", "Flower_chomperBoss"]


def check():
    missing = []
    sprites = set()
    for dp, _, fs in os.walk(svglib.SPRITES):
        for fn in fs:
            if fn.endswith(".svg") or fn.endswith(".png"):
                sprites.add(os.path.relpath(os.path.join(dp, fn), svglib.SPRITES).rsplit(".", 1)[0])
    for fn in sorted(os.listdir(svglib.ANIMS)):
        a = json.load(open(os.path.join(svglib.ANIMS, fn)))
        assert a["default"] in a["states"], fn
        for st, s in a["states"].items():
            for fr in s["frames"]:
                if fr not in sprites:
                    missing.append("%s:%s:%s" % (fn, st, fr))
            for e in s.get("events", []):
                assert 0 <= e["frame"] < len(s["frames"]), (fn, st, e)
    for fn in sorted(os.listdir(svglib.RIGS)):
        r = json.load(open(os.path.join(svglib.RIGS, fn)))
        names = set()
        for b in r["bones"]:
            assert "parent" not in b or b["parent"] in names, (fn, b)
            names.add(b["name"])
        for s in r["slots"]:
            assert s["bone"] in names, (fn, s)
            if s["sprite"] not in sprites:
                missing.append("%s:%s" % (fn, s["sprite"]))
        for an, a in r["animations"].items():
            for bn in a["bones"]:
                assert bn in names, (fn, an, bn)
    return missing


def main():
    enemies = gen_enemies.build()
    assert [e[0] for e in enemies] == ENEMY_NAMES
    players = gen_players.build()
    gen_world.build()
    gen_bullets.build()
    gen_boss.build()
    missing = check()
    mine = ("enemy/", "player/", "bullet/", "boss/", "drop/", "prop/", "map/", "fx/")
    written = set(svglib.WRITTEN["sprites"])
    for dp, _, fs in os.walk(svglib.SPRITES):
        for fn in fs:
            name = os.path.relpath(os.path.join(dp, fn), svglib.SPRITES).rsplit(".", 1)[0]
            if fn.endswith(".svg") and name.startswith(mine) and name not in written:
                print("stale (not generated any more):", name)
    with open(os.path.join(svglib.SPRITES, "ART_INDEX.md"), "w") as fh:
        fh.write(INDEX_HEAD)
        fh.write("\n## Enemies (`m_artRes`, `m_deathAnime`)\nDeath states live in `anims/EnemyDeath.json` (5 frames, 14 fps, "
                 "no loop, no events: the enemy waits for the state's end and then calls `EnemyDeath.Died()`; the frames "
                 "replace the enemy's sprite, so hide `enemySprite` while dying). "
                 "Sprites face right; the code flips the art node. Suggested sizes are the drawn square in world units; "
                 "suggested `m_radius` ≈ 0.32 × size, shadow `m_shadow_y` ≈ −0.42 × size, `m_shadow_scX` ≈ size, "
                 "`m_shadow_scY` ≈ 0.35 × size (shadow sprite `fx/shadow`, aspect 8:3; flying enemies: "
                 "`m_shadow_y` ≈ −0.55 × size).\n\n")
        fh.write("Shared states in the same set: `die_poof`, `die_big`, `die_petals` (and the aliases `Death_Normal`, "
                 "`Death_Big`, `Death_Flower` for the first content draft); the per-type `die_<EnemyType>` states are preferred.\n\n")
        fh.write("| value | EnemyType | `m_artRes` | `m_deathAnime` | death look | size |\n|---|---|---|---|---|---|\n")
        for i, (name, art, die, kind, size) in enumerate(enemies):
            fh.write("| %d | `%s` | `%s` | `%s` | %s | %s |\n" % (i, name, art, die, kind, size))
        fh.write("\n## Player figures (skeletal rigs)\nRig `player_<N>` in `rigs/`, animations `idle` (1.2 s loop) and `walk` "
                 "(0.5 s loop) for `idleAnime` / `walkAnime`. Root at the feet, figure faces right (the code mirrors "
                 "`playerparent`). Parts are sprites `player/<N>/head|body|arm|leg`; `player/<N>/full` is the set-up "
                 "pose flattened (portrait/preview). The rig contains its own soft shadow slot.\n\n")
        fh.write("| figure | PlayerType | look | rig | `hpBarPosY` (units above the feet) |\n|---|---|---|---|---|\n")
        ptype = {0: "Player5", 1: "Player1", 2: "Player4", 3: "Player12", 4: "Player13", 5: "Player8", 6: "Player2", 7: "Player9"}
        for n, title, top in players:
            fh.write("| %d | `%s` | %s | `player_%d` | %.2f |\n" % (n, ptype[n], title, n, top))
        fh.write(INDEX_TAIL)
    print("sprites %d, anims %d, rigs %d" % (len(svglib.WRITTEN["sprites"]), len(svglib.WRITTEN["anims"]), len(svglib.WRITTEN["rigs"])))
    if missing:
        print("MISSING:", *missing, sep="\n  ")
        sys.exit(1)


INDEX_HEAD = """# Battle-world art index

Generated by `tools/art/make_all.py` (do not edit by hand; change the generators). Sprite names are paths
under `assets/sprites/` without `.svg`; animation sets are `assets/anims/<Name>.json`; rigs
`assets/rigs/<Name>.json`. Art direction: `assets/ART.md`.
"""

INDEX_TAIL = """
Plain figures (the `Player` fields `cornMan`, `pepperMan`, `tomatoMan`): sprites `player/cornMan`,
`player/pepperMan`, `player/tomatoMan` (120×130 box, feet 6 px above the bottom, drawn at scale 0.6 of ~1.8 units
≈ 1.1 units tall; health bar at 1.2).

Player effects (`anims/PlayerEffect.json`): states `PlayerHurtEffect` (animators 0 and 1), `treatEffect`,
`levelUpEffect`; all non-looping, centred on the figure's body (place at y ≈ 0.5). Health bar sprites
`fx/hpbar_bg`, `fx/hpbar_fill` (64×10, fill width = HP fraction), invincibility fill `fx/invincible_fill`.
Gem pickup sparkle: `anims/GemCollect.json` state `collect`.

## Boss `Boss_Chomper`
Rig `boss_0` (≈3.4 units tall, root at the roots' centre, faces right). Animations:

| use | animation | duration | suggested `BossSkillConfig` (`skillName`, `animDurationTime`, `delayFireTime`) |
|---|---|---|---|
| `idleAnime` | `idle` | 1.6 s loop | |
| `walkAnime` | `walk` | 0.8 s loop | |
| skill 0 fog | `atk_fog` | 2.0 s | "fog", 2.0, 0.6 (jaws fully open at 0.6 s) |
| skill 1 summon | `atk_summon` | 2.0 s | "summon", 2.0, 1.0 (root stamp at 1.0 s) |
| skill 2 venom | `atk_venom` | 1.8 s | "venom", 1.8, 0.8 (spit at 0.8 s) |
| skill 3 vine | `atk_vine` | 1.8 s | "vine", 1.8, 0.8 (slam at 0.8 s) |
| skill 4 charge | `atk_charge` | 1.6 s | "charge", 1.6, 0.2 (crouch to 1.1 s, lunge at 1.2 s; the skill holds the attack for its rushes) |
| `deathAnime` | `death` | 2.0 s once | |

No animation events (the skills use `delayFireTime`). Boss sprites: `boss/roots`, `boss/stem`,
`boss/leaf_l`, `boss/leaf_r`, `boss/mouth`, `boss/jaw_top`, `boss/jaw_bottom`, preview `boss/full`.

Boss bullets:

| template | anim set | states | notes |
|---|---|---|---|
| "Boss_Bullet_Fog" | `Boss_Bullet_Fog` | `warn` (atkView, loop, 4 units), `fog` (cloud, loop, 4.4 units) | cloud scale 1 / 1.5 by stage |
| "Boss_Bullet_Summon" | `Boss_Bullet_Summon` | `warn` (loop, 1.2 units) | marker where a flower will appear |
| "Boss_Bullet_Venom" | `Boss_Bullet_Venom` | `blob` (obj, 0.7), `warn` (atkView, 1.6), `puddle` (range, 1.8) | each child plays its own state |
| "Boss_Bullet_vien" | `Boss_Bullet_vien` | `grow` (4 frames, holds the last) | one vine segment, 1 unit |
| vine warnings `atk_1_viewArr` | `Boss_Warning` | `vine_warn` (9 × 1 units strip, sprite `boss/vine_warn`) | pivot at one end, rotate to the aim |

## Player projectiles and hit objects
Sizes are each state's `size` (world units, before the projectile's own scale). Events fire when the
frame begins showing (frame indices from 0).

| template | states | events | notes |
|---|---|---|---|
| "Bullet_Pepper" | `Idle` (circling: IsAtk false), `Atk` (flying: IsAtk true), `Explode` (IsExplode true, 4 frames ≈ 0.25 s) | none | sprites `bullet/pepper/*`; points right (heading 0°) |
| "Bullet_Pepper_Super" | same, gold rim and rings, 1.3× | none | `bullet/pepper_super/*` |
| "Bullet_Pepper_Mini" | `Atk`, `Explode` | none | `bullet/pepper_mini/*`, 0.3 units |
| "Bullet_Cactus" / "Bullet_Cactus_Super" | `Fly` | none | needle points right |
| "Bullet_Tomato" / "Bullet_Tomato_Super" | `Fall` (the `tomato` child; code spins it), `Burn` (patch loop), `End` (burn-out ≈ 0.22 s, IsEnd true), `Flame` (the `fire` child's flames); Super adds `Boom` (`super_boom` child) | `Burn` frame 0 `OnShowFire`; `End` frame 0 `OnHideFire` | flame pictures for `TomatoFireEffect.sprites`: `bullet/tomato/flame_0..3` |
| "Bullet_Watermelon_Big" | `Drop`: fall 0–2, burst 3–6, empty 7 (12 fps) | 3 `PlaySoundEffect`, 7 `OnDesObj` | enable the hit body's trigger on frames 3–5 |
| "Bullet_Watermelon_Super" | `Drop` as above, gold rim | 3 `PlaySoundEffect`, 4 `OnFission`, 7 `OnDesObj` | trigger on frames 3–5 |
| "Bullet_Watermelon_Mini" | `Burst`: empty 0–3 (while `bulletTF` flies 0.33 s), burst 4–7, empty 8; `Chunk` (the `bulletTF` picture `bullet/watermelon/chunk`) | 4 `PlaySoundEffect`, 8 `OnDesObj` | trigger on frames 4–6 |
| "Bullet_Pet_Chomper_Melee" | `chomper_3_idle` (loop), `chomper_3_atk` (5 frames, 12 fps, once), `stem` | none | bite shape on `chomper_3_atk` frames 1–2; head faces right |
| "Bullet_Pet_Chomper_Super" | `chomper_3_idle_super`, `chomper_3_atk_super`, `stem` | `chomper_3_atk_super` frame 2 `OnFire` | bite shape on frames 1–2 |
| "Bullet_Chomper" | `Fly` | none | seed |
| "Bullet_Peas" | `Fly` | none | 0.36 units |
| "Bullet_Sugarcane" | `Fly` (4-frame spin loop) | none | |
| "Bullet_Carambola" | `Fly` | none | code spins `carambolaObj` |
| "Bullet_Walnut" | `Roll` (8 frames) | none | `WaluntConfig` pictures: `bullet/walnut/0..7` at angles 0, 45, … 315 (rolling frames, no mirroring needed) |
| "Bullet_Durian" | `Aura` | none | `spriteRenderers`: `bullet/durian/aura_0` (ring), `bullet/durian/aura_1` (spikes); 2 units at scale 1 |
| "Bullet_Mushroom" | `Fly` | none | (weapon never listed; art exists) |

Legacy template tags "Bible", "Bone", "Cross", "FireBall", "Garlic", "HolyWater", "Knife", "Laser",
"Lightning", "Track", "Whip", "Axe" (no run creates them) have one-state sets `Idle` reusing the plant
art; "Pet_peace_w" (dove, 2 frames), "Peace_w_bullet" (feather), "Range_peace_w" (ring) have their own
sprites under `bullet/peace/`. "HurtNumber" is a text object (font only; colours from the code).

## Hit effects ("Effect_Plant")
`anims/Effect_Plant.json`, states `Effect_pepper`, `Effect_peas`, `Effect_carambola`: 4 frames + an empty
frame at 16 fps, event `OnDesObj` on frame 4 (the end of the effect), 0.6 units.

## Drops, props, map
| thing | sprite(s) | notes |
|---|---|---|
| `ExpGem_0` (blue, exp 1) | `drop/gem_0` | `gemSprites[0]`; 0.3 units; twinkle set `anims/ExpGem.json` state `ExpGem_0` |
| `ExpGem_1` (green, exp 5) | `drop/gem_1` | 0.33 units; state `ExpGem_1` |
| `ExpGem_2` (red, exp 30) | `drop/gem_2` | 0.4 units; state `ExpGem_2` |
| `Gold_1` / `Gold_2` / `Gold_3` | `drop/gold_1`, `drop/gold_2`, `drop/gold_3` | coin, stack, purse; 0.3 / 0.35 / 0.45 |
| `RoastChicken` | `drop/chicken` | 0.45 |
| `weapon` (chest) | `drop/chest_closed`, `drop/chest_open` | 0.6 |
| `Torch` prop | `prop/torch_0..2`, `prop/torch_broken` | 0.5 × 1.0 units; `anims/Torch.json` states `burn` (loop), `broken` |
| map tile | `map/tile` | 1200×1002 box = 12 × 10.02 units, seamless on all edges |
| barriers | `map/rock_0`, `map/rock_1`, `map/hedge_0`, `map/hedge_1` | drawn 1.2 units square; box collider ≈ 1.0 × 0.6 centred 0.15 below the middle; suggested `barrierArr` per tile (centre-relative): rock_0 (−3.6, 2.4), hedge_0 (3.2, −2.9), rock_1 (4.3, 3.1), hedge_1 (−4.4, −3.3) — kept away from the tile edges and the centre where the run starts |
| shadow | `fx/shadow` | soft ellipse, 64×24 box |
| empty frame | `fx/empty` | transparent, used to end non-looping states |
"""

if __name__ == "__main__":
    main()
