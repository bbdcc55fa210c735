#!/usr/bin/env python3
"""Where a build's time went, from its .ninja_log: the slowest steps, compile against link, and per folder.

Usage: ninja-log-summary.py <build folder> [--top N] [--targets T...]

With --targets, only the steps those targets need count (read with ninja -t inputs from the build folder).

Reads the steps of the last build in the log (a step that ran again replaces its earlier entry) and prints
their summed time, not the wall time: on two cores a cold build takes about half of that sum.
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict


def read_steps(path):
    """One (seconds, output) per step; a step with several outputs counts once."""
    edges = {}
    with open(path, encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            start, end, _, output, command_hash = fields[:5]
            edges[output] = (int(start), int(end), command_hash)
    steps = {}
    for output, (start, end, command_hash) in edges.items():
        key = (start, end, command_hash)
        # Of a step's outputs, keep the one that names it best: the object or the binary, not a timestamp.
        if key not in steps or len(output) < len(steps[key]) or steps[key].endswith("timestamp"):
            steps[key] = output
    return [((end - start) / 1000.0, output) for (start, end, _), output in steps.items()]


def kind_of(output):
    if output.endswith(".gch") or output.endswith(".pch") or "cmake_pch" in output:
        return "pch"
    if output.endswith(".o"):
        return "compile"
    if output.endswith(".a"):
        return "archive"
    if "_autogen" in output or output.endswith("timestamp"):
        return "moc"
    if output.endswith(".so") or "/" not in output or re.search(r"/(tests_|bench_|kestrovane|kv_)[^/]*$", output):
        return "link"
    return "other"


def folder_of(output):
    """The source folder a step belongs to: its CMake target's folder, or the object's own folder."""
    output = re.sub(r"^.*?/build[^/]*/", "", output)
    match = re.match(r"(.*?)/CMakeFiles/", output)
    if match:
        return match.group(1)
    return os.path.dirname(output) or "."


def unit_of(output):
    output = re.sub(r"^.*?/build[^/]*/", "", output)
    output = output.replace("CMakeFiles/", "")
    return output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--top", type=int, default=30)
    parser.add_argument("--targets", nargs="+")
    args = parser.parse_args()
    path = args.log
    if os.path.isdir(path):
        path = os.path.join(path, ".ninja_log")
    steps = read_steps(path)
    if args.targets:
        build = os.path.dirname(os.path.abspath(path))
        needed = subprocess.run(["ninja", "-C", build, "-t", "inputs"] + args.targets, check=True,
                                capture_output=True, text=True).stdout.split()
        # A target's own binary: what its phony edge stands for.
        query = subprocess.run(["ninja", "-C", build, "-t", "query"] + args.targets, check=True,
                               capture_output=True, text=True).stdout
        binaries = re.findall(r"input: phony\n((?:    \S+\n)+)", query)
        needed += " ".join(binaries).split()
        wanted = {os.path.normpath(os.path.join(build, name)) for name in needed}
        steps = [(seconds, output) for seconds, output in steps
                 if os.path.normpath(os.path.join(build, output)) in wanted]
    if not steps:
        print("no steps in", path)
        return 1
    total = sum(seconds for seconds, _ in steps)
    print(f"{len(steps)} steps, {total:.0f} s summed")

    by_kind = defaultdict(float)
    for seconds, output in steps:
        by_kind[kind_of(output)] += seconds
    print("\nby kind:")
    for kind, seconds in sorted(by_kind.items(), key=lambda item: -item[1]):
        print(f"  {kind:8} {seconds:8.0f} s  {100 * seconds / total:5.1f} %")

    by_folder = defaultdict(lambda: [0.0, 0.0, 0.0])
    for seconds, output in steps:
        entry = by_folder[folder_of(output)]
        kind = kind_of(output)
        entry[0] += seconds
        if kind == "compile":
            entry[1] += seconds
        elif kind == "link":
            entry[2] += seconds
    print("\nby folder (total, compile, link):")
    for folder, (seconds, compile_s, link_s) in sorted(by_folder.items(), key=lambda item: -item[1][0])[:args.top]:
        print(f"  {seconds:7.0f} {compile_s:7.0f} {link_s:6.0f}  {folder}")

    groups = defaultdict(float)
    for seconds, output in steps:
        folder = folder_of(output)
        if folder.startswith("tests"):
            group = "tests"
        elif folder.startswith("bench"):
            group = "bench"
        else:
            group = "program and libraries"
        groups[group] += seconds
    print("\nby part:")
    for group, seconds in sorted(groups.items(), key=lambda item: -item[1]):
        print(f"  {seconds:7.0f} s  {100 * seconds / total:5.1f} %  {group}")

    print(f"\n{args.top} slowest steps:")
    for seconds, output in sorted(steps, reverse=True)[:args.top]:
        print(f"  {seconds:6.1f} s  {kind_of(output):7}  {unit_of(output)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
