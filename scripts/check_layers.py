#!/usr/bin/env python3
"""Checks that the code keeps its layers.

Reads the libraries CMake recorded (kv_layers.txt: target, folder, public
links, private links) and the sources under src/, and reports:
- a file that includes a header of a library its own library does not link
  (directly, or through the public links of what it links);
- a framework library that links a feature;
- a data, server, remote, client or feature server/client library that links
  Qt Widgets or includes one of its headers;
- an application server that links a client, ui or shell library;
- a ui folder (src/ui, a feature's ui) including a server header (src/server, a feature's server),
  written or made by the build;
- a feature's ui library linking another feature's ui library (the query engine's is a framework);
- two features depending on each other, through any of their layers;
- a circle of libraries linking each other, reported once with every library on it.
Circles, window-code includes, window links and features in both directions that a later issue removes may be listed in a pending file
(--pending), one line each with the issue and why; a listed line that no longer matches is reported.
Exit code 1 when anything is reported.
"""
import argparse
import os
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
FRAMEWORK = ("src/platform", "src/data", "src/util", "src/render", "src/server", "src/remote", "src/client", "src/ui")
NO_WIDGETS = re.compile(r"^src/(platform|data|util|render|server|remote|client|features/[^/]+/(server|client))$")
NOT_IN_APPSERVER = re.compile(r"^src/(client|ui|shell|features/[^/]+/(client|ui))$")
UI_FOLDER = re.compile(r"^src/(ui|features/[^/]+/ui)$")
SERVER_FOLDER = re.compile(r"^src/(server|features/[^/]+/server)$")
FEATURE_FOLDER = re.compile(r"^src/features/([^/]+)/([^/]+)$")
# The query engine is a framework below the other features, in a feature's folder.
FRAMEWORK_FEATURES = {"query"}


def read_layers(path):
    libraries = {}
    for line in open(path, encoding="utf-8"):
        if not line.strip():
            continue
        target, folder, public, private = (line.rstrip("\n").split("\t") + ["", ""])[:4]
        libraries[target] = {"folder": folder, "public": public.split(), "private": private.split()}
    return libraries


def public_closure(libraries, target, seen=None):
    seen = set() if seen is None else seen
    for dep in libraries.get(target, {}).get("public", []):
        if dep not in seen:
            seen.add(dep)
            public_closure(libraries, dep, seen)
    return seen


