// The tabs of the profile window: which show for the profile type and the login's rights,
// their frames made on first show, and going to a tab, a traveler or a payment.
#include "features/profiles/ui/profilewindowtabs.h"

#include "features/profiles/ui/tfmprofiledsp.h"

#include "features/profiles/ui/profilewindowchecks.h"
#include "features/profiles/ui/profilewindowcommands.h"
#include "features/profiles/ui/profilewindowheader.h"
#include "features/profiles/ui/profilewindownavigation.h"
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
#include "ui/waitcursorscope.h"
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

// Tabs that show only once the profile has been saved.
bool needsSavedProfile(ProfileTabType tab)
{
    // The set is built on the first call and shared afterwards. A tab listed here stays hidden
    // while IsNewRecord() is true, so a tab that stores rows under the profile belongs in this
    // list.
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
    // makeFrame asks this when it sets a new frame's read-only mode, so these two tabs accept
    // edits even when the login lacks write access to the profile type.
    return tab == ProfileTabType::ptResCards || tab == ProfileTabType::ptActions;
}

} // namespace

// Null has two meanings here: the window has no sheet for the tab, or its frame has not been made.
// Callers such as the save steps take null as "nothing on this tab to write".
TfrBaseRecord *ProfileWindowTabs::TabFrame(ProfileTabType tab) const
{
    const TfmProfileDSP::Sheet *sheet = m_w.sheetOf(tab);
    return sheet ? sheet->frame.data() : nullptr;
}

// A hidden tab is one whose page has been taken out of the notebook, so membership is the test.
// The page itself lives on in the sheet and can be put back later.
bool ProfileWindowTabs::IsTabVisible(ProfileTabType tab) const
{
    const TfmProfileDSP::Sheet *sheet = m_w.sheetOf(tab);
    return sheet && m_w.m_notebook->indexOf(sheet->page) >= 0;
}

// Calling this again with the same value changes nothing: a page already in the notebook is left
// where it is, and one already out is not removed twice.
void ProfileWindowTabs::showSheet(const TfmProfileDSP::Sheet &sheet, bool visible)
{
    const int index = m_w.m_notebook->indexOf(sheet.page);
    if (!visible) {
        if (index >= 0)
            m_w.m_notebook->removeTab(index);
        return;
    }
    if (index >= 0)
        return;
    // After the blank page and every sheet before this one that is shown.
    int at = 1;
    // The position is counted, not stored, because hidden sheets take no place. With sheets A, B
    // and C where only A is shown, inserting C gives 1 for the blank page plus 1 for A, so index
    // 2. This relies on the blank page being at index 0 and on m_sheets being in display order.
    for (const TfmProfileDSP::Sheet &before : m_w.m_sheets) {
        if (before.page == sheet.page)
            break;
        if (m_w.m_notebook->indexOf(before.page) >= 0)
            ++at;
    }
    m_w.m_notebook->insertTab(at, sheet.page, sheet.caption);
}

// The base class's version is called by its qualified name, and first, because UpdateTabVisibility
// then reads m_w.ProfileTabs() to decide what to show.
void ProfileWindowTabs::SetProfileTabs(ProfileTabTypes value)
{
    m_w.TfmBaseProfile::SetProfileTabs(value);
    UpdateTabVisibility();
    m_w.UpdateToolbarVisibility();
}

void ProfileWindowTabs::applyTypeRights(TSecAccessTypes access, bool travelers)
{
    if (TfmProfileDSP::Sheet *sheet = m_w.sheetOf(ProfileTabType::ptTravelers)) {
        // The caption is kept in the sheet as well as on the tab: showSheet uses the stored one
        // when it inserts the page later, and a page already in the notebook gets its text changed
        // directly below.
        sheet->caption = travelers ? LookupString(QStringLiteral("TRAVELERSTEXT"), QStringLiteral("Travelers"))
                                   : LookupString(QStringLiteral("CONTACTSTEXT"), QStringLiteral("Contacts"));
        if (const int index = m_w.m_notebook->indexOf(sheet->page); index >= 0)
            m_w.m_notebook->setTabText(index, sheet->caption);
    }
    // The only rule that makes the window read-only.
    m_w.SetReadOnlyMode(!access.testFlag(TSecAccessType::atWrite));
}

