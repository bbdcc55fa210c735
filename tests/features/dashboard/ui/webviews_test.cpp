/*
 * Drives a dashboard tab that keeps web links in the URLS table, shows them in a tree and opens
 * them through an address box and an embedded browser. The fixture writes rows with plain SQL,
 * lets the view frame build its tree from them, calls the frame's commands, and then compares both
 * the nodes and the stored rows. A mediator ties the address box, the environment and the two
 * frames together, so it has to know them before the frames are started. Questions are answered by
 * a recording presenter and the save form by a polling timer. The last two tests cover the private
 * label home page and need no database session.
 */
#include "features/dashboard/ui/tfmsaveinternet.h"
#include "features/dashboard/ui/tfrinternetmanager.h"
#include "features/dashboard/ui/tfrwebviews.h"
#include "features/dashboard/ui/twebmanagermediator.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/ksenvironment.h"

#include "common/settingssandbox.h"
#include "features/settings/client/cachesessionfixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/**
 * The Internet tab's pair over a real session of agency 1 logged in as
 * AGENT1: links of AGENT1 and shared ones in URLS, the window's address box,
 * no page loaded (no browser process is started).
 */
class WebViewsTest : public CacheSessionFixture
{
public:
    // A static function is hidden here, not overridden, so the base version runs only because it
    // is called by name.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // A title the database refuses, made before any session reads the table.
        run(QStringLiteral("alter table URLS add constraint CHK_WEBVIEWS_TITLE check (TITLE <> 'Refused')"));
    }

protected:
    // The order matters: the session comes before the data module that uses its connection, and
    // each frame gets its data module and its place in the mediator before DoOnCreateFrame. The
    // manager frame is complete before the view frame is made.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("URLS")});
        m_urls = CreateClientDM<TdmURLsClient>(m_factory->dmDBConnection());
        m_login.SetLoginName(QStringLiteral("AGENT1"));
        // Built here so that it comes after the base set-up; a plain member would already be
        // constructed before SetUp runs.
        m_environment.emplace();
        m_environment->SetLoginName(QStringLiteral("AGENT1"));
        m_addresses = std::make_unique<QComboBox>();
        m_addresses->setEditable(true);
        // The mediator is handed raw pointers only. The fixture keeps ownership of the box, the
        // environment and both frames.
        m_mediator.SetInternetAddressesComboBox(m_addresses.get());
        m_mediator.SetEnvironment(&*m_environment);
        m_manager = std::make_unique<TfrInternetManager>();
        m_manager->SetURLs(m_urls.get());
        m_mediator.SetManagerFrame(m_manager.get());
        m_manager->DoOnCreateFrame();
        m_views = std::make_unique<TfrInternetViews>();
        m_views->SetURLs(m_urls.get());
        m_views->SetLogin(&m_login);
        m_mediator.SetViewFrame(m_views.get());
        m_views->DoOnCreateFrame();
    }

    // The frames were given a pointer to the data module, so they go first, and the module goes
    // before the base ends the session. Left to their destructors, all three would outlive the
    // base's TearDown.
    void TearDown() override
    {
        m_views.reset();
        m_manager.reset();
        m_urls.reset();
        CacheSessionFixture::TearDown();
    }

    // A null `login` stores SQL null, which makes the link a shared one. The texts go into the
    // statement unescaped, so they must hold no apostrophe and no percent sign followed by a
    // digit.
    static void seedLink(qint64 urlNo, const char *title, const char *address, const char *login, qint64 sortNo,
                         int agency = 1)
    {
        run(QStringLiteral("insert into URLS (URLNO, APPTYPE_LINKNO, SORTNO, LOGINNAME, TITLE, ADDRESS, AGENCY_LINKNO) "
                           "values (%1, 2000, %2, %3, '%4', '%5', %6)")
                .arg(urlNo)
                .arg(sortNo)
                .arg(login ? u'\'' + QLatin1String(login) + u'\'' : QStringLiteral("null"),
                     QLatin1String(title), QLatin1String(address))
                .arg(agency));
    }

    /// "title@address" of the links under `folder`, in tree order.
    static QStringList titles(QTreeWidgetItem *folder)
    {
        QStringList out;
        // Only column 0 of the direct children is collected; deeper levels are not visited.
        for (int i = 0; i < folder->childCount(); ++i)
            out << folder->child(i)->text(0);
        return out;
    }

    static QString stored(const QString &sql) { return value(sql).toString(); }

    // Searches the whole tree, folders included, and returns the first match, or nullptr when
    // there is none. Titles therefore have to be unique within a test.
    QTreeWidgetItem *nodeTitled(const QString &title) const
    {
        const QList<QTreeWidgetItem *> found = m_views->tvViews()->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    /// Answers the next modal dialog once it shows.
    static void whenSaveFormShows(std::function<void(TfmSaveInternet &form)> answer)
    {
        // Has to be armed before the command that opens the form, because that command does not
        // return until the form is closed. The timer keeps firing inside the form's own event loop
        // and looks for it every 20 ms.
        auto *poll = new QTimer;
        poll->setInterval(20);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
            if (auto *form = dynamic_cast<TfmSaveInternet *>(QApplication::activeModalWidget())) {
                // Stopped before the answer runs, so that events handled during the answer cannot
                // trigger it a second time.
                poll->stop();
                // The running lambda, with `answer` inside it, belongs to the timer's connection.
                // An immediate delete would destroy it in the middle of the call, while
                // deleteLater waits for the event loop.
                poll->deleteLater();
                answer(*form);
            }
        });
        poll->start();
    }

    // Declared first among these members, so it is constructed before them and destroyed after
    // them, spanning the life of the environment and the frames.
    SettingsSandbox m_sandbox;
    // A test sets `answer` before the command that asks, and reads `questions` afterwards.
    RecordingMessagePresenter m_messages;
    TLoginSecurity m_login;
    std::optional<TKSEnvironment> m_environment;
    std::unique_ptr<TdmURLsClient> m_urls;
    std::unique_ptr<QComboBox> m_addresses;
    TWebManagerMediator m_mediator;
    std::unique_ptr<TfrInternetManager> m_manager;
    std::unique_ptr<TfrInternetViews> m_views;
};

