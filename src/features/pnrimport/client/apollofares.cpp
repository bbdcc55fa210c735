// The fare quote, tickets and service fee tickets of an Apollo/Galileo PNR.

#include "features/pnrimport/client/apollofares.h"

#include "features/pnrimport/client/apolloimport.h"
#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "util/lettercase.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

#include <array>

using namespace ApolloValues;

namespace {

// Reads the money side of an air PNR in three passes over two optional documents. ParseFareQuote
// prices travelers from the stored quote, ApplyTicketNumbers then gives the ticket document's
// numbers to the amounts still without one, and ParseServiceFeeTickets makes a separate
// reservation of each fee ticket. The order matters, because the second pass recognises what the
// first has numbered and writes to the reservation it left in the reader's m_current. The passes
// share the reader's import model, and the last one also uses its vendor record, which must exist
// by then. Amounts are whole cents, and the tax and commission helpers turn one quote's elements
// into plain numbers before anything is added to a reservation.
QString apolloFareText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

// Brings names into one form for comparing, so "Mary Ann" and "MARYANN" are equal. Only the plain
// blank is removed; hyphens and other signs still count as differences.
QString apolloUpperNoBlanks(const QString &text)
{
    QString kept = text.toUpper();
    kept.remove(u' ');
    return kept;
}

} // namespace

namespace {

/// The agency's four tax code lists and its GST list, each ending in a comma, and the edition.
struct ApolloTaxCodes
{
    // The position in this array is the tax bucket: a code found in lists[2] is added to
    // buckets[2] and ends up in Tax3 of the traveler and TotalTax3 of the reservation.
    std::array<QString, 4> lists;
    QString gst;
    // While this is true the GST list is not consulted, so the quote's GST stays 0 and a code on
    // that list goes to one of the four buckets.
    bool us = true;
};

// Cents, added up over one quote line. GST is held apart from the buckets, so a tax total made
// from the four buckets does not include it.
struct ApolloQuoteTaxes
{
    std::array<qint64, 4> buckets{};
    qint64 gst = 0;
};

/// A quote line's taxes: GST outside the US edition, otherwise the first list naming the code (the first
/// bucket when none does).
ApolloQuoteTaxes apolloQuoteTaxes(ViewpointXmlNode quote, const ApolloTaxCodes &codes)
{
    ApolloQuoteTaxes taxes;
    for (ViewpointXmlNode array = quote.firstChild(); array; array = array.nextSibling()) {
        if (array.name() != u"TaxDataAry")
            continue;
        for (ViewpointXmlNode tax = array.firstChild(); tax; tax = tax.nextSibling()) {
            if (tax.name() != u"TaxData")
                continue;
            // The comma is added because the lists end each code with one. A code "AB" is looked
            // up as "AB," and so is not found in the longer code "ABC,".
            const QString code = tax.childText(u"Country") + u',';
            const qint64 amount = DecimalTextToCents(tax.childText(u"Amt"));
            if (!codes.us && codes.gst.contains(code)) {
                taxes.gst += amount;
                continue;
            }
            // The index is tested before the list is read, so the search stops at 4 without
            // reading past the array. Reaching 4 means that no list names the code, and the amount
            // is then folded into bucket 0 so that it still counts in the total.
            qsizetype bucket = 0;
            while (bucket < 4 && !codes.lists[size_t(bucket)].contains(code))
                ++bucket;
            taxes.buckets[size_t(bucket == 4 ? 0 : bucket)] += amount;
        }
    }
    return taxes;
}

/// A quote line's commission amount and rate (hundredths of a percent); -1 where none is given or readable.
struct ApolloCommission
{
    qint64 amount = -1;
    qint64 rate = -1;
};

// Reads the two forms of a commission independently, so either, both or neither may be set. A null
// element gives -1 for both, which makes ParseFareQuote fall back to the reservation's own
// percentage.
ApolloCommission apolloCommission(ViewpointXmlNode commission)
{
    ApolloCommission read;
    if (!commission)
        return read;
    if (const QString amount = commission.childText(u"Amt"); !amount.isEmpty()) {
        // DigitsToInt joins the digits, so "12.50" is read as 1250. It throws when they do not fit
        // 64 bits; the exception is swallowed here so that one unreadable commission leaves -1 and
        // does not end the import.
        try {
            read.amount = DigitsToInt(amount);
        } catch (const Exception &) {
        }
    }
    qint64 rate = 0;
    // The rate goes through a local variable and is stored only after a successful conversion, so
    // a failed one leaves -1 and not a misleading 0.
    if (const QString percent = commission.childText(u"Percent");
        !percent.isEmpty() && PNRImportFuncs::DecimalToScaled(percent, PNRImportFuncs::DecimalRounding::Truncate, rate))
        read.rate = rate;
    return read;
}

/// The ticket of a quote's passenger: the last ten characters of its number (none when shorter), and the
/// end number its conjunction suffix ("-12") gives.
void apolloApplyQuoteTicket(ViewpointXmlNode info, TPnrResPassengerAmount &a, TPnrReservation &r)
{
    QString number = info.childText(u"TkNum");
    QString suffix;
    // The suffix is cut off before the last ten characters are taken; otherwise its characters
    // would push out leading ones of the ticket number. A 13-character number loses its first
    // three.
    if (const qsizetype dash = number.indexOf(u'-'); dash >= 0) {
        suffix = number.mid(dash + 1);
        number.truncate(dash);
    }
    const QString first = number.size() > 10 ? number.right(10) : QString();
    a.TicketNo = first;
    // The suffix replaces as many characters at the end as it has itself: "1234567890" with "92"
    // gives "12345678" + "92", so "1234567892". The lower bound of 0 matters because QString::left
    // returns the whole text for a negative length.
    a.EndTicketNo = suffix.isEmpty() || first.isEmpty()
        ? QString()
        : first.left(std::max<qsizetype>(first.size() - suffix.size(), 0)) + suffix;
    if (info.child(u"TkType").text() == u"E")
        a.ETicketInd = QStringLiteral("Y");
    r.IssuedThroughARC = QStringLiteral("Y");
    r.ValidAL = r.VendorCode;
}

} // namespace

