/*
 * Serves an agency's branches as one dataset with thirteen nested detail datasets, and writes
 * changed rows back one at a time. The constructor creates the write queries, and AfterCreateHook
 * builds nearly all their SQL from the column lists. GetData loads the branch rows first and then
 * links the detail rows to them. On saving, BeforeUpdateRecordHook picks an apply method by the
 * nested dataset's name; that method binds the row and runs its query through executeOneRow. The
 * remaining methods read single branch values or swap two branches' sort numbers in a transaction.
 */
#include "features/settings/server/tdmbranchserver.h"

#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"

#include <QCoreApplication>

#include <utility>

namespace BranchCols = SettingsTables::BranchCols;
namespace PNREntryCols = SettingsTables::PNREntryCols;
namespace ReportHeaderFooterCols = SettingsTables::ReportHeaderFooterCols;
namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;

namespace {

// The same text serves as the provider's parameter, the key column, the index field and the
// parameter of the statements.
const QString BranchNoName = QStringLiteral("BRANCHNO");
// The write statements name the agency this way and executeOneRow binds it; the reads in this
// module use :AgencyNo instead.
const QString BranchAgencyParam = QStringLiteral("AGENCY_LINKNO");
/// This program's header/footers; those of the back-office program (1) are left alone.
constexpr int BranchOwnAppType = 2000;

// A free function has no tr() of its own, so the translation context is given by hand.
QString branchServerTr(const char *text)
{
    return QCoreApplication::translate("TdmBranchServer", text);
}

QStringList branchNameList(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

/// The columns as the statements name them, in capitals.
QStringList branchNameList(std::initializer_list<ColumnName> columns)
{
    QStringList list;
    for (const ColumnName &column : columns)
        list << column.toString().toUpper();
    return list;
}

// BRANCHNO must stay first, because the update drops the first column from its set list. The list
// also feeds the field definitions, the select and the insert, so a column added here is read and
// written without further changes.
const QStringList &branchColumns()
{
    static const QStringList columns = branchNameList({BranchCols::BranchNo,
                                                       BranchCols::Address,
                                                       BranchCols::CityStZip,
                                                       BranchCols::ARCNo,
                                                       BranchCols::PseudoCity,
                                                       BranchCols::GLBranch_LinkNo,
                                                       BranchCols::Bank_LinkNo,
                                                       BranchCols::SalesInvoiceNextNo,
                                                       BranchCols::RefundInvoiceNextNo,
                                                       BranchCols::AdjustmentInvoiceNextNo,
                                                       BranchCols::TicketNo,
                                                       BranchCols::Name,
                                                       BranchCols::VoucherInvoiceNextNo,
                                                       BranchCols::SpoiledInvoiceNextNo,
                                                       BranchCols::BranchID,
                                                       BranchCols::Phone,
                                                       BranchCols::Fax,
                                                       BranchCols::MailmergeID,
                                                       BranchCols::BranchCode,
                                                       BranchCols::KSPInvoiceNextNo,
                                                       BranchCols::Email,
                                                       BranchCols::WebSite,
                                                       BranchCols::Misc1,
                                                       BranchCols::Misc2,
                                                       BranchCols::DefaultPrintInvOnly,
                                                       BranchCols::KSPRefundInvoiceNextNo,
                                                       BranchCols::DefaultInvIncldSum,
                                                       BranchCols::DefaultInvPrevBefPrint,
                                                       BranchCols::DefaultInvPrintSPGraphics,
                                                       BranchCols::DefaultItinInvTextFormat,
                                                       BranchCols::GSTRate,
                                                       BranchCols::SortNo});
    return columns;
}

/// What a new branch row starts with whatever the row says.
const QList<QPair<QString, QString>> &branchInsertFixed()
{
    // The values are SQL literals with their quotes, pasted into the statement instead of being
    // bound.
    static const QList<QPair<QString, QString>> fixed = {
        {QStringLiteral("DEFAULTPRINTINVONLY"), QStringLiteral("'N'")},
        {QStringLiteral("DEFAULTINVINCLDSUM"), QStringLiteral("'Y'")},
        {QStringLiteral("DEFAULTINVPREVBEFPRINT"), QStringLiteral("'Y'")},
        {QStringLiteral("DEFAULTINVPRINTSPGRAPHICS"), QStringLiteral("'Y'")},
        {QStringLiteral("ISACTIVE"), QStringLiteral("'N'")},
        {QStringLiteral("DEFAULTITININVTEXTFORMAT"), QStringLiteral("'N'")},
    };
    return fixed;
}

// The key stands first: the insert replaces it by the generator's next value, and the update and
// delete use it as their condition.
const QStringList &branchPNREntryColumns()
{
    static const QStringList columns = branchNameList(
        {PNREntryCols::EntryNo, PNREntryCols::Branch_LinkNo, PNREntryCols::CRS, PNREntryCols::FieldGroup,
         PNREntryCols::Description, PNREntryCols::Entry, PNREntryCols::AlwaysMove, PNREntryCols::DisplayOnScreen,
         PNREntryCols::AssignPosition});
    return columns;
}

// As with the entries, the key must come first. APPTYPE_LINKNO is an ordinary column here, so an
// inserted row brings its own value; it has to be 2000 for the row to be read, updated or deleted
// by this module later.
const QStringList &branchHeaderFooterColumns()
{
    static const QStringList columns = branchNameList(
        {ReportHeaderFooterCols::HeaderFooterNo, ReportHeaderFooterCols::Branch_LinkNo,
         ReportHeaderFooterCols::SetupInd, ReportHeaderFooterCols::Header, ReportHeaderFooterCols::Footer,
         ReportHeaderFooterCols::LeftMargin, ReportHeaderFooterCols::TopMargin, ReportHeaderFooterCols::RightMargin,
         ReportHeaderFooterCols::BottomMargin, ReportHeaderFooterCols::IsDefault,
         ReportHeaderFooterCols::AppType_LinkNo, ReportHeaderFooterCols::ReportHeader,
         ReportHeaderFooterCols::ReportFooter, ReportHeaderFooterCols::HeaderPageInd,
         ReportHeaderFooterCols::FooterPageInd, ReportHeaderFooterCols::DocTemp_LinkNo});
    return columns;
}

/// The large section columns a header/footer update writes only when the row changed them.
const QStringList &branchSectionColumns()
{
    static const QStringList columns = branchNameList({ReportHeaderFooterCols::Header, ReportHeaderFooterCols::Footer,
                                                       ReportHeaderFooterCols::ReportHeader,
                                                       ReportHeaderFooterCols::ReportFooter});
    return columns;
}

// PROFILE_LINKNO is loaded for the client but taken out again before the write statements are
// built.
const QStringList &branchRemarkColumns()
{
    static const QStringList columns = branchNameList(
        {ItinInvRemarksCols::ItinInvRemarksNo, ItinInvRemarksCols::Branch_LinkNo, ItinInvRemarksCols::Description,
         ItinInvRemarksCols::AlwaysInclude, ItinInvRemarksCols::Remarks, ItinInvRemarksCols::SortNo,
         ItinInvRemarksCols::Profile_LinkNo, ItinInvRemarksCols::SetupInd});
    return columns;
}

/// The print-defaults columns: every declared one but the agency and the zero-balance flag, which is not a
/// branch default.
const QStringList &branchSettingsColumns()
{
    // Built once, on first use, from the table declaration. The declaration's order is kept, so
    // ITININVDEFNO comes first, as the insert and update builders need, and a column newly
    // declared there joins the branch defaults by itself.
    static const QStringList columns = [] {
        QStringList names;
        for (const ColumnDecl &column : SettingsTables::ItinInvDefaults.columns) {
            const QString name = column.columnName().toUpper();
            if (column.kind != ColumnKind::Agency && name != QLatin1String("DISPLAYINVZEROBAL"))
                names << name;
        }
        return names;
    }();
    return columns;
}

// Ties the two nested datasets of one document kind to the SETUPIND value that marks their rows in
// the shared tables.
struct BranchDocumentKind
{
    const char *headerFooter;
    const char *remarks;
    int setupInd;
};

// The number selects rows on loading: ibqRcptHF and ibqRcptRem take those with SETUPIND 5. On
// saving, SETUPIND comes from the row itself, so a new row must already carry its kind's number. A
// kind added here also needs its two names in NestedNames.
constexpr BranchDocumentKind BranchDocumentKinds[] = {
    {"ibqInvHF", "ibqInvRem", 0},   {"ibqItinHF", "ibqItinRem", 1}, {"ibqTripStmtHF", "ibqTripStmtRem", 2},
    {"ibqRcptHF", "ibqRcptRem", 5}, {"ibqPropHF", "ibqPropRem", 6},
};

const QString PNREntryNested = QStringLiteral("ibqPNREntry");
const QString RemarksNested = QStringLiteral("ibqRemarks");
const QString SettingsNested = QStringLiteral("ibqSettings");

// Field type, size and money unit come from the table declaration, so the dataset follows a
// changed column size. The names must be declared columns of `table`.
void addBranchDetailColumns(FieldDefs &defs, const TableDecl &table, const QStringList &names)
{
    for (const QString &name : names) {
        const ColumnDecl &column = table.column(name);
        defs.add(name, column.fieldType(), column.size).moneyUnit = column.unit;
    }
}

// A null field, which is what a branch row itself gives, matches no name.
bool isBranchDataset(const Field *field, const char *name)
{
    return field && field->fieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isBranchDataset(const Field *field, const QString &name)
{
    return field && field->fieldName().compare(name, Qt::CaseInsensitive) == 0;
}

/// Every parameter from its field's `kind` value, but the agency's and `keyName`, which takes the value as loaded.
void bindBranchRow(Params &params, const DataSet &delta, TFieldValueType kind, const QString &keyName = {})
{
    // Parameters are looked up as fields by their own names, so a statement bound here may use no
    // parameter, apart from the agency's, that is not a field of the row.
    for (int i = 0; i < params.count(); ++i) {
        Param &param = params.at(i);
        if (param.name().compare(BranchAgencyParam, Qt::CaseInsensitive) == 0)
            continue;
        // The key is taken as loaded so that the condition finds the stored row, even if the key
        // field was edited.
        const bool isKey = !keyName.isEmpty() && param.name().compare(keyName, Qt::CaseInsensitive) == 0;
        ParameterBinder::bindField(delta.fieldByName(param.name()), param, isKey ? fvtOldValue : kind);
    }
}

// For the PNR entries this gives INSERT INTO PNRENTRY (ENTRYNO, BRANCH_LINKNO, ..., AGENCY_LINKNO)
// with gen_id(...) in place of the ENTRYNO value. No :ENTRYNO parameter remains, so a key the
// client put in the row is ignored.
QString branchInsertStatement(const QString &table, const QStringList &columns, const QString &generator)
{
    // The key column comes first and takes the generator's next value inside the statement.
    const QStringList rest = columns.mid(1);
    return QStringLiteral("INSERT INTO %1 (%2, %3, AGENCY_LINKNO) VALUES (gen_id(%4, 1), %5, :AGENCY_LINKNO)")
        .arg(table, columns.first(), rest.join(QStringLiteral(", ")), generator,
             prefixedList(rest, QStringLiteral(":")));
}

// `key` names both the column and its parameter. `extraWhere` is appended as it is, so it must
// start with a blank and AND.
QString branchUpdateStatement(const QString &table, const QStringList &setColumns, const QString &key,
                              const QString &extraWhere = {})
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3=:%3 AND AGENCY_LINKNO=:AGENCY_LINKNO%4")
        .arg(table, assignmentList(setColumns), key, extraWhere);
}

QString branchDeleteStatement(const QString &table, const QString &key, const QString &extraWhere = {})
{
    return QStringLiteral("DELETE FROM %1 WHERE %2=:%2 AND AGENCY_LINKNO=:AGENCY_LINKNO%3").arg(table, key, extraWhere);
}

// Gives " AND APPTYPE_LINKNO=2000", blank included, ready to follow another condition.
QString branchOwnAppTypeCondition()
{
    return QStringLiteral(" AND APPTYPE_LINKNO=%1").arg(BranchOwnAppType);
}

} // namespace

// The queries are created once and reused for row after row. Their SQL is set in AfterCreateHook,
// except that of m_updateHF, whose text depends on the row and is set in applyHeaderFooter.
TdmBranchServer::TdmBranchServer()
    : m_insertPNREntry(CreateWriteQuery(QStringLiteral("sqlInsertPNREntry")))
    , m_updatePNREntry(CreateWriteQuery(QStringLiteral("sqlUpdatePNREntry")))
    , m_deletePNREntry(CreateWriteQuery(QStringLiteral("sqlDeletePNREntry")))
    , m_insertHF(CreateWriteQuery(QStringLiteral("sqlInsertHF")))
    , m_updateHF(CreateWriteQuery(QStringLiteral("sqlUpdateHF")))
    , m_deleteHF(CreateWriteQuery(QStringLiteral("sqlDeleteHF")))
    , m_insertRem(CreateWriteQuery(QStringLiteral("sqlInsertRem")))
    , m_updateRem(CreateWriteQuery(QStringLiteral("sqlUpdateRem")))
    , m_updateRemNoBlob(CreateWriteQuery(QStringLiteral("sqlUpdateRemNoBlob")))
    , m_deleteRem(CreateWriteQuery(QStringLiteral("sqlDeleteRem")))
    , m_insertRemIns(CreateWriteQuery(QStringLiteral("sqlInsertRemIns")))
    , m_insertSettings(CreateWriteQuery(QStringLiteral("sqlInsertSettings")))
    , m_updateSettings(CreateWriteQuery(QStringLiteral("sqlUpdateSettings")))
    , m_moveSortNo(CreateWriteQuery(QStringLiteral("sqlMoveSortNo")))
{
}

TdmBranchServer::~TdmBranchServer() = default;

// The order here is the order in which the nested fields are added to the branch dataset.
// CreateFieldDefs chooses the columns by name, so a new header/footer dataset has to end in "HF".
const QStringList &TdmBranchServer::NestedNames()
{
    static const QStringList names =
        branchNameList({"ibqPNREntry", "ibqInvHF", "ibqItinHF", "ibqTripStmtHF", "ibqRcptHF", "ibqRemarks", "ibqInvRem",
                        "ibqItinRem", "ibqTripStmtRem", "ibqRcptRem", "ibqSettings", "ibqPropHF", "ibqPropRem"});
    return names;
}

// BRANCHNO is optional: left null, GetData loads all branches of the agency.
void TdmBranchServer::CreateParams(Params &params)
{
    TdmBaseDSUpdateProvider::CreateParams(params);
    params.createParam(ftLargeint, BranchNoName);
}

void TdmBranchServer::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmBaseDSUpdateProvider::CreateFieldDefs(fieldDefs);
    addBranchDetailColumns(fieldDefs, SettingsTables::Branch, branchColumns());
    for (const QString &nested : NestedNames()) {
        FieldDefs &defs = addNested(fieldDefs, nested);
        // The order of the tests matters, as the last case takes whatever is left over. That is
        // how ibqRemarks and the five datasets ending in "Rem" get the remark columns.
        if (nested == PNREntryNested)
            addBranchDetailColumns(defs, SettingsTables::PNREntry, branchPNREntryColumns());
        else if (nested == SettingsNested)
            addBranchDetailColumns(defs, SettingsTables::ItinInvDefaults, branchSettingsColumns());
        else if (nested.endsWith(QLatin1String("HF")))
            addBranchDetailColumns(defs, SettingsTables::ReportHeaderFooter, branchHeaderFooterColumns());
        else
            addBranchDetailColumns(defs, SettingsTables::ItinInvRemarks, branchRemarkColumns());
    }
}

