"""Synthesised instrument samples for the modules.

Every tonal instrument knows the MIDI pitch it sounds when the tracker plays
it at C-2 (`base`); drums are recorded at twice the C-2 rate and always played
at C-3.  Sustaining instruments end in a loop that holds an exact whole number
of cycles of every partial, so the loop point is seamless.
"""

import numpy as np

from modwriter import C2_RATE, Sample

DRUM_RATE = C2_RATE * 2  # played at C-3
DRUM_NOTE = 24


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


class Instrument:
    def __init__(self, sample, base=None, drum=False):
        self.sample = sample
        self.base = base
        self.drum = drum
        self.number = 0  # set when added to a module

    def note_index(self, midi):
        """Tracker note (0..35) for a MIDI pitch; a pitch out of reach is an
        error rather than a silent octave jump in the tune."""
        if self.drum:
            return DRUM_NOTE
        idx = midi - self.base + 12
        if not 0 <= idx <= 35:
            raise ValueError("%s cannot play MIDI %d" % (self.sample.name, midi))
        return idx


# --- small DSP helpers -----------------------------------------------------


def one_pole_lowpass(x, cutoff, rate):
    a = np.exp(-2.0 * np.pi * cutoff / rate)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1.0 - a) * v + a * acc
        y[i] = acc
    return y


def biquad(x, kind, freq, q, rate):
    w = 2.0 * np.pi * freq / rate
    alpha = np.sin(w) / (2.0 * q)
    cw = np.cos(w)
    if kind == "lp":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "hp":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    elif kind == "bp":
        b = [alpha, 0.0, -alpha]
    else:
        raise ValueError(kind)
    a0 = 1 + alpha
    a1, a2 = -2 * cw / a0, (1 - alpha) / a0
    b0, b1, b2 = b[0] / a0, b[1] / a0, b[2] / a0
    y = np.empty_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, out
        y[i] = out
    return y


def normalise(x, peak=0.97):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def fade_out(x, n):
    n = min(n, len(x))
    x = x.copy()
    x[-n:] *= np.linspace(1.0, 0.0, n)
    return x


# --- looped tonal instruments ---------------------------------------------


def looped_tone(base_midi, attack_s, loop_cycles, render):
    """Render a tone whose last `loop` samples repeat seamlessly.

    `render(phase, t)` gets the phase in cycles of the fundamental and a time
    array that stops advancing where the loop begins; with only whole-number
    harmonics the loop then repeats exactly.
    """
    f_nominal = midi_hz(base_midi)
    loop_len = int(round(loop_cycles * C2_RATE / f_nominal))
    loop_len += loop_len % 2
    f = loop_cycles * C2_RATE / loop_len
    attack = int(attack_s * C2_RATE)
    attack += attack % 2
    n = np.arange(attack + loop_len)
    phase = f * n / C2_RATE
    t = np.minimum(n, attack) / C2_RATE
    x = render(phase, t)
    return normalise(x), (attack, loop_len)


def make_soft_lead():
    def render(ph, t):
        two = 2 * np.pi
        env = np.minimum(t / 0.03, 1.0) * (0.8 + 0.2 * np.exp(-t / 0.08))
        bright = 0.15 + 0.25 * np.exp(-t / 0.06)
        x = np.sin(two * ph) + bright * np.sin(2 * two * ph) + 0.5 * bright * np.sin(3 * two * ph) + 0.06 * np.sin(4 * two * ph)
        return x * env

    data, loop = looped_tone(60, 0.2, 64, render)
    # a breath of noise at the onset only (it has faded before the loop)
    rng = np.random.default_rng(11)
    n = np.arange(len(data))
    breath = rng.standard_normal(len(data)) * 0.08 * np.exp(-n / (0.02 * C2_RATE))
    data = normalise(data + one_pole_lowpass(breath, 2500, C2_RATE) * (n < loop[0]))
    return Instrument(Sample("soft lead", data, 54, loop), base=60)


def make_square_lead():
    def render(ph, t):
        two = 2 * np.pi
        env = np.minimum(t / 0.008, 1.0) * (0.75 + 0.25 * np.exp(-t / 0.1))
        x = np.zeros_like(ph)
        # band-limited 25% pulse, top partials tamed after the attack
        for h in range(1, 13):
            amp = np.sin(np.pi * h * 0.25) / h
            roll = np.exp(-(h - 1) * (0.12 + 0.1 * (1 - np.exp(-t / 0.05))))
            x += amp * roll * np.sin(two * h * ph)
        return x * env

    data, loop = looped_tone(60, 0.16, 64, render)
    return Instrument(Sample("square lead", data, 42, loop), base=60)


