#!/usr/bin/env python3
"""Counts the string literals in src/ that spell a declared column's name.

The declared tables and columns are read from every src/**/*tables.h the way
cmake/declaredcolumns.cmake reads them. Each literal equal to a declared
column name is put in one kind:

  field access   the name handed to a dataset's field or parameter accessor
                 (fieldByName, findField, paramByName, ParamByName, value,
                 setValue, ...) or listed in a field-list initialiser: these
                 should be the generated column constants of <feature>/model;
  SQL text       a piece of an SQL statement or of an SQL builder's call
                 (select lists, joins, criteria columns, table aliases);
  wire/export    a JSON key, an XML element or attribute, an export column
                 header or a stream format: the format needs the text;
  declaration    the table declarations themselves;
  other          anything else (translations, object names, keys whose
                 table cannot be told).

It prints the counts per kind and per feature (or framework folder).

    scripts/column-literals.py [--root .] [--list KIND] [--files]
"""

import argparse
import collections
import os
import re
import sys

KINDS = ["field access", "SQL text", "wire/export", "declaration", "other"]

COLUMN_ARRAY = re.compile(r"inline constexpr ColumnDecl ([A-Za-z0-9_]+)\[\] = \{(.*?)\};", re.S)
COLUMN_ENTRY = re.compile(r'(Col::[a-zA-Z]+\((?:"([A-Za-z0-9_]+)")?|ColumnDecl\{"([A-Za-z0-9_]+)")')
TABLE = re.compile(r'inline constexpr TableDecl ([A-Za-z0-9_]+)\{"([^"]*)", ([A-Za-z0-9_]+)')
NAMESPACE = re.compile(r"namespace ([A-Za-z0-9_]+) \{")

# The accessors that look a field or a parameter up by its name.
FIELD_ACCESSORS = {
    "fieldByName", "FieldByName", "findField", "FindField", "field", "Field", "fieldValue", "FieldValue",
    "paramByName", "ParamByName", "findParam", "FindParam", "param", "Param", "setParam", "SetParam",
    "ParamIsNull", "paramIsNull", "value", "setValue", "bindValue", "isNull", "IsNull", "asString",
    "AsString", "asInteger", "AsInteger", "asLargeInt", "AsLargeInt", "asFloat", "AsFloat", "asBoolean",
    "AsBoolean", "asDateTime", "AsDateTime", "FieldAsString", "FieldAsInteger", "FieldAsLargeInt",
    "FieldIsNull", "indexOf", "contains", "setFieldValue", "SetFieldValue", "SetColumnValue",
    "ColumnValue", "columnValue", "locate", "Locate", "lookup", "Lookup", "setIndexFieldNames",
    "SetIndexFieldNames", "addField", "AddField", "addIndex", "AddIndex", "liveKey", "keyField",
    "setKeyField", "SetKeyField", "fieldIndex", "FieldIndex", "createParam", "CreateParam", "textOf",
    "textIfSet", "numberOf", "flagOf", "dateOf", "amountOf", "moneyOf", "largeIntOf", "intOf",
    "wholeOf", "boolOf", "isSet", "copyField", "CopyField", "compare", "assignField", "setNull",
    "SetNull", "clearField", "FieldChanged", "fieldChanged", "valueOf", "setText", "stringOf",
}
# Builders of SQL text: a literal they take is a piece of a statement.
SQL_BUILDERS = {
    "select", "Select", "column", "Column", "columns", "join", "Join", "where", "Where", "orderBy",
    "OrderBy", "groupBy", "addRaw", "BuildJoinClause", "detailSelect", "addressColumns", "addressJoin",
    "managerColumn", "CreateQuery", "CreateWriteQuery", "SetTableName", "SetTableAlias", "setTableName",
    "SetSQL", "setSql", "sql", "Sql", "statements", "insertInto", "update", "deleteFrom", "op", "Op",
    "criterion", "Criterion", "AddCriteria", "addCriteria", "orderedBy", "fromTable", "table", "keyColumn",
    "SetKeyFieldName", "linkColumn", "lookupColumn", "AddSearchField", "SetFieldName", "setFieldName",
    "generator", "Generator", "idOf", "nextId", "NextId",
}
# Formats whose text must stay: JSON, XML, export headers, streams.
WIRE_CALLS = {
    "insert", "childText", "firstText", "child", "children", "attribute", "Attribute", "attributeText",
    "writeTextElement", "writeAttribute", "writeStartElement", "element", "elementText", "heading",
    "Heading", "header", "Header", "setHeader", "AddColumn", "AddWordWrapColumn", "addColumn",
    "AddString", "AddInteger", "AddBoolean", "AddDate", "AddFloat", "AddMoney", "jsonText", "jsonValue",
    "member", "Member", "key", "toObject", "readElement", "tag", "Tag", "Write", "WriteString",
    "writeField", "ReadString", "readField",
}
WIRE_WORDS = re.compile(r"json|Json|JSON|QDom|Xml|xml|XML|csv|Csv|CSV|export|Export|stream|Stream|wire|Wire")
SQL_WORDS = re.compile(r"\b(select|SELECT|from|FROM|where|WHERE|insert into|INSERT INTO|update|UPDATE|join|JOIN|order by|ORDER BY)\b")
WRAPPERS = {"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString", "QStringView", "u", "QByteArrayLiteral", "QT_TRANSLATE_NOOP", "tr"}