TEST_F(WebViewsTest, the_tree_lists_the_users_own_links_under_personal_and_the_shared_ones_under_global)
{
    // Sort numbers run against the insertion order: Airline has 2 and Hotels 1, so Hotels must
    // come first. The last two rows, of another login and of another agency, must appear in
    // neither folder.
    seedLink(1, "Airline", "https://air.example", "AGENT1", 2);
    seedLink(2, "Weather", "https://weather.example", nullptr, 1);
    seedLink(3, "Hotels", "https://hotels.example", "AGENT1", 1);
    seedLink(4, "Someone else", "https://other.example", "AGENT2", 1);
    seedLink(5, "Other agency", "https://agency2.example", nullptr, 1, 2);
    m_views->RebuildTree();

    EXPECT_EQ(m_views->MainNode()->text(0), QStringLiteral("Internet Manager"));
    EXPECT_EQ(titles(m_views->PersonalViewsNode()), (QStringList{"Hotels", "Airline"}));
    EXPECT_EQ(titles(m_views->GlobalViewsNode()), (QStringList{"Weather"}));
    const TManagerView *view = ViewOfNode(nodeTitled(QStringLiteral("Airline")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Manager, TManager::mInternet);
    EXPECT_EQ(view->URLNo, 1);
    EXPECT_EQ(view->URLVal, QStringLiteral("https://air.example"));
    EXPECT_EQ(view->SortNo, 2);
    // A link is identified by its URLNo; the two other identifiers are expected to stay at -1.
    EXPECT_EQ(view->ViewNo, -1);
    EXPECT_EQ(view->DialogID, -1);
    EXPECT_FALSE(m_urls->GetMainQueryDataset().isActive()) << "the links are closed after the tree is built";

    // Opening a link without running it puts its address into the window's box.
    m_views->tvViews()->setCurrentItem(nodeTitled(QStringLiteral("Weather")));
    m_views->SelectAndRunNode(false);
    EXPECT_EQ(m_addresses->currentText(), QStringLiteral("https://weather.example"));
    EXPECT_EQ(m_views->CurrentNode(), nodeTitled(QStringLiteral("Weather")));
}

// Each case fills in the save form, then checks the stored row and the folder in which its node
// appears. Rows of an earlier case remain, which does no harm because every lookup goes by title.
TEST_F(WebViewsTest, save_web_site_as_writes_a_personal_or_a_global_link)
{
    struct Case
    {
        const char *name;
        bool global;
        const char *title;
        const char *address;
        // Empty stands for a shared link: its LOGINNAME is null and the query turns that into an
        // empty text.
        const char *storedLogin;
    };
    // The first address carries a query string with `?`, `=` and `&`, to show that it is stored
    // unchanged.
    const Case cases[] = {
        {"personal", false, "Cruise line", "https://cruise.example/a?b=1&c=2", "AGENT1"},
        {"global", true, "Rail", "https://rail.example", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_views->RebuildTree();
        // Armed before SaveView, which blocks while the form is open.
        whenSaveFormShows([&c](TfmSaveInternet &form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Save Web Site As"));
            EXPECT_EQ(form.Label3->text(), QStringLiteral("Web Site Address"));
            EXPECT_EQ(form.edURL->maxLength(), 255);
            // Index 0 of the level box is the personal folder, index 1 the global one.
            form.cbLevel->setCurrentIndex(c.global ? 1 : 0);
            form.edViewName->setText(QLatin1String(c.title));
            form.edURL->setText(QLatin1String(c.address));
            form.btnOk->click();
        });
        m_views->SaveView();
        const QString where = QStringLiteral(" from URLS where TITLE = '%1'").arg(QLatin1String(c.title));
        EXPECT_EQ(stored(QStringLiteral("select ADDRESS") + where), QLatin1String(c.address));
        EXPECT_EQ(stored(QStringLiteral("select coalesce(LOGINNAME, '')") + where), QLatin1String(c.storedLogin));
        EXPECT_EQ(stored(QStringLiteral("select APPTYPE_LINKNO") + where), QStringLiteral("2000"));
        QTreeWidgetItem *node = nodeTitled(QLatin1String(c.title));
        ASSERT_NE(node, nullptr) << "the tree is rebuilt with the new link";
        EXPECT_EQ(node->parent(), c.global ? m_views->GlobalViewsNode() : m_views->PersonalViewsNode());
    }
}

// Covers three outcomes in turn: a title that fits, one too long for the field, and one that fits
// but breaks a database constraint. After both failures the node and the row must still agree on
// the old title.
TEST_F(WebViewsTest, renaming_stores_the_title_and_a_refused_title_keeps_the_old_one)
{
    seedLink(1, "Airline", "https://air.example", "AGENT1", 1);
    m_views->RebuildTree();
    QTreeWidgetItem *node = nodeTitled(QStringLiteral("Airline"));
    ASSERT_NE(node, nullptr);

    m_views->RenameViewNode(node, QStringLiteral("Air carrier"));
    EXPECT_EQ(node->text(0), QStringLiteral("Air carrier"));
    EXPECT_EQ(stored(QStringLiteral("select TITLE from URLS where URLNO = 1")), QStringLiteral("Air carrier"));

    // TITLE holds 40 characters: a longer title is refused, naming the field, never cut; the node keeps the old one.
    m_views->RenameViewNode(node, QString(40, u'x'));
    EXPECT_EQ(node->text(0), QString(40, u'x'));
    try {
        m_views->RenameViewNode(node, QString(60, u'y'));
        FAIL() << "a title longer than its field is refused";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("field 'TITLE', which holds at most 40")))
            << error.message().toStdString();
    }
    EXPECT_EQ(node->text(0), QString(40, u'x'));
    EXPECT_EQ(stored(QStringLiteral("select TITLE from URLS where URLNO = 1")), QString(40, u'x'));
    // Puts a short title back, because the next error message is expected to name the old title.
    m_views->RenameViewNode(node, QStringLiteral("Air carrier"));

    // A title the database refuses is reported with the old one, which the node keeps.
    try {
        // With 7 characters this title passes the length limit and reaches the check constraint
        // added in SetUpTestSuite, so the failure comes from the database.
        m_views->RenameViewNode(node, QStringLiteral("Refused"));
        FAIL() << "a title the server refuses is reported";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Error Saving Air carrier: ")))
            << error.message().toStdString();
    }
    EXPECT_EQ(node->text(0), QStringLiteral("Air carrier"));
    EXPECT_EQ(stored(QStringLiteral("select TITLE from URLS where URLNO = 1")), QStringLiteral("Air carrier"));
    // The dataset must be closed again even though the last rename ended in an exception.
    EXPECT_FALSE(m_urls->GetMainQueryDataset().isActive());
}

