// The Teskar records of stored fares, accounting lines and tickets.

#include "features/pnrimport/client/teskarfares.h"

#include "features/pnrimport/client/teskarrecords.h"

#include "features/pnrimport/client/gdshosts.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/tpnrimport.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

// Turns the stored fare, accounting and ticket records of a Teskar PNR into passenger amounts and
// reservation totals. A stored fare is read into a list with one row per traveler, then given its
// flight, then attached to the air reservation whose first flight matches, so those records must
// arrive in that order. An accounting line is gathered whole, matched to reservations by vendor
// and spread over their travelers. `m_active` opens or shuts the stored fare path, and
// `m_newVendorMode`, once set, changes how later accounting lines are booked. Ticket lines are
// only collected, for AssignTicketNumbers to use after the record loop.
QString fareText(const char *text)
{
    return QCoreApplication::translate("TeskarRecords", text);
}

// The results must stay spelled like the PassType texts that readPassengers sets, because
// applyStoredFare compares the two. NEG counts as an adult only outside phase 4. A code not tested
// here, an empty one included, gives Infant.
QString fareTravelerType(const QString &code, bool phase4)
{
    if (code == u"ADT" || (!phase4 && code == u"NEG"))
        return QStringLiteral("Adult");
    if (code == u"CNN")
        return QStringLiteral("Child");
    return QStringLiteral("Infant");
}

/// A day as the stored fares write it: 13JAN.
QString fareDay(const QDate &date)
{
    // The C locale keeps the month names English whatever the user's language is, so 13 January
    // gives 13JAN. An invalid date gives an empty text.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("ddMMM")).toUpper() : QString();
}

// Accepts the hour with or without its leading zero: a start at 9:05 matches both 905 and 0905. An
// empty text or an unset start time matches nothing, which leaves the caller to compare flight
// numbers.
bool matchesTime(const TPnrProvider &p, const QString &time)
{
    if (!p.StartTime.isValid() || time.isEmpty())
        return false;
    const QString minutes = QStringLiteral("%1").arg(p.StartTime.minute(), 2, 10, QChar(u'0'));
    return time == QString::number(p.StartTime.hour()) + minutes
        || time == QStringLiteral("%1").arg(p.StartTime.hour(), 2, 10, QChar(u'0')) + minutes;
}

// Mirror of addToTotals: both must handle the same eight fields, or replacing a traveler's row
// would leave a remainder in the reservation's totals.
void takeOffTotals(TPnrReservation &r, const TPnrResPassengerAmount &a)
{
    r.TotalBase -= a.Base;
    r.TotalTax -= a.Tax;
    r.TotalClientGST -= a.ClientGST;
    r.TotalCommission -= a.Comm;
    r.TotalTax1 -= a.Tax1;
    r.TotalTax2 -= a.Tax2;
    r.TotalTax3 -= a.Tax3;
    r.TotalTax4 -= a.Tax4;
}

// Adds one row to the totals without clearing them first. Callers either take the old row off
// beforehand or start from cleared totals.
void addToTotals(TPnrReservation &r, const TPnrResPassengerAmount &a)
{
    r.TotalBase += a.Base;
    r.TotalTax += a.Tax;
    r.TotalClientGST += a.ClientGST;
    r.TotalCommission += a.Comm;
    r.TotalTax1 += a.Tax1;
    r.TotalTax2 += a.Tax2;
    r.TotalTax3 += a.Tax3;
    r.TotalTax4 += a.Tax4;
}

// PassType, ResDepartTime and EndTicketNo are not carried over. FromAC is cleared because these
// amounts come from a stored fare; distributeToOne reads that mark to decide whether a further
// line with the same ticket number may be added to the row.
void copyAmount(const TPnrResPassengerAmount &from, TPnrResPassengerAmount &to)
{
    to.FNameNo = from.FNameNo;
    to.LNameNo = from.LNameNo;
    to.AbsNameNo = from.AbsNameNo;
    to.FName = from.FName;
    to.LName = from.LName;
    to.Base = from.Base;
    to.ClientGST = from.ClientGST;
    to.Tax = from.Tax;
    to.Comm = from.Comm;
    to.CommRate = from.CommRate;
    to.CommGST = from.CommGST;
    to.CommGSTRate = from.CommGSTRate;
    to.Tax1 = from.Tax1;
    to.Tax2 = from.Tax2;
    to.Tax3 = from.Tax3;
    to.Tax4 = from.Tax4;
    to.TicketNo = from.TicketNo;
    to.ResCity = from.ResCity;
    to.ResVendor = from.ResVendor;
    to.ResFlightNo = from.ResFlightNo;
    to.ResDepartDate = from.ResDepartDate;
    to.FromAC = false;
}

