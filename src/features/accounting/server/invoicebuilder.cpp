/*
 * Copies plain invoice, booking and agent rows into datasets field by field. The append functions
 * settle missing keys first, then open a record, fill it and post it; the fill functions only set
 * fields, so they need a dataset already in insert or edit state. Keys drawn on the way are
 * written back into the row, which lets the caller link bookings to the invoice and agents to the
 * booking. Small setters decide for each field whether an empty value is stored or cleared.
 */
#include "features/accounting/server/invoicebuilder.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "features/accounting/model/accountingcolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace InvoiceCols = AccountingTables::InvoiceCols;

namespace InvoiceBuilder {

namespace {

/// Keys and whole numbers are stored as 64-bit integers.
void setKey(DataSet &rows, ColumnName name, qint64 value)
{
    rows.fieldByName(name).setAsLargeInt(value);
}

/// A link whose "none" is -1 (or 0 for dates' twins) is cleared rather than stored.
void setKeyOrClear(DataSet &rows, ColumnName name, qint64 value, qint64 none)
{
    // Only the exact "none" value clears the field: with none as -1, -1 clears it, while 0 and 57
    // are both stored.
    Field &field = rows.fieldByName(name);
    if (value == none)
        field.clear();
    else
        field.setAsLargeInt(value);
}

// Passes an empty text on to the field as it is; setTextOrClear is the one to use where empty has
// to become null.
void setText(DataSet &rows, ColumnName name, const QString &value)
{
    rows.fieldByName(name).setAsString(value);
}

void setTextOrClear(DataSet &rows, ColumnName name, const QString &value)
{
    Field &field = rows.fieldByName(name);
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

// A default-constructed QDateTime is invalid, so a date that was never set clears the field.
void setDate(DataSet &rows, ColumnName name, const QDateTime &value)
{
    Field &field = rows.fieldByName(name);
    if (value.isValid())
        field.setAsDateTime(value);
    else
        field.clear();
}

// Takes hundredths: 1234 becomes 12.34. Zero is stored as an amount and not cleared.
void setAmount(DataSet &rows, ColumnName name, qint64 cents)
{
    rows.fieldByName(name).setAsAmount(Currency::fromCents(cents));
}

} // namespace

// Both results go into the row itself. With invoiceRecNo 0 and invoiceNo -1, a new key 501 and
// next number 1200 end up in the row, and a second call with that row draws nothing more.
void resolveInvoiceKeys(InvoiceRow &row, const std::function<qint64()> &newKey,
                        const std::function<qint64(const QString &, qint64)> &nextNumber)
{
    if (row.invoiceRecNo <= 0)
        row.invoiceRecNo = newKey();
    // Only -1 asks for a number; any other value, 0 included, is kept as given. The record key
    // above is looser and treats everything up to 0 as missing.
    if (row.invoiceNo == -1) {
        row.invoiceNo = nextNumber(row.invoiceType, row.branchNo);
        // nextNumber signals failure with -1. Throwing here, before appendInvoice opens a record,
        // leaves the dataset untouched.
        if (row.invoiceNo == -1)
            throw Exception(QCoreApplication::translate("InvoiceBuilder", "Unable To Retrieve Next Invoice Number"));
    }
}

void fillInvoice(DataSet &invoices, const InvoiceRow &row)
{
    // The names cross over: the row's invoiceRecNo goes into the column InvoiceNo, while the row's
    // invoiceNo goes into InvoiceNumber further down.
    setKey(invoices, InvoiceCols::InvoiceNo, row.invoiceRecNo);
    setKey(invoices, InvoiceCols::Client_LinkNo, row.clientNo);
    setDate(invoices, InvoiceCols::IssueDate, row.issueDate);
    setKey(invoices, InvoiceCols::Branch_LinkNo, row.branchNo);
    setTextOrClear(invoices, InvoiceCols::RecordLocator, row.recordLocator);
    setText(invoices, InvoiceCols::Remarks, row.remarks);
    setTextOrClear(invoices, InvoiceCols::ItinInvRemarks, row.itinInvRemarks);
    setText(invoices, InvoiceCols::InvoiceGroup, row.invoiceGroup);
    // Not taken from the row: filling an existing invoice again sets its part payment back to
    // zero.
    setAmount(invoices, InvoiceCols::PartPayAmt, 0);
    setKeyOrClear(invoices, InvoiceCols::ARC_LinkNo, row.arcNo, -1);
    setText(invoices, InvoiceCols::PayStatus_LinkCode, row.payStatus);
    setText(invoices, InvoiceCols::InvoiceType_LinkCode, row.invoiceType);
    setKey(invoices, InvoiceCols::InvoiceNumber, row.invoiceNo);
    setDate(invoices, InvoiceCols::PNRCreationDate, row.pnrDate);
    setTextOrClear(invoices, InvoiceCols::ReceivedBy, row.receivedBy);
    setKeyOrClear(invoices, InvoiceCols::HomeHost_LinkNo, row.homeNo, -1);
    setText(invoices, InvoiceCols::MarketId, row.marketId);
}

// The row is not const because the caller reads the resolved key from it afterwards, for the
// invoice link of the bookings.
void appendInvoice(DataSet &invoices, InvoiceRow &row, const std::function<qint64()> &newKey,
                   const std::function<qint64(const QString &, qint64)> &nextNumber)
{
    resolveInvoiceKeys(row, newKey, nextNumber);
    invoices.append();
    fillInvoice(invoices, row);
    invoices.post();
}

void fillBooking(DataSet &bookings, const BookingRow &row, bool markUnmasked)
{
    setKey(bookings, BookingCols::BookingNo, row.bookingNo);
    // This link points at the invoice's record key, so the booking row's invoiceNo must hold
    // InvoiceRow's invoiceRecNo and not its invoiceNo.
    setKey(bookings, BookingCols::Invoice_LinkNo, row.invoiceNo);
    setKey(bookings, BookingCols::Vendor_LinkNo, row.vendorNo);
    setText(bookings, BookingCols::CarDesc, row.carDesc);
    setText(bookings, BookingCols::ConfirmNo, row.confirmNo);
    setDate(bookings, BookingCols::DepartDate, row.departDate);
    setDate(bookings, BookingCols::FinalPayDate, row.finalPayDate);
    setDate(bookings, BookingCols::ResubmitDate, row.resubmitDate);
    setDate(bookings, BookingCols::ReturnDate, row.returnDate);
    setText(bookings, BookingCols::FareCode, row.fareCode);
    setKey(bookings, BookingCols::NumberInParty, row.numInParty);
    setKey(bookings, BookingCols::NumberOfRooms, row.numOfRooms);
    // A ticket type of 0 counts as not given and is stored as 1; other values pass through
    // unchanged.
    setKey(bookings, BookingCols::TicketType_LinkNo, row.ticketTypeNo == 0 ? 1 : row.ticketTypeNo);
    setKey(bookings, BookingCols::TravelType_LinkNo, row.travelTypeNo);
    setText(bookings, BookingCols::PassengerDept, row.passengerDept);
    setText(bookings, BookingCols::PassengerName, row.passengerName);
    setText(bookings, BookingCols::ValidAL, row.validAL.toUpper());
    setText(bookings, BookingCols::FlownCarrier, row.flownCarrier.toUpper());
    setText(bookings, BookingCols::Itinerary, row.itinerary.toUpper());
    setText(bookings, BookingCols::TourCode, row.tourCode.toUpper());
    setText(bookings, BookingCols::TicketDesig, row.ticketDesig.toUpper());
    setText(bookings, BookingCols::OrigTicketNo, row.origTicketNo);
    // Only an airline-reported booking carries its ticket range.
    const bool reported = row.submitTo == u"A";
    // For any other submitTo the two numbers are cleared even if the row has them, which also
    // wipes a range stored earlier when a booking is refilled. The comparison is case-sensitive,
    // so "a" does not count.
    setTextOrClear(bookings, BookingCols::StartingTicketNo, reported ? row.startTicketNo : QString());
    setTextOrClear(bookings, BookingCols::EndingTicketNo, reported ? row.endTicketNo : QString());
    setKey(bookings, BookingCols::IndexNo, row.indexNo);
    setText(bookings, BookingCols::ClientRemarks, row.clientRemarks);
    setText(bookings, BookingCols::VendorRemarks, row.vendorRemarks);
    setAmount(bookings, BookingCols::CommAmt, row.commAmt);
    setAmount(bookings, BookingCols::FaceValue, row.faceValue);
    setAmount(bookings, BookingCols::FinalPayAmt, row.finalPayAmt);
    setAmount(bookings, BookingCols::FinalPayCommAmt, row.finalPayCommAmt);
    setAmount(bookings, BookingCols::GSTAmt, row.gstAmt);
    setAmount(bookings, BookingCols::HighFare, row.highFare);
    setAmount(bookings, BookingCols::LowFare, row.lowFare);
    setAmount(bookings, BookingCols::QSTAmt, row.qstAmt);
    setAmount(bookings, BookingCols::Tax1Amt, row.tax1Amt);
    setAmount(bookings, BookingCols::Tax2Amt, row.tax2Amt);
    setAmount(bookings, BookingCols::Tax3Amt, row.tax3Amt);
    setAmount(bookings, BookingCols::Tax4Amt, row.tax4Amt);
    setAmount(bookings, BookingCols::TotalFare, row.totalFare);
    // Rates go through setKey and not setAmount, since they are plain integers: 1000 for 10
    // percent is stored as 1000, where setAmount would turn it into 10.00.
    setKey(bookings, BookingCols::CommRate, row.commRate);
    setKey(bookings, BookingCols::GSTRate, row.gstRate);
    setKey(bookings, BookingCols::QSTRate, row.qstRate);
    setKey(bookings, BookingCols::Tax1Rate, row.tax1Rate);
    setKey(bookings, BookingCols::Tax2Rate, row.tax2Rate);
    setKey(bookings, BookingCols::Tax3Rate, row.tax3Rate);
    setKey(bookings, BookingCols::Tax4Rate, row.tax4Rate);
    setText(bookings, BookingCols::ClientPayStatus_LinkCode, row.clientPayStatus);
    setText(bookings, BookingCols::VendorPayStatus_LinkCode, row.vendorPayStatus);
    setText(bookings, BookingCols::Inter_LinkCode, row.intlInd);
    setText(bookings, BookingCols::SubmitTo_LinkCode, row.submitTo);
    // The two indicators are stored differently: this flag is always "Y" or "N", while ETicketInd
    // is "1" or null, so a test for "N" finds nothing there.
    setText(bookings, BookingCols::ClientPaidByCC, row.clientPaidByCC ? QStringLiteral("Y") : QStringLiteral("N"));
    setTextOrClear(bookings, BookingCols::ETicketInd, row.eTicketInd ? QStringLiteral("1") : QString());
    setAmount(bookings, BookingCols::ConvTotalFare, row.convTotalFare);
    setAmount(bookings, BookingCols::ConvCommAmt, row.convCommAmt);
    setAmount(bookings, BookingCols::ConvTax1Amt, row.convTax1Amt);
    setAmount(bookings, BookingCols::ConvTax2Amt, row.convTax2Amt);
    setAmount(bookings, BookingCols::ConvTax3Amt, row.convTax3Amt);
    setAmount(bookings, BookingCols::ConvTax4Amt, row.convTax4Amt);
    setAmount(bookings, BookingCols::ConvGSTAmt, row.convGSTAmt);
    setAmount(bookings, BookingCols::ConvQSTAmt, row.convQSTAmt);
    setAmount(bookings, BookingCols::ConvFaceValue, row.convFaceValue);
    setAmount(bookings, BookingCols::ConvClientGSTAmt, row.convClientGSTAmt);
    // Also an unscaled integer, in ten-thousandths: 12500 stands for 1.25.
    setKey(bookings, BookingCols::ConvRate, row.convRate);
    setText(bookings, BookingCols::ConvCurrCode, row.convCurrCode);
    setAmount(bookings, BookingCols::ClientGSTAmt, row.clientGSTAmt);
    setKey(bookings, BookingCols::ClientGSTRate, row.clientGSTRate);
    setTextOrClear(bookings, BookingCols::VaviRezezCCNo, row.vaviRezezCC);
    // Only the provider-style record carries the card's reference fields.
    if (Field *card = bookings.findField(QStringLiteral("VaviRezezCard_LinkNo"))) {
        if (row.vaviRezezCardNo > 0)
            card->setAsLargeInt(row.vaviRezezCardNo);
        else
            card->clear();
    }
    if (Field *sealed = bookings.findField(QStringLiteral("VaviRezezCCNoSealed")))
        sealed->setAsString(row.vaviRezezSealed);
    setKeyOrClear(bookings, BookingCols::HomeHost_LinkNo, row.hostNo, -1);
    setText(bookings, BookingCols::RecordLocator, row.recLoc);
    // There is no clearing branch: without a reservation number the field keeps what it held, so
    // refilling an existing booking does not drop its link.
    if (row.reservationNo > 0)
        setKey(bookings, BookingCols::Reservation_LinkNo, row.reservationNo);
    // When the argument is false the flag is left untouched and not set to "Y".
    if (markUnmasked)
        setText(bookings, BookingCols::CCDataMasked, QStringLiteral("N"));
}

// The key is written back into the row, so the caller can pass row.bookingNo to appendAgent once
// this returns.
void appendBooking(DataSet &bookings, BookingRow &row, const std::function<qint64()> &newKey, bool markUnmasked)
{
    if (row.bookingNo <= 0)
        row.bookingNo = newKey();
    bookings.append();
    fillBooking(bookings, row, markUnmasked);
    bookings.post();
}

// Takes the invoice and booking keys as arguments, so both records need their keys settled first.
// It does not set the agent row's own key, AgentBkgNo.
void appendAgent(DataSet &agents, qint64 invoiceNo, qint64 bookingNo, const AgentRow &row)
{
    agents.append();
    setKey(agents, AgentBkgCols::Invoice_LinkNo, invoiceNo);
    setKey(agents, AgentBkgCols::Booking_LinkNo, bookingNo);
    setKey(agents, AgentBkgCols::IndexNo, row.indexNo);
    setKey(agents, AgentBkgCols::Agent_LinkNo, row.agentNo);
    setDate(agents, AgentBkgCols::DatePaid, row.datePaid);
    setText(agents, AgentBkgCols::Remarks, row.remarks);
    setAmount(agents, AgentBkgCols::Amount, row.amount);
    setKey(agents, AgentBkgCols::Rate, row.rate);
    setText(agents, AgentBkgCols::AgentStatus_LinkCode, row.agentStatus);
    setTextOrClear(agents, AgentBkgCols::Action_LinkCode, row.agentAction);
    // A new agent row starts without a payment link, even when the row brings a DatePaid.
    agents.fieldByName(AgentBkgCols::Payment_LinkNo).clear();
    agents.post();
}

// The rate comes first here but second in the helper. Both are 64-bit integers, so the compiler
// accepts swapped arguments. Ten percent of 123.45 is rate 1000 on amount 12345; the exact share
// is 1234.5, and rounding half away from zero gives 1235.
qint64 amountOfRate(qint64 rate, qint64 amount)
{
    return RateShareRoundedHalfAway(amount, rate);
}

} // namespace InvoiceBuilder