// Dropping a node on another one places it in front of that node and stores new sort numbers for
// the folder, leaving the other folder's rows alone.
TEST_F(WebViewsTest, reordering_stores_the_sort_numbers_of_the_folder)
{
    seedLink(1, "First", "https://1.example", "AGENT1", 10);
    seedLink(2, "Second", "https://2.example", "AGENT1", 20);
    seedLink(3, "Third", "https://3.example", "AGENT1", 30);
    seedLink(4, "Shared", "https://4.example", nullptr, 5);
    m_views->RebuildTree();

    m_views->DropNodeOn(nodeTitled(QStringLiteral("Third")), nodeTitled(QStringLiteral("First")));
    EXPECT_EQ(titles(m_views->PersonalViewsNode()), (QStringList{"Third", "First", "Second"}));
    // Listed as URLNO:SORTNO. Third (3) now has 10, First (1) has 20 and Second (2) has 30, while
    // the shared link (4) keeps its 5.
    EXPECT_EQ(stored(QStringLiteral("select list(URLNO || ':' || SORTNO, ' ') from "
                                    "(select URLNO, SORTNO from URLS order by URLNO)")),
              QStringLiteral("1:20 2:30 3:10 4:5"));
    // Building the tree again from the table shows that the stored numbers alone give the new
    // order, not just the moved node.
    m_views->RebuildTree();
    EXPECT_EQ(titles(m_views->PersonalViewsNode()), (QStringList{"Third", "First", "Second"}));

    // A shared link cannot be dropped among the personal ones.
    EXPECT_FALSE(m_views->CanDropOn(nodeTitled(QStringLiteral("Shared")), nodeTitled(QStringLiteral("First"))));
}

