/*
 * Checks the column list behind a query: which columns are fetched, in what order they are shown
 * and sorted, and what a copy takes over. The flags given to Add become one state per column, and
 * whether a column goes into the SQL follows from that state, from its own switches and from other
 * columns in the same list. Hidden columns also depend on companion rules, which are registered
 * outside the lists and shared by them. Tests that need the rules therefore register them first.
 */
#include "features/query/sql/tcollist.h"

#include "features/query/sql/companioncolumns.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

// Answers P for every table, ADDRESS included. That is enough here, because the tests look at
// states and positions and not at prefixes.
class ProfileColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return QStringLiteral("P"); }
};

// Uses the field name as the alias as well, and as the display text behind a group name: CITY gets
// the text Group.CITY, which the title check at the end relies on.
TColItem *addColumn(TColList &list, const char *table, const char *field, bool included, bool visible, bool selected)
{
    return list.Add(table, field, field, QString("Group.") + field, 0, false, QMetaType::QString, citStandard,
                    included, visible, selected);
}

// Fields that are fetched as soon as any column of the companion table is selected. Other hidden
// fields need a selected column of the same name in that table.
constexpr const char *CommunicationRowFields[] = {"COMMVALUE", "ISPRIMARY"};

// The phone and fax kinds as a feature registers them; the web kind is left to nobody.
void registerCompanions()
{
    const CompanionColumns::Companion companions[] = {
        {citHiddenPrimTravPhone, "PRIMARYPHONETABLE", CommunicationRowFields},
        {citHiddenPrimTravFAX, "PRIMARYFAXTABLE", CommunicationRowFields},
    };
    CompanionColumns::Register(companions);
}

} // namespace

TEST(TColListTest, add_sets_the_state_from_three_flags)
{
    struct Case
    {
        bool included, visible, selected;
        TColItemState state;
    };
    // Without the first flag the column is not used, whatever the other two say. An included
    // column that is not visible ignores the selected flag, as the third row shows.
    const Case cases[] = {
        {true, true, true, cisVisibleToUserAndSelected},
        {true, true, false, cisVisibleToUserAndNotSelected},
        {true, false, true, cisIncludedInSQL_NotVisibleToUser},
        {false, true, true, cisNotUsed},
        {false, false, false, cisNotUsed},
    };
    ProfileColList list;
    for (const Case &c : cases) {
        TColItem *item = addColumn(list, "PROFILE", "NAME", c.included, c.visible, c.selected);
        EXPECT_EQ(item->ColState, c.state);
        EXPECT_EQ(item->ID, -1);
    }
    // The same field was added five times and each call made its own column; only the first of
    // them is both visible and selected.
    EXPECT_EQ(list.SelectedCount(), 1);
}

TEST(TColListTest, fetching_follows_state_always_include_and_faked_fields)
{
    registerCompanions();
    ProfileColList list;
    TColItem *offered = addColumn(list, "PROFILE", "NAME", true, true, false);
    EXPECT_FALSE(offered->IsIncludedInSql());
    // The switch gets an unselected column fetched, but a faked field is left out even with the
    // switch on.
    offered->SetAlwaysInclude(true);
    EXPECT_TRUE(offered->IsIncludedInSql());
    offered->IsFakedField = true;
    EXPECT_FALSE(offered->IsIncludedInSql());

    // A fetched sibling of the same table also switches a fetched companion to always fetched.
    TColItem *sibling = addColumn(list, "ADDRESS", "CITY", true, true, true);
    sibling->IncludeIfSiblingsIncluded = true;
    TColItem *state = addColumn(list, "ADDRESS", "STATE", true, true, true);
    // This question also changes the list: it finds the fetched sibling in ADDRESS and switches
    // that one to always included. The next check depends on this call having run.
    EXPECT_TRUE(list.ColItemHasSiblingFieldIncludedInSql(state));
    EXPECT_TRUE(sibling->AlwaysInclude());

    TColItem *phone = list.Add("PRIMARYPHONETABLE", "COMMVALUE", "PHONE", "Phone", 0, false, QMetaType::QString,
                               citStandard, true, true, false);
    TColItem *hidden = list.Add("X", "COMMVALUE", "HPHONE", "Hidden", 0, false, QMetaType::QString,
                                citHiddenPrimTravPhone, true, false, false);
    EXPECT_FALSE(hidden->IsIncludedInSql());
    // Only the phone column is selected and the hidden one is not touched, so its answer is worked
    // out anew at each call.
    list.SelectColItem(phone);
    EXPECT_TRUE(hidden->IsIncludedInSql());
}

