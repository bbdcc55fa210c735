/*
 * Checks which logins an agency's administrator may change, against a server and a database
 * holding the logins of two agencies. SetUp seeds the logins, starts the server for agency one and
 * logs in A1ADMIN, whose connection the tests then use. The first test saves through the client
 * module, as the login editor does, and reads the result back by SQL. The second sends prepared
 * deltas straight to the server method and compares snapshots of the stored rows, so that a
 * refusal must also leave the data as it was.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/server/tdmserveruserprofile.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

namespace agencylogins {

const qint64 AgencyOne = 1;
const qint64 AgencyTwo = 2;
const QString NewPassword = QStringLiteral("Kestro#2468");
const QString OnlySysdba = QStringLiteral("Only SYSDBA can change security settings.");
const QString OtherUsers = QStringLiteral("No permission to update other users");

struct SeededLogin
{
    qint64 key;
    const char *name;
    // In these tests 0 stands for a Manager, 1 for an agent and 2 for the database administrator's
    // level.
    int authorization;
    qint64 agency;
};

// Agency one's administrator (a Manager), an agent and its SYSDBA; agency two's agent.
const SeededLogin SeededLogins[] = {
    {1100, "SYSDBA", 2, AgencyOne},
    {1101, "A1ADMIN", 0, AgencyOne},
    {1102, "A1AGENT", 1, AgencyOne},
    {2102, "A2AGENT", 1, AgencyTwo},
};

/*
 * The logins of agency one kept by its administrator through the login
 * editor's client module on the remote-procedure channel of a real
 * application server on 127.0.0.1; agency two's logins share the database.
 */
class AgencyLoginAdministrationTest : public AppServerSessionTest
{
protected:
    // The order matters: the logins have to be stored before the server is asked to let A1ADMIN
    // in, and the connection can only be made once the server is running.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // USERPROFILE is emptied last, because the rows of USERSECURITYITEM point to its logins
        // through USERPROFILE_LINKNO.
        for (const char *table : {"USERSECURITYITEM", "USERSECURITYAGENTS", "USERPROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        for (const qint64 agency : {AgencyOne, AgencyTwo}) {
            // Each agency has its own key, so a login is inserted with the key of the agency it
            // belongs to. Every login also gets one rights row, 5000 with the value 1.
            const CipherKey key = agencyKey(agency);
            for (const SeededLogin &login : SeededLogins) {
                if (login.agency != agency)
                    continue;
                run(userInsert(login.key, QLatin1String(login.name), login.authorization, agency, key));
                run(itemInsert(login.key, 5000, 1, agency));
            }
        }
        AppServerSettings settings;
        // The tests provoke refused logins on purpose, and with both delays at zero these cost no
        // waiting time.
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        startServer(AgencyOne, settings);
        m_admin = connected(QStringLiteral("A1ADMIN"));
    }

    void TearDown() override
    {
        // The client was made last in SetUp and goes first here, before the base class takes down
        // what it is connected to.
        m_admin.reset();
        AppServerSessionTest::TearDown();
    }

