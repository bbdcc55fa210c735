/*
 * Drives the supplier session window against a loopback web server and checks what it posts, which
 * status it ends in, which booking markup it finds and what it logs or remembers. The fixture
 * installs a provider that returns its `sources` member, so a test changes the window's
 * surroundings by assigning to that member. Windows are usually opened through one helper that
 * shows them before starting the session. Page loads, posts and script answers arrive through the
 * event loop, so the tests wait for a visible result with a time limit, and they skip or leave out
 * browser checks where the engine cannot run.
 */
#include "features/suppliers/ui/tfmtidewire.h"

#include "common/loopbackwebserver.h"
#include "common/settingssandbox.h"
#include "features/profiles/ui/tfmconfirmationmsg.h"
#include "features/suppliers/session/modalanswer.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/ui/groupinventorysessionwindows.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "ui/embeddedbrowser.h"
#include "ui/recordingmessagepresenter.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/// A secure-site question that records each ask and gives the answer set.
class RecordedSecureQuestion final : public SecureSiteQuestion
{
public:
    // Puts this object in force and keeps the one it replaced, which the destructor restores.
    // `m_previous` is declared last, so the list and the answer are already initialised when
    // SetInstance receives `this`.
    RecordedSecureQuestion() : m_previous(SetInstance(this)) {}
    ~RecordedSecureQuestion() override { SetInstance(m_previous); }
    int Ask(const TWProviderRec &LP, bool) override
    {
        asked << LP.URL;
        return answer;
    }
    QStringList asked;
    // The plus-page test relies on 0 meaning that the agent cancels, and sets 2 to let the page
    // open.
    int answer = 0;

private:
    SecureSiteQuestion *m_previous;
};

} // namespace

// Shares the server, the temporary documents folder, the session settings and the message recorder
// among the tests; gtest builds a fresh fixture for each test, so counts of posts and messages
// start at zero.
class TidewireSessionWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(QDir(documents.path()).mkpath(QStringLiteral("Tidewire")));
        sources.documentsFolder = documents.path();
        sources.waitLimitMs = 60000;
        sources.mayViewFullCards = true;
        // Captures the fixture, not a copy of the settings: a call made after a test has changed
        // `sources` returns the changed values.
        TidewireSessionSources::SetProvider([this] { return sources; });
    }
    // The installed lambda points at this fixture, so it is removed before the fixture is
    // destroyed.
    void TearDown() override { TidewireSessionSources::SetProvider({}); }

    // Builds a provider whose number, name and import setting are fixed, while the address,
    // navigation mode and sign-on mode vary. Tests compare against the fixed 31 and "Sunny Tours".
    static TWProviderRec provider(const QUrl &url, int nav, int auth)
    {
        TWProviderRec LP;
        LP.ProviderNo = 31;
        LP.Name = QStringLiteral("Sunny Tours");
        LP.URL = url.toString();
        LP.Nav = nav;
        LP.Auth = auth;
        LP.XMLImportInd = 0;
        return LP;
    }

    /// Opens the window as a caller does: properties, show, then the session.
    std::unique_ptr<TfmTidewire> open(const TWProviderRec &LP, const QString &logon, const QString &profile)
    {
        auto window = std::make_unique<TfmTidewire>();
        window->SetDefaultURL(LP.URL);
        window->SetAuthNo(LP.Auth);
        // Category 5 is the one for which the plus-page test's list of generic providers has an
        // entry.
        window->SetProvTravelCat(5);
        window->show();
        window->RecPost(logon, profile, LP);
        return window;
    }

    /// Skips the test where the browser engine cannot run.
    bool engineRuns(TfmTidewire &window)
    {
        // Without a view no status will ever change, so this returns at once instead of using up
        // the minute below.
        if (!window.Browser(0)->View())
            return false;
        // True also means that the opening sequence has ended. For a provider that is posted to
        // straight away, the post has gone out by then, because "Finished" is not shown while one
        // is still queued.
        return QTest::qWaitFor([&window] { return window.spWeb->text() == QLatin1String("Finished"); }, 60000);
    }

    bool waitForStatus(TfmTidewire &window, const QString &text, int ms = 60000)
    {
        return QTest::qWaitFor([&] { return window.spWeb->text() == text; }, ms);
    }

    bool load(TfmTidewire &window, const QUrl &url)
    {
        // The spy is connected before the navigation starts, so a load that completes quickly
        // cannot be missed.
        QSignalSpy loaded(window.Browser(0), &EmbeddedBrowser::DownloadComplete);
        window.Browser(0)->Navigate(url);
        return loaded.wait(60000);
    }

    /// Waits until `count` frames of the first page have handed their markup to it.
    static bool framesHandedOver(TfmTidewire &window, int count)
    {
        return QTest::qWaitFor(
            [&window, count] {
                QString kept;
                // The size is returned as text so that an answer of none is "0". An empty `kept`
                // therefore means that the script has not answered yet, which is what the inner
                // wait looks for.
                window.Browser(0)->RunScript(QStringLiteral("String(window.__kvFrameMarkup ? window.__kvFrameMarkup.size : 0)"),
                                             [&kept](const QString &answer) { kept = answer; });
                // The outer wait repeats the question until enough frames have reported; the inner
                // one gives a single answer up to ten seconds.
                return QTest::qWaitFor([&kept] { return !kept.isEmpty(); }, 10000) && kept.toInt() >= count;
            },
            60000);
    }

    LoopbackWebServer server;
    QTemporaryDir documents;
    TidewireSessionSources sources;
    RecordingMessagePresenter messages;
};

