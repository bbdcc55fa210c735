/*
 * Turns plain rows of a profile, its travelers, the res card's passengers and its reservations
 * into trees of tickable nodes. A node has a text to show and usually a typed payload, in Data or
 * Card, which TidewireProfileInfo reads back; captions and line formats are therefore shared with
 * that code. The profile and traveler trees use the same routines for communications and cards,
 * and groups come into being when first asked for. ReservationPassengers prepares the list and the
 * primary index that TravelerTree takes. Payment cards hold only their masked number until
 * RevealCardNumber is called.
 */
#include "features/suppliers/client/tidewireprofiletrees.h"

#include "data/cardnumbers.h"
#include "features/profiles/client/birthdateencodingfuncs.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/client/tidewireselection.h"
#include "features/suppliers/client/tidewireselectionrules.h"
#include "features/rescards/client/rescardfuncs.h"
#include "util/lookupstring.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

using namespace TidewireRequests;

namespace TidewireProfileTrees {

namespace {

// The keys must stay the same as in TidewireProfileInfo, which compares node texts with the same
// looked-up captions.
QString label(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

// A missing column and a null value both read as an empty text, so callers cannot tell them apart.
QString textOf(const TidewireRow &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    return value.isNull() ? QString() : value.toString();
}

// A missing, null or non-numeric value reads as 0. Most callers take that as "none", but for
// CARDTYPE_LINKNO 0 is the type of the Credit Card group.
qint64 numberOf(const TidewireRow &row, const char *column)
{
    return row.value(QString::fromLatin1(column)).toLongLong();
}

// Accepts a date, a date with time or a text that converts to a date; anything else comes back as
// an invalid QDate.
QDate dateOf(const TidewireRow &row, const char *column)
{
    const QVariant value = row.value(QString::fromLatin1(column));
    if (value.isNull() || !value.isValid())
        return {};
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

bool hasDate(const QDate &date)
{
    // Day 0 of the stored calendar (30 December 1899) and earlier count as no date.
    return date.isValid() && date > QDate(1899, 12, 30);
}

// A new node starts unticked, without children and without a card. The values are given by
// position, so they depend on the member order of TidewireSelectionNode.
TidewireSelectionNode node(const QString &text, const QVariant &data = {})
{
    return {text, false, data, {}, {}};
}

/// The group `text` in `tree`, made at the end on first use.
TidewireSelectionNode &groupIn(QList<TidewireSelectionNode> &tree, const QString &text)
{
    // The returned reference points into `tree` and may dangle after the next append to it, so
    // callers use it at once and ask again for the next line.
    for (TidewireSelectionNode &group : tree) {
        if (group.Text == text)
            return group;
    }
    tree.append(node(text));
    return tree.last();
}

/// Phone lines say their description and number, FAX and E-mail lines the value alone.
void addCommunications(QList<TidewireSelectionNode> &tree, QList<TidewireRow> rows, bool skipEmpty)
{
    // Sorted by type first, so the groups appear as FAX (1), Phone (2), E-mail (3). Within a type
    // the greater ISPRIMARY text leads, which puts "Y" ahead of "N" and of an empty value. The
    // sort is stable, so remaining ties keep the order of the rows.
    std::stable_sort(rows.begin(), rows.end(), [](const TidewireRow &a, const TidewireRow &b) {
        const qint64 typeA = numberOf(a, "COMMTYPE_LINKNO");
        const qint64 typeB = numberOf(b, "COMMTYPE_LINKNO");
        if (typeA != typeB)
            return typeA < typeB;
        return textOf(a, "ISPRIMARY") > textOf(b, "ISPRIMARY");
    });
    for (const TidewireRow &row : rows) {
        const QString value = textOf(row, "COMMVALUE");
        // The profile's own list drops empty values; a traveler's list keeps them as lines.
        if (skipEmpty && value.isEmpty())
            continue;
        const QString description = textOf(row, "DESCRIPTION");
        switch (numberOf(row, "COMMTYPE_LINKNO")) {
        case 2:
            // The description is stored in Data as well because phoneNumberOf cuts off exactly
            // that many characters to get back to the number.
            groupIn(tree, label("TEXT_PHONE", "Phone")).Children.append(node(description + u' ' + value, description));
            break;
        case 1:
            groupIn(tree, label("TEXT_FAX", "FAX")).Children.append(node(value, description));
            break;
        case 3:
            groupIn(tree, label("TEXT_EMAIL", "E-mail")).Children.append(node(value, description));
            break;
        // Rows of another communication type get no line.
        default:
            break;
        }
    }
}

// Ties a CARDTYPE_LINKNO value to the caption of its group; takeProfileLine compares these
// captions literally.
struct CardGroup
{
    qint64 type;
    const char *caption;
};

// The order here is the order of the groups in the tree, which is why type 5 stands before type 4.
// A card whose type is not listed, 6 for instance, does not appear.
constexpr CardGroup CardGroups[] = {{0, "Credit Card"},    {1, "Frequent Flyer"}, {2, "Hotel Program"},
                                    {3, "Car Program"},    {5, "Cruise Program"}, {4, "Other Cards"},
                                    {7, "Discount Card"}};

// Goes through the group table and, for each group, through all cards, so the lines follow the
// table and then the row order. With `MaskCards` payment cards are left out altogether, while
// program cards still appear.
void addCards(QList<TidewireSelectionNode> &tree, const QList<TidewireRow> &cards, bool MaskCards,
              qint64 passengerNo)
{
    for (const CardGroup &group : CardGroups) {
        if (group.type == 0 && MaskCards)
            continue;
        for (const TidewireRow &card : cards) {
            if (numberOf(card, "CARDTYPE_LINKNO") != group.type)
                continue;
            TidewireSelectionNode line = CardNode(card);
            // CardNode always sets Card, so it can be dereferenced here. The number ties the card
            // to its traveler; the profile's own cards get 0.
            line.Card->PassengerNo = passengerNo;
            groupIn(tree, QLatin1String(group.caption)).Children.append(line);
        }
    }
}

// The values are listed in the member order of AddrInfo, and a swap would go unnoticed because
// they are all texts.
AddrInfo addressOf(const TidewireRow &row)
{
    return {textOf(row, "ADDRESS1"), textOf(row, "ADDRESS2"), textOf(row, "APTSUITE"), textOf(row, "CITY"),
            textOf(row, "STATE"),    textOf(row, "ZIP"),      textOf(row, "COUNTRY")};
}

TidewireSelectionNode addressNode(const AddrInfo &address, const QString &text)
{
    return node(text, QVariant::fromValue(address));
}

// Builds the bill-to group first and the additional addresses after it, with the address handed in
// by the caller ahead of the stored ones in each. A stored address with the uses 2 and 5 appears
// in both groups, one with only 2 just under bill-to, and one without uses just under the
// additional addresses.
void addAddresses(QList<TidewireSelectionNode> &tree, const TidewireProfileRows &Profile, const QString &BillToAddr,
                  const QString &ShipToAddr)
{
    const QString billTo = QStringLiteral("Bill To Address");
    const QString additional = QStringLiteral("Additional Addresses");
    if (!BillToAddr.isEmpty()) {
        const AddrInfo parsed = TidewireSelection::ParseAddressText(BillToAddr, Profile.ProfileType);
        groupIn(tree, billTo).Children.append(addressNode(parsed, TidewireSelection::AddressLine(parsed)));
    }
    for (const TidewireAddressRows &address : Profile.Addresses) {
        const AddrInfo parts = addressOf(address.Row);
        // Each use of type 2 makes a line, so an address listed twice with that type shows twice.
        for (qint64 type : address.InstanceTypes) {
            if (type == 2)
                groupIn(tree, billTo).Children.append(addressNode(parts, TidewireSelection::AddressLine(parts)));
        }
    }
    if (!ShipToAddr.isEmpty()) {
        const AddrInfo parsed = TidewireSelection::ParseAddressText(ShipToAddr, Profile.ProfileType);
        groupIn(tree, additional).Children.append(addressNode(parsed, TidewireSelection::AddressLine(parsed)));
    }
    for (const TidewireAddressRows &address : Profile.Addresses) {
        // Asking for the group before the test creates it as soon as the profile has an address,
        // even if no line goes into it. The reference stays usable because nothing is appended to
        // `tree` before the line is added.
        TidewireSelectionNode &group = groupIn(tree, additional);
        const bool otherUse = std::any_of(address.InstanceTypes.begin(), address.InstanceTypes.end(),
                                          [](qint64 type) { return type != 2; });
        if (address.InstanceTypes.isEmpty() || otherUse) {
            const AddrInfo parts = addressOf(address.Row);
            group.Children.append(addressNode(parts, TidewireSelection::AddressLine(parts)));
        }
    }
}

QString mmddyyyy(const QDate &date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// An invalid date becomes a null QDateTime, so later isValid checks still recognise it as missing.
QDateTime atMidnight(const QDate &date)
{
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

/// "<label> (a,b,c)" of the parts that have a value.
QString preferenceText(const char *caption, const QStringList &parts)
{
    // Empty parts are dropped together with their comma: the parts "High floor", "" and "King"
    // show as "(High floor,King)".
    QStringList shown;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            shown << part;
    }
    return QLatin1String(caption) + QStringLiteral(" (") + shown.join(u',') + u')';
}

// Adds one line per kind of preference directly below the traveler, and only when at least one
// value of that kind is set. The text is for display; the payload keeps the codes or texts the
// line was made from.
void addPreferences(TidewireSelectionNode &traveler, const TidewireRow &row)
{
    const qint64 airClass = numberOf(row, "AIRCLASS");
    const qint64 airSeats = numberOf(row, "AIRSEATS");
    const qint64 airMeals = numberOf(row, "AIRMEALS");
    const QString airSpecial = textOf(row, "AIRSPECIAL");
    if (airClass >= 1 || airSeats >= 1 || airMeals >= 1 || !airSpecial.isEmpty()) {
        // A code without a text still makes its comma; an empty last part drops the final one.
        QString parts;
        if (airClass >= 1)
            parts += TidewireFuncs::CabinClassText(int(airClass)) + u',';
        if (airSeats >= 1)
            parts += TidewireFuncs::SeatTypeText(int(airSeats)) + u',';
        if (airMeals >= 1)
            parts += TidewireFuncs::SpecialMealText(int(airMeals)) + u',';
        parts += airSpecial;
        if (parts.endsWith(u','))
            parts.chop(1);
        // Negative codes are raised to 0, the same value a missing preference has.
        const AirPreference air{int(std::max<qint64>(airClass, 0)), int(std::max<qint64>(airSeats, 0)),
                                int(std::max<qint64>(airMeals, 0)), airSpecial};
        traveler.Children.append(node(QStringLiteral("Air Preferences (") + parts + u')', QVariant::fromValue(air)));
    }
    const qint64 carType = numberOf(row, "CARTYPE");
    const QString carSpecial = textOf(row, "CARSPECIAL");
    if (carType >= 1 || !carSpecial.isEmpty()) {
        QString parts = carType >= 1 ? TidewireFuncs::CarSizeText(int(carType)) + u',' : QString();
        parts += carSpecial;
        if (parts.endsWith(u','))
            parts.chop(1);
        traveler.Children.append(node(QStringLiteral("Car Preferences (") + parts + u')',
                                      QVariant::fromValue(CarPreference{int(carType), carSpecial})));
    }
    const QString dining = textOf(row, "CRUISEDINING");
    const QString size = textOf(row, "CRUISESIZE");
    if (!dining.isEmpty() || !size.isEmpty())
        traveler.Children.append(node(preferenceText("Cruise Preferences", {dining, size}),
                                      QVariant::fromValue(CruisePreference{dining, size})));
    const QString location = textOf(row, "HTLROOMLOCATION");
    const QString bedding = textOf(row, "HTLBEDDING");
    const QString special = textOf(row, "HTLSPECIAL");
    if (!location.isEmpty() || !bedding.isEmpty() || !special.isEmpty())
        traveler.Children.append(node(preferenceText("Hotel Preferences", {location, bedding, special}),
                                      QVariant::fromValue(HotelPreference{location, bedding, special})));
    // An identifier of 0 or less makes no line; otherwise the number itself becomes the payload.
    const qint64 escorted = numberOf(row, "ESCORTPREFID");
    if (escorted > 0)
        traveler.Children.append(node(QStringLiteral("Tour Preferences (") + TidewireFuncs::EscortedText(int(escorted))
                                          + u')',
                                      escorted));
    const QString smoking = textOf(row, "SMOKING");
    // "U" is treated like an empty value and makes no line.
    if (!smoking.isEmpty() && smoking != QLatin1String("U")) {
        // The payload is a number: "X" gives 1, "N" gives -1 and any other text gives 0.
        const int code = smoking == QLatin1String("X") ? 1 : smoking == QLatin1String("N") ? -1 : 0;
        traveler.Children.append(
            node(QStringLiteral("Smoking Preferences (") + TidewireFuncs::SmokingText(smoking) + u')', code));
    }
}

// Shows only the parts that exist, for example "AB123 Canada Expire Date: 01/15/2030" for a
// passport without an issue date. The hasDate test keeps the calendar's zero day from being
// printed as a real date.
QString passportLine(const PassportInfo &passport)
{
    QString line = passport.PassportNo;
    if (!passport.Country.isEmpty())
        line += u' ' + passport.Country;
    if (passport.IssueDate.isValid() && hasDate(passport.IssueDate.date()))
        line += QStringLiteral(" Issue Date: ") + mmddyyyy(passport.IssueDate.date());
    if (passport.ExpireDate.isValid() && hasDate(passport.ExpireDate.date()))
        line += QStringLiteral(" Expire Date: ") + mmddyyyy(passport.ExpireDate.date());
    return line;
}

// One traveler row can hold two passports, the second in the columns ending in 2. The group is
// added only when at least one has a number, and a passport without a number gets no line even if
// its dates are filled.
void addPassports(TidewireSelectionNode &traveler, const TidewireRow &row)
{
    const PassportInfo passports[] = {
        {textOf(row, "PASSPORTNO"), atMidnight(dateOf(row, "ISSUEDATE")), atMidnight(dateOf(row, "PASSPORTEXPIRE")),
         textOf(row, "ORIGINCOUNTRY")},
        {textOf(row, "PASSPORTNO2"), atMidnight(dateOf(row, "ISSUEDATE2")),
         atMidnight(dateOf(row, "PASSPORTEXPIRE2")), textOf(row, "ORIGINCOUNTRY2")}};
    if (passports[0].PassportNo.isEmpty() && passports[1].PassportNo.isEmpty())
        return;
    TidewireSelectionNode group = node(QStringLiteral("Passport"));
    for (const PassportInfo &passport : passports) {
        if (!passport.PassportNo.isEmpty())
            group.Children.append(node(passportLine(passport), QVariant::fromValue(passport)));
    }
    traveler.Children.append(group);
}

PassengerInfo travelerInfo(const TidewireRow &row)
{
    PassengerInfo info;
    info.Name = textOf(row, "NAME");
    info.FirstName = textOf(row, "FIRSTNAME");
    info.MiddleName = textOf(row, "MIDDLEINIT");
    info.LastName = textOf(row, "LASTNAME");
    info.Title = TidewireSelection::AbbreviateTitle(textOf(row, "COURTESYTITLE"));
    info.Relationship = textOf(row, "RELATIONSHIP");
    info.SeatPref = int(numberOf(row, "AIRSEATS"));
    info.Smoking = textOf(row, "SMOKING");
    info.Citizenship = textOf(row, "CITIZENSHIP");
    info.Gender = textOf(row, "GENDER").left(1);
    // Compared with the translated word, so the stored relationship has to be in the language
    // LookupString returns.
    info.ProfilePass = info.Relationship == label("TEXT_PRIMARY", "Primary");
    return info;
}

// Builds a traveler with its details in a fixed order: age, citizenship, passports,
// communications, cards, preferences. Parts without data are left out. The payload is a copy of
// `info`, so ResPassNo has to be set before the node is made.
TidewireSelectionNode travelerNode(const TidewireTravelerRows &traveler, bool MaskCards, const QDate &Today)
{
    const TidewireRow &row = traveler.Row;
    PassengerInfo info = travelerInfo(row);
    info.ResPassNo = numberOf(row, "PASSENGERNO");
    TidewireSelectionNode result = node(info.Name, QVariant::fromValue(info));

    const QDate born = BirthDateEncodingFuncs::BirthDateFrom(BirthDateEncodingFuncs::ReadBirthDateParts(row));
    if (hasDate(born)) {
        // The age shown is at least 1, so an infant for whom YearsBetween gives 0 appears as "Age
        // 1 (03/10/2024)". The birth date in parentheses must keep this form, because
        // BuildAdditionalTravelerLists cuts it out of the text.
        const int age = std::max(1, BirthDateEncodingFuncs::YearsBetween(Today, born));
        result.Children.append(node(label("AGETEXT", "Age") + u' ' + QString::number(age) + QStringLiteral(" (")
                                    + mmddyyyy(born) + u')'));
    }
    if (!info.Citizenship.isEmpty())
        result.Children.append(node(QStringLiteral("Citizenship ") + info.Citizenship, info.Citizenship));
    addPassports(result, row);
    // The groups grow in a list of their own, so groupIn searches only among them and not among
    // the age, citizenship or passport nodes already below the traveler.
    QList<TidewireSelectionNode> groups;
    addCommunications(groups, traveler.Communications, false);
    addCards(groups, traveler.Cards, MaskCards, info.ResPassNo);
    result.Children.append(groups);
    addPreferences(result, row);
    return result;
}

/// The traveler of `entry`: by number, or by name when the passenger names none.
const TidewireTravelerRows *matchingTraveler(const QList<TidewireTravelerRows> &travelers,
                                             const TidewireResPassenger &entry)
{
    // An entry with a number is matched by number alone, with no second try by name. Names are
    // compared without regard to case. The result points into `travelers`, so that list must
    // outlive it unchanged; null means no match.
    for (const TidewireTravelerRows &traveler : travelers) {
        if (entry.Names.ResPassNo != 0) {
            if (numberOf(traveler.Row, "PASSENGERNO") == entry.Names.ResPassNo)
                return &traveler;
        } else if (textOf(traveler.Row, "NAME").toUpper() == entry.Text.trimmed().toUpper()) {
            return &traveler;
        }
    }
    return nullptr;
}

/// Travelers in the order the tree lists them: by number (leisure) or name, the youngest birth year first.
QList<TidewireTravelerRows> indexedTravelers(const TidewireProfileRows &Profile)
{
    // A copy is sorted, so the caller's rows keep their order.
    QList<TidewireTravelerRows> travelers = Profile.Travelers;
    const bool byNumber = Profile.ProfileType == QLatin1String("I");
    std::stable_sort(travelers.begin(), travelers.end(), [byNumber](const auto &a, const auto &b) {
        if (byNumber) {
            if (numberOf(a.Row, "PASSENGERNO") != numberOf(b.Row, "PASSENGERNO"))
                return numberOf(a.Row, "PASSENGERNO") < numberOf(b.Row, "PASSENGERNO");
        } else if (textOf(a.Row, "NAME") != textOf(b.Row, "NAME")) {
            return textOf(a.Row, "NAME") < textOf(b.Row, "NAME");
        }
        // A missing birth year reads as 0 and therefore comes last among otherwise equal
        // travelers.
        return numberOf(a.Row, "BIRTHMDYYEAR") > numberOf(b.Row, "BIRTHMDYYEAR");
    });
    return travelers;
}

void tickTraveler(QList<TidewireSelectionNode> &tree, int at)
{
    TidewireSelectionRules::SetTravelerCheck(tree, at, -1, -1, true);
    // Set after the rules have run, so the traveler ends up ticked whatever they did to its own
    // mark.
    tree[at].Checked = true;
}

} // namespace

// Makes the line for one card of whatever type. The shown text, the masked number and the record
// number CCNo go into Card, and Data stays empty, so readers recognise a card line by Card being
// set.
TidewireSelectionNode CardNode(const TidewireRow &Card)
{
    CCInfo info;
    info.CCType = textOf(Card, "CARDCODE");
    info.CCNumMask = textOf(Card, "CCNUMBER");
    const QDate expiry = dateOf(Card, "EXPDATE");
    info.CCExpireDate = atMidnight(expiry);
    info.CCHolder = textOf(Card, "NAMEONACCT");
    info.CCDesc = textOf(Card, "CARDDESCRIPTION");
    info.Mileage = textOf(Card, "FFMILES");
    info.CCNo = numberOf(Card, "CCNO");
    const QString expiryText = hasDate(expiry) ? expiry.toString(QStringLiteral("MM/yy")) : QString();
    // Code, number and expiry in a row, such as "AB 12345 08/27". An empty code or a missing
    // expiry leaves a blank at the edge, which is trimmed where the text is used.
    const QString coded = (info.CCType + u' ').trimmed() + u' ' + info.CCNumMask + u' ' + expiryText;
    // The tree holds no full number: the check runs on the stored form, its masked middle as zeros.
    QString asStored = info.CCNumMask;
    asStored.replace(u'X', u'0').replace(u'x', u'0');
    // Only type 0 can pass. A payment card that passes is shown as number and expiry without its
    // code; a program card or a number that fails keeps the code in front.
    const bool valid = numberOf(Card, "CARDTYPE_LINKNO") == 0
        && IsValidCardNumber(ExtractCardDigits(asStored), true);
    info.MaskInfoSum = valid ? (info.CCNumMask + u' ' + expiryText).trimmed() : coded.trimmed();
    // Both texts are equal until RevealCardNumber replaces this one. CCNum of a payment card also
    // stays empty until then, and BuildAdditionalTravelerLists tests for that.
    info.FullInfoSum = info.MaskInfoSum;
    // Program numbers (frequent flyer, hotel, car ...) are no payment data and are stored as they are.
    if (numberOf(Card, "CARDTYPE_LINKNO") != 0)
        info.CCNum = info.CCNumMask;
    TidewireSelectionNode line = node(info.MaskInfoSum);
    line.Card = info;
    return line;
}

// Fills CCNum and FullInfoSum only. CCNumMask and MaskInfoSum keep the masked form, so the text
// for display does not change. The card code always leads the full text, even where CardNode left
// it out of the masked one.
void RevealCardNumber(CCInfo &Card, const QString &FullNumber)
{
    Card.CCNum = FullNumber;
    const QString expiryText = Card.CCExpireDate.isValid() && hasDate(Card.CCExpireDate.date())
        ? Card.CCExpireDate.date().toString(QStringLiteral("MM/yy"))
        : QString();
    Card.FullInfoSum = ((Card.CCType + u' ').trimmed() + u' ' + FullNumber + u' ' + expiryText).trimmed();
}

// The three calls fix the order of the groups: communications, addresses, cards. Nothing is ticked
// yet.
QList<TidewireSelectionNode> ProfileTree(const TidewireProfileRows &Profile, const QString &BillToAddr,
                                         const QString &ShipToAddr, bool MaskCards)
{
    QList<TidewireSelectionNode> tree;
    addCommunications(tree, Profile.Communications, true);
    addAddresses(tree, Profile, BillToAddr, ShipToAddr);
    addCards(tree, Profile.Cards, MaskCards, 0);
    return tree;
}

// With an empty `List` the tree shows all travelers of the profile, unticked. Otherwise it gets
// one node per entry: the profile's traveler with all details when one matches, or else a bare
// node with the entry's names. Profile travelers that no entry refers to are then left out.
QList<TidewireSelectionNode> TravelerTree(const TidewireProfileRows &Profile, const QList<TidewireResPassenger> &List,
                                          bool SendItinerary, int PrimaryIndex, bool MaskCards, const QDate &Today)
{
    const QList<TidewireTravelerRows> travelers = indexedTravelers(Profile);
    QList<TidewireSelectionNode> tree;
    if (List.isEmpty()) {
        for (const TidewireTravelerRows &traveler : travelers)
            tree.append(travelerNode(traveler, MaskCards, Today));
        return tree;
    }
    for (int i = 0; i < List.size(); ++i) {
        const bool primaryFirst = i == PrimaryIndex && tree.size() > 1;
        if (const TidewireTravelerRows *traveler = matchingTraveler(travelers, List[i])) {
            // `at` is both the place of insertion and the index to tick, so the tick has to follow
            // the insert. With PrimaryIndex 2 and two nodes already placed, the matched primary
            // traveler goes to position 0.
            const int at = primaryFirst ? 0 : int(tree.size());
            tree.insert(at, travelerNode(*traveler, MaskCards, Today));
            if (!SendItinerary)
                tickTraveler(tree, at);
            continue;
        }
        // A copy is changed, so the entry in `List` keeps its title.
        PassengerInfo names = List[i].Names;
        names.Title.clear();
        TidewireSelectionNode passenger = node(List[i].Text, QVariant::fromValue(names));
        // A passenger without a match is ticked regardless of `SendItinerary`, unlike a matched
        // traveler.
        passenger.Checked = true;
        tree.insert(primaryFirst ? 1 : int(tree.size()), passenger);
    }
    return tree;
}

// Keeps the res card passengers that also occur in `Listed`, in the order of the res card. The
// text to show comes from the listed entry, the names from the row.
QList<TidewireResPassenger> ReservationPassengers(const QList<TidewireRow> &RescardPassengers,
                                                  const QList<ListedPassenger> &Listed, int &PrimaryIndex)
{
    QList<TidewireResPassenger> result;
    PrimaryIndex = 0;
    for (const TidewireRow &row : RescardPassengers) {
        const qint64 number = numberOf(row, "RESCARDPASSENGERNO");
        const auto listed = std::find_if(Listed.begin(), Listed.end(),
                                         [number](const ListedPassenger &entry) { return entry.RescardPassengerNo == number; });
        if (listed == Listed.end())
            continue;
        TidewireResPassenger passenger{listed->Text, {}};
        // When this link is empty the number is 0, and matchingTraveler then goes by name.
        passenger.Names.ResPassNo = numberOf(row, "PASSENGER_LINKNO");
        passenger.Names.Name = textOf(row, "PASSNAME");
        passenger.Names.FirstName = textOf(row, "PASSFIRSTNAME");
        passenger.Names.MiddleName = textOf(row, "MIDDLENAME");
        passenger.Names.LastName = textOf(row, "PASSLASTNAME");
        // The index counts the passengers kept so far and is taken before the append. With rows 5,
        // 6 and 7, of which 5 and 7 are listed and 7 is primary, it becomes 1. Without a primary
        // it stays 0; with several the last one counts.
        if (textOf(row, "PRIMARYPASSENGER") == QLatin1String("Y"))
            PrimaryIndex = int(result.size());
        result.append(passenger);
    }
    return result;
}

// Makes one unticked line per reservation, in row order. The payload is the reservation number, so
// a ticked line can be traced to its booking without reading the text. A row without a start date
// leaves that part out.
QList<TidewireSelectionNode> ItineraryNodes(const QList<TidewireRow> &Reservations)
{
    QList<TidewireSelectionNode> nodes;
    for (const TidewireRow &row : Reservations) {
        QString text = QStringLiteral("Booking Status: ") + ResCardFuncs::ResStatusCaption(int(numberOf(row, "RESCONFSTATUS_LINKNO")))
            + QStringLiteral(", Type: ") + ResCardFuncs::TravelCategoryCaption(int(numberOf(row, "TRAVELCATEGORY_LINKNO")));
        const QDate start = dateOf(row, "STARTDATE");
        if (start.isValid())
            text += QStringLiteral(", Reservation Start Date: ") + mmddyyyy(start);
        text += QStringLiteral(", Vendor: ") + textOf(row, "VENDORNAME");
        nodes.append(node(text, numberOf(row, "RESERVATIONNO")));
    }
    return nodes;
}

// Gives a single unticked node, or no node at all for an empty ID, so the caller gets an empty
// tree instead of a bare caption.
QList<TidewireSelectionNode> PromotionNodes(const QString &PromoID)
{
    if (PromoID.isEmpty())
        return {};
    return {node(QStringLiteral("PROMOID ") + PromoID)};
}

} // namespace TidewireProfileTrees