TEST_F(WebViewsTest, deleting_asks_removes_the_row_and_the_shown_link_gives_way_to_the_top_node)
{
    seedLink(1, "Airline", "https://air.example", "AGENT1", 1);
    seedLink(2, "Weather", "https://weather.example", nullptr, 1);
    m_views->RebuildTree();
    QTreeWidgetItem *shown = nodeTitled(QStringLiteral("Weather"));
    // Makes the link the current one, so that its removal has to move the current node elsewhere.
    m_views->SetCurrentNode(shown);

    m_messages.answer = QMessageBox::No;
    m_views->DeleteViewNode(shown);
    ASSERT_EQ(m_messages.questions.size(), 1);
    // The question names the node by its full path from the top node, joined with slashes.
    EXPECT_EQ(m_messages.questions.first(),
              QStringLiteral("(Internet Manager/Global/Weather)  Delete selected internet view?"));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from URLS")), QStringLiteral("2"));

    m_messages.answer = QMessageBox::Yes;
    // The refused deletion left the node in place, so the same pointer can be used again. From
    // here on it may be gone, and the test looks the node up by title.
    m_views->DeleteViewNode(shown);
    EXPECT_EQ(stored(QStringLiteral("select list(TITLE) from URLS")), QStringLiteral("Airline"));
    EXPECT_EQ(nodeTitled(QStringLiteral("Weather")), nullptr);
    EXPECT_EQ(m_views->CurrentNode(), m_views->MainNode());

    // A locked Global folder keeps its links.
    seedLink(3, "Rail", "https://rail.example", nullptr, 2);
    m_login.SetFlag(TLoginSecurity::Restriction::DisableGlobIntManFolders, true);
    m_views->RebuildTree();
    // The presenter still answers Yes from before, so it is the locked folder that keeps the row,
    // not a declined question.
    m_views->DeleteViewNode(nodeTitled(QStringLiteral("Rail")));
    EXPECT_EQ(stored(QStringLiteral("select count(*) from URLS where URLNO = 3")), QStringLiteral("1"));
    // The restriction covers the global folder only; a personal link can still be changed.
    EXPECT_TRUE(m_views->CanChangeView(nodeTitled(QStringLiteral("Airline"))));
}

