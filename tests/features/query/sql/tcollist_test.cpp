#include "features/query/sql/tcollist.h"

#include <gtest/gtest.h>

namespace {

class ProfileColList : public TColList
{
public:
    QString GetPrefixForTable(const QString &) const override { return QStringLiteral("P"); }
};

TColItem *addColumn(TColList &list, const char *table, const char *field, bool included, bool visible, bool selected)
{
    return list.Add(table, field, field, QString("Group.") + field, 0, false, QMetaType::QString, citStandard,
                    included, visible, selected);
}

} // namespace

TEST(TColListTest, add_sets_the_state_from_three_flags)
{
    struct Case
    {
        bool included, visible, selected;
        TColItemState state;
    };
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
    EXPECT_EQ(list.SelectedCount(), 1);
}

TEST(TColListTest, fetching_follows_state_always_include_and_faked_fields)
{
    ProfileColList list;
    TColItem *offered = addColumn(list, "PROFILE", "NAME", true, true, false);
    EXPECT_FALSE(offered->IsIncludedInSql());
    offered->SetAlwaysInclude(true);
    EXPECT_TRUE(offered->IsIncludedInSql());
    offered->IsFakedField = true;
    EXPECT_FALSE(offered->IsIncludedInSql());

    // A fetched sibling of the same table also switches a fetched companion to always fetched.
    TColItem *sibling = addColumn(list, "ADDRESS", "CITY", true, true, true);
    sibling->IncludeIfSiblingsIncluded = true;
    TColItem *state = addColumn(list, "ADDRESS", "STATE", true, true, true);
    EXPECT_TRUE(list.ColItemHasSiblingFieldIncludedInSql(state));
    EXPECT_TRUE(sibling->AlwaysInclude());

    TColItem *phone = list.Add("PRIMARYPHONETABLE", "COMMVALUE", "PHONE", "Phone", 0, false, QMetaType::QString,
                               citStandard, true, true, false);
    TColItem *hidden = list.Add("X", "COMMVALUE", "HPHONE", "Hidden", 0, false, QMetaType::QString,
                                citHiddenPrimTravPhone, true, false, false);
    EXPECT_FALSE(hidden->IsIncludedInSql());
    list.SelectColItem(phone);
    EXPECT_TRUE(hidden->IsIncludedInSql());
}

TEST(TColListTest, display_order_sort_columns_and_updates)
{
    ProfileColList list;
    TColItem *name = addColumn(list, "PROFILE", "NAME", true, true, true);
    TColItem *agent = addColumn(list, "PROFILE", "AGENT_LINKNO", true, true, true);
    TColItem *city = addColumn(list, "ADDRESS", "CITY", true, true, true);

    city->SetSortNo(0);
    EXPECT_EQ(list.GetColItems(0), city);
    name->SetSortNo(99);
    EXPECT_EQ(list.GetColItems(2), name);
    EXPECT_EQ(name->SortNo(), 2);

    list.SetSortByColItem(0, name);
    name->ColState = cisIncludedInSQL_NotVisibleToUser;
    EXPECT_EQ(list.GetSortByColItem(0), city);

    EXPECT_EQ(list.UpdateItem("PROFILE", "", 55, 0, true, true, false), name);
    EXPECT_EQ(agent->ColState, cisIncludedInSQL_NotVisibleToUser);
    EXPECT_EQ(name->ColState, cisVisibleToUserAndNotSelected);
    EXPECT_EQ(agent->DisplayWidth, 55);
    EXPECT_EQ(list.UpdateItem("NOSUCH", "X", 1, 0, true, true, true), nullptr);

    ProfileColList copy;
    list.SetSortByColItem(1, city);
    list.SetSortColItemAsc(1, false);
    copy.CopyFrom(list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetColItems(0)->FieldAlias, list.GetColItems(0)->FieldAlias);
    EXPECT_EQ(copy.GetSortByColItem(1)->FieldAlias, "CITY");
    EXPECT_FALSE(copy.GetSortColItemAsc(1));
    EXPECT_EQ(copy.GetSortByColItem(2), nullptr);
    EXPECT_FALSE(copy.GetSortColItemAsc(2));

    EXPECT_EQ(list.GetColumnTitle(*city), "Group.CITY  (Group)");
    city->DisplayText = "City";
    EXPECT_EQ(list.GetColumnTitle(*city), "City  (ADDRESS)");
    EXPECT_EQ(list.IncludesTableStartingWith("ADDR"), 2);
    EXPECT_EQ(list.IsSelectedField("PROFILE", "NAME"), -1);
}
