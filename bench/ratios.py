#!/usr/bin/env python3
"""Ratios of one model_bench run, from its JSON output.

    build-bench/model_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/ratios.py [--cpu] run.json

Takes the median of repetitions when there are some, the single run's time otherwise, and
prints the ratios the reader is held to: parsing and loading 100,000 instructions against
10,000 (linear growth: at most 12), and loading and parsing against a plain read of the same
file (at most 5). Wall-clock times by default; --cpu takes CPU times instead, which hold up
better on a machine that other work keeps busy.
"""

import json
import sys


def times(report, field):
    single, median = {}, {}
    for run in report["benchmarks"]:
        if run.get("error_occurred"):
            sys.exit(f"{run['name']}: {run.get('error_message', 'failed')}")
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                median[run["run_name"]] = run[field]
        else:
            single.setdefault(run["run_name"], run[field])
    return median or single


def print_ratio(t, label, a, b, limit):
    """Prints t[a] / t[b] against its limit, when the run measured both."""
    if a in t and b in t:
        value = t[a] / t[b]
        verdict = "ok" if value <= limit else "OVER"
        print(f"{label:<40} {value:7.2f}  (at most {limit}: {verdict})")


def main():
    args = sys.argv[1:]
    field = "real_time"
    if args and args[0] == "--cpu":
        field = "cpu_time"
        args = args[1:]
    with open(args[0]) if args else sys.stdin as source:
        report = json.load(source)
    t = times(report, field)
    print(f"{field}, median of repetitions where there are some")
    unit = report["benchmarks"][0].get("time_unit", "")
    for name in sorted(t, key=lambda n: (n.split("/")[0], int(n.split("/")[1]))):
        print(f"{name:<18} {t[name]:>12.1f} {unit}")
    print()

    for kind in ("Parse", "Load"):
        print_ratio(t, f"{kind} 100,000 / {kind} 10,000", f"{kind}/100000", f"{kind}/10000", 12)
    for size in ("1000", "10000", "100000"):
        print_ratio(t, f"Load/{size} / ReadBytes/{size}", f"Load/{size}", f"ReadBytes/{size}", 5)
        print_ratio(t, f"Parse/{size} / ReadBytes/{size}", f"Parse/{size}", f"ReadBytes/{size}", 5)


if __name__ == "__main__":
    main()
