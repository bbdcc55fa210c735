/*
 * Takes an updating client module through loading, adding, editing, saving, deleting and copying
 * GROUPS records, and through lost connections. The manager works on a local database session, so
 * the client module talks to a FlakyServerGroups object in the same process. A ConnectionFaults
 * object is shared by the test, the client module and that server object: the test sets failures
 * before a call and reads the counters after it. Results are checked twice where it matters, in
 * the module's dataset and by SQL in the database. The last test stands apart and checks the
 * temporary key source under several threads.
 */
#include "client/tdmlocalbaseupdatedataset.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"

#include "server/servermodulefixture.h"
#include "server/testservermodules.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

const qint64 Agency = 1;
// The client tells a lost connection from other failures by the message: this text, in any letter
// case, leads to a reconnect, while "Table unknown" does not.
const QString LostConnection = QStringLiteral("Socket Error # 10054 Connection reset by peer");

/// How many of the next requests of a kind the server side drops, and how many it saw.
struct ConnectionFaults
{
    // This is a budget that each request lowers by one. With 1, the first request sees 1 and
    // fails, the second sees 0 and passes; after that the value goes on below zero, so it is no
    // count of failures.
    std::atomic<int> queryFailures{0};
    std::atomic<int> applyFailures{0};
    QString queryMessage = LostConnection;
    std::atomic<int> queries{0};
    std::atomic<int> applies{0};
};

/// The groups module behind a connection that drops the requests `faults` names.
class FlakyServerGroups : public TdmServerTestGroups
{
public:
    explicit FlakyServerGroups(std::shared_ptr<ConnectionFaults> faults)
        : m_faults(std::move(faults))
    {
    }

    DataSet &InternalGetData(const Params *params, bool noCache) override
    {
        // Counted before the possible throw, so `queries` includes the dropped requests.
        ++m_faults->queries;
        if (m_faults->queryFailures.fetch_sub(1) > 0)
            throw Exception(m_faults->queryMessage);
        return TdmServerTestGroups::InternalGetData(params, noCache);
    }

    void BeginApplyUpdates() override
    {
        ++m_faults->applies;
        // The throw comes before the base class begins the update, so a dropped save leaves the
        // database untouched.
        if (m_faults->applyFailures.fetch_sub(1) > 0)
            throw Exception(LostConnection);
        TdmServerTestGroups::BeginApplyUpdates();
    }

private:
    std::shared_ptr<ConnectionFaults> m_faults;
};

class TDMLocalTestGroups : public TDMLocalBaseUpdateDataset
{
public:
    TDMLocalTestGroups(TDMAppServerClient *manager, std::shared_ptr<ConnectionFaults> faults = nullptr)
        : TDMLocalBaseUpdateDataset(manager)
        , m_faults(faults ? std::move(faults) : std::make_shared<ConnectionFaults>())
    {
    }

    QString ClassName() const override { return QStringLiteral("TDMLocalTestGroups"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        // Any server module made by this client gets the same faults object, so budgets and
        // counters carry on if another one is created.
        return std::make_unique<FlakyServerGroups>(m_faults);
    }

private:
    std::shared_ptr<ConnectionFaults> m_faults;
};

} // namespace

class TDMLocalBaseUpdateDatasetTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // The log is emptied as well, since a test below expects exactly one "View" entry for its
        // record.
        run("delete from CHANGELOG");
        run("delete from GROUPS");
        m_session = makeSession(Agency);
        m_manager = std::make_unique<TDMAppServerClient>();
        // Set before Connect(), yet tests that lose no connection expect 0, so the first connect
        // does not count as a reconnect.
        m_manager->SetOnReconnect([this] { ++m_reconnects; });
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    void TearDown() override
    {
        // The manager holds a plain pointer to the session, so it has to go first. The modules are
        // locals of the tests and are already gone by then.
        m_manager.reset();
        m_session.reset();
    }

    std::unique_ptr<TDMLocalTestGroups> makeModule(std::shared_ptr<ConnectionFaults> faults = nullptr)
    {
        return CreateClientDM<TDMLocalTestGroups>(m_manager.get(), std::move(faults));
    }

    static void seedGroup(qint64 key, qint64 type, const QString &name)
    {
        run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (%1, %2, '%3', %4)")
                .arg(key)
                .arg(type)
                .arg(name)
                .arg(Agency));
    }

    static qint64 groupCount() { return value("select count(*) from GROUPS").toLongLong(); }

    // Writes to the current row, which must already be in Insert or Edit state, and does not post
    // it. Callers often pass LoadRecord() as the key argument: it runs before this body, so the
    // new row is open by the time its fields are set.
    static void writeGroup(DataSet &main, qint64 key, qint64 type, const QString &name)
    {
        main.fieldByName("GROUPNO").setAsLargeInt(key);
        main.fieldByName("GROUPTYPE_LINKNO").setAsLargeInt(type);
        main.fieldByName("GROUPS").setAsString(name);
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    int m_reconnects = 0;
};

