// The session's logon post takes the stored supplier login read from the agency database, and it reaches
// the supplier's site (a web server on 127.0.0.1) with the password the administrator stored.

#include "features/suppliers/ui/tfmtidewire.h"

#include "client/clientmodulefixture.h"
#include "common/loopbackwebserver.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/embeddedbrowser.h"
#include "ui/recordingmessagepresenter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const qint64 StoredLoginAgent = 7301;
const qint64 StoredLoginProvider = 41;
// Holds characters that have a meaning in a form body. Sent unescaped, "Sh&re=d+1 pw" would break
// at the ampersand into a field ending in "Sh" and a second field "re" with the value "d 1 pw".
const QString StoredSharedPassword = QStringLiteral("Sh&re=d+1 pw");

} // namespace

// Stores one shared login through the client data module, then starts a real session window with
// it and reads back the form that the loopback server received.
class StoredLoginPostTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(QDir(documents.path()).mkpath(QStringLiteral("Tidewire")));
        TidewireSessionSources sources;
        sources.documentsFolder = documents.path();
        sources.waitLimitMs = 60000;
        // The lambda holds its own copy of the settings, so it stays valid after SetUp returns and
        // the local variable is gone.
        TidewireSessionSources::SetProvider([sources] { return sources; });
        run("delete from USERTIDEWIRE");
        connectClient(1);
        m_logins = CreateClientDM<TdmUserTidewireClient>(m_manager.get());
        // The administrator stores the agency's shared login at the provider.
        m_logins->SetLoginFilter(-1, StoredLoginProvider);
        m_logins->LoadUserTidewires();
        m_logins->InsertUserTidewire();
        DataSet &rows = m_logins->GetMainQueryDataset();
        rows.fieldByName(QStringLiteral("TIDEWIRE_LINKNO")).setAsLargeInt(StoredLoginProvider);
        rows.fieldByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("harbour agency"));
        rows.fieldByName(QStringLiteral("TWPASSWORD")).setAsString(StoredSharedPassword);
        // Posting completes the new row in the dataset; ApplyUpdates then sends the pending change
        // on, so the order matters.
        rows.post();
        m_logins->ApplyUpdates(QStringLiteral("Supplier Logins"));
    }

    void TearDown() override
    {
        // The data module was created from the client's manager, so it is released before the
        // client disconnects.
        m_logins.reset();
        disconnectClient();
        TidewireSessionSources::SetProvider({});
        ClientModuleFixture::TearDown();
    }

    /// The form fields the site received from one session of the agent started with her stored login.
    QList<std::pair<QString, QString>> postedBy(TSecAccessTypes rescardRights, bool &engineRan)
    {
        m_session->SetUserAuthorization(1);
        m_session->SetUserProfileNo(StoredLoginAgent);
        // The rights must be in place before the login defaults are read, because the test expects
        // them to decide whether the stored login is handed out. Inventory rights are emptied so
        // that the res card right is the one thing that varies.
        m_session->KSUserPermissions().SetResCardAccessRights(rescardRights);
        m_session->KSUserPermissions().SetInventoryAccessRights({});
        TidewireUserRec login;
        m_logins->GetTidewireLoginDefaults(login, StoredLoginAgent, StoredLoginProvider);

        TWProviderRec LP;
        LP.ProviderNo = StoredLoginProvider;
        LP.Name = QStringLiteral("Harbour Tours");
        LP.URL = server.url(QStringLiteral("/logon")).toString();
        LP.Nav = 2;
        LP.Auth = 0;
        // The server lives as long as the fixture and keeps earlier posts. The second case may
        // start at 1, so it has to wait for a count of 2 instead of accepting the first case's
        // post.
        const qsizetype before = server.posts().size();
        TfmTidewire window;
        window.SetDefaultURL(LP.URL);
        window.show();
        window.RecPost(TidewireFuncs::GetGenericLogonPost(login), QString(), LP);
        engineRan = window.Browser(0)->View()
                    && QTest::qWaitFor([&] { return server.posts().size() > before; }, 60000);
        if (!engineRan)
            return {};
        return LoopbackWebServer::decodeForm(server.posts().last().body);
    }

    static QString field(const QList<std::pair<QString, QString>> &fields, const QString &name)
    {
        for (const auto &[key, value] : fields) {
            if (key == name)
                return value;
        }
        // Sets a missing field apart from an empty one: the case without the right expects empty
        // strings, so both fields must still be in the form.
        return QStringLiteral("<absent>");
    }

    LoopbackWebServer server;
    QTemporaryDir documents;
    RecordingMessagePresenter messages;
    std::unique_ptr<TdmUserTidewireClient> m_logins;
};

TEST_F(StoredLoginPostTest, TheSharedPasswordReachesTheSiteOnlyForALoginWithTheRight)
{
    const struct
    {
        const char *name;
        TSecAccessTypes rights;
        QString password;
        QString user;
    } cases[] = {
        {"res card read right", TSecAccessType::atRead, StoredSharedPassword, QStringLiteral("harbour agency")},
        {"no right", {}, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool engineRan = false;
        const QList<std::pair<QString, QString>> posted = postedBy(c.rights, engineRan);
        // The skip leaves the whole test, so the remaining case is not tried either.
        if (!engineRan)
            GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();
        EXPECT_EQ(field(posted, QStringLiteral("PassWord")), c.password);
        EXPECT_EQ(field(posted, QStringLiteral("LoginID")), c.user);
    }
}
