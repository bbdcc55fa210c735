/*
 * Wraps a web view in a plain widget and creates it only when a page is first asked for. Navigate
 * and PostForm reach it through View(), which builds it and passes its signals on as this widget's
 * own. The other calls test m_view first and, until it exists, do nothing or answer empty.
 */
#include "features/suppliers/ui/embeddedbrowser.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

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
    // The view is a child widget, so Qt deletes it; here it is only told to stop loading.
    if (m_view)
        m_view->stop();
}

QWebEngineView *EmbeddedBrowser::View()
{
    // Returning early also keeps the connections below to one set, so no signal is passed on
    // twice.
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("WebView"));
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::urlChanged, this, &EmbeddedBrowser::LocationChanged);
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { emit ProgressChange(0, 100); });
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int progress) { emit ProgressChange(progress, 100); });
    // The success flag of loadFinished is not taken, so DownloadComplete follows a failed load
    // too. Progress -1 of -1 marks the end, where a running load reports 0 to 100 of 100.
    connect(m_view, &QWebEngineView::loadFinished, this, [this] {
        emit ProgressChange(-1, -1);
        emit DownloadComplete();
    });
    connect(m_view->page(), &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { emit StatusTextChange(url); });
    return m_view;
}

void EmbeddedBrowser::Navigate(const QUrl &url)
{
    View()->load(url);
}

QByteArray EmbeddedBrowser::FormBody(const QList<WebFormField> &fields)
{
    // Everything but the unreserved characters is escaped, "&", "=" and "+" included, so a
    // value arrives at the site exactly as typed.
    QByteArray body;
    // The fields user = "a&b+c" and pin = "1 2" give "user=a%26b%2Bc&pin=1%202". No fields give an
    // empty body.
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

void EmbeddedBrowser::PostForm(const QUrl &url, const QList<WebFormField> &fields)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    request.setPostData(FormBody(fields));
    View()->load(request);
}

void EmbeddedBrowser::GoBack()
{
    if (m_view)
        m_view->back();
}

void EmbeddedBrowser::GoForward()
{
    if (m_view)
        m_view->forward();
}

void EmbeddedBrowser::Stop()
{
    if (m_view)
        m_view->stop();
}

void EmbeddedBrowser::Refresh()
{
    if (m_view)
        m_view->reload();
}

QUrl EmbeddedBrowser::LocationURL() const
{
    return m_view ? m_view->url() : QUrl();
}

QString EmbeddedBrowser::LocationName() const
{
    return m_view ? m_view->title() : QString();
}

bool EmbeddedBrowser::HasDocument() const
{
    if (!m_view)
        return false;
    const QUrl url = m_view->url();
    // A view can exist without a page: its address is then empty, or about:blank, and neither
    // counts as a document.
    return url.isValid() && !url.isEmpty() && url != QUrl(QStringLiteral("about:blank"));
}

void EmbeddedBrowser::Print()
{
    // Past this test m_view is not null, which the print call below relies on.
    if (!HasDocument())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_view->print(&printer);
}
