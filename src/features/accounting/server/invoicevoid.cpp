/*
 * Voids, deletes and reopens invoices and single bookings by setting status codes or removing rows
 * of the session's agency. VoidInvoice, UnvoidInvoice and VoidBooking check the login's right
 * first, then run their checks and writes in one transaction whose commit comes last, so an
 * exception on the way leaves before the commit. VoidInvoice hands its work to voidWithin, which
 * voidVoucherInvoice enters too. There, card payments are voided through PaymentVoider and
 * deletion is left to InvoiceSaveRules.
 */
#include "features/accounting/server/invoicevoid.h"

#include "data/sessionconnection.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/accounting/model/accountingcolumns.h"
#include "features/accounting/server/invoicerights.h"
#include "features/accounting/server/invoicesaverules.h"
#include "features/accounting/server/paymentrules.h"
#include "features/accounting/server/paymentvoid.h"
#include "features/settings/model/settingscolumns.h"
#include "platform/exception.h"
#include "server/serverquery.h"
#include "server/tdmbasedatasnap.h"

#include <QDate>
#include <QList>

namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;
namespace AgencyCols = SettingsTables::AgencyCols;

namespace {

const QString PaidText = QStringLiteral("Invoice Has Been Paid -- Void Payment(s) First.");
const QString ClosedPeriodText = QStringLiteral("Cannot void an invoice from a closed period.");
// A key of no booking or invoice of the session's agency.
const QString RecordNotFoundText = QStringLiteral("Record Not Found.");

void bindVoidKey(ServerQuery &query, QStringView name, qint64 value)
{
    Param &param = query.paramByName(name.toString());
    param.setDataType(ftLargeint);
    param.setValue(value);
}

void bindVoidText(ServerQuery &query, QStringView name, const QString &value)
{
    query.paramByName(name.toString()).setValue(value);
}

} // namespace

InvoiceVoider::InvoiceVoider(TdmBaseDataSnap &module)
    : m_module(module)
{
}

