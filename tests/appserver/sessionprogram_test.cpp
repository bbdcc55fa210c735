#include "data/dataset/datasetcopy.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "remote/restform.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "rawclient.h"

namespace {

const qint64 ServedAgency = 0;
const QString LoginCall = QStringLiteral("TVelorAppServerMethods.Login");

/// The values of a result frame, or the message of an error frame as the only value.
QJsonArray valuesOf(const std::optional<QJsonObject> &answer)
{
    if (!answer)
        return {QStringLiteral("(no answer)")};
    if (RemoteFrame::kindOf(*answer) == QLatin1String("error"))
        return {answer->value(QStringLiteral("message"))};
    return answer->value(QStringLiteral("values")).toArray();
}

/// The result code and text of a login on the JSON path naming `appType`.
std::pair<int, QString> httpLogin(RawClient &web, const QString &user, int appType)
{
    RESTLoginRequest form;
    form.userName = user;
    form.password = ChannelPassword;
    form.appType = appType;
    form.appName = QStringLiteral("Kestrovane");
    int status = 0;
    QString text;
    const JsonObject result =
        ParseRESTResult(QString::fromUtf8(web.http(QStringLiteral("login"), form.toJson().toJson().toUtf8()).body),
                        status, text);
    return {int(GetJSONPairValueAsInteger(result, QStringLiteral("resultcode"), false)),
            GetJSONPairValueAsString(result, QStringLiteral("resulttext"), true)};
}

} // namespace

/*
 * The program a session of the application server runs as is the server's:
 * whatever program a client's login names, on either path, a disabled login
 * is refused and a login keeps the rights checks of the server's program.
 */
class SessionProgramTest : public AppServerSessionTest
{
protected:
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(ServedAgency);
        run(userInsert(203, QStringLiteral("OFF01"), 1, ServedAgency, agencyKey(ServedAgency)));
        run("update USERPROFILE set KSPENABLED='N' where USERPROFILENO=203");
        // The refusals here are meant: no growing wait between the logins of the table.
        AppServerSettings settings;
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        startServer(ServedAgency, settings);
    }

    /// AGENT01's own row as a client holds it, with `column` set to `value`, as the delta JSON an apply receives.
    static QString ownRowChange(const char *column, const QVariant &value)
    {
        Session session = makeSession(ServedAgency);
        session->SetUserProfileNo(201);
        session->SetUserAuthorization(1);
        TdmServerUserProfile module;
        module.SetAutoConnectDatabase(false);
        module.SetDatabaseDM(session.get());
        Params &params = module.GetParams();
        params.paramByName(QStringLiteral("userProfileNo")).setValue(201);
        params.paramByName(QStringLiteral("noPermissions")).setValue(true);
        DataSet copy;
        CopyToClientDataset(module.GetData(&params), copy);
        module.SetDatabaseDM(nullptr);
        copy.setLogChanges(true);
        copy.first();
        copy.edit();
        copy.fieldByName(QLatin1String(column)).setValue(value);
        copy.post();
        JsonObject holder;
        holder.append(*TDatasetJSONConverter::DeltaDatasetToJSON(copy, {}));
        return JSONToString(holder);
    }
};

TEST_F(SessionProgramTest, TheServersProgramDecidesWhateverProgramTheClientNames)
{
    const QString disabled = QStringLiteral("KSW Disabled for this user");
    // A login's level is SYSDBA's to change.
    const QString refusal = QStringLiteral("Only SYSDBA can change security settings.");
    const QString promote = ownRowChange("authorization", 0);
    for (const int appType : {0, 1, 7, 2000, 2005}) {
        SCOPED_TRACE(appType);
        RawClient channel(m_server->port());
        ASSERT_FALSE(channel.hello().isEmpty());
        QJsonArray off = loginArguments(QStringLiteral("OFF01"));
        off[8] = appType;
        const QJsonArray refused = valuesOf(channel.call(LoginCall, off));
        EXPECT_EQ(refused.at(0).toInt(), 2);
        EXPECT_EQ(refused.at(2).toString(), disabled);
        RawClient web(m_server->httpPort());
        EXPECT_EQ(httpLogin(web, QStringLiteral("OFF01"), appType), std::make_pair(2, disabled));

        QJsonArray agent = loginArguments(QStringLiteral("AGENT01"));
        agent[8] = appType;
        const QJsonArray login = valuesOf(channel.call(LoginCall, agent));
        ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
        EXPECT_EQ(valuesOf(channel.call(QStringLiteral("TVelorAppServerMethods.GetAppType"), {})), QJsonArray{2000});
        EXPECT_EQ(valuesOf(channel.call(QStringLiteral("TdmServerUserProfile.ApplyUpdatesJSON"), {promote})),
                  QJsonArray{refusal});
        EXPECT_EQ(value("select AUTHORIZATION from USERPROFILE where USERPROFILENO=201").toInt(), 1);
        valuesOf(channel.call(QStringLiteral("TVelorAppServerMethods.Logout"), {login.at(1)}));
    }

    // What the login may change of its own row it still changes.
    RawClient channel(m_server->port());
    ASSERT_FALSE(channel.hello().isEmpty());
    ASSERT_EQ(valuesOf(channel.call(LoginCall, loginArguments(QStringLiteral("AGENT01")))).at(0).toInt(), 0);
    EXPECT_EQ(valuesOf(channel.call(QStringLiteral("TdmServerUserProfile.ApplyUpdatesJSON"),
                                    {ownRowChange("userProfEmail", QStringLiteral("agent@agency.example"))})),
              QJsonArray{201});
    EXPECT_EQ(value("select USERPROFEMAIL from USERPROFILE where USERPROFILENO=201").toString(),
              QStringLiteral("agent@agency.example"));
}
