// The import steps of an Amadeus PNR: passengers, ticketing carriers, stored fares,
// commission, air, hotel, car and train segments, seats and ticket amounts.

#include "features/pnrimport/client/gdsimporters.h"

#include "features/pnrimport/client/amadeusfares.h"

#include "data/textroutines.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tstoredfare.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <array>

using PNRImportFuncs::Columns;
using PNRImportFuncs::DecimalRounding;

namespace {

// Looks the text up in the "GdsImporters" translation context; Qt returns the text itself when
// there is no translation.
QString amadeusText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

// These names are handed to the host as collection keys and are also compared in
// IncompleteElementText, so a new collection needs an entry in that table to get a readable
// caption.
const QString NameElements = QStringLiteral("NameElements");
const QString FareAutoTktElements = QStringLiteral("FareAutoTktElements");
const QString FareCommissionElements = QStringLiteral("FareCommissionElements");
const QString AirSegments = QStringLiteral("AirSegments");
const QString SSRSeatElements = QStringLiteral("SSRSeatElements");
const QString HotelSegments = QStringLiteral("HotelSegments");
const QString CarSegments = QStringLiteral("CarSegments");
const QString TrainSegments = QStringLiteral("TrainSegments");

// Raises the same exception type as a missing property, so guarded and guardedAs handle an absent
// value and an unreadable one alike.
[[noreturn]] void unreadable(const QString &text)
{
    throw AmadeusPropertyError(QStringLiteral("Not a value: ") + text);
}

/// The number of `count` digits of `text` from `at`; -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype at, int count)
{
    // This check lets asDate and asTime ask for digits before they have tested the length: for
    // "2024-03" the day at position 8 gives -1 instead of a read past the end.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

/// A date property: yyyy-MM-dd (a time part after it is ignored); "0" or empty is no date.
QDate asDate(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty() || t == u"0")
        return {};
    const int year = digitsAt(t, 0, 4);
    const int month = digitsAt(t, 5, 2);
    const int day = digitsAt(t, 8, 2);
    // "2024-03-05" and "2024-03-05T10:00" both pass, while "2024-03-051" fails because a digit
    // follows the day. The length is tested first, which keeps the indexing in range.
    const bool separated = t.size() >= 10 && t[4] == u'-' && t[7] == u'-' && (t.size() == 10 || !t[10].isDigit());
    if (!separated || year < 1 || !QDate::isValid(year, month, day))
        unreadable(text);
    return QDate(year, month, day);
}

/// A time property: HH:mm or HH:mm:ss; "0" or empty is no time.
QTime asTime(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty() || t == u"0")
        return {};
    const int hours = digitsAt(t, 0, 2);
    const int minutes = digitsAt(t, 3, 2);
    // The length decides whether seconds are expected: "14:30" takes 0 and "14:30:15" takes 15.
    // Other lengths give -1, which QTime::isValid refuses, so "9:30" is unreadable.
    const int seconds = t.size() == 8 && t[5] == u':' ? digitsAt(t, 6, 2) : (t.size() == 5 ? 0 : -1);
    if (t.size() < 5 || t[2] != u':' || !QTime::isValid(hours, minutes, seconds))
        unreadable(text);
    return QTime(hours, minutes, seconds);
}

int asInteger(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        unreadable(text);
    return value;
}

// Amounts are held as whole hundredths, so "125.50" becomes 12550. Unlike HundredthsOrZero, which
// the fare texts use, this throws on unreadable text.
qint64 asHundredths(const QString &text, DecimalRounding rounding)
{
    qint64 value = 0;
    if (!PNRImportFuncs::DecimalToScaled(text, rounding, value))
        unreadable(text);
    return value;
}

/// Contains, where an empty needle occurs nowhere.
bool occursIn(const QString &needle, const QString &text)
{
    return !needle.isEmpty() && text.contains(needle);
}

// Without defaults the answer is "N".
QString newResCardDefault(const TNewRescardDefaults *defaults)
{
    return defaults && defaults->DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
}

/// The date range of the segments of one reservation.
struct DateRange
{
    QDate start;
    QDate end;
    // Widens the range to cover the segment: 5 to 6 March and then 10 to 11 March gives 5 to 11
    // March. Missing dates are passed over, so one undated segment does not erase what is known.
    void take(const TPnrProvider &p)
    {
        if (p.StartDate.isValid() && (!start.isValid() || start > p.StartDate))
            start = p.StartDate;
        if (p.EndDate.isValid() && (!end.isValid() || end < p.EndDate))
            end = p.EndDate;
    }
    void applyTo(TPnrReservation &r) const
    {
        r.StartDate = start;
        r.EndDate = end;
    }
};

/// `text` with the decimal digits of `n` (0 or more) appended.
QString &appendSeatMarkerNumber(QString &text, int n)
{
    // The digits are collected from the lowest up and then appended in reverse: 12 is stored as
    // '2', '1' and comes out as "12". The count == 0 test makes 0 yield one digit.
    char16_t digits[12];
    int count = 0;
    for (unsigned rest = unsigned(std::max(n, 0)); count == 0 || rest > 0; rest /= 10)
        digits[count++] = char16_t(u'0' + rest % 10);
    while (count > 0)
        text.append(QChar(digits[--count]));
    return text;
}

// An unknown date on either side gives 0, and an end before the start gives a negative number.
int daysBetween(const QDate &from, const QDate &to)
{
    return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

} // namespace

// --- reading elements -----------------------------------------------------------------------------------

