// The Worldspan run: one DIR message into the PNR model. Travelers, the air,
// hotel, car, rail and associated items of the itinerary, e-tickets and remarks.

#include "features/pnrimport/client/gdsimporters.h"

#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/pnrimport/client/pnrimportlog.h"
#include "features/reference/client/tnewrescarddefaults.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/settings/client/tkssettings.h"
#include "util/phonenumberfuncs.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <utility>

using PNRImportFuncs::Columns;
using PNRImportFuncs::ColumnsView;
using PNRImportFuncs::DecimalRounding;

namespace {

// Translations are looked up under the fixed context "GdsImporters", so a text passed here must be
// filed there; one without a translation comes back as written.
QString worldspanText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

const QString LineBreak = QStringLiteral("\r\n");
/// More elements than any PNR holds in one group: a larger size is read as this one.
constexpr int MaxGroupSize = 999;

/// A count of an item line read by plain conversion: a text that is no number ends the import.
int plainInteger(QStringView text)
{
    // The flag is what tells a real 0 from a failed conversion. The exception is not caught in
    // ParseWorldspanDIR, so it leaves the whole run, with the reservations read so far still in
    // Rescard.
    bool ok = false;
    const int value = PNRImportFuncs::TrimmedInt(text, &ok);
    if (!ok)
        throw Exception(QStringLiteral("'") + text.toString() + QStringLiteral("' is not a valid integer value"));
    return value;
}

/// A fare-quote amount: the trimmed decimal text in hundredths, truncated; anything else ends the import.
qint64 plainAmount(const QString &text)
{
    // Works in whole hundredths: "120.50" becomes 12050, and "120.509" becomes 12050 as well,
    // because further decimals are cut, not rounded.
    qint64 value = 0;
    if (!PNRImportFuncs::DecimalToScaled(text, DecimalRounding::Truncate, value))
        throw Exception(QStringLiteral("'") + text + QStringLiteral("' is not a valid floating point value"));
    return value;
}

// Maps a three-character code to the type name stored on the traveler. "CNN", "HNN" and a C with
// two digits, such as "C07", are children, "INF" is an infant, and any other code, an empty one
// included, is an adult. ImportTravelers and ImportFareQuote both go through here, which is what
// lets fares be matched to travelers by comparing PassType.
QString passengerType(const QString &code)
{
    const bool childNumber = code.size() >= 3 && code[0] == u'C' && code[1].isDigit() && code[2].isDigit();
    if (code == u"CNN" || code == u"HNN" || childNumber)
        return QStringLiteral("Child");
    if (code == u"INF")
        return QStringLiteral("Infant");
    return QStringLiteral("Adult");
}

// Linear search of a small code table; the comparison is exact and case sensitive. A code that is
// not in the table gives a null string, so callers can append the result or test it for emptiness.
// With translate set, the found text goes through worldspanText at each call and so follows the
// current language.
QString tableText(const QString &code, std::initializer_list<std::pair<const char *, const char *>> rows,
                  bool translate)
{
    for (const auto &[key, text] : rows)
        if (code == QLatin1String(key))
            return translate ? worldspanText(text) : QString::fromLatin1(text);
    return {};
}

// Without defaults the answer is "N", so a null pointer is a valid argument.
QString invoiceOutsideDefault(const TNewRescardDefaults *defaults)
{
    return defaults && defaults->DefaultInvOutOfKSP ? QStringLiteral("Y") : QStringLiteral("N");
}

/// A DIR path put together on the stack for one look-up: its parts one after the other.
class DirLookupPath
{
public:
    // One piece of a path, held as a view of either UTF-16 or Latin-1 text. The view that is not
    // used stays empty and adds nothing. A part does not own its characters, so the source text
    // must outlive the constructor of DirLookupPath, which copies them.
    struct Part
    {
        Part(QStringView text) : utf16(text) {}
        Part(const QString &text) : utf16(text) {}
        // Needed so that a u"..." literal can stand directly in the braces: going by way of
        // QStringView would take two user-defined conversions, which C++ does not do implicitly.
        // The view ends before the terminating zero.
        template <qsizetype N>
        Part(const char16_t (&text)[N]) : utf16(text)
        {
        }
        Part(QLatin1String text) : latin1(text) {}
        QStringView utf16;
        QLatin1String latin1;
    };

    DirLookupPath(std::initializer_list<Part> parts)
    {
        // At most one of the two appends adds characters for a part. The cast through uchar keeps
        // a Latin-1 byte above 0x7F from being sign-extended into a wrong UTF-16 unit.
        for (const Part &part : parts) {
            m_chars.append(part.utf16.utf16(), part.utf16.size());
            for (char c : part.latin1)
                m_chars.append(char16_t(uchar(c)));
        }
    }
    // The view points into this object's own buffer. A temporary in a call such as
    // ldr(DirLookupPath{...}) lives until the end of the full expression, so the call may use it,
    // but the view must not be stored for later.
    operator QStringView() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    // Paths of up to 80 characters stay on the stack; a longer one moves to the heap and still
    // works.
    QVarLengthArray<char16_t, 80> m_chars;
};

/// The path of element `index` of a group: base + "[" + index + "]" + rest.
QString element(QStringView base, qsizetype index, QStringView rest)
{
    char16_t digits[20];
    int count = 0;
    // A negative index is read as 0, so the path stays well formed.
    qsizetype n = index < 0 ? 0 : index;
    // Digits come out lowest first and are written back in reverse below: 12 is stored as '2', '1'
    // and becomes "[12]". The do loop runs once even for 0, which gives "[0]" and not "[]".
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0 && count < 20);
    // Put together on the stack and copied into the string once.
    QVarLengthArray<char16_t, 80> path(base.utf16(), base.utf16() + base.size());
    path.append(u'[');
    while (count > 0)
        path.append(digits[--count]);
    path.append(u']');
    path.append(rest.utf16(), rest.size());
    return QString(reinterpret_cast<const QChar *>(path.constData()), path.size());
}

/// Whether two short texts are the same, compared in place (the seat lines are compared many times).
bool sameColumnText(QStringView a, QStringView b)
{
    // The sizes are compared first because this form of std::equal takes no end for the second
    // text and would read past a shorter one.
    return a.size() == b.size() && std::equal(a.utf16(), a.utf16() + a.size(), b.utf16());
}

/// A rate of hundredths of a percent read from text, kept to 0 .. 1000 %.
int rateOf(qint64 hundredths)
{
    // The clamp also makes the narrowing to int harmless for a very large amount.
    return int(std::clamp<qint64>(hundredths, 0, 100000));
}

// Counts calendar days, so 10 March to 13 March gives 3. If either date is invalid the result is
// 0; a reversed pair gives a negative number, which a caller that multiplies by it has to cut off.
int wholeDaysBetween(const QDate &from, const QDate &to)
{
    return from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

// Adds no separators, because the parts bring their own, as in "4 Door. " followed by "Automatic
// transmission. ". Empty parts disappear, and the final trim removes the blank left by the last
// one.
QString joined(std::initializer_list<QString> parts)
{
    QString text;
    for (const QString &part : parts)
        text += part;
    return text.trimmed();
}

} // namespace

TWorldspanPNRImport::TWorldspanPNRImport(GdsHosts hosts) : m_hosts(std::move(hosts)) {}

TWorldspanPNRImport::~TWorldspanPNRImport() = default;

// --- value readers and code tables --------------------------------------------------------------------------

QDate TWorldspanPNRImport::ParseDIRDate(QStringView text)
{
    // Reads seven columns: a four-digit year and a three-digit day of the year. "2024060" is day
    // 60, so 59 days are added to 1 January 2024, giving 29 February. Day 366 is accepted in leap
    // years and refused in others. Bad input gives an invalid date rather than an exception, and
    // callers test for that with isValid.
    bool yearOk = false;
    bool dayOk = false;
    const int year = ColumnsView(text, 1, 4).toInt(&yearOk);
    const int day = ColumnsView(text, 5, 3).toInt(&dayOk);
    if (!yearOk || !dayOk || year < 1 || day < 1 || day > QDate(year, 1, 1).daysInYear())
        return {};
    return QDate(year, 1, 1).addDays(day - 1);
}

