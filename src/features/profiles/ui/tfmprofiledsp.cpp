/*
 * Builds the profile window and opens, finds and reuses such windows. The window makes a notebook
 * page per sheet and leaves header, navigation, toolbar commands, tabs, checks and writes to
 * helper parts that hold a reference to it; many of its methods just pass the call on.
 * LoadRecordNo is the main path: it fetches the profile, settles its type, fills the frames that
 * exist and then runs the credit check and pending traveler jumps. ProfileWindowOpener keeps weak
 * pointers to its windows, brings an open one forward instead of loading the profile twice, and
 * configures a new one before loading it.
 */
#include "features/profiles/ui/tfmprofiledsp.h"

#include "features/profiles/ui/profilewindowchecks.h"
#include "features/profiles/ui/profilewindowcommands.h"
#include "features/profiles/ui/profilewindowheader.h"
#include "features/profiles/ui/profilewindownavigation.h"
#include "features/profiles/ui/profilewindowtabs.h"
#include "features/profiles/ui/profilewindowwrites.h"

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
    // Qt keeps override cursors on a stack, so every set needs exactly one restore. A copy would
    // restore twice and could remove a cursor set elsewhere.
    ProfileWindowBusyCursor(const ProfileWindowBusyCursor &) = delete;
    ProfileWindowBusyCursor &operator=(const ProfileWindowBusyCursor &) = delete;
};

// Ties a sheet to its caption. With a key, the caption is the default text handed to LookupString;
// without one it is used as it stands.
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

bool isClientType(const QString &type)
{
    return type == u"I" || type == u"C";
}

// Matches one known letter; an empty, longer or unknown type gives an empty caption, which
// DoProfileTypeChanged then shows as a blank title.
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
        // The label is not placed in a layout, so it watches its parent's resize events to keep
        // covering the whole area.
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // The event is observed, not consumed: the base class decides, so the parent still handles
        // its own resize.
        return QLabel::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(QColor(220, 0, 0, 160));
        // Moving the origin to the centre first makes the text turn about its middle. The
        // rectangle is therefore laid around (0, 0): a label of 400 by 100 draws from (-200, -50).
        // As Qt's y axis points down, the negative angle lets the text rise to the right.
        painter.translate(rect().center());
        painter.rotate(-8);
        painter.drawText(QRect(-width() / 2, -height() / 2, width(), height()), Qt::AlignCenter, text());
    }
};

} // namespace

// The parts receive a reference to a window that is still being constructed. Their constructors
// must not touch its widgets, which come into being in buildForm.
TfmProfileDSP::TfmProfileDSP(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu, QWidget *parent)
    : TfmBaseProfile(context, mdiArea, windowsMenu, parent)
    , m_headerLookups(std::make_unique<ProfileHeaderLookups>())
    , m_checks(std::make_unique<ProfileWindowChecks>(*this))
    , m_writes(std::make_unique<ProfileWindowWrites>(*this))
    , m_headerPart(std::make_unique<ProfileWindowHeader>(*this))
    , m_navigation(std::make_unique<ProfileWindowNavigation>(*this))
    , m_commands(std::make_unique<ProfileWindowCommands>(*this))
    , m_tabs(std::make_unique<ProfileWindowTabs>(*this))
{
    setObjectName(QStringLiteral("fmProfileDSP"));
    // Has to run before ProcessMyLogin, which sets the state of the OK and Apply buttons made
    // here.
    buildForm();
    EnsureCreated();
    ProcessMyLogin();
    ResetForm();
    SetReadOnlyMode(false);
    SetRecordChanged(false);
    LoadFormState();
}