QString TAmadeusPNRImport::IncompleteElementText(const QString &collection, int index, const QString &name)
{
    // QT_TRANSLATE_NOOP just marks the captions for translation; the lookup happens when the
    // message is built, so the static table does not freeze one language.
    static const std::array<std::pair<const QString *, const char *>, 8> kinds{{
        {&NameElements, QT_TRANSLATE_NOOP("GdsImporters", "name element")},
        {&FareAutoTktElements, QT_TRANSLATE_NOOP("GdsImporters", "ticket element")},
        {&FareCommissionElements, QT_TRANSLATE_NOOP("GdsImporters", "commission element")},
        {&AirSegments, QT_TRANSLATE_NOOP("GdsImporters", "air segment")},
        {&SSRSeatElements, QT_TRANSLATE_NOOP("GdsImporters", "seat element")},
        {&HotelSegments, QT_TRANSLATE_NOOP("GdsImporters", "hotel segment")},
        {&CarSegments, QT_TRANSLATE_NOOP("GdsImporters", "car segment")},
        {&TrainSegments, QT_TRANSLATE_NOOP("GdsImporters", "train segment")},
    }};
    // A collection missing from the table is shown under its own name.
    QString kind = collection;
    for (const auto &[listed, caption] : kinds)
        if (*listed == collection)
            kind = amadeusText(caption);
    // The line text keeps the zero-based index, while the sentence counts from 1: index 0 of
    // AirSegments without BoardPoint reads "air segment 1 has no BoardPoint (line
    // AirSegments[0].BoardPoint)".
    const QString line = collection + u'[' + QString::number(index) + QStringLiteral("].") + name;
    return amadeusText("The Amadeus PNR is incomplete: %1 %2 has no %3 (line %4). Nothing was imported.")
        .arg(kind)
        .arg(index + 1)
        .arg(name, line);
}

// Replaces the host's error with a message that names the element. Code that calls this directly
// lets the exception leave the import step, whereas guarded and guardedAs turn it into a log line.
QString TAmadeusPNRImport::property(const QString &collection, int index, const QString &name) const
{
    try {
        return m_host->Property(collection, index, name);
    } catch (const AmadeusPropertyError &) {
        throw AmadeusPropertyError(IncompleteElementText(collection, index, name));
    }
}

template <class Take>
bool TAmadeusPNRImport::guarded(const QString &collection, const QString &kind, int index, const QString &name,
                                const Take &take) const
{
    // The try covers both the read and the conversion inside take. When either throws, the import
    // goes on and the target keeps its earlier value, so callers set a default beforehand or test
    // the result.
    try {
        take(property(collection, index, name));
        return true;
    } catch (const AmadeusPropertyError &) {
        AddToLog(kind + u'.' + name + QStringLiteral(" Error"));
        return false;
    }
}

template <class Take>
bool TAmadeusPNRImport::guardedAs(const QString &collection, int index, const QString &name, const QString &failure,
                                  const Take &take) const
{
    // Works as guarded does, but the caller supplies the whole log text, for cases where it
    // differs from the property's name.
    try {
        take(property(collection, index, name));
        return true;
    } catch (const AmadeusPropertyError &) {
        AddToLog(failure);
        return false;
    }
}

// Codes are matched exactly, and unlisted ones, the empty code included, count as "Quoted".
// newReservation relies on this when it passes an empty code for the starting status.
QString TAmadeusPNRImport::StatusCodeToStatus(const QString &code)
{
    static const std::array<std::pair<QStringList, const char *>, 4> groups{{
        {{"AF", "GF", "GK", "GN", "HK", "IK", "NS", "HN", "IG", "KK", "KL", "NO", "OX",
          "PK", "RR", "SB", "SC", "SS", "TK", "TN", "GO", "YG", "BK", "YK", "DS"},
         "Confirmed"},
        {{"HX", "WK", "WL", "WN", "XI", "XK"}, "Cancelled"},
        {{"UC", "UN", "IN", "LL", "NN"}, "Quoted"},
        {{"BL", "GL", "HL", "DL", "PN", "TL", "US", "UU"}, "Waitlist"},
    }};
    for (const auto &[codes, text] : groups)
        if (codes.contains(code))
            return amadeusText(text);
    return amadeusText("Quoted");
}

QTime TAmadeusPNRImport::ParseAmadeusTime(const QString &text)
{
    QString s = text;
    // The colon goes first so that both spellings meet: "02:30PM" becomes "0230" with 12 added and
    // gives 14:30.
    const qsizetype colon = s.indexOf(u':');
    if (colon >= 0)
        s.remove(colon, 1);
    int add = 0;
    const qsizetype pm = s.indexOf(QStringLiteral("PM"));
    if (pm >= 0) {
        s.remove(pm, 2);
        add = 12;
    } else if (const qsizetype am = s.indexOf(QStringLiteral("AM")); am >= 0) {
        s.remove(am, 2);
    }
    bool ok = false;
    const int hours = s.left(2).toInt(&ok) + add;
    if (!ok)
        return {};
    int minutes = 0;
    // Minutes are read when four characters remain; "9AM" is left as "9" and means 9:00.
    if (s.size() == 4) {
        minutes = s.mid(2, 2).toInt(&ok);
        if (!ok)
            return {};
    }
    // An out-of-range result gives an invalid QTime, not an exception, so guarded writes no log
    // line for it.
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return {};
    return QTime(hours, minutes);
}

// --- the steps in their order ----------------------------------------------------------------------------

bool TAmadeusPNRImport::RunImportSteps()
{
    // Taken once, so all reservations of one import carry the same date even when it runs past
    // midnight.
    m_today = QDate::currentDate();
    VI = std::make_unique<TVendorInfo>();
    struct Free
    {
        // Drops VI when the method is left, by an exception as well as by a return. VI thus exists
        // during these steps alone, and lookUpVendor, which dereferences it, must not be called
        // outside them.
        std::unique_ptr<TVendorInfo> &vi;
        ~Free() { vi.reset(); }
    } free{VI};
    // The order matters. ImportTicketingCarriers counts TicketNo, which bounds the stored-fare
    // displays, and fills TCList; the air segments then use both TCList and the stored fares to
    // choose a vendor.
    ImportPassengers();
    ImportTicketingCarriers();
    AmadeusStoredFareDisplays(*this).ImportStoredFares();
    ImportCommission();
    // The chain stops at the first step that returns false, so the later kinds of segment are then
    // not read.
    return ImportAirSegments() && ImportHotelSegments() && ImportCarSegments() && ImportTrainSegments();
}