// The six setters for the profile types share one pattern: the base class picks the tabs, then the
// login's access for that type sets the caption and the read-only mode. Without a login both stay
// as they were. Individual and commercial profiles say "Travelers", the other four "Contacts".
void ProfileWindowTabs::SetIndividualTabs()
{
    m_w.TfmBaseProfile::SetIndividualTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->IndProfAccess(), true);
}

void ProfileWindowTabs::SetCommercialTabs()
{
    m_w.TfmBaseProfile::SetCommercialTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->ComProfAccess(), true);
}

void ProfileWindowTabs::SetVendorTabs()
{
    m_w.TfmBaseProfile::SetVendorTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->VenProfAccess(), false);
}

void ProfileWindowTabs::SetServiceProviderTabs()
{
    m_w.TfmBaseProfile::SetServiceProviderTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->ProvProfAccess(), false);
}

void ProfileWindowTabs::SetAgentTabs()
{
    m_w.TfmBaseProfile::SetAgentTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->AgtProfAccess(), false);
}

void ProfileWindowTabs::SetOtherTabs()
{
    m_w.TfmBaseProfile::SetOtherTabs();
    if (const TLoginSecurity *login = m_w.Context().login)
        applyTypeRights(login->OthProfAccess(), false);
}

// Brings the notebook in line with the profile type, the chosen tabs and the saved state. It has
// to run again whenever one of these changes, since nothing here watches them. Pages are moved
// with the notebook's signals blocked, and only then is the frame of the page in front made and
// the focus placed.
void ProfileWindowTabs::UpdateTabVisibility()
{
    const TLoginSecurity *login = m_w.Context().login;
    // Without a login the segment permission counts as not given.
    const ProfileTabTypes typeTabs =
        ProfileRoutines::ProfileTypeTabs(m_w.ProfileType(), login && login->IsLumrSegAllowed());
    const ProfileTabRegistry &registry = ProfileTabRegistry::instance();
    {
        // Hiding the active page moves the notebook on; the frame is made once the set is final.
        const QSignalBlocker quiet(m_w.m_notebook);
        // Remembered before the loop, because removing the current page makes QTabWidget choose
        // another one by itself.
        QWidget *const shown = m_w.m_notebook->currentWidget();
        for (const TfmProfileDSP::Sheet &sheet : m_w.m_sheets) {
            // All conditions must hold. For an unsaved profile, ptCards stays hidden even if both
            // sets contain it, because needsSavedProfile is true for it; ptGeneral is not in that
            // list and can show. ptProducts is never shown, whatever the sets say.
            const bool visible = m_w.ProfileTabs().contains(sheet.tab) && typeTabs.contains(sheet.tab)
                                 && sheet.tab != ProfileTabType::ptProducts
                                 && (!needsSavedProfile(sheet.tab) || !m_w.IsNewRecord());
            showSheet(sheet, visible);
            // Shown but not faked: a tab whose frame this version lacks cannot be opened.
            if (visible)
                m_w.m_notebook->setTabEnabled(m_w.m_notebook->indexOf(sheet.page), registry.Has(sheet.tab));
        }
        // A page that was taken out leaves the blank page in front, not its neighbour.
        m_w.m_notebook->setCurrentWidget(m_w.m_notebook->indexOf(shown) >= 0 ? shown : m_w.m_blankPage);
        // The page kept in front may have just been disabled in the loop, so the result is checked
        // once more and the blank page takes over if it cannot be used.
        const int current = m_w.m_notebook->currentIndex();
        if (current < 0 || !m_w.m_notebook->isTabVisible(current) || !m_w.m_notebook->isTabEnabled(current))
            m_w.m_notebook->setCurrentWidget(m_w.m_blankPage);
    }
    // Called by hand because the blocked signals told nobody about a new current page. It comes
    // before the focus call, which needs the General frame to exist.
    ShowActiveTabFrame();
    FocusFirstField(true);
}

