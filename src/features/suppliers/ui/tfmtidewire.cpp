#include "features/suppliers/ui/tfmtidewire.h"

#include "features/profiles/client/confirmationprompt.h"
#include "features/suppliers/client/tidewirefuncs.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "ui/embeddedbrowser.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"
#include "util/workstationlayout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

/// One page of the window and the provider session it holds.
struct TfmTidewire::Page
{
    QWidget *tab = nullptr;
    EmbeddedBrowser *browser = nullptr;
    TWProviderRec LP;
    QString defaultURL;
    bool hasSession = false;
    bool authenticated = true;
    bool sentPostAlready = true;
    QByteArray postData;
    /// Loads begun and not yet ended (a new load may begin before an aborted one reports its end).
    int pendingLoads = 0;
    int loadsStarted = 0;
    bool loading = false;
    bool ignoreNextComplete = false;
    bool startPageOpened = false;
    QTimer *limit = nullptr;
};

namespace {

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

/// A provider address without the administrator's "*" trust mark.
QString withoutTrustMark(QString url)
{
    if (url.startsWith(u'*'))
        url.remove(0, 1);
    return url;
}

} // namespace

TfmTidewire::TfmTidewire(QWidget *parent)
    : TfmKSBase(parent, false)
    , m_sources(TidewireSessionSources::Current())
    , m_reader([this](const QString &script, QString &answer) {
                   return runScriptAndWait(m_pages.front()->browser, script, answer);
               },
               [this] {
                   const Page &first = *m_pages.front();
                   if (waitUntil([&first] { return !first.loading; }))
                       return true;
                   cancelWith(CancelledText());
                   return false;
               })
{
    m_reader.SetDocumentsFolder(m_sources.documentsFolder);
    setObjectName(QStringLiteral("fmTidewire"));
    setWindowTitle(tr("Tide Wire"));
    setWindowFlags(Qt::Window);
    // The caller owns the window; closing it hides it and closes its browsers.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *pnlTop = Named(new QWidget(this), "pnlTop");
    btnViewFullNo = NamedButton(pnlTop, "btnViewFullNo", QStringLiteral("« ") + tr("View Full Number"), ButtonKind::Panel);
    btnViewFullNo->hide();
    bGrabReservation = NamedButton(pnlTop, "bGrabReservation", tr("Import Reservation"), ButtonKind::Panel);
    bGrabReservation->hide();
    auto *tbWeb = Named(new QWidget(pnlTop), "tbWeb");
    btnWebBack = toolButton(tbWeb, "btnWebBack", tr("Back"));
    btnWebNext = toolButton(tbWeb, "btnWebNext", tr("Forward"));
    btnWebPrint = toolButton(tbWeb, "btnWebPrint", tr("Print"));
    btnWindows = toolButton(tbWeb, "btnWindows", tr("Windows"));
    Windows1 = Named(new QMenu(btnWindows), "Windows1");
    btnWindows->setMenu(Windows1);
    btnWindows->setPopupMode(QToolButton::InstantPopup);
    btnWindows->hide();
    btnClose = toolButton(tbWeb, "btnClose", tr("Exit"));
    auto *tools = new QHBoxLayout(tbWeb);
    tools->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *button : {btnWebBack, btnWebNext, btnWebPrint, btnWindows, btnClose})
        tools->addWidget(button);
    auto *top = new QHBoxLayout(pnlTop);
    top->addWidget(btnViewFullNo);
    top->addStretch();
    top->addWidget(bGrabReservation);
    top->addWidget(tbWeb);

    tsMain = Named(new QTabWidget(this), "tsMain");
    for (int index = 0; index < MaxPages; ++index)
        buildPage(index);
    tsMain->tabBar()->setTabVisible(0, false);
    m_previousTab = 0;
    connect(tsMain, &QTabWidget::currentChanged, this, &TfmTidewire::tabChanged);

    mSelected = Named(new QPlainTextEdit(this), "mSelected");
    mSelected->setReadOnly(true);
    mSelected->setLineWrapMode(QPlainTextEdit::NoWrap);
    pnlInfo = Named(new QSplitter(Qt::Horizontal, this), "pnlInfo");
    pnlInfo->setHandleWidth(7);
    pnlInfo->addWidget(tsMain);
    pnlInfo->addWidget(mSelected);
    pnlInfo->setStretchFactor(0, 1);
    pnlInfo->setCollapsible(0, false);

    auto *pnlBottom = Named(new QWidget(this), "pnlBottom");
    pbWeb = Named(new QProgressBar(pnlBottom), "pbWeb");
    pbWeb->setRange(0, 100);
    pbWeb->setValue(0);
    pbWeb->setMaximumWidth(200);
    spWeb = Named(new QLabel(pnlBottom), "spWeb");
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(2, 0, 2, 0);
    bottom->addWidget(pbWeb);
    bottom->addWidget(spWeb, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTop);
    layout->addWidget(pnlInfo, 1);
    layout->addWidget(pnlBottom);

    connect(btnWebBack, &QToolButton::clicked, this, [this] { Browser(tsMain->currentIndex())->GoBack(); });
    connect(btnWebNext, &QToolButton::clicked, this, [this] { Browser(tsMain->currentIndex())->GoForward(); });
    connect(btnWebPrint, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Print"), m_sources.documentsFolder,
                                                          tr("PDF files (*.pdf)"));
        if (!path.isEmpty() && !PrintToPdf(path))
            MessagePresenter::instance().showError(this, tr("The page could not be printed to %1.").arg(path));
    });
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);
    connect(btnViewFullNo, &QPushButton::clicked, this, &TfmTidewire::ViewFullCardNumbers);
    connect(bGrabReservation, &QPushButton::clicked, this, [this] {
        if (m_importHandler)
            m_importHandler();
    });
    resize(1024, 720);
}

