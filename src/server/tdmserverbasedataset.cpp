/*
 * Runs a module's main select and keeps the rows in fMainCDSQuery, which callers get as a dataset
 * or as JSON text. GetDataJSON parses the parameters and goes through RunQueryJSON into GetData;
 * InternalGetData then copies the request values and takes the rows from the agency cache or from
 * runQuery. runQuery prepares the result structure, lets BeforeGetData refuse, executes the query
 * and calls AfterGetData. The SQL builders read the conditions and column lists that ResetFilters
 * sets, so it has to run before them in each request. Structure, copy map, column lists and macro
 * expansions outlive a request, each guarded by a key that decides when it is made again.
 */
#include "server/tdmserverbasedataset.h"

#include "server/answerhook.h"

#include "data/agencysettingscache.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fielddefs.h"
#include "data/formattabargs.h"
#include "data/json/datasetjsonconverter.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <memory>


namespace {

/// Whether `dataSet` is open on a store of its own (no clone, nested cursor or pending fetch) with the
/// structure `defs`: the same definitions, or for a flat one equal ones.
bool holdsOnlyMainRows(const DataSet &dataSet, const FieldDefs &defs)
{
    // An empty definition list never matches, so a module without fields takes the rebuilding path
    // of CreateMainDataset, which then leaves the dataset closed.
    const DataSetStore *store = DataSetStore::ofTopLevel(dataSet);
    if (!store || store->owner() != &dataSet || store->cursors().size() != 1 || store->rowSource()
        || defs.isEmpty())
        return false;
    const FieldDefs &current = store->structure();
    // Nested levels are compared by identity: a record made of the module's shared definitions.
    if (&current == &defs)
        return true;
    if (defs.hasNested())
        return false;
    if (current.count() != defs.count())
        return false;
    for (int column = 0; column < defs.count(); ++column) {
        // Any difference in a compared property forces a new structure: a column of size 20 cannot
        // take over rows laid out for the same column at size 30.
        const FieldDef &a = current.at(column);
        const FieldDef &b = defs.at(column);
        if (a.type != b.type || a.size != b.size || a.required != b.required || a.moneyUnit != b.moneyUnit
            || a.name != b.name)
            return false;
    }
    return true;
}

// Request parameters that never change which rows a request returns.
bool leavesResultAlone(const QString &name)
{
    // A request that sets only timeout may therefore still be answered from the cache.
    // forceRefresh is ignored here because InternalGetData tests it separately.
    return name.compare(QLatin1String("forceRefresh"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("timeout"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("allowCancel"), Qt::CaseInsensitive) == 0;
}

// Recurses through the child groups, so one value at any depth is enough.
bool anyNestedValues(const TVelorParamDefs &defs)
{
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorParamDef &def = defs.at(i);
        if (TVelorParamDefs *child = def.ChildDefs()) {
            if (child->HasValues() || anyNestedValues(*child))
                return true;
        }
    }
    return false;
}

/// The flags of every definition, nested ones included, in order (a nested list marked by -1).
void collectFieldFlags(const TVelorFieldDefs &defs, std::vector<int> &flags)
{
    // Fields flagged 1 and 2, the second with one child flagged 4, followed by a field flagged 8,
    // give 1, 2, -1, 4, -1, 8. The markers make a field that moves between levels change the
    // sequence even when its flags stay the same.
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        flags.push_back(int(def.Flags().toInt()));
        if (const TVelorFieldDefs *child = def.ChildDefs()) {
            flags.push_back(-1);
            collectFieldFlags(*child, flags);
            flags.push_back(-1);
        }
    }
}

/// Whether `flags`, from `at` on, are those collectFieldFlags would collect from `defs`; moves `at` past them.
bool holdsFieldFlags(const TVelorFieldDefs &defs, const std::vector<int> &flags, size_t &at)
{
    for (int i = 0; i < defs.count(); ++i) {
        const TVelorFieldDef &def = defs.at(i);
        // The bound is tested before the read, and `at` moves on even when the value differs, so
        // its position means something only after a result of true.
        if (at >= flags.size() || flags[at++] != int(def.Flags().toInt()))
            return false;
        if (const TVelorFieldDefs *child = def.ChildDefs()) {
            if (at >= flags.size() || flags[at++] != -1 || !holdsFieldFlags(*child, flags, at) || at >= flags.size()
                || flags[at++] != -1)
                return false;
        }
    }
    return true;
}

bool sameFieldFlags(const TVelorFieldDefs &defs, const std::vector<int> &flags)
{
    size_t at = 0;
    // The position test catches definitions that have become fewer: they would match the start of
    // the recorded flags and leave some over.
    return holdsFieldFlags(defs, flags, at) && at == flags.size();
}

double secondsSince(const QElapsedTimer &start)
{
    return double(start.elapsed()) / 1000.0;
}

} // namespace

TdmServerBaseDataset::TdmServerBaseDataset()
    : fParamDefs(std::make_unique<TVelorParamDefs>())
{
    fMainCDSQuery.setLogChanges(false);
    fMainCDSQuery.setTrimTrailingBlanks(true);
}

TdmServerBaseDataset::~TdmServerBaseDataset() = default;

QString TdmServerBaseDataset::DisplayName() const
{
    // Cuts the first nine characters: a class name TdmServerBaseDataset gives BaseDataset. A name
    // of nine characters or fewer gives an empty string.
    return ClassName().mid(9);
}