// Clears the same eight totals that addToTotals fills, so that they can be summed again from the
// rows.
void clearTotals(TPnrReservation &r)
{
    r.TotalBase = r.TotalTax = r.TotalClientGST = r.TotalCommission = 0;
    r.TotalTax1 = r.TotalTax2 = r.TotalTax3 = r.TotalTax4 = 0;
}

/// The leading digits and points of the text.
QString leadingDigits(const QString &text)
{
    // For a name text such as 2.1DOE the result is 2.1, the form distributeToOne splits at the
    // point. A text that starts with a letter gives an empty result.
    qsizetype n = 0;
    while (n < text.size() && (text[n].isDigit() || text[n] == u'.'))
        ++n;
    return text.left(n);
}

} // namespace

// Adds to what the slot already holds, so several taxes of one slot pile up. The GST is kept apart
// from the four taxes and is not part of `sum()`.
void TeskarFareRecords::Taxes::add(TaxSlot slot, qint64 amount)
{
    switch (slot) {
    case TaxSlot::Gst: gst += amount; break;
    case TaxSlot::Tax1: tax[0] += amount; break;
    case TaxSlot::Tax2: tax[1] += amount; break;
    case TaxSlot::Tax3: tax[2] += amount; break;
    case TaxSlot::Tax4: tax[3] += amount; break;
    }
}

// Sorts a tax code into the slot whose configured code list contains it. The test is a plain text
// search within the list. Tax1 is both the first of the four lists tried and the fallback: a code
// found in no list, or an empty one, ends there too, so that no amount is lost.
TeskarFareRecords::TaxSlot TeskarFareRecords::classify(const QString &code) const
{
    // An empty code is in no list.
    const auto in = [&code](const QString &list) { return !code.isEmpty() && list.contains(code); };
    // GST is tried before the four taxes and only outside the US edition; in the US edition the
    // same code goes on to the lists below.
    if (!m_reader.UsEdition && in(m_reader.GSTCode))
        return TaxSlot::Gst;
    // A code that stands in the Tax1 list skips the other three, so Tax1 wins when a code is in
    // more than one list.
    if (!in(m_reader.Tax1Code)) {
        if (in(m_reader.Tax2Code))
            return TaxSlot::Tax2;
        if (in(m_reader.Tax3Code))
            return TaxSlot::Tax3;
        if (in(m_reader.Tax4Code))
            return TaxSlot::Tax4;
    }
    return TaxSlot::Tax1;
}

// Appends one row for each traveler of the PNR without looking for existing rows. Callers check
// that the list is empty first, otherwise travelers would appear twice. The travelers must have
// been read by then.
void TeskarFareRecords::addPassengerAmounts(TPnrResPassengerAmountList &list, bool withType) const
{
    for (const TPnrPassenger &p : m_reader.m_rescard.Passengers) {
        TPnrResPassengerAmount &a = list.add();
        a.FNameNo = p.FNameNo;
        a.LNameNo = p.LNameNo;
        a.AbsNameNo = p.AbsNameNo;
        a.FName = p.FirstName;
        a.LName = p.LastName;
        // Only the stored fare lists need the type, since applyStoredFare picks its rows by it.
        if (withType)
            a.PassType = p.PassType;
        a.FromAC = false;
    }
}

// --- stored fares ------------------------------------------------------------------------------------------

void TeskarFareRecords::readStoredFareStatus()
{
    // Shut until an A status is found, so a stored fare without one keeps the fare, segment and
    // attach records after it from being read. The scan stops at the first A and leaves the rest
    // of the record unread.
    m_active = false;
    QStringView id;
    QString value;
    while (m_reader.next(id, value))
        if (isElement(id, u"00SJ") && value == u"A") {
            m_active = true;
            return;
        }
}