// Runs the base's hook first and then builds the SQL once from the column lists. The apply methods
// rely on the parameter names that come out of it being field names of their rows.
void TdmBranchServer::AfterCreateHook()
{
    TdmBaseDSUpdateProvider::AfterCreateHook();

    QStringList insertColumns = branchColumns();
    // Splitting the joined list gives one value per column at the same index, which the
    // replacement below depends on.
    QStringList insertValues = prefixedList(branchColumns(), QStringLiteral(":")).split(QStringLiteral(", "));
    // A column already listed has its parameter replaced: DEFAULTPRINTINVONLY gets 'N' instead of
    // :DEFAULTPRINTINVONLY, whatever the client sent. ISACTIVE is not in branchColumns, so it is
    // appended together with its 'N'.
    for (const auto &[column, value] : branchInsertFixed()) {
        const qsizetype at = insertColumns.indexOf(column);
        if (at >= 0) {
            insertValues[at] = value;
        } else {
            insertColumns << column;
            insertValues << value;
        }
    }
    // The number is the key, chosen by the client; no generator.
    InsertQuery().setSql(QStringLiteral("INSERT INTO BRANCH (%1, AGENCY_LINKNO) VALUES (%2, :AGENCY_LINKNO)")
                             .arg(insertColumns.join(QStringLiteral(", ")), insertValues.join(QStringLiteral(", "))));
    // The key is left out of the set list. DEFAULTITININVTEXTFORMAT is loaded for the client but
    // not updated, so an edit of it is not stored by this statement; ISACTIVE is not among the
    // columns at all.
    QStringList updateColumns = branchColumns().mid(1);
    updateColumns.removeAll(QStringLiteral("DEFAULTITININVTEXTFORMAT"));
    UpdateQuery().setSql(branchUpdateStatement(QStringLiteral("BRANCH"), updateColumns, BranchNoName));
    DeleteQuery().setSql(branchDeleteStatement(QStringLiteral("BRANCH"), BranchNoName));

    // The number comes from the table's generator inside the insert, so nothing has to fetch a key
    // first. The update starts behind the key column.
    m_insertPNREntry.setSql(
        branchInsertStatement(QStringLiteral("PNRENTRY"), branchPNREntryColumns(), SettingsTables::PNREntry.generatorName()));
    m_updatePNREntry.setSql(branchUpdateStatement(QStringLiteral("PNRENTRY"), branchPNREntryColumns().mid(1),
                                                  branchPNREntryColumns().first()));
    m_deletePNREntry.setSql(branchDeleteStatement(QStringLiteral("PNRENTRY"), branchPNREntryColumns().first()));

    // Insert and delete have fixed texts. The update is missing here because its columns vary with
    // the sections the row changed.
    m_insertHF.setSql(branchInsertStatement(QStringLiteral("REPORTHEADERFOOTER"), branchHeaderFooterColumns(),
                                            SettingsTables::ReportHeaderFooter.generatorName()));
    m_deleteHF.setSql(branchDeleteStatement(QStringLiteral("REPORTHEADERFOOTER"), branchHeaderFooterColumns().first(),
                                            branchOwnAppTypeCondition()));

    // One list shrinks step by step, so the order of these statements matters: the insert needs
    // the key, takeFirst removes it for the updates, and REMARKS goes last for the update that
    // leaves the memo alone. Without PROFILE_LINKNO in the list, these statements do not assign a
    // profile to a remark.
    QStringList remarkWritten = branchRemarkColumns();
    remarkWritten.removeAll(QStringLiteral("PROFILE_LINKNO"));
    // Unlike the other detail inserts, this one takes its key as a parameter, because applyRemark
    // needs the same number again for the instance row.
    m_insertRem.setSql(
        QStringLiteral("INSERT INTO ITININVREMARKS (%1, AGENCY_LINKNO) VALUES (%2, :AGENCY_LINKNO)")
            .arg(remarkWritten.join(QStringLiteral(", ")), prefixedList(remarkWritten, QStringLiteral(":"))));
    const QString remarkKey = remarkWritten.takeFirst();
    m_updateRem.setSql(branchUpdateStatement(QStringLiteral("ITININVREMARKS"), remarkWritten, remarkKey));
    remarkWritten.removeAll(QStringLiteral("REMARKS"));
    m_updateRemNoBlob.setSql(branchUpdateStatement(QStringLiteral("ITININVREMARKS"), remarkWritten, remarkKey));
    m_deleteRem.setSql(branchDeleteStatement(QStringLiteral("ITININVREMARKS"), remarkKey));
    // The parameters carry the remark row's field names and not those of the target columns, so
    // bindBranchRow can fill them from the remark that was just inserted.
    m_insertRemIns.setSql(QStringLiteral("INSERT INTO ITININVREMINSTANCE (ITININVREMARKS_LINKNO, "
                                         "RESREMARKSTYPE_LINKNO, AGENCY_LINKNO) VALUES (:ITININVREMARKSNO, :SETUPIND, "
                                         ":AGENCY_LINKNO)"));

    // DISPLAYINVZEROBAL is not among these columns, so neither the insert nor the update names it.
    m_insertSettings.setSql(branchInsertStatement(QStringLiteral("ITININVDEFAULTS"), branchSettingsColumns(),
                                                  SettingsTables::ItinInvDefaults.generatorName()));
    m_updateSettings.setSql(branchUpdateStatement(QStringLiteral("ITININVDEFAULTS"), branchSettingsColumns().mid(1),
                                                  branchSettingsColumns().first()));
    // The instance rows must go first: their subquery finds them through the remarks, and once the
    // remarks were gone it would match nothing and leave them behind. PROFILE_LINKNO IS NULL
    // spares remarks that belong to a profile.
    const char *const detailDeletes[] = {
        ("DELETE FROM ITININVREMINSTANCE WHERE AGENCY_LINKNO=:AGENCY_LINKNO AND ITININVREMARKS_LINKNO IN (SELECT "
         "R.ITININVREMARKSNO FROM ITININVREMARKS R WHERE R.BRANCH_LINKNO=:BRANCHNO AND R.AGENCY_LINKNO=:AGENCY_LINKNO "
         "AND R.PROFILE_LINKNO IS NULL)"),
        ("DELETE FROM ITININVREMARKS WHERE BRANCH_LINKNO=:BRANCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO AND "
         "PROFILE_LINKNO IS NULL"),
        "DELETE FROM PNRENTRY WHERE BRANCH_LINKNO=:BRANCHNO AND AGENCY_LINKNO=:AGENCY_LINKNO",
    };
    // Counts from 1, so the queries are called sqlDeleteBranchDetail1 to sqlDeleteBranchDetail3.
    // They are stored in the order in which applyBranch runs them.
    int detail = 0;
    for (const char *statement : detailDeletes) {
        ServerQuery &query = CreateWriteQuery(QStringLiteral("sqlDeleteBranchDetail%1").arg(++detail));
        query.setSql(QLatin1String(statement));
        m_deleteBranchDetails.push_back(&query);
    }
    // Kept apart from the list above because its condition is put together at run time.
    // Header/footers of the branch with another application type stay in the table.
    ServerQuery &headerFooters = CreateWriteQuery(QStringLiteral("sqlDeleteBranchHF"));
    headerFooters.setSql(QStringLiteral("DELETE FROM REPORTHEADERFOOTER WHERE BRANCH_LINKNO=:BRANCHNO AND "
                                        "AGENCY_LINKNO=:AGENCY_LINKNO")
                         + branchOwnAppTypeCondition());
    m_deleteBranchDetails.push_back(&headerFooters);
    // The old sort number in the condition detects a change made in the meantime: the row is then
    // not matched, no row is affected and executeOneRow throws.
    m_moveSortNo.setSql(QStringLiteral("UPDATE BRANCH SET SORTNO=:NEWSORTNO WHERE BRANCHNO=:BRANCHNO AND "
                                       "AGENCY_LINKNO=:AGENCY_LINKNO AND SORTNO=:OLDSORTNO"));
}

