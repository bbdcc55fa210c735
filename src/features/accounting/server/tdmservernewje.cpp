/*
 * Loads and saves journal entries with their lines, and builds new ones in memory for code that
 * has no client delta. CreateVelorFieldDefs describes both levels, and loading and applying work
 * from that description. In code, InsertJE comes first and Insert_JEDtl then finds the entry by
 * the key it answered; nothing reaches the database until the caller applies the rows. During an
 * apply ProcessUpdates adds the steps around each entry row, and EndApplyUpdates posts the entries
 * that InsertJE remembered in m_postOnApply. Sums are handled as whole cents and become Currency
 * only when put into a field.
 */
#include "features/accounting/server/tdmservernewje.h"

#include "data/currency.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "platform/exception.h"
#include "server/parameterbinder.h"

namespace GLCols = AccountingTables::GLCols;
namespace JECols = AccountingTables::JECols;
namespace JEDtlCols = AccountingTables::JEDtlCols;
namespace PayableCols = AccountingTables::PayableCols;
namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

const QString LinesName = QStringLiteral("JEDtl");
const QString LineLink = QStringLiteral("JERecord_LinkNo");

/// The columns of `table`, as addDeclaredFields adds them, with the key link to the parent as a relation.
void addJournalFields(TVelorFieldDefs &defs, const TableDecl &table, TVelorFieldDef *parentKey)
{
    defs.SetTableName(table.tableName());
    defs.SetDeclaredTable(&table);
    for (const ColumnDecl &column : table.columns) {
        const QString name = column.columnName();
        // The link column becomes a relation to the parent's key instead of a plain number, and
        // the skip keeps it from being added a second time. For the entry table parentKey is null,
        // so every column goes through the switch.
        if (parentKey && name == LineLink) {
            defs.AddRelation(name, *parentKey);
            continue;
        }
        switch (column.kind) {
        case ColumnKind::Key:
            defs.AddGeneratorField(name, QString::fromLatin1(column.generator));
            break;
        case ColumnKind::Agency:
            defs.AddAgencyLinkNo();
            break;
        case ColumnKind::Flag:
            defs.AddYNField(name);
            break;
        case ColumnKind::Text:
        case ColumnKind::Code:
            defs.AddString(name, column.size);
            break;
        default:
            // The unit belongs to the column declaration, so it has to be carried over to the
            // field along with the type.
            defs.Add(name, column.fieldType()).setMoneyUnit(column.unit);
            break;
        }
    }
}

// Adds flags to those the field already has. The field must have been declared before, since the
// result of FindField is used unchecked.
void setFlag(TVelorFieldDefs &defs, ColumnName name, TVelorFieldFlagsSet flags)
{
    TVelorFieldDef *def = defs.FindField(name);
    def->SetFlags(def->Flags() | flags);
}

/// Hundredths as the money field takes them; 0 is stored empty where `emptyZero`.
QVariant cents(qint64 value, bool emptyZero = true)
{
    // With emptyZero a 0 becomes an empty value, while 1250 becomes 12.50; without it 0 is stored
    // as a real zero.
    return value == 0 && emptyZero ? QVariant() : QVariant::fromValue(Currency::fromCents(value));
}

// An empty side counts as 0, so the line rules always get two numbers.
qint64 centsOf(const Field &field)
{
    return field.isNull() ? 0 : field.value().value<Currency>().toCents();
}

} // namespace

TdmServerNewJE::TdmServerNewJE()
    : m_rules(*this)
{
}

TdmServerNewJE::~TdmServerNewJE() = default;

void TdmServerNewJE::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableAlias(QStringLiteral("J"));
    addJournalFields(fieldDefs, AccountingTables::JE, nullptr);
    // Only posting stamps an entry; the flag follows the agency's setting when the entry is made.
    setFlag(fieldDefs, JECols::PostDate, tffUpdateOnly);
    setFlag(fieldDefs, JECols::PostedByBranch, tffInsertOnly);
    setFlag(fieldDefs, JECols::JEType_LinkNo, tffRequired);
    // Read by subselect, since the link is held by the payment row and not by the entry; InsertJE
    // fills the same field by hand so that ProcessUpdates can link the owner.
    fieldDefs.Add(QStringLiteral("PaymentNo"), ftLargeint, QString(),
                  QStringLiteral("(select first 1 P.PaymentNo from Payment P where P.JERecord_LinkNo=J.JERecordNo and "
                                 "P.Agency_LinkNo=J.Agency_LinkNo)"));
    fieldDefs.Add(QStringLiteral("PayableNo"), ftLargeint, QString(),
                  QStringLiteral("(select first 1 PB.PayableNo from Payable PB where PB.JERecord_LinkNo=J.JERecordNo and "
                                 "PB.Agency_LinkNo=J.Agency_LinkNo)"));

    TVelorFieldDefs &lines = fieldDefs.AddChild(LinesName);
    lines.SetTableAlias(QStringLiteral("JD"));
    // The parent's key field must exist by now, because the relation is built on it; this is why
    // the entry's columns are added first.
    addJournalFields(lines, AccountingTables::JEDtl, fieldDefs.FindField(JECols::JERecordNo));
    lines.Add(QStringLiteral("GLName"), ftString, QString(),
              QStringLiteral("(select G.GLName from GL G where G.GLNo=JD.GL_LinkNo and G.Agency_LinkNo=JD.Agency_LinkNo)"))
        .SetSize(80);
    // Runs for line rows on their way to the database, so lines sent by a client get the same
    // normalising as those from Insert_JEDtl. The function is static, which lets the handler
    // capture nothing.
    lines.SetOnAfterUpdateDataRow([](DataSet &delta) { prepareLineRow(delta); });
}