// Writes one fare into the rows of its traveler type. The rows are made by the first fare; a later
// fare for another type fills other rows of the same list, and one for the same type replaces the
// earlier amounts. If no traveler has the type, nothing changes.
void TeskarFareRecords::applyStoredFare(TPnrResPassengerAmountList &list, const QString &typeCode, bool phase4,
                                         qint64 base, qint64 taxTotal, const Taxes &taxes, qint64 comm) const
{
    if (list.isEmpty())
        addPassengerAmounts(list, true);
    const QString type = fareTravelerType(typeCode, phase4);
    for (TPnrResPassengerAmount &a : list) {
        if (a.PassType != type)
            continue;
        a.Base = base;
        a.ClientGST = taxes.gst;
        a.Tax = taxTotal;
        a.Tax1 = taxes.tax[0];
        a.Tax2 = taxes.tax[1];
        a.Tax3 = taxes.tax[2];
        a.Tax4 = taxes.tax[3];
        // A plain stored fare carries no commission, so the row's own value is left alone; the
        // caller passes 0 in that case.
        if (phase4)
            a.Comm = comm;
    }
}

// Gathers the elements of one fare and applies them once the record is read to its end. The base
// amount depends on the order of the elements, because the currency comparison works with what has
// been read up to that point.
void TeskarFareRecords::readStoredFare(TPnrResPassengerAmountList &list)
{
    m_reader.logStep(fareText, "Parsing Stored Fares...");
    QString typeCode;
    QString currency;
    qint64 base = 0;
    qint64 equivalent = 0;
    qint64 taxTotal = 0;
    Taxes taxes;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00UG")) {
            typeCode = value;
        } else if (isElement(id, u"001P")) {
            base = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"00US")) {
            currency = value;
        } else if (isElement(id, u"00U0")) {
            equivalent = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"00Y5")) {
            // When the second currency differs from the first, the equivalent amount becomes the
            // base. With 00US as USD and 00Y5 as CAD, the 00U0 amount replaces the 001P amount.
            // Those three elements must therefore come before 00Y5.
            if (value != currency)
                base = equivalent;
        } else if (isElement(id, u"001Q")) {
            taxTotal = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"01NZ") && value.size() >= 2) {
            // The last two characters are the tax code and the rest is the amount: 12.50US is
            // split into 12.50 and US. The size check keeps shorter values from being split.
            taxes.add(classify(value.right(2)), TeskarValues::ParseAmount(value.chopped(2)));
        }
    }
    // The itemized taxes win over the stated total, which stays in use only when the four slots
    // sum to nothing.
    if (taxes.sum() > 0)
        taxTotal = taxes.sum();
    applyStoredFare(list, typeCode, false, base, taxTotal, taxes, 0);
}

// Does two things with one flight of the stored fare: it marks the amount rows with it, for
// attachStoredFareAmounts to find the reservation, and it writes the fare basis to the travelers
// of the matching flight.
void TeskarFareRecords::readStoredFareSegment(TPnrResPassengerAmountList &list)
{
    m_reader.logStep(fareText, "Parsing Stored Fares Provider...");
    QString city;
    QString carrier;
    QString flight;
    QString date;
    QString time;
    QString basis;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00G3"))
            city = value;
        else if (isElement(id, u"00EX"))
            carrier = value;
        else if (isElement(id, u"000I"))
            flight = value;
        else if (isElement(id, u"00CA"))
            date = value.trimmed();
        else if (isElement(id, u"007X"))
            time = value.trimmed();
        else if (isElement(id, u"00Z1"))
            basis = value;
    }
    for (TPnrResPassengerAmount &a : list) {
        // A row that already has a flight number keeps it, so the first flight of the fare
        // identifies the row. That suits the attach step, which compares with a reservation's
        // first provider only.
        if (!a.ResFlightNo.isEmpty())
            continue;
        a.ResCity = city;
        a.ResVendor = carrier;
        a.ResFlightNo = flight;
        a.ResDepartDate = date;
        a.ResDepartTime = time;
    }
    for (TPnrReservation &r : m_reader.m_rescard.Reservations) {
        if (r.ResType != 0)
            continue;
        for (TPnrProvider &p : r.Providers) {
            if (p.DepCityCode != city)
                continue;
            // The hour is written without a leading zero here, so a start at 9:05 matches 905. The
            // day text must match as well.
            const bool byTime = fareDay(p.StartDate) == date && p.StartTime.isValid()
                && QString::number(p.StartTime.hour()) + QStringLiteral("%1").arg(p.StartTime.minute(), 2, 10, QChar(u'0'))
                    == time;
            // Without a match by day and time, an equal flight number is enough, but an empty
            // number never counts. The departure city has already been checked.
            if (!byTime && (flight.isEmpty() || p.FlightNo != flight))
                continue;
            // Reaches only travelers already entered for this flight, so the air traveler records
            // have to come before the fare's segment record.
            for (TPnrARProvPassenger &traveler : p.ARPassengers)
                traveler.FareBasis = basis;
        }
    }
}

