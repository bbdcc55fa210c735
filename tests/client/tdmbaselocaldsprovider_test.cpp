#include "client/tdmbaselocaldseditprovider.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/server/tdmserveractivity.h"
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
    run("alter sequence GROUPNO_GEN restart with 4000000000");
    auto editor = makeEditor<TdmServerGroup>();

    const qint64 key = editor->LoadRecord(TDMBaseLocalDSEditProvider::NewTempRecNo);
    EXPECT_LT(key, -1);
    DataSet &main = editor->GetMainQueryDataset();
    EXPECT_EQ(main.state(), DataSetState::Insert);
    writeGroup(main, key, "North");
    main.fieldByName("GroupType_LinkNo").setAsLargeInt(10);
    {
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

    EXPECT_EQ(editor->LoadRecord(17, "RecNo", true), 17);

    EXPECT_EQ(editor->ParamByName("RecNo").asLargeInt(), 17);
    EXPECT_TRUE(editor->ParamByName("logView").asBoolean());
    EXPECT_EQ(editor->GetMainQueryDataset().state(), DataSetState::Browse);
    EXPECT_EQ(count("select count(*) from CHANGELOG where LOGACTION = 'View' and RECNO = 17"), 1);
}

TEST_F(TDMBaseLocalDSProviderTest, LoadRecordMinusTwoFetchesAGeneratorKeyThatTheSaveKeeps)
{
    auto editor = makeEditor<TdmServerGroup>();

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

    const QString failure = failureOf<Exception>([&] { editor->DeleteRecord(24); });
    EXPECT_TRUE(failure.startsWith("Error Deleting GROUPS GROUPNO=24")) << failure.toStdString();
}

TEST_F(TDMBaseLocalDSProviderTest, AServerModuleThatIsNoProviderIsRefusedWhenTheMainDatasetIsAskedFor)
{
    auto editor = makeEditor<TdmServerTestGroups>();
    const QString serverClass = editor->LocalAppServer()->ClassName();

    EXPECT_EQ(failureOf<Exception>([&] { editor->GetMainQueryDataset(); }), serverClass + " is not TdmBaseDSProvider");

    // Without a server module the module's own main dataset stands in, closed.
    editor->Disconnect();
    EXPECT_FALSE(editor->GetMainQueryDataset().isActive());
    EXPECT_TRUE(editor->IsEmpty());
}

