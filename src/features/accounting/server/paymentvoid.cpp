/*
 * Voids a payment by first reading what the rules need into one Facts record, then refusing or
 * asking, and finally undoing what the payment did to other tables. CheckVoidPayment stops after
 * the rules and hands back a question for the user, while VoidPayment checks the login's rights
 * and runs the rules again before it writes. The facts must be read before the first write,
 * because later steps use links and amounts that the payment row has lost by then. Which rows are
 * undone depends on the pay type first and the payee type second. The statements bind the
 * session's agency next to their keys.
 */
#include "features/accounting/server/paymentvoid.h"

#include "data/dataset/dataset.h"
#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicevoid.h"
#include "features/accounting/server/journalrules.h"
#include "features/accounting/server/paymentrules.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include <QCoreApplication>
#include <QDate>

#include <memory>
#include <vector>

namespace PaymentCols = AccountingTables::PaymentCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace PayDtlCols = AccountingTables::PayDtlCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace AgencyCols = SettingsTables::AgencyCols;

namespace {

// The translation is looked up by the context "PaymentVoider" together with the English text, so
// changing either one loses the existing translation.
QString voidText(const char *text)
{
    return QCoreApplication::translate("PaymentVoider", text);
}

// The type is set as well as the value, so a null, such as the booking of an application that has
// none, still goes out as a typed parameter. Only whole-number parameters can be bound through
// here.
void bindVoidParam(ServerQuery &query, QStringView name, const QVariant &value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value);
}

bool isClientPayee(const QString &payeeType)
{
    return payeeType == u"I" || payeeType == u"C";
}

// Payees whose payments are undone through PayDtl applications: both client types and vendors. The
// closed period rule and the unapplied balance correction use the same test.
bool isInvoicePayee(const QString &payeeType)
{
    return isClientPayee(payeeType) || payeeType == u"V";
}

// Turns null into 0, which the rest of the void reads as "no link" or "nothing to undo".
qint64 voidNumber(const QVariant &value)
{
    return value.isNull() ? 0 : value.toLongLong();
}

} // namespace

// What the payment and its surroundings looked like before the void. The numbers are 0 where the
// database holds null, and the dates are invalid where it holds none.
struct PaymentVoider::Facts
{
    // Stays false when the agency has no payment with that number; question() raises on it before
    // another fact is used.
    bool found = false;
    qint64 payType = 0;
    qint64 payMethod = 0;
    QDate paymentDate;
    bool cleared = false;
    qint64 journalEntry = 0;
    qint64 appExCr = 0;
    qint64 profileNo = 0;
    qint64 voucherInvoice = 0;
    QString payeeType;
    // True only when a linked journal entry exists and has a PostDate; a payment without an entry
    // counts as not posted.
    bool journalPosted = false;
    // At least one application names no booking, meaning it was applied to the invoice as a whole.
    bool invoiceApplication = false;
    // Some deposit line names this payment as its receipt.
    bool deposited = false;
    QDate endOfPeriod;
};

PaymentVoider::PaymentVoider(TdmBaseDataSnap &module)
    : m_module(module)
{
}

// For AppType 1, level 2 may void either way and level 1 only with trackVoid, so a level 1 login
// can leave a voided record but cannot delete the payment. For AppType 2000 the authorization must
// be 2 and trackVoid makes no difference. The flag starts as true, so other application types are
// not tested here.
void PaymentVoider::requireVoid(TBaseDatabaseDataModule &session, bool trackVoid)
{
    bool allowed = true;
    if (session.AppType() == 1) {
        const int level = session.VQZUserPermissions().PaymentPermissions();
        allowed = trackVoid ? level == 1 || level == 2 : level == 2;
    } else if (session.AppType() == 2000) {
        allowed = session.UserAuthorization() == 2;
    }
    if (!allowed)
        throw EDeletePermissionException(voidText("No permission to void payments."));
}

