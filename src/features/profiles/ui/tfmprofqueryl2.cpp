/*
 * Runs the second-level profile query window, whose filter tabs are backed by frames that are
 * built the first time they are needed. The constructor records for each tab a sheet, a number for
 * its group of control ids and a maker; FrameOfTab later turns the maker into a frame, while
 * ExistingFrame only looks. Saved queries reach the frames through the group number, and
 * first-level quick filters through their captions; both paths reset the form first and end by
 * saving the frames to the buffer. The general-information frame is central: login rules, the
 * checks before accepting and the travel-history frame all read its controls. A registered factory
 * lets other code obtain this window and the first-level finder through an interface.
 */
#include "features/profiles/ui/tfmprofqueryl2.h"

#include "features/profiles/client/profilefilterforms.h"
#include "features/profiles/ui/tfrprofquerylevel1.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/ui/profilequeryform.h"
#include "features/query/client/managerview.h"
#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/model/querycolumns.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/query/ui/managerstyle.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/profiles/ui/tfrproffiltergeninfo.h"
#include "ui/tibbranchcombobox.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/lookupstring.h"
#include "util/phonenumberfuncs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The other tabs' frames take part as soon as they are part of the build.
#if __has_include("features/profiles/ui/tfrproffiltermarketing.h")
#include "features/profiles/ui/tfrproffiltermarketing.h"
// Set when the frame's header is found at compile time. Without it the tab is still added, but
// with an empty maker, so code naming the frame class has to stay inside the matching #ifdef.
#define KV_PROF_L2_MARKETING 1
#endif
#if __has_include("features/profiles/ui/tfrproffilterlumrseg.h")
#include "features/profiles/ui/tfrproffilterlumrseg.h"
#define KV_PROF_L2_LUMRSEG 1
#endif
#if __has_include("features/activities/ui/tfrproffilteractivity.h")
// This header is tested for but not included: the activity frame is obtained from
// FilterTabRegistry, so its class is not needed here. The res card tab works the same way.
#define KV_PROF_L2_ACTIVITY 1
#endif
#if __has_include("features/profiles/ui/tfrproffiltertraveler.h")
#include "features/profiles/ui/tfrproffiltertraveler.h"
#define KV_PROF_L2_TRAVELER 1
#endif
#if __has_include("features/profiles/ui/tfrproffiltercards.h")
#include "features/profiles/ui/tfrproffiltercards.h"
#define KV_PROF_L2_CARDS 1
#endif
#if __has_include("features/rescards/ui/tfrproffilterrescard.h")
#define KV_PROF_L2_RESCARD 1
#endif
#if __has_include("features/profiles/ui/tfrproffiltermorefields.h")
#include "features/profiles/ui/tfrproffiltermorefields.h"
#define KV_PROF_L2_MOREFIELDS 1
#endif
#if __has_include("features/profiles/ui/tfrproffiltertravhistory.h")
#include "features/profiles/ui/tfrproffiltertravhistory.h"
#define KV_PROF_L2_TRAVHISTORY 1
#endif

namespace {

// Captions are compared as well as shown in this window, so both sides of a comparison must come
// from the same key. A literal English caption could miss the text the lookup returns.
QString profText(const char *key, const char *english)
{
    return LookupString(QString::fromLatin1(key), QString::fromLatin1(english));
}

// Gives null when there is no cache. The window can therefore run without a login, which is why
// later uses of m_login test it first.
const TLoginSecurity *profFormLogin()
{
    TKSCache *cache = Cache();
    return cache ? &cache->MyLogin() : nullptr;
}

} // namespace

