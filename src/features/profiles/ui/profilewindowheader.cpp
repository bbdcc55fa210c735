// The profile window's header: its values, colour, indicators and clicks.

#include "features/profiles/ui/profilewindowheader.h"

#include "features/profiles/ui/tfmprofiledsp.h"
#include "features/profiles/ui/profilewindowtabs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/mailinglabelfuncs.h"
#include "features/profiles/client/profilemarketingchecklist.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/profileheaderlookups.h"
#include "features/profiles/ui/profileheaderpanel.h"
#include "features/profiles/ui/profilequickviewpanel.h"
#include "features/profiles/ui/tfrprofcommunications.h"
#include "features/profiles/ui/tfrprofgeninfodsp.h"
#include "features/profiles/ui/tfrproftravhistorydsp.h"
#include "ui/tvlprofileedit.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tkssettings.h"
#include "ui/veloredits.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Walks a dataset from its first row and puts it back where it was, also when the walk throws.
class RowWalk
{
public:
    // Takes the bookmark before the caller moves the dataset, so it always names the row that was
    // current when the walk began.
    explicit RowWalk(DataSet &rows)
        : m_rows(rows)
        , m_here(rows.bookmark())
    {
        // Keeps attached controls from following the walk row by row; the destructor has the
        // matching enableControls on every way out.
        m_rows.disableControls();
    }
    ~RowWalk()
    {
        // The rows may have been closed, or the bookmarked row may be gone, by the end of the
        // walk; the dataset then stays where it is.
        if (m_rows.isActive() && m_rows.bookmarkValid(m_here))
            m_rows.gotoBookmark(m_here);
        // Controls come back only after the jump, so they meet the final row and not the last one
        // walked over.
        m_rows.enableControls();
    }
    // A copy would jump back and enable the controls a second time for one disableControls.
    RowWalk(const RowWalk &) = delete;
    RowWalk &operator=(const RowWalk &) = delete;
    /// The walk found what it looked for: the dataset stays on that row.
    void keep() { m_here = m_rows.bookmark(); }

private:
    // Held by reference, so the dataset must outlive the walk.
    DataSet &m_rows;
    // The row the destructor returns to: the starting row, unless keep() replaces it with the row
    // found.
    Bookmark m_here;
};

// A missing field reads as an empty string, so callers can't tell it from an empty value and treat
// both alike.
QString text(const DataSet &rows, QStringView field)
{
    const Field *found = rows.findField(field);
    return found ? found->asString() : QString();
}

// Missing and null fields both give -1. Callers that compare with an owner number must rule out -1
// first, or rows without an owner would match.
qint64 number(const DataSet &rows, QStringView field)
{
    const Field *found = rows.findField(field);
    return found && !found->isNull() ? found->asLargeInt() : -1;
}

// The title of a communication row without description, by its kind.
QString commKindTitle(qint64 commType, qint64 socialSubType)
{
    // The subtype counts for kind 5 only: (5, 3) gives "LinkedIn", while (1, 3) gives "FAX"
    // whatever the subtype is.
    switch (commType) {
    case 1:
        return QStringLiteral("FAX");
    case 2:
        return QStringLiteral("Phone");
    case 3:
        return QStringLiteral("E-mail");
    case 4:
        return QStringLiteral("Web Site");
    case 5:
        switch (socialSubType) {
        case 1:
            return QStringLiteral("Facebook");
        case 2:
            return QStringLiteral("Twitter");
        case 3:
            return QStringLiteral("LinkedIn");
        case 4:
            return QStringLiteral("Google+");
        default:
            return {};
        }
    // An unknown kind, including the -1 of a null field, has no title, and LoadPreviewCommun then
    // adds no colon.
    default:
        return {};
    }
}

// The tooltip repeats the whole value, for text longer than its label. An empty value clears both.
void setHinted(QLabel *label, const QString &value)
{
    label->setText(value);
    label->setToolTip(value);
}

} // namespace