// ---------------------------------------------------------------------------
// Parameters

void TdmServerBaseDataset::GenerateParams(bool noChildDefs)
{
    // Two flags are needed because a call with noChildDefs builds the definitions without creating
    // the parameters. A later full call then creates them, but does not run AddParamDefs again.
    if (!m_paramDefsBuilt) {
        AddParamDefs(*fParamDefs, noChildDefs);
        m_paramDefsBuilt = true;
    }
    // Declaring the parameters clears their values: only once, not on every look-up.
    if (!noChildDefs && !m_paramsCreated) {
        fParamDefs->CreateParams();
        m_paramsCreated = true;
    }
}

TVelorParamDefs &TdmServerBaseDataset::GetParamDefs()
{
    GenerateParams(false);
    return *fParamDefs;
}

Params &TdmServerBaseDataset::GetParams()
{
    return GetParamDefs().Params();
}

QString TdmServerBaseDataset::GetParamsJSON()
{
    TVelorParamDefs &defs = GetParamDefs();
    // When the converter returns nothing the caller still gets a valid empty JSON object.
    const std::optional<JsonObject> json = TDatasetJSONConverter::ParamsToJSON(defs.Params(), false, false, true, &defs);
    return json ? json->toJson() : QStringLiteral("{}");
}

// This class looks several of these up by name itself, such as forceRefresh in InternalGetData,
// logView and recNo in AfterGetData and noMetadata in RunQueryJSON, so they have to stay declared
// even where a module adds its own.
void TdmServerBaseDataset::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    Q_UNUSED(noChildDefs);
    paramDefs.AddString(QStringLiteral("includeCols"), true);
    paramDefs.AddString(QStringLiteral("excludeCols"), true);
    paramDefs.AddLargeInt(QStringLiteral("recNo"));
    paramDefs.AddBoolean(QStringLiteral("allowCancel"));
    paramDefs.AddBoolean(QStringLiteral("fullFieldNames"));
    paramDefs.AddInteger(QStringLiteral("timeout"));
    paramDefs.AddBoolean(QStringLiteral("forceRefresh"));
    paramDefs.AddBoolean(QStringLiteral("logView"));
    paramDefs.AddBoolean(QStringLiteral("noMetadata"));
    paramDefs.AddBoolean(QStringLiteral("suppressNulls"));
}

// The typed getters and ParamIsNull all come through here and see the live parameter, not a copy.
// The getters do not report null, so callers ask ParamIsNull first where an unset value must
// differ from false or zero.
Param &TdmServerBaseDataset::RequestParam(const QString &name)
{
    return GetParams().paramByName(name);
}

QString TdmServerBaseDataset::GetParamAsString(const QString &name)
{
    return RequestParam(name).asString();
}

qint32 TdmServerBaseDataset::GetParamAsInteger(const QString &name)
{
    return RequestParam(name).asInteger();
}

qint64 TdmServerBaseDataset::GetParamAsLargeInt(const QString &name)
{
    return RequestParam(name).asLargeInt();
}

QDateTime TdmServerBaseDataset::GetParamAsDate(const QString &name)
{
    return RequestParam(name).asDateTime();
}

bool TdmServerBaseDataset::GetParamAsBoolean(const QString &name)
{
    return RequestParam(name).asBoolean();
}

double TdmServerBaseDataset::GetParamAsFloat(const QString &name)
{
    return RequestParam(name).asFloat();
}

bool TdmServerBaseDataset::ParamIsNull(const QString &name)
{
    return RequestParam(name).isNull();
}

bool TdmServerBaseDataset::ChildParamsHaveValues(const QString &name) const
{
    // Being const, this cannot build the definitions and reads them as they stand. A parameter
    // without child definitions counts as having no values.
    const TVelorParamDef *def = TVelorParamDefs::FindParam(fParamDefs.get(), name);
    return def && def->ChildDefs() && def->ChildDefs()->HasValues();
}

// GetData asks this before the values are copied, so plain values are read from the caller's list
// and nested ones from the module's own definitions. A request with recNo=15 gives false, one with
// only timeout=30 can give true.
bool TdmServerBaseDataset::RequestMayUseCache(const Params *params)
{
    Params &own = GetParams();
    const Params &values = params && params != &own ? *params : own;
    for (int i = 0; i < values.count(); ++i) {
        const Param &param = values.at(i);
        if (!param.isNull() && !leavesResultAlone(param.name()))
            return false;
    }
    // Criteria of nested parameter groups filter the rows as much as plain ones do.
    return !anyNestedValues(*fParamDefs);
}

void TdmServerBaseDataset::copyRequestValues(const Params *params)
{
    Params &own = GetParams();
    // RunQueryJSON passes the module's own list; resetting it here would wipe the values just
    // parsed from the JSON.
    if (params == &own)
        return;
    // Values of the previous request go first, so that a parameter the caller leaves out does not
    // keep its old value.
    fParamDefs->ResetValues(false);
    if (!params)
        return;
    for (int i = 0; i < params->count(); ++i) {
        const Param &given = params->at(i);
        // A parameter the module does not define fails the request here, before anything runs.
        own.paramByName(given.name()).setValue(given.value());
    }
}

// ---------------------------------------------------------------------------
// Structure

void TdmServerBaseDataset::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmBaseDataSnap::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetServerDM(this);
}