# The program's own small helpers reading or writing one field of a row by name
# (fieldText(rows, "X"), setCents(rows, "X", v), put(rows, "X", v), ...).
FIELD_HELPERS = re.compile(r"^[a-zA-Z]*(Text|Number|Cents|Date|DateTime|Flag|Amount|Money|Raw|Column|Int|Set)(Of)?$"
                           r"|^(text|number|cents|put|str|amount|isYes|moment|one|isColumn|centsOf|itemRaw)$")
# The accessors the rewrite takes: DataSet's and the data modules' field and parameter look-ups.
ACCESSOR_CALLS = {"fieldByName", "FieldByName", "findField", "FindField", "paramByName", "ParamByName", "findParam",
                  "ParamIsNull"}
# Remote method parameter lists and the application server's tables: names the wire carries.
WIRE_FILES = re.compile(r"(methods\.h|/appserver/|/remote/)")

STRING = re.compile(r'(?:\bu8|\bu|\bL|\bU)?"((?:[^"\\\n]|\\.)*)"')


def declared_columns(root):
    """{column name: [(namespace, table constant, SQL table name, header)]} over every *tables.h under src/."""
    columns = collections.defaultdict(list)
    tables = {}
    for top, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith("tables.h"):
                continue
            path = os.path.join(top, name)
            text = re.sub(r"//[^\n]*", "", open(path, encoding="utf-8").read())
            space = NAMESPACE.search(text)
            if not space or "ColumnDecl" not in text:
                continue
            arrays = {}
            for array, body in COLUMN_ARRAY.findall(text):
                names = []
                for entry, col, decl in COLUMN_ENTRY.findall(body):
                    if col or decl:
                        names.append(col or decl)
                    elif entry == "Col::agency(":
                        names.append("Agency_LinkNo")
                arrays[array] = names
            rel = os.path.relpath(path, root)
            for table, sqlname, array in TABLE.findall(text):
                tables[(space.group(1), table)] = sqlname
                for column in arrays.get(array, []):
                    columns[column].append((space.group(1), table, sqlname, rel))
    return columns, tables