// Moves the finished rows into the air reservations. An existing row of the same traveler is
// replaced instead of doubled, and the reservation's totals follow each change.
void TeskarFareRecords::attachStoredFareAmounts(TPnrResPassengerAmountList &list)
{
    m_reader.logStep(fareText, "Attach Amount to Reservation...");
    for (const TPnrResPassengerAmount &a : list) {
        for (TPnrReservation &r : m_reader.m_rescard.Reservations) {
            // Only the first provider is compared, and the emptiness test must come first because
            // `at(0)` needs an element. City and day must both agree, and then either the time or
            // a flight number that is not empty.
            const bool matches = r.ResType == 0 && !r.Providers.isEmpty() && [&] {
                const TPnrProvider &p = r.Providers.at(0);
                return p.DepCityCode == a.ResCity && fareDay(p.StartDate) == a.ResDepartDate
                    && (matchesTime(p, a.ResDepartTime) || (!a.ResFlightNo.isEmpty() && p.FlightNo == a.ResFlightNo));
            }();
            if (!matches) {
                r.IssuedThroughARC = QStringLiteral("N");
                continue;
            }
            TPnrResPassengerAmount *target = nullptr;
            // Last name number and first name number together identify the traveler; names are not
            // compared.
            for (TPnrResPassengerAmount &existing : r.ResPassengerAmounts)
                if (existing.LNameNo == a.LNameNo && existing.FNameNo == a.FNameNo) {
                    target = &existing;
                    break;
                }
            // The old amounts must leave the totals before copyAmount overwrites them. With an old
            // base of 100 and a new one of 120, the total goes from 100 to 0 and then to 120;
            // without this step it would end at 220.
            if (target)
                takeOffTotals(r, *target);
            else
                target = &r.ResPassengerAmounts.add();
            copyAmount(a, *target);
            addToTotals(r, *target);
            r.IssuedThroughARC = QStringLiteral("Y");
            r.ValidAL = r.VendorCode;
        }
    }
}

// Unlike a plain stored fare, a phase 4 fare needs no status record before it: it counts unless
// its own record says D. It opens the shared `m_active` itself, which also lets the LIN000 and
// CAL000 records after it through.
void TeskarFareRecords::readPhase4StoredFare(TPnrResPassengerAmountList &list)
{
    m_reader.logStep(fareText, "Parsing Phase 4 Stored Fares...");
    m_active = true;
    QString typeCode;
    // Holds the latest tax code until its amount arrives. Each code must come directly before its
    // own amount; if all codes came first, the amounts would all be sorted by the last one.
    QString taxCode;
    qint64 base = 0;
    qint64 comm = 0;
    Taxes taxes;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00UG"))
            typeCode = value;
        else if (isElement(id, u"00UO"))
            base = TeskarValues::ParseAmount(value);
        else if (isElement(id, u"00UP") || isElement(id, u"00UQ") || isElement(id, u"00UR"))
            taxCode = value;
        else if (isElement(id, u"00UT") || isElement(id, u"00UU") || isElement(id, u"00UV"))
            taxes.add(classify(taxCode), TeskarValues::ParseAmount(value));
        else if (isElement(id, u"00UN"))
            comm = TeskarValues::ParseAmount(value);
        else if (isElement(id, u"01Q1") && value == u"D")
            m_active = false;
    }
    // A fare marked D leaves the list untouched, and `m_active` stays false so that its segment
    // and attach records are skipped too.
    if (!m_active)
        return;
    applyStoredFare(list, typeCode, true, base, taxes.sum() > 0 ? taxes.sum() : 0, taxes, comm);
}

// --- accounting --------------------------------------------------------------------------------------------

