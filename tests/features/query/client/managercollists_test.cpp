/*
 * Checks the column lists behind the manager screens after the client features have registered
 * their column groups. Two small helpers turn a list into alias names, so order and visibility can
 * be compared as plain string lists. The tests look at default columns and their order, at columns
 * fetched without being shown, at how a user's layout survives a change of more-field categories,
 * and at the titles users read. The title test builds its lists through a template that turns on
 * optional settings before the columns are reset.
 */
#include "features/profiles/client/profmanagercollist.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"
#include "features/activities/client/actmanagercollist.h"
#include "features/rescards/client/rescardmanagercollist.h"
#include "features/inventory/client/invenmanagercollists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Aliases come back in list order, so a caller that cares only about membership must use contains
// or sort the result first.
QStringList shownAliases(const TColList &list)
{
    QStringList aliases;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->IsSelected())
            aliases << list.GetColItems(i)->FieldAlias;
    }
    return aliases;
}

// The loop stops at the shorter of count and the list's length, so a list with too few columns
// gives a failed comparison instead of an index past the end.
QStringList firstAliases(const TColList &list, int count)
{
    QStringList aliases;
    for (int i = 0; i < count && i < list.Count(); ++i)
        aliases << list.GetColItems(i)->FieldAlias;
    return aliases;
}

} // namespace

/// The lists' columns are the groups the features register at start-up.
class ManagerColListsTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. A list made before these
    // calls would lack the registered groups.
    static void SetUpTestSuite()
    {
        RegisterActivitiesClient();
        RegisterProfilesClient();
        RegisterRescardsClient();
        RegisterInventoryClient();
    }
};

