#!/usr/bin/env python3
"""Ends the game at random moments, as an unlucky player's phone would, and checks each save.

Three flows are played headless from saves of their own, with a fixed seed and clock:
  claim    level 1 won, GET, the loading scene, the home screen crediting the coins
  offline  an hour away: the offline panel, focus lost and regained, COLLECT, the flight home
  victory  level 1 won, the VICTORY panel left open, focus lost and regained, then DOUBLE
Each run is ended by SIGKILL, or by SIGTERM, SIGINT or SIGHUP, at a random frame of its flow's
window: either held between two frames (the run's script writes a dump into a named pipe that
is not read until the signal is sent) or at a random moment of wall-clock time while frames run.
The save left behind is then read back and judged:
  torn     it does not decrypt or is not a record
  lost     it counts the win without its coins, or pays less than the income it accounted for
  doubled  it pays a claim twice, or credits offline income while leaving its absence to be paid again
Every offline run is started once more a minute after its save, to see that nothing is offered twice
(or, when the run ended before any save, that the absence is offered again).

  python3 scripts/kill_probe.py [--binary build/release/app/zarnok] [--kills 800] [--signals 48]
"""
import argparse
import base64
import collections
import concurrent.futures
import datetime
import fcntl
import json
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOW = "2026-12-18T10:00:00+01:00"
SEED = "3"
# Coins the board earns on the home screen in a window's time there (one level-1 gun, 20 a second).
HOME_INCOME = 400


def save_key():
    with open(os.path.join(ROOT, "assets", "settings.json")) as f:
        return json.load(f)["saveKey"].encode()


KEY = save_key()


def read_save(data):
    """The record of a data folder, or None when the file is torn."""
    path = os.path.join(data, "ComData", "ComSave")
    try:
        raw = base64.b64decode(open(path, "rb").read(), validate=True)
        plain = Cipher(algorithms.AES(KEY), modes.ECB()).decryptor()
        padded = plain.update(raw) + plain.finalize()
        unpad = padding.PKCS7(128).unpadder()
        record = json.loads(unpad.update(padded) + unpad.finalize())
        return record if isinstance(record, dict) and "CoinsNum" in record else None
    except Exception:
        return None


def write_save(data, record):
    os.makedirs(os.path.join(data, "ComData"), exist_ok=True)
    pad = padding.PKCS7(128).padder()
    padded = pad.update(json.dumps(record, separators=(",", ":")).encode()) + pad.finalize()
    enc = Cipher(algorithms.AES(KEY), modes.ECB()).encryptor()
    with open(os.path.join(data, "ComData", "ComSave"), "wb") as f:
        f.write(base64.b64encode(enc.update(padded) + enc.finalize()))


def fresh(data, base):
    """`data` as a copy of the data folder `base` (the save and the preferences beside it)."""
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(base, data)


def snapshot(work, name, record):
    """A data folder holding only `record` as its save."""
    base = os.path.join(work, "bases", name)
    write_save(base, record)
    return base


def iso(t):
    return t.isoformat()


def parse_iso(text):
    return datetime.datetime.fromisoformat(text)