// Adds the agency and runs a write, so callers bind the other parameters first and the statement
// has to contain AgencyNo. Queries that are opened for reading bind the agency themselves.
void InvoiceVoider::execute(ServerQuery &query)
{
    bindVoidKey(query, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(query);
    m_module.LogQueryParams(query);
    query.execute(m_module.GetDatabaseDM());
}

QList<qint64> InvoiceVoider::requirePaymentsVoided(qint64 invoiceNo)
{
    // A card payment that pays this invoice alone goes with it; any other payment is voided first, on its own.
    ServerQuery check(QStringLiteral("CheckStatusQuery"), ServerQuery::TransactionKind::ReadWrite);
    // Distinct folds several details of one payment together. The third column holds another
    // invoice that the payment also covers, or null: if payment 50 has details on invoices 7 and
    // 8, checking invoice 7 yields 8 there.
    check.setSql(QStringLiteral(
        "select distinct P.PaymentNo, P.PayMethod_LinkNo, (select first 1 PD1.Invoice_LinkNo from PayDtl PD1 where "
        "PD1.Payment_LinkNo=PD.Payment_LinkNo and PD1.Agency_LinkNo=PD.Agency_LinkNo and "
        "PD1.Invoice_LinkNo<>:InvoiceNo) from PayDtl PD left join Payment P on P.PaymentNo=PD.Payment_LinkNo and "
        "P.Agency_LinkNo=PD.Agency_LinkNo where PD.Invoice_LinkNo=:InvoiceNo and PD.Agency_LinkNo=:AgencyNo"));
    bindVoidKey(check, InvoiceCols::InvoiceNo, invoiceNo);
    bindVoidKey(check, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    m_module.LogQueryStart(check);
    m_module.LogQueryParams(check);
    check.open(m_module.GetDatabaseDM());
    DataSet &rows = check.result();
    QList<qint64> cardPayments;
    bool paid = false;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QVariant method = rows.field(1).value();
        // Three cases block the void: a null method, which the left join also gives for a detail
        // without its Payment row, a method other than card, and a second invoice. The exception
        // waits until the query is closed.
        if (method.isNull() || method.toLongLong() != PaymentCodes::CardMethod || !rows.field(2).value().isNull())
            paid = true;
        else
            cardPayments << rows.field(0).value().toLongLong();
    }
    check.close();
    if (paid)
        throw Exception(PaidText);
    return cardPayments;
}

void InvoiceVoider::requireOpenPeriod(qint64 invoiceNo)
{
    if (inClosedPeriod(invoiceNo))
        throw Exception(ClosedPeriodText);
}

bool InvoiceVoider::inClosedPeriod(qint64 invoiceNo)
{
    ServerQuery period(QStringLiteral("CheckPeriodQuery"), ServerQuery::TransactionKind::ReadWrite);
    period.setSql(QStringLiteral("select i.IssueDate, g.EOPDate from Invoice i left join VELOR_Global g on "
                                 "g.Agency_LinkNo=i.Agency_LinkNo where i.InvoiceNo=:InvoiceNo and "
                                 "i.Agency_LinkNo=:AgencyNo"));
    bindVoidKey(period, InvoiceCols::InvoiceNo, invoiceNo);
    bindVoidKey(period, AgencyCols::AGENCYNO, m_module.GetDatabaseDM().AgencyNo());
    period.open(m_module.GetDatabaseDM());
    DataSet &rows = period.result();
    // No row means no such invoice in this agency; a missing VELOR_Global row still gives a row,
    // with a null end date, because of the left join.
    if (rows.isEmpty()) {
        period.close();
        throw Exception(RecordNotFoundText);
    }
    const QDate issued = rows.field(0).value().toDate();
    const QDate endOfPeriod = rows.field(1).value().toDate();
    // The end date itself belongs to the closed period: with 31 March as the end, an issue date of
    // 31 March is closed and 1 April is open. If either date is missing, the period counts as
    // open.
    const bool closed = endOfPeriod.isValid() && issued.isValid() && issued <= endOfPeriod;
    period.close();
    return closed;
}

// Runs the payment check alone and drops the returned list, so an invoice paid just by card
// payments of its own passes and nothing is voided.
void InvoiceVoider::Check_VoidInvoice(qint64 invoiceNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    SessionTransaction transaction(session.Connection(), QStringLiteral("Check_VoidInvoice"));
    requirePaymentsVoided(invoiceNo);
    transaction.commit();
}

void InvoiceVoider::VoidInvoice(qint64 invoiceNo, int trackVoid, bool ignoreError)
{
    Q_UNUSED(ignoreError)
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    // Removing the rows (trackVoid 2) asks for the delete right; other values ask for the right to
    // void.
    InvoiceRights::requireVoid(session, trackVoid == 2);
    SessionTransaction transaction(session.Connection(), QStringLiteral("VoidInvoice"));
    voidWithin(invoiceNo, trackVoid);
    transaction.commit();
}

// For use within a caller's open transaction: it starts and commits none, and leaves the rights
// check to the caller. The 1 marks the rows as voided and keeps them.
void InvoiceVoider::voidVoucherInvoice(qint64 invoiceNo)
{
    voidWithin(invoiceNo, 1);
}

void InvoiceVoider::voidWithin(qint64 invoiceNo, int trackVoid)
{
    // Even a check alone is refused for an invoice of no record of the agency.
    const bool closed = inClosedPeriod(invoiceNo);
    // The payment check comes before the period refusal, so an invoice both paid and in a closed
    // period is reported as paid. With a trackVoid other than 1 or 2, the closed period is not
    // reported at all.
    const QList<qint64> cardPayments = requirePaymentsVoided(invoiceNo);
    if (trackVoid != 1 && trackVoid != 2)
        return;
    if (closed)
        throw Exception(ClosedPeriodText);
    // Card payments go first, so an exception from one of them stops the void before the
    // statements below touch the invoice.
    if (!cardPayments.isEmpty()) {
        PaymentVoider payments(m_module);
        for (const qint64 paymentNo : cardPayments)
            payments.voidWithin(paymentNo, false);
    }
    // Marking keeps the rows, so UnvoidInvoice can reopen them later; after the deletion in the
    // other branch there is nothing left to reopen.
    if (trackVoid == 1) {
        ServerQuery invoice(QStringLiteral("UpdateStatusQuery"), ServerQuery::TransactionKind::ReadWrite);
        invoice.setSql(QStringLiteral("Update Invoice Set PayStatus_LinkCode='V' Where InvoiceNo=:InvoiceNo and "
                                      "Agency_LinkNo=:AgencyNo"));
        bindVoidKey(invoice, InvoiceCols::InvoiceNo, invoiceNo);
        execute(invoice);
        ServerQuery bookings(QStringLiteral("UpdateStatusQuery"), ServerQuery::TransactionKind::ReadWrite);
        bookings.setSql(QStringLiteral("Update Booking Set ClientPayStatus_LinkCode='V', "
                                       "VendorPayStatus_LinkCode='V' Where Invoice_LinkNo=:Invoice_LinkNo and "
                                       "Agency_LinkNo=:AgencyNo"));
        bindVoidKey(bookings, BookingCols::Invoice_LinkNo, invoiceNo);
        execute(bookings);
    } else {
        InvoiceSaveRules::deleteInvoiceRows(m_module, invoiceNo);
    }
}

void InvoiceVoider::UnvoidInvoice(qint64 invoiceNo, const QString &invoiceType)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    InvoiceRights::requireVoid(session, false);
    SessionTransaction transaction(session.Connection(), QStringLiteral("UnvoidInvoice"));
    // Makes no exception for bookings submitted to C, unlike the period check in VoidBooking.
    requireOpenPeriod(invoiceNo);
    const QString bookingsOf =
        QStringLiteral(" Where Booking.Invoice_LinkNo=:InvoiceNo and Booking.Agency_LinkNo=:AgencyNo");
    QStringList statements;
    // The reopened status is derived, not restored from before the void. Under type A the bookings
    // get client status N and vendor status O; under other types that holds for those submitted to
    // C, and bookings submitted elsewhere get O on both sides. VoidBooking picks its codes by the
    // same rule, so a change here belongs there too.
    if (invoiceType == u"A") {
        statements << QStringLiteral("Update Booking Set ClientPayStatus_LinkCode='N', VendorPayStatus_LinkCode='O'") +
                          bookingsOf;
    } else {
        statements << QStringLiteral("Update Booking Set ClientPayStatus_LinkCode='O', VendorPayStatus_LinkCode='O'") +
                          bookingsOf + QStringLiteral(" and SubmitTo_LinkCode<>'C'");
        statements << QStringLiteral("Update Booking Set ClientPayStatus_LinkCode='N', VendorPayStatus_LinkCode='O'") +
                          bookingsOf + QStringLiteral(" and SubmitTo_LinkCode='C'");
    }
    statements << QStringLiteral("Update Invoice Set PayStatus_LinkCode='O' Where InvoiceNo=:InvoiceNo and "
                                 "Agency_LinkNo=:AgencyNo");
    for (const QString &sql : statements) {
        ServerQuery step(QStringLiteral("UnvoidInvoiceQuery"), ServerQuery::TransactionKind::ReadWrite);
        step.setSql(sql);
        bindVoidKey(step, InvoiceCols::InvoiceNo, invoiceNo);
        execute(step);
    }
    transaction.commit();
}