// Must run before the other methods of this class: they use m_toolBar, m_header and m_quickView
// without testing them for null.
void ProfileWindowHeader::buildHeaderAndToolBar()
{
    m_w.m_toolBar = new ProfileToolBar(&m_w);
    // The window is the context object of these connections, so they end with it. The lambdas also
    // hold `this`, so this object must live as long as the window can send clicks.
    QObject::connect(m_w.m_toolBar, &ProfileToolBar::buttonClicked, &m_w,
            [this](ProfileToolBar::Button which, QWidget *sender) { m_w.RunToolCommand(which, sender); });
    m_w.m_header = new ProfileHeaderPanel(&m_w);
    QObject::connect(m_w.m_header, &ProfileHeaderPanel::labelClicked, &m_w, &TfmProfileDSP::HeaderLabelClicked);
    // False means the move doesn't come from the quick view, so navigation accepts rows of every
    // profile type.
    QObject::connect(m_w.m_header->btnFirst, &QPushButton::clicked, &m_w, [this] { m_w.NavigateFirst(false); });
    QObject::connect(m_w.m_header->btnPrev, &QPushButton::clicked, &m_w, [this] { m_w.NavigatePrior(false); });
    QObject::connect(m_w.m_header->btnNext, &QPushButton::clicked, &m_w, [this] { m_w.NavigateNext(false); });
    QObject::connect(m_w.m_header->btnLast, &QPushButton::clicked, &m_w, [this] { m_w.NavigateLast(false); });
    // The inner lambda runs long after this call has returned, so it copies `tab` instead of
    // referring to the parameter.
    const auto indicator = [this](QPushButton *button, ProfileTabType tab) {
        QObject::connect(button, &QPushButton::clicked, &m_w, [this, tab] {
            // The activities and res cards buttons are done once their tab is open; just the
            // travel history button goes on to run a query.
            if (!m_w.GoToTab(tab) || tab != ProfileTabType::ptTravelHistory)
                return;
            // Filled at each click, so the settings come from the window's context as it is then,
            // not as it was when the header was built.
            TKSSettings settings;
            settings.LocalMachineSettings = m_w.Context().environment;
            settings.CurrentUserSettings = m_w.Context().login;
            settings.AgencySettings = m_w.Context().globalSettings;
            auto *history = qobject_cast<TfrProfTravHistoryDSP *>(m_w.TabFrame(tab));
            // The two context pointers are tested before the setting is asked for, and the query
            // runs only when that setting is on. Otherwise the tab opens without one.
            if (history && m_w.Context().environment && m_w.Context().globalSettings && settings.IsAutoQueryTravHist())
                history->RunTravelHistoryQuery();
        });
    };
    indicator(m_w.m_header->btnHasActivities, ProfileTabType::ptActions);
    indicator(m_w.m_header->btnHasResCards, ProfileTabType::ptResCards);
    indicator(m_w.m_header->btnHasTravelHistory, ProfileTabType::ptTravelHistory);
    m_w.m_quickView = new ProfileQuickViewPanel(m_w);
}

// Refreshes the whole header for the current profile. It also runs with no open dataset: the steps
// then mostly blank their labels, and the colour is looked up for item -1.
void ProfileWindowHeader::LoadPreviewPanel()
{
    // LoadPreviewCommun opens another such scope inside this one, so the scopes have to nest.
    const TfmProfileDSP::LoadingScope loading(m_w);
    // Each step below calls ArrangeHeader itself, so this guard is made before the first of them
    // and lives until the method returns.
    const ProfileHeaderPanel::DeferredArrange arrangeOnce(*m_w.m_header);
    LoadPreviewAddress();
    const qint64 profileNo = m_w.RecordNo();
    const bool open = m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive();
    // A number is shown only for a stored profile: 1042 shows as "1042", while 0, a new record or
    // a closed dataset leaves the label empty.
    setHinted(m_w.m_header->lblProfileNoValue, !open || m_w.IsNewRecord() || profileNo <= 0 ? QString() : QString::number(profileNo));
    LoadPreviewCommun();
    LoadPreviewGeneral();
    LoadPreviewMarketingCodes();
    LoadPreviewPrimaryTraveler();
    LoadPreviewGroups();
    // Saving the profile changes no voucher: an Apply keeps the balance shown (a new profile has none).
    if (!m_w.m_showingAppliedProfile)
        LoadPreviewVoucherBalance();
    // -1 stands for no colour item; a closed dataset, a missing field and a null value all end up
    // here.
    qint64 colorItem = -1;
    if (open) {
        const Field *item = m_w.dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::KSPLookupItem_LinkNo);
        colorItem = item && !item->isNull() ? item->asLargeInt() : -1;
    }
    ApplyProfileColor(m_w.profileColor(colorItem));
    m_w.m_header->ArrangeHeader();
}

