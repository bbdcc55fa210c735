/*
 * Checks form encoding, then a real web engine against a loopback HTTPS server and local files.
 * The encoding test needs no engine; the others show the browser, obtain the page view with
 * View(), load a page, wait for DownloadComplete or poll, and only then read the result. Each of
 * those has a skip for a machine where the engine does not start. Certificate questions go to a
 * RecordingMessagePresenter, which must exist before the HTTPS page is requested.
 */
#include "ui/embeddedbrowser.h"
#include "ui/recordingmessagepresenter.h"

#include "common/loopbackwebserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

/// The form fields a body carries, decoded the way a web server decodes them.
QList<WebFormField> browserTestDecodeForm(const QByteArray &body)
{
    // Splits at the ampersands before decoding, so one that was encoded inside a value cannot
    // break a pair.
    QList<WebFormField> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype at = pair.indexOf('=');
        // Plus signs become spaces before percent decoding; the other way round, a typed plus sent
        // as %2B would end up as a space.
        const auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        fields.append({decode(pair.left(at)), decode(pair.mid(at + 1))});
    }
    return fields;
}

} // namespace

TEST(EmbeddedBrowserForm, every_value_arrives_as_typed)
{
    // Covers the separators inside values and inside a name, plus, percent, non-ASCII letters and
    // an empty value.
    const QList<WebFormField> cases[] = {
        {{"username", "a&b=c"}, {"password", "p=q&r"}},
        {{"LoginID", "plus+sign and space"}, {"password", "100% ümlaut €"}},
        {{"username", ""}, {"password", "=&=&"}},
        {{"odd name&=", "x"}},
    };
    for (const QList<WebFormField> &fields : cases) {
        SCOPED_TRACE(fields.first().second.toStdString());
        const QByteArray body = EmbeddedBrowser::FormBody(fields);
        // Two fields allow exactly one bare ampersand, so those typed into a value have to be
        // encoded.
        EXPECT_EQ(body.count('&'), fields.size() - 1) << body.toStdString();
        EXPECT_EQ(browserTestDecodeForm(body), fields) << body.toStdString();
    }
}

