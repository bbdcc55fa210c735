/*
 * Tests the clients for profile and res card more fields, whose categories and pick-list items
 * come from the database into datasets and ready-made lists. The fixture empties the four tables
 * and connects as agency 1; helpers add rows by SQL and return modules that are already loaded.
 * The tests then edit the datasets, apply the changes and read the tables back. They cover
 * clamping on load, the sorted pick lists, category numbers when two sessions save at once, and
 * the changes a save refuses.
 */
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"

#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QThread>

#include <exception>
#include <memory>
#include <thread>

namespace {


// A null pointer becomes the SQL word null without quotes, so a case can tell a missing value from
// an empty one.
QString sqlTextOrNull(const char *text)
{
    return text ? QStringLiteral("'%1'").arg(QString::fromUtf8(text)) : QStringLiteral("null");
}

// Numbers are passed as text so that the same parameter can also be null; they go into the
// statement without quotes.
QString sqlNumberOrNull(const char *text)
{
    return text ? QString::fromLatin1(text) : QStringLiteral("null");
}

/// The message of a failed save, for the matchers.
std::string moreFieldSaveFailure(TDMBaseLocalDSProvider &module, const char *form)
{
    // Returned as std::string because the tests hand it to gmock's EndsWith, together with plain C
    // strings.
    return failureOf<Exception>([&] { module.ApplyUpdates(QString::fromLatin1(form)); }).toStdString();
}

} // namespace

// Tests own their modules as locals, so these are gone by the time TearDown disconnects. Keys are
// chosen by the tests, since the numbering of categories is part of what is checked.
class MoreFieldCatsClientTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"MOREFIELDITEM", "MOREFIELDCAT", "RESCARDMOREFIELDITEM", "RESCARDMOREFIELDCAT"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        connectClient(1);
    }

    void TearDown() override { disconnectClient(); }

    static void addCategory(int no, const char *name, const char *formatType = "1", const char *maxLength = "0")
    {
        run(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, ISACTIVE) "
                           "values (%1, %2, %3, %4, 'Y')")
                .arg(no)
                .arg(sqlTextOrNull(name), sqlNumberOrNull(formatType), sqlNumberOrNull(maxLength)));
    }

    static void addItem(int no, int category, const char *value)
    {
        // Items get keys from 1001 up, well apart from the category numbers, so a mix-up of the
        // two columns would show.
        run(QStringLiteral("insert into MOREFIELDITEM (MOREFIELDITEMNO, MOREFIELDCAT_LINKNO, ITEMVALUE) "
                           "values (%1, %2, '%3')")
                .arg(1000 + no)
                .arg(category)
                .arg(QString::fromUtf8(value)));
    }

    // Without an argument the module uses the fixture's manager; the tests with two administrators
    // pass the second one. The query is prepared before the load, and the caller owns the result.
    std::unique_ptr<TdmMoreFieldCatsClient> loadedProfileCats(TDMAppServerClient *manager = nullptr)
    {
        auto module = CreateClientDM<TdmMoreFieldCatsClient>(manager ? manager : m_manager.get());
        module->PrepareQuery();
        module->LoadMoreFieldCats();
        return module;
    }

    std::unique_ptr<TdmRescardMoreFieldCatsClient> loadedRescardCats()
    {
        auto module = CreateClientDM<TdmRescardMoreFieldCatsClient>(m_manager.get());
        module->PrepareQuery();
        module->LoadRescardMoreFieldCats();
        return module;
    }
};