// Appends the reservation before its details are known. The returned reference stays good because
// the list takes over the pointer and the object itself does not move.
TPnrReservation &TAmadeusPNRImport::newReservation(int resType)
{
    auto added = std::make_unique<TPnrReservation>();
    TPnrReservation &r = *added;
    r.ResType = resType;
    r.InvoiceOutsideKSP = newResCardDefault(NewRescardDefaults);
    r.ResDate = m_today;
    r.RecordLocator = Rescard->RecordLocator;
    r.SourceOfBooking = QStringLiteral("Amadeus");
    r.ChargedAs = QStringLiteral("0");
    r.IssuedThroughARC = QStringLiteral("N");
    r.Status = StatusCodeToStatus(QString());
    Rescard->Reservations.append(std::move(added));
    return r;
}

// VI carries the search data in and the vendor found out, so callers fill it before this call. On
// failure the reservation keeps the vendor fields it had.
bool TAmadeusPNRImport::lookUpVendor(TPnrReservation &r)
{
    if (!FindPNRVendor(*VI, true, false))
        return false;
    r.VendorNo = VI->VendorNo;
    r.VendorName = VI->VendorName;
    r.VendorCode = VI->VendorID;
    return true;
}

void TAmadeusPNRImport::ImportPassengers()
{
    AddToLog(amadeusText("Importing Passengers..."));
    const int count = m_host->ElementCount(NameElements);
    for (int k = 0; k < count; ++k) {
        auto added = std::make_unique<TPnrPassenger>();
        TPnrPassenger &p = *added;
        // Numbered from 1 in PNR order. appendPassengerAmount uses this order to pair an amount
        // with its passenger by position.
        p.AbsNameNo = k + 1;
        p.LNameNo = 0;
        p.FNameNo = 0;
        const QString kind = QStringLiteral("NameElement");
        guarded(NameElements, kind, k, QStringLiteral("LastName"),
                [&](const QString &v) { p.LastName = ProperCaseName(v); });
        // The title is removed before the case is changed, and AssignStoredFares later looks for
        // the remaining first name in the fare's passenger text.
        guarded(NameElements, kind, k, QStringLiteral("Initial"),
                [&](const QString &v) { p.FirstName = ProperCaseName(PNRImportFuncs::RemoveTrailingTitle(v)); });
        p.Name = p.LastName + u'/' + p.FirstName;
        p.PassType = QStringLiteral("Adult");
        // Without the dmRes module there is nothing to search, and -1 stands for no number.
        p.PassNo = dmRes ? FindResPassengerNo(p.FirstName, p.LastName) : -1;
        Rescard->Passengers.append(std::move(added));
    }
}

void TAmadeusPNRImport::ImportTicketingCarriers()
{
    AddToLog(amadeusText("Importing Ticketing Carrier..."));
    TicketNo = m_host->ElementCount(FareAutoTktElements);
    for (int i = 0; i < TicketNo; ++i) {
        // Read without guarding, so a ticket element that lacks this property ends the step with
        // an exception.
        const QString carrier = property(FareAutoTktElements, i, QStringLiteral("ElectronicTicketingCarrier"));
        // A carrier is left out when a listed entry already contains it, so repeated tickets of
        // one airline add a single entry.
        const auto holds = [&carrier](const QString &listed) { return listed.contains(carrier); };
        if (!carrier.isEmpty() && std::none_of(TCList.cbegin(), TCList.cend(), holds))
            TCList.append(carrier);
    }
    AddToLog(amadeusText("No of Tickets: ") + QString::number(TicketNo));
}

void TAmadeusPNRImport::ImportCommission()
{
    AddToLog(amadeusText("Importing Commission Rate..."));
    // Here -1 means that no commission was given. It differs from 0, because assignStoredFare
    // falls back to the reservation's own percentage for a rate of -1 alone.
    CommissionRate = -1;
    CommFlatAmt = -1;
    const int count = m_host->ElementCount(FareCommissionElements);
    for (int i = 0; i < count; ++i) {
        try {
            const bool flat = !property(FareCommissionElements, i, QStringLiteral("Flatamount")).isEmpty();
            const qint64 value = asHundredths(property(FareCommissionElements, i, QStringLiteral("Percent")),
                                              DecimalRounding::Truncate);
            if (flat)
                CommFlatAmt = value;
            else
                CommissionRate = int(std::clamp<qint64>(value, -1000000, 1000000));
        } catch (const AmadeusPropertyError &) {
            // An element that cannot be read sets both values to 0, which assignStoredFare takes
            // as a rate of 0 instead of the vendor's percentage. A later readable element can
            // still replace one of them.
            CommissionRate = 0;
            CommFlatAmt = 0;
        }
    }
}

