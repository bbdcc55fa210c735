#include "ui/embeddedbrowser.h"

#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

/// Where the engine's module is looked for: beside the program first (an installed program), then where the
/// build made it.
QStringList engineModulePaths()
{
    const QString name = QFileInfo(QStringLiteral(KV_WEB_VIEW_MODULE)).fileName();
    return {QDir(QCoreApplication::applicationDirPath()).filePath(name), QStringLiteral(KV_WEB_VIEW_MODULE)};
}

struct EngineModule
{
    WebPageViewFactory factory = nullptr;
    QString error;
};

/// The engine's module, loaded once; it stays loaded for the life of the process.
const EngineModule &engineModule()
{
    static const EngineModule module = [] {
        EngineModule found;
        const QString name = QFileInfo(QStringLiteral(KV_WEB_VIEW_MODULE)).fileName();
        for (const QString &path : engineModulePaths()) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary library(path);
            found.factory = reinterpret_cast<WebPageViewFactory>(library.resolve(WebPageViewFactoryName));
            if (found.factory)
                return found;
            found.error = library.errorString();
        }
        if (found.error.isEmpty())
            found.error = QStringLiteral("%1 was not found").arg(name);
        return found;
    }();
    return module;
}

} // namespace

EmbeddedBrowser::EmbeddedBrowser(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WebBrowser"));
    // Before the first page the browser shows an empty white page, as the page view would.
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

EmbeddedBrowser::~EmbeddedBrowser()
{
    if (m_page)
        m_page->Stop();
    // The page view goes while the browser is whole: whatever it still reports reaches a live object.
    m_page.reset();
}

QString EmbeddedBrowser::EngineError()
{
    return engineModule().factory ? QString() : engineModule().error;
}

bool EmbeddedBrowser::EngineInstalled()
{
    const QStringList paths = engineModulePaths();
    return std::any_of(paths.cbegin(), paths.cend(), [](const QString &path) { return QFileInfo::exists(path); });
}

WebPageView *EmbeddedBrowser::Page()
{
    if (m_page)
        return m_page.get();
    const EngineModule &module = engineModule();
    if (!module.factory) {
        if (!m_missing) {
            m_missing = new QLabel(tr("The web browser is not available: %1").arg(module.error), this);
            m_missing->setAlignment(Qt::AlignCenter);
            m_missing->setWordWrap(true);
            layout()->addWidget(m_missing);
        }
        return nullptr;
    }
    WebPageView::Events events;
    events.urlChanged = [this](const QUrl &url) { emit LocationChanged(url); };
    events.loadStarted = [this] {
        emit LoadStarted();
        emit ProgressChange(0, 100);
    };
    events.loadProgress = [this](int progress) { emit ProgressChange(progress, 100); };
    events.loadFinished = [this](bool) {
        emit ProgressChange(-1, -1);
        emit DownloadComplete();
    };
    events.linkHovered = [this](const QString &url) { emit StatusTextChange(url); };
    events.cookieAdded = [this](const QByteArray &name, const QByteArray &value) { emit CookieAdded(name, value); };
    if (m_popupOpener)
        events.windowRequested = [this] { return openPopup(); };
    events.windowCloseRequested = [this] { emit WindowCloseRequested(); };
    events.certificateError = [this](const QUrl &url, const QString &description, std::function<void(bool)> answer) {
        askAboutCertificate(url, description, answer);
    };
    m_page.reset(module.factory(this, events));
    layout()->addWidget(m_page->Widget());
    for (const auto &[name, source] : m_frameScripts)
        m_page->AddFrameScript(name, source);
    return m_page.get();
}

void EmbeddedBrowser::SetPopupOpener(std::function<EmbeddedBrowser *()> opener)
{
    m_popupOpener = std::move(opener);
}

void EmbeddedBrowser::AddFrameScript(const QString &name, const QString &source)
{
    m_frameScripts.append({name, source});
    if (m_page)
        m_page->AddFrameScript(name, source);
}

WebPageView *EmbeddedBrowser::openPopup()
{
    EmbeddedBrowser *popup = m_popupOpener ? m_popupOpener() : nullptr;
    if (!popup)
        return nullptr;
    popup->m_popupOpener = m_popupOpener;
    for (const auto &[name, source] : m_frameScripts)
        popup->AddFrameScript(name, source);
    return popup->Page();
}

void EmbeddedBrowser::askAboutCertificate(const QUrl &url, const QString &description,
                                          const std::function<void(bool)> &answer)
{
    // The engine waits for the answer: the question is asked once the engine's call has returned.
    QTimer::singleShot(0, this, [this, url, description, answer] {
        answer(MessagePresenter::instance().askYesNo(
            this, tr("The certificate of %1 is not trusted: %2\n\nOpen the page anyway?")
                      .arg(url.host(), description)));
    });
}

QWidget *EmbeddedBrowser::View()
{
    WebPageView *page = Page();
    return page ? page->Widget() : nullptr;
}

void EmbeddedBrowser::Navigate(const QUrl &url)
{
    if (WebPageView *page = Page())
        page->Load(url);
}

QByteArray EmbeddedBrowser::FormBody(const QList<WebFormField> &fields)
{
    // Everything but the unreserved characters is escaped, "&", "=" and "+" included, so a
    // value arrives at the site exactly as typed.
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void EmbeddedBrowser::PostForm(const QUrl &url, const QList<WebFormField> &fields)
{
    if (WebPageView *page = Page())
        page->Post(url,
                   {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")},
                    {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache")}},
                   FormBody(fields));
}

void EmbeddedBrowser::PostEncoded(const QUrl &url, const QByteArray &body)
{
    if (WebPageView *page = Page())
        page->Post(url, {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded")}},
                   body);
}

void EmbeddedBrowser::PrintToPdf(const QString &path, std::function<void(bool)> done)
{
    if (!HasDocument()) {
        if (done)
            done(false);
        return;
    }
    m_page->PrintToPdf(path, std::move(done));
}

void EmbeddedBrowser::RunScript(const QString &script, std::function<void(const QString &)> done)
{
    if (WebPageView *page = Page()) {
        // The page answers later: the answer reaches `done` only while this browser lives.
        QPointer<EmbeddedBrowser> self(this);
        page->RunScript(script, [self, done = std::move(done)](const QString &text) {
            if (self && done)
                done(text);
        });
    }
}

void EmbeddedBrowser::WatchCookies()
{
    if (WebPageView *page = Page())
        page->WatchCookies();
}

void EmbeddedBrowser::GoBack()
{
    if (m_page)
        m_page->Back();
}

void EmbeddedBrowser::GoForward()
{
    if (m_page)
        m_page->Forward();
}

void EmbeddedBrowser::Stop()
{
    if (m_page)
        m_page->Stop();
}

void EmbeddedBrowser::Refresh()
{
    if (m_page)
        m_page->Reload();
}

QUrl EmbeddedBrowser::LocationURL() const
{
    return m_page ? m_page->Url() : QUrl();
}

QString EmbeddedBrowser::LocationName() const
{
    return m_page ? m_page->Title() : QString();
}

bool EmbeddedBrowser::HasDocument() const
{
    if (!m_page)
        return false;
    const QUrl url = m_page->Url();
    return url.isValid() && !url.isEmpty() && url != QUrl(QStringLiteral("about:blank"));
}

void EmbeddedBrowser::Print()
{
    if (HasDocument())
        m_page->Print();
}

namespace {

/// The script that finds the document a content read looks at: the first frame's, when asked and reachable.
QString contentDocumentScript(bool firstFrame)
{
    if (!firstFrame)
        return QStringLiteral("var doc = document;");
    return QStringLiteral("var doc = document;"
                          "try { if (window.frames.length > 0 && window.frames[0].document) doc = window.frames[0].document; }"
                          "catch (e) {}");
}

} // namespace

QString EmbeddedBrowser::Content(int mode, bool firstFrame, int timeoutMs)
{
    static const char *const reads[] = {"b.innerHTML", "b.outerHTML", "b.innerText", "b.outerText"};
    if (mode < 0 || mode > 3)
        return QString();
    return answerOf(QStringLiteral("(function () { %1 var b = doc.body; return b ? %2 : ''; })()")
                        .arg(contentDocumentScript(firstFrame), QLatin1String(reads[mode])),
                    timeoutMs);
}

QString EmbeddedBrowser::DocumentSource(bool firstFrame, int timeoutMs)
{
    return answerOf(QStringLiteral("(function () { %1 return doc.documentElement ? doc.documentElement.outerHTML : ''; })()")
                        .arg(contentDocumentScript(firstFrame)),
                    timeoutMs);
}

QString EmbeddedBrowser::answerOf(const QString &script, int timeoutMs)
{
    if (!HasDocument())
        return QString();
    // The answer may come after the wait gave up, or after this browser went: it writes only into what it owns.
    struct Answer
    {
        QString text;
        bool arrived = false;
        QPointer<QEventLoop> loop;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    m_page->RunScript(script, [answer](const QString &text) {
        answer->text = text;
        answer->arrived = true;
        if (answer->loop)
            answer->loop->quit();
    });
    if (!answer->arrived) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    answer->loop = nullptr;
    return answer->arrived ? answer->text : QString();
}
