#!/usr/bin/env python3
"""Prints every goal of bench/goals: its measure, its floor and their ratio against the goal.

Each side of a goal is one counter of one benchmark (a line of bench/goals names the program, the benchmark
and the counter), read from that benchmark run alone in a process of its own; every process is started
--runs times (5 unless told), the sides in turn, and each side's figure is the median of its runs. A line
whose limit is "-" prints its figure with no goal.
Usage: goals.py BUILD_FOLDER [--runs N] [PATTERN]  (only the goals whose name holds PATTERN)
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


class Side:
    def __init__(self, text):
        words = text.split()
        if len(words) != 3:
            raise ValueError(f"a side is 'program benchmark counter', not '{text}'")
        self.program, self.benchmark, self.counter = words

    @property
    def process(self):
        return (self.program, self.benchmark)

    def unit(self):
        for suffix, unit in (("_ms", "ms"), ("_MB", "MB"), ("_MiB", "MiB"), ("_bytes", "bytes")):
            if self.counter.endswith(suffix):
                return unit
        return ""


class Goal:
    def __init__(self, line):
        fields = [field.strip() for field in line.split("|")]
        if len(fields) != 4:
            raise ValueError(f"a goal is 'name | limit | measure | floor': {line}")
        self.name, limit, measure, floor = fields
        self.comparison, self.limit = None, None
        if limit != "-":
            match = re.fullmatch(r"(<=|>=)\s*([0-9.]+)", limit)
            if not match:
                raise ValueError(f"a limit is '<= N', '>= N' or '-', not '{limit}'")
            self.comparison, self.limit = match.group(1), float(match.group(2))
        self.measure = Side(measure)
        self.floor = None if floor == "-" else Side(floor)

    def sides(self):
        return [self.measure] + ([self.floor] if self.floor else [])


def read_goals(pattern):
    goals = []
    with open(os.path.join(HERE, "goals"), encoding="utf-8") as table:
        for line in table:
            line = line.strip()
            if line and not line.startswith("#"):
                goal = Goal(line)
                if pattern.lower() in goal.name.lower():
                    goals.append(goal)
    return goals


def run_once(build, process):
    program, benchmark = process
    path = os.path.join(build, "bench", f"dovra_bench_{program}")
    command = [path, f"--benchmark_filter=^{re.escape(benchmark)}(/|$)", "--benchmark_format=json"]
    environment = dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    done = subprocess.run(command, capture_output=True, text=True, env=environment)
    if done.returncode != 0:
        return None, done.stderr.strip().splitlines()[-1:] or [f"exit code {done.returncode}"]
    try:
        runs = json.loads(done.stdout[done.stdout.index("{"):])["benchmarks"]
    except (ValueError, KeyError):
        return None, ["no figures in its output"]
    if len(runs) != 1:
        return None, [f"{len(runs)} benchmarks matched"]
    if runs[0].get("error_occurred"):
        return None, [runs[0].get("error_message", "failed")]
    return runs[0], None


def describe(value, side):
    if value is None:
        return "failed"
    unit = side.unit()
    return f"{value:,.1f} {unit}".strip() if abs(value) >= 10 else f"{value:.3g} {unit}".strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("pattern", nargs="?", default="")
    options = parser.parse_intermixed_args()
    goals = read_goals(options.pattern)
    if not goals:
        sys.exit(f"no goal holds '{options.pattern}'")

    processes = []
    for goal in goals:
        for side in goal.sides():
            if side.process not in processes:
                processes.append(side.process)
    figures = {process: [] for process in processes}
    failures = {}
    for run in range(options.runs):
        for process in processes:
            print(f"\rrun {run + 1}/{options.runs}: {' '.join(process):<60}", end="", file=sys.stderr, flush=True)
            counters, why = run_once(options.build, process)
            if counters is None:
                failures.setdefault(process, why)
            else:
                figures[process].append(counters)
    print("\r" + " " * 80 + "\r", end="", file=sys.stderr)

    def value(side):
        runs = [counters[side.counter] for counters in figures[side.process] if side.counter in counters]
        return statistics.median(runs) if runs and side.process not in failures else None

    print(f"Medians of {options.runs} fresh processes a side; ratio = measure / floor.")
    header = f"{'goal':<58} {'measure':>14} {'floor':>14} {'ratio':>7}  {'goal':<8} "
    print(header)
    print("-" * len(header))
    for goal in goals:
        measure = value(goal.measure)
        floor = value(goal.floor) if goal.floor else None
        ratio = None
        if measure is not None and (goal.floor is None or floor):
            ratio = measure / floor if goal.floor else measure
        verdict = "failed"
        if ratio is not None and goal.comparison is None:
            verdict = "no goal"
        elif ratio is not None:
            met = ratio <= goal.limit if goal.comparison == "<=" else ratio >= goal.limit
            verdict = "met" if met else "NOT MET"
        floor_text = describe(floor, goal.floor) if goal.floor else "-"
        ratio_text = f"{ratio:.2f}" if ratio is not None else "-"
        limit_text = f"{goal.comparison} {goal.limit:<5g}" if goal.comparison else f"{'-':<8}"
        print(f"{goal.name:<58} {describe(measure, goal.measure):>14} {floor_text:>14} {ratio_text:>7}  "
              f"{limit_text} {verdict}")
    for process, why in failures.items():
        print(f"{' '.join(process)}: {' '.join(why)}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
