/*
 * Puts the same questions about a few seeded profiles to the server over TCP, over HTTP with JSON
 * and to the server module in this process, and compares the answers. SetUp writes the rows first,
 * then starts the server and opens a session of its own for the in-process module, so both sides
 * read the same database. Each test logs in on its own connection before asking. Expected values
 * are either what the in-process module says or the seeded numbers themselves, and the second kind
 * also catches a wrong answer that both sides share.
 */
#include "appserver/appserver.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "features/profiles/client/tdmlocalprofile.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/security/server/tvelorappservermethods.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <array>
#include <memory>

namespace {

const qint64 Agency = 0;

} // namespace

/*
 * The profile module's own methods on the application server in this process,
 * reached by the old profile client module through its proxy and its JSON path.
 */
class RemoteMethodsProfileTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // The rows below use fixed keys such as 10, 20 and 5, so what an earlier test left in
        // these tables has to go first.
        for (const char *table : {"USERSECURITYITEM", "USERPROFILE", "CLIENTAGENT", "ADDRINSTANCE", "CC", "MARKETING", "PROFILE", "ADDRESS"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // The loop above emptied USERPROFILE, so the users are put back before the rights rows
        // that point to user 201.
        seedUsers(Agency);
        // AGENT01 reads, writes and deletes the corporate and agent profiles the questions are about.
        for (const int item : {3, 7})
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (201, %1, 0, 7, %2)")
                    .arg(item)
                    .arg(Agency));

        // The figures differ from one another, so a swapped output argument shows: RATE1 is 1250
        // against OUTSIDERATE 300, and GL_LINKNO is 44 against GL2_LINKNO 45.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, OUTSIDERATE, GL_LINKNO, "
            "GL2_LINKNO, GL2RATE, UNAPPLIEDBALANCE, CREDITLIMIT, AGENCY_LINKNO) values (10, 'C', 'Acme', 'ACME1', 1250, "
            "300, 44, 45, 2500, 7700, 900000, 0)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, INTERFACEID, RATE1, AGENCY_LINKNO) "
            "values (20, 'A', 'Agent Smith', 'AG1', 800, 0)");
        // This link between client 10 and agent 20 is what makes ProfileHasClientAgents(10) true.
        run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, RATE, AGENCY_LINKNO) values (1, 10, 20, 0, 0)");
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) "
            "values (5, 10, 'ON', 'Canada', 0)");
        // Ties address 5 to profile 10; its STATE, ON, is the province the JSON test expects.
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) "
            "values (10, 1, 5, 0)");

        startServer(Agency);

        m_session = makeSession(Agency);
        // The in-process session gets its rights here directly, while calls through the server
        // depend on the rights rows of the logged-in user.
        grantEveryRecordRight(*m_session);
        m_local.SetDatabaseDM(m_session.get());
    }

    void TearDown() override
    {
        // The module was handed a plain pointer to the session, so it is detached before the
        // session is destroyed.
        m_local.SetDatabaseDM(nullptr);
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    /// A manager on the server's TCP channel, logged in as AGENT01.
    void connectChannel(TDMAppServerClient &manager)
    {
        manager.Connect(serverAddress());
        logIn(manager);
    }

    Session m_session;
    TdmServerProfile m_local;
};

