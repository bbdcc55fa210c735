/*
 * Answers a client's request for records by laying its values over the declared parameters,
 * filling a packet and closing what was read. CreateMainDataset settles where rows come from:
 * declared fields make an empty template that lends its shape to each packet, while without any
 * the main query's result supplies both fields and rows. GetRecords then drives the hooks in
 * order: parameters, start of the request, data under a connection hold, and clean-up, which also
 * runs after a failure. The remaining methods serve GetData overrides: they build select text from
 * a dataset's shape, run it on a query the module owns, and copy the rows into the packet or into
 * its nested datasets.
 */
#include "server/tdmbasedsprovider.h"

#include "platform/exception.h"

#include "data/dataset/datasetcopy.h"
#include "data/dataset/fielddefs.h"
#include "data/formattabargs.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/textroutines.h"
#include "server/sqlmacros.h"


namespace {

// Seconds after which a record request is logged as slow.
constexpr double SlowRequestSeconds = 15.0;

/// The nested structure named `name`: among `defs`' own fields first, then depth first.
const FieldDefs *findChildDefs(const FieldDefs &defs, const QString &name)
{
    const int index = defs.indexOf(name);
    if (index >= 0 && defs.at(index).type == ftDataSet)
        return defs.childDefs(index);
    // A plain field of the wanted name does not end the search; it goes on into the nested
    // structures, and fields without one are passed over because childDefs gives null.
    for (int i = 0; i < defs.count(); ++i) {
        if (const FieldDefs *child = defs.childDefs(i)) {
            if (const FieldDefs *found = findChildDefs(*child, name))
                return found;
        }
    }
    return nullptr;
}

/// Closes every nested cursor of `dataSet`, the deepest first, then `dataSet` itself.
void closeDepthFirst(DataSet &dataSet)
{
    for (DataSet *nested : dataSet.nestedDataSets())
        closeDepthFirst(*nested);
    if (dataSet.isActive())
        dataSet.close();
}

} // namespace

TdmBaseDSProvider::TdmBaseDSProvider()
{
    // The module's statement list owns this query and unbinds it with the others, so the member is
    // only a pointer.
    m_detailQuery = &CreateQuery(QStringLiteral("DetailQuery"), ServerQuery::TransactionKind::ReadOnly);
    m_mainCDSQuery.setName(QStringLiteral("MainCDSQuery"));
    m_mainCDS.setName(QStringLiteral("MainCDS"));
}

TdmBaseDSProvider::~TdmBaseDSProvider() = default;

// The creation steps are virtual and would reach only this class's versions if the constructor ran
// them. They are put off to the first use, which is why the public entry points begin with this
// call.
void TdmBaseDSProvider::EnsureCreated()
{
    if (m_created)
        return;
    // Set before the hooks run, because they may read parameters through SourceParams, which calls
    // back here; without it that would recurse without end. A failure clears it again, so the next
    // use makes a new attempt.
    m_created = true;
    try {
        CreateMainDataset();
        AfterCreateHook();
    } catch (...) {
        m_created = false;
        throw;
    }
}

void TdmBaseDSProvider::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    // Creation comes before the attachment, so CreateMainDataset and AfterCreateHook cannot count
    // on the session passed here.
    EnsureCreated();
    TdmBaseDataSnap::SetDatabaseDM(value);
}

QString TdmBaseDSProvider::GetSyncColumns()
{
    return QStringLiteral("Create_DBGuidNo,Create_RecNo1,Create_RecNo2,Create_RecNo3,SyncModDateTime");
}

// ---------------------------------------------------------------------------
// Shape and request parameters

void TdmBaseDSProvider::CreateMainDataset()
{
    TdmBaseDataSnap::CreateMainDataset();
    m_mainCDSQuery.close();
    // Definitions are declared anew, so a second call does not add columns to those of the first.
    // They take precedence; CreateFieldDefs is asked only when they are empty.
    BuildVelorFieldDefs(true);
    FieldDefs shape;
    if (VelorFieldDefs().count() > 0)
        TVelorFieldDefs::PopulateFieldDefs(VelorFieldDefs(), shape, false);
    else
        CreateFieldDefs(shape);
    // This flag steers the rest of the class: which parameter list holds the request, what GetData
    // gets as its source, and how the packet obtains its fields.
    m_sourceIsQuery = shape.isEmpty();
    if (!m_sourceIsQuery) {
        m_mainCDSQuery.setFieldDefs(shape);
        m_mainCDSQuery.createDataSet();
        m_mainCDSQuery.setLogChanges(false);
    }
}

