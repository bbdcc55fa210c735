// The reading of an Apollo/Galileo PNR: the Viewpoint documents (PNR, stored fare quote, tickets and the
// detail answers) into the PNR model, and the conversions of their value texts.

#include "features/pnrimport/client/apolloimport.h"

#include "features/pnrimport/client/apollofares.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "util/countrycodetype.h"
#include "util/phonenumberfuncs.h"
#include "util/lettercase.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

#include <array>
#include <limits>

namespace {

// Turns the Viewpoint documents of one booking into passengers, reservations and providers of the
// import's Rescard. Read drives it: passengers come first because later steps match against them,
// then air with its fares, then the other segment kinds, and last the remarks. Each segment parser
// returns false when the vendor lookup fails, which ends the reading but keeps what has been
// added. The parsers share m_vendor, the record being looked up, and m_current, the reservation
// being filled, so both change from segment to segment. Detail queries add what the PNR lacks, and
// a query without an answer leaves the provider with the PNR's data. The functions in ApolloValues
// convert the value texts; amounts come out in cents.
QString apolloText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

const QString ApolloSource = QStringLiteral("Apollo/Galileo");
const QString ApolloLineBreak = QStringLiteral("\r\n");
/// More days between a segment's start and end than any journey takes: a larger change is read as this one.
constexpr qint64 ApolloMaxDayChange = 36500;

// Accepts only the ASCII digits, not those of other scripts. An empty text gives true, so a caller
// for whom empty is not a number has to test that itself.
bool apolloAllDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

/// A number of at most nine digits; -1 when the text is none.
int apolloSmallNumber(QStringView text)
{
    // Nine digits give at most 999999999, which fits an int, so the conversion below cannot
    // overflow. Signs and blanks are refused as well, which leaves -1 free to mean "no number".
    if (text.isEmpty() || text.size() > 9 || !apolloAllDigits(text))
        return -1;
    return text.toInt();
}

// Amounts are multiplied with numbers read from the documents. An overflow raises an exception
// here, because a wrapped product would look like a valid price.
qint64 apolloProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throw Exception(QStringLiteral("The amount is out of range"));
    return product;
}

qint64 apolloSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw Exception(QStringLiteral("The amount is out of range"));
    return sum;
}

/// `value` units of 10^-places in hundredths, the fraction dropped.
qint64 apolloHundredths(qint64 value, qint64 places)
{
    // The target has two places, so 150 with 0 places is multiplied twice by ten to 15000, and
    // 12345 with 3 places is divided once to 1234. Division drops the fraction toward zero.
    qint64 shift = 2 - places;
    if (shift >= 0) {
        for (; shift > 0; --shift)
            value = apolloProduct(value, 10);
        return value;
    }
    // Stops as soon as the value is 0, since further division changes nothing.
    for (; shift < 0 && value != 0; ++shift)
        value /= 10;
    return value;
}

// A missing and an empty text both give the fallback. A text that is there but is no whole number
// throws, so bad data is not replaced silently.
qint64 apolloNumberOr(const std::optional<QString> &text, qint64 fallback)
{
    if (!text || text->isEmpty())
        return fallback;
    return ApolloValues::WholeNumber(*text);
}

/// The lines of a free text whose line ends are written "¤" or "@".
QStringList apolloFreeTextLines(QString text)
{
    text.replace(QChar(0x00A4), u'\n');
    text.replace(u'@', u'\n');
    return text.split(u'\n');
}

// Keeps a missing element (nullopt) apart from one that is there but empty, a difference a plain
// childText call does not show.
std::optional<QString> apolloChildValue(ViewpointXmlNode element, QStringView name)
{
    const ViewpointXmlNode found = element.child(name);
    return found ? std::optional<QString>(found.text().toString()) : std::nullopt;
}

