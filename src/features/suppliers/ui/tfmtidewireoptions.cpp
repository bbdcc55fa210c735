/*
 * Leads the agent from choosing a provider to a session in which a booking is made or an existing
 * one is imported. The chosen provider's settings go into Posts().LP, the login boxes are copied
 * into TWUser when a path starts, and BuildPosts turns both into the texts to send. openSession
 * then shows the window and, where importing applies, ties the importer to it; the importer's
 * callbacks close the wizard. One provider number goes through ConnectVax, which first logs in
 * with a browser inside the hidden Panel1 and builds the session's logon from the reply.
 */
#include "features/suppliers/ui/tfmtidewireoptions.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "features/reference/client/tdmchangelogclient.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/security/client/changelogwriter.h"
#include "features/suppliers/client/tdmselectvendortidewireclient.h"
#include "features/suppliers/client/tidewirerequests.h"
#include "features/suppliers/client/tidewiresectionposts.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tfrtidewrtripres.h"
#include "features/rescards/client/supplierbookingtarget.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/embeddedbrowser.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/messagepresenterconfirm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// ConnectClick compares the selected number with this one to choose between ConnectVax and
// ConnectToProvider.
constexpr qint64 OptionsVaxProviderNo = 6;
const QLatin1String AmadeusCruiseName("Amadeus Cruise");
constexpr int KeyF12 = Qt::Key_F12;

QWidget *optionsPage(QTabWidget *pages, const char *name)
{
    auto *widget = new QWidget(pages);
    widget->setObjectName(QLatin1String(name));
    new QVBoxLayout(widget);
    pages->addTab(widget, QString());
    return widget;
}

// Keeps two answers apart: no value means the agent cancelled, and an empty string means OK with
// nothing typed. ImportExistingResClick treats them differently for a search.
std::optional<QString> askConfirmationNo(QWidget *parent, const QString &prompt)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, QCoreApplication::translate("TfmTidewireOptions",
                                                                                     "Import Reservation"),
                                                 prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

} // namespace

