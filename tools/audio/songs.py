"""The music of both games: four tunes for the tilt game and four for the
rectangle game.  Each tune is arranged in sections (intro, a theme and its
answer, a contrasting middle, a varied return, an ending) and plays once.

Run with /usr/bin/python3 from anywhere; it writes into the content folders.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from composer import Note, Song  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def tumbla_title():
    """Calm and inviting: F major, a flute-like lead over a slow pad."""
    s = Song("Tumbla - Morning Tilt", 84, "F", "major", seed=101)
    m = s.melodist(60, 79, "calm")
    ca = ["F", "Am", "Bb", "C"]
    ca2 = ["F", "F", "Am", "Am", "Bb", "C", "F", "F"]
    cb = ["Dm", "Bb", "F", "C"]
    cb2 = ["Dm", "Dm", "Bb", "Bb", "Gm", "C", "F", "F"]
    a = m.phrase(ca, cadence="fifth", start=69)
    a2 = m.answer(a, ca2, cadence="root")
    m_hi = s.melodist(65, 83, "calm")
    b = m_hi.phrase(cb, cadence="third", start=74)
    b2 = m_hi.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ["F", "Dm", "Bb", "C"], harm="pad", bass="hold")
    s.pattern("intro2", ["F", "Dm", "Bb", "C"], harm="sparse", harm_inst="bell", bass="calm", drums="soft")
    s.pattern("A", ca, melody=a.notes(), harm="pad", bass="calm", drums="soft")
    s.pattern("A2", ca2, melody=a2.notes(), harm="pad", bass="calm", drums="soft")
    s.pattern("B", cb, melody=b.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("B2", cb2, melody=b2.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("V", ca, melody=v.notes(), harm="wave8", harm_inst="bell", bass="calm", drums="gentle")
    s.pattern("V2", ca2, melody=a2.notes(12), lead="bellhi", harm="pad", bass="calm", drums="gentle")
    s.pattern("end", ["F"] * 4, melody=[_long(65, 32)], harm="pad", bass="hold", drums="end", outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "V", "V2", "A", "A2", "end")
    return s


def tumbla_puzzle1():
    """Thoughtful: D dorian, bell arpeggios under a plucked tune, walking bass."""
    s = Song("Tumbla - Quiet Gears", 96, "D", "dorian", seed=202)
    m = s.melodist(62, 81, "flowing")
    ca = ["Dm", "G", "Dm", "C"]
    ca2 = ["Dm", "Dm", "G", "G", "F", "C", "Dm", "Dm"]
    cb = ["F", "C", "G", "Am"]
    cb2 = ["F", "F", "C", "C", "G", "Am", "Dm", "Dm"]
    a = m.phrase(ca, cadence="fifth", start=69)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(64, 83, "calm")
    b = mb.phrase(cb, cadence="third", start=76)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a2, ca2)
    s.pattern("intro", ca, harm="up8", harm_inst="bell", bass="hold")
    s.pattern("intro2", ca, harm="up8", harm_inst="bell", bass="walk", drums="half")
    s.pattern("A", ca, melody=a.notes(), lead="pluck", harm="up8", harm_inst="bell", bass="walk", drums="half")
    s.pattern("A2", ca2, melody=a2.notes(), lead="pluck", harm="up8", harm_inst="bell", bass="walk", drums="half")
    s.pattern("B", cb, melody=b.notes(), lead="softlead", harm="pad", bass="halves", drums="gentle")
    s.pattern("B2", cb2, melody=b2.notes(), lead="softlead", harm="pad", bass="halves", drums="gentle")
    s.pattern("V", ca, melody=a.notes(12), lead="bellhi", harm="pad", bass="walk", drums="half")
    s.pattern("V2", ca2, melody=v.notes(), lead="softlead", harm="wave8", harm_inst="pluck", bass="walk", drums="half")
    s.pattern("end", ["Dm"] * 4, melody=[_long(62, 32)], harm="pad", bass="hold", drums="end", outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "end")
    return s


def tumbla_puzzle2():
    """Light and bouncy: G major, shuffled groove, soft stabs."""
    s = Song("Tumbla - Bright Slide", 108, "G", "major", seed=303)
    m = s.melodist(62, 81, "flowing")
    ca = ["G", "Em", "C", "D"]
    ca2 = ["G", "G", "Em", "Em", "C", "D", "G", "G"]
    cb = ["Am", "D", "Bm", "Em"]
    cb2 = ["Am", "Am", "D", "D", "C", "D", "G", "G"]
    a = m.phrase(ca, cadence="fifth", start=71)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(64, 83, "calm")
    b = mb.phrase(cb, cadence="root", start=76)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="two4", bass="bounce", drums="shuffle")
    s.pattern("A", ca, melody=a.notes(), lead="softlead", harm="two4", bass="bounce", drums="shuffle")
    s.pattern("A2", ca2, melody=a2.notes(), lead="softlead", harm="two4", bass="bounce", drums="shuffle")
    s.pattern("B", cb, melody=b.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("B2", cb2, melody=b2.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("V", ca, melody=v.notes(), lead="bell", harm="wave8", harm_inst="pluck", bass="bounce", drums="shuffle")
    s.pattern("V2", ca2, melody=a2.notes(), lead="softlead", harm="wave8", harm_inst="pluck", bass="bounce", drums="shuffle")
    s.pattern("end", ["G"] * 4, melody=[_long(67, 32)], harm="pad", bass="hold", drums="end", outro=True)
    s.play("intro", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "B", "B2", "A2", "end")
    return s


def tumbla_puzzle3():
    """Dreamy and slow: A minor, wide pads, a bell tune, half-time beat."""
    s = Song("Tumbla - Deep Water", 76, "A", "minor", seed=404)
    m = s.melodist(64, 81, "calm")
    ca = ["Am", "F", "C", "G"]
    ca2 = ["Am", "Am", "F", "F", "Dm", "Em", "Am", "Am"]
    cb = ["Dm", "Am", "F", "Em"]
    cb2 = ["Dm", "Dm", "Am", "Am", "F", "G", "Am", "Am"]
    a = m.phrase(ca, cadence="third", start=72)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(62, 79, "calm")
    b = mb.phrase(cb, cadence="fifth", start=69)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="pad", bass="hold", bassinst="sawbass")
    s.pattern("intro2", ca, harm="pad", bass="halves", bassinst="sawbass", drums="soft")
    s.pattern("A", ca, melody=a.notes(), lead="bell", harm="pad", bass="halves", bassinst="sawbass", drums="half")
    s.pattern("A2", ca2, melody=a2.notes(), lead="bell", harm="pad", bass="halves", bassinst="sawbass", drums="half")
    s.pattern("B", cb, melody=b.notes(), lead="softlead", harm="sparse", harm_inst="bell", bass="calm", bassinst="sawbass", drums="soft")
    s.pattern("B2", cb2, melody=b2.notes(), lead="softlead", harm="sparse", harm_inst="bell", bass="calm", bassinst="sawbass", drums="soft")
    s.pattern("V", ca, melody=v.notes(), lead="softlead", harm="roll16", harm_inst="pluck", bass="halves", bassinst="sawbass", drums="half")
    s.pattern("end", ["Am"] * 4, melody=[_long(69, 32)], harm="pad", bass="hold", bassinst="sawbass", drums="end", outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "V", "A2", "end")
    return s


def quadrel_title():
    """Bold and welcoming: C minor, square lead, off-beat stabs, straight beat."""
    s = Song("Quadrel - Four Corners", 120, "C", "minor", seed=505)
    m = s.melodist(60, 79, "brisk")
    ca = ["Cm", "Ab", "Eb", "Bb"]
    ca2 = ["Cm", "Cm", "Ab", "Ab", "Fm", "Bb", "Cm", "Cm"]
    cb = ["Fm", "Cm", "Ab", "Bb"]
    cb2 = ["Fm", "Fm", "Cm", "Cm", "Ab", "Bb", "Eb", "Eb"]
    a = m.phrase(ca, cadence="fifth", start=67)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(63, 82, "flowing")
    b = mb.phrase(cb, cadence="third", start=72)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="pad", bass="pulse", bassinst="sawbass", drums="half")
    s.pattern("A", ca, melody=a.notes(), lead="squarelead", harm="off", bass="bounce", bassinst="sawbass", drums="rock")
    s.pattern("A2", ca2, melody=a2.notes(), lead="squarelead", harm="off", bass="bounce", bassinst="sawbass", drums="rock")
    s.pattern("B", cb, melody=b.notes(), lead="softlead", harm="pad", bass="pulse", bassinst="sawbass", drums="half")
    s.pattern("B2", cb2, melody=b2.notes(), lead="softlead", harm="pad", bass="pulse", bassinst="sawbass", drums="half")
    s.pattern("V", ca, melody=v.notes(), lead="squarelead", harm="up16", harm_inst="pluck", bass="bounce", bassinst="sawbass", drums="rock")
    s.pattern("V2", ca2, melody=a2.notes(12), lead="pluckhi", harm="off", bass="bounce", bassinst="sawbass", drums="rock")
    s.pattern("end", ["Cm"] * 4, melody=[_long(60, 32)], harm="pad", bass="hold", bassinst="sawbass", drums="end", outro=True)
    s.play("intro", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "end")
    return s


def quadrel_game1():
    """Driving: E minor at 138, pumping bass, chip arpeggio chords."""
    s = Song("Quadrel - Against the Clock", 138, "E", "minor", seed=606)
    m = s.melodist(62, 81, "brisk")
    ca = ["Em", "C", "G", "D"]
    ca2 = ["Em", "Em", "C", "C", "Am", "D", "Em", "Em"]
    cb = ["Am", "Em", "C", "D"]
    cb2 = ["Am", "Am", "Em", "Em", "C", "D", "Em", "Em"]
    a = m.phrase(ca, cadence="fifth", start=71)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(64, 83, "brisk")
    b = mb.phrase(cb, cadence="third", start=76)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="chip", bass="pulse", bassinst="sawbass", drums="half")
    s.pattern("intro2", ca, harm="chip", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("A", ca, melody=a.notes(), lead="squarelead", harm="chip", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("A2", ca2, melody=a2.notes(), lead="squarelead", harm="chip", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("B", cb, melody=b.notes(), lead="pluck", harm="pad", bass="pulse", bassinst="fmbass", drums="break")
    s.pattern("B2", cb2, melody=b2.notes(), lead="pluck", harm="pad", bass="pulse", bassinst="fmbass", drums="break")
    s.pattern("V", ca, melody=v.notes(), lead="squarelead", harm="up16", harm_inst="bell", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("V2", ca2, melody=a2.notes(12), lead="pluckhi", harm="chip", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("end", ["Em"] * 4, melody=[_long(64, 32)], harm="pad", bass="hold", bassinst="sawbass", drums="end", outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "B", "B2", "A2", "end")
    return s


def quadrel_game2():
    """Funky and quick: B-flat major at 128, disco beat, syncopated bass."""
    s = Song("Quadrel - Colour Rush", 128, "Bb", "major", seed=707)
    m = s.melodist(62, 82, "brisk")
    ca = ["Bb", "Gm", "Eb", "F"]
    ca2 = ["Bb", "Bb", "Gm", "Gm", "Eb", "F", "Bb", "Bb"]
    cb = ["Cm", "F", "Dm", "Gm"]
    cb2 = ["Cm", "Cm", "F", "F", "Eb", "F", "Bb", "Bb"]
    a = m.phrase(ca, cadence="third", start=70)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(65, 83, "flowing")
    b = mb.phrase(cb, cadence="fifth", start=74)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="off", bass="syncop", bassinst="fmbass", drums="disco")
    s.pattern("A", ca, melody=a.notes(), lead="softlead", harm="off", bass="syncop", bassinst="fmbass", drums="disco")
    s.pattern("A2", ca2, melody=a2.notes(), lead="softlead", harm="off", bass="syncop", bassinst="fmbass", drums="disco")
    s.pattern("B", cb, melody=b.notes(), lead="squarelead", harm="pad", bass="walk", bassinst="fmbass", drums="rock")
    s.pattern("B2", cb2, melody=b2.notes(), lead="squarelead", harm="pad", bass="walk", bassinst="fmbass", drums="rock")
    s.pattern("V", ca, melody=v.notes(), lead="bell", harm="chip", bass="syncop", bassinst="fmbass", drums="disco")
    s.pattern("V2", ca2, melody=a2.notes(), lead="squarelead", harm="up8", harm_inst="pluck", bass="syncop", bassinst="fmbass", drums="disco")
    s.pattern("end", ["Bb"] * 4, melody=[_long(70, 32)], harm="pad", bass="hold", bassinst="fmbass", drums="end", outro=True)
    s.play("intro", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "B", "B2", "A2", "end")
    return s


def quadrel_game3():
    """Urgent: A minor at 146, rolling sixteenths and a breakbeat."""
    s = Song("Quadrel - Last Minute", 146, "A", "minor", seed=808)
    m = s.melodist(64, 83, "brisk")
    ca = ["Am", "G", "F", "Em"]
    ca2 = ["Am", "Am", "G", "G", "F", "Em", "Am", "Am"]
    cb = ["Dm", "Am", "F", "G"]
    cb2 = ["Dm", "Dm", "Am", "Am", "F", "G", "Am", "Am"]
    a = m.phrase(ca, cadence="fifth", start=72)
    a2 = m.answer(a, ca2, cadence="root")
    mb = s.melodist(62, 81, "flowing")
    b = mb.phrase(cb, cadence="third", start=69)
    b2 = mb.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ca, harm="roll16", harm_inst="pluck", bass="hold", bassinst="sawbass", drums="none")
    s.pattern("intro2", ca, harm="roll16", harm_inst="pluck", bass="drive", bassinst="sawbass", drums="break")
    s.pattern("A", ca, melody=a.notes(), lead="squarelead", harm="roll16", harm_inst="pluck", bass="drive", bassinst="sawbass", drums="break")
    s.pattern("A2", ca2, melody=a2.notes(), lead="squarelead", harm="roll16", harm_inst="pluck", bass="drive", bassinst="sawbass", drums="break")
    s.pattern("B", cb, melody=b.notes(), lead="softlead", harm="push", bass="pulse", bassinst="sawbass", drums="rock")
    s.pattern("B2", cb2, melody=b2.notes(), lead="softlead", harm="push", bass="pulse", bassinst="sawbass", drums="rock")
    s.pattern("V", ca, melody=v.notes(), lead="squarelead", harm="chip", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("V2", ca2, melody=a2.notes(12), lead="bellhi", harm="roll16", harm_inst="pluck", bass="drive", bassinst="sawbass", drums="drive")
    s.pattern("end", ["Am"] * 4, melody=[_long(69, 32)], harm="pad", bass="hold", bassinst="sawbass", drums="end", outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "A", "A2", "V", "V2", "B", "B2", "A", "A2", "end")
    return s


def _long(pitch, dur, row=0):
    return Note(row, dur, pitch)


SONGS = [
    ("tumbla/content/music/title.mod", tumbla_title),
    ("tumbla/content/music/puzzle1.mod", tumbla_puzzle1),
    ("tumbla/content/music/puzzle2.mod", tumbla_puzzle2),
    ("tumbla/content/music/puzzle3.mod", tumbla_puzzle3),
    ("quadrel/content/music/title.mod", quadrel_title),
    ("quadrel/content/music/game1.mod", quadrel_game1),
    ("quadrel/content/music/game2.mod", quadrel_game2),
    ("quadrel/content/music/game3.mod", quadrel_game3),
]


def main(argv):
    only = argv[1:] if len(argv) > 1 else None
    for rel, build in SONGS:
        if only and not any(o in rel for o in only):
            continue
        song = build()
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        size = song.save(path)
        secs = len(song.module.order) * song.seconds_per_pattern()
        print("%-34s %6d bytes  %2d orders  ~%.0f s (before breaks)" % (rel, size, len(song.module.order), secs))


if __name__ == "__main__":
    main(sys.argv)
