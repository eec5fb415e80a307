"""Sound effects of both games: synthesised blips, chimes and whooshes, and
Quadrel's spoken announcements (espeak-ng, shaped with sox).

All files are 22050 Hz, 16-bit mono, start and end with short fades and peak
below -1 dBFS.  Run with /usr/bin/python3; espeak-ng and sox must be on PATH.
"""

import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from instruments import biquad  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RATE = 22050
TAU = 2 * np.pi


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env_ad(t, attack, decay):
    return np.minimum(t / attack, 1.0) * np.exp(-np.maximum(t - attack, 0.0) / decay)


def place(out, x, at):
    start = int(at * RATE)
    end = min(len(out), start + len(x))
    out[start:end] += x[: end - start]
    return out


def bell(freq, seconds, decay=0.25, index=1.2, ratio=3.5):
    t = t_axis(seconds)
    mod = index * np.exp(-t / (decay * 0.6)) * np.sin(TAU * ratio * freq * t)
    return np.sin(TAU * freq * t + mod) * env_ad(t, 0.002, decay)


def soft_square(freq, seconds, harmonics=9, attack=0.005, decay=0.2, glide=0.0):
    """Band-limited square; `glide` bends the pitch by that many semitones."""
    t = t_axis(seconds)
    f = freq * 2.0 ** (glide * t / max(seconds, 1e-9) / 12.0)
    ph = TAU * np.cumsum(f) / RATE
    x = np.zeros(len(t))
    for h in range(1, harmonics + 1, 2):
        x += np.sin(h * ph) / h
    return x * env_ad(t, attack, decay)


def brass(freq, seconds, attack=0.02, decay=0.5):
    t = t_axis(seconds)
    bright = 0.35 + 0.65 * np.exp(-t / 0.15)
    x = np.zeros(len(t))
    for h in range(1, 14):
        x += np.sin(TAU * h * freq * t) / h * np.exp(-(h - 1) * (1.2 - bright) * 0.6)
    return x * env_ad(t, attack, decay)


def noise(seconds, seed):
    return np.random.default_rng(seed).standard_normal(int(seconds * RATE))


def swept_band(x, f_from, f_to, q=1.5, blocks=40):
    """Band-pass whose centre moves from f_from to f_to (block-wise)."""
    out = np.zeros_like(x)
    n = len(x)
    edges = np.linspace(0, n, blocks + 1).astype(int)
    # filter the whole signal at each centre and cross-fade between blocks
    for i in range(blocks):
        f = f_from * (f_to / f_from) ** (i / max(blocks - 1, 1))
        seg = biquad(x[max(0, edges[i] - 400) : edges[i + 1]], "bp", f, q, RATE)
        out[edges[i] : edges[i + 1]] = seg[-(edges[i + 1] - edges[i]) :]
    return out


def reverb(x, mix=0.25, seconds=0.6):
    """Small deterministic room: four combs into two all-passes."""
    tail = int(seconds * RATE)
    y = np.concatenate([x, np.zeros(tail)])
    wet = np.zeros_like(y)
    for delay_ms, fb in ((29.7, 0.77), (37.1, 0.75), (41.1, 0.73), (43.7, 0.71)):
        d = int(delay_ms * RATE / 1000)
        buf = y.copy()
        for i in range(d, len(buf)):
            buf[i] += fb * buf[i - d]
        wet += buf
    for delay_ms, g in ((5.0, 0.7), (1.7, 0.7)):
        d = int(delay_ms * RATE / 1000)
        out = np.zeros_like(wet)
        for i in range(len(wet)):
            xd = wet[i - d] if i >= d else 0.0
            yd = out[i - d] if i >= d else 0.0
            out[i] = -g * wet[i] + xd + g * yd
        wet = out
    wet = biquad(wet, "lp", 5000, 0.7, RATE)
    wet *= np.max(np.abs(y)) / max(np.max(np.abs(wet)), 1e-9)
    return (1 - mix) * y + mix * wet


# The mixer adds effects to the music and to each other without limiting, so
# every effect leaves this much room below its own peak level.
MIX_HEADROOM_DB = 4.0


def finish(x, peak_db=-1.5, fade_in=0.002, fade_out=0.012):
    """Trim trailing near-silence, fade both ends, set the peak level."""
    peak_db -= MIX_HEADROOM_DB
    x = np.asarray(x, dtype=np.float64)
    x = x - np.mean(x)
    m = np.max(np.abs(x))
    if m == 0:
        raise ValueError("silent effect")
    above = np.nonzero(np.abs(x) > m * 10 ** (-50 / 20))[0]
    x = x[: above[-1] + 1]
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    x[:fi] *= np.linspace(0.0, 1.0, fi)
    x[-fo:] *= np.linspace(1.0, 0.0, fo)
    return x * (10 ** (peak_db / 20) / np.max(np.abs(x)))