bool ProfileWindowTabs::IsTabEnabled(ProfileTabType tab) const
{
    const TfmProfileDSP::Sheet *sheet = m_w.sheetOf(tab);
    // IsTabVisible is tested first so that indexOf cannot return -1 here.
    return sheet && IsTabVisible(tab) && m_w.m_notebook->isTabEnabled(m_w.m_notebook->indexOf(sheet->page));
}

void ProfileWindowTabs::FocusFirstField(bool enable)
{
    if (!enable) {
        m_setFocusFirst = false;
        return;
    }
    const TfmProfileDSP::Sheet *general = m_w.sheetOf(ProfileTabType::ptGeneral);
    // Each of these conditions can change later, so the call gives up without setting
    // m_setFocusFirst and a later call may try again. The flag is set only once a field has really
    // received the focus; from then on the user's own focus is left alone.
    if (m_setFocusFirst || m_w.LoadingRecord() > 0 || !m_w.isVisible() || !general || !general->frame
        || m_w.m_notebook->currentWidget() != general->page || !general->frame->isVisible())
        return;
    const auto takes = [](QWidget *edit) { return edit && edit->isVisible() && edit->isEnabled(); };
    QWidget *target = nullptr;
    // Type "I" tries the last name first. If that field is missing, hidden or disabled, the search
    // falls through to the profile name, which is the only candidate for the other types.
    if (m_w.ProfileType() == u"I") {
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

// Makes the frame of the page in front if it has none yet. When no sheet owns that page, as with
// the blank page, the loop ends without doing anything.
void ProfileWindowTabs::ShowActiveTabFrame()
{
    QWidget *page = m_w.m_notebook->currentWidget();
    for (TfmProfileDSP::Sheet &sheet : m_w.m_sheets) {
        if (sheet.page != page)
            continue;
        if (!sheet.frame) {
            if (!m_w.ProfileTabs().contains(sheet.tab) || !m_w.m_notebook->isTabVisible(m_w.m_notebook->currentIndex()))
                return;
            makeFrame(sheet);
        }
        // This runs on every call, not just when the frame is new, so coming back to the tab can
        // start the query again as long as its list is not open. ViewPaymentsForInvoiceNumber
        // holds it off through the flag.
        if (sheet.tab == ProfileTabType::ptPaymentHistory && !m_lookingUpPayments)
            autoQueryPaymentHistory(sheet.frame);
        return;
    }
}

// The order matters: the frame is stored in its sheet and put in the layout, then initialised, set
// read-only or not, given its hook, filled and shown. Callers must check that the sheet has no
// frame yet, since the pointer is overwritten here.
TfrBaseRecord *ProfileWindowTabs::makeFrame(TfmProfileDSP::Sheet &sheet)
{
    const WaitCursorScope busy;
    TfrBaseRecord *frame = ProfileTabRegistry::instance().Make(sheet.tab, sheet.page);
    if (!frame)
        return nullptr;
    // Stored before the steps below, so TabFrame already finds the frame if one of them asks for
    // it.
    sheet.frame = frame;
    sheet.page->layout()->addWidget(frame);
    frame->DoOnCreateFrame();
    frame->SetReadOnlyMode(m_w.ReadOnlyMode() && !alwaysEditable(sheet.tab));
    // A check that stops a save brings its tab to the front with the quick view off.
    const ProfileTabType tab = sheet.tab;
    // The hook is called long after this function has returned, so it holds the tab by value and
    // not a reference to the sheet.
    const auto bringToFront = [this, tab] {
        m_w.SetQuickViewActive(false);
        GoToTab(tab);
    };
    if (auto *general = qobject_cast<TfrProfGenInfoDSP *>(frame))
        general->SetShowHook(bringToFront);
    else if (auto *agencyRemarks = qobject_cast<TfrProfAgencyRemarksDSP *>(frame))
        agencyRemarks->SetShowHook(bringToFront);
    else if (auto *remarks = qobject_cast<TfrProfRemarksDSP *>(frame))
        remarks->SetQuickViewOff(bringToFront);
    // Without an active main query there is no row to read, and the frame is shown without being
    // loaded here.
    if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive())
        frame->LoadFrameFromData();
    frame->show();
    return frame;
}

// Unlike GoToTab, this leaves the current page alone, so a caller can use a tab's frame without
// the user seeing a switch. A disabled tab gives nullptr, just as a hidden one does.
TfrBaseRecord *ProfileWindowTabs::ensureFrame(ProfileTabType tab)
{
    TfmProfileDSP::Sheet *sheet = m_w.sheetOf(tab);
    if (!sheet || !IsTabEnabled(tab))
        return nullptr;
    return sheet->frame ? sheet->frame.data() : makeFrame(*sheet);
}

void ProfileWindowTabs::autoQueryPaymentHistory(TfrBaseRecord *frame)
{
    // The cast gives null for a frame that is not a PaymentHistoryTab, and the function then does
    // nothing.
    auto *history = dynamic_cast<PaymentHistoryTab *>(frame);
    if (!history || history->PaymentHistoryOpen() || !m_w.Context().environment || !m_w.Context().globalSettings)
        return;
    // Put together anew for each call from the machine, user and agency settings, so a changed
    // setting counts the next time the tab is shown.
    TKSSettings settings;
    settings.LocalMachineSettings = m_w.Context().environment;
    settings.CurrentUserSettings = m_w.Context().login;
    settings.AgencySettings = m_w.Context().globalSettings;
    if (settings.IsAutoQueryPayHist())
        history->RunPaymentHistoryQuery();
}

void ProfileWindowTabs::ViewPaymentsForInvoiceNumber(const QString &invoiceNumber)
{
    // GoToTab reaches autoQueryPaymentHistory through ShowActiveTabFrame. The flag must therefore
    // be set before the call, or the general query could run just ahead of the one for this
    // invoice.
    m_lookingUpPayments = true;
    const bool shown = GoToTab(ProfileTabType::ptPaymentHistory);
    m_lookingUpPayments = false;
    if (auto *history = dynamic_cast<PaymentHistoryTab *>(TabFrame(ProfileTabType::ptPaymentHistory)); shown && history)
        history->RunKSPayHistoryInvNumQuery(invoiceNumber.trimmed().toInt());
}

// The second parameter is unnamed and has no effect here.
bool ProfileWindowTabs::GoToTab(ProfileTabType tab, int)
{
    const TfmProfileDSP::Sheet *sheet = m_w.sheetOf(tab);
    if (!sheet || !IsTabEnabled(tab))
        return false;
    m_w.m_notebook->setCurrentWidget(sheet->page);
    // Needed even when the page was already in front, since setCurrentWidget then signals no
    // change. After it, callers can fetch the frame with TabFrame, which is why the traveler
    // methods below call GoToTab first.
    ShowActiveTabFrame();
    return true;
}

void ProfileWindowTabs::ShowDefaultTab()
{
    const TLoginSecurity *login = m_w.Context().login;
    const QString type = m_w.ProfileType();
    if (!login || m_w.IsNewRecord() || type.isEmpty())
        return;
    // A letter's position here is the index into profileKinds, so both lists must keep the same
    // order: "V" is at 2, which is Vendor.
    static const QString kinds = QStringLiteral("ICVSAO");
    // The length is checked because indexOf also finds longer pieces: "IC" would match at 0 and
    // pass for Individual.
    const qsizetype kind = type.size() == 1 ? kinds.indexOf(type) : -1;
    static const TLoginSecurity::ProfileKind profileKinds[] = {
        TLoginSecurity::ProfileKind::Individual, TLoginSecurity::ProfileKind::Commercial,
        TLoginSecurity::ProfileKind::Vendor,     TLoginSecurity::ProfileKind::ServiceProvider,
        TLoginSecurity::ProfileKind::Agent,      TLoginSecurity::ProfileKind::Other};
    const int defaultTab = kind < 0 ? -1 : login->DefProfTab(profileKinds[kind]);
    // The stored number is cast straight to the enum, so anything outside 0 to ptCommunications is
    // dropped first, including the -1 of an unknown type. GoToTab then refuses a tab that is
    // hidden or disabled.
    if (defaultTab >= 0 && defaultTab <= int(ProfileTabType::ptCommunications))
        GoToTab(ProfileTabType(defaultTab));
}

void ProfileWindowTabs::GotoAndAddPassenger()
{
    if (!GoToTab(ProfileTabType::ptTravelers))
        return;
    if (auto *travelers = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers)))
        travelers->AddRecord();
}