    static QString itemInsert(qint64 user, int item, int value, qint64 agency)
    {
        return QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                              "AGENCY_LINKNO) values (%1, %2, 0, %3, %4)")
            .arg(user)
            .arg(item)
            .arg(value)
            .arg(agency);
    }

    /// A connection manager on the channel, logged in as `user` (raises when the login is refused).
    std::unique_ptr<TDMAppServerClient> connected(const QString &user, const QString &password = ChannelPassword)
    {
        auto manager = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        manager->Connect(serverAddress());
        // Login answers 0 when the user is let in and otherwise a code with its text in message,
        // which becomes the Exception that loginRefusal looks for. The session id is set on the
        // manager only after success, so a returned manager is ready for calls.
        TVelorAppServerMethodsClient methods(manager->SQLConnection());
        QString sessionId;
        QString message;
        const int result = methods.Login({}, {}, {}, {}, {}, {}, user, password, 2000, QStringLiteral("Kestrovane"), 1,
                                         0, 0, sessionId, message, {}, {}, {});
        if (result != 0)
            throw Exception(message);
        manager->SetSessionID(sessionId);
        return manager;
    }

    /// The message of a refused login of `user`, empty when it is let in.
    QString loginRefusal(const QString &user, const QString &password)
    {
        // The manager returned by connected is dropped at once, so a successful try leaves no
        // connection behind. failureOf answers "(no failure)" when nothing is raised, and that
        // text is turned into an empty string.
        return failureOf<Exception>([&] { connected(user, password); })
            .replace(QStringLiteral("(no failure)"), QString());
    }

    /// The logins and rights rows of both agencies, one line each.
    static QString loginRows()
    {
        // A snapshot to compare before and after a save. The password hash is part of it, so a
        // changed password shows up too. In SQL, joining a NULL makes the whole text NULL and
        // list() skips it, so coalesce keeps logins with empty columns in the result. The inner
        // selects fix the order, which makes two snapshots of the same rows equal.
        return value(QStringLiteral("select list(USERPROFILENO || ':' || LOGINNAME || ':' || AUTHORIZATION || ':' || "
                                    "coalesce(KSPENABLED, '-') || ':' || coalesce(USERPROFEMAIL, '-') || ':' || "
                                    "coalesce(CURRENTPASSWORDHASH, '-') || ':' || AGENCY_LINKNO, ',') from "
                                    "(select * from USERPROFILE order by USERPROFILENO)"))
                   .toString()
            + QStringLiteral(" / ")
            + value(QStringLiteral("select list(USERPROFILE_LINKNO || ':' || FIELDNO1 || '=' || FIELDINTVALUE, ',') "
                                   "from (select * from USERSECURITYITEM order by 1, 2)"))
                  .toString();
    }

    /**
     * The delta text a client sends for the login `userProfileNo` of `agency` as that agency's session reads it:
     * `column` set to `value`, the row removed without a column.
     */
    static QString editOf(qint64 agency, qint64 userProfileNo, const char *column, const QVariant &value)
    {
        // The row is read in a session of its own at level 2, not through the administrator's
        // connection. That way a delta can be built for a login the administrator could not read,
        // such as one of agency two, and the refusal has to come from the save.
        auto session = ServerModuleFixture::makeSession(agency, QStringLiteral("/edit"));
        session->GrabDatabaseConnection(QStringLiteral("Edit"));
        session->SetUserAuthorization(2);
        TdmServerUserProfile module;
        module.SetAutoConnectDatabase(false);
        module.SetDatabaseDM(session.get());
        Params &params = module.GetParams();
        params.paramByName(QStringLiteral("userProfileNo")).setValue(userProfileNo);
        params.paramByName(QStringLiteral("noPermissions")).setValue(true);
        DataSet copy;
        CopyToClientDataset(module.GetData(&params), copy);
        // The module lets go of the session before the database connection is given back; from
        // here on only the copy in memory is used.
        module.SetDatabaseDM(nullptr);
        session->ReleaseDatabaseConnection(true);
        // Logging starts after the row has been copied in, so the delta holds the one edit below
        // and not the loading of the row.
        copy.setLogChanges(true);
        copy.first();
        if (!column) {
            copy.deleteRow();
        } else {
            copy.edit();
            copy.fieldByName(QLatin1String(column)).setValue(value);
            copy.post();
        }
        JsonObject holder;
        holder.append(*TDatasetJSONConverter::DeltaDatasetToJSON(copy, {}));
        return JSONToString(holder);
    }

    /// What the administrator's save of `delta` answers: the server's refusal, or empty.
    QString saved(const QString &delta)
    {
        return failureOf<Exception>([&] {
                   // Calls the server method directly instead of using the client module, so a
                   // refusal seen here is the server's own and not a check made in the client.
                   m_admin->SQLConnection()->Call(QStringLiteral("TdmServerUserProfile.ApplyUpdatesJSON"), {delta});
               })
            .replace(QStringLiteral("(no failure)"), QString());
    }

    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_admin;
};

