/*
 * Loads, edits, saves and deletes through provider client modules and expects the remote path to
 * give the same rows, keys, errors and stored values as the in-process one. The fixture keeps two
 * managers: m_local works on m_session directly, m_remote sends its calls over TCP to the started
 * server. Edits stay in the client's data set until ApplyUpdates, so the tests look both at the
 * pending change count and, by SQL, at what reached the tables. A handler on m_remote reopens a
 * dropped channel and counts how often it did so. The JSON test brings a manager of its own.
 */
#include "appserver/appserver.h"
#include "client/remoteproviderconnection.h"
#include "remote/remoteprovider.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldseditprovider.h"
#include "features/accounting/client/tdmselectinvoiceclient.h"
#include "features/profiles/client/tdmselecttravelerclient.h"
#include "features/settings/client/tdmlocalbranch.h"
#include "client/tdsremoteproxy.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/json/datasetjsonconverter.h"
#include "data/userpermissions.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/settings/server/tdmserverbranch.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/rescards/server/tdmserverrescard.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/server/tvelorappservermethods.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <QJsonArray>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <memory>

namespace {

const qint64 Agency = 0;

/// A small profile editor over the profile server module, built as the editor modules are.
class ProfileEditor final : public TDMBaseLocalDSEditProvider
{
public:
    using TDMBaseLocalDSEditProvider::TDMBaseLocalDSEditProvider;
    using TDMBaseLocalDSEditProvider::ApplyProviderUpdates;

    QString ClassName() const override { return QStringLiteral("ProfileEditor"); }
    // On a remote manager the module works through the proxy class named here and the server
    // module named below, so both must belong to the same server class that CreateLocalAppServer
    // builds.
    QString GetRemoteAppServerClientClass() const override { return TdmServerProfileClient::ProxyClassName(); }
    QString GetServerModuleName() const override { return QStringLiteral("TdmServerProfile"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override
    {
        // Makes a new module on each call and hands its ownership to the caller.
        return std::make_unique<TdmServerProfile>();
    }
};

/// The rows (nested ones included) as comparable text.
QString rowsOf(DataSet &dataSet)
{
    // Two data sets count as equal only if their texts are identical, so both sides of a
    // comparison must be converted with these same arguments.
    return TDatasetJSONConverter::DatasetToJSON(dataSet, QStringLiteral("rows"), true, true, {}, {}, nullptr, 0, {},
                                                true)
        .toJson();
}

// Runs the query with its parameters as PrepareQuery leaves them. A test that sets a parameter
// makes the two calls itself and sets it in between.
void load(TDMBaseLocalDSProvider &module)
{
    module.PrepareQuery();
    module.RunQuery();
}

} // namespace

/*
 * Provider client modules on a connection manager connected to a real
 * application server on 127.0.0.1, beside the same modules in-process on the
 * same agency database.
 */
class RemoteProviderPathTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Linking tables come before the tables they point to: ITININVDEFAULTS before BRANCH,
        // PROFILEPASSENGER before PASSENGER and PROFILE, USERSECURITYITEM before USERPROFILE.
        for (const char *table : {"ITININVDEFAULTS", "BRANCH", "PROFILEPASSENGER", "PASSENGER", "CHANGELOG",
                                  "PROFILE", "USERSECURITYITEM", "USERPROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(Agency);
        // Read, write and delete on corporate profiles.
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (202, 3, 0, 7, %1)")
                .arg(Agency));
        startServer(Agency, 60000);

        m_session = makeSession(Agency);
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        // The in-process session gets read, write and delete on corporate profiles directly, to
        // match the rights row seeded above; with unequal rights the two sides could not be
        // compared.
        m_session->KSUserPermissions().SetComProfileAccessRights(all);
        // No connection is given, so this manager has no channel and works on the session set two
        // lines below.
        m_local = std::make_unique<TDMAppServerClient>(nullptr, m_servers);
        m_local->Connect();
        m_local->SetLocalDatabaseConnection(m_session.get());

        m_remote = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        m_remote->Connect(serverAddress());
        logIn(*m_remote, QStringLiteral("ADMIN01"));
        // The channel is opened again and logged in; the modules keep their rows.
        m_remote->SetOnReconnect([this] {
            // Lets a test tell a call that went through at once from one that needed a new
            // connection.
            ++m_reconnects;
            // The old connection is closed before it is opened again with the manager's stored
            // parameters. The login must follow, since a new connection starts without one.
            m_remote->SQLConnection()->Close();
            m_remote->SQLConnection()->Open(m_remote->ConnectionParams());
            logIn(*m_remote, QStringLiteral("ADMIN01"));
        });
    }

