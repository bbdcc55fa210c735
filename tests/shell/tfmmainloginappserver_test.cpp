#include "shell/tfmmain.h"
#include "shell/tfmwarnprompt.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/databasecreator.h"
#include "platform/registry.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"

#include "appserver/appserverfixture.h"
#include "common/failureof.h"
#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The shared-database server test.sh starts ("127.0.0.1/<port>"); empty when none runs.
QString firebirdServer()
{
    return qEnvironmentVariable("KV_FIREBIRD_SERVER");
}

// A loopback port nobody listens on.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 1;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

const QString ServerAlias = QStringLiteral("AGENCY1");

} // namespace

/*
 * The main window's login through an application server: the loop asks the
 * server for its aliases and the database path, then works in process on
 * that database.
 */
class MainWindowAppServerLoginTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitializeProgram(); }

protected:
    void SetUp() override
    {
        m_settings = std::make_unique<SettingsSandbox>();
        TfmLogin::ClearAppServerAliases();
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetWarningRunner([](TfmWarnPrompt &) { return int(QDialog::Accepted); });
    }

    void TearDown() override
    {
        if (m_main->LoggedIn())
            m_main->LogOut();
        m_main.reset();
        TfmLogin::ClearAppServerAliases();
        m_settings.reset();
    }

    TDMAppServerClient &connection() const { return *m_main->dmFactory()->dmDBConnection(); }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<SettingsSandbox> m_settings;
    std::unique_ptr<TfmMain> m_main;
};

TEST_F(MainWindowAppServerLoginTest, an_unreachable_server_is_reported_by_name_and_left_disconnected)
{
    const QString server = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    TfmLogin::SaveAppServerListToReg({QStringLiteral("other")});
    QStringList servers{QStringLiteral("other")};
    QString password = QStringLiteral("secret");
    QString aliases;
    QString dbPath;
    EXPECT_EQ(failureOf<EUnableToConnectToAppServer>([&] {
                  m_main->CollectAppServerInfo(true, true, true, server, QString(), QStringLiteral("AGENT01"),
                                               password, servers, aliases, dbPath);
              }),
              QStringLiteral("Unable to Connect to Server ") + server);
    EXPECT_FALSE(connection().Connected());
    EXPECT_EQ(servers, QStringList{QStringLiteral("other")}) << "a server goes into the history once it answered";
    EXPECT_EQ(TfmLogin::LoadAppServerListFromReg(), QStringList{QStringLiteral("other")});
    EXPECT_EQ(dbPath, QString());
}

TEST_F(MainWindowAppServerLoginTest, a_login_through_the_server_ends_in_process_on_the_servers_database)
{
    if (firebirdServer().isEmpty())
        GTEST_SKIP() << "KV_FIREBIRD_SERVER is not set: no Firebird server to share the database (test.sh starts one).";
    const QString serverPassword = qEnvironmentVariable("KV_FIREBIRD_SERVER_PASSWORD");
    // Both the application server and this workstation reach the one database through the Firebird server;
    // the server's default database holds the program's own agency.
    LoopbackAppServer appServer(QStringLiteral("ShellAppServer"), firebirdServer() + u':', serverPassword,
                                DatabaseCreator::DemoAgencyNo);
    // Listed by the server; the login below takes the server's default database (no alias).
    const QString aliasKey = QStringLiteral("\\Software\\velor\\appserver\\aliases\\") + ServerAlias;
    Registry::writeString(HKEY_LOCAL_MACHINE, aliasKey, QStringLiteral("DBPath"), appServer.databasePath());
    Registry::writeString(HKEY_LOCAL_MACHINE, aliasKey, QStringLiteral("Username"), QStringLiteral("SYSDBA"));
    Registry::writeString(HKEY_LOCAL_MACHINE, aliasKey, QStringLiteral("Password"), serverPassword);
    // The workstation's own database login (the owner, no password given) takes the password the client
    // library reads from its environment.
    const QByteArray oldPassword = qgetenv("ISC_PASSWORD");
    qputenv("ISC_PASSWORD", serverPassword.toUtf8());

    QStringList aliasesShown;
    int showings = 0;
    m_main->SetOnLoginDialogReady([&](TfmLogin &dialog) {
        ++showings;
        aliasesShown.clear();
        for (int i = 0; i < dialog.cbAlias()->count(); ++i)
            aliasesShown << dialog.cbAlias()->itemText(i);
        const bool first = showings == 1;
        QTimer::singleShot(0, &dialog, [&dialog, first] {
            if (!first) {
                dialog.btnCancel()->click();
                return;
            }
            dialog.cbAlias()->setCurrentIndex(-1);
            dialog.cbAlias()->setEditText(QString());
            dialog.edLoginName()->setText(QStringLiteral("AGENT01"));
            dialog.edPassword()->setText(ChannelPassword);
            dialog.btnOk()->click();
        });
    });
    // The history names the server last chosen first, so the loop starts on it.
    TfmLogin::SaveAppServerListToReg({appServer.address(), QStringLiteral("older")});
    m_main->RunLoginLoop();
    qputenv("ISC_PASSWORD", oldPassword);

    ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(showings, 1);
    EXPECT_EQ(aliasesShown, QStringList{ServerAlias}) << "the alias box lists the server's aliases";
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnDatabasePath"))->text(),
              QStringLiteral(" Database= (") + appServer.address() + u')');
    EXPECT_TRUE(connection().LocalConnection()) << "the work runs in process";
    TDMLocalAppMethods &methods = *m_main->dmFactory()->dmLocalAppMethods();
    EXPECT_EQ(methods.RemoteAppServer(), nullptr);
    // The session names the database by its file; the host is the connection's.
    EXPECT_EQ(firebirdServer() + u':' + methods.DBPath(), appServer.databasePath());
    EXPECT_EQ(methods.UserProfileNo(), 201);
    EXPECT_EQ(TfmLogin::LoadAppServerListFromReg(), (QStringList{appServer.address(), QStringLiteral("older")}));

    m_main->LogOut();
}