// Matches by the pair of name numbers or by the absolute number, and looks only at amounts without
// a ticket. Once apolloApplyQuoteTicket has numbered an amount, a later quote for the same
// traveler therefore gets a new amount and does not add to the ticketed one. A traveler missing
// from the passenger list still gets an amount, with the names left empty.
TPnrResPassengerAmount &ApolloFareRecords::quoteAmount(TPnrReservation &r, int lastNo, int firstNo, int absNo) const
{
    for (TPnrResPassengerAmount &amount : r.ResPassengerAmounts)
        if (amount.TicketNo.isEmpty()
            && ((amount.LNameNo == lastNo && amount.FNameNo == firstNo)
                || (amount.AbsNameNo >= 0 && amount.AbsNameNo == absNo)))
            return amount;
    TPnrResPassengerAmount &a = r.ResPassengerAmounts.append(std::make_unique<TPnrResPassengerAmount>());
    a.LNameNo = lastNo;
    a.FNameNo = firstNo;
    a.AbsNameNo = absNo;
    for (const TPnrPassenger &p : m_reader.m_import.Rescard->Passengers)
        if ((p.LNameNo == lastNo && p.FNameNo == firstNo) || (absNo >= 0 && p.AbsNameNo >= 0 && p.AbsNameNo == absNo)) {
            a.FName = p.FirstName;
            a.LName = p.LastName;
            break;
        }
    return a;
}

