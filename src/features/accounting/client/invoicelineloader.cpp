/*
 * Turns the reservations of a res card into the booking lines the invoice window offers. For each
 * reservation the loader decides between one line for the whole and one per traveler or ticket,
 * computes the full amounts, and subtracts what earlier invoices took. What remains becomes the
 * proposed sale, or with refunds included the line is kept for the user to choose. The datasets
 * are read at their current row, so the amount methods depend on the loops in LoadBookingLines
 * having placed the cursors first. Row labels are given last, once it is known which lines were
 * kept.
 */
#include "features/accounting/client/invoicelineloader.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/accounting/client/invoicesubmitto.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/reservationadjustment.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"

namespace RescardPassengersCols = RescardsTables::RescardPassengersCols;
namespace RescardProviderCols = RescardsTables::RescardProviderCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

qint64 centsOf(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asAmount().toCents();
}

qint64 numberOf(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asLargeInt();
}

QString textOf(const DataSet &rows, QStringView column)
{
    return rows.fieldByName(column).asString();
}

// A null column gives a null QDate, which the date comparisons in addLine rely on to tell a
// missing date from a real one.
QDate dateOf(const DataSet &rows, QStringView column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? QDate() : field.asDateTime().date();
}

Currency money(qint64 cents)
{
    return Currency::fromCents(cents);
}

/// A markup already signed, split into the part the client's GST applies to and the GST in it.
ReservationAdjustment::Parts splitMarkup(qint64 adjustment, qint64 clientGstRate)
{
    return ReservationAdjustment::Split(ReservationAdjustment::Markup, adjustment, clientGstRate, false);
}

// Trimming drops the blank left by an empty middle name. The result is also the name by which
// addLine looks up a traveler's earlier invoices, so changing its form changes that match as well
// as the display.
QString travelerName(const DataSet &priced)
{
    return (textOf(priced, RescardPassengersCols::PASSNAME) + u' ' + textOf(priced, RescardPassengersCols::MIDDLENAME))
        .trimmed();
}

} // namespace

InvoiceLineLoader::InvoiceLineLoader(DataSet &reservations, DataSet &priced, DataSet &providers,
                                     TdmSelectInvoiceClient &selection, InvoiceLineOptions options)
    : m_reservations(reservations)
    , m_priced(priced)
    , m_providers(providers)
    , m_selection(selection)
    , m_options(std::move(options))
{
}

// Rounds up towards positive infinity, with rate in hundredths of a percent. Integer division
// truncates towards zero, so only the positive side needs the 9999: 12345 cents at 500 is 6172500,
// which gives 618, while -12345 cents gives -617.
qint64 InvoiceLineLoader::CeilShare(qint64 cents, qint64 rate)
{
    const qint64 scaled = cents * rate;
    return scaled >= 0 ? (scaled + 9999) / 10000 : -((-scaled) / 10000);
}

// The factor that turns a per-unit column into a reservation total, chosen by how the reservation
// is charged. A per-unit tax of 10.00 charged by duration over 3 gives 30.00. The CALCTOTAL
// columns are used without it, and a zero count makes the multiplied amounts zero.
qint64 InvoiceLineLoader::UnitMultiplier() const
{
    switch (numberOf(m_reservations, RescardReservationCols::CHARGEDAS)) {
    case 1: return numberOf(m_reservations, RescardReservationCols::DURATION);
    case 2: return numberOf(m_reservations, RescardReservationCols::NOOFUNITS);
    case 3: return numberOf(m_reservations, RescardReservationCols::NOOFPAX);
    default: return 1;
    }
}

// Both the program option and the reservation's own flag must be on. The answer selects the vendor
// columns here and also which earlier amounts are summed, so that the subtraction in addLine stays
// in one currency.
bool InvoiceLineLoader::usesVendorAmounts() const
{
    return m_options.ResTrackForeignCurr
        && textOf(m_reservations, RescardReservationCols::ALLOWMULTICURRENCY) == QLatin1String("Y");
}