// Groups the segments by vendor: each one is added as a provider to an existing reservation whose
// vendor code fits, or opens a new one. Ticket amounts and seats follow at the end because they
// look up the reservations and providers built here.
bool TAmadeusPNRImport::ImportAirSegments()
{
    AddToLog(amadeusText("Importing Air Segments..."));
    const QString kind = QStringLiteral("AirSegment");
    TPnrReservation *current = nullptr;
    DateRange range;
    bool result = true;
    QString carrier;
    const int count = m_host->ElementCount(AirSegments);
    for (int i = 0; i < count; ++i) {
        const auto read = [&](const QString &name, const auto &take) {
            return guarded(AirSegments, kind, i, name, take);
        };
        read(QStringLiteral("Airline"), [&](const QString &v) { carrier = v; });

        QString code;
        // First choice is a ticketing carrier whose code occurs in the segment's own airline.
        for (const QString &e : std::as_const(TCList))
            if (occursIn(e, carrier)) {
                code = e;
                if (Logging())
                    AddToLog(amadeusText("Found Ticketing Airline. ") + e + amadeusText(". AC: ") + carrier);
                break;
            }
        if (code.isEmpty()) {
            // Second choice goes by the stored fares. With LH as ticketing carrier, a UA segment
            // from FRA to JFK and a fare with "FRAJFK" and "LH,UA", the code becomes LH, so the
            // segment joins the LH reservation.
            const QString pair = property(AirSegments, i, QStringLiteral("BoardPoint"))
                + property(AirSegments, i, QStringLiteral("OffPoint"));
            QString kept;
            if (StoredFare)
                for (const TAmadeusStoredFare &f : StoredFare->StoredFares)
                    if (occursIn(pair, f.Itinerary)) {
                        if (occursIn(carrier, f.Airlines))
                            kept = f.Airlines;
                        // The first fare with the city pair settles the matter, even when its
                        // airlines do not include the carrier.
                        break;
                    }
            for (const QString &e : std::as_const(TCList))
                if (occursIn(e, kept)) {
                    code = e;
                    if (Logging())
                        AddToLog(amadeusText("Found Ticketing Airline. ") + e + amadeusText(". AC: ") + kept);
                    break;
                }
            // Last choice is the segment's own airline.
            if (code.isEmpty())
                code = carrier;
        }

        TPnrReservation *found = nullptr;
        // Lets an outbound and a return flight of one vendor share a reservation even when another
        // vendor's segments lie between them. Reservations without a vendor code are passed over,
        // because occursIn refuses an empty needle.
        for (TPnrReservation &r : Rescard->Reservations)
            if (occursIn(r.VendorCode, code)) {
                found = &r;
                break;
            }
        if (found) {
            current = found;
        } else {
            if (current)
                range.applyTo(*current);
            TPnrReservation &r = newReservation(0);
            read(QStringLiteral("StatusCode"), [&](const QString &v) { r.Status = StatusCodeToStatus(v); });
            r.TotalBase = r.TotalTax = r.TotalCommission = 0;
            current = &r;
            // VI is one record used again for each new reservation, so it is initialised before
            // the code is set. The 0 is the same type number that was given to newReservation.
            PNRImportFuncs::InitVendorInfo(*VI, 0, GetGlobalCommRate());
            VI->VendorID = code;
            result = lookUpVendor(r);
            // Kept as the fallback rate that assignStoredFare uses when the PNR states no
            // commission.
            r.TotalCommPercent = VI->VendorComm;
            range = {};
        }

        auto added = std::make_unique<TPnrProvider>();
        TPnrProvider &p = *added;
        p.ProviderType = 0;
        read(QStringLiteral("DepartureDate"), [&](const QString &v) { p.StartDate = asDate(v); });
        read(QStringLiteral("ArrivalDate"), [&](const QString &v) { p.EndDate = asDate(v); });
        // DayChange is consulted when no arrival date was read: a departure on 5 March with a
        // change of 1 arrives on 6 March. Without a departure date the end stays unset.
        if (!p.EndDate.isValid())
            read(QStringLiteral("DayChange"), [&](const QString &v) {
                const int days = asInteger(v);
                if (p.StartDate.isValid())
                    p.EndDate = p.StartDate.addDays(days);
            });
        // A copy of the totals as they stand now; assignStoredFare later raises the reservation's
        // totals and leaves the providers alone.
        p.Base = current->TotalBase;
        p.Tax = current->TotalTax;
        p.Commission = current->TotalCommission;
        p.CommPercent = 0;
        read(QStringLiteral("DepartureTime"), [&](const QString &v) { p.StartTime = asTime(v); });
        read(QStringLiteral("ArrivalTime"), [&](const QString &v) { p.EndTime = asTime(v); });
        read(QStringLiteral("Airline"), [&](const QString &v) {
            p.ServiceProviderCode = v;
            // VI still holds the vendor of the reservation opened last, which spares a name lookup
            // when the airline is the same.
            p.ServiceProviderName = v == VI->VendorID ? VI->VendorName : LookUpAirlineName(v).trimmed();
        });
        read(QStringLiteral("Text"), [&](const QString &v) { p.AgentRemarks = v; });
        read(QStringLiteral("FlightNo"), [&](const QString &v) { p.FlightNo = v; });
        read(QStringLiteral("BoardPoint"), [&](const QString &v) {
            p.DepCityCode = v;
            p.DepCityName = LookUpCityNameByCityCode(v).trimmed();
        });
        read(QStringLiteral("OffPoint"), [&](const QString &v) {
            p.ArrCityCode = v;
            p.ArrCityName = LookUpCityNameByCityCode(v).trimmed();
        });
        read(QStringLiteral("Equipment"), [&](const QString &v) { p.AircraftType = v; });
        read(QStringLiteral("MealSvc"), [&](const QString &v) { p.MealService = v; });
        read(QStringLiteral("CheckinTime"), [&](const QString &v) { p.CheckInTime = asTime(v); });
        read(QStringLiteral("AirportBoardZone"), [&](const QString &v) { p.CheckInTerminal = v; });
        read(QStringLiteral("AirlineReference"), [&](const QString &v) { p.AirLocator = v; });
        read(QStringLiteral("NbrOfStops"), [&](const QString &v) {
            const int stops = asInteger(v);
            // A count outside 1 to 9998 leaves the field at its initial value.
            if (stops > 0 && stops < 9999)
                p.NoOfStops = stops;
        });
        // The class is taken from a fixed column of the segment's text. This second read of Text
        // is not guarded, so a segment without it ends the step with an exception, although the
        // read above merely logs.
        p.ClassOfService = PNRImportFuncs::ClassOfServiceText(Columns(property(AirSegments, i, QStringLiteral("Text")), 11, 1));
        range.take(p);
        PNRImportFuncs::AddProviderSegment(p);
        current->Providers.append(std::move(added));
    }
    // A reservation gets its dates when the next one is opened, so the last one has to be closed
    // here.
    if (current)
        range.applyTo(*current);
    // Runs before RunImportSteps goes on to the hotels, whose reservations would otherwise raise
    // the count that ImportTicketAmounts tests for a single vendor.
    ImportTicketAmounts();
    ImportSeats();
    return result;
}

TPnrResPassengerAmount &TAmadeusPNRImport::appendPassengerAmount(TPnrReservation &r) const
{
    auto added = std::make_unique<TPnrResPassengerAmount>();
    TPnrResPassengerAmount &a = *added;
    // The next number follows from how many amounts the reservation already has, so the first call
    // stands for passenger 1. An amount beyond the passenger list is still added, but without a
    // name.
    a.AbsNameNo = int(r.ResPassengerAmounts.count()) + 1;
    a.LNameNo = -1;
    a.FNameNo = -1;
    if (Rescard->Passengers.count() >= a.AbsNameNo) {
        const TPnrPassenger &p = Rescard->Passengers.at(a.AbsNameNo - 1);
        a.LName = p.LastName;
        a.FName = p.FirstName;
    }
    return r.ResPassengerAmounts.append(std::move(added));
}