TfmTidewire::~TfmTidewire()
{
    m_closing = true;
    if (m_status)
        delete m_status.data();
    // The browsers go after this window's pages: whatever they still report must not reach a page.
    for (const auto &page : m_pages)
        disconnect(page->browser, nullptr, this, nullptr);
}

QString TfmTidewire::CancelledText()
{
    return tr("Tide Wire was cancelled.");
}

void TfmTidewire::buildPage(int index)
{
    auto page = std::make_unique<Page>();
    page->tab = new QWidget(tsMain);
    page->tab->setObjectName(QStringLiteral("tsLive%1").arg(index + 1));
    auto *layout = new QVBoxLayout(page->tab);
    layout->setContentsMargins(0, 0, 0, 0);
    page->browser = new EmbeddedBrowser(page->tab);
    page->browser->setObjectName(QStringLiteral("WebBrowser%1").arg(index + 1));
    page->browser->AddFrameScript(QStringLiteral("kvFrameMarkup"), TidewireReadBack::FrameMarkupScript());
    page->browser->SetPopupOpener([this] { return openPopup(); });
    layout->addWidget(page->browser);
    page->limit = new QTimer(this);
    page->limit->setSingleShot(true);
    page->limit->setInterval(m_sources.waitLimitMs);
    Page *raw = page.get();
    connect(page->limit, &QTimer::timeout, this, [this, raw] { waitLimitReached(*raw); });
    connect(page->browser, &EmbeddedBrowser::LoadStarted, this, [this, raw] { pageLoadStarted(*raw); });
    connect(page->browser, &EmbeddedBrowser::ProgressChange, this, [this, raw](int progress, int) {
        if (progress >= 0)
            pageProgress(*raw, progress);
    });
    connect(page->browser, &EmbeddedBrowser::DownloadComplete, this, [this, raw] { pageLoadComplete(*raw); });
    connect(page->browser, &EmbeddedBrowser::CookieAdded, this, &TfmTidewire::cookieAdded);
    if (index == 0) {
        tsMain->addTab(page->tab, QStringLiteral("tsLive1"));
    } else {
        const int at = tsMain->addTab(page->tab, QStringLiteral("+"));
        tsMain->setTabToolTip(at, tr("Launch another Tide Wire Provider"));
        tsMain->tabBar()->setTabVisible(at, false);
    }
    m_pages.push_back(std::move(page));
}

EmbeddedBrowser *TfmTidewire::Browser(int index) const
{
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)]->browser : nullptr;
}

TfmTidewire::Page *TfmTidewire::activePage()
{
    const int index = tsMain->currentIndex();
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)].get() : nullptr;
}

void TfmTidewire::SetFormMode(TFormMode mode)
{
    m_formMode = mode;
    if (mode != TFormMode::iGroupInventory)
        return;
    setWindowTitle(tr("Group Contract"));
    bGrabReservation->setText(tr("Import Contract"));
    mSelected->hide();
}

void TfmTidewire::SetShowNavButtons(bool show)
{
    btnWebBack->setVisible(show);
    btnWebNext->setVisible(show);
}