TEST_F(TidewireSessionWindow, a_generic_tour_provider_gets_one_post_with_both_texts_and_later_loads_finish)
{
    // The profile text brings its own leading ampersand, so placing it after the logon text gives
    // one body: LoginName=agent%26co&Password=p%3Dw&FirstName=Ann+Lee.
    auto window = open(provider(server.url(QStringLiteral("/book")), 2, 0),
                       QStringLiteral("LoginName=agent%26co&Password=p%3Dw"), QStringLiteral("&FirstName=Ann+Lee"));
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.posts().size() == 1; }, 60000)) << "the post never arrived";
    const LoopbackWebServer::Request post = server.posts().first();
    EXPECT_EQ(post.path, QByteArray("/book"));
    EXPECT_EQ(post.contentType, QByteArray("application/x-www-form-urlencoded"));
    // The fields are split before they are decoded: %26 becomes an ampersand inside "agent&co",
    // %3D an equals sign inside "p=w", and the plus sign a space. The order shows that the logon
    // text comes first.
    const QList<std::pair<QString, QString>> fields{{"LoginName", "agent&co"}, {"Password", "p=w"}, {"FirstName", "Ann Lee"}};
    EXPECT_EQ(LoopbackWebServer::decodeForm(post.body), fields) << post.body.toStdString();
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));
    EXPECT_EQ(window->tsMain->tabText(0), QStringLiteral("Sunny Tours"));
    EXPECT_EQ(window->CurrentProviderNo(), 31);

    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/later"))));
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));
    EXPECT_EQ(server.posts().size(), 1) << "later loads post nothing";

    // A window the page opens of its own is a pop-up of the session, listed on its "Windows" menu.
    EXPECT_TRUE(window->btnWindows->isHidden()) << "no pop-up yet";
    QString opened;
    // window.open returns null when the window is refused, so the text "false" means that it
    // opened. Converting to text also makes any answer non-empty, which the wait below needs.
    window->Browser(0)->RunScript(QStringLiteral("String(window.open('about:blank') === null)"),
                                  [&opened](const QString &answer) { opened = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 30000));
    EXPECT_EQ(opened, QStringLiteral("false")) << "the pop-up opens";
    ASSERT_EQ(window->Popups().size(), 1);
    EXPECT_EQ(window->Popups().first()->windowTitle(), QStringLiteral("Tide Wire"));
    EXPECT_FALSE(window->btnWindows->isHidden());
    window->Popups().first()->close();
    // The pop-up leaves the list through the event loop, not necessarily within close(), so both
    // the list and the button are waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Popups().isEmpty() && window->btnWindows->isHidden(); }, 30000));

    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    // Turns on the optional parts of the window so that the picture shows them; the import handler
    // does nothing.
    window->SetEnableMultiPage(true);
    window->SetViewFullNoVisible(true);
    window->SetImportHandler([] {});
    window->SetSelectedSum({{QStringLiteral("Profile: Ann Lee"), std::nullopt},
                            {QStringLiteral("Phone: 555-0101"), std::nullopt}});
    EXPECT_TRUE(window->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfmtidewire.png")));

    const QString pdf = documents.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(window->PrintToPdf(pdf));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // PDF files begin with these four characters, so an empty file or one of another format fails
    // here.
    EXPECT_TRUE(printed.read(4) == "%PDF");
}