    void TearDown() override
    {
        // Both managers go before the session, because m_local was given a plain pointer to it,
        // and all of them go before the base class clears up.
        m_remote.reset();
        m_local.reset();
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    /// A branch with its print defaults row.
    static void seedBranch(qint64 branchNo, qint64 sortNo, const QString &name)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, '%2', %3, %4)")
                .arg(branchNo)
                .arg(name)
                .arg(sortNo)
                .arg(Agency));
        // The label is built from the name, so the branch Main gets the label Fee of Main, which
        // the JSON test reads back.
        run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO, INVSERVICEFEELABEL) "
                           "values (%1, %2, 'Fee of %3')")
                .arg(branchNo)
                .arg(Agency)
                .arg(name));
    }

    // Both helpers ask the database itself, so a wrong copy in the client's data set cannot hide a
    // failed save.
    static QString text(const QString &sql) { return value(sql).toString(); }
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    // Declared before the managers that are constructed with it, so it is destroyed after them.
    RemoteServerList m_servers;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_local;
    std::unique_ptr<TDMAppServerClient> m_remote;
    int m_reconnects = 0;
};

TEST_F(RemoteProviderPathTest, TheBranchModuleReadsAndSavesRemotelyWhatItReadsAndSavesInProcess)
{
    // The keys 0 and 3 leave a gap: the branch added later is expected under 1, the lowest free
    // number, and not under 4.
    seedBranch(0, 1, QStringLiteral("Main"));
    seedBranch(3, 2, QStringLiteral("Harbour"));
    auto remote = CreateClientDM<TDMLocalBranch>(m_remote.get());
    auto local = CreateClientDM<TDMLocalBranch>(m_local.get());
    // A provider connection on one module and none on the other shows that the comparison really
    // has a remote and an in-process side.
    ASSERT_NE(remote->ProviderConnection(), nullptr);
    EXPECT_EQ(remote->ProviderConnection()->serverClassName(), QStringLiteral("TdmServerBranch"));
    EXPECT_EQ(local->ProviderConnection(), nullptr);

    load(*remote);
    load(*local);
    DataSet &branches = remote->GetMainQueryDataset();
    ASSERT_EQ(branches.recordCount(), 2);
    EXPECT_EQ(rowsOf(branches), rowsOf(local->GetMainQueryDataset()));
    EXPECT_EQ(branches.changeCount(), 0);

    // Asserted, because after a failed search the edit below would change whichever row happens to
    // be current.
    ASSERT_TRUE(branches.locate(QStringLiteral("BranchNo"), QVariantList{qint64(3)}));
    branches.edit();
    branches.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Harbour North"));
    // This field is stored in ITININVDEFAULTS and the name in BRANCH, so the edit of one row has
    // to update two tables.
    branches.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).setAsString(QStringLiteral("Harbour fee"));
    // The edit of branch 3 is not posted by hand; appending a row posts it first. The new row is
    // left open in turn, and ApplyUpdates takes it along.
    branches.append();
    TDMLocalBranch::SetNewBranchDefaults(branches);
    branches.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Airport"));
    EXPECT_EQ(remote->ApplyUpdates(QStringLiteral("Branch")), 0);

    EXPECT_EQ(branches.changeCount(), 0);
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 3"), QStringLiteral("Harbour North"));
    EXPECT_EQ(text("select INVSERVICEFEELABEL from ITININVDEFAULTS where BRANCH_LINKNO = 3"),
              QStringLiteral("Harbour fee"));
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1"), QStringLiteral("Airport"));
    // Two rows were seeded, so the third shows that saving the new branch also created its print
    // defaults.
    EXPECT_EQ(count("select count(*) from ITININVDEFAULTS"), 3);

    load(*remote);
    load(*local);
    EXPECT_EQ(remote->GetMainQueryDataset().recordCount(), 3);
    EXPECT_EQ(rowsOf(remote->GetMainQueryDataset()), rowsOf(local->GetMainQueryDataset()));

    // The request parameters come from the server's provider.
    remote->PrepareQuery();
    // The key is set between PrepareQuery and RunQuery and narrows three branches down to one.
    remote->ParamByName(QStringLiteral("RecNo")).setAsLargeInt(3);
    remote->RunQuery();
    ASSERT_EQ(remote->GetMainQueryDataset().recordCount(), 1);
    EXPECT_EQ(remote->GetMainQueryDataset().fieldByName(QStringLiteral("Name")).asString(),
              QStringLiteral("Harbour North"));

    // The branch module keeps no generator: the channel answers what the module answers in process.
    EXPECT_EQ(failureOf<Exception>([&] { remote->GetNewRecNo(); }),
              failureOf<Exception>([&] { local->GetNewRecNo(); }));
}

