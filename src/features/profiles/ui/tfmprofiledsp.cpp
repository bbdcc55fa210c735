#include "features/profiles/ui/tfmprofiledsp.h"

#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/tfrproftravelerdsp.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/userpermissions.h"
#include "features/profiles/client/profileroutines.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/client/profilerescardsources.h"
#include "features/profiles/client/profilecolorfuncs.h"
#include "features/profiles/ui/profileheaderlookups.h"
#include "features/profiles/ui/profileheaderpanel.h"
#include "features/profiles/ui/profilequickviewpanel.h"
#include "features/profiles/ui/tfrprofagencyremarksdsp.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrprofremarksdsp.h"
#include "features/profiles/ui/tfrprofrescardsdsp.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/messagepresenter.h"
#include "ui/tfrbaserecord.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString ProfileNotExistText = QStringLiteral(
    "Profile does not exist. May have been deleted by another user. Refresh your query to verify.");

// The hourglass while a profile window is built or loads, also when that fails.
class ProfileWindowBusyCursor
{
public:
    ProfileWindowBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ProfileWindowBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    ProfileWindowBusyCursor(const ProfileWindowBusyCursor &) = delete;
    ProfileWindowBusyCursor &operator=(const ProfileWindowBusyCursor &) = delete;
};

struct SheetDecl
{
    ProfileTabType tab;
    const char *key; ///< nullptr: the designed caption stays
    const char *caption;
};

// The sheets in the order they stand in the notebook.
const SheetDecl SheetDecls[] = {
    {ProfileTabType::ptGeneral, "GENERALTABTEXT", "General Info"},
    {ProfileTabType::ptCommunications, nullptr, "Communications"},
    {ProfileTabType::ptRemarks, "REMARKSTABTEXT", "Remarks"},
    {ProfileTabType::ptAgencyRemarks, nullptr, "Agency Remarks"},
    {ProfileTabType::ptMarketing, "MARKETINGTABTEXT", "Marketing"},
    {ProfileTabType::ptLumrSeg, "SEGMENTATIONTEXT", "Segmentation"},
    {ProfileTabType::ptTravelers, "TRAVELERCONTACTTEXT", "Traveler/Contact"},
    {ProfileTabType::ptActions, "ACTIVITIESTABTEXT", "Activities"},
    {ProfileTabType::ptTravelHistory, "TRAVHISTORYTABTEXT", "Travel History"},
    {ProfileTabType::ptCards, "CARDSTABTEXT", "Cards"},
    {ProfileTabType::ptResCards, "RESCARDSTABTEXT", "Res Cards"},
    {ProfileTabType::ptPaymentHistory, "PAYHISTORYTABTEXT", "Payment History"},
    {ProfileTabType::ptProducts, "PRODUCTSTABTEXT", "Products"},
    {ProfileTabType::ptAttachments, "ATTACHMENTSTABTEXT", "Attachments"},
    {ProfileTabType::ptPNR, "PNRENTRIESTABTEXT", "PNR Entries"},
    {ProfileTabType::ptMoreFields, "MOREFIELDSTABTEXT", "More Fields"},
    {ProfileTabType::ptProviders, "PROVIDERSTABTEXT", "Providers"},
    {ProfileTabType::ptGroups, "GROUPSTABTEXT", "Groups"},
    {ProfileTabType::ptResRemarks, "RESREMARKSTABTEXT", "Res Card Remarks"},
};

// Tabs that show only once the profile has been saved.
bool needsSavedProfile(ProfileTabType tab)
{
    static const ProfileTabTypes saved{
        ProfileTabType::ptTravelers,  ProfileTabType::ptActions,   ProfileTabType::ptTravelHistory,
        ProfileTabType::ptCards,      ProfileTabType::ptResCards,  ProfileTabType::ptPaymentHistory,
        ProfileTabType::ptAttachments, ProfileTabType::ptPNR,      ProfileTabType::ptProviders,
        ProfileTabType::ptGroups,     ProfileTabType::ptResRemarks};
    return saved.contains(tab);
}

// Res cards and activities stay editable in a read-only window.
bool alwaysEditable(ProfileTabType tab)
{
    return tab == ProfileTabType::ptResCards || tab == ProfileTabType::ptActions;
}

bool isClientType(const QString &type)
{
    return type == u"I" || type == u"C";
}

QString profileTypeCaption(const QString &type)
{
    struct Caption
    {
        char16_t letter;
        const char *key;
        const char *text;
    };
    static const Caption captions[] = {
        {u'I', "StrIndividual", "Leisure"}, {u'C', "StrCommercial", "Corporate"},
        {u'V', "StrVendor", "Vendor"},      {u'S', "StrServiceProvider", "Service Provider"},
        {u'A', "StrAgent", "Agent"},        {u'O', "StrOther", "Other"},
    };
    for (const Caption &caption : captions)
        if (type.size() == 1 && type.at(0) == QChar(caption.letter))
            return LookupString(QLatin1String(caption.key), QLatin1String(caption.text));
    return {};
}