void TAmadeusPNRImport::ImportTicketAmounts()
{
    AddToLog(amadeusText("Importing Traveler Ticket/Amounts..."));
    const int count = m_host->ElementCount(FareAutoTktElements);
    for (int i = 0; i < count; ++i) {
        // Ticket elements of other passenger types are passed over and take up no passenger
        // position.
        if (property(FareAutoTktElements, i, QStringLiteral("PassengerType")) != u"PAX")
            continue;
        QString s = property(FareAutoTktElements, i, QStringLiteral("Text"));
        if (Logging())
            AddToLog(amadeusText("FareAutoTktElement.Text: ") + u'"' + s + u'"');
        // Drops the text through the first slash and two more characters: "PAX
        // 220-1234567890/ETLH/USD450.00/05MAR24" becomes "LH/USD450.00/05MAR24", whose first part
        // is the vendor code.
        s.remove(0, s.indexOf(u'/') + 1 + 2);
        const QString vendorCode = s.section(u'/', 0, 0);
        if (Logging())
            AddToLog(amadeusText("VendorCode: ") + vendorCode);

        TPnrReservation *r = nullptr;
        // With a single reservation the ticket goes there whatever its vendor code says. Otherwise
        // the code must match exactly, and a ticket without a match is left out.
        if (Rescard->Reservations.count() == 1) {
            r = &Rescard->Reservations.at(0);
            if (Logging())
                AddToLog(amadeusText("Assign to 1 Air Vendor."));
        } else {
            for (TPnrReservation &candidate : Rescard->Reservations)
                if (candidate.VendorCode == vendorCode) {
                    r = &candidate;
                    if (Logging())
                        AddToLog(amadeusText("Vendor Found!"));
                    break;
                }
        }
        if (!r)
            continue;
        r->IssuedThroughARC = QStringLiteral("Y");
        r->ValidAL = r->VendorCode;
        TPnrResPassengerAmount &a = appendPassengerAmount(*r);

        const qsizetype slash = s.indexOf(u'/');
        // Skips the slash and a three-letter currency: "LH/USD450.00/05MAR24" leaves
        // "450.00/05MAR24", so the amount text is "450.00" and the base 45000 hundredths.
        s = slash >= 0 ? s.mid(slash + 1 + 3) : QString();
        const QString amountText = s.section(u'/', 0, 0);
        if (Logging())
            AddToLog(amadeusText("Amount: ") + amountText);
        a.Base = PNRImportFuncs::HundredthsOrZero(amountText, DecimalRounding::Truncate);
        // A zero covers both a real zero and unreadable text. The Amount property then serves
        // instead, rounded to whole units and scaled back up, so "450.60" gives 451 and 45100.
        if (a.Base == 0) {
            try {
                qint64 units = 0;
                if (PNRImportFuncs::DecimalToScaled(property(FareAutoTktElements, i, QStringLiteral("Amount")),
                                                    DecimalRounding::HalfAwayFromZero, units, 0))
                    a.Base = units * 100;
            } catch (const AmadeusPropertyError &) {
                a.Base = 0;
            }
        }
        const QString kind = QStringLiteral("FareAutoTktElement");
        // Must be read before ConjunctedTicketNo, whose handler builds the end number from this
        // one.
        guarded(FareAutoTktElements, kind, i, QStringLiteral("TicketNo"), [&](const QString &v) { a.TicketNo = v; });
        guarded(FareAutoTktElements, kind, i, QStringLiteral("ConjunctedTicketNo"), [&](const QString &v) {
            const int d = int(v.size());
            // The end number is worked out just for a ten-digit ticket number and an ending of one
            // to nine characters.
            if (v.isEmpty() || a.TicketNo.size() != 10 || d > 9)
                return;
            bool ok = false;
            const qint64 ticket = a.TicketNo.toLongLong(&ok);
            if (!ok)
                unreadable(a.TicketNo);
            // The ending replaces the last digits of the ticket number: 1234567890 with "91" gives
            // 1234567891.
            qint64 end = (a.TicketNo.left(10 - d) + v).toLongLong(&ok);
            if (!ok)
                unreadable(v);
            // An ending below the start means that the range crossed a round number. For
            // 1234567899 with "01" the joined value 1234567801 is too low, so 100 is added and the
            // result is 1234567901.
            if (ticket > end && d >= 1 && d <= 3)
                end += std::array<qint64, 3>{10, 100, 1000}[d - 1];
            // Going through a number loses leading zeros, which the padding to ten digits
            // restores.
            a.EndTicketNo = ZeroPad(QString::number(end), 10);
        });
    }
}

