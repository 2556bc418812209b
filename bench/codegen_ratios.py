#!/usr/bin/env python3
"""Ratios of one codegen_bench run, from its JSON output.

    build-bench/codegen_bench --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/codegen_ratios.py [--cpu] run.json

Prints the ratios generation is held to, for each language and text form: generating for
100,000 instructions against 10,000 (linear growth: at most 12), and generating (the whole
driver, and the finished text in memory) against writing the same number of bytes to a file
(at most 5). From outside, the command line: export less check of the same program file
(what exporting adds to reading it) against the same write.

Times are taken as bench/ratios.py takes them. With --cpu, CPU times: the command line runs
then count the CPU time the tool itself used (their counter child_cpu), since the
benchmark's own CPU time leaves out the process it waits for.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratios import times  # noqa: E402

LIMITS = {"growth": 12, "write": 5}
COMMAND_LINE = ("Export", "ExportUtf8", "Check")


def plain_names(t):
    """The times by benchmark name, without the "/real_time" that runs timed by the wall
    clock carry."""
    return {name.removesuffix("/real_time"): value for name, value in t.items()}


def command_line_times(report):
    """The tool's own CPU time of every command line run, in the times' unit."""
    runs = {"benchmarks": [run for run in report["benchmarks"] if run["run_name"].split("/")[0] in COMMAND_LINE]}
    return plain_names(times(runs, "child_cpu")) if runs["benchmarks"] else {}


def write_baseline(t, kind, language, n):
    """The plain write a generation is held against: of its own form's size when measured."""
    utf8 = f"WriteBytesUtf8/{language}/{n}"
    return utf8 if kind.endswith("Utf8") and utf8 in t else f"WriteBytes/{language}/{n}"


def checks(t):
    """(label, ratio, limit) for every check whose benchmarks ran."""
    languages = sorted({name.split("/")[1] for name in t if name.count("/") == 2})
    for language in languages:
        for kind in ("Generate", "GenerateUtf8", "Source", "SourceUtf8"):
            pairs = [(f"{kind}/{language}/100000", f"{kind}/{language}/10000", "growth")]
            pairs += [(f"{kind}/{language}/{n}", write_baseline(t, kind, language, n), "write") for n in ("10000", "100000")]
            for a, b, limit in pairs:
                if a in t and b in t:
                    yield f"{a} / {b}", t[a] / t[b], LIMITS[limit]
        for kind in ("Export", "ExportUtf8"):
            n = "100000"
            export, check = f"{kind}/{language}/{n}", f"Check/{language}/{n}"
            write = write_baseline(t, kind, language, n)
            if export in t and check in t and write in t:
                yield f"({export} - {check}) / {write}", (t[export] - t[check]) / t[write], LIMITS["write"]


def main():
    parser = argparse.ArgumentParser(description="codegen_bench ratios")
    parser.add_argument("--cpu", action="store_true", help="CPU times instead of wall-clock times")
    parser.add_argument("report", nargs="?", type=argparse.FileType(), default=sys.stdin)
    options = parser.parse_args()
    report = json.load(options.report)
    t = plain_names(times(report, "cpu_time" if options.cpu else "real_time"))
    if options.cpu:
        t.update(command_line_times(report))
    for name in sorted(t):
        print(f"{name:<30} {t[name]:>10.2f} ms")
    print()
    for label, value, limit in checks(t):
        verdict = "ok" if value <= limit else "OVER"
        print(f"{label:<66} {value:7.2f}  (at most {limit}: {verdict})")


if __name__ == "__main__":
    main()