/// A count element: read only when it is there with text.
void apolloReadCount(ViewpointXmlNode element, QStringView name, int &into)
{
    const QString text = element.childText(name);
    // The clamp keeps a count beyond the int range at its limit; a bare narrowing could turn it
    // into an unrelated or negative number.
    if (!text.isEmpty())
        into = int(std::clamp<qint64>(ApolloValues::WholeNumber(text), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// A missing element leaves the date as it was, while one with an unreadable text makes it invalid.
// Callers use this to keep a date set earlier.
void apolloReadDate(ViewpointXmlNode element, QStringView name, QDate &into)
{
    if (element.child(name))
        into = ApolloValues::ParseYYYYMMDD(element.childText(name));
}

/// The first element along child names below any element named path[0] (the root included).
ViewpointXmlNode apolloFirstAlong(const ViewpointXmlDocument &doc, std::initializer_list<QStringView> path)
{
    // Each element with the first name is tried in turn, so a branch lacking a later step does not
    // end the search. The path must hold at least one name, because its first entry is read
    // without a test.
    for (ViewpointXmlNode start : doc.all(*path.begin())) {
        ViewpointXmlNode at = start;
        for (auto step = path.begin() + 1; at && step != path.end(); ++step)
            at = at.child(*step);
        if (at)
            return at;
    }
    return {};
}

QString apolloTextAlong(const ViewpointXmlDocument &doc, std::initializer_list<QStringView> path)
{
    return apolloFirstAlong(doc, path).text().toString();
}

} // namespace

// --- values ------------------------------------------------------------------------------------------------

namespace ApolloValues {

// Only the listed codes count as quoted. Any other text, an empty or unknown one included, is
// reported as confirmed.
QString StatusText(const QString &code)
{
    static const QStringList quoted{"NN", "UC", "AL", "HL", "BL", "UN", "PN", "HN"};
    return quoted.contains(code) ? pnrStatusQuoted() : pnrStatusConfirmed();
}

QString MealText(const QString &code)
{
    // The table is built once and holds untranslated texts that are only marked for the
    // translators. The translation happens at each call, so it follows the language in use at that
    // time.
    static const std::array<std::pair<const char *, const char *>, 6> meals{{
        {"S", QT_TRANSLATE_NOOP("GdsImporters", "Snack")},
        {"D", QT_TRANSLATE_NOOP("GdsImporters", "Dinner")},
        {"B", QT_TRANSLATE_NOOP("GdsImporters", "Breakfast")},
        {"L", QT_TRANSLATE_NOOP("GdsImporters", "Lunch or snack")},
        {"C", QT_TRANSLATE_NOOP("GdsImporters", "Combination")},
        {"M", QT_TRANSLATE_NOOP("GdsImporters", "All meal flight")},
    }};
    for (const auto &[key, text] : meals)
        if (code == QLatin1String(key))
            return apolloText(text);
    // A code that is not in the table, such as one of two letters, is shown as it came.
    return code;
}

// A remark without a leading asterisk is accepted. With one, the two characters after it decide:
// "*FP" and whatever follows is refused, "*XX" is accepted.
bool IsInvoiceRemark(const QString &text)
{
    static const QStringList excluded{"AN", "FV", "FJ", "FF", "LF", "MI", "UD", "GP", "IM", "RM", "CM",
                                      "DP", "SA", "OA", "BR", "FP", "IC", "IN", "IX", "GQ", "PP"};
    if (!text.startsWith(u'*'))
        return true;
    return !excluded.contains(text.mid(1, 2));
}

// Reads the first eight characters and ignores what follows, so "20240315" gives 15 March 2024.
// Shorter or non-digit texts, and dates that do not exist such as 20240230, give an invalid date.
QDate ParseYYYYMMDD(const QString &text)
{
    const QStringView view(text);
    if (text.size() < 8 || !apolloAllDigits(view.left(8)))
        return {};
    return QDate(view.mid(0, 4).toInt(), view.mid(4, 2).toInt(), view.mid(6, 2).toInt());
}

// Takes two digits and a three-letter month, as in "15MAR". The text has no year, so the date is
// placed in the current one even if that makes it lie in the past.
QDate ParseDDMMM(const QString &text)
{
    const int day = apolloSmallNumber(QStringView(text).left(2));
    if (text.size() < 5 || day < 0)
        return {};
    // An unknown month name raises an exception, which is turned into the same invalid date as the
    // other unreadable texts.
    try {
        const int month = PNRImportFuncs::MonthFromAbbreviation(text.mid(2, 3));
        return QDate(QDate::currentDate().year(), month, day);
    } catch (const Exception &) {
        return {};
    }
}

// The last two characters are the minutes and the rest the hours: "1430" is 14:30, "930" is 9:30,
// and "45" alone is 0:45. Unreadable or impossible times, the empty text included, become
// midnight, so a caller cannot tell them from a real 0:00.
QTime ParseHHMM(const QString &text)
{
    const QStringView view(text);
    const QStringView hours = text.size() == 2 ? QStringView() : view.left(std::max<qsizetype>(text.size() - 2, 0));
    const QStringView minutes = text.size() == 2 ? view : view.right(std::min<qsizetype>(text.size(), 2));
    // Only a two-character text may lack hours. For an empty or one-character text the hours stay
    // -1, which makes the time invalid.
    const int h = hours.isEmpty() && text.size() == 2 ? 0 : apolloSmallNumber(hours);
    const int m = minutes.size() == 2 ? apolloSmallNumber(minutes) : -1;
    const QTime time(h, m);
    return time.isValid() ? time : QTime(0, 0);
}

// Converts a 12-hour text of whole hours to the four digits that ParseHHMM reads: "3PM" gives
// "1500", "11AM" gives "1100" and "12AM" gives "0000". A capital N anywhere means noon and is
// tested first.
QString HotelTimeText(const QString &text)
{
    if (text.contains(u'N'))
        return QStringLiteral("1200");
    const QString suffix = text.right(2);
    const int hour = apolloSmallNumber(QStringView(text).left(std::max<qsizetype>(text.size() - 2, 0)));
    if (hour < 0)
        return QStringLiteral("0000");
    // Twelve is the exception on both sides: 12PM stays 12 and 12AM becomes 0, while the other
    // afternoon hours gain twelve. A suffix other than PM counts as morning.
    if (suffix.toUpper() == u"PM")
        return QString::number(hour == 12 ? 12 : hour + 12) + QStringLiteral("00");
    return QString::number(hour == 12 ? 0 : hour).rightJustified(2, u'0') + QStringLiteral("00");
}

// Joins the digits and drops all else, so "1,250.00" gives 125000 and a text without digits gives
// 0. The result is in cents only when the text has two decimals. Too many digits for 64 bits raise
// an exception.
qint64 DigitsToInt(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    return value;
}

// Drops currency codes, blanks and thousands commas before converting, so "USD 1,012.34" gives
// 101234. Decimals beyond the second are cut off, not rounded.
qint64 DecimalTextToCents(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept.append(c);
    return kept.isEmpty() ? 0 : PNRImportFuncs::HundredthsOrZero(kept, PNRImportFuncs::DecimalRounding::Truncate);
}

// The strict counterpart of DigitsToInt: blanks around the number and a sign are accepted, but an
// empty text, a decimal point or a letter throws.
qint64 WholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
    return value;
}

// Without a places text the amount is taken to be in hundredths already. That differs from
// ScaledAmount, where missing places mean whole units, so the two cannot be exchanged.
qint64 ScaleToCents(qint64 amount, const QString &places)
{
    if (places.isEmpty())
        return amount;
    // The limits bound the loop in apolloHundredths without changing a result: with 30 or more
    // places a 64-bit amount ends at 0, and with -30 or fewer anything but 0 overflows and throws.
    return apolloHundredths(amount, std::clamp<qint64>(WholeNumber(places), -30, 30));
}

// Multiplies before scaling, so a fraction is dropped once at the end and not per night or room. A
// rate of 8950 with 2 places, 3 nights and 2 rooms gives 53700 cents. A missing amount gives 0
// whatever the other values are.
qint64 ScaledAmount(const std::optional<QString> &amount, const std::optional<QString> &multiplier,
                    qint64 defaultMultiplier, const std::optional<QString> &places,
                    const std::optional<QString> &secondMultiplier)
{
    if (!amount || amount->isEmpty())
        return 0;
    qint64 value = apolloProduct(WholeNumber(*amount), apolloNumberOr(multiplier, defaultMultiplier));
    value = apolloProduct(value, apolloNumberOr(secondMultiplier, 1));
    return apolloHundredths(value, std::clamp<qint64>(apolloNumberOr(places, 0), -30, 30));
}

// Charges the full periods at the rate and the remaining days at the extra-day rate, then
// multiplies by the count. Ten days on a weekly rate of 20000 with extra days at 3000 give 20000 +
// 3 x 3000 = 29000 for one car with 2 places.
qint64 CarPeriodAmount(const std::optional<QString> &rate, const std::optional<QString> &extraDayRate,
                       qint64 extraDays, qint64 periods, const std::optional<QString> &places,
                       const std::optional<QString> &count)
{
    const qint64 sum = apolloSum(apolloProduct(apolloNumberOr(rate, 0), periods),
                                  apolloProduct(apolloNumberOr(extraDayRate, 0), extraDays));
    return apolloHundredths(apolloProduct(sum, apolloNumberOr(count, 1)), std::clamp<qint64>(apolloNumberOr(places, 0), -30, 30));
}

void ParseAddressLines(const QStringList &lines, TPnrProvider &p)
{
    using StringFuncs::ProperCase;
    // Without lines the address the provider already has is kept. In the other cases the fields
    // are all rewritten, so nothing of an older address is mixed in.
    if (lines.isEmpty())
        return;
    // Fewer than four lines cannot be divided into street, city, postal code and country, so they
    // are kept together in the first address line.
    if (lines.size() < 4) {
        p.AddrLine1 = ProperCase(lines.join(u'\n'));
        p.AddrLine2.clear();
        p.AddrCity.clear();
        p.AddrState.clear();
        p.AddrZip.clear();
        p.AddrCountry.clear();
        return;
    }
    p.AddrLine1 = ProperCase(lines[0]);
    p.AddrLine2.clear();
    p.AddrCity = ProperCase(lines[1]);
    // Five lines carry a state after the city, and this moves the postal code and country one line
    // down.
    const bool five = lines.size() == 5;
    p.AddrState = five ? LetterCase::CodeOrCapitalized(lines[2]) : QString();
    const QString &first = five ? lines[3] : lines[2];
    const QString &second = five ? lines[4] : lines[3];
    // The postal code and the country may come in either order. If the first of the two is all
    // digits it is the code: "80202", "US". Otherwise the second is taken, which also suits codes
    // with letters, as in "GB", "SW1A 1AA".
    const bool zipFirst = apolloAllDigits(first);
    p.AddrZip = zipFirst ? first : second;
    p.AddrCountry = LetterCase::CodeOrCapitalized(zipFirst ? second : first);
}

QString ChildText(const ViewpointXmlNodes &elements, qsizetype position, QStringView name)
{
    return elements.value(position).childText(name);
}

} // namespace ApolloValues

using namespace ApolloValues;

// --- the reader --------------------------------------------------------------------------------------------

ApolloPnrReader::ApolloPnrReader(TApolloGalileoPNR &importer, const ViewpointXmlDocument &pnr,
                                 const ViewpointXmlDocument *fare, const ViewpointXmlDocument *ticket, DetailQuery query)
    : m_import(importer), m_pnr(pnr), m_fare(fare), m_ticket(ticket), m_query(std::move(query))
{
}

// Defined here, where the header of TVendorInfo is included, because destroying the m_vendor
// pointer needs the complete type.
ApolloPnrReader::~ApolloPnrReader() = default;

QString ApolloPnrReader::firstText(const QString &name) const
{
    return m_pnr.first(name).text().toString();
}

// A missing fare document gives an empty list, so loops over it need no test of their own.
// ticketAll does the same for the ticket document.
ViewpointXmlNodes ApolloPnrReader::fareAll(QStringView name) const
{
    return m_fare ? m_fare->all(name) : ViewpointXmlNodes();
}

ViewpointXmlNodes ApolloPnrReader::ticketAll(QStringView name) const
{
    return m_ticket ? m_ticket->all(name) : ViewpointXmlNodes();
}

QString ApolloPnrReader::cityName(const QString &code) const
{
    return m_import.LookUpCityNameByCityCode(code);
}

// Without defaults the answer is "N".
QString ApolloPnrReader::invoiceOutside() const
{
    const TNewRescardDefaults *defaults = m_import.NewRescardDefaults;
    return defaults && defaults->DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
}

// Without settings the number is formatted with empty default country and area codes. The
// description that the formatting also returns is not used.
QString ApolloPnrReader::formattedPhone(const QString &phone) const
{
    const TKSSettings *settings = m_import.KSSettings;
    QString formatted;
    QString description;
    PhoneNumberFuncs::NormalizePhoneNumber(settings ? settings->DefCountryCode() : QString(),
                                           settings ? settings->DefAreaCode() : QString(), phone, formatted,
                                           description);
    return formatted;
}

// Runs the parsers in their required order and returns false when one of them stops at a vendor
// lookup. What was added before that stays in the Rescard, so the caller has to decide what to do
// with a partial result.
bool ApolloPnrReader::Read()
{
    // Must come first: the amounts and flight passengers made later are copied from this list, and
    // tickets are matched against it.
    ParsePassengers();
    // The parsers use this record without testing it, so it has to exist before the first of them
    // runs. It is released at the end of the reading.
    m_vendor = std::make_unique<TVendorInfo>();
    // Collected before the air segments, which are divided into reservations by these ticketing
    // carriers.
    for (ViewpointXmlNode plating : fareAll(QStringLiteral("PlatingAirVMod")))
        m_platingCarriers.append(plating.childText(QStringLiteral("AirV")));
    if (!m_pnr.all(QStringLiteral("RecLoc")).isEmpty())
        m_import.Rescard->RecordLocator = firstText(QStringLiteral("RecLoc"));
    // The && chain stops at the first parser that returns false, so the agent is not asked about
    // further vendors after cancelling. The remarks are then left out too.
    const bool read = ParseAirReservations() && ParseHotelSegments() && ParseNonAirHotels() && ParseCarSegments()
        && ParseTourSegments() && ParseCruiseSegments() && ParseRailSegments();
    if (read)
        ParseRemarks();
    m_vendor.reset();
    return read;
}

// --- passengers, air and remarks ---------------------------------------------------------------------------

void ApolloPnrReader::ParsePassengers()
{
    for (ViewpointXmlNode last : m_pnr.all(QStringLiteral("LNameInfo"))) {
        const bool infants = last.child(u"NameType").text() == u"I";
        // Tells how many of the following first names belong to this last name. The names are
        // siblings and not children, so this count is what separates one family from the next.
        const qint64 count = WholeNumber(last.childText(QStringLiteral("NumPsgrs")));
        const QString lastName = ProperCaseName(last.childText(QStringLiteral("LName")));
        const int lastNo = int(WholeNumber(last.childText(QStringLiteral("LNameNum"))));
        qint64 made = 0;
        // Other elements between the names are skipped without being counted. With a count of 2,
        // the next two FNameInfo elements are taken.
        for (ViewpointXmlNode sibling = last.nextSibling(); sibling && made < count; sibling = sibling.nextSibling()) {
            if (sibling.name() != u"FNameInfo")
                continue;
            auto added = std::make_unique<TPnrPassenger>();
            TPnrPassenger &p = *added;
            const QString first = sibling.childText(QStringLiteral("FName"));
            p.LastName = lastName;
            p.LNameNo = lastNo;
            // Both forms of the first name are kept, because ticketPassenger compares a ticket's
            // name with the one without the title and with the one that has it.
            p.FirstName = ProperCaseName(PNRImportFuncs::RemoveTrailingTitle(first));
            p.FirstNameTitle = ProperCaseName(first);
            p.FNameNo = int(WholeNumber(sibling.childText(QStringLiteral("PsgrNum"))));
            p.AbsNameNo = int(WholeNumber(sibling.childText(QStringLiteral("AbsNameNum"))));
            p.Name = p.LastName + u'/' + p.FirstName;
            p.PassType = infants ? QStringLiteral("Infant") : QStringLiteral("Adult");
            p.IsPrimary = QStringLiteral("N");
            // -1 marks a traveler not looked up because there is no reservation data to search.
            p.PassNo = m_import.dmRes ? m_import.FindResPassengerNo(p.FirstName, p.LastName) : -1;
            m_import.Rescard->Passengers.append(std::move(added));
            ++made;
        }
    }
}

// Gives each traveler an amount with numbers and names but no ticket number. quoteAmount and
// ApplyTicketNumbers later look for exactly such amounts, so the passengers must have been parsed
// before.
void ApolloPnrReader::AddPassengerAmounts(TPnrReservation &r) const
{
    for (const TPnrPassenger &p : m_import.Rescard->Passengers) {
        auto amount = std::make_unique<TPnrResPassengerAmount>();
        amount->FNameNo = p.FNameNo;
        amount->LNameNo = p.LNameNo;
        amount->AbsNameNo = p.AbsNameNo;
        amount->FName = p.FirstName;
        amount->LName = p.LastName;
        r.ResPassengerAmounts.append(std::move(amount));
    }
}

bool ApolloPnrReader::findVendor(bool tryPhone)
{
    return m_import.FindPNRVendor(*m_vendor, true, tryPhone);
}

void ApolloPnrReader::takeVendor(TPnrReservation &r) const
{
    r.VendorNo = m_vendor->VendorNo;
    r.VendorName = m_vendor->VendorName;
}

// Without rescard defaults the provider keeps what the PNR and the detail answer gave it.
void ApolloPnrReader::applyVendor(TPnrProvider &p) const
{
    if (m_import.NewRescardDefaults)
        PNRImportFuncs::ApplyVendorToProvider(*m_vendor, p, *m_import.NewRescardDefaults);
}

// Divides the flights into reservations by ticketing carrier, reads the fares into them, and
// finally derives their dates. With ticketing carriers AA and UA, the flights AA, BA, UA give two
// reservations: BA is no ticketing carrier and joins the AA one before it.
bool ApolloPnrReader::ParseAirReservations()
{
    m_import.AddToLog(apolloText("Parsing Air Reservation..."));
    TPnrReservationList &reservations = m_import.Rescard->Reservations;
    const ViewpointXmlNodes segments = m_pnr.all(QStringLiteral("AirSeg"));
    for (ViewpointXmlNode segment : segments) {
        const QString carrier = segment.childText(QStringLiteral("AirV"));
        // Empty means that the flight's carrier issues no ticket in this booking; the branches
        // below depend on it.
        const QString plating = m_platingCarriers.contains(carrier) ? carrier : QString();
        if (plating.isEmpty() && reservations.isEmpty() && m_platingCarriers.size() == 1) {
            // A flight of another carrier on the one ticketing carrier's fare: the reservation is that carrier's.
            AddAirReservation(m_platingCarriers.first(), segment);
        } else if (plating.isEmpty() && !reservations.isEmpty()) {
            // A flight of a carrier that tickets nothing travels on another airline's fare, so it
            // joins the reservation added last.
            m_current = &reservations.at(reservations.count() - 1);
        } else {
            m_current = nullptr;
            for (TPnrReservation &r : reservations)
                if (!r.VendorCode.isEmpty() && plating.contains(r.VendorCode)) {
                    m_current = &r;
                    break;
                }
            if (!m_current && !AddAirReservation(QString(), segment))
                return false;
        }
        AddFlightProvider(*m_current, segment);
    }
    // The three steps depend on their order: the quote fills the travelers' amounts, the ticket
    // numbers then go to amounts still without one, and the fee tickets append reservations that
    // the quote must not pick.
    ApolloFareRecords fares(*this);
    fares.ParseFareQuote();
    if (!segments.isEmpty())
        fares.ApplyTicketNumbers();
    if (!fares.ParseServiceFeeTickets())
        return false;
    // The dates are derived last, when the flights are all in. The first provider sets the range
    // and the others can only widen it; a reservation without providers is not touched.
    for (TPnrReservation &r : reservations) {
        for (qsizetype k = 0; k < r.Providers.count(); ++k) {
            const TPnrProvider &p = r.Providers.at(k);
            if (k == 0) {
                r.StartDate = p.StartDate;
                r.EndDate = p.EndDate;
                continue;
            }
            if (p.StartDate < r.StartDate)
                r.StartDate = p.StartDate;
            if (p.EndDate > r.EndDate)
                r.EndDate = p.EndDate;
        }
    }
    return true;
}

// The reservation is appended before the vendor is looked up, so a false result leaves it in the
// list with only its first fields set. On success m_current points to it, and the caller adds the
// flight there.
bool ApolloPnrReader::AddAirReservation(const QString &carrier, ViewpointXmlNode segment)
{
    auto added = std::make_unique<TPnrReservation>();
    TPnrReservation &r = m_import.Rescard->Reservations.append(std::move(added));
    m_current = &r;
    r.ResType = 0;
    r.SourceOfBooking = ApolloSource;
    r.InvoiceOutsideKSP = invoiceOutside();
    PNRImportFuncs::InitVendorInfo(*m_vendor, 0, m_import.GetGlobalCommRate());
    // A carrier passed in overrides the flight's own. It is used when the flight is flown by one
    // airline on another's ticket.
    m_vendor->VendorID = carrier.isEmpty() ? segment.childText(QStringLiteral("AirV")) : carrier;
    if (!findVendor(false))
        return false;
    takeVendor(r);
    // Later flights and the fare quotes find their reservation by this code.
    r.VendorCode = m_vendor->VendorID;
    // ParseFareQuote falls back to this percentage for quotes that state no commission.
    r.TotalCommPercent = m_vendor->VendorComm;
    if (!m_pnr.all(QStringLiteral("CreationDt")).isEmpty())
        r.ResDate = ParseYYYYMMDD(firstText(QStringLiteral("CreationDt")));
    if (!m_pnr.all(QStringLiteral("RecLoc")).isEmpty())
        r.ConfirmationNumber = r.RecordLocator = firstText(QStringLiteral("RecLoc"));
    if (const ViewpointXmlNode remark = apolloFirstAlong(m_pnr, {u"InvoiceRmk", u"Rmk"});
        remark && IsInvoiceRemark(remark.text().toString()))
        r.InvoiceRemarks = remark.text().toString();
    r.Status = StatusText(ChildText(m_pnr.all(u"AirSeg"), 0, u"Status"));
    // Starts as "N"; the fare and ticket steps change it to "Y" when they find a ticket for this
    // reservation.
    r.IssuedThroughARC = QStringLiteral("N");
    AddPassengerAmounts(r);
    return true;
}

void ApolloPnrReader::AddFlightProvider(TPnrReservation &r, ViewpointXmlNode segment)
{
    TPnrProvider &p = r.Providers.append(std::make_unique<TPnrProvider>());
    p.ProviderType = 0;
    p.StartDate = ParseYYYYMMDD(segment.childText(QStringLiteral("Dt")));
    // The arrival date is the departure date plus the day change: 15 March with 1 gives 16 March.
    // The clamp keeps a senseless number from leading to a far-off date.
    if (const QString dayChange = segment.childText(QStringLiteral("DayChg")); !dayChange.isEmpty())
        p.EndDate = p.StartDate.addDays(std::clamp<qint64>(WholeNumber(dayChange), -ApolloMaxDayChange, ApolloMaxDayChange));
    p.StartTime = ParseHHMM(segment.childText(QStringLiteral("StartTm")));
    p.EndTime = ParseHHMM(segment.childText(QStringLiteral("EndTm")));
    p.FlightNo = segment.childText(QStringLiteral("FltNum"));
    p.DepCityCode = segment.childText(QStringLiteral("StartAirp"));
    p.DepCityName = cityName(p.DepCityCode);
    p.ArrCityCode = segment.childText(QStringLiteral("EndAirp"));
    p.ArrCityName = cityName(p.ArrCityCode);
    p.ServiceProviderCode = segment.childText(QStringLiteral("AirV"));
    p.ServiceProviderName = m_import.LookUpAirlineName(p.ServiceProviderCode).trimmed();

    // The operating carrier is found by the pair of airports, not by a segment number, and the
    // first entry for the pair is used.
    for (ViewpointXmlNode operating : m_pnr.all(QStringLiteral("OpAirVInfo"))) {
        if (operating.child(u"StartAirp").text() != p.DepCityCode
            || operating.child(u"EndAirp").text() != p.ArrCityCode)
            continue;
        const QString code = operating.childText(QStringLiteral("AirV"));
        const QString name = operating.childText(QStringLiteral("AirVName"));
        // Either part may be missing: a name and a code give "Name (XX)", a code alone gives
        // "(XX)", and the trimming removes the blank left over.
        if (!code.isEmpty() || !name.isEmpty())
            p.Description = apolloText("Flight Operated By") + u' '
                + (name + u' ' + (code.isEmpty() ? QString() : u'(' + code + u')')).trimmed();
        break;
    }
    for (ViewpointXmlNode locator : m_pnr.all(QStringLiteral("RecLocInfo")))
        if (locator.child(u"Vnd").text() == p.ServiceProviderCode)
            p.AirLocator = locator.childText(QStringLiteral("RecLoc"));

    // The provider has already been appended, so the position starts at 1 for the reservation's
    // first flight.
    RequestFlightDetails(segment, int(r.Providers.count()), p);
    const QString status = StatusText(segment.childText(QStringLiteral("Status")));
    // Makes one entry per traveler, in the order of the passenger list. ReadSeatsAndFareBasis
    // fills these entries by position, so they must exist before it is called.
    for (qsizetype k = 0; k < m_import.Rescard->Passengers.count(); ++k) {
        auto passenger = std::make_unique<TPnrARProvPassenger>();
        passenger->Status = status;
        p.ARPassengers.append(std::move(passenger));
    }
    ReadSeatsAndFareBasis(p, segment);
    PNRImportFuncs::AddProviderSegment(p);
}

void ApolloPnrReader::ReadSeatsAndFareBasis(TPnrProvider &p, ViewpointXmlNode segment) const
{
    const QString number = segment.childText(QStringLiteral("SegNum"));
    for (ViewpointXmlNode seats : m_pnr.all(QStringLiteral("SeatSeg"))) {
        if (seats.child(u"FltSegNum").text() != number)
            continue;
        qsizetype k = 0;
        // The assignments follow their SeatSeg element as siblings, and the first element of
        // another name ends them. Assignment k goes to traveler k; assignments beyond the number
        // of travelers are ignored.
        for (ViewpointXmlNode seat = seats.nextSibling(); seat && seat.name() == u"SeatAssignment";
             seat = seat.nextSibling(), ++k)
            if (k < p.ARPassengers.count())
                p.ARPassengers.at(k).SeatNo = seat.childText(u"Locn");
    }
    for (ViewpointXmlNode related : m_pnr.all(QStringLiteral("SegRelatedInfo"))) {
        if (related.child(u"RelSegNum").text() != number)
            continue;
        // The fare basis applies to all travelers of the flight. Its first letter selects the
        // class text and its first two characters are the class code: "QL7X" gives the class of Q
        // and the code "QL".
        const QString basis = related.childText(QStringLiteral("FIC"));
        const QString classOfService = PNRImportFuncs::ClassOfServiceText(basis.left(1));
        const QString classCode = basis.left(2);
        for (TPnrARProvPassenger &passenger : p.ARPassengers) {
            passenger.FareBasis = basis;
            passenger.ClassOfService = classOfService;
            passenger.ClassCode = classCode;
        }
    }
}

// Appends to the agent remarks and does not replace them. The texts of the non-air segments come
// first, then a line break, then the general itinerary remarks.
void ApolloPnrReader::ParseRemarks()
{
    QString &remarks = m_import.Rescard->AgentRemarks;
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("NonAirSeg")))
        if (const QString text = segment.childText(QStringLiteral("Text")); !text.isEmpty())
            remarks += text + ApolloLineBreak;
    remarks += ApolloLineBreak;
    for (ViewpointXmlNode remark : m_pnr.all(QStringLiteral("ItinRmk")))
        if (const QString text = remark.childText(QStringLiteral("Rmk"));
            remark.child(u"SegNum").text() == u"0" && !text.isEmpty())
            remarks += text + ApolloLineBreak;
}