def write_wav(path, x):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: expected 16-bit mono" % path)
        rate = w.getframerate()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    if rate != RATE:
        raise ValueError("%s: expected %d Hz" % (path, RATE))
    return x


# --- Tumbla -----------------------------------------------------------------


def t_destroy():
    # a round pop, then a few glassy sparkles on a pentatonic
    out = np.zeros(int(0.5 * RATE))
    t = t_axis(0.08)
    f = 350 + 900 * (1 - np.exp(-t / 0.015))
    pop = np.sin(TAU * np.cumsum(f) / RATE) * env_ad(t, 0.001, 0.02)
    pop += 0.3 * biquad(noise(0.08, 21), "bp", 2500, 1.0, RATE) * env_ad(t, 0.0005, 0.006)
    place(out, pop, 0.0)
    rng = np.random.default_rng(22)
    for i, m in enumerate((84, 88, 91, 96, 93)):
        place(out, 0.35 * bell(midi_hz(m), 0.3, decay=0.07, index=0.8, ratio=2.76), 0.025 + 0.03 * i + rng.random() * 0.01)
    return finish(reverb(out, 0.2, 0.3))


def t_nomoves():
    # three falling notes, the last one sagging: the try is lost
    out = np.zeros(int(1.0 * RATE))
    for i, (m, d) in enumerate(((67, 0.16), (66, 0.16), (65, 0.16))):
        place(out, soft_square(midi_hz(m), d + 0.05, harmonics=7, attack=0.01, decay=0.12), i * 0.17)
    place(out, soft_square(midi_hz(64), 0.5, harmonics=7, attack=0.01, decay=0.3, glide=-3.0), 0.51)
    out = biquad(out, "lp", 2200, 0.7, RATE)
    return finish(reverb(out, 0.2, 0.4), peak_db=-2.0)


def t_win():
    # a short brass fanfare up a major triad to a held octave chord
    out = np.zeros(int(1.6 * RATE))
    for i, m in enumerate((72, 76, 79)):
        place(out, brass(midi_hz(m), 0.2, decay=0.12), i * 0.11)
    for m, lv in ((84, 1.0), (79, 0.6), (76, 0.6), (72, 0.5)):
        place(out, lv * brass(midi_hz(m), 0.9, attack=0.015, decay=0.35), 0.33)
    for i, m in enumerate((96, 100, 103, 108)):
        place(out, 0.25 * bell(midi_hz(m), 0.4, decay=0.12), 0.36 + 0.05 * i)
    return finish(reverb(out, 0.25, 0.5))


def t_winexit():
    # a lift of air and a two-note chime: on to the next level
    seconds = 0.7
    t = t_axis(seconds)
    whoosh = swept_band(noise(seconds, 31), 400, 3000, q=2.0) * np.sin(np.pi * np.minimum(t / 0.35, 1.0)) ** 2 * (t < 0.35)
    out = 0.6 * whoosh
    place(out, 0.7 * bell(midi_hz(79), 0.5, decay=0.14, index=0.9), 0.2)
    place(out, 0.8 * bell(midi_hz(84), 0.5, decay=0.18, index=0.9), 0.3)
    return finish(reverb(out, 0.2, 0.4))


def t_directionmove():
    # the board tilts: a soft slide of air, low and brief
    seconds = 0.26
    t = t_axis(seconds)
    x = swept_band(noise(seconds, 41), 1400, 450, q=1.2, blocks=26)
    x *= np.sin(np.pi * t / seconds) ** 1.5
    x = biquad(x, "lp", 2500, 0.7, RATE)
    x += 0.25 * np.sin(TAU * (120 - 40 * t / seconds) * t) * np.sin(np.pi * t / seconds)
    return finish(x, peak_db=-5.0, fade_out=0.02)


def t_gameover():
    # a slow minor descent settling on a low chord
    out = np.zeros(int(2.2 * RATE))
    for i, m in enumerate((67, 63, 60)):
        place(out, brass(midi_hz(m), 0.45, attack=0.03, decay=0.25), i * 0.34)
    for m, lv in ((48, 0.8), (55, 0.6), (60, 0.6), (63, 0.5)):
        place(out, lv * brass(midi_hz(m), 1.2, attack=0.05, decay=0.5), 1.02)
    out = biquad(out, "lp", 3000, 0.7, RATE)
    return finish(reverb(out, 0.3, 0.6), peak_db=-2.0)


