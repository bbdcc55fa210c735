/*
 * Checks and writes the rows of a payment save: the payment, its applications to invoices and its
 * deposit lines. A save is meant to start with beginApply, go on with writePaymentRow and the
 * detail rows, and end with touchInvoices. The payment row must precede its applications, because
 * it reserves their keys and settles whether the client paid by card, and writeApplicationRow
 * reads both from members. The queries get their SQL once, in the constructor, and are bound anew
 * for each run.
 */
#include "features/accounting/server/paymentrules.h"

#include "data/cardnumbers.h"
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/json/deltaroutines.h"
#include "data/numberformat.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/model/accountingtables.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "server/encipheredparam.h"
#include "server/parameterbinder.h"
#include "server/readrights.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>

namespace PayDtlCols = AccountingTables::PayDtlCols;
namespace PaymentCols = AccountingTables::PaymentCols;
namespace BankCheckNoCols = SettingsTables::BankCheckNoCols;
namespace BankCols = SettingsTables::BankCols;
namespace DepositDtlCols = AccountingTables::DepositDtlCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace AgencyCols = SettingsTables::AgencyCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace {

QString paymentText(const char *text)
{
    return QCoreApplication::translate("PaymentRules", text);
}

// Declares the type along with the value, so that a null value is bound with a type too. The
// default suits keys and counts; texts must pass ftString.
void bindPaymentValue(ServerQuery &query, QStringView name, const QVariant &value, FieldType type = ftLargeint)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(type);
    param.setValue(value);
}

const QString RulesPaymentKey = PaymentCols::PaymentNo;
const QString RulesNumber = PaymentCols::CkCCNo;
const QString RulesCipher = PaymentCols::CkCCNoEncrypt;
// The payee type travels with the payment row; PAYMENT itself has no such column.
const QString RulesPayeeType = QStringLiteral("ProfileType_LinkCode");

// Fixed once inserted, written by the number rule alone, or by the void and the journal entry.
bool updatedByPaymentEdit(const ColumnDecl &column)
{
    // The update statement is built from the table declaration minus this list, so a column added
    // to the table becomes editable by a payment save unless it is also named here.
    static const QStringList fixed{
        PaymentCols::PaymentNo,    PaymentCols::PayType_LinkNo,    PaymentCols::AppExCr, PaymentCols::Voucher_LinkNo,
        PaymentCols::CCDataMasked, PaymentCols::SubmitTo_LinkCode, PaymentCols::Voided,  PaymentCols::CkCCNo,
        PaymentCols::CkCCNoEncrypt, PaymentCols::JERecord_LinkNo,  PaymentCols::Agency_LinkNo};
    return !fixed.contains(column.columnName(), Qt::CaseInsensitive);
}

// Yields pairs such as "Remarks=:Remarks". The agency stands in the where clause, so a key of
// another agency matches no row.
QString paymentUpdateStatement()
{
    QStringList sets;
    for (const ColumnDecl &column : AccountingTables::Payment.columns) {
        if (updatedByPaymentEdit(column))
            sets << column.columnName() + QStringLiteral("=:") + column.columnName();
    }
    return QStringLiteral("update Payment set ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" where PaymentNo=:PaymentNo and Agency_LinkNo=:Agency_LinkNo");
}

// Null becomes 0, which lets callers ask "greater than 0" to learn whether a link is set.
qint64 rulesNumber(const DataSet &delta, const QString &name)
{
    const QVariant value = ParameterBinder::deltaValue(delta, name);
    return value.isNull() ? 0 : value.toLongLong();
}

/// A field of the payment record that only some records declare (the card key, the sealed number).
QVariant optionalValue(const DataSet &delta, const QString &name)
{
    const Field *field = delta.findField(name);
    return field ? ParameterBinder::deltaValue(*field) : QVariant();
}

} // namespace

