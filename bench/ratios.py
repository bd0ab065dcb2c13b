#!/usr/bin/env python3
"""Prints the table of ratios from a wse_bench JSON result: every goal, its figure and whether it is met.

The repetitions of each row run interleaved with those of every other row. They are dealt
into RUNS groups in turn, so that a ratio is taken RUNS times, each from one group of both
rows; the table gives the median of those ratios and their minimum and maximum.
"""
import json
import re
import statistics
import sys

RUNS = 5

SUFFIX = re.compile(r"/(iterations|repeats|min_time|manual_time)[^/]*")


def load(path):
    with open(path) as f:
        data = json.load(f)
    medians, singles, repeats = {}, {}, {}
    for b in data["benchmarks"]:
        name = SUFFIX.sub("", b["run_name"])
        if b.get("aggregate_name") == "median":
            medians[name] = b
        elif b.get("run_type") == "iteration":
            singles[name] = b
            repeats.setdefault(name, []).append(b)
    return medians, singles, repeats


def runs(repetitions):
    """The median time (ms) of each of the RUNS groups the repetitions are dealt into."""
    groups = [[] for _ in range(RUNS)]
    for i, b in enumerate(sorted(repetitions, key=lambda b: b.get("repetition_index", 0))):
        groups[i % RUNS].append(ms(b))
    return [statistics.median(g) for g in groups if g]


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, figure, goal="", met=None):
        mark = "" if met is None else ("yes" if met else "NO")
        self.rows.append((what, figure, goal, mark))

    def print(self):
        head = ("row", "figure", "goal", "met")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(4)]
        line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
        print(line(head))
        print(line(tuple("-" * w for w in widths)))
        for r in self.rows:
            print(line(r))


def main(path):
    med, single, repeats = load(path)
    t = Table()
    missing = []

    def get(name):
        if name not in med:
            missing.append(name)
            return None
        return ms(med[name])

    def ratio(what, a, b, goal=None, every_run=False):
        """The ratio a / b over the runs; its goal is met by the median, or by each run."""
        x, y = get(a), get(b)
        if x is None or y is None:
            return
        xs, ys = runs(repeats.get(a, [])), runs(repeats.get(b, []))
        ratios = [p / q for p, q in zip(xs, ys)] or [x / y]
        r = statistics.median(ratios)
        figure = f"{r:.2f}  [{min(ratios):.2f} to {max(ratios):.2f} over {len(ratios)}]  ({x:.3g} / {y:.3g} ms)"
        if goal is None:
            t.add(what, figure)
        elif every_run:
            t.add(what, figure, f"<= {goal} in every run", max(ratios) <= goal)
        else:
            t.add(what, figure, f"<= {goal}", r <= goal)

    for f, inih, limit in (("saved32767", 0.3, 8), ("large50MB", 0.35, 6)):
        ratio(f"read {f}: ours / inih", f"read/{f}/ours", f"read/{f}/inih", inih)
        ratio(f"read {f}: ours / limit", f"read/{f}/ours", f"read/{f}/limit", limit)
    ratio("read 100 / 10 sections of 1000 values", "read/sections100/ours", "read/sections10/ours", 15)
    for f in ("saved32767", "large50MB"):
        p = single.get(f"peak/{f}")
        if p:
            base, size = p["base_MiB"], p["file_MiB"]
            for who in ("ours", "inih"):
                grown = p[f"{who}_MiB"] - base
                goal = 4 if who == "ours" else None
                t.add(f"peak memory reading {f}: {who}", f"{grown / size:.1f} x file  "
                      f"({grown:.1f} MiB over {base:.1f} MiB base, file {size:.1f} MiB)",
                      "" if goal is None else f"<= {goal} x file", None if goal is None else grown / size <= goal)
    p = single.get("peak/decode50MB")
    if p:
        base, size = p["base_MiB"], p["file_MiB"]
        for who, what in (("reader", "the reader, text read as wse-cli reads it"), ("cli", "wse-cli decode")):
            grown = p[f"{who}_MiB"] - base
            t.add(f"peak memory decoding 50 MB of codes: {what}", f"{grown / size:.1f} x file  "
                  f"({grown:.1f} MiB over {base:.1f} MiB base, file {size:.1f} MiB)", "<= 4 x file", grown / size <= 4)
    ratio("decode: 16000 / 4000 codes", "decode/codes/16000", "decode/codes/4000", 4.5)
    ratio("write 32767 values: WriteToFile / QSaveFile", "write/saved32767/ours",
          "write/saved32767/qsavefile", 1.25, every_run=True)
    ratio("write 32767 values: encoding / QSaveFile", "write/saved32767/encode",
          "write/saved32767/qsavefile")
    for op in ("save_new", "save_existing", "delete_first", "exists_missing", "fill_list"):
        ratio(f"store {op}: 32766 / write of 32766", f"store/{op}/32766", "store/write/32766", 2)
        # Twice linear; a quadratic step would show about 1000.
        ratio(f"store {op}: 32766 / 1024", f"store/{op}/32766", f"store/{op}/1024", 64)
    ratio("store write: 32766 / 1024", "store/write/32766", "store/write/1024")
    ratio("store save with lock and version check / without, 32766 sets", "store/save_existing/32766",
          "store/save_unlocked/32766", 1.05)
    ratio("store lock alone / save without it, 32766 sets", "store/lock/32766", "store/save_unlocked/32766")
    ratio("50 wse-cli saves at once / one save", "shared/saves/50", "shared/saves/1", 60)
    # Four times the codes; a quadratic step would show 16.
    ratio("wse-cli saved import: 16000 / 4000 codes", "import/codes/16000", "import/codes/4000", 4.5)
    ratio("saved-sets window opened to first paint: 32766 / 16 sets", "window/open/32766", "window/open/16", 1.3)
    ratio("delete of the first of 32766 in the window / the store's delete", "window/delete_first/32766",
          "store/delete_first/32766", 1.5)
    keystroke = get("window/filter_keystroke/32766")
    if keystroke is not None:
        t.add("a keystroke of the filter to the list's paint, 32766 sets", f"{keystroke:.3g} ms", "<= 30 ms",
              keystroke <= 30)
    code = get("code/eight_slots")
    if code is not None:
        t.add("Create Code, eight slots changed", f"{code * 1000:.1f} us")
    ratio("start-up: wse (16 sets) / minimal Qt", "startup/wse/16", "startup/minimal", 1.2)
    read, checked, start = get("startup_data/read/0"), get("startup_data/read/1"), get("startup/wse/16")
    if None not in (read, checked, start):
        share = (checked - read) / start
        t.add("start-up: check of the example data / start-up (16 sets)",
              f"{share:.4f}  ({(checked - read) * 1000:.1f} us of {start:.3g} ms)", "<= 0.05", share <= 0.05)
    ratio("start-up: wse (32767 sets) / minimal Qt", "startup/wse/32767", "startup/minimal", 1.3)
    if "startup/wse/16" in med and "startup/minimal" in med:
        a, b = med["startup/wse/16"]["peak_MiB"], med["startup/minimal"]["peak_MiB"]
        t.add("start-up peak memory: wse (16 sets) / minimal Qt", f"{a / b:.2f}  ({a:.1f} / {b:.1f} MiB)",
              "<= 1.1", a / b <= 1.1)
    t.print()
    if missing:
        print("\nnot in this run: " + ", ".join(sorted(set(missing))))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/results.json")