TEST(TColListTest, a_hidden_column_follows_its_registered_table_by_its_twin_or_by_the_whole_table)
{
    registerCompanions();
    registerCompanions(); // a registration that runs twice changes nothing
    ProfileColList list;
    TColItem *phoneNumber = list.Add("PRIMARYPHONETABLE", "COMMVALUE", "PHONE", "Phone", 0, false,
                                     QMetaType::QString, citStandard, true, true, false);
    TColItem *phoneExt = list.Add("PRIMARYPHONETABLE", "EXTENSION", "PHONEEXT", "Ext", 0, false, QMetaType::QString,
                                  citStandard, true, true, false);
    // The fax and web columns stay selected through all cases, so the two phone flags in the table
    // have no bearing on their rows.
    list.Add("PRIMARYFAXTABLE", "EXTENSION", "FAXEXT", "Fax Ext", 0, false, QMetaType::QString, citStandard, true,
             true, true);
    list.Add("PRIMARYWEBSITETABLE", "COMMVALUE", "WEB", "Web", 0, false, QMetaType::QString, citStandard, true, true,
             true);
    struct Case
    {
        TColItemType type;
        const char *field;
        bool withNumber, withExt; ///< which phone columns are selected
        bool fetched;
    };
    const Case cases[] = {
        {citHiddenPrimTravPhone, "COMMVALUE", false, false, false},
        {citHiddenPrimTravPhone, "ISPRIMARY", false, true, true}, // any selected column of the table
        {citHiddenPrimTravPhone, "COMMVALUE", true, false, true},
        {citHiddenPrimTravPhone, "EXTENSION", true, false, false}, // its twin is not selected
        {citHiddenPrimTravPhone, "EXTENSION", false, true, true},
        {citHiddenPrimTravPhone, "COUNTRYCODE", true, true, false}, // no twin at all
        {citHiddenPrimTravFAX, "EXTENSION", false, false, true},
        {citHiddenPrimTravFAX, "ISPRIMARY", false, false, true},
        {citHiddenPrimTravWeb, "COMMVALUE", true, true, false}, // no feature registered the kind
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.field + (c.withNumber ? " number" : "") + (c.withExt ? " ext" : ""));
        // Both phone states are written in every round, so no case inherits a selection from the
        // one before. The hidden columns do pile up in the list, but they belong to table X and
        // are not selected.
        phoneNumber->ColState = c.withNumber ? cisVisibleToUserAndSelected : cisVisibleToUserAndNotSelected;
        phoneExt->ColState = c.withExt ? cisVisibleToUserAndSelected : cisVisibleToUserAndNotSelected;
        TColItem *hidden = list.Add("X", c.field, "HIDDEN", "Hidden", 0, false, QMetaType::QString, c.type, true,
                                    false, false);
        EXPECT_EQ(hidden->IsIncludedInSql(), c.fetched);
    }
}

TEST(TColListTest, a_second_table_for_a_registered_hidden_kind_is_refused_and_the_first_stays)
{
    registerCompanions();
    const CompanionColumns::Companion other[] = {{citHiddenPrimTravPhone, "OTHERPHONETABLE", CommunicationRowFields}};
    EXPECT_THROW(CompanionColumns::Register(other), Exception);
    // An ASSERT, because the next line reads through the optional and must not run when it is
    // empty.
    ASSERT_TRUE(CompanionColumns::RuleOf(citHiddenPrimTravPhone).has_value());
    EXPECT_EQ(CompanionColumns::RuleOf(citHiddenPrimTravPhone)->table, QStringLiteral("PRIMARYPHONETABLE"));
    EXPECT_FALSE(CompanionColumns::RuleOf(citStandard).has_value());
}

TEST(TColListTest, display_order_sort_columns_and_updates)
{
    ProfileColList list;
    TColItem *name = addColumn(list, "PROFILE", "NAME", true, true, true);
    TColItem *agent = addColumn(list, "PROFILE", "AGENT_LINKNO", true, true, true);
    TColItem *city = addColumn(list, "ADDRESS", "CITY", true, true, true);

    city->SetSortNo(0);
    EXPECT_EQ(list.GetColItems(0), city);
    // A number past the end is cut to the last place, so 99 becomes 2. The display order is now
    // CITY, AGENT_LINKNO, NAME.
    name->SetSortNo(99);
    EXPECT_EQ(list.GetColItems(2), name);
    EXPECT_EQ(name->SortNo(), 2);

    list.SetSortByColItem(0, name);
    // Once the sort column is no longer visible, sort position 0 answers CITY, the first column in
    // display order.
    name->ColState = cisIncludedInSQL_NotVisibleToUser;
    EXPECT_EQ(list.GetSortByColItem(0), city);

    // An empty field name addresses all columns of the table, and the last one in display order is
    // returned. The same flags leave NAME on offer but unselected, while AGENT_LINKNO ends up
    // hidden from the user.
    EXPECT_EQ(list.UpdateItem("PROFILE", "", 55, 0, true, true, false), name);
    EXPECT_EQ(agent->ColState, cisIncludedInSQL_NotVisibleToUser);
    EXPECT_EQ(name->ColState, cisVisibleToUserAndNotSelected);
    EXPECT_EQ(agent->DisplayWidth, 55);
    EXPECT_EQ(list.UpdateItem("NOSUCH", "X", 1, 0, true, true, true), nullptr);

    ProfileColList copy;
    list.SetSortByColItem(1, city);
    list.SetSortColItemAsc(1, false);
    // The copy takes the columns, their order and the sort settings with their direction. Position
    // 2 was never set, so it answers no column and not ascending.
    copy.CopyFrom(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetColItems(0)->FieldAlias, list.GetColItems(0)->FieldAlias);
    EXPECT_EQ(copy.GetSortByColItem(1)->FieldAlias, "CITY");
    EXPECT_FALSE(copy.GetSortColItemAsc(1));
    EXPECT_EQ(copy.GetSortByColItem(2), nullptr);
    EXPECT_FALSE(copy.GetSortColItemAsc(2));

    // The bracket holds the part of the text before the dot; a text without a dot gets the table
    // name instead.
    EXPECT_EQ(list.GetColumnTitle(*city), "Group.CITY  (Group)");
    city->DisplayText = "City";
    EXPECT_EQ(list.GetColumnTitle(*city), "City  (ADDRESS)");
    // The result is a position and not a count, as only one ADDRESS column exists. It fits the
    // order of adding, where CITY is third, and not the display order, where it is first.
    EXPECT_EQ(list.IncludesTableStartingWith("ADDR"), 2);
    // The column exists, but the update above left it unselected, hence -1.
    EXPECT_EQ(list.IsSelectedField("PROFILE", "NAME"), -1);
}
