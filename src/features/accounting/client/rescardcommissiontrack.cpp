/*
 * Takes queued reservation changes from cdsInvUpdate to the invoices that hold their bookings. Run
 * copies the queue into plain rows, then sends each one to voidBooking or replaceBooking, or to
 * neither when the vendor was paid. Both load the invoice into the shared invoice module, change
 * the located booking there and commit. The work depends on cursor positions: replaceBooking
 * locates the reservation first and copies the old booking's values before it appends the new row,
 * which writeReplacement fills. Amounts travel between the datasets as whole hundredths through
 * the whole and put helpers.
 */
#include "features/accounting/client/rescardcommissiontrack.h"

#include "features/accounting/model/accountingcolumns.h"
#include "features/rescards/model/reservationadjustment.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/rescards/client/rescardfuncs.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/rescardscolumns.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/exception.h"
#include "util/lookuplist.h"

#include <QVariant>

#include <vector>

namespace AgentBkgCols = AccountingTables::AgentBkgCols;
namespace BookingCols = AccountingTables::BookingCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace UDIDSCols = AccountingTables::UDIDSCols;

namespace {

// A detached copy of one dataset row: names and values are held here, so they stay usable after
// the cursor has moved to another row or booking.
struct SavedRow
{
    std::vector<std::pair<QString, QVariant>> values;
};

/// A whole number, or an amount in hundredths.
qint64 whole(const DataSet &rows, QStringView column)
{
    // A missing column and a null both answer 0, so callers cannot tell them from a stored zero.
    // Tests such as `rate > 0` and `homeHost < 1` treat the three alike.
    const Field *field = rows.findField(column);
    return field && !field->isNull() ? field->asAmount().toCents() : 0;
}

qint64 whole(const DataSet &rows, const char *column)
{
    return whole(rows, QString::fromLatin1(column));
}

QString text(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    return field ? field->asString() : QString();
}

QString text(const DataSet &rows, const char *column)
{
    return text(rows, QString::fromLatin1(column));
}

/// Writes a column the booking rows carry; a column they lack is not written.
void put(DataSet &rows, QStringView column, const QVariant &value)
{
    if (Field *field = rows.findField(column))
        field->setValue(value);
}

/// Writes a whole number, or an amount given in hundredths.
void put(DataSet &rows, QStringView column, qint64 hundredths)
{
    if (Field *field = rows.findField(column))
        field->setAsAmount(Currency::fromCents(hundredths));
}

// Takes int arguments, such as the literal 0 of the cleared amounts, to the hundredths overload,
// so they too are stored through setAsAmount.
void put(DataSet &rows, QStringView column, int value)
{
    put(rows, column, qint64(value));
}

QVariant dateOrNull(const DataSet &rows, QStringView column)
{
    const Field *field = rows.findField(column);
    if (!field || field->isNull())
        return {};
    const QDateTime value = field->asDateTime();
    // 30 December 1899 is day zero of the Delphi and OLE date count, so an empty date stored as 0
    // reads as that day. It and anything earlier answer a null variant; 31 December 1899 is the
    // first day kept.
    return value.isValid() && value.date() > QDate(1899, 12, 30) ? QVariant(value) : QVariant();
}

/// An amount in the vendor's currency at `rate` ten-thousandths (13500 is 1.35): amount / rate, halves away from zero.
qint64 converted(qint64 amount, qint64 rate)
{
    // Widened to 128 bits because the amount times 10000 can overflow 64. `rate` must be above
    // zero, which writeReplacement tests before it calls.
    const __int128 scaled = __int128(amount) * 10000;
    const __int128 half = rate / 2;
    // Integer division cuts towards zero, so a negative amount is negated, rounded and negated
    // back. At rate 20000 an amount of 1 gives (10000 + 10000) / 20000 = 1, and -1 gives -1. At
    // rate 13500 an amount of 10000 gives 100006750 / 13500 = 7407.
    return qint64(scaled >= 0 ? (scaled + half) / rate : -((-scaled + half) / rate));
}

/// The rows of the current booking's nested cursor, every column but the keys and links.
std::vector<SavedRow> rowsOf(DataSet &rows, std::initializer_list<ColumnName> columns)
{
    std::vector<SavedRow> saved;
    if (!rows.isActive())
        return saved;
    // The walk leaves the cursor past the last row, so callers cannot count on its earlier
    // position.
    for (rows.first(); !rows.eof(); rows.next()) {
        SavedRow row;
        for (const ColumnName column : columns)
            if (const Field *field = rows.findField(column))
                row.values.emplace_back(QString(column), field->value());
        saved.push_back(std::move(row));
    }
    return saved;
}

} // namespace

