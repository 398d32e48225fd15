#!/usr/bin/env python3
"""Plays a hostile or unlucky player's data folder against the game and counts what goes wrong.

  instances  two runs started at once on one data folder, killed at a random moment; while
             they run the save is read over and over. Counted: starts refused, rounds where both
             ran, saves left empty or torn, reads that found the save empty or torn.
  planted    a link to another file or a pipe at each name the game writes through (the save's,
             the preferences' and the identifiers' temporary files, the crash report). Counted:
             files written through a link, runs that hang or end badly, saves not whole.
  special    a link to /dev/zero, a pipe, a folder or an oversized file as --script, --settings,
             the save, the preferences or an identifier. Counted: runs that hang, run out of
             memory or crash, refusals that do not name the file, files written over.
  smaller    --set appFolder with a path; a Preferences.json with many extra keys, 100 shots.

  python3 scripts/files_probe.py [--binary build/release/app/zarnok] [--rounds 200] [--jobs 4]
"""
import argparse
import base64
import collections
import concurrent.futures
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from cryptography.hazmat.primitives import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kill_probe  # noqa: E402  (the save's format and the level's taps)

ROOT = kill_probe.ROOT
NOW = kill_probe.NOW
HANG = 20  # seconds: a run that takes longer than this is held up by what it found
SAVE = os.path.join("ComData", "ComSave")


def args(binary, data, script, *extra):
    return [binary, "--headless", "--fast", "--seed", "3", "--now", NOW, "--data-dir", data, "--set",
            "http=scripted", "--set", "ads.videoFill=off", "--script", script] + list(extra)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def run(cmd, timeout=HANG):
    """exit status (None when it hung and was killed), seconds, output."""
    start = time.monotonic()
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        return p.returncode, time.monotonic() - start, p.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired as e:
        return None, time.monotonic() - start, (e.stdout or b"").decode(errors="replace")


def base_folder(binary, work):
    """A data folder after a first start: its save, preferences and identifiers."""
    data = os.path.join(work, "base", "data")
    os.makedirs(data)
    script = os.path.join(work, "base", "script.txt")
    write(script, "frames 2\nquit\n")
    status, _, out = run(args(binary, data, script))
    if status != 0 or kill_probe.read_save(data) is None:
        raise RuntimeError("the first start failed: " + out)
    return data


def save_only(base, data):
    """`data` holding only the save of `base`: every other file is written afresh by the run."""
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(os.path.join(data, "ComData"))
    shutil.copy(os.path.join(base, SAVE), os.path.join(data, SAVE))


def classify(raw):
    """missing, empty, torn (does not decrypt to a record) or whole."""
    if raw is None:
        return "missing"
    if len(raw) == 0:
        return "empty"
    try:
        plain = Cipher(algorithms.AES(kill_probe.KEY), modes.ECB()).decryptor()
        padded = plain.update(base64.b64decode(raw, validate=True)) + plain.finalize()
        unpad = padding.PKCS7(128).unpadder()
        record = json.loads(unpad.update(padded) + unpad.finalize())
        return "whole" if isinstance(record, dict) and "CoinsNum" in record else "torn"
    except Exception:
        return "torn"


def read_raw(data):
    try:
        with open(os.path.join(data, SAVE), "rb") as f:
            return f.read()
    except OSError:
        return None


# ---------------------------------------------------------------- two instances

def instances_round(binary, work, base, index, rng):
    folder = tempfile.mkdtemp(prefix="two-%d-" % index, dir=work)
    data = os.path.join(folder, "data")
    save_only(base, data)
    script = os.path.join(folder, "script.txt")
    # Every focus loss writes the save (and the preferences) at once.
    write(script, "frames 20\n" + "focus lost\nframes 1\nfocus gained\nframes 2\n" * 2000 + "wait 100000\n")
    cmd = args(binary, data, script)
    runs = [subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT) for _ in range(2)]
    reads = collections.Counter()
    stop = threading.Event()

    def reader():
        while not stop.is_set():
            reads[classify(read_raw(data))] += 1

    t = threading.Thread(target=reader)
    t.start()
    # The second start is refused before it plays; the first is killed at a random moment after.
    deadline = time.monotonic() + HANG
    while all(p.poll() is None for p in runs) and time.monotonic() < deadline:
        time.sleep(0.005)
    time.sleep(rng.uniform(0.05, 1.5))
    for p in runs:
        if p.poll() is None:
            p.kill()
    outs = [p.communicate()[0].decode(errors="replace") for p in runs]
    stop.set()
    t.join()
    refused = sum(1 for p, out in zip(runs, outs) if p.returncode == 2 and "already running" in out)
    told = [out for p, out in zip(runs, outs) if p.returncode == 2]
    save = classify(read_raw(data))
    shutil.rmtree(folder, ignore_errors=True)
    return refused, save, reads, told


