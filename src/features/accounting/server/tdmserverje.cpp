/*
 * Loads one journal entry with its lines as a nested dataset and writes changed rows back with its
 * own statements. On an apply, BeforeUpdateRecordHook sends each row to applyLineRow or
 * applyEntryRow, and the keys of entries inserted with a post date gather in m_postOnApply. That
 * set is emptied by AfterApplyUpdates or, when a payment brings the rows through ApplyPaymentRow,
 * by PostPendingEntries. InsertJE and Insert_JEDtl only append to the edit dataset in memory, and
 * the entry must come first because a line looks it up by key.
 */
#include "features/accounting/server/tdmserverje.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/journalrights.h"

#include "data/currency.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingtables.h"
#include "platform/exception.h"
#include "server/columntable.h"
#include "server/parameterbinder.h"
#include "server/serverquery.h"

namespace GLCols = AccountingTables::GLCols;
namespace JECols = AccountingTables::JECols;
namespace JEDtlCols = AccountingTables::JEDtlCols;
namespace PayableCols = AccountingTables::PayableCols;
namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

const QString JELink = QStringLiteral("JERecord_LinkNo");
const QString JELinesNested = QStringLiteral("JEDtlQuery");
// Read from the payment and the account, never written with the entry or its lines.
const QString JENotInserted = QStringLiteral("PaymentNo,PayableNo,PostDate");
// PostedByBranch is on the update list alone: an insert stamps the flag from m_rules, and a later
// edit leaves the stored value as it is.
const QString JENotUpdated = QStringLiteral("PaymentNo,PayableNo,PostDate,PostedByBranch");
const QString JELineNotInserted = QStringLiteral("GLName");
// The link to the entry is left out of updates, so editing a line cannot move it to another entry.
const QString JELineNotUpdated = QStringLiteral("GLName,JERecord_LinkNo");

// Turns cents into a Currency value, 12345 becoming 123.45. Zero becomes null by default, so the
// unused side of a line is stored empty; Amount passes false because a zero there must stay a
// zero.
QVariant journalCents(qint64 value, bool emptyZero = true)
{
    return value == 0 && emptyZero ? QVariant() : QVariant::fromValue(Currency::fromCents(value));
}

// The way back to cents. A null counts as 0, so a line with just a debit can be normalised without
// a special case for its credit.
qint64 journalCentsOf(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.value<Currency>().toCents() : 0;
}

// Null, zero and negative values all count as "no key yet".
bool journalKeyBelowOne(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toLongLong() <= 0;
}

// Posts only an edit it opened itself. A delta that is already being edited or inserted stays in
// that state, so the caller's pending changes are not posted early.
void setInDelta(DataSet &delta, const QString &name, const QVariant &value)
{
    const bool startedEdit = delta.state() == DataSetState::Browse;
    if (startedEdit)
        delta.edit();
    delta.fieldByName(name).setValue(value);
    if (startedEdit)
        delta.post();
}

} // namespace

// The queries are held by reference and so have to be bound here; their SQL follows in
// AfterCreateHook.
TdmServerJE::TdmServerJE()
    : m_rules(*this)
    , m_readEntry(CreateQuery(QStringLiteral("JERead"), ServerQuery::TransactionKind::ReadOnly))
    , m_readLines(CreateQuery(QStringLiteral("JEDtlRead"), ServerQuery::TransactionKind::ReadOnly))
    , m_insertLine(CreateWriteQuery(QStringLiteral("InsertJEDtlQuery")))
    , m_updateLine(CreateWriteQuery(QStringLiteral("UpdateJEDtlQuery")))
    , m_deleteLine(CreateWriteQuery(QStringLiteral("DeleteJEDtlQuery")))
{
}

TdmServerJE::~TdmServerJE() = default;

QString TdmServerJE::GetGeneratorName() const
{
    return AccountingTables::JE.generatorName();
}

QString TdmServerJE::GetTableName() const
{
    return QStringLiteral("JE");
}

QString TdmServerJE::GetPrimaryKeyFields() const
{
    return JECols::JERecordNo;
}

void TdmServerJE::CreateFieldDefs(FieldDefs &fieldDefs)
{
    TdmServerBaseDSEditProvider::CreateFieldDefs(fieldDefs);
    DeclareEntryShape(fieldDefs);
}

