// The profile window's header: its values, colour, indicators and clicks.

#include "features/profiles/ui/tfmprofiledsp.h"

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
    // The bookmark is taken in the initializer list, before the walk moves a row. Disabling the
    // controls keeps attached views from following the cursor through the rows in between.
    explicit RowWalk(DataSet &rows)
        : m_rows(rows)
        , m_here(rows.bookmark())
    {
        m_rows.disableControls();
    }
    // Runs on a normal end, an early return and an exception alike. The bookmark is checked first
    // because the dataset may have been closed or its row may be gone by then. enableControls
    // stays outside that check, as it has to balance the disableControls of the constructor
    // whatever became of the rows.
    ~RowWalk()
    {
        if (m_rows.isActive() && m_rows.bookmarkValid(m_here))
            m_rows.gotoBookmark(m_here);
        m_rows.enableControls();
    }
    // A copy would restore the row and call enableControls a second time for a single
    // disableControls, so copying is ruled out.
    RowWalk(const RowWalk &) = delete;
    RowWalk &operator=(const RowWalk &) = delete;
    /// The walk found what it looked for: the dataset stays on that row.
    void keep() { m_here = m_rows.bookmark(); }

private:
    // Held by reference, so the dataset must outlive the walk.
    DataSet &m_rows;
    // The row the destructor returns to: the starting row, or the one keep() put in its place.
    Bookmark m_here;
};

// A field the dataset lacks reads as an empty string, so callers need no check of their own for
// missing columns.
QString text(const DataSet &rows, QStringView field)
{
    const Field *found = rows.findField(field);
    return found ? found->asString() : QString();
}

// Gives -1 for a missing field as well as for NULL. Callers that compare the result with an
// owner's number must rule out -1 as that number first, or a NULL column would count as a match.
qint64 number(const DataSet &rows, QStringView field)
{
    const Field *found = rows.findField(field);
    return found && !found->isNull() ? found->asLargeInt() : -1;
}

// The title of a communication row without description, by its kind.
QString commKindTitle(qint64 commType, qint64 socialSubType)
{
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
    default:
        return {};
    }
}

// Sets the same text as the tooltip, so a value too long for its label can still be read in full.
// An empty value clears both, which leaves no hint from the previous profile.
void setHinted(QLabel *label, const QString &value)
{
    label->setText(value);
    label->setToolTip(value);
}

} // namespace

// Creates the header and the quick view panel that the other methods here use without a null
// check, so it has to run before them. The widgets get this window as parent or host.
void TfmProfileDSP::buildHeaderAndToolBar()
{
    m_toolBar = new ProfileToolBar(this);
    connect(m_toolBar, &ProfileToolBar::buttonClicked, this,
            [this](ProfileToolBar::Button which, QWidget *sender) { RunToolCommand(which, sender); });
    m_header = new ProfileHeaderPanel(this);
    connect(m_header, &ProfileHeaderPanel::labelClicked, this, &TfmProfileDSP::HeaderLabelClicked);
    // The false marks a move from the header's own buttons. With it navigate() accepts rows of
    // whatever profile type, where a quick view move skips some.
    connect(m_header->btnFirst, &QPushButton::clicked, this, [this] { NavigateFirst(false); });
    connect(m_header->btnPrev, &QPushButton::clicked, this, [this] { NavigatePrior(false); });
    connect(m_header->btnNext, &QPushButton::clicked, this, [this] { NavigateNext(false); });
    connect(m_header->btnLast, &QPushButton::clicked, this, [this] { NavigateLast(false); });
    // The tab is captured by value because the inner lambda runs on later clicks, long after this
    // helper has returned. The travel history button does more than change tabs: it may also start
    // the query, provided the tab could be opened.
    const auto indicator = [this](QPushButton *button, ProfileTabType tab) {
        connect(button, &QPushButton::clicked, this, [this, tab] {
            if (!GoToTab(tab) || tab != ProfileTabType::ptTravelHistory)
                return;
            TKSSettings settings;
            settings.LocalMachineSettings = Context().environment;
            settings.CurrentUserSettings = Context().login;
            settings.AgencySettings = Context().globalSettings;
            auto *history = qobject_cast<TfrProfTravHistoryDSP *>(TabFrame(tab));
            // The environment and global settings pointers are tested before IsAutoQueryTravHist()
            // in the same condition, so the setting is not asked for while either is null.
            if (history && Context().environment && Context().globalSettings && settings.IsAutoQueryTravHist())
                history->RunTravelHistoryQuery();
        });
    };
    indicator(m_header->btnHasActivities, ProfileTabType::ptActions);
    indicator(m_header->btnHasResCards, ProfileTabType::ptResCards);
    indicator(m_header->btnHasTravelHistory, ProfileTabType::ptTravelHistory);
    m_quickView = new ProfileQuickViewPanel(*this);
}