TEST_F(MoreFieldCatsClientTest, StoredValuesLoadClampedIntoBothFamilies)
{
    struct Case
    {
        const char *name;
        const char *category;
        const char *formatType;
        const char *maxLength;
        const char *expectedName;
        int expectedFormat;
        int expectedLength;
    };
    // Lengths outside 1 to 80 and null load as 80, and formats outside 1 to 4 and null load as 1.
    // Names are trimmed before they are cut to 20 characters: cutting first would leave "Preferred
    // seat row", not "Preferred seat row n".
    const Case cases[] = {
        {"length 0 is the largest", "Zero", "2", "0", "Zero", 2, 80},
        {"null length", "Null", "3", nullptr, "Null", 3, 80},
        {"negative length", "Negative", "4", "-3", "Negative", 4, 80},
        {"length above 80", "Long", "1", "81", "Long", 1, 80},
        {"length 80 stays", "Exact", "1", "80", "Exact", 1, 80},
        {"length 10 stays", "Short", "1", "10", "Short", 1, 10},
        {"format 0", "F0", "0", "5", "F0", 1, 5},
        {"format 5", "F5", "5", "5", "F5", 1, 5},
        {"null format", "FNull", nullptr, "5", "FNull", 1, 5},
        {"25 characters with blanks", "  Preferred seat row nr.  ", "1", "5", "Preferred seat row n", 1, 5},
        {"null name", nullptr, "1", "5", "", 1, 5},
    };
    int no = 0;
    for (const Case &c : cases) {
        ++no;
        addCategory(no, c.category, c.formatType, c.maxLength);
        // Odd rows get null links and even rows real ones: row 1 has null in both, row 2 has
        // UDIDNO 102 and profile link 1. ISACTIVE is 'N' here and 'Y' in the profile table, so
        // both states are read once.
        run(QStringLiteral("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY, FORMATTYPE, MAXLENGTH, "
                           "ISACTIVE, UDIDNO, PROFMOREFIELDCAT_LINKNO) values (%1, %2, %3, %4, 'N', %5, %6)")
                .arg(no)
                .arg(sqlTextOrNull(c.category), sqlNumberOrNull(c.formatType), sqlNumberOrNull(c.maxLength))
                .arg(no % 2 ? QStringLiteral("null") : QString::number(100 + no))
                .arg(no % 2 ? QStringLiteral("null") : QString::number(no - 1)));
    }
    auto profile = loadedProfileCats();
    auto rescard = loadedRescardCats();
    // The counts are asserted because the loop indexes both lists in step with the cases.
    ASSERT_EQ(profile->MoreFieldCats().Count(), int(std::size(cases)));
    ASSERT_EQ(rescard->RescardMoreFieldCats().Count(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // Entry i is expected to be category i + 1, so the lists must come in order of category
        // number.
        const TMoreFieldsCat *fromProfile = profile->MoreFieldCats().GetItems(i);
        const TRescardMoreFieldCat *fromRescard = rescard->RescardMoreFieldCats().GetItems(i);
        // The res card category is viewed through the profile category's type, so one set of
        // checks covers the values they share.
        for (const TMoreFieldsCat *cat : {fromProfile, static_cast<const TMoreFieldsCat *>(fromRescard)}) {
            EXPECT_EQ(cat->CategoryNo(), i + 1);
            EXPECT_EQ(cat->CategoryName(), QString::fromUtf8(c.expectedName));
            EXPECT_EQ(cat->FormatType(), c.expectedFormat);
            EXPECT_EQ(cat->MaxLength(), c.expectedLength);
            EXPECT_EQ(cat->Access(), TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete);
        }
        EXPECT_TRUE(fromProfile->IsActive());
        EXPECT_FALSE(fromRescard->IsActive());
        const int no = i + 1;
        // Null links are read as 0, so 0 means "no link" for callers.
        EXPECT_EQ(fromRescard->UDIDLink(), no % 2 ? 0 : 100 + no);
        EXPECT_EQ(fromRescard->ProfileMoreFieldLink(), no % 2 ? 0 : no - 1);
    }
}

TEST_F(MoreFieldCatsClientTest, EachCategoryGetsItsSortedPickListWithCaseDuplicatesOnce)
{
    addCategory(1, "Seat");
    addCategory(2, "Meal");
    addCategory(3, "Empty");
    // "window" and "WINDOW" differ only in case and must give one entry, the first by item number.
    // Items of the two categories are interleaved to show that each goes to its own list.
    addItem(1, 1, "window");
    addItem(2, 2, "Vegan");
    addItem(3, 1, "Aisle");
    addItem(4, 1, "WINDOW");
    addItem(5, 2, "kosher");
    // Category 9 does not exist, so this item may not create a list of its own.
    addItem(6, 9, "orphan");
    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY) values (1, 'Cost centre')");
    run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
        "values (1, 1, 'B20')");
    run("insert into RESCARDMOREFIELDITEM (RESCARDMOREFIELDITEMNO, RESCARDMOREFIELDCAT_LINKNO, ITEMVALUE) "
        "values (2, 1, 'A10')");

    auto profile = loadedProfileCats();
    const TMoreFieldItemsList &lists = profile->MoreFieldsItems();
    ASSERT_EQ(lists.Count(), 3);
    EXPECT_EQ(lists.IndexOfCatNo(9), -1) << "items of no category are in no list";
    struct Case
    {
        int category;
        QStringList items;
    };
    // Sorting ignores case: "kosher" comes before "Vegan", while a plain character sort would put
    // the capital V first. A category without items still has an empty list.
    const Case cases[] = {
        {1, {"Aisle", "window"}},
        {2, {"kosher", "Vegan"}},
        {3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        const int index = lists.IndexOfCatNo(c.category);
        // A missing category gives -1, which must not be used as an index below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(lists.Strings(index), QString::number(c.category));
        EXPECT_EQ(lists.GetMoreFieldCatNo(index), c.category);
        EXPECT_EQ(lists.GetMoreFieldItems(index).texts(), c.items);
    }
    // The dataset keeps all six stored rows, including the duplicate and the orphan; only the pick
    // lists leave them out.
    EXPECT_EQ(profile->dmMoreFieldItems().GetMainQueryDataset().recordCount(), 6);

    auto rescard = loadedRescardCats();
    ASSERT_EQ(rescard->RescardMoreFieldsItems().Count(), 1);
    EXPECT_EQ(rescard->RescardMoreFieldsItems().GetMoreFieldItems(0).texts(), QStringList({"A10", "B20"}));
}