// Creating the module is enough to register it with the manager and give it a server module and
// the manager's session. Destroying it takes it off the manager's list again.
TEST_F(TDMLocalBaseUpdateDatasetTest, AModuleMadeWhileTheManagerIsConnectedWorksOnItsOwnServerModuleAtOnce)
{
    auto module = makeModule();
    ASSERT_NE(module->LocalAppServer(), nullptr);
    EXPECT_EQ(module->GetLocalDBConnection(), m_session.get());
    EXPECT_EQ(m_manager->RegisteredModules().size(), 1);

    module.reset();
    EXPECT_TRUE(m_manager->RegisteredModules().isEmpty());
}

TEST_F(TDMLocalBaseUpdateDatasetTest, AModuleWithoutAManagerIsRefused)
{
    // The class is constructed directly here, because the refusal comes from the constructor
    // itself.
    EXPECT_EQ(failureOf<Exception>([] { TDMLocalTestGroups module(nullptr); }),
              "TDMBaseLocalDatasnap.Create: DMAppServerClient not Assigned");
}

TEST_F(TDMLocalBaseUpdateDatasetTest, RunQueryLoadsTheRequestedRowsWithNoPendingChanges)
{
    seedGroup(11, 7, "North");
    seedGroup(12, 7, "South");
    seedGroup(13, 8, "Other");
    auto module = makeModule();

    module->PrepareQuery();
    module->ParamByName("groupType").setAsLargeInt(7);
    module->RunQuery();

    DataSet &main = module->MainCDS();
    EXPECT_EQ(main.recordCount(), 2);
    EXPECT_EQ(main.changeCount(), 0);
    EXPECT_FALSE(module->IsEmpty());

    // The next prepare starts from empty parameters.
    module->PrepareQuery();
    EXPECT_TRUE(module->ParamByName("groupType").isNull());
    // PrepareQuery() closes the dataset as well as clearing the parameters, so rows of the
    // previous query cannot be read before the next RunQuery(). The reference `main` stays usable
    // throughout.
    EXPECT_FALSE(main.isActive());
}