// FormClose frees the tab frames too, but a window can also be deleted without being closed, as
// the opener does. FreeTabFrames must therefore bear a second call. It runs here while the parts
// and the sheets still exist.
TfmProfileDSP::~TfmProfileDSP()
{
    m_tabs->FreeTabFrames();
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
        // A sheet can be without a frame, so code that walks m_sheets tests sheet.frame before
        // using it.
        m_sheets.push_back({decl.tab, page, caption, {}});
    }
    // The first tab set keeps the General sheet in front when it shows.
    m_notebook->setCurrentWidget(m_sheets.front().page);
    // Connected after the pages were added and the first sheet was chosen, so that building the
    // notebook does not already ask for a tab frame.
    connect(m_notebook, &QTabWidget::currentChanged, this, [this] { m_tabs->ShowActiveTabFrame(); });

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

    // Must set m_header and m_toolBar, which the banner, the colour menu and the layout below use
    // right away.
    m_headerPart->buildHeaderAndToolBar();
    QWidget *header = m_header;
    m_lbInactiveProfile = new InactiveBannerLabel(tr("INACTIVE PROFILE"), header);
    m_lbInactiveProfile->setObjectName(QStringLiteral("lbInactiveProfile"));
    m_lbInactiveProfile->hide();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
        QMenu menu(this);
        BuildProfileColorMenu(menu);
        // Stays empty in read-only mode and without colours; no menu pops up then.
        if (menu.isEmpty())
            return;
        // Dismissing the menu gives a null action and leaves the colour alone. Otherwise the
        // action's data holds the colour number, or -1 for removing the colour.
        if (const QAction *chosen = menu.exec(header->mapToGlobal(at)))
            ChooseProfileColor(chosen->data().toLongLong());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(header);
    layout->addWidget(m_notebook, 1);
    layout->addLayout(buttons);
    resize(760, 540);

    // The window closes after a successful save; a false result or an Exception keeps it open. The
    // exception is caught here because Qt does not support exceptions that travel through a signal
    // emission.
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

// Gives null for a tab that has no sheet, which callers have to test. The pointer leads into
// m_sheets, so it should not be kept across changes to that container.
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

void TfmProfileDSP::ShowInactiveBanner(bool show)
{
    m_lbInactiveProfile->setVisible(show);
    if (show) {
        // The banner overlaps the header's other children; without raising it, widgets stacked
        // above it would cover the text.
        m_lbInactiveProfile->raise();
        m_lbInactiveProfile->update();
    }
}

// Blue is the answer whenever no colour can be found: the General tab has no frame, there is no
// colour list, the number is negative or the list does not hold it.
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

// Fills the menu from the colour list that the General frame holds, so there are no entries until
// that frame exists.
void TfmProfileDSP::BuildProfileColorMenu(QMenu &menu)
{
    menu.clear();
    const auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    const LookupList *colors = general ? general->Sources().profileColors : nullptr;
    if (ReadOnlyMode() || !colors || colors->count() == 0)
        return;
    // The value -1 means no colour, and ChooseProfileColor stores it as such.
    menu.addAction(LookupString(QStringLiteral("REMOVECOLORTEXT"), QStringLiteral("Remove Color")))->setData(qint64(-1));
    menu.addSeparator()->setData(qint64(-1));
    for (qsizetype i = 0; i < colors->count(); ++i) {
        QColor color;
        QString title;
        ProfileColorFuncs::DecodeProfileColor(colors->text(i), color, title);
        QPixmap swatch(16, 16);
        swatch.fill(color);
        // The entry carries the list's object, the same number that profileColor later searches
        // for with indexOfObject.
        menu.addAction(QIcon(swatch), title)->setData(colors->object(i));
    }
}

void TfmProfileDSP::ChooseProfileColor(qint64 itemNo)
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    // Choosing the colour already set does nothing, so the profile is not touched for no reason.
    // Negative numbers are left out of that comparison, so removing a colour goes through even
    // when none is set.
    if (!general || (itemNo >= 0 && itemNo == general->ProfileColorID()))
        return;
    // For a negative number profileColor returns its blue default, which is what the header gets
    // when the colour is removed.
    m_headerPart->ApplyProfileColor(profileColor(itemNo));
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