void TAmadeusPNRImport::ImportSeats()
{
    AddToLog(amadeusText("Importing Seats..."));
    const int count = m_host->ElementCount(SSRSeatElements);
    for (int i = 0; i < count; ++i) {
        const QString pair = property(SSRSeatElements, i, QStringLiteral("AirportPair"));
        if (Logging())
            AddToLog(amadeusText("City Pair: ") + pair);
        // The pair must be exactly the departure code followed by the arrival code, for example
        // "FRAJFK". The size test comes first and keeps sliced within the text.
        const auto isPair = [&pair](const TPnrProvider &p) {
            return pair.size() == p.DepCityCode.size() + p.ArrCityCode.size() && pair.startsWith(p.DepCityCode)
                && QStringView(pair).sliced(p.DepCityCode.size()) == p.ArrCityCode;
        };
        TPnrProvider *provider = nullptr;
        // The first segment with this pair takes the seats; a pair that matches none is passed
        // over.
        for (TPnrReservation &r : Rescard->Reservations) {
            for (TPnrProvider &p : r.Providers)
                if (isPair(p)) {
                    provider = &p;
                    break;
                }
            if (provider)
                break;
        }
        if (!provider)
            continue;
        if (Logging())
            AddToLog(amadeusText("City Pair Found!"));
        const auto addSeat = [provider](const QString &seat) {
            auto passenger = std::make_unique<TPnrARProvPassenger>();
            passenger->SeatNo = seat;
            provider->ARPassengers.append(std::move(passenger));
        };
        const QString type = property(SSRSeatElements, i, QStringLiteral("RequestType"));
        // For the three types named here the seats stand in Text; for others SeatData holds them,
        // parted by blanks.
        if (type != u"SEAT" && type != u"RQST" && type != u"NSST") {
            const QString seats = property(SSRSeatElements, i, QStringLiteral("SeatData")).trimmed();
            if (Logging())
                AddToLog(amadeusText("Seat No from SeatData: ") + seats);
            for (const QString &seat : seats.split(u' '))
                addSeat(seat);
            continue;
        }
        const QString text = property(SSRSeatElements, i, QStringLiteral("Text"));
        // Starts after the first slash, or at the beginning when there is none. The view points
        // into text, so text has to outlive the loop below.
        QStringView t = QStringView(text).sliced(text.indexOf(u'/') + 1);
        // ",P<c>/" ends the seat of traveler c: the seat is the text up to its first "N".
        QString marker = QStringLiteral(",P");
        // Takes travelers in rising order and stops at the first number that is missing. In
        // "12AN,P1/12BN,P2/" traveler 1 gets "12A", the rest becomes "12BN,P2/", and traveler 2
        // gets "12B".
        for (int c = 1;; ++c) {
            // Cuts the marker back to ",P" so that the next number does not follow the old one.
            marker.resize(2);
            appendSeatMarkerNumber(marker, c).append(u'/');
            if (!t.contains(marker))
                break;
            const qsizetype n = t.indexOf(u'N');
            const QString seat = (n < 0 ? t : t.first(n)).toString();
            // Searches without the comma, hence the length is one less than the marker's.
            t = t.sliced(t.indexOf(QStringView(marker).sliced(1)) + marker.size() - 1);
            addSeat(seat);
            if (Logging())
                AddToLog(amadeusText("Seat No from Text: ") + seat);
        }
    }
}

// Each hotel segment becomes a reservation of its own with a single provider, so the reservation's
// dates and duration come straight from that provider.
bool TAmadeusPNRImport::ImportHotelSegments()
{
    AddToLog(amadeusText("Importing Hotel Segments..."));
    const QString kind = QStringLiteral("HotelSegment");
    bool result = true;
    const int count = m_host->ElementCount(HotelSegments);
    for (int i = 0; i < count; ++i) {
        const auto read = [&](const QString &name, const auto &take) {
            return guarded(HotelSegments, kind, i, name, take);
        };
        TPnrReservation &r = newReservation(1);
        read(QStringLiteral("ConfirmationNo"), [&](const QString &v) { r.ConfirmationNumber = v; });
        read(QStringLiteral("StatusCode"), [&](const QString &v) { r.Status = StatusCodeToStatus(v); });
        // A rate that is missing or unreadable is logged and counts as 0.
        if (!read(QStringLiteral("Rate"), [&](const QString &v) { r.TotalBase = asHundredths(v, DecimalRounding::HalfAwayFromZero); }))
            r.TotalBase = 0;
        r.TotalTax = 0;
        read(QStringLiteral("NbrOfRooms"), [&](const QString &v) { r.NoOfUnits = asInteger(v); });

        PNRImportFuncs::InitVendorInfo(*VI, 1, GetGlobalCommRate());
        // Read apart from VI because it is used twice: as the chain code and as the front part of
        // the vendor's code, which is completed before the vendor is looked up.
        QString chain;
        read(QStringLiteral("ChainCode"), [&](const QString &v) { chain = v; });
        VI->ChainCode = chain;
        read(QStringLiteral("PropetyCode"), [&](const QString &v) { VI->VendorID = chain + v; });
        read(QStringLiteral("PropertyName"), [&](const QString &v) { VI->VendorName = v; });
        result = lookUpVendor(r);
        // Comes before the provider is filled, which copies the commission from the reservation.
        r.SetCommissionAmountAndRate(0, VI->VendorComm);

        auto added = std::make_unique<TPnrProvider>();
        TPnrProvider &p = *added;
        p.ProviderType = 1;
        read(QStringLiteral("CheckinDate"), [&](const QString &v) { p.StartDate = asDate(v); });
        read(QStringLiteral("CheckoutDate"), [&](const QString &v) { p.EndDate = asDate(v); });
        p.Base = r.TotalBase;
        p.Tax = r.TotalTax;
        p.Commission = r.TotalCommission;
        p.CommPercent = 0;
        read(QStringLiteral("PropertyName"), [&](const QString &v) { p.ServiceProviderName = StringFuncs::ProperCase(v); });
        if (NewRescardDefaults)
            PNRImportFuncs::ApplyVendorToProvider(*VI, p, *NewRescardDefaults);
        read(QStringLiteral("HotelMessage"), [&](const QString &v) { p.InvoiceRemarks = v; });
        PNRImportFuncs::AddProviderSegment(p);
        r.StartDate = p.StartDate;
        r.EndDate = p.EndDate;
        // A stay from 5 to 8 March gives 3; with either date unknown it is 0.
        r.Duration = daysBetween(p.StartDate, p.EndDate);
        r.Providers.append(std::move(added));
    }
    return result;
}