def instances(binary, work, base, rounds, jobs, seed):
    rng = random.Random(seed)
    seeds = [rng.random() for _ in range(rounds)]
    tally, reads, faults = collections.Counter(), collections.Counter(), []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = pool.map(lambda i: instances_round(binary, work, base, i, random.Random(seeds[i])), range(rounds))
        for i, (refused, save, r, told) in enumerate(results):
            tally["refused %d" % refused] += 1
            tally["save " + save] += 1
            reads.update(r)
            if refused != 1:
                faults.append("round %d: %d of the two starts refused" % (i, refused))
            if save != "whole":
                faults.append("round %d: the save is %s" % (i, save))
            for out in told:
                if out.count("\n") != 1:
                    faults.append("round %d: the refusal is not one line: %r" % (i, out))
    print("two instances: %d rounds; one start refused in %d, both ran in %d; save whole %d, empty %d, torn %d, "
          "missing %d; reads while both ran %d: empty %d, torn %d" %
          (rounds, tally["refused 1"], tally["refused 0"], tally["save whole"], tally["save empty"],
           tally["save torn"], tally["save missing"], sum(reads.values()), reads["empty"], reads["torn"]))
    return faults


# ---------------------------------------------------------------- planted entries where the game writes

WRITTEN = [os.path.join("ComData", ".ComSave.tmp"), ".Preferences.json.tmp", ".DeviceIdentifier.tmp",
           ".AdvertisingIdentifier.tmp", "crash-report.txt"]