void TfmTidewire::SetShowProfileInfo(bool show)
{
    m_showProfileInfo = show;
    if (!show)
        pnlInfo->setSizes({1, 0});
}

void TfmTidewire::SetEnableMultiPage(bool enable)
{
    m_enableMultiPage = enable;
    tsMain->tabBar()->setTabVisible(0, enable);
    if (enable)
        tsMain->tabBar()->setTabVisible(1, true);
}

void TfmTidewire::SetDefaultURL(const QString &url)
{
    m_pages.front()->defaultURL = withoutTrustMark(url);
}

QString TfmTidewire::DefaultURL() const
{
    return m_pages.front()->defaultURL;
}

void TfmTidewire::SetSelectedSum(const QList<TidewireSummaryLine> &lines)
{
    m_selectedSum = lines;
    reloadSummary();
}

void TfmTidewire::reloadSummary()
{
    QStringList texts;
    for (const TidewireSummaryLine &line : m_selectedSum)
        texts << line.Text;
    mSelected->setPlainText(texts.join(u'\n'));
}

void TfmTidewire::SetViewFullNoVisible(bool visible)
{
    btnViewFullNo->setVisible(visible && m_sources.mayViewFullCards);
}

void TfmTidewire::SetImportHandler(std::function<void()> handler)
{
    m_importHandler = std::move(handler);
    bGrabReservation->setVisible(bool(m_importHandler));
}

QString TfmTidewire::GetFormStateRegKey()
{
    return m_sources.environment ? m_sources.environment->GetTIDEWIREFORMREGKEY() : QString();
}

void TfmTidewire::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    reloadSummary();
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadFormState();
    restoreInfoPanelState();
    // The caller hands the session over right after showing: the start page opens once it has.
    QTimer::singleShot(0, this, &TfmTidewire::openStartPage);
}

void TfmTidewire::openStartPage()
{
    Page &first = *m_pages.front();
    if (m_closing || first.startPageOpened)
        return;
    first.startPageOpened = true;
    m_cookies.clear();
    first.browser->WatchCookies();
    if (m_authNo > 0 && !first.defaultURL.isEmpty())
        first.browser->Navigate(QUrl(first.defaultURL));
    else
        first.browser->Navigate(QUrl(QStringLiteral("about:blank")));
}

bool TfmTidewire::RecPost(const QString &logonPost, const QString &profilePost, const TWProviderRec &LP)
{
    Page *page = activePage();
    if (!page)
        return false;
    m_currentLP = LP;
    m_reader.Restart();
    m_profilePost = profilePost;
    page->LP = LP;
    page->hasSession = true;
    page->authenticated = LP.Auth <= 0; // no sign-on step unless the provider names one
    if (LP.Nav == 2) {
        page->sentPostAlready = false;
        page->postData = (logonPost + profilePost).toLatin1();
    } else {
        page->sentPostAlready = true;
        page->postData.clear();
    }
    const int index = tsMain->indexOf(page->tab);
    if (!LP.Name.isEmpty())
        tsMain->setTabText(index, LP.Name);
    tsMain->setTabToolTip(index, QString());
    m_providerRecs.append(LP);
    spWeb->setText(tr("Connecting to %1...").arg(LP.Name));
    return true;
}

bool TfmTidewire::StartSession(const TidewireSessionOwner &owner)
{
    return RecPost(owner.LogonPost(), owner.ProfilePost(), owner.SessionProvider());
}

bool TfmTidewire::SentPostAlready() const
{
    return m_pages.front()->sentPostAlready;
}

qint64 TfmTidewire::CurrentProviderNo() const
{
    const int index = tsMain->currentIndex();
    return index >= 0 && index < m_providerRecs.size() ? m_providerRecs[index].ProviderNo : 0;
}

void TfmTidewire::pageLoadStarted(Page &page)
{
    ++page.pendingLoads;
    ++page.loadsStarted;
    page.loading = true;
    // Only a load the session waits on (its post still to go) is limited; the agent's own browsing is not.
    if (page.hasSession && !page.sentPostAlready) {
        page.limit->setInterval(m_sources.waitLimitMs);
        page.limit->start();
    }
    if (!m_closing)
        spWeb->setText(tr("Loading..."));
}