std::unique_ptr<NewTravelerInfo> ProfileWindowTabs::TakeNewTraveler()
{
    if (!m_w.m_newTraveler)
        return nullptr;
    // Moving the value out does not empty the holder, so it is reset below; otherwise a second
    // call would hand out a moved-from traveler.
    auto info = std::make_unique<NewTravelerInfo>(*std::move(m_w.m_newTraveler));
    m_w.m_newTraveler.reset();
    return info;
}

void ProfileWindowTabs::GotoAndLinkPassenger(qint64 passNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers))
        return;
    if (auto *travelers = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers)))
        travelers->LinkPassenger(passNo);
}

void ProfileWindowTabs::GotoAndOpenPassenger(qint64 passNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers) || !m_w.dmProfile())
        return;
    DataSet &travelers = m_w.dmProfile()->dsPassenger();
    auto *tab = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers));
    // A successful locate also makes the traveler the dataset's current row, which the two calls
    // below work on. A number not among this profile's travelers, or a dataset that is not active,
    // leads to linking instead.
    if (travelers.isActive() && travelers.locate(ProfilesTables::PassengerCols::PassengerNo, {QVariant(passNo)})) {
        if (tab) {
            tab->SetFocusToCurrentRecord();
            tab->ModifyRecord();
        }
    } else if (tab) {
        tab->LinkPassenger(passNo);
    }
}

