/*
 * Reads header and footer rows through a select rebuilt for each request, and writes them one row
 * at a time. AfterCreateHook sets a starting select and the fixed insert and delete;
 * BeforeGetRecordsHook then replaces the select according to the request's parameters. The update
 * text is made anew for each modified row, as it depends on what that row changed. A separate
 * read-only query, whose text the constructor sets, looks up the default reprint row.
 */
#include "features/settings/server/tdmreportheaderfooterserver.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/server/reportheaderfooterstatements.h"
#include "server/agencynumberquery.h"
#include "server/parameterbinder.h"

#include <QStringList>

#include <initializer_list>

namespace Cols = SettingsTables::ReportHeaderFooterCols;

namespace {

const QString HeaderFooterTable = SettingsTables::ReportHeaderFooter.tableName().toUpper();
const QString HeaderFooterKey = SettingsTables::ReportHeaderFooter.generatedKey().columnName().toUpper();

// The request's values travel in parameters of their own, so that the request's copy of its
// parameters by name (a null APPTYPE_LINKNO among them) cannot undo the defaults set here.
const QString AppTypeParam = QStringLiteral("QAPPTYPE");
const QString SetupParam = QStringLiteral("QSETUPIND");
const QString BranchParam = QStringLiteral("QBRANCHNO");
const QString DocTempParam = QStringLiteral("QDOCTEMPNO");

constexpr qint64 HeaderFooterAppType = 2000;
constexpr qint64 BackOfficeAppType = 1;

} // namespace

TdmReportHeaderFooterServer::TdmReportHeaderFooterServer()
    : m_reprintQuery(CreateQuery(QStringLiteral("VQZInvReprintHeaderFooterNo"), ServerQuery::TransactionKind::ReadOnly))
{
    // Sorted by key so that the lowest number comes first should several rows be marked as
    // default. The application type is bound at each call, not here.
    m_reprintQuery.setSql(QStringLiteral("select HEADERFOOTERNO from REPORTHEADERFOOTER where ISDEFAULT='Y' and "
                                         "SETUPIND=1 and APPTYPE_LINKNO=:APPTYPE_LINKNO and AGENCY_LINKNO=:AGENCY_LINKNO "
                                         "order by HEADERFOOTERNO"));
}

QString TdmReportHeaderFooterServer::GetTableName() const
{
    return HeaderFooterTable;
}

QString TdmReportHeaderFooterServer::GetPrimaryKeyFields() const
{
    return HeaderFooterKey;
}

QString TdmReportHeaderFooterServer::GetGeneratorName() const
{
    return SettingsTables::ReportHeaderFooter.generatorName();
}

void TdmReportHeaderFooterServer::CreateQueryParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateQueryParams(params);
    // Declared as an integer, but BeforeGetRecordsHook asks just whether it is null.
    params.createParam(ftInteger, QStringLiteral("GETALLAPP"));
    params.createParam(ftLargeint, Cols::Branch_LinkNo);
    params.createParam(ftInteger, Cols::SetupInd);
    params.createParam(ftLargeint, Cols::DocTemp_LinkNo);
    params.createParam(ftLargeint, Cols::AppType_LinkNo);
}

void TdmReportHeaderFooterServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QString selectList = ReportHeaderFooterStatements::Columns().join(QStringLiteral(", "));
    // Until a request rebuilds it: the agency-wide invoice row of this product.
    MainQuery().setSql(QStringLiteral("select ") + selectList + QStringLiteral(" from REPORTHEADERFOOTER where "
                                                                               "AGENCY_LINKNO=:AGENCY_LINKNO and "
                                                                               "APPTYPE_LINKNO=2000 and SETUPIND=0 and "
                                                                               "BRANCH_LINKNO is null and "
                                                                               "DOCTEMP_LINKNO is null"));
    // The update has no text here: BeforeUpdateRecordHook sets it for each modified row.
    InsertQuery().setSql(ReportHeaderFooterStatements::Insert());
    DeleteQuery().setSql(ReportHeaderFooterStatements::Delete());
}

