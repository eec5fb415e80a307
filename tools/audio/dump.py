"""Print a module's patterns as tracker text (for reading an arrangement)."""
import sys
from modwriter import read_module, PERIODS, NOTE_NAMES

def name(period):
    if period == 0:
        return "---"
    i = PERIODS.index(period)
    return NOTE_NAMES[i % 12] + str(i // 12 + 1)

def main(path, which=None):
    mod = read_module(open(path, "rb").read())
    print("title:", mod["title"], "order:", mod["order"])
    for i, s in enumerate(mod["samples"]):
        if s["length"]:
            print("%2d %-22s len %6d vol %2d loop %d+%d" % (i + 1, s["name"], s["length"], s["volume"], s["loop_start"], s["loop_length"]))
    for pi, rows in enumerate(mod["patterns"]):
        if which is not None and pi not in which:
            continue
        print("pattern", pi)
        for r, row in enumerate(rows):
            cells = []
            for c in row:
                fx = "%X%02X" % (c["effect"], c["param"]) if (c["effect"] or c["param"]) else "..."
                cells.append("%s %02d %s" % (name(c["period"]), c["sample"], fx) if c["period"] else "--- .. %s" % fx)
            print("%02d | %s" % (r, " | ".join(cells)))

if __name__ == "__main__":
    main(sys.argv[1], [int(x) for x in sys.argv[2:]] or None)
