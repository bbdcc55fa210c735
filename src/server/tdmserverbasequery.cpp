#include "server/tdmserverbasequery.h"

#include "platform/exception.h"

#include "server/answerhook.h"
#include "server/textappend.h"

#include "data/dataset/fieldvalue.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

/// Copies the values of `from` (nested groups included) into the definitions of the same names in `to`.
void copyParamValues(const TVelorParamDefs &from, TVelorParamDefs &to)
{
    const Params &values = from.Params();
    for (int i = 0; i < values.count(); ++i) {
        const Param &given = values.at(i);
        if (!given.isNull())
            to.Params().paramByName(given.name()).setValue(given.value());
    }
    for (int i = 0; i < from.count(); ++i) {
        const TVelorParamDef &def = from.at(i);
        if (!def.ChildDefs())
            continue;
        TVelorParamDef &target = to.ParamDefByName(def.Name());
        if (target.ChildDefs())
            copyParamValues(*def.ChildDefs(), *target.ChildDefs());
    }
}

/// Appends a line naming `name` and its value to the key of a list of rows; equal keys, equal values.
void appendValueKey(QString &key, const QString &name, const QVariant &value)
{
    // Written piece by piece: a key is made on every request.
    const int type = value.typeId();
    key += u'\n';
    key += name;
    key += u'=';
    TextAppend::whole(key, type);
    key += u':';
    switch (type) {
    case QMetaType::QString:
        key += value.toString();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        TextAppend::whole(key, value.toLongLong());
        break;
    case QMetaType::QDateTime: {
        // Its fields and zone rather than its text: writing the text of a date-time costs more than the key.
        const QDateTime dateTime = value.toDateTime();
        TextAppend::whole(key, dateTime.date().toJulianDay());
        key += u' ';
        TextAppend::whole(key, dateTime.time().msecsSinceStartOfDay());
        key += u' ';
        TextAppend::whole(key, int(dateTime.timeSpec()));
        if (dateTime.timeSpec() == Qt::OffsetFromUTC) {
            key += u' ';
            TextAppend::whole(key, dateTime.offsetFromUtc());
        } else if (dateTime.timeSpec() == Qt::TimeZone) {
            key += u' ';
            key += QString::fromLatin1(dateTime.timeZone().id());
        }
        break;
    }
    default:
        key += value.toString();
        break;
    }
}

} // namespace

int TdmServerBaseQuery::intParam(const QString &name)
{
    return ParamIsNull(name) ? 0 : GetParamAsInteger(name);
}

bool TdmServerBaseQuery::distinctRequested()
{
    return !ParamIsNull(QStringLiteral("distinct")) && GetParamAsBoolean(QStringLiteral("distinct"));
}

int TdmServerBaseQuery::EndRow()
{
    const int rowCount = intParam(QStringLiteral("RowCount"));
    if (rowCount <= 0)
        return 0;
    const int startingRow = intParam(QStringLiteral("StartingRow"));
    return startingRow == 0 ? rowCount : rowCount + startingRow - 1;
}

QString TdmServerBaseQuery::QueryID()
{
    return GetParamAsString(QStringLiteral("QueryID"));
}

void TdmServerBaseQuery::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddInteger(QStringLiteral("StartingRow"));
    paramDefs.AddInteger(QStringLiteral("RowCount"));
    paramDefs.AddInteger(QStringLiteral("TopRows"));
    paramDefs.AddString(QStringLiteral("SortBy"), true);
    paramDefs.AddBoolean(QStringLiteral("distinct"));
}

// ---------------------------------------------------------------------------
// Validation

