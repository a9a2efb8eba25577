#!/usr/bin/env python3
"""Plays a few seeded headless runs and prints one fingerprint line per run: the final state, the
run journal's blocks after its header and the final frame, each hashed. Fields that name the wall
clock (dates, run ids, replay names) are left out. A change meant to leave the simulation alone
must leave every line the same:
    tools/perf/sim_fingerprint.py > before.txt; ...; tools/perf/sim_fingerprint.py | diff before.txt -
"""
import argparse, concurrent.futures, hashlib, json, os, re, struct, subprocess, tempfile

RUNS = [  # name, bot, seed, seconds, invincible
    ("smart1", "smart", 1, 1200, True),
    ("smart2", "smart", 2, 1200, True),
    ("smart3", "smart", 3, 1200, True),
    ("random4", "random", 4, 1200, True),
    ("random5", "random", 5, 600, False),
    ("smart6", "smart", 6, 900, False),
]
CLOCK_KEYS = {"date", "firtDate", "signinDate", "kept", "replay", "runId", "journal", "lastToast", "analytics"}


def scrub(v):
    if isinstance(v, dict):
        return {k: scrub(x) for k, x in v.items() if k not in CLOCK_KEYS}
    if isinstance(v, list):
        return [scrub(x) for x in v]
    if isinstance(v, str):
        return re.sub(r"\d{8}-\d{6}", "<time>", v)
    return v


def h(data):
    return hashlib.sha1(data).hexdigest()[:16]


def journal_body(path):
    try:
        data = open(path, "rb").read()
    except OSError:
        return b"none"
    # The first block is the header (its run id names the clock); the rest is the run itself.
    if data[:4] == b"VRJB":
        (n,) = struct.unpack_from("<I", data, 4)
        return data[12 + n:]
    return data


def one(binary, work, run):
    name, bot, seed, secs, inv = run
    d = os.path.join(work, name)
    os.makedirs(d)
    script = os.path.join(d, "script")
    with open(script, "w") as f:
        if inv:
            f.write("invincible on\n")
        f.write(f"wait {secs}\nstate\nscreenshot {d}/end.png\n")
    bot_args = ["--bot"] if bot == "random" else ["--bot", bot]
    out = subprocess.run([binary, "--headless", *bot_args, "--seed", str(seed), "--lang", "en",
                          "--data-dir", os.path.join(d, "data"), "--script", script],
                         capture_output=True, text=True).stdout
    states = [json.loads(l[6:]) for l in out.splitlines() if l.startswith("STATE ")]
    state = scrub(states[-1]) if states else {}
    try:
        shot = h(open(os.path.join(d, "end.png"), "rb").read())
    except OSError:
        shot = "none"
    battle = state.get("battle", {})
    return (f"{name} state={h(json.dumps(state, sort_keys=True).encode())} "
            f"journal={h(journal_body(os.path.join(d, 'data', 'state.journal')))} frame={shot} "
            f"t={battle.get('Gametime')} kills={battle.get('KilledNum')} lv={battle.get('Gamelv')}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default="build/verdant")
    ap.add_argument("--jobs", type=int, default=3)
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        for line in ex.map(lambda r: one(a.bin, work, r), RUNS):
            print(line, flush=True)


if __name__ == "__main__":
    main()
