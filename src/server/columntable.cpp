/*
 * Derives dataset structures, SQL texts and rows from lists of column names, mostly those of a
 * declared table. Record fields and insert parameters get the same upper-case names, which lets a
 * record's values be bound to the statement by name.
 */
#include "server/columntable.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "data/tabledeclaration.h"

FieldDefs &addNested(FieldDefs &defs, const QString &name)
{
    defs.add(name, ftDataSet);
    // The definition just added is the last one, so its child structure sits at count() - 1.
    return *defs.childDefs(defs.count() - 1);
}

const FieldDefs *nestedDefs(const FieldDefs &defs, const QString &name)
{
    // The search goes depth first: a nested dataset is compared before its own children, and those
    // before its next sibling, so the first match in that order wins. A plain field has no child
    // structure and is passed over even when its name matches.
    for (int i = 0; i < defs.count(); ++i) {
        const FieldDefs *child = defs.childDefs(i);
        if (!child)
            continue;
        if (defs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (const FieldDefs *found = nestedDefs(*child, name))
            return found;
    }
    return nullptr;
}

QString prefixedList(const QStringList &names, const QString &prefix)
{
    QStringList result;
    for (const QString &name : names)
        result << prefix + name;
    return result.join(QStringLiteral(", "));
}

QString assignmentList(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << name + QStringLiteral("=:") + name;
    return result.join(QStringLiteral(", "));
}

QStringList recordColumnsOf(const TableDecl &table)
{
    QStringList names;
    for (const ColumnDecl &column : table.columns) {
        if (column.kind != ColumnKind::Agency)
            names << column.columnName().toUpper();
    }
    return names;
}

void addRecordColumns(FieldDefs &defs, const TableDecl &table, const QStringList &unsized)
{
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName().toUpper();
        if (column.kind != ColumnKind::Agency)
            defs.add(name, column.fieldType(), unsized.contains(name, Qt::CaseInsensitive) ? 0 : column.size);
    }
}

QString recordInsertSql(const TableDecl &table, bool withAgency)
{
    QStringList columns = recordColumnsOf(table);
    QString values = prefixedList(columns, QStringLiteral(":"));
    // The agency goes last in both lists, so names and values stay paired: columns A and B give
    // "(A, B, AGENCY_LINKNO) VALUES (:A, :B, :AGENCY_LINKNO)".
    if (withAgency) {
        columns << QStringLiteral("AGENCY_LINKNO");
        values += QStringLiteral(", :AGENCY_LINKNO");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table.tableName().toUpper(), columns.join(QStringLiteral(", ")), values);
}

void appendFlatRow(const DataSet &row, DataSet &target, const QStringList &columns,
                   const QHash<QString, QString> &aliases)
{
    target.append();
    for (const QString &column : columns) {
        // A column without an alias is read under its own name. With the alias NAME to CLIENTNAME,
        // the target's NAME is filled from the row's CLIENTNAME.
        const Field &source = row.fieldByName(aliases.value(column, column));
        Field &field = target.fieldByName(column);
        if (source.isNull())
            field.clear();
        else
            field.setValue(source.value());
    }
    target.post();
}