// Header and quick view get the colour together, so they can't differ after a call. HeaderColor
// reads it back from the header.
void ProfileWindowHeader::ApplyProfileColor(const QColor &color)
{
    m_w.m_header->SetValueColor(color);
    m_w.m_quickView->SetProfileColor(color);
}

QColor ProfileWindowHeader::HeaderColor() const
{
    return m_w.m_header->ValueColor();
}

// Takes the names from the General tab's edits and not from the dataset, so text typed but not yet
// saved shows in the header too.
void ProfileWindowHeader::LoadPreviewAddress()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    // Without the General tab's frame there is nothing to read, and the address lines keep their
    // present text.
    if (!general || !m_w.dmProfile())
        return;
    TdmProfileClient &profile = *m_w.dmProfile();
    const MailingLabelFuncs::TAddressItem *address = nullptr;
    // The profile's initial address is preferred, then the first in the list. With an empty list,
    // `address` stays null and is passed on as null. The pointer belongs to the list, so it
    // mustn't be kept beyond this call.
    if (!profile.AddressList().empty()) {
        address = profile.GetAddressItemByAddressNo(profile.SelectInitialAddressNo());
        if (!address)
            address = profile.AddressList().front().get();
    }
    const std::array<QString, 5> lines = MailingLabelFuncs::FillAddressLabels(
        general->cbProfileType->currentText(), general->edProfileName->text(), general->cbCourtesyTitle->currentText(),
        general->edFirstName->text(), general->edMiddleName->text(), general->edLastName->text(),
        general->edAddlName->text(), address);
    // The array counts from 0 and the header's lines from 1: lines[0] goes to AddressLine(1) and
    // lines[4] to AddressLine(5).
    for (int i = 0; i < 5; ++i)
        setHinted(m_w.m_header->AddressLine(i + 1), lines[std::size_t(i)]);
    m_w.m_header->ArrangeHeader();
}

// Like the address, these values come from the General tab's edits, so the header follows what the
// user types before a save.
void ProfileWindowHeader::LoadPreviewGeneral()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(m_w.TabFrame(ProfileTabType::ptGeneral));
    m_w.m_header->lblSalutationValue->setText(general ? general->edSalutation->text() : QString());
    m_w.m_header->lblInterfaceIDValue->setText(general ? general->edInterfaceID->text() : QString());
    if (general) {
        m_w.m_header->lblPrimaryAgentValue->setText(general->cbPrimaryAgent->text());
        // A default QDate is invalid, so when Value() throws, the label below becomes empty.
        QDate created;
        try {
            created = general->dpCreateDate->Value();
        } catch (const Exception &) {
            // Text that is no date yet shows as no date.
        }
        m_w.m_header->lblCreatedValue->setText(created.isValid() ? QLocale().toString(created, QLocale::ShortFormat)
                                                             : QString());
    }
    m_w.m_header->ArrangeHeader();
}

// Lists the first five communication rows in dataset order, with line n showing row n.
// OpenCommunicationRow counts the same way from a label's number, so a change of order or filter
// here must be made there too.
void ProfileWindowHeader::LoadPreviewCommun()
{
    const TfmProfileDSP::LoadingScope loading(m_w);
    for (int n = 1; n <= 5; ++n) {
        m_w.m_header->CommTitle(n)->clear();
        m_w.m_header->CommValue(n)->clear();
    }
    if (m_w.dmProfile() && m_w.IsTabVisible(ProfileTabType::ptCommunications)
        && m_w.dmProfile()->GetMainQueryDataset().isActive()) {
        DataSet &comms = m_w.dmProfile()->dsProfileCommCLONE();
        if (comms.isActive()) {
            const RowWalk walk(comms);
            int n = 0;
            // `n` counts the lines filled, so the walk ends after the fifth row even when more
            // follow.
            for (comms.first(); !comms.eof() && n < 5; comms.next()) {
                ++n;
                // The row's own description wins over the name of its kind. With no description,
                // kind 2 gives "Phone:"; an unknown kind gives an empty title without a colon.
                QString title = text(comms, ProfilesTables::CommunicationCols::Description);
                if (title.isEmpty())
                    title = commKindTitle(number(comms, ProfilesTables::CommunicationCols::CommType_LinkNo),
                        number(comms, ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo));
                if (!title.isEmpty())
                    title += u':';
                m_w.m_header->CommTitle(n)->setText(title);
                m_w.m_header->CommValue(n)->setText(text(comms, ProfilesTables::CommunicationCols::CommValue));
            }
        }
    }
    m_w.m_header->ArrangeHeader();
}

