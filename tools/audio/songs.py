"""The music of both games: four tunes for the tilt game and four for the
rectangle game.  Each tune is arranged in sections (intro, a theme and its
answer, a contrasting middle, a varied return, an ending) and plays once.

Run with /usr/bin/python3 from anywhere; it writes into the content folders.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from composer import Song  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def tumbla_title():
    s = Song("Tumbla - Morning Tilt", 84, "F", "major", seed=101)
    m = s.melodist(60, 79, "calm")
    ca = ["F", "Am", "Bb", "C"]
    ca2 = ["F", "F", "Am", "Am", "Bb", "C", "F", "F"]
    cb = ["Dm", "Bb", "F", "C"]
    cb2 = ["Dm", "Dm", "Bb", "Bb", "Gm", "C", "F", "F"]
    a = m.phrase(ca, cadence="fifth", start=69)
    a2 = m.answer(a, ca2, cadence="root")
    m_hi = s.melodist(65, 84, "calm")
    b = m_hi.phrase(cb, cadence="third", start=74)
    b2 = m_hi.answer(b, cb2, cadence="root")
    v = m.ornament(a, ca)
    s.pattern("intro", ["F", "Dm", "Bb", "C"], harm="pad", bass="hold", drums="none")
    s.pattern("intro2", ["F", "Dm", "Bb", "C"], harm="sparse", harm_inst="bell", bass="calm", drums="soft", fill=True)
    s.pattern("A", ca, melody=a.notes(), harm="pad", bass="calm", drums="soft")
    s.pattern("A2", ca2, melody=a2.notes(), harm="pad", bass="calm", drums="soft")
    s.pattern("B", cb, melody=b.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("B2", cb2, melody=b2.notes(), lead="pluck", harm="pad", bass="halves", drums="gentle")
    s.pattern("V", ca, melody=v.notes(), harm="wave8", harm_inst="bell", bass="calm", drums="gentle")
    s.pattern("V2", ca2, melody=a2.notes(12), lead="bell", harm="pad", bass="calm", drums="gentle")
    s.pattern("end", ["F", "F", "F", "F"], melody=[_long(65, 32)], harm="pad", bass="hold", drums="soft", crash=False, outro=True)
    s.play("intro", "intro2", "A", "A2", "B", "B2", "V", "V2", "A", "A2", "end")
    return s


def _long(pitch, dur, row=0):
    from composer import Note

    return Note(row, dur, pitch)


SONGS = [
    ("tumbla/content/music/title.mod", tumbla_title),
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