void TdmServerBaseDataset::CreateMainDataset()
{
    // The reuse path below keeps the dataset open, so a sort order left by the last request has to
    // be removed explicitly.
    fMainCDSQuery.setIndexFieldNames({});
    fMainCDSQuery.clearIndexDefs();
    BuildVelorFieldDefs();
    const bool oracle = DatabaseDM() && DatabaseDM()->DBType() == TDatabaseInfo::DBTypeOracle;
    // The structure follows the module's definitions, built once: made again only when they are.
    const TVelorFieldDefs &velorDefs = VelorFieldDefs();
    // The list is recognised by its address together with its count, so one that grew from 12 to
    // 13 fields in place is noticed. The Oracle flag belongs to the key because PopulateFieldDefs
    // takes it as an argument.
    if (!m_mainDefs || m_mainDefsSource != &velorDefs || m_mainDefsSourceCount != velorDefs.count()
        || m_mainDefsOracle != oracle) {
        auto defs = std::make_unique<FieldDefs>();
        TVelorFieldDefs::PopulateFieldDefs(velorDefs, *defs, oracle);
        m_mainDefs = std::move(defs);
        m_mainDefsSource = &velorDefs;
        m_mainDefsSourceCount = velorDefs.count();
        m_mainDefsOracle = oracle;
        // The copy map holds column positions of the old structure and would put values into the
        // wrong fields of the new one.
        m_copyMap.clear();
        m_copyMapKey = {};
    }
    const FieldDefs &defs = *m_mainDefs;
    // The last result of the same structure, which no other cursor shows, is emptied rather than made anew:
    // a request then costs no structure, fields or row slots of its own.
    if (holdsOnlyMainRows(fMainCDSQuery, defs)) {
        emptyDataSet(fMainCDSQuery);
        fMainCDSQuery.setLogChanges(false);
        return;
    }
    // Without definitions the dataset is left closed; GetData, readIntoResult and AfterGetData
    // test isActive() for this reason.
    fMainCDSQuery.close();
    fMainCDSQuery.setFieldDefs(m_mainDefs);
    if (defs.count() > 0) {
        fMainCDSQuery.createDataSet();
        fMainCDSQuery.setLogChanges(false);
    }
}

qint64 TdmServerBaseDataset::DoGetNewRecNo()
{
    BuildVelorFieldDefs();
    return TdmBaseDataSnap::DoGetNewRecNo();
}

QString TdmServerBaseDataset::ExpandSQLMacros(const QString &sql)
{
    // Without a database module the text is expanded as for Interbase; GenerateColumnList uses the
    // same default for its own key.
    const int type = DatabaseDM() ? DatabaseDM()->DBType() : TDatabaseInfo::DBTypeInterbase;
    // A paged request builds the same text page after page; its expansion depends on the text and the
    // database type alone unless a macro reads a parameter's value.
    // A request expands its select and then the whole windowed statement: a few texts are kept.
    if (type != m_macroDBType || m_macroExpansions.size() > 16) {
        // An expansion is valid for one database type only. The size is tested before the insert,
        // so the map can reach 17 texts and is then emptied as a whole on the next call.
        m_macroExpansions.clear();
        m_macroDBType = type;
    }
    if (const auto known = m_macroExpansions.constFind(sql); known != m_macroExpansions.cend())
        return *known;
    QString expanded = ::ExpandSQLMacros(sql, type, &GetParams());
    // Storing a text whose macro read a parameter would give this request's value to later
    // requests with the same SQL.
    if (!SQLMacrosReadParams(sql))
        m_macroExpansions.insert(sql, expanded);
    return expanded;
}

// ---------------------------------------------------------------------------
// Requests

DataSet &TdmServerBaseDataset::GetData(const Params *params)
{
    // The steady clock: asking the local time zone twice per request costs more than a short page.
    QElapsedTimer start;
    start.start();
    const bool noCache = !RequestMayUseCache(params);
    InternalGetData(params, noCache);
    Log().RecordsProcessed(ClassName(), QLatin1StringView(".GetData"),
                        fMainCDSQuery.isActive() ? fMainCDSQuery.recordCount() : 0);
    // Taken before the hook runs, so the logged time covers the cache or query work and not the
    // hook.
    const double seconds = secondsSince(start);

    // Runs once the rows are complete, whether they came from the cache or the database, and
    // before RunQueryJSON converts them. It is not reached when the query throws.
    RunBeforeAnswerHook(*this);

    Log().OverallTime(QLatin1StringView(".GetData"), seconds);
    return fMainCDSQuery;
}

