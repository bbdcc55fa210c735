#pragma once

#include "ui/webpageview.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QLabel;

/// One field of a form sent by POST: name and value, both as the user typed them.
using WebFormField = std::pair<QString, QString>;

/**
 * The program's embedded web browser: one page with its location, title,
 * progress and status text, navigation, a form POST and printing. The page
 * view (and with it the browser engine's module and processes) is made only
 * when a page is first opened, so a browser on a tab that is never used costs
 * nothing. Where the engine's module cannot be loaded the browser says so in
 * place of the page and opens nothing.
 */
class EmbeddedBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit EmbeddedBrowser(QWidget *parent = nullptr);
    ~EmbeddedBrowser() override;

    /// The page view's widget (a QWebEngineView), made on first use; null when the engine is missing.
    QWidget *View();
    bool HasView() const { return m_page != nullptr; }
    /// Why the engine could not be loaded; empty while nothing failed.
    static QString EngineError();
    /// The engine's module is installed with the program (it is loaded only with the first page).
    static bool EngineInstalled();

    void Navigate(const QUrl &url);
    /// Posts `fields` form-encoded ("application/x-www-form-urlencoded") to `url`.
    void PostForm(const QUrl &url, const QList<WebFormField> &fields);
    /// The form body of `fields`: names and values percent-encoded, joined by "=" and "&".
    static QByteArray FormBody(const QList<WebFormField> &fields);
    /// Posts `body`, already form-encoded, to `url` with the one header "Content-Type: application/x-www-form-urlencoded".
    void PostEncoded(const QUrl &url, const QByteArray &body);

    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();

    /// The page's address; empty before any page was opened.
    QUrl LocationURL() const;
    /// The page's title; empty before any page was opened.
    QString LocationName() const;
    /// A page is loaded (not the empty page).
    bool HasDocument() const;
    /// Prints the page after the print dialog; nothing without a page.
    void Print();

    /// Writes the page as a PDF file; `done` (may be empty) tells whether it was written. Nothing without a page.
    void PrintToPdf(const QString &path, std::function<void(bool)> done);
    /**
     * Runs `script` in the page without waiting; `done` gets the answer as
     * text once the page gives it (never when the browser has gone first, nor
     * without a page view).
     */
    void RunScript(const QString &script, std::function<void(const QString &)> done);
    /// CookieAdded for every cookie the engine already holds; later cookies are signalled as they come.
    void WatchCookies();
    /**
     * Lets the page open windows of its own: `opener` makes the browser, in a
     * window of the caller's, that shows each one (null refuses it). Without
     * an opener every pop-up is refused (window.open answers null). Set
     * before the first page opens. A pop-up's browser takes this browser's
     * opener and frame scripts.
     */
    void SetPopupOpener(std::function<EmbeddedBrowser *()> opener);
    /// Runs `source` from the start of every document the page loads, in its frames of any origin too.
    void AddFrameScript(const QString &name, const QString &source);

    /// What `Content` reads of the page's body.
    enum class ContentMode { InnerMarkup = 0, OuterMarkup = 1, InnerText = 2, OuterText = 3 };
    /**
     * The body of the page (of its first frame's page when `firstFrame` is set
     * and the frame can be reached; else of the page itself) in `mode`; empty
     * without a page, for a mode outside the four, or when the page does not
     * answer within `timeoutMs`. Waits for the page's answer.
     */
    QString Content(int mode, bool firstFrame, int timeoutMs = 10000);
    /// The complete markup of the page (or of its first frame's page, as for Content).
    QString DocumentSource(bool firstFrame, int timeoutMs = 10000);

    /// 1 while a navigation the program asked for is under way, else 0.
    int Tag = 0;

signals:
    /// The page's address changed (links followed inside the page included).
    void LocationChanged(const QUrl &url);
    /// Progress of the load; -1 for both when the load ended.
    void ProgressChange(int progress, int progressMax);
    void StatusTextChange(const QString &text);
    /// A load began (each is followed by one DownloadComplete).
    void LoadStarted();
    /// A load finished, successful or not.
    void DownloadComplete();
    /// A cookie reached the engine's cookie store.
    void CookieAdded(const QByteArray &name, const QByteArray &value);
    /// The page's script asked to close its window.
    void WindowCloseRequested();

private:
    WebPageView *Page();
    QString answerOf(const QString &script, int timeoutMs);
    WebPageView *openPopup();
    void askAboutCertificate(const QUrl &url, const QString &description, const std::function<void(bool)> &answer);

    std::unique_ptr<WebPageView> m_page;
    std::function<EmbeddedBrowser *()> m_popupOpener;
    QList<std::pair<QString, QString>> m_frameScripts;
    QLabel *m_missing = nullptr;
};