def t_score():
    # one coin tick of the bonus count; it repeats ten times a second
    t = t_axis(0.075)
    f = np.where(t < 0.02, midi_hz(88), midi_hz(93))
    x = np.sin(TAU * np.cumsum(f) / RATE) + 0.3 * np.sin(2 * TAU * np.cumsum(f) / RATE)
    x *= env_ad(t, 0.001, 0.03)
    return finish(x, peak_db=-3.0, fade_out=0.008)


def t_leveleditorselect():
    # a wooden knock: a block is set down or taken off the board
    t = t_axis(0.09)
    f = 300 + 350 * np.exp(-t / 0.01)
    x = np.sin(TAU * np.cumsum(f) / RATE) * env_ad(t, 0.001, 0.025)
    x += 0.4 * biquad(noise(0.09, 51), "bp", 1800, 1.5, RATE) * env_ad(t, 0.0005, 0.004)
    return finish(x, peak_db=-2.0, fade_out=0.01)


def t_select():
    # a bright two-step blip for menus and buttons
    out = np.zeros(int(0.2 * RATE))
    place(out, soft_square(midi_hz(88), 0.06, harmonics=5, attack=0.002, decay=0.04), 0.0)
    place(out, soft_square(midi_hz(93), 0.14, harmonics=5, attack=0.002, decay=0.06), 0.05)
    return finish(biquad(out, "lp", 6000, 0.7, RATE), peak_db=-3.0)


def t_error():
    # two low, slightly sour buzzes: not allowed
    out = np.zeros(int(0.34 * RATE))
    for at in (0.0, 0.16):
        t = t_axis(0.12)
        x = np.zeros(len(t))
        for f in (147.0, 156.0):
            ph = TAU * f * t
            for h in range(1, 12):
                x += np.sin(h * ph) / h
        x *= np.minimum(t / 0.005, 1.0) * np.minimum((0.12 - t) / 0.015, 1.0)
        place(out, x, at)
    return finish(biquad(out, "lp", 1800, 0.7, RATE), peak_db=-3.0)


# --- Quadrel ------------------------------------------------------------------


def q_menu():
    # a tiny tick as the highlight moves
    t = t_axis(0.06)
    x = np.sin(TAU * 1900 * t) * env_ad(t, 0.001, 0.012)
    x += 0.5 * np.sin(TAU * 2850 * t) * env_ad(t, 0.001, 0.008)
    return finish(x, peak_db=-4.0, fade_out=0.008)


def q_select():
    # a rising chime: choice made
    out = np.zeros(int(0.35 * RATE))
    place(out, bell(midi_hz(79), 0.3, decay=0.08, index=1.0, ratio=2.0), 0.0)
    place(out, bell(midi_hz(86), 0.3, decay=0.12, index=1.0, ratio=2.0), 0.06)
    return finish(out, peak_db=-2.0)


def q_delete():
    # the rectangle clears: a sweep up with a run of sparkles
    seconds = 0.6
    t = t_axis(seconds)
    out = 0.5 * swept_band(noise(seconds, 61), 600, 5000, q=2.5) * np.sin(np.pi * np.minimum(t / 0.4, 1.0)) * (t < 0.4)
    for i, m in enumerate((84, 88, 91, 96, 100)):
        place(out, 0.5 * bell(midi_hz(m), 0.3, decay=0.08, index=0.7, ratio=3.0), 0.04 + 0.045 * i)
    return finish(reverb(out, 0.2, 0.3))


def q_blockselect():
    # a short pluck as a corner block is picked
    t = t_axis(0.09)
    f = midi_hz(81)
    x = np.zeros(len(t))
    for h in range(1, 7):
        x += np.sin(TAU * h * f * t) / h * np.exp(-t * (30 + 25 * h))
    x *= np.minimum(t / 0.001, 1.0)
    return finish(x, peak_db=-2.5, fade_out=0.01)


def q_error():
    # a falling buzz: that is not a rectangle
    t = t_axis(0.28)
    ph = TAU * np.cumsum(220 * 2 ** (-5 * t / 0.28 / 12)) / RATE
    x = np.zeros(len(t))
    for h in range(1, 16):
        x += np.sin(h * ph) / h
    x *= np.minimum(t / 0.004, 1.0) * np.minimum((0.28 - t) / 0.05, 1.0)
    return finish(biquad(x, "lp", 2000, 0.8, RATE), peak_db=-3.0)