void TfmProfileDSP::DoProfileTypeChanged()
{
    const QString type = ProfileType();
    m_toolBar->TitleLabel()->setText(profileTypeCaption(type));
    // An empty type has just blanked the title; the header labels keep their state, as there is no
    // type to choose them by.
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

void TfmProfileDSP::SetControlsEnabled(bool enabled)
{
    TfmBaseProfile::SetControlsEnabled(enabled);
    // Reaches the frames that exist at this moment. A frame created later does not get its mode
    // from this call.
    for (const Sheet &sheet : m_sheets)
        if (sheet.frame)
            sheet.frame->SetReadOnlyMode(!enabled);
    update();
}

void TfmProfileDSP::ProcessMyLogin()
{
    TfmBaseProfile::ProcessMyLogin();
    // OK and Apply need both write access and unsaved changes. LoadRecordNo runs this method again
    // after a load, because either condition may differ by then.
    m_btnOk->setEnabled(!ReadOnlyMode() && RecordChanged());
    m_btnApply->setEnabled(!ReadOnlyMode() && RecordChanged());
    m_commands->enableToolButtons();
}

// --- tabs ------------------------------------------------------------------------------------

// --- loading ---------------------------------------------------------------------------------

void TfmProfileDSP::SetGotoPassengerNoAfterLoad(qint64 value)
{
    // 0 means no jump, -1 adds a traveler and a positive number opens that traveler. The value
    // outlives the load: FormCloseQuery saves without asking when it is not 0.
    m_gotoPassengerNoAfterLoad = value;
    // Clearing the jump also clears the record to return to, so a caller that wants a return
    // record has to set it after this call.
    if (value == 0)
        SetGotoRecordNoAfterClose(0);
}

// The first call runs the query and later calls return the same rows; RefreshRescardsDataset is
// the way to fetch again. The result is null without a profile module or without a factory for the
// pick list.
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
        // The factory is a settable function and may be empty; m_rescards then stays null and
        // GetRescardsDataSet reports that to its caller.
        if (!make)
            return;
        m_rescards = make(&dmProfile()->DMAppServerClient());
    }
    DataSet &rows = m_rescards->GetMainQueryDataset();
    // Every disableControls needs its enableControls, also when the query throws. That is why the
    // catch-all below enables the rows again before passing the exception on.
    rows.disableControls();
    try {
        m_rescards->PrepareQuery();
        // A new profile has no stored number to ask for, so -1 takes its place.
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
    // The frames come before the caption, because UpdateCaption reads the name from the General
    // frame's edit.
    LoadPreviewPanel();
    UpdateCaption();
}

