#pragma once

#include <QString>
#include <QStringList>

class FieldDefs;

/// The size of a one-character flag a module adds beside its declared columns.
constexpr int FlagSize = 1;

/// Adds the nested dataset `name` to `defs` and answers its (empty) structure.
FieldDefs &addNested(FieldDefs &defs, const QString &name);

/// The nested structure `name` (ignoring case) at any depth, or nullptr.
const FieldDefs *nestedDefs(const FieldDefs &defs, const QString &name);

/// "prefixA, prefixB, …": e.g. ":A, :B" for the values of an insert.
QString prefixedList(const QStringList &names, const QString &prefix);

/// "A=:A, B=:B, …" for the set list of an update.
QString assignmentList(const QStringList &names);