// --- detail queries ----------------------------------------------------------------------------------------

void ApolloPnrReader::RequestFlightDetails(ViewpointXmlNode segment, int position, TPnrProvider &p)
{
    using GdsXml::Escape;
    const QString carrier = segment.childText(QStringLiteral("AirV"));
    const QString flight = segment.childText(QStringLiteral("FltNum"));
    // The request is built inside the lambda, so the work is done only if the query function calls
    // it. The values are escaped because a character such as & in the PNR data would make the
    // request invalid XML.
    const auto answer = ViewpointXmlDocument::Parse(m_query([&] {
        const QString request = QStringLiteral("<FlightService_6_0><InFltServiceMods><InFltServiceReq><AirV>")
            + Escape(carrier) + QStringLiteral("</AirV><FltNum>") + Escape(flight)
            + QStringLiteral("</FltNum><StartDt>") + Escape(segment.childText(QStringLiteral("Dt")))
            + QStringLiteral("</StartDt><StartCity>") + Escape(segment.childText(QStringLiteral("StartAirp")))
            + QStringLiteral("</StartCity><EndCity>") + Escape(segment.childText(QStringLiteral("EndAirp")))
            + QStringLiteral("</EndCity><BIC>") + Escape(segment.childText(QStringLiteral("BIC")))
            + QStringLiteral("</BIC></InFltServiceReq></InFltServiceMods></FlightService_6_0>");
        // The last text contains the flight number and the position, so the same flight number
        // occurring twice in a reservation gives two different names.
        return ApolloDetailRequest{apolloText("Flight Detail Request: "), request,
                                   QStringLiteral("FltNum") + flight + u'_' + QString::number(position)};
    }));
    if (!answer)
        return;
    if (const ViewpointXmlNode legs = apolloFirstAlong(*answer, {u"FltData", u"NumLegs"})) {
        const int count = apolloSmallNumber(legs.text());
        // A flight of two legs has one stop. An unreadable number of legs is shown as no stops.
        p.NoOfStops = count < 0 ? 0 : count - 1;
    }
    p.MealService.clear();
    int hours = 0;
    int minutes = 0;
    for (ViewpointXmlNode leg : answer->all(u"InFltLegData")) {
        // Padding to four characters puts the hours in front: "130" becomes "0130" and is read as
        // 1 hour and 30 minutes. Unreadable parts count as 0.
        const QString journey = leg.childText(QStringLiteral("JrnyTm")).rightJustified(4, u'0');
        hours += std::max(apolloSmallNumber(QStringView(journey).left(2)), 0);
        minutes += std::max(apolloSmallNumber(QStringView(journey).mid(2, 2)), 0);
        // Carries full hours over as the legs are added: 1:50 plus 0:30 gives 80 minutes, which
        // becomes 2:20.
        if (minutes >= 60) {
            minutes -= 60;
            ++hours;
        }
        if (const ViewpointXmlNode equipment = leg.child(u"Equip"))
            p.AircraftType = equipment.text().toString();
        if (const ViewpointXmlNode meals = leg.child(u"Meals")) {
            // The comma is written only between two texts, so legs without a meal leave no empty
            // entries.
            if (!p.MealService.isEmpty() && !meals.text().isEmpty())
                p.MealService += u',';
            p.MealService += MealText(meals.text().toString());
        }
        if (const QString start = leg.childText(QStringLiteral("StTerm")); !start.isEmpty())
            p.CheckInTerminal = start;
        if (const QString end = leg.childText(QStringLiteral("EndTerm")); !end.isEmpty())
            p.CheckOutTerminal = end;
    }
    // Both parts have at least two digits, as in "02:05". An answer without legs gives "00:00".
    p.FlightLength = QStringLiteral("%1:%2").arg(hours, 2, 10, QChar(u'0')).arg(minutes, 2, 10, QChar(u'0'));
}