TEST_F(MoreFieldCatsClientTest, ANewCategoryIsNumberedAfterTheRowsWhateverTheirOrder)
{
    addCategory(1, "Seat");
    addCategory(2, "Meal");
    addCategory(3, "Badge");
    auto profile = loadedProfileCats();
    DataSet &rows = profile->GetMainQueryDataset();
    // By name the rows run Badge 3, Meal 2, Seat 1, with the cursor on 3. Adding one to the last
    // row's number would give 2, so the expected 4 must come from the highest number.
    rows.setIndexFieldNames(QStringLiteral("CATEGORY"));
    rows.first();
    EXPECT_EQ(profile->InsertMoreFieldCat(), 4);
    rows.fieldByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("Lounge"));
    rows.fieldByName(QStringLiteral("FORMATTYPE")).setAsInteger(1);
    // The new row was not posted; applying has to save it as it stands.
    profile->ApplyUpdates(QStringLiteral("More Fields"));
    EXPECT_EQ(value("select CATEGORY from MOREFIELDCAT where MOREFIELDCATNO = 4").toString(), "Lounge");

    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY) values (1, 'Cost centre')");
    auto rescard = loadedRescardCats();
    EXPECT_EQ(rescard->InsertRescardMoreFieldCat(), 2);
}

TEST_F(MoreFieldCatsClientTest, TwoAdministratorsAddingAtOnceGetConsecutiveNumbers)
{
    addCategory(1, "Seat");
    addCategory(2, "Meal");
    addCategory(3, "Badge");
    // The second administrator needs a session and a manager of their own, so that the two saves
    // run over separate connections.
    auto second = makeSession(1, QStringLiteral("/second"));
    second->SetUserAuthorization(0);
    auto secondManager = std::make_unique<TDMAppServerClient>();
    secondManager->Connect();
    secondManager->SetLocalDatabaseConnection(second.get());

    auto first = loadedProfileCats();
    auto other = loadedProfileCats(secondManager.get());
    EXPECT_EQ(first->InsertMoreFieldCat(), 4);
    first->GetMainQueryDataset().fieldByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("Lounge"));
    // Both clients loaded the same three rows, so both propose 4; the number is provisional until
    // the save.
    EXPECT_EQ(other->InsertMoreFieldCat(), 4);
    other->GetMainQueryDataset().fieldByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("Visa"));

    first->ApplyUpdates(QStringLiteral("More Fields"));
    // Number 4 is taken by now, so this save has to move its row on to 5 instead of failing or
    // overwriting "Lounge".
    other->ApplyUpdates(QStringLiteral("More Fields"));
    EXPECT_EQ(value("select list(MOREFIELDCATNO || '=' || CATEGORY, '|') from (select * from MOREFIELDCAT "
                    "where MOREFIELDCATNO > 3 order by MOREFIELDCATNO)")
                  .toString(),
              "4=Lounge|5=Visa");

    other->LoadMoreFieldCats();
    // Three seeded rows plus one from each administrator: the reload also brings in the other
    // client's row.
    EXPECT_EQ(other->MoreFieldCats().Count(), 5);
    // The module goes before the manager it was created with, and the manager before the session
    // whose connection it was given.
    other.reset();
    secondManager.reset();
}

