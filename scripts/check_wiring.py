#!/usr/bin/env python3
"""Checks that the program itself supplies what its windows and modules take from outside.

Reads the headers under src/ and reports:
- a member of a struct whose name ends in Sources or Hooks (the lists, hooks and
  openers a window or module is handed) that no file under src/ assigns: no
  `x.member = …`, `x->member = …`, `x.member.sub = …`, designated initialiser
  `.member = …`, `x.member << …` or `x.member.append(…)`;
- a setter named Set…Lookup, Set…Categories or Set…Visible that nothing under
  src/ calls;
- a `fromCache` of such a struct that nothing under src/ calls (what it fills
  would reach no window).
Only files that can see the declaring header (through their includes) count, and
tests/ never does: a window that only its test hands its lists is dead in the program.

What a later issue supplies is listed in the deferred file, one line each:
`Struct::member  #issue reason` (or `Class::SetSomething`); a hook whose unset
value is the window's own behaviour (tests replace it) is listed with
`default: what happens unset`. An entry that is supplied after all, or names
nothing, is reported too, so the list stays true.
Exit code 1 when anything is reported.
"""
import argparse
import os
import re
import sys

TAKER = re.compile(r"(Sources|Hooks|Openers|Targets)$")
SETTER = re.compile(r"^Set\w*(Lookup|Categories|Visible)$")
CACHE_READER = re.compile(r"^[fF]romCache$")