void TdmServerNewJE::ExecuteMainQuery()
{
    PrepareQuery();
    BuildRecordJoinSQL(LinesName, JECols::JERecordNo, true, {}, {}, LineLink);
}

// Sets the flag on every inserted entry from the rules, replacing whatever value the row brought.
// The row is posted here only if it was opened here; a row already being edited is left open for
// its caller.
void TdmServerNewJE::prepareEntryRow(DataSet &delta)
{
    const bool startedEdit = delta.state() == DataSetState::Browse;
    if (startedEdit)
        delta.edit();
    delta.fieldByName(JECols::PostedByBranch).setValue(m_rules.postedByBranchFlag());
    if (startedEdit)
        delta.post();
}

// Rewrites both sides and Amount from the normalised line, so a stored Amount never depends on
// what the sender computed. A line normalised to debit 1250 and credit 0 is stored as debit 12.50,
// an empty credit and Amount 12.50. If there is no line left, both sides are emptied and Amount is
// 0.
void TdmServerNewJE::prepareLineRow(DataSet &delta)
{
    const std::optional<JournalRules::Line> line = JournalRules::normalizedLine(
        centsOf(delta.fieldByName(JEDtlCols::DebitAmount)),
        centsOf(delta.fieldByName(JEDtlCols::CreditAmount)));
    const bool startedEdit = delta.state() == DataSetState::Browse;
    if (startedEdit)
        delta.edit();
    delta.fieldByName(JEDtlCols::DebitAmount).setValue(line ? cents(line->debit) : QVariant());
    delta.fieldByName(JEDtlCols::CreditAmount).setValue(line ? cents(line->credit) : QVariant());
    delta.fieldByName(JEDtlCols::Amount).setValue(cents(line ? line->amount() : 0, false));
    if (startedEdit)
        delta.post();
}

// Handles entry rows, which arrive with an empty name or as "JE"; rows of other tables go straight
// to the base class.
void TdmServerNewJE::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName)
{
    const bool entryRow = datasetName.isEmpty() || datasetName.compare(QStringLiteral("JE"), Qt::CaseInsensitive) == 0;
    if (!entryRow) {
        TdmServerBaseUpdateDataset::ProcessUpdates(delta, updateKind, applied, datasetName);
        return;
    }
    if (updateKind == UpdateKind::Delete) {
        // Marking the row as applied without calling the base class is what keeps the entry in the
        // database.
        applied = true;
        return;
    }
    if (updateKind == UpdateKind::Insert) {
        prepareEntryRow(delta);
        // Must run before the entry itself is written, and takes the type and date from the row
        // about to be inserted.
        m_rules.writeOpeningEndOfPeriod(int(delta.fieldByName(JECols::JEType_LinkNo).asLargeInt()),
                                        delta.fieldByName(JECols::CreationDate).value().toDate());
    }
    try {
        TdmServerBaseUpdateDataset::ProcessUpdates(delta, updateKind, applied, datasetName);
    } catch (const std::exception &error) {
        // Only an error the rules recognise as an end-of-period clash is replaced by their
        // message; all others pass on unchanged.
        if (const auto clash = JournalRules::endOfPeriodClash(error))
            throw Exception(*clash);
        throw;
    }
    if (updateKind == UpdateKind::Insert) {
        // Linking waits until the entry row has been written, as the owner refers to its key. An
        // empty number is passed as 0, meaning no owner of that kind.
        const Field &payment = delta.fieldByName(PaymentCols::PaymentNo);
        const Field &payable = delta.fieldByName(PayableCols::PayableNo);
        m_rules.linkOwner(delta.fieldByName(JECols::JERecordNo).asLargeInt(),
                          payment.isNull() ? 0 : payment.asLargeInt(), payable.isNull() ? 0 : payable.asLargeInt());
    }
}