def sting_rise(seconds):
    """A bright rising chord under "ready, go"."""
    out = np.zeros(int(seconds * RATE))
    for i, m in enumerate((60, 64, 67, 72)):
        place(out, 0.5 * brass(midi_hz(m), seconds - 0.1 * i, attack=0.05, decay=0.4), 0.1 * i)
    return biquad(out, "lp", 3500, 0.7, RATE)


def sting_fall(seconds):
    """A low falling chord under "time over"."""
    out = np.zeros(int(seconds * RATE))
    for i, m in enumerate((72, 67, 63, 60)):
        place(out, 0.5 * brass(midi_hz(m), 0.5, attack=0.02, decay=0.2), 0.12 * i)
    place(out, 0.7 * brass(midi_hz(48), seconds - 0.4, attack=0.05, decay=0.5), 0.4)
    return biquad(out, "lp", 2500, 0.7, RATE)


def speak(text, pitch=45, speed=145, amplitude=120):
    """espeak-ng, then sox: 22050 Hz mono, silence trimmed, a touch of room."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        shaped = os.path.join(tmp, "shaped.wav")
        subprocess.run(["espeak-ng", "-v", "en-us", "-p", str(pitch), "-s", str(speed), "-a", str(amplitude), "-w", raw, text], check=True)
        subprocess.run(
            ["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", shaped,
             "highpass", "90", "silence", "1", "0.01", "1%", "reverse", "silence", "1", "0.01", "1%", "reverse",
             "reverb", "12", "50", "30", "gain", "-n", "-3"],
            check=True,
        )
        return read_wav(shaped)


def q_words(text, **kw):
    return lambda: finish(speak(text, **kw), fade_out=0.03)


def q_readygo():
    ready = speak("Ready", pitch=50, speed=135)
    go = speak("Go!", pitch=62, speed=140)
    gap = int(0.35 * RATE)
    voice = np.concatenate([ready, np.zeros(gap), go])
    length = len(voice) + int(0.4 * RATE)
    sting = sting_rise(length / RATE)
    out = np.zeros(length)
    out[: len(voice)] += voice
    out += 0.35 * sting[:length]
    return finish(out, fade_out=0.05)


def q_timeover():
    voice = speak("Time over", pitch=40, speed=130)
    length = len(voice) + int(0.8 * RATE)
    sting = sting_fall(length / RATE)
    out = np.zeros(length)
    out[: len(voice)] += voice
    out += 0.3 * sting[:length]
    return finish(out, fade_out=0.08)


EFFECTS = [
    ("tumbla/content/sound/destroy.wav", t_destroy),
    ("tumbla/content/sound/nomoves.wav", t_nomoves),
    ("tumbla/content/sound/win.wav", t_win),
    ("tumbla/content/sound/winexit.wav", t_winexit),
    ("tumbla/content/sound/directionmove.wav", t_directionmove),
    ("tumbla/content/sound/gameover.wav", t_gameover),
    ("tumbla/content/sound/score.wav", t_score),
    ("tumbla/content/sound/leveleditorselect.wav", t_leveleditorselect),
    ("tumbla/content/sound/select.wav", t_select),
    ("tumbla/content/sound/error.wav", t_error),
    ("quadrel/content/sound/readygo.wav", q_readygo),
    ("quadrel/content/sound/fiveminute.wav", q_words("Five minutes")),
    ("quadrel/content/sound/oneminute.wav", q_words("One minute")),
    ("quadrel/content/sound/three.wav", q_words("Three", pitch=50)),
    ("quadrel/content/sound/two.wav", q_words("Two", pitch=50)),
    ("quadrel/content/sound/one.wav", q_words("One", pitch=50)),
    ("quadrel/content/sound/timeover.wav", q_timeover),
    ("quadrel/content/sound/menu.wav", q_menu),
    ("quadrel/content/sound/select.wav", q_select),
    ("quadrel/content/sound/welcome.wav", q_words("Welcome!", pitch=52)),
    ("quadrel/content/sound/goodbye.wav", q_words("Goodbye!", pitch=48)),
    ("quadrel/content/sound/delete.wav", q_delete),
    ("quadrel/content/sound/blockselect.wav", q_blockselect),
    ("quadrel/content/sound/error.wav", q_error),
]


def main(argv):
    only = argv[1:]
    for rel, make in EFFECTS:
        if only and not any(o in rel for o in only):
            continue
        x = make()
        path = os.path.join(ROOT, rel)
        write_wav(path, x)
        print("%-44s %5.0f ms  peak %5.1f dBFS" % (rel, 1000.0 * len(x) / RATE, 20 * np.log10(np.max(np.abs(x)))))


if __name__ == "__main__":
    main(sys.argv)