TEST_F(TidewireSessionWindow, navigation_mode_one_queues_nothing)
{
    // Both texts are filled in, so it is the navigation mode, not a lack of data, that keeps the
    // post from going out.
    auto window = open(provider(server.url(QStringLiteral("/book")), 1, 0), QStringLiteral("LoginName=a"),
                       QStringLiteral("&FirstName=Ann"));
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here";
    // The flag is true although nothing was sent: it tells that no post is left to send.
    EXPECT_TRUE(window->SentPostAlready());
    // A queued post would have gone out in place of "Finished".
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));
    EXPECT_TRUE(server.posts().isEmpty());
}

TEST_F(TidewireSessionWindow, a_sign_on_provider_is_posted_to_once_its_access_cookie_is_set)
{
    // This page alone sets the access cookie, so the test decides when the sign-on happens by
    // loading it.
    server.setPage("/signon", "<html><body>signed on</body></html>", {"Set-Cookie: WAMTESKARCOOKIE=ok; Path=/"});
    auto window = open(provider(server.url(QStringLiteral("/start")), 2, 2), QStringLiteral("LoginName=a"),
                       QStringLiteral("&FirstName=Ann"));
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here";
    EXPECT_TRUE(server.posts().isEmpty()) << "the start page has loaded: nothing before the sign-on";
    EXPECT_EQ(server.requests.first().path, QByteArray("/start"));

    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/signon"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.posts().size() == 1; }, 60000));
    // The post goes to the provider's own address, not to the sign-on page that has just been
    // loaded.
    EXPECT_EQ(server.posts().first().path, QByteArray("/start"));
    // The cookie has the path "/" and is still present for this page, so a window that looked at
    // the cookie alone would post a second time.
    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/later"))));
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));
    EXPECT_EQ(server.posts().size(), 1) << "the post goes out once";
}

TEST_F(TidewireSessionWindow, a_page_that_never_completes_ends_at_the_limit_as_a_cancel)
{
    server.setSilent("/never");
    // Lowered before the window opens, so that the limit is reached after one and a half seconds
    // instead of a minute.
    sources.waitLimitMs = 1500;
    auto window = open(provider(server.url(QStringLiteral("/never")), 2, 1), QStringLiteral("LoginName=a"), QString());
    // engineRuns() cannot be used here: it waits for "Finished", a status that this page never
    // reaches.
    if (!window->Browser(0)->View())
        GTEST_SKIP() << "the browser engine cannot start here";
    QSignalSpy cancelled(window.get(), &TfmTidewire::Cancelled);
    ASSERT_TRUE(cancelled.wait(60000));
    EXPECT_EQ(window->spWeb->text(), TfmTidewire::CancelledText());
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Tide Wire was cancelled.")});
    EXPECT_TRUE(server.posts().isEmpty());

    // The caller's post-and-wait ends the same way.
    EXPECT_FALSE(window->PostToBrowser(provider(server.url(QStringLiteral("/never")), 2, 0), QStringLiteral("a=1"),
                                       QStringLiteral("Connecting...")));
    EXPECT_EQ(messages.informations.size(), 2);
}