// Loads the branch rows first and then fills the nested datasets, one select per dataset for all
// wanted branches together and not one per branch.
void TdmBranchServer::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmBaseDSUpdateProvider::GetData(dataSet, sourceDataSet);
    const bool oneBranch = !ParamIsNull(BranchNoName);
    ProcessMasterQuery(DetailQuery(), dataSet,
                       QStringLiteral("SELECT %1 FROM BRANCH WHERE AGENCY_LINKNO=:AgencyNo%2")
                           .arg(branchColumns().join(QStringLiteral(", ")),
                                oneBranch ? QStringLiteral(" AND BRANCHNO=:BRANCHNO") : QString()),
                       {}, false);
    // The detail rows find their branch row by its number.
    dataSet.setIndexFieldNames(BranchNoName);
    // With no branch given, IS NOT NULL leaves out rows of the same tables that belong to no
    // branch, such as the PNR entries of a profile.
    const QString ofBranch =
        QStringLiteral(" WHERE AGENCY_LINKNO=:AgencyNo AND ") +
        (oneBranch ? QStringLiteral("BRANCH_LINKNO=:BRANCHNO") : QStringLiteral("BRANCH_LINKNO IS NOT NULL"));
    // The select must contain BRANCH_LINKNO, since that column tells which branch a detail row
    // belongs to. All four detail column lists include it.
    const auto loadDetail = [&](const QString &nested, const QString &sql) {
        SubQueryRequest sub;
        sub.sql = sql;
        sub.linkField = QStringLiteral("BRANCH_LINKNO");
        sub.nestedFieldName = nested;
        sub.skipMissingTarget = true;
        ProcessSubQuery(DetailQuery(), dataSet, sub);
    };
    const auto select = [&](const QStringList &columns, const QString &table, const QString &condition,
                            const QString &order) {
        // For the receipt header/footers of all branches the conditions read WHERE
        // AGENCY_LINKNO=:AgencyNo AND BRANCH_LINKNO IS NOT NULL AND APPTYPE_LINKNO=2000 AND
        // SETUPIND=5, followed by ORDER BY BRANCH_LINKNO, HEADERFOOTERNO. Sorting by branch first
        // keeps one branch's rows together, and `order` sorts within the branch.
        return QStringLiteral("SELECT %1 FROM %2%3%4 ORDER BY BRANCH_LINKNO%5")
            .arg(columns.join(QStringLiteral(", ")), table, ofBranch, condition,
                 order.isEmpty() ? QString() : QStringLiteral(", ") + order);
    };
    loadDetail(PNREntryNested,
               select(branchPNREntryColumns(), QStringLiteral("PNRENTRY"), {}, QStringLiteral("CRS, ENTRYNO")));
    for (const BranchDocumentKind &kind : BranchDocumentKinds) {
        loadDetail(QString::fromLatin1(kind.headerFooter),
                   select(branchHeaderFooterColumns(), QStringLiteral("REPORTHEADERFOOTER"),
                          branchOwnAppTypeCondition() + QStringLiteral(" AND SETUPIND=%1").arg(kind.setupInd),
                          QStringLiteral("HEADERFOOTERNO")));
        loadDetail(QString::fromLatin1(kind.remarks), select(branchRemarkColumns(), QStringLiteral("ITININVREMARKS"),
                                                             QStringLiteral(" AND SETUPIND=%1").arg(kind.setupInd),
                                                             QStringLiteral("SORTNO, ITININVREMARKSNO")));
    }
    // No SETUPIND condition here: a remark of a listed kind shows up a second time in this
    // dataset, and one with another number, such as 3, shows up here alone.
    loadDetail(RemarksNested, select(branchRemarkColumns(), QStringLiteral("ITININVREMARKS"), {},
                                     QStringLiteral("SORTNO, ITININVREMARKSNO")));
    loadDetail(SettingsNested, select(branchSettingsColumns(), QStringLiteral("ITININVDEFAULTS"), {}, {}));
    // The index was needed for linking the details. It is dropped only after the last of them is
    // loaded, and the cursor is then put on the first branch.
    dataSet.setIndexFieldNames(QString());
    dataSet.first();
}

