#pragma once

#include "data/dataset/fieldtype.h"

#include <QString>
#include <QStringList>

#include <span>

class FieldDefs;

/// One column of a module's fixed record shape: name, field type and size.
struct ColumnSpec
{
    const char *name;
    FieldType type;
    int size;
};

/// The size of a one-character Y/N flag column.
constexpr int FlagSize = 1;

/// Adds `columns` to `defs`, each name after `prefix`.
void addColumns(FieldDefs &defs, std::span<const ColumnSpec> columns, const QString &prefix = {});

/// Adds the nested dataset `name` to `defs` and answers its (empty) structure.
FieldDefs &addNested(FieldDefs &defs, const QString &name);

/// The nested structure `name` (ignoring case) at any depth, or nullptr.
const FieldDefs *nestedDefs(const FieldDefs &defs, const QString &name);

/// The ATTACHMENT columns (the file content included), then the owner's link column `ownerLink`
/// when one is named.
void addAttachmentColumns(FieldDefs &defs, const QString &ownerLink = {});

/// The names of `columns` from position `from` on.
QStringList columnNames(std::span<const ColumnSpec> columns, qsizetype from = 0);

/// "prefixA, prefixB, …": e.g. ":A, :B" for the values of an insert.
QString prefixedList(const QStringList &names, const QString &prefix);

/// "A=:A, B=:B, …" for the set list of an update.
QString assignmentList(const QStringList &names);