// Spans its parent, lets the mouse through and writes its text turned by 8 degrees.
class InactiveBannerLabel : public QLabel
{
public:
    InactiveBannerLabel(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        QFont big = font();
        big.setBold(true);
        big.setPointSize(big.pointSize() * 3);
        setFont(big);
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QLabel::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor(220, 0, 0, 160));
        painter.translate(rect().center());
        painter.rotate(-8);
        painter.drawText(QRect(-width() / 2, -height() / 2, width(), height()), Qt::AlignCenter, text());
    }
};

} // namespace

TfmProfileDSP::TfmProfileDSP(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseProfile(context, mdiArea, windowsMenu, parent)
    , m_headerLookups(std::make_unique<ProfileHeaderLookups>())
{
    setObjectName(QStringLiteral("fmProfileDSP"));
    buildForm();
    EnsureCreated();
    ProcessMyLogin();
    ResetForm();
    SetReadOnlyMode(false);
    SetRecordChanged(false);
    LoadFormState();
}

TfmProfileDSP::~TfmProfileDSP()
{
    FreeTabFrames();
}

void TfmProfileDSP::buildForm()
{
    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("pcNotebook"));
    // The blank page is a tab that never shows; it stands first because the tab bar scrolls the
    // chosen tab to its right end whenever its last tab is hidden. A sheet that is not shown is
    // taken out of the notebook for the same reason (showSheet).
    m_blankPage = new QWidget(m_notebook);
    m_notebook->setTabVisible(m_notebook->addTab(m_blankPage, tr("Blank")), false);
    for (const SheetDecl &decl : SheetDecls) {
        auto *page = new QWidget(m_notebook);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        const QString caption = decl.key ? LookupString(QLatin1String(decl.key), QLatin1String(decl.caption))
                                         : QLatin1String(decl.caption);
        m_notebook->addTab(page, caption);
        m_sheets.push_back({decl.tab, page, caption, {}});
    }
    // The first tab set keeps the General sheet in front when it shows.
    m_notebook->setCurrentWidget(m_sheets.front().page);
    connect(m_notebook, &QTabWidget::currentChanged, this, [this] { ShowActiveTabFrame(); });

    m_btnOk = new QPushButton(tr("Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnApply = new QPushButton(tr("Apply"), this);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    m_btnCancel = new QPushButton(tr("Close"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnCancel);

    buildHeaderAndToolBar();
    QWidget *header = m_header;
    m_lbInactiveProfile = new InactiveBannerLabel(tr("INACTIVE PROFILE"), header);
    m_lbInactiveProfile->setObjectName(QStringLiteral("lbInactiveProfile"));
    m_lbInactiveProfile->hide();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
        QMenu menu(this);
        BuildProfileColorMenu(menu);
        if (menu.isEmpty())
            return;
        if (const QAction *chosen = menu.exec(header->mapToGlobal(at)))
            ChooseProfileColor(chosen->data().toLongLong());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(header);
    layout->addWidget(m_notebook, 1);
    layout->addLayout(buttons);
    resize(760, 540);

    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        try {
            if (SaveProfile())
                close();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
        }
    });
    connect(m_btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        if (ProfileOpener::CloseButtonEnabled())
            close();
    });
}

QString TfmProfileDSP::GetFormStateRegKey()
{
    return Context().environment ? Context().environment->GetPROFFORMREGKEY() : QString();
}

TfmProfileDSP::Sheet *TfmProfileDSP::sheetOf(ProfileTabType tab)
{
    for (Sheet &sheet : m_sheets)
        if (sheet.tab == tab)
            return &sheet;
    return nullptr;
}

const TfmProfileDSP::Sheet *TfmProfileDSP::sheetOf(ProfileTabType tab) const
{
    for (const Sheet &sheet : m_sheets)
        if (sheet.tab == tab)
            return &sheet;
    return nullptr;
}

TfrBaseRecord *TfmProfileDSP::TabFrame(ProfileTabType tab) const
{
    const Sheet *sheet = sheetOf(tab);
    return sheet ? sheet->frame.data() : nullptr;
}

bool TfmProfileDSP::IsTabVisible(ProfileTabType tab) const
{
    const Sheet *sheet = sheetOf(tab);
    return sheet && m_notebook->indexOf(sheet->page) >= 0;
}

void TfmProfileDSP::SetTabVisible(ProfileTabType tab, bool visible)
{
    if (const Sheet *sheet = sheetOf(tab))
        showSheet(*sheet, visible);
}

