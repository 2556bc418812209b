#!/usr/bin/env python3
"""Ratios of one chart_bench run, from its JSON output.

    build/chart_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/chart_ratios.py run.json

Takes the median CPU time of repetitions when there are some, the single run's otherwise
(CPU time, so that other work on the machine counts less), and prints the ratios the chart
is held to: layout time per node from size to size, and the layout against a plain walk
over the same nodes (TouchNodes), which stays about the same when the layout grows
linearly, even where every walk slows down per node as the nodes outgrow the caches; and
painting a window of the chart of 1,000 and 10,000 instructions against the same window of
100 (at most 2).
"""

import json
import sys

from ratios import times


def main():
    with open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin as source:
        report = json.load(source)
    t = times(report, "cpu_time")
    nodes = times(report, "nodes")
    unit = report["benchmarks"][0].get("time_unit", "")
    for name in sorted(t, key=lambda n: (n.split("/")[0], int(n.split("/")[1]))):
        per = "" if name.startswith("Paint") else f"  {t[name] * 1000 / nodes[name]:8.2f} ns per node"
        print(f"{name:<20} {t[name]:>12.1f} {unit}{per}")
    print()

    def ratio(label, a, b, limit=None):
        if a in t and b in t:
            value = t[a] / t[b]
            verdict = "" if limit is None else f"  (at most {limit}: {'ok' if value <= limit else 'OVER'})"
            print(f"{label:<44} {value:7.2f}{verdict}")

    sizes = ["100", "1000", "10000", "100000"]
    for small, large in zip(sizes, sizes[1:]):
        a, b = f"Layout/{large}", f"Layout/{small}"
        if a in t and b in t:
            per_node = (t[a] / nodes[a]) / (t[b] / nodes[b])
            print(f"{'Layout per node ' + large + ' / ' + small:<44} {per_node:7.2f}")
    for size in sizes:
        ratio(f"Layout {size} / TouchNodes {size}", f"Layout/{size}", f"TouchNodes/{size}")
    for kind in ("PaintTop", "PaintMiddle"):
        for size in ("1000", "10000"):
            ratio(f"{kind} {size} / {kind} 100", f"{kind}/{size}", f"{kind}/100", 2)


if __name__ == "__main__":
    main()