// Looks through the rows until a primary one of this type turns up. With `anyRow` and the rows "A"
// (not primary) and "B" (primary), the result is "B"; if neither is primary, it is "A".
QString ProfileWindowHeader::GetPrimaryCommValue(int commType, bool anyRow)
{
    if (!m_w.dmProfile() || !m_w.dmProfile()->GetMainQueryDataset().isActive())
        return {};
    DataSet &comms = m_w.dmProfile()->dsProfileCommCLONE();
    if (!comms.isActive())
        return {};
    const RowWalk walk(comms);
    QString value;
    for (comms.first(); !comms.eof(); comms.next()) {
        if (number(comms, ProfilesTables::CommunicationCols::CommType_LinkNo) != commType)
            continue;
        // Returning in the middle of the walk is fine, as RowWalk puts the dataset back on the way
        // out.
        if (text(comms, ProfilesTables::CommunicationCols::IsPrimary) == u"Y")
            return text(comms, ProfilesTables::CommunicationCols::CommValue);
        // Only remembered, since a primary row may still follow. A row whose value is empty
        // doesn't take the place, so the next one of the type can.
        if (anyRow && value.isEmpty())
            value = text(comms, ProfilesTables::CommunicationCols::CommValue);
    }
    return value;
}

// Shows how many marketing codes are checked, as "0" rather than blank when there are none or no
// profile is open.
void ProfileWindowHeader::LoadPreviewMarketingCodes()
{
    int checked = 0;
    if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive()) {
        ProfileMarketingCheckList &codes = m_w.dmProfile()->MarketingList();
        // Once the list has entries, it is counted instead of the dataset, so ticks not yet saved
        // are included: 12 codes with 3 checked give 3.
        if (codes.count() > 0) {
            for (int i = 0; i < codes.count(); ++i)
                checked += codes.at(i).state == ProfileMarketingCheckList::CheckState::csChecked ? 1 : 0;
        } else if (m_w.dmProfile()->dsMarketing().isActive()) {
            // Before the Marketing tab builds the list, the profile's rows are its checked codes.
            checked = m_w.dmProfile()->dsMarketing().recordCount();
        }
    }
    m_w.m_header->lblMarketingCodesValue->setText(QString::number(checked));
    m_w.m_header->ArrangeHeader();
}

// Without an open profile the name stays empty, which clears the previous traveler. The passenger
// number is needed only for the call; HeaderLabelClicked asks for it again when the label is
// clicked.
void ProfileWindowHeader::LoadPreviewPrimaryTraveler()
{
    QString name;
    if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive()) {
        qint64 passengerNo = -1;
        m_w.dmProfile()->GetPrimaryTraveler(passengerNo, name);
    }
    m_w.m_header->lblPrimaryTravelerValue->setText(name);
    m_w.m_header->ArrangeHeader();
}

void ProfileWindowHeader::LoadPreviewGroups()
{
    QLabel *value = m_w.m_header->lblGroupsValue;
    // isHidden tells about the label itself, not its parents. For a hidden label the walk through
    // the groups is saved and its text left alone.
    if (value->isHidden())
        return;
    QString first;
    if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive()) {
        DataSet &groups = m_w.dmProfile()->dsZRDMarketing();
        if (groups.isActive()) {
            const RowWalk walk(groups);
            // Only the first group is shown; a profile without groups clears both the label and
            // its tooltip.
            groups.first();
            if (!groups.eof())
                first = text(groups, u"MARKETINGVALUE");
        }
    }
    setHinted(value, first);
    m_w.m_header->ArrangeHeader();
}

