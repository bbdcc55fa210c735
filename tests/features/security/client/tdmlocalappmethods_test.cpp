/*
 * Runs TDMLocalAppMethods with its server module in the same process: the manager connects without
 * an address, and Login passes the database path and the agency itself. Module, manager and the
 * manager's DatabaseDM() must agree on the session after login and logout. SetUp stores one login,
 * AGENT07 of agency 7, whose password hash depends on the agency's cipher key, so a separate
 * session fetches that key first. Tests then compare the getters with the stored row, the database
 * module and the running program.
 */
#include "features/security/client/tdmlocalappmethods.h"

#include "client/tdmappserverclient.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "data/json/jsonutils.h"
#include "data/passwordhash.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/programinfo.h"

#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>

#include <memory>

namespace {

const qint64 Agency = 7;
const QString Password = QStringLiteral("Right#Pass1");

// The starting result -1 is none of the codes expected here, which are 0 for a login and 1 for a
// refusal.
struct LoginOutcome
{
    int result = -1;
    QString message;
    QString sessionId;
};

} // namespace

/*
 * The application-methods client on the in-process path: its server module
 * logs the manager's database module in against a real agency database.
 */
class TDMLocalAppMethodsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Login 701 and the travel type numbers are fixed, so rows of an earlier test have to be
        // gone before they are inserted again.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        run(QStringLiteral("delete from TRAVELTYPE where AGENCY_LINKNO=%1").arg(Agency));
        auto keySession = ServerModuleFixture::makeSession(Agency, QStringLiteral("/key"));
        // The order counts: the settings are loaded over the connection, and the key is read after
        // the settings. It is kept in a local variable because the insert below runs after the
        // connection has been released.
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        const CipherKey key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        // PSWDLASTMOD is the current time, so the password counts as just changed and a login
        // answers 0 instead of demanding a new one. The 88 comes back later through
        // KSAgentProfileNo().
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) values (701, 'AGENT07', 1, '%1', "
                           "'%2', 88, %3)")
                .arg(HashAndEncryptPassword(Password, key))
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                .arg(Agency));

        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
    }

    void TearDown() override
    {
        // The logout works through the module and the manager, so it comes before both resets; the
        // base fixture is taken down last.
        if (m_methods->LoggedIn())
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        SessionTestFixture::TearDown();
    }

    // SYSDBA in this call is the database login and is separate from appUser, the person logging
    // in. A pseudoUser names someone on whose behalf appUser acts; left empty, appUser acts for
    // itself.
    LoginOutcome login(const QString &appUser, const QString &appPassword, const QString &pseudoUser = {})
    {
        LoginOutcome outcome;
        outcome.result = m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, appUser, appPassword, 2000,
                                          QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {}, outcome.sessionId,
                                          outcome.message, {}, false, {}, pseudoUser);
        return outcome;
    }

    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
};

TEST_F(TDMLocalAppMethodsTest, LoginLogsTheManagersSessionInAndASecondLoginChangesNothing)
{
    const LoginOutcome refused = login(QStringLiteral("AGENT07"), QStringLiteral("wrong"));
    EXPECT_EQ(refused.result, 1);
    EXPECT_EQ(refused.message, QStringLiteral("Invalid Username/Password"));
    EXPECT_FALSE(m_methods->LoggedIn());

    // The row holds AGENT07, so the name is matched without regard to case, while AppUsername()
    // below keeps the spelling that was typed.
    const LoginOutcome first = login(QStringLiteral("agent07"), Password);
    ASSERT_EQ(first.result, 0);
    EXPECT_TRUE(first.message.isEmpty());
    EXPECT_TRUE(m_methods->LoggedIn());
    EXPECT_FALSE(first.sessionId.isEmpty());
    EXPECT_EQ(m_methods->SessionID(), first.sessionId);
    EXPECT_EQ(m_manager->SessionID(), first.sessionId);
    EXPECT_EQ(m_methods->AppUsername(), QStringLiteral("agent07"));
    EXPECT_EQ(m_methods->DatabasePath(), databasePath());
    EXPECT_EQ(m_methods->AppType(), 2000);
    EXPECT_TRUE(m_manager->DatabaseDM()->LoggedIn());

    // Already logged in: nothing is sent, whatever the second login brings.
    const LoginOutcome second = login(QStringLiteral("AGENT07"), QStringLiteral("wrong"));
    EXPECT_EQ(second.result, 0);
    // The result is 0 although the call's own session id stays empty. A caller that may already be
    // logged in has to read SessionID() from the module.
    EXPECT_TRUE(second.sessionId.isEmpty());
    EXPECT_EQ(m_methods->SessionID(), first.sessionId);
    // Read from the stored row, to show that the wrong password of the second login was not
    // counted against AGENT07.
    EXPECT_EQ(value(QStringLiteral("select FAILEDLOGINCOUNT from USERPROFILE where USERPROFILENO=701")).toInt(), 0);

    m_methods->Logout();
    EXPECT_FALSE(m_methods->LoggedIn());
    EXPECT_TRUE(m_methods->SessionID().isEmpty());
    EXPECT_FALSE(m_manager->DatabaseDM()->LoggedIn());
    EXPECT_NO_THROW(m_methods->Logout()) << "not logged in: nothing to do";
}

