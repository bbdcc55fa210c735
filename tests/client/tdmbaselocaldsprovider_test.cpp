/*
 * Runs record editors against server modules and a database and checks loading, saving, copying
 * and deleting. An editor is a client module that creates its server module in the same process.
 * The fixture clears the tables, seeds two group types and connects the client, so an editor from
 * makeEditor has its server module at once. Tests that save change the main dataset, call
 * ApplyUpdates and then read the tables with direct SQL to see what was stored.
 */
#include "client/tdmbaselocaldseditprovider.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/server/tdmserverbranch.h"
#include "features/settings/server/tdmservergroup.h"

#include "clientmodulefixture.h"
#include "server/testservermodules.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const qint64 Agency = 1;

/// The groups module with one more request parameter, named by whatever `extraName` holds at the request.
class ServerGroupsWithExtraParam : public TdmServerGroup
{
public:
    // The name is shared with the test and read at each CreateParams call, so the test can change
    // it after the factory has built the module.
    explicit ServerGroupsWithExtraParam(std::shared_ptr<QString> extraName)
        : m_extraName(std::move(extraName))
    {
    }

protected:
    void CreateParams(Params &params) override
    {
        TdmServerGroup::CreateParams(params);
        params.createParam(ftString, *m_extraName);
    }

private:
    std::shared_ptr<QString> m_extraName;
};

/// A record editor over any server module of the test's choice.
template <typename Server>
class TestEditor : public TDMBaseLocalDSEditProvider
{
public:
    using Factory = std::function<std::unique_ptr<TdmBaseDataSnap>()>;

    explicit TestEditor(TDMAppServerClient *manager, Factory factory = {})
        : TDMBaseLocalDSEditProvider(manager)
        , m_factory(std::move(factory))
    {
    }

    QString ClassName() const override { return QStringLiteral("TestEditor"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        // Both branches are compiled, so Server needs a default constructor even when a factory is
        // passed. A class without one, such as ServerGroupsWithExtraParam, has to come from the
        // factory of an editor over another class.
        return m_factory ? m_factory() : std::make_unique<Server>();
    }

private:
    Factory m_factory;
};

} // namespace

class TDMBaseLocalDSProviderTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // Rows that point to others go first: BRANCHGROUPS names GROUPS, which names GROUPTYPE,
        // and ITININVDEFAULTS names BRANCH.
        for (const char *table : {"CHANGELOG", "BRANCHGROUPS", "GROUPS", "GROUPTYPE", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into GROUPTYPE values (1, 'Plain')");
        run("insert into GROUPTYPE values (10, 'Branch')");
        connectClient(Agency);
    }

    void TearDown() override
    {
        disconnectClient();
    }

    template <typename Server>
    std::unique_ptr<TestEditor<Server>> makeEditor(typename TestEditor<Server>::Factory factory = {})
    {
        return CreateClientDM<TestEditor<Server>>(m_manager.get(), std::move(factory));
    }

    static void seedGroup(qint64 key, qint64 type, const QString &name)
    {
        run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4)")
                .arg(key)
                .arg(type)
                .arg(name)
                .arg(Agency));
    }

    // Needs the dataset in insert or edit state and doesn't post, so the caller can go on changing
    // the row. Type 1 is the one seeded as Plain.
    static void writeGroup(DataSet &main, qint64 key, const QString &name)
    {
        main.fieldByName("GroupNo").setAsLargeInt(key);
        main.fieldByName("GroupType_LinkNo").setAsLargeInt(1);
        main.fieldByName("Groups").setAsString(name);
        main.fieldByName("IsActive").setAsString("Y");
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

};