DataSet &TdmServerBaseDataset::InternalGetData(const Params *params, bool noCache)
{
    copyRequestValues(params);
    const bool forceRefresh =
        !ParamIsNull(QStringLiteral("forceRefresh")) && GetParamAsBoolean(QStringLiteral("forceRefresh"));
    // An empty cache name means the module's rows are not cached at all. This path stores nothing
    // either: a result narrowed by criteria must not take the place of the full rows that other
    // requests expect under the same name.
    if (fCachedDatasetName.isEmpty() || noCache || forceRefresh) {
        runQuery();
        return fMainCDSQuery;
    }
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    const QString tag = session.AgencyCacheTag();
    if (AgencySettingsPool().GetAgencyCachedData(fMainCDSQuery, tag, fCachedDatasetName)) {
        // A cache hit skips runQuery and with it the building of the field definitions, yet
        // RunQueryJSON hands them to the converter. They are built here if this module has none so
        // far.
        if (VelorFieldDefs().count() == 0) {
            ConnectionHold hold(*this, Name() + QStringLiteral(":GetData"));
            BuildVelorFieldDefs();
            hold.release();
        }
        fMainCDSQuery.first();
        LogDebug(ClassName()
                     + FormatTabArgs(QStringLiteral(".InternalGetData dataset refreshed from cache, %1 records."),
                                     QString::number(fMainCDSQuery.recordCount())),
                 0);
        return fMainCDSQuery;
    }
    // Rows read before a save elsewhere invalidates the entry must not be stored over it.
    const quint64 generation = AgencySettingsPool().CacheGeneration();
    runQuery();
    AgencySettingsPool().UpdateAgencyCachedData(fMainCDSQuery, tag, fCachedDatasetName, false, generation);
    fMainCDSQuery.first();
    return fMainCDSQuery;
}

void TdmServerBaseDataset::runQuery()
{
    // release() is reached only on success; when an exception leaves the method, the hold ends
    // through its destructor.
    ConnectionHold hold(*this, Name() + QStringLiteral(":GetData"));
    try {
        // The structure has to be in place before BeforeGetData and the query, which may both work
        // on the result. If BeforeGetData refuses, neither the query nor AfterGetData runs and the
        // caller gets the dataset without queried rows.
        CreateMainDataset();
        if (BeforeGetData()) {
            ExecuteMainQuery();
            AfterGetData();
        }
    } catch (const std::exception &error) {
        // The application's own exceptions carry their message as a QString; the text of others is
        // decoded from the local 8-bit encoding.
        const auto *own = dynamic_cast<const Exception *>(&error);
        LogDebug(QStringLiteral("TdmServerBaseDataset.GetData Error: ")
                     + (own ? own->message() : QString::fromLocal8Bit(error.what())),
                 2);
        // No partial result reaches the caller.
        if (fMainCDSQuery.isActive()) {
            emptyDataSet(fMainCDSQuery);
            fMainCDSQuery.close();
        }
        // A bare throw passes on the original exception with its own type, not a copy cut down to
        // std::exception.
        throw;
    }
    hold.release();
    if (fMainCDSQuery.isActive())
        fMainCDSQuery.first();
}

bool TdmServerBaseDataset::BeforeGetData()
{
    return true;
}

void TdmServerBaseDataset::AfterGetData()
{
    // A view is recorded only for a request that found something, so opening a record that does
    // not exist leaves no entry.
    if (!fMainCDSQuery.isActive() || fMainCDSQuery.isEmpty())
        return;
    if (ParamIsNull(QStringLiteral("logView")) || !GetParamAsBoolean(QStringLiteral("logView")))
        return;
    const QString table = GetTableName();
    // A missing recNo becomes 0 and is dropped by the test below, so a list request with logView
    // set records nothing.
    const qint64 recNo = ParamIsNull(QStringLiteral("recNo")) ? 0 : GetParamAsLargeInt(QStringLiteral("recNo"));
    if (table.isEmpty() || recNo <= 0)
        return;
    GetDatabaseDM().LogMsg(table.toUpper(), QStringLiteral("View"), recNo, {}, {}, {}, {});
}

bool TdmServerBaseDataset::BeforeGetDataJSON()
{
    return true;
}

void TdmServerBaseDataset::AfterGetDataJSON()
{
}

QString TdmServerBaseDataset::GetDataJSON(const QString &jsonParams)
{
    QElapsedTimer start;
    start.start();
    TVelorParamDefs &defs = GetParamDefs();
    // Cleared before parsing, since the JSON sets only the parameters it names. copyRequestValues
    // will not reset them later, because it is given the module's own list.
    defs.ResetValues(true);
    if (!jsonParams.isEmpty())
        TDatasetJSONConverter::JSONToParamDefs(jsonParams, defs);
    QString result;
    // If BeforeGetDataJSON refuses, no query runs and the answer is an empty string rather than an
    // empty JSON object.
    if (BeforeGetDataJSON()) {
        result = RunQueryJSON(false);
        AfterGetDataJSON();
    }
    Log().OverallTime(QLatin1StringView(".GetDataJSON"), secondsSince(start));
    return result;
}