void TfmTidewire::pageProgress(Page &page, int progress)
{
    if (m_closing || tsMain->currentWidget() != page.tab)
        return;
    pbWeb->setRange(0, 100);
    pbWeb->setValue(progress);
    spWeb->setText(tr("Loading... %1%").arg(progress));
    if (m_status)
        m_status->SetProgress(progress, 100);
}

void TfmTidewire::pageLoadComplete(Page &page)
{
    page.pendingLoads = qMax(0, page.pendingLoads - 1);
    page.loading = page.pendingLoads > 0;
    if (page.loading)
        return;
    page.limit->stop();
    if (m_closing)
        return;
    if (page.ignoreNextComplete) {
        page.ignoreNextComplete = false;
        return;
    }
    if (page.LP.Auth > 0 && !page.authenticated) {
        page.browser->show();
        checkSignOn(page);
    }
    if (!page.sentPostAlready && page.authenticated) {
        postData(page);
        return;
    }
    if (tsMain->currentWidget() == page.tab) {
        pbWeb->setRange(0, 100);
        pbWeb->setValue(100);
        spWeb->setText(tr("Finished"));
    }
}

void TfmTidewire::checkSignOn(Page &page)
{
    if (page.authenticated || page.LP.Auth <= 0)
        return;
    bool matched = false;
    if (page.LP.Auth == 1)
        matched = TidewireReadBack::SignOnCookieMatches(1, m_cookies.join(QStringLiteral("; ")));
    else
        matched = std::any_of(m_cookies.cbegin(), m_cookies.cend(), [&page](const QString &cookie) {
            return TidewireReadBack::SignOnCookieMatches(page.LP.Auth, cookie.section(u'=', 0, 0));
        });
    if (!matched)
        return;
    page.authenticated = true;
    if (!page.sentPostAlready)
        postData(page);
}

void TfmTidewire::cookieAdded(const QByteArray &name, const QByteArray &value)
{
    m_cookies << QString::fromLatin1(name) + u'=' + QString::fromLatin1(value);
    // A cookie set after the last completed load still completes the sign-on of an idle page.
    for (const auto &page : m_pages) {
        if (page->hasSession && !page->loading && !page->authenticated && !m_closing)
            checkSignOn(*page);
    }
}

void TfmTidewire::postData(Page &page)
{
    page.sentPostAlready = true;
    // Without an address of its own the session posts to its provider's.
    const QString url = page.defaultURL.isEmpty() ? withoutTrustMark(page.LP.URL) : page.defaultURL;
    page.browser->PostEncoded(QUrl(url), page.postData);
}

void TfmTidewire::waitLimitReached(Page &page)
{
    if (!page.loading)
        return;
    // The page never completed: it is stopped and nothing more is posted to it.
    page.sentPostAlready = true;
    page.ignoreNextComplete = true;
    page.browser->Stop();
    cancelWith(CancelledText());
}

void TfmTidewire::cancelWith(const QString &text)
{
    ++m_cancels;
    spWeb->setText(text);
    emit Cancelled();
    MessagePresenter::instance().showInformation(this, text);
}

bool TfmTidewire::waitUntil(const std::function<bool()> &done, bool *cancelled)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if ((cancelled && *cancelled) || clock.elapsed() > m_sources.waitLimitMs)
            return false;
        // Let the window and the browser work for a moment without spinning.
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

bool TfmTidewire::PostToBrowser(const TWProviderRec &LP, const QString &post, const QString &waitMessage)
{
    Page &first = *m_pages.front();
    const QUrl url(withoutTrustMark(LP.URL));
    if (LP.Nav == 2)
        first.browser->PostEncoded(url, post.toLatin1());
    else
        first.browser->Navigate(url);
    if (WaitForBrowser(waitMessage))
        return true;
    first.browser->Stop();
    return false;
}

bool TfmTidewire::WaitForBrowser(const QString &waitMessage)
{
    Page &first = *m_pages.front();
    auto *status = new TfmTidewireStatus(this);
    m_status = status;
    status->SetWaitMessage(waitMessage);
    bool cancelled = false;
    QObject::connect(status->bCancel, &QPushButton::clicked, this, [&cancelled] { cancelled = true; });
    // The load started by the caller may not have reported itself yet: wait for it to begin, then to end.
    const int startsBefore = first.loadsStarted - (first.loading ? 1 : 0);
    const int cancelsBefore = m_cancels;
    const bool completed = waitUntil(
        [&] {
            if (!m_status || m_status->IsCancelled || m_cancels > cancelsBefore)
                cancelled = true;
            return first.loadsStarted > startsBefore && !first.loading;
        },
        &cancelled);
    delete m_status.data();
    if (completed && !cancelled)
        return true;
    if (!cancelled) {
        first.sentPostAlready = true;
        first.ignoreNextComplete = first.loading;
        first.browser->Stop();
        cancelWith(CancelledText());
    }
    return false;
}