TEST_F(RemoteProviderPathTest, EveryHostedProviderModuleAnswersItsParametersAndOnlyItsOwnProvider)
{
    struct Case
    {
        const char *className;
        // A function and not a finished module, so each server module is created only when its
        // case runs.
        std::function<std::unique_ptr<TdmBaseDSProvider>()> create;
    };
    const Case cases[] = {
        {"TdmServerBranch", [] { return std::make_unique<TdmServerBranch>(); }},
        {"TdmServerProfile", [] { return std::make_unique<TdmServerProfile>(); }},
        {"TdmServerRescard", [] { return std::make_unique<TdmServerRescard>(); }},
        {"TdmServerActivity", [] { return std::make_unique<TdmServerActivity>(); }},
    };
    AppServerConnection &channel = *m_remote->SQLConnection();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        const QString className = QLatin1String(c.className);
        std::unique_ptr<TdmBaseDSProvider> inProcess = c.create();
        // The session is lent to the module just long enough to read its parameters and is taken
        // away again before the module is destroyed.
        inProcess->SetDatabaseDM(m_session.get());
        const QString expected =
            TDatasetJSONConverter::ParamsToJSON(inProcess->GetProviderParams(), false, false, true)->toJson();
        inProcess->SetDatabaseDM(nullptr);

        // The main and the copy provider must describe the same parameters, and the channel must
        // return exactly the text built in process.
        for (const char *provider : {RemoteProvider::MainProvider, RemoteProvider::CopyProvider})
            EXPECT_EQ(channel.Call(className + QStringLiteral(".AS_GetParams"), {QLatin1String(provider)}),
                      QJsonArray{expected});
        // The class is hosted and the method exists; only the provider name is wrong, and the
        // refusal names both class and provider.
        EXPECT_EQ(failureOf<Exception>([&] {
                      channel.Call(className + QStringLiteral(".AS_GetRecords"),
                                   {QStringLiteral("OtherProvider"), QString()});
                  }),
                  className + QStringLiteral(" has no provider OtherProvider."));
    }
}