// Climbs from a nested delta through the fields that hold it until it reaches the payment's level,
// then reads the update status of that level's current row. With an empty paymentLevel the
// outermost record is the payment; otherwise it is the record held in the field of that name,
// compared without case. The climb also ends at the outermost record when the name is never met. A
// delta that is not nested gives false.
bool PaymentVoider::belongsToDeletedPayment(DataSet &nestedDelta, const QString &paymentLevel)
{
    for (Field *link = nestedDelta.dataSetField(); link; link = link->dataSet().dataSetField()) {
        DataSet &parent = link->dataSet();
        const Field *above = parent.dataSetField();
        if (!above || (!paymentLevel.isEmpty() && above->fieldName().compare(paymentLevel, Qt::CaseInsensitive) == 0))
            return parent.updateStatus() == UpdateStatus::Deleted;
    }
    return false;
}

// For statements run once per void; undoApplications keeps its queries and calls executePrepared
// directly, so they can be reused for each application.
void PaymentVoider::execute(const char *sql, qint64 paymentNo, VoidBinds binds)
{
    ServerQuery query(QStringLiteral("VoidPayMiscQuery"), ServerQuery::TransactionKind::ReadWrite);
    query.setSql(QLatin1String(sql));
    executePrepared(query, paymentNo, binds);
}

