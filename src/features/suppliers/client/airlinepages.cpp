/*
 * Turns the text of an airline confirmation page into one air reservation on a TPnrRescard. The
 * page is split into lines once, and a reader for its layout walks them with an index: when a line
 * holds a known marker, a section method takes values at fixed offsets from it and returns the
 * index to go on from. AirlinePage holds the lines, the vendor data and the bounds-checked access
 * both readers share. Each reader adds the reservation first, fills it while walking and matches
 * the vendor last, so a cancelled vendor search still leaves the filled reservation in the
 * rescard.
 */
#include "features/suppliers/client/airlinepages.h"

#include "data/currency.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "platform/exception.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

/// The page's lines; CR LF, CR or LF ends a line.
QStringList pageLines(const QString &page)
{
    // CR LF has to be tried before the single characters. Otherwise it would count as two breaks,
    // and the empty line between them would shift the fixed line offsets the readers rely on.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return page.split(breaks);
}

/// The part of a line after its first ">" up to the next "<", trimmed.
QString betweenTags(const QString &line)
{
    // Without a ">" indexOf gives -1, so start becomes 0 and the text is taken from the line's
    // beginning. "<td>1234</td>" gives "1234"; a line with no "<" after the start is taken to its
    // end.
    const qsizetype start = line.indexOf(u'>') + 1;
    const qsizetype end = line.indexOf(u'<', start);
    return line.mid(start, end < 0 ? -1 : end - start).trimmed();
}