PaymentRules::PaymentRules(TdmBaseDataSnap &module)
    : m_module(module)
    , m_codeQuery(QStringLiteral("CheckDupePaymentCodeQuery"), ServerQuery::TransactionKind::ReadWrite)
    , m_checkNoQuery(QStringLiteral("PaymentLookupQuery"))
    , m_invoiceRefQuery(QStringLiteral("PaymentLookupQuery"))
    , m_updateBooking(QStringLiteral("UpdateBooking"), ServerQuery::TransactionKind::ReadWrite)
    , m_touchInvoice(QStringLiteral("UpdateInvoice"), ServerQuery::TransactionKind::ReadWrite)
    , m_bankCheckNo(QStringLiteral("UpdateBankCheckNo"), ServerQuery::TransactionKind::ReadWrite)
    , m_insertPayment(QStringLiteral("InsertPayment"), ServerQuery::TransactionKind::ReadWrite)
    , m_updatePayment(QStringLiteral("UpdatePayment"), ServerQuery::TransactionKind::ReadWrite)
    , m_updateNumber(QStringLiteral("UpdatePaymentNumber"), ServerQuery::TransactionKind::ReadWrite)
    , m_insertPayDtl(QStringLiteral("InsertPayDtl"), ServerQuery::TransactionKind::ReadWrite)
    , m_insertDepositDtl(QStringLiteral("InsertDepositDtl"), ServerQuery::TransactionKind::ReadWrite)
    , m_lockVoucher(QStringLiteral("LockVoucherQuery"), ServerQuery::TransactionKind::ReadWrite)
    , m_cardEntry(module)
{
    using namespace AccountingTables;
    m_insertPayment.setSql(TableStatements::insertStatement(Payment));
    m_insertPayment.setWrites(Payment);
    m_updatePayment.setSql(paymentUpdateStatement());
    m_updatePayment.setWrites(Payment);
    // The number, its cipher and its masked flag describe one another, so they are written
    // together by a statement of their own and never by the general update.
    m_updateNumber.setSql(QStringLiteral(
        "update Payment set CkCCNo=:CkCCNo, CkCCNoEncrypt=:CkCCNoEncrypt, CCDataMasked=:CCDataMasked "
        "where PaymentNo=:PaymentNo and Agency_LinkNo=:Agency_LinkNo"));
    m_insertPayDtl.setSql(TableStatements::insertStatement(PayDtl));
    m_insertPayDtl.setWrites(PayDtl);
    m_insertDepositDtl.setSql(TableStatements::insertStatement(DepositDtl));
    m_insertDepositDtl.setWrites(DepositDtl);
    // A check number is looked up per bank: number 1001 at one bank does not clash with 1001 at
    // another.
    m_checkNoQuery.setSql(QStringLiteral(
        "Select PaymentNo From Payment Where CheckNo=:CheckNo And PayType_LinkNo=2 And PayMethod_LinkNo=2 And "
        "Bank_LinkNo=:BankNo and Agency_LinkNo=:AgencyNo"));
    // The payment's own key is excluded, here and in the code query below, so that saving a
    // payment again does not find itself as a duplicate.
    m_invoiceRefQuery.setSql(QStringLiteral(
        "select PaymentNo from Payment where PaymentNo<>:PaymentNo and InvoiceRef=:InvoiceRef and "
        "Profile_LinkNo=:ProfileNo and Agency_LinkNo=:AgencyNo"));
    m_codeQuery.setSql(QStringLiteral(
        "select PaymentNo from Payment where PaymentNo<>:PaymentNo and Code=:Code and Agency_LinkNo=:AgencyNo"));
    // IS DISTINCT FROM: a booking never marked (NULL) is marked too.
    m_updateBooking.setSql(QStringLiteral(
        "Update Booking Set ClientPaidByCC=:PaidByCC Where BookingNo=:BookingNo And Agency_LinkNo=:AgencyNo "
        "And ClientPaidByCC is distinct from :PaidByCC"));
    // The database recomputes the invoice's part payments and pay status when its row is written.
    m_touchInvoice.setSql(QStringLiteral(
        "Update Invoice Set IssueDate=IssueDate Where InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo"));
    // The lock holds the voucher until the apply ends: a second session spending it waits, then fails.
    m_lockVoucher.setSql(QStringLiteral(
        "select InvoiceNumber, PartPayAmt from Invoice where InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo "
        "and InvoiceType_LinkCode='V' with lock"));
    // In the apply's own transaction: a payment rolled back leaves the bank's number as it was.
    m_bankCheckNo.setSql(QStringLiteral(
        "Update Bank_CheckNo Set CheckNo=:CheckNo Where BankNo=:BankNo and Agency_LinkNo=:AgencyNo"));
}

void PaymentRules::requireView(TBaseDatabaseDataModule &session)
{
    ReadRights::requirePayments(session);
}