void TdmBranchServer::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    // The base marks the row applied, so nothing else writes it.
    TdmBaseDSUpdateProvider::BeforeUpdateRecordHook(sourceDS, deltaDS, applied, updateKind);
    // A row of the branch dataset itself has no owning dataset field. For a detail row the field's
    // name tells which nested dataset, and so which table, it belongs to.
    const Field *nested = deltaDS.dataSetField();
    if (!nested) {
        applyBranch(deltaDS, updateKind);
        return;
    }
    if (isBranchDataset(nested, PNREntryNested)) {
        applyPNREntry(deltaDS, updateKind);
        return;
    }
    if (isBranchDataset(nested, SettingsNested)) {
        applySettings(deltaDS, updateKind);
        return;
    }
    // The name alone decides between header/footer and remark. The kind's number is not passed on,
    // because the row has its own SETUPIND.
    for (const BranchDocumentKind &kind : BranchDocumentKinds) {
        if (isBranchDataset(nested, kind.headerFooter)) {
            applyHeaderFooter(deltaDS, updateKind);
            return;
        }
        if (isBranchDataset(nested, kind.remarks)) {
            applyRemark(deltaDS, updateKind);
            return;
        }
    }
    // ibqRemarks only shows every remark; its rows are written through their kind's dataset.
}

