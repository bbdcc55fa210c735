#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

/**
 * The user-defined pick lists a clickable field label stands for: a label's
 * buffer number is the list's number (0 no list, up to 55). The lists kept
 * as items of a lookup category are edited by "User Defined Fields".
 */
namespace UserDefLists {

/// The highest list number a label carries.
constexpr int LastList = 55;

struct CategoryList
{
    int list;        ///< the label's buffer number
    const char *caption;
    qint64 category; ///< KSPLOOKUPCATNO
};

struct GroupList
{
    int list;          ///< the label's buffer number
    const char *caption;
    qint64 groupType;  ///< GROUPTYPE_LINKNO
};

/// The list of the agency's special date types.
constexpr int SpecialDateTypes = 6;
QString SpecialDateTypesCaption();

/// The lists with a table of their own besides the special date types.
constexpr int Cities = 2;
constexpr int States = 3;
constexpr int Zips = 4;
constexpr int Cards = 19;
constexpr int Destinations = 20;
constexpr int CityCodes = 37;
constexpr int MoreFieldItems = 49;
constexpr int ResCardMoreFieldItems = 50;
constexpr int AirMeals = 53;
/// The caption of one of those lists; empty for another number.
QString OwnTableCaption(int list);
/// The number of the own-table list captioned `caption`; 0 when none is.
int OwnTableByCaption(const QString &caption);

/// The category list numbered `list`; nullptr for a list of another kind or none.
const CategoryList *Category(int list);
/// The category list captioned `caption`; nullptr when none is.
const CategoryList *CategoryByCaption(const QString &caption);
/// Every category list's caption, sorted.
QStringList CategoryCaptions();
/// The group list numbered `list`; nullptr for a list of another kind, none or the client-vendor groups.
const GroupList *Group(int list);
/// The group list captioned `caption`; nullptr when none is.
const GroupList *GroupByCaption(const QString &caption);
/// What the "Field" drop-down offers: the category lists and the special date types, sorted (no group lists).
QStringList FieldCaptions();
/// The caption of the list numbered `list`; empty for none or a list "User Defined Fields" does not keep.
QString Caption(int list);
/// True for the lists of groups (client, vendor, agent, other, client-vendor, res card, inventory, payment).
bool IsGroupList(int list);

} // namespace UserDefLists