void TdmBaseDSProvider::CreateFieldDefs(FieldDefs &fieldDefs)
{
    Q_UNUSED(fieldDefs);
}

// Runs again for each request, so the clear drops the previous values and any extra names a caller
// had sent. An override must call this before declaring its own parameters, or they are cleared
// too.
void TdmBaseDSProvider::CreateParams(Params &params)
{
    params.clear();
    params.createParam(ftString, QStringLiteral("includeCols"));
    params.createParam(ftString, QStringLiteral("excludeCols"));
    params.createParam(ftBoolean, QStringLiteral("forceRefresh"));
    params.createParam(ftBoolean, QStringLiteral("logView"));
    params.createParam(ftBoolean, QStringLiteral("suppressNulls"));
}

void TdmBaseDSProvider::CreateQueryParams(Params &params)
{
    params.clear();
    params.createParam(ftBoolean, QStringLiteral("logView"));
}

// Gives the live list of the current mode, not a copy, so changes made through the reference are
// seen by every later GetParamAs call.
Params &TdmBaseDSProvider::SourceParams()
{
    EnsureCreated();
    return m_sourceIsQuery ? m_queryParams : m_mainCDSQuery.params();
}

const Param &TdmBaseDSProvider::sourceParam(const QString &name)
{
    return SourceParams().paramByName(name);
}

QString TdmBaseDSProvider::GetParamAsString(const QString &name)
{
    return sourceParam(name).asString();
}

qint32 TdmBaseDSProvider::GetParamAsInteger(const QString &name)
{
    return sourceParam(name).asInteger();
}

qint64 TdmBaseDSProvider::GetParamAsLargeInt(const QString &name)
{
    return sourceParam(name).asLargeInt();
}

QDateTime TdmBaseDSProvider::GetParamAsDate(const QString &name)
{
    return sourceParam(name).asDateTime();
}

bool TdmBaseDSProvider::GetParamAsBoolean(const QString &name)
{
    return sourceParam(name).asBoolean();
}

double TdmBaseDSProvider::GetParamAsFloat(const QString &name)
{
    return sourceParam(name).asFloat();
}

bool TdmBaseDSProvider::ParamIsNull(const QString &name)
{
    return sourceParam(name).isNull();
}

// Uses findParam, which answers null for an unknown name, so a module can test for an optional
// parameter before reading it.
bool TdmBaseDSProvider::HasParam(const QString &name)
{
    return SourceParams().findParam(name) != nullptr;
}

QString TdmBaseDSProvider::ExpandSQLMacros(const QString &sql)
{
    // The "::" is needed because this member hides the free function of the same name. No
    // parameters are passed on, so a macro that reads a parameter value has none to draw on here.
    return ::ExpandSQLMacros(sql, GetDatabaseDM().DBType());
}

// ---------------------------------------------------------------------------
// The provider

Params TdmBaseDSProvider::GetProviderParams()
{
    EnsureCreated();
    MainDataSetProviderBeforeGetParams();
    // A copy is cleared and returned, but the step above has also redeclared the module's own
    // list, so values of an earlier request are gone after this call.
    Params declared = SourceParams();
    declared.clearValues();
    return declared;
}