void TdmServerBaseQuery::AfterResetFilters()
{
    // A statement made by any other path (a key list, a count) leaves the module as that path needs it,
    // not as the kept statement was made: it is made again next time.
    m_builtStatement.reset();
    TdmServerBaseDataset::AfterResetFilters();
    BuildVelorFieldDefs();
    const auto invalidOf = [this](const QStringList &names) {
        QStringList invalid;
        for (const QString &name : names) {
            const QString trimmed = name.trimmed();
            if (!trimmed.isEmpty() && !VelorFieldDefs().FindField(trimmed))
                invalid << trimmed;
        }
        return invalid;
    };
    if (!IncludeCols().isEmpty()) {
        const QStringList invalid = invalidOf(IncludeCols());
        if (!invalid.isEmpty())
            throw Exception(QStringLiteral("One or more specified Include Columns are invalid: ") + invalid.join(u','));
    } else if (!ExcludeCols().isEmpty()) {
        const QStringList invalid = invalidOf(ExcludeCols());
        if (!invalid.isEmpty())
            throw Exception(QStringLiteral("One or more specified Exclude Columns are invalid: ") + invalid.join(u','));
    }
    sortColumns();
}

QStringList TdmServerBaseQuery::sortColumns()
{
    return sortDefinitions().columns;
}

const SortColumnLookup::Found &TdmServerBaseQuery::sortDefinitions()
{
    BuildVelorFieldDefs();
    return m_sortColumns.Find(VelorFieldDefs(), GetParamAsString(QStringLiteral("SortBy")), GetPrimaryKeyFields());
}

bool TdmServerBaseQuery::isSelected(const TVelorFieldDef &def) const
{
    if (def.Flags() & (tffCalculated | tffNoSelect))
        return false;
    const auto named = [&def](const QStringList &names) {
        return std::any_of(names.begin(), names.end(), [&def](const QString &name) {
            return name.trimmed().compare(def.Name(), Qt::CaseInsensitive) == 0;
        });
    };
    if (!IncludeCols().isEmpty() && !named(IncludeCols()))
        return false;
    return !named(ExcludeCols());
}

QList<const TVelorFieldDef *> TdmServerBaseQuery::sqlSortFields()
{
    const SortColumnLookup::Found &sort = sortDefinitions();
    const TVelorFieldDefs &defs = VelorFieldDefs();
    QList<const TVelorFieldDef *> fields;
    for (const int position : sort.columnPositions) {
        const TVelorFieldDef *def = &defs.at(position);
        // A column filled after the query, one not in the statement, or a large object has no value the
        // database can order by.
        if (!isSelected(*def) || isBlobType(def->DataType()))
            return {};
        if (!fields.contains(def))
            fields << def;
    }
    if (fields.isEmpty())
        return fields;
    for (const int position : sort.keyPositions) {
        const TVelorFieldDef *def = position < 0 ? nullptr : &defs.at(position);
        if (def && isSelected(*def) && !fields.contains(def))
            fields << def;
    }
    return fields;
}

QString TdmServerBaseQuery::GetOrderByClause()
{
    QStringList columns;
    // Output names of the field definitions only, never text of the request; unquoted aliases are upper case.
    for (const TVelorFieldDef *def : sqlSortFields()) {
        const QString column = u'"' + def->Name().toUpper() + u'"';
        if (!CaseFreeSortColumn(*def).isEmpty())
            columns << QStringLiteral("Upper(") + column + u')';
        columns << column;
    }
    if (columns.isEmpty())
        return {};
    return QStringLiteral("\r\nOrder By ") + columns.join(u',');
}

QString TdmServerBaseQuery::CaseFreeSortColumn(const TVelorFieldDef &) const
{
    return {};
}

QList<TdmServerBaseQuery::SortTerm> TdmServerBaseQuery::sortTerms()
{
    QList<SortTerm> terms;
    for (const TVelorFieldDef *def : sqlSortFields()) {
        const QString upper = CaseFreeSortColumn(*def);
        if (!upper.isEmpty())
            terms.append({upper, def->Name(), true});
        if (!def->SQL().isEmpty()) {
            terms.append({def->SQL(), def->Name(), false});
            continue;
        }
        // A plain column, as the column list names it.
        const QString column = def->DBFieldName().isEmpty() ? def->Name() : def->DBFieldName();
        const QString alias = def->TableAlias().isEmpty() ? VelorFieldDefs().TableAlias() : def->TableAlias();
        terms.append({alias.isEmpty() ? column : alias + u'.' + column, def->Name(), false});
    }
    return terms;
}