void TfmTidewire::tabChanged(int index)
{
    if (m_changingTab)
        return;
    m_activeNewTab = false;
    m_currentLP.ProviderNo = -1;
    if (index < m_activeTabs) {
        m_previousTab = index;
        return;
    }
    if (!chooseNewPageProvider()) {
        m_changingTab = true;
        tsMain->setCurrentIndex(m_previousTab);
        m_changingTab = false;
        return;
    }
    m_previousTab = index;
    if (m_activeNewTab)
        startNewPageSession(index);
}

bool TfmTidewire::chooseNewPageProvider()
{
    if (!m_providerListBuilt && m_sources.genericProviders) {
        m_providerList = m_sources.genericProviders(m_provTravelCat);
        m_providerListBuilt = true;
    }
    if (m_providerList.isEmpty()) {
        MessagePresenter::instance().showError(
            this, tr("Generic Tide Wire Providers are not available for this Travel Category. Generic providers "
                     "are added in Utilities > Tide Wire Providers."));
        return true;
    }
    TfmTidewireNewSession dialog(this);
    for (const SupplierConnectionProvider &provider : m_providerList)
        dialog.frGeneral()->AddProvider(provider.name, provider.number);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_twUser = dialog.TWUser();
    TWProviderRec LP;
    LP.ProviderNo = dialog.ProviderNo();
    if (m_sources.providerSetting)
        m_sources.providerSetting(LP);
    const int send = TidewireFuncs::CheckSecureProvider(LP);
    if (send == 0)
        return false;
    m_sendSecureInfo = send == 1;
    m_activeNewTab = true;
    m_currentLP = LP;
    m_currentLP.URL = withoutTrustMark(m_currentLP.URL);
    return true;
}

void TfmTidewire::startNewPageSession(int index)
{
    ++m_activeTabs;
    Page &page = *m_pages[size_t(index)];
    // Logins go only where the agent allowed them.
    m_logonPost = m_sendSecureInfo ? TidewireFuncs::GetGenericLogonPost(m_twUser) : QString();
    page.defaultURL = m_currentLP.URL;
    RecPost(m_logonPost, m_profilePost, m_currentLP);
    if (m_activeTabs < MaxPages)
        tsMain->tabBar()->setTabVisible(m_activeTabs, true);
    else
        for (int tab = 0; tab < tsMain->count(); ++tab)
            tsMain->setTabToolTip(tab, QString());
    m_activeNewTab = false;
    page.startPageOpened = true;
    if (m_currentLP.Auth > 0)
        page.browser->Navigate(QUrl(page.defaultURL));
    else
        page.browser->Navigate(QUrl(QStringLiteral("about:blank")));
}

void TfmTidewire::restoreInfoPanelState()
{
    if (!m_showProfileInfo || !m_sources.environment)
        return;
    WorkstationLayout layout = m_sources.environment->Layout();
    if (layout.TWHotSpotClosed()) {
        pnlInfo->setSizes({1, 0});
        return;
    }
    const int width = layout.TWProfInfoWidth();
    if (width > 0)
        pnlInfo->setSizes({qMax(1, pnlInfo->width() - width), width});
}

void TfmTidewire::saveInfoPanelState()
{
    if (!m_showProfileInfo || !m_sources.environment)
        return;
    WorkstationLayout layout = m_sources.environment->Layout();
    const int width = pnlInfo->sizes().value(1);
    layout.SetTWHotSpotClosed(width == 0);
    if (width > 0)
        layout.SetTWProfInfoWidth(width);
}

void TfmTidewire::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        for (const auto &page : m_pages) {
            page->limit->stop();
            page->browser->Stop();
        }
        for (TfmTidewirePopup *popup : Popups())
            popup->close();
        saveInfoPanelState();
        SaveFormState();
        hide();
    }
    TfmKSBase::closeEvent(event);
}