def make_fm_bass():
    def render(ph, t):
        two = 2 * np.pi
        index = 0.9 + 2.6 * np.exp(-t / 0.06)
        env = np.minimum(t / 0.004, 1.0) * (0.62 + 0.38 * np.exp(-t / 0.12))
        return np.sin(two * ph + index * np.sin(two * ph)) * env

    data, loop = looped_tone(36, 0.3, 16, render)
    return Instrument(Sample("fm bass", data, 48, loop), base=36)


def make_saw_bass():
    def render(ph, t):
        two = 2 * np.pi
        env = np.minimum(t / 0.003, 1.0) * (0.6 + 0.4 * np.exp(-t / 0.1))
        cutoff = 3.0 + 12.0 * np.exp(-t / 0.05)  # in harmonics
        x = np.zeros_like(ph)
        for h in range(1, 24):
            x += (1.0 / h) / (1.0 + (h / cutoff) ** 4) * np.sin(two * h * ph)
        return x * env

    data, loop = looped_tone(36, 0.3, 16, render)
    return Instrument(Sample("saw bass", data, 46, loop), base=36)


def make_pad(minor):
    # Just-intoned open voicing: root, fifth, octave, tenth.  The loop holds
    # 160 root cycles, a whole number for every partial and its detuned twin.
    ratios = [1.0, 1.5, 2.0, 2.4 if minor else 2.5]
    levels = [1.0, 0.7, 0.6, 0.55]

    def render(ph, t):
        two = 2 * np.pi
        x = np.zeros_like(ph)
        cycles = 160
        for r, lv in zip(ratios, levels):
            for h, ha in ((1, 1.0), (2, 0.35), (3, 0.15), (4, 0.06)):
                x += lv * ha * np.sin(two * h * r * ph)
                # a twin one cycle per loop higher: slow chorus beating
                x += 0.45 * lv * ha * np.sin(two * h * (r * cycles + 1) / cycles * ph + 1.3 * h)
        env = np.minimum(t / 0.25, 1.0) ** 1.5
        return x * env

    data, loop = looped_tone(48, 0.32, 160, render)
    return Instrument(Sample("pad minor" if minor else "pad major", data, 40, loop), base=48)


def make_stab(minor):
    """A short organ-brass chord for off-beat stabs (one-shot)."""
    ratios = [1.0, 1.2 if minor else 1.25, 1.5, 2.0]
    f0 = midi_hz(60)
    n = np.arange(int(0.45 * C2_RATE))
    t = n / C2_RATE
    x = np.zeros(len(n))
    for r in ratios:
        for h, ha in ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08)):
            x += ha * np.sin(2 * np.pi * h * r * f0 * t) * np.exp(-t * (4 + 2.5 * h))
    env = np.minimum(t / 0.004, 1.0)
    x = fade_out(x * env, 200)
    return Instrument(Sample("stab minor" if minor else "stab major", normalise(x), 36), base=60)


def make_pluck(base=60):
    """Plucked string: damped harmonics, the high ones die first."""
    f0 = midi_hz(base)
    n = np.arange(int(0.9 * C2_RATE))
    t = n / C2_RATE
    x = np.zeros(len(n))
    for h in range(1, 12):
        amp = (1.0 / h) * (1.0 if h % 2 else 0.7)
        x += amp * np.sin(2 * np.pi * h * f0 * t + 0.3 * h) * np.exp(-t * (2.5 + 1.8 * h))
    x *= np.minimum(t / 0.002, 1.0)
    return Instrument(Sample("pluck" if base == 60 else "pluck high", normalise(fade_out(x, 300)), 56), base=base)


def make_bell(base=60):
    """FM bell: inharmonic ratio, bright strike, long soft ring."""
    f0 = midi_hz(base)
    n = np.arange(int(1.1 * C2_RATE))
    t = n / C2_RATE
    index = 1.8 * np.exp(-t / 0.25) + 0.3
    x = np.sin(2 * np.pi * f0 * t + index * np.sin(2 * np.pi * 3.5 * f0 * t))
    x += 0.3 * np.sin(2 * np.pi * 2.0 * f0 * t) * np.exp(-t / 0.2)
    x *= np.exp(-t / 0.38) * np.minimum(t / 0.002, 1.0)
    return Instrument(Sample("bell" if base == 60 else "bell high", normalise(fade_out(x, 400)), 44), base=base)


# --- drums (recorded at DRUM_RATE, played at C-3) --------------------------