TEST_F(RemoteMethodsProfileTest, TheProxyAnswersWhatTheServerModuleAnswersInProcess)
{
    RemoteServerList servers;
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), servers);
    connectChannel(manager);
    auto module = CreateClientDM<TDMLocalProfile>(&manager);
    // Shows that the module really has a proxy; without one the comparisons below would say
    // nothing about the channel.
    ASSERT_NE(module->RemoteAppServer(), nullptr);

    EXPECT_EQ(module->GetUnappliedBalance(10), m_local.GetUnappliedBalance(10));
    EXPECT_EQ(module->CheckInterfaceID(QStringLiteral("ACME1"), QStringLiteral("I"), 11),
              m_local.CheckInterfaceID(QStringLiteral("ACME1"), QStringLiteral("I"), 11));
    EXPECT_EQ(module->FindProfileByID(QStringLiteral("AG1"), QStringLiteral("A"), false), 20);
    EXPECT_TRUE(module->ProfileHasClientAgents(10));
    EXPECT_EQ(module->GetCCNumbers(10, 0), m_local.GetCCNumbers(10, 0));

    QString remoteName;
    QString localName;
    EXPECT_EQ(module->GetProfileProvince(10, remoteName), m_local.GetProfileProvince(10, localName));
    // Checked against the seeded name as well, because two names left empty would also equal each
    // other.
    EXPECT_EQ(remoteName, "Acme");

    int rate1 = 0;
    int rate2 = 0;
    QString interfaceId;
    module->GetRateInfo(10, rate1, rate2, interfaceId, 3);
    EXPECT_EQ(rate1, 1250);
    EXPECT_EQ(rate2, 300);
    EXPECT_EQ(interfaceId, "ACME1");

    qint64 gl1 = 0;
    qint64 gl2 = 0;
    int gl2Rate = 0;
    qint64 branch = 0;
    module->GetGLNumbers(10, gl1, gl2, gl2Rate, branch);
    qint64 localGl1 = 0;
    qint64 localGl2 = 0;
    int localRate = 0;
    qint64 localBranch = 0;
    m_local.GetGLNumbers(10, localGl1, localGl2, localRate, localBranch);
    // The int rates widen to qint64, so four outputs are compared at once and a failure prints
    // them together.
    EXPECT_EQ((std::array<qint64, 4>{gl1, gl2, gl2Rate, branch}),
              (std::array<qint64, 4>{localGl1, localGl2, localRate, localBranch}));
    EXPECT_EQ(gl2, 45);

    // The remote outputs start at -5 and the local ones at 0, so an output that the proxy never
    // writes cannot match by accident.
    int rate = -5;
    qint64 amount = -5;
    int inside = -5;
    int outside = -5;
    int ttInside = -5;
    int ttOutside = -5;
    qint64 ttInsideAmt = -5;
    qint64 ttOutsideAmt = -5;
    QString agentId;
    module->GetAgentRateInfo(20, QStringLiteral("I"), 1, rate, amount, inside, outside, ttInside, ttOutside,
                             ttInsideAmt, ttOutsideAmt, agentId);
    int localRateOut = 0;
    qint64 localAmount = 0;
    int li = 0;
    int lo = 0;
    int lti = 0;
    int lto = 0;
    qint64 ltia = 0;
    qint64 ltoa = 0;
    QString localId;
    m_local.GetAgentRateInfo(20, QStringLiteral("I"), 1, localRateOut, localAmount, li, lo, lti, lto, ltia, ltoa,
                             localId);
    EXPECT_EQ((std::array<qint64, 8>{rate, amount, inside, outside, ttInside, ttOutside, ttInsideAmt, ttOutsideAmt}),
              (std::array<qint64, 8>{localRateOut, localAmount, li, lo, lti, lto, ltia, ltoa}));
    EXPECT_EQ(agentId, localId);
    EXPECT_EQ(agentId, "AG1");
}

