#!/usr/bin/env python3
"""Plays seeds headless for each kind of player and prints one table of how the runs went.

    tools/balance/balance.py [--seeds 5] [--jobs 6] [--kinds idle,random,smart,smart-max] [--out FILE]

Every run gets a fresh data folder. The "-max" kinds start from a saved record with every talent
at its maximum, which the tool writes into that folder before the run (the game has no way to do it).
"smart-roleN" (N 1-9) plays the smart bot as role N on a record with every role unlocked, so the
weapons that a role unlocks are offered too: `--kinds smart-role1,smart-role3,...`.
`--mode short|endless|daily` and `--tier N` play every run in that mode and difficulty tier (the
tier is opened in the run's record first); an endless run wants a longer `--limit`.
"""
import argparse, json, os, re, shutil, sqlite3, statistics, subprocess, sys, tempfile, threading
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
BOT = {"idle": "idle", "random": "random", "smart": "smart", "smart-max": "smart", "random-max": "random"}
CHECKPOINTS = (5, 10, 20, 30)
STEP = 2  # seconds of game time between two looks at the run


def talent_maxima():
    """Maximum level of each talent, read from the built-in table."""
    src = open(os.path.join(ROOT, 'core', 'GameConfig.cpp'), encoding='utf-8').read()
    rows = re.findall(r'\{(\d+), T::\w+, "[^"]*", (?:p5|\{[^}]*\}), "[^"]*", (\d+),', src)
    if not rows:
        sys.exit("balance: no talent rows found in core/GameConfig.cpp")
    levels = [0] * (max(int(i) for i, _ in rows) + 1)
    for i, m in rows:
        levels[int(i)] = int(m)
    return levels


def role_of(kind):
    """The role a "smart-roleN" kind plays, else None."""
    m = re.fullmatch(r'smart-role(\d)', kind)
    return int(m.group(1)) if m else None


def bot_of(kind):
    return 'smart' if role_of(kind) is not None else BOT.get(kind)