// A login passed in wins over the one held by the cache. Only sheets and makers are set up here;
// no filter frame is built yet.
TfmProfQueryL2::TfmProfQueryL2(QWidget *parent, const TLoginSecurity *login)
    : TfmBaseQueryL2(parent), m_login(login ? login : profFormLogin()), m_permissions(QueryPermissionsOf(m_login))
{
    setObjectName(QStringLiteral("fmProfQueryL2"));
    setWindowTitle(tr("Profile Query Level 2"));
    // OkClicked calls btnOkClick itself inside a try block. With the base connection left in
    // place, one click would run the accept twice, once without that protection.
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmProfQueryL2::OkClicked);

    // The number is the thousand of the tab's control ids, not its position: 3 stands for ids 3000
    // to 3999. Changing one would send the rows of stored queries to a different frame.
    addTab(tabGenInfo, "tabGenInfo", tr("General Info"), 3, "TfrProfFilterGenInfo",
           [] { return new TfrProfFilterGenInfo; });
#ifdef KV_PROF_L2_MARKETING
    addTab(tabMarketing, "tabMarketing", tr("Marketing"), 4, "TfrProfFilterMarketing",
           [] { return new TfrProfFilterMarketing; });
#else
    // The empty maker keeps the tab and its group number known, while FrameOfTab answers null for
    // it.
    addTab(tabMarketing, "tabMarketing", tr("Marketing"), 4, "TfrProfFilterMarketing", {});
#endif
#ifdef KV_PROF_L2_LUMRSEG
    addTab(tabLumrSeg, "tabLumrSeg", tr("Segmentation"), 9, "TfrProfFilterLumrSeg",
           [] { return new TfrProfFilterLumrSeg; });
#else
    addTab(tabLumrSeg, "tabLumrSeg", tr("Segmentation"), 9, "TfrProfFilterLumrSeg", {});
#endif
#ifdef KV_PROF_L2_ACTIVITY
    addTab(tabActivity, "tabActivity", tr("Activities"), 1, "TfrProfFilterActivity",
           [] { return FilterTabRegistry::NewLevel2(FilterTabRegistry::Activity); });
#else
    addTab(tabActivity, "tabActivity", tr("Activities"), 1, "TfrProfFilterActivity", {});
#endif
#ifdef KV_PROF_L2_TRAVELER
    addTab(tabTravelers, "tabTravelers", tr("Traveler/Contact"), 7, "TfrProfFilterTraveler",
           [] { return new TfrProfFilterTraveler; });
#else
    addTab(tabTravelers, "tabTravelers", tr("Traveler/Contact"), 7, "TfrProfFilterTraveler", {});
#endif
#ifdef KV_PROF_L2_CARDS
    addTab(tabCards, "tabCards", tr("Cards"), 2, "TfrProfFilterCards", [] { return new TfrProfFilterCards; });
#else
    addTab(tabCards, "tabCards", tr("Cards"), 2, "TfrProfFilterCards", {});
#endif
#ifdef KV_PROF_L2_RESCARD
    addTab(tabResCards, "tabResCards", tr("Res Cards"), 6, "TfrProfFilterResCard",
           [] { return FilterTabRegistry::NewLevel2(FilterTabRegistry::ResCard); });
#else
    addTab(tabResCards, "tabResCards", tr("Res Cards"), 6, "TfrProfFilterResCard", {});
#endif
#ifdef KV_PROF_L2_MOREFIELDS
    addTab(tabMoreFields, "tabMoreFields", tr("More Fields"), 5, "TfrProfFilterMoreFields",
           [] { return new TfrProfFilterMoreFields; });
#else
    addTab(tabMoreFields, "tabMoreFields", tr("More Fields"), 5, "TfrProfFilterMoreFields", {});
#endif
#ifdef KV_PROF_L2_TRAVHISTORY
    addTab(tabTravelHistory, "tabTravelHistory", tr("Travel History"), 8, "TfrProfFilterTravHistory",
           [] { return new TfrProfFilterTravHistory; });
#else
    addTab(tabTravelHistory, "tabTravelHistory", tr("Travel History"), 8, "TfrProfFilterTravHistory", {});
#endif
}

TfmProfQueryL2::~TfmProfQueryL2() = default;