TEST_F(TidewireSessionWindow, plus_pages_ask_for_a_provider_and_stop_after_the_fifth)
{
    auto window = open(provider(server.url(QStringLiteral("/book")), 1, 0), QString(), QStringLiteral("&FirstName=Ann"));
    window->SetEnableMultiPage(true);
    EXPECT_TRUE(window->tsMain->tabBar()->isTabVisible(1));
    EXPECT_EQ(window->tsMain->tabText(1), QStringLiteral("+"));

    // Selecting the "+" tab is what asks for a new page. No generic providers have been supplied
    // yet, so the error appears instead of the dialog.
    window->tsMain->setCurrentIndex(1);
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral("Generic Tide Wire Providers are not available for this Travel Category. Generic "
                                          "providers are added in Utilities > Tide Wire Providers.")});

    // A plain address, written in capitals, is asked about; Cancel keeps the page.
    sources.genericProviders = [](qint64 category) {
        return category == 5 ? QList<SupplierConnectionProvider>{{51, QStringLiteral("Plain Tours"), true}}
                             : QList<SupplierConnectionProvider>{};
    };
    const QString plain = QStringLiteral("HTTP://127.0.0.1:%1/plain").arg(server.port());
    sources.providerSetting = [plain](TWProviderRec &LP) {
        LP.Name = QStringLiteral("Plain Tours");
        LP.URL = plain;
        LP.Nav = 2;
        LP.Auth = 0;
        LP.XMLImportInd = 0;
    };
    // Supplies a recognisable password, which the end of the test looks for in the posts.
    sources.loginDefaults = [](TidewireUserRec &login, qint64) {
        login.LoginName = QStringLiteral("agent");
        login.Password = QStringLiteral("pw-secret");
    };
    window = open(provider(server.url(QStringLiteral("/book")), 1, 0), QString(), QStringLiteral("&FirstName=Ann"));
    window->SetEnableMultiPage(true);
    RecordedSecureQuestion question;
    // Has to be called before the tab is selected: the dialog is modal and holds up that call
    // until the polling timer answers it. One call answers one dialog, so it is repeated for each
    // page.
    const auto confirm = [] {
        answerNextModal<TfmTidewireNewSession>([](TfmTidewireNewSession &dialog) {
            dialog.frGeneral()->GetTWUserForProvider();
            dialog.btnOK->click();
        });
    };
    confirm();
    window->tsMain->setCurrentIndex(1);
    // With the answer 0 the question is asked once, the selection returns to the first page and no
    // page is added.
    EXPECT_EQ(question.asked, QStringList{plain});
    EXPECT_EQ(window->tsMain->currentIndex(), 0);
    EXPECT_EQ(window->ActiveTabs(), 1);

    question.answer = 2;
    // A page that opens takes over the "+" tab, and the next "+" stands one place further on, so
    // index `page` is the "+" in each round. Page 1 raises the number of active tabs to 2, and
    // page 4 raises it to 5.
    for (int page = 1; page < TfmTidewire::MaxPages; ++page) {
        SCOPED_TRACE(page);
        confirm();
        window->tsMain->setCurrentIndex(page);
        EXPECT_EQ(window->ActiveTabs(), page + 1);
        EXPECT_EQ(window->tsMain->tabText(page), QStringLiteral("Plain Tours"));
    }
    for (int tab = 0; tab < window->tsMain->count(); ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_NE(window->tsMain->tabText(tab), QStringLiteral("+")) << "no \"+\" after the fifth page";
        EXPECT_TRUE(window->tsMain->tabToolTip(tab).isEmpty());
    }
    // The tab checks above hold without a browser engine; the posts need one, so the condition
    // stands here instead of a skip at the start.
    if (window->Browser(1)->View()) {
        static_cast<void>(QTest::qWaitFor([&] { return server.posts().size() >= 4; }, 60000));
        for (const LoopbackWebServer::Request &post : server.posts()) {
            EXPECT_EQ(post.path, QByteArray("/plain"));
            EXPECT_FALSE(post.body.contains("pw-secret")) << "no login over plain http";
        }
    }
}

