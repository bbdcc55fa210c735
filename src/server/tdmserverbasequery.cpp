#include "server/tdmserverbasequery.h"

#include "platform/exception.h"

#include "server/answerhook.h"

#include "data/formattabargs.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonvalue.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"

#include <algorithm>
#include <limits>

namespace {

/// The top-level, non-nested field definition named `name` (ignoring case).
const TVelorFieldDef *findColumn(const TVelorFieldDefs &defs, const QString &name)
{
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        if (!def.ChildDefs() && def.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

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

QString joinNumbers(const RecNoArray &list, qsizetype from, qsizetype count)
{
    QString text;
    text.reserve(int(count) * 8);
    for (qsizetype i = from; i < from + count; ++i) {
        if (i > from)
            text += u',';
        text += QString::number(list.at(i));
    }
    return text;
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
    // The sort text reaches the ORDER BY clause: only names of the module's own columns may pass.
    BuildVelorFieldDefs();
    QStringList columns;
    QStringList invalid;
    for (const QString &name : SplitNameList(GetParamAsString(QStringLiteral("SortBy")))) {
        if (const TVelorFieldDef *def = findColumn(VelorFieldDefs(), name))
            columns << def->Name();
        else
            invalid << name;
    }
    if (!invalid.isEmpty())
        throw Exception(QStringLiteral("One or more specified Sort Columns are invalid: ") + invalid.join(u','));
    return columns;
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
    QList<const TVelorFieldDef *> fields;
    for (const QString &name : sortColumns()) {
        const TVelorFieldDef *def = findColumn(VelorFieldDefs(), name);
        // A column filled after the query, one not in the statement, or a large object has no value the
        // database can order by.
        if (!def || !isSelected(*def) || isBlobType(def->DataType()))
            return {};
        if (!fields.contains(def))
            fields << def;
    }
    if (fields.isEmpty())
        return fields;
    for (const QString &key : SplitNameList(GetPrimaryKeyFields())) {
        const TVelorFieldDef *def = findColumn(VelorFieldDefs(), key);
        if (def && isSelected(*def) && !fields.contains(def))
            fields << def;
    }
    return fields;
}

QString TdmServerBaseQuery::GetOrderByClause()
{
    QStringList columns;
    // Output names of the field definitions only, never text of the request; unquoted aliases are upper case.
    for (const TVelorFieldDef *def : sqlSortFields())
        columns << u'"' + def->Name().toUpper() + u'"';
    if (columns.isEmpty())
        return {};
    return QStringLiteral("\r\nOrder By ") + columns.join(u',');
}

QStringList TdmServerBaseQuery::SortExpressions()
{
    QStringList expressions;
    for (const TVelorFieldDef *def : sqlSortFields()) {
        if (!def->SQL().isEmpty()) {
            expressions << def->SQL();
            continue;
        }
        // A plain column, as the column list names it.
        const QString column = def->DBFieldName().isEmpty() ? def->Name() : def->DBFieldName();
        const QString alias = def->TableAlias().isEmpty() ? VelorFieldDefs().TableAlias() : def->TableAlias();
        expressions << (alias.isEmpty() ? column : alias + u'.' + column);
    }
    return expressions;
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
    ProcessQueryDataset(windowedStatement({std::max(startRow, 1), last}), extraExclude, allowCancel);
}

QString TdmServerBaseQuery::windowedStatement(const RowWindow &window)
{
    // The window is known to PrepareQuery only while it builds this statement.
    struct Reset
    {
        RowWindow &window;
        ~Reset() { window = {}; }
    } reset{m_window};
    m_window = window;
    m_windowInStatement = false;
    const QString sql = PrepareQuery();
    return orderedWindow(sql, GetOrderByClause(), m_windowInStatement ? QString() : RowsClause(window));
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
        LogDebug(Name()
                     + FormatTabArgs(QStringLiteral(".RunQueryJSON processing completed, %1 records processed."),
                                     QString::number(written)),
                 0);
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
    const TVelorFieldDef *column = findColumn(VelorFieldDefs(), colName.trimmed());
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
    LogDebug(Name()
                 + FormatTabArgs(QStringLiteral(".GetRecNoList processing completed, %1 records processed."),
                                 QString::number(result.size())),
             0);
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

void TdmServerBaseQuery::IntersectRecNoLists(const RecNoArray &a, const RecNoArray &b, RecNoArray &result)
{
    RecNoArray both;
    both.reserve(std::min(a.size(), b.size()));
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i) == b.at(j)) {
            both << a.at(i);
            ++i;
            ++j;
        } else if (a.at(i) < b.at(j)) {
            ++i;
        } else {
            ++j;
        }
    }
    result = std::move(both);
}

bool TdmServerBaseQuery::AddInRecNoWhere(const RecNoArray &list, const QString &column, int &index)
{
    if (index < 0 || index >= list.size())
        return false;
    const qsizetype count = std::min<qsizetype>(MaxInListCount, list.size() - index);
    // The numbers are 64-bit integers already: their decimal text cannot carry anything but digits.
    Where().add(column + QStringLiteral(" in (") + joinNumbers(list, index, count) + u')');
    index += int(count);
    return true;
}

bool TdmServerBaseQuery::AddNotInRecNoWhere(const RecNoArray &list, const QString &column)
{
    if (list.isEmpty() || list.size() > MaxInListCount)
        return false;
    Where().add(column + QStringLiteral(" not in (") + joinNumbers(list, 0, list.size()) + u')');
    return true;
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