QString TdmServerBaseDataset::RunQueryJSON(bool useDatasetPath)
{
    Q_UNUSED(useDatasetPath);
    QString text;
    try {
        // Unset options have different defaults: fullFieldNames counts as true, while noMetadata
        // and suppressNulls count as false. The null tests below are therefore the other way
        // round.
        const bool fullFieldNames =
            ParamIsNull(QStringLiteral("fullFieldNames")) || GetParamAsBoolean(QStringLiteral("fullFieldNames"));
        const bool noMetadata =
            !ParamIsNull(QStringLiteral("noMetadata")) && GetParamAsBoolean(QStringLiteral("noMetadata"));
        const bool suppressNulls =
            !ParamIsNull(QStringLiteral("suppressNulls")) && GetParamAsBoolean(QStringLiteral("suppressNulls"));
        const QString includeCols = GetParamAsString(QStringLiteral("includeCols"));
        const QString excludeCols = GetParamAsString(QStringLiteral("excludeCols"));
        DataSet &data = GetData(&GetParams());
        if (data.isActive()) {
            text = TDatasetJSONConverter::DatasetToJSON(data, DisplayName(), fullFieldNames, !suppressNulls,
                                                        includeCols, excludeCols, &VelorFieldDefs(), 0, {}, noMetadata)
                       .toJson();
        }
    } catch (const std::exception &error) {
        const auto *own = dynamic_cast<const Exception *>(&error);
        LogDebug(ClassName() + QStringLiteral(".RunQueryJSON Error: ")
                     + (own ? own->message() : QString::fromLocal8Bit(error.what())),
                 2);
        if (fMainCDSQuery.isActive()) {
            emptyDataSet(fMainCDSQuery);
            fMainCDSQuery.close();
        }
        throw;
    }
    // The text holds everything the caller needs, so the rows are given up at once. After this
    // call fMainCDSQuery is closed; code that wants the rows themselves has to use GetData.
    if (fMainCDSQuery.isActive()) {
        emptyDataSet(fMainCDSQuery);
        fMainCDSQuery.close();
    }
    return text;
}

// ---------------------------------------------------------------------------
// Running queries

void TdmServerBaseDataset::ClearResultFilter()
{
    // The dataset can be reused from the last request, and a filter left on it would hide rows of
    // the new result.
    if (fMainCDSQuery.isActive()) {
        fMainCDSQuery.setFiltered(false);
        fMainCDSQuery.setFilter({});
    }
}

void TdmServerBaseDataset::ResetFilters()
{
    // AfterResetFilters comes last, so that conditions or columns it adds are not wiped by the two
    // calls before it.
    ClearResultFilter();
    StartWhere(GetParams());
    SetIncludeExcludeCols(GetParamAsString(QStringLiteral("includeCols")), GetParamAsString(QStringLiteral("excludeCols")));
    AfterResetFilters();
}

void TdmServerBaseDataset::AfterResetFilters()
{
}

QString TdmServerBaseDataset::PrepareQuery()
{
    // An empty text tells ProcessQueryDataset to run the statement the main query already holds.
    ResetFilters();
    return {};
}

void TdmServerBaseDataset::ExecuteMainQuery()
{
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    const QString extraExclude = GetExcludeCols() + u',' + VelorFieldDefs().GetNonSelectFields();
    // Has to come before ProcessQueryDataset, which reads the include and exclude lists that
    // ResetFilters sets on the way.
    const QString sql = PrepareQuery();
    ProcessQueryDataset(sql, extraExclude, allowCancel);
}

void TdmServerBaseDataset::ProcessQueryDataset(const QString &sql, const QString &extraExcludeCols, bool allowCancel,
                                               bool nullsAsEmpty, int startRow, int endRow, int topRows)
{
    ServerQuery &query = MainQuery();
    if (!sql.isEmpty())
        query.setSql(ExpandSQLMacros(sql));
    SetQueryParams(query, &GetParams(), true);
    LogQueryStart(query);
    LogQueryParams(query);
    // The lists as given key the copy map; they are read only when the map is made anew.
    const QString excludeCols = ExcludeCols().join(u',');
    const QString include = IncludeCols().join(u',');

    int rowsRead = 0;
    try {
        // Rows can go straight into the result only for a plain, complete copy: with cancelling,
        // null conversion or a row window each row has to pass through the copy loop below. A
        // request for rows 1 to 50 thus always takes the longer way, as does any request that
        // readIntoResult declines.
        if (!allowCancel && !nullsAsEmpty && startRow <= 0 && endRow <= 0 && topRows <= 0
            && readIntoResult(query, excludeCols, extraExcludeCols, include, rowsRead)) {
            query.close();
            Log().RecordsProcessed(Name(), QLatin1StringView(".ProcessQueryDataset"), rowsRead);
            return;
        }
        OpenRequestQuery(query, allowCancel);
        DataSet &rows = query.result();
        if (!rows.isEmpty()) {
            LogDebug(ClassName() + QStringLiteral(".ProcessQueryDataset processing results."), 0);
            // The same statement copied with the same lists into the same structure copies column for column
            // as the last time.
            CopyMapKey mapKey{rows.fieldCount(), fMainCDSQuery.fieldCount(), excludeCols, extraExcludeCols, include,
                              query.sql()};
            // The same statement with another include list gives another key. Emptying the map is
            // what makes the first row below work it out again.
            if (!(mapKey == m_copyMapKey)) {
                m_copyMap.clear();
                m_copyMapKey = std::move(mapKey);
            }
            // A parse table is large to set up (even an empty optional one is cleared): only a copy map made
            // anew reads the exclude list.
            std::unique_ptr<ParseStr> exclude;
            if (m_copyMap.empty()) {
                exclude = std::make_unique<ParseStr>();
                exclude->Parse(excludeCols + u',' + extraExcludeCols.toUpper(), u',');
            }
            // Rows already in the result are counted in, since this call appends: 100 present and
            // 250 read reserve room for 350.
            fMainCDSQuery.reserveRecords(fMainCDSQuery.recordCount() + rows.recordCount());
            const RowWindow window{startRow, endRow, topRows};
            rowsRead = ResultCopy().CopyResultRows(rows, fMainCDSQuery, window, allowCancel, [&](int rowNo) {
                // The first row is matched column by column and fills the map; later rows follow
                // the map. `exclude` exists whenever this branch runs, because the map was then
                // empty before the loop and nothing empties it during the loop.
                if (m_copyMap.empty()) {
                    m_copiedFields.reset();
                    CopyDatasetRecord(rows, fMainCDSQuery, exclude.get(), include, false, nullsAsEmpty, {}, &m_copyMap);
                    return rowNo;
                }
                // Worked out once per map and kept for later requests. The branch above resets it,
                // so it cannot outlive the map it was made from.
                if (!m_copiedFields)
                    m_copiedFields = CopiedFields(m_copyMap, rows.fieldCount());
                CopyMappedRecord(rows, fMainCDSQuery, *m_copiedFields, false, nullsAsEmpty);
                return rowNo;
            });
        }
    } catch (...) {
        // The main query is shared by later requests and must not stay open after a failure. Rows
        // copied so far remain in the result until runQuery empties it.
        query.close();
        throw;
    }
    query.close();
    Log().RecordsProcessed(Name(), QLatin1StringView(".ProcessQueryDataset"), rowsRead);
}

