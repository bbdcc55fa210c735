/*
 * Loads and applies payments with their applications, deposit lines and journal entry, and answers
 * the checks and voids that go with them. The class itself mostly routes: ProcessUpdates sends
 * each row of a delta to PaymentRules, to the journal entry writer or to PaymentVoider, depending
 * on the table name and kind of change. BeginApplyUpdates prepares the rules for the apply, and
 * EndApplyUpdates lets them touch the invoices before the base class finishes. Deleting a payment
 * is carried out as a void. InsertPay builds a one-row delta and sends it down the same path as a
 * client's apply.
 */
#include "features/accounting/server/tdmservernewpayment.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/accounting/server/paymentjournalentries.h"
#include "features/accounting/server/paymentvoid.h"
#include "server/parameterbinder.h"

#include <QCoreApplication>

namespace PaymentCols = AccountingTables::PaymentCols;

namespace {

const QString NewPayApplications = QStringLiteral("payDtl");
const QString NewPayDepositLines = QStringLiteral("depositDtl");
const QString NewPayJournalEntry = QStringLiteral("JE");
const QString NewPayJournalLines = QStringLiteral("JEDtl");

QString newPaymentText(const char *text)
{
    return QCoreApplication::translate("TdmServerNewPayment", text);
}

/// Declares a nested table of the payment whose `link` names the payment's key.
TVelorFieldDefs &addPaymentChild(TVelorFieldDefs &payment, const QString &name, const QString &alias,
                                 const TableDecl &table, const char *link)
{
    TVelorFieldDefs &child = payment.AddChild(name);
    child.SetTableAlias(alias);
    child.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(child, table);
    // The link must be one of the table's declared columns, since the result is dereferenced
    // unchecked.
    TVelorFieldDef &parentLink = *child.FindField(QLatin1String(link));
    // The link is required and set on insert only, so a line cannot be moved to another payment by
    // an update.
    parentLink.SetFlags(parentLink.Flags() | tffRequired | tffInsertOnly | tffFKField | tffNested);
    // The payment's own columns must have been declared before its children, or there is no key
    // field to find here.
    parentLink.SetParentField(payment.FindField(PaymentCols::PaymentNo));
    return child;
}

} // namespace

// m_journalEntries is a plain pointer to the object held by m_ownJournalEntries. Members are
// initialised in the order the class declares them, so the owner has to be declared first.
TdmServerNewPayment::TdmServerNewPayment()
    : m_rules(*this)
    , m_ownJournalEntries(std::make_unique<FieldDefinedPaymentJournalEntries>())
    , m_journalEntries(m_ownJournalEntries.get())
{
    m_rules.setVoucherInvoice(&VoucherInvoice::fieldDefinedSession);
}

TdmServerNewPayment::~TdmServerNewPayment()
{
    // The session's hold is given back while the linked definitions of the owned module still exist.
    if (DatabaseConnectionCount() == 1)
        ReleaseDatabaseConnection(Name() + QStringLiteral(":Destroy"));
}

void TdmServerNewPayment::SetDatabaseDM(TBaseDatabaseDataModule *value)
{
    TdmServerBaseUpdateDataset::SetDatabaseDM(value);
    // The journal entry module works in the same session as the payment. A null session goes to
    // the base class only and leaves that module with the one it had.
    if (value)
        m_ownJournalEntries->setSession(value);
}

bool TdmServerNewPayment::FindCheckNo(qint64 bankNo, qint64 checkNo)
{
    // The hold keeps the connection for the length of the check, and is released before the answer
    // is returned.
    ConnectionHold hold(*this, Name() + QStringLiteral(":FindCheckNo"));
    const bool found = m_rules.FindCheckNo(bankNo, checkNo);
    hold.release();
    return found;
}

bool TdmServerNewPayment::CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo)
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckDupeInvoiceRef"));
    const bool found = m_rules.CheckDupeInvoiceRef(paymentNo, invoiceRef, profileNo);
    hold.release();
    return found;
}

qint64 TdmServerNewPayment::InsertPay(qint64 payType, qint64 amount, qint64 bankNo, const QDateTime &payDate,
                                      qint64 payMethod, qint64 profileNo, const QString &remarks,
                                      const QString &ccCkNo, const QString &submitTo, const QString &payGroup,
                                      qint64 branchNo)
{
    DataSet rows;
    // The loaded rows supply the structure for the new one. Change logging is switched on only
    // after the copy, so that the delta made below carries the appended row and not the copied
    // ones.
    CopyToClientDataset(GetData(nullptr), rows);
    rows.setLogChanges(true);
    PaymentRules::appendInsertPayRow(rows, {payType, amount, bankNo, payDate, payMethod, profileNo, remarks, ccCkNo,
                                            submitTo, payGroup, branchNo});
    DataSet delta;
    delta.loadDelta(rows);
    // Goes through the full apply, so the rights check, the payment rules and the touching of
    // invoices hold for this payment as well. The answer is that of ApplyUpdates.
    return ApplyUpdates(delta);
}