void TdmServerJE::DeclareEntryShape(FieldDefs &fieldDefs)
{
    using namespace AccountingTables;
    addDeclaredFields(fieldDefs, JE);
    FieldDefs &lines = addNested(fieldDefs, JELinesNested);
    addDeclaredFields(lines, JEDtl);
    lines.add(QStringLiteral("GLName"), ftString, 80);
    // These two are no columns of JE. The load fills them from sub-selects, and on an insert
    // applyEntryRow reads them to link the new entry to its owner.
    fieldDefs.add(QStringLiteral("PaymentNo"), ftLargeint);
    fieldDefs.add(QStringLiteral("PayableNo"), ftLargeint);
}

void TdmServerJE::AfterCreateHook()
{
    using namespace AccountingTables;
    TdmServerBaseDSEditProvider::AfterCreateHook();
    // Statements are built from the same column declarations as the dataset, so a column added to
    // the declaration reaches both. The exclusion lists hold back the fields that an insert or
    // update must not write.
    InsertQuery().setSql(BuildInsertSQL(declaredFieldDefs(JE), GetTableName(), true, JENotInserted));
    InsertQuery().setWrites(JE);
    UpdateQuery().setSql(BuildUpdateSQL(declaredFieldDefs(JE), GetTableName(), true, JENotUpdated, JECols::JERecordNo));
    UpdateQuery().setWrites(JE);
    m_insertLine.setSql(TableStatements::insertStatement(JEDtl));
    m_insertLine.setWrites(JEDtl);
    m_updateLine.setSql(
        BuildUpdateSQL(declaredFieldDefs(JEDtl), JEDtl.tableName(), true, JELineNotUpdated, JEDtlCols::JEDetailNo));
    m_updateLine.setWrites(JEDtl);
    m_deleteLine.setSql(TableStatements::deleteStatement(JEDtl));
    // Sub-selects with "first 1" instead of joins keep the result at one row, even if several
    // payments point at the entry, and give null when none does.
    m_readEntry.setSql(QStringLiteral(
        "select J.*, (select first 1 P.PaymentNo from Payment P where P.JERecord_LinkNo=J.JERecordNo and "
        "P.Agency_LinkNo=J.Agency_LinkNo) PaymentNo, (select first 1 PB.PayableNo from Payable PB where "
        "PB.JERecord_LinkNo=J.JERecordNo and PB.Agency_LinkNo=J.Agency_LinkNo) PayableNo from JE J where "
        "J.JERecordNo=:RecNo and "
        "J.Agency_LinkNo=:Agency_LinkNo"));
    // JEDetailNo breaks ties, so lines with equal IndexNo load in a stable order.
    m_readLines.setSql(QStringLiteral(
        "select JD.*, (select G.GLName from GL G where G.GLNo=JD.GL_LinkNo and G.Agency_LinkNo=JD.Agency_LinkNo) "
        "GLName from JEDtl JD where JD.JERecord_LinkNo=:RecNo and JD.Agency_LinkNo=:Agency_LinkNo order by "
        "JD.IndexNo, JD.JEDetailNo"));
}

void TdmServerJE::GetData(DataSet &dataSet, DataSet *sourceDataSet)
{
    TdmServerBaseDSEditProvider::GetData(dataSet, sourceDataSet);
    if (ParamIsNull(QStringLiteral("RecNo")))
        return;
    ProcessMasterQuery(m_readEntry, dataSet, {}, {}, false);
    if (dataSet.isEmpty())
        return;
    // The nested dataset belongs to the current row, so the entry has to be current before the
    // lines cursor is attached and filled.
    dataSet.first();
    DataSet lines;
    lines.setDataSetField(&dataSet.fieldByName(JELinesNested));
    ProcessMasterQuery(m_readLines, lines, {}, {}, false);
    dataSet.first();
}

void TdmServerJE::BeforeApplyUpdates()
{
    // Refused before the transaction opens.
    JournalRights::requireWrite(GetDatabaseDM());
    TdmServerBaseDSEditProvider::BeforeApplyUpdates();
    // Cleared so that the first entry inserted by this apply can claim it in applyEntryRow.
    fProviderRecNo = 0;
}