// Refills the header from the profile now loaded. The address and general parts read the edits of
// the General tab, not the dataset, so those edits must hold the profile's values before this is
// called.
void TfmProfileDSP::LoadPreviewPanel()
{
    const LoadingScope loading(*this);
    // The loaders below call ArrangeHeader themselves, since they can also be used one at a time.
    // This scope is opened before the first of them so that it covers the whole run.
    const ProfileHeaderPanel::DeferredArrange arrangeOnce(*m_header);
    LoadPreviewAddress();
    const qint64 profileNo = RecordNo();
    const bool open = dmProfile() && dmProfile()->GetMainQueryDataset().isActive();
    // The number stays blank for a closed dataset, for a new record and for values of 0 or less,
    // so a placeholder number does not reach the user.
    setHinted(m_header->lblProfileNoValue, !open || IsNewRecord() || profileNo <= 0 ? QString() : QString::number(profileNo));
    LoadPreviewCommun();
    LoadPreviewGeneral();
    LoadPreviewMarketingCodes();
    LoadPreviewPrimaryTraveler();
    LoadPreviewGroups();
    // Saving the profile changes no voucher: an Apply keeps the balance shown (a new profile has none).
    if (!m_showingAppliedProfile)
        LoadPreviewVoucherBalance();
    // -1 stands for no colour item. It is passed to profileColor() when the dataset is closed,
    // when the field is missing and when it is NULL, so a colour left from the previous profile is
    // replaced in those cases too.
    qint64 colorItem = -1;
    if (open) {
        const Field *item = dmProfile()->GetMainQueryDataset().findField(ProfilesTables::ProfileCols::KSPLookupItem_LinkNo);
        colorItem = item && !item->isNull() ? item->asLargeInt() : -1;
    }
    ApplyProfileColor(profileColor(colorItem));
    m_header->ArrangeHeader();
}

// The header and the quick view share one colour. Setting it through this method keeps them equal,
// and HeaderColor() reads it back from the header.
void TfmProfileDSP::ApplyProfileColor(const QColor &color)
{
    m_header->SetValueColor(color);
    m_quickView->SetProfileColor(color);
}

QColor TfmProfileDSP::HeaderColor() const
{
    return m_header->ValueColor();
}

// Composes the five address lines from the texts in the General tab's edits, so unsaved typing
// shows up as well. Without that tab's frame or a profile module the lines stay as they are.
void TfmProfileDSP::LoadPreviewAddress()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    if (!general || !dmProfile())
        return;
    TdmProfileClient &profile = *dmProfile();
    const MailingLabelFuncs::TAddressItem *address = nullptr;
    if (!profile.AddressList().empty()) {
        // The preselected address number is looked up first. When it matches no item, the first
        // address in the list is used; with an empty list the pointer stays null and
        // FillAddressLabels gets the names without an address.
        address = profile.GetAddressItemByAddressNo(profile.SelectInitialAddressNo());
        if (!address)
            address = profile.AddressList().front().get();
    }
    const std::array<QString, 5> lines = MailingLabelFuncs::FillAddressLabels(
        general->cbProfileType->currentText(), general->edProfileName->text(), general->cbCourtesyTitle->currentText(),
        general->edFirstName->text(), general->edMiddleName->text(), general->edLastName->text(),
        general->edAddlName->text(), address);
    // The header counts its lines from 1 and the array from 0: lines[0] goes to AddressLine(1) and
    // lines[4] to AddressLine(5).
    for (int i = 0; i < 5; ++i)
        setHinted(m_header->AddressLine(i + 1), lines[std::size_t(i)]);
    m_header->ArrangeHeader();
}