def planted(binary, work, base):
    faults, runs, slowest = [], 0, 0.0
    for kind in ("link", "pipe"):
        for name in WRITTEN:
            folder = tempfile.mkdtemp(prefix="planted-", dir=work)
            data = os.path.join(folder, "data")
            save_only(base, data)
            victim = os.path.join(folder, "victim")
            write(victim, "someone else's")
            at = os.path.join(data, name)
            if kind == "link":
                os.symlink(victim, at)
            else:
                os.mkfifo(at)
            script = os.path.join(folder, "script.txt")
            crash = name == "crash-report.txt"
            # The crash report is written when the run is aborted (a release build has no crash command).
            write(script, "frames 20\nfocus lost\nframes 2\nfocus gained\nframes 2\n" +
                  ("wait 100000\n" if crash else "quit\n"))
            if crash:
                start = time.monotonic()
                child = subprocess.Popen(args(binary, data, script), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
                time.sleep(1.0)
                child.send_signal(signal.SIGABRT)
                try:
                    out = child.communicate(timeout=HANG)[0].decode(errors="replace")
                    status = child.returncode
                except subprocess.TimeoutExpired:
                    child.kill()
                    out, status = child.communicate()[0].decode(errors="replace"), None
                seconds = time.monotonic() - start - 1.0
            else:
                status, seconds, out = run(args(binary, data, script))
            runs += 1
            slowest = max(slowest, seconds)
            what = "%s at %s" % (kind, name)
            if status is None:
                faults.append("%s: the run hung" % what)
            elif status != (-signal.SIGABRT if crash else 0):
                faults.append("%s: exit status %d: %s" % (what, status, out[-300:]))
            if open(victim).read() != "someone else's":
                faults.append("%s: the other file was written over" % what)
            if kill_probe.read_save(data) is None or os.path.islink(os.path.join(data, SAVE)):
                faults.append("%s: the save is not a whole file" % what)
            shutil.rmtree(folder, ignore_errors=True)
    print("planted links and pipes where the game writes: %d runs, slowest %.2f s, %d faults" %
          (runs, slowest, len(faults)))
    return faults


# ---------------------------------------------------------------- special and oversized files it reads

READ = {SAVE: 1 << 20, "Preferences.json": 1 << 20, "DeviceIdentifier": 1024, "AdvertisingIdentifier": 1024}
OPTIONS = {"--script": 4 << 20, "--settings": 4 << 20}


def plant(path, kind, limit):
    if os.path.lexists(path):
        shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "device":
        os.symlink("/dev/zero", path)
    elif kind == "pipe":
        os.mkfifo(path)
    elif kind == "folder":
        os.makedirs(os.path.join(path, "inside"))
    else:
        with open(path, "wb") as f:
            f.write(b"{" * (limit + 1))


def look(path):
    if os.path.islink(path):
        return "link " + os.readlink(path)
    if not os.path.lexists(path):
        return "nothing"
    if os.path.isdir(path):
        return "folder"
    if not os.path.isfile(path):
        return "special"
    with open(path, "rb") as f:
        return "file %d %s" % (os.path.getsize(path), hash(f.read()))


def special(binary, work, base):
    faults, runs, slowest = [], 0, 0.0
    bad_words = ("bad_alloc", "AddressSanitizer", "terminate", "Segmentation")
    for kind in ("device", "pipe", "folder", "oversized"):
        for option, limit in OPTIONS.items():
            if kind == "folder":
                continue  # a folder as a script or settings file was refused before
            folder = tempfile.mkdtemp(prefix="special-", dir=work)
            data = os.path.join(folder, "data")
            save_only(base, data)
            target = os.path.join(folder, "planted")
            plant(target, kind, limit)
            script = os.path.join(folder, "script.txt")
            write(script, "frames 2\nquit\n")
            cmd = args(binary, data, script)
            if option == "--script":
                cmd[cmd.index("--script") + 1] = target
            else:
                cmd += ["--settings", target]
            status, seconds, out = run(cmd)
            runs += 1
            slowest = max(slowest, seconds)
            what = "%s as %s" % (kind, option)
            if status != 2:
                faults.append("%s: exit status %s: %s" % (what, status, out[-300:]))
            if target not in out or out.count("\n") != 1:
                faults.append("%s: not told in one line naming the file: %r" % (what, out[-300:]))
            if any(w in out for w in bad_words):
                faults.append("%s: %s" % (what, out[-300:]))
            shutil.rmtree(folder, ignore_errors=True)
        for name, limit in READ.items():
            folder = tempfile.mkdtemp(prefix="special-", dir=work)
            data = os.path.join(folder, "data")
            save_only(base, data)
            if name != SAVE:
                for other in ("Preferences.json", "DeviceIdentifier", "AdvertisingIdentifier"):
                    if os.path.exists(os.path.join(base, other)):
                        shutil.copy(os.path.join(base, other), os.path.join(data, other))
            path = os.path.join(data, name)
            plant(path, kind, limit)
            before = look(path)
            script = os.path.join(folder, "script.txt")
            write(script, "frames 20\nfocus lost\nframes 2\nfocus gained\nframes 2\nquit\n")
            status, seconds, out = run(args(binary, data, script))
            runs += 1
            slowest = max(slowest, seconds)
            what = "%s as %s" % (kind, name)
            if status != 0:
                faults.append("%s: exit status %s: %s" % (what, status, out[-300:]))
            if path not in out:
                faults.append("%s: the file is not named: %r" % (what, out[-300:]))
            if any(w in out for w in bad_words) or os.path.exists(os.path.join(data, "crash-report.txt")):
                faults.append("%s: %s" % (what, out[-300:]))
            aside = [f for f in os.listdir(os.path.dirname(path))
                     if f.startswith(os.path.basename(path) + ".unreadable-")]
            if kind == "oversized" and name in (SAVE, "Preferences.json"):
                if len(aside) != 1 or look(os.path.join(os.path.dirname(path), aside[0])) != before:
                    faults.append("%s: not kept aside whole" % what)
            elif look(path) != before:
                faults.append("%s: written over" % what)
            shutil.rmtree(folder, ignore_errors=True)
    print("devices, pipes, folders, oversized files the game reads: %d runs, slowest %.2f s, %d faults" %
          (runs, slowest, len(faults)))
    return faults


# ---------------------------------------------------------------- smaller ones

def smaller(binary, work, base):
    faults = []
    folder = os.path.join(work, "smaller")
    os.makedirs(folder)
    home = os.path.join(folder, "home")
    script = os.path.join(folder, "script.txt")
    write(script, "frames 2\nquit\n")
    for value in ("../escape", "/tmp/elsewhere", "a/b"):
        cmd = args(binary, os.path.join(folder, "data"), script)
        cmd.remove("--data-dir")
        cmd.remove(os.path.join(folder, "data"))
        env = dict(os.environ, XDG_DATA_HOME=home)
        p = subprocess.run(cmd + ["--set", "appFolder=" + value], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=HANG)
        out = p.stdout.decode(errors="replace")
        if p.returncode != 2 or "appFolder" not in out:
            faults.append("appFolder=%s: exit %d: %r" % (value, p.returncode, out))
    escaped = os.path.exists(os.path.join(folder, "escape")) or os.path.exists("/tmp/elsewhere/ComData")
    if escaped:
        faults.append("appFolder: a save was written outside the data home")
    print("appFolder with a path: 3 starts, %d refused in one line, %s" %
          (3 - sum(1 for f in faults if f.startswith("appFolder=")), "a save outside" if escaped else "nothing written"))

    # 100 shots of level 1, with a Preferences.json of many extra keys beside the save.
    rec = kill_probe.read_save(base)
    kill_probe.guide_done(rec, kill_probe.parse_iso(NOW))
    rec["shootingLevel"] = 1
    level = os.path.join(folder, "level", "data")
    kill_probe.write_save(level, rec)
    write(script, "frames 300\ndump %s\nquit\n" % os.path.join(folder, "home.json"))
    run(args(binary, level, script), timeout=120)
    start = kill_probe.tap(kill_probe.load_json(os.path.join(folder, "home.json")), "/btn_Start")
    shots = "frames 300\n" + start + "frames 360\n" + "tap 540 960\nframes 6\n" * 100 + "quit\n"
    write(script, shots)
    timings = []
    for keys in (0, 30000, 1000000):
        data = os.path.join(folder, "keys-%d" % keys)
        shutil.rmtree(data, ignore_errors=True)
        kill_probe.write_save(data, rec)
        prefs = {"tili": {"int": 7}}
        prefs.update({"k%07d" % i: {"int": i} for i in range(keys)})
        with open(os.path.join(data, "Preferences.json"), "w") as f:
            json.dump(prefs, f)
        size = os.path.getsize(os.path.join(data, "Preferences.json"))
        status, seconds, out = run(args(binary, data, script), timeout=120)
        written = os.path.getsize(os.path.join(data, "Preferences.json"))
        timings.append("%d keys (%.1f MB): %.2f s, file after %d bytes" % (keys, size / 1e6, seconds, written))
        if status != 0:
            faults.append("%d extra keys: exit %s: %s" % (keys, status, out[-300:]))
    print("100 shots with extra preference keys: " + "; ".join(timings))
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "app", "zarnok"))
    ap.add_argument("--rounds", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=52)
    ap.add_argument("--only", choices=("instances", "planted", "special", "smaller"))
    o = ap.parse_args()
    binary = os.path.abspath(o.binary)
    work = tempfile.mkdtemp(prefix="files-probe-")
    try:
        base = base_folder(binary, work)
        faults = []
        if o.only in (None, "instances"):
            faults += instances(binary, work, base, o.rounds, o.jobs, o.seed)
        if o.only in (None, "planted"):
            faults += planted(binary, work, base)
        if o.only in (None, "special"):
            faults += special(binary, work, base)
        if o.only in (None, "smaller"):
            faults += smaller(binary, work, base)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for line in faults:
        print("FAULT", line)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