def strip_comments(text):
    """The text with comments blanked (same length and lines), strings kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                end = n if end < 0 else end + len(m.group(1)) + 2
                out.append(text[i:end])
                i = end
            else:
                out.append(c)
                i += 1
        elif c == '"':
            m = re.match(r'"(?:[^"\\\n]|\\.)*"', text[i:])
            j = i + (m.end() if m else 1)
            out.append(text[i:j])
            i = j
        elif c == "'":
            m = re.match(r"'(?:[^'\\\n]|\\.){1,4}'", text[i:])
            j = i + (m.end() if m else 1)
            out.append(text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def enclosing_call(text, pos):
    """(name of the innermost call whose parentheses hold pos, index of the argument, opening position)."""
    depth_round = depth_brace = 0
    argument = 0
    i = pos - 1
    while i >= 0:
        c = text[i]
        if c == '"':
            # Skip back over a string literal.
            j = i - 1
            while j >= 0 and not (text[j] == '"' and text[j - 1] != "\\"):
                j -= 1
            i = j - 1
            continue
        if c == ")":
            depth_round += 1
        elif c == "(":
            if depth_round == 0:
                m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*(<[^()]*>)?\s*$", text[max(0, i - 200):i])
                name = m.group(1) if m else ""
                if name in WRAPPERS:
                    argument = 0
                    i -= 1
                    continue
                return name, argument, i
            depth_round -= 1
        elif c == "}":
            depth_brace += 1
        elif c == "{":
            if depth_brace == 0:
                return "{", argument, i
            depth_brace -= 1
        elif c == ";" and depth_round == 0 and depth_brace == 0:
            return "", argument, i
        elif c == "," and depth_round == 0 and depth_brace == 0:
            argument += 1
        i -= 1
    return "", argument, 0


def statement_of(text, pos):
    start = max(text.rfind(";", 0, pos), text.rfind("{\n", 0, pos), text.rfind("}\n", 0, pos))
    end = text.find(";", pos)
    return text[start + 1:end if end >= 0 else len(text)]


def wrapped_literal_span(text, start, end):
    """The span of the literal with its wrapper (QStringLiteral("X"), u"X"_s, QLatin1String("X"), u"X")."""
    before = text[:start]
    m = re.search(r"(QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)\s*\(\s*(u)?$", before)
    if m:
        close = re.match(r"\s*\)", text[end:])
        if close:
            return m.start(), end + close.end()
    s = start - 1 if start > 0 and text[start - 1] == "u" and not (start > 1 and (text[start - 2].isalnum() or text[start - 2] == "_")) else start
    suffix = re.match(r"_(s|sv|L1|qs)\b", text[end:])
    return s, end + (suffix.end() if suffix else 0)


def classify(path, text, start, end, name):
    """The kind of the literal text[start:end] naming a column."""
    if path.endswith("tables.h"):
        return "declaration"
    call, argument, opening = enclosing_call(text, start)
    before = text[max(0, opening - 200):opening + 1]
    statement = statement_of(text, start)
    if re.search(r"Col::[a-zA-Z]+\s*\($", before) or call in {"addDeclaredField", "ColumnDecl", "declaredColumn"}:
        return "declaration"
    if call in WIRE_CALLS or (call in FIELD_ACCESSORS and WIRE_WORDS.search(statement)) \
            or re.search(r"\[\s*$", text[max(0, start - 30):start]) and WIRE_WORDS.search(statement):
        return "wire/export"
    if call in SQL_BUILDERS or SQL_WORDS.search(statement) and call not in FIELD_ACCESSORS:
        return "SQL text"
    if call in FIELD_ACCESSORS:
        return "field access"
    if call == "{" and field_list(text, opening):
        return "wire/export" if WIRE_FILES.search(path) else "field access"
    if FIELD_HELPERS.match(call) and call not in {"QLabel", "translate", "LookupString"}:
        return "field access"
    if WIRE_WORDS.search(statement):
        return "wire/export"
    return "other"


def field_list(text, opening):
    """Whether the braces opening at `opening` hold only string literals (a list of field names)."""
    depth = 0
    for i in range(opening, min(len(text), opening + 4000)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                body = text[opening + 1:i]
                stripped = re.sub(r'(QStringLiteral|QLatin1String)\s*\(\s*u?"[^"]*"\s*\)|u?"[^"]*"(_s)?', "", body)
                head = text[max(0, opening - 120):opening]
                if re.search(r"=\s*$|\)\s*$|,\s*$|\(\s*$", head) is None and not re.search(r"[A-Za-z_>]\s*$", head):
                    return False
                return re.fullmatch(r"[\s,]*", stripped) is not None and "QJson" not in head
    return False


def feature_of(path):
    m = re.match(r"src/features/([^/]+)/", path)
    if m:
        return m.group(1)
    m = re.match(r"src/([^/]+)/", path)
    return m.group(1) if m else "src"


def literals_of(root, path, columns):
    """(start, end, name, kind) of every literal in the file naming a declared column."""
    text = strip_comments(open(os.path.join(root, path), encoding="utf-8", errors="replace").read())
    for m in STRING.finditer(text):
        name = m.group(1)
        if name in columns:
            yield m.start(), m.end(), name, classify(path, text, m.start(), m.end(), name), text


def folded_accessor_names(root, path, columns):
    """How many names handed to DataSet's fieldByName/findField spell a declared column only in another case
    (the look-up ignores case: a query's upper-case field is the column it reads)."""
    lower = {name.lower() for name in columns}
    text = strip_comments(open(os.path.join(root, path), encoding="utf-8", errors="replace").read())
    count = 0
    for m in re.finditer(r'\b(fieldByName|findField)\s*\(\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*)?u?"([A-Za-z0-9_]+)"', text):
        count += m.group(2) not in columns and m.group(2).lower() in lower
    return count


def sources(root):
    for top, dirs, files in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(top, name), root)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=".")
    parser.add_argument("--list", metavar="KIND", help="list every literal of this kind (file:line name)")
    parser.add_argument("--files", action="store_true", help="also print the field-access count per file")
    args = parser.parse_args()
    columns, tables = declared_columns(args.root)
    if not columns:
        sys.exit("no declared columns found under src/")
    by_kind = collections.Counter()
    by_feature = collections.defaultdict(collections.Counter)
    by_file = collections.Counter()
    in_accessors = folded = 0
    for path in sources(args.root):
        folded += folded_accessor_names(args.root, path, columns)
        for start, _, name, kind, text in literals_of(args.root, path, columns):
            by_kind[kind] += 1
            by_feature[feature_of(path)][kind] += 1
            if kind == "field access":
                by_file[path] += 1
                in_accessors += enclosing_call(text, start)[0] in ACCESSOR_CALLS
            if args.list == kind:
                print(f"{path}:{text.count(chr(10), 0, start) + 1}: {name}")
    if args.list:
        return
    print(f"{len(tables)} declared tables, {len(columns)} distinct column names")
    print(f"{sum(by_kind.values())} literals equal to a declared column name")
    for kind in KINDS:
        print(f"  {kind:<13} {by_kind[kind]:>6}")
        if kind == "field access":
            print(f"    of which as the name handed to fieldByName/findField/paramByName/ParamByName/...: {in_accessors}")
    print(f"  and {folded} names in fieldByName/findField that spell a declared column in another case")
    print()
    print(f"{'':<14}" + "".join(f"{k:>14}" for k in KINDS))
    for feature in sorted(by_feature):
        print(f"{feature:<14}" + "".join(f"{by_feature[feature][k]:>14}" for k in KINDS))
    if args.files:
        print()
        for path, count in by_file.most_common():
            print(f"{count:>6} {path}")


if __name__ == "__main__":
    main()
