/*
 * Takes one saved view through saving, reloading, sorting and folder listing on three routes to
 * the server module, expecting the same result on each except for the folder list. SetUp picks the
 * route from the parameter, logs in where a server is used and creates the views client last, on
 * the connected manager. The client's datasets work as master and detail: the current view decides
 * which dialogs are seen, and the current dialog decides which controls are seen.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "features/query/client/tdmviewsclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "util/lookuplist.h"

#include "appserversessiontest.h"

#include <gtest/gtest.h>

/// Where the saved-views module reaches its server module.
enum class ViewsPath { InProcess, Channel, Json };

/// The saved-views module of agency 0 in process or through a real application server on 127.0.0.1.
class ViewsClientPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<ViewsPath>
{
protected:
    static constexpr qint64 Agency = 0;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        // Leaves no saved views behind, so that loaded() shows only what the test itself made.
        run("delete from VIEWS");
        if (GetParam() == ViewsPath::InProcess) {
            m_session = makeSession(Agency);
            m_manager = std::make_unique<TDMAppServerClient>();
            m_manager->Connect();
            m_manager->SetLocalDatabaseConnection(m_session.get());
        } else {
            const bool json = GetParam() == ViewsPath::Json;
            seedUsers(Agency);
            startServer(Agency, 60000);
            m_manager = std::make_unique<TDMAppServerClient>(
                json ? nullptr : std::make_unique<TcpAppServerConnection>(), m_servers);
            if (json)
                m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
            else
                m_manager->Connect(serverAddress());
            // The login belongs to the server routes alone; in process m_methods stays null, which
            // TearDown uses to decide whether to log out.
            m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
            m_manager->SetLocalAppMethodsDM(m_methods.get());
            QString sessionId;
            QString message;
            ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("AGENT01"),
                                       ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {},
                                       sessionId, message),
                      0)
                << message.toStdString();
        }
        m_views = CreateClientDM<TdmViewsClient>(m_manager.get());
    }

    // The views client goes before the logout, the logout needs the connected manager, and the
    // manager goes before the session it was given.
    void TearDown() override
    {
        m_views.reset();
        if (m_methods)
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
        m_session.reset();
        AppServerSessionTest::TearDown();
    }

    /// The loaded views as "title:dialogs/controls" after relinking checks of every key.
    QString loaded()
    {
        // Walks three nested datasets. The counters start anew for each view, and controls are
        // summed over all of its dialogs, so a view with one dialog holding two controls gives
        // Travellers:1/2. Several views are joined by blanks, and no views give an empty string.
        QStringList views;
        DataSet &main = m_views->GetMainQueryDataset();
        for (main.first(); !main.eof(); main.next()) {
            int dialogs = 0;
            int controls = 0;
            for (m_views->cdsDialogs().first(); !m_views->cdsDialogs().eof(); m_views->cdsDialogs().next()) {
                ++dialogs;
                // A dialog must carry the key its view has now; a link left on the temporary key
                // would show up here, and likewise for the controls below.
                EXPECT_EQ(m_views->cdsDialogs().fieldByName("VIEW_LINKNO").asLargeInt(),
                          main.fieldByName("VIEWNO").asLargeInt());
                DataSet &rows = m_views->cdsControls();
                for (rows.first(); !rows.eof(); rows.next(), ++controls)
                    EXPECT_EQ(rows.fieldByName("DIALOG_LINKNO").asLargeInt(),
                              m_views->cdsDialogs().fieldByName("DIALOGNO").asLargeInt());
            }
            views << main.fieldByName("TITLE").asString() + u':' + QString::number(dialogs) + u'/'
                    + QString::number(controls);
        }
        return views.join(u' ');
    }

    RemoteServerList m_servers;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TdmViewsClient> m_views;
};

// A view saved on temporary keys is listed without controls and loaded with them, its keys relinked.
TEST_P(ViewsClientPathsTest, EveryPathSavesListsAndLoadsAViewAlike)
{
    m_views->NewView(false);
    DataSet &main = m_views->GetMainQueryDataset();
    main.fieldByName("TITLE").setAsString(QStringLiteral("Travellers"));
    main.fieldByName("TYPEID").setAsInteger(100);
    main.fieldByName("APPTYPE_LINKNO").setAsLargeInt(2000);
    main.post();
    for (const char *name : {"NAME", "CITY"}) {
        // Only the first pass finds no dialog and adds one, so both controls belong to the same
        // dialog.
        if (m_views->cdsDialogs().isEmpty()) {
            m_views->cdsDialogs().append();
            m_views->cdsDialogs().fieldByName("MANAGERID").setAsInteger(0);
            m_views->cdsDialogs().post();
        }
        m_views->cdsControls().append();
        m_views->cdsControls().fieldByName("CONTROLNAME").setAsString(QLatin1String(name));
        // The trailing blank is part of the test: the value is read back below and must not have
        // been trimmed.
        m_views->cdsControls().fieldByName("TEXTVALUE").setAsString(QStringLiteral("a "));
        m_views->cdsControls().post();
    }
    const qint64 key = m_views->SaveViews(QStringLiteral("Views"));
    ASSERT_GT(key, 0);
    EXPECT_EQ(loaded(), QStringLiteral("Travellers:1/2"));
    // loaded() has moved past the last control, so the cursor is set back before a value is read.
    m_views->cdsControls().first();
    EXPECT_EQ(m_views->cdsControls().fieldByName("TEXTVALUE").asString(), QStringLiteral("a "));

    // The parameters are set after PrepareQuery and before LoadViews. With controls excluded the
    // dialog is still loaded, hence 1/0 where the full load gave 1/2.
    m_views->PrepareQuery();
    m_views->ParamByName("EXCLUDECONTROLS").setAsString(QStringLiteral("Y"));
    m_views->ParamByName("MANAGERID").setAsLargeInt(0);
    m_views->LoadViews();
    EXPECT_EQ(loaded(), QStringLiteral("Travellers:1/0"));

    m_views->ChangeSortNo(key, 9);
    // Read from the table itself, so the check does not depend on what the client holds in memory.
    EXPECT_EQ(value(QStringLiteral("select SORTNO from VIEWS where VIEWNO=%1").arg(key)).toLongLong(), 9);

    // The folder lists are read only in process; elsewhere the list stays as it was.
    LookupList folders;
    // The entry put in beforehand makes the two outcomes distinguishable: in process it gives way
    // to the view's title, and on the other routes it is still there after the call.
    folders.add(QStringLiteral("kept"), 1);
    m_views->GetGlobalSavedFolderNames(0, 100, folders);
    EXPECT_EQ(folders.text(0), GetParam() == ViewsPath::InProcess ? QStringLiteral("Travellers")
                                                                  : QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(Paths, ViewsClientPathsTest,
                         ::testing::Values(ViewsPath::InProcess, ViewsPath::Channel, ViewsPath::Json),
                         [](const ::testing::TestParamInfo<ViewsPath> &info) {
                             switch (info.param) {
                             case ViewsPath::InProcess:
                                 return std::string("InProcess");
                             case ViewsPath::Channel:
                                 return std::string("Channel");
                             case ViewsPath::Json:
                                 return std::string("Json");
                             }
                             return std::string();
                         });
