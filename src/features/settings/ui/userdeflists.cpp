/*
 * Maps the list numbers carried by field labels to captions and database keys, and captions back
 * to numbers. Two constant tables hold the category and group lists, while a switch names the
 * lists that have tables of their own. The three sets share one range of numbers without
 * overlapping, so Caption can try them in turn. The lookups hand out pointers into the constant
 * tables, which stay valid for the whole run and must not be deleted.
 */
#include "features/settings/ui/userdeflists.h"

#include <algorithm>
#include <iterator>

namespace UserDefLists {

namespace {

// The first number is the label's, the last the lookup category's, and they must not be mixed up:
// list 5 is category 19, while list 19 is Cards. Both numbers and captions are unique here, since
// the searches stop at the first match.
constexpr CategoryList Lists[] = {
    {1, "Courtesy Title", 6},
    {5, "Referred By", 19},
    {7, "Communication Description", 5},
    {9, "Traveler Relationship", 10},
    {10, "Fly Pref: Special Options", 11},
    {11, "Cruise Pref: Dining Preferences", 7},
    {12, "Cruise Pref: Ship Size", 8},
    {13, "Car Pref: Special Options", 3},
    {14, "Hotel Pref: Room Location", 13},
    {15, "Hotel Pref: Bedding Type", 12},
    {16, "Hotel Pref: Special Options", 14},
    {17, "Reminder Type", 20},
    {18, "Subject for Reminder", 30},
    {22, "Subject for Mailer", 28},
    {23, "Subject for Note", 29},
    {24, "Contact Position", 9},
    {25, "Issuing Country / Citizenship", 16},
    {26, "Reservation Cycle", 23},
    {27, "Marketing Source", 17},
    {28, "Aircraft Type", 1},
    {29, "Meal Service", 18},
    {30, "Seat Type", 25},
    {31, "Class Of Service", 4},
    {32, "Segment Traveler Status", 26},
    {38, "Res Card: Itemize Amt Description", 21},
    {40, "Reservation Status", 24},
    {41, "Issuing City", 15},
    {44, "Booking Method", 2},
    {46, "Train Type", 31},
    {47, "Res Card: Bedding", 46},
    {48, "Mailer Type", 47},
    {51, "Cruise Pref: Special Options", 50},
    {52, "Tour Pref: Special Options", 51},
    {54, "Cruise Pref: Ship Name", 49},
    {55, "Cruise Pref: Departure Port", 53},
};

// Here too the numbers differ: list 33 has group type 2. List 39 has no row, although IsGroupList
// accepts it.
constexpr GroupList Groups[] = {
    {33, "Groups: Client", 2},
    {34, "Groups: Vendor", 4},
    {35, "Groups: Agent", 1},
    {36, "Groups: Other", 3},
    {42, "Groups: Res Card", 8},
    {43, "Groups: Inventory", 9},
    {45, "Groups: Payment", 6},
};

} // namespace

QString SpecialDateTypesCaption()
{
    return QStringLiteral("Special Date Types");
}

QString OwnTableCaption(int list)
{
    switch (list) {
    case Cities: return QStringLiteral("City");
    case States: return QStringLiteral("State");
    case Zips: return QStringLiteral("Zip Code");
    case Cards: return QStringLiteral("Cards");
    case Destinations: return QStringLiteral("Res Card: Destination");
    case CityCodes: return QStringLiteral("City Codes");
    case MoreFieldItems: return QStringLiteral("Profile More Fields Items");
    case ResCardMoreFieldItems: return QStringLiteral("Res Card More Fields Items");
    case AirMeals: return QStringLiteral("Air Meal Type");
    default: return {};
    }
}

// Compares with OwnTableCaption itself, so the two directions cannot drift apart. A new list has
// to be added to the switch, to this loop and to the one in FieldCaptions. The match is exact,
// including case.
int OwnTableByCaption(const QString &caption)
{
    for (int list : {Cities, States, Zips, Cards, Destinations, CityCodes, MoreFieldItems, ResCardMoreFieldItems, AirMeals}) {
        if (caption == OwnTableCaption(list))
            return list;
    }
    return 0;
}

// Turns the end of the table into nullptr, so a caller can test the result directly.
const GroupList *Group(int list)
{
    const auto found = std::find_if(std::begin(Groups), std::end(Groups), [list](const GroupList &l) { return l.list == list; });
    return found == std::end(Groups) ? nullptr : found;
}

const GroupList *GroupByCaption(const QString &caption)
{
    const auto found = std::find_if(std::begin(Groups), std::end(Groups),
                                    [&caption](const GroupList &l) { return caption == QLatin1String(l.caption); });
    return found == std::end(Groups) ? nullptr : found;
}

QStringList FieldCaptions()
{
    QStringList captions = CategoryCaptions();
    captions << SpecialDateTypesCaption();
    // The lists with their own tables are offered as well, group lists are not.
    for (int list : {Cities, States, Zips, Cards, Destinations, CityCodes, MoreFieldItems, ResCardMoreFieldItems, AirMeals})
        captions << OwnTableCaption(list);
    // CategoryCaptions sorted only its own part, so the joined list is sorted again.
    captions.sort(Qt::CaseInsensitive);
    return captions;
}

// Traced: 5 gives "Referred By" from the categories, 33 "Groups: Client", 6 the special date types
// and 37 "City Codes". 39 is in none of the sets and ends as an empty string.
QString Caption(int list)
{
    if (const CategoryList *category = Category(list))
        return QString::fromLatin1(category->caption);
    if (const GroupList *group = Group(list))
        return QString::fromLatin1(group->caption);
    return list == SpecialDateTypes ? SpecialDateTypesCaption() : OwnTableCaption(list);
}

const CategoryList *Category(int list)
{
    const auto found = std::find_if(std::begin(Lists), std::end(Lists), [list](const CategoryList &l) { return l.list == list; });
    return found == std::end(Lists) ? nullptr : found;
}

// The caption must match exactly, case included; captions of group or own-table lists give
// nullptr.
const CategoryList *CategoryByCaption(const QString &caption)
{
    const auto found = std::find_if(std::begin(Lists), std::end(Lists),
                                    [&caption](const CategoryList &l) { return caption == QLatin1String(l.caption); });
    return found == std::end(Lists) ? nullptr : found;
}

QStringList CategoryCaptions()
{
    QStringList captions;
    for (const CategoryList &list : Lists)
        captions << QString::fromLatin1(list.caption);
    captions.sort(Qt::CaseInsensitive);
    return captions;
}

// Wider than Group by one number: for 39 this is true while Group returns nullptr, so a true
// result does not promise a table row.
bool IsGroupList(int list)
{
    switch (list) {
    case 33: case 34: case 35: case 36: case 39: case 42: case 43: case 45: return true;
    default: return false;
    }
}

} // namespace UserDefLists
