/*
 * Stores one enciphered supplier login in a test database, starts a server on it and requests that
 * row as different users, with and without a key for the password. The data is in place before the
 * server starts, and each client then logs in over TCP. Each answer is examined twice: as raw JSON
 * text, which must not contain the password, and as a dataset, whose row count and fields are
 * compared with the expected ones.
 */
#include "client/remoteproviderconnection.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/json/datasetjsonconverter.h"
#include "data/rijndaelcipher.h"
#include "remote/remoteprovider.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

/*
 * The supplier logins module on a real application server on 127.0.0.1: the
 * agency's shared login is stored enciphered (its administrator saved it),
 * and every answer a client receives is looked at as it came over the wire.
 */
class SupplierLoginAnswersTest : public AppServerSessionTest
{
protected:
    static constexpr qint64 Agency = 0;
    static constexpr qint64 Provider = 61;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Leftover rows would upset the row counts of 0 and 1 that the test expects.
        for (const char *table : {"USERTIDEWIRE", "USERSECURITYITEM", "USERPROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        seedUsers(Agency);
        // AGENT01 has no right at all; the shared login is stored as the module stores it.
        const CipherKey key = agencyKey(Agency);
        // The null USERPROFILE_LINKNO marks the row as shared, and the request below leaves
        // USERPROFILENO null to match. The order of the arg calls matters because each fills the
        // lowest remaining markers: Provider takes %1, the three hex strings %2 to %4, Agency %5.
        run(QStringLiteral("insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, "
                           "USERNAME_ENCRYPT, PASSWORD_ENCRYPT, ACCOUNTNUMBER_ENCRYPT, MISC, AGENCY_LINKNO) values "
                           "(1, null, %1, x'%2', x'%3', x'%4', 'HQ', %5)")
                .arg(Provider)
                .arg(EncryptStringToHex(UserName, key), EncryptStringToHex(Password, key),
                     EncryptStringToHex(Account, key))
                .arg(Agency));
        startServer(Agency, 60000);
    }

    void TearDown() override
    {
        // As a member of this class the list would otherwise outlive the base TearDown, so the
        // clients are destroyed here first.
        m_clients.clear();
        AppServerSessionTest::TearDown();
    }

    // Opens a new client on each call. The reference stays valid when m_clients grows, because
    // only the owning pointers move, and ends with TearDown.
    TDMAppServerClient &loggedIn(const QString &user)
    {
        auto client = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        client->Connect(serverAddress());
        logIn(*client, user);
        m_clients.push_back(std::move(client));
        return *m_clients.back();
    }

    /// The raw answer to the rows request for the shared logins, with `passwordKey` when not empty.
    static QString sharedLoginsAnswer(TDMAppServerClient &client, const QString &passwordKey)
    {
        RemoteProviderConnection connection(client.SQLConnection(), QStringLiteral("TdmUserTidewireServer"));
        const QString provider = QLatin1String(RemoteProvider::CopyProvider);
        Params params = connection.GetParams(provider);
        params.paramByName(QStringLiteral("USERPROFILENO")).clear();
        params.paramByName(QStringLiteral("TIDEWIRENO")).setAsLargeInt(Provider);
        // With an empty key the parameter stays as GetParams delivered it.
        if (!passwordKey.isEmpty())
            params.paramByName(QStringLiteral("PASSWORDKEY")).setAsString(passwordKey);
        const std::optional<JsonObject> request = TDatasetJSONConverter::ParamsToJSON(params, true, false, false);
        // Calling the method directly keeps the whole answer, including anything that reading it
        // into a dataset might not show.
        const QJsonArray answer = client.SQLConnection()->Call(
            QStringLiteral("TdmUserTidewireServer.") + QLatin1String(RemoteProvider::GetRecordsMethod),
            {provider, request ? request->toJson() : QString()});
        return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    }

    /// The rows of an answer as the client module reads them.
    static void readRows(const QString &answer, DataSet &rows)
    {
        const QJsonArray values = QJsonDocument::fromJson(answer.toUtf8()).array();
        // ASSERT_TRUE needs a function returning void, so the rows come back through a parameter.
        ASSERT_TRUE(!values.isEmpty() && values.at(0).isString()) << answer.toStdString();
        TDatasetJSONConverter::JSONToDataset(values.at(0).toString(), rows);
        rows.first();
    }

    /// Whether `answer` holds `secret` in any spelling a reader could take back.
    static bool holds(const QString &answer, const QString &secret)
    {
        // The search is case-sensitive, hence both hex forms: "ACC-4711" is looked for as is, as
        // 4143432d34373131, as 4143432D34373131 and in base64.
        const QByteArray bytes = secret.toUtf8();
        for (const QByteArray &spelling : {bytes, bytes.toHex(), bytes.toHex().toUpper(), bytes.toBase64()}) {
            if (answer.contains(QString::fromLatin1(spelling)))
                return true;
        }
        return false;
    }

    inline static const QString UserName = QStringLiteral("harbour.shared");
    // Has no quote or backslash, which JSON would escape and so hide from the plain text search.
    inline static const QString Password = QStringLiteral("Qz7!shared-pw");
    inline static const QString Account = QStringLiteral("ACC-4711");

    // Declared before m_clients, so it is destroyed after them.
    RemoteServerList m_servers;
    std::vector<std::unique_ptr<TDMAppServerClient>> m_clients;
};

TEST_F(SupplierLoginAnswersTest, ALoginWithoutRightsGetsNoSharedLoginAndNoAnswerHoldsThePassword)
{
    const QString key = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    // The key must not change the row count: ADMIN01 gets one row even with "not a key", and
    // AGENT01 none even with a well-formed key.
    const struct
    {
        const char *user;
        const char *passwordKey;
        int rows;
    } cases[] = {
        {"AGENT01", "", 0},
        {"AGENT01", "00112233445566778899AABBCCDDEEFF", 0},
        {"ADMIN01", "", 1},
        {"ADMIN01", "00112233445566778899AABBCCDDEEFF", 1},
        {"ADMIN01", "not a key", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " key " + c.passwordKey);
        const QString answer = sharedLoginsAnswer(loggedIn(QLatin1String(c.user)), QLatin1String(c.passwordKey));
        // Checked before the row count, so it also covers answers without rows.
        EXPECT_FALSE(holds(answer, Password)) << answer.toStdString();
        DataSet rows;
        readRows(answer, rows);
        // A wrong count ends the whole test, as the field checks below rely on a current row.
        ASSERT_EQ(rows.recordCount(), c.rows) << answer.toStdString();
        if (c.rows == 0) {
            // Zero rows is not enough: the user name and account must not appear elsewhere in the
            // text either.
            EXPECT_FALSE(holds(answer, UserName));
            EXPECT_FALSE(holds(answer, Account));
            continue;
        }
        EXPECT_EQ(rows.fieldByName(QStringLiteral("USERNAME")).asString(), UserName);
        EXPECT_TRUE(rows.fieldByName(QStringLiteral("PASSWORD_ENCRYPT")).isNull());
        // Only the workstation that chose the key reads the password back.
        const QString sent = rows.fieldByName(QStringLiteral("TWPASSWORD")).asString();
        // Only the last but one case gets here; for ADMIN01 with no key or "not a key", TWPASSWORD
        // must be empty.
        if (QLatin1String(c.passwordKey) == key) {
            EXPECT_EQ(DecryptHexToString(sent, HexToKey(key)), Password);
        } else {
            EXPECT_TRUE(sent.isEmpty()) << sent.toStdString();
        }
    }
}
