/*
 * Derives everything the program needs from a table declaration: field types, column lookups, SQL
 * write statements and field definitions for datasets and for the update framework. The lookups
 * walk the declared columns in order and hand out pointers or references into the declaration, so
 * that must outlive them. The statements and the update framework's definitions treat the Key
 * columns and the agency column specially, because together they identify a row.
 */
#include "data/tabledeclaration.h"

#include "data/dataset/fielddefs.h"
#include "data/velorfielddefs.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QStringList>

FieldType ColumnDecl::fieldType() const
{
    switch (kind) {
    case ColumnKind::Key:
    case ColumnKind::Link:
    case ColumnKind::Agency:
        return ftLargeint;
    case ColumnKind::Number:
        // A 64-bit number is declared with size 8, as Col::bigNumber does; any other size gives a
        // 32-bit field.
        return size == 8 ? ftLargeint : ftInteger;
    case ColumnKind::Text:
    case ColumnKind::Code:
    case ColumnKind::Flag:
        return ftString;
    case ColumnKind::Money:
    case ColumnKind::Rate:
        return ftCurrency;
    case ColumnKind::Real:
        return ftFloat;
    case ColumnKind::Date:
        return ftDate;
    case ColumnKind::DateTime:
        return ftDateTime;
    case ColumnKind::Time:
        return ftTime;
    case ColumnKind::Blob:
        return ftBlob;
    case ColumnKind::Memo:
        return ftWideMemo;
    }
    // Reached only by a value outside the enum. Without a default label above, compilers can warn
    // when a new kind is not handled.
    return ftUnknown;
}