bool TeskarFareRecords::readAccounting()
{
    // Reads one accounting line to its end before booking it, since the vendor, mode and traveler
    // decide where the amounts go. False comes from a failed vendor search and ends the record
    // loop.
    m_reader.logStep(fareText, "Parsing Accounting Info...");
    AccountingLine line;
    QString taxCode;
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (isElement(id, u"00W1")) {
            line.mode = value;
        } else if (isElement(id, u"00VX")) {
            line.vendorCode = value;
            line.newVendor = true;
        } else if (isElement(id, u"000B")) {
            line.vendorCode = value;
        } else if (isElement(id, u"00Y9")) {
            line.document = value;
        } else if (isElement(id, u"001O")) {
            bool ok = false;
            const int rate = PNRImportFuncs::TrimmedInt(value, &ok);
            if (ok)
                line.commRate = rate;
        } else if (isElement(id, u"00VY")) {
            line.comm = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"001P")) {
            line.base = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"001Q")) {
            line.taxTotal = TeskarValues::ParseAmount(value);
            // The code from 00UQ must have been read before the amount. Without one, classify
            // returns Tax1.
            const TaxSlot slot = classify(taxCode);
            if (slot == TaxSlot::Gst)
                line.taxes.gst = line.taxTotal;
            else
                line.taxes.add(slot, line.taxTotal);
        } else if (isElement(id, u"00UQ")) {
            taxCode = value;
        } else if (isElement(id, u"00W4")) {
            if (!m_reader.UsEdition)
                line.taxes.gst = TeskarValues::ParseAmount(value);
        } else if (isElement(id, u"00TF")) {
            line.nameNumber = value;
        } else if (isElement(id, u"00TM")) {
            line.nameText = value;
        } else if (isElement(id, u"00W9")) {
            bool ok = false;
            const int count = PNRImportFuncs::TrimmedInt(value, &ok);
            if (ok)
                line.ticketCount = count;
        }
    }
    // The separate name number is preferred; otherwise the number at the start of the name text
    // serves, as in 1.1SMITH.
    if (line.nameNumber.isEmpty())
        line.nameNumber = leadingDigits(line.nameText);
    if (line.newVendor)
        m_newVendorMode = true;

    // These two vendor codes get a new reservation of their own instead of being matched to an
    // existing one.
    if (line.vendorCode == u"XD" || line.vendorCode == u"XB") {
        m_newVendorMode = true;
        auto made = std::make_unique<TPnrReservation>();
        // The reference is taken before the pointer is moved away. Moving a unique_ptr does not
        // move its object, so `r` stays usable as long as the receiver keeps the reservation.
        TPnrReservation &r = *made;
        m_reader.AddMiscReservation(std::move(made), line.nameText, true, line.document);
        return resolveAccountingVendor(r, line);
    }
    // The mode outlasts the line that set it: later lines without a new vendor also come here and
    // go to the reservations that still have no vendor number.
    if (m_newVendorMode) {
        bool result = true;
        for (TPnrReservation &r : m_reader.m_rescard.Reservations)
            if (r.VendorNo == -1)
                result = resolveAccountingVendor(r, line);
        return result;
    }
    for (TPnrReservation &r : m_reader.m_rescard.Reservations) {
        if (r.VendorCode != line.vendorCode)
            continue;
        // Each airline is listed once, because MergeAirlineReservations compares the length of
        // this list with the number of air reservations.
        if (!m_validatingAirlines.contains(line.vendorCode))
            m_validatingAirlines.append(line.vendorCode);
        // Works on a copy because the commission rate is the reservation's own and may differ
        // between reservations; a negative percentage counts as 0.
        AccountingLine own = line;
        own.commRate = std::max(r.TotalCommPercent, 0);
        // The booking below sums up the rows again, so old totals must go first. If two lines set
        // travelers to 100 and 120, the second pass sums 220; kept totals from the first pass
        // would be counted twice.
        clearTotals(r);
        distribute(r, own);
    }
    return true;
}

// Looks up the line's vendor and books the line with that vendor's commission rate. When the
// search fails, the reservation keeps its vendor fields and gets no amounts. The vendor code is
// set after the shared `VI` has been initialized for the reservation's type.
bool TeskarFareRecords::resolveAccountingVendor(TPnrReservation &r, AccountingLine &line)
{
    PNRImportFuncs::InitVendorInfo(m_reader.VI, r.ResType, m_reader.m_importer.GetGlobalCommRate());
    m_reader.VI.VendorID = line.vendorCode;
    if (!m_reader.m_importer.FindPNRVendor(m_reader.VI, true, false))
        return false;
    r.VendorNo = m_reader.VI.VendorNo;
    r.VendorName = m_reader.VI.VendorName;
    r.VendorCode = m_reader.VI.VendorID;
    line.commRate = std::max(m_reader.VI.VendorComm, 0);
    distribute(r, line);
    return true;
}