InvoiceLineAmounts InvoiceLineLoader::ComputeReservationAmounts() const
{
    const DataSet &r = m_reservations;
    const qint64 multiplier = UnitMultiplier();
    const qint64 type = numberOf(r, RescardReservationCols::ADJUSTMENTTYPE);
    const bool discount = type == ReservationAdjustment::Discount;
    const qint64 adjustment =
        ReservationAdjustment::Signed(type, centsOf(r, RescardReservationCols::CALCTOTALADJUSTMENT));
    InvoiceLineAmounts amounts;
    // Starts with the whole adjustment as net and no GST in it. That stands for the US edition and
    // for discounts; only a markup elsewhere is split.
    ReservationAdjustment::Parts split{adjustment, 0};
    if (!m_options.UsEdition) {
        // A discount leaves the adjustment whole and fixes the commission GST as an amount, which
        // addLine prefers to a rate when it is above zero.
        if (discount)
            amounts.CommGSTOverride = money(centsOf(r, RescardReservationCols::COMMGSTAMT) * multiplier);
        else
            split = splitMarkup(adjustment, numberOf(r, RescardReservationCols::CLIENTGSTRATE));
    }
    amounts.VendorAmounts = usesVendorAmounts();
    amounts.Adjustment = money(adjustment);
    const ColumnName taxes[] = {RescardReservationCols::TAX1AMT, RescardReservationCols::TAX2AMT,
                                RescardReservationCols::TAX3AMT, RescardReservationCols::TAX4AMT};
    // Starts at 1 because tax 1 comes from a different column for vendor amounts; both branches
    // below fill Taxes[0].
    for (std::size_t i = 1; i < 4; ++i)
        amounts.Taxes[i] = money(centsOf(r, taxes[i]) * multiplier);
    if (amounts.VendorAmounts) {
        amounts.Base = money(centsOf(r, RescardReservationCols::VENDORBASEAMT) * multiplier);
        amounts.Tax = money(centsOf(r, RescardReservationCols::VENDORTAXAMT) * multiplier);
        amounts.Comm = money(centsOf(r, RescardReservationCols::VENDORCOMMAMT) * multiplier);
        // Tax 1 of a vendor-currency reservation is read from its vendor tax rate column, as an amount.
        amounts.Taxes[0] = money(numberOf(r, RescardReservationCols::VENDORTAXRATE) * multiplier);
    } else {
        // The net adjustment goes into base and commission alike, since a markup raises the price
        // and the agency's earnings by the same sum. With a net markup of 50.00, a base of 1000.00
        // and commission of 100.00 become 1050.00 and 150.00.
        amounts.Base = money(centsOf(r, RescardReservationCols::CALCTOTALBASE) + split.net);
        amounts.Tax = money(centsOf(r, RescardReservationCols::CALCTOTALTAX));
        amounts.Comm = money(centsOf(r, RescardReservationCols::CALCTOTALCOMM) + split.net);
        amounts.Taxes[0] = money(centsOf(r, taxes[0]) * multiplier);
    }
    amounts.ClientGST = money(centsOf(r, RescardReservationCols::CALCTOTALGST) + split.gst);
    amounts.CommGST = money(split.gst + centsOf(r, RescardReservationCols::COMMGSTAMT) * multiplier);
    return amounts;
}