NOISE = re.compile(r'R"(?P<d>[^(\s"\\]{0,16})\(.*?\)(?P=d)"'
                   r'|"(?:\\.|[^"\\\n])*"'
                   r"|(?<![\w])'(?:\\.|[^'\\\n])*'"
                   r"|//[^\n]*|/\*.*?\*/", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SCOPE_HEAD = re.compile(r"\b(class|struct|union|namespace|enum)\b(?:\s+class)?\s*(?:\[\[[^\]]*\]\]\s*)?"
                        r"(\w+)?(?:\s+final)?\s*(?::[^;{}()]*)?$")
FUNCTION_BODY_BEFORE = re.compile(r"(\)|\bconst|\boverride|\bfinal|\bnoexcept|->\s*[\w:<>]+)\s*$")
SKIP_STATEMENT = re.compile(r"^(static|using|typedef|friend|enum|template|struct|class|union|Q_\w+)\b")
ACCESS = re.compile(r"^\s*(public|private|protected)\s*:\s*")
SUPPLY = re.compile(r"(?:\.|->)\s*(\w+)((?:\s*(?:\.|->)\s*\w+|\s*\[[^\]\n]*\])*)"
                    r"\s*(?:=(?!=)|\+=|<<|\{|\.\s*(?:append|push_back|emplace_back|insert|assign|reset|swap)\s*\()")
# A member filled through an out parameter: `GetGroups(context.groups, …)`.
OUT_ARGUMENT = re.compile(r"\b(?:Get|Fill|Load|Read)\w*\s*\(\s*(\w+)\s*(?:\.|->)\s*(\w+)\s*[,)]")
CHAIN_NAME = re.compile(r"\w+")
# `Type Class::name(` defines; `return Class::name(` calls.
DEFINED_AFTER = re.compile(r"(?<![\w:])(?!(?:return|throw|co_return|else|case|new|delete)\s)[\w:<>&*]+\s+(?:\w+::)+$")
DECLARED_WITH = re.compile(r"\b(?:void|bool|auto)\s+(?:[\w<>]+::)*$")


def strip_noise(text):
    def blank(match):
        token = match.group(0)
        if token.startswith(("//", "/*")):
            return re.sub(r"[^\n]", " ", token)
        return '""'
    return NOISE.sub(blank, text)


def scopes(text):
    """Yields (kind, name, start, end, depth) for every brace block; kind is the
    keyword before it (class, struct, namespace, enum), 'body' for a function
    body, 'init' for a brace initialiser."""
    stack, blocks = [], []
    statement_start = 0
    for index, char in enumerate(text):
        if char == "{":
            head = text[statement_start:index]
            match = SCOPE_HEAD.search(head)
            if match and match.group(1) != "enum":
                kind, name = match.group(1), match.group(2) or ""
            elif match:
                kind, name = "enum", match.group(2) or ""
            elif FUNCTION_BODY_BEFORE.search(head):
                kind, name = "body", ""
            else:
                kind, name = "init", ""
            stack.append([kind, name, index, len(stack)])
            statement_start = index + 1
        elif char == "}":
            if stack:
                kind, name, start, depth = stack.pop()
                blocks.append((kind, name, start, index, depth, [b[1] for b in stack]))
            statement_start = index + 1
        elif char == ";":
            statement_start = index + 1
    return blocks


def top_level(text, start, end, blocks):
    """The text of a block without its nested blocks: a function body becomes a ';'."""
    inner = [b for b in blocks if start < b[2] and b[3] < end]
    outer = [b for b in inner if not any(o[2] < b[2] and b[3] < o[3] for o in inner)]
    parts, cursor = [], start + 1
    for block in sorted(outer, key=lambda b: b[2]):
        parts.append(text[cursor:block[2]])
        parts.append(";" if block[0] == "body" else " ")
        cursor = block[3] + 1
    parts.append(text[cursor:end])
    return "".join(parts)


def split_top(text, separators):
    """Splits at separators outside <>, () and []; returns (piece, separator) pairs."""
    pieces, depth, cursor = [], 0, 0
    for index, char in enumerate(text):
        if char in "<([":
            depth += 1
        elif char in ">)]":
            depth = max(0, depth - 1)
        elif depth == 0 and char in separators:
            pieces.append(text[cursor:index])
            cursor = index + 1
    pieces.append(text[cursor:])
    return pieces


def members_of(body):
    names = []
    for statement in body.split(";"):
        statement = ACCESS.sub("", statement).strip()
        if not statement or SKIP_STATEMENT.match(statement) or "operator" in statement:
            continue
        declarators = split_top(statement, ",")
        for position, declarator in enumerate(declarators):
            declarator = split_top(declarator, "=")[0].strip()
            declarator = re.sub(r"(\s*\[[^\]]*\])+$", "", declarator)
            declarator = re.sub(r"\s*:\s*\d+$", "", declarator)
            if position == 0 and declarator.endswith(")") or re.search(r"\)\s*(const|override|noexcept)", declarator):
                break  # a function declaration
            match = re.search(r"(\w+)\s*$", declarator)
            if match and not match.group(1).isdigit():
                names.append((match.group(1), declarators[0]))
    return names


class Tree:
    def __init__(self, root):
        self.root = root
        self.files, raw_texts = {}, {}
        for top, _, names in os.walk(os.path.join(root, "src")):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(top, name), root)
                    raw = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
                    self.files[path] = strip_noise(raw)
                    raw_texts[path] = raw
        self.includes = {path: self._resolve(path, text) for path, text in raw_texts.items()}
        self._closure = {}
        self.declared = {}

    def _resolve(self, path, text):
        found = set()
        for header in INCLUDE.findall(text):
            for candidate in (os.path.normpath(os.path.join(os.path.dirname(path), header)),
                              os.path.normpath(os.path.join("src", header))):
                if candidate in self.files:
                    found.add(candidate)
                    break
        return found

    def sees(self, path):
        """Every header under src/ that `path` reaches through its includes, itself and its pair."""
        if path not in self._closure:
            seen, todo = {path}, [path]
            pair = os.path.splitext(path)[0] + ".h"
            if pair in self.files:
                seen.add(pair)
                todo.append(pair)
            while todo:
                for header in self.includes.get(todo.pop(), ()):
                    if header not in seen:
                        seen.add(header)
                        todo.append(header)
            self._closure[path] = seen
        return self._closure[path]


