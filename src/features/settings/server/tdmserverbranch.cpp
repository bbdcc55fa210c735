#include "features/settings/server/tdmserverbranch.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/columntable.h"

#include <QStringList>

namespace {

// The BRANCH part of the combined record, in record order; BranchNo first.
constexpr ColumnSpec BranchColumns[] = {
    {"BranchNo", ftLargeint, 0},
    {"Address", ftString, 50},
    {"CityStZip", ftString, 50},
    {"ARCNo", ftLargeint, 0},
    {"PseudoCity", ftString, 5},
    {"GLBranch_LinkNo", ftLargeint, 0},
    {"Bank_LinkNo", ftLargeint, 0},
    {"BankCCMerchant_LinkNo", ftLargeint, 0},
    {"BankEFT_LinkNo", ftLargeint, 0},
    {"SalesInvoiceNextNo", ftLargeint, 0},
    {"RefundInvoiceNextNo", ftLargeint, 0},
    {"AdjustmentInvoiceNextNo", ftLargeint, 0},
    {"VoucherInvoiceNextNo", ftLargeint, 0},
    {"SpoiledInvoiceNextNo", ftLargeint, 0},
    {"KSPInvoiceNextNo", ftLargeint, 0},
    {"KSPRefundInvoiceNextNo", ftLargeint, 0},
    {"TicketNo", ftString, 10},
    {"Name", ftString, 40},
    {"BranchID", ftString, 12},
    {"Phone", ftString, 40},
    {"Fax", ftString, 40},
    {"Email", ftString, 40},
    {"WebSite", ftString, 128},
    {"MailmergeID", ftString, 255},
    {"BranchCode", ftString, 12},
    {"Misc1", ftString, 20},
    {"Misc2", ftString, 20},
    {"SalesInvoiceMaxNo", ftLargeint, 0},
    {"DefaultPrintInvOnly", ftString, FlagSize},
    {"DefaultItinInvTextFormat", ftString, FlagSize},
    {"DefaultInvIncldSum", ftString, FlagSize},
    {"DefaultInvPrevBefPrint", ftString, FlagSize},
    {"DefaultInvPrintSPGraphics", ftString, FlagSize},
    {"GSTRate", ftFloat, 0},
    {"QSTRate", ftFloat, 0},
    {"IsActive", ftString, FlagSize},
    {"SortNo", ftLargeint, 0},
};

// The ITININVDEFAULTS part, in record order.
constexpr ColumnSpec DefaultsColumns[] = {
    {"INVUSEGLOBALHEADER", ftString, FlagSize},
    {"INVUSEGLOBALREMARKS", ftString, FlagSize},
    {"INVUSEGLOBALSETTINGS", ftString, FlagSize},
    {"INVPRINTINVONLY", ftString, FlagSize},
    {"INVINCLUDESUMM", ftString, FlagSize},
    {"INVPREVBEFOREPRINT", ftString, FlagSize},
    {"INVPRINTGRAPHICS", ftString, FlagSize},
    {"INVHIDEVENNAME", ftString, FlagSize},
    {"INVHIDERESTOTALS", ftString, FlagSize},
    {"INVPRINTSFASLINE", ftString, FlagSize},
    {"INVSERVICEFEELABEL", ftString, 25},
    {"INVPRINTAIRASLINE", ftString, FlagSize},
    {"INVPRINTHOTELASLINE", ftString, FlagSize},
    {"INVPRINTCARASLINE", ftString, FlagSize},
    {"INVPRINTCRUISEASLINE", ftString, FlagSize},
    {"INVPRINTINSASLINE", ftString, FlagSize},
    {"INVPRINTMISCASLINE", ftString, FlagSize},
    {"INVPRINTRAILASLINE", ftString, FlagSize},
    {"INVPRINTTOURASLINE", ftString, FlagSize},
    {"INVPRINTTRANSASLINE", ftString, FlagSize},
    {"ITINUSEGLOBALHEADER", ftString, FlagSize},
    {"ITINUSEGLOBALREMARKS", ftString, FlagSize},
    {"ITINUSEGLOBALSETTINGS", ftString, FlagSize},
    {"ITINFORMAT", ftInteger, 0},
    {"ITININCREMARKS", ftString, FlagSize},
    {"ITINPRINTGRAPHICS", ftString, FlagSize},
    {"ITINHIDEVENNAME", ftString, FlagSize},
    {"ITINHIDERESTOTALS", ftString, FlagSize},
    {"ITINPRINTSFASLINE", ftString, FlagSize},
    {"ITINSERVICEFEELABEL", ftString, 25},
    {"ITINPRINTAIRASLINE", ftString, FlagSize},
    {"ITINPRINTHOTELASLINE", ftString, FlagSize},
    {"ITINPRINTCARASLINE", ftString, FlagSize},
    {"ITINPRINTCRUISEASLINE", ftString, FlagSize},
    {"ITINPRINTINSASLINE", ftString, FlagSize},
    {"ITINPRINTMISCASLINE", ftString, FlagSize},
    {"ITINPRINTRAILASLINE", ftString, FlagSize},
    {"ITINPRINTTOURASLINE", ftString, FlagSize},
    {"ITINPRINTTRANSASLINE", ftString, FlagSize},
    {"TRIPSTMTUSEGLOBALHEADER", ftString, FlagSize},
    {"TRIPSTMTUSEGLOBALREMARKS", ftString, FlagSize},
    {"TRIPSTMTUSEGLOBALSETTINGS", ftString, FlagSize},
    {"TRIPSTMTINCUNAPPBAL", ftString, FlagSize},
    {"TRIPSTMTINCUNAPPVOUCH", ftString, FlagSize},
    {"TRIPSTMTINCSPDETAILS", ftString, FlagSize},
    {"TRIPSTMTINCREMARKS", ftString, FlagSize},
    {"RCPTUSEGLOBALHEADER", ftString, FlagSize},
    {"RCPTUSEGLOBALREMARKS", ftString, FlagSize},
    {"RCPTUSEGLOBALSETTINGS", ftString, FlagSize},
    {"RCPTINCREMINVOUCH", ftString, FlagSize},
    {"RCPTINCREMINPAYMENT", ftString, FlagSize},
    {"TRIPPROPUSEGLOBALHEADER", ftString, FlagSize},
    {"TRIPPROPUSEGLOBALREMARKS", ftString, FlagSize},
    {"TRIPPROPUSEGLOBALSETTINGS", ftString, FlagSize},
    {"TRIPPROPFORMAT", ftInteger, 0},
    {"TRIPPROPREMARKS", ftString, FlagSize},
    {"INVLANGUAGE", ftInteger, 0},
    {"INVSHOWAGENCYCURR", ftString, FlagSize},
    {"INVSHOWVENDORCURR", ftString, FlagSize},
    {"INVSHOWCLIENTCURR", ftString, FlagSize},
    {"DISPLAYINVZEROBAL", ftString, FlagSize},
};

const QString BranchNo = QStringLiteral("BranchNo");
const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");

// Whether the agency's invoices, res cards, payments or profiles name the branch.
const QString LinkedRecordsSQL = QStringLiteral(
    "(select 1 from %GenericTableName% where "
    "exists (select 1 from Invoice I where I.Branch_LinkNo=B.BranchNo and I.Agency_LinkNo=B.Agency_LinkNo) or "
    "exists (select 1 from Rescard R where R.Branch_LinkNo=B.BranchNo and R.Agency_LinkNo=B.Agency_LinkNo) or "
    "exists (select 1 from Payment P where P.Branch_LinkNo=B.BranchNo and P.Agency_LinkNo=B.Agency_LinkNo) or "
    "exists (select 1 from Profile PR where PR.Branch_LinkNo=B.BranchNo and PR.Agency_LinkNo=B.Agency_LinkNo)) "
    "LinkedRecordsExist");

} // namespace