// Reads hours and minutes from the first four columns, so "0930" is half past nine. Anything
// outside 0 to 23 and 0 to 59, "2400" included, gives an invalid time, as does text that is no
// number.
QTime TWorldspanPNRImport::ParseDIRTime(QStringView text)
{
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = ColumnsView(text, 1, 2).toInt(&hoursOk);
    const int minutes = ColumnsView(text, 3, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return {};
    return QTime(hours, minutes);
}

// Lenient reader for amounts mixed with other characters: everything but digits and points is
// dropped, then the rest is taken in hundredths. "USD1,234.50" is reduced to "1234.50" and gives
// 123450. A minus sign is dropped too. Unlike plainAmount, it does not end the import over text
// around the number.
qint64 TWorldspanPNRImport::ParseDIRAmount(const QString &text)
{
    QString kept;
    for (QChar c : text.trimmed())
        if (c.isDigit() || c == u'.')
            kept.append(c);
    return PNRImportFuncs::HundredthsOrZero(kept, DecimalRounding::Truncate);
}

// Takes the whole part of an amount: "2.9" is 290 hundredths, and the division gives 2. The upper
// limit keeps the value within an int. Where plainInteger would throw, this reader returns a
// number.
int TWorldspanPNRImport::ParseDIRInteger(const QString &text)
{
    return int(std::clamp<qint64>(ParseDIRAmount(text) / 100, 0, 1000000000));
}

// Turns the two-character status of an item or seat line into a booking status. The groups hold
// the untranslated text and the translation happens at each call, since the static table is built
// just once. A code in none of the groups, or an empty one, counts as confirmed.
QString TWorldspanPNRImport::WorldspanStatusText(const QString &code)
{
    static const std::array<std::pair<QStringList, const char *>, 4> groups{{
        {{"HK", "HS", "KK", "KL", "LL", "MK", "MS", "RR", "SC", "TK", "TN", "UN", "WK", "WN", "WP"}, "Confirmed"},
        {{"HX", "IX", "OX", "UX", "XK", "XL", "XN", "XR", "XX"}, "Cancelled"},
        {{"MN", "NO", "PN", "SS", "UC"}, "Quoted"},
        {{"DL", "DS", "GA", "GC", "GL", "GN", "GO", "GU", "GX", "HL", "HN", "IN", "ML", "MR", "PA", "PB",
          "PC", "PD", "PW", "TL", "US", "UU", "WL"},
         "Waitlist"},
    }};
    for (const auto &[codes, text] : groups)
        if (codes.contains(code))
            return worldspanText(text);
    return worldspanText("Confirmed");
}

// Returns the text between the first occurrence of key and the next star, or up to the end. The
// key has to include its own leading star: in "*VCABC*TX12.00" the key "*VC" gives "ABC". A
// missing field and a field with no value both come back empty, so callers cannot tell them apart.
QString TWorldspanPNRImport::GetStarField(const QString &text, const QString &key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype from = at + key.size();
    const qsizetype end = text.indexOf(u'*', from);
    return text.mid(from, end < 0 ? -1 : end - from);
}

// Adds up a run of taxes, each a two-character code followed by an amount. "US12.34XF4.50" starts
// collecting after "US", adds 1234 on reaching the X, skips the F, and adds the remaining 450 at
// the end, giving 1684. A value that does not begin with a letter is read as a single amount.
qint64 TWorldspanPNRImport::StarTaxTotal(const QString &value)
{
    if (value.isEmpty())
        return 0;
    if (!value[0].isLetter())
        return ParseDIRAmount(value);
    qint64 total = 0;
    QString amount;
    // The first code is cut off here, so the loop starts on its amount and takes a letter as the
    // start of the following code.
    const QString rest = value.mid(2);
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i].isLetter()) {
            total += ParseDIRAmount(amount);
            amount.clear();
            ++i; // the second letter of the next code
        } else {
            amount.append(rest[i]);
        }
    }
    // No letter follows the last amount, so it has to be added after the loop.
    return total + ParseDIRAmount(amount);
}

// An empty code means no meal, while a code missing from the table gives an empty text. The whole
// code is compared, so one with several letters, such as "BL", finds nothing.
QString TWorldspanPNRImport::MealServiceText(const QString &code)
{
    if (code.isEmpty())
        return worldspanText("No Meal Service");
    return tableText(code, {{"B", "Breakfast"}, {"L", "Lunch"}, {"D", "Dinner"}, {"R", "Brunch"}, {"S", "Snack"},
                            {"*", "Service Unknown"}},
                     true);
}

QString TWorldspanPNRImport::RoomLocationText(const QString &code)
{
    return tableText(code, {{"BF", "Beach Front"}, {"BV", "Bay View"}, {"GD", "Garden View"}, {"GV", "Golf View"},
                            {"MV", "Mountain View"}, {"OF", "Ocean Front"}, {"OV", "Ocean View"},
                            {"PS", "Pool Side"}, {"SV", "Sea View"}},
                     false);
}

QString TWorldspanPNRImport::MealPlanText(const QString &code)
{
    return tableText(code, {{"AP", "American Plan"}, {"BP", "Bermuda Plan"}, {"CB", "Caribbean Plan"},
                            {"CP", "Continental Plan"}, {"EP", "European Plan"}, {"FB", "Full Breakfast"},
                            {"FP", "Family Plan"}, {"MA", "Modified American Plan"}},
                     false);
}

// Shared by car items and by associated items of type CAR. The texts have no closing point, unlike
// those of CarBodyText, TransmissionText and AirConditioningText, so a caller that joins them has
// to add one.
QString TWorldspanPNRImport::CarClassText(const QString &code)
{
    return tableText(code, {{"C", "Compact"}, {"E", "Economy"}, {"F", "Full Size"}, {"I", "Intermediate"},
                            {"L", "Luxury"}, {"M", "Mini"}, {"P", "Premium"}, {"S", "Standard"}, {"X", "Special"}},
                     false);
}

// Each text ends in a point and a blank so that it can be put straight in front of the
// transmission and air conditioning texts.
QString TWorldspanPNRImport::CarBodyText(const QString &code)
{
    return tableText(code, {{"B", "2 Door. "}, {"C", "2/4 Door. "}, {"D", "4 Door. "}, {"F", "4 Wheel Drive. "},
                            {"J", "All Terrain. "}, {"K", "Heavy Truck. "}, {"L", "Limo. "},
                            {"P", "Pickup Truck. "}, {"R", "Recreational Vehicle. "}, {"S", "Sports Car. "},
                            {"T", "Convertible. "}, {"V", "Van. "}, {"W", "Wagon. "}, {"X", "Special. "}},
                     false);
}

QString TWorldspanPNRImport::TransmissionText(const QString &code)
{
    if (code == u"A")
        return worldspanText("Automatic transmission") + QStringLiteral(". ");
    if (code == u"M")
        return worldspanText("Manual transmission") + QStringLiteral(". ");
    return {};
}

QString TWorldspanPNRImport::AirConditioningText(const QString &code)
{
    if (code == u"R")
        return worldspanText("With air conditioning") + QStringLiteral(". ");
    if (code == u"N")
        return worldspanText("Without air conditioning") + QStringLiteral(". ");
    return {};
}

// --- the run -----------------------------------------------------------------------------------------------

QString TWorldspanPNRImport::ldr(QStringView path) const
{
    // Reads from the message held for the current run, so it may be called only between the
    // creation of dMsg in ParseWorldspanDIR and the return from there.
    return dMsg->Get(path);
}

// Asks for the size of a group by reading path + ".SIZE". The result is -1 when the answer is no
// number, so a plain counting loop runs zero times for a missing group, while ImportAirItem can
// still tell it from a group of size 0.
int TWorldspanPNRImport::ldrSize(QStringView path) const
{
    QVarLengthArray<char16_t, 64> size(path.utf16(), path.utf16() + path.size());
    // The range covers the whole literal array, terminating zero included; the test keeps that
    // zero out of the path.
    for (char16_t c : u".SIZE")
        if (c != 0)
            size.append(c);
    // A size that is missing reads as empty, which is no number either.
    bool ok = false;
    const int value = dMsg->Get(QStringView(size.constData(), size.size())).trimmed().toInt(&ok);
    return ok ? std::min(value, MaxGroupSize) : -1;
}

QString TWorldspanPNRImport::cityName(const QString &code) const
{
    return LookUpCityNameByCityCode(code).trimmed();
}