RescardCommissionTrack::RescardCommissionTrack(TdmRescardClient &rescard, TDMLocalInvoice &invoice, bool usEdition)
    : m_rescard(rescard)
    , m_invoice(invoice)
    , m_usEdition(usEdition)
{
}

QStringList RescardCommissionTrack::Run()
{
    QStringList failures;
    DataSet &queue = m_rescard.cdsInvUpdate();
    // A closed queue has nothing to replay and gives the same empty list as a run without
    // failures.
    if (!queue.isActive())
        return failures;
    struct QueuedRow
    {
        Bookmark bookmark;
        qint64 reservationNo, invoiceNo, bookingNo;
        bool vendorPaid, cancelled;
    };
    // The queue is copied first because finished rows are deleted from it further down, which
    // would disturb a walk over the live dataset.
    std::vector<QueuedRow> rows;
    // The values must follow the declaration order of QueuedRow. The three numbers share one type,
    // so a swapped pair would still compile and address the wrong booking.
    for (queue.first(); !queue.eof(); queue.next())
        rows.push_back({queue.bookmark(), whole(queue, "RESVTNNO"), whole(queue, "INVOICENO"), whole(queue, "BOOKNO"),
                        text(queue, "HASVENDORPAY") == QLatin1String("Y"),
                        text(queue, "ISCANCELLED") == QLatin1String("Y")});
    for (const QueuedRow &row : rows) {
        try {
            // The vendor payment is tested before the cancellation: a row with both flags is not
            // voided, yet it still reaches the delete below and leaves the queue.
            if (row.vendorPaid) {
                // The vendor was paid: the booking stays as it is.
            } else if (row.cancelled) {
                voidBooking(row.invoiceNo, row.bookingNo);
            } else {
                replaceBooking(row.invoiceNo, row.bookingNo, row.reservationNo);
            }
        } catch (const std::exception &error) {
            // One failure does not stop the run. Rows before it are already committed and off the
            // queue, and the rows after it are still tried.
            failures << messageOf(error);
            continue; // stays queued for the next save
        }
        // The bookmark is checked because the queue row may no longer exist after the save; then
        // there is nothing left to delete.
        if (queue.bookmarkValid(row.bookmark)) {
            queue.gotoBookmark(row.bookmark);
            queue.deleteRow();
        }
    }
    return failures;
}

void RescardCommissionTrack::voidBooking(qint64 invoiceNo, qint64 bookingNo)
{
    m_invoice.LoadInvoice(invoiceNo);
    DataSet &bookings = m_invoice.BookingCDS();
    // When the invoice does not hold the booking, the call ends without a commit or an error, and
    // Run takes the row off the queue.
    if (!bookings.locate(AccountingTables::BookingCols::BookingNo, {bookingNo}))
        return;
    bookings.edit();
    put(bookings, BookingCols::ClientPayStatus_LinkCode, QStringLiteral("V"));
    put(bookings, BookingCols::VendorPayStatus_LinkCode, QStringLiteral("V"));
    bookings.post();
    m_invoice.PrepareAllCDSs();
    m_invoice.CommitTransaction();
}