TEST_F(TDMLocalAppMethodsTest, GettersAnswerTheLoggedInSessionAndItsServer)
{
    ASSERT_EQ(login(QStringLiteral("AGENT07"), Password).result, 0);
    EXPECT_EQ(m_methods->UserProfileNo(), 701);
    EXPECT_EQ(m_methods->UserAuthorization(), 1);
    EXPECT_EQ(m_methods->KSAgentProfileNo(), 88);
    // A lower bound instead of a fixed number, so a database with a newer table version passes
    // too.
    EXPECT_GE(m_methods->TableVersion(), AgencySettingsLoader::MinTableVersion);
    EXPECT_EQ(m_methods->DBType(), 0);
    EXPECT_EQ(m_methods->DBPath(), m_manager->DatabaseDM()->DatabasePath());
    // The agency key stays with the server unless an administrator asks for it.
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->CipherKeyString(); }),
              QStringLiteral("Only an administrator may see the card encryption key."));
    // Empty because no remote channel is involved; over the channel this is the name of the
    // channel's session.
    EXPECT_EQ(m_methods->DBXSessionID(), QString());
    EXPECT_EQ(m_methods->MachineName(), GetComputerNameText());
    // The server module runs inside the test program, so the expected name is that program's own
    // file name without its path.
    EXPECT_EQ(m_methods->AppServerModuleName(), QFileInfo(GetModuleFileNameNoPrefix()).fileName());
}

TEST_F(TDMLocalAppMethodsTest, AnAdministratorOnBehalfOfAUserRunsAdHocQueriesUnderThatName)
{
    // The administrator form: the database login as application user, acting for AGENT07.
    ASSERT_EQ(login(QStringLiteral("sysdba"), {}, QStringLiteral("AGENT07")).result, 0);
    // The name is that of the user acted for, but the level is 2 and not the 1 stored for AGENT07:
    // the rights come from sysdba. That level also opens CipherKeyString() below, which AGENT07
    // alone is refused.
    EXPECT_EQ(m_methods->AppUsername(), QStringLiteral("AGENT07"));
    EXPECT_EQ(m_methods->UserAuthorization(), 2);
    EXPECT_EQ(m_methods->CipherKeyString(), m_manager->DatabaseDM()->CipherKeyString());
    EXPECT_EQ(m_methods->CipherKeyString().size(), 32);

    JsonObject params;
    // The pair's name has to match the parameter in the SQL without its colon, here NO for :NO.
    params.append(NewJSONPairInt(QStringLiteral("NO"), 701));
    const JsonObject rows = ParseJSONObject(m_methods->AdHocQuery(
        QStringLiteral("select LOGINNAME from USERPROFILE where USERPROFILENO = :NO"), params.toJson()));
    EXPECT_NE(rows.value(u"dataset"), nullptr) << "the dataset document itself, no result wrapper";
    EXPECT_TRUE(JSONToString(rows).contains(QStringLiteral("AGENT07")));
}

TEST_F(TDMLocalAppMethodsTest, GetTravelTypeAnswersByTravelTypeNumberFromOneRead)
{
    // Inserted in the order 3, 7, 5, so a lookup that relied on the order of insertion would give
    // wrong names. The rows must be there before the first GetTravelType call, which reads the
    // list.
    for (auto [number, name] : {std::pair{3, "Cruise"}, {7, "Air"}, {5, "Hotel"}})
        run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (%1, '%2', %3)")
                .arg(number)
                .arg(QLatin1String(name))
                .arg(Agency));
    ASSERT_EQ(login(QStringLiteral("AGENT07"), Password).result, 0);

    struct Case
    {
        qint64 number;
        const char *name;
    };
    for (const Case &c : {Case{3, "Cruise"}, Case{5, "Hotel"}, Case{7, "Air"}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(m_methods->GetTravelType(c.number), QLatin1String(c.name));
    }
    // No type has the number 1, but 1 would be a valid position in a list of three. An answer
    // instead of this failure would mean a lookup by position.
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->GetTravelType(1); }),
              QStringLiteral("Travel type 1 does not exist."));

    // The list is read once: a type added later is not seen by this module.
    run(QStringLiteral("insert into TRAVELTYPE (TRAVELTYPENO, TRAVELTYPE, AGENCY_LINKNO) values (9, 'Rail', %1)")
            .arg(Agency));
    // An unknown number does not cause a second read either: 9 stays missing although its row is
    // now stored.
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->GetTravelType(9); }),
              QStringLiteral("Travel type 9 does not exist."));
}