// The sheet parameter is a reference to the window's own pointer, so this call is what fills
// tabGenInfo and its siblings. The last, empty member is the frame, which FrameOfTab sets later.
void TfmProfQueryL2::addTab(QWidget *&sheet, const char *name, const QString &caption, int thousand,
                            const char *frameClass, std::function<TfrBaseFilter *()> make)
{
    sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    pcTabs->addTab(sheet, caption);
    m_tabs.push_back({sheet, thousand, QLatin1String(frameClass), std::move(make), {}});
}

// The result points into m_tabs, so it must not be kept across a call to addTab, which may move
// the entries.
TfmProfQueryL2::Tab *TfmProfQueryL2::tabOf(QWidget *sheet)
{
    for (Tab &tab : m_tabs)
        if (tab.sheet == sheet)
            return &tab;
    return nullptr;
}

// Never builds a frame. Null means the tab has not been needed so far or has no maker, which
// callers such as CanAcceptQuery and HasTopX take as no criteria entered there.
TfrBaseFilter *TfmProfQueryL2::ExistingFrame(QWidget *tabSheet) const
{
    for (const Tab &tab : m_tabs)
        if (tab.sheet == tabSheet)
            return tab.frame;
    return nullptr;
}

// Builds the frame on first use and hands back the same one afterwards. Callers must expect null,
// for an unknown sheet or for a tab whose maker is empty.
TfrBaseFilter *TfmProfQueryL2::FrameOfTab(QWidget *tabSheet)
{
    Tab *tab = tabOf(tabSheet);
    if (!tab || !tab->make)
        return nullptr;
    if (!tab->frame) {
        // The travel-history frame reads the general-information frame's profile types.
        if (tabSheet == tabTravelHistory)
            frProfFilterGenInfo1();
        // The entry is filled only once AddFilterFrame has returned, so until then ExistingFrame
        // still answers null for this tab.
        tab->frame = static_cast<TfrBaseFilter *>(AddFilterFrame(tab->make(), tabSheet));
    }
    return tab->frame;
}

// Looking up a group also builds its frame, so reading a stored query creates just the frames its
// rows refer to. Null comes back for a number no tab carries.
TfrBaseFilter *TfmProfQueryL2::FrameOfGroup(int thousand)
{
    for (Tab &tab : m_tabs)
        if (tab.thousand == thousand)
            return FrameOfTab(tab.sheet);
    return nullptr;
}

// The general-information tab gets its maker in every build, so callers use the result without a
// null test. The call creates the frame if it does not exist yet.
TfrProfFilterGenInfo *TfmProfQueryL2::frProfFilterGenInfo1()
{
    return static_cast<TfrProfFilterGenInfo *>(FrameOfTab(tabGenInfo));
}

void TfmProfQueryL2::AfterFilterFrameCreated(TfrBase *frame)
{
    TfmBaseQueryL2::AfterFilterFrameCreated(frame);
#ifdef KV_PROF_L2_TRAVHISTORY
    // Hands over the general-information frame's own profile type control, so the history frame
    // works with the live selection and not with a second list that could drift from it.
    if (auto *history = qobject_cast<TfrProfFilterTravHistory *>(frame))
        history->SetccProfileType(frProfFilterGenInfo1()->ccProfileType);
#endif
}

void TfmProfQueryL2::FormCreate()
{
    TfmBaseQueryL2::FormCreate();
    // The tab is hidden, not removed: its entry in m_tabs stays, so group 9 of a stored query
    // still finds its frame.
    pcTabs->setTabVisible(pcTabs->indexOf(tabLumrSeg), ProfileQueryForm::HasSegmentationRight(m_login));
}

void TfmProfQueryL2::InitControls()
{
    TfmBaseQueryL2::InitControls();
    ManagerView::StyleManagerControl(pcTabs);
    pcTabs->setStyleSheet(ProfileQueryForm::TabsStyle());
}

std::unique_ptr<TManagerQueryBuffer> TfmProfQueryL2::CreateQueryBuffer()
{
    return ProfileQueryForm::MakeQueryBuffer(m_login, m_permissions);
}