void TdmReportHeaderFooterServer::BeforeGetRecordsHook()
{
    QString sql = QStringLiteral("select ") + ReportHeaderFooterStatements::Columns().join(QStringLiteral(", "))
        + QStringLiteral(" from REPORTHEADERFOOTER where AGENCY_LINKNO=:AGENCY_LINKNO and APPTYPE_LINKNO=:")
        + AppTypeParam;
    // Presence counts, not the value: GETALLAPP=0 also reads every row of the application type and
    // leaves the setup kind, branch and template unused.
    const bool allOfAppType = !ParamIsNull(QStringLiteral("GETALLAPP"));
    const qint64 appType =
        ParamIsNull(Cols::AppType_LinkNo) ? HeaderFooterAppType : GetParamAsLargeInt(Cols::AppType_LinkNo);
    // Folds a missing parameter and an explicit -1 into one value, -1 for "none", so the tests
    // below need to look for one case.
    const auto keyOrNone = [this](const QString &name) -> qint64 {
        return ParamIsNull(name) ? -1 : GetParamAsLargeInt(name);
    };
    const qint64 branch = keyOrNone(Cols::Branch_LinkNo);
    const qint64 docTemp = keyOrNone(Cols::DocTemp_LinkNo);
    if (!allOfAppType) {
        sql += QStringLiteral(" and SETUPIND=:") + SetupParam;
        // "None" has to become "is null", because in SQL a comparison with null matches no row.
        // With no branch and template 7 the text gains "and BRANCH_LINKNO is null and
        // DOCTEMP_LINKNO=:QDOCTEMPNO", and QBRANCHNO does not occur in it.
        sql += branch == -1 ? QStringLiteral(" and BRANCH_LINKNO is null") : QStringLiteral(" and BRANCH_LINKNO=:") + BranchParam;
        sql += docTemp == -1 ? QStringLiteral(" and DOCTEMP_LINKNO is null")
                             : QStringLiteral(" and DOCTEMP_LINKNO=:") + DocTempParam;
    }
    sql += QStringLiteral(" order by HEADERFOOTERNO");

    ServerQuery &query = MainQuery();
    // The text is set before its parameters are looked up, because they belong to the new
    // statement.
    query.setSql(sql);
    query.paramByName(AppTypeParam).setAsLargeInt(appType);
    // The conditions here mirror those that built the text. Change both together, or a parameter
    // is looked up that the statement does not name, or one it names stays unset.
    if (!allOfAppType) {
        // No kind asked for matches no row.
        Param &setup = query.paramByName(SetupParam);
        setup.setDataType(ftInteger);
        setup.setValue(ParamIsNull(Cols::SetupInd) ? -1 : GetParamAsInteger(Cols::SetupInd));
        if (branch != -1)
            query.paramByName(BranchParam).setAsLargeInt(branch);
        if (docTemp != -1)
            query.paramByName(DocTempParam).setAsLargeInt(docTemp);
    }
    // Runs last, so that whatever the base does with the main query meets the finished text and
    // not the one it replaced.
    TdmBaseDSUpdateProvider::BeforeGetRecordsHook();
}

void TdmReportHeaderFooterServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                         UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A delta nested in a parent's dataset field holds no row of this table.
    if (deltaDS.dataSetField())
        return;

    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        // The key has to be in the delta before the binding, since the insert takes its values
        // from there.
        AssignNewKey(deltaDS, HeaderFooterKey, {}, newKey, GetGeneratorName());
        Binder().bindAllFields(InsertQuery().params(), deltaDS);
        ExecuteOneRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify: {
        ServerQuery &query = UpdateQuery();
        // The order matters: the new text brings new parameters, these are bound with the key as
        // loaded, and the condition that the row is still stored as loaded is added before the
        // statement runs.
        query.setSql(ReportHeaderFooterStatements::Update(deltaDS));
        BindUpdateByLoadedKey(query.params(), deltaDS, HeaderFooterKey);
        RequireRowAsLoadedBy(deltaDS, query, HeaderFooterKey);
        ExecuteOneRow(query, updateKind);
        return;
    }
    case UpdateKind::Delete:
        // Bound from the loaded values, as a deleted row has no new ones.
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        ExecuteOneRow(DeleteQuery(), updateKind);
        return;
    }
}

qint64 TdmReportHeaderFooterServer::GetVQZInvReprintHeaderFooterNo()
{
    // Asks for application type 1, not the 2000 that record requests fall back on.
    m_reprintQuery.paramByName(Cols::AppType_LinkNo).setAsLargeInt(BackOfficeAppType);
    return ReadAgencyNumber(*this, m_reprintQuery, Name() + QStringLiteral(":GetVQZInvReprintHeaderFooterNo"));
}