TfmTidewireOptions::TfmTidewireOptions(TKSCache &cache, SupplierBookingTarget &target, QWidget *parent)
    : TfmBaseTidewire(cache, std::make_unique<TidewireSectionPostBuilder>(cache), parent)
    , m_target(target)
    , m_importer(cache, target)
{
    setObjectName(QStringLiteral("fmTidewireOptions"));
    setModal(true);
    // Its opener owns it and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    Panel1->hide();

    pcTidewire = Named(new QTabWidget(this), "pcTidewire");
    pcTidewire->tabBar()->hide();
    tsMain = optionsPage(pcTidewire, "tsMain");
    tsOptions = optionsPage(pcTidewire, "tsOptions");
    tsInsRes = optionsPage(pcTidewire, "tsInsRes");
    m_frGeneral = new TfrTidewrGeneral(tsMain);
    m_frGeneral->SetOwnerForm(this);
    tsMain->layout()->addWidget(m_frGeneral);
    m_frGeneral->DoOnCreateFrame();
    m_frGeneral->SetTWUser(Posts().TWUser);
    // The filter lets this form see F12 in the provider box before the box itself does.
    m_frGeneral->cbProviders->installEventFilter(this);

    sbExit = NamedButton(this, "sbExit", tr("Cancel"));
    bPrevious = NamedButton(this, "bPrevious", tr("<< Previous"));
    bNext = NamedButton(this, "bNext", tr("Next >>"));
    bConnect = NamedButton(this, "bConnect", tr("Connect"));
    bPublish = NamedButton(this, "bPublish", tr("Publish"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbExit);
    buttons->addStretch();
    buttons->addWidget(bPublish);
    buttons->addWidget(bPrevious);
    buttons->addWidget(bNext);
    buttons->addWidget(bConnect);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(pcTidewire, 1);
    layout->addLayout(buttons);
    // All four start hidden; pageShown decides later which of them a page offers.
    bPrevious->hide();
    bNext->hide();
    bConnect->hide();
    bPublish->hide();
    // The cruise program's refusals (not installed, too old) reach the agent.
    m_cruiseConfirm = std::make_unique<MessagePresenterConfirm>(this);
    // The builder gets a plain pointer while the wizard keeps ownership, so the destructor has to
    // take it back.
    sectionPosts().CruiseConfirm = m_cruiseConfirm.get();

    connect(sbExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(bConnect, &QPushButton::clicked, this, &TfmTidewireOptions::ConnectClick);
    connect(bPublish, &QPushButton::clicked, this, &TfmTidewireOptions::PublishClick);
    connect(bNext, &QPushButton::clicked, this, &TfmTidewireOptions::nextClick);
    connect(bPrevious, &QPushButton::clicked, this, &TfmTidewireOptions::previousClick);
    connect(pcTidewire, &QTabWidget::currentChanged, this, &TfmTidewireOptions::pageShown);
    connect(m_frGeneral->sbCreateReservation, &QToolButton::clicked, this,
            &TfmTidewireOptions::CreateReservationClick);
    connect(m_frGeneral->sbImportExistingRes, &QToolButton::clicked, this,
            &TfmTidewireOptions::ImportExistingResClick);
    connect(m_frGeneral->sbSendItinerary, &QToolButton::clicked, this, &TfmTidewireOptions::SendItineraryClick);
    connect(m_frGeneral, &TfrTidewrGeneral::ProviderPicked, this, &TfmTidewireOptions::providerPicked);

    m_importer.Finished = [this] { finishImport(); };
    m_importer.FolderFinished = [this] { accept(); };
    AskConfirmationNo = [this](const QString &prompt) { return askConfirmationNo(this, prompt); };
}

TfmTidewireOptions::~TfmTidewireOptions()
{
    closeSession();
    // m_cruiseConfirm is a member of this class and is destroyed before the base part, which holds
    // the builder. Clearing the pointer keeps the builder from holding a dangling one in between.
    sectionPosts().CruiseConfirm = nullptr;
}

TidewireSectionPostBuilder &TfmTidewireOptions::sectionPosts()
{
    // The wizard made its builder a section builder in its constructor.
    return static_cast<TidewireSectionPostBuilder &>(Posts());
}

bool TfmTidewireOptions::fromRescard() const
{
    return m_target.IsRescard();
}

void TfmTidewireOptions::showEvent(QShowEvent *event)
{
    TfmBaseTidewire::showEvent(event);
    // The set-up below runs at the first show only. Later shows keep the chosen provider, the page
    // and the booked state.
    if (m_loaded)
        return;
    m_loaded = true;
    pcTidewire->setCurrentWidget(tsMain);
    pageShown(pcTidewire->currentIndex());
    // Index -1 selects nothing and is used when the list is empty.
    m_frGeneral->cbProviders->setCurrentIndex(m_frGeneral->cbProviders->count() > 0 ? 0 : -1);
    m_frGeneral->GetTWUserForProvider();
    // Called directly because setting an index that is already current raises no change signal,
    // and LP would then stay unfilled.
    providerPicked(m_frGeneral->SelectedProviderNo(), m_frGeneral->cbProviders->currentText());
    sectionPosts().IsPublished = false;
    SetTWBooked(false);
    m_frGeneral->cbProviders->setFocus();
}

void TfmTidewireOptions::providerPicked(qint64 providerNo, const QString &name)
{
    TWProviderRec &LP = Posts().LP;
    // Starts from an empty record, so no setting of the provider chosen before survives. The
    // stored settings are read only for a number above 0.
    LP = TWProviderRec();
    LP.ProviderNo = providerNo;
    LP.Name = name;
    if (const auto setting = TidewireSessionSources::Current().providerSetting; setting && providerNo > 0)
        setting(LP);
    // Must follow the loading of the settings, since TravelCat comes from them. The button needs
    // both a res card as target and the miscellaneous category.
    m_frGeneral->sbSendItinerary->setVisible(fromRescard() && LP.TravelCat == TidewireImport::MiscellaneousCategory);
}

bool TfmTidewireOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frGeneral->cbProviders && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == KeyF12) {
        ShowVendorProviders();
        // Returning true ends the event here, so the box does not handle the key as well.
        return true;
    }
    return TfmBaseTidewire::eventFilter(watched, event);
}

void TfmTidewireOptions::ShowVendorProviders()
{
    auto module = CreateClientDM<TdmSelectVendorTidewireClient>(&m_cache.DMAppServerClient());
    const QList<SupplierConnectionProvider> providers = module->GetTidewireProviderForVendor(Posts().VendorNo);
    // The list is emptied first, so the vendor's providers replace the former entries. If the
    // vendor has none, the box ends up empty.
    m_frGeneral->cbProviders->clear();
    for (const SupplierConnectionProvider &provider : providers)
        m_frGeneral->AddProvider(provider.name, provider.number);
}