TEST_F(WebViewsTest, the_address_box_and_the_status_bar_follow_the_browser)
{
    // An empty box loads nothing (and starts no browser).
    m_addresses->setEditText(QString());
    m_manager->RefreshView();
    EXPECT_FALSE(m_manager->WebBrowser->HasView());

    // Progress and maximum go to the bar as they are, 40 of 100. A maximum of -1, as in the next
    // call, resets the bar to 0 whatever the progress says.
    m_manager->WebBrowserProgressChange(40, 100);
    EXPECT_EQ(m_manager->pbWeb->maximum(), 100);
    EXPECT_EQ(m_manager->pbWeb->value(), 40);
    m_manager->WebBrowserProgressChange(10, -1);
    EXPECT_EQ(m_manager->pbWeb->value(), 0);
    m_manager->WebBrowserStatusTextChange(QStringLiteral("https://air.example/deals"));
    EXPECT_EQ(m_manager->spWeb->text(), QStringLiteral("https://air.example/deals"));

    // A saved page whose row is gone opens nothing; replacing a link while no page is shown keeps it.
    seedLink(7, "Gone", "https://gone.example", "AGENT1", 1);
    seedLink(8, "Kept", "https://kept-link.example", "AGENT1", 2);
    m_views->RebuildTree();
    // The row is removed after the tree was built, so the node is still there to be selected while
    // its row no longer exists.
    run(QStringLiteral("delete from URLS where URLNO = 7"));
    m_views->tvViews()->setCurrentItem(nodeTitled(QStringLiteral("Gone")));
    m_views->SelectAndRunNode(true);
    EXPECT_FALSE(m_manager->WebBrowser->HasView()) << "nothing was loaded";
    m_views->tvViews()->setCurrentItem(nodeTitled(QStringLiteral("Kept")));
    m_views->UpdatePopup();
    // Answering Yes makes sure that the address stays because no page is shown, not because the
    // question was declined.
    m_messages.answer = QMessageBox::Yes;
    m_views->ReplaceViewWithActiveQuery();
    EXPECT_EQ(stored(QStringLiteral("select ADDRESS from URLS where URLNO = 8")), QStringLiteral("https://kept-link.example"));

    // The visited sites fill the box's list.
    m_environment->SaveWebSiteURL(QStringLiteral("https://typed.example"));
    m_addresses->setEditText(QStringLiteral("https://kept.example"));
    // Refilling the list must not disturb what is being typed: the box keeps its text, and that
    // text does not become an entry, hence the count of 1.
    m_mediator.FillAddresses();
    EXPECT_EQ(m_addresses->count(), 1);
    EXPECT_EQ(m_addresses->itemText(0), QStringLiteral("https://typed.example"));
    EXPECT_EQ(m_addresses->currentText(), QStringLiteral("https://kept.example"));
}

TEST_F(WebViewsTest, a_pair_of_different_managers_is_refused_and_one_internet_manager_exists_at_a_time)
{
    EXPECT_EQ(m_mediator.Manager(), TManager::mInternet);
    EXPECT_EQ(m_mediator.WebBrowser(), m_manager->WebBrowser);
    try {
        // The constructor itself throws, so no second object comes into being and Instance() must
        // still return the first one.
        TfrInternetManager second;
        FAIL() << "a second Internet manager is refused";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("FfrInternetManager already exists"));
    }
    EXPECT_EQ(TfrInternetManager::Instance(), m_manager.get());

    TfrPrivateLabelViews home;
    // Setting a view frame of another manager is accepted; the mismatch is reported only when the
    // mediator is asked for its manager.
    m_mediator.SetViewFrame(&home);
    try {
        (void)m_mediator.Manager();
        FAIL() << "frames of two managers are refused";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Manager type for the Manager and View frames do not match"));
    }
    // `home` is a local that ends with this test, while the mediator lives on in the fixture, so
    // the fixture's own view frame is put back.
    m_mediator.SetViewFrame(m_views.get());
}