void TfmProfileDSP::LoadPreviewGeneral()
{
    auto *general = qobject_cast<TfrProfGenInfoDSP *>(TabFrame(ProfileTabType::ptGeneral));
    m_header->lblSalutationValue->setText(general ? general->edSalutation->text() : QString());
    m_header->lblInterfaceIDValue->setText(general ? general->edInterfaceID->text() : QString());
    if (general) {
        m_header->lblPrimaryAgentValue->setText(general->cbPrimaryAgent->text());
        QDate created;
        // Value() can throw while the user is halfway through typing a date. Letting that out
        // would break off the rest of the header load, so created stays invalid and the label is
        // emptied below.
        try {
            created = general->dpCreateDate->Value();
        } catch (const Exception &) {
            // Text that is no date yet shows as no date.
        }
        m_header->lblCreatedValue->setText(created.isValid() ? QLocale().toString(created, QLocale::ShortFormat)
                                                             : QString());
    }
    m_header->ArrangeHeader();
}

// Row n of the dataset goes to label pair n, for the first five rows. A row with neither title nor
// value still takes its place, because OpenCommunicationRow() counts rows by the label number that
// was clicked.
void TfmProfileDSP::LoadPreviewCommun()
{
    const LoadingScope loading(*this);
    // Cleared before the checks below, so a hidden tab, a closed dataset or a profile with two
    // rows leaves no text of the previous profile in the remaining pairs.
    for (int n = 1; n <= 5; ++n) {
        m_header->CommTitle(n)->clear();
        m_header->CommValue(n)->clear();
    }
    if (dmProfile() && IsTabVisible(ProfileTabType::ptCommunications)
        && dmProfile()->GetMainQueryDataset().isActive()) {
        DataSet &comms = dmProfile()->dsProfileCommCLONE();
        if (comms.isActive()) {
            const RowWalk walk(comms);
            int n = 0;
            for (comms.first(); !comms.eof() && n < 5; comms.next()) {
                ++n;
                QString title = text(comms, ProfilesTables::CommunicationCols::Description);
                // The row's own description wins over the name of its kind. A row of kind 2
                // without description shows "Phone:"; one of an unknown kind gets an empty title
                // and no lone colon.
                if (title.isEmpty())
                    title = commKindTitle(number(comms, ProfilesTables::CommunicationCols::CommType_LinkNo),
                        number(comms, ProfilesTables::CommunicationCols::SOCMedSubType_LinkNo));
                if (!title.isEmpty())
                    title += u':';
                m_header->CommTitle(n)->setText(title);
                m_header->CommValue(n)->setText(text(comms, ProfilesTables::CommunicationCols::CommValue));
            }
        }
    }
    m_header->ArrangeHeader();
}

// The first row of the kind marked primary ends the search, even if its value is empty. Otherwise
// anyRow decides: with it the first non-empty value of that kind is returned, without it an empty
// string. For the values "a" and "b" with "b" primary the result is "b"; with neither primary it
// is "a" or empty.
QString TfmProfileDSP::GetPrimaryCommValue(int commType, bool anyRow)
{
    if (!dmProfile() || !dmProfile()->GetMainQueryDataset().isActive())
        return {};
    DataSet &comms = dmProfile()->dsProfileCommCLONE();
    if (!comms.isActive())
        return {};
    const RowWalk walk(comms);
    QString value;
    for (comms.first(); !comms.eof(); comms.next()) {
        if (number(comms, ProfilesTables::CommunicationCols::CommType_LinkNo) != commType)
            continue;
        if (text(comms, ProfilesTables::CommunicationCols::IsPrimary) == u"Y")
            return text(comms, ProfilesTables::CommunicationCols::CommValue);
        if (anyRow && value.isEmpty())
            value = text(comms, ProfilesTables::CommunicationCols::CommValue);
    }
    return value;
}

void TfmProfileDSP::LoadPreviewMarketingCodes()
{
    // A list that has entries is counted by its check states, so codes ticked but not yet saved
    // are included. Ten codes with three checked give 3. An empty list falls back to the row count
    // of the dataset.
    int checked = 0;
    if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive()) {
        ProfileMarketingCheckList &codes = dmProfile()->MarketingList();
        if (codes.count() > 0) {
            for (int i = 0; i < codes.count(); ++i)
                checked += codes.at(i).state == ProfileMarketingCheckList::CheckState::csChecked ? 1 : 0;
        } else if (dmProfile()->dsMarketing().isActive()) {
            // Before the Marketing tab builds the list, the profile's rows are its checked codes.
            checked = dmProfile()->dsMarketing().recordCount();
        }
    }
    m_header->lblMarketingCodesValue->setText(QString::number(checked));
    m_header->ArrangeHeader();
}