// The balance is handled in whole cents, and a new or closed profile counts as 0 without being
// looked up.
void ProfileWindowHeader::LoadPreviewVoucherBalance()
{
    qint64 cents = 0;
    if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive() && !m_w.IsNewRecord())
        cents = m_w.ProfileVoucherBalance().toCents();
    // Caption and value appear only for a positive balance: 1250 cents shows them, 0 or -300 hides
    // both.
    const bool shown = cents > 0;
    m_w.m_header->lblVoucherBalance->setVisible(shown);
    m_w.m_header->lblVoucherBalanceValue->setVisible(shown);
    m_w.m_header->lblVoucherBalanceValue->setText(shown ? StringFuncs::FormatCents(cents) : QString());
    m_w.m_header->ArrangeHeader();
}

void ProfileWindowHeader::LoadIndicators()
{
    // Each button is shown or hidden once: hiding all first and showing them again relaid the header's
    // buttons on every profile.
    Indicators shown;
    // All three answers are gathered before a button is touched, so a lookup that fails halfway
    // can't leave a mix of two profiles.
    try {
        shown = ProfileIndicators();
    } catch (...) {
        // A lookup that fails shows none of the last profile's indicators.
        for (QPushButton *button : {m_w.m_header->btnHasActivities, m_w.m_header->btnHasResCards, m_w.m_header->btnHasTravelHistory})
            button->hide();
        // The caller still learns of the failure; only the buttons have been dealt with here.
        throw;
    }
    m_w.m_header->btnHasActivities->setVisible(shown.activities);
    m_w.m_header->btnHasResCards->setVisible(shown.resCards);
    m_w.m_header->btnHasTravelHistory->setVisible(shown.travelHistory);
}

// Asks for each indicator only when its tab is among the window's tabs, so no lookup is made for a
// button that would lead nowhere.
ProfileWindowHeader::Indicators ProfileWindowHeader::ProfileIndicators()
{
    Indicators shown;
    const TLoginSecurity *login = m_w.Context().login;
    // All flags start false, so each early return means that no indicator shows.
    if (!login || m_w.IsNewRecord() || !m_w.dmProfile() || !m_w.dmProfile()->GetMainQueryDataset().isActive())
        return shown;
    TKSSettings settings;
    settings.LocalMachineSettings = m_w.Context().environment;
    settings.CurrentUserSettings = login;
    settings.AgencySettings = m_w.Context().globalSettings;
    // The context pointers are tested before the setting is read. With the setting off, no lookup
    // is made at all.
    if (!m_w.Context().environment || !m_w.Context().globalSettings || !settings.IsAutoQueryProfIndicators())
        return shown;
    const qint64 profileNo = m_w.RecordNo();
    TDMAppServerClient *connection = &m_w.dmProfile()->DMAppServerClient();
    if (m_w.ProfileTabs().contains(ProfileTabType::ptActions))
        shown.activities = m_w.m_headerLookups->HasActivities(connection, profileNo, login->LoginName());
    if (m_w.ProfileTabs().contains(ProfileTabType::ptResCards))
        shown.resCards = m_w.m_headerLookups->HasResCards(connection, profileNo);
    static const QString historyTypes = QStringLiteral("ICVA");
    const QString type = m_w.ProfileType();
    // contains() looks for a substring, so an empty type or "CV" would also be found in "ICVA";
    // the length test leaves just the single letters I, C, V and A.
    if (m_w.ProfileTabs().contains(ProfileTabType::ptTravelHistory) && type.size() == 1 && historyTypes.contains(type))
        shown.travelHistory = m_w.m_headerLookups->HasTravelHistory(connection, profileNo, type);
    return shown;
}