// Follows one login through its life: created with two rights, used to log in, then disabled and
// refused. In between an existing agent is given another level, an address and a further right.
// Each step is saved with ApplyUpdates and then checked in the database or by a login attempt, not
// in the client's own datasets.
TEST_F(AgencyLoginAdministrationTest, TheAgencyAdministratorCreatesChangesAndDisablesTheAgencysLogins)
{
    auto users = CreateClientDM<TDMLocalUserProfile>(m_admin.get());

    // A new agent with a right on individual profiles, as the login editor saves it.
    users->LoadUserProfile(false, -1);
    DataSet &row = users->MainCDS();
    // The new row has a key before it is saved. The rights rows below use it to refer to their
    // login, and the queries after the save look for them under the key that was stored.
    const qint64 temporaryKey = row.fieldByName(QStringLiteral("USERPROFILENO")).asLargeInt();
    row.fieldByName(QStringLiteral("LOGINNAME")).setAsString(QStringLiteral("newagent"));
    row.fieldByName(QStringLiteral("LOGINPASSWORD")).setAsString(NewPassword);
    row.fieldByName(QStringLiteral("AUTHORIZATION")).setAsInteger(1);
    row.fieldByName(QStringLiteral("KSPENABLED")).setAsString(QStringLiteral("X"));
    row.post();
    DataSet &items = users->cdsUserItems();
    // Two rights as number and value: 2 with 7, and 5000 with 1. The query further down expects
    // them back as "2=7,5000=1".
    for (const auto &[item, value] : {std::pair{2, 7}, {5000, 1}}) {
        items.append();
        items.fieldByName(QStringLiteral("USERPROFILE_LINKNO")).setAsLargeInt(temporaryKey);
        items.fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(item);
        items.fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(0);
        items.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(value);
        items.post();
    }
    users->ApplyUpdates(QStringLiteral("fmUserSettings"));
    // The name was entered as "newagent" and is looked up in capitals, so this also shows that it
    // is stored that way. A missing row gives 0, and the assertion below then ends the test before
    // the later checks run on a wrong key.
    const qint64 created =
        value(QStringLiteral("select USERPROFILENO from USERPROFILE where LOGINNAME = 'NEWAGENT'")).toLongLong();
    ASSERT_GT(created, 0);
    // The expected "1:1" is agency one and level 1. The test sets only the level; the agency is
    // filled in on the way to the database.
    EXPECT_EQ(value(QStringLiteral("select AGENCY_LINKNO || ':' || AUTHORIZATION from USERPROFILE where "
                                   "USERPROFILENO = %1")
                        .arg(created))
                  .toString(),
              QStringLiteral("1:1"));
    EXPECT_EQ(value(QStringLiteral("select list(FIELDNO1 || '=' || FIELDINTVALUE) from (select * from "
                                   "USERSECURITYITEM where USERPROFILE_LINKNO = %1 order by FIELDNO1)")
                        .arg(created))
                  .toString(),
              QStringLiteral("2=7,5000=1"));
    EXPECT_EQ(loginRefusal(QStringLiteral("NEWAGENT"), NewPassword), QString()) << "the new agent logs in";

    // The agent becomes a Manager with another e-mail address and a right on res cards.
    users->LoadUserProfile(false, 1102);
    DataSet &agent = users->MainCDS();
    // An existing row has to be put into edit mode first, unlike the new one above, which took its
    // values right after loading.
    agent.edit();
    agent.fieldByName(QStringLiteral("AUTHORIZATION")).setAsInteger(0);
    agent.fieldByName(QStringLiteral("USERPROFEMAIL")).setAsString(QStringLiteral("agent@one.example"));
    agent.post();
    // The right is added next to the one the login was seeded with, and both the changed login and
    // the new right go out in the single ApplyUpdates below.
    DataSet &agentItems = users->cdsUserItems();
    agentItems.append();
    agentItems.fieldByName(QStringLiteral("USERPROFILE_LINKNO")).setAsLargeInt(1102);
    agentItems.fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(12);
    agentItems.fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(0);
    agentItems.fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(7);
    agentItems.post();
    users->ApplyUpdates(QStringLiteral("fmUserSettings"));
    EXPECT_EQ(value(QStringLiteral("select AUTHORIZATION || ':' || USERPROFEMAIL from USERPROFILE where "
                                   "USERPROFILENO = 1102"))
                  .toString(),
              QStringLiteral("0:agent@one.example"));
    EXPECT_EQ(value(QStringLiteral("select FIELDINTVALUE from USERSECURITYITEM where USERPROFILE_LINKNO = 1102 and "
                                   "FIELDNO1 = 12"))
                  .toInt(),
              7);

    // Disabled, the login is turned away.
    users->LoadUserProfile(false, created);
    // KSPENABLED goes from X to N and nothing else changes. The name and password that were
    // accepted earlier are now refused, so the flag alone makes the difference.
    users->MainCDS().edit();
    users->MainCDS().fieldByName(QStringLiteral("KSPENABLED")).setAsString(QStringLiteral("N"));
    users->MainCDS().post();
    users->ApplyUpdates(QStringLiteral("fmUserSettings"));
    EXPECT_EQ(loginRefusal(QStringLiteral("NEWAGENT"), NewPassword), QStringLiteral("KSW Disabled for this user"));
    // Agency two's logins stay as they were.
    EXPECT_TRUE(loginRows().contains(QStringLiteral("2102:A2AGENT:1:")));
}

