/*
 * Turns short reservation codes into the words shown to the agent. Small switch and table helpers
 * at the top find an English text for a letter or a whole code, and the functions of the namespace
 * combine these texts and, for most kinds of code, translate them. A letter without a meaning
 * gives a null pointer and a code without one an empty string, which callers use to leave a part
 * out. Nothing is kept between calls, so the functions can be called in any order; SetRoomType and
 * SetCarType write straight into the provider they are given.
 */
#include "features/pnrimport/server/teskarcodes.h"

#include "features/rescards/model/pnr/tpnrrescard.h"

#include <QCoreApplication>

#include <array>
#include <initializer_list>
#include <utility>

namespace {

// The English text doubles as the translation key, so changing even a blank in one of the tables
// loses its translation until the catalogue follows. The lookup happens at each call and follows
// the language installed at that time.
QString codeText(const char *text)
{
    return QCoreApplication::translate("TeskarCodes", text);
}

using Row = std::pair<const char *, const char *>;

// Compares the whole code row by row and stops at the first hit, so of two rows with the same key
// the later one would never be used. Only the text that is found gets translated.
QString lookUp(const QString &code, std::initializer_list<Row> rows)
{
    for (const auto &[key, text] : rows)
        if (code == QLatin1String(key))
            return codeText(text);
    return {};
}

// Whole-code comparison, so "H" does not match "HK" and an empty code matches none of the lists
// below.
bool oneOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

// Gives a null character past the end, which falls to the default case of the letter switches.
// That lets the callers read fixed positions of a code that is too short without testing its
// length first.
QChar charAt(const QString &text, qsizetype index)
{
    return index < text.size() ? text.at(index) : QChar();
}

// Used for the second letter of a car code. The same letter can mean something else at another
// position: C is "2- or 4-door" here but "Compact" in carSize, so the tables cannot be merged.
const char *carCategory(QChar letter)
{
    switch (letter.unicode()) {
    case u'B': return "2-door";
    case u'C': return "2- or 4-door";
    case u'D': return "4-door";
    case u'F': return "Four-wheel drive";
    case u'J': return "All Terrain";
    case u'K': return "Truck";
    case u'L': return "Limo";
    case u'P': return "Pick-Up";
    case u'R': return "Recreation";
    case u'S': return "Sport";
    case u'T': return "Convertible";
    case u'V': return "Van";
    case u'W': return "Wagon";
    case u'X': return "Special";
    default: return nullptr;
    }
}

// Used for the first letter of a car code; null tells SetCarType to start the description without
// a size.
const char *carSize(QChar letter)
{
    switch (letter.unicode()) {
    case u'*': return "All";
    case u'C': return "Compact";
    case u'E': return "Economy";
    case u'F': return "Full Size";
    case u'I': return "Intermediate";
    case u'L': return "Luxury";
    case u'M': return "Mini";
    case u'P': return "Premium";
    case u'S': return "Standard";
    case u'X': return "Special";
    default: return nullptr;
    }
}

const char *carTransmission(QChar letter)
{
    switch (letter.unicode()) {
    case u'A': return "Automatic transmission";
    case u'M': return "Manual transmission";
    default: return nullptr;
    }
}

const char *carAirConditioning(QChar letter)
{
    switch (letter.unicode()) {
    case u'R': return "With air conditioning";
    case u'N': return "Without air conditioning";
    default: return nullptr;
    }
}

// Null leaves the provider's Category as it was.
const char *roomCategory(QChar letter)
{
    switch (letter.unicode()) {
    case u'A': return "Deluxe";
    case u'B': return "Superior";
    case u'C': return "Standard";
    case u'D': return "Minimum";
    case u'N': return "Non-Smoking";
    default: return nullptr;
    }
}

// The words are lower case because they stand in the middle of a phrase such as "Two queen beds".
const char *bedKind(QChar letter)
{
    switch (letter.unicode()) {
    case u'D': return "double";
    case u'K': return "king";
    case u'Q': return "queen";
    case u'T': return "twin";
    default: return nullptr;
    }
}

} // namespace

