/*
 * Shows web pages in an embedded browser and keeps the address box, status text and progress bar
 * in step with it. A saved link goes from its tree node through the URLs module into the
 * mediator's address box, and NavigateToAddress reads it back from there, so stored and typed
 * addresses share one path. The browser's Tag links the start of a navigation to its end: it is
 * set before Navigate and cleared on completion, which is when the address enters the visited
 * list. Without a mediator or an address box nothing is navigated.
 */
#include "features/dashboard/ui/tfrwebmanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/tmanagerview.h"
#include "features/dashboard/ui/twebmanagermediator.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "ui/embeddedbrowser.h"
#include "platform/exception.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// A colour stored as $00BBGGRR.
QColor webFrameBgr(unsigned value)
{
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

TfrWebManager::TfrWebManager(QWidget *parent) : TfrManager(parent)
{
    pnlMain = new QFrame(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    WebBrowser = new EmbeddedBrowser(pnlMain);
    StatusBar = new QStatusBar(pnlMain);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    pbWeb = new QProgressBar(StatusBar);
    pbWeb->setObjectName(QStringLiteral("pbWeb"));
    pbWeb->setTextVisible(false);
    pbWeb->setMaximumWidth(150);
    pbWeb->setRange(0, 0);
    // A range of 0 to 1 with value 0 draws an empty bar; Qt would show 0 to 0 as a moving busy
    // indicator.
    pbWeb->setRange(0, 1);
    pbWeb->setValue(0);
    spWeb = new QLabel(StatusBar);
    spWeb->setObjectName(QStringLiteral("spWeb"));
    StatusBar->addWidget(pbWeb);
    StatusBar->addWidget(spWeb, 1);

    auto *inner = new QVBoxLayout(pnlMain);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->setSpacing(0);
    inner->addWidget(WebBrowser, 1);
    inner->addWidget(StatusBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlMain);

    connect(WebBrowser, &EmbeddedBrowser::DownloadComplete, this, &TfrWebManager::WebBrowserDownloadComplete);
    connect(WebBrowser, &EmbeddedBrowser::ProgressChange, this, &TfrWebManager::WebBrowserProgressChange);
    connect(WebBrowser, &EmbeddedBrowser::StatusTextChange, this, &TfrWebManager::WebBrowserStatusTextChange);
}

TfrWebManager::~TfrWebManager()
{
    // Loading is stopped while the child widgets still exist; Qt deletes them later, in the base
    // class destructor.
    WebBrowser->Stop();
}

TBaseWebManagerMediator *TfrWebManager::WebMediator() const
{
    // A frame without a mediator is a normal state, so callers must test for null; only a mediator
    // of the wrong kind throws.
    if (!Mediator())
        return nullptr;
    auto *web = dynamic_cast<TBaseWebManagerMediator *>(Mediator());
    if (!web)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return web;
}

void TfrWebManager::SetWebColors(unsigned panel, unsigned statusBar, unsigned statusBorder)
{
    pnlMain->setStyleSheet(QStringLiteral("#pnlMain { background: %1; }").arg(webFrameBgr(panel).name()));
    StatusBar->setStyleSheet(QStringLiteral("#StatusBar { background: %1; border: 1px solid %2; }")
                                 .arg(webFrameBgr(statusBar).name(), webFrameBgr(statusBorder).name()));
}

void TfrWebManager::GoHome() {}

void TfrWebManager::PrintWeb()
{
    WebBrowser->Print();
}

void TfrWebManager::DoRefreshView()
{
    // The reload follows the address box, whose text may no longer match the selected folder, so
    // the selection is dropped.
    if (TBaseWebManagerMediator *mediator = WebMediator())
        mediator->UnselectFolder();
    NavigateToAddress();
}

void TfrWebManager::NavigateToAddress()
{
    TBaseWebManagerMediator *mediator = WebMediator();
    if (!mediator || !mediator->InternetAddressesComboBox())
        return;
    mediator->InternetAddressesComboBox()->hidePopup();
    const QString text = mediator->AddressText().trimmed();
    // An empty box opens nothing: there is no page to go to.
    if (text.isEmpty())
        return;
    // Tag is set before Navigate, so even a completion that arrives at once counts as the
    // program's own.
    WebBrowser->Tag = 1;
    // A host typed without a scheme is accepted: fromUserInput adds one.
    WebBrowser->Navigate(QUrl::fromUserInput(text));
}

void TfrWebManager::WebBrowserDownloadComplete()
{
    TBaseWebManagerMediator *mediator = WebMediator();
    const QString location = WebBrowser->LocationURL().toString();
    if (mediator)
        mediator->SetAddressText(location);
    // The box above follows every completed page, but a Tag of 0 means a link was followed inside
    // the browser, and that page is not recorded.
    if (WebBrowser->Tag <= 0)
        return;
    // Cleared before the address is recorded, so the next completion is not taken for this
    // navigation. What gets recorded is the browser's location at completion, which can differ
    // from the text typed.
    WebBrowser->Tag = 0;
    if (mediator)
        mediator->AddVisitedAddress(location);
}

void TfrWebManager::WebBrowserProgressChange(int progress, int progressMax)
{
    if (progress < 0 || progressMax < 0) {
        pbWeb->setRange(0, 1);
        pbWeb->setValue(0);
        return;
    }
    // The maximum is kept at 1 or more to avoid the busy indicator, and the value never passes it:
    // 150 of 100 shows as 100 of 100, and 0 of 0 as an empty bar.
    pbWeb->setRange(0, std::max(progressMax, 1));
    pbWeb->setValue(std::min(progress, std::max(progressMax, 1)));
}

void TfrWebManager::WebBrowserStatusTextChange(const QString &text)
{
    spWeb->setText(text);
}

void TfrWebManager::RunNodeQuery(bool runQuery, QTreeWidgetItem *node)
{
    Q_UNUSED(runQuery);
    TBaseWebManagerMediator *mediator = WebMediator();
    if (mediator && mediator->QuickQuery())
        mediator->QuickQuery()->stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so the one set above must be taken off exactly once on every
    // way out, the rethrow included.
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    try {
        const TManagerView *view = ViewOfNode(node);
        // Stored links have generator keys; no other number names a row.
        if (!view || !m_urls || view->URLNo <= 0)
            return;
        // Made only after m_urls is known to be set; it closes the dataset on the early return
        // below and when loading throws.
        const auto closed = qScopeGuard([this] { m_urls->GetMainQueryDataset().close(); });
        m_urls->LoadURL(view->URLNo);
        DataSet &rows = m_urls->GetMainQueryDataset();
        if (rows.isEmpty())
            return;
        const QString address = rows.fieldByName(ReferenceTables::URLsCols::ADDRESS).asString();
        if (mediator)
            mediator->SetAddressText(address);
        NavigateToAddress();
    } catch (...) {
        // If opening fails, no folder stays selected as though its page were shown, and the caller
        // still gets the error.
        if (mediator)
            mediator->UnselectFolder();
        throw;
    }
}