def link_closure(libraries, target):
    seen, todo = set(), [target]
    while todo:
        entry = libraries.get(todo.pop(), {})
        for dep in entry.get("public", []) + entry.get("private", []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def circles(libraries):
    """The strongly connected groups of two or more libraries over their links (Tarjan), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def links(target):
        entry = libraries.get(target, {})
        return [dep for dep in entry.get("public", []) + entry.get("private", []) if dep in libraries]

    def visit(start):
        # Iterative, so a long chain of libraries cannot exhaust Python's recursion limit.
        work = [(start, iter(links(start)))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, pending = work[-1]
            advanced = False
            for dep in pending:
                if dep not in index:
                    index[dep] = low[dep] = len(index)
                    stack.append(dep)
                    on_stack.add(dep)
                    work.append((dep, iter(links(dep))))
                    advanced = True
                    break
                if dep in on_stack:
                    low[node] = min(low[node], index[dep])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1 or node in links(node):
                    found.append(sorted(group))

    for target in sorted(libraries):
        if target not in index:
            visit(target)
    return sorted(found)


def visible(libraries, target):
    entry = libraries[target]
    result = {target}
    for dep in entry["public"] + entry["private"]:
        result.add(dep)
        result |= public_closure(libraries, dep)
    return result


def check(root, libraries, widget_headers):
    problems = []
    by_folder = {entry["folder"]: target for target, entry in libraries.items()}
    folders = sorted(by_folder, key=len, reverse=True)

    def owner(path):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                return by_folder[folder]
        return None

    for target, entry in sorted(libraries.items()):
        folder = entry["folder"]
        closure = link_closure(libraries, target)
        if folder in FRAMEWORK:
            for dep in sorted(closure):
                if dep in libraries and libraries[dep]["folder"].startswith("src/features/"):
                    problems.append(f"{folder}: the framework library {target} links the feature library {dep}")
        if NO_WIDGETS.match(folder) and "Qt6::Widgets" in closure:
            problems.append(f"{folder}: {target} links Qt Widgets")
        if folder == "src/appserver":
            for dep in sorted(closure):
                if dep in libraries and NOT_IN_APPSERVER.match(libraries[dep]["folder"]):
                    problems.append(f"{folder}: the application server links {dep} ({libraries[dep]['folder']})")

    for group in circles(libraries):
        problems.append("libraries in a circle: " + " -> ".join(group + group[:1]))
    problems += feature_links(libraries)

    visible_of = {target: visible(libraries, target) for target in libraries}
    for top, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(top, name), root)
            target = owner(os.path.dirname(path))
            if target is None:
                continue
            allowed = visible_of[target]
            no_widgets = NO_WIDGETS.match(libraries[target]["folder"])
            in_ui = UI_FOLDER.match(libraries[target]["folder"])
            text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
            for kind, header in INCLUDE.findall(text):
                if kind == "<":
                    if no_widgets and (header.startswith("QtWidgets/") or header in widget_headers):
                        problems.append(f"{path}: includes the Qt Widgets header <{header}>")
                    continue
                local = os.path.normpath(os.path.join(os.path.dirname(path), header))
                resolved = local if os.path.exists(os.path.join(root, local)) else "src/" + header
                if not os.path.exists(os.path.join(root, resolved)):
                    # Made by the build: it belongs to the folder its path names (the column names
                    # beside a feature's table declarations); moc output and the version header
                    # name no library's folder.
                    resolved = "src/" + header
                other = owner(os.path.dirname(resolved))
                if in_ui and other is not None and SERVER_FOLDER.match(libraries[other]["folder"]):
                    problems.append(f"{path}: the window code includes the server header \"{header}\"")
                if other is not None and other not in allowed:
                    problems.append(f"{path}: includes \"{header}\" of {other}, which {target} does not link")
    return problems


def feature_of(libraries, target):
    """(feature, layer) of a library in a business feature's folder; None for the frameworks."""
    match = FEATURE_FOLDER.match(libraries.get(target, {}).get("folder", ""))
    if not match or match.group(1) in FRAMEWORK_FEATURES:
        return None
    return match.group(1), match.group(2)


def feature_links(libraries):
    """Window libraries linking another feature's windows, and features depending on each other."""
    problems, between = [], {}
    for target, entry in sorted(libraries.items()):
        source = feature_of(libraries, target)
        if source is None:
            continue
        for dep in entry["public"] + entry["private"]:
            other = feature_of(libraries, dep)
            if other is None or other[0] == source[0]:
                continue
            between.setdefault((source[0], other[0]), []).append(f"{target} -> {dep}")
            if source[1] == "ui" and other[1] == "ui":
                problems.append(f"the window library {target} links the window library {dep} of another feature")
    for (first, second), links in sorted(between.items()):
        if first < second and (second, first) in between:
            back = between[(second, first)]
            problems.append(f"features depending on each other: {first} {second} ({', '.join(links)}; {', '.join(back)})")
    return problems


CIRCLE = re.compile(r"^libraries in a circle: (.*)$")
UI_LINK = re.compile(r"^the window library (\S+) links the window library (\S+) of another feature$")
BOTH_WAYS = re.compile(r"^features depending on each other: (\S+) (\S+) ")
WINDOW_INCLUDE = re.compile(r'^(\S+): the window code includes the server header "([^"]+)"$')


def pending_key(problem):
    """The pending-file form of a circle or a window-code include; None for every other problem."""
    circle = CIRCLE.match(problem)
    if circle:
        return "circle: " + " ".join(sorted(set(circle.group(1).split(" -> "))))
    include = WINDOW_INCLUDE.match(problem)
    if include:
        return f"window-include: {include.group(1)} {include.group(2)}"
    link = UI_LINK.match(problem)
    if link:
        return f"window-link: {link.group(1)} {link.group(2)}"
    both = BOTH_WAYS.match(problem)
    if both:
        return f"both-ways: {both.group(1)} {both.group(2)}"
    return None


def read_pending(path):
    """The listed keys, each with its line number; a line without an issue number is refused."""
    entries, problems = {}, []
    if not path:
        return entries, problems
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        text = line.split("#", 1)
        key = text[0].strip()
        if not key:
            continue
        if len(text) < 2 or not re.match(r"\d+ \S", text[1]):
            problems.append(f"{path}:{number}: a pending entry names its issue and why (#NNN reason)")
        entries[" ".join(key.split())] = number
    return entries, problems


def without_pending(problems, entries, path):
    left, used = [], set()
    for problem in problems:
        key = pending_key(problem)
        if key is not None and key in entries:
            used.add(key)
        else:
            left.append(problem)
    for key, number in sorted(entries.items(), key=lambda item: item[1]):
        if key not in used:
            left.append(f"{path}:{number}: \"{key}\" is no longer found: remove the line")
    return left


def widget_headers_of(folder):
    if folder and os.path.isdir(folder):
        return set(os.listdir(folder))
    return set()


def linked_windows(libraries):
    """A copy in which inventory's windows link accounting's, and accounting's server inventory's."""
    copy = {t: {k: list(v) if isinstance(v, list) else v for k, v in e.items()} for t, e in libraries.items()}
    copy["kv_inventory_ui"]["private"].append("kv_accounting_ui")
    copy["kv_accounting_server"]["private"].append("kv_inventory_server")
    return copy


def self_test(args, libraries, widget_headers):
    """Plants one fault of each kind in a scratch copy and expects each to be reported."""
    failures = []
    pending, _ = read_pending(args.pending)
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(args.root, "src"), os.path.join(scratch, "src"))
        if without_pending(check(scratch, libraries, widget_headers), pending, args.pending):
            failures.append("the unchanged copy already has problems")
        planted = os.path.join(scratch, "src", "server", "sqlmacros.cpp")
        with open(planted, "a", encoding="utf-8") as out:
            out.write('\n#include "ui/datagrid.h"\n')
        problems = check(scratch, libraries, widget_headers)
        if not any(p.startswith("src/server/sqlmacros.cpp: includes \"ui/datagrid.h\"") for p in problems):
            failures.append("a server file including a ui header was not reported")
        window = os.path.join(scratch, "src", "ui", "datagrid.cpp")
        with open(window, "a", encoding="utf-8") as out:
            out.write('\n#include "server/sqlmacros.h"\n')
        problems = check(scratch, libraries, widget_headers)
        if not any(p.startswith("src/ui/datagrid.cpp: the window code includes the server header") for p in problems):
            failures.append("a ui file including a server header was not reported")
    widened = {t: {k: list(v) if isinstance(v, list) else v for k, v in e.items()} for t, e in libraries.items()}
    widened["kv_server"]["private"].append("Qt6::Widgets")
    widened["kv_appserver"]["private"].append("kv_client")
    widened["kv_data"]["private"].append("kv_server")
    problems = check(args.root, widened, widget_headers)
    if not any("kv_server links Qt Widgets" in p for p in problems):
        failures.append("the server library linking Qt Widgets was not reported")
    if not any("the application server links kv_client" in p for p in problems):
        failures.append("the application server linking the client library was not reported")
    if not any(p.startswith("libraries in a circle:") and "kv_data" in p and "kv_server" in p for p in problems):
        failures.append("the data and server libraries linking each other were not reported as a circle")
    problems = check(args.root, linked_windows(libraries), widget_headers)
    if not any(p == "the window library kv_inventory_ui links the window library kv_accounting_ui of another feature"
               for p in problems):
        failures.append("a feature's window library linking another feature's was not reported")
    if not any(p.startswith("features depending on each other: accounting inventory (") for p in problems):
        failures.append("two features depending on each other were not reported")
    with tempfile.TemporaryDirectory() as scratch:
        shutil.copytree(os.path.join(args.root, "src"), os.path.join(scratch, "src"))
        window = os.path.join(scratch, "src", "ui", "datagrid.cpp")
        with open(window, "a", encoding="utf-8") as out:
            out.write('\n#include "features/accounting/server/accountingcolumns.h"\n')
        problems = check(scratch, libraries, widget_headers)
        if not any(p.startswith("src/ui/datagrid.cpp: the window code includes the server header "
                                "\"features/accounting/server/accountingcolumns.h\"") for p in problems):
            failures.append("a ui file including a header the build makes in a server folder was not reported")
    stale = without_pending([], {"circle: kv_data kv_server": 3}, "pending.txt")
    if stale != ['pending.txt:3: "circle: kv_data kv_server" is no longer found: remove the line']:
        failures.append("a pending entry that matches nothing was not reported")
    for failure in failures:
        print("self-test:", failure)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the checkout")
    parser.add_argument("--layers", required=True, help="kv_layers.txt of a configured build")
    parser.add_argument("--qt-widgets", default="", help="the Qt Widgets include folder")
    parser.add_argument("--self-test", action="store_true", help="plant faults in a scratch copy and expect them")
    parser.add_argument("--pending", default="", help="the circles and window-code includes a later issue removes")
    args = parser.parse_args()
    libraries = read_layers(args.layers)
    widget_headers = widget_headers_of(args.qt_widgets)
    if args.self_test:
        return self_test(args, libraries, widget_headers)
    entries, problems = read_pending(args.pending)
    problems += without_pending(check(args.root, libraries, widget_headers), entries, args.pending)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