// Follows the same path as the hotels, with one reservation for each car segment, but reads its
// times as free text and derives the car's descriptions from its type code.
bool TAmadeusPNRImport::ImportCarSegments()
{
    AddToLog(amadeusText("Importing Car Segments..."));
    const QString kind = QStringLiteral("CarSegment");
    bool result = true;
    const int count = m_host->ElementCount(CarSegments);
    for (int i = 0; i < count; ++i) {
        const auto read = [&](const QString &name, const auto &take) {
            return guarded(CarSegments, kind, i, name, take);
        };
        TPnrReservation &r = newReservation(2);
        read(QStringLiteral("ConfirmationNo"), [&](const QString &v) { r.ConfirmationNumber = v; });
        read(QStringLiteral("StatusCode"), [&](const QString &v) { r.Status = StatusCodeToStatus(v); });
        try {
            // Unreadable text becomes 0 inside HundredthsOrZero, and a missing property becomes 0
            // in the handler; neither writes a log line, unlike the hotel rate.
            r.TotalBase = PNRImportFuncs::HundredthsOrZero(property(CarSegments, i, QStringLiteral("RateGuaranteeAmount")),
                                                           DecimalRounding::HalfAwayFromZero);
        } catch (const AmadeusPropertyError &) {
            r.TotalBase = 0;
        }
        r.TotalTax = 0;
        read(QStringLiteral("NbrOfCars"), [&](const QString &v) { r.NoOfUnits = asInteger(v); });

        PNRImportFuncs::InitVendorInfo(*VI, 2, GetGlobalCommRate());
        read(QStringLiteral("Company"), [&](const QString &v) { VI->VendorID = v; });
        result = lookUpVendor(r);
        r.SetCommissionAmountAndRate(0, VI->VendorComm);

        auto added = std::make_unique<TPnrProvider>();
        TPnrProvider &p = *added;
        p.ProviderType = 2;
        read(QStringLiteral("PickupDate"), [&](const QString &v) { p.StartDate = asDate(v); });
        read(QStringLiteral("DropoffDate"), [&](const QString &v) { p.EndDate = asDate(v); });
        p.Base = r.TotalBase;
        p.Tax = r.TotalTax;
        p.Commission = r.TotalCommission;
        p.CommPercent = 0;
        // Car times go through ParseAmadeusTime, which accepts AM and PM, instead of the stricter
        // asTime of the air and train segments.
        read(QStringLiteral("ArrivalInformation"), [&](const QString &v) { p.StartTime = ParseAmadeusTime(v); });
        read(QStringLiteral("ReturnTime"), [&](const QString &v) { p.EndTime = ParseAmadeusTime(v); });
        p.ServiceProviderName = VI->VendorName;
        if (NewRescardDefaults)
            PNRImportFuncs::ApplyVendorToProvider(*VI, p, *NewRescardDefaults);
        read(QStringLiteral("Text"), [&](const QString &v) { p.AgentRemarks = v; });
        read(QStringLiteral("Location"), [&](const QString &v) {
            p.DepCityCode = v;
            p.DepCityName = LookUpCityNameByCityCode(v).trimmed();
        });
        read(QStringLiteral("DropoffInformation"), [&](const QString &v) {
            p.ArrCityCode = v;
            p.ArrCityName = LookUpCityNameByCityCode(v).trimmed();
        });
        // Ensures an empty category when CarType cannot be read, since SetCarTypeTexts is then not
        // called.
        p.Category.clear();
        read(QStringLiteral("CarType"), [&](const QString &v) { PNRImportFuncs::SetCarTypeTexts(v, p); });
        PNRImportFuncs::AddProviderSegment(p);
        r.StartDate = p.StartDate;
        r.EndDate = p.EndDate;
        r.Providers.append(std::move(added));
    }
    return result;
}

// Gathers all train segments into one reservation, opened by the first of them. Its status, party
// size and vendor therefore come from that first segment, and its dates span them all.
bool TAmadeusPNRImport::ImportTrainSegments()
{
    AddToLog(amadeusText("Importing Train Segments..."));
    const QString kind = QStringLiteral("TrainSegment");
    bool result = true;
    TPnrReservation *r = nullptr;
    DateRange range;
    const int count = m_host->ElementCount(TrainSegments);
    for (int i = 0; i < count; ++i) {
        const auto read = [&](const QString &name, const auto &take) {
            return guarded(TrainSegments, kind, i, name, take);
        };
        if (!r) {
            r = &newReservation(6);
            read(QStringLiteral("StatusCode"), [&](const QString &v) { r->Status = StatusCodeToStatus(v); });
            read(QStringLiteral("NbrInParty"), [&](const QString &v) { r->NoOfPax = asInteger(v); });
            r->TotalBase = r->TotalTax = 0;
            PNRImportFuncs::InitVendorInfo(*VI, 6, GetGlobalCommRate());
            read(QStringLiteral("ServiceProvider"), [&](const QString &v) { VI->VendorID = v; });
            result = lookUpVendor(*r);
            r->SetCommissionAmountAndRate(0, VI->VendorComm);
            range = {};
        }
        auto added = std::make_unique<TPnrProvider>();
        TPnrProvider &p = *added;
        p.ProviderType = 6;
        read(QStringLiteral("DepartureDate"), [&](const QString &v) { p.StartDate = asDate(v); });
        // The end date is reckoned from DayChange, so the departure date has to be read first.
        // Without a departure date there is no end date either.
        read(QStringLiteral("DayChange"), [&](const QString &v) {
            const int days = asInteger(v);
            p.EndDate = p.StartDate.isValid() ? p.StartDate.addDays(days) : QDate();
        });
        p.Base = r->TotalBase;
        p.Tax = r->TotalTax;
        p.Commission = r->TotalCommission;
        p.CommPercent = 0;
        read(QStringLiteral("DepartureTime"), [&](const QString &v) { p.StartTime = asTime(v); });
        read(QStringLiteral("ArrivalTime"), [&](const QString &v) { p.EndTime = asTime(v); });
        read(QStringLiteral("ServiceProvider"), [&](const QString &v) { p.ServiceProviderCode = v; });
        // The vendor's name is used while the provider matches the vendor of the first segment;
        // otherwise the name is looked up from Airline. Both reads are unguarded, so a missing
        // ServiceProvider ends the step, and so does a missing Airline when it is needed.
        p.ServiceProviderName = property(TrainSegments, i, QStringLiteral("ServiceProvider")) == VI->VendorID
            ? VI->VendorName
            : LookUpAirlineName(property(TrainSegments, i, QStringLiteral("Airline"))).trimmed();
        read(QStringLiteral("Text"), [&](const QString &v) { p.AgentRemarks = v; });
        read(QStringLiteral("TrainNo"), [&](const QString &v) { p.FlightNo = v; });
        read(QStringLiteral("BoardCity"), [&](const QString &v) {
            p.DepCityCode = v;
            p.DepCityName = LookUpCityNameByCityCode(v).trimmed();
        });
        // The log text says OffPoint although the property read is OffPointCity, which is why
        // guardedAs is used.
        guardedAs(TrainSegments, i, QStringLiteral("OffPointCity"), QStringLiteral("TrainSegment.OffPoint Error"),
                  [&](const QString &v) {
                      p.ArrCityCode = v;
                      p.ArrCityName = LookUpCityNameByCityCode(v).trimmed();
                  });
        read(QStringLiteral("TransportModeType"), [&](const QString &v) { p.AircraftType = v; });
        p.NoOfStops = 0;
        range.take(p);
        PNRImportFuncs::AddProviderSegment(p);
        r->Providers.append(std::move(added));
    }
    // With no train segments no reservation was opened and there is nothing to date.
    if (r)
        range.applyTo(*r);
    return result;
}

