#!/usr/bin/env python3
"""Ratios of one chart_bench run, from its JSON output.

    build/chart_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/chart_ratios.py run.json

Takes the median CPU time of repetitions when there are some, the single run's otherwise
(CPU time, so that other work on the machine counts less), and prints the ratios the chart
is held to: layout time per node from size to size (linear growth: about 1; small routines
fit the caches, so the step from 100 to 1,000 costs more than the later ones), and painting
a window of the chart of 1,000 and 10,000 instructions against the same window of 100 (at
most 2).
"""

import json
import sys


def times(report):
    single, median = {}, {}
    for run in report["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit(f"{run['name']}: {run.get('error_message', 'failed')}")
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                median[run["run_name"]] = run
        else:
            single.setdefault(run["run_name"], run)
    return median or single


def main():
    with open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin as source:
        report = json.load(source)
    runs = times(report)
    t = {name: run["cpu_time"] for name, run in runs.items()}
    unit = report["benchmarks"][0].get("time_unit", "")
    for name in sorted(t, key=lambda n: (n.split("/")[0], int(n.split("/")[1]))):
        nodes = runs[name].get("nodes", 0)
        per = f"  {t[name] * 1000 / nodes:8.2f} ns per node" if nodes and name.startswith("Layout") else ""
        print(f"{name:<20} {t[name]:>12.1f} {unit}{per}")
    print()

    def per_node(name):
        return t[name] / runs[name]["nodes"]

    def ratio(label, a, b, limit):
        if a in t and b in t:
            value = t[a] / t[b]
            verdict = "ok" if value <= limit else "OVER"
            print(f"{label:<44} {value:7.2f}  (at most {limit}: {verdict})")

    sizes = ["100", "1000", "10000", "100000"]
    for small, large in zip(sizes, sizes[1:]):
        a, b = f"Layout/{large}", f"Layout/{small}"
        if a in t and b in t:
            print(f"{'Layout per node ' + large + ' / ' + small:<44} {per_node(a) / per_node(b):7.2f}")
    for kind in ("PaintTop", "PaintMiddle"):
        for size in ("1000", "10000"):
            ratio(f"{kind} {size} / {kind} 100", f"{kind}/{size}", f"{kind}/100", 2)


if __name__ == "__main__":
    main()