// Loads the profile with this number, or starts a new one for a negative number. Returns true for
// an existing profile and false for a new one; a number without a row throws ERecordNotExist. The
// caller sets the pending traveler numbers beforehand, as they are acted on at the end.
bool TfmProfileDSP::LoadRecordNo(qint64 profileNo)
{
    {
        // The pages take no input while the profile loads: the load runs to its end before any event is
        // handled, and the first focus waits for its end. Disabling the page control instead would
        // disable every control on its pages, which then take the read-only colours, and costs an event
        // for each of them twice a load.
        const LoadingScope loading(*this);

        // The old rows go first, so the active and empty tests further down speak about this load
        // and not about the previous profile.
        CloseProfileDatasets();
        SetRecordChanged(false);
        WhatChanged.clear();
        // The type the window already has serves as the default: a new profile keeps it, and so
        // does a stored one whose columns give no type.
        QString type = ProfileType();
        try {
            PrepareProfileDataSet(profileNo);
            DataSet &main = dmProfile()->GetMainQueryDataset();
            // An empty result is an error when an existing number was asked for; with a negative
            // number it is expected.
            if (profileNo >= 0 && (!main.isActive() || main.isEmpty()))
                throw ERecordNotExist(ProfileNotExistText);
            if (profileNo >= 0) {
                // The type is worked out from the link code and the service provider column
                // together, so the code alone must not be compared with it.
                const QString stored = TKSUserPermissions::ProfileRightsType(
                    main.fieldByName(ProfilesTables::ProfileCols::ProfileType_LinkCode).asString(),
                    main.fieldByName(ProfilesTables::ProfileCols::ServiceProviderOnly).asString());
                if (!stored.isEmpty())
                    type = stored;
            }
            SetProfileType(type);
        } catch (...) {
            // A failed load leaves read-only mode off and passes the exception on. When the window
            // was just being opened, ShowProfileForm then deletes it.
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
            // The default tab is chosen on the first load; a reload in the same window leaves the
            // user on the tab in front.
            if (!m_alreadyOpen)
                ShowDefaultTab();
        }
        LoadIndicators();
    }
    // The block above has ended the loading scope, so the defaults, button states, credit check
    // and jumps run on a window that is no longer loading.
    const bool isNew = IsNewRecord();
    if (isNew) {
        if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
            general->ProcessNewProfDefs();
    }
    // Follows the new-profile defaults, since the OK and Apply buttons depend on RecordChanged at
    // this moment.
    ProcessMyLogin();
    m_alreadyOpen = true;
    // The credit check and the traveler jumps are thereby left to stored profiles.
    if (isNew)
        return false;
    // A window already on screen comes to the front; one that is still hidden is shown by its
    // opener.
    if (isVisible())
        activateWindow();
    checkCreditLimit();
    if (m_gotoPassengerNoAfterLoad == -1)
        GotoAndAddPassenger();
    else if (m_gotoPassengerNoAfterLoad > 0)
        GotoAndOpenPassenger(m_gotoPassengerNoAfterLoad);
    // The number is reset before linking, so a later reload does not link the same traveler again.
    // The number used just above is not reset, because FormCloseQuery still reads it.
    if (const qint64 link = std::exchange(m_linkPassengerNoAfterLoad, 0); link > 0)
        GotoAndLinkPassenger(link);
    return true;
}

// Informs the user and blocks nothing. The setting and the limit are tested before the open
// balance is fetched, so that request is skipped when no message could result.
void TfmProfileDSP::checkCreditLimit()
{
    const TKSGlobalSettings *settings = Context().globalSettings;
    if (!settings || !settings->CreditLimitPrompting())
        return;
    const Field *limitField = dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::CreditLimit);
    if (!limitField || limitField->isNull())
        return;
    const qint64 limit = limitField->asCurrency().toCents();
    // Zero or a negative amount counts as having no limit.
    if (limit <= 0)
        return;
    // Both amounts are in cents. With a limit of 50000 a balance of 50001 gives -1 and the
    // message, while a balance of exactly 50000 gives 0 and no message.
    if (limit - ProfileOpenBalance() < 0)
        MessagePresenter::instance().showInformation(
            this, LookupString(QStringLiteral("CREDITLIMITEXCEEDEDMSG"),
                               QStringLiteral("This profile has exceeded their credit limit.")));
}

// The result has to be in cents, because checkCreditLimit subtracts it from a limit in cents.
qint64 TfmProfileDSP::ProfileOpenBalance()
{
    return dmProfile()->GetProfileOpenBalance(RecordNo());
}

void TfmProfileDSP::DoPrepareNewRecord()
{
    // A negative number is how LoadRecordNo is asked for a new profile.
    LoadRecordNo(-1);
}

void TfmProfileDSP::DoAssignControlValues()
{
    LoadAllFrames();
}