bool TfmTidewireOptions::CheckHttps(qint64 providerNo, const QString &providerName)
{
    // Loads the settings into a local record, so the check leaves Posts().LP untouched. For a
    // number of 0 or less nothing is loaded and the rule is applied to the record's default
    // address.
    TWProviderRec provider;
    provider.ProviderNo = providerNo;
    provider.Name = providerName;
    if (const auto setting = TidewireSessionSources::Current().providerSetting; setting && providerNo > 0)
        setting(provider);
    if (TidewireImport::PassesHttpsRule(provider.URL))
        return true;
    MessagePresenter::instance().showInformation(this, TidewireImport::SecureAddressRequiredText());
    return false;
}

void TfmTidewireOptions::takeLoginBoxes()
{
    // The posts are built from TWUser and not from the boxes, so this must run before they are
    // built. ConnectClick does not repeat it and uses what was copied when the options page was
    // opened.
    TidewireUserRec &user = Posts().TWUser;
    user.LoginName = m_frGeneral->eUserName->text();
    user.Password = m_frGeneral->ePassword->text();
    user.AccountNo = m_frGeneral->eAcctNo->text();
    user.Misc = m_frGeneral->eAgencyCode->text();
}

bool TfmTidewireOptions::freeFrames()
{
    // Deleting a null pointer does nothing, so this works before the page was ever built. The
    // pointer must be cleared, because nextClick builds a new frame only when it is null.
    delete frTripRes;
    frTripRes = nullptr;
    return true;
}

void TfmTidewireOptions::CreateReservationClick()
{
    beginNewBooking(false);
}

void TfmTidewireOptions::SendItineraryClick()
{
    beginNewBooking(true);
}

void TfmTidewireOptions::beginNewBooking(bool SendItin)
{
    // The address is checked before any state changes, so a refusal leaves the wizard as it was.
    if (!CheckHttps(m_frGeneral->SelectedProviderNo(), m_frGeneral->cbProviders->currentText()))
        return;
    if (SendItin)
        m_frGeneral->SetSendItineraryClicked(true);
    takeLoginBoxes();
    // A number left from an import would make openSession show only that reservation in the
    // summary instead of the ticked options.
    Posts().ConfirmationNo.clear();
    ReleaseSelectionData();
    if (!freeFrames())
        return;
    Posts().TransactionType = QStringLiteral("booking");
    SetTWBooked(true);
    // Kept until the session opens, where it rules out the multi-page mode.
    m_sendItin = SendItin;
    ShowSelectionFrame(tsOptions, SendItin);
    pcTidewire->setCurrentWidget(tsOptions);
}

// Takes one of three ways. The two providers tested by name need a confirmation number and connect
// at once, a provider with XMLImportInd 1 is imported from a folder without a session, and the
// others open a search in which the number is optional.
void TfmTidewireOptions::ImportExistingResClick()
{
    const QString name = m_frGeneral->cbProviders->currentText();
    if (!CheckHttps(m_frGeneral->SelectedProviderNo(), name))
        return;
    takeLoginBoxes();
    SetTWBooked(false);
    TidewirePostBuilder &posts = Posts();
    {
        auto module = CreateClientDM<TdmSelectVendorTidewireClient>(&m_cache.DMAppServerClient());
        // Looked up before any session is opened, because bindImport passes VendorCode on to the
        // importer.
        posts.VendorCode = module->GetTidewireVendorCode(posts.VendorNo, posts.LP.ProviderNo);
    }
    const QString prompt = tr("Confirmation No.");
    if (name == u"RBC Insurance" || name == u"Amadeus Cruise") {
        const std::optional<QString> answer = AskConfirmationNo(prompt);
        // A number is required here, so an empty answer stops the import just as Cancel does.
        if (!answer || answer->isEmpty())
            return;
        if (name == u"RBC Insurance")
            posts.TransactionType = QStringLiteral("view");
        posts.ConfirmationNo = *answer;
        ConnectToProvider(false);
        return;
    }
    if (posts.LP.XMLImportInd == 1) {
        m_importer.LP = posts.LP;
        m_importer.ImportFromXMLFolder();
        return;
    }
    if (!freeFrames())
        return;
    posts.TransactionType = QStringLiteral("search");
    const std::optional<QString> answer = AskConfirmationNo(prompt + u' ' + tr("(or leave blank)"));
    // Only Cancel stops a search. A blank answer goes on, as the prompt allows.
    if (!answer)
        return;
    if (!answer->isEmpty())
        posts.ConfirmationNo = *answer;
    ConnectToProvider(false);
}

