"""Round-trip tests of the module writer: what we write must read back as the
same header fields, cells and sample bytes, and bad input must be refused.

    /usr/bin/python3 -m unittest discover -s tools/audio -p 'test_*.py'
"""

import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from modwriter import FX_ARPEGGIO, FX_SPEED, FX_VOLUME, PERIODS, Module, Pattern, Sample, read_module  # noqa: E402


def tiny_module(nsamples=1):
    mod = Module("roundtrip")
    for i in range(nsamples):
        mod.add_sample(Sample("s%d" % i, np.linspace(-1, 1, 10), volume=40))
    return mod


class CellEncoding(unittest.TestCase):
    def test_cells_read_back(self):
        # sample numbers above 15 are split over two nibbles; periods above
        # 255 spill into the first byte: both are easy to get wrong
        mod = tiny_module(20)
        pat = Pattern()
        cases = [
            (0, 0, 0, 1, FX_SPEED, 6),  # C-1, the largest period
            (1, 1, 35, 17, FX_VOLUME, 0x20),  # B-3, the smallest period
            (2, 2, 12, 16, FX_ARPEGGIO, 0x47),
            (63, 3, 23, 20, 0, 0),
        ]
        for row, ch, note, sample, fx, param in cases:
            pat.note(row, ch, note, sample)
            pat.effect(row, ch, fx, param)
        mod.add_pattern(pat)
        mod.order = [0]
        back = read_module(mod.encode())
        for row, ch, note, sample, fx, param in cases:
            cell = back["patterns"][0][row][ch]
            self.assertEqual(
                (cell["period"], cell["sample"], cell["effect"], cell["param"]),
                (PERIODS[note], sample, fx, param),
                "row %d channel %d" % (row, ch),
            )
        self.assertEqual(back["patterns"][0][5][1], {"sample": 0, "period": 0, "effect": 0, "param": 0})

    def test_note_outside_three_octaves_refused(self):
        for bad in (-1, 36):
            with self.assertRaises(ValueError):
                Pattern().note(0, 0, bad, 1)


class SampleHeaders(unittest.TestCase):
    def test_lengths_and_loops_in_words(self):
        mod = Module("loops")
        looped = Sample("looped", np.zeros(101), volume=64, loop=(21, 51))
        oneshot = Sample("oneshot", np.ones(8) * 0.5, volume=12)
        mod.add_sample(looped)
        mod.add_sample(oneshot)
        mod.add_pattern(Pattern())
        mod.order = [0]
        back = read_module(mod.encode())
        s1, s2 = back["samples"][0], back["samples"][1]
        # odd lengths are padded, loop points rounded down to whole words
        self.assertEqual((s1["length"], s1["loop_start"], s1["loop_length"], s1["volume"]), (102, 20, 50, 64))
        # a one-shot is stored with the "no loop" convention: start 0, one word
        self.assertEqual((s2["length"], s2["loop_start"], s2["loop_length"], s2["volume"]), (8, 0, 2, 12))
        self.assertTrue(all(s["length"] == 0 for s in back["samples"][2:]))

    def test_sample_bytes_scaled_and_clipped(self):
        data = np.array([-2.0, -1.0, 0.0, 0.5, 1.0, 3.0])
        s = Sample("clip", data)
        self.assertEqual(list(s.data), [-128, -127, 0, 64, 127, 127])

    def test_bad_samples_refused(self):
        with self.assertRaises(ValueError):
            Sample("loop too long", np.zeros(10), loop=(4, 8))
        with self.assertRaises(ValueError):
            Sample("loud", np.zeros(10), volume=65)
        with self.assertRaises(ValueError):
            Sample("huge", np.zeros(0x20000))


class Layout(unittest.TestCase):
    def test_order_and_pattern_count(self):
        mod = tiny_module()
        for _ in range(4):
            mod.add_pattern(Pattern())
        mod.order = [2, 0, 2]
        data = mod.encode()
        back = read_module(data)
        self.assertEqual(back["order"], [2, 0, 2])
        # patterns up to the highest one in the order list are stored, no more
        self.assertEqual(len(back["patterns"]), 3)
        self.assertEqual(len(data), 1084 + 3 * 1024 + 10)
        self.assertEqual(data[1080:1084], b"M.K.")

    def test_empty_order_refused(self):
        mod = tiny_module()
        mod.add_pattern(Pattern())
        with self.assertRaises(ValueError):
            mod.encode()

    def test_truncated_file_rejected(self):
        mod = tiny_module()
        mod.add_pattern(Pattern())
        mod.order = [0]
        with self.assertRaises(ValueError):
            read_module(mod.encode()[:-3])


if __name__ == "__main__":
    unittest.main()