void TfmProfileDSP::UpdateCaption()
{
    // Without a loaded row there is no name to show, so a new profile keeps the title it has.
    if (IsNewRecord() || !dmProfile() || !dmProfile()->GetMainQueryDataset().isActive()
        || dmProfile()->GetMainQueryDataset().isEmpty())
        return;
    // The name as the General tab shows it: a leisure profile's is its last and first name.
    if (const auto *general = qobject_cast<const TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral)))
        setWindowTitle(general->edProfileName->text() + QStringLiteral(" - ") + general->ProfileTypeText().toUpper());
    else
        setWindowTitle(dmProfile()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::Name).asString()
                       + QStringLiteral(" - ") + profileTypeCaption(ProfileType()).toUpper());
    // The window menu entry repeats the title and has to follow it, for instance after the profile
    // was renamed.
    if (QAction *item = WindowMenuItem())
        item->setText(windowTitle());
}

// --- attachments, activation and closing --------------------------------------------------------

void TfmProfileDSP::CheckAttachmentsChanged()
{
    // The RecordChanged test does more than save work: without it, unchanged attachments would
    // pass false to SetRecordChanged below and wipe out the mark of other unsaved edits.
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
    // Handles the follow-up event posted further down. It is consumed here without posting
    // another, so one activation leads to one extra look and not to a loop.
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

// Tells whether the window may close. The order counts: open attachments are asked about,
// attachment changes are turned into a changed record, the traveler window closes, and then the
// record's own changes are dealt with. In read-only mode the attachment steps are skipped.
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
        // Picks up attachment edits made since the last activation, so that the save question
        // below covers them too.
        if (!RecordChanged() && dmProfile() && dmProfile()->AnyAttachmentsChanged())
            SetRecordChanged(true);
    }
    // The profile's traveler window closes with it, asking about its own changes; a Cancel there keeps both open.
    if (m_travelerForm && m_travelerForm->isVisible() && !m_travelerForm->close())
        return false;
    // Read at this point because the attachment check above may have set it.
    if (!RecordChanged())
        return true;
    // The window comes forward before the question, so the user can see which profile it is about.
    BringFormToFront();
    // Opened to add or open a traveler: the traveler's work is saved without asking.
    const QMessageBox::StandardButton answer =
        m_gotoPassengerNoAfterLoad == 0
            ? MessagePresenter::instance().askYesNoCancel(
                  this, LookupString(QStringLiteral("SAVECHANGESBEFORECLOSINGMSG"),
                                     QStringLiteral("Save changes before closing?")))
            : QMessageBox::Yes;
    // Yes allows closing when SaveProfile returns true. A false result or an Exception keeps the
    // window open, so the edits are not lost.
    if (answer == QMessageBox::Yes) {
        try {
            return SaveProfile();
        } catch (const Exception &error) {
            MessagePresenter::instance().showError(this, error.message());
            return false;
        }
    }
    // No closes without saving; any other answer, such as Cancel, keeps the window open.
    return answer == QMessageBox::No;
}

void TfmProfileDSP::FormClose()
{
    // The list settings and the form state are saved while the tab frames still exist. The base
    // class's part of closing comes last, after the window has finished with its own objects.
    m_quickView->SaveQuickViewListSettings();
    m_navigation->FreeManagerBookmark();
    SaveFormState();
    m_tabs->FreeTabFrames();
    TfmBaseProfile::FormClose();
}

// --- the opener ------------------------------------------------------------------------------

Currency TfmProfileDSP::ProfileVoucherBalance()
{
    return m_headerLookups->VoucherBalance(&dmProfile()->DMAppServerClient(), RecordNo());
}

void TfmProfileDSP::resizeEvent(QResizeEvent *event)
{
    TfmBaseProfile::resizeEvent(event);
    // Follows the base class's handling, so the quick view adjusts to the size the window has by
    // then.
    m_quickView->FollowHost();
}

void TfmProfileDSP::SetTabVisible(ProfileTabType tab, bool visible)
{
    // A tab without a sheet is passed over silently, so callers need not know which sheets the
    // notebook holds.
    if (const Sheet *sheet = sheetOf(tab))
        m_tabs->showSheet(*sheet, visible);
}

// --- the parts' commands ---------------------------------------------------------------------

