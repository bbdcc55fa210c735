#include "ui/embeddedbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

#include <algorithm>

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
    events.loadStarted = [this] { emit ProgressChange(0, 100); };
    events.loadProgress = [this](int progress) { emit ProgressChange(progress, 100); };
    events.loadFinished = [this](bool) {
        emit ProgressChange(-1, -1);
        emit DownloadComplete();
    };
    events.linkHovered = [this](const QString &url) { emit StatusTextChange(url); };
    m_page.reset(module.factory(this, events));
    layout()->addWidget(m_page->Widget());
    return m_page.get();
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
