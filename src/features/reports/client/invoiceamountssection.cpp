// The money of each reservation of the invoice and trip-proposal document: what it costs after
// adjustments and charge units, what this invoice bills, what earlier invoices billed, the
// per-currency totals, and the reservation's currency pricing, itemized amounts or pricing
// summary followed by its amounts box. Amounts are whole hundredths throughout.

#include "features/rescards/model/reservationadjustment.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/reports/client/invoiceamountssection.h"
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoiceproviderssection.h"
#include "features/reports/client/invoicetotalssection.h"
#include "features/reports/client/invoicerows.h"

#include "data/currency.h"
#include "data/debuglog.h"
#include "data/itemizedamounts.h"
#include "data/numberformat.h"
#include "features/rescards/model/rescardscolumns.h"
#include "util/amountrounding.h"

#include <QLocale>

#include <algorithm>

using namespace InvoiceRows;
namespace C = InvoiceCaptions;
namespace RescardAmountCols = RescardsTables::RescardAmountCols;
namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;
namespace ResrvtnPassengersCols = RescardsTables::ResrvtnPassengersCols;

namespace {

QString amountMoney(qint64 cents) { return InvoicePrintFuncs::FormatCentsAmount(cents); }

/// Negative amounts in parentheses, as the itemized list prints them.
QString bracketed(qint64 cents) { return cents < 0 ? u'(' + amountMoney(-cents) + u')' : amountMoney(cents); }

/// An item amount of four stored decimals: with more than two, every decimal it has, else as cents.
QString itemText(qint64 raw)
{
    // The remainder is zero exactly when the third and fourth decimals are zero: 125000 is 12.50
    // and prints as cents, while 12350 is 1.235 and takes the longer path.
    if (raw % 100 == 0)
        return bracketed(raw / 100);
    QString text = FormatScaled(raw < 0 ? -raw : raw, 4);
    // Cannot eat into the first two decimals, because a nonzero remainder guarantees a nonzero
    // digit in the third or fourth place.
    while (text.endsWith(u'0'))
        text.chop(1);
    return raw < 0 ? u'(' + text + u')' : text;
}

/// The ten-thousandths of an itemized amount column, negated when the row deducts.
qint64 itemRaw(const DataSet &rows, QStringView column)
{
    // An absent column and a null one both count as zero, so callers can add the result without
    // checking.
    const Field *field = find(rows, column);
    const qint64 raw = field && !field->isNull() ? field->asAmount().raw() : 0;
    return text(rows, RescardAmountCols::PLUSMINUS) == QLatin1String("F") ? -raw : raw;
}

/// An item amount counted in whole hundredths, halves away from zero.
qint64 itemCents(qint64 raw) { return AmountRounding::DivideRoundAmount(raw, 100); }

qint64 quantityOf(const DataSet &rows)
{
    // Quantities are hundredths of a unit. Null stands for one unit (100), whereas a stored zero
    // stays zero and makes the line amount zero.
    return isNull(rows, RescardAmountCols::QTY) ? 100 : number(rows, RescardAmountCols::QTY);
}

/// The quantity as "x 2" for whole units, else "x 1.50".
QString quantityText(qint64 qty)
{
    return qty % 100 == 0 ? QStringLiteral("x ") + QLocale().toString(qty / 100) : QStringLiteral("x ") + amountMoney(qty);
}

/// A column of the row being appended or edited (InvoiceRows reads posted rows only).
qint64 totalsAmount(DataSet &rows, const char *column)
{
    const Field &field = rows.fieldByName(QLatin1String(column));
    return field.isNull() ? 0 : field.asLargeInt();
}

void setTotalsAmount(DataSet &rows, const char *column, qint64 value)
{
    rows.fieldByName(QLatin1String(column)).setAsLargeInt(value);
}

} // namespace

// The reservation card's flag counts only while currencies are enabled globally.
bool InvoiceAmountsSection::tracksForeignCurrency() const
{
    return m_doc.FGlobalEnableCurr && isYes(m_doc.PrintData().cdsRescard(), RescardCols::ALLOWTRACKFOREIGNCURR);
}

// Decides which set of columns is read, for the reservation, the passengers and the bookings
// alike, and which currency code the totals go under. These choices must agree, or amounts of one
// currency would be summed under the code of another.
bool InvoiceAmountsSection::usesVendorCurrency() const
{
    return tracksForeignCurrency()
        && isYes(m_doc.PrintData().cdsReservation, RescardReservationCols::ALLOWMULTICURRENCY);
}

// Reads ChargeAs and ChargeAsDesc, which writeReservationAmounts sets for each reservation, so it
// is meaningful only after that.
QString InvoiceAmountsSection::multiplierLine() const
{
    return QStringLiteral("x ") + m_doc.ChargeAsDesc + u' ' + QString::number(m_doc.ChargeAs);
}