namespace {

/// A plain provider module (no record editing) over the groups module.
class TestGroupsProvider : public TDMBaseLocalDSProvider
{
public:
    using TDMBaseLocalDSProvider::TDMBaseLocalDSProvider;
    QString ClassName() const override { return QStringLiteral("TestGroupsProvider"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        return std::make_unique<TdmServerGroup>();
    }
};

struct RESTAnswer
{
    std::optional<JsonObject> json;
    bool handled = false;
};

RESTAnswer invoke(TDMBaseLocalDatasnap &module, const QString &method, const JsonObject &arguments = {})
{
    RESTAnswer answer;
    QString resultParamName;
    answer.json = module.InvokeRESTMethod(method, arguments, resultParamName, answer.handled);
    return answer;
}

const JsonObject &datasetOf(const JsonObject &answer)
{
    return answer.value(u"dataset")->object();
}

} // namespace

TEST_F(TDMBaseLocalDSProviderTest, RunQueryJSONAnswersTheRowsNamedAfterTheBusinessObjectWithoutAgencyOrNulls)
{
    seedGroup(7, 1, "North");
    auto editor = makeEditor<TdmServerGroup>();
    struct Case
    {
        const char *name;
        bool fullFieldNames;
        bool noMetadata;
    };
    for (const Case &c : {Case{"full names with metadata", true, false}, Case{"compact without metadata", false, true}}) {
        SCOPED_TRACE(c.name);
        JsonObject request;
        request.append(NewJSONPairBool("FullFieldNames", c.fullFieldNames));
        const JsonValue requestValue(request);

        const JsonObject answer = editor->RunQueryJSON(&requestValue, false, c.noMetadata, 0);

        EXPECT_FALSE(editor->GetMainQueryDataset().isActive());
        const JsonObject &dataset = datasetOf(answer);
        EXPECT_EQ(GetJSONPairValueAsString(dataset, "name", false), "Group");
        EXPECT_EQ(dataset.value(u"metaData") == nullptr, c.noMetadata);
        const QString text = answer.toJson();
        EXPECT_FALSE(text.contains(QLatin1String("null"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Agency_LinkNo"), Qt::CaseInsensitive));
        EXPECT_EQ(text.contains(QLatin1String("\"GROUPS\""), Qt::CaseInsensitive), c.fullFieldNames);
        EXPECT_TRUE(text.contains(QLatin1String("North")));
    }

    const JsonValue notAnObject(JsonArray{});
    EXPECT_EQ(failureOf<Exception>([&] { editor->RunQueryJSON(&notAnObject, false, false, 0); }),
              "TestEditor.RunQueryJSON Error: Json Object expected, []");
}

TEST_F(TDMBaseLocalDSProviderTest, AnEditorAnswersLoadNewKeyAndDeleteRequests)
{
    seedGroup(7, 1, "North");
    auto editor = makeEditor<TdmServerGroup>();

    JsonObject byDefault;
    byDefault.append(NewJSONPairInt("defaultParam", 7));
    const RESTAnswer loaded = invoke(*editor, "", byDefault);
    EXPECT_TRUE(loaded.handled);
    ASSERT_TRUE(loaded.json);
    // The record comes with its empty columns, still without the agency.
    EXPECT_TRUE(loaded.json->toJson().contains(QLatin1String("null")));
    EXPECT_FALSE(loaded.json->toJson().contains(QLatin1String("Agency_LinkNo"), Qt::CaseInsensitive));
    DataSet rows;
    TDatasetJSONConverter::JSONObjectToDataset(*loaded.json, rows);
    EXPECT_EQ(rows.fieldByName("Groups").asString(), "North");
    EXPECT_FALSE(editor->GetMainQueryDataset().isActive());

    const RESTAnswer newKey = invoke(*editor, "GETNEWRECNO");
    EXPECT_TRUE(newKey.handled);
    EXPECT_GT(GetJSONPairValueAsInteger(*newKey.json, "recNo", false), 0);

    JsonObject remove;
    remove.append(NewJSONPairStr("recNo", "7"));
    const RESTAnswer deleted = invoke(*editor, "deleteRecord", remove);
    EXPECT_TRUE(deleted.handled);
    EXPECT_FALSE(deleted.json.has_value());
    EXPECT_EQ(count("select count(*) from GROUPS"), 0);

    // With the table empty the key names no record.
    JsonObject byKey;
    byKey.append(NewJSONPairInt("recNo", 7));
    EXPECT_EQ(failureOf<Exception>([&] { invoke(*editor, "load", byKey); }), "Record Not Found.");
    EXPECT_FALSE(editor->GetMainQueryDataset().isActive());
}

TEST_F(TDMBaseLocalDSProviderTest, ADeltaSentAsJSONIsSavedInProcessAndRefusedOtherwise)
{
    run("alter sequence GROUPNO_GEN restart with 500");
    // The delta as a remote workstation would send it.
    auto workstation = makeEditor<TdmServerGroup>();
    const qint64 temporary = workstation->LoadRecord(TDMBaseLocalDSEditProvider::NewTempRecNo);
    DataSet &edited = workstation->GetMainQueryDataset();
    writeGroup(edited, temporary, "South");
    edited.post();
    JsonObject apply;
    apply.append(*TDatasetJSONConverter::DeltaDatasetToJSON(edited));

    auto host = CreateClientDM<TestGroupsProvider>(m_manager.get());
    const RESTAnswer applied = invoke(*host, "applyUpdates", apply);
    EXPECT_TRUE(applied.handled);
    EXPECT_EQ(GetJSONPairValueAsInteger(*applied.json, "recNo", false), 501);
    EXPECT_EQ(value("select GROUPS from GROUPS where GROUPNO = 501").toString(), "South");

    // An editor takes deltas only over a module with field definitions, which groups have not.
    EXPECT_EQ(failureOf<Exception>([&] { invoke(*workstation, "applyUpdates", apply); }),
              "TestEditor does not support Remote ApplyUpdatesJSON");
    host->Disconnect();
    EXPECT_EQ(failureOf<Exception>([&] { invoke(*host, "applyUpdates", apply); }),
              "TestGroupsProvider does not support Remote ApplyUpdatesJSON");
    EXPECT_EQ(count("select count(*) from GROUPS"), 1);
}

TEST_F(TDMBaseLocalDSProviderTest, AnEditorSavesADeltaSentAsJSONOverAModuleWithFieldDefinitions)
{
    run("delete from ACTIVITY");
    const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
    m_session->KSUserPermissions().SetReminderAccessRights(all);
    m_session->KSUserPermissions().SetNotesAccessRights(all);
    m_session->KSUserPermissions().SetMailerAccessRights(all);
    auto workstation = makeEditor<TdmServerActivity>();
    const qint64 temporary = workstation->LoadRecord(TDMBaseLocalDSEditProvider::NewTempRecNo);
    DataSet &edited = workstation->GetMainQueryDataset();
    edited.fieldByName("ActivityNo").setAsLargeInt(temporary);
    edited.fieldByName("ActType_LinkNo").setAsLargeInt(0);
    edited.fieldByName("UserName").setAsString("ANNA");
    edited.fieldByName("Subject").setAsString("Call back");
    edited.post();
    JsonObject apply;
    apply.append(*TDatasetJSONConverter::DeltaDatasetToJSON(edited));

    auto host = makeEditor<TdmServerActivity>();
    const RESTAnswer applied = invoke(*host, "applyUpdates", apply);

    EXPECT_TRUE(applied.handled);
    const qint64 saved = GetJSONPairValueAsInteger(*applied.json, "recNo", false);
    EXPECT_GT(saved, 0);
    EXPECT_EQ(value("select SUBJECT from ACTIVITY where ACTIVITYNO = " + QString::number(saved)).toString(),
              "Call back");
    EXPECT_EQ(count("select count(*) from ACTIVITY"), 1);
}
