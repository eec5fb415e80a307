"""Arranging tools: chords, phrase-built melodies, bass lines, harmony figures
and drum grooves, laid into 64-row patterns of a four-channel module.

Time is counted in rows; a row is a sixteenth note, a bar is 16 rows and a
pattern is four bars.  The channels are: 0 melody, 1 harmony, 2 bass,
3 drums (the first and last sound on the left, the middle two on the right).
"""

import numpy as np

import instruments
from modwriter import FX_ARPEGGIO, FX_BREAK, FX_SPEED, FX_VOLUME, ROWS, Module, Pattern

MEL, HARM, BASS, DRUM = 0, 1, 2, 3
BAR = 16

PITCH = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
         "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}

LOOPED = {"softlead", "squarelead", "fmbass", "sawbass", "padmaj", "padmin"}


class Chord:
    def __init__(self, symbol):
        self.symbol = symbol
        minor = symbol.endswith("m")
        name = symbol[:-1] if minor else symbol
        self.root = PITCH[name]
        self.minor = minor
        self.tones = [self.root, (self.root + (3 if minor else 4)) % 12, (self.root + 7) % 12]

    def pitch_in(self, pc_offset, lo, hi):
        """MIDI pitch of root + semitone offset, placed with the root in lo..hi."""
        root = lo + ((self.root - lo) % 12)
        if root > hi:
            root -= 12
        return root + pc_offset


def half_bar_chords(symbols):
    """4 symbols (one a bar) or 8 (one a half bar) -> 8 Chords."""
    if len(symbols) == 4:
        symbols = [s for s in symbols for _ in (0, 1)]
    if len(symbols) != 8:
        raise ValueError("a section has 4 or 8 chords")
    return [Chord(s) for s in symbols]


# --- melody ----------------------------------------------------------------

CELLS = {
    "calm": [
        [(0, 6), (6, 2), (8, 8)],
        [(0, 4), (4, 4), (8, 4), (12, 4)],
        [(0, 8), (8, 4), (12, 4)],
        [(0, 4), (4, 2), (6, 2), (8, 8)],
        [(2, 2), (4, 4), (8, 6), (14, 2)],
    ],
    "flowing": [
        [(0, 4), (4, 2), (6, 2), (8, 4), (12, 4)],
        [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)],
        [(0, 6), (6, 2), (8, 2), (10, 2), (12, 4)],
        [(0, 3), (3, 3), (6, 2), (8, 8)],
    ],
    "brisk": [
        [(0, 2), (2, 2), (4, 2), (6, 2), (8, 4), (12, 2), (14, 2)],
        [(0, 3), (3, 3), (6, 2), (8, 2), (10, 2), (12, 4)],
        [(0, 2), (2, 1), (3, 1), (4, 2), (6, 2), (8, 3), (11, 3), (14, 2)],
        [(0, 4), (4, 2), (6, 2), (8, 2), (10, 2), (12, 2), (14, 2)],
        [(2, 2), (4, 2), (6, 2), (8, 4), (12, 4)],
    ],
}

CADENCE_CELLS = {
    "calm": [[(0, 4), (4, 12)], [(0, 16)], [(0, 6), (6, 2), (8, 8)]],
    "flowing": [[(0, 4), (4, 4), (8, 8)], [(0, 2), (2, 2), (4, 12)]],
    "brisk": [[(0, 2), (2, 2), (4, 2), (6, 10)], [(0, 3), (3, 3), (6, 10)], [(0, 4), (4, 4), (8, 8)]],
}


class Note:
    __slots__ = ("row", "dur", "pitch")

    def __init__(self, row, dur, pitch):
        self.row, self.dur, self.pitch = row, dur, pitch

    def copy(self, **kw):
        n = Note(self.row, self.dur, self.pitch)
        for k, v in kw.items():
            setattr(n, k, v)
        return n