// Under application type 1 the levels 1, 2 and 4 may write, and types other than 1 and 2000 need
// authorization 2. Type 2000 passes here unconditionally, because its rights depend on the kind of
// payment and are tested for each row in requireRowWrite.
void PaymentRules::requireWrite(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    bool allowed = true;
    if (appType == 1) {
        const int level = session.VQZUserPermissions().PaymentPermissions();
        allowed = level == 1 || level == 2 || level == 4;
    } else if (appType != 2000) {
        allowed = session.UserAuthorization() == 2;
    }
    if (!allowed)
        throw EViewPermissionException(QStringLiteral("No permission to insert/update payments."));
}

void PaymentRules::requireRowWrite(TBaseDatabaseDataModule &session, qint64 payType, bool voucherPayment)
{
    if (session.AppType() != 2000)
        return;
    const TKSUserPermissions &rights = session.KSUserPermissions();
    if (payType == PaymentCodes::Receipt && rights.DisableAbilitytoIssueReceipt())
        throw EInsertUpdatePermissionException(paymentText("No permission to issue receipts."));
    if (voucherPayment && rights.DisableVoucherPay())
        throw EInsertUpdatePermissionException(paymentText("No permission to pay by voucher."));
}

bool PaymentRules::carriesApplications(qint64 payType)
{
    return payType == PaymentCodes::Receipt || payType == PaymentCodes::Paid;
}

// This one list governs the masking of the stored text, the keeping of a cipher and the masked
// flag. A method added here changes all three for payments written from then on.
bool PaymentRules::masksNumber(qint64 payMethod)
{
    return payMethod == 3 || payMethod == 5 || payMethod == 6 || payMethod == 7;
}

// Returns no number, without an error, for another payment type or method and for an empty text.
// For a check, " 1052 " gives 1052, while "1052A" throws.
std::optional<qint64> PaymentRules::checkNumber(qint64 payType, qint64 payMethod, const QString &ckCCNo)
{
    if (payType != PaymentCodes::Paid || payMethod != PaymentCodes::CheckMethod || ckCCNo.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 number = ckCCNo.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("CheckNo is not valid: ") + ckCCNo);
    return number;
}

// Text that is already masked comes back unchanged, so it is not masked a second time when a
// payment is saved again.
QString PaymentRules::shownNumber(const TBaseDatabaseDataModule &session, qint64 payMethod, const QString &ckCCNo)
{
    if (ckCCNo.isEmpty() || !masksNumber(payMethod) || IsMaskedCardNumber(ckCCNo))
        return ckCCNo;
    // Bank transfers (6, 7) carry an account number, masked as such.
    return session.MaskNo(ckCCNo, payMethod == 3 || payMethod == 5);
}

QString PaymentRules::maskedFlag(qint64 payMethod, const QString &ckCCNo)
{
    // "Y" marks a number that was already masked when it came in, so no whole number is held for
    // it. bindNumber passes the entered text and not the shown one: a whole card number that is
    // masked on writing still gets "N", because its cipher is kept.
    return masksNumber(payMethod) && IsMaskedCardNumber(ckCCNo) ? QStringLiteral("Y") : QStringLiteral("N");
}

bool PaymentRules::clientPaidByCard(const QString &payeeType, qint64 payMethod)
{
    return (payeeType == u"I" || payeeType == u"C") && payMethod == PaymentCodes::CardMethod;
}

// A missing rate, 0 and 1 all become 10000, the value appendInsertPayRow also uses; any other
// rate, such as 12500, stays as it is.
qint64 PaymentRules::newRate(const QVariant &rate)
{
    const qint64 value = rate.isNull() ? 0 : rate.toLongLong();
    return value == 0 || value == 1 ? 10000 : value;
}

// The caller binds its own parameters first and this adds the agency, so a statement run through
// here or through write must have an AgencyNo parameter. The query is closed before returning, as
// only the existence of a row matters.
bool PaymentRules::findsRow(ServerQuery &query)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    bindPaymentValue(query, AgencyCols::AGENCYNO, session.AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(session);
    const bool found = !query.eof();
    query.close();
    return found;
}

// Unlike writeRow, this does not report how many rows were changed. Changing none is normal here:
// a booking that already carries the wanted mark is filtered out by its own statement.
void PaymentRules::write(ServerQuery &query)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    bindPaymentValue(query, AgencyCols::AGENCYNO, session.AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(session);
}