TEST_F(ManagerColListsTest, profile_list_shows_its_columns_and_fetches_hidden_ones)
{
    const auto list = TKSPColList::Make<TProfManagerColList>();
    const QStringList shown = shownAliases(*list);
    for (const char *alias : {"NAME", "CITY_PRIM", "STATE_PRIM", "ZIP_PRIM", "COMMVALUE_PHONE"})
        EXPECT_TRUE(shown.contains(QLatin1String(alias))) << alias;
    // Columns the program needs but the user must not see: they stay in the SQL while being
    // invisible.
    for (const char *alias : {"KSPLOOKUPITEM_LINKNO", "SPUNIQUEID"}) {
        const TColItem *item = list->ColByFieldAlias(QLatin1String(alias));
        // Stops the test here, because the next lines dereference the pointer.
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

TEST_F(ManagerColListsTest, reinitializing_more_fields_keeps_the_users_layout)
{
    auto list = TKSPColList::Make<TProfManagerColList>();
    list->SetMoreFieldsCats({QStringLiteral("Dept"), QStringLiteral("Project")});
    list->ResetCols();
    // The alias number is the category's position in the list handed to SetMoreFieldsCats: Dept is
    // 0 and Project is 1.
    TColItem *dept = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE0_FIELDVALUE"));
    TColItem *project = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE1_FIELDVALUE"));
    ASSERT_NE(dept, nullptr);
    ASSERT_NE(project, nullptr);
    dept->ColState = cisVisibleToUserAndSelected;
    dept->DisplayWidth = 77;
    // Together with the calls below this gives the order Dept 0, Project 1, NAME 2, which the
    // check after the reinitialization depends on.
    dept->SetSortNo(0);
    project->ColState = cisVisibleToUserAndSelected;
    project->SetSortNo(1);
    list->ColByFieldAlias(QStringLiteral("NAME"))->SetSortNo(2);
    list->SetSortByColItem(0, dept);
    list->SetSortColItemAsc(0, false);
    list->SetSortByColItem(1, project);

    // The first category is renamed and the second removed.
    list->SetMoreFieldsCats({QStringLiteral("Department")});
    // Layout is carried over by position: category 0 keeps its state, width and sort although its
    // name changed, while position 1 no longer has a category.
    list->ReinitializeMoreFields();

    // With Project gone, NAME moves up from third place to second and no gap is left.
    EXPECT_EQ(firstAliases(*list, 2), QStringList({"MOREFIELDSTABLE0_FIELDVALUE", "NAME"}));
    // Looked up afresh instead of reusing dept, since the column objects may have been replaced.
    const TColItem *renamed = list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE0_FIELDVALUE"));
    EXPECT_TRUE(renamed->IsSelected());
    EXPECT_EQ(renamed->DisplayWidth, 77);
    EXPECT_TRUE(renamed->DisplayText.endsWith(QStringLiteral("Department")));
    EXPECT_EQ(list->ColByFieldAlias(QStringLiteral("MOREFIELDSTABLE1_FIELDVALUE")), nullptr);
    // Compares pointers: the sort has to refer to the object now in the list, not merely to one
    // with the same alias.
    EXPECT_EQ(list->GetSortByColItem(0), renamed);
    EXPECT_FALSE(list->GetSortColItemAsc(0));
    EXPECT_EQ(list->GetSortByColItem(1), nullptr);
    EXPECT_TRUE(shownAliases(*list).contains(QStringLiteral("CITY_PRIM")));
}

TEST_F(ManagerColListsTest, managers_place_their_first_columns)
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
    // Taken by reference because each case owns its list through a unique_ptr and cannot be
    // copied.
    for (const auto &c : cases) {
        EXPECT_EQ(firstAliases(*c.list, static_cast<int>(c.first.size())), c.first) << c.label;
        for (const QString &alias : c.first)
            EXPECT_TRUE(c.list->ColByFieldAlias(alias)->IsSelected()) << c.label << " " << alias.toStdString();
    }
    const auto resCards = TKSPColList::Make<TResCardManagerColList>();
    QStringList resCardShown = shownAliases(*resCards);
    // Sorting makes this a check of which columns are shown, whatever their order.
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

namespace {

/// A manager's list with every optional column the agency's settings can offer.
template <typename T>
std::unique_ptr<TKSPColList> fullList()
{
    ColCatalogueSettings settings;
    settings.edition = TCountryCodeType::Ver_Australia;
    settings.displayAssociateId = true;
    settings.displayMembershipId = true;
    // Constructed directly so that the settings can be passed in. The categories and the LUMR
    // switch are set before ResetCols, which builds the columns from them.
    auto list = std::make_unique<T>(nullptr, settings);
    list->SetMoreFieldsCats({QStringLiteral("Anniversary")});
    list->SetLumrSegVisible(true);
    list->ResetCols();
    return list;
}

/// Words as a user reads them: some lower case, no column or table name of the database in them.
bool isWords(const QString &text)
{
    // The pattern matches anywhere in the text. It rejects names joined by an underscore such as
    // CITY_PRIM, capitals ending in TABLE, and runs of six or more capitals such as BALANCE, yet
    // lets short abbreviations such as PNR through.
    static const QRegularExpression rawName(QStringLiteral("[A-Z0-9]+_[A-Z0-9_]*|[A-Z]{3,}TABLE|[A-Z]{6,}"));
    return text.contains(QRegularExpression(QStringLiteral("[a-z]"))) && !rawName.match(text).hasMatch();
}

} // namespace

TEST_F(ManagerColListsTest, every_column_a_manager_offers_is_titled_in_words_with_its_group)
{
    const struct
    {
        const char *manager;
        std::unique_ptr<TKSPColList> list;
    } cases[] = {
        {"profile", fullList<TProfManagerColList>()},
        {"dashboard profile", fullList<TDashProfColList>()},
        {"activity", fullList<TActManagerColList>()},
        {"dashboard activity", fullList<TDashActColList>()},
        {"res card", fullList<TResCardManagerColList>()},
        {"inventory", fullList<TInvenManagerColList>()},
        {"inventory pull", fullList<TInvenPullColList>()},
    };
    for (const auto &c : cases) {
        // Counts the visible columns, so that a list offering hardly any cannot pass merely
        // because the loop had little to check.
        int offered = 0;
        for (int i = 0; i < c.list->Count(); ++i) {
            const TColItem &item = *c.list->GetColItems(i);
            if (!item.IsVisibleToUser())
                continue;
            ++offered;
            const QString title = c.list->GetColumnTitle(item);
            // A title reads as caption, two spaces, then the group in parentheses. A position of 0
            // would mean an empty caption and -1 a missing group, so both are refused.
            const qsizetype open = title.indexOf(QStringLiteral("  ("));
            ASSERT_GT(open, 0) << c.manager << ": " << title.toStdString();
            EXPECT_TRUE(title.endsWith(u')')) << c.manager << ": " << title.toStdString();
            const QString caption = title.left(open);
            // Skips the two spaces and the bracket, then drops the closing one. For "Name
            // (Profile)" open is 4, mid(7) gives "Profile)" and chopping leaves "Profile".
            const QString group = title.mid(open + 3).chopped(1);
            // A caption equal to the field name means that no wording was supplied for the column.
            EXPECT_TRUE(isWords(caption) && caption != item.FieldName)
                << c.manager << " " << item.TableName.toStdString() << "." << item.FieldName.toStdString() << ": "
                << title.toStdString();
            EXPECT_TRUE(isWords(group)) << c.manager << " " << item.TableName.toStdString() << "."
                                        << item.FieldName.toStdString() << ": " << title.toStdString();
        }
        EXPECT_GT(offered, 5) << c.manager;
    }
}