// Binds the agency last and runs the query, so the caller must have bound all other parameters. An
// affected count other than one throws `message`; zero means that no row matched the conditions,
// for instance because it was deleted meanwhile or belongs to another agency.
void TdmBranchServer::executeOneRow(ServerQuery &query, const QString &message)
{
    Binder().bindAgency(query.params());
    LogQueryStart(query);
    LogQueryParams(query);
    query.execute(GetDatabaseDM());
    if (query.rowsAffected() != 1)
        throw Exception(message);
}

// The three kinds differ in the values they bind: the current ones for an insert, the changes plus
// the loaded key for an update, and the loaded ones for a delete.
void TdmBranchServer::applyBranch(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        bindBranchRow(InsertQuery().params(), delta, fvtValue);
        executeOneRow(InsertQuery(), branchServerTr("Error Updating Branch Record"));
        // The client chose the branch number, so it is taken from the row and not from a
        // generator. It is recorded after the insert has succeeded.
        fProviderRecNo = delta.fieldByName(BranchNoName).asLargeInt();
        return;
    case UpdateKind::Modify:
        bindBranchRow(UpdateQuery().params(), delta, fvtDeltaValue, BranchNoName);
        // The query is passed in already bound, so this call belongs between binding and
        // executing; the other apply methods keep the same order.
        RequireRowAsLoadedBy(delta, UpdateQuery(), BranchNoName);
        executeOneRow(UpdateQuery(), branchServerTr("Error Updating Branch Record"));
        return;
    case UpdateKind::Delete:
        // The details are removed before the branch they refer to. They run through execute and
        // not executeOneRow, since a branch may have no remarks or entries or many of them, and a
        // count of zero is no error here.
        for (ServerQuery *details : m_deleteBranchDetails) {
            Param &branch = details->paramByName(BranchNoName);
            branch.setDataType(ftLargeint);
            // The loaded number is used, as it is the one the stored detail rows refer to.
            branch.setValue(delta.fieldByName(BranchNoName).oldValue());
            Binder().bindAgency(details->params());
            LogQueryStart(*details);
            LogQueryParams(*details);
            details->execute(GetDatabaseDM());
        }
        bindBranchRow(DeleteQuery().params(), delta, fvtOldValue);
        executeOneRow(DeleteQuery(), branchServerTr("Error Deleting Branch Record"));
        return;
    }
}

