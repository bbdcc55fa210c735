#include "features/query/client/managercollists.h"

#include <gtest/gtest.h>

namespace {

QStringList shownAliases(const TColList &list)
{
    QStringList aliases;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->IsSelected())
            aliases << list.GetColItems(i)->FieldAlias;
    }
    return aliases;
}

QStringList firstAliases(const TColList &list, int count)
{
    QStringList aliases;
    for (int i = 0; i < count && i < list.Count(); ++i)
        aliases << list.GetColItems(i)->FieldAlias;
    return aliases;
}

} // namespace

TEST(ManagerColListsTest, profile_list_shows_its_columns_and_fetches_hidden_ones)
{
    const auto list = TKSPColList::Make<TProfManagerColList>();
    const QStringList shown = shownAliases(*list);
    for (const char *alias : {"NAME", "CITY_PRIM", "STATE_PRIM", "ZIP_PRIM", "COMMVALUE_PHONE"})
        EXPECT_TRUE(shown.contains(QLatin1String(alias))) << alias;
    for (const char *alias : {"KSPLOOKUPITEM_LINKNO", "SPUNIQUEID"}) {
        const TColItem *item = list->ColByFieldAlias(QLatin1String(alias));
        ASSERT_NE(item, nullptr) << alias;
        EXPECT_TRUE(item->IsIncludedInSql()) << alias;
        EXPECT_FALSE(item->IsVisibleToUser()) << alias;
    }
    for (const char *alias : {"PROFILENO", "MODIFYDATETIME", "CREATIONDATE"})
        EXPECT_TRUE(list->ColByFieldAlias(QLatin1String(alias))->AlwaysInclude()) << alias;
    const TColItem *passenger = list->ColByFieldAlias(QStringLiteral("PASSENGERNO_PASS"));
    ASSERT_NE(passenger, nullptr);
    EXPECT_TRUE(passenger->IncludeIfSiblingsIncluded);
    EXPECT_FALSE(shown.contains(QStringLiteral("CITY_BILL")));
}

TEST(ManagerColListsTest, reinitializing_more_fields_keeps_the_users_layout)
{
    auto list = TKSPColList::Make<TProfManagerColList>();
    list->SetMoreFieldsCats({QStringLiteral("Dept"), QStringLiteral("Project")});
    list->ResetCols();
    TColItem *dept = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE0_FIELDVALUE"));
    TColItem *project = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE1_FIELDVALUE"));
    ASSERT_NE(dept, nullptr);
    ASSERT_NE(project, nullptr);
    dept->ColState = cisVisibleToUserAndSelected;
    dept->DisplayWidth = 77;
    dept->SetSortNo(0);
    project->ColState = cisVisibleToUserAndSelected;
    project->SetSortNo(1);
    list->ColByFieldAlias(QStringLiteral("NAME"))->SetSortNo(2);
    list->SetSortByColItem(0, dept);
    list->SetSortColItemAsc(0, false);
    list->SetSortByColItem(1, project);

    // The first category is renamed and the second removed.
    list->SetMoreFieldsCats({QStringLiteral("Department")});
    list->ReinitializeMoreFields();

    EXPECT_EQ(firstAliases(*list, 2), QStringList({"MOREFIELDSTABLE0_FIELDVALUE", "NAME"}));
    const TColItem *renamed = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE0_FIELDVALUE"));
    EXPECT_TRUE(renamed->IsSelected());
    EXPECT_EQ(renamed->DisplayWidth, 77);
    EXPECT_TRUE(renamed->DisplayText.endsWith(QStringLiteral("Department")));
    EXPECT_EQ(list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE1_FIELDVALUE")), nullptr);
    EXPECT_EQ(list->GetSortByColItem(0), renamed);
    EXPECT_FALSE(list->GetSortColItemAsc(0));
    EXPECT_EQ(list->GetSortByColItem(1), nullptr);
    EXPECT_TRUE(shownAliases(*list).contains(QStringLiteral("CITY_PRIM")));
}

TEST(ManagerColListsTest, managers_place_their_first_columns)
{
    const struct
    {
        const char *label;
        std::unique_ptr<TKSPColList> list;
        QStringList first;
    } cases[] = {
        {"activity", TKSPColList::Make<TActManagerColList>(),
         {"ACTTYPE_LINKNO", "USERNAME", "NAME", "ACTDATETIME", "SUBJECT", "SUBCATEGORY", "PRIORITY"}},
        {"dashboard activity", TKSPColList::Make<TDashActColList>(),
         {"SUBJECT", "NAME", "ACTDATETIME", "SUBCATEGORY", "PRIORITY"}},
        {"inventory", TKSPColList::Make<TInvenManagerColList>(),
         {"TRAVELCATEGORY", "QUANTITY", "INVDTLUSEDCOUNT", "INVDTLUNUSEDCOUNT", "VENDOR", "SERVICEPROVIDERNAME"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(firstAliases(*c.list, static_cast<int>(c.first.size())), c.first) << c.label;
        for (const QString &alias : c.first)
            EXPECT_TRUE(c.list->ColByFieldAlias(alias)->IsSelected()) << c.label << " " << alias.toStdString();
    }
    const auto resCards = TKSPColList::Make<TResCardManagerColList>();
    QStringList resCardShown = shownAliases(*resCards);
    resCardShown.sort();
    EXPECT_EQ(resCardShown, QStringList({"NAME", "STATUS", "TRIPLOCATOR", "TRIPTITLE"}));
    EXPECT_EQ(resCards->ColByFieldAlias(QStringLiteral("STATUS"))->Alignment, TColAlignment::Left);
    const auto act = TKSPColList::Make<TActManagerColList>();
    const TColItem *dateTimeNo = act->ColByFieldAlias(QStringLiteral("ACTDATETIMENO"));
    ASSERT_NE(dateTimeNo, nullptr);
    EXPECT_TRUE(dateTimeNo->IsIncludedInSql());
    EXPECT_FALSE(dateTimeNo->IsVisibleToUser());
    const auto pull = TKSPColList::Make<TInvenPullColList>();
    const TColItem *detailDescription =
        pull->ColByTableFieldName(QStringLiteral("INVENTORYDETAIL"), QStringLiteral("DESCRIPTION"));
    ASSERT_NE(detailDescription, nullptr);
    EXPECT_TRUE(detailDescription->IsSelected());
    EXPECT_TRUE(pull->ColByFieldAlias(QStringLiteral("INVENTORYDETAILNO"))->AlwaysInclude());
}