QStringList TdmServerBaseQuery::SortExpressions()
{
    QStringList expressions;
    for (const SortTerm &term : sortTerms())
        expressions << term.expression;
    return expressions;
}

TdmServerBaseQuery::RowWindow TdmServerBaseQuery::SeekWindow(const QString &statementKey, QString &condition)
{
    condition.clear();
    const int boundValues = Where().values().count();
    // A module may look for the mark of the statement it builds before the statement is windowed: the
    // request's values are the same then, and so is the key while no value was bound since.
    if (!m_seekKey) {
        m_markStatement = listKey(statementKey);
    } else {
        if (m_seekKey->key.isNull() || m_seekKey->statement != statementKey || m_seekKey->boundValues != boundValues)
            *m_seekKey = SeekKey{statementKey, boundValues, listKey(statementKey)};
        m_markStatement = m_seekKey->key;
    }
    const QString &key = m_markStatement;
    m_markFirstRow = m_window.first;

    const PageMarks::Mark *mark = m_pageMarks.Before(key, m_window.first);
    if (!mark)
        return m_window;
    const QList<SortTerm> terms = sortTerms();
    if (terms.isEmpty() || mark->values.size() != terms.size())
        return m_window;
    // A NULL sorts before every value and compares with none: from such a row the window counts from the start.
    for (const QVariant &value : mark->values) {
        if (!value.isValid() || value.isNull())
            return m_window;
    }
    QStringList values;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString name = u':' + Where().values().add(QStringLiteral("PageMark"), mark->values.at(i));
        values << (terms.at(i).upper ? QStringLiteral("Upper(") + name + u')' : name);
    }
    // After the mark in the order of the terms; the first term's bound lets the index start at the mark.
    QString after = terms.last().expression + QStringLiteral(" > ") + values.last();
    for (qsizetype i = terms.size() - 2; i >= 0; --i) {
        const QString &expression = terms.at(i).expression;
        after = u'(' + expression + QStringLiteral(" > ") + values.at(i) + QStringLiteral(" or (") + expression
            + QStringLiteral(" = ") + values.at(i) + QStringLiteral(" and ") + after + QStringLiteral("))");
    }
    condition = u'(' + terms.first().expression + QStringLiteral(" >= ") + values.first() + QStringLiteral(" and ")
        + after + u')';
    return {m_window.first - mark->row, m_window.last > 0 ? m_window.last - mark->row : 0};
}