TEST_F(TidewireSessionWindow, the_booking_is_read_from_the_first_readable_frame_and_the_page_script_runs_once)
{
    server.setPage("/other", "<html><body><RESCARD>cross</RESCARD></body></html>");
    server.setPage("/f1", "<html><body>\n<div><rescard>\n<Name>First Frame</Name>\n</rescard></div>\n</body></html>");
    server.setPage("/f2", "<html><body><RESCARD>Second</RESCARD></body></html>");
    // Neither this page nor its frame holds a booking, so the search has to go through both and
    // come back empty.
    server.setPage("/none", "<html><body><p>nothing</p><iframe src=\"/f0\"></iframe></body></html>");
    // The booking is shown as text, so its markup is escaped once more than usual. Undoing one
    // level turns &lt;Res&gt; into a tag and &amp;amp; into &amp;, which is the form the result
    // must have; undoing two would leave a bare ampersand.
    server.setPage("/ota", "<html><body><p>Your vacation</p>\n<div>&lt;OTA_PkgBookRS Version=\"1\"&gt;&lt;Res&gt;A&amp;amp;B"
                           "&lt;/Res&gt;&lt;/OTA_PkgBookRS&gt;</div>\n<p>Thank you</p></body></html>");
    server.setPage("/f0", "<html><body>empty frame</body></html>");
    // The script joins the tag from '<' and 'RESCARD>' so that its own source does not contain a
    // complete booking element that a search of the page could take for the real one. The visible
    // text names the function in capitals, while the function itself is in mixed case.
    server.setPage("/script",
                   "<html><body><p>Call GETTIDEWIREXML to read</p><script>"
                   "function GetTidewireXML() { window.kvRuns = (window.kvRuns || 0) + 1;"
                   " document.body.insertAdjacentHTML('beforeend', '\\n<' + 'RESCARD><Name>Scripted</Name></' + 'RESCARD>\\n'); }"
                   "</script></body></html>");
    auto window = open(provider(server.url(QStringLiteral("/start")), 1, 0), QString(), QString());
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here";
    server.setPage("/frames", QStringLiteral("<html><body><iframe src=\"%1\"></iframe><iframe src=\"/f1\"></iframe>"
                                             "<iframe src=\"/f2\"></iframe></body></html>")
                                  .arg(server.url(QStringLiteral("/other"), QStringLiteral("localhost")).toString())
                                  .toUtf8());

    QString result;
    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/none"))));
    window->GetGenericXML(QString(), result);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(window->TWXML().isEmpty());
    EXPECT_EQ(window->TotalFrames(), 2);
    EXPECT_EQ(window->FrameRead(), 2) << "every frame examined";

    // Starts the session's state afresh between two searches; with navigation mode 1 and empty
    // texts it queues no post.
    window->RecPost(QString(), QString(), provider(server.url(QStringLiteral("/start")), 1, 0));
    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/frames"))));
    // The markup of the frame of another origin arrives as a message after that frame has loaded,
    // so the page's own load signal does not show that it is there.
    ASSERT_TRUE(framesHandedOver(*window, 3));
    window->GetGenericXML(QString(), result);
    // The page writes the element in capitals; HTML serialisation gives element names in small
    // letters, hence "rescard".
    EXPECT_EQ(window->TWXML(), QStringLiteral("<rescard>cross</rescard>"))
        << "the frame of another origin is read from the markup it posted; of the frames the first wins";
    // The page and its three frames make 4. The search stops at the second, the frame of another
    // origin, and leaves the two after it unread.
    EXPECT_EQ(window->TotalFrames(), 4);
    EXPECT_EQ(window->FrameRead(), 2);
    window->RecPost(QString(), QString(), provider(server.url(QStringLiteral("/start")), 1, 0));
    window->GetGenericXML(QStringLiteral("Name"), result);
    EXPECT_EQ(window->TWXML(), QStringLiteral("<name>First Frame</name>")) << "the element asked for, from its frame";
    // The page is 1, the frame of another origin is 2, and "Name" first occurs in the next frame,
    // number 3.
    EXPECT_EQ(window->FrameRead(), 3);
    window->GetSource(result);
    EXPECT_EQ(result, QStringLiteral("<rescard>cross</rescard>")) << "the first frame's body, of another origin as it was handed over";

    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/ota"))));
    window->GetOTAXMLandEscapeHTML(result);
    EXPECT_EQ(result, QStringLiteral("<OTA_PkgBookRS Version=\"1\"><Res>A&amp;B</Res></OTA_PkgBookRS>"));

    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/script"))));
    window->ClearLogFile();
    window->GetGenericXMLAllWindows(result);
    // The page holds no booking when it loads. This text exists only after the page's function has
    // run, so the search must look again after calling it.
    EXPECT_EQ(result, QStringLiteral("<rescard><name>Scripted</name></rescard>"));
    EXPECT_EQ(window->GetTidewireXMLScriptExec(), 1);
    QFile log(documents.filePath(TidewireImportLog::RelativePath()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "the import log is written";
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logText.contains(QStringLiteral("**BodyElement.innerHTML**  "))) << logText.toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("Executing GetTidewireXML()  "))) << logText.toStdString();

    // A new load gives a new document with its own counter and without the inserted booking, so an
    // empty result shows that the function was not called again.
    ASSERT_TRUE(load(*window, server.url(QStringLiteral("/script"))));
    window->GetGenericXMLAllWindows(result);
    EXPECT_TRUE(result.isEmpty()) << "the page script runs once per window";
    QString runs;
    window->Browser(0)->RunScript(QStringLiteral("String(window.kvRuns || 0)"), [&runs](const QString &a) { runs = a; });
    ASSERT_TRUE(QTest::qWaitFor([&runs] { return !runs.isEmpty(); }, 30000));
    // "0" is the fallback for a counter that was never set. One more run would have made it "1".
    EXPECT_EQ(runs, QStringLiteral("0"));
}