void ProfileWindowTabs::GotoAndOpenPassengerCard(qint64 passNo, qint64 ccNo)
{
    if (!GoToTab(ProfileTabType::ptTravelers) || !m_w.dmProfile())
        return;
    DataSet &travelers = m_w.dmProfile()->dsPassenger();
    auto *tab = qobject_cast<TfrProfTravelerDSP *>(TabFrame(ProfileTabType::ptTravelers));
    // Here a traveler who is not found is not linked: the Travelers tab stays in front and no card
    // is opened.
    if (tab && travelers.isActive() && travelers.locate(ProfilesTables::PassengerCols::PassengerNo,
    {QVariant(passNo)})) {
        tab->SetFocusToCurrentRecord();
        tab->ModifyPassengerAndOpenCard(ccNo);
    }
}

void ProfileWindowTabs::GoToTravelerForm()
{
    if (auto *form = qobject_cast<TfmKSBase *>(m_w.m_travelerForm.data()))
        form->BringFormToFront();
}

void ProfileWindowTabs::FreeTabFrames()
{
    // Each frame gets DoOnDestroyFrame while it is still whole, the counterpart of DoOnCreateFrame
    // in makeFrame, and is deleted only after that. Tabs that were never shown have nothing to
    // free.
    for (TfmProfileDSP::Sheet &sheet : m_w.m_sheets) {
        if (!sheet.frame)
            continue;
        sheet.frame->DoOnDestroyFrame();
        delete sheet.frame.data();
    }
}