class Melodist:
    """Builds four-bar phrases from motifs: a bar, its sequence on the next
    chord, a contrasting bar and a cadence onto a chosen chord tone."""

    def __init__(self, rng, key, mode, lo, hi, style):
        self.rng = rng
        self.key = key
        self.scale = [(key + s) % 12 for s in SCALES[mode]]
        self.lo, self.hi = lo, hi
        self.style = style
        self.ladder = [m for m in range(lo - 12, hi + 13) if m % 12 in self.scale]

    def _pick(self, items):
        return items[int(self.rng.integers(len(items)))]

    def _nearest(self, target, pcs, avoid=None):
        cands = [m for m in range(self.lo, self.hi + 1) if m % 12 in pcs and m != avoid]
        cands.sort(key=lambda m: (abs(m - target), m))
        # mostly the closest, sometimes the next one, for some leaps
        if len(cands) > 1 and self.rng.random() < 0.25:
            return cands[1]
        return cands[0]

    def _step(self, pitch, steps):
        if pitch not in self.ladder:
            pitch = min(self.ladder, key=lambda m: abs(m - pitch))
        i = self.ladder.index(pitch) + steps
        i = max(0, min(len(self.ladder) - 1, i))
        return self.ladder[i]

    def _toward(self, p, pcs, direction):
        """The next chord tone beyond p in the given direction (or a leap to
        the one after it now and then); turns round at the edge of the range."""
        for d in (direction, -direction):
            cands = [m for m in range(self.lo, self.hi + 1) if m % 12 in pcs and (m - p) * d > 0]
            cands.sort(key=lambda m: abs(m - p))
            if cands:
                i = 1 if len(cands) > 1 and self.rng.random() < 0.2 else 0
                return cands[i], d
        return p, direction

    def _bar(self, rhythm, chords, prev, direction):
        notes = []
        p = prev
        for k, (on, dur) in enumerate(rhythm):
            chord = chords[0] if on < 8 else chords[1]
            if on % 4 == 0 or dur >= 6:
                if self.rng.random() < 0.1 and p % 12 in chord.tones:
                    pass  # an occasional repeated note
                else:
                    p, direction = self._toward(p, chord.tones, direction)
            else:
                # passing or neighbour note by scale step
                step = direction if self.rng.random() < 0.8 else -direction
                p = self._step(p, step)
                if not self.lo <= p <= self.hi:
                    p = self._step(p, -2 * step)
                    direction = -direction
            if self.rng.random() < 0.15:
                direction = -direction
            notes.append(Note(on, dur, p))
        return notes, direction

    def _sequence(self, bar, chords, prev):
        """The same shape, moved in scale steps so it starts on a chord tone."""
        start = self._nearest(prev, chords[0].tones)
        first = bar[0].pitch
        shift = self._degree(start) - self._degree(first)
        out = []
        for n in bar:
            p = self.ladder[max(0, min(len(self.ladder) - 1, self._degree(n.pitch) + shift))]
            chord = chords[0] if n.row < 8 else chords[1]
            if n.row % 4 == 0 and p % 12 not in chord.tones:
                p = self._nearest(p, chord.tones)
            while p > self.hi:
                p -= 12
            while p < self.lo:
                p += 12
            out.append(Note(n.row, n.dur, p))
        return out

    def _degree(self, pitch):
        if pitch not in self.ladder:
            pitch = min(self.ladder, key=lambda m: abs(m - pitch))
        return self.ladder.index(pitch)

    def cadence(self, chords, prev, target):
        rhythm = self._pick(CADENCE_CELLS[self.style])
        chord = chords[1]
        tone = {"root": chord.tones[0], "third": chord.tones[1], "fifth": chord.tones[2]}[target]
        goal = self._nearest(prev, [tone])
        notes = []
        count = len(rhythm)
        # walk by scale steps towards the goal so the last note lands on it
        p = prev
        for i, (on, dur) in enumerate(rhythm):
            remaining = count - 1 - i
            if remaining == 0:
                p = goal
            else:
                d = self._degree(goal) - self._degree(p)
                step = int(np.sign(d)) if abs(d) > remaining else (1 if self.rng.random() < 0.5 else -1)
                p = self._step(p, step)
            notes.append(Note(on, dur, p))
        return notes

    def phrase(self, symbols, cadence="fifth", start=None):
        chords = half_bar_chords(symbols)
        bars = [chords[i * 2 : i * 2 + 2] for i in range(4)]
        prev = start if start is not None else (self.lo + self.hi) // 2
        direction = 1
        r1 = self._pick(CELLS[self.style])
        b1, direction = self._bar(r1, bars[0], prev, direction)
        b2 = self._sequence(b1, bars[1], b1[-1].pitch)
        r3 = self._pick([c for c in CELLS[self.style] if c is not r1])
        b3, direction = self._bar(r3, bars[2], b2[-1].pitch, -1 if b2[-1].pitch > (self.lo + self.hi) // 2 else 1)
        b4 = self.cadence(bars[3], b3[-1].pitch, cadence)
        return Phrase([b1, b2, b3, b4])

    def answer(self, phrase, symbols, cadence="root"):
        """Same first three bars (re-fitted to the chords), a new ending."""
        chords = half_bar_chords(symbols)
        bars = [[n.copy() for n in b] for b in phrase.bars[:3]]
        for bi in range(3):
            for n in bars[bi]:
                chord = chords[bi * 2] if n.row < 8 else chords[bi * 2 + 1]
                if n.row % 4 == 0 and n.pitch % 12 not in chord.tones:
                    n.pitch = self._nearest(n.pitch, chord.tones)
        last = self.cadence(chords[6:8], bars[2][-1].pitch, cadence)
        return Phrase(bars + [last])

    def ornament(self, phrase, symbols):
        """Variation: long notes broken into a turn, short runs left alone."""
        chords = half_bar_chords(symbols)
        out = []
        for bi, bar in enumerate(phrase.bars):
            nb = []
            for n in bar:
                if n.dur >= 8 and bi < 3:
                    up = self._step(n.pitch, 1)
                    nb += [Note(n.row, 4, n.pitch), Note(n.row + 4, 2, up), Note(n.row + 6, n.dur - 6, n.pitch)]
                elif n.dur == 4 and self.rng.random() < 0.4:
                    chord = chords[bi * 2] if n.row < 8 else chords[bi * 2 + 1]
                    nb += [Note(n.row, 2, n.pitch), Note(n.row + 2, 2, self._nearest(n.pitch + 3, chord.tones, avoid=n.pitch))]
                else:
                    nb.append(n.copy())
            out.append(nb)
        return Phrase(out)


class Phrase:
    def __init__(self, bars):
        self.bars = bars

    def notes(self, transpose=0):
        out = []
        for bi, bar in enumerate(self.bars):
            for n in bar:
                out.append(Note(bi * BAR + n.row, n.dur, n.pitch + transpose))
        return out


# --- bass, harmony and drum figures --------------------------------------

BASS_FIGURES = {
    # (row in bar, length, what): R root, 5 fifth, O octave, 3 third, A approach to next root
    "hold": [(0, 16, "R")],
    "calm": [(0, 10, "R"), (10, 2, "5"), (12, 4, "O")],
    "halves": [(0, 8, "R"), (8, 8, "5")],
    "walk": [(0, 4, "R"), (4, 4, "3"), (8, 4, "5"), (12, 4, "A")],
    "bounce": [(0, 3, "R"), (4, 2, "O"), (6, 2, "5"), (8, 3, "R"), (12, 2, "O"), (14, 2, "A")],
    "pulse": [(0, 2, "R"), (2, 2, "R"), (4, 2, "O"), (6, 2, "R"), (8, 2, "R"), (10, 2, "R"), (12, 2, "O"), (14, 2, "5")],
    "drive": [(0, 2, "R"), (2, 1, "R"), (3, 1, "R"), (4, 2, "O"), (6, 2, "R"), (8, 2, "5"), (10, 2, "R"), (12, 2, "O"), (14, 2, "A")],
    "syncop": [(0, 3, "R"), (3, 3, "R"), (6, 2, "O"), (8, 3, "5"), (11, 3, "R"), (14, 2, "A")],
}

ARP_FIGURES = {
    # (row, length, chord member 0 root 1 third 2 fifth 3 octave 4 tenth)
    "up8": [(0, 2, 0), (2, 2, 1), (4, 2, 2), (6, 2, 3), (8, 2, 0), (10, 2, 1), (12, 2, 2), (14, 2, 3)],
    "wave8": [(0, 2, 0), (2, 2, 2), (4, 2, 3), (6, 2, 2), (8, 2, 1), (10, 2, 2), (12, 2, 4), (14, 2, 2)],
    "up16": [(i, 1, m) for i, m in zip(range(16), [0, 1, 2, 3] * 4)],
    "roll16": [(i, 1, m) for i, m in zip(range(16), [0, 2, 3, 4, 3, 2, 1, 2, 0, 2, 3, 4, 3, 2, 3, 1])],
    "sparse": [(0, 4, 0), (6, 2, 2), (8, 4, 4), (12, 4, 3)],
}

STAB_FIGURES = {
    "off": [2, 6, 10, 14],
    "two4": [4, 12],
    "push": [0, 3, 6, 10, 12],
}

DRUMS = {
    # one character a row: k kick, s snare, h hat, o open hat, r rim, c clap, t tom, x crash
    "none": ["................"] * 4,
    "end": ["x..............."] + ["................"] * 3,
    "soft": ["k.......r.......", "k.......r.......", "k.......r.......", "k.......r...r.r."],
    "gentle": ["k...h...r...h...", "k...h...r...h.k.", "k...h...r...h...", "k...h...r.h.r.rr"],
    "shuffle": ["k..hr.h.k.hhr..h", "k..hr.h.k.hhr.hh", "k..hr.h.k.hhr..h", "k..hr.h.k.r.rrrr"],
    "half": ["k.h.h.h.s.h.h.h.", "k.h.h.hks.h.h.h.", "k.h.h.h.s.h.h.h.", "k.h.h.hks.s.t.tt"],
    "rock": ["k.h.s.h.k.k.s.h.", "k.h.s.h.k.hks.h.", "k.h.s.h.k.k.s.h.", "k.h.s.h.k.s.ssss"],
    "disco": ["k.o.c.o.k.o.c.o.", "k.o.c.o.k.o.c.ok", "k.o.c.o.k.o.c.o.", "k.o.c.o.k.c.cccc"],
    "drive": ["khhhshhkkhhhshhh", "khhhshhkkhkhshhh", "khhhshhkkhhhshhh", "khhhshhks.sst.tt"],
    "break": ["k.h.s.hkh.k.s.h.", "k.h.s.h.h.khs.hh", "k.h.s.hkh.k.s.h.", "k.h.s.sks.sstttt"],
}

DRUM_KIT = {"k": ("kick", None), "s": ("snare", None), "h": ("hat", None), "o": ("ohat", None),
            "r": ("rim", None), "c": ("clap", None), "t": ("tom", None), "x": ("crash", None)}


class Song:
    def __init__(self, title, bpm, key, mode, seed):
        self.module = Module(title)
        self.bpm = bpm
        self.key = PITCH[key]
        self.mode = mode
        self.rng = np.random.default_rng(seed)
        self.numbers = {}
        self.volumes = {}
        self.patterns = {}

    def scale_step(self, pitch, steps):
        scale = [(self.key + s) % 12 for s in SCALES[self.mode]]
        p = pitch
        while steps:
            p += 1 if steps > 0 else -1
            if p % 12 in scale:
                steps += -1 if steps > 0 else 1
        return p

    def melodist(self, lo, hi, style):
        return Melodist(self.rng, self.key, self.mode, lo, hi, style)

    def inst(self, name):
        if name not in self.numbers:
            ins = instruments.get(name)
            self.numbers[name] = self.module.add_sample(ins.sample)
            self.volumes[name] = ins.sample.volume
        return self.numbers[name]

    # --- building one pattern -------------------------------------------

    def pattern(self, name, chords, melody=None, lead="softlead", harm=None, bass=None, bassinst="fmbass",
                drums="none", fill=True, crash=False, harm_inst="bell", harm_vol=None, mel_vol=None,
                outro=False):
        """Lay one four-bar section into a new pattern named `name`."""
        chords = half_bar_chords(chords)
        pb = PatternBuilder(self)
        if melody is not None:
            pb.melody(melody, lead, mel_vol)
        if harm is not None:
            pb.harmony(chords, harm, harm_inst, harm_vol)
        if bass is not None:
            pb.bass(chords, bass, bassinst)
        if drums != "none":
            pb.drums(drums, fill, crash)
        if outro:
            pb.fade_out()
        pat = pb.finish(outro)
        self.patterns[name] = self.module.add_pattern(pat)

    def play(self, *names):
        for n in names:
            self.module.order.append(self.patterns[n])

    def save(self, path):
        first = self.module.patterns[self.module.order[0]]
        placed = 0
        for ch in (MEL, HARM, BASS, DRUM):
            cell = first.cells[0][ch]
            # a silencing C00 on an idle channel means nothing in the very first row
            idle = cell.note is None and cell.effect == FX_VOLUME and cell.param == 0
            if placed < 2 and (first.effect_free(0, ch) or idle):
                if placed == 0:
                    first.effect(0, ch, FX_SPEED, 6)
                else:
                    first.effect(0, ch, FX_SPEED, self.bpm)
                placed += 1
        if placed < 2:
            raise ValueError("no room for speed and tempo in the first row")
        return self.module.save(path)

    def seconds_per_pattern(self):
        return ROWS * 15.0 / self.bpm


class PatternBuilder:
    def __init__(self, song):
        self.song = song
        self.pat = Pattern()
        self.last_vol = [0, 0, 0, 0]
        # per channel: list of (row, volume-of-note) so fades know the level
        self.levels = [dict() for _ in range(4)]
        self.used = [False] * 4

    def note(self, ch, row, inst, pitch, vol=None):
        if row >= ROWS:
            return
        ins = instruments.get(inst)
        self.pat.note(row, ch, ins.note_index(pitch), self.song.inst(inst))
        level = self.song.volumes[inst] if vol is None else vol
        if vol is not None:
            self.pat.effect(row, ch, FX_VOLUME, vol)
        self.levels[ch][row] = level
        self.used[ch] = True

    def volume(self, ch, row, vol, force=False):
        if row >= ROWS:
            return
        cell = self.pat.cells[row][ch]
        if cell.note is not None and not force:
            return
        if not self.pat.effect_free(row, ch) and not force:
            return
        self.pat.effect(row, ch, FX_VOLUME, vol)
        self.levels[ch][row] = vol

    def release(self, ch, row, soft):
        """End a sustained note without a hard click: a quiet step, then off."""
        if row >= ROWS or self.pat.cells[row][ch].note is not None:
            return
        if soft and row + 1 < ROWS and self.pat.cells[row + 1][ch].note is None:
            self.volume(ch, row, 10)
            self.volume(ch, row + 1, 0)
        else:
            self.volume(ch, row, 0)

    def melody(self, notes, inst, vol):
        looped = inst in LOOPED
        for i, n in enumerate(notes):
            self.note(MEL, n.row, inst, n.pitch, vol)
        if looped:
            starts = {n.row for n in notes}
            for n in notes:
                end = n.row + n.dur
                if end not in starts:
                    self.release(MEL, end, soft=True)

    def harmony(self, chords, style, inst, vol):
        if style == "pad":
            prev = None
            for i, c in enumerate(chords):
                if prev is not None and c.symbol == prev.symbol:
                    continue
                pad = "padmin" if c.minor else "padmaj"
                self.note(HARM, i * 8, pad, c.pitch_in(0, 43, 54), vol)
                prev = c
        elif style in STAB_FIGURES:
            for bar in range(4):
                for r in STAB_FIGURES[style]:
                    c = chords[bar * 2 + (1 if r >= 8 else 0)]
                    stab = "stabmin" if c.minor else "stabmaj"
                    self.note(HARM, bar * BAR + r, stab, c.pitch_in(0, 55, 66), vol)
        elif style == "chip":
            # one held square note per chord, its third and fifth by arpeggio
            for i, c in enumerate(chords):
                row = i * 8
                self.note(HARM, row, "squarelead", c.pitch_in(0, 60, 71), vol if vol is not None else 22)
                param = 0x37 if c.minor else 0x47
                for r in range(row, row + 8):
                    if self.pat.effect_free(r, HARM) or r == row:
                        cell = self.pat.cells[r][HARM]
                        if r == row and cell.effect == FX_VOLUME:
                            continue  # volume wins on the attack row
                        self.pat.effect(r, HARM, FX_ARPEGGIO, param)
            self.release(HARM, ROWS - 1, soft=False)
        elif style in ARP_FIGURES:
            for bar in range(4):
                for r, length, member in ARP_FIGURES[style]:
                    c = chords[bar * 2 + (1 if r >= 8 else 0)]
                    offs = [0, c.tones[1] - c.root, 7, 12, 12 + (c.tones[1] - c.root)][member]
                    offs = offs % 12 + (12 if member >= 3 else 0)
                    self.note(HARM, bar * BAR + r, inst, c.pitch_in(offs, 55, 66), vol)
        else:
            raise ValueError("unknown harmony style " + style)

    def bass(self, chords, figure, inst):
        starts = set()
        notes = []
        for bar in range(4):
            for r, length, what in BASS_FIGURES[figure]:
                half = 1 if r >= 8 else 0
                c = chords[bar * 2 + half]
                root = c.pitch_in(0, 31, 42)
                if what == "R":
                    p = root
                elif what == "5":
                    p = root + 7
                elif what == "O":
                    p = root + 12
                elif what == "3":
                    p = root + (3 if c.minor else 4)
                else:  # lead into the next chord's root by the scale step above it
                    nxt = chords[(bar * 2 + 2) % 8]
                    target = nxt.pitch_in(0, 31, 42)
                    p = self.song.scale_step(target, 1)
                    if p == root:
                        p = self.song.scale_step(target, -1)
                row = bar * BAR + r
                notes.append((row, length, p))
                starts.add(row)
        for row, length, p in notes:
            self.note(BASS, row, inst, p)
        level = self.song.volumes[inst]
        for row, length, p in notes:
            end = row + length
            if end not in starts and end < ROWS:
                self.release(BASS, end, soft=False)
            elif length >= 2:
                # the next note cuts this one off; let it sink first, so the
                # cut is small and the line gets a gentle pump
                self.volume(BASS, end - 1, level // 3)

    def drums(self, style, fill, crash):
        bars = DRUMS[style]
        for bar in range(4):
            pattern = bars[bar] if (fill or bar < 3) else bars[0]
            for r, ch in enumerate(pattern):
                if ch == ".":
                    continue
                name = DRUM_KIT[ch][0]
                row = bar * BAR + r
                vol = None
                if ch == "h" and r % 4 != 2:
                    vol = 24  # off-beat hats ride softer
                if crash and row == 0:
                    name = "crash" if ch != "k" else "kick"
                self.note(DRUM, row, name, 60, vol)

    def fade_out(self):
        # the last chord is held and faded, then the pattern breaks early
        for ch in range(3):
            base = None
            for row in range(0, 17):
                if self.pat.cells[row][ch].note is not None:
                    base = self.levels[ch][row]
            if base is None:
                continue
            for i, row in enumerate(range(20, 44, 2)):
                v = int(round(base * (1.0 - (i + 1) / 12.0) ** 1.6))
                self.volume(ch, row, v, force=True)

    def finish(self, outro):
        if outro:
            self.pat.effect(45, DRUM, FX_BREAK, 0)
        # a channel with nothing to say in this section is silenced at once,
        # so no tail of the previous section hangs on
        for ch in range(4):
            if not self.used[ch] and self.pat.effect_free(0, ch):
                self.pat.effect(0, ch, FX_VOLUME, 0)
        return self.pat