TEST(EmbeddedBrowserPost, a_form_posted_to_a_loopback_https_site_arrives_intact)
{
    // Declared before the server and thus removed after it, as the server is started from this
    // folder.
    QTemporaryDir folder;
    LoopbackWebServer server;
    ASSERT_TRUE(server.startTls(folder.path())) << "the test's certificate or listening socket could not be made";

    EmbeddedBrowser browser;
    browser.resize(640, 480);
    browser.show();
    EXPECT_FALSE(browser.HasView()) << "no page view before the first page";
    // This call creates the view; HasView() was still false just before.
    auto *view = qobject_cast<QWebEngineView *>(browser.View());
    ASSERT_NE(view, nullptr) << EmbeddedBrowser::EngineError().toStdString();
    // The certificate is the test's own: the user is asked about it and accepts it.
    RecordingMessagePresenter messages;

    QSignalSpy loaded(&browser, &EmbeddedBrowser::DownloadComplete);
    // A page that needs no network tells an engine that cannot run from a failing post: if it does
    // not load, the test is skipped.
    view->setHtml(QStringLiteral("<html><head><title>probe</title></head></html>"));
    if (!loaded.wait(60000))
        GTEST_SKIP() << "the browser engine cannot start in this environment (no page ever loads)";
    loaded.clear();

    const QList<WebFormField> fields{{"username", "agent&co=1"}, {"password", "s3cr=t&more +%"}};
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/login").arg(server.port()));
    browser.PostForm(url, fields);
    // Polls while events keep being handled, which a plain sleep would block.
    ASSERT_TRUE(QTest::qWaitFor([&server] { return !server.posts().isEmpty(); }, 60000)) << "the POST never arrived";
    const LoopbackWebServer::Request post = server.posts().first();
    EXPECT_EQ(post.contentType, QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(browserTestDecodeForm(post.body), fields) << post.body.toStdString();
    // The answer page loads after the post has been recorded, so its name is polled instead of
    // read once.
    EXPECT_TRUE(QTest::qWaitFor([&browser] { return browser.LocationName() == QLatin1String("Signed in"); }, 30000))
        << browser.LocationName().toStdString();
    EXPECT_EQ(browser.LocationURL(), url);
    EXPECT_TRUE(browser.HasDocument());
    ASSERT_EQ(messages.questions.size(), 1) << "one question for the site: " << messages.shown.join(u'|').toStdString();
    EXPECT_TRUE(messages.questions.first().startsWith(QStringLiteral("The certificate of 127.0.0.1 is not trusted: ")))
        << messages.questions.first().toStdString();
    EXPECT_TRUE(messages.questions.first().endsWith(QStringLiteral("Open the page anyway?")));

    // Without an opener the page may not open windows of its own.
    QString opened;
    // The answer comes later through the callback, so an empty string means not yet answered.
    // String() turns the comparison into text, and window.open gives null when the window is
    // refused.
    browser.RunScript(QStringLiteral("String(window.open('about:blank') === null)"),
                      [&opened](const QString &answer) { opened = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 30000));
    EXPECT_EQ(opened, QStringLiteral("true")) << "a pop-up is refused";
}

TEST(EmbeddedBrowserPost, a_certificate_the_user_refuses_opens_no_page)
{
    QTemporaryDir folder;
    LoopbackWebServer server;
    ASSERT_TRUE(server.startTls(folder.path())) << "the test's certificate or listening socket could not be made";
    RecordingMessagePresenter messages;
    // Set before navigating, because the question comes up while the page loads.
    messages.answer = QMessageBox::No;
    EmbeddedBrowser browser;
    browser.resize(640, 480);
    browser.show();
    if (!browser.View())
        GTEST_SKIP() << EmbeddedBrowser::EngineError().toStdString();
    QSignalSpy loaded(&browser, &EmbeddedBrowser::DownloadComplete);
    browser.Navigate(QUrl(QStringLiteral("https://127.0.0.1:%1/login").arg(server.port())));
    // A refused load also ends in DownloadComplete; without that signal the wait would run out.
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_EQ(messages.questions.size(), 1);
    EXPECT_NE(browser.LocationName(), QStringLiteral("Signed in"));
    // The certificate is judged during the TLS handshake, before any HTTP request is sent.
    EXPECT_TRUE(server.requests.isEmpty()) << "no request reached the site";
}

TEST(EmbeddedBrowserContent, the_body_is_read_in_each_mode_and_from_the_first_frame_when_it_can_be_reached)
{
    QTemporaryDir folder;
    // True only when the whole text was written; the file closes when the lambda returns, so the
    // browser finds it complete.
    const auto write = [&folder](const char *name, const QByteArray &html) {
        QFile file(folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
    };
    // srcdoc carries the frame's document inside the page, so no second file has to be served.
    ASSERT_TRUE(write("framed.html", "<html><body><p>Outer <b>page</b></p>"
                                     "<iframe srcdoc=\"<p>Inner <i>frame</i></p>\"></iframe></body></html>"));
    ASSERT_TRUE(write("plain.html", "<html><body><p>Only <b>page</b></p></body></html>"));

    EmbeddedBrowser browser;
    browser.resize(640, 480);
    browser.show();
    // Asked before View(), while no page exists.
    EXPECT_EQ(browser.Content(0, false), QString()) << "no page, no content";
    if (!browser.View())
        GTEST_SKIP() << EmbeddedBrowser::EngineError().toStdString();
    QSignalSpy loaded(&browser, &EmbeddedBrowser::DownloadComplete);
    browser.Navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("plain.html"))));
    if (!loaded.wait(60000))
        GTEST_SKIP() << "the browser engine cannot start in this environment (no page ever loads)";

    // Mode 0 gives the markup inside the body, 1 includes the body tag, 2 and 3 give the same
    // plain text here, and numbers outside the range, 5 and -1, give an empty string.
    const struct
    {
        int mode;
        const char *expected;
    } plainCases[] = {
        {0, "<p>Only <b>page</b></p>"},
        {1, "<body><p>Only <b>page</b></p></body>"},
        {2, "Only page"},
        {3, "Only page"},
        {5, ""},
        {-1, ""},
    };
    for (const auto &c : plainCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(browser.Content(c.mode, false), QLatin1String(c.expected));
    }
    EXPECT_EQ(browser.Content(0, true), QStringLiteral("<p>Only <b>page</b></p>")) << "no frame: the page itself";
    // The source is that of the parsed document: the file has no head element, yet one appears.
    EXPECT_TRUE(browser.DocumentSource(false).startsWith(QStringLiteral("<html><head></head><body><p>Only")))
        << browser.DocumentSource(false).toStdString();

    loaded.clear();
    browser.Navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("framed.html"))));
    ASSERT_TRUE(loaded.wait(60000));
    // The frame's own document loads after the page: wait until it can be read.
    EXPECT_TRUE(QTest::qWaitFor([&browser] { return browser.Content(2, true) == QLatin1String("Inner frame"); }, 30000))
        << browser.Content(2, true).toStdString();
    EXPECT_EQ(browser.Content(0, true), QStringLiteral("<p>Inner <i>frame</i></p>"));
    // Without the frame flag the frame is just an element of the outer page. The check stops at
    // the tag name, since its attributes follow.
    EXPECT_TRUE(browser.Content(0, false).startsWith(QStringLiteral("<p>Outer <b>page</b></p><iframe")));
    EXPECT_TRUE(browser.DocumentSource(true).contains(QStringLiteral("<p>Inner <i>frame</i></p>")));
}