// The tab is opened before the edit is looked at, so a null edit still brings the General tab to
// the front.
void ProfileWindowHeader::focusGeneralEdit(QWidget *edit)
{
    if (!m_w.GoToTab(ProfileTabType::ptGeneral) || !edit)
        return;
    // isVisible is false for an edit on a tab that isn't showing, so this test works only after
    // GoToTab.
    if (edit->isVisible() && edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus(Qt::MouseFocusReason);
}

// Picks the action by the label's object name, so renaming a label in the header panel without
// changing it here makes its click do nothing.
void ProfileWindowHeader::HeaderLabelClicked(const QString &name)
{
    // Run only in the branches that need the General frame, so clicks on the other labels don't
    // ask for it.
    const auto general = [this] { return qobject_cast<TfrProfGenInfoDSP *>(m_w.m_tabs->ensureFrame(ProfileTabType::ptGeneral)); };
    const auto is = [&name](std::initializer_list<const char *> names) {
        for (const char *candidate : names)
            if (name == QLatin1String(candidate))
                return true;
        return false;
    };
    // The last character is the line number: "lblCommValue3" opens row 3. A name that doesn't end
    // in a digit gives 0, which OpenCommunicationRow turns away.
    if (name.startsWith(QLatin1String("lblCommDesc")) || name.startsWith(QLatin1String("lblCommValue"))) {
        OpenCommunicationRow(name.right(1).toInt());
    } else if (name == u"lbAddr1") {
        // The first address line has to be tested before the "lbAddr" prefix below, which would
        // match it too. It leads to the profile name, or to the last name when the name edit isn't
        // visible.
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->edProfileName->isVisible() ? static_cast<QWidget *>(frame->edProfileName)
                                                                : frame->edLastName);
    } else if (name.startsWith(QLatin1String("lbAddr"))) {
        // Shows the address the header prefers, then puts the focus in it. The tab must be open
        // first, or nothing is done.
        if (TfrProfGenInfoDSP *frame = general(); frame && m_w.dmProfile() && m_w.GoToTab(ProfileTabType::ptGeneral)) {
            frame->ShowAddressNo(m_w.dmProfile()->SelectInitialAddressNo(), true);
            focusGeneralEdit(frame->edAddress1);
        }
    } else if (is({"lblSalutation", "lblSalutationValue"})) {
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->edSalutation);
    } else if (is({"lblInterfaceID", "lblInterfaceIDValue"})) {
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->edInterfaceID);
    } else if (is({"lblPrimaryAgent", "lblPrimaryAgentValue"})) {
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->cbPrimaryAgent);
    } else if (is({"lblCreated", "lblCreatedValue"})) {
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->dpCreateDate);
    } else if (is({"lblPrimaryTraveler", "lblPrimaryTravelerValue"})) {
        qint64 passengerNo = -1;
        QString travelerName;
        // Both a found traveler and a positive number are required, so without a primary traveler
        // the click does nothing.
        if (m_w.dmProfile() && m_w.dmProfile()->GetMainQueryDataset().isActive()
            && m_w.dmProfile()->GetPrimaryTraveler(passengerNo, travelerName) && passengerNo > 0)
            m_w.GotoAndOpenPassenger(passengerNo);
    } else if (is({"lblMarketingCodes", "lblMarketingCodesValue"})) {
        m_w.GoToTab(ProfileTabType::ptMarketing);
    } else if (is({"lblGroups", "lblGroupsValue"})) {
        m_w.GoToTab(ProfileTabType::ptGroups);
    } else if (is({"lblVoucherBalance", "lblVoucherBalanceValue"})) {
        m_w.GoToTab(ProfileTabType::ptPaymentHistory);
    }
}