// The first visit to a tab is what builds its frame. The client sales of the travel-history frame
// are refreshed on every visit, because the profile types may have been changed on the general tab
// in between.
void TfmProfQueryL2::ShowActiveTab(QWidget *tabSheet)
{
    FrameOfTab(tabSheet);
#ifdef KV_PROF_L2_TRAVHISTORY
    if (tabSheet == tabTravelHistory)
        if (auto *history = qobject_cast<TfrProfFilterTravHistory *>(ExistingFrame(tabSheet)))
            history->RefreshClientSales();
#endif
}

void TfmProfQueryL2::ProcessMyLogin()
{
    TfmBaseQueryL2::ProcessMyLogin();
    // Fetched before the login test, so the general-information frame exists after this call even
    // when there is no login.
    TfrProfFilterGenInfo *gi = frProfFilterGenInfo1();
    if (!m_login)
        return;
    // The single allowed agent is preset only while InitializedL2 is still false, so a later call
    // does not overwrite what the box then holds.
    if (m_login->ViewOwnProfilesOnly() && !m_login->HasMultipleAgentsAllowed() && !InitializedL2())
        gi->cbPrimaryAgent->SetProfileNo(m_login->SingleAgentAllowedValue());
    // Relies on the type list being filled by now. The exception goes to the caller, so a login
    // barred from type Other does not get past this point with that type ticked.
    if (m_login->DisableViewProfilesTypeOther() && gi->ProfileTypeChecked(profText("TEXT_OTHER", "Other")))
        throw Exception(tr("No permissions to view profiles of type Other"));
}