// Works in two halves: first it computes the amounts and adds them to the per-currency totals,
// then it prints. A reservation that is not printed has therefore still been counted in the
// totals.
void InvoiceAmountsSection::writeReservationAmounts()
{
    if (!m_doc.reservationQualifies())
        return;
    DebugLog().Add(QStringLiteral("[INV]PrintReservationAmounts."));
    const DataSet &reservation = m_doc.PrintData().cdsReservation;
    const int category = int(number(reservation, RescardReservationCols::TRAVELCATEGORY_LINKNO));
    const int chargedAs = int(number(reservation, RescardReservationCols::CHARGEDAS));
    // CHARGEDAS picks the column holding the multiplier: 1 the duration, 2 the units, 3 the
    // passengers. Any other value gives a null view, hence ChargeAs 0, which the rest of the class
    // reads as a flat amount without a multiplier line.
    const QStringView countColumn = chargedAs == 1 ? QStringView(RescardReservationCols::DURATION)
        : chargedAs == 2                           ? QStringView(RescardReservationCols::NOOFUNITS)
        : chargedAs == 3                           ? QStringView(RescardReservationCols::NOOFPAX)
                                                   : QStringView();
    m_doc.ChargeAs = countColumn.isNull() ? 0 : int(number(reservation, countColumn));
    m_doc.ChargeAsDesc = InvoicePrintFuncs::GetCountCaption(chargedAs, category, m_doc.iLang);
    // The code doubles as the key of the totals row. It stays empty when the card has no foreign
    // currency, and the headings then leave the currency out.
    m_doc.CurrCode = usesVendorCurrency() ? text(reservation, RescardReservationCols::VENDORCURRENCY)
        : m_doc.RescardHasForeignCurr     ? m_doc.FGlobalAgencyCurr
                                          : QString();

    adjustReservationAmounts();
    // A count of zero must not wipe out the price, so it multiplies by one. A unit base of 10000
    // with a duration of 3 gives 30000; with ChargeAs 0 it stays 10000.
    const qint64 times = m_doc.ChargeAs > 0 ? m_doc.ChargeAs : 1;
    Amounts own{m_doc.AdjResBase * times, m_doc.AdjResTax * times, m_doc.AdjResGST * times};
    Amounts invoice, prior;
    // The flag lives in the document and readBookings only ever raises it, so it has to be lowered
    // for each reservation or one would affect the next.
    m_doc.VaviRezezNoPrint = false;
    // A proposal bills nothing, so its bookings are not read.
    if (m_doc.iRepInd == InvoiceRepInd::Invoice)
        readBookings(own, invoice, prior);
    // Comes after readBookings, which may itself change the reservation amounts. With status 3 the
    // reservation costs nothing, yet what was billed still counts: 5000 invoiced earlier leaves a
    // balance of -5000.
    if (number(reservation, RescardReservationCols::RESCONFSTATUS_LINKNO) == 3)
        own = {};
    addToTotals(own, invoice, prior);
    m_doc.InvoiceTotalsPart().collectDueDates();

    // Everything below only prints; the totals are complete by now.
    if (!m_doc.includeReservation() || m_doc.FiSet.HideResTotals)
        return;
    // The order is a precedence. Each writer returns false when it does not apply, and the summary
    // gets its turn only after the other two have declined.
    if (!writeCurrencyPricing() && !writeItemized())
        writePricingSummary(invoice);
    // The box is left out when tracked bookings were found and this invoice bills nothing, or when
    // iAllRes is set and the document holds a single reservation.
    const bool skip = (m_doc.VaviRezezNoPrint && invoice.base == 0 && invoice.tax == 0 && invoice.gst == 0)
        || (m_doc.iAllRes && m_doc.PrintData().cdsReservation.recordCount() == 1);
    if (!skip)
        writeAmountsBox(own, invoice, prior);
}

// Leaves the amounts of one charge unit in the document. Multiplying by ChargeAs is left to the
// users of these values, which are the totals and the pricing summary.
void InvoiceAmountsSection::adjustReservationAmounts()
{
    m_doc.AdjResBase = m_doc.AdjResTax = m_doc.AdjResGST = 0;
    const bool vendor = usesVendorCurrency();
    const bool us = m_doc.FCountry == 1;
    // Serves passenger rows and the reservation row alike. Only the base and tax columns are
    // passed in; the adjustment and GST columns are read under the passenger table's names in both
    // cases.
    const auto add = [&](const DataSet &rows, QStringView base, QStringView tax) {
        // The adjustment is divided into a net part, which goes to the base, and a GST part, which
        // joins the client GST.
        const auto adjustment = ReservationAdjustment::Split(number(rows, ResrvtnPassengersCols::ADJUSTMENTTYPE),
                                                             number(rows, ResrvtnPassengersCols::ADJUSTMENTAMT),
                                                             number(rows, ResrvtnPassengersCols::CLIENTGSTRATE), us);
        m_doc.AdjResBase += number(rows, base) + adjustment.net;
        m_doc.AdjResGST += number(rows, ResrvtnPassengersCols::CLIENTGSTAMT) + adjustment.gst;
        m_doc.AdjResTax += number(rows, tax);
    };
    DataSet &passengers = m_doc.PrintData().cdsResPassenger;
    // One passenger with a base or tax is enough to make the passenger rows the source of the
    // price.
    bool priced = false;
    for (passengers.first(); !passengers.eof() && !priced; passengers.next())
        priced =
            number(passengers, ResrvtnPassengersCols::BASE) != 0 || number(passengers, ResrvtnPassengersCols::TAX) != 0;
    if (priced) {
        // The search above may have stopped anywhere, so the rows are read again from the first.
        // Rows without a price take part too, since their adjustment or GST can still count.
        for (passengers.first(); !passengers.eof(); passengers.next())
            add(passengers, vendor ? ResrvtnPassengersCols::VENDORBASE : ResrvtnPassengersCols::BASE,
                vendor ? ResrvtnPassengersCols::VENDORTAX : ResrvtnPassengersCols::TAX);
    } else {
        // Used instead of the passenger rows, never on top of them; adding both would count the
        // same price twice.
        add(m_doc.PrintData().cdsReservation,
            vendor ? RescardReservationCols::VENDORBASEAMT : RescardReservationCols::TOTALBASE,
            vendor ? RescardReservationCols::VENDORTAXAMT : RescardReservationCols::TOTALTAX);
    }
}