// Pairs the lists of the fare document by position: quote w goes with entry w of the carriers,
// traveler lists and commissions. It picks the air reservation by carrier, adds the quote to each
// traveler it applies to, and writes the running sums to the reservation after each quote. It
// leaves m_current on the last quote's reservation, which ApplyTicketNumbers relies on.
void ApolloFareRecords::ParseFareQuote()
{
    TPnrReservationList &reservations = m_reader.m_import.Rescard->Reservations;
    // The list must hold an entry, because a quote whose carrier matches no reservation falls back
    // to the first one below.
    if (!m_reader.m_fare || reservations.isEmpty())
        return;
    const ViewpointXmlNodes quotes = m_reader.fareAll(QStringLiteral("GenQuoteDetails"));
    const ViewpointXmlNodes plating = m_reader.fareAll(QStringLiteral("PlatingAirVMod"));
    const ViewpointXmlNodes applies = m_reader.fareAll(QStringLiteral("AgntEnteredPsgrDescInfo"));
    const ViewpointXmlNodes tickets = m_reader.fareAll(QStringLiteral("AdditionalPsgrFareInfo"));
    const ViewpointXmlNodes commissions = m_reader.fareAll(QStringLiteral("CommissionMod"));

    ApolloTaxCodes codes;
    m_reader.m_import.GetGlobalTaxCodes(codes.lists[0], codes.lists[1], codes.lists[2], codes.lists[3], codes.gst);
    const TKSGlobalSettings *settings = m_reader.m_import.GlobalSettings;
    // Without settings the US rules apply, so no GST is split off.
    codes.us = !settings || settings->DBCountryCode() == TCountryCodeType::Ver_US;

    std::array<qint64, 4> reservationTaxes{};
    qint64 reservationBase = 0;
    qint64 reservationTax = 0;
    qint64 reservationGst = 0;
    qint64 reservationCommission = 0;
    // Counts travelers across the quotes and does not restart with each one. If the first quote
    // applies to two travelers, the first traveler of the second quote takes tickets[2].
    qsizetype ticket = 0;
    QString previousCarrier;
    QString carrier;
    bool found = false;
    for (qsizetype w = 0; w < quotes.size(); ++w) {
        const ViewpointXmlNode quote = quotes[w];
        // A quote with an equivalent currency is priced by its equivalent amount, not by its base
        // fare. Either is a whole number with its decimal places beside it: 150 with 0 places
        // gives 15000 cents, and 15000 with 2 places stays 15000. WholeNumber throws on an empty
        // or malformed amount.
        const qint64 base = quote.childText(QStringLiteral("EquivCurrency")).isEmpty()
            ? ScaleToCents(WholeNumber(quote.childText(QStringLiteral("BaseFareAmt"))),
                           quote.childText(QStringLiteral("BaseDecPos")))
            : ScaleToCents(WholeNumber(quote.childText(QStringLiteral("EquivAmt"))),
                           quote.childText(QStringLiteral("EquivDecPos")));

        const ApolloCommission commission = apolloCommission(commissions.value(w));
        const ApolloQuoteTaxes quoteTaxes = apolloQuoteTaxes(quote, codes);
        const std::array<qint64, 4> &taxes = quoteTaxes.buckets;
        const qint64 quoteGst = quoteTaxes.gst;

        if (w == 0 && !plating.isEmpty())
            previousCarrier = plating.first().childText(QStringLiteral("AirV"));
        // Quotes beyond the end of the carrier list keep the carrier and the match of the quote
        // before, and so go on filling the same reservation.
        if (w < plating.size()) {
            carrier = plating[w].childText(QStringLiteral("AirV"));
            found = false;
            for (TPnrReservation &r : reservations)
                if (r.VendorCode == carrier) {
                    m_reader.m_current = &r;
                    found = true;
                    break;
                }
        }
        if (!found)
            m_reader.m_current = &reservations.at(0);
        TPnrReservation &r = *m_reader.m_current;
        // The sums belong to a run of quotes of one carrier. Without this reset the next airline's
        // reservation would also show the fares of the airline before it.
        if (carrier != previousCarrier) {
            reservationTaxes = {};
            reservationBase = reservationTax = reservationGst = reservationCommission = 0;
        }
        previousCarrier = carrier;

        if (w < applies.size()) {
            for (ViewpointXmlNode array = applies[w].firstChild(); array; array = array.nextSibling()) {
                if (array.name() != u"ApplesToAry")
                    continue;
                for (ViewpointXmlNode applied = array.firstChild(); applied; applied = applied.nextSibling()) {
                    if (applied.name() != u"AppliesTo")
                        continue;
                    const QString lastText = applied.childText(QStringLiteral("LNameNum"));
                    const QString firstText = applied.childText(QStringLiteral("FNameNum"));
                    const QString absText = applied.childText(QStringLiteral("AbsNameNum"));
                    const int lastNo = lastText.isEmpty() ? -1 : int(WholeNumber(lastText));
                    const int firstNo = firstText.isEmpty() ? -1 : int(WholeNumber(firstText));
                    const qint64 absolute = absText.isEmpty() ? -1 : WholeNumber(absText);
                    // Only a positive absolute number identifies a traveler here. Zero becomes -1
                    // as well, since quoteAmount treats 0 as a number it may match on.
                    const int absNo = absolute > 0 ? int(absolute) : -1;

                    TPnrResPassengerAmount *a = &quoteAmount(r, lastNo, firstNo, absNo);
                    const qint64 commissionBefore = a->Comm;
                    // Added and not assigned, because quoteAmount may return an amount that an
                    // earlier quote has already priced: 100.00 and then 50.00 must give 150.00.
                    a->Base += base;
                    a->Tax += taxes[0] + taxes[1] + taxes[2] + taxes[3];
                    a->Tax1 += taxes[0];
                    a->Tax2 += taxes[1];
                    a->Tax3 += taxes[2];
                    a->Tax4 += taxes[3];
                    // With no commission in the quote, the traveler gets the reservation's
                    // percentage, which AddAirReservation took from the vendor. Once a quote
                    // brings its own, that percentage is cleared, so the reservation's total is
                    // stored with rate 0 and later travelers without a quoted commission get 0
                    // too.
                    if (commission.amount < 0 && commission.rate < 0) {
                        a->SetCommissionAmountAndRate(0, r.TotalCommPercent);
                    } else {
                        // A commission given as an amount only, or as a rate only: the other is none, not -1.
                        a->SetCommissionAmountAndRate(std::max<qint64>(commission.amount, 0),
                                                      int(std::clamp<qint64>(commission.rate, 0, 100000)));
                        r.TotalCommPercent = 0;
                        r.TotalCommPercentStr.clear();
                    }
                    a->ClientGST = quoteGst;
                    // The sums take what this quote added, so a passenger priced by two quotes counts once each.
                    reservationBase += base;
                    reservationTax += taxes[0] + taxes[1] + taxes[2] + taxes[3];
                    reservationGst += quoteGst;
                    reservationCommission += a->Comm - commissionBefore;
                    for (qsizetype k = 0; k < 4; ++k)
                        reservationTaxes[k] += taxes[k];

                    // Tickets may run out before the travelers do. Those left without a number can
                    // still get one from the ticket document in ApplyTicketNumbers.
                    if (ticket < tickets.size())
                        apolloApplyQuoteTicket(tickets[ticket], *a, r);
                    ++ticket;
                }
            }
        }
        // Assigned and not added, because the sums already include the earlier quotes of this
        // carrier's run; adding them again after each quote would count those twice.
        r.TotalBase = reservationBase;
        r.TotalTax = reservationTax;
        r.TotalClientGST = reservationGst;
        r.SetCommissionAmountAndRate(reservationCommission, r.TotalCommPercent);
        r.TotalTax1 = reservationTaxes[0];
        r.TotalTax2 = reservationTaxes[1];
        r.TotalTax3 = reservationTaxes[2];
        r.TotalTax4 = reservationTaxes[3];
    }
}