TEST_F(RemoteProviderPathTest, AFailedRemoteSaveReadsErrorSavingWithTheServersReasonAndKeepsTheChanges)
{
    seedBranch(1, 1, QStringLiteral("North"));
    auto remote = CreateClientDM<TDMLocalBranch>(m_remote.get());
    load(*remote);
    DataSet &branches = remote->GetMainQueryDataset();
    branches.edit();
    branches.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
    // Removes half of the loaded row behind the client's back. The BRANCH row is still there, but
    // the save also has to update ITININVDEFAULTS and fails on it.
    run("delete from ITININVDEFAULTS where BRANCH_LINKNO = 1");

    const QString failure = failureOf<Exception>([&] { remote->ApplyUpdates(QStringLiteral("Branch")); });

    // The module keeps the server's own text, and the exception is that text with Error Saving
    // Branch put in front.
    const QString reason = remote->GetExceptionMsg();
    EXPECT_TRUE(reason.endsWith(QStringLiteral("Error Updating Branch"))) << reason.toStdString();
    EXPECT_EQ(failure, QStringLiteral("Error Saving Branch: ") + reason);
    // The edit stays pending after the failure, so the user's input is not lost and can be saved
    // again.
    EXPECT_EQ(branches.changeCount(), 1);
    EXPECT_EQ(branches.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Changed"));
    // The name did not change either, although its own row could have been updated: the save takes
    // effect as a whole or not at all.
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1"), QStringLiteral("North"));
}

TEST_F(RemoteProviderPathTest, AProfileWithItsNestedTravelersLoadsSavesAndCopiesRemotelyAsInProcess)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (501, 'C', 'Acme', %1)")
            .arg(Agency));
    run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (601, 'Doe/Pat', %1)")
            .arg(Agency));
    run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                       "AGENCY_LINKNO) values (501, 601, 'Y', 0, %1)")
            .arg(Agency));
    auto remote = CreateClientDM<ProfileEditor>(m_remote.get());
    auto local = CreateClientDM<ProfileEditor>(m_local.get());

    // LoadRecord returns the key of the record it loaded, here the one asked for.
    EXPECT_EQ(remote->LoadRecord(501), 501);
    EXPECT_EQ(local->LoadRecord(501), 501);
    DataSet &profile = remote->GetMainQueryDataset();
    ASSERT_EQ(profile.recordCount(), 1);
    EXPECT_EQ(rowsOf(profile), rowsOf(local->GetMainQueryDataset()));

    DataSet travelers;
    // Attached to the nested field, this data set shows the travelers of the current profile row,
    // and edits made in it become changes of that profile.
    travelers.setDataSetField(&profile.fieldByName(QStringLiteral("PassengerQuery")));
    ASSERT_EQ(travelers.recordCount(), 1);
    profile.edit();
    profile.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Acme Travel"));
    profile.post();
    travelers.edit();
    travelers.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Doe/Patricia"));
    travelers.post();
    // One call saves both levels, the profile's name and the traveler's name inside it.
    EXPECT_EQ(remote->ApplyUpdates(QStringLiteral("Profile")), 0);
    // Detached before the profile is loaded again, as the nested rows it shows are about to be
    // replaced.
    travelers.setDataSetField(nullptr);

    EXPECT_EQ(text("select NAME from PROFILE where PROFILENO = 501"), QStringLiteral("Acme Travel"));
    EXPECT_EQ(text("select NAME from PASSENGER where PASSENGERNO = 601"), QStringLiteral("Doe/Patricia"));
    remote->LoadRecord(501);
    local->LoadRecord(501);
    EXPECT_EQ(rowsOf(remote->GetMainQueryDataset()), rowsOf(local->GetMainQueryDataset()));

    // The copy goes into a data set of its own, so it can be compared with the loaded record,
    // which stays where it is.
    remote->CopyRecord(501);
    EXPECT_EQ(rowsOf(remote->CopyDataset()), rowsOf(remote->GetMainQueryDataset()));

    // The key and delete operations are those of every provider module, on the channel as in process.
    EXPECT_GT(remote->GetNewRecNo(), 0);
    // An empty answer means that there was nothing to report; the count below confirms that the
    // row is gone.
    EXPECT_EQ(remote->DeleteRecord(501), QString());
    EXPECT_EQ(count("select count(*) from PROFILE where PROFILENO = 501"), 0);
}

TEST_F(RemoteProviderPathTest, TheTravelerSearchTakesTheTravelersOwnCommunicationsAlongOnTheChannel)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (501, 'C', 'Acme', %1)")
            .arg(Agency));
    // Each string is the start of a VALUES list, with key and names; the agency is added behind
    // it.
    for (const char *traveler : {"601, 'DOE/PAT', 'Pat', 'Doe'", "602, 'ROE/SAM', 'Sam', 'Roe'"}) {
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, LASTNAME, AGENCY_LINKNO) "
                           "values (%1, %2)")
                .arg(QLatin1String(traveler))
                .arg(Agency));
    }
    // Both travelers belong to the same profile, so only the communication added below tells them
    // apart.
    for (int passNo : {601, 602})
        run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, "
                           "AGENCY_LINKNO) values (501, %1, 'N', 0, %2)")
                .arg(passNo)
                .arg(Agency));
    run(QStringLiteral("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, "
                       "AGENCY_LINKNO) values (701, 602, 3, 'Y', 'sam@example.com', %1)")
            .arg(Agency));
    const auto search = [](TdmSelectTravelerClient &module) {
        // The list of wanted communications is set before the query is prepared. The address is in
        // other letter case than the stored one and must be found all the same.
        module.SetPassCommunications(QList<QPair<int, QString>>{{3, QStringLiteral("SAM@example.com")}});
        module.PrepareQuery();
        // Tells the query to use the list set above. The flag is a query parameter, so it is set
        // after PrepareQuery and before RunQuery.
        module.ParamByName(QStringLiteral("USECOMMDATASET")).setAsString(QStringLiteral("Y"));
        module.RunQuery();
        QStringList found;
        DataSet &rows = module.GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.fieldByName(QStringLiteral("PASSENGERNO")).asString() + u' '
                         + rows.fieldByName(QStringLiteral("EMAIL")).asString();
        return found;
    };
    auto remote = CreateClientDM<TdmSelectTravelerClient>(m_remote.get());
    auto local = CreateClientDM<TdmSelectTravelerClient>(m_local.get());
    // Traveler 601 has no communication and drops out. The address comes back as it is stored, not
    // as it was typed in the search.
    EXPECT_EQ(search(*remote), QStringList{QStringLiteral("602 sam@example.com")});
    EXPECT_EQ(search(*local), search(*remote));
}

