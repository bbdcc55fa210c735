/*
 * Checks which columns the file export's lists offer, in what order, under what captions and in
 * what state. Columns come from groups registered once for the whole suite, so that registration
 * has to run before any list is made. Tests then build a list, either through Make or through a
 * maker function that also takes settings, and flatten it to field names or captions, so that a
 * single comparison covers both content and order. The settings test compares against the
 * catalogue itself rather than a written list, so it follows changes made to the profile group.
 */
#include "features/query/model/tmorefieldscat.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/reports/client/exportcollists.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The four export column lists, as the file export offers them.
class ExportColListsTest : public ::testing::Test
{
protected:
    // The lists' columns are the groups the profiles feature registers at start-up.
    static void SetUpTestSuite() { RegisterProfilesClient(); }

    /// Every list, made with `settings`, the private-label segments shown when `segments` is true.
    using MakeList = std::function<std::unique_ptr<TKSPColList>(const TMoreFieldsCats *, ColCatalogueSettings, bool)>;

    // Hides the concrete list class behind one function type, so that different lists can stand in
    // the same table of cases. The segment flag is set before ResetCols so that the reset already
    // runs with it; the finished list is handed over to the caller, who owns it.
    template <typename List>
    static MakeList maker()
    {
        return [](const TMoreFieldsCats *categories, ColCatalogueSettings settings, bool segments) {
            auto list = std::make_unique<List>(categories, settings);
            list->SetLumrSegVisible(segments);
            list->ResetCols();
            return std::unique_ptr<TKSPColList>(std::move(list));
        };
    }

    // Keeps list order and any duplicates, and takes only exact table names, so PROFILE does not
    // pull in PROFILEBRANCHTABLE. Comparing two results therefore compares order as well as
    // content.
    static QStringList fieldsOf(const TColList &list, const QString &table)
    {
        QStringList fields;
        for (int i = 0; i < list.Count(); ++i) {
            if (list.GetColItems(i)->TableName == table)
                fields.append(list.GetColItems(i)->FieldName);
        }
        return fields;
    }

    static QStringList captionsOf(const TColList &list)
    {
        QStringList captions;
        for (int i = 0; i < list.Count(); ++i)
            captions.append(list.GetColItems(i)->DisplayText);
        return captions;
    }
};

TEST_F(ExportColListsTest, TheGeneralListOffersAColumnPerMoreFieldCategoryAndNoneWithoutCategories)
{
    // A null category pointer is a valid argument and simply yields no more-field columns.
    auto none = TKSPColList::Make<TExportProfileGenColList>(nullptr);
    for (int i = 0; i < none->Count(); ++i)
        EXPECT_FALSE(none->GetColItems(i)->TableName.startsWith(QLatin1String("MOREFIELDSTABLE")));

    TMoreFieldsCats categories;
    for (const char *name : {"Dept", "Cost Centre"}) {
        // Numbers the categories from 1: Count() is 0 for "Dept" and 1 for "Cost Centre". The name
        // is set before the category is moved into the collection, since the local pointer is
        // empty afterwards.
        auto category = std::make_unique<TMoreFieldsCat>(categories.Count() + 1);
        category->SetCategoryName(QLatin1String(name));
        categories.Add(std::move(category));
    }
    auto list = TKSPColList::Make<TExportProfileGenColList>(&categories);
    const QStringList captions = captionsOf(*list);
    // The more fields close the list, each a chosen column.
    EXPECT_EQ(captions.mid(captions.size() - 2),
              (QStringList{QStringLiteral("MOREFIELDSTABLE[1].Dept"), QStringLiteral("MOREFIELDSTABLE[2].Cost Centre")}));
    // Table names count from 0 while captions count from 1, so "Cost Centre", captioned
    // MOREFIELDSTABLE[2], is found under MOREFIELDSTABLE1.
    const TColItem *second = list->ColByTableFieldName(QStringLiteral("MOREFIELDSTABLE1"), QStringLiteral("FIELDVALUE"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsSelected());

    // The groups in order, and the columns the export's defaults and its statements rely on.
    for (const char *caption : {"PROFILE.Name", "ADDRESS.Address Line 1", "PRIMARYPHONETABLE.Comm. Entry",
                                "PROFILE.Primary Traveler", "PRIMARYWEBSITETABLE.Valid", "PROFILE.Primary Agent Name",
                                "PROFILEBRANCHTABLE.Branch ID"})
        EXPECT_TRUE(captions.contains(QLatin1String(caption))) << caption;
    // indexOf returns -1 for a missing caption, which would count as coming first and satisfy the
    // comparison. The loop above rules that out, so a caption added to these order checks belongs
    // in the loop too.
    EXPECT_LT(captions.indexOf(QStringLiteral("PROFILE.Name")), captions.indexOf(QStringLiteral("ADDRESS.Address Line 1")));
    EXPECT_LT(captions.indexOf(QStringLiteral("PRIMARYPHONETABLE.Comm. Entry")),
              captions.indexOf(QStringLiteral("PROFILE.Primary Traveler")));
    EXPECT_LT(captions.indexOf(QStringLiteral("PRIMARYWEBSITETABLE.Valid")),
              captions.indexOf(QStringLiteral("PROFILE.Primary Agent Name")));
    // Compares pointers: the first sort column has to be the very item that stands in the list for
    // the profile name, not merely one that looks like it.
    EXPECT_EQ(list->GetSortByColItem(0), list->ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("NAME")));
    EXPECT_TRUE(list->ColByFieldAlias(QStringLiteral("COMMVALUE_PHONE"))->IsSelected());
    // The agent's number has to be fetched by the statement but stays hidden from the user, who is
    // offered the agent's name instead.
    EXPECT_EQ(list->ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("PRIMARYAGENT_LINKNO"))->ColState,
              cisIncludedInSQL_NotVisibleToUser);
    const TColItem *branch = list->ColByTableFieldName(QStringLiteral("PROFILEBRANCHTABLE"), QStringLiteral("BRANCHID"));
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->FieldAlias, QStringLiteral("BRANCHID"));
    EXPECT_TRUE(branch->IsSelected());
}

