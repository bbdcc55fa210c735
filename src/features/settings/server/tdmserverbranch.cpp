/*
 * Presents two tables as one record: a branch and the row of its print defaults. The column lists
 * for the fields, the select and most write statements are picked from the table declarations by
 * the same two filters, so a newly declared column reaches all of them. GetData joins the tables
 * for reading; BeforeUpdateRecordHook splits each delta row again into one statement per table.
 * These run through executeLogged, whose row count tells the caller whether a row was really
 * written.
 */
#include "features/settings/server/tdmserverbranch.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "server/columntable.h"

#include <QStringList>

namespace {

// The combined record: the branch's columns, then its print defaults' own columns (the defaults row's key
// and links stay on the server), each part in declared order.
bool inBranchPart(const ColumnDecl &column)
{
    // The agency column is kept from the client; the write statements get it from the session
    // through bindAgency.
    return column.kind != ColumnKind::Agency;
}

bool inDefaultsPart(const ColumnDecl &column)
{
    return !column.isKeyKind();
}

// Keeps the declared order, on which the statements rely wherever a list of names is paired with a
// list of parameters.
template<typename InPart>
QStringList partColumns(const TableDecl &table, InPart inPart)
{
    QStringList names;
    for (const ColumnDecl &column : table.columns) {
        if (inPart(column))
            names.append(column.columnName());
    }
    return names;
}

template<typename InPart>
void addPartFields(FieldDefs &defs, const TableDecl &table, InPart inPart)
{
    for (const ColumnDecl &column : table.columns) {
        // The money unit is set on the definition that add returns, so each field carries the unit
        // its column declares.
        if (inPart(column))
            defs.add(column.columnName(), column.fieldType(), column.size).moneyUnit = column.unit;
    }
}

const QString BranchNo = SettingsTables::BranchCols::BranchNo;
// The parameter name insertBranch skips, because the combined record has no such field.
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

// The order matches the select in GetData: branch columns, defaults columns, then the computed
// one. Keep the two in step.
void TdmServerBranch::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addPartFields(fieldDefs, SettingsTables::Branch, inBranchPart);
    addPartFields(fieldDefs, SettingsTables::ItinInvDefaults, inDefaultsPart);
    // Computed by the select: 1 when a linked record exists, else null. It belongs to neither
    // table, so no write statement names it.
    fieldDefs.add(QStringLiteral("LinkedRecordsExist"), ftInteger);
}

void TdmServerBranch::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();
    // One list supplies both the column names and the parameters, so their positions agree:
    // columns X and Y give "..., X, Y) values (gen_id(...), :BranchNo, :AGENCY_LINKNO, :X, :Y)".
    const QStringList defaults = partColumns(SettingsTables::ItinInvDefaults, inDefaultsPart);
    m_insertBranch.setSql(TableStatements::insertStatement(SettingsTables::Branch));
    m_updateBranch.setSql(TableStatements::updateStatement(SettingsTables::Branch));
    m_deleteBranch.setSql(TableStatements::deleteStatement(SettingsTables::Branch));
    // The defaults row is written by its branch's number: its own key comes from the generator inside the insert.
    m_insertDefaults.setSql(
        QStringLiteral("insert into ItinInvDefaults (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, %1) values "
                       "(gen_id(%3, 1), :BranchNo, :AGENCY_LINKNO, %2)")
            .arg(defaults.join(QStringLiteral(", ")), prefixedList(defaults, QStringLiteral(":")),
                 SettingsTables::ItinInvDefaults.generatorName()));
    // Found by branch number and agency, since the defaults row's own key is not part of the
    // record the client returns.
    m_updateDefaults.setSql(
        QStringLiteral("update ItinInvDefaults set %1 where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO")
            .arg(assignmentList(defaults)));
    m_deleteDefaults.setSql(
        QStringLiteral("delete from ItinInvDefaults where BRANCH_LINKNO=:BranchNo and AGENCY_LINKNO=:AGENCY_LINKNO"));
}