// An empty code is never a duplicate. writePaymentRow calls this after the key is assigned, so the
// exclusion in the query works on the row's final key.
void PaymentRules::requireUniqueCode(qint64 paymentNo, const QString &code)
{
    if (code.isEmpty())
        return;
    bindPaymentValue(m_codeQuery, PaymentCols::PaymentNo, paymentNo);
    bindPaymentValue(m_codeQuery, PaymentCols::Code, code, ftString);
    if (findsRow(m_codeQuery))
        throw Exception(QStringLiteral("Duplicate Payment Code"));
}

// This is an update only: a bank without a row in Bank_CheckNo stays without one, and no error is
// raised.
void PaymentRules::storeBankCheckNo(qint64 bankNo, qint64 checkNo)
{
    bindPaymentValue(m_bankCheckNo, BankCheckNoCols::CheckNo, checkNo);
    bindPaymentValue(m_bankCheckNo, BankCheckNoCols::BankNo, bankNo);
    write(m_bankCheckNo);
}

// Returns the message to show instead of the database's own, or an empty text when the caller
// should pass the original error on. finalPeriod chooses between two texts that differ only in
// their last character.
QString PaymentRules::paymentWriteFailure(const std::exception &error, bool finalPeriod)
{
    const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
    if (!database)
        return {};
    if (database->hasGdsCode(335544349))
        return paymentText("Duplicate %STRCHECK% Number");
    if (database->hasGdsCode(335544517)) {
        return finalPeriod ? paymentText("Cannot modify Amount or Bank Acct On Payment Linked to a Deposit.")
                           : paymentText("Cannot modify Amount or Bank Acct On Payment Linked to a Deposit");
    }
    return {};
}

// Both members last for one save. Without this reset, amounts from an earlier save would count
// against the voucher again and its invoices would be rewritten.
void PaymentRules::beginApply()
{
    m_touched.clear();
    m_voucherSpent.clear();
}

// Takes the amount as a negative number of cents. It also serves as the test for a voucher: the
// statement finds only invoices of type V, and for any other invoice the method returns without a
// check.
void PaymentRules::requireVoucherLeft(qint64 invoiceNo, qint64 amount)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    bindPaymentValue(m_lockVoucher, InvoiceCols::InvoiceNo, invoiceNo);
    bindPaymentValue(m_lockVoucher, AgencyCols::AGENCYNO, session.AgencyNo());
    m_module.LogQueryStart(m_lockVoucher);
    m_module.LogQueryParams(m_lockVoucher);
    qint64 voucherNumber = 0;
    qint64 left = 0;
    // Only a lock conflict is reworded, since the user can solve that by trying again; other
    // database errors pass through.
    try {
        m_lockVoucher.open(session);
    } catch (const DatabaseLockConflictError &) {
        throw Exception(paymentText("The voucher is being used by another user. Nothing was saved; try again."));
    }
    // The values are copied out while the query is open, because the checks below run after it is
    // closed.
    const bool voucher = !m_lockVoucher.eof();
    if (voucher) {
        voucherNumber = m_lockVoucher.result().field(0).asLargeInt();
        left = m_lockVoucher.result().field(1).asLargeInt();
    }
    m_lockVoucher.close();
    if (!voucher)
        return;
    // requireRowWrite judges the payment row alone. An application can draw on a voucher that the
    // payment row does not mention, so the right is tested again here.
    if (session.AppType() == 2000 && session.KSUserPermissions().DisableVoucherPay())
        throw EInsertUpdatePermissionException(paymentText("No permission to pay by voucher."));
    // The running total is needed because one save can spend the same voucher several times before
    // touchInvoices has its stored rest recomputed. With 80.00 left, applications of -5000 and
    // -4000 cents bring spent to 5000, which passes, and then to 9000, which exceeds 8000 and
    // throws.
    qint64 &spent = m_voucherSpent[invoiceNo];
    spent -= amount;
    if (spent > left)
        throw Exception(paymentText("Voucher %1 has %2 left, less than the %3 paid with it. Nothing was saved.")
                            .arg(voucherNumber)
                            .arg(FormatCents(left), FormatCents(spent)));
}

void PaymentRules::noteApplication(const QString &payeeType, bool paidByCard, const QVariant &bookingNo,
                                   qint64 invoiceNo)
{
    const bool client = payeeType == u"I" || payeeType == u"C";
    if (client && !bookingNo.isNull() && bookingNo.toLongLong() > 0) {
        bindPaymentValue(m_updateBooking, u"PaidByCC", paidByCard ? QStringLiteral("Y") : QStringLiteral("N"),
                         ftString);
        bindPaymentValue(m_updateBooking, BookingCols::BookingNo, bookingNo);
        write(m_updateBooking);
    }
    // Every application changes what its invoice shows as paid; a run of one invoice touches it once.
    if (m_touched.empty() || m_touched.back() != invoiceNo)
        m_touched.push_back(invoiceNo);
}