def declarations(tree):
    """Returns (members, setters, readers): keys with the declaring header."""
    members, setters, readers = {}, {}, {}
    for path, text in sorted(tree.files.items()):
        if not path.endswith(".h"):
            continue
        blocks = scopes(text)
        for kind, name, start, end, _, outer in blocks:
            if kind not in ("class", "struct"):
                continue
            key = "::".join([n for n in outer if n] + [name])
            body = top_level(text, start, end, blocks)
            found = re.findall(r"\bstatic\s[^;]*?\b([fF]romCache)\s*\(", body)
            for reader in found:
                readers[f"{key}::{reader}"] = (path, reader, key)
            if TAKER.search(name) or found:  # what a window is handed, or fills from the cache
                for member, declared in members_of(body):
                    members[f"{key}::{member}"] = (path, member, key, declared)
        class_blocks = [b for b in blocks if b[0] in ("class", "struct")]
        for match in re.finditer(r"\b(Set\w*(?:Lookup|Categories|Visible))\s*\(", text):
            if not DECLARED_WITH.search(text[max(0, match.start() - 80):match.start()]):
                continue
            inside = [b for b in class_blocks if b[2] < match.start() < b[3]]
            owner = "::".join([n for n in inside[-1][5] if n] + [inside[-1][1]]) if inside else ""
            if not inside and re.search(r"\w+::\s*$", text[max(0, match.start() - 80):match.start()]):
                continue  # an out-of-class definition in a header
            key = f"{owner}::{match.group(1)}" if owner else match.group(1)
            overrides = bool(re.match(r"[^;{]*\boverride\b", text[match.end():match.end() + 200]))
            previous = setters.get(key)
            setters[key] = (path, match.group(1), overrides or (previous is not None and previous[2]))
    return members, setters, readers


def containing(members):
    """For each checked struct name, the names of the checked structs that hold it as a member."""
    holders = {key.split("::")[-2]: set() for key in members}
    for key, (header, member, owner, member_type) in members.items():
        for name in holders:
            if re.search(r"\b" + name + r"\b", member_type):
                holders[name].add(owner.split("::")[-1])
    return holders


def supplies(tree, wanted):
    """Per file, the assigned member names among `wanted`, each with what its receiver may be: the
    last name of its declared type, ("via", member) for a member of a member, None when not known
    (`auto`, a designated initialiser, a call's result)."""
    found = {}
    for path, text in tree.files.items():
        names = {}
        for match in SUPPLY.finditer(text):
            chain = [match.group(1)] + CHAIN_NAME.findall(match.group(2))
            for position, name in enumerate(chain):
                if name not in wanted:
                    continue
                receiver = ("via", chain[position - 1]) if position else receiver_type(tree, path, text, match.start())
                names.setdefault(name, set()).add(receiver)
        for match in OUT_ARGUMENT.finditer(text):
            if match.group(2) in wanted:
                names.setdefault(match.group(2), set()).add(receiver_type(tree, path, text, match.start(2) - 1))
        found[path] = names
    return found


NOT_A_TYPE = {"return", "throw", "co_return", "else", "case", "new", "delete", "sizeof", "goto", "const"}


DECLARATION = re.compile(r"(?<![\w.>])([A-Za-z_][\w:]*)\s*(?:<[^;{}()]*>)?\s*(?:const\s*)?[&*]*\s*\b(\w+)"
                         r"\s*(?=[;=({,)\[]|:(?!:))")


def declared_names(tree, path):
    """Name -> [(position, type)] of what the file declares, in order."""
    if path not in tree.declared:
        found = {}
        for match in DECLARATION.finditer(tree.files.get(path, "")):
            if match.group(1) not in NOT_A_TYPE:
                found.setdefault(match.group(2), []).append((match.start(), match.group(1)))
        tree.declared[path] = found
    return tree.declared[path]


def receiver_type(tree, path, text, position):
    """The last name of the declared type of the variable before `.member`, when the file
    (or its header) declares it; None when it cannot be told."""
    receiver = re.search(r"(?:^|[^\w.>:])(\w+)\s*$", text[max(0, position - 80):position])
    if not receiver or receiver.group(1) == "this":
        return None
    name = receiver.group(1)
    candidates = [c for c in declared_names(tree, path).get(name, []) if c[0] < position]
    if not candidates:
        candidates = declared_names(tree, os.path.splitext(path)[0] + ".h").get(name, [])
    if not candidates or candidates[-1][1] in ("auto", "decltype"):
        return None
    return candidates[-1][1].split("::")[-1]


