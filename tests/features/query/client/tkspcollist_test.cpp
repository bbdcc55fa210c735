/*
 * Checks the rules of TKSPColList itself: table aliases, stored table names, forced key columns,
 * and saving and loading a layout. Most tests use ProfileLikeColList, whose InitCols() adds real
 * feature groups, built through TKSPColList::Make and reached by table and field with column().
 * The layout tests share one registry key and each open a SettingsSandbox before touching it, so
 * none depends on what another stored. The features must be registered before a list is built,
 * which the fixture does once.
 */
#include "features/query/client/tkspcollist.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/client/profilecolumntables.h"

#include "features/query/sql/tableprefix.h"
#include "platform/exception.h"
#include "util/registryfuncs.h"

#include "common/settingssandbox.h"
#include "selectedcolumns.h"

#include <gtest/gtest.h>

namespace {

// The key below HKEY_CURRENT_USER that the layout tests save to and load from.
const QString kLayoutKey = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\MANAGERS\\PROFILE\\LEVEL3");

/// A small profile manager's list: profile columns selected, travelers offered, primary phone offered.
class ProfileLikeColList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;

    // An override can't be reached from a base class constructor, so the tests that need these
    // columns create the list through TKSPColList::Make.
    void InitCols() override
    {
        // The base part runs first and the groups follow in a fixed order, on which the positions
        // expected in the layout tests depend.
        TKSPColList::InitCols();
        AddGroup(ProfileColumnGroups::ProfileWithoutVendor, cisVisibleToUserAndSelected);
        AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndNotSelected);
        AddGroup(ProfileColumnGroups::Traveler, cisVisibleToUserAndNotSelected);
        AddGroup(ProfileColumnGroups::Card, cisVisibleToUserAndNotSelected);
    }
};

/// The selected columns first, in their order, as the column chooser leaves them.
void selectedFirst(TColList &list)
{
    // The columns are gathered before any of them is moved, because renumbering while scanning
    // could skip a column or visit it twice. Selected columns at positions 1, 2 and 4 end at 0, 1
    // and 2.
    std::vector<TColItem *> selected;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->IsSelected())
            selected.push_back(list.GetColItems(i));
    }
    for (int i = 0; i < int(selected.size()); ++i)
        selected.at(size_t(i))->SetSortNo(i);
}

// Turns a missing column into an exception that names it, so a misspelt name in a test doesn't end
// in a null dereference. The reference points into the list and must not outlive it.
TColItem &column(const TColList &list, const char *table, const char *field)
{
    TColItem *item = list.ColByTableFieldName(QLatin1String(table), QLatin1String(field));
    if (!item)
        throw Exception(QStringLiteral("no column %1.%2").arg(QLatin1String(table), QLatin1String(field)));
    return *item;
}

} // namespace

/// The lists' columns are the groups the features register at start-up.
class TKSPColListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterActivitiesClient();
        RegisterProfilesClient();
        RegisterRescardsClient();
        RegisterInventoryClient();
    }
};

// The alias comes from the table name alone: MOREFIELDSTABLE followed by a number becomes MF with
// that number, and other tables have fixed aliases. Unknown names give an empty alias, and so does
// "profile", since the lookup is case sensitive.
TEST_F(TKSPColListTest, EveryCatalogueTableHasItsAliasAndMoreFieldTablesAreNumbered)
{
    const std::pair<const char *, const char *> cases[] = {
        {"MOREFIELDSTABLE12", "MF12"},
        {"MOREFIELDSTABLE0", "MF0"},
        {"RESCARDPROVIDER", "RP"},
        {"PROFILE", "P"},
        {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "C_PASSPRIMWEB"},
        {"PRIMPASSPROFPASSTABLE", "PP_PRIMPASS"},
        {"INVENTORYITIN2", "II2"},
        {"ACTDATETIME", "D"},
        {"NOSUCHTABLE", ""},
        {"profile", ""},
    };
    ProfileLikeColList list;
    for (const auto &[table, alias] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(TablePrefixOf(QLatin1String(table)), QLatin1String(alias));
        // The list has to answer even for tables it has no column of, such as RESCARDPROVIDER, and
        // agree with the free function.
        EXPECT_EQ(list.GetPrefixForTable(QLatin1String(table)), QLatin1String(alias));
    }
}