void TfmTidewire::ViewFullCardNumbers()
{
    if (!m_sources.mayViewFullCards)
        return;
    TKSEnvironment *environment = m_sources.environment;
    if (!environment || environment->AskViewFullCC) {
        const ConfirmationPrompt::Answer answer = ConfirmationPrompt::Ask(
            this, tr("Do you really need to see the full credit card number? \r\nTo keep customer data safe "
                     "you should minimize the number of times sensitive data is visible. Keep in mind "
                     "that your access will be logged."));
        if (environment && answer.doNotPromptAgain) {
            environment->WorkstationLoadFromReg();
            environment->AskViewFullCC = false;
            environment->WorkstationSaveToReg();
        }
        if (!answer.yes)
            return;
    }
    for (TidewireSummaryLine &line : m_selectedSum) {
        if (!line.Card)
            continue;
        if (!line.Card->MaskInfoSum.isEmpty())
            line.Text.replace(line.Card->MaskInfoSum, line.Card->FullInfoSum, Qt::CaseInsensitive);
        if (m_sources.logView)
            m_sources.logView(m_profileNo, QStringLiteral("TIDEWIRE"), QStringLiteral("CC No"), line.Card->CCNumMask);
    }
    reloadSummary();
    btnViewFullNo->setEnabled(false);
}

bool TfmTidewire::PrintToPdf(const QString &path)
{
    bool answered = false;
    bool written = false;
    auto state = std::make_shared<std::pair<bool, bool>>(false, false);
    m_pages.front()->browser->PrintToPdf(path, [state](bool ok) { *state = {true, ok}; });
    if (!waitUntil([&] { return state->first; })) {
        cancelWith(CancelledText());
        return false;
    }
    answered = state->first;
    written = state->second;
    return answered && written;
}

EmbeddedBrowser *TfmTidewire::openPopup()
{
    if (m_closing)
        return nullptr;
    auto *popup = new TfmTidewirePopup(this);
    popup->ShowPopup(Windows1);
    btnWindows->show();
    connect(popup, &QObject::destroyed, this, [this] {
        // The window's item goes with it; the menu may be empty now.
        QTimer::singleShot(0, this, [this] { btnWindows->setVisible(!Popups().isEmpty()); });
    });
    return popup->WebBrowser1;
}

QList<TfmTidewirePopup *> TfmTidewire::Popups() const
{
    QList<TfmTidewirePopup *> popups;
    for (QAction *item : Windows1->actions()) {
        if (auto *popup = qobject_cast<TfmTidewirePopup *>(item->parent()))
            popups << popup;
    }
    return popups;
}

bool TfmTidewire::runScriptAndWait(EmbeddedBrowser *browser, const QString &script, QString &answer)
{
    auto state = std::make_shared<std::pair<bool, QString>>(false, QString());
    browser->RunScript(script, [state](const QString &text) { *state = {true, text}; });
    if (!waitUntil([&] { return state->first; })) {
        cancelWith(CancelledText());
        return false;
    }
    answer = state->second;
    return true;
}

QString TfmTidewire::defaultXMLTag() const
{
    return TidewireReadBack::DefaultXMLTag(m_formMode == TFormMode::iGroupInventory);
}

bool TfmTidewire::firstPageReadable() const
{
    return tsMain->currentIndex() == 0 && m_pages.front()->browser->HasDocument();
}

void TfmTidewire::GetGenericXML(const QString &XMLTagOverride, QString &result)
{
    // The block arrives in TWXML(), as it does for a caller that waits for it.
    result.clear();
    if (firstPageReadable())
        m_reader.ReadFrames(XMLTagOverride.isEmpty() ? defaultXMLTag() : XMLTagOverride);
}

void TfmTidewire::GetGenericXMLAllWindows(QString &result)
{
    result = firstPageReadable() ? m_reader.FindInBodies(defaultXMLTag()) : QString();
    // Then the windows the pages opened, the last opened first.
    const QList<TfmTidewirePopup *> popups = Popups();
    for (auto at = popups.crbegin(); at != popups.crend() && result.isEmpty(); ++at) {
        EmbeddedBrowser *browser = (*at)->WebBrowser1;
        if (!browser->HasDocument())
            continue;
        result = m_reader.FindInBodies(defaultXMLTag(), [this, browser](const QString &script, QString &answer) {
            return runScriptAndWait(browser, script, answer);
        });
    }
}

void TfmTidewire::GetOTAXMLandEscapeHTML(QString &result)
{
    result = firstPageReadable() ? m_reader.OTASection() : QString();
}

void TfmTidewire::GetSource(QString &result)
{
    result = firstPageReadable() ? m_reader.Source() : QString();
}