bool TdmServerBaseDataset::readIntoResult(ServerQuery &query, const QString &excludeCols,
                                          const QString &extraExcludeCols, const QString &include, int &rowsRead)
{
    // Only a copy made before with the same map: the first copy works the map out from the rows it reads.
    const auto copied = [&](const FieldDefs &resultDefs) -> const std::vector<std::pair<int, int>> * {
        const CopyMapKey mapKey{resultDefs.count(), fMainCDSQuery.fieldCount(), excludeCols, extraExcludeCols,
                                include, query.sql()};
        // Both parts are needed. If the first request returns a single row, the map is made but
        // m_copiedFields is not; an identical second request takes the copy loop and creates it,
        // and only the third can read directly.
        if (m_copyMap.empty() || !m_copiedFields || !(mapKey == m_copyMapKey))
            return nullptr;
        return &*m_copiedFields;
    };
    // A false result here is no error: ProcessQueryDataset goes on to open the query in the
    // ordinary way.
    if (!fMainCDSQuery.isActive() || !query.openInto(GetDatabaseDM(), fMainCDSQuery, copied))
        return false;
    LogQueryTime(query);
    // No loop counts the rows on this path, so the number comes from the query itself.
    rowsRead = int(query.rowsAffected());
    if (rowsRead > 0)
        LogDebug(ClassName() + QStringLiteral(".ProcessQueryDataset processing results."), 0);
    return true;
}

void TdmServerBaseDataset::RunNestedQuery(const QString &sql, const QString &parentKeyFields, bool force,
                                          bool allowCancel, const QString &excludeFields,
                                          const QStringList &detailLevels)
{
    MasterDetailRequest request;
    request.sql = ExpandSQLMacros(sql);
    request.parentKeyFields = parentKeyFields;
    request.detailLevels = detailLevels;
    request.excludeFields = excludeFields;
    request.allowCancel = allowCancel;
    request.force = force;
    request.params = &GetParams();
    request.requireAgency = true;
    // Each level leaves out the fields its own definitions never select.
    request.levelExcludeFields << VelorFieldDefs().GetNonSelectFields();
    for (const QString &detail : detailLevels) {
        // A detail level is a comma list that starts with the nested field's name; only the part
        // before the first comma is looked up.
        const QString nestedName = detail.section(u',', 0, 0).trimmed();
        const TVelorFieldDef *nested = nestedName.isEmpty() ? nullptr : VelorFieldDefs().FindField(nestedName);
        // Position 0 belongs to the main level and position n to the nth detail level. An unknown
        // level still adds an empty string, or the lists after it would apply to the wrong levels.
        request.levelExcludeFields << (nested && nested->ChildDefs() ? nested->ChildDefs()->GetNonSelectFields()
                                                                      : QString());
    }
    ProcessMasterDetailQuery(MainQuery(), fMainCDSQuery, request);
}

// ---------------------------------------------------------------------------
// Building SQL