// Dropping the ending TABLE brings TRAVELER/CONTACTPRIMARYWEBSITETABLE from 35 characters to 30.
// TRAVELER/CONTACTADDRTABLE has 25 and is stored unchanged, so the ending can't be cut or added
// back blindly.
TEST_F(TKSPColListTest, StoredTableNamesFitThirtyCharactersAndComeBack)
{
    const std::pair<const char *, const char *> cases[] = {
        {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "TRAVELER/CONTACTPRIMARYWEBSITE"},
        {"TRAVELER/CONTACTPRIMARYEMAILTABLE", "TRAVELER/CONTACTPRIMARYEMAIL"},
        {"TRAVELER/CONTACTADDRTABLE", "TRAVELER/CONTACTADDRTABLE"},
        {"PRIMARYADDRTABLE", "PRIMARYADDRTABLE"},
        {"PROFILE", "PROFILE"},
    };
    TKSPColList list;
    for (const auto &[table, stored] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(list.StoredTableName(QLatin1String(table)), QLatin1String(stored));
        EXPECT_EQ(list.RestoredTableName(QLatin1String(stored)), QLatin1String(table));
    }
    // Exactly 30 characters is still allowed; the next check uses 31, the first length that is
    // refused.
    EXPECT_EQ(list.StoredTableName(QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE")).size(), 30);
    try {
        list.StoredTableName(QString(31, u'T'));
        FAIL() << "a 31-character table name was stored";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("TABLENAME length cannot be greater than 30."));
    }
}

// PASSENGERNO and the link column are fetched without being shown when other selected columns need
// them. Columns of PASSENGER and its address need the number; columns of PROFILEPASSENGER and the
// traveler's primary e-mail need the link.
TEST_F(TKSPColListTest, OneRowPerPassengerFetchesTheTravelerKeysExactlyWithOtherTravelerColumns)
{
    struct Case
    {
        const char *name;
        const char *select; // TABLE.FIELD made selected first, or empty
        bool siblingRule; // PASSENGERNO carries IncludeIfSiblingsIncluded
        TColItemState passengerNoBefore;
        // The states expected after the call, for the traveler number and for the link column.
        TColItemState passengerNo;
        TColItemState link;
    };
    const Case cases[] = {
        {"no traveler column: both keys idle", "", true, cisVisibleToUserAndNotSelected,
         cisVisibleToUserAndNotSelected, cisNotUsed},
        {"a traveler's name fetches the hidden traveler number", "PASSENGER.NAME", true,
         cisVisibleToUserAndNotSelected, cisIncludedInSQL_NotVisibleToUser, cisNotUsed},
        {"a traveler address does too", "PASSENGERADDRTABLE.CITY", true, cisIncludedInSQL_NotVisibleToUser,
         cisIncludedInSQL_NotVisibleToUser, cisNotUsed},
        {"without the sibling rule the number is left alone", "PASSENGER.NAME", false,
         cisVisibleToUserAndNotSelected, cisVisibleToUserAndNotSelected, cisNotUsed},
        {"a selected number is left alone", "PASSENGER.NAME", true, cisVisibleToUserAndSelected,
         cisVisibleToUserAndSelected, cisNotUsed},
        {"a profile traveler column fetches the link", "PROFILEPASSENGER.RELATIONSHIP", true,
         cisVisibleToUserAndNotSelected, cisVisibleToUserAndNotSelected, cisIncludedInSQL_NotVisibleToUser},
        {"a traveler's primary e-mail does too", "TRAVELER/CONTACTPRIMARYEMAILTABLE.COMMVALUE", true,
         cisVisibleToUserAndNotSelected, cisVisibleToUserAndNotSelected, cisIncludedInSQL_NotVisibleToUser},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, because both the selection and the call under test change column
        // states.
        auto list = TKSPColList::Make<ProfileLikeColList>();
        TColItem &passengerNo = column(*list, "PASSENGER", "PASSENGERNO");
        passengerNo.IncludeIfSiblingsIncluded = c.siblingRule;
        passengerNo.ColState = c.passengerNoBefore;
        // Skipping empty parts turns an empty text into an empty list, so the first case selects
        // nothing; "PASSENGER.NAME" gives table and field.
        const QStringList selected = QString::fromLatin1(c.select).split(u'.', Qt::SkipEmptyParts);
        if (!selected.isEmpty())
            list->SelectColItem(list->ColByTableFieldName(selected.at(0), selected.at(1)));
        // Has to follow the selection, since the selected columns decide which keys are fetched.
        ProfileColumnTables::ForceOneRowPerPassenger(*list);
        EXPECT_EQ(passengerNo.ColState, c.passengerNo);
        EXPECT_EQ(column(*list, "PROFILEPASSENGER", "PASSENGER_LINKNO").ColState, c.link);
    }
}

TEST_F(TKSPColListTest, SmallRulesOfTheProductList)
{
    // A typed null stands for a list without user-defined categories; their names are then an
    // empty list.
    TMoreFieldsCats *noCategories = nullptr;
    TKSPColList list(noCategories);
    EXPECT_TRUE(list.MoreFieldsCats().isEmpty());
    list.Add("PROFILE", "NAME", "NAME", "PROFILE.Name", 0, true, QMetaType::QString, citStandard, true, true, true);
    list.Add("MOREFIELDSTABLE2", "FIELDVALUE", "MF2", "x", 0, true, QMetaType::QString, citStandard, true, true, true);
    list.Add("MOREFIELDSTABLE0", "FIELDVALUE", "MF0", "x", 0, true, QMetaType::QString, citStandard, true, true, false);
    list.Add("MOREFIELDSTABLE11", "FIELDVALUE", "MF11", "x", 0, true, QMetaType::QString, citStandard, true, true, true);
    list.Add("PRIMARYPHONETABLE", "COMMVALUE", "C", "x", 0, true, QMetaType::QString, citStandard, true, false, false);
    // Number 0 is missing because that column was added with its last flag false. The others keep
    // the order 2, 11, which sorting them as text would reverse.
    EXPECT_EQ(list.GetMoreFieldNumbers(), QStringLiteral("2\r11"));
    EXPECT_EQ(list.GetPrefixForIndex(0), QStringLiteral("P"));
    EXPECT_EQ(list.GetPrefixForIndex(1), QStringLiteral("MF2"));
    // The result is a position: the phone column was added fifth, so it is 4, even though its last
    // two flags are false. When no column fits, the result is -1, as in the next check.
    EXPECT_EQ(ProfileColumnTables::ContainsCommunTables(list), 4);
    EXPECT_EQ(ProfileColumnTables::ContainsAddressTables(list), -1);
    EXPECT_EQ(list.GetCaptionText(QStringLiteral("PROFILE.Name")), QStringLiteral("Name"));
    // Only the part up to the first dot is removed, so a category name may contain dots itself; a
    // text without a dot comes back whole.
    EXPECT_EQ(list.GetCaptionText(QStringLiteral("MOREFIELDSTABLE[1].Dept.Code")), QStringLiteral("Dept.Code"));
    EXPECT_EQ(list.GetCaptionText(QStringLiteral("Plain")), QStringLiteral("Plain"));

    // The short form fills in the rest: the column is selected and case sensitive, and its alias
    // is the field name.
    TColItem *added = list.AddCol("PROFILE", "CITY", "City", QMetaType::QString, 30);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_TRUE(added->CaseSensitive);
    EXPECT_EQ(added->FieldAlias, QStringLiteral("CITY"));
    EXPECT_EQ(added->FieldSize(), 30);

    // Numbers go to the right, Bool to the centre, and text, dates, times and byte arrays to the
    // left.
    const std::pair<QMetaType::Type, TColAlignment> alignments[] = {
        {QMetaType::QString, TColAlignment::Left},   {QMetaType::QDate, TColAlignment::Left},
        {QMetaType::QDateTime, TColAlignment::Left}, {QMetaType::QTime, TColAlignment::Left},
        {QMetaType::QByteArray, TColAlignment::Left}, {QMetaType::Bool, TColAlignment::Center},
        {QMetaType::Int, TColAlignment::Right},      {QMetaType::LongLong, TColAlignment::Right},
        {QMetaType::Double, TColAlignment::Right},
    };
    for (const auto &[type, alignment] : alignments) {
        SCOPED_TRACE(QMetaType(type).name());
        EXPECT_EQ(TKSPColList::AlignmentForFieldType(type), alignment);
    }
}

TEST_F(TKSPColListTest, ALayoutRoundTripsThroughTheSettingsStore)
{
    SettingsSandbox sandbox;
    auto saved = TKSPColList::Make<ProfileLikeColList>();
    // Despite the variable's name, this is the traveler's NAME column.
    TColItem &city = column(*saved, "PASSENGER", "NAME");
    saved->SelectColItem(&city);
    // Moved to the front first, so that selectedFirst() keeps it ahead of the three selected
    // profile columns.
    city.SetSortNo(0);
    city.DisplayWidth = 140;
    selectedFirst(*saved);
    saved->SetSortByColItem(0, &column(*saved, "PROFILE", "NAME"));
    saved->SetSortColItemAsc(0, false);
    // Sort level 1 is left unset on purpose, to see how a gap between two levels is stored.
    saved->SetSortByColItem(2, &city);
    const QString expected = selectedColumns(*saved);
    ASSERT_EQ(expected, QStringLiteral("PASSENGER.NAME PROFILE.PROFILETYPE_LINKCODE PROFILE.NAME PROFILE.INTERFACEID"));
    EXPECT_TRUE(saved->SaveToRegPath(kLayoutKey));
    // Only the four selected columns are counted in the stored layout.
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, kLayoutKey, "Count", 0), 4);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, kLayoutKey, "Col0.Dis", {}), QStringLiteral("TRAVELER/CONTACT.Name"));
    // An unset level is stored as -1 and gets no direction value at all.
    EXPECT_EQ(RegReadInteger(HKEY_CURRENT_USER, kLayoutKey, "OrderByIndex1", 0), -1);
    EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, kLayoutKey, "AscendOrderBy1"));

    // A second list with untouched defaults, so whatever matches the first one must have come from
    // the store.
    auto loaded = TKSPColList::Make<ProfileLikeColList>();
    EXPECT_TRUE(loaded->LoadFromRegPath(kLayoutKey));
    EXPECT_EQ(selectedColumns(*loaded), expected);
    EXPECT_EQ(column(*loaded, "PASSENGER", "NAME").DisplayWidth, 140);
    // Columns are compared by address with those of the loaded list, because each list has its own
    // items.
    EXPECT_EQ(loaded->GetSortByColItem(0), &column(*loaded, "PROFILE", "NAME"));
    EXPECT_FALSE(loaded->GetSortColItemAsc(0));
    EXPECT_EQ(loaded->GetSortByColItem(1), nullptr);
    EXPECT_EQ(loaded->GetSortByColItem(2), &column(*loaded, "PASSENGER", "NAME"));
    EXPECT_TRUE(loaded->GetSortColItemAsc(2));
}