// Needs equal last names, and a first name that starts with the wanted text or, without `prefix`,
// contains it anywhere. "JOHN" thus finds "John Paul". The name with its title is tried as well.
// The first match wins, an empty first name matches any traveler of that last name, and nullptr
// means no match. The passenger stays owned by the Rescard.
TPnrPassenger *ApolloFareRecords::ticketPassenger(const QString &lastName, const QString &firstName,
                                                      bool prefix) const
{
    const QString last = apolloUpperNoBlanks(lastName);
    const QString first = apolloUpperNoBlanks(firstName);
    const auto matches = [&](const QString &name) {
        const QString kept = apolloUpperNoBlanks(name);
        return prefix ? kept.startsWith(first) : kept.contains(first);
    };
    for (TPnrPassenger &p : m_reader.m_import.Rescard->Passengers)
        if (apolloUpperNoBlanks(p.LastName) == last && (matches(p.FirstName) || matches(p.FirstNameTitle)))
            return &p;
    return nullptr;
}

namespace {

struct ApolloTicketName
{
    QString last;
    QString first;
};

// Splits at the first slash, so "SMITH/JOHN" gives "Smith" and "John". A name without a slash is
// taken as a last name with an empty first name.
ApolloTicketName apolloTicketName(const QString &name)
{
    const qsizetype slash = name.indexOf(u'/');
    const QString before = slash < 0 ? name : name.left(slash);
    const QString after = slash < 0 ? QString() : name.mid(slash + 1);
    return {ProperCaseName(before), ProperCaseName(PNRImportFuncs::RemoveTrailingTitle(after))};
}

} // namespace

