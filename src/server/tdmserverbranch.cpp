/*
 * Serves an agency's branches as one flat record that is stored in two tables, Branch and
 * ItinInvDefaults. Two column arrays drive the field definitions, the select list and the
 * generated insert and update texts, so a column added to an array reaches them all. The
 * constructor creates the write queries and AfterCreateHook gives them their texts, which has to
 * happen before any row is written. GetData reads the joined record, and BeforeUpdateRecordHook
 * sends each changed row to the helper for its kind. The helpers write Branch first and
 * ItinInvDefaults second, and raise an exception when a required row was not written.
 */
#include "server/tdmserverbranch.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"

#include <QStringList>

namespace {

// One name serves as SQL column, statement parameter and dataset field, so an entry must be
// spelled as the table's column is. It is converted with fromLatin1 and must stay within that
// character set.
struct Column
{
    const char *name;
    FieldType type;
    // Text length for ftString; the entries of other types pass 0.
    int size;
};

// Size of the one-character text columns: {"IsActive", ftString, Flag} becomes a string field of
// size 1.
constexpr int Flag = 1;

// The BRANCH part of the combined record, in record order; BranchNo first.
constexpr Column BranchColumns[] = {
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
    {"DefaultPrintInvOnly", ftString, Flag},
    {"DefaultItinInvTextFormat", ftString, Flag},
    {"DefaultInvIncldSum", ftString, Flag},
    {"DefaultInvPrevBefPrint", ftString, Flag},
    {"DefaultInvPrintSPGraphics", ftString, Flag},
    {"GSTRate", ftFloat, 0},
    {"QSTRate", ftFloat, 0},
    {"IsActive", ftString, Flag},
    {"SortNo", ftLargeint, 0},
};

// The ITININVDEFAULTS part, in record order.
constexpr Column DefaultsColumns[] = {
    {"INVUSEGLOBALHEADER", ftString, Flag},
    {"INVUSEGLOBALREMARKS", ftString, Flag},
    {"INVUSEGLOBALSETTINGS", ftString, Flag},
    {"INVPRINTINVONLY", ftString, Flag},
    {"INVINCLUDESUMM", ftString, Flag},
    {"INVPREVBEFOREPRINT", ftString, Flag},
    {"INVPRINTGRAPHICS", ftString, Flag},
    {"INVHIDEVENNAME", ftString, Flag},
    {"INVHIDERESTOTALS", ftString, Flag},
    {"INVPRINTSFASLINE", ftString, Flag},
    {"INVSERVICEFEELABEL", ftString, 25},
    {"INVPRINTAIRASLINE", ftString, Flag},
    {"INVPRINTHOTELASLINE", ftString, Flag},
    {"INVPRINTCARASLINE", ftString, Flag},
    {"INVPRINTCRUISEASLINE", ftString, Flag},
    {"INVPRINTINSASLINE", ftString, Flag},
    {"INVPRINTMISCASLINE", ftString, Flag},
    {"INVPRINTRAILASLINE", ftString, Flag},
    {"INVPRINTTOURASLINE", ftString, Flag},
    {"INVPRINTTRANSASLINE", ftString, Flag},
    {"ITINUSEGLOBALHEADER", ftString, Flag},
    {"ITINUSEGLOBALREMARKS", ftString, Flag},
    {"ITINUSEGLOBALSETTINGS", ftString, Flag},
    {"ITINFORMAT", ftInteger, 0},
    {"ITININCREMARKS", ftString, Flag},
    {"ITINPRINTGRAPHICS", ftString, Flag},
    {"ITINHIDEVENNAME", ftString, Flag},
    {"ITINHIDERESTOTALS", ftString, Flag},
    {"ITINPRINTSFASLINE", ftString, Flag},
    {"ITINSERVICEFEELABEL", ftString, 25},
    {"ITINPRINTAIRASLINE", ftString, Flag},
    {"ITINPRINTHOTELASLINE", ftString, Flag},
    {"ITINPRINTCARASLINE", ftString, Flag},
    {"ITINPRINTCRUISEASLINE", ftString, Flag},
    {"ITINPRINTINSASLINE", ftString, Flag},
    {"ITINPRINTMISCASLINE", ftString, Flag},
    {"ITINPRINTRAILASLINE", ftString, Flag},
    {"ITINPRINTTOURASLINE", ftString, Flag},
    {"ITINPRINTTRANSASLINE", ftString, Flag},
    {"TRIPSTMTUSEGLOBALHEADER", ftString, Flag},
    {"TRIPSTMTUSEGLOBALREMARKS", ftString, Flag},
    {"TRIPSTMTUSEGLOBALSETTINGS", ftString, Flag},
    {"TRIPSTMTINCUNAPPBAL", ftString, Flag},
    {"TRIPSTMTINCUNAPPVOUCH", ftString, Flag},
    {"TRIPSTMTINCSPDETAILS", ftString, Flag},
    {"TRIPSTMTINCREMARKS", ftString, Flag},
    {"RCPTUSEGLOBALHEADER", ftString, Flag},
    {"RCPTUSEGLOBALREMARKS", ftString, Flag},
    {"RCPTUSEGLOBALSETTINGS", ftString, Flag},
    {"RCPTINCREMINVOUCH", ftString, Flag},
    {"RCPTINCREMINPAYMENT", ftString, Flag},
    {"TRIPPROPUSEGLOBALHEADER", ftString, Flag},
    {"TRIPPROPUSEGLOBALREMARKS", ftString, Flag},
    {"TRIPPROPUSEGLOBALSETTINGS", ftString, Flag},
    {"TRIPPROPFORMAT", ftInteger, 0},
    {"TRIPPROPREMARKS", ftString, Flag},
    {"INVLANGUAGE", ftInteger, 0},
    {"INVSHOWAGENCYCURR", ftString, Flag},
    {"INVSHOWVENDORCURR", ftString, Flag},
    {"INVSHOWCLIENTCURR", ftString, Flag},
    {"DISPLAYINVZEROBAL", ftString, Flag},
};

const QString BranchNo = QStringLiteral("BranchNo");
const QString AgencyLinkNo = QStringLiteral("AGENCY_LINKNO");

// The array length is deduced, so no count has to be kept in step with the tables. A from of 1 on
// BranchColumns gives a list that starts with Address, which drops the key only as long as
// BranchNo stays the first entry.
template<size_t N>
QStringList names(const Column (&columns)[N], qsizetype from = 0)
{
    QStringList list;
    for (size_t i = size_t(from); i < N; ++i)
        list << QString::fromLatin1(columns[i].name);
    return list;
}

// Puts the prefix before each name and joins with commas: Address and Phone with ":" give
// ":Address, :Phone", and with "B." they give "B.Address, B.Phone".
QString prefixed(const QStringList &list, const QString &prefix)
{
    QStringList result;
    for (const QString &name : list)
        result << prefix + name;
    return result.join(QStringLiteral(", "));
}

// Builds the SET list of an update: Address and Phone give "Address=:Address, Phone=:Phone".
// Because the parameter carries the field's name, it can be filled from the delta by name.
QString assignments(const QStringList &list)
{
    QStringList result;
    for (const QString &name : list)
        result << name + QStringLiteral("=:") + name;
    return result.join(QStringLiteral(", "));
}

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
    : m_insertBranch(CreateQuery(QStringLiteral("InsertBranch"), ServerQuery::TransactionKind::ReadWrite))
    , m_insertDefaults(CreateQuery(QStringLiteral("InsertItinInvDefaults"), ServerQuery::TransactionKind::ReadWrite))
    , m_updateBranch(CreateQuery(QStringLiteral("UpdateBranch"), ServerQuery::TransactionKind::ReadWrite))
    , m_updateDefaults(CreateQuery(QStringLiteral("UpdateItinInvDefaults"), ServerQuery::TransactionKind::ReadWrite))
    , m_deleteBranch(CreateQuery(QStringLiteral("DeleteBranch"), ServerQuery::TransactionKind::ReadWrite))
    , m_deleteDefaults(CreateQuery(QStringLiteral("DeleteItinInvDefaults"), ServerQuery::TransactionKind::ReadWrite))
{
}

TdmServerBranch::~TdmServerBranch() = default;

void TdmServerBranch::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    for (const Column &column : BranchColumns)
        fieldDefs.add(QString::fromLatin1(column.name), column.type, column.size);
    for (const Column &column : DefaultsColumns)
        fieldDefs.add(QString::fromLatin1(column.name), column.type, column.size);
    // Computed by the select, and null when none of the four tables names the branch. It stands in
    // neither column array, so the generated inserts and updates do not try to write it.
    fieldDefs.add(QStringLiteral("LinkedRecordsExist"), ftInteger);
}

