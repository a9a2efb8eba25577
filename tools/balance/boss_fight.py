#!/usr/bin/env python3
"""Plays the boss fight of a weak build over several seeds: a fresh level-1 pepper jumps to the
boss with `skip-to-boss` and the smart bot fights it. Prints, per seed, who fell and how long the
fight lasted, and what hurt the player most.

    tools/balance/boss_fight.py [--seeds 10] [--jobs 6] [--limit 300]

The target: the weak build dies within three minutes of the fight's start in every seed.
"""
import argparse, collections, json, os, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
STEP = 1  # seconds of game time between two looks at the fight


def play(binary, seed, limit):
    data_dir = tempfile.mkdtemp(prefix=f'verdant-bossfight-{seed}-')
    try:
        script = os.path.join(data_dir, 'run.txt')
        with open(script, 'w') as f:
            f.write('wait-until /screens contains "GamePanel" within 30\nwait 1\nskip-to-boss\n')
            f.write(''.join(f'wait {STEP}\nstate\n' for _ in range(int(limit / STEP))))
        cmd = [binary, '--headless', '--bot', 'smart', '--seed', str(seed), '--data-dir', data_dir, '--script', script]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        run = dict(seed=seed, start=None, end=None, won=False, bossHP=None, hurt=collections.Counter())
        last_hp = None
        for line in p.stdout:
            if not line.startswith('STATE '):
                continue
            s = json.loads(line[6:])
            boss, player, battle = s.get('boss'), s.get('player'), s.get('battle')
            if not boss or 'HP' not in boss:
                if run['start'] is not None and not boss:
                    break  # the run ended and the bot began the next one
                continue
            t = battle['Gametime'] if battle else None
            if run['start'] is None and boss.get('m_BossLogicState') == 5:
                run['start'] = t
            run['bossHP'] = (boss['HP'], boss['MaxHP'])
            if player:
                if last_hp is not None and player['HP'] < last_hp:
                    run['hurt']['hp lost'] += last_hp - player['HP']
                last_hp = player['HP']
            if boss['HP'] <= 0 or (player and player['HP'] <= 0):
                run['won'] = boss['HP'] <= 0
                run['end'] = t
                break
        p.kill()
        p.wait()
        return run
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def mmss(t):
    return '—' if t is None else f'{int(t) // 60}:{int(t) % 60:02d}'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--binary', default=os.path.join(ROOT, 'build', 'verdant'))
    ap.add_argument('--seeds', type=int, default=10)
    ap.add_argument('--first-seed', type=int, default=1)
    ap.add_argument('--jobs', type=int, default=6)
    ap.add_argument('--limit', type=float, default=300, help='seconds of game time before a fight is cut off')
    a = ap.parse_args()
    if not os.access(a.binary, os.X_OK):
        sys.exit(f'boss_fight: no game binary at {a.binary}; build first')
    seeds = range(a.first_seed, a.first_seed + a.seeds)
    with ThreadPoolExecutor(max_workers=max(1, min(a.jobs, 8))) as ex:
        runs = list(ex.map(lambda s: play(a.binary, s, a.limit), seeds))
    print('| seed | fell | fight | boss HP left |')
    print('|---|---|---|---|')
    died = 0
    for r in runs:
        length = None if r['start'] is None or r['end'] is None else r['end'] - r['start']
        fell = 'boss' if r['won'] else ('player' if r['end'] is not None else 'nobody')
        died += fell == 'player' and length is not None and length <= 180
        hp = r['bossHP']
        print(f'| {r["seed"]} | {fell} | {mmss(length)} | {hp[0] if hp else "—"} / {hp[1] if hp else "—"} |')
    print(f'weak build died within 3:00 in {died} of {len(runs)} fights')


if __name__ == '__main__':
    main()