// Sorts each booking into this invoice, earlier invoices or neither. The reservation amounts are
// passed in and may come back reduced, so they must already be multiplied by the charge units.
void InvoiceAmountsSection::readBookings(Amounts &reservation, Amounts &invoice, Amounts &prior)
{
    // Such a reservation counts as wholly invoiced before, whatever its bookings say: 30000 less 0
    // less 30000 leaves a balance of 0.
    if (isYes(m_doc.PrintData().cdsReservation, RescardReservationCols::INVOICEOUTOFKSP)) {
        prior = reservation;
        return;
    }
    const bool conv = usesVendorCurrency();
    DataSet &bookings = m_doc.PrintData().cdsResBooking;
    for (bookings.first(); !bookings.eof(); bookings.next()) {
        // The fare includes the taxes, which is why they are taken out again for the base below.
        const qint64 fare = number(bookings, conv ? u"CONVTOTALFARE" : u"TOTALFARE");
        qint64 taxes = 0;
        // The converted columns carry the same names behind a CONV prefix, so one loop serves both
        // currencies.
        for (const char *column : {"TAX1AMT", "TAX2AMT", "TAX3AMT", "TAX4AMT"}) {
            const QString name = QString::fromLatin1(column);
            taxes += number(bookings, conv ? QStringLiteral("CONV") + name : name);
        }
        const qint64 gst = number(bookings, conv ? u"CONVGSTAMT" : u"CLIENTGSTAMT");
        // With a fare of 11000, taxes of 1000 and GST of 500 the base is 9500. When FCountry is 1
        // the GST is not taken out, and the base is 10000.
        const Amounts booked{fare - taxes - (m_doc.FCountry == 1 ? 0 : gst), taxes, gst};
        const bool voided = text(bookings, u"CLIENTPAYSTATUS_LINKCODE") == QLatin1String("V");
        const qint64 invoiceNo = number(bookings, u"INVOICE_LINKNO");
        // A booking is tracked when it is submitted to "C", has no VAVIREZEZCCNO and is not
        // voided; all three must hold.
        const bool tracked = text(bookings, u"SUBMITTO_LINKCODE") == QLatin1String("C")
            && text(bookings, u"VAVIREZEZCCNO").isEmpty() && !voided;
        if (tracked) {
            // A tracked booking is never added to the invoiced or prior amounts. On another
            // invoice it lowers what the reservation costs instead: 30000 with a tracked booking
            // of 10000 leaves 20000.
            m_doc.VaviRezezNoPrint = true;
            if (invoiceNo == m_doc.InvoiceNo())
                reservation = prior = {};
            else
                reservation = reservation - booked;
        } else if (invoiceNo == m_doc.InvoiceNo()) {
            // A voided booking on this invoice bills nothing, but the document is told that there
            // was one.
            if (voided)
                m_doc.BookingsVoided = true;
            else
                invoice = {invoice.base + booked.base, invoice.tax + booked.tax, invoice.gst + booked.gst};
        } else if ((m_doc.InvoiceNo() == -1 || invoiceNo < m_doc.InvoiceNo()) && !voided) {
            // Only lower invoice numbers count as earlier: for invoice 12 a booking on 9 is
            // included and one on 15 is not. With invoice number -1 the order is not tested, so
            // each unvoided booking that reaches this branch is included.
            prior = {prior.base + booked.base, prior.tax + booked.tax, prior.gst + booked.gst};
        }
    }
}