void TfmTidewireOptions::pageShown(int index)
{
    // Runs on each page change and also by direct call, so it sets the buttons from the page given
    // and not from the one before.
    QWidget *shown = pcTidewire->widget(index);
    if (shown != tsOptions)
        bPublish->hide();
    if (shown == tsMain) {
        bPrevious->hide();
        bNext->hide();
        bConnect->hide();
    } else if (shown == tsOptions) {
        bPrevious->show();
        bPublish->setVisible(Posts().LP.Name == AmadeusCruiseName);
        const bool insurer = TidewireImport::IsInsuranceProvider(Posts().LP);
        // An insurer goes on to the trip page, for which the passengers frame must exist, while
        // other providers connect straight from this page. So bNext and bConnect are not offered
        // together here.
        bNext->setVisible(insurer && frPassengers());
        bConnect->setVisible(!insurer);
    } else if (shown == tsInsRes) {
        bNext->hide();
        // Connecting from the insurance page needs the trip frame, which is why nextClick builds
        // it before changing the page.
        bConnect->setVisible(frTripRes != nullptr);
    }
}

void TfmTidewireOptions::nextClick()
{
    // Built at the first visit and then reused, so entries survive going back and forth.
    // beginNewBooking and the search import drop it through freeFrames.
    if (!frTripRes) {
        frTripRes = new TfrTidewrTripRes(m_cache, tsInsRes);
        tsInsRes->layout()->addWidget(frTripRes);
        frTripRes->DoOnCreateFrame();
        frTripRes->SetRescardNo(Posts().RescardNo);
        frTripRes->SetDestination(Region);
        frTripRes->ShowTravelInfo();
    }
    pcTidewire->setCurrentWidget(tsInsRes);
    // Called directly as well, because currentChanged is not raised when the page is already the
    // current one.
    pageShown(pcTidewire->currentIndex());
}

void TfmTidewireOptions::previousClick()
{
    // Steps back one page: from the insurance page to the options, and from anywhere else to the
    // main page.
    pcTidewire->setCurrentWidget(pcTidewire->currentWidget() == tsInsRes ? tsOptions : tsMain);
}

void TfmTidewireOptions::ConnectClick()
{
    if (m_frGeneral->SelectedProviderNo() == OptionsVaxProviderNo)
        ConnectVax();
    else
        ConnectToProvider(m_enableMultiPage);
    // Cleared only after connecting, because openSession still reads the flag to tell a sent
    // itinerary from a booking.
    m_frGeneral->SetSendItineraryClicked(false);
}

bool TfmTidewireOptions::ConnectToProvider(bool MultiPage)
{
    TWProviderRec &LP = Posts().LP;
    // Only the number is refreshed from the box; the other settings are those providerPicked
    // loaded.
    LP.ProviderNo = m_frGeneral->SelectedProviderNo();
    QString LogonPost;
    QString ProfilePost;
    const bool built = BuildPosts(LogonPost, ProfilePost);
    if (!built)
        return false;
    // With TWFile 2 no window opens: both posts are joined, handed to LogPost, and the wizard
    // accepts.
    if (LP.TWFile == 2) {
        LogPost(LP.URL, LogonPost + ProfilePost);
        accept();
        return true;
    }
    openSession(LogonPost, ProfilePost, MultiPage);
    return true;
}

void TfmTidewireOptions::PublishClick()
{
    takeLoginBoxes();
    // The login boxes are read and the posts prepared before publishing, as this path does not go
    // through BuildPosts here. If publishing returns false, the success message is left out.
    PreparePosts();
    if (!sectionPosts().PublishToAmadeusCruise())
        return;
    MessagePresenter::instance().showInformation(this, tr("Data Published to Amadeus Cruise."));
}

void TfmTidewireOptions::closeSession()
{
    if (!fmTidewire)
        return;
    fmTidewire->close();
    // finishImport can be reached from the window's own import handler, so the window is deleted
    // later, once control is back in the event loop. A direct delete would destroy it under its
    // running code.
    fmTidewire->deleteLater();
    fmTidewire = nullptr;
}