void TdmBaseDSProvider::GetRecords(const Params &params, DataSet &packet)
{
    EnsureCreated();
    // The declared parameters first, so that every request knows them; the
    // caller's values (and any further names it sends) go on top.
    MainDataSetProviderBeforeGetParams();
    Params &request = SourceParams();
    for (int i = 0; i < params.count(); ++i) {
        const Param &given = params.at(i);
        Param *target = request.findParam(given.name());
        // A name that was not declared is added with the caller's type. A declared parameter keeps
        // its own type and takes over the caller's only while it is still ftUnknown.
        if (!target)
            target = &request.createParam(given.dataType(), given.name());
        else if (target->dataType() == ftUnknown)
            target->setDataType(given.dataType());
        target->setValue(given.value());
    }

    packet.close();
    // Change logging is off while rows are loaded, so they do not count as edits by the client; it
    // is turned on again before the packet is handed over.
    packet.setLogChanges(false);
    MainDataSetProviderBeforeGetRecords();
    try {
        // With a query as source the packet gets its fields later, when the result is copied in
        // fillPacketFromMainQuery.
        if (!m_sourceIsQuery) {
            packet.setFieldDefs(m_mainCDSQuery.sharedFieldDefs());
            packet.createDataSet();
        }
        MainDataSetProviderGetData(packet);
    } catch (...) {
        // Only the clean-up half of the after step runs here, without the overall time line. The
        // packet is closed so that the caller never sees a partly filled one.
        DoAfterGetRecords();
        packet.close();
        packet.setLogChanges(true);
        throw;
    }
    MainDataSetProviderAfterGetRecords();
    packet.setLogChanges(true);
    if (packet.isActive())
        packet.first();
}

void TdmBaseDSProvider::OpenMainCDS(const Params &params)
{
    GetRecords(params, m_mainCDS);
}

void TdmBaseDSProvider::MainDataSetProviderBeforeGetParams()
{
    if (m_sourceIsQuery)
        CreateQueryParams(m_queryParams);
    else
        CreateParams(m_mainCDSQuery.params());
}

void TdmBaseDSProvider::MainDataSetProviderBeforeGetRecords()
{
    DoBeforeGetRecords();
}

void TdmBaseDSProvider::DoBeforeGetRecords()
{
    // Taken before the hook, so the overall time logged at the end includes the work of an
    // override.
    fGetRecordsStartTime = QDateTime::currentDateTimeUtc();
    BeforeGetRecordsHook();
}

void TdmBaseDSProvider::BeforeGetRecordsHook()
{
    if (m_sourceIsQuery) {
        LogQueryStart(MainQuery());
        LogQueryParams(MainQuery());
    }
    // The request's own start: one clock read serves both.
    Log().SetStartTime(fGetRecordsStartTime);
    // The request's values were merged in by GetRecords before this point, so the conditions are
    // built over the current request. An override that leaves out this base version has to start
    // the clause itself.
    StartWhere(SourceParams());
}

void TdmBaseDSProvider::AfterOpenHook()
{
    if (m_sourceIsQuery)
        LogQueryTime(MainQuery());
}

void TdmBaseDSProvider::MainDataSetProviderGetData(DataSet &dataSet)
{
    const QString action = Name() + QStringLiteral(":GetData");
    // One hold covers the fill, GetData and the view entry. When something raises, the hold's
    // destructor gives the connection back.
    ConnectionHold hold(*this, action);
    try {
        // The packet is filled before GetData, so an override in query mode finds the rows already
        // there and can add to them.
        if (m_sourceIsQuery)
            fillPacketFromMainQuery(dataSet);
        GetData(dataSet, m_sourceIsQuery ? &MainQuery().result() : &m_mainCDSQuery);
        // A view is recorded only if the packet stands on a row, so GetData must not leave it at
        // the end; the load routines finish with first() for their target. The request must also
        // have logView true and recNo above 0, and the module must name a table.
        if (!m_sourceIsQuery && dataSet.isActive() && !dataSet.eof()) {
            const Param *logView = SourceParams().findParam(QStringLiteral("logView"));
            const Param *recNo = SourceParams().findParam(QStringLiteral("recNo"));
            const QString table = GetTableName();
            if (logView && !logView->isNull() && logView->asBoolean() && !table.isEmpty() && recNo
                && !recNo->isNull() && recNo->asLargeInt() > 0) {
                GetDatabaseDM().LogMsg(table.toUpper(), QStringLiteral("View"), recNo->asLargeInt(), {}, {}, {}, {});
            }
        }
    } catch (const std::exception &error) {
        LogDebug(ClassName() + QStringLiteral(".MainDataSetProviderGetData Error: ") + messageOf(error), 0);
        throw;
    }
    hold.release();
}

void TdmBaseDSProvider::fillPacketFromMainQuery(DataSet &packet)
{
    ServerQuery &query = MainQuery();
    // Passing false means that a main query without an agency parameter is neither logged nor
    // refused here.
    SetQueryParams(query, &m_queryParams, false);
    query.open(GetDatabaseDM());
    AfterOpenHook();
    CopyToClientDataset(query.result(), packet);
    packet.setLogChanges(false);
}