void InvoiceAmountsSection::addToTotals(const Amounts &reservation, const Amounts &invoice, const Amounts &prior)
{
    DataSet &totals = m_doc.PrintData().cdsInvTot;
    // There is one totals row per currency code, and the empty code is a key like any other.
    // Reservations in the same currency add up in the same row.
    if (seek(totals, [this](const DataSet &row) { return text(row, u"CURRCODE") == m_doc.CurrCode; })) {
        totals.edit();
    } else {
        totals.append();
        totals.fieldByName(QStringLiteral("CURRCODE")).setValue(m_doc.CurrCode);
        // A new row starts from zero in the stored parts. The TOTAL columns are not listed because
        // they are worked out below for each group.
        for (const char *column : {"RESBASE", "RESTAX", "RESGST", "SFBASE", "SFTAX", "SFGST", "INVBASE", "INVTAX",
                                   "INVGST", "PRIORBASE", "PRIORTAX", "PRIORGST"})
            setTotalsAmount(totals, column, 0);
    }
    // A service fee is kept apart only while the setting asks for its own line; otherwise it is
    // summed with the other reservations. Its invoiced and prior amounts go to the common groups
    // either way.
    const bool feeLine =
        number(m_doc.PrintData().cdsReservation, u"TRAVELCATEGORY_LINKNO") == InvoiceCategory::ServiceFee
        && m_doc.FiSet.PrintSFLineItem;
    // Adds to what the row holds, so it must run once per group and reservation; a second run
    // would double the amounts.
    const auto addGroup = [&totals](const QByteArray &group, const Amounts &amounts) {
        setTotalsAmount(totals, (group + "BASE").constData(), totalsAmount(totals, (group + "BASE").constData()) + amounts.base);
        setTotalsAmount(totals, (group + "TAX").constData(), totalsAmount(totals, (group + "TAX").constData()) + amounts.tax);
        setTotalsAmount(totals, (group + "GST").constData(), totalsAmount(totals, (group + "GST").constData()) + amounts.gst);
    };
    addGroup(feeLine ? "SF" : "RES", reservation);
    addGroup("INV", invoice);
    addGroup("PRIOR", prior);
    // The totals are recomputed from their three parts instead of being added to, so they cannot
    // drift from them. All four groups are done, including whichever of RES and SF this
    // reservation did not touch.
    for (const QByteArray group : {"RES", "SF", "INV", "PRIOR"})
        setTotalsAmount(totals, (group + "TOTAL").constData(),
                     totalsAmount(totals, (group + "BASE").constData()) + totalsAmount(totals, (group + "TAX").constData())
                         + totalsAmount(totals, (group + "GST").constData()));
    // Until the row is posted the InvoiceRows readers do not see it, and the search for this
    // currency at the next reservation relies on them.
    totals.post();
}

// --- the amounts box ----------------------------------------------------------------------

void InvoiceAmountsSection::writeAmountsRow(const QString &caption, const Amounts &amounts, bool hasTaxes, int count, int &col)
{
    m_doc.PrintCell(caption, true, false, count, col);
    // The cells printed here must match the columns that writeAmountsBox loaded: caption, base,
    // GST, tax and total make five, four when FCountry is 1, and two without taxes.
    if (hasTaxes) {
        m_doc.PrintAmountCell(amountMoney(amounts.base), col, false, count);
        if (m_doc.FCountry != 1)
            m_doc.PrintAmountCell(amountMoney(amounts.gst), col, false, count);
        m_doc.PrintAmountCell(amountMoney(amounts.tax), col, false, count);
    }
    m_doc.PrintAmountCell(amountMoney(amounts.total()), col, false, count);
}

void InvoiceAmountsSection::writeAmountsBox(const Amounts &reservation, const Amounts &invoice, const Amounts &prior)
{
    // Asked of all three amounts together because the rows share one set of columns. A tax in the
    // prior amount alone is enough to give every row its tax cells.
    const bool hasTaxes = reservation.hasTaxes() || invoice.hasTaxes() || prior.hasTaxes();
    const int count = m_doc.LoadReservationAmountColumns(hasTaxes, m_doc.FCountry != 1);
    int col = 1;
    m_doc.NeedLines(5);
    // The cell is printed even when empty, so that the headings stay over their columns.
    m_doc.PrintCell(m_doc.CurrCode.isEmpty() ? QString() : C::AmountsIn.text(m_doc.iLang) + u' ' + m_doc.CurrCode, false, false, count, col);
    if (hasTaxes) {
        m_doc.PrintAmountCell(C::AmountBase.text(m_doc.iLang), col, false, count);
        if (m_doc.FCountry == 1) {
            m_doc.PrintAmountCell(C::AmountTax.text(m_doc.iLang), col, false, count);
        } else {
            m_doc.PrintAmountCell(m_doc.GSTText, col, false, count);
            m_doc.PrintAmountCell(C::OtherTax.text(m_doc.iLang), col, false, count);
        }
    }
    m_doc.PrintAmountCell(C::AmountTotal.text(m_doc.iLang), col, false, count);

    // Nothing is billed yet on a proposal, so a single row replaces the invoice, prior and balance
    // rows.
    if (m_doc.iRepInd == InvoiceRepInd::Proposal) {
        m_doc.DrawBox(false, true, 1.25, 1);
        const bool confirmed =
            number(m_doc.PrintData().cdsReservation, RescardReservationCols::RESCONFSTATUS_LINKNO) == 2;
        writeAmountsRow((confirmed ? C::ReservationAmount : C::Amount).text(m_doc.iLang), reservation, hasTaxes, count, col);
        m_doc.NewLine();
        return;
    }
    writeAmountsRow(C::ReservationAmount.text(m_doc.iLang), reservation, hasTaxes, count, col);
    m_doc.DrawBox(false, true, 1.25, 1);
    // A negative total changes only the caption; the amount is printed with its own sign.
    writeAmountsRow((invoice.total() < 0 ? C::ThisRefundAmount : C::ThisInvoiceAmount).text(m_doc.iLang), invoice, hasTaxes,
                    count, col);
    m_doc.EndShade();
    writeAmountsRow(C::PriorInvoicedAmount.text(m_doc.iLang), prior, hasTaxes, count, col);
    // A reservation of 30000 with 10000 on this invoice and 5000 before shows 15000; a negative
    // result means more was billed than the reservation costs.
    writeAmountsRow(C::Balance.text(m_doc.iLang), reservation - invoice - prior, hasTaxes, count, col);
    m_doc.NewLine();
}

