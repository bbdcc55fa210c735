#include "features/accounting/server/paymentrules.h"

#include "data/cardnumbers.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>

namespace {

QString paymentText(const char *text)
{
    return QCoreApplication::translate("PaymentRules", text);
}

void bindPaymentValue(ServerQuery &query, const char *name, const QVariant &value, FieldType type = ftLargeint)
{
    Param &param = query.paramByName(QLatin1String(name));
    param.setDataType(type);
    param.setValue(value);
}

} // namespace

PaymentRules::PaymentRules(TdmBaseDataSnap &module)
    : m_module(module)
    , m_codeQuery(QStringLiteral("CheckDupePaymentCodeQuery"), ServerQuery::TransactionKind::ReadWrite)
    , m_lookupQuery(QStringLiteral("PaymentLookupQuery"))
    , m_updateBooking(QStringLiteral("UpdateBooking"), ServerQuery::TransactionKind::ReadWrite)
    , m_touchInvoice(QStringLiteral("UpdateInvoice"), ServerQuery::TransactionKind::ReadWrite)
    , m_bankCheckNo(QStringLiteral("UpdateBankCheckNo"), ServerQuery::TransactionKind::ReadWrite)
{
    m_codeQuery.setSql(QStringLiteral(
        "select PaymentNo from Payment where PaymentNo<>:PaymentNo and Code=:Code and Agency_LinkNo=:AgencyNo"));
    // IS DISTINCT FROM: a booking never marked (NULL) is marked too.
    m_updateBooking.setSql(QStringLiteral(
        "Update Booking Set ClientPaidByCC=:PaidByCC Where BookingNo=:BookingNo And Agency_LinkNo=:AgencyNo "
        "And ClientPaidByCC is distinct from :PaidByCC"));
    // The database recomputes the invoice's part payments and pay status when its row is written.
    m_touchInvoice.setSql(QStringLiteral(
        "Update Invoice Set IssueDate=IssueDate Where InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo"));
    // In the apply's own transaction: a payment rolled back leaves the bank's number as it was.
    m_bankCheckNo.setSql(QStringLiteral(
        "Update Bank_CheckNo Set CheckNo=:CheckNo Where BankNo=:BankNo and Agency_LinkNo=:AgencyNo"));
}

void PaymentRules::requireView(TBaseDatabaseDataModule &session)
{
    const int appType = session.AppType();
    const bool allowed = appType == 1    ? session.VQZUserPermissions().PaymentPermissions() != 3
        : appType == 2000                ? true
                                         : session.UserAuthorization() == 2;
    if (!allowed)
        throw EViewPermissionException(QStringLiteral("No permission to view payments."));
}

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

bool PaymentRules::masksNumber(qint64 payMethod)
{
    return payMethod == 3 || payMethod == 5 || payMethod == 6 || payMethod == 7;
}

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

QString PaymentRules::shownNumber(const TBaseDatabaseDataModule &session, qint64 payMethod, const QString &ckCCNo)
{
    if (ckCCNo.isEmpty() || !masksNumber(payMethod) || IsMaskedCardNumber(ckCCNo))
        return ckCCNo;
    // Bank transfers (6, 7) carry an account number, masked as such.
    return session.MaskNo(ckCCNo, payMethod == 3 || payMethod == 5);
}

QString PaymentRules::maskedFlag(qint64 payMethod, const QString &ckCCNo)
{
    return masksNumber(payMethod) && IsMaskedCardNumber(ckCCNo) ? QStringLiteral("Y") : QStringLiteral("N");
}

bool PaymentRules::clientPaidByCard(const QString &payeeType, qint64 payMethod)
{
    return (payeeType == u"I" || payeeType == u"C") && payMethod == PaymentCodes::CardMethod;
}

qint64 PaymentRules::newRate(const QVariant &rate)
{
    const qint64 value = rate.isNull() ? 0 : rate.toLongLong();
    return value == 0 || value == 1 ? 10000 : value;
}

bool PaymentRules::findsRow(ServerQuery &query)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    bindPaymentValue(query, "AgencyNo", session.AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(session);
    const bool found = !query.eof();
    query.close();
    return found;
}

void PaymentRules::write(ServerQuery &query)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    bindPaymentValue(query, "AgencyNo", session.AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(session);
}

void PaymentRules::requireUniqueCode(qint64 paymentNo, const QString &code)
{
    if (code.isEmpty())
        return;
    bindPaymentValue(m_codeQuery, "PaymentNo", paymentNo);
    bindPaymentValue(m_codeQuery, "Code", code, ftString);
    if (findsRow(m_codeQuery))
        throw Exception(QStringLiteral("Duplicate Payment Code"));
}

void PaymentRules::storeBankCheckNo(qint64 bankNo, qint64 checkNo)
{
    bindPaymentValue(m_bankCheckNo, "CheckNo", checkNo);
    bindPaymentValue(m_bankCheckNo, "BankNo", bankNo);
    write(m_bankCheckNo);
}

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

void PaymentRules::beginApply()
{
    m_touched.clear();
}

void PaymentRules::noteApplication(const QString &payeeType, bool paidByCard, const QVariant &bookingNo,
                                   qint64 invoiceNo)
{
    const bool client = payeeType == u"I" || payeeType == u"C";
    if (client && !bookingNo.isNull() && bookingNo.toLongLong() > 0) {
        bindPaymentValue(m_updateBooking, "PaidByCC", paidByCard ? QStringLiteral("Y") : QStringLiteral("N"),
                         ftString);
        bindPaymentValue(m_updateBooking, "BookingNo", bookingNo);
        write(m_updateBooking);
    }
    // Every application changes what its invoice shows as paid; a run of one invoice touches it once.
    if (m_touched.empty() || m_touched.back() != invoiceNo)
        m_touched.push_back(invoiceNo);
}

void PaymentRules::touchInvoices()
{
    for (const qint64 invoiceNo : m_touched) {
        bindPaymentValue(m_touchInvoice, "InvoiceNo", invoiceNo);
        write(m_touchInvoice);
    }
}

bool PaymentRules::FindCheckNo(qint64 bankNo, qint64 checkNo)
{
    m_lookupQuery.setSql(QStringLiteral(
        "Select PaymentNo From Payment Where CheckNo=:CheckNo And PayType_LinkNo=2 And PayMethod_LinkNo=2 And "
        "Bank_LinkNo=:BankNo and Agency_LinkNo=:AgencyNo"));
    bindPaymentValue(m_lookupQuery, "CheckNo", checkNo);
    bindPaymentValue(m_lookupQuery, "BankNo", bankNo);
    return findsRow(m_lookupQuery);
}

bool PaymentRules::CheckDupeInvoiceRef(qint64 paymentNo, const QString &invoiceRef, qint64 profileNo)
{
    m_lookupQuery.setSql(QStringLiteral(
        "select PaymentNo from Payment where PaymentNo<>:PaymentNo and InvoiceRef=:InvoiceRef and "
        "Profile_LinkNo=:ProfileNo and Agency_LinkNo=:AgencyNo"));
    bindPaymentValue(m_lookupQuery, "PaymentNo", paymentNo);
    bindPaymentValue(m_lookupQuery, "InvoiceRef", invoiceRef, ftString);
    bindPaymentValue(m_lookupQuery, "ProfileNo", profileNo);
    return findsRow(m_lookupQuery);
}