void TfmProfileDSP::LoadPreviewPrimaryTraveler()
{
    // The name stays empty without an open profile, which clears the previous traveler from the
    // label.
    QString name;
    if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive()) {
        qint64 passengerNo = -1;
        dmProfile()->GetPrimaryTraveler(passengerNo, name);
    }
    m_header->lblPrimaryTravelerValue->setText(name);
    m_header->ArrangeHeader();
}

void TfmProfileDSP::LoadPreviewGroups()
{
    QLabel *value = m_header->lblGroupsValue;
    // isHidden() asks whether the label itself was hidden, while isVisible() would also be false
    // when the window is not on screen yet. A header filled before its window is shown therefore
    // still gets its group.
    if (value->isHidden())
        return;
    QString first;
    if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive()) {
        DataSet &groups = dmProfile()->dsZRDMarketing();
        if (groups.isActive()) {
            const RowWalk walk(groups);
            groups.first();
            if (!groups.eof())
                first = text(groups, u"MARKETINGVALUE");
        }
    }
    setHinted(value, first);
    m_header->ArrangeHeader();
}

// Dereferences dmProfile() unchecked, so the caller must have made sure that a profile module
// exists, as LoadPreviewVoucherBalance() does.
Currency TfmProfileDSP::ProfileVoucherBalance()
{
    return m_headerLookups->VoucherBalance(&dmProfile()->DMAppServerClient(), RecordNo());
}

void TfmProfileDSP::LoadPreviewVoucherBalance()
{
    qint64 cents = 0;
    if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive() && !IsNewRecord())
        cents = ProfileVoucherBalance().toCents();
    // The amount is compared in whole cents, which avoids rounding questions. Zero and negative
    // balances hide both the caption and the value; a balance of 1 cent shows them.
    const bool shown = cents > 0;
    m_header->lblVoucherBalance->setVisible(shown);
    m_header->lblVoucherBalanceValue->setVisible(shown);
    m_header->lblVoucherBalanceValue->setText(shown ? StringFuncs::FormatCents(cents) : QString());
    m_header->ArrangeHeader();
}

void TfmProfileDSP::LoadIndicators()
{
    // Each button is shown or hidden once: hiding all first and showing them again relaid the header's
    // buttons on every profile.
    Indicators shown;
    try {
        shown = ProfileIndicators();
    } catch (...) {
        // A lookup that fails shows none of the last profile's indicators.
        for (QPushButton *button : {m_header->btnHasActivities, m_header->btnHasResCards, m_header->btnHasTravelHistory})
            button->hide();
        // Passed on after the buttons are hidden, so the caller still learns that the lookup
        // failed.
        throw;
    }
    m_header->btnHasActivities->setVisible(shown.activities);
    m_header->btnHasResCards->setVisible(shown.resCards);
    m_header->btnHasTravelHistory->setVisible(shown.travelHistory);
}

// Answers from settings and tabs before it asks the lookups. A new record, a closed dataset, a
// missing login or a switched-off setting returns early and costs no lookup.
TfmProfileDSP::Indicators TfmProfileDSP::ProfileIndicators()
{
    Indicators shown;
    const TLoginSecurity *login = Context().login;
    if (!login || IsNewRecord() || !dmProfile() || !dmProfile()->GetMainQueryDataset().isActive())
        return shown;
    TKSSettings settings;
    settings.LocalMachineSettings = Context().environment;
    settings.CurrentUserSettings = login;
    settings.AgencySettings = Context().globalSettings;
    if (!Context().environment || !Context().globalSettings || !settings.IsAutoQueryProfIndicators())
        return shown;
    const qint64 profileNo = RecordNo();
    TDMAppServerClient *connection = &dmProfile()->DMAppServerClient();
    // A tab that is not among the profile's tabs is not looked up, as its indicator would lead to
    // a page the user cannot open.
    if (ProfileTabs().contains(ProfileTabType::ptActions))
        shown.activities = m_headerLookups->HasActivities(connection, profileNo, login->LoginName());
    if (ProfileTabs().contains(ProfileTabType::ptResCards))
        shown.resCards = m_headerLookups->HasResCards(connection, profileNo);
    static const QString historyTypes = QStringLiteral("ICVA");
    const QString type = ProfileType();
    // The size test is needed because contains() looks for a substring: an empty type would be
    // found in the text, and so would "IC". With it, a type counts when it is exactly one of the
    // four letters.
    if (ProfileTabs().contains(ProfileTabType::ptTravelHistory) && type.size() == 1 && historyTypes.contains(type))
        shown.travelHistory = m_headerLookups->HasTravelHistory(connection, profileNo, type);
    return shown;
}