// Belongs after the application rows, since the database works out the paid amounts from what is
// stored when the invoice row is written. Only neighbouring repeats were dropped: applications to
// invoices 7, 7, 9, 7 touch 7, 9, 7, and the extra write does no more than repeat the calculation.
void PaymentRules::touchInvoices()
{
    for (const qint64 invoiceNo : m_touched) {
        bindPaymentValue(m_touchInvoice, InvoiceCols::InvoiceNo, invoiceNo);
        write(m_touchInvoice);
    }
}

bool PaymentRules::FindCheckNo(qint64 bankNo, qint64 checkNo)
{
    bindPaymentValue(m_checkNoQuery, PaymentCols::CheckNo, checkNo);
    bindPaymentValue(m_checkNoQuery, BankCols::BankNo, bankNo);
    return findsRow(m_checkNoQuery);
}

bool PaymentRules::CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo)
{
    bindPaymentValue(m_invoiceRefQuery, PaymentCols::PaymentNo, paymentNo);
    bindPaymentValue(m_invoiceRefQuery, PaymentCols::InvoiceRef, invoiceRef, ftString);
    bindPaymentValue(m_invoiceRefQuery, ProfileCols::ProfileNo, profileNo);
    return findsRow(m_invoiceRefQuery);
}

// ---------------------------------------------------------------------------
// Writing the rows of a payment record

qint64 PaymentRules::writeRow(ServerQuery &query)
{
    // Returns the row count and leaves the verdict to the callers, which demand exactly 1. An
    // update that matches nothing, for instance a row of another agency, thus becomes an error and
    // not a silently lost edit.
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    m_module.Binder().bindAgency(query.params());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query, RulesCipher);
    query.execute(session);
    return query.rowsAffected();
}

// Binds the three number columns together. For method 3, a whole number stores its mask, its
// cipher and "N"; a masked entry stores that text, an empty cipher and "Y". For a check, the
// number is stored as typed, with an empty cipher and "N".
void PaymentRules::bindNumber(ServerQuery &query, qint64 payMethod, const QString &entered)
{
    const TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    const QString shown = shownNumber(session, payMethod, entered);
    Param &number = query.paramByName(RulesNumber);
    number.setDataType(ftString);
    if (shown.isEmpty())
        number.clear();
    else
        number.setValue(shown);
    // Only a number shown masked is kept enciphered, and a masked entry leaves no whole number to keep.
    const bool keepsCipher = masksNumber(payMethod) && !IsMaskedCardNumber(entered);
    bindEnciphered(query.paramByName(RulesCipher), keepsCipher ? entered : QString(), session);
    bindPaymentValue(query, PaymentCols::CCDataMasked, maskedFlag(payMethod, entered), ftString);
}

// Records that do not declare the card key or the sealed text count as having neither, so the
// plain CkCCNo of the row is used.
QString PaymentRules::enteredNumber(DataSet &delta)
{
    const QVariant cardNo = optionalValue(delta, QStringLiteral("Card_LinkNo"));
    const QVariant sealed = optionalValue(delta, QStringLiteral("CkCCNoSealed"));
    return m_cardEntry.enteredNumber(rulesNumber(delta, PaymentCols::Profile_LinkNo),
                                     cardNo.isNull() ? 0 : cardNo.toLongLong(), sealed.toString(),
                                     GetDeltaValueAsString(delta, RulesNumber));
}

