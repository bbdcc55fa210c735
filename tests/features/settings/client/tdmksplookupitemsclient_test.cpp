/*
 * Runs the client lookup-item module against a database: rows are seeded with SQL, loaded through
 * a local application server, and read back as lists, flags and lengths. SetUp empties both
 * tables, opens an administrator session for one agency and hands it to a manager, on which the
 * tests then build their module. Edits made in the module's datasets stay in memory until
 * ApplyUpdates, after which plain SQL shows what was stored. Two subclasses share an atomic flag
 * with one test, so that it can make a load fail halfway through its life.
 */
#include "features/settings/client/tdmksplookupitemsclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/server/tdmserverlookupitem.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"
#include "common/qtprinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Several tests seed the same category number for both agencies, so a query that ignored the
// agency would show up as a wrong value.
const qint64 Agency = 1;
const qint64 OtherAgency = 2;

/// The lookup server module behind a database that refuses to answer while `failing` is set.
class FailingServerLookupItem : public TdmServerLookupItem
{
public:
    explicit FailingServerLookupItem(std::shared_ptr<std::atomic<bool>> failing)
        : m_failing(std::move(failing))
    {
    }

    DataSet &InternalGetData(const Params *params, bool noCache) override
    {
        // Read at every call, so a test can flip the flag long after the module was built. The
        // throw comes before the base class is asked for anything.
        if (*m_failing)
            throw Exception(QStringLiteral("Database unavailable"));
        return TdmServerLookupItem::InternalGetData(params, noCache);
    }

private:
    // Shared ownership, because the server module belongs to whoever called CreateLocalAppServer
    // while the test goes on switching the flag.
    std::shared_ptr<std::atomic<bool>> m_failing;
};

// Differs from the real client only in the server it creates, so loading, clearing and error
// handling are those of TdmKSPLookupItemsClient itself.
class FailingLookupItemsClient : public TdmKSPLookupItemsClient
{
public:
    FailingLookupItemsClient(TDMAppServerClient *manager, std::shared_ptr<std::atomic<bool>> failing)
        : TdmKSPLookupItemsClient(manager)
        , m_failing(std::move(failing))
    {
    }

    // Each server made here gets the same flag, so one switch in the test governs them all.
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<FailingServerLookupItem>(m_failing);
    }

private:
    std::shared_ptr<std::atomic<bool>> m_failing;
};

using Entries = std::vector<std::pair<QString, qint64>>;

// Flattens a list into text and number pairs in list order, so that a single comparison checks
// order, texts and numbers together.
Entries entries(const LookupList &list)
{
    Entries result;
    for (const LookupList::Item &item : list)
        result.emplace_back(item.text, item.object);
    return result;
}

} // namespace

class TdmKSPLookupItemsClientTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // Items go first, as they refer to categories through KSPLOOKUPCAT_LINKNO.
        run("delete from KSPLOOKUPITEM");
        run("delete from KSPLOOKUPCAT");
        m_session = makeSession(Agency, testAlias());
        // The look-up items are the administrator's to keep.
        m_session->SetUserAuthorization(0);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        // The manager gets a plain pointer; the fixture keeps owning the session, which therefore
        // has to outlive the manager.
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    // Undoes SetUp backwards, since the manager still points at the session. Modules are locals of
    // the test bodies and are gone by now.
    void TearDown() override
    {
        m_manager.reset();
        m_session.reset();
    }

    /// Whole-list loads are cached per database alias for the process: each test has its own.
    static QString testAlias()
    {
        // In the test EachListFollowsItsCategoryKind this gives "/EachListFollowsItsCategoryKind".
        // current_test_info() is null while no test runs, so call this only from SetUp or a test
        // body.
        return u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // An invalid QVariant as maxLen is written as SQL null. The texts are pasted between quotes as
    // they are, so they must not contain a single quote.
    static void seedCategory(qint64 agency, qint64 category, const QVariant &maxLen, const QString &freeFlow)
    {
        // arg() fills the lowest marker left, wherever it occurs: category 6 gives both the number
        // 6 and 'Category 6'. The call with two strings then fills %2 and %3 together, which
        // leaves %4 for the agency.
        run(QStringLiteral("insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
                           "values (%1, 'Category %1', %2, '%3', %4)")
                .arg(category)
                .arg(maxLen.isNull() ? QStringLiteral("null") : maxLen.toString(), freeFlow)
                .arg(agency));
    }

    // By convention the tests use the category times 100 plus a counter as key, 601 being the
    // first item of category 6, so a key in an expected list tells where it came from.
    static void seedItem(qint64 agency, qint64 key, qint64 category, const QString &text)
    {
        run(QStringLiteral("insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4)")
                .arg(key)
                .arg(category)
                .arg(text)
                .arg(agency));
    }

    static QString storedItems(qint64 agency, qint64 category)
    {
        // Asks the table directly, past the module and its cache. The inner select orders the rows
        // before list() joins them, as in "Mr|Mrs|Ms"; without rows the result is null and becomes
        // an empty string.
        return value(QStringLiteral("select list(ITEMVALUE, '|') from (select ITEMVALUE from KSPLOOKUPITEM "
                                    "where AGENCY_LINKNO = %1 and KSPLOOKUPCAT_LINKNO = %2 order by ITEMVALUE)")
                         .arg(agency)
                         .arg(category))
            .toString();
    }

    // The module works on the fixture's manager, so keep it in a local of the test: it has to be
    // destroyed before TearDown resets that manager.
    std::unique_ptr<TdmKSPLookupItemsClient> makeModule()
    {
        return CreateClientDM<TdmKSPLookupItemsClient>(m_manager.get());
    }

    /// Puts the categories' cursor on `category`, so that LookupItemCDS shows its items.
    static void standOn(TdmKSPLookupItemsClient &module, qint64 category)
    {
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void.
        ASSERT_TRUE(module.MainCDS().locate(QStringLiteral("KSPLookupCatNo"), {category}));
    }

    // InsertKSPLookupItem opens a new row with its temporary key, and the fields are then filled
    // in on that open row. The post ends the insert in the dataset only; ApplyUpdates is what
    // writes it. Callers stand on the same category first, so that the new row is among those
    // shown.
    static void addItem(TdmKSPLookupItemsClient &module, qint64 category, const QString &text)
    {
        module.InsertKSPLookupItem();
        DataSet &items = module.LookupItemCDS();
        items.fieldByName(QStringLiteral("KSPLookupCat_LinkNo")).setAsLargeInt(category);
        items.fieldByName(QStringLiteral("ItemValue")).setAsString(text);
        items.post();
    }

    // Declared before the manager so that the manager is also destroyed first when the members are
    // torn down by themselves.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
};

// Only an upper-case "Y" means free-flow. A stored null length reads as 0, whereas a category that
// the session's agency does not have reads as -1 and not free-flow.
TEST_F(TdmKSPLookupItemsClientTest, FlagsAndLengthsAreThoseOfTheSessionAgencysCategories)
{
    seedCategory(Agency, 6, 20, "Y");
    seedCategory(Agency, 10, 30, "y");
    seedCategory(Agency, 16, 40, "N");
    seedCategory(Agency, 17, QVariant(), "Y");
    // The same number as the agency's own category 6 with opposite values: a length of 99 or a
    // false flag would come from the wrong agency.
    seedCategory(OtherAgency, 6, 99, "N");
    seedCategory(OtherAgency, 24, 12, "Y");
    struct Case
    {
        const char *name;
        qint64 category;
        bool freeFlow;
        int maxLen;
    };
    const Case cases[] = {
        {"free-flow category", 6, true, 20},
        {"lower-case y is not free-flow", 10, false, 30},
        {"closed category", 16, false, 40},
        {"no maximum length stored", 17, true, 0},
        {"unknown category", 999, false, -1},
        {"only another agency has it", 24, false, -1},
    };
    auto module = makeModule();
    module->LoadKSPLookupItems();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(module->GetKSPLookupCatIsFreeFlow(c.category), c.freeFlow);
        EXPECT_EQ(module->GetKSPLookupCatMaxLen(c.category), c.maxLen);
    }
}