TEST_F(TKSPColListTest, ALayoutLoadsWithCatalogueCaptionsOldNamesAndNoSecrets)
{
    SettingsSandbox sandbox;
    struct Entry
    {
        const char *table, *field, *display;
        int width, alignment;
        bool visible;
    };
    // An older layout: PASSENGER.RELATIONSHIP, a secret column, a visible but unselected link column and
    // texts that differ from the catalogue's.
    const Entry entries[] = {
        {"PASSENGER", "RELATIONSHIP", "Old caption", 80, 1, true},
        {"CC", "SECURITYCODE", "CC.Security Code", 50, 0, true},
        {"PROFILE", "NAME", "Renamed", 120, 2, true},
        {"PROFILE", "PRIMARYAGENT_LINKNO", "PROFILE.Primary Agent", 60, 0, false},
        {"PROFILE", "WEBPASSWORD", "PROFILE.Web Password", 60, 0, true},
    };
    // Writes the values by hand under the names the loader reads, which allows entries that a
    // current list would not save.
    for (int n = 0; n < int(std::size(entries)); ++n) {
        const Entry &e = entries[n];
        RegWriteString(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Tab").arg(n), e.table);
        RegWriteString(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Fld").arg(n), e.field);
        RegWriteString(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Dis").arg(n), e.display);
        RegWriteInteger(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Wth").arg(n), e.width);
        RegWriteInteger(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Aln").arg(n), e.alignment);
        RegWriteBool(HKEY_CURRENT_USER, kLayoutKey, QStringLiteral("Col%1.Vis").arg(n), e.visible);
    }
    RegWriteInteger(HKEY_CURRENT_USER, kLayoutKey, "Count", int(std::size(entries)));

    auto list = TKSPColList::Make<ProfileLikeColList>();
    // An entry that finds its column moves it to the entry's number: RELATIONSHIP goes to 0, NAME
    // to 2 and the agent to 3. PROFILENO is left at 1 and the profile type at 4. INTERFACEID ends
    // beyond the stored count of 5 and loses its selection.
    list->LoadFromRegPath(kLayoutKey);
    // The entries that found no column still count: the profile type, pushed to position 4, stays selected.
    EXPECT_EQ(selectedColumns(*list),
              QStringLiteral("PROFILEPASSENGER.RELATIONSHIP PROFILE.NAME PROFILE.PROFILETYPE_LINKCODE"));
    const TColItem &relationship = column(*list, "PROFILEPASSENGER", "RELATIONSHIP");
    EXPECT_EQ(relationship.DisplayText, QStringLiteral("PROFILE TRAVELER/CONTACT.Relationship"));
    // The stored alignments 1 and 2 and the stored captions are ignored in favour of the list's
    // own; only the width is taken over.
    EXPECT_EQ(relationship.Alignment, TColAlignment::Left);
    EXPECT_EQ(relationship.DisplayWidth, 80);
    EXPECT_EQ(column(*list, "PROFILE", "NAME").DisplayText, QStringLiteral("PROFILE.Name"));
    EXPECT_EQ(column(*list, "PROFILE", "NAME").Alignment, TColAlignment::Left);
    const TColItem &agent = column(*list, "PROFILE", "PRIMARYAGENT_LINKNO");
    // An entry stored as not visible is still fetched, only hidden from the user.
    EXPECT_EQ(agent.ColState, cisIncludedInSQL_NotVisibleToUser);
    EXPECT_EQ(agent.SortNo(), 3);
    // Loading looks up existing columns and creates none, so an entry for a field outside the
    // groups leaves no trace in the list.
    EXPECT_EQ(list->ColByTableFieldName("CC", "SECURITYCODE"), nullptr);
    EXPECT_EQ(list->ColByTableFieldName("PROFILE", "WEBPASSWORD"), nullptr);
}

TEST_F(TKSPColListTest, AnEmptyKeyUnselectsEveryColumnAndSortsByTheFirstAscending)
{
    SettingsSandbox sandbox;
    auto list = TKSPColList::Make<ProfileLikeColList>();
    // Sort settings other than the defaults are made first, so that their reset by the load can be
    // seen.
    list->SetSortColItemAsc(1, false);
    list->SetSortByColItem(2, list->GetColItems(5));
    std::vector<std::pair<TColItem *, TColItemState>> before;
    for (int i = 0; i < list->Count(); ++i)
        before.emplace_back(list->GetColItems(i), list->GetColItems(i)->ColState);
    // Without a selection to begin with, the check after loading would prove nothing.
    ASSERT_FALSE(selectedColumns(*list).isEmpty());
    // Finding nothing stored counts as success.
    EXPECT_TRUE(list->LoadFromRegPath(kLayoutKey));
    EXPECT_TRUE(selectedColumns(*list).isEmpty());
    for (int i = 0; i < list->Count(); ++i) {
        SCOPED_TRACE(i);
        const auto &[item, was] = before.at(size_t(i));
        EXPECT_EQ(list->GetColItems(i), item);
        // Only selected columns change, and they stay on offer; hidden and unused ones keep their
        // state. The order of the list stays as well.
        EXPECT_EQ(item->ColState, was == cisVisibleToUserAndSelected ? cisVisibleToUserAndNotSelected : was);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // A missing sort index acts like 0, the first column, whereas a stored -1 leaves the level
        // empty, as the round trip shows.
        EXPECT_EQ(list->GetSortByColItem(k), list->GetColItems(0));
        EXPECT_TRUE(list->GetSortColItemAsc(k));
    }
}