TEST_F(RemoteProviderPathTest, AReadWhoseConnectionDroppedIsRepeatedOnceButASaveIsNotSentAgain)
{
    seedBranch(1, 1, QStringLiteral("North"));
    auto remote = CreateClientDM<TDMLocalBranch>(m_remote.get());
    load(*remote);

    m_server->dropConnections();
    // The first attempt meets the dropped channel, the handler reconnects and the read is sent
    // once more, so the caller sees no error and the counter stands at 1.
    load(*remote);
    EXPECT_EQ(m_reconnects, 1);
    ASSERT_EQ(remote->GetMainQueryDataset().recordCount(), 1);

    DataSet &branches = remote->GetMainQueryDataset();
    branches.edit();
    branches.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
    // Dropped a second time, now with an unsaved edit. A save is not repeated, because the client
    // cannot know whether the server had already carried it out.
    m_server->dropConnections();
    const QString failure = failureOf<Exception>([&] { remote->ApplyUpdates(QStringLiteral("Branch")); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error Saving Branch: "))) << failure.toStdString();
    EXPECT_EQ(m_reconnects, 2) << "the connection is made again for the next call";
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1"), QStringLiteral("North"));
    // The edit is still pending, which is what lets the second save below succeed without typing
    // it in again.
    EXPECT_EQ(branches.changeCount(), 1);

    // Sent by the caller and not by the connection, this save runs on the channel that was
    // reopened after the failure.
    EXPECT_EQ(remote->ApplyUpdates(QStringLiteral("Branch")), 0);
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 1"), QStringLiteral("Changed"));
}

TEST_F(RemoteProviderPathTest, TheBranchModuleReadsAndSavesOverTheJsonPath)
{
    seedBranch(0, 1, QStringLiteral("Main"));
    // A separate manager without a TCP connection, because m_remote would go over the channel.
    TDMAppServerClient manager(nullptr, m_servers);
    manager.ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
    const JsonObject login = CallRESTMethod(
        manager, QStringLiteral("login"), {},
        LoginRequestBody(QStringLiteral("ADMIN01"), ChannelPassword, {}, 2000, QStringLiteral("Kestrovane"), {}, {}));
    ASSERT_NE(login.value(u"SessionID"), nullptr);
    // Must be set before the module is created and used, so that its requests belong to the
    // session just logged in.
    manager.SetSessionID(login.value(u"SessionID")->toString());
    auto module = CreateClientDM<TDMLocalBranch>(&manager);
    auto local = CreateClientDM<TDMLocalBranch>(m_local.get());
    // A null provider connection is also what an in-process module has. On this path the module
    // exchanges JSON requests and needs no provider channel.
    EXPECT_EQ(module->ProviderConnection(), nullptr);

    load(*module);
    DataSet &branches = module->GetMainQueryDataset();
    ASSERT_EQ(branches.recordCount(), 1);
    EXPECT_EQ(branches.changeCount(), 0);
    EXPECT_EQ(branches.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Main"));
    EXPECT_EQ(branches.fieldByName(QStringLiteral("INVSERVICEFEELABEL")).asString(), QStringLiteral("Fee of Main"));

    branches.edit();
    branches.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Main Street"));
    // The edit is not posted first; ApplyUpdates takes the open row along and returns 0 when no
    // row failed.
    EXPECT_EQ(module->ApplyUpdates(QStringLiteral("Branch")), 0);
    EXPECT_EQ(branches.changeCount(), 0);
    EXPECT_EQ(text("select NAME from BRANCH where BRANCHNO = 0"), QStringLiteral("Main Street"));

    load(*module);
    load(*local);
    EXPECT_EQ(module->GetMainQueryDataset().fieldByName(QStringLiteral("Name")).asString(),
              local->GetMainQueryDataset().fieldByName(QStringLiteral("Name")).asString());
}

TEST_F(RemoteProviderPathTest, ASaveMeetingAnotherUsersChangeOfTheRowReachesTheCallerAsALockConflict)
{
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                       "values (502, 'C', 'Acme', %1)")
            .arg(Agency));
    auto remote = CreateClientDM<ProfileEditor>(m_remote.get());
    // Loaded before the other transaction changes the row, so the client works from the old name.
    ASSERT_EQ(remote->LoadRecord(502), 502);
    DataSet &profile = remote->GetMainQueryDataset();
    profile.edit();
    profile.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Mine"));
    profile.post();

    FbTransaction other(database());
    setAgency(other, Agency);
    // Left uncommitted, this update keeps the row locked, so the server's save has to wait for it
    // or fail on it.
    execute(other, "update PROFILE set NAME = 'Theirs' where PROFILENO = 502");
    // Signals that the save has returned. Without it the thread would poll for ever if the save
    // ended before it was seen waiting.
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread committer([&] {
        // Commit once the server's save waits for the row.
        while (finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // A new transaction for each look, since Firebird's monitoring tables keep showing the
            // same snapshot within one transaction.
            FbTransaction look(database(), {.readOnly = true});
            // Looks for a running statement on PROFILE from a connection other than the watching
            // one, which keeps the query from finding itself.
            FbStatement running(database(), look,
                                "select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                "and MON$STATE = 1 and MON$SQL_TEXT containing 'PROFILE'");
            running.execute(look);
            if (running.next() && running.value(0).toLongLong() > 0)
                break;
        }
        // Reached on both ways out of the loop, so the row is released whether the save was seen
        // waiting or had already ended.
        other.commit();
    });
    bool conflict = false;
    try {
        // The exception type has to survive the way from the server to the client: only a lock
        // conflict sets the flag. Other exceptions are swallowed here so that the thread is still
        // joined and the test then fails on the flag.
        remote->ApplyProviderUpdates();
    } catch (const DatabaseLockConflictError &) {
        conflict = true;
    } catch (const std::exception &) {
    }
    // The signal comes before the join, or the join could wait for a thread that is still polling.
    // A thread destroyed without being joined would end the process.
    done.set_value();
    committer.join();
    EXPECT_TRUE(conflict);
    EXPECT_EQ(profile.changeCount(), 1);
    // The other user's name was committed and stands, while this client's own change is still
    // pending in its data set.
    EXPECT_EQ(text("select NAME from PROFILE where PROFILENO = 502"), QStringLiteral("Theirs"));
}

TEST_F(RemoteProviderPathTest, TheGroupMemberCountAnswersOverTheApplicationServerAsInProcess)
{
    // SetUp does not empty the group tables, so it is done here, with the items before the groups.
    run(QStringLiteral("delete from GROUPSECURITYITEM"));
    run(QStringLiteral("delete from GROUPSECURITY"));
    run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (5, 'Desk', %1)")
            .arg(Agency));
    // Added to the seeded users 201 and 202, so that three users can share the group and the count
    // is 3.
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, AGENCY_LINKNO) values "
                       "(203, 'AGENT03', 1, %1)")
            .arg(Agency));
    run(QStringLiteral("update USERPROFILE set KSPGROUPSECURITY_LINKNO=5 where USERPROFILENO in (201, 202, 203)"));
    // The count is what keeps a group in use from being deleted: remotely it is the same as in process.
    auto remote = CreateClientDM<TdmGroupAccountClient>(m_remote.get());
    auto local = CreateClientDM<TdmGroupAccountClient>(m_local.get());
    EXPECT_EQ(remote->GetGroupSecNoCount(5), 3);
    EXPECT_EQ(local->GetGroupSecNoCount(5), 3);
    // A group without members answers 0 and raises nothing.
    EXPECT_EQ(remote->GetGroupSecNoCount(6), 0);
}