void TfmTidewireOptions::openSession(const QString &LogonPost, const QString &ProfilePost, bool MultiPage)
{
    TWProviderRec &LP = Posts().LP;
    // An earlier session is closed first, so that the wizard has at most one window and the
    // importer's Session is not left on an old one.
    closeSession();
    fmTidewire = new TfmTidewire(this);
    TfmTidewire &window = *fmTidewire;
    bool importHidden = false;
    if (LP.Name == AmadeusCruiseName) {
        importHidden = true;
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    } else if (!m_frGeneral->sbSendItinerary->isHidden() && m_frGeneral->SendItineraryClicked()) {
        // The condition asks isHidden() and not isVisible(): the button sits on the main page,
        // which is not the current one by now, so isVisible() would be false even when the button
        // is offered.
        importHidden = true;
        logItinerarySent();
    }
    // With TWFile 1 the logon is sent empty, while the profile post stays as built.
    const QString logon = LP.TWFile == 1 ? QString() : LogonPost;
    if (importHidden)
        window.SetImportHandler({});
    else
        bindImport(window);
    // For a known reservation the summary is just its number. Otherwise it lists the ticked
    // options, and the window also gets the profile number and the rule for showing full card
    // numbers.
    if (!Posts().ConfirmationNo.isEmpty()) {
        window.SetSelectedSum({TidewireSummaryLine{tr("Reservation") + QStringLiteral(": ") + Posts().ConfirmationNo, {}}});
    } else {
        bool fullCardShown = false;
        window.SetSelectedSum(BuildSelectionSummary(fullCardShown));
        window.SetViewFullNoVisible(fullCardShown && !MaskCardNumbers);
        window.SetProfileNo(Posts().ProfileNo);
    }
    // Every connection publishes the client to the cruise program afresh.
    sectionPosts().IsPublished = false;
    window.SetShowNavButtons(Posts().ShowNavButtons);
    // All three conditions must hold. A generic provider with MultiPage true still gets false when
    // an itinerary is being sent.
    window.SetEnableMultiPage(LP.IsGeneric && MultiPage && !m_sendItin);
    window.SetProvTravelCat(LP.TravelCat);
    window.SetDefaultURL(LP.URL);
    window.SetAuthNo(LP.Auth);
    // The settings above are in place before the window is shown and the posts go out.
    window.show();
    window.RecPost(logon, ProfilePost, LP);
}

void TfmTidewireOptions::bindImport(TfmTidewire &window)
{
    const TidewireImportKind kind = TidewireImport::ImportKindFor(Posts().LP);
    // For a provider without an import kind, neither the importer nor the window's handler is
    // touched.
    if (kind == TidewireImportKind::None)
        return;
    // The importer gets all its values before the handler is set, so a run cannot start with those
    // of an earlier connection. The kind is captured by value and stays fixed for this window.
    m_importer.LP = Posts().LP;
    m_importer.Session = &window;
    m_importer.VendorCode = Posts().VendorCode;
    m_importer.GroupID = Posts().GroupID;
    m_importer.RateCode = Posts().RateCode;
    window.SetImportHandler([this, kind] { m_importer.Run(kind); });
}

void TfmTidewireOptions::logItinerarySent()
{
    TdmRescardClient *resData = m_target.ResData();
    // The open res card supplies the number if there is one; otherwise the number in the posts is
    // used.
    const qint64 rescardNo = resData ? resData->RescardNo() : Posts().RescardNo;
    TDMAppServerClient &connection = m_cache.DMAppServerClient();
    auto log = CreateClientDM<TdmChangeLogClient>(&connection);
    // The writer is set before LogChange, which is the call that makes the entry.
    log->SetEntryWriter(AppMethodsChangeLogWriter(connection));
    log->LogChange(rescardNo, QStringLiteral("RESCARD"), QStringLiteral("Post"),
                   tr("Res Card details sent to ") + Posts().LP.Name);
}

void TfmTidewireOptions::finishImport()
{
    // The session is closed before accept(), so no provider window remains once the wizard has
    // finished.
    closeSession();
    ReleaseSelectionData();
    accept();
}

// Does nothing in this wizard, so the calls in beginNewBooking and finishImport leave the
// selection as it is.
void TfmTidewireOptions::ReleaseSelectionData() {}