// Qt does not support exceptions leaving a slot, so a failure during the accept is caught here and
// shown as a message.
void TfmProfQueryL2::OkClicked()
{
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmProfQueryL2::showProfileTypeMessage(const QString &message)
{
    // The tab is brought forward before the focus is set, as a control on a sheet in the
    // background could not take it. A window that is not visible skips the focus but still gives
    // the message.
    pcTabs->setCurrentWidget(tabGenInfo);
    if (isVisible())
        frProfFilterGenInfo1()->ccProfileType->setFocus(Qt::OtherFocusReason);
    MessagePresenter::instance().showInformation(this, message);
}

bool TfmProfQueryL2::CanAcceptQuery()
{
    TfrProfFilterGenInfo *gi = frProfFilterGenInfo1();
    const bool l = gi->ProfileTypeChecked(profText("TEXT_INDIVIDUAL", "Leisure"));
    const bool c = gi->ProfileTypeChecked(profText("TEXT_COMMERCIAL", "Corporate"));
    const bool v = gi->ProfileTypeChecked(profText("TEXT_VENDOR", "Vendor"));
    const bool s = gi->ProfileTypeChecked(profText("TEXT_SERVICEPROVIDER", "Service Provider"));
    const bool a = gi->ProfileTypeChecked(profText("TEXT_AGENT", "Agent"));
    const bool o = gi->ProfileTypeChecked(profText("TEXT_OTHER", "Other"));
    // True for Leisure, Corporate or both, with nothing else ticked. Leisure plus Vendor gives
    // false, and so does an empty selection, since l || c then fails.
    const bool clientsOnly = (l || c) && !v && !s && !a && !o;
#ifdef KV_PROF_L2_TRAVHISTORY
    // ExistingFrame is used on purpose: a tab that was never built cannot hold criteria, and
    // building it just to check would be wasted work.
    if (auto *history = qobject_cast<TfrProfFilterTravHistory *>(ExistingFrame(tabTravelHistory))) {
        const bool criteria = history->CheckIncBooking() || history->CheckIncInvoice() ||
                              !history->deClientSalesTotalFrom->text().isEmpty() ||
                              !history->deClientSalesTotalTo->text().isEmpty();
        const bool vendorOnly = v && !l && !c && !s && !a && !o;
        const bool agentOnly = a && !l && !c && !v && !s && !o;
        // The three permitted selections exclude one another. With a total entered, Vendor alone
        // passes, whereas Vendor and Agent together make all three flags false and the query is
        // refused. Without travel-history criteria any mix is accepted.
        if (criteria && !(clientsOnly || vendorOnly || agentOnly)) {
            showProfileTypeMessage(
                tr("You have selected Travel History filters but entered an invalid Profile Type.\r\n\r\n"
                   "Please enter either:\r\n    Clients (Leisure and/or Corporate)\r\n    Vendor\r\n    Agent\r\n\r\n"
                   "You CANNOT mix profile types."));
            return false;
        }
    }
#endif
#ifdef KV_PROF_L2_LUMRSEG
    if (auto *seg = qobject_cast<TfrProfFilterLumrSeg *>(ExistingFrame(tabLumrSeg))) {
        const bool criteria = !seg->cbMarkAsSegNum->currentText().isEmpty() ||
                              !seg->cbMarkAsSegName->currentText().isEmpty() ||
                              !seg->cbLumrSegNo->currentText().isEmpty() || !seg->cbLumrSegName->currentText().isEmpty();
        // Stricter than the travel-history check: Vendor alone or Agent alone is refused here too.
        if (criteria && !clientsOnly) {
            showProfileTypeMessage(
                tr("You have selected Segmentation filters but entered an invalid Profile Type.\r\n\r\n"
                   "Please enter either Leisure and/or Corporate\r\n\r\nAll other profile types are invalid."));
            return false;
        }
    }
#endif
    // Keeps a build without the travel-history and segmentation frames, where nothing else reads
    // the variable, from warning about it.
    Q_UNUSED(clientsOnly);
    return true;
}

// Walks the stored control rows and lets the frame of each row's group read from the shared
// cursor. A frame may consume several rows, so the loop goes on from wherever the frame left the
// dataset.
void TfmProfQueryL2::ReadControlsFromDataset(DataSet &controls)
{
    ResetForm();
    const QString idField = QueryTables::ControlCols::ControlId;
    controls.first();
    while (!controls.eof()) {
        const int id = controls.fieldByName(idField).asInteger();
        // Remembered to detect whether the frame moved on; without this the loop could stay on one
        // row for ever.
        const int before = controls.recNo();
        // Integer division picks the group: id 3012 gives 3, the general-information frame.
        if (TfrBaseFilter *frame = FrameOfGroup(id / 1000))
            frame->ReadControlsFromDataSet(controls);
        // A row no frame consumed (a bare group base, an unknown thousand) is passed over.
        if (!controls.eof() && controls.recNo() <= before) {
            // Going back to the remembered row before stepping guarantees progress of exactly one
            // row, even if a frame left the cursor further up. Say row 5 has id 12000: no tab
            // carries 12, the cursor is still at 5, and the loop goes on with row 6.
            controls.setRecNo(before);
            controls.next();
        }
    }
    if (m_login && m_login->ViewOwnProfilesOnly()) {
        TfrProfFilterGenInfo *gi = frProfFilterGenInfo1();
        // A box without a valid agent counts as agent 0, so CanAccessAgent also decides about
        // queries that name no agent.
        const qint64 agent = gi->cbPrimaryAgent->IsInvalid() ? 0 : gi->cbPrimaryAgent->Value();
        if (!m_login->CanAccessAgent(agent)) {
            gi->cbPrimaryAgent->SetText(QString());
            // Leaves before SaveFramesToBuffer, so the values of a refused query are not written
            // to the buffer by this method.
            throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
        }
    }
    SaveFramesToBuffer();
}

void TfmProfQueryL2::DecodeLevel1Query(const QString &fieldName1, const QString &fieldValue1,
                                       const QString &fieldName2, const QString &fieldValue2)
{
    ResetForm();
    TfrProfFilterGenInfo *gi = frProfFilterGenInfo1();
    // From here on the agent box is filled only if one of the two fields is the primary agent, so
    // no other agent narrows the quick filter.
    gi->cbPrimaryAgent->SetText(QString());
    if (fieldName1 != fieldName2) {
        DecodeLevel1Field(fieldName1, fieldValue1);
        DecodeLevel1Field(fieldName2, fieldValue2);
    } else {
        // The same field chosen twice is decoded once, because a second pass would overwrite the
        // first. City with "Rome" and an empty value keeps "Rome"; with the values the other way
        // round, the second one is used.
        DecodeLevel1Field(fieldName1, !fieldValue1.isEmpty() ? fieldValue1 : fieldValue2);
    }
    SaveFramesToBuffer();
}

// Finds the control by the caption the user saw, compared with the looked-up texts. A caption that
// matches no branch changes nothing and raises no error.
void TfmProfQueryL2::DecodeLevel1Field(const QString &caption, const QString &value)
{
    TfrProfFilterGenInfo *gi = frProfFilterGenInfo1();
    const auto is = [&caption](const char *key, const char *english) { return caption == profText(key, english); };
    const auto setCommType = [gi](const QString &typeCaption) {
        // A caption missing from the list gives index -1, which clears the choice. The dependent
        // controls are updated afterwards, so callers set the type first and fill in the values
        // next.
        gi->cbCommType->setCurrentIndex(gi->cbCommType->findText(typeCaption, Qt::MatchExactly));
        gi->UpdateCommControls();
    };

    if (is("TEXT_PROFILETYPE", "Profile Type")) {
        // The quick filter hands over the type's code ("V") or its caption ("Vendor").
        QString code = ManagerView::ProfileTypeCode(value);
        // Reached when the value is not a known caption. If it has a caption of its own it is
        // already a code: "V" yields no code but does yield a caption, so it is taken as it is.
        if (code.isEmpty() && !ManagerView::ProfileTypeCaption(value).isEmpty())
            code = value;
        const QStringList items = gi->ccProfileType->Items();
        // A value that is neither code nor caption means no restriction, so all types are ticked.
        // Other stays off for a login barred from it, since ProcessMyLogin throws when it finds
        // that type ticked.
        if (code.isEmpty()) {
            const QString other = profText("TEXT_OTHER", "Other");
            for (int i = 0; i < items.size(); ++i)
                gi->ccProfileType->SetChecked(
                    i, !(items.at(i) == other && m_login && m_login->DisableViewProfilesTypeOther()));
            return;
        }
        // Clears the earlier ticks so that the one chosen type stands alone. Both "I" and "L" lead
        // to Leisure.
        gi->ccProfileType->SetAllChecked(false);
        const QString upper = code.toUpper();
        QString chosen;
        if (upper == QLatin1String("A"))
            chosen = profText("TEXT_AGENT", "Agent");
        else if (upper == QLatin1String("C"))
            chosen = profText("TEXT_COMMERCIAL", "Corporate");
        else if (upper == QLatin1String("I") || upper == QLatin1String("L"))
            chosen = profText("TEXT_INDIVIDUAL", "Leisure");
        else if (upper == QLatin1String("O"))
            chosen = profText("TEXT_OTHER", "Other");
        else if (upper == QLatin1String("S"))
            chosen = profText("TEXT_SERVICEPROVIDER", "Service Provider");
        else if (upper == QLatin1String("V"))
            chosen = profText("TEXT_VENDOR", "Vendor");
        // The position is looked up by caption, so the order of the list does not matter. A
        // caption not in the list leaves every type unticked.
        const int at = items.indexOf(chosen);
        if (at >= 0)
            gi->ccProfileType->SetChecked(at, true);
    } else if (caption == profText("TEXT_PROFILENAME", "Profile Name") + u'/' + profText("TEXT_COMPANY", "Company") ||
               is("TEXT_COMPANY", "Company") || is("TEXT_PROFILENAME", "Profile Name")) {
        gi->edProfileName->setText(value);
    } else if (is("TEXT_LASTNAME", "Last Name")) {
        gi->edLastName->setText(value);
    } else if (is("TEXT_TRAVELERCONTACTNAME", "Traveler/Contact Name")) {
#ifdef KV_PROF_L2_TRAVELER
        // Uses FrameOfTab, not ExistingFrame, because the value needs a control to go into even if
        // the user never opened the traveler tab.
        if (auto *tc = qobject_cast<TfrProfFilterTraveler *>(FrameOfTab(tabTravelers)))
            tc->edTravelerName->setText(value);
#endif
    } else if (is("TEXT_PHONE", "Phone") || is("TEXT_FAX", "FAX")) {
        // Returning before the type is set keeps an empty phone filter from leaving a
        // communication type chosen without a number.
        if (value.isEmpty())
            return;
        setCommType(caption);
        QString cc, ac, number;
        PhoneNumberFuncs::SplitInternationalPhone(value, cc, ac, number);
        gi->edCC->setText(cc);
        gi->edAC->setText(ac);
        gi->edPS->setText(number);
        // The undivided number is kept alongside its country, area and local parts, so both forms
        // of entry hold the same value.
        gi->edComm1->setText(value);
    } else if (is("TEXT_EMAIL", "E-mail") || is("TEXT_WEBSITE", "Web Site")) {
        if (value.isEmpty())
            return;
        setCommType(caption);
        gi->edComm1->setText(value);
    } else if (is("TEXT_TRAVELERCONTACTPHONE", "Traveler/Contact Phone")) {
#ifdef KV_PROF_L2_TRAVELER
        if (auto *tc = qobject_cast<TfrProfFilterTraveler *>(FrameOfTab(tabTravelers))) {
            tc->cbTravelerType1->setCurrentIndex(
                tc->cbTravelerType1->findText(profText("TEXT_PHONE", "Phone"), Qt::MatchExactly));
            tc->edTravelerEntry1->setText(value);
        }
#endif
    } else if (is("TEXT_INTERFACEID", "Interface ID")) {
        gi->edInterfaceID->setText(value.toUpper());
    } else if (is("TEXT_CITY", "City")) {
        gi->edCity->setEditText(value);
    } else if (is("TEXT_STATE", "State")) {
        gi->edState->setEditText(value);
    } else if (is("TEXT_ZIPCODE", "Zip Code")) {
        gi->edZip->setEditText(value);
    } else if (is("PROFILENO_TEXT", "Profile No.")) {
        // Equal bounds turn the range into a single number: 1234 is searched as 1234 to 1234.
        gi->neProfNoFrom->setText(value);
        gi->neProfNoTo->setText(value);
    } else if (is("DISPLAY_PROFILEIDTEXT", "Membership ID") || caption == QLatin1String("Membership ID")) {
        // The fixed English caption is accepted next to the looked-up one, so the filter is still
        // recognised when the lookup returns a different wording.
        gi->edProfileID->setText(value);
    } else if (is("DISPLAY_TRAVELERIDTEXT", "Associate ID") || caption == QLatin1String("Associate ID")) {
#ifdef KV_PROF_L2_TRAVELER
        if (auto *tc = qobject_cast<TfrProfFilterTraveler *>(FrameOfTab(tabTravelers)))
            tc->edTravelerID->setText(value);
#endif
    } else if (is("BRANCH_TEXT", "Branch")) {
        // The first entry, if there is one, is the fallback: a branch name without an exact match
        // leaves it selected, not the previous choice.
        gi->cbBranch->setCurrentIndex(gi->cbBranch->count() > 0 ? 0 : -1);
        const int at = gi->cbBranch->findText(value, Qt::MatchExactly);
        if (at >= 0)
            gi->cbBranch->setCurrentIndex(at);
    } else if (is("PRIMARYAGENTTEXT", "Primary Agent")) {
        // Expects the profile number in brackets at the end of the text. A value without an
        // opening bracket clears the box and is not treated as an error.
        QString rest = value.trimmed();
        if (!rest.contains(u'[')) {
            gi->cbPrimaryAgent->SetText(QString());
            return;
        }
        // Cuts up to the last opening bracket, so brackets within the name do no harm: "Desk [A]
        // [4711]" becomes "A] [4711]", then "4711]", and finally 4711 once the closing bracket is
        // dropped.
        while (rest.contains(u'['))
            rest = rest.mid(rest.indexOf(u'[') + 1);
        if (rest.endsWith(u']'))
            rest.chop(1);
        rest = rest.trimmed();
        bool ok = false;
        const qint64 agent = rest.toLongLong(&ok);
        // Text such as "[abc]" or "[0]" ends here. The exception also skips SaveFramesToBuffer in
        // DecodeLevel1Query, so the half-decoded filter does not reach the buffer that way.
        if (rest.isEmpty() || !ok || agent <= 0) {
            // Not a profile number: nothing to look up, and the user is told so.
            gi->cbPrimaryAgent->SetText(value.trimmed());
            throw Exception(tr("No Matching Agent Profiles Found."));
        }
        gi->cbPrimaryAgent->SetProfileNo(agent);
    }
}

// Answers from the travel-history frame only if it has been built; an untouched tab means no limit
// was entered.
bool TfmProfQueryL2::HasTopX()
{
#ifdef KV_PROF_L2_TRAVHISTORY
    if (auto *history = qobject_cast<TfrProfFilterTravHistory *>(ExistingFrame(tabTravelHistory)))
        return !history->neTopX->text().isEmpty();
#endif
    return false;
}

void TfmProfQueryL2::FillCommentsFrameOrder(QStringList &order)
{
    // These strings have to equal the class names given to addTab. They follow the order of the
    // tabs on screen, not the group numbers, and are listed even when a frame is not in the build.
    order << QStringLiteral("TfrProfFilterGenInfo") << QStringLiteral("TfrProfFilterMarketing")
          << QStringLiteral("TfrProfFilterLumrSeg") << QStringLiteral("TfrProfFilterActivity")
          << QStringLiteral("TfrProfFilterTraveler") << QStringLiteral("TfrProfFilterCards")
          << QStringLiteral("TfrProfFilterResCard") << QStringLiteral("TfrProfFilterMoreFields")
          << QStringLiteral("TfrProfFilterTravHistory");
}

void TfmProfQueryL2::GetAllRecordsComment(QString &text)
{
    text = tr("All Profiles");
}

namespace {

// Lets code that knows only ProfileFilterForms create these widgets, without depending on their
// classes.
class DialogProfileFilterForms final : public ProfileFilterForms
{
public:
    TfmBaseQueryL2 *NewLevel2Form(QWidget *parent, const TLoginSecurity *login) override
    {
        return new TfmProfQueryL2(parent, login);
    }

    ProfileFinder *NewFinder(QWidget *parent, const ProfQueryL1Sources *sources,
                             const ProfileFinderHooks &hooks) override
    {
        auto *finder = new TfrDashQueryLevel1(parent);
        if (sources)
            finder->SetSources(*sources);
        // The order matters: sources are set before the frame is created and reset, and the hooks
        // are connected last, so that they are attached to a frame that is already set up. Without
        // sources the finder keeps its own.
        finder->DoOnCreateFrame();
        finder->ResetFrame();
        finder->Connect(hooks);
        return finder;
    }
};

// One object, built at the first call and kept until the program ends. Its fixed address is what
// UnregisterProfileFilterForms compares.
DialogProfileFilterForms &profileFilterForms()
{
    static DialogProfileFilterForms forms;
    return forms;
}

} // namespace

void RegisterProfileFilterForms()
{
    ProfileFilterForms::SetInstance(&profileFilterForms());
}

void UnregisterProfileFilterForms()
{
    // Clears the registration only while it is still this one, so a factory registered later by
    // other code is left in place.
    if (ProfileFilterForms::Instance() == &profileFilterForms())
        ProfileFilterForms::SetInstance(nullptr);
}