void TfmProfileDSP::showSheet(const Sheet &sheet, bool visible)
{
    const int index = m_notebook->indexOf(sheet.page);
    if (!visible) {
        if (index >= 0)
            m_notebook->removeTab(index);
        return;
    }
    if (index >= 0)
        return;
    // After the blank page and every sheet before this one that is shown.
    int at = 1;
    for (const Sheet &before : m_sheets) {
        if (before.page == sheet.page)
            break;
        if (m_notebook->indexOf(before.page) >= 0)
            ++at;
    }
    m_notebook->insertTab(at, sheet.page, sheet.caption);
}

void TfmProfileDSP::ShowInactiveBanner(bool show)
{
    m_lbInactiveProfile->setVisible(show);
    if (show) {
        m_lbInactiveProfile->raise();
        m_lbInactiveProfile->update();
    }
}

QColor TfmProfileDSP::profileColor(qint64 itemNo) const
{
    QColor color(Qt::blue);
    const auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    const LookupList *colors = general ? general->Sources().profileColors : nullptr;
    const qsizetype index = colors && itemNo >= 0 ? colors->indexOfObject(itemNo) : -1;
    if (index >= 0) {
        QString title;
        ProfileColorFuncs::DecodeProfileColor(colors->text(index), color, title);
    }
    return color;
}

void TfmProfileDSP::BuildProfileColorMenu(QMenu &menu)
{
    menu.clear();
    const auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    const LookupList *colors = general ? general->Sources().profileColors : nullptr;
    if (ReadOnlyMode() || !colors || colors->count() == 0)
        return;
    menu.addAction(LookupString(QStringLiteral("REMOVECOLORTEXT"), QStringLiteral("Remove Color")))->setData(qint64(-1));
    menu.addSeparator()->setData(qint64(-1));
    for (qsizetype i = 0; i < colors->count(); ++i) {
        QColor color;
        QString title;
        ProfileColorFuncs::DecodeProfileColor(colors->text(i), color, title);
        QPixmap swatch(16, 16);
        swatch.fill(color);
        menu.addAction(QIcon(swatch), title)->setData(colors->object(i));
    }
}

void TfmProfileDSP::ChooseProfileColor(qint64 itemNo)
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!general || (itemNo >= 0 && itemNo == general->ProfileColorID()))
        return;
    ApplyProfileColor(profileColor(itemNo));
    general->SetProfileColorID(itemNo < 0 ? -1 : itemNo);
}

QString TfmProfileDSP::GetTravelerContactDisplayText() const
{
    return isClientType(ProfileType()) ? LookupString(QStringLiteral("TRAVELERTEXT"), QStringLiteral("Traveler"))
                                       : LookupString(QStringLiteral("CONTACTTEXT"), QStringLiteral("Contact"));
}

QString TfmProfileDSP::GetTravelersContactsDisplayText() const
{
    return isClientType(ProfileType()) ? LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers"))
                                       : LookupString(QStringLiteral("CONTACTSTEXT"), QStringLiteral("Contacts"));
}

// --- profile type ----------------------------------------------------------------------------

void TfmProfileDSP::SetProfileTabs(ProfileTabTypes value)
{
    TfmBaseProfile::SetProfileTabs(value);
    UpdateTabVisibility();
    UpdateToolbarVisibility();
}

void TfmProfileDSP::DoProfileTypeChanged()
{
    const QString type = ProfileType();
    m_toolBar->TitleLabel()->setText(profileTypeCaption(type));
    if (type.isEmpty())
        return;
    const bool client = isClientType(type);
    m_header->lblPrimaryAgent->setVisible(client);
    m_header->lblPrimaryAgentValue->setVisible(client);
    m_header->lblMarketingCodes->setVisible(type != u"O");
    m_header->lblMarketingCodesValue->setVisible(type != u"O");
    m_header->lblPrimaryTraveler->setText(
        (client ? LookupString(QStringLiteral("PRIMARYTRAVELER"), QStringLiteral("Primary Traveler"))
                : LookupString(QStringLiteral("PRIMARYCONTACT"), QStringLiteral("Primary Contact")))
        + u':');
    UpdateToolbarVisibility();
}

void TfmProfileDSP::applyTypeRights(TSecAccessTypes access, bool travelers)
{
    if (Sheet *sheet = sheetOf(ProfileTabType::ptTravelers)) {
        sheet->caption = travelers ? LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers"))
                                   : LookupString(QStringLiteral("CONTACTSTEXT"), QStringLiteral("Contacts"));
        if (const int index = m_notebook->indexOf(sheet->page); index >= 0)
            m_notebook->setTabText(index, sheet->caption);
    }
    // The only rule that makes the window read-only.
    SetReadOnlyMode(!access.testFlag(TSecAccessType::atWrite));
}