// --- pricing ----------------------------------------------------------------------------

void InvoiceAmountsSection::writePricingBlock(int &col, int count, const QString &totalCaption, const QString &sign, double x,
                                       const Amounts &amounts, bool withTax)
{
    // The block receives amounts for one charge unit and multiplies them itself, so passing
    // amounts already multiplied would apply the count twice.
    const bool plusTaxes = isYes(m_doc.PrintData().cdsReservation, RescardReservationCols::PLUSAPPTAXES);
    const QString plus = u' ' + C::PlusApplicableTaxes.text(m_doc.iLang);
    const auto cell = [&](const QString &value) { m_doc.PrintCell(value, false, false, count, col); };
    if (withTax) {
        cell(C::AmountBase.text(m_doc.iLang));
        cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.base)));
        if (m_doc.FCountry != 1) {
            cell(m_doc.GSTText);
            cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.gst)));
        }
        cell(C::AmountTax.text(m_doc.iLang));
        cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.tax)));
        cell(C::AmountTotal.text(m_doc.iLang));
    } else {
        cell(totalCaption);
    }
    // The note on further taxes belongs to the last figure of the block. That is this one for a
    // flat amount, and the grand total when a multiplier follows.
    cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.total())) + (m_doc.ChargeAs == 0 && plusTaxes ? plus : QString()));
    m_doc.EndRow(col, count);
    if (m_doc.ChargeAs <= 0)
        return;
    m_doc.PrintLine(QStringLiteral("  ") + multiplierLine(), x);
    // An indented block has its currency label in the first column, so the second row starts at
    // column 2 to stay beneath the first row's figures.
    col = x > 0 ? 2 : 1;
    if (withTax) {
        cell(C::TotalBase.text(m_doc.iLang));
        // A unit base of 10000 with ChargeAs 3 shows 30000 here, beneath the 10000 of the first
        // row.
        cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.base * m_doc.ChargeAs)));
        if (m_doc.FCountry != 1) {
            cell(C::AmountTotal.text(m_doc.iLang) + u' ' + m_doc.GSTText);
            cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.gst * m_doc.ChargeAs)));
        }
        cell(C::TotalTax.text(m_doc.iLang));
        cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.tax * m_doc.ChargeAs)));
    }
    cell(C::GrandTotal.text(m_doc.iLang));
    cell(InvoicePrintFuncs::SignedMoney(sign, amountMoney(amounts.total() * m_doc.ChargeAs)) + (plusTaxes ? plus : QString()));
    m_doc.EndRow(col, count);
}

// Prices the reservation in up to three currencies, one block each, for cards that do not track
// foreign currency. Where they do, the amounts are already in the vendor's currency and this
// function declines.
bool InvoiceAmountsSection::writeCurrencyPricing()
{
    const DataSet &res = m_doc.PrintData().cdsReservation;
    const QString vendorCurr = text(res, RescardReservationCols::VENDORCURRENCY);
    const QString clientCurr = text(res, RescardReservationCols::CLIENTCURRENCY);
    if (!m_doc.FGlobalEnableCurr || !isYes(res, RescardReservationCols::ALLOWMULTICURRENCY) || tracksForeignCurrency()
        || (vendorCurr.isEmpty() && clientCurr.isEmpty())
        || !(m_doc.FiSet.ShowAgencyCurr || m_doc.FiSet.ShowVendorCurr || m_doc.FiSet.ShowClientCurr))
        return false;
    // The agency's tax decides for every block, because the columns are loaded once and shared.
    // With tracked bookings only totals are shown.
    const bool withTax = !m_doc.VaviRezezNoPrint && number(res, RescardReservationCols::TOTALTAX) > 0;
    const int count = m_doc.LoadCurrencyPricingColumns(withTax);
    const auto block = [&](const QString &currency, const Amounts &amounts) {
        int col = 1;
        if (m_doc.ChargeAs > 0)
            m_doc.NeedLines(3);
        m_doc.PrintCell(C::Pricing.text(m_doc.iLang) + u' ' + currency + u':', true, false, count, col);
        writePricingBlock(col, count, C::AmountTotal.text(m_doc.iLang), QString(), 1.25, amounts, withTax);
    };
    if (!m_doc.VaviRezezNoPrint && m_doc.FiSet.ShowAgencyCurr) {
        // The stored base is without the adjustment, so it is added with its sign before printing.
        // The vendor and client blocks print their stored amounts as they are.
        const qint64 adjustment = ReservationAdjustment::Signed(number(res, RescardReservationCols::ADJUSTMENTTYPE),
                                                                number(res, RescardReservationCols::ADJUSTMENTAMT));
        block(m_doc.FGlobalAgencyCurr,
              {number(res, RescardReservationCols::TOTALBASE) + adjustment,
               number(res, RescardReservationCols::TOTALTAX), 0});
    }
    // Skipped when the vendor uses the agency's currency. Unlike the other two blocks, this one is
    // also printed when there are tracked bookings.
    if (!vendorCurr.isEmpty() && vendorCurr != m_doc.FGlobalAgencyCurr && m_doc.FiSet.ShowVendorCurr)
        block(
            vendorCurr,
            {number(res, RescardReservationCols::VENDORBASEAMT), number(res, RescardReservationCols::VENDORTAXAMT), 0});
    // Must differ from both other currencies, so the same code is not priced a second time.
    if (!m_doc.VaviRezezNoPrint && !clientCurr.isEmpty() && clientCurr != m_doc.FGlobalAgencyCurr && clientCurr != vendorCurr
        && m_doc.FiSet.ShowClientCurr)
        block(clientCurr, {number(res, u"KESTROVANEAMT"), number(res, RescardReservationCols::CLIENTTAXAMT), 0});
    m_doc.NewLine();
    return true;
}