/// The text after `label` (when the line holds it) without bold and cell markup, up to the next tag, without "$".
QString cleanedAfter(const QString &line, const QString &label)
{
    QString text = line;
    // An empty label, or one the line does not hold, leaves the whole line to be cleaned. Callers
    // that must tell a missing label from a value have to test for the label themselves.
    const qsizetype at = label.isEmpty() ? -1 : text.indexOf(label);
    if (at >= 0)
        text.remove(0, at + label.size());
    // These tags go before the cut at the next "<", because they can stand between label and
    // value. For "Adult:</B> $120.00</TD>" the rest " $120.00</TD>" is cut to " $120.00" and ends
    // as "120.00"; without the removal the cut would leave nothing.
    text.remove(QStringLiteral("</B>"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("<td nowrap>"), Qt::CaseInsensitive);
    const qsizetype tag = text.indexOf(u'<');
    if (tag >= 0)
        text.truncate(tag);
    return text.remove(u'$').trimmed();
}

/// A name of several words: the last is the last name, the others the first name.
void addPerson(const QString &text, TPnrRescard &rescard)
{
    QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    // Blank text adds no passenger. A single word becomes the last name with an empty first name,
    // so Name then ends in "/".
    if (words.isEmpty())
        return;
    TPnrPassenger &passenger = rescard.Passengers.add();
    passenger.LastName = words.takeLast();
    passenger.FirstName = words.join(u' ');
    passenger.Name = passenger.LastName + u'/' + passenger.FirstName;
    passenger.PassNo = -1;
}

/// The month of a three-letter abbreviation; 0 for any other word.
int monthOf(const QString &word)
{
    if (word.size() != 3)
        return 0;
    // The lookup throws for a word it does not know. Here that becomes month 0, which makes the
    // caller's date null or invalid instead of ending the whole read.
    try {
        return PNRImportFuncs::MonthFromAbbreviation(word);
    } catch (const Exception &) {
        return 0;
    }
}

/// The first "h:mm AM" or "hh:mm PM" of the text; null when there is none.
QTime clockTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("(\\d{1,2}):(\\d{2})\\s*(AM|PM)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    int hour = match.captured(1).toInt();
    const bool pm = match.captured(3).toUpper() == u"PM";
    // Converts to a 24-hour clock: 1:05 PM becomes 13:05, 12:05 PM stays 12:05 and 12:05 AM
    // becomes 0:05. Digits outside the clock's range, such as 10:75, give an invalid QTime.
    if (pm && hour != 12)
        hour += 12;
    else if (!pm && hour == 12)
        hour = 0;
    return QTime(hour, match.captured(2).toInt());
}

// Multiplies an amount in hundredths by a number of travelers, or gives 0 when either is out of
// range. The amount is limited to the qint64 maximum divided by 1000000 and the count to 1000000
// either way, so the product cannot overflow. 12345 for 2 travelers gives 24690.
qint64 times(qint64 amount, int count)
{
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000000;
    return amount > limit || amount < -limit || count > 1000000 || count < -1000000 ? 0 : amount * count;
}

// The part both page readers share. It keeps a reference to the rescard, so a reader must not
// outlive it, while the lines are its own copy. A derived read() calls startReservation before
// anything else and matchVendor at the end.
class AirlinePage
{
public:
    AirlinePage(TPnrRescard &rescard, const QString &page, bool matchVendor, qint64 providerNo)
        : m_rescard(rescard), m_lines(pageLines(page)), m_matchVendor(matchVendor), m_providerNo(providerNo)
    {
    }

protected:
    // Adds the reservation to the rescard at once and prepares m_vendor for the later matchVendor
    // call. The returned reference is used during the whole read, in which no second reservation
    // is added.
    TPnrReservation &startReservation(const char *source, const char *vendorCode, const char *vendorName)
    {
        TPnrReservation &r = m_rescard.Reservations.add();
        r.ResType = 0;
        r.ResDate = QDate::currentDate();
        r.TidewireProv = int(m_providerNo);
        r.SourceOfBooking = QLatin1String(source);
        r.ChargedAs = QStringLiteral("0");
        m_vendor.ClearFields(2);
        m_vendor.VendorID = QLatin1String(vendorCode);
        m_vendor.VendorName = QLatin1String(vendorName);
        m_vendor.TidewireNo = m_providerNo;
        m_vendor.ResType = 0;
        return r;
    }

    // True when no matching was asked for, in which case the reservation gets no vendor data. A
    // search that returns false leaves before TakeVendor, so the reservation keeps what was read
    // from the page. The validating carrier is the VendorID as it stands after the search, not
    // necessarily the code the search began with.
    bool matchVendor(TPnrReservation &r, bool setsValidatingCarrier)
    {
        if (!m_matchVendor)
            return true;
        if (!ConverterParts::FindVendor(m_vendor))
            return false;
        ConverterParts::TakeVendor(r, m_vendor);
        if (setsValidatingCarrier)
            r.ValidAL = m_vendor.VendorID;
        return true;
    }

    qsizetype count() const { return m_lines.size(); }
    /// The line, or an empty one past the end of the page.
    QString line(qsizetype index) const { return index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString(); }
    // The match is case-sensitive. An index outside the page reads as an empty line, so it holds
    // no marker and the readers can test offsets near the end without checking bounds.
    bool holds(qsizetype index, QStringView marker) const { return line(index).contains(marker); }
    /// The first line from `from` on holding `marker`; the page's end when none does.
    qsizetype find(qsizetype from, QStringView marker) const
    {
        // A negative start is raised to 0, and a start past the end returns the page's end.
        // Searches can therefore be nested, with the result of one plus 1 as the start of the
        // next.
        for (qsizetype i = qMax<qsizetype>(from, 0); i < m_lines.size(); ++i) {
            if (m_lines.at(i).contains(marker))
                return i;
        }
        return m_lines.size();
    }

    TPnrRescard &m_rescard;
    const QStringList m_lines;
    const bool m_matchVendor;
    const qint64 m_providerNo;
    TVendorInfo m_vendor;
};

// ---------------------------------------------------------------- Southwest

class SouthwestPage : public AirlinePage
{
public:
    using AirlinePage::AirlinePage;

    // Walks the page and passes each marker line to its section method. Every section method
    // returns an index beyond the one it was given, or the page's end, which is what makes the
    // loop finish. If the confirmation number stands on several marked lines, the last one read
    // wins.
    bool read()
    {
        TPnrReservation &r = startReservation("Southwest", "WN", "Southwest Airlines");
        qsizetype i = 0;
        while (i < count()) {
            if (holds(i, u"bookingConfirmationNumber")) {
                r.ConfirmationNumber = betweenTags(line(i));
                ++i;
            } else if (holds(i, u"Rapid Rewards Membership Number")) {
                i = readPassengers(i);
            } else if (holds(i, u"Depart Trip") || holds(i, u"Return Trip")) {
                i = readTrip(i, r);
            } else if (holds(i, u"Total Air")) {
                i = readTotals(i, r);
            } else {
                ++i;
            }
        }
        return matchVendor(r, false);
    }

private:
    /// "Mar 15" in the current year; null for any other month word or an unreadable day.
    static QDate pageDate(const QString &text)
    {
        // Exactly two words are needed, otherwise ok stays false and the date is null. "Mar 15"
        // gives month 3 and day 15; a day the month does not have gives an invalid date.
        const QStringList words = text.simplified().split(u' ');
        bool ok = false;
        const int day = words.size() == 2 ? words.at(1).toInt(&ok) : 0;
        const int month = words.isEmpty() ? 0 : monthOf(words.at(0));
        return ok && month > 0 ? QDate(QDate::currentDate().year(), month, day) : QDate();
    }

    /// "$1,234.56" in hundredths, read alike in every locale.
    static qint64 money(const QString &text) { return TidewireFuncs::AmountToCents(text); }

    /// The travelers below the membership heading up to the first trip; the heading's own line is passed over,
    /// so a page squeezed onto one line still moves on.
    qsizetype readPassengers(qsizetype heading)
    {
        qsizetype i = heading + 1;
        // The "Depart Trip" line is left unread so that read() finds it and starts the trip.
        // Without such a line the names are looked for up to the page's end.
        while (i < count() && !holds(i, u"Depart Trip")) {
            const QString name = holds(i, u"bookingFormText") ? betweenTags(line(i)) : QString();
            if (!name.isEmpty()) {
                addPerson(name, m_rescard);
                // Passes over the line after a name as well as the name's own line.
                i += 2;
            } else {
                ++i;
            }
        }
        return i;
    }

    /// "City (COD) at 12:05 AM": the city, its code and the time added to the provider's date.
    static void readPlace(const QString &text, QString &city, QString &code, QTime &time)
    {
        // For "Chicago (MDW) at 12:05 PM" the brackets are at 8 and 12, which gives city "Chicago"
        // and code "MDW". The search for "at " starts at the closing bracket, so letters inside
        // the city name are not taken for it. Without brackets the whole text becomes the city and
        // the code is empty.
        const qsizetype open = text.indexOf(u'(');
        const qsizetype close = text.indexOf(u')', open + 1);
        city = (open < 0 ? text : text.left(open)).trimmed();
        code = open < 0 || close < 0 ? QString() : text.mid(open + 1, close - open - 1).trimmed();
        const qsizetype at = text.indexOf(QLatin1String("at "), close < 0 ? 0 : close);
        time = at < 0 ? QTime() : clockTime(text.mid(at + 3));
    }

    // Reads departure and arrival from one page line, where a <BR> parts them. The prefix is cut
    // off by its length and not compared, so the caller must pass the words that really open the
    // line's text. Without a <BR> the arrival fields stay as they were.
    void readDeparture(const QString &pageLine, const QString &prefix, TPnrProvider &p) const
    {
        readPlace(betweenTags(pageLine).mid(prefix.size()), p.DepCityName, p.DepCityCode, p.StartTime);
        const qsizetype br = pageLine.indexOf(QLatin1String("<BR>"), 0, Qt::CaseInsensitive);
        if (br < 0)
            return;
        const QString rest = pageLine.mid(br + 4);
        const qsizetype tag = rest.indexOf(u'<');
        // The first ten characters introduce the arrival city ("Arrive in ").
        readPlace(rest.left(tag < 0 ? rest.size() : tag).mid(10), p.ArrCityName, p.ArrCityCode, p.EndTime);
    }

    // Adds a flight to the reservation and returns a reference to it. readTrip still reads the
    // first flight after adding the second, so Providers must keep references to earlier entries
    // valid when it grows.
    TPnrProvider &addProvider(TPnrReservation &r) const
    {
        TPnrProvider &p = r.Providers.add();
        p.ProviderType = 0;
        p.ServiceProviderName = QStringLiteral("Southwest Airlines");
        p.ServiceProviderCode = QStringLiteral("WN");
        return p;
    }

    // Reads one trip: the first flight, an optional second one after a change of planes, then the
    // fares. Returns the index after the fare row, or the page's end when there is none.
    qsizetype readTrip(qsizetype i, TPnrReservation &r)
    {
        TPnrProvider &first = addProvider(r);
        qsizetype j = i;
        while (j < count() && !holds(j, u"Arrive")) {
            if (!holds(j, u"bookingOptionsBackground")) {
                ++j;
                continue;
            }
            // Offsets from the marker line: date at 1, stops at 3, flight number at 5 and the
            // places at 6. A line missing at the page's end reads as empty text.
            first.StartDate = first.EndDate = pageDate(betweenTags(line(j + 1)));
            bool ok = false;
            const int stops = betweenTags(line(j + 3)).toInt(&ok);
            // A text that is not a number leaves the stops at their earlier value, so the trip is
            // read as having no change unless a count above 0 was found.
            if (ok)
                first.NoOfStops = stops;
            first.FlightNo = betweenTags(line(j + 5));
            readDeparture(line(j + 6), QStringLiteral("Depart "), first);
            // Moves onto the departure line, not past it, because the loop's condition has to see
            // the "Arrive" that line normally holds. If it holds none, the loop goes on to the
            // next marked row, which overwrites the flight's values.
            j += 6;
        }
        TPnrProvider *last = &first;
        if (first.NoOfStops > 0) {
            // A stop alone does not make a second flight. Only when the next "Arrive" line also
            // holds "Change planes" is a connecting flight added, with the first one's date and
            // number; otherwise j stays where it was for the fare search.
            const qsizetype change = find(j + 1, u"Arrive");
            if (holds(change, u"Change planes")) {
                TPnrProvider &second = addProvider(r);
                second.StartDate = second.EndDate = first.EndDate;
                second.FlightNo = first.FlightNo;
                second.ConnectFlight = QStringLiteral("Y");
                readDeparture(line(change), QStringLiteral("Change planes in "), second);
                last = &second;
                j = change;
            }
        }
        // The fare row is the first marked row after "Routing". When "Routing" is missing the
        // inner search gives the page's end, the outer one does too, and no fares are read.
        const qsizetype fares = find(find(j + 1, u"Routing") + 1, u"bookingOptionsBackground");
        if (fares < count()) {
            // The page shows fares for one traveler, so they are multiplied up. With a base of
            // $150.00, taxes of $10.00 and $5.50 and 2 travelers, Base is 30000 and Tax is (1000 +
            // 550) * 2 = 3100. After a change of planes the second flight carries the amounts.
            const int travelers = ConverterParts::RequiredInteger(betweenTags(line(fares + 6)));
            last->Base = times(money(betweenTags(line(fares + 3))), travelers);
            last->Tax = times(money(betweenTags(line(fares + 4))) + money(betweenTags(line(fares + 5))), travelers);
        }
        TidewireFuncs::AddProviderSegment(*last);
        return qMin(fares + 7, count());
    }

    // Reads the reservation's totals from the next marked row, whose columns stand one line
    // earlier than in a trip's fare row. They are not summed from the flights. Without such a row
    // the page counts as read to its end.
    qsizetype readTotals(qsizetype i, TPnrReservation &r)
    {
        const qsizetype m = find(i + 1, u"bookingOptionsBackground");
        if (m >= count())
            return count();
        const int travelers = ConverterParts::RequiredInteger(betweenTags(line(m + 5)));
        r.TotalBase = times(money(betweenTags(line(m + 2))), travelers);
        r.TotalTax = times(money(betweenTags(line(m + 3))) + money(betweenTags(line(m + 4))), travelers);
        return qMin(m + 6, count());
    }
};

// ---------------------------------------------------------------- Northwest

class NorthwestPage : public AirlinePage
{
public:
    using AirlinePage::AirlinePage;

    // Walks the page by its section markers. The travelers have to come before the flights on the
    // page, since each arrival gives seats and cabins to the passengers known at that moment.
    // Amounts per passenger and the reservation's dates wait until after the loop, when all
    // travelers and flights are there.
    bool read()
    {
        TPnrReservation &r = startReservation("World AgentDirect - NWA", "NW", "Northwest Airlines");
        r.IssuedThroughARC = QStringLiteral("Y");
        qsizetype i = 0;
        while (i < count()) {
            if (holds(i, u"Northwest Airlines Confirmation Number:")) {
                r.ConfirmationNumber = cleanedAfter(line(i), QStringLiteral("Northwest Airlines Confirmation Number:"));
                ++i;
            } else if (holds(i, u"<!-- begin flight summary -->")) {
                i = readFares(i, r);
            } else if (holds(i, u"Traveler(s):")) {
                i = readTravelers(i);
            } else if (holds(i, u"Departing Flight(s)")) {
                i = readFlights(i, u"Returning Flight(s)", r);
            } else if (holds(i, u"Returning Flight(s)")) {
                i = readFlights(i, u"<!-- begin flight ticket details -->", r);
            } else {
                ++i;
            }
        }
        addPassengerAmounts(r);
        setDates(r);
        return matchVendor(r, true);
    }

private:
    /// "Wednesday, Mar 05, 2003" anywhere in the line; null when unreadable.
    static QDate pageDate(const QString &text)
    {
        static const QRegularExpression form(QStringLiteral("[A-Za-z]+,\\s*([A-Za-z]+)\\s+([^,<]*),\\s*([^<\\s]+)"));
        const QRegularExpressionMatch match = form.match(text);
        if (!match.hasMatch())
            return {};
        // Keeps only the digits of a part, at most four, so marks around a day or year do not
        // matter: "05" gives 5 and "2003" gives 2003. A part without digits gives 0, which makes
        // the date invalid.
        const auto digits = [](const QString &part) {
            QString only;
            for (QChar c : part) {
                if (c.isDigit())
                    only += c;
            }
            return only.left(4).toInt();
        };
        return QDate(digits(match.captured(3)), monthOf(match.captured(1)), digits(match.captured(2)));
    }

    /// The time after the second ">" of the line.
    static QTime pageTime(const QString &text)
    {
        // The time stands inside two tags: "<TD><B>7:15 AM</B>" gives 7:15. With fewer than two
        // ">" the time is null.
        const qsizetype first = text.indexOf(u'>');
        const qsizetype second = first < 0 ? -1 : text.indexOf(u'>', first + 1);
        return second < 0 ? QTime() : clockTime(text.mid(second + 1));
    }

    /// A decimal number of dollars after `label`, in hundredths rounded; 0 when unreadable.
    static qint64 amountAfter(const QString &text, const QString &label)
    {
        bool ok = false;
        // Thousands commas are taken out before the conversion: "$1,234.56" is cleaned to
        // "1234.56" and gives 123456.
        const Currency value = Currency::fromString(cleanedAfter(text, label).remove(u','), &ok);
        return ok ? value.toCents() : 0;
    }

    // The trimmed text between two markers, ignoring case. It is empty when the opening marker is
    // not found from `from` on, and runs to the end of the text when only the closing one is
    // missing.
    static QString between(const QString &text, QStringView open, QStringView close, qsizetype from = 0)
    {
        const qsizetype start = text.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0)
            return {};
        const qsizetype begin = start + open.size();
        const qsizetype end = text.indexOf(close, begin, Qt::CaseInsensitive);
        return text.mid(begin, end < 0 ? -1 : end - begin).trimmed();
    }

    // Takes the adult fare and the taxes, which may share a line. The taxes end the section; if
    // they never come, the search uses up the rest of the page and nothing after it is read.
    qsizetype readFares(qsizetype i, TPnrReservation &r)
    {
        for (; i < count(); ++i) {
            if (holds(i, u"Adult:"))
                r.TotalBase = amountAfter(line(i), QStringLiteral("Adult:"));
            if (holds(i, u"Taxes/Fees:")) {
                r.TotalTax = amountAfter(line(i), QStringLiteral("Taxes/Fees:"));
                return i + 1;
            }
        }
        return i;
    }

    bool tableEnds(qsizetype index) const { return line(index).toUpper().contains(QLatin1String("</TABLE>")); }

    // Reads the names of the traveler table, starting two lines below the heading. Lines that are
    // empty once their markup is cut off are passed over.
    qsizetype readTravelers(qsizetype i)
    {
        qsizetype j = i + 2;
        while (j < count() && !tableEnds(j)) {
            const QString name = cleanedAfter(line(j), QString());
            if (name.isEmpty()) {
                ++j;
                continue;
            }
            addPerson(name, m_rescard);
            // Names stand on every other line. The line in between is checked for the table's end
            // first, because a step of two would jump over it and take later text for travelers.
            if (tableEnds(j + 1))
                return j + 1;
            if (tableEnds(j + 2))
                return j + 2;
            j += 2;
        }
        return j;
    }

    // Reads one direction's flights up to endMarker and leaves that line for read() to act on.
    // `flight` is the flight being filled, so departure and arrival lines before the first "Flight
    // #" change nothing.
    qsizetype readFlights(qsizetype i, QStringView endMarker, TPnrReservation &r)
    {
        TPnrProvider *flight = nullptr;
        bool planeChange = false;
        qsizetype j = i + 1;
        while (j < count() && !holds(j, endMarker)) {
            if (holds(j, u"Flight #")) {
                // Taken before the new flight is added, so that it is the one before it. A flight
                // without a readable date starts on the day that one ended.
                const TPnrProvider *earlier = r.Providers.isEmpty() ? nullptr : &r.Providers.at(r.Providers.count() - 1);
                flight = &r.Providers.add();
                flight->ProviderType = 0;
                flight->ServiceProviderName = QStringLiteral("Northwest Airlines");
                flight->ServiceProviderCode = QStringLiteral("NW");
                flight->StartDate = pageDate(line(j));
                if (!flight->StartDate.isValid() && earlier)
                    flight->StartDate = earlier->EndDate;
                flight->FlightNo = cleanedAfter(line(j), QStringLiteral("Flight #"));
                // Only the first flight after a "Plane Change" line counts as connecting; the flag
                // is cleared with each new flight.
                if (planeChange)
                    flight->ConnectFlight = QStringLiteral("Y");
                planeChange = false;
                ++j;
            } else if (holds(j, u"depart")) {
                if (flight) {
                    flight->StartTime = pageTime(line(j + 2));
                    const QString place = line(j + 4);
                    flight->DepCityCode = between(place, u"(", u")");
                    // The city name is looked for after the code's closing bracket. Without a
                    // bracket the start is -1, which Qt takes as the last character, so no <BR> is
                    // found and the name stays empty.
                    flight->DepCityName = between(place, u"<BR>", u"</TD>", place.indexOf(u')'));
                }
                j += 4;
            } else if (holds(j, u"arrive")) {
                if (flight)
                    readArrival(j, *flight);
                ++j;
            } else {
                if (holds(j, u"Plane Change"))
                    planeChange = true;
                ++j;
            }
        }
        return j;
    }

    // Turns "2 HR 5 MIN" into "02:05". Empty text stays empty, and text that does not fit the form
    // gives "00:00".
    static QString flightLength(const QString &duration)
    {
        if (duration.isEmpty())
            return {};
        static const QRegularExpression form(QStringLiteral("(\\d*)\\s*HR\\s*(\\d*)\\s*MIN"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = form.match(duration);
        const QString hours = match.hasMatch() ? match.captured(1) : QString();
        const QString minutes = match.hasMatch() ? match.captured(2) : QString();
        return hours.rightJustified(2, u'0') + u':' + minutes.rightJustified(2, u'0');
    }

    // Reads the arrival around the marker line `a`: the date two lines above, the time two below,
    // and place, meal, aircraft, duration, distance, seats and cabins all from the line four
    // below. Without a readable date the flight ends on the day it starts.
    void readArrival(qsizetype a, TPnrProvider &flight) const
    {
        flight.EndDate = pageDate(line(a - 2));
        if (!flight.EndDate.isValid())
            flight.EndDate = flight.StartDate;
        flight.EndTime = pageTime(line(a + 2));
        const QString place = line(a + 4);
        flight.ArrCityCode = between(place, u"(", u")");
        flight.ArrCityName = between(place, u"<BR>", u"<BR>", place.indexOf(u')'));
        flight.MealService = cleanedAfter(place.mid(place.indexOf(QLatin1String("Meal:"))), QStringLiteral("Meal:"));
        // When the label is missing, the line before has stored the beginning of the place line,
        // so the meal is emptied again.
        if (!place.contains(QLatin1String("Meal:")))
            flight.MealService.clear();
        const qsizetype equipment = place.indexOf(QLatin1String("Equipment:"));
        // Searching from the label on passes over the earlier brackets that hold the arrival code.
        if (equipment >= 0)
            flight.AircraftType = between(place, u"(", u")", equipment);
        if (place.contains(QLatin1String("Duration:")))
            flight.FlightLength = flightLength(cleanedAfter(place, QStringLiteral("Duration:")));
        bool ok = false;
        const int miles = between(place, u"Approximate Distance:", u"MILES").toInt(&ok);
        if (ok)
            flight.SegMiles = miles;
        QString seats;
        const qsizetype seatLabel = place.indexOf(QLatin1String("Seat(s):"));
        if (seatLabel >= 0)
            seats = between(place, u">", u"</A>", seatLabel);
        QString cabins = place.contains(QLatin1String("Cabin:")) ? cleanedAfter(place, QStringLiteral("Cabin:")) : QString();
        // Cuts the first item off a comma list. The last item stays in the list, so "12A, 12B"
        // serves two travelers in turn, while a single cabin is given to every traveler. Seats and
        // cabins match the travelers by position.
        const auto nextOf = [](QString &list) {
            const qsizetype comma = list.indexOf(u',');
            const QString item = (comma < 0 ? list : list.left(comma)).trimmed();
            if (comma >= 0)
                list.remove(0, comma + 1);
            return item;
        };
        for (const TPnrPassenger &passenger : m_rescard.Passengers) {
            TPnrARProvPassenger &traveler = flight.ARPassengers.add();
            traveler.LName = passenger.LastName;
            traveler.FName = passenger.FirstName;
            traveler.SeatNo = nextOf(seats);
            traveler.ClassOfService = nextOf(cabins);
        }
    }

    // Splits the totals evenly. The division drops the remainder: 10000 for 3 travelers gives 3333
    // each. Without travelers the loop does not run, so nothing is divided by zero.
    void addPassengerAmounts(TPnrReservation &r) const
    {
        const qsizetype travelers = m_rescard.Passengers.count();
        for (qsizetype i = 0; i < travelers; ++i) {
            TPnrResPassengerAmount &amount = r.ResPassengerAmounts.add();
            amount.Base = r.TotalBase / travelers;
            amount.Tax = r.TotalTax / travelers;
        }
    }

    /// One segment per flight; the reservation runs from the first flight's dates, widened by the others.
    static void setDates(TPnrReservation &r)
    {
        for (qsizetype i = 0; i < r.Providers.count(); ++i) {
            TPnrProvider &p = r.Providers.at(i);
            TidewireFuncs::AddProviderSegment(p);
            if (i == 0) {
                r.StartDate = p.StartDate;
                r.EndDate = p.EndDate;
                continue;
            }
            // Dates that are not valid are passed over, and a valid one replaces a reservation
            // date that is still invalid.
            if (p.StartDate.isValid() && (!r.StartDate.isValid() || p.StartDate < r.StartDate))
                r.StartDate = p.StartDate;
            if (p.EndDate.isValid() && (!r.EndDate.isValid() || p.EndDate > r.EndDate))
                r.EndDate = p.EndDate;
        }
    }
};

} // namespace

namespace TidewireFuncs {

bool ReadSouthwestPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor, qint64 ProviderNo)
{
    if (Page.isEmpty() || Page.size() > SupplierXmlNode::MaxDocumentSize)
        return false;
    // The reader lives only for this call, so its reference to Rescard stays valid. The size check
    // above runs before the page is split, and a page refused there leaves Rescard unchanged.
    return SouthwestPage(Rescard, Page, MatchVendor, ProviderNo).read();
}

bool ReadNorthwestPage(TPnrRescard &Rescard, const QString &Page, bool MatchVendor, qint64 ProviderNo)
{
    if (Page.isEmpty() || Page.size() > SupplierXmlNode::MaxDocumentSize)
        return false;
    return NorthwestPage(Rescard, Page, MatchVendor, ProviderNo).read();
}

} // namespace TidewireFuncs