void ApolloPnrReader::RequestCarDetails(ViewpointXmlNode segment, TPnrProvider &p)
{
    using GdsXml::Escape;
    const QString vendor = segment.childText(QStringLiteral("CarV"));
    const auto answer = ViewpointXmlDocument::Parse(m_query([&] {
        const QString request = QStringLiteral("<CarDescription_5_0><CarDescMods><StartDt>")
            + Escape(segment.childText(QStringLiteral("StartDt"))) + QStringLiteral("</StartDt><City>")
            + Escape(segment.childText(QStringLiteral("Airp"))) + QStringLiteral("</City><LocnCat>")
            + Escape(segment.childText(QStringLiteral("LocnCat"))) + QStringLiteral("</LocnCat><LocnExpansion>")
            + Escape(segment.childText(QStringLiteral("LocnExpansion"))) + QStringLiteral("</LocnExpansion><LocnNum>")
            + Escape(segment.childText(QStringLiteral("LocnNum"))) + QStringLiteral("</LocnNum><CarSupplier>")
            + Escape(vendor)
            + QStringLiteral("</CarSupplier><KeywordAry></KeywordAry><SubKey></SubKey><WantKeyworkList>N"
                             "</WantKeyworkList><MoreInd>N</MoreInd></CarDescMods></CarDescription_5_0>");
        return ApolloDetailRequest{apolloText("Car Detail Request: "), request,
                                   QStringLiteral("Car") + vendor + QStringLiteral("_1")};
    }));
    if (!answer)
        return;
    // The address and phone are set on the provider before readProviderSegment passes them on to
    // the vendor lookup.
    if (const ViewpointXmlNode address = apolloFirstAlong(*answer, {u"DataQual", u"CityLocnQual", u"LocnAddr"}))
        p.AddrLine1 = StringFuncs::ProperCase(address.text().toString());
    if (const ViewpointXmlNode phone = apolloFirstAlong(*answer, {u"DataQual", u"CityLocnQual", u"PhoneNum"})) {
        p.Phone = phone.text().toString();
        p.PhoneFormatted = formattedPhone(p.Phone);
    }
}

