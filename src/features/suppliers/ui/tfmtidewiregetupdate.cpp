/*
 * Leads from a login page through an options page to a session window, from which the retrieved
 * booking is imported into the target reservation. The login boxes write into the post builder's
 * TWUser, and Connect has the builder turn that and the ticked options into posts. The builder
 * subclass adds the vendor's code and calls back into the wizard when a cruise program request has
 * started. The importer is run by the session window's import handler, and its callbacks close the
 * wizard. A booking handed over through SetHeldBooking takes another path and is saved by
 * UpdateClick.
 */
#include "features/suppliers/ui/tfmtidewiregetupdate.h"

#include "client/tdmbaselocaldatasnap.h"
#include "client/tkscache.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/suppliers/client/amadeuscruise.h"
#include "features/suppliers/client/tdmselectvendortidewireclient.h"
#include "features/suppliers/client/tidewirerequests.h"
#include "features/suppliers/client/tidewiresectionposts.h"
#include "features/suppliers/ui/tfmtidewire.h"
#include "features/rescards/client/supplierbookingtarget.h"
#include "features/suppliers/ui/tidewiresessionsources.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace TidewireRequests;

/// The update wizard's posts: the vendor's code at the provider goes with tour and cruise posts.
class TidewireUpdatePostBuilder final : public TidewireSectionPostBuilder
{
public:
    using TidewireSectionPostBuilder::TidewireSectionPostBuilder;

    // Connect fills these three texts from the wizard's boxes and label before it builds the
    // posts; StartAmadeusCruise reads them.
    QString UserName;
    QString DutyCode;
    QString ShownConfirmationNo;
    // May be empty and is tested before the call. The wizard uses it to adjust the session window
    // and the navigation buttons while the posts are still being built.
    std::function<void()> AmadeusCruiseStarted;

protected:
    bool GetTourPost(QString &LogonPost, QString &ProfilePost) override
    {
        // The base method runs first because the vendor part is appended to the ProfilePost it has
        // filled. Its result is passed on unchanged.
        const bool built = TidewireSectionPostBuilder::GetTourPost(LogonPost, ProfilePost);
        ProfilePost += vendorCodePart<TGenericTourObject>();
        return built;
    }

    bool GetCruisePost(QString &LogonPost, QString &ProfilePost) override
    {
        const bool built = TidewireSectionPostBuilder::GetCruisePost(LogonPost, ProfilePost);
        ProfilePost += vendorCodePart<TGenericCruiseObject>();
        return built;
    }

    bool StartAmadeusCruise(QString &LogonPost) override
    {
        // The base call supplies the return value, but the LogonPost it leaves is replaced just
        // below by one made from the user name and duty code.
        const bool started = TidewireSectionPostBuilder::StartAmadeusCruise(LogonPost);
        // The agent sign and duty code travel in the form body, never in the address.
        LogonPost = TAmadeusCruiseObject::GetLogonPost(secure(UserName), secure(DutyCode));
        // The vendor code and the confirmation number shown in the wizard are set before the
        // request is built.
        VendorCode = vendorCode();
        ConfirmationNo = ShownConfirmationNo;
        BuildAmadeusCruiseRequest();
        TAmadeusCruiseInt cruise;
        // The request is published only if Initialize succeeds. A failure changes neither the
        // callback nor the return value.
        if (cruise.Initialize())
            cruise.PublishAmadeusCruiseRequest(Publish);
        if (AmadeusCruiseStarted)
            AmadeusCruiseStarted();
        return started;
    }

private:
    // Asks the application server at each call, with the vendor and provider numbers of that
    // moment, so both must be set before a post is built.
    QString vendorCode()
    {
        auto module = CreateClientDM<TdmSelectVendorTidewireClient>(&m_cache.DMAppServerClient());
        return module->GetTidewireVendorCode(VendorNo, LP.ProviderNo);
    }