// Runs one import: open the log, obtain the DIR object, load the message, check it for errors,
// then fill Rescard. It returns false when nothing usable was found, after showing a box, and also
// when ImportItinerary reports an item whose vendor look-up failed. In that second case what was
// read up to then stays in Rescard.
bool TWorldspanPNRImport::ParseWorldspanDIR(const QString &message)
{
    if (ClearLogFile) {
        // A log that cannot be started must not stop the import, so the failure is swallowed here.
        try {
            PnrImportLog::StartFile();
        } catch (const Exception &) {
        }
    }
    // A message that begins with "R0DPN" gets "DI" put in front, so that the text handed over
    // begins with "DIR0DPN"; any other message goes through unchanged.
    const QString text = message.startsWith(QStringLiteral("R0DPN")) ? QStringLiteral("DI") + message : message;
    try {
        dMsg = m_hosts.dirMessage();
    } catch (const GdsHostUnavailable &) {
        ShowErrorBox(worldspanText("Unable to create DIR object. Please make sure that DIRX.ocx is on this machine and "
                                   "registered."));
        return false;
    }
    // Releases the DIR object on each way out from here on, the early returns and an exception
    // from plainInteger or plainAmount included. It holds a reference to the member, so dMsg is
    // null again once the run ends.
    struct Free
    {
        std::unique_ptr<IDirMessage> &message;
        ~Free() { message.reset(); }
    } free{dMsg};
    if (!dMsg->Deserialize(text)) {
        ShowErrorBox(worldspanText("Unable to Deserialize DIR message. Invalid DIR message."));
        return false;
    }
    // An error block does not have to end the run. Code 51001001 does; another error is written to
    // the log and the import goes on with whatever the message holds.
    if (ldrSize(QStringLiteral("PNR./ERR")) > 0) {
        if (ldr(QStringLiteral("PNR./ERR[0].E[1].C")).trimmed() == u"51001001") {
            ShowErrorBox(worldspanText("DIR Error: PNR not found."));
            return false;
        }
        AddToLog(worldspanText("DIR Error: ") + ldr(QStringLiteral("PNR./ERR[0].E[2].T")));
    }
    // A message that names no PNR and holds no traveler and no item found nothing: no empty booking is handed back.
    if (!dMsg->Has(u"PNR.H") && ldrSize(QStringLiteral("PNR.NA")) <= 0 && ldrSize(QStringLiteral("PNR.IA")) <= 0) {
        ShowErrorBox(worldspanText("DIR Error: PNR not found."));
        return false;
    }
    // The order matters from here: newItemReservation copies the locator into each reservation,
    // and the passenger amounts of a reservation are built from the travelers, so both must be in
    // place before the itinerary is read.
    Rescard->RecordLocator = ldr(QStringLiteral("PNR.H")).left(6);
    ImportTravelers();
    return ImportItinerary();
}

// Builds one passenger for each NA element from its fixed-column line and its name fields. The
// name numbers stored here are the key by which amounts and e-tickets later find the traveler.
void TWorldspanPNRImport::ImportTravelers()
{
    AddToLog(worldspanText("Importing Travelers..."));
    const int names = ldrSize(QStringLiteral("PNR.NA"));
    for (int i = 0; i < names; ++i) {
        const QString at = element(u"PNR.NA", i, u"");
        const QString f = ldr(DirLookupPath{at, u".NS.F"});
        auto added = std::make_unique<TPnrPassenger>();
        TPnrPassenger &passenger = *added;
        passenger.PassType = passengerType(Columns(f, 2, 3));
        // Uses QString's toInt, which gives 0 for text that is no number, so a damaged name number
        // does not end the import, unlike the counts read by plainInteger.
        passenger.LNameNo = ColumnsView(f, 5, 3).toInt();
        passenger.FNameNo = ColumnsView(f, 8, 2).toInt();
        // The position in the message counted from 1, independent of the numbers in the line.
        passenger.AbsNameNo = i + 1;
        passenger.LastName = ProperCaseName(ldr(DirLookupPath{at, u".NS.S"}).replace(u'.', u' '));
        // The title is taken off while the points are still in the text; only then do the points
        // become blanks.
        passenger.FirstName = ProperCaseName(
            PNRImportFuncs::RemoveTrailingTitle(ldr(DirLookupPath{at, u".NS.G"})).replace(u'.', u' '));
        passenger.Name = passenger.LastName + u'/' + passenger.FirstName;
        // Without the dmRes module there is nothing to search, and -1 marks the passenger as not
        // found.
        passenger.PassNo = dmRes ? FindResPassengerNo(passenger.FirstName, passenger.LastName) : -1;
        Rescard->Passengers.append(std::move(added));
    }
}

// Walks the items in message order and hands each to the importer for its block. The first one
// that returns false stops the loop, yet the e-tickets, remarks and air dates are still processed
// for the reservations that exist by then.
bool TWorldspanPNRImport::ImportItinerary()
{
    // One vendor record is shared by the item importers. Each look-up starts with InitVendorInfo,
    // since otherwise values from the item before would leak into it.
    VI = std::make_unique<TVendorInfo>();
    // Taken once, so that the reservations of one run share a booking date even if midnight passes
    // during it.
    m_today = QDate::currentDate();
    MiscSegRemarks.clear();
    m_seatLines.clear();
    // The seat lines are copied out once, because ImportSeatsForFlight goes through the whole list
    // for each flight that has seats.
    const int seats = ldrSize(QStringLiteral("PNR.SA"));
    for (int k = 0; k < seats; ++k)
        m_seatLines.append(ldr(element(u"PNR.SA", k, u".SS.F")));
    bool result = true;
    const int items = ldrSize(QStringLiteral("PNR.IA"));
    for (int i = 0; i < items && result; ++i) {
        const QString at = element(u"PNR.IA", i, u"");
        // A block counts as present when its fixed-column line is not empty. The order of the
        // tests decides for items with more than one block: one that has both B12.F and B13.F is
        // taken as a car. An item with none of them is passed over without an error.
        const auto has = [&](const char *block) { return !ldr(DirLookupPath{at, QLatin1String(block)}).isEmpty(); };
        if (has(".B0B2.F"))
            result = ImportAirItem(at);
        else if (has(".B10.F"))
            result = ImportHotelItem(at);
        else if (has(".B12.F"))
            result = ImportCarItem(at);
        else if (has(".B11.F"))
            result = ImportRailItem(at);
        else if (has(".B13.F"))
            result = ImportAssociatedItem(at);
    }
    // These steps depend on the finished item loop: tickets need the air reservation and its
    // flights, remarks need the text collected from MIS items, and the air dates need the complete
    // list of flights. None of them uses VI.
    VI.reset();
    ImportETickets();
    ImportRemarks();
    ImportAirDates();
    return result;
}

// Sets the span of each air reservation from its flights, which ImportAirItem adds one by one
// without touching the reservation's dates. Flights on 10 March and from 17 to 18 March give 10 to
// 18 March. Invalid dates are ignored, and if no flight has a valid one the reservation's own date
// is left as it was.
void TWorldspanPNRImport::ImportAirDates()
{
    for (TPnrReservation &r : Rescard->Reservations) {
        if (r.ResType != 0)
            continue;
        QDate start;
        QDate end;
        for (const TPnrProvider &p : r.Providers) {
            if (p.StartDate.isValid() && (!start.isValid() || p.StartDate < start))
                start = p.StartDate;
            if (p.EndDate.isValid() && (!end.isValid() || p.EndDate > end))
                end = p.EndDate;
        }
        if (start.isValid())
            r.StartDate = start;
        if (end.isValid())
            r.EndDate = end;
    }
}

// Creates a reservation with the values common to the item kinds and puts it into Rescard at once.
// The list takes ownership, and the returned reference is what the caller goes on filling. Since
// it is already stored, the reservation remains even if the vendor look-up or a later conversion
// fails. Columns 18 and 19 of the line give the status.
TPnrReservation &TWorldspanPNRImport::newItemReservation(int resType, const QString &line)
{
    auto added = std::make_unique<TPnrReservation>();
    TPnrReservation &r = *added;
    r.ResType = resType;
    r.InvoiceOutsideKSP = invoiceOutsideDefault(NewRescardDefaults);
    r.ResDate = m_today;
    r.RecordLocator = Rescard->RecordLocator;
    r.SourceOfBooking = QStringLiteral("Worldspan");
    r.ChargedAs = QStringLiteral("0");
    r.Status = r.BookingStatus = WorldspanStatusText(Columns(line, 18, 2));
    r.IssuedThroughARC = QStringLiteral("N");
    return Rescard->Reservations.append(std::move(added));
}

// Expects VI to be prepared by InitVendorInfo and the item's codes. On success the vendor's
// number, name and code are copied to the reservation; on failure its vendor fields are not
// touched. Callers pass true for tryPhone with hotels only.
bool TWorldspanPNRImport::lookUpVendor(TPnrReservation &r, bool tryPhone)
{
    if (!FindPNRVendor(*VI, true, tryPhone))
        return false;
    r.VendorNo = VI->VendorNo;
    r.VendorName = VI->VendorName;
    r.VendorCode = VI->VendorID;
    return true;
}