// Sends one forbidden edit after another as the agency's administrator, and expects both the right
// message and unchanged rows. After that come the password rules, and finally the case of an
// administrator who loses that level while still connected.
TEST_F(AgencyLoginAdministrationTest, TheAgencyAdministratorNeverChangesSysdbaAnotherAgencysLoginOrMakesAnAdministrator)
{
    struct Case
    {
        const char *name;
        QString delta;
        QString refusal;
    };
    // A delta with one inserted login, where %1 is the name and %2 the level. It is written by
    // hand because there is no stored row that editOf could read; the negative key stands in for
    // one not yet given.
    const QString newLogin = QStringLiteral(
        R"({"deltaDataset":{"":[{"insert":{"userProfileNo":-5,"loginName":"%1","loginPassword":"Kestro#2468",)"
        R"("authorization":%2}}]}})");
    // The login itself is marked "none", meaning unchanged, and carries an inserted right. The
    // edit touches SYSDBA only through the detail row, so this shows that the server checks those
    // as well.
    const QString sysdbaRight = QStringLiteral(
        R"({"deltaDataset":{"":[{"none":{"userProfileNo":1100,"userSecurityItem":[{"insert":)"
        R"({"userProfile_LinkNo":1100,"fieldNo1":2,"fieldNo2":0,"fieldIntValue":7}}]}}]}})");
    // The last case is built as agency two's session reads the login but is sent by agency one's
    // administrator. Its refusal names the key 2102 and is an update error, not one of the
    // permission messages.
    const Case cases[] = {
        {"SYSDBA's password", editOf(AgencyOne, 1100, "loginPassword", NewPassword), OtherUsers},
        {"SYSDBA's e-mail address", editOf(AgencyOne, 1100, "userProfEmail", QStringLiteral("x@one.example")),
         OtherUsers},
        {"SYSDBA's rights", sysdbaRight, OtherUsers},
        {"SYSDBA removed", editOf(AgencyOne, 1100, nullptr, {}), QStringLiteral("The SYSDBA login cannot be deleted.")},
        {"a login named as the database administrator", newLogin.arg(QStringLiteral("ADMIN")).arg(1), OnlySysdba},
        {"a login at the database administrator's level", newLogin.arg(QStringLiteral("BOSS")).arg(2), OnlySysdba},
        {"an agent raised to the database administrator's level", editOf(AgencyOne, 1102, "authorization", 2),
         OnlySysdba},
        {"agency two's login disabled", editOf(AgencyTwo, 2102, "KSPEnabled", QStringLiteral("N")),
         QStringLiteral("Error Updating UserProfile (userProfileNo=2102)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = loginRows();
        // The comparison looks only at the start, since a message may carry more text after it.
        // The call to saved behind << runs only when the check fails, and then sends the same
        // delta a second time to show its answer.
        EXPECT_TRUE(saved(c.delta).startsWith(c.refusal)) << saved(c.delta).toStdString();
        EXPECT_EQ(loginRows(), before);
    }

    // Passwords: the agency's logins', never SYSDBA's.
    auto users = CreateClientDM<TDMLocalUserProfile>(m_admin.get());
    const QString beforeReset = loginRows();
    EXPECT_EQ(failureOf<Exception>([&] { users->ResetPassword(NewPassword, QStringLiteral("SYSDBA")); }),
              QStringLiteral("Insufficient permission to change user password"));
    EXPECT_EQ(loginRows(), beforeReset);
    // The counterpart to the refusal above: the same call for an agent of the agency goes through,
    // and the snapshot differs because it contains the password hash.
    users->ResetPassword(NewPassword, QStringLiteral("A1AGENT"));
    EXPECT_NE(loginRows(), beforeReset);

    // A login no longer stored as an administrator keeps no logins, whatever its session was given.
    run(QStringLiteral("update USERPROFILE set AUTHORIZATION = 1 where USERPROFILENO = 1101"));
    // Taken again because the password reset and the update above have both changed the rows since
    // the last snapshot.
    const QString before = loginRows();
    // Creating a level 1 login and disabling an agent are edits that the first test saved
    // successfully. They fail now although A1ADMIN never logged out, so the server goes by the
    // level stored in the database at the time of the save.
    EXPECT_EQ(saved(newLogin.arg(QStringLiteral("LATECOMER")).arg(1)), OnlySysdba);
    EXPECT_EQ(saved(editOf(AgencyOne, 1102, "KSPEnabled", QStringLiteral("N"))), OnlySysdba);
    EXPECT_EQ(loginRows(), before);
}

} // namespace agencylogins