// Returns the key of the payment written. Rights are tested before a voucher invoice is built or a
// key assigned, so a refused row leaves nothing behind.
qint64 PaymentRules::writePaymentRow(DataSet &delta, UpdateKind updateKind)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    if (updateKind == UpdateKind::Delete)
        throw Exception(paymentText("A payment is removed only by voiding it."));
    const qint64 payType = rulesNumber(delta, PaymentCols::PayType_LinkNo);
    const qint64 payMethod = rulesNumber(delta, PaymentCols::PayMethod_LinkNo);
    // A payment counts as a voucher payment by any of three signs: it asks for a new voucher
    // invoice, it is already linked to one, or it names one by Voucher_InvoiceNo.
    const bool voucherRequest = !ParameterBinder::deltaValue(delta, QStringLiteral("Voucher_Type")).isNull();
    const bool voucherPayment = voucherRequest || rulesNumber(delta, PaymentCols::Voucher_LinkNo) > 0
        || rulesNumber(delta, QStringLiteral("Voucher_InvoiceNo")) > 0;
    requireRowWrite(session, payType, voucherPayment);
    // Only an insert builds the voucher invoice; editing a payment that still carries Voucher_Type
    // must not create a second one.
    if (updateKind == UpdateKind::Insert && voucherRequest) {
        if (!m_voucherInvoice)
            throw Exception(paymentText("A payment that asks for a voucher invoice cannot be saved in this version."));
        VoucherInvoice::build(delta, session, m_voucherInvoice);
    }

    qint64 key = 0;
    m_module.AssignNewKey(delta, AccountingTables::Payment, QStringLiteral("Payment_LinkNo"), key);
    // Done here because the payment row gives access to all its nested rows at once, while
    // writeApplicationRow sees them one at a time.
    reserveApplicationKeys(delta);
    requireUniqueCode(key, GetDeltaValueAsString(delta, PaymentCols::Code));
    const QString entered = enteredNumber(delta);
    const std::optional<qint64> checkNo = checkNumber(payType, payMethod, entered);
    // Kept in a member because the applications of this payment mark their bookings by it.
    m_clientPaidByCard = clientPaidByCard(GetDeltaValueAsString(delta, RulesPayeeType), payMethod);
    const QVariant checkValue = checkNo ? QVariant(*checkNo) : QVariant();
    try {
        if (updateKind == UpdateKind::Insert) {
            // The single binds that follow must stay after this one. They replace raw values of
            // the row, above all the number as sent, with the checked, masked or computed ones.
            m_module.Binder().bindAllFields(m_insertPayment.params(), delta);
            bindPaymentValue(m_insertPayment, PaymentCols::PaymentNo, key);
            bindNumber(m_insertPayment, payMethod, entered);
            bindPaymentValue(m_insertPayment, PaymentCols::CheckNo, checkValue);
            // A new payment starts without a journal link, whatever the row says.
            bindPaymentValue(m_insertPayment, PaymentCols::JERecord_LinkNo, QVariant());
            // The stored link comes from Voucher_InvoiceNo, not from the row's own Voucher_LinkNo.
            bindPaymentValue(m_insertPayment, PaymentCols::Voucher_LinkNo,
                             ParameterBinder::deltaValue(delta, QStringLiteral("Voucher_InvoiceNo")));
            bindPaymentValue(m_insertPayment, PaymentCols::ConvRate,
                             newRate(ParameterBinder::deltaValue(delta, PaymentCols::ConvRate)), ftInteger);
            if (ParameterBinder::deltaValue(delta, PaymentCols::AppExCr).isNull())
                bindPaymentValue(m_insertPayment, PaymentCols::AppExCr, 0);
            if (writeRow(m_insertPayment) != 1)
                throw Exception(QStringLiteral("Error Inserting Payment"));
        } else {
            m_module.RequireRowAsLoaded(delta, m_updatePayment, QStringLiteral("PAYMENT"), RulesPaymentKey);
            m_module.Binder().bindDeltaExcept(m_updatePayment.params(), delta, RulesPaymentKey);
            // The where clause uses the key as it was loaded, so the row that was read is the row
            // that is changed.
            ParameterBinder::bindField(delta.fieldByName(RulesPaymentKey),
                                       m_updatePayment.paramByName(RulesPaymentKey), fvtOldValue);
            // Bound on every edit, changed number or not: moving a payment from the check method
            // to another one sets CheckNo to null.
            bindPaymentValue(m_updatePayment, PaymentCols::CheckNo, checkValue);
            if (writeRow(m_updatePayment) != 1)
                throw Exception(QStringLiteral("Error Updating Payment"));
            // Skipped when the number was left alone. The row then holds at most the masked text,
            // and binding that would replace the stored cipher with an empty one.
            if (DeltaFieldChanged(delta, RulesNumber)) {
                bindNumber(m_updateNumber, payMethod, entered);
                ParameterBinder::bindField(delta.fieldByName(RulesPaymentKey),
                                           m_updateNumber.paramByName(RulesPaymentKey), fvtOldValue);
                if (writeRow(m_updateNumber) != 1)
                    throw Exception(QStringLiteral("Error Updating Payment Encrypted Fields"));
            }
        }
    } catch (const std::exception &error) {
        // The exceptions thrown inside the block carry no database code, so the translation is
        // empty for them and they go on unchanged.
        const QString own = paymentWriteFailure(error, false);
        if (!own.isEmpty())
            throw Exception(own);
        throw;
    }
    // The bank's number follows the check written, not an edit that leaves the number alone.
    if (checkNo && (updateKind == UpdateKind::Insert || DeltaFieldChanged(delta, RulesNumber)))
        storeBankCheckNo(rulesNumber(delta, PaymentCols::Bank_LinkNo), *checkNo);
    return key;
}