// The base version loads nothing and only logs the request. A module with declared fields
// overrides it to fill the packet, which is open and empty at that point.
void TdmBaseDSProvider::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    Q_UNUSED(dataSet);
    Q_UNUSED(sourceDataSet);
    LogProviderParams();
}

void TdmBaseDSProvider::MainDataSetProviderAfterGetRecords()
{
    DoAfterGetRecords();
    // Milliseconds become seconds: 15200 gives 15.20 and is marked slow, while exactly 15000 is
    // not, since the limit itself does not count.
    const double seconds = fGetRecordsStartTime.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0;
    if (LogKeeps(0)) {
        LogDebug(ClassName() + QStringLiteral(".MainDataSetProviderAfterGetRecords [Overall Time] ")
                     + (seconds > SlowRequestSeconds ? QStringLiteral("[Slow] ") : QString())
                     + QString::number(seconds, 'f', 2),
                 0);
    }
}

// Reached after success and after failure, so it cannot assume that any of the queries was opened.
void TdmBaseDSProvider::DoAfterGetRecords()
{
    // The shape stays open as the empty template; what a request read goes.
    for (DataSet *nested : m_mainCDSQuery.nestedDataSets())
        closeDepthFirst(*nested);
    MainQuery().close();
    DetailQuery().close();
}

void TdmBaseDSProvider::LogProviderParams()
{
    // Checked first so that values are not turned into text for a line the log would drop.
    if (!LogKeeps(0))
        return;
    Params &params = SourceParams();
    QStringList entries;
    for (int i = 0; i < params.count(); ++i) {
        const Param &param = params.at(i);
        // Caught for each parameter on its own, so a value that cannot be shown as text leaves an
        // error entry in the line and does not fail the request.
        try {
            if (param.isNull())
                entries << param.name() + QStringLiteral("=<NULL>");
            else
                entries << param.name() + u'=' + param.asString();
        } catch (const std::exception &error) {
            entries << QStringLiteral("[Param Error] ") + messageOf(error);
        }
    }
    if (!entries.isEmpty())
        LogDebug(QStringLiteral("MainDataSetProvider [Params] ") + entries.join(QStringLiteral(", ")), 0);
}

// ---------------------------------------------------------------------------
// Statements

void TdmBaseDSProvider::CopyQueryParams(ServerQuery &query, bool requireAgency, const Params *params)
{
    // A null list stands for the request's own parameters, not for having none.
    SetQueryParams(query, params ? params : &SourceParams(), requireAgency);
}

// Lists the columns of a shape as select text. With prefix "b." and the fields RecNo and Name,
// excluding "name", the result is "b.RecNo". For the child "Orders" without a prefix, RecNo
// becomes "RecNo Order_RecNo", the alias being the first five letters of the child's name, "_" and
// the field name.
QString TdmBaseDSProvider::GenerateChildFieldList(const FieldDefs &shape, const QString &excludeCols,
                                                  const QString &childName, const QList<FieldType> &skipTypes,
                                                  const QString &prefix)
{
    const QStringList excluded = SplitNameList((excludeCols).toUpper());
    const FieldDefs *defs = &shape;
    if (!childName.isEmpty()) {
        defs = findChildDefs(shape, childName);
        if (!defs)
            throw Exception(ClassName() + QStringLiteral(".GenerateFieldList: Child Dataset ") + childName
                            + QStringLiteral(" Not Found."));
    }
    QStringList entries;
    for (int i = 0; i < defs->count(); ++i) {
        const FieldDef &def = defs->at(i);
        // Nested datasets have no column of their own. The exclude list was upper-cased as a
        // whole, so names match whatever their case.
        if (def.type == ftDataSet || skipTypes.contains(def.type) || excluded.contains(def.name.toUpper()))
            continue;
        QString expression = prefix + def.name;
        // A declared SQL expression replaces the column name only without a prefix; once a prefix
        // is given, the plain name is always used.
        if (prefix.isEmpty()) {
            const TVelorFieldDef *declared = VelorFieldDefs().FindField(def.name, childName);
            if (declared && !declared->SQL().isEmpty())
                expression = declared->SQL();
        }
        if (!childName.isEmpty())
            expression += u' ' + childName.left(5) + u'_' + def.name;
        entries << expression;
    }
    return entries.join(u',');
}