QString TdmServerBaseDataset::GenerateColumnList(const QString &childDatasetName, const TVelorFieldDefs *fieldDefs,
                                                 bool useDistinctSQL, const QString &extraExcludeCols)
{
    BuildVelorFieldDefs();
    QString exclude = ExcludeCols().join(u',');
    if (!extraExcludeCols.isEmpty())
        exclude += u',' + extraExcludeCols;
    const TVelorFieldDefs &defs = fieldDefs ? *fieldDefs : VelorFieldDefs();
    const QString include = IncludeCols().join(u',');
    // The list depends on the definitions (whose flags a module may switch per request), the column lists
    // and the database type, and on parameter values only through one macro: a request of the same shape
    // reuses the list made before.
    const bool ownDefs = &defs == &VelorFieldDefs();
    // Only the module's own definitions are cached: the key below does not name its source, so a
    // list made from a caller's definitions could be mistaken for one of the module's.
    if (ownDefs) {
        const int dbType = DatabaseDM() ? DatabaseDM()->DBType() : TDatabaseInfo::DBTypeInterbase;
        // A load asks for a list per level: the flags are compared only when some definitions changed.
        const quint64 shape = TVelorFieldDefs::ShapeChanges();
        // A changed counter alone does not empty the lists, since it may come from other
        // definitions; the flags decide. The lists are also dropped as a whole once there are more
        // than 64.
        if (m_columnListsSource != &defs || m_columnListsDBType != dbType || m_columnLists.size() > 64
            || (m_columnListsShape != shape && !sameFieldFlags(defs, m_columnListsFlags))) {
            std::vector<int> flags;
            collectFieldFlags(defs, flags);
            m_columnLists.clear();
            m_columnListsSource = &defs;
            m_columnListsFlags = std::move(flags);
            m_columnListsDBType = dbType;
        }
        // Recorded even when the flags turned out equal, so the next call with the same counter
        // skips the comparison.
        m_columnListsShape = shape;
    }
    // The separators keep neighbouring parts apart: include A with exclude B,C differs from
    // include A,B with exclude C. The last character is always the distinct flag.
    const QString key = childDatasetName + u'\x1f' + include + u'\x1f' + exclude + (useDistinctSQL ? u'1' : u'0');
    if (const auto known = m_columnLists.constFind(key); ownDefs && known != m_columnLists.cend())
        return *known;
    const QString raw =
        TVelorFieldDefs::GenerateFieldList(defs, childDatasetName, true, {}, include, exclude, {}, useDistinctSQL);
    // Checked before anything is stored, so an empty list never enters the cache.
    if (raw.isEmpty())
        throwNoColumnSelected(childDatasetName.isEmpty() ? DisplayName() : childDatasetName);
    const QString list = ExpandSQLMacros(raw);
    // The raw text is tested, because after expansion a macro that read a parameter can no longer
    // be recognised.
    if (ownDefs && !SQLMacrosReadParams(raw))
        m_columnLists.insert(key, list);
    return list;
}

void TdmServerBaseDataset::throwNoColumnSelected(const QString &levelName) const
{
    // Said before any statement is made: "select  from" would only come back as the engine's own text.
    if (!IncludeCols().isEmpty())
        throw Exception(QStringLiteral("The specified Include Columns name no column of %1 that can be read: %2")
                            .arg(levelName, IncludeCols().join(u',')));
    throw Exception(QStringLiteral("The specified Exclude Columns leave no column of %1 to read.").arg(levelName));
}

QString TdmServerBaseDataset::GenerateColumnListRaw(const QString &childDatasetName, const TVelorFieldDefs *fieldDefs,
                                                    const QString &includeCols, const QString &excludeCols,
                                                    bool useDistinctSQL)
{
    // Takes just the lists it is given: the request's own include and exclude columns are not
    // applied, macros stay unexpanded and an empty result is returned without an exception.
    return TVelorFieldDefs::GenerateFieldList(fieldDefs ? *fieldDefs : VelorFieldDefs(), childDatasetName, true, {},
                                              includeCols, excludeCols, {}, useDistinctSQL);
}

QString TdmServerBaseDataset::BuildSelectSQL(const QString &fromClause, const QStringList *whereList,
                                             bool useDistinctSQL)
{
    BuildVelorFieldDefs();
    QString from = fromClause;
    if (from.isEmpty()) {
        from = GetTableName();
        if (!GetTableAlias().isEmpty())
            from += u' ' + GetTableAlias();
    }
    // A given whereList replaces the request's conditions and is not added to them.
    const QString where = BuildWhereClause(whereList ? *whereList : Where().conditions(), QStringLiteral("AND"));
    // Values are matched to %1 to %4 by their place between tabs, so an empty DISTINCT or where
    // part still needs its tab.
    const QString values = (fSelectDistinct ? QStringLiteral("DISTINCT") : QString()) + u'\t'
        + GenerateColumnList({}, nullptr, useDistinctSQL) + u'\t' + from + u'\t' + where;
    const QString sql = ExpandSQLMacros(FormatTabArgs(QStringLiteral("Select %1 %2 from %3 %4"), values));
    // A distinct select clears the remembered text, so that an older plain one is not taken for
    // the latest statement. This must happen before the flag is reset below.
    m_lastPlainSelect = fSelectDistinct ? QString() : sql;
    m_lastPlainSelectHasWhere = !where.trimmed().isEmpty();
    // The flag holds for one statement; a module has to set it again before each distinct select.
    fSelectDistinct = false;
    return sql;
}

QString TdmServerBaseDataset::BuildRecordSQL()
{
    const QString alias = GetTableAlias();
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    QStringList where;
    // With a RecNo the key alone picks the record and the request's other conditions are ignored.
    // The agency condition is added in both cases, so a number that belongs to another agency
    // finds nothing.
    if (ParamIsNull(QStringLiteral("RecNo"))) {
        where << JoinConditions(Where().conditions(), QStringLiteral("AND"));
    } else {
        // Only the first field of a combined key is compared. With alias o and key RecNo the
        // condition is o.RecNo=:RecNo, without an alias RecNo=:RecNo.
        const QString key = GetPrimaryKeyFields().section(u',', 0, 0).trimmed();
        where << prefix + key + QStringLiteral("=:RecNo");
    }
    where << prefix + QStringLiteral("Agency_LinkNo=:Agency_LinkNo");
    return FormatTabArgs(QStringLiteral("select %1 from %2 %3 %4"),
                         GenerateColumnList() + u'\t' + GetTableName() + u'\t' + alias + u'\t'
                             + BuildWhereClause(where, QStringLiteral("AND")));
}