namespace TeskarCodes {

// No code stands in two of the lists, so their order does not matter. A new code has to go into
// exactly one of them.
QString StatusText(const QString &code)
{
    if (oneOf(code, {"AF", "GF", "GK", "GN", "HK", "IK", "NS", "HN", "IG", "KK", "KL", "NO", "OX",
                     "PK", "RR", "SB", "SC", "SS", "TK", "TN", "GO", "YG", "BK", "YK", "DS"}))
        return codeText("Confirmed");
    if (oneOf(code, {"HX", "WK", "WL", "WN", "XI", "XK"}))
        return codeText("Cancelled");
    if (oneOf(code, {"BL", "GL", "HL", "DL", "PN", "TL", "US", "UU"}))
        return codeText("Waitlist");
    // An empty code also ends here, so a segment that carries no status is shown as "Quoted".
    return codeText("Quoted");
}

QString StatusDescription(const QString &code)
{
    // Built from pieces so that the quotation marks stay outside the translated texts. The result
    // starts with "Option" in its quotation marks, followed by the rest of the sentence.
    if (code == u"GO")
        return QStringLiteral("\"") + codeText("Option") + QStringLiteral("\"")
            + codeText(" booking merged from host system for a SEA or TOR segment. ");
    // This table is independent of the lists in StatusText: "XK" is "Cancelled" there but has no
    // row here, so its description is empty.
    return lookUp(
        code,
        {
            {"AF", "Holds confirmed status."},
            {"HK", "Holds confirmed status."},
            {"DL", "Deferred from waitlist. Must be cancelled and relisted."},
            {"GF", "Firm booking. Merged from host system for a SEA or TOR segment."},
            {"GK", "When shown with a MGCARRIER code, it indicates a confirmed booking merged from a multi-access host. "
                   "No message is sent when cancelled in a Teskar PNR."},
            {"GN", "Group booking. PNR is viewable only. No action or Claim It allowed."},
            {"HN", "Holds Need/Confirmed status. Appears in a PNR booked through the carrier and transmitted to the "
                   "Teskar system."},
            {"HX", "Was Holding Confirm/now cancelled. Indicates a segmet was cancelled through the carrier or "
                   "associate.  Cancel this segment."},
            {"IG", "Involuntary upgrade. For airline use only. Carrier may also use YG.."},
            {"YG", "Involuntary upgrade. For airline use only. Carrier may also use YG.."},
            {"KK", "Carrier confirming request. Advise traveler. Change segment status to HK."},
            {"KL", "Confirmed from waitlist. Advise traveler. Change segment status to HK within 72 hours or the "
                   "segment will automatically cancel."},
            {"NO", "No action taken. Cancel segment and request an alternate flight."},
            {"NS", "No show. Airline use only. No further action required. "},
            {"OX", "When the following hotel segment shows a new CF number, remove by changing segment status to XK"},
            {"PK", "Traveler was boarded on Agency Discount/Aadvantage free travel ticket. No action required."},
            {"PN", "Pending need. Message previously sent to carrier, and now awaiting reply. The Teskar system will "
                   "automatically resend the request if the carrier does not reply within 24 hours."},
            {"RR", "Reconfirmed through the carrier. Used primarily on international travel."},
            {"SB", "Traveler boarded standby. Airline use only. No action required. "},
            {"SC", "AA schedule change for confirmed segment showing new schedule. Advise traveler. Change segment "
                   "status to HK."},
            {"SS", "Teskar system response when segment has been sold through the Teskar system, or when a Sell "
                   "message is being sent to the carrier."},
            {"TK", "Schedule change for a confirmed segment on carriers other than AA. Advise traveler. Change segment "
                   "status to HK."},
            {"TL", "Schedule change for a waitlisted segment on carriers other than AA. Advise traveler. Change "
                   "segment status to HK."},
            {"TN", "Schedule change. Is On Request/Holds Need. Advise traveler. Change segment status to IN."},
            {"UC", "Unable to confirm or waitlist. Cancel segment and request an alternate flight."},
            {"UN", "Unable - flight not operating. Cancel segment and request an alternate flight. "},
            {"US", "Unable to sell. Have waitlisted. Change segment status to HL. "},
            {"UU", "Unable to confirm. Have waitlisted. Change segment status to HL. "},
            {"WK", "Was confirmed/no longer confirmed due to a schedule change. Cancel this segment. "},
            {"WL", "Was waitlisted/no longer waitlisted due to schedule change. Cancel this segment."},
            {"WN", "Was needed/no longer on request due to a schedule change. Cancel this segment."},
        });
}

// The code is matched as a whole: "B" gives "Breakfast", while a combined code such as "BL" gives
// an empty text, not two meals.
QString MealText(const QString &code)
{
    return lookUp(code, {
                            {"P", "Alcoholic beverages for purchase"},
                            {"B", "Breakfast"},
                            {"O", "Cold meal"},
                            {"C", "Complimentary alcoholic beverages"},
                            {"K", "Continental breakfast"},
                            {"V", "Refreshments for Purchase"},
                            {"D", "Dinner"},
                            {"F", "Food for purchase"},
                            {"H", "Hot Meal"},
                            {"G", "Food/Beverage for purchase"},
                            {"L", "Lunch"},
                            {"M", "Meal"},
                            {"R", "Refreshment"},
                            {"S", "Snack"},
                        });
}

// Letters without a meaning are skipped but still use up one of the two places: for "NXW" the N
// gives "Non-smoking.", the X nothing, and the W is not read.
QString SeatText(const QString &code)
{
    QString result;
    for (const QChar letter : QStringView(code).left(2)) {
        const char *text = nullptr;
        switch (letter.unicode()) {
        case u'A': text = "Aisle"; break;
        case u'B': text = "Bulkhead"; break;
        case u'F': text = "Front"; break;
        case u'L': text = "Left side"; break;
        case u'N': text = "Non-smoking"; break;
        case u'R': text = "Right side"; break;
        case u'S': text = "Smoking"; break;
        case u'T': text = "Tail"; break;
        case u'W': text = "Window"; break;
        default: break;
        }
        if (text) {
            // The blank goes in only between two texts, so an unknown first letter leaves no blank
            // at the start.
            if (!result.isEmpty())
                result += u' ';
            result += codeText(text) + u'.';
        }
    }
    return result;
}

// The captions are fixed English words and do not pass through the translation, unlike most texts
// here. An empty code gives "Infant" as well.
QString PassengerTypeCaption(const QString &code)
{
    if (code == u"ADT" || code == u"NEG")
        return QStringLiteral("Adult");
    if (code == u"CNN")
        return QStringLiteral("Child");
    return QStringLiteral("Infant");
}

// Only the first character counts, so "Y26" gives "Economy" just as "Y" does. The three letter
// sets do not overlap; a letter in none of them, such as "G", gives an empty text.
QString CabinClass(const QString &bookingCode)
{
    if (bookingCode.isEmpty())
        return {};
    const QChar c = bookingCode.at(0);
    if (QStringView(u"AFP").contains(c))
        return codeText("First Class");
    if (QStringView(u"CDJRZ").contains(c))
        return codeText("Business Class");
    if (QStringView(u"BHKLMNQSTUVWY").contains(c))
        return codeText("Economy");
    return {};
}

void SetRoomType(const QString &code, TPnrProvider &provider)
{
    if (const char *category = roomCategory(charAt(code, 0)))
        provider.Category = codeText(category);
    // Chosen together with the number, since the kind of bed stands between the two: "B2D" gives
    // "Two", then " double" and " beds", with Category "Superior".
    QString bedWord;
    if (charAt(code, 1) == u'1') {
        provider.Description = codeText("One");
        bedWord = codeText("bed");
    } else if (charAt(code, 1) == u'2') {
        provider.Description = codeText("Two");
        bedWord = codeText("beds");
    }
    // A suite takes no bed word: "A1S" gives "One suite".
    const QChar third = charAt(code, 2);
    if (const char *bed = bedKind(third))
        provider.Description += u' ' + codeText(bed) + u' ' + bedWord;
    else if (third == u'S')
        provider.Description += u' ' + codeText("suite");
}

void SetCarType(const QString &code, TPnrProvider &provider)
{
    if (code.isEmpty())
        return;
    // Car words are the reservation system's own and stay untranslated.
    if (const char *category = carCategory(charAt(code, 1)))
        provider.Category = QString::fromLatin1(category);
    const char *size = carSize(charAt(code, 0));
    QString description = size ? QString::fromLatin1(size) : QString();
    // Each part brings the ". " that separates it from the text before, and an unknown letter adds
    // nothing. The last full stop is added after the loop.
    for (const char *part : {carTransmission(charAt(code, 2)), carAirConditioning(charAt(code, 3))}) {
        if (part)
            description += QStringLiteral(". ") + QLatin1String(part);
    }
    provider.Description = description + u'.';
}

// Removes at most one title: "JOHN DR MR" gives "JOHN DR". The blank in front is part of each
// title, so a name that merely ends in the same letters, such as "ALDR", is left whole.
QString StripNameTitle(const QString &text)
{
    // The array size has to follow the list: a size that is too large leaves null entries at the
    // end, one that is too small does not compile.
    static const std::array<const char *, 25> titles = {
        " BSHP", " CAPT", " COL", " CON", " DR", " EARL", " FR", " GEN", " GOV", " HON", " INFT", " LADY", " LORD",
        " MAJ", " MISS", " MR", " MRS", " MS", " MSGR", " MSTR", " PROF", " RAB", " REV", " SEN", " SIR"};
    for (const char *title : titles) {
        const QLatin1String t(title);
        if (!text.endsWith(t))
            continue;
        // Only the first occurrence counts, so a title that also appears earlier stays.
        const qsizetype at = text.indexOf(t);
        if (at + t.size() == text.size())
            return text.left(at);
    }
    return text;
}

} // namespace TeskarCodes