// Places the dataset on row `n` first and then lets the tab's frame edit its current record; the
// frame is never told the row number.
void ProfileWindowHeader::OpenCommunicationRow(int n)
{
    if (n < 1 || n > 5 || !m_w.dmProfile() || !m_w.IsTabVisible(ProfileTabType::ptCommunications))
        return;
    DataSet &comms = m_w.dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        return;
    // Goes to row `n` and stops there. With two rows and n = 3 it returns false, and the RowWalk
    // around it restores the old row.
    const auto reach = [&comms, n] {
        int row = 0;
        for (comms.first(); !comms.eof() && row < 5; comms.next())
            if (++row == n)
                return true;
        return false;
    };
    {
        // The block ends the walk before the tab is used, so the controls are enabled again and on
        // the kept row.
        RowWalk walk(comms);
        if (!reach())
            return;
        walk.keep();
    }
    // Only when the tab has no frame yet does it have to be opened early and the row looked up
    // again.
    if (!m_w.TabFrame(ProfileTabType::ptCommunications)) {
        if (!m_w.GoToTab(ProfileTabType::ptCommunications))
            return;
        // Making the tab may have moved the dataset.
        RowWalk walk(comms);
        if (!reach())
            return;
        walk.keep();
    }
    m_w.GoToTab(ProfileTabType::ptCommunications);
    if (auto *frame = qobject_cast<TfrProfCommunications *>(m_w.TabFrame(ProfileTabType::ptCommunications))) {
        // Works on the dataset's current record, which is why the row found had to be kept.
        frame->SetFocusToCurrentRecord();
        frame->ModifyRecord();
    }
}

// Looks for the profile's own primary communication first and then the primary traveler's. The tab
// opens in either case; only a row that is found is opened for editing.
void ProfileWindowHeader::OpenPrimaryCommunication(int commType)
{
    if (!m_w.dmProfile() || !m_w.IsTabVisible(ProfileTabType::ptCommunications))
        return;
    // -1 means no primary traveler; RowWalk returns the traveler list to its row after the search,
    // also on the break.
    qint64 primaryTraveler = -1;
    DataSet &travelers = m_w.dmProfile()->dsPassenger();
    if (travelers.isActive()) {
        const RowWalk walk(travelers);
        for (travelers.first(); !travelers.eof(); travelers.next())
            if (text(travelers, u"ISPRIMARY") == u"Y") {
                primaryTraveler = number(travelers, u"PASSENGERNO");
                break;
            }
    }
    // Opened before the search, since making the tab may move the dataset away from a row already
    // found.
    m_w.GoToTab(ProfileTabType::ptCommunications);
    DataSet &comms = m_w.dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        return;
    namespace CommCols = ProfilesTables::CommunicationCols;
    // One row has to meet all three conditions: primary, of the wanted type and belonging to this
    // owner.
    const auto find = [&comms, commType](QStringView ownerField, qint64 owner) {
        for (comms.first(); !comms.eof(); comms.next())
            if (text(comms, CommCols::IsPrimary) == u"Y" && number(comms, CommCols::CommType_LinkNo) == commType
                && number(comms, ownerField) == owner)
                return true;
        return false;
    };
    {
        RowWalk walk(comms);
        // The second search runs only when the first finds nothing. The test for a negative number
        // matters: rows without a passenger read as -1 and would match an owner of -1. When both
        // fail, the walk restores the old row.
        if (!find(CommCols::Profile_LinkNo, m_w.RecordNo())
            && (primaryTraveler < 0 || !find(CommCols::Passenger_LinkNo, primaryTraveler)))
            return;
        walk.keep();
    }
    if (auto *frame = qobject_cast<TfrProfCommunications *>(m_w.TabFrame(ProfileTabType::ptCommunications))) {
        frame->SetFocusToCurrentRecord();
        frame->ModifyRecord();
    }
}

void ProfileWindowHeader::SetQuickViewActive(bool active)
{
    m_w.m_quickView->SetActive(active);
}

bool ProfileWindowHeader::QuickViewActive() const
{
    return m_w.m_quickView->IsActive();
}

void ProfileWindowHeader::ShowQuickView()
{
    // Visibility is set before the buttons are arranged, so the layout counts the right ones;
    // BigButtons() passes on the size now in use.
    m_w.m_toolBar->button(ProfileToolBar::Button::QuickViewTool)->setVisible(m_w.IsQuickViewAllowed());
    m_w.m_toolBar->ArrangeToolButtons(m_w.m_toolBar->BigButtons());
}

void ProfileWindowHeader::HideQuickView()
{
    // The quick view is made inactive before it is hidden, so QuickViewActive doesn't go on
    // reporting a panel nobody can see.
    m_w.m_quickView->SetActive(false);
    m_w.m_quickView->hide();
    m_w.m_toolBar->button(ProfileToolBar::Button::QuickViewTool)->hide();
    m_w.m_toolBar->ArrangeToolButtons(m_w.m_toolBar->BigButtons());
}