// The tab is changed first because Qt reports a widget on a page that is not showing as not
// visible, and the test below would then refuse it. A hidden or disabled edit keeps the tab change
// but gets no focus.
void TfmProfileDSP::focusGeneralEdit(QWidget *edit)
{
    if (!GoToTab(ProfileTabType::ptGeneral) || !edit)
        return;
    if (edit->isVisible() && edit->isEnabled() && edit->focusPolicy() != Qt::NoFocus)
        edit->setFocus(Qt::MouseFocusReason);
}

// Dispatches on the label's object name, so renaming a label in the header panel silently cuts off
// its click. The more specific names are tested before the prefixes that would also match them:
// "lbAddr1" comes before "lbAddr".
void TfmProfileDSP::HeaderLabelClicked(const QString &name)
{
    // Uses ensureFrame() where the preview loaders use TabFrame(), because a click needs the edits
    // even if the tab has not been opened yet.
    const auto general = [this] { return qobject_cast<TfrProfGenInfoDSP *>(ensureFrame(ProfileTabType::ptGeneral)); };
    const auto is = [&name](std::initializer_list<const char *> names) {
        for (const char *candidate : names)
            if (name == QLatin1String(candidate))
                return true;
        return false;
    };
    if (name.startsWith(QLatin1String("lblCommDesc")) || name.startsWith(QLatin1String("lblCommValue"))) {
        // The last character is the row number: "lblCommValue3" opens row 3. A name that ends in
        // something other than a digit gives 0, which OpenCommunicationRow() rejects.
        OpenCommunicationRow(name.right(1).toInt());
    } else if (name == u"lbAddr1") {
        if (TfrProfGenInfoDSP *frame = general())
            focusGeneralEdit(frame->edProfileName->isVisible() ? static_cast<QWidget *>(frame->edProfileName)
                                                                : frame->edLastName);
    } else if (name.startsWith(QLatin1String("lbAddr"))) {
        if (TfrProfGenInfoDSP *frame = general(); frame && dmProfile() && GoToTab(ProfileTabType::ptGeneral)) {
            // The address is brought up before the focus goes to its first line, so the user
            // starts typing in the address the header shows by default.
            frame->ShowAddressNo(dmProfile()->SelectInitialAddressNo(), true);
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
        // The found traveler is opened when its number is above 0, so the starting -1 cannot get
        // through.
        if (dmProfile() && dmProfile()->GetMainQueryDataset().isActive()
            && dmProfile()->GetPrimaryTraveler(passengerNo, travelerName) && passengerNo > 0)
            GotoAndOpenPassenger(passengerNo);
    } else if (is({"lblMarketingCodes", "lblMarketingCodesValue"})) {
        GoToTab(ProfileTabType::ptMarketing);
    } else if (is({"lblGroups", "lblGroupsValue"})) {
        GoToTab(ProfileTabType::ptGroups);
    } else if (is({"lblVoucherBalance", "lblVoucherBalanceValue"})) {
        GoToTab(ProfileTabType::ptPaymentHistory);
    }
}

// Counts rows in the dataset the tab edits, whereas the header was filled from its clone. The
// clicked row is the right one as long as both hold the same rows in the same order.
void TfmProfileDSP::OpenCommunicationRow(int n)
{
    if (n < 1 || n > 5 || !dmProfile() || !IsTabVisible(ProfileTabType::ptCommunications))
        return;
    DataSet &comms = dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        return;
    // Leaves the cursor on the n-th row when it returns true. With n = 3 and two rows it runs to
    // the end and returns false, and the walk around it then restores the old row.
    const auto reach = [&comms, n] {
        int row = 0;
        for (comms.first(); !comms.eof() && row < 5; comms.next())
            if (++row == n)
                return true;
        return false;
    };
    {
        // The braces end the walk before the tab is used, so the controls are enabled again and
        // the frame can follow the dataset to the kept row.
        RowWalk walk(comms);
        if (!reach())
            return;
        walk.keep();
    }
    if (!TabFrame(ProfileTabType::ptCommunications)) {
        if (!GoToTab(ProfileTabType::ptCommunications))
            return;
        // Making the tab may have moved the dataset.
        RowWalk walk(comms);
        if (!reach())
            return;
        walk.keep();
    }
    GoToTab(ProfileTabType::ptCommunications);
    if (auto *frame = qobject_cast<TfrProfCommunications *>(TabFrame(ProfileTabType::ptCommunications))) {
        frame->SetFocusToCurrentRecord();
        frame->ModifyRecord();
    }
}

// Looks for the primary row of the given kind among the profile's own rows first, then among those
// of the primary traveler. If neither has one, the tab stays open and no row is edited.
void TfmProfileDSP::OpenPrimaryCommunication(int commType)
{
    if (!dmProfile() || !IsTabVisible(ProfileTabType::ptCommunications))
        return;
    qint64 primaryTraveler = -1;
    DataSet &travelers = dmProfile()->dsPassenger();
    if (travelers.isActive()) {
        const RowWalk walk(travelers);
        for (travelers.first(); !travelers.eof(); travelers.next())
            if (text(travelers, u"ISPRIMARY") == u"Y") {
                primaryTraveler = number(travelers, u"PASSENGERNO");
                break;
            }
    }
    // Opened before the search, because creating the tab can move the dataset and would undo a row
    // found earlier.
    GoToTab(ProfileTabType::ptCommunications);
    DataSet &comms = dmProfile()->dsProfileCommun();
    if (!comms.isActive())
        return;
    namespace CommCols = ProfilesTables::CommunicationCols;
    const auto find = [&comms, commType](QStringView ownerField, qint64 owner) {
        for (comms.first(); !comms.eof(); comms.next())
            if (text(comms, CommCols::IsPrimary) == u"Y" && number(comms, CommCols::CommType_LinkNo) == commType
                && number(comms, ownerField) == owner)
                return true;
        return false;
    };
    {
        RowWalk walk(comms);
        // The test for a negative number keeps a missing primary traveler from matching rows whose
        // traveler column is NULL, since number() reads those as -1 too.
        if (!find(CommCols::Profile_LinkNo, RecordNo())
            && (primaryTraveler < 0 || !find(CommCols::Passenger_LinkNo, primaryTraveler)))
            return;
        walk.keep();
    }
    if (auto *frame = qobject_cast<TfrProfCommunications *>(TabFrame(ProfileTabType::ptCommunications))) {
        frame->SetFocusToCurrentRecord();
        frame->ModifyRecord();
    }
}

// The quick view has to be told about a new size. It is used without a null check, so
// buildHeaderAndToolBar() must have run before the first resize event arrives.
void TfmProfileDSP::resizeEvent(QResizeEvent *event)
{
    TfmBaseProfile::resizeEvent(event);
    m_quickView->FollowHost();
}

void TfmProfileDSP::SetQuickViewActive(bool active)
{
    m_quickView->SetActive(active);
}

bool TfmProfileDSP::QuickViewActive() const
{
    return m_quickView->IsActive();
}

void TfmProfileDSP::ShowQuickView()
{
    // The tools are arranged after the visibility changes, so that the layout takes account of the
    // button just shown or hidden. HideQuickView() keeps the same order.
    m_toolBar->button(ProfileToolBar::Button::QuickViewTool)->setVisible(IsQuickViewAllowed());
    m_toolBar->ArrangeToolButtons(m_toolBar->BigButtons());
}

void TfmProfileDSP::HideQuickView()
{
    // Switched off before it is hidden, so QuickViewActive() does not go on reporting a panel that
    // is out of sight.
    m_quickView->SetActive(false);
    m_quickView->hide();
    m_toolBar->button(ProfileToolBar::Button::QuickViewTool)->hide();
    m_toolBar->ArrangeToolButtons(m_toolBar->BigButtons());
}