// The two times are returned as four-digit texts for ParseHHMM. Without an answer they are left as
// the caller passed them, and the provider is not changed either.
void ApolloPnrReader::RequestHotelDetails(ViewpointXmlNode segment, TPnrProvider &p, QString &checkIn,
                                          QString &checkOut)
{
    using GdsXml::Escape;
    const QString property = segment.childText(QStringLiteral("HtlPropNum"));
    const auto answer = ViewpointXmlDocument::Parse(m_query([&] {
        const QString request = QStringLiteral("<HotelDescription_5_0><HotelDescMods><StartDt>")
            + Escape(segment.childText(QStringLiteral("StartDt")))
            + QStringLiteral("</StartDt><Chain></Chain><PropID>") + Escape(property)
            + QStringLiteral("</PropID><KeywordAry></KeywordAry><WantKeyworkList>N</WantKeyworkList><MoreInd>N"
                             "</MoreInd></HotelDescMods></HotelDescription_5_0>");
        return ApolloDetailRequest{apolloText("Hotel Detail Request: "), request,
                                   QStringLiteral("Hotel") + segment.childText(QStringLiteral("HtlV")) + property
                                       + QStringLiteral("_1")};
    }));
    if (!answer)
        return;
    const QStringView generic = u"PropGenericQual";
    if (const ViewpointXmlNode phone = apolloFirstAlong(*answer, {generic, u"Phone"})) {
        p.Phone = phone.text().toString();
        p.PhoneFormatted = formattedPhone(p.Phone);
    }
    if (const ViewpointXmlNode fax = apolloFirstAlong(*answer, {generic, u"FaxNum"}))
        p.Fax = fax.text().toString();
    // The texts are joined without a separator, because the line ends are marked inside the text
    // itself and apolloFreeTextLines splits at those marks.
    QString address;
    for (ViewpointXmlNode line : answer->all(u"AddrLine"))
        address += line.text();
    // Without an address in the answer the call is skipped; the split of an empty text would give
    // one empty line, and that would clear the provider's address.
    if (!address.isEmpty())
        ParseAddressLines(apolloFreeTextLines(address), p);
    checkIn = HotelTimeText(apolloTextAlong(*answer, {generic, u"StartTm"}));
    checkOut = HotelTimeText(apolloTextAlong(*answer, {generic, u"EndTm"}));
}

