#include "server/writestatements.h"

#include "platform/exception.h"

#include "server/wherebuilder.h"

#include "data/dataset/fieldtype.h"
#include "data/json/deltaroutines.h"
#include "data/tdmbasedatabaseconnection.h"
#include "data/velorfielddefs.h"

#include <QStringList>

namespace {

// Written only by the synchronisation of database copies.
const QString SyncColumns = QStringLiteral("CREATE_DBGUIDNO,CREATE_RECNO1,CREATE_RECNO2,CREATE_RECNO3,SYNCMODDATETIME");

// Written apart, one by one, after the row (BlobColumnWriter).
const QList<FieldType> LargeObjectTypes = {ftBlob, ftMemo, ftWideMemo, ftOraClob};

} // namespace

namespace GeneratedWrites {

QString Insert(const TVelorFieldDefs &defs, const QString &owner)
{
    if (!IsPlainSqlIdentifier(defs.TableName()))
        throw Exception(owner + QStringLiteral(".BuildInsertSQLFromFieldDefs error: Invalid table name ")
                        + defs.TableName());
    const QString exclude = defs.GetNonInsertFields() + u',' + SyncColumns;
    const QString columns = TVelorFieldDefs::GenerateFieldList(defs, {}, false, {}, {}, exclude);
    const QString values = TVelorFieldDefs::GenerateFieldList(defs, {}, false, QStringLiteral(":"), {}, exclude);
    return QStringLiteral("Insert Into ") + defs.TableName() + QStringLiteral(" (") + columns + QStringLiteral(") values (")
        + values + u')';
}

QString Update(const TVelorFieldDefs &defs, const DataSet *delta, const QString &owner)
{
    if (!IsPlainSqlIdentifier(defs.TableName()))
        throw Exception(owner + QStringLiteral(".BuildUpdateSQLFromFieldDefs error: Invalid table name ")
                        + defs.TableName());
    const QString primaryKeys = defs.GetPrimaryKeyFields();
    if (primaryKeys.isEmpty())
        throw Exception(owner + QStringLiteral(".BuildUpdateSQLFromFieldDefs error: No PK fields defined for ")
                        + defs.Name());
    const QString exclude = defs.GetNonUpdateFields() + u',' + SyncColumns;
    QStringList assignments;
    const QString written = TVelorFieldDefs::GenerateFieldList(defs, {}, false, {}, {}, exclude, LargeObjectTypes);
    for (const QString &column : written.split(u',', Qt::SkipEmptyParts)) {
        if (delta && !DeltaFieldChanged(*delta, column))
            continue;
        assignments << column + QStringLiteral("=:") + column;
    }
    // A row whose every column is written elsewhere still proves it exists and is the agency's.
    if (assignments.isEmpty()) {
        const QString key = primaryKeys.section(u',', 0, 0).trimmed();
        assignments << key + u'=' + key;
    }
    QString where = defs.UpdateWhereSQL();
    if (where.isEmpty()) {
        where = WhereBuilder::keyCondition(primaryKeys, true);
        if (!defs.UpdateAppendWhereSQL().isEmpty())
            where += u' ' + defs.UpdateAppendWhereSQL();
    }
    return QStringLiteral("Update ") + defs.TableName() + QStringLiteral(" set ") + assignments.join(QStringLiteral(", "))
        + QStringLiteral(" where ") + where;
}

QString Delete(const TVelorFieldDefs &defs, const QString &owner)
{
    if (!IsPlainSqlIdentifier(defs.TableName()))
        throw Exception(owner + QStringLiteral(".BuildDeleteSQLFromFieldDefs error: Invalid table name ")
                        + defs.TableName());
    const QString primaryKeys = defs.GetPrimaryKeyFields();
    if (primaryKeys.isEmpty())
        throw Exception(owner + QStringLiteral(".BuildDeleteSQLFromFieldDefs error: No PK fields defined"));
    return QStringLiteral("Delete from ") + defs.TableName() + QStringLiteral(" where ")
        + WhereBuilder::keyCondition(primaryKeys, true);
}

} // namespace GeneratedWrites

GeneratedWriteTexts::Shape GeneratedWriteTexts::shapeOf(const TVelorFieldDefs &defs)
{
    Shape shape;
    shape.numbers.reserve(size_t(defs.count()) * 2 + 2);
    shape.texts.reserve(defs.count() * 4 + 4);
    shape.numbers.push_back(int(defs.Flags().toInt()));
    shape.numbers.push_back(defs.count());
    shape.texts << defs.TableName() << defs.TableAlias() << defs.UpdateWhereSQL() << defs.UpdateAppendWhereSQL();
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        shape.numbers.push_back(int(def.Flags().toInt()));
        shape.numbers.push_back(int(def.DataType()));
        shape.texts << def.Name() << def.DBFieldName() << def.SQL() << def.TableAlias();
    }
    return shape;
}

bool GeneratedWriteTexts::refresh(const TVelorFieldDefs &defs, const QString &owner)
{
    Shape shape = shapeOf(defs);
    if (m_made && shape == m_shape)
        return false;
    m_made = false;
    const TVelorDatasetFlagsSet flags = defs.Flags();
    m_insert = flags & tdfInsert ? GeneratedWrites::Insert(defs, owner) : QString();
    m_update = flags & tdfUpdate ? GeneratedWrites::Update(defs, nullptr, owner) : QString();
    m_delete = flags & tdfDelete ? GeneratedWrites::Delete(defs, owner) : QString();
    m_shape = std::move(shape);
    m_made = true;
    return true;
}