// Adds one amount for each traveler, with the numbers and type copied from the passenger. It does
// not look for existing entries, so callers first check that the list is empty; a second call
// would double it.
void TWorldspanPNRImport::AddReservationPassengerAmounts(TPnrReservation &r) const
{
    for (const TPnrPassenger &p : Rescard->Passengers) {
        auto amount = std::make_unique<TPnrResPassengerAmount>();
        amount->LNameNo = p.LNameNo;
        amount->FNameNo = p.FNameNo;
        amount->AbsNameNo = p.AbsNameNo;
        amount->PassType = p.PassType;
        r.ResPassengerAmounts.append(std::move(amount));
    }
}

// Closing steps for hotel, car and rail, to be called once the provider's dates are set, since the
// reservation takes its dates and duration from them. An invalid end date gives a duration of 0.
void TWorldspanPNRImport::finishItem(TPnrReservation &r, TPnrProvider &p)
{
    PNRImportFuncs::AddProviderSegment(p);
    r.StartDate = p.StartDate;
    r.EndDate = p.EndDate;
    r.Duration = wholeDaysBetween(p.StartDate, p.EndDate);
    if (r.ResPassengerAmounts.isEmpty())
        AddReservationPassengerAmounts(r);
}

// --- air ---------------------------------------------------------------------------------------------------

bool TWorldspanPNRImport::ImportAirItem(const QString &at)
{
    AddToLog(worldspanText("Importing Air Segments..."));
    bool result = true;
    const QString l = ldr(DirLookupPath{at, u".B0B2.F"});
    const QString carrier = Columns(l, 4, 2);
    // The flights of a PNR share one reservation: the first air item creates it, with vendor,
    // commission rate and fares, and later ones only add a provider. An air reservation made by an
    // associated item counts as well, being of the same type 0.
    TPnrReservation *air = nullptr;
    for (TPnrReservation &r : Rescard->Reservations)
        if (r.ResType == 0) {
            air = &r;
            break;
        }
    if (!air) {
        air = &newItemReservation(0, l);
        air->TotalBase = air->TotalTax = air->TotalCommission = 0;
        air->ETicketInd = ldr(DirLookupPath{at, u".B0B2.ET"});
        PNRImportFuncs::InitVendorInfo(*VI, 0, GetGlobalCommRate());
        VI->VendorID = carrier;
        // The result can turn false only here, so a flight added to an existing reservation does
        // not stop the import.
        result = lookUpVendor(*air, false);
        air->TotalCommPercent = VI->VendorComm;
        // The amounts must exist before the fare quote is read, because ImportFareQuote fills
        // entries that are already there and creates none.
        if (air->ResPassengerAmounts.isEmpty())
            AddReservationPassengerAmounts(*air);
        if (ldrSize(QStringLiteral("PNR.SFQ.FQ")) != -1)
            ImportFareQuote(*air);
    }
    // A flight can have several legs. Values of the departure come from the first one, values of
    // the arrival and the flight length from the last; with no leg count, both are the text of
    // element 0.
    const QString legs = at + QStringLiteral(".B0B2.FSA");
    const int legCount = ldrSize(legs);
    const QString first = ldr(DirLookupPath{legs, u"[0].FS"});
    const QString last = legCount < 1 ? first : ldr(legs + element(u"", legCount - 1, u".FS"));

    auto added = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *added;
    p.ProviderType = 0;
    p.StartDate = ParseDIRDate(ColumnsView(l, 11, 7));
    const QStringView dayChange = ColumnsView(l, 56, 1);
    // The arrival day is a letter relative to the departure: A same day, B one day later, C two
    // days later, D the day before. 99 stands for an unknown letter and leaves the end date
    // invalid, and with it the end time unset. A departure on 10 March with B arrives on 11 March.
    const int shift = dayChange == u"A" ? 0 : dayChange == u"B" ? 1 : dayChange == u"C" ? 2 : dayChange == u"D" ? -1 : 99;
    if (shift != 99 && p.StartDate.isValid())
        p.EndDate = p.StartDate.addDays(shift);
    if (p.StartDate.isValid())
        p.StartTime = ParseDIRTime(ColumnsView(l, 36, 4));
    if (p.EndDate.isValid())
        p.EndTime = ParseDIRTime(ColumnsView(l, 40, 4));
    p.ServiceProviderCode = carrier;
    // The name found for the reservation's vendor is reused if VI still holds this carrier. VI may
    // meanwhile hold another item's vendor, and then the airline is looked up by its code.
    p.ServiceProviderName = carrier == VI->VendorID ? VI->VendorName : LookUpAirlineName(carrier).trimmed();
    p.InvoiceRemarks = ldr(DirLookupPath{at, u".B0B2.CSC"});
    p.FlightNo = Columns(l, 23, 4);
    p.DepCityCode = Columns(l, 30, 3);
    p.DepCityName = cityName(p.DepCityCode);
    p.ArrCityCode = Columns(l, 33, 3);
    p.ArrCityName = cityName(p.ArrCityCode);
    const QStringView connect = ColumnsView(l, 44, 1);
    // Three outcomes: X means a connection, O means none, and any other character leaves the field
    // empty rather than guessing "N".
    p.ConnectFlight = connect == u"X" ? QStringLiteral("Y") : connect == u"O" ? QStringLiteral("N") : QString();
    p.AircraftType = Columns(first, 27, 3);
    p.MealService = MealServiceText(Columns(first, 23, 3).trimmed());
    // Both parts are padded to two digits, so 5 hours and 7 minutes become "05:07". Without hours
    // the length stays empty.
    if (const QString hours = Columns(last, 45, 2).trimmed(); !hours.isEmpty())
        p.FlightLength = hours.rightJustified(2, u'0') + u':' + Columns(last, 47, 2).trimmed().rightJustified(2, u'0');
    p.CheckInTerminal = Columns(first, 13, 2).trimmed();
    p.CheckOutTerminal = Columns(last, 21, 2).trimmed();
    p.SegMiles = ColumnsView(l, 49, 5).trimmed().toInt();
    p.AirLocator = ldr(DirLookupPath{at, u".B0B2.D"}).mid(5).trimmed();
    // The stops lie between the legs, so three legs make two stops; a missing leg group (-1)
    // counts as none.
    p.NoOfStops = legCount <= 0 ? 0 : legCount - 1;
    p.ClassOfService = p.ClassCode = Columns(l, 27, 2).trimmed();
    // For a shared flight the CSC text is preferred and the operator code is the substitute. The
    // flight number is added behind it, as in "Flight Operated By XX. Flight No. 1234".
    if (ColumnsView(l, 57, 1) == u"Y") {
        const QString shared = ldr(DirLookupPath{at, u".B0B2.CSC"});
        const QString operatedBy = Columns(first, 49, 3).trimmed();
        if (!shared.isEmpty())
            p.Description = shared;
        else if (!operatedBy.isEmpty())
            p.Description = worldspanText("Flight Operated By") + u' ' + operatedBy;
        if (const QString flight = Columns(first, 52, 4).trimmed(); !flight.isEmpty())
            p.Description = (p.Description + QStringLiteral(". ") + worldspanText("Flight No.") + u' ' + flight).trimmed();
    }
    // Has to follow the assignments above: the seats are found by the provider's flight number and
    // its two city codes.
    if (ColumnsView(l, 48, 1) == u"Y")
        ImportSeatsForFlight(p);
    PNRImportFuncs::AddProviderSegment(p);
    air->Providers.append(std::move(added));
    return result;
}

// Spreads the fare lines over the passenger amounts by traveler type. The first three characters
// of FL are the type code and the rest is the fare ladder. The line's amounts apply per person:
// with two adults, a base of 200.00 and tax of 30.00 are stored on both, and the totals become
// 40000 and 6000 hundredths.
void TWorldspanPNRImport::ImportFareQuote(TPnrReservation &r)
{
    const QString lines = QStringLiteral("PNR.SFQ.FQ.FLA");
    const int count = ldrSize(lines);
    qint64 bases = 0;
    qint64 taxes = 0;
    qint64 commissions = 0;
    for (int k = 0; k < count; ++k) {
        const QString at = lines + element(u"", k, u".FLD");
        const QString fl = ldr(DirLookupPath{at, u".FL"});
        if (fl.isEmpty())
            continue;
        const QString baseText = ldr(DirLookupPath{at, u".BF"});
        // EV stands in when the line has no BF. Both are read strictly, so text that is no decimal
        // number ends the import instead of counting as 0.
        const qint64 base = plainAmount(baseText.isEmpty() ? ldr(DirLookupPath{at, u".EV"}) : baseText);
        const qint64 tax = plainAmount(ldr(DirLookupPath{at, u".TX"}));
        const QString type = passengerType(fl.left(3));
        for (TPnrResPassengerAmount &a : r.ResPassengerAmounts) {
            if (a.PassType != type)
                continue;
            a.Base = base;
            a.Tax = tax;
            // Called after the fare is stored and before a.Comm is read for the sum. Here the rate
            // is given and the amount is 0; the reservation's total at the end does the reverse,
            // passing the summed amount with a rate of 0.
            a.SetCommissionAmountAndRate(0, r.TotalCommPercent);
            a.ETicketInd = r.ETicketInd;
            a.FareLadder = fl.mid(3);
            bases += a.Base;
            taxes += a.Tax;
            commissions += a.Comm;
        }
    }
    r.TotalBase = bases;
    r.TotalTax = taxes;
    r.SetCommissionAmountAndRate(commissions, 0);
}