QString TfmProfileDSP::GetPrimaryCommValue(int commType, bool anyRow) { return m_headerPart->GetPrimaryCommValue(commType, anyRow); }
// The calls in this group go straight to the part that does the work, so other classes can deal
// with the window alone. The parts are created in the constructor's initialiser list and live as
// long as the window.
QColor TfmProfileDSP::HeaderColor() const { return m_headerPart->HeaderColor(); }
void TfmProfileDSP::HeaderLabelClicked(const QString &name) { m_headerPart->HeaderLabelClicked(name); }
void TfmProfileDSP::HideQuickView() { m_headerPart->HideQuickView(); }
void TfmProfileDSP::LoadIndicators() { m_headerPart->LoadIndicators(); }
void TfmProfileDSP::LoadPreviewAddress() { m_headerPart->LoadPreviewAddress(); }
void TfmProfileDSP::LoadPreviewCommun() { m_headerPart->LoadPreviewCommun(); }
void TfmProfileDSP::LoadPreviewGeneral() { m_headerPart->LoadPreviewGeneral(); }
void TfmProfileDSP::LoadPreviewGroups() { m_headerPart->LoadPreviewGroups(); }
void TfmProfileDSP::LoadPreviewMarketingCodes() { m_headerPart->LoadPreviewMarketingCodes(); }
void TfmProfileDSP::LoadPreviewPanel() { m_headerPart->LoadPreviewPanel(); }
void TfmProfileDSP::LoadPreviewPrimaryTraveler() { m_headerPart->LoadPreviewPrimaryTraveler(); }
void TfmProfileDSP::LoadPreviewVoucherBalance() { m_headerPart->LoadPreviewVoucherBalance(); }
void TfmProfileDSP::OpenCommunicationRow(int n) { m_headerPart->OpenCommunicationRow(n); }
void TfmProfileDSP::OpenPrimaryCommunication(int commType) { m_headerPart->OpenPrimaryCommunication(commType); }
bool TfmProfileDSP::QuickViewActive() const { return m_headerPart->QuickViewActive(); }
void TfmProfileDSP::SetQuickViewActive(bool active) { m_headerPart->SetQuickViewActive(active); }
void TfmProfileDSP::ShowQuickView() { m_headerPart->ShowQuickView(); }
void TfmProfileDSP::NavigateFirst(bool quickView) { m_navigation->NavigateFirst(quickView); }
void TfmProfileDSP::NavigateLast(bool quickView) { m_navigation->NavigateLast(quickView); }
void TfmProfileDSP::NavigateNext(bool quickView) { m_navigation->NavigateNext(quickView); }
void TfmProfileDSP::NavigatePrior(bool quickView) { m_navigation->NavigatePrior(quickView); }
void TfmProfileDSP::SetProfManagerDataSet(DataSet *dataSet) { m_navigation->SetProfManagerDataSet(dataSet); }
bool TfmProfileDSP::IsQuickViewAllowed() const { return m_commands->IsQuickViewAllowed(); }
void TfmProfileDSP::RunToolCommand(ProfileToolBar::Button which, QWidget *sender) { m_commands->RunToolCommand(which, sender); }
void TfmProfileDSP::UpdateToolbarVisibility() { m_commands->UpdateToolbarVisibility(); }
void TfmProfileDSP::btnCreateResCardClick(QWidget *sender) { m_commands->btnCreateResCardClick(sender); }
void TfmProfileDSP::FocusFirstField(bool enable) { m_tabs->FocusFirstField(enable); }
bool TfmProfileDSP::GoToTab(ProfileTabType tab, int value1) { return m_tabs->GoToTab(tab, value1); }
void TfmProfileDSP::GoToTravelerForm() { m_tabs->GoToTravelerForm(); }
void TfmProfileDSP::GotoAndAddPassenger() { m_tabs->GotoAndAddPassenger(); }
void TfmProfileDSP::GotoAndLinkPassenger(qint64 passNo) { m_tabs->GotoAndLinkPassenger(passNo); }
void TfmProfileDSP::GotoAndOpenPassenger(qint64 passNo) { m_tabs->GotoAndOpenPassenger(passNo); }
void TfmProfileDSP::GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo) { m_tabs->GotoAndOpenPassengerCard(passNo, ccNo); }
bool TfmProfileDSP::IsTabEnabled(ProfileTabType tab) const { return m_tabs->IsTabEnabled(tab); }
bool TfmProfileDSP::IsTabVisible(ProfileTabType tab) const { return m_tabs->IsTabVisible(tab); }
void TfmProfileDSP::SetAgentTabs() { m_tabs->SetAgentTabs(); }
void TfmProfileDSP::SetCommercialTabs() { m_tabs->SetCommercialTabs(); }
void TfmProfileDSP::SetIndividualTabs() { m_tabs->SetIndividualTabs(); }
void TfmProfileDSP::SetOtherTabs() { m_tabs->SetOtherTabs(); }
void TfmProfileDSP::SetProfileTabs(ProfileTabTypes value) { m_tabs->SetProfileTabs(value); }
void TfmProfileDSP::SetServiceProviderTabs() { m_tabs->SetServiceProviderTabs(); }
void TfmProfileDSP::SetVendorTabs() { m_tabs->SetVendorTabs(); }
void TfmProfileDSP::ShowDefaultTab() { m_tabs->ShowDefaultTab(); }
// May be null when the tab has no frame. Callers here rely on qobject_cast, which turns both null
// and a frame of another class into null.
TfrBaseRecord *TfmProfileDSP::TabFrame(ProfileTabType tab) const { return m_tabs->TabFrame(tab); }
// The unique_ptr passes ownership to the caller, who is then responsible for the traveler data.
std::unique_ptr<NewTravelerInfo> TfmProfileDSP::TakeNewTraveler() { return m_tabs->TakeNewTraveler(); }
void TfmProfileDSP::ViewPaymentsForInvoiceNumber(const QString &invoiceNumber) { m_tabs->ViewPaymentsForInvoiceNumber(invoiceNumber); }