// Works as a switch on the booking's client status: V is reopened, anything else becomes voided.
// The checks run in order, and the first that fails decides the message.
void InvoiceVoider::VoidBooking(qint64 bookingNo)
{
    TBaseDatabaseDataModule &session = m_module.GetDatabaseDM();
    InvoiceRights::requireVoid(session, false);
    SessionTransaction transaction(session.Connection(), QStringLiteral("VoidBooking"));
    ServerQuery check(QStringLiteral("CheckVoidBookingQuery"), ServerQuery::TransactionKind::ReadWrite);
    // Left joins keep the booking's row when its invoice or the agency's VELOR_Global row is
    // absent; the missing date then counts as an open period.
    check.setSql(QStringLiteral(
        "Select b.clientpaystatus_linkcode, b.vendorpaystatus_linkcode, b.submitto_linkcode, i.invoicetype_linkcode, "
        "i.issuedate, i.paystatus_linkcode, g.EOPDate from booking b left join invoice i on "
        "i.invoiceno=b.invoice_linkno and i.agency_linkno=b.agency_linkno left join VELOR_Global g on "
        "g.Agency_LinkNo=b.Agency_LinkNo where b.bookingno=:bookingno and b.agency_linkno=:AgencyNo"));
    bindVoidKey(check, BookingCols::BookingNo, bookingNo);
    bindVoidKey(check, AgencyCols::AGENCYNO, session.AgencyNo());
    check.open(session);
    DataSet &rows = check.result();
    if (rows.isEmpty()) {
        check.close();
        throw Exception(RecordNotFoundText);
    }
    // Trimmed so that a blank-padded code still equals the single letter it is compared with.
    const QString clientStatus = rows.field(0).asString().trimmed();
    const QString vendorStatus = rows.field(1).asString().trimmed();
    const QString submitTo = rows.field(2).asString().trimmed();
    const QString invoiceType = rows.field(3).asString().trimmed();
    const QDate issued = rows.field(4).value().toDate();
    const QString invoiceStatus = rows.field(5).asString().trimmed();
    const QDate endOfPeriod = rows.field(6).value().toDate();
    check.close();

    if (submitTo == u"V")
        throw Exception(QStringLiteral("Cannot Void A Vendor Voucher"));
    if (vendorStatus == u"C")
        throw Exception(PaidText);
    // Bookings submitted to C may change even in a closed period; for others the end date itself
    // counts as closed.
    if (submitTo != u"C" && endOfPeriod.isValid() && issued.isValid() && endOfPeriod >= issued)
        throw Exception(ClosedPeriodText);
    // Stops the reopening of one booking under an invoice that is itself voided. A booking with
    // another client status under such an invoice passes this check and can still be voided.
    if (invoiceStatus == u"V" && clientStatus == u"V")
        throw Exception(QStringLiteral("Invoice Must Be Unvoided Before Unvoiding Booking."));
    // A closed vendor side is refused outright, but a closed client side just when a payment
    // detail points to the booking: client status C with no PayDtl row goes on to V.
    if (clientStatus == u"C") {
        ServerQuery paid(QStringLiteral("CheckBookingStatusQuery"), ServerQuery::TransactionKind::ReadWrite);
        paid.setSql(QStringLiteral("select first 1 PayDetailNo from PayDtl where Booking_LinkNo=:BookingNo and "
                                   "Agency_LinkNo=:AgencyNo"));
        bindVoidKey(paid, BookingCols::BookingNo, bookingNo);
        bindVoidKey(paid, AgencyCols::AGENCYNO, session.AgencyNo());
        paid.open(session);
        const bool hasPayment = !paid.result().isEmpty();
        paid.close();
        if (hasPayment)
            throw Exception(PaidText);
    }

    QString newClient = QStringLiteral("V");
    QString newVendor = QStringLiteral("V");
    // For a voided booking not submitted to C, invoice type A gives client status N and another
    // type gives O; one submitted to C gets N under either. The vendor side becomes O each time.
    if (clientStatus == u"V") {
        newVendor = QStringLiteral("O");
        newClient = submitTo != u"C" && invoiceType != u"A" ? QStringLiteral("O") : QStringLiteral("N");
    }
    ServerQuery update(QStringLiteral("VoidBookingQuery"), ServerQuery::TransactionKind::ReadWrite);
    update.setSql(QStringLiteral("update booking set clientpaystatus_linkcode=:clientpaystatus_linkcode, "
                                 "vendorpaystatus_linkcode=:vendorpaystatus_linkcode where bookingno=:bookingno and "
                                 "agency_linkno=:AgencyNo"));
    bindVoidText(update, BookingCols::ClientPayStatus_LinkCode, newClient);
    bindVoidText(update, BookingCols::VendorPayStatus_LinkCode, newVendor);
    bindVoidKey(update, BookingCols::BookingNo, bookingNo);
    execute(update);
    transaction.commit();
}
