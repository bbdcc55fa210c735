/*
 * Turns column lists into field definitions, builds change-log SQL, and edits result rows and
 * parameters for query modules. The other declaring functions end in the first add(), which
 * decides whether a source is a table column or an expression; type, size and money unit come from
 * the caller or from a table declaration. The remaining functions work on a module or on rows
 * already read. Both row functions do nothing on an inactive or empty data set and move its
 * current row as they go.
 */
#include "server/querycolumns.h"

#include "data/dataset/dataset.h"
#include "data/velorfielddefs.h"
#include "data/velorparamdefs.h"

#include <QRegularExpression>

#include <algorithm>

namespace QueryColumns {

TVelorFieldDef &add(TVelorFieldDefs &defs, const QString &name, FieldType type, int size, const QString &source,
                    const QString &displayName)
{
    // Only a source that is exactly word, dot, word counts as a column: "p.FirstName" gives alias
    // "p" and no SQL. "a.b + 1" or "x.y.z" does not match, so the whole text goes in as SQL with
    // an empty alias.
    static const QRegularExpression plainColumn(QStringLiteral("^(\\w+)\\.(\\w+)$"));
    const QRegularExpressionMatch match = plainColumn.match(source);
    const QString alias = match.hasMatch() ? match.captured(1) : QString();
    const QString sql = match.hasMatch() ? QString() : source;
    TVelorFieldDef &def = type == ftString ? defs.AddString(name, size, alias, sql, displayName)
                                           : defs.Add(name, type, alias, sql, displayName);
    // The definition is named `name`, which may differ from the table's column, so the real column
    // name is set separately.
    if (match.hasMatch())
        def.SetDBFieldName(match.captured(2));
    return def;
}

TVelorFieldDef &add(TVelorFieldDefs &defs, const QString &name, const TableDecl &table, const QString &source,
                    const QString &displayName)
{
    // Without a dot, indexOf gives -1 and the whole source is looked up as the column name.
    const ColumnDecl &column = table.column(QStringView(source).mid(source.indexOf(u'.') + 1));
    TVelorFieldDef &def = add(defs, name, column.fieldType(), column.size, source, displayName);
    def.setMoneyUnit(column.unit);
    return def;
}

TVelorFieldDef &addMoney(TVelorFieldDefs &defs, const QString &name, MoneyUnit unit, const QString &source,
                         const QString &displayName)
{
    TVelorFieldDef &def = add(defs, name, ftCurrency, 0, source, displayName);
    def.setMoneyUnit(unit);
    return def;
}

void addColumns(TVelorFieldDefs &defs, std::span<const Column> columns, QString (*displayNameOf)(const QString &))
{
    for (const Column &column : columns) {
        const QString name = QLatin1String(column.name);
        // Entries without a table carry their own type, size and unit; for the others these
        // members hold only defaults, so the declaration must supply them.
        if (!column.table) {
            add(defs, name, column.type, column.size, QLatin1String(column.source), displayNameOf(name))
                .setMoneyUnit(column.unit);
            continue;
        }
        add(defs, name, *column.table, QLatin1String(column.source), displayNameOf(name));
    }
}

QString displayName(const QString &word, const QString &name)
{
    // Only the part up to the first underscore is cut: "p_home_city" with "Profile" becomes
    // "Profile_Home_city". A name without an underscore is kept whole.
    QString rest = name.mid(name.indexOf(u'_') + 1);
    if (!rest.isEmpty())
        rest[0] = rest.at(0).toUpper();
    return word + u'_' + rest;
}

QString changeLogStatusSQL(bool created, const QString &tableName, const QString &alias, const QString &keyColumn,
                           const QString &fromParam, const QString &toParam)
{
    // Here %1 and %2 are filled with parameter names, while the surrounding
    // %NestedTimestampParam(...)% stays in the text as a macro.
    const QString time = QStringLiteral("c.time_stamp between %NestedTimestampParam(%1)% and %NestedTimestampParam(%2)%")
                             .arg(fromParam, toParam);
    const QString agency = QStringLiteral("c.Agency_LinkNo=%1.Agency_LinkNo").arg(alias);
    // With no matching log row, min and max yield NULL, which fillModifyStatus() takes as "not
    // created" or "not updated".
    if (created) {
        return QStringLiteral("(select min(c.time_stamp) from changelog c where   c.TableName='%1' and   "
                              "c.LogAction='Create' and   c.recno=%2.%3 and   %4 and   %5)")
            .arg(tableName, alias, keyColumn, time, agency);
    }
    return QStringLiteral("(select max(c.time_stamp) from changelog c where   c.TableName='%1' and   "
                          "c.LogAction='Update' and   c.recno=%2.%3 and   %4 and   %5)")
        .arg(tableName, alias, keyColumn, agency, time);
}

void deleteRowsWithKeys(DataSet &rows, const QString &keyField, const RecNoArray &keys)
{
    if (!rows.isActive() || rows.isEmpty() || keys.isEmpty())
        return;
    const QString previousIndex = rows.indexFieldNames();
    rows.setIndexFieldNames(keyField);
    const Field &key = rows.fieldByName(keyField);
    rows.first();
    while (!rows.eof()) {
        // The binary search relies on `keys` being ascending; rows with a null key stay. Deleting
        // brings the following row into place, so next() is called only for a row that is kept,
        // otherwise a row would be skipped.
        if (!key.isNull() && std::binary_search(keys.begin(), keys.end(), key.asLargeInt()))
            rows.deleteRow();
        else
            rows.next();
    }
    rows.setIndexFieldNames(previousIndex);
}

void fillModifyStatus(DataSet &rows, const QString &createdField, const QString &updatedField,
                      const QString &statusField, const QString &dateTimeField, bool writeStatus, bool writeDateTime)
{
    if (!rows.isActive() || rows.isEmpty() || (!writeStatus && !writeDateTime))
        return;
    const Field &created = rows.fieldByName(createdField);
    const Field &updated = rows.fieldByName(updatedField);
    Field *status = writeStatus ? rows.findField(statusField) : nullptr;
    Field *dateTime = writeDateTime ? rows.findField(dateTimeField) : nullptr;
    for (rows.first(); !rows.eof(); rows.next()) {
        // Creation wins: a row with both times gets status 0 and the creation time. A row with
        // neither is not edited.
        const Field *source = !created.isNull() ? &created : !updated.isNull() ? &updated : nullptr;
        if (!source)
            continue;
        rows.edit();
        if (status)
            status->setAsInteger(source == &created ? 0 : 1);
        if (dateTime)
            dateTime->setValue(source->value());
        rows.post();
    }
}

TVelorParamDefs &nestedParamDefs(TdmServerBaseDataset &module)
{
    // Built without nested groups first; declaring the parameters then keeps that shape.
    module.GenerateParams(true);
    module.GenerateParams(false);
    return module.GetParamDefs();
}

void fillHistoryGroup(TdmServerBaseQuery &module, const QString &groupName, const QString &tableName,
                      const QString &fromParam, const QString &toParam, const QString &byParam,
                      const QString &actionParam)
{
    TVelorParamDef *group = TVelorParamDefs::FindParam(&module.GetParamDefs(), groupName);
    if (!group || !group->ChildDefs())
        return;
    TVelorParamDefs &history = *group->ChildDefs();
    // Resetting comes before the early return, so values from a previous fill do not survive a
    // request without criteria.
    history.ResetValues(true);
    const bool from = !module.ParamIsNull(fromParam);
    const bool to = !module.ParamIsNull(toParam);
    const bool by = hasValue(module, byParam);
    // An action alone does not fill the group; it only narrows a search by date or user.
    if (!from && !to && !by)
        return;
    Params &values = history.Params();
    values.paramByName(QStringLiteral("tableName")).setValue(tableName);
    if (from)
        values.paramByName(QStringLiteral("timeStampFrom")).setValue(module.GetParamAsDate(fromParam));
    if (to)
        values.paramByName(QStringLiteral("timeStampTo")).setValue(module.GetParamAsDate(toParam));
    if (by)
        values.paramByName(QStringLiteral("userID")).setValue(module.GetParamAsString(byParam));
    // Trimming serves the test only: blanks alone give the default, while other text is passed on
    // with its spaces.
    const QString actions = module.ParamIsNull(actionParam) ? QString() : module.GetParamAsString(actionParam);
    values.paramByName(QStringLiteral("logAction"))
        .setValue(actions.trimmed().isEmpty() ? QStringLiteral("Create,Update") : actions);
}

bool hasValue(TdmServerBaseQuery &module, const QString &paramName)
{
    return !module.ParamIsNull(paramName) && !module.GetParamAsString(paramName).isEmpty();
}

qint64 number(TdmServerBaseQuery &module, const QString &paramName)
{
    // A null parameter and a stored 0 look the same to the caller.
    return module.ParamIsNull(paramName) ? 0 : module.GetParamAsLargeInt(paramName);
}

bool subtractExcluded(RecNoArray &keys, RecNoArray &exclude)
{
    // True here means that nothing was subtracted, even if `keys` was empty on entry; `exclude` is
    // then left as it is.
    if (exclude.isEmpty() || keys.isEmpty())
        return true;
    const bool remain = TdmServerBaseDataset::SubtractRecNos(keys, exclude);
    exclude.clear();
    return remain;
}

} // namespace QueryColumns