void TdmServerBranch::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    const QStringList branch = names(BranchColumns);
    // Without BranchNo, so that the update's SET list cannot renumber a branch; the number appears
    // in the WHERE alone.
    const QStringList branchData = names(BranchColumns, 1);
    const QStringList defaults = names(DefaultsColumns);
    // Column list and value list come from the same names in the same order, which keeps each
    // value with its column. AGENCY_LINKNO is spelled out because BranchColumns does not hold it.
    m_insertBranch.setSql(QStringLiteral("insert into Branch (AGENCY_LINKNO, %1) values (:AGENCY_LINKNO, %2)")
                              .arg(branch.join(QStringLiteral(", ")), prefixed(branch, QStringLiteral(":"))));
    // The row's own key is drawn from the generator inside the statement, so it needs no
    // parameter. BRANCH_LINKNO takes :BranchNo, the delta's field name, which lets insertBranch
    // fill both inserts with one loop.
    m_insertDefaults.setSql(
        QStringLiteral("insert into ItinInvDefaults (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, %1) values "
                       "(gen_id(ITININVDEFNO_GEN, 1), :BranchNo, :AGENCY_LINKNO, %2)")
            .arg(defaults.join(QStringLiteral(", ")), prefixed(defaults, QStringLiteral(":"))));
    m_updateBranch.setSql(
        QStringLiteral("update Branch set %1 where BranchNo=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignments(branchData)));
    // The link column is matched against a parameter named BranchNo, as in the Branch update, so
    // updateBranch can bind both statements alike.
    m_updateDefaults.setSql(
        QStringLiteral("update ItinInvDefaults set %1 where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignments(defaults)));
    m_deleteBranch.setSql(QStringLiteral("delete from Branch where BranchNo=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO"));
    m_deleteDefaults.setSql(
        QStringLiteral("delete from ItinInvDefaults where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmServerBranch::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // With a RecNo the result is narrowed to that branch; with a null one all branches of the
    // agency are listed.
    if (!ParamIsNull(QStringLiteral("RecNo")))
        AddWhere(QStringLiteral("B.BranchNo=:RecNo"));
    // Added in either case, so the WHERE is never empty and a RecNo of another agency's branch
    // finds no row.
    AddWhere(QStringLiteral("B.Agency_LinkNo=:AgencyNo"));
    // An inner join: a branch without its print defaults is not listed.
    const QString sql = QStringLiteral("select %1, %2, %3 from Branch B join ItinInvDefaults II on "
                                       "II.Branch_LinkNo=B.BranchNo and II.Agency_LinkNo=B.Agency_LinkNo Where %4")
                            .arg(prefixed(names(BranchColumns), QStringLiteral("B.")),
                                 prefixed(names(DefaultsColumns), QStringLiteral("II.")), LinkedRecordsSQL,
                                 WhereSQL().join(QStringLiteral(" AND ")));
    // The text still holds %GenericTableName% here, since arg replaces numbered places only.
    ProcessMasterQuery(DetailQuery(), dataSet, sql, {}, false);
}

// The base hook runs before the row is written. This override does not set applied itself, and an
// exception from a helper passes straight through to the caller.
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

// Logs text and parameters before executing, so a statement that fails is in the log too.
// Parameters must therefore be bound before the call. Callers compare the returned row count with
// 1.
qint64 TdmServerBranch::executeLogged(ServerQuery &query)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    return query.rowsAffected();
}

// The delta must already hold its BranchNo, because the same number goes into the Branch row and
// into the link of the defaults row.
void TdmServerBranch::insertBranch(DataSet &delta)
{
    for (ServerQuery *query : {&m_insertBranch, &m_insertDefaults}) {
        Params &params = query->params();
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            // Every other parameter is named after a delta field. The agency is not among the
            // declared branch columns and is bound separately below.
            if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
                SetParamFromField(delta.fieldByName(param.name()), param, fvtValue);
        }
        SetAgencyParam(*query);
        // When the second insert fails this check, the Branch row has already been executed, so
        // the exception must reach the caller and not be swallowed here.
        if (executeLogged(*query) != 1)
            throw Exception(QStringLiteral("Error Inserting Branch"));
    }
}

void TdmServerBranch::updateBranch(DataSet &delta)
{
    // BranchNo is never written, so the rows are found by the number as loaded: a changed number in
    // the delta must not redirect the update to another branch of the agency.
    for (ServerQuery *query : {&m_updateBranch, &m_updateDefaults}) {
        SetParamsFromDeltaExcept(*query, delta, BranchNo);
        // With a branch loaded as 12 and changed to 15 in the delta, the WHERE looks for 12 and 15
        // is written nowhere.
        SetParamFromField(delta.fieldByName(BranchNo), query->paramByName(BranchNo), fvtOldValue);
        // Both rows have to exist: a count of 0 for either table, for example when the defaults
        // row is gone, fails the update.
        if (executeLogged(*query) != 1)
            throw Exception(QStringLiteral("Error Updating Branch"));
    }
}

void TdmServerBranch::deleteBranch(DataSet &delta)
{
    SetParamFromField(delta.fieldByName(BranchNo), m_deleteBranch.paramByName(BranchNo), fvtOldValue);
    SetAgencyParam(m_deleteBranch);
    // A branch that is already deleted or belongs to another agency gives 0 rows and stops here,
    // before the defaults are touched.
    if (executeLogged(m_deleteBranch) != 1)
        throw Exception(QStringLiteral("Error Deleting Branch"));
    // Usually gone with its branch already; a missing row is no error.
    SetParamFromField(delta.fieldByName(BranchNo), m_deleteDefaults.paramByName(BranchNo), fvtOldValue);
    SetAgencyParam(m_deleteDefaults);
    executeLogged(m_deleteDefaults);
}