def _drum(name, x, volume):
    return Instrument(Sample(name, normalise(fade_out(x, 60)), volume), drum=True)


def make_kick():
    n = np.arange(int(0.32 * DRUM_RATE))
    t = n / DRUM_RATE
    freq = 45 + 110 * np.exp(-t / 0.035)
    phase = 2 * np.pi * np.cumsum(freq) / DRUM_RATE
    x = np.sin(phase) * np.exp(-t / 0.11)
    rng = np.random.default_rng(3)
    click = rng.standard_normal(len(n)) * np.exp(-t / 0.003) * 0.4
    x = x + one_pole_lowpass(click, 3000, DRUM_RATE)
    return _drum("kick", np.tanh(1.4 * x), 62)


def make_snare():
    rng = np.random.default_rng(5)
    n = np.arange(int(0.22 * DRUM_RATE))
    t = n / DRUM_RATE
    noise = biquad(rng.standard_normal(len(n)), "bp", 3200, 0.7, DRUM_RATE) * np.exp(-t / 0.06)
    tone = (np.sin(2 * np.pi * 185 * t) + 0.5 * np.sin(2 * np.pi * 330 * t)) * np.exp(-t / 0.03)
    return _drum("snare", 1.3 * noise + 0.6 * tone, 50)


def make_hat(open_hat):
    rng = np.random.default_rng(7 if open_hat else 8)
    length = 0.28 if open_hat else 0.06
    n = np.arange(int(length * DRUM_RATE))
    t = n / DRUM_RATE
    x = biquad(rng.standard_normal(len(n)), "hp", 6500, 0.8, DRUM_RATE)
    x *= np.exp(-t / (0.09 if open_hat else 0.014))
    return _drum("open hat" if open_hat else "closed hat", x, 34 if open_hat else 40)


def make_rim():
    n = np.arange(int(0.08 * DRUM_RATE))
    t = n / DRUM_RATE
    x = (np.sin(2 * np.pi * 820 * t) + 0.6 * np.sin(2 * np.pi * 1650 * t)) * np.exp(-t / 0.012)
    rng = np.random.default_rng(9)
    x += biquad(rng.standard_normal(len(n)), "bp", 4000, 1.0, DRUM_RATE) * np.exp(-t / 0.005)
    return _drum("rim", x, 46)


def make_clap():
    rng = np.random.default_rng(10)
    n = np.arange(int(0.2 * DRUM_RATE))
    t = n / DRUM_RATE
    env = np.zeros(len(n))
    for start in (0.0, 0.011, 0.022):
        env += np.where(t >= start, np.exp(-(t - start) / 0.006), 0.0) * (t < start + 0.03)
    env += np.where(t >= 0.03, np.exp(-(t - 0.03) / 0.05), 0.0)
    x = biquad(rng.standard_normal(len(n)), "bp", 1500, 0.9, DRUM_RATE) * env
    return _drum("clap", x, 46)


def make_tom():
    n = np.arange(int(0.3 * DRUM_RATE))
    t = n / DRUM_RATE
    freq = 110 + 70 * np.exp(-t / 0.05)
    x = np.sin(2 * np.pi * np.cumsum(freq) / DRUM_RATE) * np.exp(-t / 0.1)
    return _drum("tom", x, 52)


def make_crash():
    rng = np.random.default_rng(12)
    n = np.arange(int(0.9 * DRUM_RATE))
    t = n / DRUM_RATE
    x = biquad(rng.standard_normal(len(n)), "hp", 4000, 0.6, DRUM_RATE)
    x = x * np.exp(-t / 0.3) * np.minimum(t / 0.002, 1.0)
    return _drum("crash", x, 30)


MAKERS = {
    "softlead": make_soft_lead,
    "squarelead": make_square_lead,
    "fmbass": make_fm_bass,
    "sawbass": make_saw_bass,
    "padmaj": lambda: make_pad(False),
    "padmin": lambda: make_pad(True),
    "stabmaj": lambda: make_stab(False),
    "stabmin": lambda: make_stab(True),
    "pluck": make_pluck,
    "pluckhi": lambda: make_pluck(72),
    "bell": make_bell,
    "bellhi": lambda: make_bell(72),
    "kick": make_kick,
    "snare": make_snare,
    "hat": lambda: make_hat(False),
    "ohat": lambda: make_hat(True),
    "rim": make_rim,
    "clap": make_clap,
    "tom": make_tom,
    "crash": make_crash,
}

_cache = {}


def get(name):
    if name not in _cache:
        _cache[name] = MAKERS[name]()
    return _cache[name]