// Works in two stages. The login post goes to the hidden browser, and the page that comes back is
// parsed for the values of the cruise logon; only then does a session window open with that logon.
// Every path returns true, and ConnectClick does not use the result.
bool TfmTidewireOptions::ConnectVax()
{
    TWProviderRec &LP = Posts().LP;
    LP.ProviderNo = OptionsVaxProviderNo;
    QString LogonPost;
    QString ProfilePost;
    if (!BuildPosts(LogonPost, ProfilePost))
        return true;
    if (!PostToBrowser(LogonPost + ProfilePost, tr("Connecting to VAX"))) {
        // WaitForBrowser has left the reason in ConnectFailedInd; the cancelled text is meant for
        // a cancel and not for a timeout.
        if (ConnectFailedInd == TidewireRequests::TFailedInd::fCancelled)
            MessagePresenter::instance().showInformation(this, TfmTidewire::CancelledText());
        return true;
    }
    TidewireRequests::TVaxCruiseLoginInfo info;
    info.Parse(m_vaxBrowser->DocumentSource(true));
    // A finished download does not prove a login, since a refusal is a page too. So the parse
    // result must be tested before info is used.
    if (!info.ParseSuccess) {
        MessagePresenter::instance().showInformation(this,
                                                     tr("VAX login failed. Please check User Name and Password."));
        return true;
    }
    // The cruise logon travels in the form body, never in the address.
    LogonPost = TidewireRequests::TVaxCruiseLogon::GetLogonPost(info);
    closeSession();
    fmTidewire = new TfmTidewire(this);
    // The importer needs the provider and the new window before the handler can run. This path
    // always uses ImportVaxBooking and works out no import kind.
    m_importer.LP = LP;
    m_importer.Session = fmTidewire;
    fmTidewire->SetImportHandler([this] { m_importer.ImportVaxBooking(); });
    fmTidewire->SetShowNavButtons(Posts().ShowNavButtons);
    fmTidewire->SetDefaultURL(LP.URL);
    fmTidewire->show();
    fmTidewire->RecPost(LogonPost, ProfilePost, LP);
    return true;
}

bool TfmTidewireOptions::PostToBrowser(const QString &Post, const QString &WaitMessage)
{
    // Created at first use and kept for later logins. Its parent is Panel1, which the constructor
    // hides, so the agent does not see the login page.
    if (!m_vaxBrowser) {
        m_vaxBrowser = new EmbeddedBrowser(Panel1);
        m_vaxBrowser->setObjectName(QStringLiteral("WebBrowser2"));
        Panel1->layout()->addWidget(m_vaxBrowser);
    }
    // Clears the outcome of an earlier attempt, so a success does not leave an old reason behind.
    ConnectFailedInd.reset();
    QString address = Posts().LP.URL;
    // A leading star is a mark and not part of the address: "*abc" is posted to as "abc". Only one
    // star is removed, and only from the local copy.
    if (address.startsWith(u'*'))
        address.remove(0, 1);
    m_vaxBrowser->PostEncoded(QUrl(address), Post.toUtf8());
    return WaitForBrowser(WaitMessage);
}

// Waits in place for the page while still handling events, and returns true only when the download
// has completed. Otherwise ConnectFailedInd tells a cancel from a timeout.
bool TfmTidewireOptions::WaitForBrowser(const QString &WaitMessage)
{
    if (!m_vaxBrowser)
        return false;
    TfmTidewireStatus status(this);
    status.SetWaitMessage(WaitMessage);
    bool done = false;
    const QMetaObject::Connection loaded =
        connect(m_vaxBrowser, &EmbeddedBrowser::DownloadComplete, &status, [&done] { done = true; });
    connect(m_vaxBrowser, &EmbeddedBrowser::ProgressChange, &status,
            [&status](int progress, int progressMax) { status.SetProgress(progress, progressMax); });
    // Bounds the wait, so a site that does not answer cannot hold the wizard for longer than the
    // configured limit.
    QDeadlineTimer deadline(TidewireSessionSources::Current().waitLimitMs);
    while (!done && !status.IsCancelled && !deadline.hasExpired()) {
        // The download signal and the Cancel click both arrive through the event loop, so without
        // this call neither would end the wait. Other slots of the program can run here too. The
        // short sleep keeps the loop from using a full processor core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // The connected lambda writes to the local variable done through a reference, so it is cut off
    // before the function returns.
    disconnect(loaded);
    // Tested first, so a page that finishes in the same round as a cancel or the deadline still
    // counts as loaded.
    if (done)
        return true;
    ConnectFailedInd = status.IsCancelled ? TidewireRequests::TFailedInd::fCancelled
                                          : TidewireRequests::TFailedInd::fTimeOut;
    return false;
}