// Wraps a fixed context in a provider that returns a copy of it, so all windows of this opener
// start from the same one.
ProfileWindowOpener::ProfileWindowOpener(const ProfileFormContext &context, QMdiArea *mdiArea, QMenu *windowsMenu,
                                         std::function<void(qint64)> bringToFront)
    : ProfileWindowOpener(ContextProvider([context] { return context; }), mdiArea, windowsMenu, std::move(bringToFront))
{
}

// The provider is kept and asked when a new window is built, so a later window can get a newer
// context. The MDI area and the menu are plain pointers that this class does not delete.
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
    // Gives up the shared instance if it is still this object; an opener installed later stays in
    // place.
    if (Instance() == this)
        SetInstance(nullptr);
    // A window's profile module lives on the connection of the context; it goes now, before that
    // connection can, rather than at a later turn of the event loop.
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        delete window.data();
}

TfmProfileDSP *ProfileWindowOpener::OpenWindow(qint64 profileNo) const
{
    // A QPointer becomes null when its window is destroyed. Such entries are dropped here,
    // although the method is const, so the list does not grow with closed windows.
    m_windows.removeAll(nullptr);
    // A window with a new profile is skipped, as it does not yet stand for a stored number.
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        if (window && !window->IsNewRecord() && window->RecordNo() == profileNo)
            return window;
    return nullptr;
}

