#include "features/accounting/server/invoicebuilder.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "features/accounting/server/accountingcolumns.h"
#include "platform/exception.h"

#include <QCoreApplication>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;

namespace InvoiceBuilder {

namespace {

/// Keys and whole numbers are stored as 64-bit integers.
void setKey(DataSet &rows, const char *name, qint64 value)
{
    rows.fieldByName(QLatin1String(name)).setAsLargeInt(value);
}

/// A link whose "none" is -1 (or 0 for dates' twins) is cleared rather than stored.
void setKeyOrClear(DataSet &rows, const char *name, qint64 value, qint64 none)
{
    Field &field = rows.fieldByName(QLatin1String(name));
    if (value == none)
        field.clear();
    else
        field.setAsLargeInt(value);
}

void setText(DataSet &rows, const char *name, const QString &value)
{
    rows.fieldByName(QLatin1String(name)).setAsString(value);
}

void setTextOrClear(DataSet &rows, const char *name, const QString &value)
{
    Field &field = rows.fieldByName(QLatin1String(name));
    if (value.isEmpty())
        field.clear();
    else
        field.setAsString(value);
}

void setDate(DataSet &rows, const char *name, const QDateTime &value)
{
    Field &field = rows.fieldByName(QLatin1String(name));
    if (value.isValid())
        field.setAsDateTime(value);
    else
        field.clear();
}

void setAmount(DataSet &rows, const char *name, qint64 cents)
{
    rows.fieldByName(QLatin1String(name)).setAsAmount(Currency::fromCents(cents));
}

} // namespace

void resolveInvoiceKeys(InvoiceRow &row, const std::function<qint64()> &newKey,
                        const std::function<int(const QString &, qint64)> &nextNumber)
{
    if (row.invoiceRecNo <= 0)
        row.invoiceRecNo = newKey();
    if (row.invoiceNo == -1) {
        row.invoiceNo = nextNumber(row.invoiceType, row.branchNo);
        if (row.invoiceNo == -1)
            throw Exception(QCoreApplication::translate("InvoiceBuilder", "Unable To Retrieve Next Invoice Number"));
    }
}

void fillInvoice(DataSet &invoices, const InvoiceRow &row)
{
    setKey(invoices, "InvoiceNo", row.invoiceRecNo);
    setKey(invoices, "Client_LinkNo", row.clientNo);
    setDate(invoices, "IssueDate", row.issueDate);
    setKey(invoices, "Branch_LinkNo", row.branchNo);
    setTextOrClear(invoices, "RecordLocator", row.recordLocator);
    setText(invoices, "Remarks", row.remarks);
    setTextOrClear(invoices, "ItinInvRemarks", row.itinInvRemarks);
    setText(invoices, "InvoiceGroup", row.invoiceGroup);
    setAmount(invoices, "PartPayAmt", 0);
    setKeyOrClear(invoices, "ARC_LinkNo", row.arcNo, -1);
    setText(invoices, "PayStatus_LinkCode", row.payStatus);
    setText(invoices, "InvoiceType_LinkCode", row.invoiceType);
    setKey(invoices, "InvoiceNumber", row.invoiceNo);
    setDate(invoices, "PNRCreationDate", row.pnrDate);
    setTextOrClear(invoices, "ReceivedBy", row.receivedBy);
    setKeyOrClear(invoices, "HomeHost_LinkNo", row.homeNo, -1);
    setText(invoices, "MarketId", row.marketId);
}

void appendInvoice(DataSet &invoices, InvoiceRow &row, const std::function<qint64()> &newKey,
                   const std::function<int(const QString &, qint64)> &nextNumber)
{
    resolveInvoiceKeys(row, newKey, nextNumber);
    invoices.append();
    fillInvoice(invoices, row);
    invoices.post();
}

void fillBooking(DataSet &bookings, const BookingRow &row, bool markUnmasked)
{
    setKey(bookings, "BookingNo", row.bookingNo);
    setKey(bookings, "Invoice_LinkNo", row.invoiceNo);
    setKey(bookings, "Vendor_LinkNo", row.vendorNo);
    setText(bookings, "CarDesc", row.carDesc);
    setText(bookings, "ConfirmNo", row.confirmNo);
    setDate(bookings, "DepartDate", row.departDate);
    setDate(bookings, "FinalPayDate", row.finalPayDate);
    setDate(bookings, "ResubmitDate", row.resubmitDate);
    setDate(bookings, "ReturnDate", row.returnDate);
    setText(bookings, "FareCode", row.fareCode);
    setKey(bookings, "NumberInParty", row.numInParty);
    setKey(bookings, "NumberOfRooms", row.numOfRooms);
    setKey(bookings, "TicketType_LinkNo", row.ticketTypeNo == 0 ? 1 : row.ticketTypeNo);
    setKey(bookings, "TravelType_LinkNo", row.travelTypeNo);
    setText(bookings, "PassengerDept", row.passengerDept);
    setText(bookings, "PassengerName", row.passengerName);
    setText(bookings, "ValidAL", row.validAL.toUpper());
    setText(bookings, "FlownCarrier", row.flownCarrier.toUpper());
    setText(bookings, "Itinerary", row.itinerary.toUpper());
    setText(bookings, "TourCode", row.tourCode.toUpper());
    setText(bookings, "TicketDesig", row.ticketDesig.toUpper());
    setText(bookings, "OrigTicketNo", row.origTicketNo);
    // Only an airline-reported booking carries its ticket range.
    const bool reported = row.submitTo == u"A";
    setTextOrClear(bookings, "StartingTicketNo", reported ? row.startTicketNo : QString());
    setTextOrClear(bookings, "EndingTicketNo", reported ? row.endTicketNo : QString());
    setKey(bookings, "IndexNo", row.indexNo);
    setText(bookings, "ClientRemarks", row.clientRemarks);
    setText(bookings, "VendorRemarks", row.vendorRemarks);
    setAmount(bookings, "CommAmt", row.commAmt);
    setAmount(bookings, "FaceValue", row.faceValue);
    setAmount(bookings, "FinalPayAmt", row.finalPayAmt);
    setAmount(bookings, "FinalPayCommAmt", row.finalPayCommAmt);
    setAmount(bookings, "GSTAmt", row.gstAmt);
    setAmount(bookings, "HighFare", row.highFare);
    setAmount(bookings, "LowFare", row.lowFare);
    setAmount(bookings, "QSTAmt", row.qstAmt);
    setAmount(bookings, "Tax1Amt", row.tax1Amt);
    setAmount(bookings, "Tax2Amt", row.tax2Amt);
    setAmount(bookings, "Tax3Amt", row.tax3Amt);
    setAmount(bookings, "Tax4Amt", row.tax4Amt);
    setAmount(bookings, "TotalFare", row.totalFare);
    setKey(bookings, "CommRate", row.commRate);
    setKey(bookings, "GSTRate", row.gstRate);
    setKey(bookings, "QSTRate", row.qstRate);
    setKey(bookings, "Tax1Rate", row.tax1Rate);
    setKey(bookings, "Tax2Rate", row.tax2Rate);
    setKey(bookings, "Tax3Rate", row.tax3Rate);
    setKey(bookings, "Tax4Rate", row.tax4Rate);
    setText(bookings, "ClientPayStatus_LinkCode", row.clientPayStatus);
    setText(bookings, "VendorPayStatus_LinkCode", row.vendorPayStatus);
    setText(bookings, "Inter_LinkCode", row.intlInd);
    setText(bookings, "SubmitTo_LinkCode", row.submitTo);
    setText(bookings, "ClientPaidByCC", row.clientPaidByCC ? QStringLiteral("Y") : QStringLiteral("N"));
    setTextOrClear(bookings, "ETicketInd", row.eTicketInd ? QStringLiteral("1") : QString());
    setAmount(bookings, "ConvTotalFare", row.convTotalFare);
    setAmount(bookings, "ConvCommAmt", row.convCommAmt);
    setAmount(bookings, "ConvTax1Amt", row.convTax1Amt);
    setAmount(bookings, "ConvTax2Amt", row.convTax2Amt);
    setAmount(bookings, "ConvTax3Amt", row.convTax3Amt);
    setAmount(bookings, "ConvTax4Amt", row.convTax4Amt);
    setAmount(bookings, "ConvGSTAmt", row.convGSTAmt);
    setAmount(bookings, "ConvQSTAmt", row.convQSTAmt);
    setAmount(bookings, "ConvFaceValue", row.convFaceValue);
    setAmount(bookings, "ConvClientGSTAmt", row.convClientGSTAmt);
    setKey(bookings, "ConvRate", row.convRate);
    setText(bookings, "ConvCurrCode", row.convCurrCode);
    setAmount(bookings, "ClientGSTAmt", row.clientGSTAmt);
    setKey(bookings, "ClientGSTRate", row.clientGSTRate);
    setTextOrClear(bookings, "VaviRezezCCNo", row.vaviRezezCC);
    // Only the provider-style record carries the card's reference fields.
    if (Field *card = bookings.findField(QStringLiteral("VaviRezezCard_LinkNo"))) {
        if (row.vaviRezezCardNo > 0)
            card->setAsLargeInt(row.vaviRezezCardNo);
        else
            card->clear();
    }
    if (Field *sealed = bookings.findField(QStringLiteral("VaviRezezCCNoSealed")))
        sealed->setAsString(row.vaviRezezSealed);
    setKeyOrClear(bookings, "HomeHost_LinkNo", row.hostNo, -1);
    setText(bookings, "RecordLocator", row.recLoc);
    if (row.reservationNo > 0)
        setKey(bookings, "Reservation_LinkNo", row.reservationNo);
    if (markUnmasked)
        setText(bookings, "CCDataMasked", QStringLiteral("N"));
}

void appendBooking(DataSet &bookings, BookingRow &row, const std::function<qint64()> &newKey, bool markUnmasked)
{
    if (row.bookingNo <= 0)
        row.bookingNo = newKey();
    bookings.append();
    fillBooking(bookings, row, markUnmasked);
    bookings.post();
}

void appendAgent(DataSet &agents, qint64 invoiceNo, qint64 bookingNo, const AgentRow &row)
{
    agents.append();
    setKey(agents, "Invoice_LinkNo", invoiceNo);
    setKey(agents, "Booking_LinkNo", bookingNo);
    setKey(agents, "IndexNo", row.indexNo);
    setKey(agents, "Agent_LinkNo", row.agentNo);
    setDate(agents, "DatePaid", row.datePaid);
    setText(agents, "Remarks", row.remarks);
    setAmount(agents, "Amount", row.amount);
    setKey(agents, "Rate", row.rate);
    setText(agents, "AgentStatus_LinkCode", row.agentStatus);
    setTextOrClear(agents, "Action_LinkCode", row.agentAction);
    agents.fieldByName(AgentBkgCols::Payment_LinkNo).clear();
    agents.post();
}

qint64 amountOfRate(qint64 rate, qint64 amount)
{
    return RateShareRoundedHalfAway(amount, rate);
}

} // namespace InvoiceBuilder
