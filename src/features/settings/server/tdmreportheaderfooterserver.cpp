#include "features/settings/server/tdmreportheaderfooterserver.h"

#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "server/agencynumberquery.h"
#include "server/parameterbinder.h"

#include <QStringList>

#include <initializer_list>

namespace Cols = SettingsTables::ReportHeaderFooterCols;

namespace {

const QString HeaderFooterTable = SettingsTables::ReportHeaderFooter.tableName().toUpper();
const QString HeaderFooterKey = SettingsTables::ReportHeaderFooter.generatedKey().columnName().toUpper();

// Statements name the columns in capitals, as the database reports them.
QStringList capitalised(std::initializer_list<ColumnName> columns)
{
    QStringList names;
    for (const ColumnName &column : columns)
        names << column.toString().toUpper();
    return names;
}

// The sections, written by an update only when the row changed them.
const QStringList HeaderFooterSections =
    capitalised({Cols::Header, Cols::Footer, Cols::ReportHeader, Cols::ReportFooter});
// The other columns an update always writes, DOCTEMP_LINKNO last.
const QStringList HeaderFooterPlainColumns = capitalised(
    {Cols::Branch_LinkNo, Cols::SetupInd, Cols::LeftMargin, Cols::TopMargin, Cols::RightMargin, Cols::BottomMargin,
     Cols::IsDefault, Cols::AppType_LinkNo, Cols::HeaderPageInd, Cols::FooterPageInd, Cols::DocTemp_LinkNo});

// The columns the module reads and inserts, in the order clients see them.
const QStringList HeaderFooterColumns = capitalised(
    {Cols::HeaderFooterNo, Cols::Branch_LinkNo, Cols::SetupInd, Cols::Header, Cols::Footer, Cols::LeftMargin,
     Cols::TopMargin, Cols::RightMargin, Cols::BottomMargin, Cols::IsDefault, Cols::AppType_LinkNo, Cols::ReportHeader,
     Cols::ReportFooter, Cols::HeaderPageInd, Cols::FooterPageInd, Cols::DocTemp_LinkNo});

// The request's values travel in parameters of their own, so that the request's copy of its
// parameters by name (a null APPTYPE_LINKNO among them) cannot undo the defaults set here.
const QString AppTypeParam = QStringLiteral("QAPPTYPE");
const QString SetupParam = QStringLiteral("QSETUPIND");
const QString BranchParam = QStringLiteral("QBRANCHNO");
const QString DocTempParam = QStringLiteral("QDOCTEMPNO");

constexpr qint64 HeaderFooterAppType = 2000;
constexpr qint64 BackOfficeAppType = 1;

QString headerFooterAssignments(const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << column + QStringLiteral("=:") + column;
    return parts.join(QStringLiteral(", "));
}

} // namespace

TdmReportHeaderFooterServer::TdmReportHeaderFooterServer()
    : m_reprintQuery(CreateQuery(QStringLiteral("VQZInvReprintHeaderFooterNo"), ServerQuery::TransactionKind::ReadOnly))
{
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
    params.createParam(ftInteger, QStringLiteral("GETALLAPP"));
    params.createParam(ftLargeint, Cols::Branch_LinkNo);
    params.createParam(ftInteger, Cols::SetupInd);
    params.createParam(ftLargeint, Cols::DocTemp_LinkNo);
    params.createParam(ftLargeint, Cols::AppType_LinkNo);
}

void TdmReportHeaderFooterServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QString selectList = HeaderFooterColumns.join(QStringLiteral(", "));
    // Until a request rebuilds it: the agency-wide invoice row of this product.
    MainQuery().setSql(QStringLiteral("select ") + selectList + QStringLiteral(" from REPORTHEADERFOOTER where "
                                                                               "AGENCY_LINKNO=:AGENCY_LINKNO and "
                                                                               "APPTYPE_LINKNO=2000 and SETUPIND=0 and "
                                                                               "BRANCH_LINKNO is null and "
                                                                               "DOCTEMP_LINKNO is null"));
    QStringList values;
    for (const QString &column : HeaderFooterColumns)
        values << u':' + column;
    InsertQuery().setSql(QStringLiteral("insert into REPORTHEADERFOOTER (") + selectList
                         + QStringLiteral(", AGENCY_LINKNO) values (") + values.join(QStringLiteral(", "))
                         + QStringLiteral(", :AGENCY_LINKNO)"));
    DeleteQuery().setSql(
        QStringLiteral("delete from REPORTHEADERFOOTER where HEADERFOOTERNO=:HEADERFOOTERNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmReportHeaderFooterServer::BeforeGetRecordsHook()
{
    QString sql = QStringLiteral("select ") + HeaderFooterColumns.join(QStringLiteral(", "))
        + QStringLiteral(" from REPORTHEADERFOOTER where AGENCY_LINKNO=:AGENCY_LINKNO and APPTYPE_LINKNO=:")
        + AppTypeParam;
    const bool allOfAppType = !ParamIsNull(QStringLiteral("GETALLAPP"));
    const qint64 appType =
        ParamIsNull(Cols::AppType_LinkNo) ? HeaderFooterAppType : GetParamAsLargeInt(Cols::AppType_LinkNo);
    const auto keyOrNone = [this](const QString &name) -> qint64 {
        return ParamIsNull(name) ? -1 : GetParamAsLargeInt(name);
    };
    const qint64 branch = keyOrNone(Cols::Branch_LinkNo);
    const qint64 docTemp = keyOrNone(Cols::DocTemp_LinkNo);
    if (!allOfAppType) {
        sql += QStringLiteral(" and SETUPIND=:") + SetupParam;
        sql += branch == -1 ? QStringLiteral(" and BRANCH_LINKNO is null") : QStringLiteral(" and BRANCH_LINKNO=:") + BranchParam;
        sql += docTemp == -1 ? QStringLiteral(" and DOCTEMP_LINKNO is null")
                             : QStringLiteral(" and DOCTEMP_LINKNO=:") + DocTempParam;
    }
    sql += QStringLiteral(" order by HEADERFOOTERNO");

    ServerQuery &query = MainQuery();
    query.setSql(sql);
    query.paramByName(AppTypeParam).setAsLargeInt(appType);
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
    TdmBaseDSUpdateProvider::BeforeGetRecordsHook();
}

void TdmReportHeaderFooterServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                                         UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    if (deltaDS.dataSetField())
        return;

    switch (updateKind) {
    case UpdateKind::Insert: {
        qint64 newKey = 0;
        AssignNewKey(deltaDS, HeaderFooterKey, {}, newKey, GetGeneratorName());
        Binder().bindAllFields(InsertQuery().params(), deltaDS);
        ExecuteOneRow(InsertQuery(), updateKind);
        return;
    }
    case UpdateKind::Modify: {
        QStringList changedSections;
        for (const QString &section : HeaderFooterSections) {
            if (deltaDS.fieldByName(section).isAssigned())
                changedSections << section;
        }
        ServerQuery &query = UpdateQuery();
        query.setSql(QStringLiteral("update REPORTHEADERFOOTER set ") + headerFooterAssignments(changedSections + HeaderFooterPlainColumns)
                     + QStringLiteral(" where HEADERFOOTERNO=:HEADERFOOTERNO and AGENCY_LINKNO=:AGENCY_LINKNO"));
        BindUpdateByLoadedKey(query.params(), deltaDS, HeaderFooterKey);
        RequireRowAsLoadedBy(deltaDS, query, HeaderFooterKey);
        ExecuteOneRow(query, updateKind);
        return;
    }
    case UpdateKind::Delete:
        Binder().bindOldValues(DeleteQuery().params(), deltaDS);
        ExecuteOneRow(DeleteQuery(), updateKind);
        return;
    }
}

qint64 TdmReportHeaderFooterServer::GetVQZInvReprintHeaderFooterNo()
{
    m_reprintQuery.paramByName(Cols::AppType_LinkNo).setAsLargeInt(BackOfficeAppType);
    return ReadAgencyNumber(*this, m_reprintQuery, Name() + QStringLiteral(":GetVQZInvReprintHeaderFooterNo"));
}