// An insert takes ENTRYNO from the generator, while update and delete find the row by the ENTRYNO
// it was loaded with.
void TdmBranchServer::applyPNREntry(DataSet &delta, UpdateKind kind)
{
    const QString key = branchPNREntryColumns().first();
    switch (kind) {
    case UpdateKind::Insert:
        bindBranchRow(m_insertPNREntry.params(), delta, fvtValue);
        executeOneRow(m_insertPNREntry, branchServerTr("Error Inserting PNR Entry Record"));
        return;
    case UpdateKind::Modify:
        bindBranchRow(m_updatePNREntry.params(), delta, fvtDeltaValue, key);
        RequireRowAsLoadedBy(delta, m_updatePNREntry, key);
        executeOneRow(m_updatePNREntry, branchServerTr("Error Updating PNR Entry Record"));
        return;
    case UpdateKind::Delete:
        bindBranchRow(m_deletePNREntry.params(), delta, fvtOldValue);
        executeOneRow(m_deletePNREntry, branchServerTr("Error Deleting PNR Entry Record"));
        return;
    }
}

// The insert writes all sections, whereas the update statement is put together anew for each
// changed row.
void TdmBranchServer::applyHeaderFooter(DataSet &delta, UpdateKind kind)
{
    const QString key = branchHeaderFooterColumns().first();
    switch (kind) {
    case UpdateKind::Insert:
        bindBranchRow(m_insertHF.params(), delta, fvtValue);
        executeOneRow(m_insertHF, branchServerTr("Error Inserting Header Footer Record"));
        return;
    case UpdateKind::Modify: {
        // The large sections go only when this row changed them, so an edit of the margins leaves them as stored.
        QStringList columns;
        // If the left margin is the one change, the four sections drop out and 11 of the 15
        // columns behind the key remain in the set list. These 11 are written whether changed or
        // not, so the list is never empty.
        for (const QString &column : branchHeaderFooterColumns().mid(1)) {
            if (!branchSectionColumns().contains(column) || delta.fieldByName(column).isAssigned())
                columns << column;
        }
        // The text must be set before binding, because it decides which parameters exist. The
        // query still holds the text of the previously updated row at this point.
        m_updateHF.setSql(
            branchUpdateStatement(QStringLiteral("REPORTHEADERFOOTER"), columns, key, branchOwnAppTypeCondition()));
        bindBranchRow(m_updateHF.params(), delta, fvtDeltaValue, key);
        RequireRowAsLoadedBy(delta, m_updateHF, key);
        executeOneRow(m_updateHF, branchServerTr("Error Updating Header Footer Record"));
        return;
    }
    case UpdateKind::Delete:
        bindBranchRow(m_deleteHF.params(), delta, fvtOldValue);
        executeOneRow(m_deleteHF, branchServerTr("Error Deleting Header Footer Record"));
        return;
    }
}