// Goes through the collected seat lines and adds an entry for each that has "SEAT" in columns 7 to
// 10 and the same flight number, departure and arrival as the provider. Those three must therefore
// be set before the call.
void TWorldspanPNRImport::ImportSeatsForFlight(TPnrProvider &p)
{
    const QStringView flight = QStringView(p.FlightNo).trimmed();
    // The seats of one flight mostly share their class and status: each text is made once per code.
    const auto textOf = [](std::pair<QString, QString> &last, QStringView code,
                           QString (*text)(const QString &)) -> const QString & {
        if (last.second.isNull() || code != last.first) {
            const QString known = code.toString();
            last = {known, text(known)};
        }
        return last.second;
    };
    std::pair<QString, QString> classText;
    std::pair<QString, QString> statusText;
    for (const QString &s : std::as_const(m_seatLines)) {
        using PNRImportFuncs::TrimmedView;
        // The views are compared without making strings. The three values are trimmed because
        // their columns are padded to a fixed width, while "SEAT" must fill its four columns
        // exactly.
        if (!sameColumnText(ColumnsView(s, 7, 4), u"SEAT") || !sameColumnText(TrimmedView(ColumnsView(s, 27, 4)), flight)
            || !sameColumnText(TrimmedView(ColumnsView(s, 21, 3)), p.DepCityCode)
            || !sameColumnText(TrimmedView(ColumnsView(s, 24, 3)), p.ArrCityCode))
            continue;
        const QStringView lastNo = TrimmedView(ColumnsView(s, 13, 3));
        const QStringView firstNo = TrimmedView(ColumnsView(s, 16, 2));
        // A line without a name number is skipped before plainInteger sees it, since a failed
        // conversion there would end the whole import. Text that is present but no number still
        // does so.
        if (lastNo.isEmpty() || firstNo.isEmpty())
            continue;
        auto seat = std::make_unique<TPnrARProvPassenger>();
        seat->LNameNo = plainInteger(lastNo);
        seat->FNameNo = plainInteger(firstNo);
        seat->SeatNo = Columns(s, 40, 5);
        seat->ClassCode = Columns(s, 31, 1);
        seat->ClassOfService = textOf(classText, seat->ClassCode, &PNRImportFuncs::ClassOfServiceText);
        seat->Status = textOf(statusText, ColumnsView(s, 11, 2), &WorldspanStatusText);
        p.ARPassengers.append(std::move(seat));
    }
}

// --- hotel, car, rail ---------------------------------------------------------------------------------------

bool TWorldspanPNRImport::ImportHotelItem(const QString &at)
{
    AddToLog(worldspanText("Importing Hotel Segments..."));
    // Short names are completed to the item's B10 block. The lambda reads the message anew at each
    // call, so a field used more than once is either kept in a variable or looked up again.
    const auto field = [&](const char *name) { return ldr(DirLookupPath{at, u".B10.", QLatin1String(name)}); };
    const QString l = field("F");
    TPnrReservation &r = newItemReservation(1, l);
    r.ConfirmationNumber = field("CF");
    for (const char *name : {"CKP", "CXP"})
        if (const QString text = field(name); !text.isEmpty())
            r.InvoiceRemarks += text + LineBreak;
    // Both counts are mandatory numbers: text that does not convert throws, with the new
    // reservation already in Rescard.
    r.NoOfUnits = plainInteger(ColumnsView(l, 20, 3));
    r.NoOfPax = plainInteger(ColumnsView(l, 76, 1));

    auto added = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *added;
    p.ProviderType = 1;
    p.StartDate = ParseDIRDate(ColumnsView(l, 11, 7));
    p.EndDate = ParseDIRDate(ColumnsView(l, 33, 7));
    p.Base = r.TotalBase;
    p.Tax = r.TotalTax;
    p.Commission = r.TotalCommission;
    p.CommPercent = r.TotalCommPercent;
    p.StartTime = ParseDIRTime(field("CKI"));
    p.EndTime = ParseDIRTime(field("CKO"));
    p.ServiceProviderName = StringFuncs::ProperCase(Columns(l, 46, 30)).trimmed();
    if (const QString meal = field("M"); !meal.isEmpty())
        p.InvoiceRemarks = worldspanText("Meal Service") + QStringLiteral(": ") + MealPlanText(meal);

    p.AddrLine1 = StringFuncs::ProperCase(field("AD1"));
    QString city = StringFuncs::ProperCase(field("AD2"));
    // The second address line can hold a postal code next to the city. Digits are removed first,
    // so that a state in front of them moves to the end and can be recognized below.
    city.removeIf([](QChar c) { return c.isDigit(); });
    city = city.trimmed();
    const QString stc = field("STC");
    // STC holds a two-character state followed by the country: "TXUS" gives "TX" and "US".
    p.AddrState = stc.left(2);
    p.AddrCountry = stc.mid(2);
    // The blank is part of the comparison, so a city that merely ends in the same letters keeps
    // them; the extra one in the chop removes that blank.
    if (!p.AddrState.isEmpty() && city.endsWith(u' ' + p.AddrState))
        city.chop(p.AddrState.size() + 1);
    p.AddrCity = city;
    p.AddrZip = field("PC");
    p.Phone = field("PH");
    if (!p.Phone.isEmpty()) {
        QString formatted;
        QString description;
        // The default country and area codes are given for numbers written without them; without
        // settings they are empty.
        PhoneNumberFuncs::NormalizePhoneNumber(KSSettings ? KSSettings->DefCountryCode() : QString(),
                                               KSSettings ? KSSettings->DefAreaCode() : QString(), p.Phone, formatted,
                                               description);
        p.PhoneFormatted = formatted;
    }
    p.Fax = field("FAX");
    p.Category = RoomLocationText(field("RL"));
    p.Description = field("RD");

    // Three sources in order of detail: a separate base with its two taxes, then the total in
    // columns 92 to 101 of the line, then the rate RG times the nights. A rate of 120.00 for three
    // nights gives 36000 hundredths. The last two have no separate tax, so it is set to 0.
    if (!field("BAS").isEmpty()) {
        r.TotalBase = ParseDIRAmount(field("BAS"));
        r.TotalTax = ParseDIRAmount(field("TAX")) + ParseDIRAmount(field("TX1"));
    } else if (const QString total = Columns(l, 92, 10).trimmed(); !total.isEmpty()) {
        r.TotalBase = ParseDIRAmount(total);
        r.TotalTax = 0;
    } else {
        // Nights beyond ten years are no stay; a reversed date pair gives nothing.
        const qint64 nights = std::clamp(wholeDaysBetween(p.StartDate, p.EndDate), 0, 3660);
        r.TotalBase = ParseDIRAmount(field("RG")) * nights;
        r.TotalTax = 0;
    }
    bool commissionSet = false;
    const QString commission = field("CM").trimmed();
    // A commission counts as given when the text has a digit or a point, so "0" is a stated rate
    // of nothing and keeps the vendor's rate from being applied. "10" is read as 1000, meaning
    // 10.00 percent.
    if (std::any_of(commission.cbegin(), commission.cend(), [](QChar c) { return c.isDigit() || c == u'.'; })) {
        r.SetCommissionAmountAndRate(0, rateOf(ParseDIRAmount(commission)));
        commissionSet = true;
    }

    PNRImportFuncs::InitVendorInfo(*VI, 1, GetGlobalCommRate());
    // The vendor code of a hotel is the two-character chain followed by the property code in
    // columns 23 to 27; the chain is also kept alone in ChainCode.
    VI->VendorID = Columns(l, 4, 2).trimmed() + Columns(l, 23, 5).trimmed();
    VI->ChainCode = Columns(l, 4, 2).trimmed();
    VI->VendorName = Columns(l, 46, 30).trimmed();
    // The address and phone must be in VI before the look-up, which for hotels is allowed to try
    // the phone.
    PNRImportFuncs::AddProviderAddressToVendorInfo(*VI, p);
    const bool found = lookUpVendor(r, true);
    if (found && NewRescardDefaults)
        PNRImportFuncs::ApplyVendorToProvider(*VI, p, *NewRescardDefaults);
    // VI holds the rate valid for this vendor only after the look-up, so the substitute is applied
    // here and not where the other amounts are read.
    if (!commissionSet)
        r.SetCommissionAmountAndRate(0, VI->VendorComm);
    finishItem(r, p);
    r.Providers.append(std::move(added));
    // Returned after the provider is stored, so a hotel whose vendor was not found is still
    // complete in Rescard, although the items after it are no longer read.
    return found;
}