TEST_F(TDMBaseLocalDSProviderTest, ANewRecordSavedWithTemporaryKeysGetsGeneratorKeysForItAndItsNestedRows)
{
    // The first key drawn afterwards is 4000000001, beyond the signed 32-bit limit of 2147483647,
    // so a key cut to 32 bits on the way would fail the test.
    run("alter sequence GROUPNO_GEN restart with 4000000000");
    auto editor = makeEditor<TdmServerGroup>();

    const qint64 key = editor->LoadRecord(TDMBaseLocalDSEditProvider::NewTempRecNo);
    EXPECT_LT(key, -1);
    DataSet &main = editor->GetMainQueryDataset();
    EXPECT_EQ(main.state(), DataSetState::Insert);
    writeGroup(main, key, "North");
    main.fieldByName("GroupType_LinkNo").setAsLargeInt(10);
    {
        // The nested rows live in a field of the unposted group row and carry its temporary key,
        // which ApplyUpdates must replace by 4000000001 in both tables. The block ends the detail
        // dataset before the save.
        DataSet members;
        members.setDataSetField(&main.fieldByName("BranchGroupQuery"));
        for (qint64 branch : {201, 202}) {
            members.append();
            members.fieldByName("Branch_LinkNo").setAsLargeInt(branch);
            members.fieldByName("Groups_LinkNo").setAsLargeInt(key);
            members.post();
        }
    }

    EXPECT_EQ(editor->ApplyUpdates("Group"), 0);

    EXPECT_EQ(editor->recNo(), 4000000001LL);
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 4000000001").toString(), "North");
    EXPECT_EQ(count("select count(*) from BRANCHGROUPS where GROUPS_LINKNO = 4000000001 and AGENCY_LINKNO = 1"), 2);
    // Counts can't be negative, so a sum of 0 proves that neither table kept a temporary key.
    EXPECT_EQ(count("select count(*) from GROUPS where GROUPNO <= 0")
                  + count("select count(*) from BRANCHGROUPS where GROUPS_LINKNO <= 0"),
              0);
    EXPECT_EQ(main.changeCount(), 0);
}