QString TdmServerBaseQuery::listKey(const QString &statementKey)
{
    // The values the statement is run with belong to the statement: a page of other values is another list.
    QString key = statementKey;
    const Params &request = GetParams();
    for (int i = 0; i < request.count(); ++i) {
        const Param &param = request.at(i);
        const QString &name = param.name();
        if (param.isNull() || name.compare(QLatin1String("StartingRow"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("RowCount"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("TopRows"), Qt::CaseInsensitive) == 0)
            continue;
        appendValueKey(key, name, param.value());
    }
    for (const TQueryParam &value : Where().values().params())
        appendValueKey(key, value.name, value.value);
    return key;
}

void TdmServerBaseQuery::markPageEnd(int rowsBefore)
{
    const QString statement = std::exchange(m_markStatement, QString());
    DataSet &rows = MainCDSQuery();
    if (statement.isEmpty() || !rows.isActive() || rows.recordCount() <= rowsBefore)
        return;
    const int read = rows.recordCount() - rowsBefore;
    const QString order = rows.indexFieldNames();
    if (!order.isEmpty())
        rows.setIndexFieldNames({});
    rows.last();
    PageMarks::Mark mark{statement, m_markFirstRow + read - 1, {}};
    for (const SortTerm &term : std::exchange(m_markTerms, {})) {
        const Field *field = rows.findField(term.field);
        mark.values << (field && !field->isNull() ? field->value() : QVariant());
    }
    if (!order.isEmpty())
        rows.setIndexFieldNames(order);
    m_pageMarks.Keep(std::move(mark));
}

QString TdmServerBaseQuery::orderedWindow(const QString &sql, const QString &orderBy, const QString &rows)
{
    if (orderBy.isEmpty() && rows.isEmpty())
        return sql;
    // As a derived table the statement's output names are the only names in scope (no clash with joined
    // tables' columns), and a union is ordered and windowed as a whole.
    return QStringLiteral("Select * from (\r\n") + sql + QStringLiteral("\r\n) Q") + orderBy + rows;
}

// ---------------------------------------------------------------------------
// Dataset path

bool TdmServerBaseQuery::BeforeGetData()
{
    const bool run = TdmServerBaseDataset::BeforeGetData();
    if (distinctRequested())
        SetSelectDistinct(true);
    return run;
}

bool TdmServerBaseQuery::BeforeGetDataJSON()
{
    const bool run = TdmServerBaseDataset::BeforeGetDataJSON();
    if (distinctRequested())
        SetSelectDistinct(true);
    return run;
}

void TdmServerBaseQuery::ExecuteMainQuery()
{
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    const int startRow = intParam(QStringLiteral("StartingRow"));
    const int endRow = EndRow();
    const int topRows = intParam(QStringLiteral("TopRows"));
    const QString extraExclude = GetExcludeCols() + u',' + VelorFieldDefs().GetNonSelectFields();
    // The statement builder switches DISTINCT off after each statement; every chunk of a request needs it again.
    if (distinctRequested())
        SetSelectDistinct(true);
    // The database orders and windows the rows: a page is that slice of the sorted result (of each chunk
    // when a record-number list runs the statement in chunks) without reading the rows before it.
    const int last = topRows > 0 && (endRow <= 0 || topRows < endRow) ? topRows : endRow;
    const int rowsBefore = MainCDSQuery().isActive() ? MainCDSQuery().recordCount() : 0;
    ProcessQueryDataset(windowedStatement({std::max(startRow, 1), last}), extraExclude, allowCancel);
    markPageEnd(rowsBefore);
}

QString TdmServerBaseQuery::windowedStatement(const RowWindow &window)
{
    // The window is known to PrepareQuery only while it builds this statement.
    struct Reset
    {
        RowWindow &window;
        std::optional<SeekKey> &seekKey;
        ~Reset()
        {
            window = {};
            seekKey.reset();
        }
    } reset{m_window, m_seekKey};
    m_window = window;
    m_seekKey = SeekKey{};
    m_windowInStatement = false;
    m_markStatement.clear();
    m_markTerms.clear();
    // The same request shape on the same session builds the same text with the same values bound: the
    // statement made last is taken again, with all its making left behind.
    QString key;
    const bool keep = builtStatementKey(window, key);
    if (keep && m_builtStatement && m_builtStatement->key == key) {
        const BuiltStatement &built = *m_builtStatement;
        ClearResultFilter();
        Where() = built.where;
        SetIncludeExcludeCols(built.includeText, built.excludeText);
        RestoreLastPlainSelect(built.lastPlainSelect, built.lastPlainSelectHasWhere);
        SetSelectDistinct(built.selectDistinct);
        m_windowInStatement = built.windowInStatement;
        m_markStatement = built.markStatement;
        m_markFirstRow = built.markFirstRow;
        m_markTerms = built.markTerms;
        return built.sql;
    }
    m_builtStatement.reset();
    QString sql = buildWindowedStatement(window);
    // The terms are those of the statement as made: a kept statement's mark is taken without making them again.
    if (!m_markStatement.isEmpty())
        m_markTerms = sortTerms();
    if (keep) {
        m_builtStatement = BuiltStatement{std::move(key), sql, Where(), IncludeColsText(), ExcludeColsText(),
                                          LastPlainSelect(), LastPlainSelectHasWhere(), SelectDistinct(),
                                          m_windowInStatement, m_markStatement, m_markFirstRow, m_markTerms};
    }
    return sql;
}

bool TdmServerBaseQuery::AppendStatementInputs(QString &)
{
    return false;
}

bool TdmServerBaseQuery::builtStatementKey(const RowWindow &window, QString &key)
{
    // One allocation for the whole key, the request's values included.
    key.reserve(384);
    if (!AppendStatementInputs(key))
        return false;
    const TBaseDatabaseDataModule *session = DatabaseDM();
    const TVelorFieldDefs &defs = VelorFieldDefs();
    key += u'\n';
    TextAppend::whole(key, window.first);
    key += u' ';
    TextAppend::whole(key, window.last);
    // A window after the first row may start from the mark of a page read before: it is made again
    // whenever the marks changed since.
    if (window.first > 1) {
        key += u'@';
        TextAppend::whole(key, qint64(m_pageMarks.Version()));
    }
    key += u' ';
    TextAppend::whole(key, session ? session->DBType() : -1);
    key += u' ';
    key += QString::number(quintptr(session), 16);
    key += u' ';
    key += QString::number(quintptr(&defs), 16);
    key += u' ';
    TextAppend::whole(key, defs.count());
    key += SelectDistinct() ? u'D' : u'-';
    const Params &request = GetParams();
    for (int i = 0; i < request.count(); ++i) {
        const Param &param = request.at(i);
        if (param.isNull())
            continue;
        // Only values whose key text tells every value apart: a list, for one, reads as no text at all.
        switch (param.value().typeId()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
            appendValueKey(key, param.name(), param.value());
            break;
        default:
            return false;
        }
    }
    return true;
}

QString TdmServerBaseQuery::buildWindowedStatement(const RowWindow &window)
{
    const QString sql = PrepareQuery();
    if (m_windowInStatement)
        return orderedWindow(sql, GetOrderByClause(), {});
    const QStringList order = SortExpressions();
    // A plain statement is ordered by its own columns, so that an index in that order can give its rows in
    // turn; a union or DISTINCT statement is ordered and windowed as a whole by its output names.
    if (order.isEmpty() || sql != LastPlainSelect())
        return orderedWindow(sql, GetOrderByClause(), RowsClause(window));
    const QString orderBy = QStringLiteral("\r\nOrder By ") + order.join(u',');
    QString seek;
    const RowWindow rows = SeekWindow(sql + orderBy, seek);
    if (seek.isEmpty())
        return sql + orderBy + RowsClause(rows);
    return sql + (LastPlainSelectHasWhere() ? QStringLiteral(" AND ") : QStringLiteral(" Where ")) + seek + orderBy
        + RowsClause(rows);
}

QString TdmServerBaseQuery::RowsClause(int startRow, int endRow, int topRows)
{
    const int first = std::max(startRow, 1);
    int last = endRow > 0 ? endRow : std::numeric_limits<int>::max();
    if (topRows > 0)
        last = std::min(last, topRows);
    if (first == 1 && last == std::numeric_limits<int>::max())
        return {};
    // A window that starts after its end gives no rows, as the copy would.
    return QStringLiteral(" ROWS %1 TO %2").arg(first).arg(last);
}

QString TdmServerBaseQuery::RowsClause(const RowWindow &window)
{
    return RowsClause(window.first, window.last, 0);
}

void TdmServerBaseQuery::AfterGetData()
{
    TdmServerBaseDataset::AfterGetData();
    DataSet &result = MainCDSQuery();
    if (result.isActive())
        result.setIndexFieldNames(sortColumns().join(u';'));
}

// ---------------------------------------------------------------------------
// Direct JSON path

QString TdmServerBaseQuery::RunQueryJSON(bool useDatasetPath)
{
    if (useDatasetPath)
        return TdmServerBaseDataset::RunQueryJSON(true);

    const bool fullFieldNames =
        ParamIsNull(QStringLiteral("fullFieldNames")) || GetParamAsBoolean(QStringLiteral("fullFieldNames"));
    QString text;
    {
        CreateMainDataset();
        ConnectionHold hold(*this, Name() + QStringLiteral(":RunQueryJSON"));
        try {
            text = processQueryJSON(fullFieldNames);
        } catch (const std::exception &error) {
            LogDebug(ClassName() + QStringLiteral(".RunQueryJSON Error: ") + messageOf(error), 2);
            throw;
        }
        hold.release();
    }
    RunBeforeAnswerHook(*this);
    return text;
}

QString TdmServerBaseQuery::processQueryJSON(bool fullFieldNames)
{
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    const bool suppressNulls =
        !ParamIsNull(QStringLiteral("suppressNulls")) && GetParamAsBoolean(QStringLiteral("suppressNulls"));
    const int topRows = intParam(QStringLiteral("TopRows"));
    ServerQuery &query = MainQuery();
    QString text;
    try {
        query.setSql(ExpandSQLMacros(windowedStatement({1, std::max(topRows, 0)})));
        SetQueryParams(query, &GetParams(), true);
        LogQueryStart(query);
        LogQueryParams(query);
        if (allowCancel) {
            LogDebug(QStringLiteral("CanCancel=True"), 0);
            ReportQueryStatus(QStringLiteral("Processing Query"), 0);
            RunQueryCancel(query, false, QStringLiteral("Cancel Query"), QStringLiteral("Running Query"));
        } else {
            query.open(GetDatabaseDM());
        }
        LogQueryTime(query);
        DataSet &rows = query.result();
        const int found = rows.isActive() ? rows.recordCount() : 0;
        const int written = topRows > 0 ? std::min(found, topRows) : found;
        text = TDatasetJSONConverter::DatasetToJSON(
                   rows, DisplayName(), fullFieldNames, !suppressNulls, GetParamAsString(QStringLiteral("includeCols")),
                   GetParamAsString(QStringLiteral("excludeCols")), &VelorFieldDefs(), topRows,
                   [this](int progress, bool force, const QString &msg) { CheckQueryCancel(progress, force, msg); })
                   .toJson();
        Log().RecordsProcessed(Name(), QLatin1StringView(".RunQueryJSON"), written);
    } catch (const std::exception &error) {
        query.close();
        LogDebug(ClassName() + QStringLiteral(".ProcessQueryJSON Error: ") + messageOf(error), 2);
        throw;
    }
    query.close();
    return text;
}

// ---------------------------------------------------------------------------
// Record-number lists

void TdmServerBaseQuery::GetRecNoList(const TVelorParamDefs *queryParams, const QString &jsonParams,
                                      RecNoArray &result, const QString &colName)
{
    result.clear();
    if (colName.trimmed().isEmpty())
        throw Exception(ClassName() + QStringLiteral(".GetRecNoList Error: Column Name Not Specified"));

    TVelorParamDefs &defs = GetParamDefs();
    if (queryParams != &defs) {
        defs.ResetValues(true);
        if (queryParams)
            copyParamValues(*queryParams, defs);
        else if (!jsonParams.isEmpty())
            TDatasetJSONConverter::JSONToParamDefs(jsonParams, defs);
    }
    // The column becomes part of the statement: checked before any SQL is built.
    BuildVelorFieldDefs();
    const TVelorFieldDef *column = SortColumnLookup::TopLevelColumn(VelorFieldDefs(), colName.trimmed());
    if (!column)
        throw Exception(ClassName() + QStringLiteral(".GetRecNoList Error: Invalid Column Name Specified, ") + colName);
    RequestParam(QStringLiteral("includeCols")).setValue(column->Name());

    CreateMainDataset();
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetRecNoList"));
    ServerQuery &query = MainQuery();
    try {
        SetSelectDistinct(true);
        const QString sql = PrepareQuery() + QStringLiteral(" order by 1");
        query.setSql(ExpandSQLMacros(sql));
        SetQueryParams(query, &GetParams(), true);
        LogQueryStart(query);
        LogQueryParams(query);
        LogDebug(QStringLiteral("CanCancel=True"), 0);
        RunQueryCancel(query, false, QStringLiteral("Cancel Query"), QStringLiteral("Running Query"));
        LogQueryTime(query);
        DataSet &rows = query.result();
        result.reserve(65535);
        if (rows.isActive() && rows.fieldCount() > 0) {
            for (rows.first(); !rows.eof(); rows.next()) {
                const Field &value = rows.field(0);
                if (!value.isNull())
                    result << value.asLargeInt();
            }
        }
        // The list operations rely on ascending unique keys, whatever order the column's type gave.
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
        result.squeeze();
    } catch (const std::exception &error) {
        query.close();
        LogDebug(ClassName() + QStringLiteral(".GetRecNoList Error: ") + messageOf(error), 2);
        throw;
    }
    query.close();
    Log().RecordsProcessed(Name(), QLatin1StringView(".GetRecNoList"), result.size());
    hold.release();
}

QString TdmServerBaseQuery::GetRecNoListJSON(const QString &jsonParams, const QString &colName)
{
    RecNoArray list;
    GetRecNoList(nullptr, jsonParams, list, colName);
    JsonArray values;
    values.reserve(size_t(list.size()));
    for (const qint64 recNo : list)
        values.emplace_back(recNo);
    JsonObject object;
    object.append(QStringLiteral("values"), JsonValue(std::move(values)));
    return object.toJson();
}

bool TdmServerBaseQuery::ApplySubQuery(TdmServerBaseQuery &subQuery, const QString &paramName, RecNoArray &list,
                                       const QString &colName)
{
    if (!ChildParamsHaveValues(paramName))
        return true;
    if (subQuery.DatabaseDM() != DatabaseDM())
        subQuery.SetDatabaseDM(DatabaseDM());
    const TVelorParamDef &group = GetParamDefs().ParamDefByName(paramName);
    RecNoArray found;
    subQuery.GetRecNoList(group.ChildDefs(), {}, found, colName);
    if (list.isEmpty())
        list = std::move(found);
    else
        IntersectRecNoLists(list, found, list);
    return !list.isEmpty();
}

// ---------------------------------------------------------------------------
// Column lists

bool TdmServerBaseQuery::IsColumnRequested(const QString &prefix)
{
    const auto startsWith = [&prefix](const QString &name) {
        return name.trimmed().startsWith(prefix, Qt::CaseInsensitive);
    };
    if (!IncludeCols().isEmpty())
        return std::any_of(IncludeCols().begin(), IncludeCols().end(), startsWith);
    if (ExcludeCols().isEmpty() || std::none_of(ExcludeCols().begin(), ExcludeCols().end(), startsWith))
        return true;
    BuildVelorFieldDefs();
    const TVelorFieldDefs &defs = VelorFieldDefs();
    for (int i = 0; i < defs.count(); ++i) {
        const QString &name = defs.at(i).Name();
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const bool excluded = std::any_of(ExcludeCols().begin(), ExcludeCols().end(), [&name](const QString &entry) {
            return entry.trimmed().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!excluded)
            return true;
    }
    return false;
}

bool TdmServerBaseQuery::AddUpperEqualsWhere(const QString &column, const QString &paramName, bool columnIsUpper)
{
    if (ParamIsNull(paramName) || GetParamAsString(paramName).isEmpty())
        return false;
    return Where().addStringCompareMode(column, paramName, false, true, columnIsUpper, 1);
}

void TdmServerBaseQuery::AddIncludeColumns(const QString &extra)
{
    QString include = IncludeCols().join(u',');
    if (include.isEmpty()) {
        BuildVelorFieldDefs();
        const TVelorFieldDefs &defs = VelorFieldDefs();
        for (int i = 0; i < defs.count(); ++i) {
            if (!(defs.at(i).Flags() & tffHidden))
                include += defs.at(i).Name() + u',';
        }
        include += extra;
    } else if (!extra.isEmpty()) {
        include += u',' + extra;
    }
    SetIncludeExcludeCols(include, ExcludeCols().join(u','));
}