// Makes the only provider of a reservation that has no details of its own. It copies the type,
// dates and vendor name as they are at the time of the call, so later changes to the reservation
// do not reach it.
void ApolloPnrReader::AddProviderFromReservation(TPnrReservation &r) const
{
    TPnrProvider &p = r.Providers.append(std::make_unique<TPnrProvider>());
    p.ProviderType = r.ResType;
    p.StartDate = r.StartDate;
    p.EndDate = r.EndDate;
    // Midnight is set only beside a valid date, so a provider without dates gets no times either.
    if (r.StartDate.isValid())
        p.StartTime = QTime(0, 0);
    if (r.EndDate.isValid())
        p.EndTime = QTime(0, 0);
    p.ServiceProviderName = r.VendorName;
    PNRImportFuncs::AddProviderSegment(p);
}

// --- hotel, car, tour, cruise and rail ---------------------------------------------------------------------

TPnrReservation &ApolloPnrReader::newSegmentReservation(int resType)
{
    TPnrReservation &r = m_import.Rescard->Reservations.append(std::make_unique<TPnrReservation>());
    m_current = &r;
    r.ResType = resType;
    AddPassengerAmounts(r);
    r.SourceOfBooking = ApolloSource;
    r.InvoiceOutsideKSP = invoiceOutside();
    // Sets up the shared vendor record for the new type. The caller fills in the vendor's ID only
    // after this method has returned.
    PNRImportFuncs::InitVendorInfo(*m_vendor, resType, m_import.GetGlobalCommRate());
    return r;
}

void ApolloPnrReader::setBookingFields(TPnrReservation &r, ViewpointXmlNode segment) const
{
    if (!m_pnr.all(QStringLiteral("CreationDt")).isEmpty())
        r.ResDate = ParseYYYYMMDD(firstText(QStringLiteral("CreationDt")));
    // The confirmation number is the segment's own, while the booking date and the record locator
    // come from the PNR as a whole.
    r.ConfirmationNumber = segment.childText(QStringLiteral("ConfNum"));
    if (!m_pnr.all(QStringLiteral("RecLoc")).isEmpty())
        r.RecordLocator = firstText(QStringLiteral("RecLoc"));
}

void ApolloPnrReader::setSegmentRemarks(TPnrReservation &r, const QString &segmentNumber) const
{
    // Cleared first, because the matching remarks are then appended one after the other, each
    // ended by a carriage return.
    r.InvoiceRemarks.clear();
    for (ViewpointXmlNode remark : m_pnr.all(QStringLiteral("ItinRmk")))
        if (remark.child(u"SegNum").text() == segmentNumber)
            r.InvoiceRemarks += remark.childText(QStringLiteral("Rmk")) + u'\r';
}

void ApolloPnrReader::addHotelProvider(TPnrReservation &r, ViewpointXmlNode segment, bool withDetails)
{
    TPnrProvider &p = r.Providers.append(std::make_unique<TPnrProvider>());
    p.ProviderType = 1;
    p.StartDate = ParseYYYYMMDD(segment.childText(QStringLiteral("StartDt")));
    p.EndDate = ParseYYYYMMDD(segment.childText(QStringLiteral("EndDt")));
    // Midnight is set in advance, so hotels read without the detail query also have valid times.
    p.StartTime = p.EndTime = QTime(0, 0);
    if (withDetails) {
        QString checkIn;
        QString checkOut;
        // If the query has no answer the texts stay empty, and ParseHHMM turns them into midnight.
        RequestHotelDetails(segment, p, checkIn, checkOut);
        p.StartTime = ParseHHMM(checkIn);
        p.EndTime = ParseHHMM(checkOut);
    }
    p.InvoiceRemarks = segment.childText(QStringLiteral("RateCode"));
    p.ServiceProviderCode = segment.childText(QStringLiteral("HtlV"));
    p.ServiceProviderName = StringFuncs::ProperCase(segment.childText(QStringLiteral("PropName")));
    PNRImportFuncs::AddProviderSegment(p);
}

// Does the part that hotels, cars and tours share. It works on the reservation's last provider, so
// the caller must have added one before. False means the vendor lookup failed; the booking fields,
// remarks and dates are then not set.
bool ApolloPnrReader::readProviderSegment(TPnrReservation &r, ViewpointXmlNode segment, bool tryPhone)
{
    TPnrProvider &p = r.Providers.at(r.Providers.count() - 1);
    // The provider's address has to be in the vendor record before the lookup, and only afterwards
    // is the vendor found there applied back to the provider.
    PNRImportFuncs::AddProviderAddressToVendorInfo(*m_vendor, p);
    if (!findVendor(tryPhone))
        return false;
    applyVendor(p);
    takeVendor(r);
    setBookingFields(r, segment);
    setSegmentRemarks(r, segment.childText(QStringLiteral("SegNum")));
    apolloReadDate(segment, QStringLiteral("StartDt"), r.StartDate);
    apolloReadDate(segment, QStringLiteral("EndDt"), r.EndDate);
    return true;
}

bool ApolloPnrReader::ParseHotelSegments()
{
    m_import.AddToLog(apolloText("Parsing Hotel Reservation..."));
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("HtlSeg"))) {
        TPnrReservation &r = newSegmentReservation(1);
        QString property = segment.childText(QStringLiteral("HtlPropNum"));
        // The vendor ID is the chain code followed by six digits, so a shorter property number is
        // filled with zeros: chain "XX" and "1234" give "XX001234".
        if (!property.isEmpty())
            property = property.rightJustified(6, u'0');
        m_vendor->ChainCode = segment.childText(QStringLiteral("HtlV"));
        m_vendor->VendorID = m_vendor->ChainCode + property;
        m_vendor->VendorName = segment.childText(QStringLiteral("PropName"));
        // Must come before readProviderSegment, which takes the last provider and passes its
        // address to the vendor lookup.
        addHotelProvider(r, segment, true);
        if (!readProviderSegment(r, segment, true))
            return false;
        apolloReadCount(segment, QStringLiteral("NumRooms"), r.NoOfUnits);
        apolloReadCount(segment, QStringLiteral("NumPersons"), r.NoOfPax);
        r.Status = StatusText(segment.childText(QStringLiteral("Status")));
        r.IssuedThroughARC = QStringLiteral("N");
        // Rate times nights times rooms. Where the number of nights or rooms is missing it counts
        // as 1, so the rate itself still appears as the total.
        r.TotalBase = ScaledAmount(apolloChildValue(segment, QStringLiteral("RateAmt")),
                                   apolloChildValue(segment, QStringLiteral("NumNights")), 1,
                                   apolloChildValue(segment, QStringLiteral("RateDecPos")),
                                   apolloChildValue(segment, QStringLiteral("NumRooms")));
        r.SetCommissionAmountAndRate(0, m_vendor->VendorComm);
        r.TotalTax = 0;
    }
    return true;
}