// Reads the row m_priced stands on, so the caller must have moved to the traveler first. Traveler
// columns are already totals for that traveler and take no unit multiplier. The caller passes
// vendorAmounts because the choice belongs to the reservation and is the same for all its
// travelers.
InvoiceLineAmounts InvoiceLineLoader::ComputePassengerAmounts(bool vendorAmounts) const
{
    const DataSet &p = m_priced;
    // A traveler's adjustment of no type counts nothing, as on the res card and the documents.
    const qint64 adjustment = ReservationAdjustment::Signed(numberOf(p, ResrvtnPassengersCols::ADJUSTMENTTYPE),
                                                            centsOf(p, ResrvtnPassengersCols::ADJUSTMENTAMT));
    InvoiceLineAmounts amounts;
    ReservationAdjustment::Parts split{adjustment, 0};
    if (!m_options.UsEdition) {
        if (numberOf(m_reservations, RescardReservationCols::ADJUSTMENTTYPE) == ReservationAdjustment::Discount)
            amounts.CommGSTOverride = money(centsOf(p, ResrvtnPassengersCols::COMMGSTAMT));
        else
            split = splitMarkup(adjustment, numberOf(p, ResrvtnPassengersCols::CLIENTGSTRATE));
    }
    amounts.VendorAmounts = vendorAmounts;
    amounts.Adjustment = money(adjustment);
    amounts.Base =
        money(centsOf(p, vendorAmounts ? ResrvtnPassengersCols::VENDORBASE : ResrvtnPassengersCols::BASE) + split.net);
    amounts.Tax = money(centsOf(p, vendorAmounts ? ResrvtnPassengersCols::VENDORTAX : ResrvtnPassengersCols::TAX));
    amounts.Comm = money(
        centsOf(p, vendorAmounts ? ResrvtnPassengersCols::VENDORCOMM : ResrvtnPassengersCols::COMMISSION) + split.net);
    amounts.Taxes = {
        money(centsOf(p, vendorAmounts ? ResrvtnPassengersCols::VENDORTAX : ResrvtnPassengersCols::TAX1AMT)),
        money(centsOf(p, ResrvtnPassengersCols::TAX2AMT)), money(centsOf(p, ResrvtnPassengersCols::TAX3AMT)),
        money(centsOf(p, ResrvtnPassengersCols::TAX4AMT))};
    amounts.ClientGST = money(centsOf(p, ResrvtnPassengersCols::CLIENTGSTAMT) + split.gst);
    amounts.CommGST = money(centsOf(p, ResrvtnPassengersCols::COMMGSTAMT) + split.gst);
    return amounts;
}

// Tells whether the travelers are priced one by one: true as soon as one row's amounts add up to
// something other than zero. It moves the m_priced cursor and may stop in the middle, so a caller
// has to start again with first().
bool InvoiceLineLoader::HasPassengerAmounts() const
{
    for (m_priced.first(); !m_priced.eof(); m_priced.next()) {
        qint64 sum = 0;
        for (ColumnName column :
             {ResrvtnPassengersCols::BASE, ResrvtnPassengersCols::CLIENTGSTAMT, ResrvtnPassengersCols::TAX,
              ResrvtnPassengersCols::COMMISSION, ResrvtnPassengersCols::TAX1AMT, ResrvtnPassengersCols::TAX2AMT,
              ResrvtnPassengersCols::TAX3AMT, ResrvtnPassengersCols::TAX4AMT})
            sum += centsOf(m_priced, column);
        if (sum != 0)
            return true;
    }
    return false;
}

// Lines of one reservation must be adjacent, as LoadBookingLines adds them, because a group ends
// where the reservation number changes. Reservations 7, 7, 9 are labelled 1.0, 1.1 and 2.
// Reservations that produced no line use up no number.
void InvoiceLineLoader::NumberBookingLines(std::vector<InvoiceBookingLine> &lines)
{
    int reservation = 0;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].ReservationNo == lines[i].ReservationNo)
            ++end;
        ++reservation;
        if (end - i == 1)
            lines[i].RowLabel = QString::number(reservation);
        else
            for (std::size_t k = i; k < end; ++k)
                lines[k].RowLabel = QStringLiteral("%1.%2").arg(reservation).arg(k - i);
        i = end;
    }
}

