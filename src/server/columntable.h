#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class DataSet;
class FieldDefs;
struct TableDecl;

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

/// The upper-case names of a declared table's columns, the agency's left out: the agency is the
/// session's and travels in no record.
QStringList recordColumnsOf(const TableDecl &table);

/// Adds the declared columns of `table` but the agency's; those named in `unsized` take texts of any
/// length (the apply refuses what is too long instead of the field cutting it on the way).
void addRecordColumns(FieldDefs &defs, const TableDecl &table, const QStringList &unsized = {});

/// "INSERT INTO T (A, B…) VALUES (:A, :B…)" over the record columns, AGENCY_LINKNO added when asked.
QString recordInsertSql(const TableDecl &table, bool withAgency);

/// Appends to `target` the flat joined row's `columns`, each read from its alias in `aliases` when it has one.
void appendFlatRow(const DataSet &row, DataSet &target, const QStringList &columns,
                   const QHash<QString, QString> &aliases = {});