// A new remark takes two rows, the remark itself and an instance row that links it to its document
// kind. An update chooses between two prepared statements, depending on whether the memo is
// touched.
void TdmBranchServer::applyRemark(DataSet &delta, UpdateKind kind)
{
    const QString key = branchRemarkColumns().first();
    switch (kind) {
    case UpdateKind::Insert: {
        // The key is also the sort number, so a new remark sorts after the stored ones of its kind.
        const qint64 newKey = GetDatabaseDM().NextKey(SettingsTables::ItinInvRemarks);
        // The numbers are posted into the row because both inserts below read them from there; a
        // SORTNO the client sent is replaced. If the next key is 812, the remark gets number 812
        // and sort number 812.
        delta.edit();
        delta.fieldByName(key).setAsLargeInt(newKey);
        // BranchCols::SortNo serves only for its name here, which the remark table shares.
        delta.fieldByName(BranchCols::SortNo).setAsLargeInt(newKey);
        delta.post();
        bindBranchRow(m_insertRem.params(), delta, fvtValue);
        executeOneRow(m_insertRem, branchServerTr("Error Inserting Remark Record"));
        // Runs after the remark's insert because it refers to that row. For remark 812 with
        // SETUPIND 5 it writes an instance of 812 and 5. If either insert does not affect one row,
        // the exception ends the update.
        bindBranchRow(m_insertRemIns.params(), delta, fvtValue);
        executeOneRow(m_insertRemIns, branchServerTr("Error Inserting Remark Record"));
        return;
    }
    case UpdateKind::Modify: {
        // REMARKS goes into the statement only when the row assigned it, so changing a description
        // or the sort number leaves the stored memo as it is.
        ServerQuery &update =
            delta.fieldByName(ItinInvRemarksCols::Remarks).isAssigned() ? m_updateRem : m_updateRemNoBlob;
        bindBranchRow(update.params(), delta, fvtDeltaValue, key);
        RequireRowAsLoadedBy(delta, update, key);
        executeOneRow(update, branchServerTr("Error Updating Remark Record"));
        return;
    }
    case UpdateKind::Delete:
        bindBranchRow(m_deleteRem.params(), delta, fvtOldValue);
        executeOneRow(m_deleteRem, branchServerTr("Error Deleting Remark Record"));
        return;
    }
}

// BRANCH_LINKNO is an ordinary column of this row, so the client must fill it for the defaults to
// belong to a branch. The insert takes ITININVDEFNO from the generator.
void TdmBranchServer::applySettings(DataSet &delta, UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        bindBranchRow(m_insertSettings.params(), delta, fvtValue);
        executeOneRow(m_insertSettings, branchServerTr("Error Inserting Settings Record"));
        return;
    case UpdateKind::Modify:
        bindBranchRow(m_updateSettings.params(), delta, fvtDeltaValue, branchSettingsColumns().first());
        RequireRowAsLoadedBy(delta, m_updateSettings, branchSettingsColumns().first());
        executeOneRow(m_updateSettings, branchServerTr("Error Updating Settings Record"));
        return;
    case UpdateKind::Delete:
        // A branch keeps its print defaults for as long as it exists.
        throw Exception(branchServerTr("Error Deleting Settings Record"));
    }
}