const ColumnDecl *TableDecl::find(QStringView columnName) const
{
    for (const ColumnDecl &column : columns) {
        if (columnName.compare(QLatin1StringView(column.name), Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

const ColumnDecl &TableDecl::column(QStringView columnName) const
{
    if (const ColumnDecl *found = find(columnName))
        return *found;
    throw Exception(QCoreApplication::translate("TableDecl", "The table %1 has no column %2.")
                        .arg(tableName(), columnName.toString()));
}

std::vector<const ColumnDecl *> TableDecl::keyColumns() const
{
    // The pointers refer to the declaration's own columns, not to copies.
    std::vector<const ColumnDecl *> keys;
    for (const ColumnDecl &column : columns) {
        if (column.kind == ColumnKind::Key)
            keys.push_back(&column);
    }
    return keys;
}

const ColumnDecl *TableDecl::agencyColumn() const
{
    for (const ColumnDecl &column : columns) {
        if (column.kind == ColumnKind::Agency)
            return &column;
    }
    return nullptr;
}

QStringList TableDecl::columnNames() const
{
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    for (const ColumnDecl &column : columns)
        names.append(column.columnName());
    return names;
}

const ColumnDecl &TableDecl::generatedKey() const
{
    // The first Key with a generator wins; a Key without one is passed over, so a table may have
    // keys and still raise here.
    for (const ColumnDecl &column : columns) {
        if (column.kind == ColumnKind::Key && column.generator)
            return column;
    }
    throw Exception(QCoreApplication::translate("TableDecl", "The table %1 declares no generated key.")
                        .arg(tableName()));
}

namespace {

// The agency counts as part of the row's identity. That confines updates and deletes to rows of
// the bound agency, and keeps an update from moving a row to another one.
bool identifiesRow(const ColumnDecl &column)
{
    return column.kind == ColumnKind::Key || column.kind == ColumnKind::Agency;
}

/// "Key=:Key and Agency_LinkNo=:Agency_LinkNo"
QString rowCondition(const TableDecl &table)
{
    QStringList terms;
    for (const ColumnDecl &column : table.columns) {
        if (identifiesRow(column))
            terms.append(column.columnName() + QStringLiteral("=:") + column.columnName());
    }
    // Without this check a table with neither a Key nor an Agency column would get a statement
    // with nothing after "where". An agency column alone is enough:
    // "Agency_LinkNo=:Agency_LinkNo".
    if (terms.isEmpty()) {
        throw Exception(QCoreApplication::translate("TableDecl", "The table %1 declares no key.")
                            .arg(table.tableName()));
    }
    return terms.join(QStringLiteral(" and "));
}

} // namespace

namespace TableStatements {

QString insertStatement(const TableDecl &table)
{
    const QStringList names = table.columnNames();
    // The pattern supplies the first colon and the separator the others: BankNo and Name become
    // "(BankNo, Name) values (:BankNo, :Name)". Both lists come from the same names, so columns
    // and parameters stay in step.
    return QStringLiteral("insert into %1 (%2) values (:%3)")
        .arg(table.tableName(), names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :")));
}

QString updateStatement(const TableDecl &table)
{
    QStringList assignments;
    for (const ColumnDecl &column : table.columns) {
        if (!identifiesRow(column))
            assignments.append(column.columnName() + QStringLiteral("=:") + column.columnName());
    }
    return QStringLiteral("update %1 set %2 where %3")
        .arg(table.tableName(), assignments.join(QStringLiteral(", ")), rowCondition(table));
}

QString deleteStatement(const TableDecl &table)
{
    return QStringLiteral("delete from %1 where %2").arg(table.tableName(), rowCondition(table));
}

QString selectList(const TableDecl &table, const QString &alias)
{
    // The dot belongs to the qualifier, so without an alias the names come out bare:
    // "A.BankNo,A.Name" against "BankNo,Name".
    const QString qualifier = alias.isEmpty() ? QString() : alias + u'.';
    QStringList items;
    items.reserve(qsizetype(table.columns.size()));
    for (const ColumnDecl &column : table.columns)
        items.append(qualifier + column.columnName());
    return items.join(u',');
}

} // namespace TableStatements

FieldDef &addDeclaredField(FieldDefs &defs, const ColumnDecl &column, const QString &prefix)
{
    FieldDef &field = defs.add(prefix + column.columnName(), column.fieldType(), column.size);
    // Columns declared without a unit pass on MoneyUnit::None.
    field.moneyUnit = column.unit;
    return field;
}

void addDeclaredFields(FieldDefs &defs, const TableDecl &table, const QString &prefix)
{
    for (const ColumnDecl &column : table.columns)
        addDeclaredField(defs, column, prefix);
}

FieldDefs declaredFieldDefs(const TableDecl &table)
{
    FieldDefs defs;
    addDeclaredFields(defs, table);
    return defs;
}

void addDeclaredFields(TVelorFieldDefs &defs, const TableDecl &table)
{
    // A table name or declared table that is already set stays, so adding the columns of a second
    // table does not change which one the definitions belong to.
    if (defs.TableName().isEmpty())
        defs.SetTableName(table.tableName());
    if (!defs.DeclaredTable())
        defs.SetDeclaredTable(&table);
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName();
        switch (column.kind) {
        case ColumnKind::Key:
            // A key with a generator is registered together with it; one without becomes a plain
            // 64-bit primary key field whose value must come from elsewhere.
            if (column.generator)
                defs.AddGeneratorField(name, QString::fromLatin1(column.generator));
            else
                defs.Add(name, ftLargeint, tffPKField);
            break;
        case ColumnKind::Agency: {
            TVelorFieldDef &agency = defs.Add(name, ftLargeint, tffInsertOnly | tffHidden);
            // In a table without Key columns the agency is all that identifies a row, so it
            // becomes the primary key field too. This matches the condition that rowCondition
            // builds for such a table.
            if (table.keyColumns().empty())
                agency.SetFlags(agency.Flags() | tffPKField);
            break;
        }
        case ColumnKind::Flag:
            defs.AddYNField(name);
            break;
        case ColumnKind::Text:
        case ColumnKind::Code:
            defs.AddString(name, column.size);
            break;
        // Links, numbers, amounts, dates, blobs and memos need no special flags; their type comes
        // from fieldType(), so a Link becomes a 64-bit field here as well.
        default:
            defs.Add(name, column.fieldType()).setMoneyUnit(column.unit);
            break;
        }
    }
}
