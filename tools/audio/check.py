"""Check the shipped music and effects against what the games expect.

Every effect: opens with `wave`, 22050 Hz, 16-bit, peak below -1 dBFS, no
click at either end, under 150 KB.  Every module: parses as a 31-sample
M.K. module, even sample lengths, loops inside their samples, only the
effects the players handle well, no position jump (so the song ends), at
least a minute of rows, under 300 KB.  Exit status 1 when anything fails.

    /usr/bin/python3 tools/audio/check.py
"""

import glob
import os
import sys
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from modwriter import read_module  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ALLOWED_EFFECTS = {0x0, 0xC, 0xD, 0xF}

TUMBLA_SOUNDS = ["destroy", "nomoves", "win", "winexit", "directionmove", "gameover", "score",
                 "leveleditorselect", "select", "error"]
QUADREL_SOUNDS = ["readygo", "fiveminute", "oneminute", "three", "two", "one", "timeover", "menu",
                  "select", "welcome", "goodbye", "delete", "blockselect", "error"]


def check_wav(path):
    problems = []
    with wave.open(path, "rb") as w:
        rate, width, channels, frames = w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes()
        raw = w.readframes(frames)
    if rate != 22050:
        problems.append("rate %d" % rate)
    if width != 2:
        problems.append("%d-bit" % (8 * width))
        return problems, 0.0, 0.0
    x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    peak = np.max(np.abs(x)) if len(x) else 0.0
    peak_db = 20 * np.log10(peak) if peak > 0 else -np.inf
    if peak_db > -1.0:
        problems.append("peak %.2f dBFS" % peak_db)
    if peak_db < -30:
        problems.append("nearly silent")
    mono = x.reshape(-1, channels).mean(axis=1) if channels > 1 else x
    if len(mono) and (abs(mono[0]) > 0.02 or abs(mono[-1]) > 0.02):
        problems.append("starts or ends off zero (click)")
    if os.path.getsize(path) > 150 * 1024:
        problems.append("%d bytes" % os.path.getsize(path))
    return problems, 1000.0 * frames / rate, peak_db


def module_seconds(mod):
    """Playing time from the rows, speed and tempo (Fxx) and pattern breaks."""
    speed, bpm, total = 6, 125, 0.0
    for pat in mod["order"]:
        rows = mod["patterns"][pat]
        for row in rows:
            brk = False
            for cell in row:
                if cell["effect"] == 0xF and cell["param"]:
                    if cell["param"] < 32:
                        speed = cell["param"]
                    else:
                        bpm = cell["param"]
            total += speed * 2.5 / bpm
            for cell in row:
                if cell["effect"] == 0xD:
                    brk = True
            if brk:
                break
    return total


def check_module(path):
    problems = []
    data = open(path, "rb").read()
    try:
        mod = read_module(data)
    except ValueError as e:
        return [str(e)], 0.0
    for i, s in enumerate(mod["samples"]):
        if s["length"] == 0:
            continue
        if s["loop_length"] > 2 and s["loop_start"] + s["loop_length"] > s["length"]:
            problems.append("sample %d loop outside" % (i + 1))
        if s["volume"] > 64:
            problems.append("sample %d volume %d" % (i + 1, s["volume"]))
    used = set()
    for rows in mod["patterns"]:
        for row in rows:
            for cell in row:
                if cell["effect"] or cell["param"]:
                    used.add(cell["effect"])
                if cell["sample"] and mod["samples"][cell["sample"] - 1]["length"] == 0:
                    problems.append("empty sample %d used" % cell["sample"])
    bad = used - ALLOWED_EFFECTS
    if bad:
        problems.append("effects %s" % ", ".join("%X" % e for e in sorted(bad)))
    seconds = module_seconds(mod)
    if seconds < 60:
        problems.append("only %.0f s" % seconds)
    if len(data) > 300 * 1024:
        problems.append("%d bytes" % len(data))
    return problems, seconds


def main():
    failed = False
    for game, names in (("tumbla", TUMBLA_SOUNDS), ("quadrel", QUADREL_SOUNDS)):
        for name in names:
            path = os.path.join(ROOT, game, "content", "sound", name + ".wav")
            if not os.path.exists(path):
                print("MISSING %s" % path)
                failed = True
                continue
            problems, ms, peak = check_wav(path)
            failed |= bool(problems)
            print("%-8s %-22s %6.0f ms %6.1f dBFS %6d B  %s" % (game, name + ".wav", ms, peak, os.path.getsize(path), "; ".join(problems) or "ok"))
        mods = sorted(glob.glob(os.path.join(ROOT, game, "content", "music", "*")))
        if os.path.join(ROOT, game, "content", "music", "title.mod") not in mods:
            print("MISSING %s title.mod" % game)
            failed = True
        if len(mods) < 4:
            print("%s: only %d modules" % (game, len(mods)))
            failed = True
        for path in mods:
            problems, seconds = check_module(path)
            failed |= bool(problems)
            print("%-8s %-22s %6.1f s  %6d B  %s" % (game, os.path.basename(path), seconds, os.path.getsize(path), "; ".join(problems) or "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