TEST_F(ExportColListsTest, SettingDependentProfileColumnsComeAsTheCatalogueAddsThem)
{
    // Each case changes one setting from the defaults and names the fields that must appear or
    // stay away because of it: the last flag brings PROFILEID, Australia brings MISC1 and MISC2,
    // and visible segments bring the two SEG_LINKNO fields.
    const struct
    {
        const char *name;
        ColCatalogueSettings settings;
        bool segments;
        QStringList present, absent;
    } cases[] = {
        {"plain", {}, false, {}, {"PROFILEID", "MISC1", "MISC2", "SEG_LINKNO1", "SEG_LINKNO2"}},
        {"membership id", {TCountryCodeType::Ver_US, false, true}, false, {"PROFILEID"}, {"MISC1"}},
        {"australia", {TCountryCodeType::Ver_Australia, false, false}, false, {"MISC1", "MISC2"}, {"PROFILEID"}},
        {"private-label segments", {}, true, {"SEG_LINKNO1", "SEG_LINKNO2"}, {"MISC1"}},
    };
    const std::pair<const char *, MakeList> profileLists[] = {
        {"general", maker<TExportProfileGenColList>()},
        {"travelers", maker<TProfPassengerColList>()},
        {"cards", maker<TProfCardsColList>()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue's own profile group with the same settings.
        TKSPColList catalogue(nullptr, c.settings);
        // Same order as in maker: the flag goes in before the group is added. The column state
        // passed to AddGroup does not matter here, because only field names are compared.
        catalogue.SetLumrSegVisible(c.segments);
        catalogue.AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndNotSelected);
        const QStringList expected = fieldsOf(catalogue, QStringLiteral("PROFILE"));
        // Without these two loops the comparison below could pass while a setting had no effect,
        // as the catalogue and the lists would then agree on the same unchanged columns.
        for (const QString &field : c.present)
            EXPECT_TRUE(expected.contains(field)) << field.toStdString();
        for (const QString &field : c.absent)
            EXPECT_FALSE(expected.contains(field)) << field.toStdString();
        for (const auto &[name, make] : profileLists) {
            SCOPED_TRACE(name);
            // The general list spreads its PROFILE columns between other groups, for example after
            // the phone columns. Filtering by table brings them together again, and they must then
            // match the catalogue's order exactly.
            EXPECT_EQ(fieldsOf(*make(nullptr, c.settings, c.segments), QStringLiteral("PROFILE")), expected);
        }
    }
}