void TfmProfileDSP::SetIndividualTabs()
{
    TfmBaseProfile::SetIndividualTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->IndProfAccess(), true);
}

void TfmProfileDSP::SetCommercialTabs()
{
    TfmBaseProfile::SetCommercialTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->ComProfAccess(), true);
}

void TfmProfileDSP::SetVendorTabs()
{
    TfmBaseProfile::SetVendorTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->VenProfAccess(), false);
}

void TfmProfileDSP::SetServiceProviderTabs()
{
    TfmBaseProfile::SetServiceProviderTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->ProvProfAccess(), false);
}

void TfmProfileDSP::SetAgentTabs()
{
    TfmBaseProfile::SetAgentTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->AgtProfAccess(), false);
}

void TfmProfileDSP::SetOtherTabs()
{
    TfmBaseProfile::SetOtherTabs();
    if (const TLoginSecurity *login = Context().login)
        applyTypeRights(login->OthProfAccess(), false);
}

void TfmProfileDSP::SetControlsEnabled(bool enabled)
{
    TfmBaseProfile::SetControlsEnabled(enabled);
    for (const Sheet &sheet : m_sheets)
        if (sheet.frame)
            sheet.frame->SetReadOnlyMode(!enabled);
    update();
}

void TfmProfileDSP::ProcessMyLogin()
{
    TfmBaseProfile::ProcessMyLogin();
    m_btnOk->setEnabled(!ReadOnlyMode() && RecordChanged());
    m_btnApply->setEnabled(!ReadOnlyMode() && RecordChanged());
    enableToolButtons();
}

// --- tabs ------------------------------------------------------------------------------------

void TfmProfileDSP::UpdateTabVisibility()
{
    const TLoginSecurity *login = Context().login;
    const ProfileTabTypes typeTabs =
        ProfileRoutines::ProfileTypeTabs(ProfileType(), login && login->IsLumrSegAllowed());
    const ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    {
        // Hiding the active page moves the notebook on; the frame is made once the set is final.
        const QSignalBlocker quiet(m_notebook);
        QWidget *const shown = m_notebook->currentWidget();
        for (const Sheet &sheet : m_sheets) {
            const bool visible = ProfileTabs().contains(sheet.tab) && typeTabs.contains(sheet.tab)
                                 && sheet.tab != ProfileTabType::ptProducts
                                 && (!needsSavedProfile(sheet.tab) || !IsNewRecord());
            showSheet(sheet, visible);
            // Shown but not faked: a tab whose frame this version lacks cannot be opened.
            if (visible)
                m_notebook->setTabEnabled(m_notebook->indexOf(sheet.page), registry.Has(sheet.tab));
        }
        // A page that was taken out leaves the blank page in front, not its neighbour.
        m_notebook->setCurrentWidget(m_notebook->indexOf(shown) >= 0 ? shown : m_blankPage);
        const int current = m_notebook->currentIndex();
        if (current < 0 || !m_notebook->isTabVisible(current) || !m_notebook->isTabEnabled(current))
            m_notebook->setCurrentWidget(m_blankPage);
    }
    ShowActiveTabFrame();
    FocusFirstField(true);
}

bool TfmProfileDSP::IsTabEnabled(ProfileTabType tab) const
{
    const Sheet *sheet = sheetOf(tab);
    return sheet && IsTabVisible(tab) && m_notebook->isTabEnabled(m_notebook->indexOf(sheet->page));
}

void TfmProfileDSP::FocusFirstField(bool enable)
{
    if (!enable) {
        m_setFocusFirst = false;
        return;
    }
    const Sheet *general = sheetOf(ProfileTabType::ptGeneral);
    if (m_setFocusFirst || LoadingRecord() > 0 || !isVisible() || !general || !general->frame
        || m_notebook->currentWidget() != general->page || !general->frame->isVisible())
        return;
    const auto takes = [](QWidget *edit) { return edit && edit->isVisible() && edit->isEnabled(); };
    QWidget *target = nullptr;
    if (ProfileType() == u"I") {
        if (auto *lastName = general->frame->findChild<QWidget *>(QStringLiteral("edLastName")); takes(lastName))
            target = lastName;
    }
    if (!target) {
        if (auto *profileName = general->frame->findChild<QWidget *>(QStringLiteral("edProfileName"));
            takes(profileName))
            target = profileName;
    }
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    m_setFocusFirst = true;
}

void TfmProfileDSP::ShowActiveTabFrame()
{
    QWidget *page = m_notebook->currentWidget();
    for (Sheet &sheet : m_sheets) {
        if (sheet.page != page)
            continue;
        if (!sheet.frame) {
            if (!ProfileTabs().contains(sheet.tab) || !m_notebook->isTabVisible(m_notebook->currentIndex()))
                return;
            makeFrame(sheet);
        }
        if (sheet.tab == ProfileTabType::ptPaymentHistory && !m_lookingUpPayments)
            autoQueryPaymentHistory(sheet.frame);
        return;
    }
}