// Works in three stages: it gathers what it needs from the reservation and the old booking, voids
// that booking and appends the new one, then copies the UDID and agent rows across. The single
// CommitTransaction at the end covers all of it.
void RescardCommissionTrack::replaceBooking(qint64 invoiceNo, qint64 bookingNo, qint64 reservationNo)
{
    DataSet &reservations = m_rescard.cdsResvtn();
    // Makes this reservation the current row. The commission read below and the whole of
    // writeReplacement take their values from the current row, so the cursor must not move before
    // they are done.
    if (!reservations.locate(RescardReservationCols::RESERVATIONNO, {reservationNo}))
        return;
    LookupList travelers;
    m_rescard.GetReservationPassengersList(travelers);
    QStringList names;
    for (qsizetype i = 0; i < travelers.count(); ++i)
        names << travelers.text(i);
    // Names are joined as "A;B" and cut to 50 characters, so with many travelers the last name may
    // be shortened or missing.
    const QString passengers = names.join(u';').trimmed().left(50);

    m_invoice.LoadInvoice(invoiceNo);
    DataSet &bookings = m_invoice.BookingCDS();
    if (!bookings.locate(AccountingTables::BookingCols::BookingNo, {bookingNo}))
        return;
    // What the replacement keeps of the old booking.
    SavedRow old;
    // Copied out now because append makes the new row current, after which the same field look-ups
    // would read the replacement.
    for (const QStringView column : std::initializer_list<QStringView>{
             u"VavirezezCCNo", BookingCols::TravelType_LinkNo, BookingCols::PassengerDept, BookingCols::ClientRemarks,
             BookingCols::VendorRemarks})
        old.values.emplace_back(column.toString(), bookings.fieldByName(column).value());
    const QVariant resubmit = dateOrNull(bookings, BookingCols::ResubmitDate);
    const QVariant finalPay = dateOrNull(bookings, BookingCols::FinalPayDate);
    // The UDID and agent cursors show the rows of the current booking, so both lists have to be
    // read while the old booking is still current.
    const std::vector<SavedRow> udids = rowsOf(m_invoice.UdidCDS(), {UDIDSCols::UDIDNo, UDIDSCols::UDID});
    const std::vector<SavedRow> agents =
        rowsOf(m_invoice.AgentBkgCDS(),
               {AgentBkgCols::Agent_LinkNo, AgentBkgCols::IndexNo, AgentBkgCols::AgentStatus_LinkCode,
                AgentBkgCols::Remarks, AgentBkgCols::Rate, AgentBkgCols::Amount});

    // The old booking is voided in the same save as its replacement is written.
    bookings.edit();
    put(bookings, BookingCols::ClientPayStatus_LinkCode, QStringLiteral("V"));
    put(bookings, BookingCols::VendorPayStatus_LinkCode, QStringLiteral("V"));
    bookings.post();

    bookings.last();
    bookings.append();
    for (const auto &[column, value] : old.values)
        bookings.fieldByName(column).setValue(value);
    put(bookings, BookingCols::ResubmitDate, resubmit);
    put(bookings, BookingCols::FinalPayDate, finalPay);
    writeReplacement(reservations, reservationNo, passengers);
    bookings.post();

    // The new booking is posted and current at this point, so the appended UDID and agent rows
    // belong to it and not to the voided one.
    DataSet &udidRows = m_invoice.UdidCDS();
    for (const SavedRow &row : udids) {
        udidRows.append();
        for (const auto &[column, value] : row.values)
            udidRows.fieldByName(column).setValue(value);
        udidRows.post();
    }
    // The agents share the reservation's calculated commission without the adjustment, whereas the
    // booking's own CommAmt has adjustment.net added.
    const qint64 commission = whole(reservations, RescardReservationCols::CALCTOTALCOMM);
    DataSet &agentRows = m_invoice.AgentBkgCDS();
    for (const SavedRow &row : agents) {
        agentRows.append();
        qint64 rate = 0;
        for (const auto &[column, value] : row.values) {
            agentRows.fieldByName(column).setValue(value);
            if (column == QStringView(AgentBkgCols::Rate))
                rate = agentRows.fieldByName(column).asLargeInt();
        }
        // A rate above zero replaces the copied amount with a share of the new commission. Without
        // a rate the agent keeps the amount from the old booking.
        if (rate > 0)
            put(agentRows, AgentBkgCols::Amount, RateShareRoundedHalfAway(commission, rate));
        agentRows.post();
    }
    m_invoice.PrepareAllCDSs();
    m_invoice.CommitTransaction();
}