TEST_F(TidewireSessionWindow, view_full_number_asks_reveals_logs_each_card_line_and_disables_itself)
{
    SettingsSandbox settings;
    TKSEnvironment environment;
    environment.SetLoginName(QStringLiteral("ANNA"));
    environment.AskViewFullCC = true;
    // Stores the question as switched on, so that the value read back at the end can only be false
    // if the dialog's tick was saved.
    environment.WorkstationSaveToReg();
    QList<std::tuple<qint64, QString, QString, QString>> views;
    sources.environment = &environment;
    sources.logView = [&views](qint64 recNo, const QString &table, const QString &field, const QString &shown) {
        views.append({recNo, table, field, shown});
    };
    // The card line below has the mask in capitals and MaskInfoSum has it in small letters, yet
    // the full number must take its place: "VI XXXXXXXXXXXX1111 12/29" becomes "VI
    // 4111111111111111 12/29", with the expiry kept.
    TidewireRequests::CCInfo card;
    card.CCNumMask = QStringLiteral("XXXXXXXXXXXX1111");
    card.MaskInfoSum = QStringLiteral("VI xxxxxxxxxxxx1111");
    card.FullInfoSum = QStringLiteral("VI 4111111111111111");

    TfmTidewire window;
    window.SetProfileNo(4242);
    window.SetSelectedSum({{QStringLiteral("Profile: Ann Lee"), std::nullopt},
                           {QStringLiteral("Card: VI XXXXXXXXXXXX1111 12/29"), card}});
    window.SetViewFullNoVisible(true);
    EXPECT_FALSE(window.btnViewFullNo->isHidden());
    // The question is the card dialog's, installed by the profile windows.
    RegisterConfirmationPrompt();
    QString asked;
    // Armed before the click, because the click opens a modal dialog and does not return until it
    // is answered. The box is ticked before Yes closes the dialog.
    answerNextModal<TfmConfirmationMsg>([&asked](TfmConfirmationMsg &confirm) {
        asked = confirm.lbMsg->text();
        confirm.chPrompt->setChecked(true);
        confirm.btnYes->click();
    });
    window.btnViewFullNo->click();
    UnregisterConfirmationPrompt();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Do you really need to see the full credit card number? "))) << asked.toStdString();
    EXPECT_TRUE(window.mSelected->toPlainText().contains(QStringLiteral("Card: VI 4111111111111111 12/29")));
    // Two lines are shown but one has a card, so one view is logged.
    ASSERT_EQ(views.size(), 1);
    // The log entry carries the masked number, never the full one that has just been put on the
    // screen.
    EXPECT_EQ(views.first(), std::make_tuple(qint64(4242), QStringLiteral("TIDEWIRE"), QStringLiteral("CC No"),
                                             QStringLiteral("XXXXXXXXXXXX1111")));
    EXPECT_FALSE(window.btnViewFullNo->isEnabled());
    // A second environment under the same login name reads the stored setting, which shows that
    // the change was saved and not just made in memory.
    TKSEnvironment reread;
    reread.SetLoginName(QStringLiteral("ANNA"));
    reread.WorkstationLoadFromReg();
    EXPECT_FALSE(reread.AskViewFullCC) << "\"Do not prompt me again\" turns the question off";

    // The caller still asks for the button below, but the missing right outweighs that request.
    sources.mayViewFullCards = false;
    TfmTidewire masked;
    masked.SetViewFullNoVisible(true);
    EXPECT_TRUE(masked.btnViewFullNo->isHidden()) << "a masked-cards login never sees the button";
}

TEST_F(TidewireSessionWindow, the_summary_panel_keeps_its_width_and_a_hidden_panel_is_not_kept)
{
    SettingsSandbox settings;
    TKSEnvironment environment;
    environment.SetLoginName(QStringLiteral("ANNA"));
    sources.environment = &environment;
    {
        TfmTidewire window;
        window.show();
        window.pnlInfo->setSizes({600, 230});
        // A splitter may adjust the sizes it is given to fit the window, so the test compares with
        // the width it really has and not with 230.
        const int kept = window.pnlInfo->sizes().value(1);
        window.close();
        // The second close works on a window that is already hidden; it must not replace the
        // stored width or mark the panel as closed.
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(environment.Layout().TWProfInfoWidth(), kept);
        EXPECT_FALSE(environment.Layout().TWHotSpotClosed());
    }
    {
        TfmTidewire hidden;
        hidden.SetShowProfileInfo(false);
        hidden.show();
        // The hidden panel measures 0, just as one the user had closed would, so the width alone
        // cannot decide what is remembered.
        EXPECT_EQ(hidden.pnlInfo->sizes().value(1), 0);
        hidden.close();
        EXPECT_FALSE(environment.Layout().TWHotSpotClosed()) << "a panel the caller hid is not kept as closed";
    }
}