TfrBaseRecord *TfmProfileDSP::makeFrame(Sheet &sheet)
{
    const ProfileWindowBusyCursor busy;
    TfrBaseRecord *frame = ProfileTabRegistry::instance().Make(sheet.tab, sheet.page);
    if (!frame)
        return nullptr;
    sheet.frame = frame;
    sheet.page->layout()->addWidget(frame);
    frame->DoOnCreateFrame();
    frame->SetReadOnlyMode(ReadOnlyMode() && !alwaysEditable(sheet.tab));
    // A check that stops a save brings its tab to the front with the quick view off.
    const ProfileTabType tab = sheet.tab;
    const auto bringToFront = [this, tab] {
        SetQuickViewActive(false);
        GoToTab(tab);
    };
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(frame))
        general->SetShowHook(bringToFront);
    else if (auto *agencyRemarks = qobject_cast<TfrProfAgencyRemarksDSP *>(frame))
        agencyRemarks->SetShowHook(bringToFront);
    else if (auto *remarks = qobject_cast<TfrProfRemarksDSP *>(frame))
        remarks->SetQuickViewOff(bringToFront);
    if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive())
        frame->LoadFrameFromData();
    frame->show();
    return frame;
}

TfrBaseRecord *TfmProfileDSP::ensureFrame(ProfileTabType tab)
{
    Sheet *sheet = sheetOf(tab);
    if (!sheet || !IsTabEnabled(tab))
        return nullptr;
    return sheet->frame ? sheet->frame.data() : makeFrame(*sheet);
}

void TfmProfileDSP::autoQueryPaymentHistory(TfrBaseRecord *frame)
{
    auto *history = dynamic_cast<PaymentHistoryTab *>(frame);
    if (!history || history->PaymentHistoryOpen() || !Context().environment || !Context().globalSettings)
        return;
    TKSSettings settings;
    settings.LocalMachineSettings = Context().environment;
    settings.CurrentUserSettings = Context().login;
    settings.AgencySettings = Context().globalSettings;
    if (settings.IsAutoQueryPayHist())
        history->RunPaymentHistoryQuery();
}

void TfmProfileDSP::ViewPaymentsForInvoiceNumber(const QString &invoiceNumber)
{
    m_lookingUpPayments = true;
    const bool shown = GoToTab(ProfileTabType::ptPaymentHistory);
    m_lookingUpPayments = false;
    if (auto *history = dynamic_cast<PaymentHistoryTab *>(TabFrame(ProfileTabType::ptPaymentHistory)); shown && history)
        history->RunKSPayHistoryInvNumQuery(invoiceNumber.trimmed().toInt());
}

bool TfmProfileDSP::GoToTab(ProfileTabType tab, int)
{
    const Sheet *sheet = sheetOf(tab);
    if (!sheet || !IsTabEnabled(tab))
        return false;
    m_notebook->setCurrentWidget(sheet->page);
    ShowActiveTabFrame();
    return true;
}

void TfmProfileDSP::ShowDefaultTab()
{
    const TLoginSecurity *login = Context().login;
    const QString type = ProfileType();
    if (!login || IsNewRecord() || type.isEmpty())
        return;
    static const QString kinds = QStringLiteral("ICVSAO");
    const qsizetype kind = type.size() == 1 ? kinds.indexOf(type) : -1;
    static const TLoginSecurity::ProfileKind profileKinds[] = {
        TLoginSecurity::ProfileKind::Individual, TLoginSecurity::ProfileKind::Commercial,
        TLoginSecurity::ProfileKind::Vendor,     TLoginSecurity::ProfileKind::ServiceProvider,
        TLoginSecurity::ProfileKind::Agent,      TLoginSecurity::ProfileKind::Other};
    const int defaultTab = kind < 0 ? -1 : login->DefProfTab(profileKinds[kind]);
    if (defaultTab >= 0 && defaultTab <= int(ProfileTabType::ptCommunications))
        GoToTab(ProfileTabType(defaultTab));
}

void TfmProfileDSP::GotoAndAddPassenger()
{
    if (!GoToTab(ProfileTabType::ptTravelers))
        return;
    if (auto *travelers = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers)))
        travelers->AddRecord();
}

std::unique_ptr<NewTravelerInfo> TfmProfileDSP::TakeNewTraveler()
{
    if (!m_newTraveler)
        return nullptr;
    auto info = std::make_unique<NewTravelerInfo>(*std::move(m_newTraveler));
    m_newTraveler.reset();
    return info;
}