TdmServerBranch::TdmServerBranch()
    : m_insertBranch(CreateWriteQuery(QStringLiteral("InsertBranch")))
    , m_insertDefaults(CreateWriteQuery(QStringLiteral("InsertItinInvDefaults")))
    , m_updateBranch(CreateWriteQuery(QStringLiteral("UpdateBranch")))
    , m_updateDefaults(CreateWriteQuery(QStringLiteral("UpdateItinInvDefaults")))
    , m_deleteBranch(CreateWriteQuery(QStringLiteral("DeleteBranch")))
    , m_deleteDefaults(CreateWriteQuery(QStringLiteral("DeleteItinInvDefaults")))
{
}

TdmServerBranch::~TdmServerBranch() = default;

void TdmServerBranch::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addColumns(fieldDefs, BranchColumns);
    addColumns(fieldDefs, DefaultsColumns);
    fieldDefs.add(QStringLiteral("LinkedRecordsExist"), ftInteger);
}

void TdmServerBranch::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QStringList branch = columnNames(BranchColumns);
    const QStringList branchData = columnNames(BranchColumns, 1);
    const QStringList defaults = columnNames(DefaultsColumns);
    m_insertBranch.setSql(QStringLiteral("insert into Branch (AGENCY_LINKNO, %1) values (:AGENCY_LINKNO, %2)")
                              .arg(branch.join(QStringLiteral(", ")), prefixedList(branch, QStringLiteral(":"))));
    m_insertDefaults.setSql(
        QStringLiteral("insert into ItinInvDefaults (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, %1) values "
                       "(gen_id(ITININVDEFNO_GEN, 1), :BranchNo, :AGENCY_LINKNO, %2)")
            .arg(defaults.join(QStringLiteral(", ")), prefixedList(defaults, QStringLiteral(":"))));
    m_updateBranch.setSql(
        QStringLiteral("update Branch set %1 where BranchNo=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignmentList(branchData)));
    m_updateDefaults.setSql(
        QStringLiteral("update ItinInvDefaults set %1 where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignmentList(defaults)));
    m_deleteBranch.setSql(QStringLiteral("delete from Branch where BranchNo=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_deleteDefaults.setSql(
        QStringLiteral("delete from ItinInvDefaults where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmServerBranch::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    if (!ParamIsNull(QStringLiteral("RecNo")))
        Where().add(QStringLiteral("B.BranchNo=:RecNo"));
    Where().add(QStringLiteral("B.Agency_LinkNo=:AgencyNo"));
    // An inner join: a branch without its print defaults is not listed.
    const QString sql = QStringLiteral("select %1, %2, %3 from Branch B join ItinInvDefaults II on "
                                       "II.Branch_LinkNo=B.BranchNo and II.Agency_LinkNo=B.Agency_LinkNo Where %4")
                            .arg(prefixedList(columnNames(BranchColumns), QStringLiteral("B.")),
                                 prefixedList(columnNames(DefaultsColumns), QStringLiteral("II.")), LinkedRecordsSQL,
                                 Where().conditions().join(QStringLiteral(" AND ")));
    ProcessMasterQuery(DetailQuery(), dataSet, sql, {}, false);
}

void TdmServerBranch::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied,
                                             UpdateKind updateKind)
{
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    switch (updateKind) {
    case UpdateKind::Insert:
        insertBranch(deltaDS);
        break;
    case UpdateKind::Modify:
        updateBranch(deltaDS);
        break;
    case UpdateKind::Delete:
        deleteBranch(deltaDS);
        break;
    }
}

qint64 TdmServerBranch::executeLogged(ServerQuery &query)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    return query.rowsAffected();
}

void TdmServerBranch::insertBranch(DataSet &delta)
{
    for (ServerQuery *query : {&m_insertBranch, &m_insertDefaults}) {
        Params &params = query->params();
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
                ParameterBinder::bindField(delta.fieldByName(param.name()), param, fvtValue);
        }
        Binder().bindAgency(query->params());
        if (executeLogged(*query) != 1)
            throw Exception(QStringLiteral("Error Inserting Branch"));
    }
}

void TdmServerBranch::updateBranch(DataSet &delta)
{
    // BranchNo is never written, so the rows are found by the number as loaded: a changed number in
    // the delta must not redirect the update to another branch of the agency.
    for (ServerQuery *query : {&m_updateBranch, &m_updateDefaults}) {
        Binder().bindDeltaExcept(query->params(), delta, BranchNo);
        ParameterBinder::bindField(delta.fieldByName(BranchNo), query->paramByName(BranchNo), fvtOldValue);
        if (executeLogged(*query) != 1)
            throw Exception(QStringLiteral("Error Updating Branch"));
    }
}

void TdmServerBranch::deleteBranch(DataSet &delta)
{
    ParameterBinder::bindField(delta.fieldByName(BranchNo), m_deleteBranch.paramByName(BranchNo), fvtOldValue);
    Binder().bindAgency(m_deleteBranch.params());
    if (executeLogged(m_deleteBranch) != 1)
        throw Exception(QStringLiteral("Error Deleting Branch"));
    // Usually gone with its branch already; a missing row is no error.
    ParameterBinder::bindField(delta.fieldByName(BranchNo), m_deleteDefaults.paramByName(BranchNo), fvtOldValue);
    Binder().bindAgency(m_deleteDefaults.params());
    executeLogged(m_deleteDefaults);
}