// Works on the reservation in m_current. A ticket already recorded by the quote is left as it is,
// one whose traveler has an amount without a number fills that amount, and the rest get an amount
// of their own.
void ApolloFareRecords::ApplyTicketNumbers()
{
    if (!m_reader.m_ticket || !m_reader.m_current)
        return;
    TPnrReservation &r = *m_reader.m_current;
    for (ViewpointXmlNode e : m_reader.ticketAll(QStringLiteral("ETicketNum"))) {
        ApolloTicketName name = apolloTicketName(e.childText(QStringLiteral("Name")));
        const QString first = e.childText(QStringLiteral("FirstTkNum"));
        QString last = e.childText(QStringLiteral("LastTkNum"));
        const bool electronic = e.child(u"TkType").text() == u"E";
        const QString carrier = e.childText(QStringLiteral("AirV"));
        // A last number of three digits is only the ending of the first: "1234567890" with "892"
        // gives "1234567892".
        if (last.size() == 3)
            last = first.left(std::max<qsizetype>(first.size() - 3, 0)) + last;
        // Carrier 890 is left to ParseServiceFeeTickets. Taking those tickets here too would enter
        // their fares twice.
        if (carrier == u"890" || carrier.isEmpty())
            continue;
        const qint64 fare = DigitsToInt(e.childText(QStringLiteral("Fare")));

        TPnrPassenger *passenger = ticketPassenger(name.last, name.first, true);
        int lastNo = 0;
        int firstNo = 0;
        int absNo = -1;
        bool recorded = false;
        if (passenger) {
            lastNo = passenger->LNameNo;
            firstNo = passenger->FNameNo;
            absNo = passenger->AbsNameNo;
            // The traveler's own spelling replaces the ticket's. This has to follow the lookup,
            // which needs the name as the ticket gives it.
            name = {passenger->LastName, passenger->FirstName};
            passenger->TktAssigned = QStringLiteral("Y");
            for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
                if (!((a.LNameNo == lastNo && a.FNameNo == firstNo) || a.AbsNameNo == absNo))
                    continue;
                if (a.TicketNo == first) {
                    recorded = true;
                } else if (a.TicketNo.isEmpty()) {
                    // The amount keeps the base fare the quote gave it. The fare from the ticket
                    // is used only when a new amount has to be made below.
                    a.TicketNo = first;
                    a.EndTicketNo = last;
                    if (electronic)
                        a.ETicketInd = QStringLiteral("Y");
                    r.IssuedThroughARC = QStringLiteral("Y");
                    r.ValidAL = r.VendorCode;
                    recorded = true;
                }
            }
        } else {
            // A ticket of a name the PNR does not hold is kept, linked to no traveler.
            m_reader.m_import.AddToLog(apolloFareText("Ticket ") + first + apolloFareText(" matches no traveler: ")
                              + e.childText(QStringLiteral("Name")));
        }
        if (recorded)
            continue;
        TPnrResPassengerAmount &a = r.ResPassengerAmounts.append(std::make_unique<TPnrResPassengerAmount>());
        a.LNameNo = lastNo;
        a.FNameNo = firstNo;
        a.AbsNameNo = absNo;
        a.FName = name.first;
        a.LName = name.last;
        a.TicketNo = first;
        a.EndTicketNo = last;
        if (electronic)
            a.ETicketInd = QStringLiteral("Y");
        a.Base = fare;
        r.IssuedThroughARC = QStringLiteral("Y");
        r.ValidAL = r.VendorCode;
    }
}

