/*
 * Plants one harmless setting beside the stored key settings and reads all of them back along each
 * path: raw channel calls, client modules over the channel and over JSON, the same modules in
 * process, and an ad-hoc query. The harmless value must come back each time, which shows that the
 * read worked and that the missing key values were held back. The second test checks the other
 * side: a card number enciphered with the agency's key is read through the profile module, and the
 * user's right decides whether the full or the masked number appears.
 */
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/json/jsonutils.h"
#include "data/rijndaelcipher.h"
#include "data/userpermissions.h"
#include "features/profiles/server/tdmserverprofile.h"
#include "features/security/server/tvelorappservermethods.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "remote/remoteprovider.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "server/loadagencysettings.h"

#include <QBuffer>
#include <QJsonDocument>

#include <functional>
#include <memory>

namespace {

const qint64 KeyAgency = 0;

} // namespace

/*
 * The card key's settings (its GUID and check value) against a running
 * application server on 127.0.0.1 and in process: no client path answers
 * them, whoever asks, while the server still deciphers for a user with the
 * right.
 */
class CardKeySettingsTest : public AppServerSessionTest
{
protected:
    // The rows are in place before startServer runs. A failed assertion here skips the test body,
    // but TearDown still runs, so its deletes have to cope with rows that were never inserted.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(KeyAgency);
        // Clears a row left by an interrupted run, so that the insert below leaves a single 2016
        // row for this agency.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO=%1 and FIELDNO=2016").arg(KeyAgency));
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                           "values (2016, 'EMAILDESC', 'Mail', %1)")
                .arg(KeyAgency));
        // The real values are read straight from the table, so leaksKey searches for what is
        // actually stored rather than for a copy kept in the test.
        m_guid = value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO=47 and AGENCY_LINKNO=%1")
                           .arg(KeyAgency))
                     .toString();
        m_test = value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO=48 and AGENCY_LINKNO=%1")
                           .arg(KeyAgency))
                     .toString();
        // A missing row would give an empty string, and every QString contains the empty string,
        // so leaksKey would report a leak for any answer.
        ASSERT_FALSE(m_guid.isEmpty());
        ASSERT_FALSE(m_test.isEmpty());
        startServer(KeyAgency);
    }

    void TearDown() override
    {
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO=%1 and FIELDNO=2016").arg(KeyAgency));
        run(QStringLiteral("delete from CC where AGENCY_LINKNO=%1").arg(KeyAgency));
        run(QStringLiteral("delete from PROFILE where PROFILENO=90 and AGENCY_LINKNO=%1").arg(KeyAgency));
        AppServerSessionTest::TearDown();
    }

    /// True when `answer` names a key setting or carries either of its values.
    bool leaksKey(const QString &answer) const
    {
        // The name is searched for as well as the values, so a row that comes back with its value
        // blanked still counts as a leak.
        return answer.contains(m_guid) || answer.contains(m_test) || answer.contains(QStringLiteral("VELORCIPHER"));
    }

    /// What the settings client modules of `manager` read of the key settings, and of setting 2016.
    static QStringList readThroughModules(TDMAppServerClient &manager)
    {
        auto global = CreateClientDM<TDMLocalGlobalSettings>(&manager);
        auto agency = CreateClientDM<TdmVelorSettingsClient>(&manager);
        agency->LoadVelorSettings();
        QStringList read;
        for (int setting : {47, 48, 2016}) {
            read << global->GetGlobalSetting(2000, setting, QStringLiteral("<none>"))
                 << agency->GetVelorSettingsValue(setting, QStringLiteral("<none>"));
        }
        return read;
    }

    QString m_guid;
    QString m_test;
    RemoteServerList m_servers;
    RemoteServerList m_localServers;
};