void TdmServerJE::AfterApplyUpdates()
{
    // The set is emptied before anything can fail, so the keys of a failed or rolled-back apply
    // are not posted by the next one.
    const QSet<qint64> toPost = std::exchange(m_postOnApply, {});
    if (!fRollbackInProgress) {
        try {
            for (const qint64 jeNo : toPost)
                m_rules.postJournalEntries({}, false, jeNo);
        } catch (const std::exception &error) {
            // A posting failure undoes the whole apply: the message is kept and the flag set
            // before the rollback, and the caller gets the message with the original exception
            // attached.
            SetExceptionMsg(messageOf(error));
            fRollbackInProgress = true;
            TdmBaseDataSnap::RollbackTransaction(QStringLiteral("ApplyUpdates"));
            throw EApplyUpdatesError(GetExceptionMsg(), {}, std::current_exception());
        }
    }
    TdmServerBaseDSEditProvider::AfterApplyUpdates();
}

void TdmServerJE::BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind)
{
    Q_UNUSED(sourceDS)
    applied = true;
    // A nested delta is recognised by the field that holds it; a top-level delta has no such field
    // and is taken as the entry.
    if (deltaDS.dataSetField() && deltaDS.dataSetField()->fieldName().compare(JELinesNested, Qt::CaseInsensitive) == 0)
        applyLineRow(deltaDS, updateKind);
    else
        applyEntryRow(deltaDS, updateKind);
}

void TdmServerJE::applyEntryRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete)
        return;
    // A changed entry is written but neither linked nor queued for posting; both happen on insert
    // only, so giving an existing entry a post date here does not post it.
    if (updateKind == UpdateKind::Modify) {
        Binder().bindDeltaExcept(UpdateQuery().params(), delta, JECols::JERecordNo);
        // The key is bound from its old value, so the statement finds the stored row even if the
        // delta carries another key.
        ParameterBinder::bindField(delta.fieldByName(JECols::JERecordNo), UpdateQuery().paramByName(JECols::JERecordNo),
                                   fvtOldValue);
        RequireRowAsLoaded(delta, UpdateQuery(), GetTableName(), JECols::JERecordNo);
        if (ExecuteWrite(UpdateQuery()) != 1)
            throw Exception(OneRowFailure(updateKind));
        return;
    }
    qint64 key = 0;
    AssignNewKey(delta, JECols::JERecordNo, JELink, key, GetGeneratorName());
    // With several new entries in one apply, the first one's key is kept.
    if (fProviderRecNo == 0)
        fProviderRecNo = key;
    // Replaces whatever flag the row brought, including the one InsertJE was given.
    setInDelta(delta, JECols::PostedByBranch, m_rules.postedByBranchFlag());
    m_rules.writeOpeningEndOfPeriod(int(ParameterBinder::deltaValue(delta, JECols::JEType_LinkNo).toLongLong()),
                                    ParameterBinder::deltaValue(delta, JECols::CreationDate).toDate());
    Binder().bindAllFields(InsertQuery().params(), delta);
    try {
        if (ExecuteWrite(InsertQuery()) != 1)
            throw Exception(OneRowFailure(updateKind));
    } catch (const std::exception &error) {
        // A failure recognised as an end-of-period clash is reported with its own message; any
        // other goes on unchanged.
        if (const auto clash = JournalRules::endOfPeriodClash(error))
            throw Exception(*clash);
        throw;
    }
    // Linking waits until the entry is inserted, because the owner is made to point at its key.
    // Here 0 stands for no owner.
    const QVariant paymentNo = ParameterBinder::deltaValue(delta, PaymentCols::PaymentNo);
    const QVariant payableNo = ParameterBinder::deltaValue(delta, PayableCols::PayableNo);
    m_rules.linkOwner(key, journalKeyBelowOne(paymentNo) ? 0 : paymentNo.toLongLong(),
                      journalKeyBelowOne(payableNo) ? 0 : payableNo.toLongLong());
    // The insert does not write PostDate. Its mere presence marks the entry for posting, and the
    // date itself is not passed on.
    const QVariant postDate = ParameterBinder::deltaValue(delta, JECols::PostDate);
    if (postDate.isValid() && !postDate.isNull())
        m_postOnApply.insert(key);
}