TEST_F(TDMLocalBaseUpdateDatasetTest, LoadRecordWithAKeyLoadsThatRecordAndLogsTheView)
{
    seedGroup(17, 7, "North");
    seedGroup(18, 7, "South");
    auto module = makeModule();

    // The key goes into the parameter named by the second argument, and the third sets logView,
    // which makes the server write the "View" entry checked at the end.
    EXPECT_EQ(module->LoadRecord(17, "recNo", true), 17);

    EXPECT_EQ(module->ParamByName("recNo").asLargeInt(), 17);
    EXPECT_TRUE(module->ParamByName("logView").asBoolean());
    DataSet &main = module->MainCDS();
    ASSERT_EQ(main.recordCount(), 1);
    EXPECT_EQ(main.fieldByName("GROUPS").asString(), "North");
    EXPECT_EQ(main.state(), DataSetState::Browse);
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME = 'GROUPS' and LOGACTION = 'View' and RECNO = 17")
                  .toLongLong(),
              1);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, LoadRecordMinusOneGivesFreshTemporaryKeysAndSavingGivesAGeneratorKey)
{
    auto module = makeModule();

    const qint64 first = module->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    // Keys for unsaved rows lie below -1, so they cannot be mistaken for a generator key, which is
    // positive.
    EXPECT_LT(first, -1);
    DataSet &main = module->MainCDS();
    EXPECT_EQ(main.state(), DataSetState::Insert);
    EXPECT_EQ(groupCount(), 0);

    // Dropping the unsaved row does not free its key: the next one is lower still, so two new rows
    // do not share a temporary key.
    module->RollbackTransaction();
    const qint64 second = module->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo);
    EXPECT_LT(second, first);
    writeGroup(main, second, 7, "New");

    // The row is still in Insert state; ApplyUpdates() takes it along without a post() from the
    // caller. It answers the positive key the row was stored under, in place of the temporary one.
    const qint64 saved = module->ApplyUpdates("Group");
    EXPECT_GT(saved, 0);
    EXPECT_EQ(value(QStringLiteral("select GROUPS from GROUPS where GROUPNO = %1").arg(saved)).toString(), "New");
    EXPECT_EQ(main.changeCount(), 0);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, LoadRecordMinusTwoGivesTheGeneratorKeyBeforeTheSave)
{
    auto module = makeModule();

    // The final key is fetched at once, which suits a caller that needs it before saving. The save
    // then keeps it, as opposed to the temporary key of the previous test, which is replaced.
    const qint64 key = module->LoadRecord(TDMLocalBaseUpdateDataset::NewGeneratorRecNo);
    EXPECT_GT(key, 0);
    EXPECT_EQ(module->MainCDS().state(), DataSetState::Insert);
    writeGroup(module->MainCDS(), key, 7, "Keyed");

    EXPECT_EQ(module->ApplyUpdates(), key);
    EXPECT_EQ(value(QStringLiteral("select GROUPS from GROUPS where GROUPNO = %1").arg(key)).toString(), "Keyed");
    EXPECT_GT(module->GetNewRecNo(), key);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, LoadRecordMinusThreeAddsARowToTheOpenDatasetWithoutQuerying)
{
    auto faults = std::make_shared<ConnectionFaults>();
    auto module = makeModule(faults);
    DataSet &main = module->MainCDS();
    writeGroup(main, module->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo), 7, "First");
    main.post();
    // The first LoadRecord() may have queried the server, so the count is noted here and compared
    // instead of being expected to be 0.
    const int queries = faults->queries;

    const qint64 added = module->LoadRecord(TDMLocalBaseUpdateDataset::AddTempRecNo);
    EXPECT_LT(added, -1);
    EXPECT_EQ(faults->queries, queries);
    EXPECT_EQ(main.state(), DataSetState::Insert);
    writeGroup(main, added, 7, "Second");

    module->ApplyUpdates();
    // Both rows must have positive keys, which shows that the save replaced the two temporary keys
    // and not just the last one.
    EXPECT_EQ(value("select count(*) from GROUPS where GROUPTYPE_LINKNO = 7 and GROUPNO > 0").toLongLong(), 2);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, LoadRecordRefusesKeysThatNameNoModeBeforeChangingAnything)
{
    auto module = makeModule();
    // Adding a row needs an open dataset, and none has been loaded in this test yet. The check on
    // isActive() at the end shows that neither refusal opened one.
    EXPECT_EQ(failureOf<Exception>([&] { module->LoadRecord(TDMLocalBaseUpdateDataset::AddTempRecNo); }),
              "TDMLocalTestGroups: no open record to add a row to");
    EXPECT_EQ(failureOf<Exception>([&] { module->LoadRecord(-4); }), "Invalid record key -4");
    EXPECT_FALSE(module->MainCDS().isActive());
}