std::vector<InvoiceBookingLine> InvoiceLineLoader::LoadBookingLines()
{
    std::vector<InvoiceBookingLine> lines;
    // Forgets the earlier invoices of a previous load, so that a reload after saving an invoice
    // asks for them again even when it begins with the same reservation.
    m_refundablesOf = 0;
    m_refundables.clear();
    for (m_reservations.first(); !m_reservations.eof(); m_reservations.next()) {
        if (textOf(m_reservations, RescardReservationCols::INVOICEOUTOFKSP) == QLatin1String("Y"))
            continue;
        const bool vendorAmounts = usesVendorAmounts();
        const bool arc = textOf(m_reservations, RescardReservationCols::ISSUEDTHROUGHARC) == QLatin1String("Y");
        // HasPassengerAmounts runs only for reservations not issued through ARC; ARC ones go by
        // ticket whatever their amounts. Nothing in the loops below filters by reservation, so
        // m_priced must hold just the current reservation's travelers.
        if (!arc && HasPassengerAmounts()) {
            for (m_priced.first(); !m_priced.eof(); m_priced.next())
                addLine(lines, ComputePassengerAmounts(vendorAmounts), true, travelerName(m_priced),
                        textOf(m_priced, ResrvtnPassengersCols::STARTTICKETNUMBER),
                        textOf(m_priced, ResrvtnPassengersCols::ENDTICKETNUMBER));
        } else if (!arc) {
            QStringList travelers;
            for (m_priced.first(); !m_priced.eof(); m_priced.next())
                travelers << travelerName(m_priced);
            addLine(lines, ComputeReservationAmounts(), false, travelers.join(u';').left(255), {}, {});
        } else {
            // Travelers without a ticket number are passed over, so an ARC reservation with no
            // tickets yet yields no line at all.
            for (m_priced.first(); !m_priced.eof(); m_priced.next())
                if (!textOf(m_priced, ResrvtnPassengersCols::STARTTICKETNUMBER).isEmpty())
                    addLine(lines, ComputePassengerAmounts(vendorAmounts), true, travelerName(m_priced),
                            textOf(m_priced, ResrvtnPassengersCols::STARTTICKETNUMBER),
                            textOf(m_priced, ResrvtnPassengersCols::ENDTICKETNUMBER));
        }
    }
    NumberBookingLines(lines);
    return lines;
}