/// A plain web site on 127.0.0.1: "/a" links to "/b".
class WebViewsLoopbackSite
{
public:
    // No port is given, so the system picks a free one. url() reads it from the server and is
    // therefore meaningful only after start() has returned true.
    bool start()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Each socket removes itself once its connection has ended.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    // Every request other than one starting with "GET /a" gets page B, including
                    // requests the browser makes on its own.
                    const QByteArray page = request.startsWith("GET /a")
                        ? QByteArray("<html><head><title>A</title></head><body><a id='l' href='/b'>b</a></body></html>")
                        : QByteArray("<html><head><title>B</title></head><body>b</body></html>");
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    // The socket closes only after the data still waiting has been written, so the
                    // page is not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }

private:
    QTcpServer m_server;
};

TEST_F(WebViewsTest, a_typed_address_enters_the_visited_sites_and_a_followed_link_does_not)
{
    WebViewsLoopbackSite site;
    ASSERT_TRUE(site.start());
    m_manager->resize(800, 600);
    m_manager->show();
    auto *view = qobject_cast<QWebEngineView *>(m_manager->WebBrowser->View());
    // The cast also gives null when the view is of another type; the engine's error text then
    // helps to tell the cases apart.
    ASSERT_NE(view, nullptr) << EmbeddedBrowser::EngineError().toStdString();
    bool engineUp = false;
    // One successful load is enough; a later failed one does not take it back.
    QObject::connect(view, &QWebEngineView::loadFinished, view, [&engineUp](bool ok) { engineUp = engineUp || ok; });
    // The probe page is passed as text and needs no server, so a load that never succeeds points
    // to the engine. The test is then skipped after 60 seconds, not failed.
    view->setHtml(QStringLiteral("<html><head><title>probe</title></head></html>"));
    if (!QTest::qWaitFor([&engineUp] { return engineUp; }, 60000))
        GTEST_SKIP() << "the browser engine cannot start in this environment (no page ever loads)";

    const QString typed = site.url("/a");
    m_addresses->setEditText(typed);
    m_manager->RefreshView();
    // Waits for the title of page A and for a Tag of 0, because the visited sites are read right
    // afterwards.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return m_manager->WebBrowser->LocationName() == QLatin1String("A") && m_manager->WebBrowser->Tag == 0; },
        30000));
    QStringList visited;
    m_environment->GetWebSiteURLs(visited);
    // Holds the typed address alone; the probe page shown earlier must not be in it.
    EXPECT_EQ(visited, QStringList{typed});
    EXPECT_EQ(m_addresses->currentText(), typed);

    // The script runs asynchronously, so the result is awaited through the address box and not
    // read at once.
    view->page()->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
    // The box follows the page reached by the link.
    EXPECT_TRUE(QTest::qWaitFor([this, &site] { return m_addresses->currentText() == site.url("/b"); }, 30000))
        << m_addresses->currentText().toStdString();
    EXPECT_EQ(m_manager->WebBrowser->LocationName(), QStringLiteral("B"));
    // Emptied first, so the comparison holds whether the call replaces the list or adds to it.
    visited.clear();
    m_environment->GetWebSiteURLs(visited);
    EXPECT_EQ(visited, QStringList{typed}) << "a page reached inside the browser is not remembered";
}

// Derives from the plain test class, since these tests use neither a session nor the URLS table.
class HomeViewsTest : public ::testing::Test
{
};