// Takes the payee type and the payment's key from the payment row, so that row must already have
// its final key.
void PaymentRules::writeApplicationRow(DataSet &delta, UpdateKind updateKind, DataSet &payment)
{
    if (updateKind != UpdateKind::Insert)
        throw Exception(paymentText("An application of a payment is changed or removed only by voiding the payment."));
    const QString payeeType = GetDeltaValueAsString(payment, RulesPayeeType);
    if (payeeType.isEmpty())
        throw Exception(QStringLiteral("Payment ProfileType_LinkCode Not Specified"));
    const QVariant bookingNo = ParameterBinder::deltaValue(delta, PayDtlCols::Booking_LinkNo);
    const qint64 invoiceNo = rulesNumber(delta, PayDtlCols::Invoice_LinkNo);
    const qint64 amount = delta.fieldByName(PayDtlCols::Amount).asCurrency().toCents();
    // A negative amount without a booking is how a voucher is spent. This check stays outside the
    // block below, so its message reaches the user without the booking and invoice numbers added
    // there.
    if (bookingNo.isNull() && amount < 0)
        requireVoucherLeft(invoiceNo, amount);
    try {
        const qint64 newKey = applicationKey(delta);
        noteApplication(payeeType, m_clientPaidByCard, bookingNo, invoiceNo);
        m_module.Binder().bindAllFields(m_insertPayDtl.params(), delta);
        // Key, payment link and payee type are bound over what the application row carried, so an
        // application cannot end up under another payment.
        bindPaymentValue(m_insertPayDtl, PayDtlCols::PayDetailNo, newKey);
        bindPaymentValue(m_insertPayDtl, PayDtlCols::Payment_LinkNo, rulesNumber(payment, RulesPaymentKey));
        bindPaymentValue(m_insertPayDtl, PayDtlCols::ProfileType_LinkCode, payeeType, ftString);
        if (writeRow(m_insertPayDtl) != 1)
            throw Exception(QStringLiteral("Error Inserting PayDtl"));
    } catch (const std::exception &error) {
        // A payment can have many applications, so the message says which one failed, as in "
        // BookingNo=12, InvoiceNo=340". Without a booking its number is left blank. The result is
        // a plain Exception, and the error's original type is lost.
        throw Exception(messageOf(error)
                        + QStringLiteral(" BookingNo=%1, InvoiceNo=%2")
                              .arg(bookingNo.isNull() ? QString() : QString::number(bookingNo.toLongLong()))
                              .arg(invoiceNo));
    }
}

void PaymentRules::reserveApplicationKeys(DataSet &payment)
{
    // Cleared first, so that keys left over from an earlier payment are not handed to this one's
    // rows.
    m_applicationKeysLeft = 0;
    for (int i = 0; i < payment.fieldCount(); ++i) {
        Field &nestedField = payment.field(i);
        // The nested rows are accepted under either name, PayDtlQuery or payDtl, in any case of
        // letters.
        if (nestedField.dataType() != ftDataSet
            || (nestedField.fieldName().compare(QStringLiteral("PayDtlQuery"), Qt::CaseInsensitive) != 0
                && nestedField.fieldName().compare(QStringLiteral("payDtl"), Qt::CaseInsensitive) != 0))
            continue;
        DataSet applications;
        applications.setDataSetField(&nestedField);
        qint64 unkeyed = 0;
        for (applications.first(); !applications.eof(); applications.next()) {
            const Field &key = applications.fieldByName(PayDtlCols::PayDetailNo);
            if (applications.updateStatus() == UpdateStatus::Inserted && (key.isNull() || key.asLargeInt() <= 0))
                ++unkeyed;
        }
        // One generator step for all of them instead of one per application.
        if (unkeyed > 1) {
            // The returned key is taken as the first of the block: with three unkeyed rows and 501
            // returned, applicationKey gives out 501, 502 and 503. A single unkeyed row reserves
            // nothing and gets its key from AssignNewKey.
            m_nextApplicationKey = m_module.GetDatabaseDM().NextKey(AccountingTables::PayDtl, int(unkeyed));
            m_applicationKeysLeft = unkeyed;
        }
    }
}