// Puts the clauses together in SQL order. Alias "b", table Bank, key and parameter RecNo and
// byAgency end in "from Bank b Where b.RecNo=:RecNo AND b.Agency_LinkNo=:Agency_LinkNo". Macros
// are left in the text for the caller to expand.
QString TdmBaseDSProvider::BuildSelectSQL(const SelectRequest &request, const FieldDefs &shape)
{
    const QString prefix = request.alias.isEmpty() ? QString() : request.alias + u'.';
    QString columns = GenerateChildFieldList(shape, request.excludeCols, {}, {}, prefix);
    if (!request.extraCols.isEmpty())
        columns += QStringLiteral(", ") + request.extraCols;
    // The tab separates the two arguments, so neither the column expressions nor the table name
    // may contain one.
    QString sql = FormatTabArgs(QStringLiteral("select %1 from %2 "),
                                columns + u'\t' + request.tableName + u' ' + request.alias);
    if (!request.join.isEmpty()) {
        // Text that begins with "left", in any case, is taken as a complete join clause. Anything
        // else gets the word "join" put in front, so it must start with the table.
        if (request.join.left(4).compare(QLatin1String("LEFT"), Qt::CaseInsensitive) == 0)
            sql += u' ' + request.join + u' ';
        else
            sql += QStringLiteral(" join ") + request.join + u' ';
    }
    QStringList conditions;
    if (!request.keyField.isEmpty() && !request.paramName.isEmpty()) {
        // A key that already contains a dot, such as "c.RecNo", keeps its own qualifier; prefixing
        // it would give "b.c.RecNo".
        const QString column = request.keyField.contains(u'.') ? request.keyField : prefix + request.keyField;
        conditions << column + QStringLiteral("=:") + request.paramName;
    }
    // May be empty, because BuildWhereClause leaves out empty entries.
    conditions << request.extraWhere;
    if (request.byAgency)
        conditions << prefix + QStringLiteral("Agency_LinkNo=:Agency_LinkNo");
    sql += BuildWhereClause(conditions, QStringLiteral("AND"));
    if (!request.orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + request.orderBy;
    return sql;
}

void TdmBaseDSProvider::ProcessMasterQuery(ServerQuery &query, DataSet &target, const QString &sql,
                                           const QString &excludeFields, bool allowCancel, const Params *paramSource,
                                           int startRow, int endRow, int topRows, bool requireAgency)
{
    // Empty text keeps the statement the query already has. Values are copied only after this,
    // since the parameters to fill are those of the text.
    if (!sql.isEmpty())
        query.setSql(ExpandSQLMacros(sql));
    CopyQueryParams(query, requireAgency, paramSource);
    LogQueryStart(query);
    LogQueryParams(query);
    try {
        if (allowCancel) {
            RunQueryCancel(query, false, QStringLiteral("Cancel Query"), QStringLiteral("Running Query"));
        } else {
            try {
                query.open(GetDatabaseDM());
            } catch (const std::exception &error) {
                LogDebug(ClassName() + QStringLiteral(".ProcessMasterQuery Error: ") + messageOf(error), 0);
                throw;
            }
        }
        LogQueryTime(query);

        ParseStr exclude;
        exclude.Parse(excludeFields.toUpper(), u',');
        // Kept outside the callback so that the same map serves every row. A map belongs to one
        // pair of source and target.
        std::vector<int> fieldMap;
        DataSet &rows = query.result();
        ResultCopy().CopyResultRows(rows, target, {startRow, endRow, topRows}, allowCancel, [&](int) {
            CopyDatasetRecord(rows, target, &exclude, {}, false, false, {}, &fieldMap);
            return target.recordCount();
        });
        if (allowCancel)
            CheckQueryCancel(target.recordCount(), true);
    } catch (...) {
        // The query belongs to the module and will be used again, so it is closed on the failing
        // path as well as on the normal one.
        query.close();
        throw;
    }
    query.close();
    // Copying leaves the cursor at the last row added; going back lets the caller, and the view
    // check in MainDataSetProviderGetData, start from a row.
    target.first();
}

// Expects the query to have its text and its other values already: only the agency is bound here.
// There is no row window and no cancel check, so the whole result is copied.
void TdmBaseDSProvider::CopyEveryRow(ServerQuery &query, DataSet &target, const QString &fields)
{
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    try {
        query.open(GetDatabaseDM());
        LogQueryTime(query);
        DataSet &rows = query.result();
        std::vector<int> fieldMap;
        for (rows.first(); !rows.eof(); rows.next())
            CopyDatasetRecord(rows, target, nullptr, fields, true, false, {}, &fieldMap);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    target.first();
}

// Spreads child rows over the rows of `target`: each new link value moves `target` to the matching
// parent, and the rows that follow go into its nested dataset. The text is used as given, so the
// caller expands macros beforehand.
void TdmBaseDSProvider::ProcessSubQuery(ServerQuery &query, DataSet &target, const SubQueryRequest &request)
{
    if (!request.sql.isEmpty())
        query.setSql(request.sql);
    CopyQueryParams(query, true);
    LogQueryStart(query);
    LogQueryParams(query);
    try {
        if (request.allowCancel)
            RunQueryCancel(query, false, QStringLiteral("Cancel Query"), QStringLiteral("Running Query"));
        else
            query.open(GetDatabaseDM());
        LogQueryTime(query);

        // findKey searches the current index, so one on the link field is needed. An index chosen
        // by the caller is kept and must then suit a search by the link value alone.
        if (target.indexFieldNames().isEmpty() && target.indexName().isEmpty() && !request.linkField.isEmpty())
            target.setIndexFieldNames(request.linkField);
        ParseStr exclude;
        exclude.Parse(request.excludeFields.toUpper(), u',');
        // Bound to the dataset field of `target`, this shows the children of whichever row
        // `target` stands on, so moving `target` decides which parent receives a copied row.
        DataSet nested;
        if (!request.nestedFieldName.isEmpty())
            nested.setDataSetField(&target.fieldByName(request.nestedFieldName));
        std::vector<int> fieldMap;
        // A second map, because the find-or-add step writes to `target` and the row copy to
        // `nested`, whose fields differ.
        std::vector<int> findOrAddMap;

        DataSet &rows = query.result();
        bool first = true;
        bool targetFound = true;
        qint64 previousLink = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!request.linkField.isEmpty()) {
                const qint64 link = rows.fieldByName(request.linkField).asLargeInt();
                // Searches only when the link changes: 7, 7, 9 costs two searches, and unsorted
                // rows such as 7, 9, 7 still land correctly but cost three. `first` is needed
                // because previousLink starts at 0, and a first link of 0 would look unchanged.
                if (first || link != previousLink) {
                    first = false;
                    previousLink = link;
                    targetFound = true;
                    // The outer parent is positioned first, because the rows found in a `target`
                    // nested in it depend on its current row. A missing outer parent raises even
                    // with skipMissingTarget.
                    if (request.parentDataset && !request.parentKeyField.isEmpty()) {
                        const QVariant parentKey = rows.fieldByName(request.parentKeyField).value();
                        if (!request.parentDataset->locate(request.parentKeyField, {parentKey}))
                            throw Exception(QStringLiteral("ProcessSubQuery: Parent Key Not Found"));
                    }
                    if (request.useFindOrAdd) {
                        CheckAddRecord(target, rows, false, request.findOrAddFields, &exclude, {}, false,
                                       &findOrAddMap);
                    } else if (!target.findKey({link})) {
                        if (!request.skipMissingTarget)
                            throw Exception(QStringLiteral("ProcessSubQuery: TargetCDS: Key Not Found"));
                        // Stays false until the link changes, so all children of a missing parent
                        // are passed over after one search.
                        targetFound = false;
                    }
                }
            }
            if (!targetFound)
                continue;
            // Without a nested field no row is copied, and the loop only finds or adds the rows of
            // `target`. Without a link field all rows go under the row `target` already stands on.
            if (!request.nestedFieldName.isEmpty())
                CopyDatasetRecord(rows, nested, &exclude, {}, false, false, {}, &fieldMap);
            if (request.allowCancel)
                CheckQueryCancel(target.recordCount(), false);
        }
        if (request.allowCancel)
            CheckQueryCancel(target.recordCount(), true);
    } catch (...) {
        query.close();
        throw;
    }
    // `target` is not moved back to its first row here, so the caller finds it where the last link
    // left it.
    query.close();
}