void TdmServerBaseDataset::LoadRecordByKey()
{
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    // The conditions and column lists are used as they stand; ResetFilters is not called here and
    // has to have run for this request. The empty last argument means no detail levels.
    RunNestedQuery(BuildRecordSQL(), GetPrimaryKeyFields(), false, allowCancel,
                   VelorFieldDefs().GetNonSelectFields() + u',' + ExcludeCols().join(u','), {});
}

void TdmServerBaseDataset::BuildRecordJoinSQL(const QString &childName, const QString &keyColumn, bool useRecNo,
                                              const QString &extraJoinCondition, const QString &extraWhere,
                                              const QString &linkColumn)
{
    const TVelorFieldDef *nested = VelorFieldDefs().FindField(childName);
    if (!nested || !nested->ChildDefs())
        throw Exception(QStringLiteral("Nested Field Def Not Found: ") + childName);
    const TVelorFieldDefs &child = *nested->ChildDefs();
    const QString alias = GetTableAlias();
    QString where;
    // An alias is required on this path, since the conditions and the join name the main table by
    // it without testing for an empty one.
    if (useRecNo && !ParamIsNull(QStringLiteral("RecNo")))
        where = BuildWhereClause({alias + u'.' + keyColumn + QStringLiteral("=:RecNo"),
                                  alias + QStringLiteral(".Agency_LinkNo=:Agency_LinkNo")},
                                 QStringLiteral("AND"));
    else
        where = BuildWhereClause(Where().conditions(), QStringLiteral("AND"));
    // The extra condition opens the clause with Where if there is none yet, and otherwise joins it
    // with and.
    if (!extraWhere.isEmpty())
        where += (where.isEmpty() ? QStringLiteral("Where ") : QStringLiteral(" and ")) + extraWhere;
    const QString link = linkColumn.isEmpty() ? keyColumn : linkColumn;
    // With table Orders o, child Lines l, keyColumn RecNo and linkColumn OrderNo this reads from
    // Orders o left join Lines l on l.OrderNo=o.RecNo. The left join keeps main rows without
    // children, and extraJoinCondition sits in the on part so that it narrows the children without
    // dropping their parent. The empty third value keeps the later numbers in place.
    const QString sql = FormatTabArgs(
        QStringLiteral("select %8, %9 from %2 %1 left join %5 %4 on %4.%7=%1.%6 %10 %11"),
        alias + u'\t' + GetTableName() + u'\t' + QString() + u'\t' + child.TableAlias() + u'\t' + child.TableName()
            + u'\t' + keyColumn + u'\t' + link + u'\t' + GenerateColumnList() + u'\t'
            + GenerateColumnList(childName) + u'\t'
            + (extraJoinCondition.isEmpty() ? QString() : QStringLiteral(" and ") + extraJoinCondition) + u'\t'
            + where);
    const bool allowCancel =
        !ParamIsNull(QStringLiteral("allowCancel")) && GetParamAsBoolean(QStringLiteral("allowCancel"));
    // The joined rows repeat the main record once per child; keyColumn tells which rows belong to
    // the same parent, and childName is the level that receives the rest.
    RunNestedQuery(sql, keyColumn, false, allowCancel,
                   VelorFieldDefs().GetNonSelectFields() + u',' + VelorFieldDefs().GetHiddenFields() + u','
                       + child.GetNonSelectFields() + u',' + child.GetHiddenFields(),
                   {childName});
}

void TdmServerBaseDataset::AddBranchRestriction(const QString &column)
{
    TBaseDatabaseDataModule &session = GetDatabaseDM();
    QString branches;
    bool restricted = false;
    // For this application type only a star means every branch; an empty list still counts as
    // restricted and ends in the condition that matches nothing.
    if (session.AppType() == 1) {
        const QString allowed = session.VQZUserPermissions().AllowBranchList();
        restricted = allowed != QLatin1String("*");
        branches = allowed;
    } else if (session.AppType() != LoginProgram::BackOffice && session.KSUserPermissions().UseBranchRestrictions()) {
        restricted = true;
        branches = session.KSUserPermissions().AllowedBranchesCommaText();
    }
    if (!restricted)
        return;
    int count = 0;
    QString list;
    // The branch numbers are bound like every other value; a restricted user without branches sees none.
    NormalizeValueList(branches, count, list, Where().values(), QStringLiteral("Branch"));
    // A count of 0 must still add a condition: leaving it out would lift the restriction, and an
    // empty In list is not valid SQL in general. 1=0 is false for each row.
    Where().add(count > 0 ? column + QStringLiteral(" In ") + list : QStringLiteral("1=0"));
}

// Walks both lists once, side by side, so both must be sorted in ascending order; with unsorted
// input some numbers would be missed. The result tells whether any number is left.
bool TdmServerBaseDataset::SubtractRecNos(QList<qint64> &recNos, const QList<qint64> &remove)
{
    if (recNos.isEmpty() || remove.isEmpty())
        return !recNos.isEmpty();
    QList<qint64> kept;
    kept.reserve(recNos.size());
    qsizetype j = 0;
    for (const qint64 key : recNos) {
        while (j < remove.size() && remove.at(j) < key)
            ++j;
        // `j` stays on the match so that a repeated number is dropped too: 2, 4, 4, 7 without 4, 5
        // leaves 2, 7.
        if (j < remove.size() && remove.at(j) == key)
            continue;
        kept << key;
    }
    recNos = kept;
    return !recNos.isEmpty();
}
