#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class DataSet;

/**
 * The rows of an invoice built in code (voucher invoices, copies), written
 * into a module's open datasets in either module's spelling: field names are
 * found without regard to case, so the same code fills the provider-style
 * and the field-defined shape. Nothing reaches the database until the
 * module's edit session is committed. Amounts are whole hundredths; an
 * invalid date or time clears its column.
 */
namespace InvoiceBuilder {

struct InvoiceRow
{
    qint64 invoiceRecNo = 0; ///< 0 or below: a generator key is taken and written back
    qint64 clientNo = 0;
    QDateTime issueDate;
    qint64 branchNo = 0;
    QString recordLocator;
    QString remarks;
    QString itinInvRemarks; ///< every remarks line, the document's balance lines too
    QString invoiceGroup;
    qint64 arcNo = -1; ///< -1 clears ARC_LinkNo
    QString payStatus;
    QString invoiceType;
    qint64 invoiceNo = -1; ///< the invoice number; -1 takes the next one and writes it back
    QDateTime pnrDate;
    QString receivedBy;
    qint64 homeNo = -1; ///< -1 clears HomeHost_LinkNo
    QString marketId;
};

struct BookingRow
{
    qint64 bookingNo = 0; ///< 0 or below: a key is taken and written back
    qint64 indexNo = 0;
    qint64 invoiceNo = 0;
    qint64 vendorNo = 0;
    QString ticketNo; ///< accepted, never stored
    QString startTicketNo, endTicketNo, origTicketNo, confirmNo;
    QDateTime departDate, returnDate, finalPayDate, resubmitDate;
    qint64 totalFare = 0, tax1Amt = 0, tax2Amt = 0, tax3Amt = 0, tax4Amt = 0, gstAmt = 0, qstAmt = 0, commAmt = 0,
           faceValue = 0, highFare = 0, lowFare = 0, finalPayAmt = 0, finalPayCommAmt = 0;
    int tax1Rate = 0, tax2Rate = 0, tax3Rate = 0, tax4Rate = 0, gstRate = 0, qstRate = 0, commRate = 0;
    int ticketTypeNo = 0, travelTypeNo = 0, numOfRooms = 0, numInParty = 0;
    QString submitTo, clientPayStatus, vendorPayStatus, itinerary, flownCarrier, carDesc, fareCode, passengerName,
        passengerDept, validAL, clientRemarks, vendorRemarks, tourCode, ticketDesig, intlInd;
    bool clientPaidByCC = false;
    bool eTicketInd = false;
    qint64 convTotalFare = 0, convCommAmt = 0, convTax1Amt = 0, convTax2Amt = 0, convTax3Amt = 0, convTax4Amt = 0,
           convGSTAmt = 0, convQSTAmt = 0, convClientGSTAmt = 0, convFaceValue = 0, convRate = 0;
    QString convCurrCode;
    qint64 clientGSTAmt = 0, clientGSTRate = 0;
    QString vaviRezezCC; ///< the masked number shown; the whole one travels only as the two below
    qint64 vaviRezezCardNo = 0; ///< a stored card of the client the server reads the number of
    QString vaviRezezSealed;    ///< a typed number as the server sealed it
    qint64 hostNo = -1; ///< -1 clears HomeHost_LinkNo
    QString recLoc;
    qint64 reservationNo = 0; ///< 0 leaves Reservation_LinkNo as it is
};

struct AgentRow
{
    qint64 indexNo = 0;
    qint64 agentNo = 0;
    QDateTime datePaid;
    QString remarks;
    qint64 amount = 0;
    int rate = 0;
    QString agentStatus;
    QString agentAction;
};

/// Gives the row a key when it has none (0 or below) and the next number for -1 ("Unable To Retrieve Next Invoice Number").
void resolveInvoiceKeys(InvoiceRow &row, const std::function<qint64()> &newKey,
                        const std::function<qint64(const QString &, qint64)> &nextNumber);
/// Writes the row's columns into the current row of `invoices`, which is being inserted or edited.
void fillInvoice(DataSet &invoices, const InvoiceRow &row);
/// Writes a booking's columns into the current row of `bookings`; `markUnmasked` sets CCDataMasked "N".
void fillBooking(DataSet &bookings, const BookingRow &row, bool markUnmasked);
/// Appends and posts the invoice row; `newKey` gives a generator key, `nextNumber(type, branch)` the next number.
void appendInvoice(DataSet &invoices, InvoiceRow &row, const std::function<qint64()> &newKey,
                   const std::function<qint64(const QString &, qint64)> &nextNumber);
/// Appends and posts a booking; `newKey` gives its key when it has none. `markUnmasked` sets CCDataMasked "N".
void appendBooking(DataSet &bookings, BookingRow &row, const std::function<qint64()> &newKey, bool markUnmasked);
/// Appends and posts an agent commission row of that invoice and booking; its own key is given at apply time.
void appendAgent(DataSet &agents, qint64 invoiceNo, qint64 bookingNo, const AgentRow &row);

/// rate (hundredths of a percent) × amount / 10000, halves away from zero.
qint64 amountOfRate(qint64 rate, qint64 amount);

} // namespace InvoiceBuilder