// --- stored fares onto the passenger amounts -------------------------------------------------------------

void TAmadeusPNRImport::assignStoredFare(TPnrReservation &r, TPnrResPassengerAmount &a, const TAmadeusStoredFare &f,
                                         const QStringList &taxLists, const QString &gst) const
{
    // Replaces any base that ImportTicketAmounts took from the ticket text.
    a.Base = f.Fare;
    if (Logging())
        AddToLog(amadeusText("Passenger Found! Assigning Base Fare ") + QString::number(a.Base));
    a.Tax = a.ClientGST = a.Tax1 = a.Tax2 = a.Tax3 = a.Tax4 = 0;
    // Without global settings the country counts as the US, and no tax is then set apart as GST.
    const bool us = !GlobalSettings || GlobalSettings->DBCountryCode() == TCountryCodeType::Ver_US;
    const std::array<qint64 *, 4> buckets{&a.Tax1, &a.Tax2, &a.Tax3, &a.Tax4};
    for (const TaxRecord &t : f.TaxList) {
        // The comma is part of the search, so a code is found where a comma follows it: "YQ" is
        // found in "YQ,YR,", but "Y" is not.
        const QString listed = t.Code + u',';
        if (!us && !t.Code.isEmpty() && gst.contains(listed)) {
            // GST is kept out of Tax and of the four tax fields.
            a.ClientGST += t.Amount;
            continue;
        }
        a.Tax += t.Amount;
        // A code that no list holds falls into the first field. With "YQ," as the first list and
        // "GB," as the second, YQ 5000, GB 2000 and ZZ 300 give Tax1 5300, Tax2 2000 and Tax 7300.
        qsizetype bucket = 0;
        for (qsizetype k = 0; k < taxLists.size(); ++k)
            if (!t.Code.isEmpty() && taxLists[k].contains(listed)) {
                bucket = k;
                break;
            }
        *buckets[size_t(bucket)] += t.Amount;
    }
    // The totals are added to and not set, so assigning the same fares a second time would count
    // them twice.
    r.TotalBase += a.Base;
    r.TotalTax += a.Tax;
    r.TotalClientGST += a.ClientGST;
    r.TotalTax1 += a.Tax1;
    r.TotalTax2 += a.Tax2;
    r.TotalTax3 += a.Tax3;
    r.TotalTax4 += a.Tax4;
    // A flat amount of at least one hundredth wins. Otherwise the PNR's rate is used, or the
    // reservation's own percentage when that rate is -1.
    if (CommFlatAmt < 1) {
        const int rate = CommissionRate == -1 ? r.TotalCommPercent : CommissionRate;
        a.SetCommissionAmountAndRate(0, rate);
    } else {
        a.SetCommissionAmountAndRate(CommFlatAmt, 0);
    }
    // Needs the passenger's commission set just above, and hands the new sum over as an amount.
    r.SetCommissionAmountAndRate(r.TotalCommission + a.Comm, 0);
}

// Matches fares to air reservations by airline and to travelers by name, and lets assignStoredFare
// write the amounts. It needs the reservations, passengers, stored fares and commission values of
// RunImportSteps.
bool TAmadeusPNRImport::AssignStoredFares()
{
    if (!StoredFare || StoredFare->StoredFares.isEmpty())
        return false;
    QString tax1, tax2, tax3, tax4, gst;
    GetGlobalTaxCodes(tax1, tax2, tax3, tax4, gst);
    const QStringList taxLists{tax1, tax2, tax3, tax4};
    for (TPnrReservation &r : Rescard->Reservations) {
        // Type 0 marks the reservations made by ImportAirSegments.
        if (r.ResType != 0)
            continue;
        // Amounts from the ticket elements are kept and filled in; passengers are added just when
        // there are none yet, one amount for each traveler.
        if (r.ResPassengerAmounts.isEmpty()) {
            AddToLog(amadeusText("Adding Reservation Passengers"));
            for (qsizetype k = 0; k < Rescard->Passengers.count(); ++k)
                appendPassengerAmount(r);
        }
        if (Logging())
            AddToLog(amadeusText("StoredFares Count: ") + QString::number(StoredFare->StoredFares.count()));
        for (const TAmadeusStoredFare &f : StoredFare->StoredFares) {
            if (Logging())
                AddToLog(amadeusText("Res Vendor Code: ") + r.VendorCode);
            if (Logging())
                AddToLog(amadeusText("SF Airlines: ") + f.Airlines);
            if (!occursIn(r.VendorCode, f.Airlines))
                continue;
            for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
                // The imported names were put into proper case, so both sides are raised to upper
                // case. "SMITH/JOHN" is then found in "SMITH/JOHN MR,SMITH/MARY MRS".
                const QString passenger = a.LName.toUpper() + u'/' + a.FName.toUpper();
                if (Logging())
                    AddToLog(amadeusText("Res Passenger: ") + passenger);
                if (Logging())
                    AddToLog(amadeusText("SF Passengers: ") + f.Passengers.toUpper());
                if (f.Passengers.toUpper().contains(passenger))
                    assignStoredFare(r, a, f, taxLists, gst);
            }
        }
    }
    // True says that there were stored fares, not that one of them matched a reservation or a
    // passenger.
    return true;
}