// Reads one B12 block into a reservation of type 2. The vendor look-up comes before the provider
// is filled because the provider takes its name from the reservation's vendor.
bool TWorldspanPNRImport::ImportCarItem(const QString &at)
{
    AddToLog(worldspanText("Importing Car Segments..."));
    const auto field = [&](const char *name) { return ldr(DirLookupPath{at, u".B12.", QLatin1String(name)}); };
    const QString l = field("F");
    TPnrReservation &r = newItemReservation(2, l);
    const QString confirmation = field("CF");
    // The confirmation is what stands before the first blank: "12345 ABC" gives "12345". Text
    // without a blank gives an empty number.
    const qsizetype blank = confirmation.indexOf(u' ');
    r.ConfirmationNumber = blank < 0 ? QString() : confirmation.left(blank + 1).trimmed();
    r.TotalBase = ParseDIRAmount(field("RI"));
    r.TotalTax = 0;
    r.NoOfUnits = plainInteger(ColumnsView(l, 20, 3));

    PNRImportFuncs::InitVendorInfo(*VI, 2, GetGlobalCommRate());
    VI->VendorID = Columns(l, 4, 2);
    VI->VendorName = field("CVN");
    const bool found = lookUpVendor(r, false);
    r.SetCommissionAmountAndRate(0, VI->VendorComm);

    auto added = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *added;
    p.ProviderType = 2;
    p.StartDate = ParseDIRDate(ColumnsView(l, 11, 7));
    p.EndDate = ParseDIRDate(ColumnsView(l, 34, 7));
    p.Base = r.TotalBase;
    QString arrival = field("ARR").trimmed();
    // ARR is either a plain time or a longer text with the time in columns 8 to 11, as in
    // "XX1234/1530", which gives "1530". Text too short for those columns yields an invalid time.
    if (arrival.size() > 4)
        arrival = Columns(arrival, 8, 4);
    p.StartTime = ParseDIRTime(arrival);
    p.EndTime = ParseDIRTime(ColumnsView(l, 46, 4));
    p.ServiceProviderName = r.VendorName;
    p.Category = CarClassText(Columns(l, 41, 1));
    p.Description = joined({CarBodyText(Columns(l, 42, 1)), TransmissionText(Columns(l, 43, 1)),
                            AirConditioningText(Columns(l, 44, 1))});
    p.DepCityCode = Columns(l, 26, 3);
    p.DepCityName = cityName(p.DepCityCode);
    // Without a drop-off place the car goes back to where it was picked up, and the name found for
    // that city is reused instead of being looked up again.
    if (const QString dropOff = field("DO"); !dropOff.isEmpty()) {
        p.ArrCityCode = dropOff;
        p.ArrCityName = cityName(dropOff);
    } else {
        p.ArrCityCode = p.DepCityCode;
        p.ArrCityName = p.DepCityName;
    }
    finishItem(r, p);
    r.Providers.append(std::move(added));
    return found;
}

// Reads one B11 block into a reservation of type 6. As with cars, the vendor is looked up first,
// since its name becomes the provider's name.
bool TWorldspanPNRImport::ImportRailItem(const QString &at)
{
    AddToLog(worldspanText("Importing Train Segments..."));
    const QString l = ldr(DirLookupPath{at, u".B11.F"});
    TPnrReservation &r = newItemReservation(6, l);
    qint64 ticket = 0;
    const int general = ldrSize(QStringLiteral("PNR.GA"));
    // The price is taken only if some GA line carries "TKTL" in columns 7 to 10; the first such
    // line ends the search. The amount is what follows the first slash of RI, so "A/45.00" gives
    // 4500. Without such a line the ticket costs 0.
    for (int k = 0; k < general; ++k)
        if (Columns(ldr(element(u"PNR.GA", k, u".GS.F")), 7, 4) == u"TKTL") {
            ticket = ParseDIRAmount(ldr(DirLookupPath{at, u".B12.RI"}).section(u'/', 1));
            break;
        }
    r.TotalBase = ticket;
    r.TotalTax = 0;
    r.NoOfUnits = plainInteger(ColumnsView(l, 20, 3));

    PNRImportFuncs::InitVendorInfo(*VI, 6, GetGlobalCommRate());
    VI->VendorID = Columns(l, 4, 2);
    const bool found = lookUpVendor(r, false);
    r.SetCommissionAmountAndRate(0, VI->VendorComm);

    auto added = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *added;
    p.ProviderType = 6;
    p.StartDate = ParseDIRDate(ColumnsView(l, 11, 7));
    // Column 59 is the number of days until arrival, a single digit. If it is no digit, or the
    // start date is invalid, the end date stays unset, and the arrival time and duration are left
    // out with it.
    if (const QString days = Columns(l, 59, 1); !days.isEmpty() && days[0].isDigit() && p.StartDate.isValid())
        p.EndDate = p.StartDate.addDays(days.toInt());
    p.Base = r.TotalBase;
    p.StartTime = ParseDIRTime(ColumnsView(l, 49, 4));
    if (p.EndDate.isValid())
        p.EndTime = ParseDIRTime(ColumnsView(l, 53, 4));
    p.ServiceProviderName = r.VendorName;
    if (const QString car = Columns(l, 29, 4).trimmed(); !car.isEmpty())
        p.InvoiceRemarks += worldspanText("Car Number") + u' ' + car + u'.' + LineBreak;
    if (const QString room = Columns(l, 33, 4).trimmed(); !room.isEmpty())
        p.InvoiceRemarks += worldspanText("Room Number") + u' ' + room + u'.' + LineBreak;
    p.FlightNo = Columns(l, 23, 5);
    p.DepCityCode = Columns(l, 41, 3);
    p.DepCityName = cityName(p.DepCityCode);
    p.ArrCityCode = Columns(l, 46, 3);
    p.ArrCityName = cityName(p.ArrCityCode);
    p.ClassCode = Columns(l, 37, 2).trimmed();
    p.ClassOfService = PNRImportFuncs::ClassOfServiceText(p.ClassCode);
    finishItem(r, p);
    r.Providers.append(std::move(added));
    return found;
}

// --- associated items, e-tickets, remarks -------------------------------------------------------------------