TEST_F(TidewireSessionWindow, a_group_inventory_session_signs_on_and_hands_the_contract_it_shows_to_the_import)
{
    server.setPage("/contract", "<html><body><p>Contract ready</p><div><INVENTORYLIST><INVENTORY><GROUPID>AURORA-7"
                                "</GROUPID></INVENTORY></INVENTORYLIST></div></body></html>");
    QWidget owner;
    GroupInventorySessionWindows opener;
    int imports = 0;
    std::unique_ptr<GroupInventorySession> session = opener.Open(&owner, [&imports] { ++imports; });
    // The session interface does not give out its window, but the window is a child of the owner
    // and can be found there.
    auto *window = owner.findChild<TfmTidewire *>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->FormMode(), TfmTidewire::TFormMode::iGroupInventory);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Group Contract"));
    EXPECT_EQ(window->bGrabReservation->text(), QStringLiteral("Import Contract"));
    EXPECT_TRUE(window->bGrabReservation->isVisible());
    EXPECT_TRUE(window->btnWebBack->isVisible());
    EXPECT_FALSE(window->EnableMultiPage());
    session->PostSignOn(QStringLiteral("LoginID=agent&PassWord=a%26b%3Dc&IsGroupImport=Y"),
                        provider(server.url(QStringLiteral("/contract")), 2, 0));
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here";
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.posts().size() == 1; }, 60000)) << "the sign-on never arrived";
    // The password travels as a%26b%3Dc and must arrive as "a&b=c" in one field, not as two.
    const QList<std::pair<QString, QString>> fields{{"LoginID", "agent"}, {"PassWord", "a&b=c"}, {"IsGroupImport", "Y"}};
    EXPECT_EQ(LoopbackWebServer::decodeForm(server.posts().first().body), fields);
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));

    window->bGrabReservation->click();
    // The count is read right after the click, so the button has to call the import handler
    // directly and not through a later event.
    EXPECT_EQ(imports, 1);
    // The element names come back in capitals, unlike those of the booking searches, and the
    // surrounding paragraph is left out.
    EXPECT_EQ(session->ContractXML(),
              QStringLiteral("<INVENTORYLIST><INVENTORY><GROUPID>AURORA-7</GROUPID></INVENTORY></INVENTORYLIST>"));
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(window->grab().save(QStringLiteral(KV_SHOTS_DIR "/groupcontract_session.png")));
    session->Close();
    // Close hides the window without destroying it at once, so the pointer can still be asked.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TidewireSessionWindow, a_secure_site_hands_over_the_booking_of_its_frame_of_another_origin_and_of_its_pop_up)
{
    QTemporaryDir certificates;
    LoopbackWebServer site;
    // A server of its own for this test: the fixture's runs without TLS. The certificate is made
    // in the temporary folder when the test starts.
    ASSERT_TRUE(site.startTls(certificates.path())) << "the test's certificate or listening socket could not be made";
    site.setPage("/framed", "<html><body><p>Your trip</p>\n<div><RESCARD><NAME>Framed Booking</NAME></RESCARD></div>\n"
                            "</body></html>");
    site.setPage("/opener", "<html><head><title>Opener</title></head><body><p>See the window</p></body></html>");
    site.setPage("/popup", "<html><head><title>Booked</title></head><body>\n<div><RESCARD><NAME>Popup Booking</NAME>"
                           "</RESCARD></div>\n</body></html>");
    site.setPage("/bye", "<html><head><title>Bye</title></head><body><script>window.close();</script></body></html>");
    site.setPage("/book", QStringLiteral("<html><head><title>Booking</title></head><body><p>Booking made</p>"
                                         "<iframe src=\"%1\"></iframe></body></html>")
                              .arg(site.url(QStringLiteral("/framed"), QStringLiteral("localhost")).toString())
                              .toUtf8());
    auto window = open(provider(site.url(QStringLiteral("/book")), 2, 0), QStringLiteral("LoginName=agent"),
                       QStringLiteral("&FirstName=Ann"));
    if (!engineRuns(*window))
        GTEST_SKIP() << "the browser engine cannot start here: " << EmbeddedBrowser::EngineError().toStdString();
    ASSERT_EQ(site.posts().size(), 1);
    EXPECT_TRUE(waitForStatus(*window, QStringLiteral("Finished")));
    ASSERT_FALSE(messages.questions.isEmpty()) << "the agent was asked about the test's certificate";
    // The question is recorded by the message presenter, and the post checked above shows that the
    // load went on after it.
    EXPECT_TRUE(messages.questions.first().startsWith(QStringLiteral("The certificate of 127.0.0.1 is not trusted: ")))
        << messages.questions.first().toStdString();

    // The frame hands its markup over once it has loaded; the page itself may not read it.
    ASSERT_TRUE(framesHandedOver(*window, 1))
        << "the frame of another origin never handed its booking over: " << messages.shown.join(u'|').toStdString();
    QString result;
    window->GetGenericXML(QString(), result);
    EXPECT_EQ(window->TWXML(), QStringLiteral("<rescard><name>Framed Booking</name></rescard>"));
    // The page and its one frame; the booking stands in the frame.
    EXPECT_EQ(window->TotalFrames(), 2);
    window->GetGenericXMLAllWindows(result);
    EXPECT_EQ(result, QStringLiteral("<rescard><name>Framed Booking</name></rescard>")) << "the body search reads it too";

    // A page without a booking opens a window that shows one: the search goes on into the pop-up.
    ASSERT_TRUE(load(*window, site.url(QStringLiteral("/opener"))));
    window->GetGenericXMLAllWindows(result);
    // No pop-up is open yet and the opener page has no booking, so the later result can only come
    // from the pop-up.
    EXPECT_TRUE(result.isEmpty());
    // The closing '' makes the script's value an empty string instead of the window object that
    // window.open returns.
    window->Browser(0)->RunScript(QStringLiteral("window.open('/popup', 'booking'); ''"), [](const QString &) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Popups().size() == 1; }, 30000)) << "no pop-up opened";
    TfmTidewirePopup *popup = window->Popups().first();
    EXPECT_EQ(popup->objectName(), QStringLiteral("fmTidewirePopup"));
    // The pop-up is listed before its page has loaded; the page's title shows that its markup can
    // now be searched.
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->WebBrowser1->LocationName() == QLatin1String("Booked"); }, 60000))
        << popup->WebBrowser1->LocationName().toStdString();
    ASSERT_EQ(window->Windows1->actions().size(), 1);
    EXPECT_EQ(window->Windows1->actions().first()->text(), QStringLiteral("Tide Wire"));
    // Emptied first, so that the text looked for below was logged by this search.
    window->ClearLogFile();
    window->GetGenericXMLAllWindows(result);
    EXPECT_EQ(result, QStringLiteral("<rescard><name>Popup Booking</name></rescard>"));
    EXPECT_TRUE(window->Log().Lines().join(u'\n').contains(QStringLiteral("Popup Booking")))
        << "the pop-up's body is logged like the page's";

    // Two pop-ups: the last opened is searched first.
    site.setPage("/second", "<html><head><title>Second</title></head><body>\n<RESCARD>Second Window</RESCARD>\n"
                            "</body></html>");
    // A window name other than 'booking' is needed: window.open with a name already in use would
    // load the page into the first pop-up instead of opening a second.
    window->Browser(0)->RunScript(QStringLiteral("window.open('/second', 'other'); ''"), [](const QString &) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Popups().size() == 2; }, 30000));
    TfmTidewirePopup *second = window->Popups().last();
    ASSERT_TRUE(QTest::qWaitFor([second] { return second->WebBrowser1->LocationName() == QLatin1String("Second"); },
                                60000));
    window->GetGenericXMLAllWindows(result);
    // The first pop-up still shows its booking, so this result proves the order of the search and
    // not just that the second window is read.
    EXPECT_EQ(result, QStringLiteral("<rescard>Second Window</rescard>"));
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(popup->grab().save(QStringLiteral(KV_SHOTS_DIR "/tfmtidewirepopup.png")));

    // A page that closes its window closes the pop-up; closing the session closes the rest.
    second->WebBrowser1->Navigate(site.url(QStringLiteral("/bye")));
    // From here on `second` is not used again, since its window has been closed by its own page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Popups().size() == 1; }, 60000)) << "the page's close was not obeyed";
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Popups().isEmpty(); }, 30000));
}