// On a cancelled choice the fee reservation is still completed with its fare, traveler and
// provider before false is returned, and it stays in the Rescard. Fee tickets after it are not
// read.
bool ApolloFareRecords::ParseServiceFeeTickets()
{
    if (!m_reader.m_ticket)
        return true;
    const QString locator = m_reader.firstText(QStringLiteral("RecLoc"));
    for (ViewpointXmlNode e : m_reader.ticketAll(QStringLiteral("ETicketNum"))) {
        if (e.child(u"AirV").text() != u"890")
            continue;
        ApolloTicketName name = apolloTicketName(e.childText(QStringLiteral("Name")));
        const qint64 fare = DigitsToInt(e.childText(QStringLiteral("Fare")));
        int lastNo = 0;
        int firstNo = 0;
        int absNo = -1;
        // Looks for the ticket's first name anywhere in the traveler's, where ApplyTicketNumbers
        // accepts only a match at the start.
        if (const TPnrPassenger *p = ticketPassenger(name.last, name.first, false)) {
            lastNo = p->LNameNo;
            firstNo = p->FNameNo;
            absNo = p->AbsNameNo;
            name = {p->LastName, p->FirstName};
        } else {
            m_reader.m_import.AddToLog(apolloFareText("Ticket ") + e.childText(QStringLiteral("FirstTkNum"))
                              + apolloFareText(" matches no traveler: ") + e.childText(QStringLiteral("Name")));
        }

        TPnrReservation &r = m_reader.m_import.Rescard->Reservations.append(std::make_unique<TPnrReservation>());
        r.ResType = 8;
        r.InvoiceOutsideKSP = m_reader.invoiceOutside();
        r.RecordLocator = locator;
        // The vendor record is shared by the reader's parsing methods, so it is set up for this
        // kind of reservation before its ID is filled in and the lookup runs.
        PNRImportFuncs::InitVendorInfo(*m_reader.m_vendor, 8, m_reader.m_import.GetGlobalCommRate());
        m_reader.m_vendor->VendorID = QStringLiteral("XD");
        const bool chosen = m_reader.findVendor(false);
        if (chosen) {
            m_reader.takeVendor(r);
            r.VendorCode = m_reader.m_vendor->VendorID;
        }
        // The ticket's date has no year, so ParseDDMMM supplies the current one.
        r.ResDate = ParseDDMMM(e.childText(QStringLiteral("Dt")));
        r.TotalBase = fare;
        r.SetCommissionAmountAndRate(0, m_reader.m_vendor->VendorComm);
        r.IssuedThroughARC = QStringLiteral("Y");
        r.ValidAL = r.VendorCode;
        TPnrResPassengerAmount &a = r.ResPassengerAmounts.append(std::make_unique<TPnrResPassengerAmount>());
        a.FNameNo = firstNo;
        a.LNameNo = lastNo;
        a.AbsNameNo = absNo;
        a.Base = fare;
        a.SetCommissionAmountAndRate(0, m_reader.m_vendor->VendorComm);
        a.TicketNo = e.childText(QStringLiteral("FirstTkNum"));
        a.EndTicketNo = e.childText(QStringLiteral("LastTkNum"));
        a.FName = name.first;
        a.LName = name.last;
        // Copies the type and the vendor name out of the reservation, so it has to come after
        // takeVendor.
        m_reader.AddProviderFromReservation(r);
        if (!chosen)
            return false;
    }
    return true;
}