TEST_F(HomeViewsTest, the_home_tree_stays_empty_and_refuses_every_command)
{
    // The checks run inside a subclass, where protected members of the frame can be called too.
    struct Probe : TfrPrivateLabelViews
    {
        void check()
        {
            SetHomePageLabel(QStringLiteral("Partner Home"));
            RebuildTree();
            EXPECT_EQ(tvViews()->topLevelItemCount(), 0);
            EXPECT_EQ(lblViews()->text(), QStringLiteral("Partner Home"));
            EXPECT_FALSE(GlobalViewsLocked());
            TManagerView view;
            QString title;
            // Null and default arguments are enough, because every command is expected to throw
            // before it uses them. The lambdas refer to the locals above and run only within this
            // function.
            const std::pair<const char *, std::function<void()>> refusals[] = {
                {"Changing Sort No Not Allowed with Private Label", [&] { ChangeViewSortNo(nullptr, 1); }},
                {"Delete Tree Node Not Allowed with Private Label", [&] { DeleteView(nullptr); }},
                {"Rename Not Allowed with Private Label", [&] { RenameView(view, title); }},
                {"Replace Not Allowed with Private Label", [&] { SaveViewFrom(nullptr); }},
                {"Save Not Allowed with Private Label", [&] { SaveViewAs(); }},
                {"Select and Run Not Allowed with Private Label", [&] { RunSelectedNode(true); }},
                {"Delete Message Not Allowed with Private Label", [&] { (void)GetDeleteViewPrompt(); }},
            };
            for (const auto &[message, command] : refusals) {
                SCOPED_TRACE(message);
                try {
                    command();
                    // Records the failure without leaving the function, so the remaining commands
                    // are still checked.
                    ADD_FAILURE() << "refused";
                } catch (const Exception &error) {
                    EXPECT_EQ(error.message(), QLatin1String(message));
                }
            }
        }
    };
    Probe probe;
    probe.DoOnCreateFrame();
    probe.check();
}

// Credentials are sent only when the edition asks for them, is one that signs in, and the address
// is https. In any other case the same address is loaded without fields.
TEST_F(HomeViewsTest, the_sign_in_goes_only_to_https_with_the_editions_field_names)
{
    using E = TPrivateLabelID;
    struct Case
    {
        const char *name;
        E edition;
        bool sendLogin;
        const char *address;
        const char *userField; // nullptr: a plain load without credentials
    };
    // Two names for the user field occur, depending on the edition. The address in capitals shows
    // that the scheme is compared without regard to case.
    const Case cases[] = {
        {"standard edition", E::privUnknown, true, "https://partner.example/login", "username"},
        {"VELOR", E::privVELOR, true, "https://partner.example/login", "username"},
        {"OskelXib", E::privOskelXib, true, "https://partner.example/login", "username"},
        {"Corvane", E::privCorvane, true, "https://partner.example/login", "username"},
        {"Harlox Tavrel", E::privHarloxTavrel, true, "https://partner.example/login", "LoginID"},
        {"Lumerra", E::privLumerra, true, "HTTPS://partner.example/login", "LoginID"},
        {"plain http gets no credentials", E::privHarloxTavrel, true, "http://partner.example/login", nullptr},
        {"ftp gets no credentials", E::privVELOR, true, "ftp://partner.example/", nullptr},
        {"the edition does not ask", E::privHarloxTavrel, false, "https://partner.example/login", nullptr},
        {"Quillon never signs in", E::privQuillon, true, "https://partner.example/login", nullptr},
    };
    // Both values contain characters with a meaning of their own in a form body, which would split
    // or alter the fields if sent unescaped.
    const QString user = QStringLiteral("a&b=c");
    const QString password = QStringLiteral("p+q=r&s %");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PartnerHomeRequest request = TfrPrivateLabelManager::HomeRequest(
            {QStringLiteral("Home"), QLatin1String(c.address), c.sendLogin, c.edition}, user, password);
        EXPECT_EQ(request.url, QUrl(QLatin1String(c.address)));
        if (!c.userField) {
            EXPECT_FALSE(request.IsPost());
            EXPECT_TRUE(request.fields.isEmpty());
            continue;
        }
        ASSERT_TRUE(request.IsPost());
        // The request keeps the raw values, user first and password second; escaping happens only
        // in FormBody.
        EXPECT_EQ(request.fields, (QList<WebFormField>{{QLatin1String(c.userField), user}, {"password", password}}));
        // "a&b=c" becomes a%26b%3Dc, and the blank in the password is written as %20, not as a
        // plus sign.
        EXPECT_EQ(EmbeddedBrowser::FormBody(request.fields),
                  QByteArray(c.userField) + "=a%26b%3Dc&password=p%2Bq%3Dr%26s%20%25");
    }
}