TEST_F(TDMLocalBaseUpdateDatasetTest, AFailedSaveWritesNothingKeepsTheChangesAndPassesTheServerReasonOn)
{
    seedGroup(21, 7, "Taken");
    auto module = makeModule();
    DataSet &main = module->MainCDS();
    writeGroup(main, module->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo), 7, "Fine");
    main.post();
    // The second row breaks the unique name per type: the whole save rolls back.
    writeGroup(main, module->LoadRecord(TDMLocalBaseUpdateDataset::AddTempRecNo), 7, "Taken");

    const QString reason = failureOf<Exception>([&] { module->ApplyUpdates("Group"); });

    EXPECT_FALSE(reason.isEmpty());
    // failureOf() answers "(no failure)" when nothing is thrown, so a check for non-empty text
    // alone would also pass after a successful save.
    EXPECT_NE(reason, "(no failure)");
    EXPECT_EQ(reason, module->GetExceptionMsg());
    // Just the seeded row is left: "Fine" was valid but was rolled back with the other. Both rows
    // stay pending in the dataset, so the user can correct the name and save again.
    EXPECT_EQ(groupCount(), 1);
    EXPECT_EQ(main.changeCount(), 2);
    EXPECT_EQ(m_reconnects, 0);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, AnEditSessionStartsFromAClearedRowAndAFailedCommitClosesIt)
{
    seedGroup(22, 7, "Taken");
    seedGroup(23, 7, "Free");
    auto module = makeModule();
    module->LoadRecord(23);
    DataSet &main = module->MainCDS();

    // StartTransaction() puts the loaded row in Edit state with its fields emptied, so a caller
    // has to write all values again, the key included.
    module->StartTransaction();
    EXPECT_TRUE(module->InTrans());
    EXPECT_EQ(main.state(), DataSetState::Edit);
    EXPECT_TRUE(main.fieldByName("GROUPS").isNull());
    writeGroup(main, 23, 7, "Taken");

    EXPECT_THROW(module->CommitTransaction(), Exception);

    EXPECT_FALSE(module->InTrans());
    // A failed commit closes the dataset and the edits are lost with it, in contrast to a failed
    // ApplyUpdates(), which keeps them pending.
    EXPECT_FALSE(main.isActive());
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 23").toString(), "Free");
}

TEST_F(TDMLocalBaseUpdateDatasetTest, ApplyUpdatesWithoutChangesSendsNothing)
{
    seedGroup(23, 7, "North");
    auto faults = std::make_shared<ConnectionFaults>();
    auto module = makeModule(faults);
    module->LoadRecord(23);

    EXPECT_EQ(module->ApplyUpdates(), 0);
    // The counter sits in the server module, so 0 means that the client decided by itself that
    // there was nothing to send.
    EXPECT_EQ(faults->applies, 0);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, DeleteRecordRemovesTheRecordAndAnswersNoMessage)
{
    seedGroup(24, 7, "Gone");
    seedGroup(25, 7, "Kept");
    auto module = makeModule();

    // An empty text means that the record was deleted; a refusal would come back as a message.
    EXPECT_EQ(module->DeleteRecord(24), "");
    EXPECT_EQ(value("select list(GROUPNO) from GROUPS").toString(), "25");
}

TEST_F(TDMLocalBaseUpdateDatasetTest, CopyRecordReadsIntoTheCopyDatasetAndLeavesTheMainOneAlone)
{
    seedGroup(26, 7, "Main");
    seedGroup(27, 7, "Copy");
    auto module = makeModule();
    module->LoadRecord(26);

    module->CopyRecord(27);

    EXPECT_EQ(module->GetCopyDataset().fieldByName("GROUPS").asString(), "Copy");
    // The main row keeps its own key and name, so a caller can take over chosen values from the
    // copy.
    EXPECT_EQ(module->MainCDS().fieldByName("GROUPS").asString(), "Main");
    EXPECT_EQ(module->MainCDS().recordCount(), 1);
}

// A query changes no data, so the client can repeat it. With one failure it makes attempt 1,
// reconnects, and attempt 2 succeeds; with two failures the second error reaches the caller and
// there is no third attempt.
TEST_F(TDMLocalBaseUpdateDatasetTest, AQueryThatLosesItsConnectionIsRepeatedOnceAfterAReconnect)
{
    struct Case
    {
        const char *name;
        int failures;
        QString message;
        bool succeeds;
        int attempts;
        int reconnects;
    };
    const Case cases[] = {
        {"lost once", 1, LostConnection, true, 2, 1},
        {"lost twice", 2, LostConnection, false, 2, 1},
        {"lost, any letter case", 1, LostConnection.toLower(), true, 2, 1},
        {"other failure", 1, QStringLiteral("Table unknown"), false, 1, 0},
    };
    seedGroup(31, 7, "North");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter belongs to the fixture and outlives a case, so it is reset here; the faults
        // and the module are new for each case.
        m_reconnects = 0;
        auto faults = std::make_shared<ConnectionFaults>();
        faults->queryFailures = c.failures;
        faults->queryMessage = c.message;
        auto module = makeModule(faults);

        const QString failure = failureOf<Exception>([&] { module->LoadRecord(31); });

        EXPECT_EQ(failure, c.succeeds ? QStringLiteral("(no failure)") : c.message);
        EXPECT_EQ(faults->queries, c.attempts);
        EXPECT_EQ(m_reconnects, c.reconnects);
        if (c.succeeds) {
            EXPECT_EQ(module->MainCDS().fieldByName("GROUPS").asString(), "North");
        }
    }
}

