#!/usr/bin/env python3
"""Ratios of one interp_bench run, from its JSON output.

    build-bench/interp_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/interp_ratios.py run.json

Prints the ratios the interpreter is held to: the 10-million-instruction loop interpreted
against the same program run by tcc -run (at most 30), and the loop with breakpoints set
elsewhere against the loop without (no measurable cost: at most 1.1). Times are taken as
bench/ratios.py takes them (wall clock; the tcc run happens in another process).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratios import print_ratio, times  # noqa: E402


def main():
    with open(sys.argv[1]) if len(sys.argv) > 1 else sys.stdin as source:
        report = json.load(source)
    t = {name.removesuffix("/real_time"): value for name, value in times(report, "real_time").items()}
    unit = report["benchmarks"][0].get("time_unit", "")
    for name, value in sorted(t.items()):
        print(f"{name:<22} {value:>10.1f} {unit}")
    print()

    print_ratio(t, "Interpret / TccRun", "Interpret", "TccRun", 30)
    print_ratio(t, "InterpretBreakpoints / Interpret", "InterpretBreakpoints", "Interpret", 1.1)


if __name__ == "__main__":
    main()