    template<class Request>
    QString vendorCodePart()
    {
        // A default-made Request supplies the text with the placeholder in it. With a looked-up
        // code of "AB1", "x={KSPlusVendorCode}" becomes "x=AB1".
        QString part = Request().VendorCode;
        return part.replace(QStringLiteral("{KSPlusVendorCode}"), vendorCode());
    }
};

namespace {

// The tab gets an empty title because the tab bar is hidden. The QVBoxLayout made here is what the
// constructor later fetches through layout() and, for tsMain, casts to that type.
QWidget *updatePage(QTabWidget *pages, const char *name)
{
    auto *widget = new QWidget(pages);
    widget->setObjectName(QLatin1String(name));
    new QVBoxLayout(widget);
    pages->addTab(widget, QString());
    return widget;
}

} // namespace

TfmTidewireGetUpdate::TfmTidewireGetUpdate(TKSCache &cache, SupplierBookingTarget &target, QWidget *parent)
    : TfmBaseTidewire(cache, std::make_unique<TidewireUpdatePostBuilder>(cache), parent)
    , m_target(target)
    , m_importer(cache, target)
{
    setObjectName(QStringLiteral("fmTidewireGetUpdate"));
    setModal(true);
    // Its opener owns it and reads it after exec().
    setAttribute(Qt::WA_DeleteOnClose, false);
    Panel1->hide();
    // The cast holds because the initializer list passes exactly this builder type to the base.
    // The pointer does not own the builder.
    m_builder = static_cast<TidewireUpdatePostBuilder *>(&Posts());
    m_builder->AmadeusCruiseStarted = [this] { amadeusCruiseStarted(); };

    pcUpdate = Named(new QTabWidget(this), "pcUpdate");
    pcUpdate->tabBar()->hide();
    tsMain = updatePage(pcUpdate, "tsMain");
    tsOptions = updatePage(pcUpdate, "tsOptions");
    tsChanges = updatePage(pcUpdate, "tsChanges");

    auto *facts = new QGridLayout;
    lConfirmNo = Named(new QLabel(tsMain), "lConfirmNo");
    lVendor = Named(new QLabel(tsMain), "lVendor");
    lTWProvider = Named(new QLabel(tsMain), "lTWProvider");
    facts->addWidget(new QLabel(tr("Confirmation No:"), tsMain), 0, 0);
    facts->addWidget(lConfirmNo, 0, 1);
    facts->addWidget(new QLabel(tr("Vendor:"), tsMain), 1, 0);
    facts->addWidget(lVendor, 1, 1);
    facts->addWidget(new QLabel(tr("Tide Wire Provider:"), tsMain), 2, 0);
    facts->addWidget(lTWProvider, 2, 1);
    sbRetrieveRes = NamedButton(tsMain, "sbRetrieveRes", tr("Retrieve Reservation"));
    gbSettings = Named(new QGroupBox(tr("Settings"), tsMain), "gbSettings");
    auto *settings = new QGridLayout(gbSettings);
    lUserName = new QLabel(tr("User Name:"), gbSettings);
    lPassword = new QLabel(tr("Password:"), gbSettings);
    lAcctNo = new QLabel(tr("Account Number:"), gbSettings);
    lAgencyCode = new QLabel(tr("Agency Code: "), gbSettings);
    eUserName = Named(new QLineEdit(gbSettings), "eUserName");
    ePassword = Named(new QLineEdit(gbSettings), "ePassword");
    ePassword->setEchoMode(QLineEdit::Password);
    eAcctNo = Named(new QLineEdit(gbSettings), "eAcctNo");
    eAgencyCode = Named(new QLineEdit(gbSettings), "eAgencyCode");
    settings->addWidget(lUserName, 0, 0);
    settings->addWidget(eUserName, 0, 1);
    settings->addWidget(lPassword, 1, 0);
    settings->addWidget(ePassword, 1, 1);
    settings->addWidget(lAcctNo, 2, 0);
    settings->addWidget(eAcctNo, 2, 1);
    settings->addWidget(lAgencyCode, 3, 0);
    settings->addWidget(eAgencyCode, 3, 1);
    auto *mainLayout = static_cast<QVBoxLayout *>(tsMain->layout());
    mainLayout->addLayout(facts);
    mainLayout->addWidget(sbRetrieveRes, 0, Qt::AlignLeft);
    mainLayout->addWidget(gbSettings);
    mainLayout->addStretch();

    mChanges = Named(new QPlainTextEdit(tsChanges), "mChanges");
    mChanges->setPlainText(tr("Summary of Changes:"));
    mChanges->setReadOnly(true);
    mChanges->hide();
    tsChanges->layout()->addWidget(mChanges);

    sbExit = NamedButton(this, "sbExit", tr("Cancel"));
    bPrevious = NamedButton(this, "bPrevious", tr("<< Previous"));
    bNext = NamedButton(this, "bNext", tr("Next >>"));
    bConnect = NamedButton(this, "bConnect", tr("Connect"));
    bUpdate = NamedButton(this, "bUpdate", tr("Update"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sbExit);
    buttons->addStretch();
    for (QPushButton *button : {bPrevious, bNext, bConnect, bUpdate}) {
        buttons->addWidget(button);
        button->hide();
    }
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(pcUpdate, 1);
    layout->addLayout(buttons);

    connect(sbExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbRetrieveRes, &QPushButton::clicked, this, &TfmTidewireGetUpdate::RetrieveReservation);
    connect(bPrevious, &QPushButton::clicked, this, [this] { pcUpdate->setCurrentWidget(tsMain); });
    connect(bNext, &QPushButton::clicked, this, &TfmTidewireGetUpdate::Connect);
    connect(bConnect, &QPushButton::clicked, this, &TfmTidewireGetUpdate::Connect);
    connect(bUpdate, &QPushButton::clicked, this, &TfmTidewireGetUpdate::UpdateClick);
    // Connected only after the pages and buttons exist, because pageShown uses both. The first
    // page is therefore handled by the direct call in showEvent.
    connect(pcUpdate, &QTabWidget::currentChanged, this, &TfmTidewireGetUpdate::pageShown);
    // textEdited fires for typing but not for setText, so filling the boxes in LoadLogin does not
    // write back into TWUser.
    connect(eUserName, &QLineEdit::textEdited, this, [this](const QString &text) { Posts().TWUser.LoginName = text; });
    connect(ePassword, &QLineEdit::textEdited, this, [this](const QString &text) { Posts().TWUser.Password = text; });
    // This box serves two fields: the duty code goes to Misc and the account number to AccountNo.
    // LoadLogin must fill it by the same m_dutyCodeLayout rule, or edits would land in the other
    // field.
    connect(eAcctNo, &QLineEdit::textEdited, this, [this](const QString &text) {
        (m_dutyCodeLayout ? Posts().TWUser.Misc : Posts().TWUser.AccountNo) = text;
    });
    connect(eAgencyCode, &QLineEdit::editingFinished, this, [this] { Posts().TWUser.Misc = eAgencyCode->text(); });

    // After a session import the window and the selection data have to be cleaned up before
    // accepting; the folder import just accepts.
    m_importer.Finished = [this] { finishImport(); };
    m_importer.FolderFinished = [this] { accept(); };
}

TfmTidewireGetUpdate::~TfmTidewireGetUpdate()
{
    // The destructor body runs before the members are destroyed, so the window is closed while the
    // importer used by its handler still exists.
    closeSession();
}

// The opener must have set the confirmation number, the provider number and the lTWProvider text
// by now, since they are read here and in LoadLogin. Every show loads the stored login again and
// replaces what was typed.
void TfmTidewireGetUpdate::showEvent(QShowEvent *event)
{
    TfmBaseTidewire::showEvent(event);
    lConfirmNo->setText(Posts().ConfirmationNo);
    LoadLogin();
    pageShown(pcUpdate->currentIndex());
}

void TfmTidewireGetUpdate::LoadLogin()
{
    TidewirePostBuilder &posts = Posts();
    // Starts from an empty record, so nothing of an earlier login remains when there is no source
    // of defaults.
    posts.TWUser = TidewireUserRec();
    if (const auto loginDefaults = TidewireSessionSources::Current().loginDefaults)
        loginDefaults(posts.TWUser, posts.LP.ProviderNo);
    eUserName->setText(posts.TWUser.LoginName);
    ePassword->setText(posts.TWUser.Password);
    // The layout depends on the label's text and not on a provider number, so the label must carry
    // exactly this name.
    m_dutyCodeLayout = lTWProvider->text() == u"Amadeus Cruise";
    auto *settings = static_cast<QGridLayout *>(gbSettings->layout());
    // The pair is taken out of the grid and put back at its new place: row 1, where the hidden
    // password row is, for the duty code, and row 2 otherwise.
    settings->removeWidget(lAcctNo);
    settings->removeWidget(eAcctNo);
    settings->addWidget(lAcctNo, m_dutyCodeLayout ? 1 : 2, 0);
    settings->addWidget(eAcctNo, m_dutyCodeLayout ? 1 : 2, 1);
    lPassword->setVisible(!m_dutyCodeLayout);
    ePassword->setVisible(!m_dutyCodeLayout);
    lAgencyCode->setVisible(!m_dutyCodeLayout);
    eAgencyCode->setVisible(!m_dutyCodeLayout);
    if (m_dutyCodeLayout) {
        lAcctNo->setText(tr("Duty Code") + u':');
        eAcctNo->setText(posts.TWUser.Misc);
    } else {
        lAcctNo->setText(tr("Account Number") + u':');
        eAcctNo->setText(posts.TWUser.AccountNo);
        eAgencyCode->setText(posts.TWUser.Misc);
    }
}

void TfmTidewireGetUpdate::pageShown(int index)
{
    QWidget *shown = pcUpdate->widget(index);
    // All four are hidden first, and then the current page shows its own. On tsMain none appears,
    // as sbRetrieveRes leads on from there.
    for (QPushButton *button : {bPrevious, bNext, bUpdate, bConnect})
        button->hide();
    if (shown == tsOptions) {
        bPrevious->show();
        bConnect->show();
    } else if (shown == tsChanges) {
        bPrevious->show();
        bUpdate->show();
    }
}

void TfmTidewireGetUpdate::RetrieveReservation()
{
    // The selection frame is set up before the page switch, so the options page already has its
    // content when it appears. The switch then brings its buttons through pageShown.
    ShowSelectionFrame(tsOptions, false);
    pcUpdate->setCurrentWidget(tsOptions);
}

void TfmTidewireGetUpdate::closeSession()
{
    if (!fmTidewire)
        return;
    fmTidewire->close();
    // deleteLater is used because finishImport can be reached from the window's own import
    // handler; deleting the window at once would destroy it while its code is still running.
    // Clearing the pointer makes a repeated call do nothing.
    fmTidewire->deleteLater();
    fmTidewire = nullptr;
}

bool TfmTidewireGetUpdate::Connect()
{
    // Checked before anything is closed or built, so a refused address leaves an open session as
    // it is.
    if (!TidewireImport::PassesHttpsRule(Posts().LP.URL)) {
        MessagePresenter::instance().showInformation(this, TidewireImport::SecureAddressRequiredText());
        return false;
    }
    closeSession();
    // The window must exist before BuildPosts, which can lead to amadeusCruiseStarted, and that
    // method changes the window. It is shown only further down.
    fmTidewire = new TfmTidewire(this);
    TidewirePostBuilder &posts = Posts();
    TWProviderRec &LP = posts.LP;
    posts.TransactionType = QStringLiteral("view");
    // The builder reads these while the posts are being built, so they are copied from the boxes
    // before BuildPosts.
    m_builder->UserName = eUserName->text();
    m_builder->DutyCode = eAcctNo->text();
    m_builder->ShownConfirmationNo = lConfirmNo->text();
    QString LogonPost;
    QString ProfilePost;
    if (!BuildPosts(LogonPost, ProfilePost)) {
        closeSession();
        return false;
    }
    // With TWFile 2 nothing is sent to the site: the logon post goes to LogPost, the window is
    // dropped unshown and the wizard accepts.
    if (LP.TWFile == 2) {
        LogPost(LP.URL, LogonPost);
        closeSession();
        accept();
        return true;
    }
    // With TWFile 1 the session gets just the profile post; the logon post is passed on empty.
    if (LP.TWFile == 1)
        LogonPost.clear();
    TfmTidewire &window = *fmTidewire;
    // The importer needs its provider and session before the handler can run. The handler captures
    // kind by value, so it keeps the kind worked out for this connection.
    m_importer.LP = LP;
    m_importer.Session = &window;
    const TidewireImportKind kind = TidewireImport::UpdateImportKindFor(LP);
    window.SetImportHandler([this, kind] { m_importer.Run(kind); });
    bool fullCardShown = false;
    QList<TidewireSummaryLine> summary{
        TidewireSummaryLine{tr("Reservation") + QStringLiteral(": ") + posts.ConfirmationNo, {}}};
    summary += BuildSelectionSummary(fullCardShown);
    window.SetSelectedSum(summary);
    // The full card number can be shown only if the summary contains one and masking is switched
    // off.
    window.SetViewFullNoVisible(fullCardShown && !MaskCardNumbers);
    // Read after BuildPosts on purpose, because amadeusCruiseStarted may have switched the buttons
    // off in the meantime.
    window.SetShowNavButtons(posts.ShowNavButtons);
    window.SetProvTravelCat(LP.TravelCat);
    window.SetDefaultURL(LP.URL);
    // A provider with a sign-on step: the session waits for its sign-on cookie and posts once after it.
    window.SetAuthNo(LP.Auth);
    window.show();
    window.RecPost(LogonPost, ProfilePost, LP);
    return true;
}

void TfmTidewireGetUpdate::amadeusCruiseStarted()
{
    // Called from inside BuildPosts, when the window has been created but not yet shown. The test
    // covers a call without a window.
    if (fmTidewire) {
        fmTidewire->SetImportHandler({});
        fmTidewire->setWindowState(fmTidewire->windowState() | Qt::WindowMaximized);
    }
    Posts().ShowNavButtons = false;
}

void TfmTidewireGetUpdate::finishImport()
{
    closeSession();
    ReleaseSelectionData();
    accept();
}

void TfmTidewireGetUpdate::SetHeldBooking(std::unique_ptr<TPnrRescard> booking)
{
    // Takes ownership and destroys a booking held before. Passing null leaves nothing to save, and
    // UpdateClick then merely closes the wizard.
    m_held = std::move(booking);
}

void TfmTidewireGetUpdate::UpdateClick()
{
    if (m_held) {
        // The reservation's old providers are cleared before the held booking is saved, so that
        // the new ones do not join them. Without ResData this step is skipped.
        if (TdmRescardClient *resData = m_target.ResData())
            TidewireImport::ClearReservationProviders(*resData);
        const TWProviderRec &LP = Posts().LP;
        // Two conditions must hold: the provider matches by number or by shown name, and the held
        // booking reads as cancelled. The target is told before SavePNR runs.
        if ((LP.ProviderNo == TidewireImport::GenericProviderNo || lTWProvider->text() == u"VAX Tour - Dynamic") &&
            TidewireImport::VaxBookingCancelled(*m_held))
            m_target.SetVAXCancelled(true);
        m_target.SavePNR(*m_held, LP.IsGeneric, 1, true);
        // Dropped after saving, so another click cannot save the same booking twice.
        m_held.reset();
    }
    accept();
}