TEST_F(TDMBaseLocalDSProviderTest, AFailedSaveReadsErrorSavingWithTheServerReasonWritesNothingAndKeepsTheChanges)
{
    seedGroup(21, 1, "Taken");
    seedGroup(22, 1, "Renamed meanwhile");
    struct Case
    {
        const char *name;
        std::function<void(DataSet &, TestEditor<TdmServerGroup> &)> change;
        std::function<void(DataSet &)> repair;
        const char *reasonStart;
    };
    const Case cases[] = {
        {"a new row breaks the unique name of its type",
         [](DataSet &main, TestEditor<TdmServerGroup> &editor) {
             // The first row is valid; the second clashes with seeded group 21, which has the same
             // type and name. An unchanged group count then proves that the valid row wasn't
             // written either. The second row stays current, so the repair can rename it.
             main.append();
             writeGroup(main, editor.GetRecNoIndex(), "Fine");
             main.post();
             main.append();
             writeGroup(main, editor.GetRecNoIndex(), "Taken");
         },
         [](DataSet &main) { main.fieldByName("Groups").setAsString("Free"); }, "Error Inserting GROUPS GROUPNO="},
        {"the edited row is gone from the database",
         [](DataSet &main, TestEditor<TdmServerGroup> &) {
             ASSERT_TRUE(main.locate("GroupNo", {qint64(22)}));
             main.edit();
             main.fieldByName("Description").setAsString("Changed");
             // Deleted directly after the query has read it, so the update finds no row.
             run("delete from GROUPS where GROUPNO = 22");
         },
         {}, "Error Updating GROUPS GROUPNO=22"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = makeEditor<TdmServerGroup>();
        editor->PrepareQuery();
        editor->RunQuery();
        DataSet &main = editor->GetMainQueryDataset();
        c.change(main, *editor);
        // Counted after the change, since the second case deletes a row itself; the comparison
        // then measures ApplyUpdates alone.
        const qint64 groupsBefore = count("select count(*) from GROUPS");

        const QString failure = failureOf<Exception>([&] { editor->ApplyUpdates("Group"); });

        const QString reason = editor->GetExceptionMsg();
        EXPECT_TRUE(reason.startsWith(QLatin1String(c.reasonStart))) << reason.toStdString();
        EXPECT_EQ(failure, "Error Saving Group: " + reason);
        EXPECT_EQ(count("select count(*) from GROUPS"), groupsBefore);
        EXPECT_GT(main.changeCount(), 0);
        if (c.repair) {
            // The kept changes can be mended and saved.
            main.edit();
            c.repair(main);
            EXPECT_EQ(editor->ApplyUpdates("Group"), 0);
            EXPECT_EQ(count("select count(*) from GROUPS where GROUPS in ('Fine', 'Free') and GROUPNO > 0"), 2);
        }
    }
}

TEST_F(TDMBaseLocalDSProviderTest, LoadRecordWithAKeySetsTheKeyAndViewParametersForTheServer)
{
    seedGroup(17, 1, "North");
    auto editor = makeEditor<TdmServerGroup>();

    // The second argument names the parameter that gets 17. The true sets logView, which brings
    // one View row in CHANGELOG, a table emptied in SetUp.
    EXPECT_EQ(editor->LoadRecord(17, "RecNo", true), 17);

    EXPECT_EQ(editor->ParamByName("RecNo").asLargeInt(), 17);
    EXPECT_TRUE(editor->ParamByName("logView").asBoolean());
    EXPECT_EQ(editor->GetMainQueryDataset().state(), DataSetState::Browse);
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View' and RECNO = 17"), 1);
}

TEST_F(TDMBaseLocalDSProviderTest, LoadRecordMinusTwoFetchesAGeneratorKeyThatTheSaveKeeps)
{
    auto editor = makeEditor<TdmServerGroup>();

    // The key is drawn at load time, so it is positive before the save and the row is stored under
    // that same key, unlike a temporary one.
    const qint64 key = editor->LoadRecord(TDMBaseLocalDSEditProvider::NewGeneratorRecNo);
    EXPECT_GT(key, 0);
    DataSet &main = editor->GetMainQueryDataset();
    EXPECT_EQ(main.state(), DataSetState::Insert);
    writeGroup(main, key, "Keyed");
    editor->ApplyUpdates("Group");

    EXPECT_EQ(value(QStringLiteral("select GROUPS from GROUPS where GROUPNO = %1").arg(key)).toString(), "Keyed");
    EXPECT_EQ(failureOf<Exception>([&] { editor->LoadRecord(-3); }), "Invalid record key -3");
}

TEST_F(TDMBaseLocalDSProviderTest, EveryPrepareAsksTheProviderForItsParametersAgain)
{
    auto extraName = std::make_shared<QString>("FirstExtra");
    auto editor = makeEditor<TdmServerGroup>(
        [extraName] { return std::make_unique<ServerGroupsWithExtraParam>(extraName); });

    editor->PrepareQuery();
    editor->ParamByName("FirstExtra").setAsString("value");
    *extraName = QStringLiteral("SecondExtra");
    // Renaming the extra parameter has no effect yet: RunQuery keeps the parameters of the last
    // PrepareQuery with their values. The next PrepareQuery drops FirstExtra, brings SecondExtra
    // as null and closes the dataset.
    editor->RunQuery();
    EXPECT_EQ(editor->ParamByName("FirstExtra").asString(), "value");

    editor->PrepareQuery();
    EXPECT_TRUE(editor->ParamByName("SecondExtra").isNull());
    EXPECT_EQ(editor->GetParams().findParam("FirstExtra"), nullptr);
    EXPECT_FALSE(editor->GetMainQueryDataset().isActive());
}

TEST_F(TDMBaseLocalDSProviderTest, CopyRecordReadsIntoTheCopyDatasetAndLeavesTheMainOneAlone)
{
    run("insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (1, 'Main', 1)");
    run("insert into BRANCH (BRANCHNO, NAME, AGENCY_LINKNO) values (2, 'Copy', 1)");
    run("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (1, 1)");
    run("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (2, 1)");
    auto editor = makeEditor<TdmServerBranch>();
    // Loaded first, so a copy read into the wrong dataset would show as a changed name or count in
    // the main one.
    editor->LoadRecord(1);

    editor->CopyRecord(2);

    DataSet &copy = editor->CopyDataset();
    ASSERT_EQ(copy.recordCount(), 1);
    EXPECT_EQ(copy.fieldByName("Name").asString(), "Copy");
    DataSet &main = editor->GetMainQueryDataset();
    ASSERT_EQ(main.recordCount(), 1);
    EXPECT_EQ(main.fieldByName("Name").asString(), "Main");
}

TEST_F(TDMBaseLocalDSProviderTest, DeleteRecordRemovesTheRecordOrPassesTheServerReasonOn)
{
    seedGroup(24, 1, "Gone");
    seedGroup(25, 1, "Kept");
    auto editor = makeEditor<TdmServerGroup>();

    EXPECT_EQ(editor->DeleteRecord(24), "");
    EXPECT_EQ(value("select list(GROUPNO) from GROUPS").toString(), "25");

    // Success returns an empty text, but a second delete of the same key finds no row and throws.
    const QString failure = failureOf<Exception>([&] { editor->DeleteRecord(24); });
    EXPECT_TRUE(failure.startsWith("Error Deleting GROUPS GROUPNO=24")) << failure.toStdString();
}

TEST_F(TDMBaseLocalDSProviderTest, AServerModuleThatIsNoProviderIsRefusedWhenTheMainDatasetIsAskedFor)
{
    // Creating the editor works even with this server module; its class is checked when the main
    // dataset is requested.
    auto editor = makeEditor<TdmServerTestGroups>();
    const QString serverClass = editor->LocalAppServer()->ClassName();

    EXPECT_EQ(failureOf<Exception>([&] { editor->GetMainQueryDataset(); }), serverClass + " is not TdmBaseDSProvider");

    // Without a server module the module's own main dataset stands in, closed.
    editor->Disconnect();
    EXPECT_FALSE(editor->GetMainQueryDataset().isActive());
    EXPECT_TRUE(editor->IsEmpty());
}