bool InvoiceAmountsSection::writePricingSummary(const Amounts &invoice)
{
    // Without a multiplier the amounts box already tells the whole price. The summary is needed
    // when there is a count to explain, or when the box will be left out because tracked bookings
    // leave nothing to bill.
    if (!(m_doc.ChargeAs > 0 || (m_doc.VaviRezezNoPrint && invoice.total() == 0 && invoice.base == 0)))
        return false;
    const DataSet &res = m_doc.PrintData().cdsReservation;
    bool withTax = number(res, RescardReservationCols::TOTALTAX) > 0
        || (m_doc.FCountry != 1 && number(res, RescardReservationCols::CLIENTGSTAMT) > 0);
    // Tracked bookings with a multiplier show only the unit price and its total, without the split
    // into base and tax.
    if (m_doc.VaviRezezNoPrint && m_doc.ChargeAs > 0)
        withTax = false;
    const int count = m_doc.LoadPricingColumns(withTax, m_doc.FCountry != 1);
    if (m_doc.ChargeAs > 0)
        m_doc.NeedLines(4);
    m_doc.PrintLine(usesVendorCurrency() ? C::AmountDetailsIn.text(m_doc.iLang) + u' '
                            + text(res, RescardReservationCols::VENDORCURRENCY)
                                         : C::AmountDetails.text(m_doc.iLang),
                    0);
    int col = 1;
    // Passes the unit amounts that adjustReservationAmounts left in the document, not the
    // multiplied ones, since the block applies ChargeAs itself.
    writePricingBlock(col, count, C::Reservation.text(m_doc.iLang), m_doc.CurrText, 0, {m_doc.AdjResBase, m_doc.AdjResTax, m_doc.AdjResGST}, withTax);
    m_doc.NewLine();
    return true;
}

// --- itemized amounts ---------------------------------------------------------------------

bool InvoiceAmountsSection::writeItemized()
{
    DataSet &items = m_doc.PrintData().cdsResAmount;
    // The option picks the layout: 1 lists each item, 2 groups by passenger, 3 by travel category
    // and 4 by description, while 5 asks for no itemized list.
    const qint64 option = number(m_doc.PrintData().cdsReservation, RescardReservationCols::ITEMIZEPRINTOPTION);
    if (items.isEmpty() || option == 5)
        return false;
    m_doc.NeedLines(5);
    m_doc.PrintHeading(C::AmountDetails.text(m_doc.iLang), false, true, 0, true);
    bool typedPassenger = false;
    // Becomes true as soon as one item has no passenger. The matrix needs a name to choose a
    // column, so options 3 and 4 then fall back to plain groups.
    for (items.first(); !items.eof() && !typedPassenger; items.next())
        typedPassenger = text(items, RescardAmountCols::PASSENGER).isEmpty();
    const QStringView field = option == 3 ? QStringView(u"TRAVELCATEGORY")
        : option == 4                     ? QStringView(RescardAmountCols::DESCRIPTION)
                                          : QStringView();
    if (option == 1)
        writeItemizedDetails();
    else if (option == 2)
        writeItemizedGroups(RescardAmountCols::PASSENGER);
    else if (!field.isNull() && typedPassenger)
        writeItemizedGroups(field);
    else if (!field.isNull())
        writeItemizedMatrix(field);
    m_doc.NewLine();
    // The grouped and matrix layouts sort the items by their own fields, so the usual order is put
    // back for whoever reads them next.
    items.setIndexFieldNames(QStringLiteral("SORTNO;AMOUNTNO"));
    return true;
}

