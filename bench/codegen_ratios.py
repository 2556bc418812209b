#!/usr/bin/env python3
"""Ratios of one codegen_bench run, from its JSON output.

    build-bench/codegen_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/codegen_ratios.py [--cpu] run.json

Prints the ratios generation is held to, for each language: generating for 100,000
instructions against 10,000 (linear growth: at most 12), and generating against writing the
same number of bytes to a file (at most 5). Times are taken as bench/ratios.py takes them.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratios import times  # noqa: E402

LIMITS = {"growth": 12, "write": 5}


def checks(t):
    """(label, ratio, limit) for every check whose benchmarks ran."""
    languages = sorted({name.split("/")[1] for name in t if name.count("/") == 2})
    for language in languages:
        for kind in ("Generate", "GenerateUtf8"):
            pairs = [(f"{kind}/{language}/100000", f"{kind}/{language}/10000", "growth")]
            pairs += [(f"{kind}/{language}/{n}", f"WriteBytes/{language}/{n}", "write") for n in ("10000", "100000")]
            for a, b, limit in pairs:
                if a in t and b in t:
                    yield f"{a} / {b}", t[a] / t[b], LIMITS[limit]


def main():
    parser = argparse.ArgumentParser(description="codegen_bench ratios")
    parser.add_argument("--cpu", action="store_true", help="CPU times instead of wall-clock times")
    parser.add_argument("report", nargs="?", type=argparse.FileType(), default=sys.stdin)
    options = parser.parse_args()
    t = times(json.load(options.report), "cpu_time" if options.cpu else "real_time")
    for name in sorted(t):
        print(f"{name:<30} {t[name]:>10.2f} ms")
    print()
    for label, value, limit in checks(t):
        verdict = "ok" if value <= limit else "OVER"
        print(f"{label:<56} {value:7.2f}  (at most {limit}: {verdict})")


if __name__ == "__main__":
    main()