TEST_F(RemoteProviderPathTest, ThePnrInvoiceWithItsNestedAgentsReadsRemotelyAsInProcess)
{
    // These tables are used by this test alone and are not emptied in SetUp.
    for (const char *table : {"AGENTBKG", "PAYDTL", "BOOKING", "INVOICE", "RESCARDRESERVATION", "TRAVELTYPE"})
        run(QStringLiteral("delete from ") + QLatin1String(table));
    // Puts the agency in for %1 where a row has it. Rows that end in a fixed 9 pass unchanged and
    // so belong to the other agency.
    const auto agencyIn = [](const char *row) {
        return QString::fromLatin1(row).replace(QStringLiteral("%1"), QString::number(Agency));
    };
    // Agency 0's invoice 900 with two bookings, and agency 9's rows under neighbouring keys.
    for (const char *row : {"102, 'V', 'Sky', null, null, %1", "103, 'A', 'Agent Ivy', 'Ivy', 'Stone', %1",
                            "104, 'A', 'Agent Oz', 'Oz', 'Reed', %1", "105, 'A', 'Other', 'Al', 'Else', 9"})
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, "
                           "AGENCY_LINKNO) values (")
                + agencyIn(row) + u')');
    run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (1, 'Air', %1)")
            .arg(Agency));
    run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, AGENCY_LINKNO) "
                       "values (601, 500, %1)")
            .arg(Agency));
    for (const char *row : {"900, 700, %1", "920, 701, 9"})
        run(QStringLiteral("insert into INVOICE (INVOICENO, INVOICENUMBER, AGENCY_LINKNO, INVOICETYPE_LINKCODE, "
                           "ISSUEDATE, BRANCH_LINKNO, CLIENT_LINKNO) values (")
                + agencyIn(row) + QStringLiteral(", 'S', '2026-02-01', 0, 102)"));
    // Bookings 911 and 912 belong to invoice 900, and booking 931 to invoice 920 of agency 9.
    for (const char *row : {"911, 900, %1", "912, 900, %1", "931, 920, 9"})
        run(QStringLiteral("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, AGENCY_LINKNO, RESERVATION_LINKNO, "
                           "VENDOR_LINKNO, TRAVELTYPE_LINKNO, TOTALFARE) values (")
                + agencyIn(row) + QStringLiteral(", 601, 102, 1, 1000)"));
    // Row 44 points to agency 0's invoice and booking but belongs to agency 9, so it would show up
    // under booking 912 if the nested query did not keep to the agency.
    for (const char *row : {"41, 104, 'O', 900, 911, 0, %1", "42, 103, 'I', 900, 911, 1000, %1",
                            "43, 103, 'I', 900, 912, 500, %1", "44, 105, 'I', 900, 912, 700, 9"})
        run(QStringLiteral("insert into AGENTBKG (AGENTBKGNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, INVOICE_LINKNO, "
                           "BOOKING_LINKNO, RATE, AGENCY_LINKNO) values (")
                + agencyIn(row) + u')');

    auto remote = CreateClientDM<TdmSelectInvoiceClient>(m_remote.get());
    auto local = CreateClientDM<TdmSelectInvoiceClient>(m_local.get());
    // Turns each booking into one line, its number followed by its agents. Agent row 41 with
    // status O, last name Reed and rate 0 becomes 41OReed0.
    auto agentsOf = [](TdmSelectInvoiceClient &module) {
        DataSet &rows = module.GetMainQueryDataset();
        QStringList shown;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList line{rows.fieldByName(QStringLiteral("BOOKINGNO")).asString() + u':'};
            // Fetched for each booking, as the nested agents are those of the row the main data
            // set stands on.
            DataSet &agents = module.dsPNRBookAgent();
            for (agents.first(); !agents.eof(); agents.next())
                line << agents.fieldByName(QStringLiteral("AGENTBKGNO")).asString()
                            + agents.fieldByName(QStringLiteral("AGENTSTATUS_LINKCODE")).asString()
                            + agents.fieldByName(QStringLiteral("LASTNAME")).asString()
                            + agents.fieldByName(QStringLiteral("RATE")).asString();
            shown << line.join(u' ');
        }
        return shown;
    };
    remote->GetPNRInvoice(900);
    local->GetPNRInvoice(900);
    // The agents are expected in this order too, so row 41 with status O comes before row 42 with
    // status I.
    const QStringList expected{"911: 41OReed0 42IStone1000", "912: 43IStone500"};
    EXPECT_EQ(agentsOf(*remote), expected);
    EXPECT_EQ(agentsOf(*local), expected);
    EXPECT_EQ(rowsOf(remote->GetMainQueryDataset()), rowsOf(local->GetMainQueryDataset()));
    // Invoice 920 exists, but under agency 9, so asking for it by its key gives an empty data set
    // and no error.
    remote->GetPNRInvoice(920);
    EXPECT_TRUE(remote->GetMainQueryDataset().isEmpty());
}