void TdmServerNewPayment::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableAlias(QStringLiteral("P"));
    fieldDefs.SetFlags(tdfInsert | tdfUpdate | tdfDelete);
    addDeclaredFields(fieldDefs, AccountingTables::Payment);
    // The cipher never leaves the server.
    TVelorFieldDef &cipher = *fieldDefs.FindField(PaymentCols::CkCCNoEncrypt);
    cipher.SetFlags(cipher.Flags() | tffNoSelect | tffHidden);
    fieldDefs.AddString(QStringLiteral("ckCCNoDecrypt"), 30, tffCalculated);
    // A subselect used as a value may give one row at most, so this relies on a receipt standing
    // in no more than one deposit line.
    fieldDefs.Add(QStringLiteral("deposit_LinkNo"), ftLargeint, QString(),
                  QStringLiteral("(Select DD.Deposit_LinkNo from DepositDtl DD where DD.Receipt_LinkNo=P.PaymentNo "
                                 "and DD.Agency_LinkNo=P.Agency_LinkNo)"));
    // Calculated fields have no column in the payment table; they give the voucher's values a
    // place in the payment row.
    for (const char *name : {"voucher_Type", "voucher_BranchNo", "voucher_TravelType", "voucher_InvoiceNo",
                             "voucher_InvoiceNumber", "voucher_BookingNo", "voucher_ClientNo", "voucher_AgentNo",
                             "voucher_Amount", "voucher_TotalFare", "voucher_HomeNo", "voucher_HostNo"})
        fieldDefs.Add(QLatin1String(name), ftLargeint, tffCalculated);
    fieldDefs.AddString(QStringLiteral("voucher_Remarks"), 512, tffCalculated);
    fieldDefs.AddString(QStringLiteral("voucher_InvoiceGroup"), 128, tffCalculated);
    fieldDefs.AddString(QStringLiteral("voucher_ConfirmNo"), 40, tffCalculated);
    fieldDefs.AddString(QStringLiteral("profileType_LinkCode"), 1, QString(),
                        QStringLiteral("(select PR.ProfileType_LinkCode from Profile PR where "
                                       "PR.ProfileNo=P.Profile_LinkNo and PR.Agency_LinkNo=P.Agency_LinkNo)"));

    addPaymentChild(fieldDefs, NewPayApplications, QStringLiteral("PD"), AccountingTables::PayDtl,
                    "Payment_LinkNo");
    // A deposit is itself a row of Payment, so Deposit_LinkNo leads to the parent's key, while
    // Receipt_LinkNo names another payment, the one deposited. The amount below is read from that
    // receipt.
    TVelorFieldDefs &deposits = addPaymentChild(fieldDefs, NewPayDepositLines, QStringLiteral("DD"),
                                                AccountingTables::DepositDtl, "Deposit_LinkNo");
    deposits
        .Add(QStringLiteral("amount"), ftCurrency, QString(),
             QStringLiteral("(Select R.Amount from Payment R where R.PaymentNo=DD.Receipt_LinkNo and "
                            "R.Agency_LinkNo=DD.Agency_LinkNo)"))
        .setMoneyUnit(MoneyUnit::Cents);
    m_ownJournalEntries->linkUnder(fieldDefs);
}

// Loads the payment together with one kind of line. The left join brings the payment row back even
// when it has no lines. The join text must use the alias the child was declared with, because the
// generated column list refers to it. Unselected and hidden fields of both levels are passed
// along, which covers the cipher column.
void TdmServerNewPayment::loadChildRows(const QString &childName, const QString &join)
{
    const TVelorFieldDefs &child = *VelorFieldDefs().FindField(childName)->ChildDefs();
    const QString sql = QStringLiteral("select %1, %2 from Payment P left join %3 where P.PaymentNo=:RecNo and "
                                       "P.Agency_LinkNo=:Agency_LinkNo")
                            .arg(GenerateColumnList(), GenerateColumnList(childName), join);
    RunNestedQuery(sql, QStringLiteral("PaymentNo"), false, false,
                   VelorFieldDefs().GetNonSelectFields() + u',' + VelorFieldDefs().GetHiddenFields() + u','
                       + child.GetNonSelectFields() + u',' + child.GetHiddenFields(),
                   {childName});
}

void TdmServerNewPayment::ExecuteMainQuery()
{
    // Without a record number no statement is run and no right is checked.
    if (ParamIsNull(QStringLiteral("RecNo")))
        return;
    PaymentRules::requireView(GetDatabaseDM());
    ResetFilters();
    // A payment's lines are those of its pay type: applications, or a deposit's receipts; other types have none.
    loadChildRows(NewPayApplications, QStringLiteral("PayDtl PD on PD.Payment_LinkNo=P.PaymentNo and "
                                                     "PD.Agency_LinkNo=P.Agency_LinkNo and P.PayType_LinkNo in (1, 2)"));
    loadChildRows(NewPayDepositLines, QStringLiteral("DepositDtl DD on DD.Deposit_LinkNo=P.PaymentNo and "
                                                     "DD.Agency_LinkNo=P.Agency_LinkNo and P.PayType_LinkNo=3"));
}