TEST_F(MoreFieldCatsClientTest, ANumberTakenByAnApplyNotYetCommittedIsGivenAgainOnceItCommits)
{
    addCategory(1, "Seat");
    addCategory(2, "Meal");
    addCategory(3, "Badge");
    auto second = makeSession(1, QStringLiteral("/second"));
    second->SetUserAuthorization(0);
    auto secondManager = std::make_unique<TDMAppServerClient>();
    secondManager->Connect();
    secondManager->SetLocalDatabaseConnection(second.get());
    auto other = loadedProfileCats(secondManager.get());
    EXPECT_EQ(other->InsertMoreFieldCat(), 4);
    other->GetMainQueryDataset().fieldByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("Visa"));

    // The first administrator's apply has written number 4 and not yet committed.
    FbTransaction firstApply(database());
    execute(firstApply, "insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (4, 'Lounge')");
    // An exception leaving the thread's function would end the whole test program, so it is kept
    // here and reported after the join.
    std::exception_ptr failure;
    std::thread secondApply([&] {
        try {
            other->ApplyUpdates(QStringLiteral("More Fields"));
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // The second apply waits on number 4 until the first one ends.
    QDeadlineTimer deadline(30000);
    // Polls Firebird's monitoring tables for an active insert into the table. The polling
    // connection is excluded because this query's own text contains the words it searches for.
    while (value("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                 "and MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing 'into MOREFIELDCAT'")
                   .toInt()
               == 0
           && !deadline.hasExpired())
        QThread::msleep(10);
    // An expectation rather than an assertion: returning here would destroy a thread that is still
    // joinable, which ends the program, and would skip the commit the other save waits for.
    EXPECT_FALSE(deadline.hasExpired()) << "the second apply never waited";
    // The commit makes number 4 final, so the waiting insert now meets a duplicate and the apply
    // has to take the next number.
    firstApply.commit();
    // Joined before the failure is read, as the other thread may still be writing it.
    secondApply.join();

    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            ADD_FAILURE() << "the second apply failed: " << messageOf(error).toStdString();
        }
    }
    EXPECT_EQ(value("select list(MOREFIELDCATNO || '=' || CATEGORY, '|') from (select * from MOREFIELDCAT "
                    "where MOREFIELDCATNO > 3 order by MOREFIELDCATNO)")
                  .toString(),
              "4=Lounge|5=Visa");
    other.reset();
    secondManager.reset();
}

TEST_F(MoreFieldCatsClientTest, SavingACategoryKeepsItsFormatAndNeverShrinksItsLength)
{
    struct Case
    {
        const char *name;
        const char *storedFormat;
        const char *storedLength;
        const char *column;
        QVariant newValue;
        const char *refusal; // null: saved
    };
    // Lengths compare by meaning: a stored 0 or null stands for 80, so going to 10 shrinks it,
    // while 10 to 0 grows it. A stored null format loads as 1, yet saving 1 is still refused as a
    // change.
    const Case cases[] = {
        {"length 10 to 20", "1", "10", "MAXLENGTH", 20, nullptr},
        {"length 20 to 10", "1", "20", "MAXLENGTH", 10, "MAXLENGTH cannot be modified to a smaller value."},
        {"length 0 to 10", "1", "0", "MAXLENGTH", 10, "MAXLENGTH cannot be modified to a smaller value."},
        {"length null to 10", "1", nullptr, "MAXLENGTH", 10, "MAXLENGTH cannot be modified to a smaller value."},
        {"length 10 to 0", "1", "10", "MAXLENGTH", 0, nullptr},
        {"format 1 to 2", "1", "10", "FORMATTYPE", 2, "FORMATTYPE cannot be modified."},
        {"format 3 to 1", "3", "10", "FORMATTYPE", 1, "FORMATTYPE cannot be modified."},
        {"format null to 1", nullptr, "10", "FORMATTYPE", 1, "FORMATTYPE cannot be modified."},
        {"format unchanged, name changed", "3", "10", "CATEGORY", QStringLiteral("Renamed"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from MOREFIELDCAT");
        addCategory(1, "Seat", c.storedFormat, c.storedLength);
        auto module = loadedProfileCats();
        DataSet &rows = module->GetMainQueryDataset();
        rows.first();
        rows.edit();
        rows.fieldByName(QString::fromLatin1(c.column)).setValue(c.newValue);
        // The name changes in every case, so a refused save can be shown to keep "Seat", meaning
        // that the row is rejected as a whole. It comes after the case's own column and has the
        // same value where that column is CATEGORY.
        rows.fieldByName(QStringLiteral("CATEGORY")).setAsString(QStringLiteral("Renamed"));
        rows.post();
        const QString stored = QStringLiteral("select %1 from MOREFIELDCAT").arg(QLatin1String(c.column));
        // post() changes only the dataset, so the table still holds the old value at this point.
        const QVariant before = value(stored);
        if (c.refusal) {
            // Only the end is compared, because the message starts with the form and the row, as
            // for other failed saves.
            EXPECT_THAT(moreFieldSaveFailure(*module, "More Fields"), ::testing::EndsWith(c.refusal));
            EXPECT_EQ(value(stored), before);
            EXPECT_EQ(value("select CATEGORY from MOREFIELDCAT").toString(), "Seat") << "nothing of the row is saved";
        } else {
            module->ApplyUpdates(QStringLiteral("More Fields"));
            // Compared as text, since the database may return another numeric type than the int in
            // the case.
            EXPECT_EQ(value(stored).toString(), c.newValue.toString());
        }
    }
}

TEST_F(MoreFieldCatsClientTest, CategoriesAreNeverDeletedButItemsAreAndNewItemsGetGeneratorKeys)
{
    addCategory(1, "Seat");
    addItem(1, 1, "Aisle");
    run("insert into RESCARDMOREFIELDCAT (RESCARDMOREFIELDCATNO, CATEGORY) values (1, 'Cost centre')");

    auto profile = loadedProfileCats();
    profile->GetMainQueryDataset().first();
    // The dataset itself accepts the deletion; the refusal comes when the changes are applied.
    profile->GetMainQueryDataset().deleteRow();
    EXPECT_THAT(moreFieldSaveFailure(*profile, "More Fields"),
                ::testing::EndsWith(": More Field Cat Deletion Not Allowed."));
    auto rescard = loadedRescardCats();
    rescard->GetMainQueryDataset().first();
    rescard->GetMainQueryDataset().deleteRow();
    EXPECT_THAT(moreFieldSaveFailure(*rescard, "Res Card More Fields"),
                ::testing::EndsWith(": Res Card More Field Cat Deletion Not Allowed."));
    // Both categories must still be in their tables after the refused saves.
    EXPECT_EQ(value("select count(*) from MOREFIELDCAT").toInt(), 1);
    EXPECT_EQ(value("select count(*) from RESCARDMOREFIELDCAT").toInt(), 1);

    // Items live in a module of their own inside the category module, with their own dataset and
    // save, so the category deletion still pending above does not get in the way.
    TdmMoreFieldItemsClient &items = profile->dmMoreFieldItems();
    DataSet &itemRows = items.GetMainQueryDataset();
    itemRows.first();
    itemRows.deleteRow();
    // Items get a negative temporary key, unlike categories, which are given their next real
    // number at once.
    EXPECT_LT(items.InsertMoreFieldItem(), 0);
    itemRows.fieldByName(QStringLiteral("MOREFIELDCAT_LINKNO")).setAsLargeInt(1);
    itemRows.fieldByName(QStringLiteral("ITEMVALUE")).setAsString(QStringLiteral("Window"));
    items.ApplyUpdates(QStringLiteral("More Field Items"));
    // The list holds "Window" alone, so a single save has both deleted "Aisle" and inserted the
    // new item.
    EXPECT_EQ(value("select list(ITEMVALUE) from MOREFIELDITEM").toString(), "Window");
    // The temporary key must have been replaced by a positive one on the way into the table.
    EXPECT_GT(value("select MOREFIELDITEMNO from MOREFIELDITEM").toLongLong(), 0);

    TdmRescardMoreFieldItemsClient &rescardItems = rescard->dmRescardMoreFieldItems();
    rescardItems.InsertRescardMoreFieldItem();
    DataSet &rescardItemRows = rescardItems.GetMainQueryDataset();
    // The new item is tied to its category by this number, set by the caller; the insert is given
    // no category.
    rescardItemRows.fieldByName(QStringLiteral("RESCARDMOREFIELDCAT_LINKNO")).setAsLargeInt(1);
    rescardItemRows.fieldByName(QStringLiteral("ITEMVALUE")).setAsString(QStringLiteral("CC-7"));
    rescardItems.ApplyUpdates(QStringLiteral("Res Card More Field Items"));
    EXPECT_GT(
        value("select RESCARDMOREFIELDITEMNO from RESCARDMOREFIELDITEM where ITEMVALUE = 'CC-7'").toLongLong(), 0);
}
