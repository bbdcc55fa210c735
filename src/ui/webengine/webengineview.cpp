// The browser engine module: Qt WebEngine behind the embedded browser's page view.

#include "ui/webpageview.h"

#include <QPointer>
#include <QVariant>
#include <QPrintDialog>
#include <QPrinter>
#include <QNetworkCookie>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>

namespace {

/// The page of a view: a window the page opens is the one the browser makes for it, or none.
class EnginePage final : public QWebEnginePage
{
public:
    EnginePage(std::function<WebPageView *()> windowRequested, QObject *parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent)
        , m_windowRequested(std::move(windowRequested))
    {
    }

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    std::function<WebPageView *()> m_windowRequested;
};

class EngineView final : public WebPageView
{
public:
    EngineView(QWidget *parent, const Events &events)
        : m_view(new QWebEngineView(parent))
    {
        m_view->setObjectName(QStringLiteral("WebView"));
        m_view->setPage(new EnginePage(events.windowRequested, m_view));
        QObject::connect(m_view, &QWebEngineView::urlChanged, m_view, [events](const QUrl &url) {
            if (events.urlChanged)
                events.urlChanged(url);
        });
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [events] {
            if (events.loadStarted)
                events.loadStarted();
        });
        QObject::connect(m_view, &QWebEngineView::loadProgress, m_view, [events](int progress) {
            if (events.loadProgress)
                events.loadProgress(progress);
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [events](bool ok) {
            if (events.loadFinished)
                events.loadFinished(ok);
        });
        QObject::connect(m_view->page(), &QWebEnginePage::linkHovered, m_view, [events](const QString &url) {
            if (events.linkHovered)
                events.linkHovered(url);
        });
        QObject::connect(m_view->page()->profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded, m_view,
                         [events](const QNetworkCookie &cookie) {
                             if (events.cookieAdded)
                                 events.cookieAdded(cookie.name(), cookie.value());
                         });
        QObject::connect(m_view->page(), &QWebEnginePage::windowCloseRequested, m_view, [events] {
            if (events.windowCloseRequested)
                events.windowCloseRequested();
        });
        QObject::connect(m_view->page(), &QWebEnginePage::certificateError, m_view,
                         [events](QWebEngineCertificateError error) {
                             if (!events.certificateError || !error.isOverridable())
                                 return; // refused
                             error.defer();
                             events.certificateError(error.url(), error.description(),
                                                     [error](bool accept) mutable {
                                                         if (accept)
                                                             error.acceptCertificate();
                                                         else
                                                             error.rejectCertificate();
                                                     });
                         });
        // A page's window.open reaches the page's createWindow, which asks the browser for a window; without
        // the browser's event scripts may open none.
        m_view->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, bool(events.windowRequested));
    }

    QWebEnginePage *EnginePageOf() const { return m_view ? m_view->page() : nullptr; }

    // The view goes with its page object, before the browser that made it: no event reaches a browser
    // that is being destroyed.
    ~EngineView() override { delete m_view; }

    QWidget *Widget() override { return m_view; }
    void Load(const QUrl &url) override { m_view->load(url); }

    void Post(const QUrl &url, const QList<Header> &headers, const QByteArray &body) override
    {
        QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
        for (const auto &[name, value] : headers)
            request.setHeader(name, value);
        request.setPostData(body);
        m_view->load(request);
    }

    void Back() override { m_view->back(); }
    void Forward() override { m_view->forward(); }
    void Stop() override { m_view->stop(); }
    void Reload() override { m_view->reload(); }
    QUrl Url() const override { return m_view->url(); }
    QString Title() const override { return m_view->title(); }

    void Print() override
    {
        // The engine prints after the call returns: the printer lives until it says it has finished.
        auto *printer = new QPrinter;
        QPrintDialog dialog(printer, m_view);
        if (dialog.exec() != QDialog::Accepted || !m_view) {
            delete printer;
            return;
        }
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [printer] { delete printer; },
                         Qt::SingleShotConnection);
        m_view->print(printer);
    }

    void RunScript(const QString &script, std::function<void(const QString &)> done) override
    {
        m_view->page()->runJavaScript(script, [done = std::move(done)](const QVariant &result) {
            done(result.toString());
        });
    }

    void PrintToPdf(const QString &path, std::function<void(bool)> done) override
    {
        QObject::connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, m_view,
                         [done = std::move(done)](const QString &, bool written) {
                             if (done)
                                 done(written);
                         },
                         Qt::SingleShotConnection);
        m_view->page()->printToPdf(path);
    }

    void WatchCookies() override { m_view->page()->profile()->cookieStore()->loadAllCookies(); }

    void AddFrameScript(const QString &name, const QString &source) override
    {
        QWebEngineScript script;
        script.setName(name);
        script.setSourceCode(source);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(true);
        m_view->page()->scripts().insert(script);
    }

private:
    QPointer<QWebEngineView> m_view;
};

QWebEnginePage *EnginePage::createWindow(WebWindowType)
{
    WebPageView *view = m_windowRequested ? m_windowRequested() : nullptr;
    // Every view is this module's own.
    return view ? static_cast<EngineView *>(view)->EnginePageOf() : nullptr;
}

} // namespace

extern "C" Q_DECL_EXPORT WebPageView *kv_make_web_page_view(QWidget *parent, const WebPageView::Events &events)
{
    return new EngineView(parent, events);
}