void InvoiceAmountsSection::writeItemizedDetails()
{
    DataSet &items = m_doc.PrintData().cdsResAmount;
    items.setIndexFieldNames(QStringLiteral("SORTNO;AMOUNTNO"));
    // The tax columns are left out altogether when no item has a tax, so this must be known before
    // the columns are loaded.
    bool anyTax = false;
    for (items.first(); !items.eof() && !anyTax; items.next())
        anyTax = itemRaw(items, u"TAX") != 0;
    const int count = m_doc.LoadItemizedColumns(anyTax);
    int col = 1;
    const auto cell = [&](const QString &value) { m_doc.PrintCell(value, false, false, count, col); };
    const auto amount = [&](const QString &value) { m_doc.PrintAmountCell(value, col, false, count); };
    const auto rule = [&](const QString &dashes) { m_doc.PrintCell(dashes, false, true, count, col); };
    m_doc.PrintCell(m_doc.CurrCode.isEmpty() ? QString() : C::Pricing.text(m_doc.iLang) + u' ' + m_doc.CurrCode, false, false, count, col);
    // Steps over the column of the plus or minus sign. The order is description, sign, base, tax,
    // total, quantity, line total, and the step further down passes the quantity; without taxes
    // two columns drop out.
    ++col;
    if (anyTax) {
        amount(C::AmountBase.text(m_doc.iLang));
        amount(C::AmountTax.text(m_doc.iLang));
    }
    amount(C::AmountTotal.text(m_doc.iLang));
    ++col;
    amount(C::GrandTotal.text(m_doc.iLang));

    // The first three add up prices of one unit, while lines adds the amounts with their
    // quantities.
    ItemizedSum base, tax, total, lines;
    for (items.first(); !items.eof(); items.next()) {
        const qint64 rawBase = itemRaw(items, u"BASE");
        const qint64 rawTax = itemRaw(items, u"TAX");
        const Field *commission = find(items, RescardAmountCols::COMMISSION);
        // An item that charges nothing but carries a commission is not shown to the client. An
        // item of zero without a commission is still printed.
        if (rawBase + rawTax == 0 && commission && !commission->isNull() && commission->asAmount().raw() > 0)
            continue;
        const QString passenger = text(items, RescardAmountCols::PASSENGER);
        if (!passenger.isEmpty())
            m_doc.PrintLine(passenger, 0);
        const qint64 qty = quantityOf(items);
        // Base and tax are rounded one by one, so the total agrees with the two column sums:
        // 10.005 and 5.005 become 1001 and 501, together 1502.
        const qint64 cents = itemCents(rawBase) + itemCents(rawTax);
        m_doc.PrintCell(text(items, RescardAmountCols::DESCRIPTION), false, true, count, col);
        cell(text(items, RescardAmountCols::PLUSMINUS) == QLatin1String("F") ? QStringLiteral("-")
                                                                             : QStringLiteral("+"));
        if (anyTax) {
            amount(itemText(rawBase));
            amount(itemText(rawTax));
        }
        amount(itemText(rawBase + rawTax));
        cell(quantityText(qty));
        // The quantity is in hundredths, hence the division: 1250 cents times 150 is 187500, which
        // gives 1875, or 18.75 for one and a half units.
        amount(bracketed(AmountRounding::DivideRoundAmount(cents * qty, 100)));
        // A quantity of 100 is one unit, so these sums ignore how many were taken; only the last
        // one is given the real quantity.
        base.add(itemCents(rawBase), 100);
        tax.add(itemCents(rawTax), 100);
        total.add(cents, 100);
        lines.add(cents, qty);
        const QString remarks = text(items, RescardAmountCols::REMARKS);
        if (isYes(items, RescardAmountCols::PRINTREMONINV) && !remarks.trimmed().isEmpty()) {
            // The remark starts just past the tab stop, and its width shrinks by the same amount,
            // so it ends at 7.5 wherever it begins.
            const double x = m_doc.TabCols[1] + 0.1;
            if (m_doc.PrintWrapped(remarks, false, 7.5 - x, x))
                m_doc.NewLine();
        }
    }

    // Expects col at the first amount column and steps over the quantity, which has no sum.
    const auto sums = [&](qint64 times) {
        if (anyTax) {
            amount(bracketed(base.cents() * times));
            amount(bracketed(tax.cents() * times));
        }
        amount(bracketed(total.cents() * times));
        ++col;
        amount(bracketed(lines.cents() * times));
    };
    col = 3;
    rule(QStringLiteral("--------------------------------"));
    if (anyTax) {
        rule(QStringLiteral("-----------------------------"));
        rule(QStringLiteral("-------------------------------"));
    }
    ++col;
    rule(QStringLiteral("------------------------------"));
    col = 1;
    // Without a multiplier this row is the final one and gets the caption. Otherwise the caption
    // waits for the multiplied row, and only its column is passed here.
    if (m_doc.ChargeAs == 0)
        cell(C::AmountTotal.text(m_doc.iLang));
    else
        ++col;
    ++col;
    sums(1);
    if (m_doc.ChargeAs > 0) {
        m_doc.PrintLine(multiplierLine(), 2.35);
        col = 1;
        cell(C::AmountTotal.text(m_doc.iLang));
        ++col;
        // Multiplies the finished sums, not each line: a line total of 1875 with ChargeAs 3 gives
        // 5625.
        sums(m_doc.ChargeAs);
    }
}