qint64 PaymentRules::applicationKey(DataSet &delta)
{
    Field &key = delta.fieldByName(PayDtlCols::PayDetailNo);
    // Must stay the same test as in reserveApplicationKeys; if the two differed, the count of
    // reserved keys would no longer fit the rows that draw on them.
    const bool unkeyed = delta.updateStatus() == UpdateStatus::Inserted && (key.isNull() || key.asLargeInt() <= 0);
    if (unkeyed && m_applicationKeysLeft > 0) {
        const qint64 reserved = m_nextApplicationKey++;
        --m_applicationKeysLeft;
        // The key is also written into the row itself, so whoever reads the row afterwards sees
        // the one that was stored.
        delta.edit();
        key.setAsLargeInt(reserved);
        delta.post();
        return reserved;
    }
    qint64 newKey = 0;
    m_module.AssignNewKey(delta, AccountingTables::PayDtl, {}, newKey);
    return newKey;
}

// The caller's depositNo replaces the link in the row, so a line always goes under the deposit
// being saved.
void PaymentRules::writeDepositRow(DataSet &delta, UpdateKind updateKind, qint64 depositNo)
{
    if (updateKind != UpdateKind::Insert)
        throw Exception(paymentText("A deposit line is changed or removed only by voiding the deposit."));
    try {
        m_module.Binder().bindAllFields(m_insertDepositDtl.params(), delta);
        bindPaymentValue(m_insertDepositDtl, DepositDtlCols::Deposit_LinkNo, depositNo);
        if (writeRow(m_insertDepositDtl) != 1)
            throw Exception(QStringLiteral("Error Inserting DepositDtl"));
    } catch (const EVelorDatabaseException &error) {
        // Only this database code has a text of its own here; every other failure is passed on
        // unchanged.
        if (error.hasGdsCode(335544665))
            throw Exception(QStringLiteral("Receipt Is Already Linked To A Deposit"));
        throw;
    }
}

// Fills a payment row from the arguments of a single call. Null values are skipped and empty texts
// count as null, so those fields are left unset. Amounts arrive in cents: 12550 is stored as
// 125.50.
void PaymentRules::appendInsertPayRow(DataSet &rows, const NewPay &pay)
{
    rows.append();
    const auto put = [&](ColumnName field, const QVariant &value) {
        if (!value.isNull())
            rows.fieldByName(field).setValue(value);
    };
    const auto textOrNull = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    // A provisional key only; writePaymentRow binds the one it obtains from AssignNewKey.
    put(PaymentCols::PaymentNo, -1);
    put(PaymentCols::PayType_LinkNo, pay.payType);
    put(PaymentCols::Amount, QVariant::fromValue(Currency::fromCents(pay.amount)));
    // Equal to the amount, in keeping with the fixed rate of 10000 set below.
    put(PaymentCols::EquivAmount, QVariant::fromValue(Currency::fromCents(pay.amount)));
    put(PaymentCols::AppExCr, QVariant::fromValue(Currency::fromCents(0)));
    put(PaymentCols::Bank_LinkNo, pay.bankNo);
    put(PaymentCols::ConvRate, 10000);
    put(PaymentCols::PaymentDate, pay.payDate);
    put(PaymentCols::PayMethod_LinkNo, pay.payMethod);
    put(PaymentCols::Profile_LinkNo, pay.profileNo);
    put(PaymentCols::CCDataMasked, QStringLiteral("N"));
    put(PaymentCols::Remarks, textOrNull(pay.remarks));
    put(PaymentCols::CkCCNo, textOrNull(pay.ccCkNo));
    put(PaymentCols::SubmitTo_LinkCode, textOrNull(pay.submitTo));
    put(PaymentCols::PaymentGroup, textOrNull(pay.payGroup));
    // A branch of -1 means none and leaves the field unset.
    put(PaymentCols::Branch_LinkNo, pay.branchNo == -1 ? QVariant() : QVariant(pay.branchNo));
    rows.post();
}
