"""Writer for 4-channel, 31-sample "M.K." modules (the classic Amiga tracker
layout), plus a reader used by the checks to prove what we wrote parses back.

All multi-byte numbers in the format are big-endian; lengths and loop points
are stored in words (2 bytes), which is why every sample has an even length.
"""

import struct

import numpy as np

ROWS = 64
CHANNELS = 4
MAX_SAMPLES = 31

# Periods for finetune 0, three octaves from C-1 to B-3.  Index 0 is C-1.
PERIODS = [
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
]

# Playback rate of a sample played at C-2 with finetune 0 (NTSC clock, the
# reference the PC players use).
C2_RATE = 8363.0

NOTE_NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]

# Effect numbers we use; nothing else is written.
FX_ARPEGGIO = 0x0
FX_VOLUME = 0xC
FX_BREAK = 0xD
FX_SPEED = 0xF


class Sample:
    """An 8-bit signed instrument sample.

    `data` is a float array in -1..1 (it is scaled and rounded here) or an
    int8 array.  `loop` is (start, length) in bytes or None for a one-shot.
    """

    def __init__(self, name, data, volume=64, loop=None, finetune=0):
        if data.dtype != np.int8:
            data = np.clip(np.round(np.asarray(data, dtype=np.float64) * 127.0), -128, 127).astype(np.int8)
        if len(data) % 2:
            data = np.concatenate([data, np.zeros(1, dtype=np.int8)])
        if loop is not None:
            start, length = loop
            # Word alignment: both numbers must be even.
            start -= start % 2
            length -= length % 2
            if length < 2 or start + length > len(data):
                raise ValueError("loop of %s outside the sample" % name)
            loop = (start, length)
        if len(data) > 0x1FFFE:
            raise ValueError("sample %s too long" % name)
        if not 0 <= volume <= 64:
            raise ValueError("volume of %s out of range" % name)
        self.name = name[:22]
        self.data = data
        self.volume = volume
        self.loop = loop
        self.finetune = finetune & 0x0F

    def header(self):
        length_words = len(self.data) // 2
        if self.loop is None:
            loop_start, loop_len = 0, 1
        else:
            loop_start, loop_len = self.loop[0] // 2, self.loop[1] // 2
        return struct.pack(
            ">22sHBBHH",
            self.name.encode("ascii", "replace"),
            length_words,
            self.finetune,
            self.volume,
            loop_start,
            loop_len,
        )


class Cell:
    __slots__ = ("note", "sample", "effect", "param")

    def __init__(self, note=None, sample=0, effect=0, param=0):
        self.note = note  # index into PERIODS or None
        self.sample = sample  # 1..31, 0 = keep
        self.effect = effect
        self.param = param

    def encode(self):
        period = PERIODS[self.note] if self.note is not None else 0
        b0 = (self.sample & 0xF0) | ((period >> 8) & 0x0F)
        b1 = period & 0xFF
        b2 = ((self.sample & 0x0F) << 4) | (self.effect & 0x0F)
        return bytes((b0, b1, b2, self.param & 0xFF))


class Pattern:
    def __init__(self):
        self.cells = [[Cell() for _ in range(CHANNELS)] for _ in range(ROWS)]

    def note(self, row, channel, note, sample):
        if not 0 <= note < len(PERIODS):
            raise ValueError("note %d outside the three octaves" % note)
        cell = self.cells[row][channel]
        cell.note = note
        cell.sample = sample

    def effect_free(self, row, channel):
        cell = self.cells[row][channel]
        return cell.effect == 0 and cell.param == 0

    def effect(self, row, channel, effect, param):
        cell = self.cells[row][channel]
        cell.effect = effect
        cell.param = param

    def encode(self):
        return b"".join(c.encode() for row in self.cells for c in row)


class Module:
    def __init__(self, title):
        self.title = title[:20]
        self.samples = []
        self.patterns = []
        self.order = []

    def add_sample(self, sample):
        if len(self.samples) >= MAX_SAMPLES:
            raise ValueError("too many samples")
        self.samples.append(sample)
        return len(self.samples)  # 1-based sample number

    def add_pattern(self, pattern):
        self.patterns.append(pattern)
        return len(self.patterns) - 1

    def encode(self):
        if not 1 <= len(self.order) <= 128:
            raise ValueError("order list must hold 1..128 entries")
        if len(self.patterns) > 64:
            raise ValueError("too many patterns")
        out = bytearray()
        out += struct.pack("20s", self.title.encode("ascii", "replace"))
        for i in range(MAX_SAMPLES):
            if i < len(self.samples):
                out += self.samples[i].header()
            else:
                out += struct.pack(">22sHBBHH", b"", 0, 0, 0, 0, 1)
        out += bytes((len(self.order), 127))
        out += bytes(self.order) + bytes(128 - len(self.order))
        out += b"M.K."
        # Only the patterns the order list can reach are stored: the count of
        # stored patterns is the highest order entry plus one.
        for p in self.patterns[: max(self.order) + 1]:
            out += p.encode()
        for s in self.samples:
            out += s.data.tobytes()
        return bytes(out)

    def save(self, path):
        data = self.encode()
        with open(path, "wb") as f:
            f.write(data)
        return len(data)


def read_module(data):
    """Parse a module back into plain Python structures (for the checks)."""
    if len(data) < 1084 or data[1080:1084] != b"M.K.":
        raise ValueError("not an M.K. module")
    samples = []
    for i in range(MAX_SAMPLES):
        name, length, finetune, volume, ls, ll = struct.unpack(">22sHBBHH", data[20 + 30 * i : 50 + 30 * i])
        samples.append(
            {
                "name": name.rstrip(b"\0").decode("ascii", "replace"),
                "length": length * 2,
                "finetune": finetune,
                "volume": volume,
                "loop_start": ls * 2,
                "loop_length": ll * 2,
            }
        )
    song_length = data[950]
    order = list(data[952 : 952 + song_length])
    npat = max(data[952:1080]) + 1
    patterns = []
    pos = 1084
    for _ in range(npat):
        rows = []
        for r in range(ROWS):
            row = []
            for c in range(CHANNELS):
                b0, b1, b2, b3 = data[pos : pos + 4]
                pos += 4
                period = ((b0 & 0x0F) << 8) | b1
                row.append(
                    {
                        "sample": (b0 & 0xF0) | (b2 >> 4),
                        "period": period,
                        "effect": b2 & 0x0F,
                        "param": b3,
                    }
                )
            rows.append(row)
        patterns.append(rows)
    sample_bytes = sum(s["length"] for s in samples)
    if pos + sample_bytes != len(data):
        raise ValueError("sample data size %d does not match headers (%d)" % (len(data) - pos, sample_bytes))
    return {"title": data[:20].rstrip(b"\0").decode("ascii", "replace"), "samples": samples, "order": order, "patterns": patterns}