bool TWorldspanPNRImport::ImportAssociatedItem(const QString &at)
{
    AddToLog(worldspanText("Importing Tour Segments..."));
    const auto field = [&](const QString &name) { return ldr(DirLookupPath{at, u".B13.", name}); };
    // Collects the lines FF1 to FF6, leaving out empty ones and closing each with a line break, so
    // the result can be appended to other remarks directly.
    const auto freeLines = [&] {
        QString lines;
        for (int n = 1; n <= 6; ++n)
            if (const QString line = field(QStringLiteral("FF") + QString::number(n)); !line.isEmpty())
                lines += line + LineBreak;
        return lines;
    };
    const QString l = field(QStringLiteral("F"));
    const QString code = Columns(l, 23, 3);
    // The two lists run in parallel: the position of a code in types is the position of its
    // reservation type in resTypes, so they must be changed together. CRU is at index 1 and gives
    // type 3. The -1 belongs to MIS, which returns before a reservation is made.
    static const QStringList types{"TUR", "CRU", "HTL", "CAR", "SVC", "INS", "MIS", "AIR"};
    static const std::array<int, 8> resTypes{7, 3, 1, 2, 8, 4, -1, 0};
    const qsizetype type = types.indexOf(code);
    // An unknown type is logged and passed over; returning true lets the loop go on with the next
    // item.
    if (type < 0) {
        AddToLog(worldspanText("Associate Type Code: ") + code);
        return true;
    }
    // A miscellaneous item becomes no reservation. Its text is gathered in MiscSegRemarks, which
    // ImportRemarks adds to the first reservation once the items are done.
    if (code == u"MIS") {
        if (const QString name = field(QStringLiteral("AN")); !name.isEmpty())
            MiscSegRemarks += name + LineBreak;
        MiscSegRemarks += freeLines();
        return true;
    }
    // The star between the two parts closes the last field of AC1 and opens the first one of AC2,
    // so GetStarField can search both as one text.
    const QString star = field(QStringLiteral("AC1")) + u'*' + field(QStringLiteral("AC2"));
    const auto starField = [&](const char *key) { return GetStarField(star, QString::fromLatin1(key)); };
    // An air item first looks for reservations already read with the same vendor code. It adds its
    // confirmation number and remarks to each match and creates nothing new; without a match it
    // goes on as a reservation of its own.
    if (code == u"AIR") {
        bool matched = false;
        const QString vendor = starField("*VC");
        for (TPnrReservation &r : Rescard->Reservations)
            if (r.VendorCode == vendor) {
                r.ConfirmationNumber = field(QStringLiteral("CF"));
                r.InvoiceRemarks += freeLines();
                matched = true;
            }
        if (matched)
            return true;
    }

    TPnrReservation &r = newItemReservation(resTypes[size_t(type)], l);
    r.ConfirmationNumber = field(QStringLiteral("CF"));
    r.InvoiceRemarks = freeLines();
    r.AgentRemarks.clear();

    // The tax comes first because a base worked out from the total has it subtracted: a *TF of
    // 500.00 with *TXUS50.00, and neither *BF nor *FA, gives 50000 - 5000 = 45000.
    r.TotalTax = StarTaxTotal(starField("*TX"));
    if (!starField("*BF").isEmpty())
        r.TotalBase = ParseDIRAmount(starField("*BD"));
    else
        r.TotalBase = ParseDIRAmount(starField("*TF")) + ParseDIRAmount(starField("*FA")) - r.TotalTax;
    r.TotalCommission = ParseDIRAmount(starField("*FC"));
    // The DUE fields stand in when the star fields gave nothing. The test includes negative
    // values, since the subtraction above can fall below zero if the tax is present but the total
    // is not.
    if (r.TotalBase <= 0)
        r.TotalBase = ParseDIRAmount(field(QStringLiteral("DUE.B")));
    if (r.TotalTax == 0)
        r.TotalTax = ParseDIRAmount(field(QStringLiteral("DUE.X")));
    // Worked out before the commission is filled from CM. If the item names a commission in any of
    // these places, the vendor's rate must not replace it after the look-up.
    const bool commissionSet = !field(QStringLiteral("CP")).isEmpty() || !field(QStringLiteral("CM")).isEmpty()
        || r.TotalCommission > 0;
    if (r.TotalCommission == 0)
        r.TotalCommission = ParseDIRAmount(field(QStringLiteral("CM")));
    r.TotalCommPercent = rateOf(ParseDIRAmount(field(QStringLiteral("CP"))));

    r.DepositDueDate = ParseDIRDate(field(QStringLiteral("DD1")));
    r.FinalPymtDueDate = ParseDIRDate(field(QStringLiteral("DD4")));
    r.NoOfUnits = ParseDIRInteger(Columns(l, 20, 3));
    // The star fields win over the fixed line: *NR replaces the unit count just read from columns
    // 20 to 22.
    if (const QString persons = starField("*NP"); !persons.isEmpty())
        r.NoOfPax = ParseDIRInteger(persons);
    if (const QString units = starField("*NR"); !units.isEmpty())
        r.NoOfUnits = ParseDIRInteger(units);

    PNRImportFuncs::InitVendorInfo(*VI, r.ResType, GetGlobalCommRate());
    // The vendor code is taken from the first source that has one, starting with *VC and then CY;
    // columns 4 and 5 of the fixed line are the last resort.
    if (const QString vc = starField("*VC"); !vc.isEmpty())
        VI->VendorID = vc;
    else if (const QString cy = field(QStringLiteral("CY")); !cy.isEmpty())
        VI->VendorID = cy;
    else if (!field(QStringLiteral("CV")).isEmpty())
        VI->VendorID = field(QStringLiteral("VC"));
    else
        VI->VendorID = Columns(l, 4, 2);
    if (code == u"HTL") {
        // The property code goes in front of whichever vendor code was chosen above, so this has
        // to follow that choice.
        VI->VendorID = field(QStringLiteral("PID")) + VI->VendorID;
        if (const QString property = field(QStringLiteral("PRP")); !property.isEmpty())
            VI->VendorName = property;
    } else {
        VI->VendorName = field(QStringLiteral("AN"));
    }
    const bool found = lookUpVendor(r, r.ResType == 1);
    if (!commissionSet)
        r.SetCommissionAmountAndRate(0, VI->VendorComm);

    auto added = std::make_unique<TPnrProvider>();
    TPnrProvider &p = *added;
    p.ProviderType = r.ResType;
    p.StartDate = ParseDIRDate(ColumnsView(l, 11, 7));
    p.EndDate = ParseDIRDate(ColumnsView(l, 26, 7));
    // The amounts are copied after the look-up, when the vendor's commission has been applied if
    // the item had none.
    p.Base = r.TotalBase;
    p.Tax = r.TotalTax;
    p.Commission = r.TotalCommission;
    p.CommPercent = r.TotalCommPercent;
    p.ServiceProviderName = r.VendorName;

    // City codes and names are kept in locals because they belong to the segment, which does not
    // exist until AddProviderSegment has run. The branches below may still replace them.
    QString startCode = field(QStringLiteral("CC1"));
    QString startName = startCode.isEmpty() ? QString() : cityName(startCode);
    QString endCode = field(QStringLiteral("CC2"));
    QString endName = endCode.isEmpty() ? QString() : cityName(endCode);
    if (code == u"HTL" || code == u"CAR" || code == u"INS" || code == u"TUR") {
        p.AddrLine1 = StringFuncs::ProperCase(field(QStringLiteral("AA1")));
        p.AddrLine2 = StringFuncs::ProperCase(field(QStringLiteral("AA2")));
        p.Phone = field(QStringLiteral("AP"));
        if (!p.Phone.isEmpty()) {
            QString formatted;
            QString description;
            PhoneNumberFuncs::NormalizePhoneNumber(KSSettings ? KSSettings->DefCountryCode() : QString(),
                                                   KSSettings ? KSSettings->DefAreaCode() : QString(), p.Phone,
                                                   formatted, description);
            p.PhoneFormatted = formatted;
        }
    }
    const auto codeOfName = [this](const QString &name) { return LookUpCityCodeByCityName(name).trimmed(); };
    if (code == u"INS") {
        const std::array<std::pair<const char *, const char *>, 5> rows{{{"BN", "Beneficiary"},
                                                                          {"PA", "Accident Insurance Rate"},
                                                                          {"PB", "Baggage Insurance Rate"},
                                                                          {"PF", "Flight Cancel Insurance Rate"},
                                                                          {"PT", "Trip Cancel Insurance Rate"}}};
        for (const auto &[name, label] : rows)
            if (const QString value = field(QString::fromLatin1(name)); !value.isEmpty())
                p.InvoiceRemarks += worldspanText(label) + QStringLiteral(": ") + value + LineBreak;
    } else if (code == u"CRU") {
        p.Category = field(QStringLiteral("CAT"));
        // Empty parts would leave several blanks in a row; simplified reduces them to one, so "A",
        // nothing and "B" give "A B".
        p.CabinRoom = joined({field(QStringLiteral("CN")), QStringLiteral(" "), field(QStringLiteral("CBN")),
                              QStringLiteral(" "), field(QStringLiteral("VAV"))})
                          .simplified();
        p.Deck = field(QStringLiteral("DN"));
        // Cruise ports come as names, so the look-up runs the other way, from name to code. If the
        // name is empty, the code read from CC1 or CC2 is kept.
        startName = field(QStringLiteral("EP"));
        if (!startName.isEmpty())
            startCode = codeOfName(startName);
        endName = field(QStringLiteral("DP"));
        if (!endName.isEmpty())
            endCode = codeOfName(endName);
        p.MealService = field(QStringLiteral("MP"));
        // Only a clear Y or N is taken over; with anything else the field keeps its initial value.
        if (const QString smoking = field(QStringLiteral("SMC")); smoking == u"Y" || smoking == u"N")
            p.Smoking = smoking;
        if (const QString ship = field(QStringLiteral("SN")); !ship.isEmpty())
            p.ServiceProviderName = StringFuncs::ProperCase(ship);
    } else if (code == u"TUR") {
        p.Category = field(QStringLiteral("TN"));
    } else if (code == u"CAR") {
        // The times and places of a car item are in the B12 block of the same element, not in its
        // B13 block.
        const auto car = [&](const char *name) { return ldr(DirLookupPath{at, u".B12.", QLatin1String(name)}); };
        p.StartTime = ParseDIRTime(car("PUT"));
        p.EndTime = ParseDIRTime(car("DT"));
        startName = car("PUP");
        if (!startName.isEmpty())
            startCode = codeOfName(startName);
        endName = car("DO");
        if (!endName.isEmpty())
            endCode = codeOfName(endName);
        if (const QString plan = field(QStringLiteral("P")); !plan.isEmpty())
            r.AgentRemarks = worldspanText("Rate Plan") + QStringLiteral(": ") + plan;
        // The field has one character each for body, class, transmission and air conditioning.
        // "DCAR" gives the category "4 Door. " and the description "Compact. Automatic
        // transmission. With air conditioning.".
        const QString d = starField("*DE");
        p.Category = CarBodyText(Columns(d, 1, 1));
        // The class text carries no closing point of its own, unlike the texts after it.
        const QString carClass = CarClassText(Columns(d, 2, 1));
        p.Description = joined({carClass.isEmpty() ? QString() : carClass + QStringLiteral(". "),
                                TransmissionText(Columns(d, 3, 1)), AirConditioningText(Columns(d, 4, 1))});
    } else if (code == u"HTL") {
        p.Description = starField("*DE");
    }
    PNRImportFuncs::AddProviderSegment(p);
    // The cities go to the last segment. The check is needed because the list may be empty, and
    // then there is no element to write to.
    if (!p.Segments.isEmpty()) {
        TPnrSegment &segment = p.Segments.at(p.Segments.count() - 1);
        segment.StartCityCode = startCode;
        segment.StartCityName = startName;
        segment.EndCityCode = endCode;
        segment.EndCityName = endName;
    }
    r.StartDate = p.StartDate;
    r.EndDate = p.EndDate;
    r.Duration = wholeDaysBetween(p.StartDate, p.EndDate);
    if (r.ResPassengerAmounts.isEmpty())
        AddReservationPassengerAmounts(r);
    r.Providers.append(std::move(added));
    return found;
}