void TdmServerBranch::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    // Without RecNo every branch of the agency that has its defaults row is read; with it, the one
    // branch of that number.
    if (!ParamIsNull(QStringLiteral("RecNo")))
        Where().add(QStringLiteral("B.BranchNo=:RecNo"));
    // Added without a test, so the "Where" of the statement below has at least one condition and
    // reads stay within the agency.
    Where().add(QStringLiteral("B.Agency_LinkNo=:AgencyNo"));
    // The two prefixes tell apart columns that both tables may name alike. LinkedRecordsSQL still
    // contains %GenericTableName% after arg(), which replaces just a percent sign followed by a
    // number.
    const QStringList branch = partColumns(SettingsTables::Branch, inBranchPart);
    const QStringList defaults = partColumns(SettingsTables::ItinInvDefaults, inDefaultsPart);
    // An inner join: a branch without its print defaults is not listed.
    const QString sql = QStringLiteral("select %1, %2, %3 from Branch B join ItinInvDefaults II on "
                                       "II.Branch_LinkNo=B.BranchNo and II.Agency_LinkNo=B.Agency_LinkNo Where %4")
                            .arg(prefixedList(branch, QStringLiteral("B.")), prefixedList(defaults, QStringLiteral("II.")),
                                 LinkedRecordsSQL, Where().conditions().join(QStringLiteral(" AND ")));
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

// Returns the count and does not judge it: inserts and updates insist on 1, while the removal of
// the defaults row accepts 0.
qint64 TdmServerBranch::executeLogged(ServerQuery &query)
{
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    return query.rowsAffected();
}

void TdmServerBranch::insertBranch(DataSet &delta)
{
    // The branch goes first because the defaults row refers to it. Each parameter is filled from
    // the delta field of the same name, so :BranchNo in both statements gets the same number and
    // ties the rows together.
    for (ServerQuery *query : {&m_insertBranch, &m_insertDefaults}) {
        Params &params = query->params();
        for (int i = 0; i < params.count(); ++i) {
            Param &param = params.at(i);
            if (param.name().compare(AgencyLinkNo, Qt::CaseInsensitive) != 0)
                ParameterBinder::bindField(delta.fieldByName(param.name()), param, fvtValue);
        }
        // The agency comes from the session and not from the client's row.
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
        // Leaves BranchNo out, and the next line binds it from the old value; swapping in the new
        // value would lose the row that was loaded.
        Binder().bindDeltaExcept(query->params(), delta, BranchNo);
        ParameterBinder::bindField(delta.fieldByName(BranchNo), query->paramByName(BranchNo), fvtOldValue);
        // The same number has a different column name in each table: BranchNo in the branch row,
        // BRANCH_LINKNO in the defaults row. Both statements run even if the client changed
        // columns of one table, so both rows have to be stored as loaded.
        RequireRowAsLoadedBy(delta, *query, query == &m_updateBranch ? BranchNo : QStringLiteral("BRANCH_LINKNO"));
        if (executeLogged(*query) != 1)
            throw Exception(QStringLiteral("Error Updating Branch"));
    }
}

void TdmServerBranch::deleteBranch(DataSet &delta)
{
    // A deleted row has no new values, so the loaded number finds it.
    ParameterBinder::bindField(delta.fieldByName(BranchNo), m_deleteBranch.paramByName(BranchNo), fvtOldValue);
    Binder().bindAgency(m_deleteBranch.params());
    // The branch itself has to be there: a count other than 1 raises the error before the defaults
    // row is touched.
    if (executeLogged(m_deleteBranch) != 1)
        throw Exception(QStringLiteral("Error Deleting Branch"));
    // Usually gone with its branch already; a missing row is no error.
    ParameterBinder::bindField(delta.fieldByName(BranchNo), m_deleteDefaults.paramByName(BranchNo), fvtOldValue);
    Binder().bindAgency(m_deleteDefaults.params());
    executeLogged(m_deleteDefaults);
}