TEST_F(ExportColListsTest, NoListOffersASecretAndEachKindItsOwnTables)
{
    // All four lists receive this category, yet only the general one may show a table for it,
    // MOREFIELDSTABLE0.
    TMoreFieldsCats categories;
    auto category = std::make_unique<TMoreFieldsCat>(1);
    category->SetCategoryName(QStringLiteral("Dept"));
    categories.Add(std::move(category));
    const struct
    {
        const char *name;
        MakeList make;
        QStringList tables;
    } lists[] = {
        {"general", maker<TExportProfileGenColList>(),
         {"PROFILE", "ADDRESS", "PRIMARYPHONETABLE", "PRIMPASSPASSENGERTABLE", "PRIMARYFAXTABLE", "PRIMARYEMAILTABLE",
          "PRIMARYWEBSITETABLE", "PROFILEAGENTTABLE", "PROFILEBRANCHTABLE", "MOREFIELDSTABLE0"}},
        {"travelers", maker<TProfPassengerColList>(),
         {"PROFILE", "PASSENGER", "PROFILEPASSENGER", "TRAVELER/CONTACTPRIMARYEMAILTABLE",
          "TRAVELER/CONTACTPRIMARYFAXTABLE", "TRAVELER/CONTACTPRIMARYPHONETABLE", "TRAVELER/CONTACTPRIMARYWEBSITETABLE",
          "PASSENGERADDRTABLE"}},
        {"cards", maker<TProfCardsColList>(), {"PROFILE", "CC", "CARDTYPE"}},
        {"marketing", maker<TProfMarketingColList>(), {"PROFILEMARKETING", "MARKETINGCATEGORY", "MARKETINGCODE"}},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        // Made with the segments visible, so the check for secret fields also covers the columns
        // that this flag adds.
        const auto list = l.make(&categories, {}, true);
        QStringList tables;
        for (int i = 0; i < list->Count(); ++i) {
            const TColItem &item = *list->GetColItems(i);
            // Records each table at its first column only, so the expected lists give the order of
            // first appearance. A table that returns later, as PROFILE does in the general list,
            // is not added again.
            if (!tables.contains(item.TableName))
                tables.append(item.TableName);
            for (const char *secret : {"WEBPASSWORD", "SECURITYCODE", "NUMBERENCRYPT"})
                EXPECT_NE(item.FieldName, QLatin1String(secret)) << item.TableName.toStdString();
        }
        EXPECT_EQ(tables, l.tables);
    }
}

TEST_F(ExportColListsTest, TheMarketingAndCardListsNameTheirColumnsAsTheExportFileDoes)
{
    // The whole list is compared, so adding, renaming or moving a marketing column fails here.
    // Some captions are worded ("Category No") and others are the bare field name (CODENO); both
    // kinds are part of what is expected.
    auto marketing = TKSPColList::Make<TProfMarketingColList>(nullptr);
    EXPECT_EQ(captionsOf(*marketing),
              (QStringList{QStringLiteral("PROFILEMARKETING.PROFILE_LINKNO"), QStringLiteral("PROFILEMARKETING.CODE_LINKNO"),
                           QStringLiteral("MARKETINGCATEGORY.Category No"), QStringLiteral("MARKETINGCATEGORY.Category Name"),
                           QStringLiteral("MARKETINGCODE.CODENO"), QStringLiteral("MARKETINGCODE.CATEGORY_LINKNO"),
                           QStringLiteral("MARKETINGCODE.CODEVALUE"), QStringLiteral("MARKETINGCODE.MERGECODE")}));
    EXPECT_TRUE(marketing->ColByTableFieldName(QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILE_LINKNO"))
                    ->AlwaysInclude());

    auto cards = TKSPColList::Make<TProfCardsColList>(nullptr);
    const QStringList captions = captionsOf(*cards);
    // Only the passenger link and the two closing card type columns are fixed for cards, so other
    // columns can be added before the last two without breaking this test.
    EXPECT_TRUE(captions.contains(QStringLiteral("CC.PASSENGER_LINKNO")));
    EXPECT_EQ(captions.mid(captions.size() - 2),
              (QStringList{QStringLiteral("CARDTYPE.Card Type No"), QStringLiteral("CARDTYPE.Card Type Description")}));
}