void TdmServerNewPayment::BeginApplyUpdates()
{
    // Checked before the base class begins, so a user without the right is stopped before any row
    // is handled. With m_rightsPerPayment the check moves to ProcessUpdates and is made for each
    // payment row inserted or updated.
    if (!m_rightsPerPayment)
        PaymentRules::requireWrite(GetDatabaseDM());
    TdmServerBaseUpdateDataset::BeginApplyUpdates();
    m_rules.beginApply();
}

void TdmServerNewPayment::EndApplyUpdates()
{
    if (!RollbackInProgress()) {
        try {
            // Has to come before the base class ends the apply, and is left out when a rollback is
            // already under way.
            m_rules.touchInvoices();
        } catch (const std::exception &error) {
            // The error is handed on and not thrown again, so the call below is still reached.
            HandleUpdateError(messageOf(error), QStringLiteral("EndApplyUpdates"));
        }
    }
    TdmServerBaseUpdateDataset::EndApplyUpdates();
}

void TdmServerNewPayment::ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied,
                                         const QString &datasetName)
{
    // Set for every row, since the branches below either deal with it themselves or throw; the
    // base class is never asked to write one.
    applied = true;
    // Deletes are looked at first, because the lines of a payment being voided must not reach the
    // writers below.
    if (applyVoidByDelete(delta, updateKind, datasetName))
        return;
    if (datasetName.isEmpty()) {
        if (m_rightsPerPayment)
            PaymentRules::requireWrite(GetDatabaseDM());
        m_rules.writePaymentRow(delta, updateKind);
    } else if (datasetName.compare(NewPayApplications, Qt::CaseInsensitive) == 0) {
        // A changed or deleted application is refused before its payment row is read.
        DataSet &payment = updateKind == UpdateKind::Insert ? delta.dataSetField()->dataSet() : delta;
        m_rules.writeApplicationRow(delta, updateKind, payment);
    } else if (datasetName.compare(NewPayDepositLines, Qt::CaseInsensitive) == 0) {
        // An inserted line takes the deposit's number from the parent row of the delta. For
        // changes and deletes 0 is passed instead.
        const qint64 depositNo = updateKind == UpdateKind::Insert
            ? ParameterBinder::deltaValue(delta.dataSetField()->dataSet(), PaymentCols::PaymentNo).toLongLong()
            : 0;
        m_rules.writeDepositRow(delta, updateKind, depositNo);
    } else if ((datasetName.compare(NewPayJournalEntry, Qt::CaseInsensitive) == 0
                || datasetName.compare(NewPayJournalLines, Qt::CaseInsensitive) == 0)
               && m_journalEntries) {
        // The kind of change is passed as a plain number, so the writer depends on the order of
        // the UpdateKind values.
        m_journalEntries->applyJournalEntryRow(
            delta, static_cast<int>(updateKind),
            ParameterBinder::deltaValue(delta.dataSetField()->dataSet(), PaymentCols::PaymentNo).toLongLong());
    } else if (datasetName.compare(NewPayJournalEntry, Qt::CaseInsensitive) == 0) {
        // Reached only while no journal entry writer is set.
        throw Exception(newPaymentText("A journal entry cannot be saved with the payment in this version."));
    } else {
        throw Exception(newPaymentText("These rows cannot be saved with the payment: ") + datasetName);
    }
}

// Checks the right to void without tracking, then voids. It opens no transaction here, which lets
// applyVoidByDelete call it in the middle of an apply.
QString TdmServerNewPayment::DoDeleteRecord(qint64 recNo)
{
    PaymentVoider::requireVoid(GetDatabaseDM(), false);
    PaymentVoider(*this).voidWithin(recNo, false);
    return {};
}

// Answers whether a delete is already dealt with. A deleted payment row is voided on the spot, and
// a line belonging to a deleted payment needs nothing more. A line deleted from a payment that
// stays gives false, so ProcessUpdates goes on to its writer.
bool TdmServerNewPayment::applyVoidByDelete(DataSet &delta, UpdateKind updateKind, const QString &datasetName)
{
    if (updateKind != UpdateKind::Delete)
        return false;
    if (datasetName.isEmpty()) {
        DoDeleteRecord(ParameterBinder::deltaValue(delta, PaymentCols::PaymentNo).toLongLong());
        return true;
    }
    return PaymentVoider::belongsToDeletedPayment(delta, {});
}

bool TdmServerNewPayment::CheckVoidPayment(qint64 paymentNo, QString &msg)
{
    return PaymentVoider(*this).CheckVoidPayment(paymentNo, msg);
}

// Unlike DoDeleteRecord, this runs the void in a transaction of its own and can track it. The
// right is checked first, before the old message is cleared or the transaction is begun.
bool TdmServerNewPayment::VoidPayment(qint64 paymentNo, bool trackVoid)
{
    PaymentVoider::requireVoid(GetDatabaseDM(), trackVoid);
    ClearExceptionMsg();
    RunInApplyTransaction(QStringLiteral("VoidPayment"),
                          [&] { PaymentVoider(*this).voidWithin(paymentNo, trackVoid); });
    return true;
}
