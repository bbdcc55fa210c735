#!/usr/bin/env python3
"""Lines of each class's definitions, whatever the files they sit in.

A class counts the lines of its definition (the class body, with the member
functions defined inside it) plus the lines of every member function body
defined outside it, in any file.  Tags come from universal-ctags.

    scripts/class-sizes.py                 the largest ten classes under src/
    scripts/class-sizes.py --top 25        the largest 25
    scripts/class-sizes.py --over 1000     every class over 1,000 lines
"""

import argparse
import collections
import json
import os
import subprocess
import sys

CLASS_KINDS = {"class", "struct", "union"}


def read_tags(root, folders):
    command = ["ctags", "-R", "--languages=C++", "--fields=+neZ",
               "--c++-kinds=+p", "--output-format=json", "-f", "-"]
    command += folders
    output = subprocess.run(command, cwd=root, check=True,
                            capture_output=True, text=True).stdout
    for line in output.splitlines():
        if line.startswith("{"):
            yield json.loads(line)


def class_key(tag, qualified):
    """One key per class: its own name, or the file for a local class."""
    parts = qualified.split("::")
    name = parts[-1]
    if any(p.startswith("__anon") for p in parts):
        return f"{name} ({tag['path']})"
    return name


def measure(tags):
    spans = collections.defaultdict(list)     # key -> [(path, first, last)]
    bodies = collections.defaultdict(list)
    for tag in tags:
        kind, end = tag.get("kind"), tag.get("end")
        if end is None:
            continue
        if kind in CLASS_KINDS:
            if tag.get("scopeKind") == "function":
                continue  # a helper type inside a function body
            scope = tag.get("scope")
            qualified = f"{scope}::{tag['name']}" if scope else tag["name"]
            spans[class_key(tag, qualified)].append(
                (tag["path"], tag["line"], end))
        elif kind == "function" and tag.get("scopeKind") in CLASS_KINDS:
            bodies[class_key(tag, tag["scope"])].append(
                (tag["path"], tag["line"], end))

    sizes = collections.Counter()
    for key in set(spans) | set(bodies):
        inside = spans.get(key, [])
        sizes[key] += sum(last - first + 1 for _, first, last in inside)
        for path, first, last in bodies.get(key, []):
            if any(p == path and a <= first and last <= b
                   for p, a, b in inside):
                continue  # already counted with the class body
            sizes[key] += last - first + 1
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--top", type=int, default=10)
    parser.add_argument("--over", type=int,
                        help="list every class over this many lines")
    parser.add_argument("folders", nargs="*", default=["src"])
    args = parser.parse_args()

    sizes = measure(read_tags(args.root, args.folders))
    ranked = sorted(sizes.items(), key=lambda item: (-item[1], item[0]))
    if args.over is not None:
        ranked = [item for item in ranked if item[1] > args.over]
    else:
        ranked = ranked[:args.top]
    for name, lines in ranked:
        print(f"{lines:6d}  {name}")
    return 1 if args.over is not None and ranked else 0


if __name__ == "__main__":
    sys.exit(main())