void TdmServerJE::applyLineRow(DataSet &delta, UpdateKind updateKind)
{
    if (updateKind == UpdateKind::Delete) {
        // A deleted row is identified by its old values.
        Binder().bindOldValues(m_deleteLine.params(), delta);
        if (ExecuteWrite(m_deleteLine) != 1)
            throw Exception(OneRowFailure(updateKind));
        return;
    }
    // Leaves one side filled: a debit of 100.00 gives debit 100.00, credit null and Amount 100.00,
    // while a credit of 40.00 gives Amount -40.00. Without a resulting line both sides become null
    // and Amount 0.
    const std::optional<JournalRules::Line> line = JournalRules::normalizedLine(
        journalCentsOf(ParameterBinder::deltaValue(delta, JEDtlCols::DebitAmount)),
        journalCentsOf(ParameterBinder::deltaValue(delta, JEDtlCols::CreditAmount)));
    setInDelta(delta, JEDtlCols::DebitAmount, line ? journalCents(line->debit) : QVariant());
    setInDelta(delta, JEDtlCols::CreditAmount, line ? journalCents(line->credit) : QVariant());
    setInDelta(delta, JEDtlCols::Amount, journalCents(line ? line->amount() : 0, false));
    if (updateKind == UpdateKind::Modify) {
        Binder().bindDeltaExcept(m_updateLine.params(), delta, JEDtlCols::JEDetailNo);
        ParameterBinder::bindField(delta.fieldByName(JEDtlCols::JEDetailNo),
                                   m_updateLine.paramByName(JEDtlCols::JEDetailNo), fvtOldValue);
        RequireRowAsLoaded(delta, m_updateLine, AccountingTables::JEDtl.tableName(), JEDtlCols::JEDetailNo);
        if (ExecuteWrite(m_updateLine) != 1)
            throw Exception(OneRowFailure(updateKind));
        return;
    }
    // A line sent without a usable link takes the key of its parent row, so a new entry must have
    // received its key before its lines are written.
    const QVariant parentKey = ParameterBinder::deltaValue(delta.dataSetField()->dataSet(), JECols::JERecordNo);
    if (journalKeyBelowOne(ParameterBinder::deltaValue(delta, JELink)) && !journalKeyBelowOne(parentKey))
        setInDelta(delta, JELink, parentKey);
    qint64 key = 0;
    AssignNewKey(delta, AccountingTables::JEDtl, {}, key);
    Binder().bindAllFields(m_insertLine.params(), delta);
    if (ExecuteWrite(m_insertLine) != 1)
        throw Exception(OneRowFailure(updateKind));
}

void TdmServerJE::ApplyPaymentRow(DataSet &delta, UpdateKind updateKind, qint64 paymentNo)
{
    const bool line = delta.dataSetField()
        && delta.dataSetField()->fieldName().compare(JELinesNested, Qt::CaseInsensitive) == 0;
    if (line) {
        applyLineRow(delta, updateKind);
        return;
    }
    // The payment's number is filled in only where the row has none; applyEntryRow then reads it
    // back for the link.
    if (updateKind == UpdateKind::Insert && paymentNo > 0
        && journalKeyBelowOne(ParameterBinder::deltaValue(delta, PaymentCols::PaymentNo)))
        setInDelta(delta, PaymentCols::PaymentNo, paymentNo);
    applyEntryRow(delta, updateKind);
}

void TdmServerJE::PostPendingEntries(bool discard)
{
    // Emptied in both cases, so discarding, or an exception while posting, leaves no keys for a
    // later call.
    const QSet<qint64> toPost = std::exchange(m_postOnApply, {});
    if (discard)
        return;
    for (const qint64 jeNo : toPost)
        m_rules.postJournalEntries({}, false, jeNo);
}

void TdmServerJE::InternalDeleteRecord(qint64 recNo)
{
    // Deleting asks for the void right, not the write right, and does so before a transaction is
    // opened.
    JournalRights::requireVoid(GetDatabaseDM());
    SessionTransaction transaction(GetDatabaseDM().Connection(), QStringLiteral("InternalDeleteRecord"));
    m_rules.deleteEntry(recNo);
    transaction.commit();
}