void TdmServerNewJE::EndApplyUpdates()
{
    // The set is emptied before anything can fail, so entries of a failed or rolled back apply are
    // not posted by the next one.
    const QSet<qint64> toPost = std::exchange(m_postOnApply, {});
    if (!RollbackInProgress()) {
        try {
            for (const qint64 jeNo : toPost)
                m_rules.postJournalEntries({}, false, jeNo);
        } catch (const std::exception &error) {
            HandleUpdateError(messageOf(error), QStringLiteral("ApplyUpdates"));
            // The base class has to end the apply on this path too, and only then does the error
            // go on to the caller.
            TdmServerBaseUpdateDataset::EndApplyUpdates();
            throw;
        }
    }
    TdmServerBaseUpdateDataset::EndApplyUpdates();
}

QString TdmServerNewJE::DoDeleteRecord(qint64 recNo)
{
    m_rules.deleteEntry(recNo);
    return {};
}

qint64 TdmServerNewJE::PostJournalEntries(const QDate &asOfDate, bool countOnly, qint64 jeRecNo)
{
    return m_rules.postJournalEntries(asOfDate, countOnly, jeRecNo);
}

void TdmServerNewJE::CheckVoidJE(int jeTypeNo, QDate &fromDate, QDate &toDate, bool &isPosted)
{
    m_rules.checkVoidJE(jeTypeNo, fromDate, toDate, isPosted);
}

void TdmServerNewJE::VoidJE(int jeTypeNo)
{
    m_rules.voidJE(jeTypeNo);
}

// The key is drawn from the database at once, not at the apply, because Insert_JEDtl and
// m_postOnApply both need it beforehand.
qint64 TdmServerNewJE::InsertJE(int jeType, const QDate &createDate, const QString &remarks, bool postByBranch,
                                qint64 paymentNo, qint64 payableNo, bool posted)
{
    DataSet &rows = MainCDSQuery();
    if (!rows.isActive())
        CreateMainDataset();
    // The appended rows are a delta for the caller's apply.
    rows.setLogChanges(true);
    const qint64 jeNo = GetDatabaseDM().NextKey(AccountingTables::JE);
    rows.append();
    rows.fieldByName(JECols::JERecordNo).setValue(jeNo);
    rows.fieldByName(JECols::JEType_LinkNo).setValue(jeType);
    rows.fieldByName(JECols::CreationDate).setValue(createDate);
    rows.fieldByName(JECols::Remarks).setValue(remarks);
    rows.fieldByName(JECols::PostedByBranch).setValue(postByBranch ? QStringLiteral("Y") : QStringLiteral("N"));
    // 0 stands for no payment, and likewise for no payable; it is kept as empty so that
    // ProcessUpdates sees a null field.
    rows.fieldByName(PaymentCols::PaymentNo).setValue(paymentNo == 0 ? QVariant() : QVariant(paymentNo));
    rows.fieldByName(PayableCols::PayableNo).setValue(payableNo == 0 ? QVariant() : QVariant(payableNo));
    rows.post();
    if (posted)
        m_postOnApply.insert(jeNo);
    return jeNo;
}

void TdmServerNewJE::Insert_JEDtl(qint64 jeNo, int &indexNo, const QString &glName, qint64 glNo, qint64 branchNo,
                                  qint64 debitAmt, qint64 creditAmt, const QString &remarks)
{
    const std::optional<JournalRules::Line> line = JournalRules::normalizedLine(debitAmt, creditAmt);
    // Leaves before indexNo is raised, so a skipped line makes no gap in the numbering.
    if (!line)
        return;
    DataSet &rows = MainCDSQuery();
    // Also moves the cursor to the entry, which the nested dataset opened below depends on.
    if (!rows.locate(JECols::JERecordNo, {jeNo}))
        throw Exception(QStringLiteral("Record Not Found."));
    DataSet lines;
    lines.setDataSetField(&rows.fieldByName(LinesName));
    lines.append();
    lines.fieldByName(LineLink).setValue(jeNo);
    // The negated index serves as the line's key in the dataset, for example -3 for index 3. It
    // stays unique within the entry as long as the caller passes the same counter from line to
    // line.
    lines.fieldByName(JEDtlCols::JEDetailNo).setValue(-qint64(indexNo));
    lines.fieldByName(JEDtlCols::IndexNo).setValue(indexNo);
    // Only -1 means no branch; 0 would be stored as a number.
    lines.fieldByName(JEDtlCols::Branch_LinkNo).setValue(branchNo == -1 ? QVariant() : QVariant(branchNo));
    lines.fieldByName(JEDtlCols::GL_LinkNo).setValue(glNo);
    lines.fieldByName(GLCols::GLName).setValue(glName);
    lines.fieldByName(JEDtlCols::CreditAmount).setValue(cents(line->credit));
    lines.fieldByName(JEDtlCols::DebitAmount).setValue(cents(line->debit));
    lines.fieldByName(JEDtlCols::Amount).setValue(cents(line->amount(), false));
    lines.fieldByName(JEDtlCols::Remarks).setValue(remarks);
    lines.post();
    ++indexNo;
}