void PaymentVoider::executePrepared(ServerQuery &query, qint64 paymentNo, VoidBinds binds)
{
    for (const auto &[name, value] : binds)
        bindVoidParam(query, name, value);
    // Statements by another key (an application, a booking) name the payment only through it.
    if (query.findParam(PaymentCols::PaymentNo))
        bindVoidParam(query, PaymentCols::PaymentNo, paymentNo);
    // Bound without a look-up, unlike the payment number, so each statement passed here has to
    // contain :AgencyNo.
    bindVoidParam(query, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(m_module.GetDatabaseDM());
}

// The answer rests on the first column of the first row: no row, a null or a 0 all mean "not
// found". The query must therefore select a key first and name both :PaymentNo and :AgencyNo.
bool PaymentVoider::exists(ServerQuery &query, qint64 paymentNo)
{
    bindVoidParam(query, PaymentCols::PaymentNo, paymentNo);
    bindVoidParam(query, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.open(m_module.GetDatabaseDM());
    const bool found = !query.result().isEmpty() && voidNumber(query.result().field(0).value()) != 0;
    query.close();
    return found;
}

PaymentVoider::Facts PaymentVoider::readFacts(qint64 paymentNo)
{
    // The columns are read by position below, so the select list and the field indexes 0 to 12
    // must change together. The left joins keep the payment's row when it has no profile or
    // journal entry, and each subselect gives null when it finds nothing, which is how the flags
    // are derived.
    ServerQuery check(QStringLiteral("VoidCheckPayQuery"), ServerQuery::TransactionKind::ReadWrite);
    check.setSql(QStringLiteral(
        "select P.PayType_LinkNo, P.PayMethod_LinkNo, P.PaymentDate, P.DateCleared, P.JERecord_LinkNo, P.AppExCr, "
        "P.Profile_LinkNo, P.Voucher_LinkNo, PR.ProfileType_LinkCode, J.PostDate, "
        "(select first 1 PD.PayDetailNo from PayDtl PD where PD.Payment_LinkNo=P.PaymentNo and "
        "PD.Agency_LinkNo=P.Agency_LinkNo and PD.Booking_LinkNo is null), "
        "(select first 1 DD.Deposit_LinkNo from DepositDtl DD where DD.Receipt_LinkNo=P.PaymentNo and "
        "DD.Agency_LinkNo=P.Agency_LinkNo), "
        "(select first 1 G.EOPDate from VELOR_Global G where G.Agency_LinkNo=P.Agency_LinkNo) "
        "from Payment P left join Profile PR on PR.ProfileNo=P.Profile_LinkNo and PR.Agency_LinkNo=P.Agency_LinkNo "
        "left join JE J on J.JERecordNo=P.JERecord_LinkNo and J.Agency_LinkNo=P.Agency_LinkNo "
        "where P.PaymentNo=:PaymentNo and P.Agency_LinkNo=:AgencyNo"));
    bindVoidParam(check, PaymentCols::PaymentNo, paymentNo);
    bindVoidParam(check, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(check);
    m_module.LogQueryParams(check);
    check.open(m_module.GetDatabaseDM());
    DataSet &row = check.result();
    Facts facts;
    if (!row.isEmpty()) {
        facts.found = true;
        facts.payType = voidNumber(row.field(0).value());
        facts.payMethod = voidNumber(row.field(1).value());
        facts.paymentDate = row.field(2).value().toDate();
        facts.cleared = !row.field(3).value().isNull();
        facts.journalEntry = voidNumber(row.field(4).value());
        facts.appExCr = voidNumber(row.field(5).value());
        facts.profileNo = voidNumber(row.field(6).value());
        facts.voucherInvoice = voidNumber(row.field(7).value());
        facts.payeeType = row.field(8).asString().trimmed();
        facts.journalPosted = !row.field(9).value().isNull();
        facts.invoiceApplication = !row.field(10).value().isNull();
        facts.deposited = !row.field(11).value().isNull();
        facts.endOfPeriod = row.field(12).value().toDate();
    }
    check.close();
    return facts;
}

// Refusals are raised; a doubt the user may override comes back as text, and an empty text means
// nothing to ask. The tests run in order and only the first match is reported, so a cleared
// payment with a partial invoice application asks about the clearing alone.
QString PaymentVoider::question(const Facts &facts, qint64 paymentNo)
{
    if (!facts.found)
        throw Exception(voidText("Payment not found"));
    // The last day of the closed period is itself closed: with an EOPDate of 31 March, a payment
    // dated 31 March is refused and one dated 1 April passes. If either date is missing the rule
    // does not apply.
    const bool applies = facts.payType == PaymentCodes::Receipt || facts.payType == PaymentCodes::Paid;
    if (applies && isInvoicePayee(facts.payeeType) && facts.endOfPeriod.isValid() && facts.paymentDate.isValid()
        && facts.endOfPeriod >= facts.paymentDate)
        throw Exception(voidText("Cannot Void. Payment is in a closed End-Of-Period."));
    if (facts.journalPosted)
        throw Exception(voidText("Cannot Void. Journal Entry Is Posted."));
    if (facts.deposited)
        throw Exception(voidText("Cannot Void. Payment Is Linked To A Bank Deposit"));
    if (facts.payMethod == PaymentCodes::CardMethod && isClientPayee(facts.payeeType)) {
        // The vendor paid for a card-paid booking must be voided before the client's card payment.
        ServerQuery vendorPaid(QStringLiteral("VoidCheckPayDtlQuery"), ServerQuery::TransactionKind::ReadWrite);
        vendorPaid.setSql(QStringLiteral(
            "select first 1 V.Payment_LinkNo from PayDtl PD join Booking B on B.BookingNo=PD.Booking_LinkNo and "
            "B.Agency_LinkNo=PD.Agency_LinkNo and B.ClientPaidByCC='Y' join PayDtl V on "
            "V.Booking_LinkNo=B.BookingNo and V.Agency_LinkNo=B.Agency_LinkNo and V.ProfileType_LinkCode='V' "
            "where PD.Payment_LinkNo=:PaymentNo and PD.Agency_LinkNo=:AgencyNo"));
        if (exists(vendorPaid, paymentNo))
            throw Exception(voidText("Need To Void The Vendor Payment first For CC Client Payment."));
        // Leaving here means a client's card payment gets no question about clearing, partial
        // payments or a paid agent.
        return {};
    }
    if (facts.cleared)
        return voidText("Payment Has Been Marked Cleared.  Do You Still Want To Void?");
    if (facts.invoiceApplication)
        return voidText(
            "This Payment Represents A Partial Payment For One Or More Invoices.  Are You Sure You Want To Void?");
    // Either a payment link or a paid date on an agent row of one of the applied bookings is
    // enough to ask.
    if (isInvoicePayee(facts.payeeType)) {
        ServerQuery agentPaid(QStringLiteral("VoidPayAgentPaidQuery"), ServerQuery::TransactionKind::ReadWrite);
        agentPaid.setSql(QStringLiteral(
            "select first 1 A.AgentBkgNo from AgentBkg A join PayDtl PD on PD.Booking_LinkNo=A.Booking_LinkNo and "
            "PD.Agency_LinkNo=A.Agency_LinkNo where PD.Payment_LinkNo=:PaymentNo and PD.Agency_LinkNo=:AgencyNo and "
            "(A.Payment_LinkNo is not null or A.DatePaid is not null)"));
        if (exists(agentPaid, paymentNo))
            return voidText("Agent Has Been Paid. Are You Sure You Want To Void?");
    }
    return {};
}

// Returns true when msg holds a question to put to the user. A refusal leaves as an exception
// instead, with msg already emptied.
bool PaymentVoider::CheckVoidPayment(qint64 paymentNo, QString &msg)
{
    msg.clear();
    SessionTransaction transaction(m_module.GetDatabaseDM().Connection(), QStringLiteral("CheckVoidPayment"));
    msg = question(readFacts(paymentNo), paymentNo);
    transaction.commit();
    return !msg.isEmpty();
}

// Rights are checked before the transaction opens, and the commit is reached only when each step
// succeeded. Failure is reported by exception, so the result is never false.
bool PaymentVoider::VoidPayment(qint64 paymentNo, bool trackVoid)
{
    requireVoid(m_module.GetDatabaseDM(), trackVoid);
    SessionTransaction transaction(m_module.GetDatabaseDM().Connection(), QStringLiteral("VoidPayment"));
    voidWithin(paymentNo, trackVoid);
    transaction.commit();
    return true;
}

// Removes the payment's applications one by one and corrects the booking and invoice behind each,
// choosing client or vendor columns by the payee type.
void PaymentVoider::undoApplications(const Facts &facts, qint64 paymentNo)
{
    struct Application
    {
        qint64 invoiceNo;
        QVariant bookingNo;
        qint64 amount;
        qint64 payDetailNo;
    };
    ServerQuery read(QStringLiteral("VoidPayMiscQuery"), ServerQuery::TransactionKind::ReadWrite);
    read.setSql(QStringLiteral("select Invoice_LinkNo, Booking_LinkNo, Amount, PayDetailNo from PayDtl where "
                               "Agency_LinkNo=:AgencyNo and Payment_LinkNo=:PaymentNo order by PayDetailNo"));
    bindVoidParam(read, PaymentCols::PaymentNo, paymentNo);
    bindVoidParam(read, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(read);
    m_module.LogQueryParams(read);
    read.open(m_module.GetDatabaseDM());
    // The rows are copied and the query closed before the loop below starts deleting from the same
    // table.
    std::vector<Application> applications;
    DataSet &rows = read.result();
    for (rows.first(); !rows.eof(); rows.next())
        applications.push_back({voidNumber(rows.field(0).value()), rows.field(1).value(),
                                voidNumber(rows.field(2).value()), voidNumber(rows.field(3).value())});
    read.close();

    // One statement of each kind for the whole void, prepared on its first application.
    const auto statement = [](const char *sql) {
        auto query = std::make_unique<ServerQuery>(QStringLiteral("VoidPayMiscQuery"),
                                                   ServerQuery::TransactionKind::ReadWrite);
        query->setSql(QLatin1String(sql));
        return query;
    };
    const auto removeApplication = statement("delete from PayDtl where PayDetailNo=:PayDetailNo and "
                                             "Agency_LinkNo=:AgencyNo and Payment_LinkNo=:PaymentNo");
    const auto lowerPartPayment = statement("update Invoice set PartPayAmt=PartPayAmt-:Amount where "
                                            "InvoiceNo=:InvoiceNo and Agency_LinkNo=:AgencyNo");
    const auto reopenClientBooking = statement("update Booking set ClientPayStatus_LinkCode='O', ClientPaidByCC='N' "
                                               "where BookingNo=:BookingNo and Agency_LinkNo=:AgencyNo");
    const auto reopenVendorBooking = statement("update Booking set VendorPayStatus_LinkCode='O' where "
                                               "BookingNo=:BookingNo and Agency_LinkNo=:AgencyNo");
    // The no-change update lets the database recompute the invoice's part payments and pay status.
    const auto recomputeInvoice = statement("update Invoice set IssueDate=IssueDate where InvoiceNo=:InvoiceNo and "
                                            "Agency_LinkNo=:AgencyNo");

    const bool client = isClientPayee(facts.payeeType);
    for (const Application &application : applications) {
        // The application has to be gone before its invoice is updated below, or the recomputation
        // would still count it.
        executePrepared(*removeApplication, paymentNo, {{PayDtlCols::PayDetailNo, application.payDetailNo}});
        // A client application without a booking has no booking to reopen, so its amount is taken
        // straight off the invoice: an Amount of 10000 turns a PartPayAmt of 30000 into 20000, and
        // a negative Amount raises it.
        if (client && application.bookingNo.isNull()) {
            executePrepared(
                *lowerPartPayment, paymentNo,
                {{PayDtlCols::Amount, application.amount}, {InvoiceCols::InvoiceNo, application.invoiceNo}});
            continue;
        }
        // A vendor application without a booking also comes this way; its null BookingNo matches
        // no row, so only the invoice update has an effect.
        executePrepared(client ? *reopenClientBooking : *reopenVendorBooking, paymentNo,
                        {{BookingCols::BookingNo, application.bookingNo}});
        executePrepared(*recomputeInvoice, paymentNo, {{InvoiceCols::InvoiceNo, application.invoiceNo}});
    }
}

// Opens no transaction itself, so the caller must have one open for the steps to succeed or fail
// together.
void PaymentVoider::voidWithin(qint64 paymentNo, bool trackVoid)
{
    const Facts facts = readFacts(paymentNo);
    // The returned question is dropped on purpose of the call: only the refusals matter here, and
    // they end the void before anything is written.
    question(facts, paymentNo);
    const bool applies = facts.payType == PaymentCodes::Receipt || facts.payType == PaymentCodes::Paid;
    // Takes back what the payment added to the profile's unapplied balance: with a balance of 5000
    // and an AppExCr of 2000, 3000 remains.
    if (applies && isInvoicePayee(facts.payeeType) && facts.appExCr != 0)
        execute("update Profile set UnappliedBalance=UnappliedBalance-:AppExCr where ProfileNo=:ProfileNo and "
                "Agency_LinkNo=:AgencyNo",
                paymentNo, {{PaymentCols::AppExCr, facts.appExCr}, {ProfileCols::ProfileNo, facts.profileNo}});
    // The pay type is tested before the payee type, so a deposit never reaches the payee branches.
    // Deleting its lines frees the receipts: readFacts no longer finds them deposited, and they
    // can then be voided themselves.
    if (facts.payType == PaymentCodes::Deposit) {
        execute("delete from DepositDtl where Deposit_LinkNo=:PaymentNo and Agency_LinkNo=:AgencyNo", paymentNo);
    } else if (isInvoicePayee(facts.payeeType)) {
        undoApplications(facts, paymentNo);
    } else if (facts.payeeType == u"A") {
        // Both columns are cleared because question() treats either one as a sign that the agent
        // has been paid.
        execute("update AgentBkg set DatePaid=null, Payment_LinkNo=null where Payment_LinkNo=:PaymentNo and "
                "Agency_LinkNo=:AgencyNo",
                paymentNo);
        execute("update AgentAdjustment set DatePaid=null, Payment_LinkNo=null where Payment_LinkNo=:PaymentNo and "
                "Agency_LinkNo=:AgencyNo",
                paymentNo);
    } else if (facts.payeeType == u"O") {
        execute("update Payable set PayableStatus_LinkNo=1, Payment_LinkNo=null where Payment_LinkNo=:PaymentNo and "
                "Agency_LinkNo=:AgencyNo",
                paymentNo);
    }
    // Runs after the linked rows are released, since those are found through the payment's number.
    // A tracked void keeps the row with zero amounts and Voided='Y'; otherwise the row is deleted.
    if (trackVoid)
        // The kept record no longer points at the journal entry removed below.
        execute("update Payment set Amount=0, EquivAmount=0, AppExCr=0, Voided='Y', DateCleared=null, "
                "JERecord_LinkNo=null where PaymentNo=:PaymentNo and Agency_LinkNo=:AgencyNo",
                paymentNo);
    else
        execute("delete from Payment where PaymentNo=:PaymentNo and Agency_LinkNo=:AgencyNo", paymentNo);
    // The entry goes only after the payment row has stopped pointing at it. Its number must come
    // from the facts, as the row has by now been cleared or deleted; the same holds for the
    // voucher invoice below.
    if (facts.journalEntry != 0)
        JournalRules(m_module).deleteEntry(facts.journalEntry);
    if (facts.voucherInvoice != 0)
        InvoiceVoider(m_module).voidVoucherInvoice(facts.voucherInvoice);
}