TEST_F(TDMLocalBaseUpdateDatasetTest, AQueryOfTheBackgroundThreadIsNotRepeated)
{
    auto faults = std::make_shared<ConnectionFaults>();
    faults->queryFailures = 1;
    auto module = makeModule(faults);
    // With this flag set, the failure goes straight to the caller: one attempt and no reconnect,
    // where the same fault without the flag would have been repaired.
    module->RaiseQueryException = true;

    EXPECT_EQ(failureOf<Exception>([&] { module->RunQuery(); }), LostConnection);
    EXPECT_EQ(faults->queries, 1);
    EXPECT_EQ(m_reconnects, 0);
}

// A save is treated unlike a query: the client reconnects but leaves the repeat to the user, since
// a lost answer does not tell whether the rows were written, and a second send could store them
// twice.
TEST_F(TDMLocalBaseUpdateDatasetTest, ASaveThatLosesItsConnectionIsNotSentTwiceAndReportsTheLoss)
{
    auto faults = std::make_shared<ConnectionFaults>();
    faults->applyFailures = 1;
    auto module = makeModule(faults);
    writeGroup(module->MainCDS(), module->LoadRecord(TDMLocalBaseUpdateDataset::NewTempRecNo), 7, "Once");

    EXPECT_EQ(failureOf<Exception>([&] { module->ApplyUpdates("Group"); }), LostConnection);
    EXPECT_EQ(faults->applies, 1);
    EXPECT_EQ(m_reconnects, 1);
    EXPECT_EQ(groupCount(), 0);
    // The change is still pending, which is what makes the second save below possible. The failure
    // budget is used up by then, so that save goes through.
    EXPECT_EQ(module->MainCDS().changeCount(), 1);

    // The user saves again on the repaired connection.
    EXPECT_GT(module->ApplyUpdates("Group"), 0);
    EXPECT_EQ(groupCount(), 1);
}

TEST_F(TDMLocalBaseUpdateDatasetTest, ServerProgressAndTheCancelRequestCrossThreads)
{
    auto module = makeModule();
    TdmBaseDataSnap *server = module->LocalAppServer();
    ASSERT_NE(server, nullptr);
    // Set before the worker starts, so its single status report already finds the request.
    m_manager->SetCancelQuery(true);

    bool cancelled = false;
    // The report carries text and percentage to the manager and brings the cancel request back as
    // its return value. `cancelled` needs no lock because it is read after join().
    std::thread worker([&] { cancelled = server->ReportQueryStatus(QStringLiteral("Processing Query"), 40); });
    worker.join();

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(m_manager->QueryProgress(), 40);
    EXPECT_EQ(m_manager->QueryMsg(), "Processing Query");
    m_manager->SetCancelQuery(false);
}

TEST(GetNextTempRecNoTest, KeysFromManyThreadsAreNegativeBelowMinusOneAndNeverRepeat)
{
    const int threads = 4;
    const int perThread = 2000;
    // The outer vector gets its full size before any thread starts and is not resized later, so
    // each thread can append to its own list without a lock.
    std::vector<std::vector<qint64>> keys(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run.
        workers.emplace_back([&keys, t] {
            for (int i = 0; i < perThread; ++i)
                keys[size_t(t)].push_back(GetNextTempRecNo());
        });
    }
    for (std::thread &worker : workers)
        worker.join();

    std::set<qint64> distinct;
    for (const std::vector<qint64> &list : keys) {
        // Read backwards, a falling list such as -5, -6, -7 is in rising order. Equal neighbours
        // would pass this check; the size of the set below catches them.
        EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend())); // each thread sees falling keys
        distinct.insert(list.begin(), list.end());
    }
    // 4 threads with 2000 keys each must leave 8000 entries; a key given out twice, in one thread
    // or across two, makes the set smaller.
    EXPECT_EQ(distinct.size(), size_t(threads * perThread));
    // The set is sorted upwards, so its last entry is the greatest key, and checking that one
    // covers them all.
    EXPECT_LT(*distinct.rbegin(), -1);
}