void TdmBaseDSProvider::LoadDetailRows(const QString &tableName, const QString &keyField, bool requireAgency,
                                       const Params *paramSource, const QString &extraExclude,
                                       const QString &extraCols, const QString &extraWhere,
                                       const QString &excludeCols, DataSet &target, const QString &paramName)
{
    // A null key in the request means no detail rows, so the statement is not run. The test reads
    // the request's own parameters and is therefore left out when the caller passes another
    // source.
    if (!paramSource && !paramName.isEmpty() && ParamIsNull(paramName))
        return;
    SelectRequest select;
    select.tableName = tableName;
    select.keyField = keyField;
    select.paramName = paramName;
    select.excludeCols = excludeCols + u',' + extraExclude;
    select.extraCols = extraCols;
    select.extraWhere = extraWhere;
    const QString sql = BuildSelectSQL(select, target.fieldDefs());
    // The text goes in unexpanded, as ProcessMasterQuery expands it. Only excludeCols is held back
    // from the copy: a column named in extraExclude leaves the generated list but is still copied
    // when extraCols supplies it in another form.
    ProcessMasterQuery(DetailQuery(), target, sql, excludeCols, false, paramSource, 0, 0, 0, requireAgency);
}

void TdmBaseDSProvider::LoadNestedDetail(const QString &tableName, const QString &nestedFieldName,
                                         const QString &linkField, const QString &extraExclude,
                                         const QString &extraCols, const QString &extraWhere,
                                         const QString &excludeCols, DataSet &target, const QString &paramName,
                                         const QString &keyField)
{
    if (!paramName.isEmpty() && ParamIsNull(paramName))
        return;
    // The columns come from the nested structure, not from `target` itself, so the field must
    // exist there and be a dataset.
    const int index = target.fieldDefs().indexOf(nestedFieldName);
    const FieldDefs *nestedShape = index >= 0 ? target.fieldDefs().childDefs(index) : nullptr;
    if (!nestedShape)
        throw Exception(ClassName() + QStringLiteral(".GenerateFieldList: Child Dataset ") + nestedFieldName
                        + QStringLiteral(" Not Found."));
    SelectRequest select;
    select.tableName = tableName;
    select.keyField = keyField;
    select.paramName = paramName;
    select.excludeCols = excludeCols + u',' + extraExclude;
    select.extraCols = extraCols;
    select.extraWhere = extraWhere;
    // ProcessSubQuery asks for an agency parameter and reports a text without one; this condition
    // brings it in.
    select.byAgency = true;
    // Rows of one parent together, so that each parent row is found once.
    select.orderBy = linkField;
    SubQueryRequest sub;
    sub.sql = ExpandSQLMacros(BuildSelectSQL(select, *nestedShape));
    // Read from each result row, so the link field has to be among the selected columns: part of
    // the nested shape and not excluded, or supplied by extraCols.
    sub.linkField = linkField;
    sub.nestedFieldName = nestedFieldName;
    sub.excludeFields = excludeCols;
    // The parent rows may leave some out (an inner join, a filter); their children are not wanted either.
    sub.skipMissingTarget = true;
    ProcessSubQuery(DetailQuery(), target, sub);
}

void TdmBaseDSProvider::ProcessMasterDetailQuery(ServerQuery &query, DataSet &target,
                                                 const MasterDetailRequest &request)
{
    if (!request.sql.isEmpty())
        query.setSql(ExpandSQLMacros(request.sql));
    MasterDetailRequest rest = request;
    // The expanded text is already set on the query, so the copy passed on carries none that could
    // replace it with the unexpanded form.
    rest.sql.clear();
    // The request's own parameters are always used here, and the row window is reset to zeros, so
    // whatever the caller put in these members has no effect.
    rest.params = &SourceParams();
    rest.startRow = 0;
    rest.endRow = 0;
    rest.topRows = 0;
    TdmBaseDataSnap::ProcessMasterDetailQuery(query, target, rest);
}