void TfmProfileDSP::GotoAndLinkPassenger(qint64 passNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers))
        return;
    if (auto *travelers = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers)))
        travelers->LinkPassenger(passNo);
}

void TfmProfileDSP::GotoAndOpenPassenger(qint64 passNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers) || !dmProfile())
        return;
    DataSet &travelers = dmProfile()->dsPassenger();
    auto *tab = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers));
    if (travelers.isActive() && travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {QVariant(passNo)})) {
        if (tab) {
            tab->SetFocusToCurrentRecord();
            tab->ModifyRecord();
        }
    } else if (tab) {
        tab->LinkPassenger(passNo);
    }
}

void TfmProfileDSP::GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers) || !dmProfile())
        return;
    DataSet &travelers = dmProfile()->dsPassenger();
    auto *tab = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers));
    if (tab && travelers.isActive() && travelers.locate(ProfilesTables::PassengerCols::PassengerNo,
    {QVariant(passNo)})) {
        tab->SetFocusToCurrentRecord();
        tab->ModifyPassengerAndOpenCard(ccNo);
    }
}

void TfmProfileDSP::GoToTravelerForm()
{
    if (auto *form = qobject_cast<TfmKSBase *>(m_travelerForm.data()))
        form->BringFormToFront();
}

void TfmProfileDSP::FreeTabFrames()
{
    for (Sheet &sheet : m_sheets) {
        if (!sheet.frame)
            continue;
        sheet.frame->DoOnDestroyFrame();
        delete sheet.frame.data();
    }
}

// --- loading ---------------------------------------------------------------------------------

void TfmProfileDSP::SetGotoPassengerNoAfterLoad(qint64 value)
{
    m_gotoPassengerNoAfterLoad = value;
    if (value == 0)
        SetGotoRecordNoAfterClose(0);
}

DataSet *TfmProfileDSP::GetRescardsDataSet()
{
    if (!m_rescards)
        RefreshRescardsDataset();
    return m_rescards ? &m_rescards->GetMainQueryDataset() : nullptr;
}

void TfmProfileDSP::RefreshRescardsDataset()
{
    if (!dmProfile())
        return;
    if (!m_rescards) {
        const auto &make = ProfileRescardSources::instance().newPickList;
        if (!make)
            return;
        m_rescards = make(&dmProfile()->DMAppServerClient());
    }
    DataSet &rows = m_rescards->GetMainQueryDataset();
    rows.disableControls();
    try {
        m_rescards->PrepareQuery();
        m_rescards->ParamByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(IsNewRecord() ? -1 : RecordNo());
        m_rescards->ParamByName(QStringLiteral("INCDEST")).setAsString(QStringLiteral("Y"));
        m_rescards->RunQuery();
    } catch (...) {
        rows.enableControls();
        throw;
    }
    rows.enableControls();
}

void TfmProfileDSP::CloseProfileDatasets()
{
    if (!dmProfile())
        return;
    dmProfile()->GetMainQueryDataset().close();
}

void TfmProfileDSP::LoadAllFrames()
{
    for (const Sheet &sheet : m_sheets)
        if (sheet.frame)
            sheet.frame->LoadFrameFromData();
    LoadPreviewPanel();
    UpdateCaption();
}

bool TfmProfileDSP::LoadRecordNo(qint64 profileNo)
{
    {
        // The pages take no input while the profile loads: the load runs to its end before any event is
        // handled, and the first focus waits for its end. Disabling the page control instead would
        // disable every control on its pages, which then take the read-only colours, and costs an event
        // for each of them twice a load.
        const LoadingScope loading(*this);

        CloseProfileDatasets();
        SetRecordChanged(false);
        WhatChanged.clear();
        QString type = ProfileType();
        try {
            PrepareProfileDataSet(profileNo);
            DataSet &main = dmProfile()->GetMainQueryDataset();
            if (profileNo >= 0 && (!main.isActive() || main.isEmpty()))
                throw ERecordNotExist(ProfileNotExistText);
            if (profileNo >= 0) {
                const QString stored = TKSUserPermissions::ProfileRightsType(
                    main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString(),
                    main.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).asString());
                if (!stored.isEmpty())
                    type = stored;
            }
            SetProfileType(type);
        } catch (...) {
            SetReadOnlyMode(false);
            throw;
        }
        if (IsNewRecord()) {
            EnsureNewProfile();
            AddDefaultAddress();
            // The General tab was made before the first address existed: it shows that address now, so
            // what is typed into the address fields is saved with the new profile.
            if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral))) {
                general->LoadAddrList();
                general->ShowAddressNo(dmProfile()->SelectInitialAddressNo(), false);
            }
            LoadPreviewPanel();
        } else {
            LoadAllFrames();
            if (!m_alreadyOpen)
                ShowDefaultTab();
        }
        LoadIndicators();
    }
    const bool isNew = IsNewRecord();
    if (isNew) {
        if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
            general->ProcessNewProfDefs();
    }
    ProcessMyLogin();
    m_alreadyOpen = true;
    if (isNew)
        return false;
    if (isVisible())
        activateWindow();
    checkCreditLimit();
    if (m_gotoPassengerNoAfterLoad == -1)
        GotoAndAddPassenger();
    else if (m_gotoPassengerNoAfterLoad > 0)
        GotoAndOpenPassenger(m_gotoPassengerNoAfterLoad);
    if (const qint64 link = std::exchange(m_linkPassengerNoAfterLoad, 0); link > 0)
        GotoAndLinkPassenger(link);
    return true;
}