// Assigns the ticket records to the travelers of the first air reservation; other air reservations
// are not touched, and without one the records are ignored. It needs the travelers, the flights
// and the fare amounts to be in place.
void TWorldspanPNRImport::ImportETickets()
{
    TPnrReservation *r = nullptr;
    for (TPnrReservation &candidate : Rescard->Reservations)
        if (candidate.ResType == 0) {
            r = &candidate;
            break;
        }
    if (!r)
        return;
    if (r->ResPassengerAmounts.isEmpty())
        AddReservationPassengerAmounts(*r);
    const auto reduced = [](const QString &text) { return StringFuncs::AlphaNumericOnly(text); };
    // Keeps the last ten characters: the thirteen digits "0011234567890" become "1234567890".
    const auto lastTen = [](const QString &text) { return text.size() > 10 ? text.right(10) : text; };
    const int records = ldrSize(QStringLiteral("PNR.ETRA"));
    // The travelers' names as a ticket carries them, made once for every ticket record.
    struct TicketNames
    {
        // Points into Rescard->Passengers, which is not changed while the list is in use.
        const TPnrPassenger *passenger;
        QString last;
        QString first;
    };
    QList<TicketNames> travelers;
    if (records > 0) {
        travelers.reserve(Rescard->Passengers.count());
        // ProperCaseName changed the case of the stored names, so they are made upper case again.
        // The names on the ticket are compared in the case in which they arrive.
        for (const TPnrPassenger &p : Rescard->Passengers)
            travelers.append({&p, reduced(p.LastName).toUpper(), reduced(p.FirstName).toUpper()});
    }
    for (int k = 0; k < records; ++k) {
        const QString at = element(u"PNR.ETRA", k, u".ETR.TD");
        const QString surname = reduced(ldr(DirLookupPath{at, u".NS.S"}));
        const QString given = reduced(ldr(DirLookupPath{at, u".NS.G"}));
        const TPnrPassenger *match = nullptr;
        for (const TicketNames &t : std::as_const(travelers)) {
            // The surname must be equal, while the given name on the ticket may hold more than the
            // traveler's: "JOHNMR" contains "JOHN". An empty first name is excluded from that test
            // because any text contains the empty one. The first traveler that fits wins.
            if (t.last == surname && (t.first == given || (!t.first.isEmpty() && given.contains(t.first)))) {
                match = t.passenger;
                break;
            }
        }
        const QString tickets = at + QStringLiteral(".TA");
        const QString number = lastTen(ldr(DirLookupPath{tickets, u"[0].T.TN"}));
        const int ticketCount = ldrSize(tickets);
        // The last ticket is read only when there are several, and then marks the end of the
        // number range; a single ticket leaves EndTicketNo as it is.
        const QString endNumber = ticketCount > 1 ? lastTen(ldr(tickets + element(u"", ticketCount - 1, u".T.TN")))
                                                  : QString();
        TPnrResPassengerAmount *a = nullptr;
        if (match) {
            for (TPnrResPassengerAmount &candidate : r->ResPassengerAmounts)
                if (candidate.LNameNo == match->LNameNo && candidate.FNameNo == match->FNameNo) {
                    a = &candidate;
                    break;
                }
        } else {
            // A ticket whose name matches no traveler keeps its own names and no traveler's numbers.
            AddToLog(worldspanText("E-ticket ") + number + worldspanText(" matches no traveler"));
            auto own = std::make_unique<TPnrResPassengerAmount>();
            own->LNameNo = -1;
            own->FNameNo = -1;
            own->AbsNameNo = -1;
            own->LName = ProperCaseName(ldr(DirLookupPath{at, u".NS.S"}));
            own->FName = ProperCaseName(ldr(DirLookupPath{at, u".NS.G"}));
            a = &r->ResPassengerAmounts.append(std::move(own));
        }
        // A traveler whose amount already has a ticket number gets a further entry, so that a
        // second ticket does not overwrite the first. It carries the traveler's numbers and type
        // but no fares, which remain on the first entry. The same happens if the traveler has no
        // amount yet.
        if (match && (!a || !a->TicketNo.isEmpty())) {
            auto next = std::make_unique<TPnrResPassengerAmount>();
            next->LNameNo = match->LNameNo;
            next->FNameNo = match->FNameNo;
            next->AbsNameNo = a ? a->AbsNameNo : match->AbsNameNo;
            next->PassType = match->PassType;
            a = &r->ResPassengerAmounts.append(std::move(next));
        }
        a->TicketNo = number;
        if (ticketCount > 1)
            a->EndTicketNo = endNumber;
        r->IssuedThroughARC = QStringLiteral("Y");
        r->ValidAL = r->VendorCode;
        // A record without coupons (another traveler's ticket) leaves the fare bases read before.
        qsizetype j = 0;
        // Flights and coupons are paired by position: the second provider reads coupon element 1
        // of the first ticket. The counter moves on for an empty fare basis too, so a gap does not
        // shift the ones after it.
        for (TPnrProvider &p : r->Providers)
            if (const QString basis = ldr(tickets + element(u"[0].T.CA", j++, u".CD.FBC")); !basis.isEmpty())
                p.TicketDesignator = basis;
    }
}

// Fills the agent remarks of the card and adds the invoice remarks to the first reservation, of
// whatever kind it is. Without a reservation it returns at once, leaving the agent remarks
// unchanged as well.
void TWorldspanPNRImport::ImportRemarks()
{
    if (Rescard->Reservations.isEmpty())
        return;
    Rescard->AgentRemarks.clear();
    const int remarks = ldrSize(u"PNR.RA");
    for (int k = 0; k < remarks; ++k)
        if (const QString text = ldr(element(u"PNR.RA", k, u".FF")); !text.isEmpty())
            Rescard->AgentRemarks.append(text).append(LineBreak);
    TPnrReservation &first = Rescard->Reservations.at(0);
    // The closing line break is added even when no MIS item left any text.
    first.InvoiceRemarks += MiscSegRemarks + LineBreak;
    // Takes the IRA lines and then the RMA lines of each remark element in turn, so the order of
    // the message is kept. A missing group has size -1 and adds nothing; an empty line within a
    // group is kept as a blank line, unlike in the agent remarks.
    for (int k = 0; k < remarks; ++k)
        for (QStringView group : {u".IRA", u".RMA"}) {
            const QString at = element(u"PNR.RA", k, group);
            const int lines = ldrSize(at);
            for (int n = 0; n < lines; ++n)
                first.InvoiceRemarks.append(ldr(element(at, n, u".FF"))).append(LineBreak);
        }
}