// Fills the booking row that is current and leaves the post to the caller, so the row must already
// be in append or edit state. Columns the booking rows lack are passed over by put.
void RescardCommissionTrack::writeReplacement(DataSet &res, qint64 reservationNo, const QString &passengers)
{
    DataSet &b = m_invoice.BookingCDS();
    // The multiplier for amounts that are held per unit: the commission GST and the four taxes.
    // The CALCTOTAL columns are taken as they are and must not be multiplied again.
    const int q = ResCardFuncs::SelectQuantity(
        int(whole(res, RescardReservationCols::CHARGEDAS)), int(whole(res, RescardReservationCols::DURATION)),
        int(whole(res, RescardReservationCols::NOOFUNITS)), int(whole(res, RescardReservationCols::NOOFPAX)));
    const ReservationAdjustment::Parts adjustment = ReservationAdjustment::Split(
        whole(res, RescardReservationCols::ADJUSTMENTTYPE), whole(res, RescardReservationCols::ADJUSTMENTAMT),
        whole(res, RescardReservationCols::CLIENTGSTRATE), m_usEdition);
    const qint64 totalAfterAdjust = whole(res, RescardReservationCols::CALCTOTALAFTERADJUST);
    const qint64 commission = whole(res, RescardReservationCols::CALCTOTALCOMM) + adjustment.net;
    // The face value is the total fare only when the adjustment amount is above zero; with no
    // adjustment or a negative one it is 0.
    const qint64 faceValue = whole(res, RescardReservationCols::ADJUSTMENTAMT) <= 0
                                 ? 0
                                 : whole(res, RescardReservationCols::CALCTOTALFARE);
    const QString inter = text(res, RescardReservationCols::INTER_LINKCODE);

    put(b, BookingCols::Vendor_LinkNo, whole(res, RescardReservationCols::VENDOR_LINKNO));
    put(b, BookingCols::Reservation_LinkNo, reservationNo);
    put(b, BookingCols::FareCode, text(res, RescardReservationCols::FARECODE));
    put(b, BookingCols::NumberInParty, whole(res, RescardReservationCols::NOOFPAX));
    put(b, BookingCols::NumberOfRooms, whole(res, RescardReservationCols::NOOFUNITS));
    put(b, BookingCols::ClientPayStatus_LinkCode, QStringLiteral("N"));
    put(b, BookingCols::VendorPayStatus_LinkCode, QStringLiteral("O"));
    put(b, BookingCols::SubmitTo_LinkCode, QStringLiteral("C"));
    // A reservation without this code is written as "D", so the booking column is not left empty.
    put(b, BookingCols::Inter_LinkCode, inter.isEmpty() ? QStringLiteral("D") : inter);
    put(b, BookingCols::ClientPaidByCC, QStringLiteral("N"));
    put(b, BookingCols::ConfirmNo, text(res, RescardReservationCols::CONFIRMATIONNUMBER));
    put(b, BookingCols::PassengerName, passengers);
    put(b, BookingCols::DepartDate, dateOrNull(res, RescardReservationCols::STARTDATE));
    put(b, BookingCols::ReturnDate, dateOrNull(res, RescardReservationCols::ENDDATE));
    put(b, BookingCols::FinalPayAmt, 0);
    put(b, BookingCols::FinalPayCommAmt, 0);
    put(b, BookingCols::TotalFare, totalAfterAdjust);
    put(b, BookingCols::ClientGSTAmt, whole(res, RescardReservationCols::CALCTOTALGST) + adjustment.gst);
    put(b, BookingCols::ClientGSTRate, 0);
    put(b, BookingCols::GSTAmt, whole(res, RescardReservationCols::COMMGSTAMT) * q);
    put(b, BookingCols::GSTRate, whole(res, RescardReservationCols::COMMGSTRATE));
    put(b, BookingCols::CommAmt, commission);
    put(b, BookingCols::CommRate, 0);
    put(b, BookingCols::HighFare, whole(res, RescardReservationCols::HIGHFARE));
    put(b, BookingCols::LowFare, whole(res, RescardReservationCols::LOWFARE));
    for (ColumnName column : {BookingCols::QSTAmt, BookingCols::QSTRate, BookingCols::RemitAmount})
        put(b, column, 0);
    const ColumnName taxes[] = {RescardReservationCols::TAX1AMT, RescardReservationCols::TAX2AMT,
                                RescardReservationCols::TAX3AMT, RescardReservationCols::TAX4AMT};
    const ColumnName bookingTaxes[] = {BookingCols::Tax1Amt, BookingCols::Tax2Amt, BookingCols::Tax3Amt,
                                       BookingCols::Tax4Amt};
    const ColumnName rates[] = {RescardReservationCols::TAX1RATE, RescardReservationCols::TAX2RATE,
                                RescardReservationCols::TAX3RATE, RescardReservationCols::TAX4RATE};
    const ColumnName bookingRates[] = {BookingCols::Tax1Rate, BookingCols::Tax2Rate, BookingCols::Tax3Rate,
                                       BookingCols::Tax4Rate};
    const ColumnName convTaxes[] = {BookingCols::ConvTax1Amt, BookingCols::ConvTax2Amt, BookingCols::ConvTax3Amt,
                                    BookingCols::ConvTax4Amt};
    // The arrays run in parallel, so entry i of each must mean the same tax. Amounts are
    // multiplied and rates are not: a tax of 250 with q = 3 is stored as 750.
    for (int i = 0; i < 4; ++i) {
        put(b, bookingTaxes[i], whole(res, taxes[i]) * q);
        put(b, bookingRates[i], whole(res, rates[i]));
    }
    put(b, BookingCols::FaceValue, faceValue);
    const QString vendorCurrency = text(res, RescardReservationCols::VENDORCURRENCY);
    const qint64 rate = whole(res, RescardReservationCols::AGENCYCONVRATE);
    // Without a vendor currency or a positive rate no Conv column is written. The rate test also
    // keeps converted from dividing by zero.
    if (!vendorCurrency.isEmpty() && rate > 0) {
        put(b, BookingCols::ConvCurrCode, vendorCurrency);
        put(b, BookingCols::ConvRate, rate);
        put(b, BookingCols::ConvTotalFare, converted(totalAfterAdjust, rate));
        put(b, BookingCols::ConvCommAmt, converted(commission, rate));
        // Multiplied before converting, so rounding happens once. A tax of 333 with q = 3 at rate
        // 13500 gives 999 and then 740; converting first would give 247 * 3 = 741.
        for (int i = 0; i < 4; ++i)
            put(b, convTaxes[i], converted(whole(res, taxes[i]) * q, rate));
        put(b, BookingCols::ConvFaceValue,
            faceValue == 0 ? 0 : converted(whole(res, RescardReservationCols::CALCTOTALFARE), rate));
    }
    const qint64 homeHost = whole(res, RescardReservationCols::HOMEHOST_LINKNO);
    // An absent link is written as null through the QVariant overload, since a 0 would be stored
    // as if it were a record number.
    if (homeHost < 1)
        put(b, BookingCols::HomeHost_LinkNo, QVariant());
    else
        put(b, BookingCols::HomeHost_LinkNo, homeHost);
    put(b, BookingCols::RecordLocator, text(res, RescardReservationCols::RECORDLOCATOR));
}
