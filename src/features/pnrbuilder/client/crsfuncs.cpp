/*
 * Translates names between what the agent sees and what the tables hold, by plain comparison and
 * replacement of text. System names go through one pair of constants, and the number lookup builds
 * on that: a name is first brought to its stored form, then sought in a fixed list. Merge fields
 * go through one list of pairs, which RuleTextToStored reads from shown to stored and
 * StoredToRuleText the other way round. The pairs take their shown side from the label functions,
 * so the two directions match only under the same edition and the same translation.
 */
#include "features/pnrbuilder/client/crsfuncs.h"

#include "util/lookupstring.h"

#include <array>
#include <utility>

namespace CRSFuncs {

namespace {

const QString Vivaru = QStringLiteral("Vivaru");
const QString VivaruStored = QStringLiteral("Vivaru Whiz");

/// Stored names by settings row number, 1 to 6.
const std::array<QString, 6> &storedNames()
{
    // The position in this array plus one is the key of the settings row, so the order must stay
    // as it is: "Galileo" at index 4 is row 5.
    static const std::array<QString, 6> names{QStringLiteral("Amadeus"), QStringLiteral("Apollo"),
                                              QStringLiteral("Teskar"),  QStringLiteral("Worldspan"),
                                              QStringLiteral("Galileo"), VivaruStored};
    return names;
}

const QString TravelerMisc = QStringLiteral("Traveler Miscellaneous");
const QString PassengerMisc = QStringLiteral("Passenger Miscellaneous");

/// The merge-field names that differ between shown and stored form, in the order they are converted.
QList<std::pair<QString, QString>> shownAndStored(TCountryCodeType edition)
{
    // Built anew on each call because the labels depend on the edition and on the lookup. With the
    // default labels the city and state pairs change nothing; they matter once the lookup yields
    // another word.
    return {
        {CityLabel(), QStringLiteral("City")},
        {StateLabel(), QStringLiteral("State")},
        {ZipLabel(edition), QStringLiteral("Zip")},
        {NumberOfTravelersLabel(), QStringLiteral("No. Of Passengers")},
        {QStringLiteral("Traveler Name"), QStringLiteral("Passenger Name")},
        {QStringLiteral("Traveler Last/First Name"), QStringLiteral("Passenger Last/First Name")},
        {QStringLiteral("Traveler Number"), QStringLiteral("Passenger Number")},
        {QStringLiteral("Client ") + GstLabel(), QStringLiteral("Client GST")},
        {QStringLiteral("Commission ") + GstLabel(), QStringLiteral("Commission GST")},
        {QStringLiteral("Invoice ") + CheckCCNoLabel(), QStringLiteral("Invoice Check/CC No")},
    };
}

} // namespace

QString CRSToStoredName(const QString &shown)
{
    return shown == Vivaru ? VivaruStored : shown;
}

QString StoredNameToCRS(const QString &stored)
{
    return stored == VivaruStored ? Vivaru : stored;
}

// A stored name passes through CRSToStoredName unchanged, so both forms find the same row:
// "Vivaru" becomes "Vivaru Whiz", stands at index 5 and gives 6.
int GdsNumber(const QString &name)
{
    const QString stored = CRSToStoredName(name);
    for (std::size_t i = 0; i < storedNames().size(); ++i)
        if (storedNames()[i] == stored)
            return int(i) + 1;
    return 0;
}

QString StoredNameOfGdsNumber(int number)
{
    return number >= 1 && number <= int(storedNames().size()) ? storedNames()[std::size_t(number - 1)] : QString();
}

QStringList MaintenanceGdsNames(TCountryCodeType edition)
{
    if (edition == TCountryCodeType::Ver_VIVARU)
        return {Vivaru};
    // Listed by alphabet and not by row number, so a position in this list can't stand in for
    // GdsNumber: "Galileo" is third here but has row 5.
    return {QStringLiteral("Amadeus"), QStringLiteral("Apollo"), QStringLiteral("Galileo"), QStringLiteral("Teskar"),
            QStringLiteral("Worldspan")};
}

const QStringList &FieldGroups()
{
    static const QStringList groups{
        QStringLiteral("Primary Address"),   QStringLiteral("Bill To Address"),  QStringLiteral("Ship To Address"),
        QStringLiteral("Secondary Address"), QStringLiteral("Alternate Address"), QStringLiteral("Phone"),
        QStringLiteral("FAX"),               QStringLiteral("E-mail"),           TravelerMisc,
        QStringLiteral("Credit Card"),       QStringLiteral("Frequent Flyer"),   QStringLiteral("Hotel Program"),
        QStringLiteral("Cruise Program"),    QStringLiteral("Other Cards"),      QStringLiteral("Discount Card"),
        QStringLiteral("Car Program"),       QStringLiteral("Miscellaneous"),    QStringLiteral("User Login"),
        QStringLiteral("Primary Agent"),     QStringLiteral("Branch"),           QStringLiteral("Profile Mixed Fields"),
        QStringLiteral("Rescard Invoice"),   QStringLiteral("Traveler Address"),
    };
    return groups;
}

QString FieldGroupToStored(const QString &shown)
{
    // The replacement works on a copy and anywhere in the text, so "Traveler Miscellaneous Rules"
    // becomes "Passenger Miscellaneous Rules".
    return QString(shown).replace(TravelerMisc, PassengerMisc, Qt::CaseInsensitive);
}

QString StoredToFieldGroup(const QString &stored)
{
    return QString(stored).replace(PassengerMisc, TravelerMisc, Qt::CaseInsensitive);
}

QString WrapMergeField(const QString &name)
{
    return u'\u00AB' + name + u'\u00BB';
}

QString CityLabel()
{
    return LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
}

QString StateLabel()
{
    return LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
}

QString ZipLabel(TCountryCodeType edition)
{
    if (edition == TCountryCodeType::Ver_US)
        return LookupString(QStringLiteral("TEXT_ZIP"), QStringLiteral("Zip"));
    return LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
}

QString GstLabel()
{
    return LookupString(QStringLiteral("STRGSTVAT"), QStringLiteral("GST"));
}

QString CheckCCNoLabel()
{
    return LookupString(QStringLiteral("CHECKCCNOALIAS"), QStringLiteral("Check/CC No"));
}

QString NumberOfTravelersLabel()
{
    return LookupString(QStringLiteral("NUMBEROFTRAVELERSALIAS"), QStringLiteral("No. Of Travelers"));
}

QString RuleTextToStored(const QString &text, TCountryCodeType edition)
{
    QString result = text;
    // Names are replaced together with their « and » marks, so only a whole field matches: outside
    // the US edition the default "«Zip Code»" becomes "«Zip»", while the same words in running
    // text stay.
    for (const auto &[shown, stored] : shownAndStored(edition))
        result.replace(WrapMergeField(shown), WrapMergeField(stored), Qt::CaseInsensitive);
    return result;
}

QString StoredToRuleText(const QString &text, TCountryCodeType edition)
{
    QString result = text;
    for (const auto &[shown, stored] : shownAndStored(edition))
        result.replace(WrapMergeField(stored), WrapMergeField(shown), Qt::CaseInsensitive);
    return result;
}

} // namespace CRSFuncs