// Books the line by its mode: ONE for a single traveler, ALL to split the amounts, PER to give
// each traveler the full amounts. With a base of 100 and three travelers, ALL leads to a total of
// 100 and PER to 300. Another mode changes no amounts.
void TeskarFareRecords::distribute(TPnrReservation &r, const AccountingLine &line)
{
    if (r.ResPassengerAmounts.isEmpty())
        addPassengerAmounts(r.ResPassengerAmounts, false);
    if (line.mode == u"ONE") {
        distributeToOne(r, line);
    } else if (line.mode == u"ALL") {
        distributeToAll(r, line);
    } else if (line.mode == u"PER") {
        // For types other than 0 and 6, PER does not multiply the amounts: the line is booked as
        // with ALL. A traveler count that is already set is kept.
        if (r.ResType != 0 && r.ResType != 6) {
            r.ChargedAs = QStringLiteral("3");
            if (r.NoOfPax == 0)
                r.NoOfPax = int(r.ResPassengerAmounts.count());
            distributeToAll(r, line);
            return;
        }
        for (TPnrResPassengerAmount &a : r.ResPassengerAmounts)
            setAmount(a, line);
        addAmountsToTotals(r, line);
    }
}

// Replaces the row's amounts, in contrast to addAmount. The tax is the sum of the four slots, or
// the line's total when that sum is 0.
void TeskarFareRecords::setAmount(TPnrResPassengerAmount &a, const AccountingLine &line) const
{
    a.Base = line.base;
    a.Tax = line.taxes.sum() != 0 ? line.taxes.sum() : line.taxTotal;
    a.Tax1 = line.taxes.tax[0];
    a.Tax2 = line.taxes.tax[1];
    a.Tax3 = line.taxes.tax[2];
    a.Tax4 = line.taxes.tax[3];
    a.SetCommissionAmountAndRate(line.comm, line.commRate);
    a.ClientGST = line.taxes.gst;
}

// Adds a further line to a row that already has amounts, then sums the reservation up again. The
// rate is not touched, only the commission amount.
void TeskarFareRecords::addAmount(TPnrReservation &r, TPnrResPassengerAmount &a, const AccountingLine &line) const
{
    a.Base += line.base;
    a.Tax += line.taxes.sum() != 0 ? line.taxes.sum() : line.taxTotal;
    a.Tax1 += line.taxes.tax[0];
    a.Tax2 += line.taxes.tax[1];
    a.Tax3 += line.taxes.tax[2];
    a.Tax4 += line.taxes.tax[3];
    a.Comm += line.comm;
    a.ClientGST += line.taxes.gst;
    addAmountsToTotals(r, line);
}

// Sums all rows of the reservation, not just the ones this line changed, so it relies on totals
// cleared beforehand. In new vendor mode the ARC mark and the validating airline are left as they
// are.
void TeskarFareRecords::addAmountsToTotals(TPnrReservation &r, const AccountingLine &) const
{
    for (const TPnrResPassengerAmount &a : r.ResPassengerAmounts)
        addToTotals(r, a);
    if (!m_newVendorMode) {
        r.IssuedThroughARC = QStringLiteral("Y");
        r.ValidAL = r.VendorCode;
    }
}