// Reads hotels that were entered as free text in a non-air segment. The lines have a fixed order:
// name, four address lines, phone, fax, two lines that are not used, and the confirmation.
bool ApolloPnrReader::ParseNonAirHotels()
{
    m_import.AddToLog(apolloText("Parsing Hotel Reservation..."));
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("NonAirSeg"))) {
        if (segment.child(u"Type").text() != u"HTL")
            continue;
        TPnrReservation &r = newSegmentReservation(1);
        m_vendor->ChainCode = m_vendor->VendorID = segment.childText(QStringLiteral("Vnd"));
        addHotelProvider(r, segment, false);
        TPnrProvider &p = r.Providers.at(r.Providers.count() - 1);

        QStringList lines = apolloFreeTextLines(segment.childText(QStringLiteral("Text")));
        const QString &head = lines.first();
        const qsizetype w = head.indexOf(QStringLiteral("W-"));
        // The name follows "W-", as in "1W-GRAND HOTEL"; without that mark only the first
        // character is dropped. It has to be read before the first line is removed, since `head`
        // refers to that line.
        m_vendor->VendorName = p.ServiceProviderName = StringFuncs::ProperCase(w < 0 ? head.mid(1) : head.mid(w + 2));
        lines.removeFirst();
        // With the name gone, index 4 is the first line after the four address lines. Each call
        // takes that line out and the next one moves up, so repeated calls read the lines in
        // order. Nothing is returned when only the address is left.
        const auto takeFifth = [&lines]() -> std::optional<QString> {
            if (lines.size() <= 4)
                return std::nullopt;
            return lines.takeAt(4);
        };
        if (const auto phone = takeFifth()) {
            p.Phone = *phone;
            p.PhoneFormatted = formattedPhone(p.Phone);
        }
        if (const auto fax = takeFifth())
            p.Fax = *fax;
        // These two lines are taken out unread, so that the next call reaches the confirmation and
        // they do not end up in the address.
        takeFifth();
        takeFifth();
        if (const auto confirmation = takeFifth()) {
            // Keeps what follows the first dash, so "CF-12345" gives "12345"; without a dash the
            // whole line is the number.
            const qsizetype dash = confirmation->indexOf(u'-');
            r.ConfirmationNumber = dash < 0 ? *confirmation : confirmation->mid(dash + 1);
        }
        // By now the name, phone, fax and confirmation have been taken out, so the address lines
        // can be read by their positions.
        ParseAddressLines(lines, p);

        PNRImportFuncs::AddProviderAddressToVendorInfo(*m_vendor, p);
        if (!findVendor(true))
            return false;
        applyVendor(p);
        takeVendor(r);
        apolloReadCount(segment, QStringLiteral("NumPerson"), r.NoOfPax);
        apolloReadCount(segment, QStringLiteral("NumNights"), r.Duration);
        setSegmentRemarks(r, segment.childText(QStringLiteral("SegNum")));
    }
    return true;
}

void ApolloPnrReader::addCarProvider(TPnrReservation &r, ViewpointXmlNode segment)
{
    TPnrProvider &p = r.Providers.append(std::make_unique<TPnrProvider>());
    p.ProviderType = 2;
    p.StartDate = ParseYYYYMMDD(segment.childText(QStringLiteral("StartDt")));
    p.EndDate = ParseYYYYMMDD(segment.childText(QStringLiteral("EndDt")));
    p.StartTime = ParseHHMM(segment.childText(QStringLiteral("StartTm")));
    p.EndTime = ParseHHMM(segment.childText(QStringLiteral("EndTm")));
    PNRImportFuncs::SetCarTypeTexts(segment.childText(QStringLiteral("CarType")), p);
    p.ServiceProviderCode = segment.childText(QStringLiteral("CarV"));
    p.ServiceProviderName = m_import.LookUpVendorNameByInterfaceID(p.ServiceProviderCode);
    // The answer's address and phone must be on the provider before the vendor lookup that follows
    // in ParseCarSegments.
    RequestCarDetails(segment, p);
    p.DepCityCode = segment.childText(QStringLiteral("ActualStartPt"));
    p.DepCityName = cityName(p.DepCityCode);
    PNRImportFuncs::AddProviderSegment(p);
}

bool ApolloPnrReader::ParseCarSegments()
{
    m_import.AddToLog(apolloText("Parsing Car Reservation..."));
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("CarSeg"))) {
        TPnrReservation &r = newSegmentReservation(2);
        m_vendor->VendorID = segment.childText(QStringLiteral("CarV"));
        addCarProvider(r, segment);
        if (!readProviderSegment(r, segment, false))
            return false;
        apolloReadCount(segment, QStringLiteral("NumCars"), r.NoOfUnits);
        r.Status = StatusText(segment.childText(QStringLiteral("Status")));
        r.IssuedThroughARC = QStringLiteral("N");

        // Without both dates the length is 0 days, so the amounts computed from it are 0 as well.
        // The dates were set by readProviderSegment just before.
        const qint64 days = r.StartDate.isValid() && r.EndDate.isValid() ? r.StartDate.daysTo(r.EndDate) : 0;
        const QString rateType = segment.childText(QStringLiteral("RateType"));
        const auto rate = apolloChildValue(segment, QStringLiteral("RateAmt"));
        const auto places = apolloChildValue(segment, QStringLiteral("DecPos"));
        const auto cars = apolloChildValue(segment, QStringLiteral("NumCars"));
        const auto extra = apolloChildValue(segment, QStringLiteral("ExtraDayRateAmt"));
        // Splits the rental into full periods and extra days: 10 days on a weekly rate are 1 week
        // and 3 days, and 35 days on a monthly rate are 1 period of 30 and 5 days. An hourly rate
        // is charged for 24 hours of each day.
        if (rateType == u"W")
            r.TotalBase = CarPeriodAmount(rate, extra, days % 7, days / 7, places, cars);
        else if (rateType == u"M")
            r.TotalBase = CarPeriodAmount(rate, extra, days % 30, days / 30, places, cars);
        else if (rateType == u"H")
            r.TotalBase = ScaledAmount(rate, std::nullopt, days * 24, places, cars);
        r.SetCommissionAmountAndRate(0, m_vendor->VendorComm);
        r.TotalTax = 0;
    }
    return true;
}

bool ApolloPnrReader::ParseTourSegments()
{
    m_import.AddToLog(apolloText("Parsing Tour Reservation..."));
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("TourSeg"))) {
        TPnrReservation &r = newSegmentReservation(7);
        m_vendor->VendorID = segment.childText(QStringLiteral("Vnd"));
        // Added before the vendor is known, because readProviderSegment needs a provider to work
        // on.
        AddProviderFromReservation(r);
        if (!readProviderSegment(r, segment, false))
            return false;
        apolloReadCount(segment, QStringLiteral("NumPsgrs"), r.NoOfPax);
        r.Status = StatusText(segment.childText(QStringLiteral("Status")));
        apolloReadDate(segment, QStringLiteral("DepDueDt"), r.DepositDueDate);
        r.IssuedThroughARC = QStringLiteral("N");
        const auto places = apolloChildValue(segment, QStringLiteral("DecPos"));
        r.TotalBase = ScaledAmount(apolloChildValue(segment, QStringLiteral("BasePrice")), std::nullopt, 1, places,
                                   std::nullopt);
        r.TotalTax = ScaledAmount(apolloChildValue(segment, QStringLiteral("TotTax")), std::nullopt, 1, places,
                                  std::nullopt);
        r.TotalCommission = ScaledAmount(apolloChildValue(segment, QStringLiteral("AgncyCommission")), std::nullopt, 1,
                                         places, std::nullopt);
        r.TotalCommPercent = 0;
        // A commission stated in the segment is kept as an amount with percentage 0. Only when the
        // element is missing does the vendor's percentage apply.
        if (!segment.child(QStringLiteral("AgncyCommission")))
            r.SetCommissionAmountAndRate(0, m_vendor->VendorComm);
    }
    return true;
}