void TfmProfileDSP::checkCreditLimit()
{
    const TKSGlobalSettings *settings = Context().globalSettings;
    if (!settings || !settings->CreditLimitPrompting())
        return;
    const Field *limitField = dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::CreditLimit);
    if (!limitField || limitField->isNull())
        return;
    const qint64 limit = limitField->asCurrency().toCents();
    if (limit <= 0)
        return;
    if (limit - ProfileOpenBalance() < 0)
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("CREDITLIMITEXCEEDEDMSG"),
                               QStringLiteral("This profile has exceeded their credit limit.")));
}

qint64 TfmProfileDSP::ProfileOpenBalance()
{
    return dmProfile()->GetProfileOpenBalance(RecordNo());
}

void TfmProfileDSP::DoPrepareNewRecord()
{
    LoadRecordNo(-1);
}

void TfmProfileDSP::DoAssignControlValues()
{
    LoadAllFrames();
}

void TfmProfileDSP::UpdateCaption()
{
    if (IsNewRecord() || !dmProfile() || !dmProfile()->GetMainQueryDataset().isActive()
        || dmProfile()->GetMainQueryDataset().isEmpty())
        return;
    // The name as the General tab shows it: a leisure profile's is its last and first name.
    if (const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
        setWindowTitle(general->edProfileName->text() + QStringLiteral(" - ") + general->ProfileTypeText().toUpper());
    else
        setWindowTitle(dmProfile()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::Name).asString()
                       + QStringLiteral(" - ") + profileTypeCaption(ProfileType()).toUpper());
    if (QAction *item = WindowMenuItem())
        item->setText(windowTitle());
}

// --- attachments, activation and closing --------------------------------------------------------

void TfmProfileDSP::CheckAttachmentsChanged()
{
    if (ReadOnlyMode() || RecordChanged() || !dmProfile())
        return;
    SetRecordChanged(dmProfile()->AnyAttachmentsChanged());
}

bool TfmProfileDSP::AnyAttachmentsOpen() const
{
    return dmProfile() && dmProfile()->AnyAttachmentsOpen();
}

bool TfmProfileDSP::event(QEvent *event)
{
    if (event->type() == CheckAttachmentsEvent) {
        CheckAttachmentsChanged();
        return true;
    }
    const bool handled = TfmBaseProfile::event(event);
    if (event->type() == QEvent::WindowActivate) {
        CheckAttachmentsChanged();
        // Once the activation is over, look again: a program may have written the file meanwhile.
        if (!ReadOnlyMode())
            QCoreApplication::postEvent(this, new QEvent(CheckAttachmentsEvent));
    }
    return handled;
}

bool TfmProfileDSP::FormCloseQuery()
{
    if (!ReadOnlyMode()) {
        if (AnyAttachmentsOpen()
            && !MessagePresenter::instance().askYesNo(
                this, LookupString(QStringLiteral("ATTACHMENTSOPENCLOSEMSG"),
                                   QStringLiteral("Please save and close any file attachments before closing this "
                                                  "record.  Any changes to the attachments may be lost otherwise."))
                          + u'\n' + LookupString(QStringLiteral("CONTINUETOCLOSEMSG"), QStringLiteral("Continue to close?"))))
            return false;
        if (!RecordChanged() && dmProfile() && dmProfile()->AnyAttachmentsChanged())
            SetRecordChanged(true);
    }
    // The profile's traveler window closes with it, asking about its own changes; a Cancel there keeps both open.
    if (m_travelerForm && m_travelerForm->isVisible() && !m_travelerForm->close())
        return false;
    if (!RecordChanged())
        return true;
    BringFormToFront();
    // Opened to add or open a traveler: the traveler's work is saved without asking.
    const QMessageBox::StandardButton answer =
        m_gotoPassengerNoAfterLoad == 0
            ? MessagePresenter::instance().askYesNoCancel(
                  this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"),
                                     QStringLiteral("Save changes before closing?")))
            : QMessageBox::Yes;
    if (answer == QMessageBox::Yes) {
        try {
            return SaveProfile();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    }
    return answer == QMessageBox::No;
}