TEST_F(CardKeySettingsTest, NoClientPathAnswersTheKeySettingsWhoeverAsks)
{
    // Follows the order of readThroughModules: two entries each for 47 and 48, then two for 2016.
    // The "Mail" pair matters because a read that returned nothing at all would otherwise look
    // like a pass.
    const QStringList unseen{QStringLiteral("<none>"), QStringLiteral("<none>"), QStringLiteral("<none>"),
                             QStringLiteral("<none>"), QStringLiteral("Mail"),   QStringLiteral("Mail")};
    for (const QString &user : {QStringLiteral("ADMIN01"), QStringLiteral("AGENT01")}) {
        SCOPED_TRACE(user.toStdString());
        // The channel's data calls, as any program may send them.
        TcpAppServerConnection channel;
        channel.Open(channelParams(m_server->port()));
        const QJsonArray login = channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(user));
        // The first element of the login answer is the result code, with 0 for success; the third
        // is used as the failure text.
        ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
        const QString globalRows = channel.Call(QStringLiteral("TdmServerGlobalSettings.GetDataJSON"),
                                                {QStringLiteral("{}")})
                                       .at(0)
                                       .toString();
        // Checked before the leak test, since an empty answer would also contain no key.
        EXPECT_TRUE(globalRows.contains(QStringLiteral("Mail")));
        EXPECT_FALSE(leaksKey(globalRows)) << globalRows.toStdString();
        // The whole answer is turned into text, so a key value is found in whichever column or
        // nesting level it appears.
        const QString agencyRows =
            QJsonDocument(channel.Call(QStringLiteral("TdmVelorSettingsServer.") + RemoteProvider::GetRecordsMethod,
                                       {QLatin1String(RemoteProvider::CopyProvider), QStringLiteral("{}")}))
                .toJson();
        EXPECT_TRUE(agencyRows.contains(QStringLiteral("Mail")));
        EXPECT_FALSE(leaksKey(agencyRows)) << agencyRows.toStdString();

        // The client modules over the channel and over the JSON path.
        TDMAppServerClient remote(std::make_unique<TcpAppServerConnection>(), m_servers);
        remote.Connect(serverAddress());
        logIn(remote, user);
        EXPECT_EQ(readThroughModules(remote), unseen);

        TDMAppServerClient json(nullptr, m_servers);
        json.ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        const JsonObject answer = CallRESTMethod(
            json, QStringLiteral("login"), {},
            LoginRequestBody(user, ChannelPassword, {}, 2000, QStringLiteral("Kestrovane"), {}, {}));
        // The JSON login hands its session over in the answer, so the ID has to be set on the
        // manager before the modules read through it.
        json.SetSessionID(GetJSONPairValueAsString(answer, QStringLiteral("SessionID"), false));
        EXPECT_EQ(readThroughModules(json), unseen);
    }

    // In process, where the desktop's modules and its ad-hoc reads run on the session itself.
    Session session = makeSession(KeyAgency);
    session->SetUserAuthorization(0);
    TDMAppServerClient local(nullptr, m_localServers);
    local.Connect();
    local.SetLocalDatabaseConnection(session.get());
    EXPECT_EQ(readThroughModules(local), unseen);
    TVelorAppServerMethods methods;
    methods.SetDatabaseDM(session.get());
    // The logged-in flag is raised for the ad-hoc query alone and lowered again straight after it.
    session->Identity().SetLoggedIn(true);
    // The query has no column list or filter, so it asks for the key rows along with the rest.
    const QString adHoc = methods.AdHocQueryJSON(QStringLiteral("select * from VELOR_SETTINGS"), {});
    session->Identity().SetLoggedIn(false);
    methods.SetDatabaseDM(nullptr);
    EXPECT_TRUE(adHoc.contains(QStringLiteral("Mail")));
    EXPECT_FALSE(leaksKey(adHoc)) << adHoc.toStdString();
}

TEST_F(CardKeySettingsTest, TheServerStillDeciphersForAUserWithTheRight)
{
    const CipherKey key = agencyKey(KeyAgency);
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    // Enciphers with the key from agencyKey, while the reading side below loads its own; the full
    // number comes back only if the two agree.
    EncryptStringToStream(QStringLiteral("4111111111111111"), key, cipher);
    run(QStringLiteral("delete from PROFILE where PROFILENO=90 and AGENCY_LINKNO=%1").arg(KeyAgency));
    run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values "
                       "(90, 'I', 'Card holder', %1)")
            .arg(KeyAgency));
    // The row holds the number twice: masked as plain text in CCNUMBER and in full, enciphered, in
    // NUMBERENCRYPT. The cipher bytes are written as hex inside a blob literal.
    run(QStringLiteral("insert into CC (CCNO, PROFILE_LINKNO, CCNUMBER, CARDTYPE_LINKNO, NUMBERENCRYPT, AGENCY_LINKNO) "
                       "values (901, 90, '4111-XXXX-XXXX-1111', 0, x'%1', %2)")
            .arg(QString::fromLatin1(cipher.data().toHex()))
            .arg(KeyAgency));

    struct Case
    {
        const char *name;
        bool right;
        QString number;
    };
    const Case cases[] = {
        {"with the right", true, QStringLiteral("4111111111111111")},
        {"without it", false, QStringLiteral("4111-XXXX-XXXX-1111")},
    };
    // Each pass makes a new session, so the permissions of the first case cannot carry over into
    // the second. Both read the same card row.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Session session = makeSession(KeyAgency, LoginProgram::BackOffice);
        // A back-office clerk who sees profiles, with or without their full card numbers.
        session->VQZUserPermissions().SetProfilePermissions(0);
        session->VQZUserPermissions().SetEnableViewFullCCNo(c.right);
        // The key comes from the server's own read of the agency's settings.
        loadAgencySettings(*session);
        TdmServerProfile profile;
        profile.SetDatabaseDM(session.get());
        // Keeps the text before the first tab, which is the card number; with the right it is the
        // deciphered 4111111111111111, without it the masked 4111-XXXX-XXXX-1111.
        EXPECT_EQ(profile.GetCCNumbers(90, 0).section(u'\t', 0, 0), c.number);
        profile.SetDatabaseDM(nullptr);
    }
}