void InvoiceAmountsSection::writeItemizedGroups(QStringView field)
{
    DataSet &items = m_doc.PrintData().cdsResAmount;
    // The loop below groups neighbouring rows, so they must be sorted by the same field; otherwise
    // one label would appear several times with partial sums.
    items.setIndexFieldNames(field.toString());
    const int count = m_doc.LoadGroupedAmountColumns();
    int col = 2;
    const auto amount = [&](const QString &value) { m_doc.PrintAmountCell(value, col, false, count); };
    const auto rule = [&](const QString &dashes) { m_doc.PrintCell(dashes, false, true, count, col); };
    amount(C::AmountBase.text(m_doc.iLang));
    amount(C::AmountTax.text(m_doc.iLang));
    amount(C::AmountTotal.text(m_doc.iLang));
    ItemizedSum allBase, allTax;
    items.first();
    while (!items.eof()) {
        const QString label = text(items, field);
        ItemizedSum base, tax;
        // Moves the same cursor as the outer loop, which has no step of its own. The label comes
        // from the current row, so at least one row is consumed each time and the outer loop ends.
        for (; !items.eof() && text(items, field) == label; items.next()) {
            const qint64 qty = quantityOf(items);
            // Quantities are applied to base and tax here, unlike the unit columns of the detailed
            // list, because this layout has no quantity column.
            base.add(itemCents(itemRaw(items, u"BASE")), qty);
            tax.add(itemCents(itemRaw(items, u"TAX")), qty);
            allBase.add(itemCents(itemRaw(items, u"BASE")), qty);
            allTax.add(itemCents(itemRaw(items, u"TAX")), qty);
        }
        // A group that nets to zero gets no line. Its items have already gone into the overall
        // sums by then.
        if (base.cents() + tax.cents() == 0)
            continue;
        col = 1;
        m_doc.PrintCell(label, false, true, count, col);
        amount(amountMoney(base.cents()));
        amount(amountMoney(tax.cents()));
        amount(amountMoney(base.cents() + tax.cents()));
    }
    col = 2;
    for (int i = 0; i < 3; ++i)
        rule(QStringLiteral("---------------------------"));
    const auto sums = [&](qint64 times) {
        amount(amountMoney(allBase.cents() * times));
        amount(amountMoney(allTax.cents() * times));
        amount(amountMoney((allBase.cents() + allTax.cents()) * times));
    };
    col = 1;
    m_doc.PrintCell(C::AmountTotal.text(m_doc.iLang), false, false, count, col);
    sums(1);
    if (m_doc.ChargeAs > 0) {
        m_doc.PrintLine(multiplierLine(), 0);
        // The multiplier line stands in for a caption, so the amounts start directly in the second
        // column.
        col = 2;
        sums(m_doc.ChargeAs);
    }
}

void InvoiceAmountsSection::writeItemizedMatrix(QStringView field)
{
    DataSet &items = m_doc.PrintData().cdsResAmount;
    QStringList passengers;
    // Names are gathered before any column is loaded, since their number sets the width of the
    // table.
    for (items.first(); !items.eof(); items.next())
        if (!passengers.contains(text(items, RescardAmountCols::PASSENGER)))
            passengers << text(items, RescardAmountCols::PASSENGER);
    std::sort(passengers.begin(), passengers.end());
    // At most the first five names in sorted order get a column. Items of any further passenger
    // find no index below and enter neither the group nor the totals.
    passengers = passengers.mid(0, 5);
    const int count = m_doc.LoadPassengerAmountColumns(int(passengers.size()));
    int col = 2;
    const auto amount = [&](const QString &value) { m_doc.PrintAmountCell(value, col, false, count); };
    const auto rule = [&](const QString &dashes) { m_doc.PrintCell(dashes, false, true, count, col); };
    for (const QString &name : std::as_const(passengers))
        amount(name);
    m_doc.EndRow(col, count);

    // Sorting by the field first keeps equal labels together, as the grouping loop requires.
    items.setIndexFieldNames(field.toString() + QStringLiteral(";PASSENGER"));
    std::vector<ItemizedSum> totals(std::size_t(passengers.size()));
    items.first();
    while (!items.eof()) {
        const QString label = text(items, field);
        std::vector<ItemizedSum> group(std::size_t(passengers.size()));
        for (; !items.eof() && text(items, field) == label; items.next()) {
            // The position in the name list is also the column and the index into both sums, so
            // the list must not change after the headings are printed.
            const qsizetype index = passengers.indexOf(text(items, RescardAmountCols::PASSENGER));
            if (index < 0)
                continue;
            const qint64 cents = itemCents(itemRaw(items, u"BASE")) + itemCents(itemRaw(items, u"TAX"));
            group[std::size_t(index)].add(cents, quantityOf(items));
            totals[std::size_t(index)].add(cents, quantityOf(items));
        }
        col = 1;
        m_doc.PrintCell(label, false, true, count, col);
        // Each passenger gets a cell even without an item in this group, as a skipped zero would
        // shift the later amounts under the wrong name.
        for (const ItemizedSum &sum : group)
            amount(amountMoney(sum.cents()));
        m_doc.EndRow(col, count);
    }
    col = 2;
    for (qsizetype i = 0; i < passengers.size(); ++i)
        rule(QStringLiteral("---------------------------"));
    m_doc.EndRow(col, count);
    col = 1;
    m_doc.PrintCell(C::AmountTotal.text(m_doc.iLang), false, false, count, col);
    for (const ItemizedSum &sum : totals)
        amount(amountMoney(sum.cents()));
    m_doc.EndRow(col, count);
    if (m_doc.ChargeAs > 0) {
        m_doc.PrintLine(multiplierLine(), 0);
        col = 2;
        // The sums per passenger are multiplied when printed; the stored totals stay those of one
        // charge unit.
        for (const ItemizedSum &sum : totals)
            amount(amountMoney(sum.cents() * m_doc.ChargeAs));
        m_doc.EndRow(col, count);
    }
}