// Gives an invalid QVariant both when the agency has no such branch and when the value is null, so
// callers cannot tell the two apart. `column` is pasted into the SQL and may also be an
// expression, as GetEFTBank uses it; it must not come from a client.
QVariant TdmBranchServer::branchValue(const QString &column, qint64 BranchNo)
{
    // `column` comes from the fixed names of the readers below.
    const TQueryParams params{{BranchNoName, BranchNo}};
    DataSet &rows = GetDatabaseDM().RunQuery(
        QStringLiteral("SELECT %1 FROM BRANCH WHERE AGENCY_LINKNO=:AgencyNo AND BRANCHNO=:BRANCHNO").arg(column), true,
        &params);
    if (rows.isEmpty() || rows.field(0).isNull())
        return {};
    return rows.field(0).value();
}

// -1 stands for no bank set as well as for an unknown branch.
qint64 TdmBranchServer::GetBranchBank(qint64 BranchNo)
{
    const QVariant bank = branchValue(BranchCols::Bank_LinkNo, BranchNo);
    return bank.isValid() ? bank.toLongLong() : -1;
}

// Does not fall back on the branch's general bank: with BANKCCMERCHANT_LINKNO null the result is
// -1 even if BANK_LINKNO is set.
qint64 TdmBranchServer::GetCCMerchantBank(qint64 BranchNo)
{
    const QVariant bank = branchValue(BranchCols::BankCCMerchant_LinkNo, BranchNo);
    return bank.isValid() ? bank.toLongLong() : -1;
}

qint64 TdmBranchServer::GetEFTBank(qint64 BranchNo)
{
    // The branch's general bank stands in for a missing EFT bank: with BANKEFT_LINKNO null and
    // BANK_LINKNO 7 the result is 7. If both are null it is -1.
    const QVariant bank = branchValue(QStringLiteral("coalesce(BANKEFT_LINKNO, BANK_LINKNO)"), BranchNo);
    return bank.isValid() ? bank.toLongLong() : -1;
}

// Returns the number as text, or a null QString when the branch is unknown or has none.
QString TdmBranchServer::GetARCNumber(qint64 BranchNo)
{
    const QVariant arc = branchValue(BranchCols::ARCNo, BranchNo);
    return arc.isValid() ? arc.toString() : QString();
}

// Both results are assigned in any case. A branch without a print-defaults row gives false for
// both, as does a flag with a value other than "Y".
void TdmBranchServer::GetBranchReceiptSettings(qint64 BranchNo, bool &IncVoucher, bool &IncPayment)
{
    const TQueryParams params{{BranchNoName, BranchNo}};
    DataSet &rows =
        GetDatabaseDM().RunQuery(QStringLiteral("SELECT RCPTINCREMINVOUCH, RCPTINCREMINPAYMENT FROM ITININVDEFAULTS "
                                                "WHERE AGENCY_LINKNO=:AgencyNo AND BRANCH_LINKNO=:BRANCHNO"),
                                 true, &params);
    IncVoucher = !rows.isEmpty() && rows.field(0).asString() == QLatin1String("Y");
    IncPayment = !rows.isEmpty() && rows.field(1).asString() == QLatin1String("Y");
}

// SortA and SortB must be the numbers the caller loaded, since they serve as the check and as the
// new values. With branch 3 at 10 and branch 5 at 20, branch 3 moves to 20 and then branch 5 to
// 10. If another user has set branch 5 to 30 meanwhile, the second step matches no row, and the
// rollback puts branch 3 back to 10.
void TdmBranchServer::SwapBranchSortNos(qint64 BranchA, qint64 SortA, qint64 BranchB, qint64 SortB)
{
    const QString action = QStringLiteral("SwapBranchSortNos");
    // Moves one branch, provided it still has the sort number the caller loaded; otherwise
    // executeOneRow throws the message naming that branch.
    const auto move = [this](qint64 branchNo, qint64 loadedSortNo, qint64 newSortNo) {
        Params &params = m_moveSortNo.params();
        for (const auto &[name, value] : {std::pair{QStringLiteral("NEWSORTNO"), newSortNo},
                                          std::pair{BranchNoName, branchNo},
                                          std::pair{QStringLiteral("OLDSORTNO"), loadedSortNo}}) {
            Param &param = params.paramByName(name);
            param.setDataType(ftLargeint);
            param.setValue(value);
        }
        executeOneRow(m_moveSortNo,
                      branchServerTr("Branch %1 was changed or removed by another user; the order stays as it was.")
                          .arg(branchNo));
    };
    // Started outside the try block, so a failed start does not lead to a rollback. The same
    // action name is passed to start, rollback and commit.
    StartTransaction(action);
    try {
        move(BranchA, SortA, SortB);
        move(BranchB, SortB, SortA);
    } catch (const std::exception &error) {
        // The program's own Exception holds its text as a QString. Other exceptions offer what(),
        // whose bytes are read in the local encoding.
        const auto *own = dynamic_cast<const Exception *>(&error);
        SetExceptionMsg(own ? own->message() : QString::fromLocal8Bit(error.what()));
        RollbackTransaction(action);
        // Rethrows the original exception with its type, so the caller learns that the order did
        // not change.
        throw;
    }
    CommitTransaction(action);
}