void TfmProfileDSP::FormClose()
{
    m_quickView->SaveQuickViewListSettings();
    FreeManagerBookmark();
    SaveFormState();
    FreeTabFrames();
    TfmBaseProfile::FormClose();
}

// --- the opener ------------------------------------------------------------------------------

ProfileWindowOpener::ProfileWindowOpener(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                         std::function<void(qint64)> bringToFront)
    : ProfileWindowOpener(ContextProvider([context] { return context; }), mdiArea, windowsMenu, std::move(bringToFront))
{
}

ProfileWindowOpener::ProfileWindowOpener(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                         std::function<void(qint64)> bringToFront)
    : m_context(std::move(context))
    , m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
    , m_bringToFront(std::move(bringToFront))
{
}

ProfileWindowOpener::~ProfileWindowOpener()
{
    if (Instance() == this)
        SetInstance(nullptr);
    // A window's profile module lives on the connection of the context; it goes now, before that
    // connection can, rather than at a later turn of the event loop.
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        delete window.data();
}

TfmProfileDSP *ProfileWindowOpener::OpenWindow(qint64 profileNo) const
{
    m_windows.removeAll(nullptr);
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        if (window && !window->IsNewRecord() && window->RecordNo() == profileNo)
            return window;
    return nullptr;
}

QWidget *ProfileWindowOpener::ShowProfileForm(const Request &request)
{
    if (request.profileNo < 0) {
        MessagePresenter::instance().showInformation(
            nullptr, LookupString(QStringLiteral("NOPROFILESELECTEDMSG"), QStringLiteral("No profile selected!")));
        return nullptr;
    }
    if (TfmProfileDSP *open = OpenWindow(request.profileNo)) {
        // No reload and no rights check: the window already shows what the user may see.
        open->BringFormToFront();
        open->SetGotoFormAfterClose(request.gotoFormAfterClose);
        open->SetGotoRecordNoAfterClose(request.gotoRecordNoAfterClose);
        open->SetNewTraveler(request.newTraveler);
        if (request.gotoPassengerNo == -1)
            open->GotoAndAddPassenger();
        else if (request.gotoPassengerNo > 0)
            open->GotoAndOpenPassenger(request.gotoPassengerNo);
        if (request.linkPassengerNo > 0)
            open->GotoAndLinkPassenger(request.linkPassengerNo);
        return open;
    }
    const ProfileWindowBusyCursor busy;
    QPointer<TfmProfileDSP> form = new TfmProfileDSP(m_context(), m_mdiArea, m_windowsMenu);
    try {
        form->SetIsModal(false);
        form->SetGotoPassengerNoAfterLoad(request.gotoPassengerNo);
        form->SetGotoFormAfterClose(request.gotoFormAfterClose);
        form->SetGotoRecordNoAfterClose(request.gotoRecordNoAfterClose);
        form->SetNewTraveler(request.newTraveler);
        form->SetLinkPassengerNoAfterLoad(request.linkPassengerNo);
        form->LoadRecordNo(request.profileNo);
        form->SetProfManagerDataSet(request.managerDataSet);
        form->SetOpenElsewhere([this, window = QPointer<TfmProfileDSP>(form)](qint64 profileNo) {
            TfmProfileDSP *open = OpenWindow(profileNo);
            return open && open != window;
        });
        form->SetBringToFront(m_bringToFront);
        form->LinkMenuItem(m_windowsMenu, form->windowTitle(), 32);
        m_windows << form;
        if (!form->isVisible()) {
            if (auto *subWindow = qobject_cast<QWidget *>(form->parentWidget()); subWindow && m_mdiArea)
                subWindow->show();
            form->show();
        }
    } catch (const ERecordAlreadyOpen &) {
        delete form.data();
        if (m_bringToFront)
            m_bringToFront(request.profileNo);
        return nullptr;
    } catch (...) {
        delete form.data();
        throw;
    }
    return form;
}

bool ProfileWindowOpener::ProfileHasUnsavedChanges(qint64 profileNo, QWidget **form)
{
    TfmProfileDSP *open = OpenWindow(profileNo);
    if (form)
        *form = open;
    if (!open || !open->RecordChanged())
        return false;
    open->BringFormToFront();
    MessagePresenter::instance().showInformation(
        open, LookupString(QStringLiteral("SAVEPROFILECHANGESMSG"),
                           QStringLiteral("Please save changes to profile before continuing.")));
    return true;
}

void ProfileWindowOpener::DisableAllProfileParentDataSets()
{
    m_windows.removeAll(nullptr);
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        window->SetProfManagerDataSet(nullptr);
}