def prepare_record(binary, data_dir, max_talents=False, role=None, tier=0):
    # A first start writes the fresh record; then every talent goes to its maximum, or every
    # role is unlocked and one chosen.
    subprocess.run([binary, '--headless', '--frames', '3', '--data-dir', data_dir, '--seed', '1'],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    db = sqlite3.connect(os.path.join(data_dir, 'prefs.sqlite'))
    try:
        (text,) = db.execute("SELECT value FROM kv WHERE key = 'GameData'").fetchone()
        rec = json.loads(text)
        if max_talents:
            levels = talent_maxima()
            rec['talentLevel'] = levels
            rec['totalTalentLevel'] = sum(levels)
        if role is not None:
            rec['unlockedRoleDic'] = {'keys': list(range(10)), 'values': [True] * 10}
            rec['roleid'] = role
        if tier:
            rec['tierOpen'] = tier
        text = json.dumps(rec, ensure_ascii=False)
        with db:
            db.execute("UPDATE kv SET value = ? WHERE key = 'GameData'", (text,))
            db.execute("DELETE FROM kv WHERE key = 'GameData.lastgood'")
    finally:
        db.close()


def play(binary, kind, seed, limit, mode='normal', tier=0):
    data_dir = tempfile.mkdtemp(prefix=f'verdant-balance-{kind}-{seed}-')
    try:
        if kind.endswith('-max') or role_of(kind) is not None or tier:
            prepare_record(binary, data_dir, max_talents=kind.endswith('-max'), role=role_of(kind), tier=tier)
        script = os.path.join(data_dir, 'run.txt')
        with open(script, 'w') as f:
            f.write(''.join(f'wait {STEP}\nstate\n' for _ in range(int(limit / STEP))))
        cmd = [binary, '--headless', '--bot', bot_of(kind), '--seed', str(seed), '--data-dir', data_dir,
               '--script', script, '--verbose', '--mode', mode, '--tier', str(tier)]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        run = dict(kind=kind, seed=seed, death=None, levels={}, kills=0, gold=0, boss=False, win=False,
                   weapons=[], level=1, fightStart=None, fightLow=None, in_view=None, pool_full=0)
        last = None
        for line in p.stdout:
            # The bot presses on through the result screen within a second; the death line and a
            # clock that starts again both mark the end of the first run too.
            if 'player died' in line and last:
                run['death'] = last['battle']['Gametime']
                break
            if not line.startswith('STATE '):
                continue
            s = json.loads(line[6:])
            if last and s.get('battle') and s['battle']['Gametime'] < last['battle']['Gametime']:
                run['death'] = last['battle']['Gametime']
                break
            if s.get('boss') and s['boss'].get('HP', 1) <= 0:
                run['win'] = True
            screens = s.get('screens') or []
            if s.get('boss'):
                run['boss'] = True
                if run['fightStart'] is None and s['boss'].get('m_BossLogicState') == 5 and s.get('battle'):
                    run['fightStart'] = s['battle']['Gametime']
            if s.get('enemies'):
                if s['enemies'].get('inViewMean') is not None:
                    run['in_view'] = s['enemies']['inViewMean']
                run['pool_full'] = s['enemies'].get('poolFull', 0)
            if 'ResultUI' in screens and s.get('result'):
                run['win'] = bool(s['result'].get('win'))
                if last:
                    run['death'] = last['battle']['Gametime']
                break
            if run['fightStart'] is not None and s.get('player'):
                hp = s['player']['HP'] / max(s['player']['MaxHP'], 1)
                run['fightLow'] = hp if run['fightLow'] is None else min(run['fightLow'], hp)
            if s.get('battle') and s.get('player'):
                last = s
                t = s['battle']['Gametime']
                run['kills'] = s['battle']['KilledNum']
                run['level'] = s['player']['Level']
                run['weapons'] = s['player'].get('weapons', [])
                run['gold'] = s['player'].get('gold', 0)
                for m in CHECKPOINTS:
                    if t >= 60 * m and m not in run['levels']:
                        run['levels'][m] = s['player']['Level']
        p.kill()
        p.wait()
        if run['death'] is None and last:
            run['death'] = last['battle']['Gametime']  # still alive when the limit came
            run['alive'] = True
        return run
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


# The table names the plants, the state their weapon types.
PLANT = {"Knife": "cactus", "FireBall": "pepper", "Bible": "walnut", "HolyWater": "tomato", "Axe": "watermelon",
         "Garlic": "durian", "Bone": "peas", "Cross": "sugarcane", "Lightning": "chomper", "Laser": "carambola",
         "Super_Knife": "cactus ball", "Super_HolyWater": "tomato blaze", "Super_Pepper": "hell pepper",
         "Super_Chomper": "glutton flower", "Super_Watermelon": "melon storm"}


def plant(weapon):
    t = weapon.split()[0]
    return PLANT.get(t, t)


def fight_length(r):
    """Game seconds from the boss fight's start (the camera back on the player) to the run's end."""
    return None if r.get('fightStart') is None or r['death'] is None else r['death'] - r['fightStart']


def fights(rs):
    ts = [fight_length(r) for r in rs if fight_length(r) is not None]
    return f'{mmss(min(ts))}–{mmss(max(ts))}' if ts else '—'


def share(x):
    return '—' if x is None else f'{x:.2f}'


def mmss(t):
    return '—' if t is None else f'{int(t) // 60}:{int(t) % 60:02d}'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--binary', default=os.path.join(ROOT, 'build', 'verdant'))
    ap.add_argument('--seeds', type=int, default=5)
    ap.add_argument('--first-seed', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=6)
    ap.add_argument('--kinds', default='idle,random,smart,smart-max')
    ap.add_argument('--limit', type=float, default=2400, help='seconds of game time before a run is cut off')
    ap.add_argument('--out', help='also write the table (Markdown) and the runs (JSON lines) here')
    ap.add_argument('--mode', default='normal', choices=['normal', 'short', 'endless', 'daily'])
    ap.add_argument('--tier', type=int, default=0, choices=range(11))
    a = ap.parse_args()
    kinds = a.kinds.split(',')
    for k in kinds:
        if bot_of(k) is None:
            sys.exit(f'balance: unknown kind {k} (one of {", ".join(BOT)}, smart-role1 to smart-role9)')
    if not os.access(a.binary, os.X_OK):
        sys.exit(f'balance: no game binary at {a.binary}; build first')
    jobs = [(k, s) for k in kinds for s in range(a.first_seed, a.first_seed + a.seeds)]
    done, lock, runs = [0], threading.Lock(), []

    def one(job):
        r = play(a.binary, job[0], job[1], a.limit, a.mode, a.tier)
        with lock:
            done[0] += 1
            lv = ' '.join(f'{m}m:{r["levels"].get(m, "—")}' for m in CHECKPOINTS)
            end = 'alive' if r.get('alive') else ('won' if r['win'] else 'died')
            low = f' (lowest health {r["fightLow"]:.0%})' if r['fightLow'] is not None else ''
            print(f'[{done[0]}/{len(jobs)}] {r["kind"]} seed {r["seed"]}: {end} {mmss(r["death"])} level {r["level"]} '
                  f'({lv}) kills {r["kills"]} gold {r["gold"]} boss {"yes" if r["boss"] else "no"} '
                  f'fight {mmss(fight_length(r))}{low} in view {share(r["in_view"])} pool full {r["pool_full"]} '
                  f'build {", ".join(r["weapons"])}', flush=True)
            runs.append(r)

    with ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 8))) as ex:
        list(ex.map(one, jobs))

    # "in view": the mean share of living enemies within the view plus 2 units over minutes 5-28
    # (or as far as the run got); "boss fight": from the fight's start to its end (range in the median row).
    lines = ['| player | seed | death | level 5/10/20/30 min | end level | kills | gold | boss reached | boss beaten | boss fight | in view | pool full | final build |',
             '|---|---|---|---|---|---|---|---|---|---|---|---|---|']
    for k in kinds:
        rs = sorted((r for r in runs if r['kind'] == k), key=lambda r: r['seed'])
        for r in rs:
            lv = ' / '.join(str(r['levels'].get(m, '—')) for m in CHECKPOINTS)
            lines.append(f'| {k} | {r["seed"]} | {mmss(r["death"])}{" (alive)" if r.get("alive") else ""} | {lv} | '
                         f'{r["level"]} | {r["kills"]} | {r["gold"]} | {"yes" if r["boss"] else "no"} | '
                         f'{"yes" if r["win"] else "no"} | {mmss(fight_length(r))} | {share(r["in_view"])} | '
                         f'{r["pool_full"]} | {", ".join(plant(w) for w in r["weapons"])} |')
        deaths = [r['death'] or 0 for r in rs]
        views = [r['in_view'] for r in rs if r['in_view'] is not None]
        lines.append(f'| **{k}** | median | **{mmss(statistics.median(deaths))}** | | '
                     f'{int(statistics.median(r["level"] for r in rs))} | '
                     f'{int(statistics.median(r["kills"] for r in rs))} | {int(statistics.median(r["gold"] for r in rs))} | '
                     f'{sum(r["boss"] for r in rs)}/{len(rs)} | {sum(r["win"] for r in rs)}/{len(rs)} | '
                     f'{fights(rs)} | '
                     f'{share(statistics.mean(views)) if views else "—"} | '
                     f'{int(statistics.median(r["pool_full"] for r in rs))} | |')
    if a.mode != 'normal' or a.tier:
        lines.insert(0, f'Mode {a.mode}, tier {a.tier}.\n')
    table = '\n'.join(lines)
    print(table)
    if a.out:
        with open(a.out, 'w', encoding='utf-8') as f:
            f.write(table + '\n')
        with open(a.out + '.jsonl', 'w', encoding='utf-8') as f:
            for r in runs:
                f.write(json.dumps(r, ensure_ascii=False) + '\n')


if __name__ == '__main__':
    main()