qint64 TdmServerJE::PostJournalEntries(const QDate &asOfDate, bool countOnly, qint64 jeRecNo)
{
    // Asked for even when countOnly is set.
    JournalRights::requireWrite(GetDatabaseDM());
    return m_rules.postJournalEntries(asOfDate, countOnly, jeRecNo);
}

void TdmServerJE::CheckVoidJE(int jeTypeNo, QDate &fromDate, QDate &toDate, bool &isPosted)
{
    m_rules.checkVoidJE(jeTypeNo, fromDate, toDate, isPosted);
}

void TdmServerJE::VoidJE(int jeTypeNo)
{
    JournalRights::requireVoid(GetDatabaseDM());
    m_rules.voidJE(jeTypeNo);
}

qint64 TdmServerJE::InsertJE(int jeType, const QDate &createDate, const QString &remarks, bool postByBranch,
                             qint64 paymentNo, qint64 payableNo, bool posted)
{
    JournalRights::requireWrite(GetDatabaseDM());
    DataSet &rows = MainCDS();
    if (!rows.isActive())
        StartTransaction(QStringLiteral("RecNo"));
    // The key is drawn now, not at the apply, because Insert_JEDtl needs it to find the entry.
    const qint64 jeNo = GetDatabaseDM().NextKey(AccountingTables::JE);
    rows.append();
    rows.fieldByName(JECols::JERecordNo).setValue(jeNo);
    rows.fieldByName(JECols::JEType_LinkNo).setValue(jeType);
    rows.fieldByName(JECols::CreationDate).setValue(createDate);
    rows.fieldByName(JECols::Remarks).setValue(remarks);
    rows.fieldByName(JECols::PostedByBranch).setValue(postByBranch ? QStringLiteral("Y") : QStringLiteral("N"));
    // Marks the entry for posting by the apply; posting stamps the real date.
    rows.fieldByName(JECols::PostDate).setValue(posted ? QVariant(createDate) : QVariant());
    rows.fieldByName(PaymentCols::PaymentNo).setValue(paymentNo == 0 ? QVariant() : QVariant(paymentNo));
    rows.fieldByName(PayableCols::PayableNo).setValue(payableNo == 0 ? QVariant() : QVariant(payableNo));
    rows.post();
    return jeNo;
}

void TdmServerJE::Insert_JEDtl(qint64 jeNo, int &indexNo, const QString &glName, qint64 glNo, qint64 branchNo,
                               qint64 debitAmt, qint64 creditAmt, const QString &remarks)
{
    const std::optional<JournalRules::Line> line = JournalRules::normalizedLine(debitAmt, creditAmt);
    // A line with nothing to book is dropped without an error, and indexNo does not move, so the
    // numbering has no gap.
    if (!line)
        return;
    DataSet &rows = MainCDS();
    // The locate also makes the entry current, which the nested lines below depend on.
    if (!rows.isActive() || !rows.locate(JECols::JERecordNo, {jeNo}))
        throw Exception(QStringLiteral("Record Not Found."));
    DataSet lines;
    lines.setDataSetField(&rows.fieldByName(JELinesNested));
    lines.append();
    lines.fieldByName(JELink).setValue(jeNo);
    // A provisional key, unique within the entry: indexes 1 and 2 give -1 and -2.
    lines.fieldByName(JEDtlCols::JEDetailNo).setValue(-qint64(indexNo));
    lines.fieldByName(JEDtlCols::IndexNo).setValue(indexNo);
    // -1 means no branch and is stored as null.
    lines.fieldByName(JEDtlCols::Branch_LinkNo).setValue(branchNo == -1 ? QVariant() : QVariant(branchNo));
    lines.fieldByName(JEDtlCols::GL_LinkNo).setValue(glNo);
    lines.fieldByName(GLCols::GLName).setValue(glName);
    lines.fieldByName(JEDtlCols::CreditAmount).setValue(journalCents(line->credit));
    lines.fieldByName(JEDtlCols::DebitAmount).setValue(journalCents(line->debit));
    lines.fieldByName(JEDtlCols::Amount).setValue(journalCents(line->amount(), false));
    lines.fieldByName(JEDtlCols::Remarks).setValue(remarks);
    lines.post();
    ++indexNo;
}