// Four kinds of list are told apart: plain ones carry 0 as number, unique ones drop texts that
// differ only in case, numbered ones start with a blank entry of -1 and carry item keys, and the
// colours keep the stored text with the item key.
TEST_F(TdmKSPLookupItemsClientTest, EachListFollowsItsCategoryKind)
{
    // Categories 16 and 46 get no items below, which provides for lists whose category exists but
    // is empty.
    for (qint64 category : {6, 16, 25, 31, 46, 48})
        seedCategory(Agency, category, 30, "N");
    seedCategory(OtherAgency, 6, 30, "N");
    // "mr" (601) and "Mr" (603) are equal once case is ignored and are expected in that order, the
    // one with the lower key first.
    seedItem(Agency, 601, 6, "mr");
    seedItem(Agency, 602, 6, "Dr");
    seedItem(Agency, 603, 6, "Mr");
    seedItem(OtherAgency, 604, 6, "Sir");
    // "Window" (2501) and "WINDOW" (2503) fold into one entry, and the spelling of the first is
    // the one that stays.
    seedItem(Agency, 2501, 25, "Window");
    seedItem(Agency, 2502, 25, "aisle");
    seedItem(Agency, 2503, 25, "WINDOW");
    // Insertion order and a case-sensitive sort would both put "Sleeper" first, so the expected
    // "couchette" at the top rules out either.
    seedItem(Agency, 3102, 31, "Sleeper");
    seedItem(Agency, 3101, 31, "couchette");
    // Key 4802 is inserted before 4801, and a sort by text would put "#00ff00" (4803) second. The
    // expected 4801, 4802, 4803 can therefore come from neither insertion nor text order.
    seedItem(Agency, 4802, 48, "#ff0000;Red");
    seedItem(Agency, 4801, 48, "#0000ff;Blue");
    seedItem(Agency, 4803, 48, "#00ff00");

    auto module = makeModule();
    module->LoadKSPLookupItems();

    struct Case
    {
        const char *name;
        const LookupList &list;
        Entries expected;
    };
    const Case cases[] = {
        {"plain: sorted ignoring case, duplicates kept, only this agency's", module->PrefixItemList(),
         {{"Dr", 0}, {"mr", 0}, {"Mr", 0}}},
        {"unique: one of texts equal but for case", module->SeatTypeItemList(), {{"aisle", 0}, {"Window", 0}}},
        {"numbered: empty entry first, item numbers", module->RailTypeItemList(),
         {{"", -1}, {"couchette", 3101}, {"Sleeper", 3102}}},
        {"numbered without items", module->BeddingItemList(), {{"", -1}}},
        {"plain without items", module->CntryOfOriginItemList(), {}},
        {"category not in the database", module->ResStatusItemList(), {}},
        {"colours: stored texts in item order", module->ProfileColorList(),
         {{"#0000ff;Blue", 4801}, {"#ff0000;Red", 4802}, {"#00ff00", 4803}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entries(c.list), c.expected);
    }
    // The name is what follows the semicolon: "#ff0000;Red" gives "Red", while "#00ff00" has no
    // semicolon and gives an empty name. The number is the item key either way.
    EXPECT_EQ(module->profileColors(), (NumberedTextList{{"Blue", 4801}, {"Red", 4802}, {"", 4803}}));
}

// A failed reload must not leave the earlier lists in place: afterwards the answers are again
// those of a module that was never loaded, namely an empty list, false and -1.
TEST_F(TdmKSPLookupItemsClientTest, ListsAreEmptyAndLookupsNeutralBeforeALoadAndAfterAFailedOne)
{
    seedCategory(Agency, 31, 30, "Y");
    seedItem(Agency, 3101, 31, "Sleeper");
    // Starts as false so that the first load succeeds.
    auto failing = std::make_shared<std::atomic<bool>>(false);
    auto module = CreateClientDM<FailingLookupItemsClient>(m_manager.get(), failing);
    EXPECT_TRUE(module->RailTypeItemList().isEmpty());
    EXPECT_FALSE(module->GetKSPLookupCatIsFreeFlow(31));
    EXPECT_EQ(module->GetKSPLookupCatMaxLen(31), -1);

    module->LoadKSPLookupItems();
    // The blank entry and "Sleeper" make two.
    EXPECT_EQ(module->RailTypeItemList().count(), 2);
    EXPECT_TRUE(module->GetKSPLookupCatIsFreeFlow(31));

    *failing = true;
    // Set ahead of the load that is meant to fail, because the test expects the exception itself
    // to reach it.
    module->RaiseQueryException = true;
    EXPECT_EQ(failureOf<Exception>([&] { module->LoadKSPLookupItems(); }), "Database unavailable");
    EXPECT_TRUE(module->RailTypeItemList().isEmpty());
    EXPECT_FALSE(module->GetKSPLookupCatIsFreeFlow(31));
    EXPECT_EQ(module->GetKSPLookupCatMaxLen(31), -1);
}

// Two inserts and a delete in category 6 and an edit in category 9 are saved by one ApplyUpdates
// call.
TEST_F(TdmKSPLookupItemsClientTest, NewItemsTakeTemporaryKeysThenGeneratorKeysWithTheirChangesSavedTogether)
{
    seedCategory(Agency, 6, 20, "N");
    seedCategory(Agency, 9, 20, "N");
    seedItem(Agency, 601, 6, "Mr");
    seedItem(Agency, 602, 6, "Dr");
    seedItem(Agency, 901, 9, "Manager");
    auto module = makeModule();
    module->LoadKSPLookupItems();

    standOn(*module, 6);
    // Temporary keys are negative and count downwards, so they cannot meet a stored positive key
    // such as 601, nor each other.
    const qint64 first = module->InsertKSPLookupItem();
    // One reference serves both categories: moving the categories' cursor changes the rows this
    // dataset shows, not the dataset itself.
    DataSet &items = module->LookupItemCDS();
    items.fieldByName(QStringLiteral("KSPLookupCat_LinkNo")).setAsLargeInt(6);
    items.fieldByName(QStringLiteral("ItemValue")).setAsString(QStringLiteral("Mrs"));
    items.post();
    addItem(*module, 6, QStringLiteral("Ms"));
    // Must be read before the cursor moves, while it is still on the row that addItem posted.
    const qint64 second = items.fieldByName(QStringLiteral("KSPLookupItemNo")).asLargeInt();
    EXPECT_LT(first, 0);
    EXPECT_LT(second, first);
    ASSERT_TRUE(items.locate(QStringLiteral("KSPLookupItemNo"), {qlonglong(602)}));
    items.deleteRow();
    // Item 901 is visible only under category 9, so locate could not find it without this move.
    standOn(*module, 9);
    ASSERT_TRUE(items.locate(QStringLiteral("KSPLookupItemNo"), {qlonglong(901)}));
    items.edit();
    items.fieldByName(QStringLiteral("ItemValue")).setAsString(QStringLiteral("Director"));
    items.post();

    module->ApplyUpdates(QStringLiteral("Lookup Items"));

    EXPECT_EQ(storedItems(Agency, 6), QStringLiteral("Mr|Mrs|Ms"));
    EXPECT_EQ(storedItems(Agency, 9), QStringLiteral("Director"));
    // Each temporary key must have been exchanged for a generated one before its row was inserted.
    EXPECT_EQ(value("select count(*) from KSPLOOKUPITEM where KSPLOOKUPITEMNO <= 0").toLongLong(), 0);
    // A reload (as after every save) serves the saved items, not the cached list.
    module->LoadKSPLookupItems();
    const Entries prefixes = entries(module->PrefixItemList());
    // Stops here on a shorter list, as at(1) below would throw. The sorted order is Mr, Mrs, Ms,
    // which puts "Mrs" at index 1.
    ASSERT_EQ(prefixes.size(), 3u);
    EXPECT_EQ(prefixes.at(1).first, QStringLiteral("Mrs"));
    EXPECT_EQ(entries(module->PositionItemList()), (Entries{{"Director", 0}}));
}

// One save carries an insert that could succeed and an edit whose row has vanished; the failure of
// the edit has to undo the insert as well.
TEST_F(TdmKSPLookupItemsClientTest, AFailedSaveWritesNothingAndKeepsTheChangesPending)
{
    seedCategory(Agency, 6, 20, "N");
    seedItem(Agency, 601, 6, "Mr");
    auto module = makeModule();
    module->LoadKSPLookupItems();
    standOn(*module, 6);
    addItem(*module, 6, QStringLiteral("Mrs"));
    DataSet &items = module->LookupItemCDS();
    ASSERT_TRUE(items.locate(QStringLiteral("KSPLookupItemNo"), {qlonglong(601)}));
    items.edit();
    items.fieldByName(QStringLiteral("ItemValue")).setAsString(QStringLiteral("Mister"));
    items.post();
    // Another workstation removes the item meanwhile.
    run("delete from KSPLOOKUPITEM where KSPLOOKUPITEMNO = 601");

    // The server's reason, unchanged: the dataset client modules add nothing to it.
    EXPECT_EQ(failureOf<Exception>([&] { module->ApplyUpdates(QStringLiteral("Lookup Items")); }),
              QStringLiteral("Error Updating KSPLookupItem (KSPLookupItemNo=601)"));
    // Item 601 was deleted above, so an empty result shows that the new "Mrs" was not left behind.
    EXPECT_EQ(storedItems(Agency, 6), QString());
    // The edits were made through LookupItemCDS but are counted on MainCDS. They survive the
    // failure, so the save can be tried again.
    EXPECT_GT(module->MainCDS().changeCount(), 0);
}

// Both sessions share one alias, hence the per-alias cache must still keep the agencies apart.
// Category 6 exists in both with different flags, lengths and items.
TEST_F(TdmKSPLookupItemsClientTest, TwoAgenciesOnOneDatabaseSeeAndChangeOnlyTheirOwnItems)
{
    seedCategory(Agency, 6, 20, "Y");
    seedCategory(OtherAgency, 6, 10, "N");
    seedItem(Agency, 601, 6, "Mr");
    seedItem(OtherAgency, 602, 6, "Herr");
    auto module = makeModule();
    module->LoadKSPLookupItems();

    // A second agency in the same process and on the same database alias, as an application server has them.
    auto otherSession = makeSession(OtherAgency, testAlias());
    otherSession->SetUserAuthorization(0);
    // Declared after its session and before its module: locals are destroyed in reverse, so
    // nothing outlives what it points at.
    TDMAppServerClient otherManager;
    otherManager.Connect();
    otherManager.SetLocalDatabaseConnection(otherSession.get());
    auto other = CreateClientDM<TdmKSPLookupItemsClient>(&otherManager);
    other->LoadKSPLookupItems();

    EXPECT_EQ(entries(module->PrefixItemList()), (Entries{{"Mr", 0}}));
    EXPECT_EQ(entries(other->PrefixItemList()), (Entries{{"Herr", 0}}));
    EXPECT_TRUE(module->GetKSPLookupCatIsFreeFlow(6));
    EXPECT_FALSE(other->GetKSPLookupCatIsFreeFlow(6));
    EXPECT_EQ(other->GetKSPLookupCatMaxLen(6), 10);

    standOn(*other, 6);
    addItem(*other, 6, QStringLiteral("Frau"));
    other->ApplyUpdates(QStringLiteral("Lookup Items"));
    EXPECT_EQ(storedItems(OtherAgency, 6), QStringLiteral("Frau|Herr"));
    EXPECT_EQ(storedItems(Agency, 6), QStringLiteral("Mr"));
    // Reloads the first agency after the second one saved, so that a "Frau" leaking in through the
    // shared alias would appear in the list.
    module->LoadKSPLookupItems();
    EXPECT_EQ(entries(module->PrefixItemList()), (Entries{{"Mr", 0}}));
}

// Flags and lengths have to be looked up without moving the MainCDS cursor, because LookupItemCDS
// follows it and would switch to another category under the user's hands.
TEST_F(TdmKSPLookupItemsClientTest, LookupsLeaveTheItemEditorWhereItStands)
{
    seedCategory(Agency, 6, 20, "N");
    seedCategory(Agency, 9, 25, "Y");
    seedItem(Agency, 601, 6, "Mr");
    seedItem(Agency, 901, 9, "Manager");
    auto module = makeModule();
    module->LoadKSPLookupItems();
    standOn(*module, 6);
    DataSet &main = module->MainCDS();
    const int row = main.recNo();
    // An administrator's unsaved change of the category counts at once.
    main.edit();
    // Posted in the dataset but never applied, so the 35 expected below can only come from memory;
    // the database still holds 20.
    main.fieldByName(QStringLiteral("MaxLen")).setAsInteger(35);
    main.post();

    // Category 9 is not the current row, so this is the lookup that would move the cursor if it
    // searched by moving.
    EXPECT_EQ(module->GetKSPLookupCatMaxLen(9), 25);
    EXPECT_TRUE(module->GetKSPLookupCatIsFreeFlow(9));
    EXPECT_EQ(module->GetKSPLookupCatMaxLen(6), 35);

    EXPECT_EQ(main.recNo(), row);
    DataSet &items = module->LookupItemCDS();
    // Still the single item of category 6; "Manager" would mean that the items had followed the
    // lookup to category 9.
    ASSERT_EQ(items.recordCount(), 1);
    EXPECT_EQ(items.fieldByName(QStringLiteral("ItemValue")).asString(), QStringLiteral("Mr"));
}