def calls(tree, name):
    """Files that call `name` (a call or a member pointer, not its declaration or definition)."""
    pattern = re.compile(r"(&\s*(?:\w+::)+|\b)" + name + r"\b(\s*\()?")
    found = set()
    for path, text in tree.files.items():
        if name not in text:
            continue
        for match in pattern.finditer(text):
            before = text[max(0, match.start() - 80):match.start()]
            if match.group(1).startswith("&"):
                found.add(path)
            elif match.group(2) and not DECLARED_WITH.search(before) and not DEFINED_AFTER.search(before):
                found.add(path)
    return found


def read_deferred(path, shown):
    entries, problems = {}, []
    if not path or not os.path.exists(path):
        return entries, problems
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 1)
        if len(parts) < 2 or not re.search(r"#\d+|^default:", parts[1]):
            problems.append(f"{shown}:{number}: '{parts[0]}' gives no issue (#number) and reason")
            continue
        if parts[0] in entries:
            problems.append(f"{shown}:{number}: '{parts[0]}' is listed twice")
        entries[parts[0]] = number
    return entries, problems


def check(root, deferred_path):
    tree = Tree(root)
    members, setters, readers = declarations(tree)
    assigned = supplies(tree, {m[1] for m in members.values()})
    containers = containing(members)
    types_of = {}
    for _, member, _, declared in members.values():
        types_of.setdefault(member, set()).add(declared)

    def receives(receiver, name):
        if receiver is None or receiver == name or receiver in containers[name]:
            return True
        if isinstance(receiver, tuple):  # a member of a member: of a checked struct, its type must hold `name`
            holders = types_of.get(receiver[1])
            return not holders or any(re.search(r"\b" + name + r"\b", t) for t in holders)
        return False
    findings = {}
    checked = {key.split("::")[-2] for key in members}
    for key, (header, member, _, declared) in sorted(members.items()):
        name = key.split("::")[-2]
        if any(re.search(r"\b" + other + r"\b", declared) for other in checked):
            continue  # a struct of its own, whose members are checked
        supplied = any(header in tree.sees(path) and any(receives(r, name) for r in names[member])
                       for path, names in assigned.items() if member in names)
        findings[key] = None if supplied else f"{header}: {key} is never supplied by the program"
    for key, (header, name, _) in sorted(readers.items()):
        callers = [p for p in calls(tree, name) if header in tree.sees(p)]
        if not any(re.search(r"\b" + re.escape(key.split("::")[-2]) + r"\s*::\s*" + name, tree.files[p])
                   for p in callers):
            findings[key] = f"{header}: {key} is never called by the program"
        else:
            findings[key] = None
    for key, (header, name, overrides) in sorted(setters.items()):
        callers = [p for p in calls(tree, name) if overrides or header in tree.sees(p)]
        findings[key] = None if callers else f"{header}: {key} is never called by the program"
    shown = os.path.relpath(deferred_path, root) if deferred_path else ""
    shown = deferred_path if shown.startswith("..") else shown
    entries, problems = read_deferred(deferred_path, shown)
    for key, finding in sorted(findings.items()):
        if finding and key not in entries:
            problems.append(finding)
        elif not finding and key in entries:
            problems.append(f"{shown}:{entries[key]}: {key} is supplied now: remove it from the list")
    for key, number in sorted(entries.items(), key=lambda e: e[1]):
        if key not in findings:
            problems.append(f"{shown}:{number}: {key} names no member, reader or setter")
    return problems


def expect(problems, path):
    """Compares the report with the lines of `path`; returns what differs."""
    wanted = [line.rstrip("\n") for line in open(path, encoding="utf-8") if line.strip()]
    differences = [f"not reported: {line}" for line in wanted if line not in problems]
    differences += [f"reported but not expected: {line}" for line in problems if line not in wanted]
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the checkout (its src/ is read)")
    parser.add_argument("--deferred", default="", help="the list of members a later issue supplies")
    parser.add_argument("--expect", default="", help="the report expected (of a planted tree); exit 0 when it is exact")
    args = parser.parse_args()
    problems = check(args.root, args.deferred)
    if args.expect:
        differences = expect(problems, args.expect)
        for difference in differences:
            print(difference)
        return 1 if differences or not problems else 0
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
