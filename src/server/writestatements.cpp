/*
 * Builds the INSERT, UPDATE and DELETE texts of a table from its field definitions and keeps them
 * for reuse. The GeneratedWrites functions are stateless and raise when the table name is no plain
 * identifier or, for UPDATE and DELETE, when no primary key is defined. GeneratedWriteTexts calls
 * them from refresh(), which first checks cheaply whether the definitions can have changed, then
 * compares their shape, and only then builds again. Its texts are valid after a refresh() that did
 * not raise.
 */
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
    // The name is joined into the statement as text and cannot be bound as a parameter, so it is
    // checked before anything is built.
    if (!IsPlainSqlIdentifier(defs.TableName()))
        throw Exception(owner + QStringLiteral(".BuildInsertSQLFromFieldDefs error: Invalid table name ")
                        + defs.TableName());
    const QString exclude = defs.GetNonInsertFields() + u',' + SyncColumns;
    const QString columns = TVelorFieldDefs::GenerateFieldList(defs, {}, false, {}, {}, exclude);
    // Made with the same exclusions as the column list, so both lists match item by item: columns
    // A,B give "(A,B) values (:A,:B)".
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
        // Without a delta no column is skipped, which gives a text that fits any row; with one,
        // the text fits only the delta's current row.
        if (delta && !DeltaFieldChanged(*delta, column))
            continue;
        assignments << column + QStringLiteral("=:") + column;
    }
    // A row whose every column is written elsewhere still proves it exists and is the agency's.
    if (assignments.isEmpty()) {
        // An empty set list would be invalid SQL, so the first key is assigned to itself: keys
        // "ID,LINE" give "set ID=ID".
        const QString key = primaryKeys.section(u',', 0, 0).trimmed();
        assignments << key + u'=' + key;
    }
    // A condition given by the definitions replaces the key condition entirely. AGENCY_LINKNO is
    // then not added here, and the appended condition is not used either.
    QString where = defs.UpdateWhereSQL();
    if (where.isEmpty()) {
        where = WhereBuilder::keyCondition(primaryKeys, true);
        if (!defs.UpdateAppendWhereSQL().isEmpty())
            where += u' ' + defs.UpdateAppendWhereSQL();
    }
    return QStringLiteral("Update ") + defs.TableName() + QStringLiteral(" set ") + assignments.join(QStringLiteral(", "))
        + QStringLiteral(" where ") + where;
}

// Uses the key condition in each case; the definitions' own update conditions have no effect on a
// delete.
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

// The one list of what counts as shape, shared by shapeOf() and hasShape() so that both go in the
// same order. A property that influences the generated texts has to be visited here, or a change
// to it would leave old texts in use.
template <typename Number, typename Text>
void GeneratedWriteTexts::visitShape(const TVelorFieldDefs &defs, Number number, Text text)
{
    number(int(defs.Flags().toInt()));
    number(defs.count());
    text(defs.TableName());
    text(defs.TableAlias());
    text(defs.UpdateWhereSQL());
    text(defs.UpdateAppendWhereSQL());
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        number(int(def.Flags().toInt()));
        number(int(def.DataType()));
        text(def.Name());
        text(def.DBFieldName());
        text(def.SQL());
        text(def.TableAlias());
    }
}

GeneratedWriteTexts::Shape GeneratedWriteTexts::shapeOf(const TVelorFieldDefs &defs)
{
    Shape shape;
    // Two numbers and four texts for the table and the same again per definition: three
    // definitions make 8 numbers and 16 texts.
    shape.numbers.reserve(size_t(defs.count()) * 2 + 2);
    shape.texts.reserve(defs.count() * 4 + 4);
    visitShape(
        defs, [&](int value) { shape.numbers.push_back(value); },
        [&](const QString &value) { shape.texts << value; });
    return shape;
}

bool GeneratedWriteTexts::hasShape(const TVelorFieldDefs &defs) const
{
    // Compared where they stand: a save asks this every time, and copying each text costs more than the compare.
    bool same = true;
    // Positions in the stored shape. They stop advancing at the first difference, and the bounds
    // are tested before each read.
    size_t number = 0;
    qsizetype text = 0;
    visitShape(
        defs,
        [&](int value) { same = same && number < m_shape.numbers.size() && m_shape.numbers[number++] == value; },
        [&](const QString &value) { same = same && text < m_shape.texts.size() && m_shape.texts.at(text++) == value; });
    return same && number == m_shape.numbers.size() && text == m_shape.texts.size();
}

bool GeneratedWriteTexts::refresh(const TVelorFieldDefs &defs, const QString &owner)
{
    // Read before the comparison: a change made while it runs is counted after it, and compared next time.
    const quint64 shapeChanges = TVelorFieldDefs::ShapeChanges();
    if (m_made && m_comparedDefs == &defs && m_comparedAt == shapeChanges)
        return false;
    const bool remade = !m_made || !hasShape(defs);
    if (remade) {
        Shape shape = shapeOf(defs);
        // Cleared until all three texts are made. If a generator raises, some texts may already be
        // new while others are old, and the next refresh() then builds them all again instead of
        // taking the shortcut.
        m_made = false;
        const TVelorDatasetFlagsSet flags = defs.Flags();
        // A statement whose flag is not set gets an empty text, which also clears one made under
        // earlier flags.
        m_insert = flags & tdfInsert ? GeneratedWrites::Insert(defs, owner) : QString();
        m_update = flags & tdfUpdate ? GeneratedWrites::Update(defs, nullptr, owner) : QString();
        m_delete = flags & tdfDelete ? GeneratedWrites::Delete(defs, owner) : QString();
        m_shape = std::move(shape);
        m_made = true;
    }
    // Also noted when nothing was remade, so the next call with the same definitions can skip the
    // shape comparison.
    m_comparedDefs = &defs;
    m_comparedAt = shapeChanges;
    return remade;
}