void TeskarFareRecords::distributeToOne(TPnrReservation &r, const AccountingLine &line)
{
    // Splits 2.1 into last name number 2 and first name number 1. Without a point the first name
    // number is 0, and a part that is not a number counts as 0. Comparing numbers lets 01.01 and
    // 1.1 name the same traveler.
    const qsizetype point = line.nameNumber.indexOf(u'.');
    bool ok = false;
    int last = line.nameNumber.left(point < 0 ? line.nameNumber.size() : point).toInt(&ok);
    if (!ok)
        last = 0;
    int first = point < 0 ? 0 : line.nameNumber.mid(point + 1).toInt(&ok);
    if (!ok)
        first = 0;
    for (const TPnrPassenger &passenger : m_reader.m_rescard.Passengers) {
        if (passenger.LNameNo != last || passenger.FNameNo != first)
            continue;
        TPnrResPassengerAmount *a = nullptr;
        for (TPnrResPassengerAmount &existing : r.ResPassengerAmounts)
            if (existing.LNameNo == last && existing.FNameNo == first) {
                a = &existing;
                break;
            }
        bool makeNew = a == nullptr;
        if (a) {
            // A row without a ticket takes over the line's document and amounts. The FromAC mark
            // set here allows later lines with the same document to be added.
            if (a->TicketNo.isEmpty()) {
                a->TicketNo = line.document;
                setAmount(*a, line);
                addAmountsToTotals(r, line);
                a->FromAC = true;
            } else if (a->TicketNo == line.document) {
                if (a->FromAC)
                    addAmount(r, *a, line);
            } else if (line.ticketCount == 1) {
                makeNew = true;
            } else {
                // A line with another document and a ticket count other than 1 extends the row:
                // after document 100, a line with 101 makes the row run from 100 to 101 and adds
                // its amounts. With a count of 1 it gets a row of its own.
                a->EndTicketNo = line.document;
                addAmount(r, *a, line);
            }
        }
        if (makeNew) {
            TPnrResPassengerAmount &added = r.ResPassengerAmounts.add();
            added.LNameNo = passenger.LNameNo;
            added.FNameNo = passenger.FNameNo;
            added.AbsNameNo = passenger.AbsNameNo;
            added.TicketNo = line.document;
            added.FromAC = true;
            setAmount(added, line);
            addAmountsToTotals(r, line);
        }
    }
}

void TeskarFareRecords::distributeToAll(TPnrReservation &r, const AccountingLine &line)
{
    // In new vendor mode the line's amounts become the reservation's totals directly and replace
    // what was there. The rows stay as they are, except for a single row on a reservation marked
    // Y.
    if (m_newVendorMode) {
        r.TotalBase = line.base;
        r.TotalTax = line.taxTotal;
        r.SetCommissionAmountAndRate(line.comm, line.commRate);
        r.TotalClientGST = line.taxes.gst;
        r.TotalTax1 = line.taxes.tax[0];
        r.TotalTax2 = line.taxes.tax[1];
        r.TotalTax3 = line.taxes.tax[2];
        r.TotalTax4 = line.taxes.tax[3];
        if (r.IssuedThroughARC == u"Y" && r.ResPassengerAmounts.count() == 1)
            setAmount(r.ResPassengerAmounts.at(0), line);
        return;
    }
    const qsizetype count = r.ResPassengerAmounts.count();
    // Guards the division below; a PNR without travelers has no rows to share the line among.
    if (count == 0)
        return;
    // Truncated shares; the last amount takes what they leave of the line.
    const auto share = [count](qint64 whole, bool last) { return last ? whole - (whole / count) * (count - 1) : whole / count; };
    // A base of 100 for three rows gives 33, 33 and 34. Each amount is split on its own, so the
    // shares add up to the line exactly and the totals summed from the rows agree with it.
    for (qsizetype i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        AccountingLine part = line;
        part.base = share(line.base, last);
        part.taxTotal = share(line.taxTotal, last);
        part.comm = share(line.comm, last);
        part.taxes.gst = share(line.taxes.gst, last);
        for (int t = 0; t < 4; ++t)
            part.taxes.tax[t] = share(line.taxes.tax[t], last);
        setAmount(r.ResPassengerAmounts.at(i), part);
    }
    addAmountsToTotals(r, line);
}

// --- tickets -----------------------------------------------------------------------------------------------

void TeskarFareRecords::readTicketRecord()
{
    // Only the first 01PQ line of the record is used; the elements before it are passed over.
    QStringView id;
    QString value;
    while (m_reader.next(id, value)) {
        if (id != u"01PQ")
            continue;
        const TTeskarTRMTix tix = TeskarValues::TicketLine(value);
        // Incomplete lines are dropped. The names must not be empty because AssignTicketNumbers
        // tests whether a traveler's name starts with them, and each text starts with an empty
        // one.
        if (tix.AirlineNo > 0 && !tix.StartTicketNo.isEmpty() && !tix.PassFirstName.isEmpty()
            && !tix.PassLastName.isEmpty())
            m_reader.TRMTixList.append(tix);
        return;
    }
}