class Game:
    def __init__(self, binary, work, paced):
        self.binary = binary
        self.work = work
        self.paced = paced  # the ended runs step at 60 frames a second, as a player's device does

    def args(self, data, script, now, fast=True):
        return [self.binary, "--headless"] + (["--fast"] if fast else []) + [
            "--seed", SEED, "--now", now, "--data-dir", data, "--set", "http=scripted", "--set", "ads.videoFill=off",
            "--script", script]

    def run(self, data, script_text, now=NOW):
        """Runs a script to its end in a folder's data; the dumps it names live beside it."""
        folder = os.path.dirname(data)
        script = os.path.join(folder, "script.txt")
        with open(script, "w") as f:
            f.write(script_text.replace("DIR/", folder + "/"))
        subprocess.run(self.args(data, script, now), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=600, check=True)

    def end(self, data, script_text, sig, held, delay, now=NOW):
        """Runs a script that reaches `dump DIR/at` and ends it there with `sig`: held inside that
        dump (a named pipe), or `delay` seconds after the dump was written while frames run on.
        The exit status: negative for a signal that killed it."""
        folder = os.path.dirname(data)
        at = os.path.join(folder, "at")
        if os.path.exists(at):
            os.remove(at)
        if held:
            os.mkfifo(at)
        script = os.path.join(folder, "script.txt")
        with open(script, "w") as f:
            f.write(script_text.replace("DIR/", folder + "/"))
        child = subprocess.Popen(self.args(data, script, now, fast=not self.paced), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 600
        if held:
            fd = os.open(at, os.O_RDONLY | os.O_NONBLOCK)
            fcntl.fcntl(fd, fcntl.F_SETPIPE_SZ, 4096)
            poller = select.poll()
            poller.register(fd, select.POLLIN)
            while not poller.poll(100):
                if child.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the run never reached its held dump")
            child.send_signal(sig)
            fcntl.fcntl(fd, fcntl.F_SETFL, 0)
            while os.read(fd, 65536):
                pass
            os.close(fd)
        else:
            while not os.path.exists(at):
                if child.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the run never reached its dump")
                time.sleep(0.002)
            time.sleep(delay)
            child.send_signal(sig)
        return child.wait(timeout=600)


def load_json(path):
    with open(path) as f:
        return json.load(f)


def find(dump, suffix):
    for e in dump["entities"]:
        if e.get("path", "").endswith(suffix):
            return e
    raise KeyError(suffix)


def tap(dump, suffix):
    r = find(dump, suffix)["rect"]
    return "tap %d %d\n" % (round(r["x"] + r["w"] / 2), round(r["y"] + r["h"] / 2))


def economy(dump):
    for e in dump["entities"]:
        if "economy" in e:
            return e["economy"]
    return None


class Flow:
    """One flow: its starting data folder, the script up to its window, and the window as one line
    per frame (taps and focus changes among them)."""

    def __init__(self, name, base, prefix, window):
        self.name, self.base, self.prefix, self.window = name, base, prefix, window

    def frames(self):
        return sum(1 for line in self.window if line.startswith("frames"))

    def script_to(self, frame, tail):
        """The script up to `frame` frames into the window, then `tail`."""
        out, n = [self.prefix], 0
        for line in self.window:
            if line.startswith("frames"):
                if n == frame:
                    break
                n += 1
            out.append(line + "\n")
        return "".join(out) + tail


def guide_done(record, now):
    record["HaveComputeEnterGame"] = True
    record["HaveFirstFireInSelectPanel"] = True
    record["HaveFirstOpenRotatePanel"] = True
    record["LastOpenGameTime"] = iso(now)
    record["LastSignInDay"] = iso(now)


def prepare(game, work, claim_given):
    """The flows' saves and scripts, and the amounts each run's save is judged by."""
    now = parse_iso(NOW)
    first = os.path.join(work, "first", "data")
    os.makedirs(first)
    game.run(first, "frames 2\nquit\n")
    default = read_save(first)

    level = os.path.join(work, "level", "data")
    rec = dict(default)
    guide_done(rec, now)
    rec["shootingLevel"] = 1
    rec = snapshot(work, "level", rec)
    fresh(level, rec)
    game.run(level, "frames 300\ndump DIR/home.json\nquit\n")
    home = load_json(os.path.join(work, "level", "home.json"))
    start = "frames 300\n" + tap(home, "/btn_Start") + "frames 360\n"
    win = start + "tap 540 960\nframes 6\n" * 150 + "frames 240\n"
    fresh(level, rec)
    game.run(level, win + "dump DIR/won.json\nquit\n")
    won = load_json(os.path.join(work, "level", "won.json"))
    find(won, "LevelUpGiveCoinPanel/BG/btn_Get")
    get = tap(won, "BG/btn_Get")
    # The save at the level's start; the plain claim as a quit in the loading scene saves it; the
    # coins on the home screen once the reward panel credited them (that and the board's income).
    fresh(level, rec)
    game.run(level, start + "quit\n")
    at_start = read_save(level)
    fresh(level, rec)
    game.run(level, win + get + "frames 2\nquit\n")
    claim = claim_given if claim_given is not None else read_save(level)["CoinsNum"] - at_start["CoinsNum"]
    fresh(level, rec)
    game.run(level, win + get + "frames 300\ndump DIR/home2.json\nquit\n")
    credited = economy(load_json(os.path.join(work, "level", "home2.json")))["coins"] - at_start["CoinsNum"]
    if not (claim > 0 and claim - 1e-6 * claim <= credited <= claim + HOME_INCOME):
        raise RuntimeError("the claim saved (%f) is not what the home screen credits (%f)" % (claim, credited))

    offline = os.path.join(work, "offline", "data")
    rec2 = dict(default)
    away = now - datetime.timedelta(hours=1)
    guide_done(rec2, away)
    rec2["PlayerLevel"] = 9
    rec2["SpaceUseList"] = [0, 1, 2] + [-1] * 9
    rec2["LastQuitGameTime"] = iso(away)
    quit_time, coins = rec2["LastQuitGameTime"], rec2["CoinsNum"]
    rec2 = snapshot(work, "offline", rec2)
    fresh(offline, rec2)
    game.run(offline, "frames 360\ndump DIR/shown.json\nquit\n")
    shown = load_json(os.path.join(work, "offline", "shown.json"))
    find(shown, "/OfflinePanel/Card/btn_Close")

    def focus(before, away_frames):
        return ["frames 1"] * before + ["focus lost"] + ["frames 1"] * away_frames + ["focus gained"]

    flows = {
        "claim": Flow("claim", rec, win, ["frames 1"] * 40 + [get.strip()] + ["frames 1"] * 600),
        "victory": Flow("victory", rec, win,
                        focus(60, 30) + ["frames 1"] * 60 + [tap(won, "BG/btn_Double").strip()] + ["frames 1"] * 120),
        "offline": Flow("offline", rec2, "frames 360\n",
                        focus(60, 30) + ["frames 1"] * 30 + [tap(shown, "/OfflinePanel/Card/btn_Close").strip()] +
                        focus(150, 30) + ["frames 1"] * 60),
    }
    facts = {"start": at_start, "claim": claim, "owed": economy(shown)["offlineMoney"],
             "base": {"LastQuitGameTime": quit_time, "CoinsNum": coins}}
    return flows, facts


def judge_level(flow, record, facts):
    """ok / lost / doubled for a level flow's save."""
    s, claim = facts["start"], facts["claim"]
    paid = record["CoinsNum"] - s["CoinsNum"]
    eps = 1e-6 * claim

    def near(amount):  # the amount, and at most the board's income on the home screen besides
        return amount - eps <= paid <= amount + HOME_INCOME

    if record["shootingLevel"] == 1:
        return "ok: before the win reached the disk" if abs(paid) <= eps else "lost"
    if paid < claim - eps:
        return "lost"
    if near(claim):
        return "ok: the plain claim"
    if flow == "victory" and near(3 * claim):
        return "ok: the multiplied claim"
    return "doubled"


def judge_offline(game, folder, record, facts):
    """ok / lost / doubled for an offline run's save, with the next start a minute after it."""
    base, owed = facts["base"], facts["owed"]
    untouched = record["LastQuitGameTime"] == base["LastQuitGameTime"]
    gained = record["CoinsNum"] - base["CoinsNum"]
    if untouched and gained != 0:
        return "doubled"  # credited while its absence is still to be paid
    if not untouched and gained < owed - 1e-6 * owed:
        return "lost"
    if gained > 1.5 * owed:
        return "doubled"
    later = parse_iso(NOW if untouched else record["LastQuitGameTime"]) + datetime.timedelta(seconds=60)
    game.run(os.path.join(folder, "data"), "frames 360\ndump DIR/next.json\nquit\n", now=later.isoformat())
    offered = economy(load_json(os.path.join(folder, "next.json")))["offlineMoney"]
    if untouched:
        return "ok: ended before any save; offered again" if offered >= owed - 1e-6 * owed else "lost"
    return "ok: paid with the save, nothing offered again" if offered == 0 else "doubled"


def one(game, flows, facts, job):
    name, sig, held, frame, delay, index = job
    flow = flows[name]
    folder = tempfile.mkdtemp(prefix="run-%d-" % index, dir=game.work)
    data = os.path.join(folder, "data")
    fresh(data, flow.base)
    if held:
        script = flow.script_to(frame, "dump DIR/at\nwait 100000\n")
    else:
        script = flow.prefix + "dump DIR/at\n" + "".join(line + "\n" for line in flow.window) + "wait 100000\n"
    status = game.end(data, script, sig, held, delay)
    record = read_save(data)
    if record is None:
        verdict = "torn"
    elif name == "offline":
        verdict = judge_offline(game, folder, record, facts)
    else:
        verdict = judge_level(name, record, facts)
    shutil.rmtree(folder, ignore_errors=True)
    when = "held at frame %d" % frame if held else "free after %.3f s" % delay
    return name, signal.Signals(sig).name, when, status, verdict


def window_seconds(game, flow):
    """Wall-clock length of a flow's window in a free run."""
    folder = tempfile.mkdtemp(dir=game.work)
    data = os.path.join(folder, "data")
    fresh(data, flow.base)
    if game.paced:
        return flow.frames() / 60.0
    game.run(data, flow.prefix + "dump DIR/a\n" + "".join(line + "\n" for line in flow.window) +
             "dump DIR/b\nquit\n")
    seconds = os.path.getmtime(os.path.join(folder, "b")) - os.path.getmtime(os.path.join(folder, "a"))
    shutil.rmtree(folder, ignore_errors=True)
    return seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "zarnok"))
    ap.add_argument("--kills", type=int, default=800)
    ap.add_argument("--signals", type=int, default=48)
    ap.add_argument("--jobs", type=int, default=12)
    ap.add_argument("--fast", action="store_true", help="ended runs step as fast as they can, not at 60 fps")
    ap.add_argument("--claim", type=float, help="level 1's plain claim in coins, for a binary that does not "
                    "save it when the run ends in the loading scene (a build before that was fixed)")
    ap.add_argument("--seed", type=int, default=1)
    o = ap.parse_args()
    work = tempfile.mkdtemp(prefix="zarnok-kill-probe-")
    game = Game(os.path.abspath(o.binary), work, not o.fast)
    flows, facts = prepare(game, work, o.claim)
    names = sorted(flows)
    seconds = {name: window_seconds(game, flows[name]) for name in names}
    rng = random.Random(o.seed)
    jobs = []
    for i in range(o.kills + o.signals):
        name = names[i % len(names)]
        sig = signal.SIGKILL if i < o.kills else [signal.SIGTERM, signal.SIGINT, signal.SIGHUP][(i // 3) % 3]
        held = rng.random() < 0.5
        jobs.append((name, sig, held, rng.randrange(flows[name].frames()), rng.uniform(0, seconds[name]), i))
    tally = collections.Counter()
    faults = []
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as pool:
        for name, sig, when, status, verdict in pool.map(lambda j: one(game, flows, facts, j), jobs):
            kind = "SIGKILL" if sig == "SIGKILL" else "SIGTERM/SIGINT/SIGHUP"
            tally[(kind, name, verdict.split(":")[0])] += 1
            tally[("detail", name, verdict)] += 1
            expected = -signal.SIGKILL if sig == "SIGKILL" else 128 + signal.Signals[sig]
            if status != expected:
                faults.append("%s %s %s: exit status %d" % (name, sig, when, status))
            if not verdict.startswith("ok"):
                faults.append("%s %s %s: %s" % (name, sig, when, verdict))
    shutil.rmtree(work, ignore_errors=True)
    print("level 1's plain claim %.17g coins; an hour's offline income %.2f coins; windows %s" %
          (facts["claim"], facts["owed"], ", ".join("%s %d frames, %.2f s" % (n, flows[n].frames(), seconds[n])
                                                    for n in names)))
    for kind in ("SIGKILL", "SIGTERM/SIGINT/SIGHUP"):
        for name in names:
            row = {v: tally[(kind, name, v)] for v in ("ok", "torn", "lost", "doubled")}
            print("%-22s %-8s runs %4d  ok %4d  torn %d  lost %d  doubled %d" %
                  (kind, name, sum(row.values()), row["ok"], row["torn"], row["lost"], row["doubled"]))
    for (kind, name, verdict), n in sorted(tally.items()):
        if kind == "detail":
            print("  %-8s %-50s %4d" % (name, verdict, n))
    for line in faults:
        print("FAULT", line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