bool ApolloPnrReader::ParseCruiseSegments()
{
    m_import.AddToLog(apolloText("Parsing Cruise Reservation..."));
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("CruiseSeg"))) {
        TPnrReservation &r = newSegmentReservation(3);
        m_vendor->VendorID = segment.childText(QStringLiteral("Vnd"));
        if (!findVendor(false))
            return false;
        takeVendor(r);
        setBookingFields(r, segment);
        // A segment without a number gets "-1", which is meant to match no remark. An empty text
        // would match the remarks that have no segment number themselves.
        setSegmentRemarks(r, segment.child(QStringLiteral("SegNum")) ? segment.childText(QStringLiteral("SegNum"))
                                                                        : QStringLiteral("-1"));
        apolloReadDate(segment, QStringLiteral("StartDt"), r.StartDate);
        apolloReadDate(segment, QStringLiteral("EndDt"), r.EndDate);
        apolloReadCount(segment, QStringLiteral("NumPsgrs"), r.NoOfPax);
        r.Status = StatusText(segment.childText(QStringLiteral("Status")));
        apolloReadDate(segment, QStringLiteral("DepDueDt"), r.DepositDueDate);
        r.IssuedThroughARC = QStringLiteral("N");
        const auto places = apolloChildValue(segment, QStringLiteral("DecPos"));
        const auto scaled = [&](const char *name) {
            return ScaledAmount(apolloChildValue(segment, QString::fromLatin1(name)), std::nullopt, 1, places,
                                std::nullopt);
        };
        // The second element is read only when the first is missing or 0.
        r.TotalBase = scaled("Tot");
        if (r.TotalBase == 0)
            r.TotalBase = scaled("TotAmt");
        // Both commissions are added with an overflow check. If the first element is missing, the
        // vendor's percentage is applied below.
        r.TotalCommission = apolloSum(scaled("CommAmt"), scaled("OtherCommAmt"));
        r.TotalCommPercent = 0;
        if (!segment.child(QStringLiteral("CommAmt")))
            r.SetCommissionAmountAndRate(0, m_vendor->VendorComm);
        r.TotalTax = 0;
        // Comes last, unlike for tours, so that the provider takes over the vendor name and the
        // dates already set on the reservation.
        AddProviderFromReservation(r);
        TPnrProvider &p = r.Providers.at(r.Providers.count() - 1);
        p.Category = segment.childText(QStringLiteral("Cat"));
        p.CabinRoom = segment.childText(QStringLiteral("Cabin"));
        p.Deck = segment.childText(QStringLiteral("DeckName"));
        p.Dining = segment.childText(QStringLiteral("DinningTblSize"));
    }
    return true;
}

bool ApolloPnrReader::ParseRailSegments()
{
    m_import.AddToLog(apolloText("Parsing Rail Reservation..."));
    TPnrReservationList &reservations = m_import.Rescard->Reservations;
    for (ViewpointXmlNode segment : m_pnr.all(QStringLiteral("TrainSeg"))) {
        // The vendor is looked up before a reservation is chosen, because its number decides which
        // reservation the train belongs to. A cancelled lookup therefore adds nothing for this
        // train.
        PNRImportFuncs::InitVendorInfo(*m_vendor, 6, m_import.GetGlobalCommRate());
        m_vendor->VendorID = segment.childText(QStringLiteral("Vnd"));
        if (!findVendor(false))
            return false;
        m_current = nullptr;
        // The trains of one vendor share its rail reservation; an air or hotel reservation of the same
        // (or of no) vendor profile is no place for them.
        for (qsizetype k = reservations.count() - 1; k >= 0 && !m_current; --k)
            if (reservations.at(k).ResType == 6 && reservations.at(k).VendorNo == m_vendor->VendorNo)
                m_current = &reservations.at(k);
        // These fields are filled from the vendor's first train. Later trains only add a provider
        // and widen the dates, so the confirmation number and status stay those of the first.
        if (!m_current) {
            TPnrReservation &r = reservations.append(std::make_unique<TPnrReservation>());
            m_current = &r;
            r.ResType = 6;
            AddPassengerAmounts(r);
            r.InvoiceOutsideKSP = invoiceOutside();
            r.SourceOfBooking = ApolloSource;
            takeVendor(r);
            r.ConfirmationNumber = segment.childText(QStringLiteral("ConfNum"));
            if (!m_pnr.all(QStringLiteral("RecLoc")).isEmpty())
                r.RecordLocator = firstText(QStringLiteral("RecLoc"));
            if (!m_pnr.all(QStringLiteral("CreationDt")).isEmpty())
                r.ResDate = ParseYYYYMMDD(firstText(QStringLiteral("CreationDt")));
            r.Status = StatusText(segment.childText(QStringLiteral("SegStatus")));
            r.IssuedThroughARC = QStringLiteral("Y");
            r.ValidAL = r.VendorCode;
            r.TotalBase = 0;
            r.SetCommissionAmountAndRate(0, m_vendor->VendorComm);
            r.TotalTax = 0;
        }
        TPnrReservation &r = *m_current;
        TPnrProvider &p = r.Providers.append(std::make_unique<TPnrProvider>());
        p.ProviderType = 6;
        const QString number = segment.childText(QStringLiteral("SegNum"));
        for (ViewpointXmlNode remark : m_pnr.all(QStringLiteral("ItinRmk")))
            if (remark.child(u"SegNum").text() == number)
                p.InvoiceRemarks = r.InvoiceRemarks + remark.childText(QStringLiteral("Rmk")) + u'\r';
        p.FlightNo = segment.childText(QStringLiteral("TrainNum"));
        apolloReadDate(segment, QStringLiteral("StartDt"), p.StartDate);
        // The reservation spans its trains: the earliest start and, below, the latest end. An
        // invalid date of one train does not replace a valid one found before.
        if (!r.StartDate.isValid() || (p.StartDate.isValid() && p.StartDate < r.StartDate))
            r.StartDate = p.StartDate;
        // An empty day change means arrival on the day of departure. If the element is missing
        // altogether, the end date is left unset.
        if (const QString dayChange = segment.childText(QStringLiteral("DayChg")); segment.child(QStringLiteral("DayChg")))
            p.EndDate = p.StartDate.addDays(
                dayChange.isEmpty() ? 0 : std::clamp<qint64>(WholeNumber(dayChange), -ApolloMaxDayChange, ApolloMaxDayChange));
        if (!r.EndDate.isValid() || (p.EndDate.isValid() && p.EndDate > r.EndDate))
            r.EndDate = p.EndDate;
        if (segment.child(QStringLiteral("StartTm")))
            p.StartTime = ParseHHMM(segment.childText(QStringLiteral("StartTm")));
        if (segment.child(QStringLiteral("EndTm")))
            p.EndTime = ParseHHMM(segment.childText(QStringLiteral("EndTm")));
        p.DepCityCode = segment.childText(QStringLiteral("StartPtText"));
        p.DepCityName = cityName(p.DepCityCode);
        p.ArrCityCode = segment.childText(QStringLiteral("EndPtText"));
        p.ArrCityName = cityName(p.ArrCityCode);
    }
    return true;
}