TEST_F(RemoteMethodsProfileTest, TheMethodsNoClientModuleCallsAnswerOnTheChannelToo)
{
    TcpAppServerConnection channel;
    channel.Open(channelParams(m_server->port()));
    // Login is called by name here, since no manager does it; a first element of 0 in the answer
    // means the login was accepted.
    ASSERT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")))
                  .at(0)
                  .toInt(),
              0);
    struct Case
    {
        const char *method;
        QJsonArray args;
        QJsonArray answer;
    };
    // The open balance is asked of the in-process module, while the other answers are fixed. The
    // last case spells a method in lower case and still expects 7700, so names are matched
    // whatever their case.
    const Case cases[] = {
        {"TdmServerProfile.GetProfileCreditLimit", {10}, {900000}},
        {"TdmServerProfile.GetProfileOpenBalance", {10}, {m_local.GetProfileOpenBalance(10)}},
        {"TdmServerProfile.IsPassengerLinkedToRescardPassengers", {100}, {false}},
        {"TdmServerProfile.ProfileHasSingleLinkSPTravelers", {10}, {false}},
        {"tdmserverprofile.getunappliedbalance", {10}, {7700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(channel.Call(QLatin1String(c.method), c.args), c.answer);
    }
    // Keys are 64-bit on the channel as in the database.
    EXPECT_EQ(channel.Call(QStringLiteral("TdmServerProfile.GetProfileCreditLimit"), {qint64(1) << 40}), QJsonArray{0});
    // The five arguments are the profile key and the four outputs. Sending the key alone is
    // refused with a message giving both counts.
    EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QStringLiteral("TdmServerProfile.GetGLNumbers"), {10}); }),
              "TdmServerProfile.GetGLNumbers takes 5 arguments, not 1.");
}

TEST_F(RemoteMethodsProfileTest, TheJsonPathAnswersTheSameAndAddsGroups)
{
    RemoteServerList servers;
    // With a null connection the manager has no TCP channel, so what follows can only travel over
    // HTTP.
    TDMAppServerClient manager(nullptr, servers);
    manager.ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
    const JsonObject login = CallRESTMethod(manager, QStringLiteral("login"), {},
                                            LoginRequestBody(QStringLiteral("AGENT01"), ChannelPassword, {}, 2000,
                                                             QStringLiteral("Kestrovane"), {}, {}));
    ASSERT_NE(login.value(u"SessionID"), nullptr);
    // The session ID from the login answer has to be set before the module asks anything, as it
    // ties later requests to that login.
    manager.SetSessionID(login.value(u"SessionID")->toString());
    auto module = CreateClientDM<TDMLocalProfile>(&manager);
    ASSERT_FALSE(module->RemoteWebAppServer().isEmpty());

    EXPECT_EQ(module->GetUnappliedBalance(10), 7700);
    // Profile 10 holds ACME1 itself, and for its own key the check answers false.
    EXPECT_FALSE(module->CheckInterfaceID(QStringLiteral("ACME1"), QStringLiteral("C"), 10));
    EXPECT_EQ(module->FindProfileByID(QStringLiteral("ACME1"), QStringLiteral("C"), false), 10);
    QString name;
    EXPECT_EQ(module->GetProfileProvince(10, name), "ON");
    EXPECT_EQ(name, "Acme");
    qint64 gl1 = 0;
    qint64 gl2 = 0;
    int gl2Rate = 0;
    qint64 branch = 0;
    module->GetGLNumbers(10, gl1, gl2, gl2Rate, branch);
    // 44, 45 and 2500 are the seeded values of profile 10; its insert names no branch, and the
    // expected branch is -1.
    EXPECT_EQ((std::array<qint64, 4>{gl1, gl2, gl2Rate, branch}), (std::array<qint64, 4>{44, 45, 2500, -1}));
    int rate = 0;
    qint64 amount = 0;
    int inside = 0;
    int outside = 0;
    int ttInside = 0;
    int ttOutside = 0;
    qint64 ttInsideAmt = 0;
    qint64 ttOutsideAmt = 0;
    QString interfaceId;
    module->GetAgentRateInfo(20, QStringLiteral("I"), 1, rate, amount, inside, outside, ttInside, ttOutside,
                             ttInsideAmt, ttOutsideAmt, interfaceId);
    EXPECT_EQ(interfaceId, "AG1") << "the JSON answer carries the interface ID";

    module->AddGroupsToProfiles(QStringLiteral("VIP"), {10});
    // SetUp emptied MARKETING, so a count of 1 can only come from the call above, and it also
    // rules out a doubled row.
    EXPECT_EQ(value("select count(*) from MARKETING where PROFILE_LINKNO = 10 and MARKETINGVALUE = 'VIP'").toInt(), 1);
}