// Returns the reused or newly opened window. Null means that the number was negative or that
// loading threw ERecordAlreadyOpen; other exceptions reach the caller after the unfinished window
// was deleted.
QWidget *ProfileWindowOpener::ShowProfileForm(const Request &request)
{
    // LoadRecordNo would take a negative number as a request for a new profile; here it means that
    // nothing was selected, so it has to be stopped first.
    if (request.profileNo < 0) {
        MessagePresenter::instance().showInformation(
            nullptr, LookupString(QStringLiteral("NOPROFILESELECTEDMSG"), QStringLiteral("No profile selected!")));
        return nullptr;
    }
    if (TfmProfileDSP *open = OpenWindow(request.profileNo)) {
        // No reload and no rights check: the window already shows what the user may see.
        open->BringFormToFront();
        // The new request replaces the return targets and traveler data that an earlier request
        // left in the window.
        open->SetGotoFormAfterClose(request.gotoFormAfterClose);
        open->SetGotoRecordNoAfterClose(request.gotoRecordNoAfterClose);
        open->SetNewTraveler(request.newTraveler);
        // The profile is already loaded, so the jump runs at once instead of being stored for the
        // end of a load.
        if (request.gotoPassengerNo == -1)
            open->GotoAndAddPassenger();
        else if (request.gotoPassengerNo > 0)
            open->GotoAndOpenPassenger(request.gotoPassengerNo);
        if (request.linkPassengerNo > 0)
            open->GotoAndLinkPassenger(request.linkPassengerNo);
        return open;
    }
    // Lives until the function is left, so the hourglass covers building, loading and showing, and
    // goes away on an exception too.
    const ProfileWindowBusyCursor busy;
    // Held weakly, because the window might be destroyed during the load; form.data() is then null
    // and deleting it does nothing.
    QPointer<TfmProfileDSP> form = new TfmProfileDSP(m_context(), m_mdiArea, m_windowsMenu);
    try {
        form->SetIsModal(false);
        // Must precede SetGotoRecordNoAfterClose, since a 0 here resets that record number. All
        // these settings come before LoadRecordNo, which acts on the traveler numbers when it
        // finishes.
        form->SetGotoPassengerNoAfterLoad(request.gotoPassengerNo);
        form->SetGotoFormAfterClose(request.gotoFormAfterClose);
        form->SetGotoRecordNoAfterClose(request.gotoRecordNoAfterClose);
        form->SetNewTraveler(request.newTraveler);
        form->SetLinkPassengerNoAfterLoad(request.linkPassengerNo);
        form->LoadRecordNo(request.profileNo);
        form->SetProfManagerDataSet(request.managerDataSet);
        // Answers whether a window other than this one holds the profile. The window is captured
        // weakly, so the callback does not keep it alive, and the opener's destructor deletes its
        // listed windows, which keeps the captured this valid for them.
        form->SetOpenElsewhere([this, window = QPointer<TfmProfileDSP>(form)](qint64 profileNo) {
            TfmProfileDSP *open = OpenWindow(profileNo);
            return open && open != window;
        });
        form->SetBringToFront(m_bringToFront);
        // Comes after the load, because the menu entry takes the title that UpdateCaption set
        // during it.
        form->LinkMenuItem(m_windowsMenu, form->windowTitle(), 32);
        // Listed once loading has succeeded, so a window that failed to load cannot be found by
        // OpenWindow.
        m_windows << form;
        if (!form->isVisible()) {
            // In an MDI area the parent widget needs showing as well, or the window would stay
            // hidden inside it.
            if (auto *subWindow = qobject_cast<QWidget *>(form->parentWidget()); subWindow && m_mdiArea)
                subWindow->show();
            form->show();
        }
    } catch (const ERecordAlreadyOpen &) {
        // The unfinished window goes first; then the callback, if there is one, is asked to bring
        // the profile forward. Null tells the caller that no window was opened here.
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

// Does more than answer: with unsaved changes it brings the window forward and asks the user to
// save. The form argument may be null; otherwise it receives the open window even when the result
// is false, or null when the profile is not open.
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
    // Dropping the destroyed windows first lets the loop use each pointer without testing it.
    m_windows.removeAll(nullptr);
    for (const QPointer<TfmProfileDSP> &window : std::as_const(m_windows))
        window->SetProfManagerDataSet(nullptr);
}