// Adds one line, or none when nothing is left to sell. For a traveler line m_priced must stand on
// that traveler, whose fares and rates are read from it below. The method moves m_providers but
// not m_priced, because its callers are looping over the latter.
void InvoiceLineLoader::addLine(std::vector<InvoiceBookingLine> &lines, const InvoiceLineAmounts &amounts,
                                bool passengerLine, const QString &traveler, const QString &ticket,
                                const QString &endTicket)
{
    const DataSet &r = m_reservations;
    const bool arc = textOf(r, RescardReservationCols::ISSUEDTHROUGHARC) == QLatin1String("Y");
    const bool refunds = m_options.IncludeRefunds;
    const qint64 reservationNo = numberOf(r, RescardReservationCols::RESERVATIONNO);

    // What earlier invoices of the reservation (of this traveler or ticket) took.
    QString byTicket;
    QString byName;
    // Both keys stay empty for a whole-reservation line. A ticketed ARC line is looked up by
    // ticket alone, another traveler line by ticket and name.
    if (passengerLine) {
        byTicket = ticket;
        if (!arc)
            byName = traveler;
    }
    // One query serves all lines of a reservation: four travelers cost a single call. The lines of
    // a reservation come one after another, so remembering the last one is enough.
    if (m_refundablesOf != reservationNo) {
        m_refundables = m_selection.GetRefundableBookings(reservationNo);
        m_refundablesOf = reservationNo;
    }
    const TRefundableAmounts earlier =
        TdmSelectInvoiceClient::SumRefundableAmounts(m_refundables, byTicket, byName, amounts.VendorAmounts);
    const std::array<Currency, 4> earlierTaxes{earlier.InvTax1, earlier.InvTax2, earlier.InvTax3, earlier.InvTax4};
    // What is left to invoice: a base of 1000.00 with 400.00 already invoiced leaves 600.00.
    const Currency nonInvBase = amounts.Base - earlier.InvBase;
    const Currency nonInvTax = amounts.Tax - earlier.InvTax;
    const Currency nonInvComm = amounts.Comm - earlier.InvComm;
    const Currency nonInvGst = amounts.ClientGST - earlier.InvGST;
    std::array<Currency, 4> nonInvTaxes{};
    for (std::size_t i = 0; i < 4; ++i)
        nonInvTaxes[i] = amounts.Taxes[i] - earlierTaxes[i];
    const int status = int(numberOf(r, RescardReservationCols::RESCONFSTATUS_LINKNO));
    // When selling, a line needs a positive remainder and a confirmed reservation (status 2). With
    // refunds included every line passes, also fully invoiced or cancelled ones. Returning here
    // means the line gets no label and no LineAdded call.
    if (!refunds && (nonInvBase + nonInvGst + nonInvTax + nonInvComm <= Currency() || status != 2))
        return;

    InvoiceBookingLine line;
    line.ReservationNo = reservationNo;
    line.ResConfStatus = status;
    line.TravelCategoryNo = int(numberOf(r, RescardReservationCols::TRAVELCATEGORY_LINKNO));
    if (m_options.CategoryCaption)
        line.CategoryCaption = m_options.CategoryCaption(line.TravelCategoryNo);
    line.VendorName = textOf(r, u"VENDORNAME");
    line.ConfirmationNo = textOf(r, RescardReservationCols::CONFIRMATIONNUMBER).toUpper();
    // With refunds included the sale amounts stay zero, and the booking kind further down stays
    // empty until the user picks sale or refund.
    if (!refunds) {
        line.SaleBase = nonInvBase;
        line.SaleTax = nonInvTax;
        line.SaleComm = nonInvComm;
    }

    // Depart and return dates from the service providers.
    int providerCount = 0;
    // The count has to be known before the dates are read: categories 8 and 9 are left out of the
    // travel dates unless such a provider is the only one. Several providers all in those
    // categories leave both dates null.
    for (m_providers.first(); !m_providers.eof(); m_providers.next())
        ++providerCount;
    bool firstDated = true;
    for (m_providers.first(); !m_providers.eof(); m_providers.next()) {
        const qint64 category = numberOf(m_providers, RescardProviderCols::TRAVELCATEGORY_LINKNO);
        const bool insuranceOrFee = category == 8 || category == 9;
        if (providerCount == 1 && insuranceOrFee) {
            line.DepartDate = dateOf(m_providers, RescardProviderCols::STARTDATE);
            line.ReturnDate = dateOf(m_providers, RescardProviderCols::ENDDATE);
            break;
        }
        if (insuranceOrFee)
            continue;
        const QDate start = dateOf(m_providers, RescardProviderCols::STARTDATE);
        const QDate end = dateOf(m_providers, RescardProviderCols::ENDDATE);
        // The first counted provider sets both dates, even to null. Later ones only widen the
        // span: 3 to 10 June followed by 1 to 5 June gives 1 to 10 June. A null date never
        // replaces a known one, and a known one always replaces a null.
        if (firstDated) {
            line.DepartDate = start;
            line.ReturnDate = end;
            firstDated = false;
            continue;
        }
        if (start.isValid() && (!line.DepartDate.isValid() || start < line.DepartDate))
            line.DepartDate = start;
        if (end.isValid() && (!line.ReturnDate.isValid() || end > line.ReturnDate))
            line.ReturnDate = end;
    }

    // Only confirmed reservations show reservation and remaining amounts; others, which get this
    // far only with refunds included, keep zeros there. The invoiced-to-date amounts below are
    // filled for every status.
    if (status == 2) {
        line.ResBase = amounts.Base;
        line.ResTax = amounts.Tax;
        line.ResComm = amounts.Comm;
        line.ResCommGST = amounts.CommGST;
        line.ResGST = amounts.ClientGST;
        line.NonInvBase = nonInvBase;
        line.NonInvTax = nonInvTax;
        line.NonInvComm = nonInvComm;
    }
    line.Adjustment = amounts.Adjustment;
    line.FullAmount = true;
    line.InvToDateBase = earlier.InvBase;
    line.InvToDateTax = earlier.InvTax;
    line.InvToDateComm = earlier.InvComm;
    line.InvToDateTaxes = earlierTaxes;
    line.InvToDateGST = earlier.InvGST;

    line.VendorNo = numberOf(r, RescardReservationCols::VENDOR_LINKNO);
    line.StartDate = dateOf(r, RescardReservationCols::STARTDATE);
    line.EndDate = dateOf(r, RescardReservationCols::ENDDATE);
    line.ResDate = dateOf(r, RescardReservationCols::RESDATE);
    line.NumberOfPax = numberOf(r, RescardReservationCols::NOOFPAX);
    line.NumberOfUnits = numberOf(r, RescardReservationCols::NOOFUNITS);
    line.Duration = numberOf(r, RescardReservationCols::DURATION);
    line.ChargedAs = int(numberOf(r, RescardReservationCols::CHARGEDAS));
    line.IssuedThroughARC = arc;
    line.ValidatingCarrier = textOf(r, RescardReservationCols::VALIDAL);

    // A tax keeps its rate only while nothing of it has been invoiced.
    const qint64 multiplier = UnitMultiplier();
    const ColumnName taxAmounts[] = {RescardReservationCols::TAX1AMT, RescardReservationCols::TAX2AMT,
                                     RescardReservationCols::TAX3AMT, RescardReservationCols::TAX4AMT};
    const ColumnName taxRates[] = {RescardReservationCols::TAX1RATE, RescardReservationCols::TAX2RATE,
                                   RescardReservationCols::TAX3RATE, RescardReservationCols::TAX4RATE};
    // With a tax of 10.00 times 3 units, the rate survives while 30.00 remains. Once 10.00 has
    // been invoiced, 20.00 differs from 30.00 and the rate becomes 0, leaving the tax as a plain
    // amount. Traveler lines replace these values below.
    for (std::size_t i = 0; i < 4; ++i) {
        line.Taxes[i] = nonInvTaxes[i];
        line.TaxRates[i] =
            money(centsOf(r, taxAmounts[i]) * multiplier) == nonInvTaxes[i] ? numberOf(r, taxRates[i]) : 0;
    }

    const qint64 commGstRate = numberOf(r, RescardReservationCols::COMMGSTRATE);
    if (!m_options.UsEdition) {
        if (refunds) {
            line.CommGSTRate = commGstRate;
        } else {
            line.SaleGST = nonInvGst;
            // A fixed amount above zero is taken as it is and the rate stays 0, so that the two
            // cannot disagree. Otherwise the GST is worked out on the commission still to be
            // invoiced, rounded up to the cent.
            if (amounts.CommGSTOverride > Currency()) {
                line.CommGSTAmt = amounts.CommGSTOverride;
            } else {
                line.CommGSTRate = commGstRate;
                line.CommGSTAmt = money(CeilShare(nonInvComm.toCents(), commGstRate));
            }
        }
    }
    line.FollowsInvoicePayment = true;
    line.BookingKind = refunds ? QString() : QStringLiteral("N");
    line.FinalPaymentDueDate = dateOf(r, RescardReservationCols::FINALPYMNTDUEDATE);
    line.DepositDueDate = dateOf(r, RescardReservationCols::DEPOSITDUEDATE);
    line.HomeHostNo = numberOf(r, RescardReservationCols::HOMEHOST_LINKNO);
    line.InterCode = textOf(r, RescardReservationCols::INTER_LINKCODE);
    // For a line of category 2 or 3, the first provider in either category supplies the
    // description, even if it is not the line's own category.
    if (line.TravelCategoryNo == 2 || line.TravelCategoryNo == 3) {
        for (m_providers.first(); !m_providers.eof(); m_providers.next()) {
            const qint64 category = numberOf(m_providers, RescardProviderCols::TRAVELCATEGORY_LINKNO);
            if (category == 2 || category == 3) {
                line.CarHotelDescription = textOf(m_providers, RescardProviderCols::DESCRIPTION);
                break;
            }
        }
    }
    line.InvoiceRemarks = textOf(r, RescardReservationCols::INVOICEREMARKS);

    // Nothing invoiced yet: a deposit below the reservation's total is what the sale proposes.
    const qint64 deposit = centsOf(r, RescardReservationCols::PAY1TAMT);
    // The sale proposes the deposit as base alone: with base 900.00, tax 100.00 and a deposit of
    // 250.00, SaleBase is 250.00 and the other sale amounts are zero. The comparison with the
    // reservation amounts works because a line that is not for refunds is confirmed here, so they
    // have been filled.
    if (!refunds && line.ResBase + line.ResTax == line.NonInvBase + line.NonInvTax && deposit > 0 && !arc
        && money(deposit) < line.ResBase + line.ResTax) {
        line.SaleBase = money(deposit);
        line.SaleTax = Currency();
        line.SaleComm = Currency();
        line.SaleGST = Currency();
        line.CommGSTAmt = Currency();
    }
    line.AgentNo = -1;
    line.RecordLocator = textOf(r, RescardReservationCols::RECORDLOCATOR);
    line.RefundSubmitTo = InvoiceSubmitTo::Text(earlier.RefundSubmitTo, m_options.ArcCaption);
    line.RefundTravelType = earlier.RefundTravelType;
    line.RefundShowAsPaid = earlier.RefundShowAsPaid;

    const QString vendorCurrency = textOf(r, RescardReservationCols::VENDORCURRENCY);
    line.ForeignCurrency = amounts.VendorAmounts;
    if (!passengerLine) {
        // A whole-reservation line also carries currency and rate when its amounts are in agency
        // money but the vendor's currency is known to differ. ForeignCurrency still goes by the
        // vendor amounts alone, so a filled VendorCurrency does not mean that the amounts are in
        // it.
        const bool otherCurrency = !vendorCurrency.isEmpty() && !m_options.AgencyCurrency.isEmpty()
                                   && vendorCurrency != m_options.AgencyCurrency;
        if (amounts.VendorAmounts || otherCurrency) {
            line.VendorCurrency = vendorCurrency;
            line.ConvRate = numberOf(r, RescardReservationCols::AGENCYCONVRATE);
        }
        line.HighFare = money(centsOf(r, RescardReservationCols::HIGHFARE));
        line.LowFare = money(centsOf(r, RescardReservationCols::LOWFARE));
        line.FareCode = textOf(r, RescardReservationCols::FARECODE);
        line.Travelers = traveler;
    } else {
        const DataSet &p = m_priced;
        if (amounts.VendorAmounts) {
            line.VendorCurrency = vendorCurrency;
            line.ConvRate = numberOf(r, RescardReservationCols::AGENCYCONVRATE);
        }
        line.HighFare = money(centsOf(p, ResrvtnPassengersCols::HIGHFARE));
        line.LowFare = money(centsOf(p, ResrvtnPassengersCols::LOWFARE));
        line.FareCode = textOf(p, ResrvtnPassengersCols::FARECODE);
        line.ETicketInd = textOf(p, ResrvtnPassengersCols::ETICKETIND);
        line.PassengerPriced = !arc;
        line.TicketTraveler = traveler;
        line.Travelers = traveler;
        line.StartTicketNo = ticket;
        line.EndTicketNo = endTicket;
        // The rates are read from the traveler's row through the reservation's column names, so
        // both tables have to keep the same names for them.
        for (std::size_t i = 0; i < 4; ++i) {
            line.Taxes[i] = amounts.Taxes[i];
            line.TaxRates[i] = numberOf(p, taxRates[i]);
        }
        if (!m_options.UsEdition) {
            if (amounts.CommGSTOverride > Currency()) {
                line.CommGSTRate = 0;
                line.CommGSTAmt = amounts.CommGSTOverride;
            } else {
                // The traveler's own rate replaces the reservation's rate set above.
                line.CommGSTRate = numberOf(p, ResrvtnPassengersCols::COMMGSTRATE);
                line.CommGSTAmt = money(CeilShare(nonInvComm.toCents(), line.CommGSTRate));
            }
        }
        if (arc)
            line.SubmitTo = m_options.ArcCaption;
    }
    lines.push_back(std::move(line));
    // Called after the line is stored and with the number of lines so far, but before numbering,
    // so RowLabel is still empty. The next push_back may move the lines in memory, so the callback
    // must not keep a pointer or reference to this one.
    if (m_options.LineAdded)
        m_options.LineAdded(lines.back(), qint64(lines.size()));
}
