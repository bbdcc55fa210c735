/*
 * Runs the dialog that fills one level-3 profile filter. The constructor registers the tabs with a
 * maker function each and then has the form created, while FrameOfTab calls a maker only when its
 * tab is needed. The frames and the checks meet in the query buffer, which ProfileBuffer returns
 * as its profile class. CanAcceptQuery and HasTopX read that buffer and not the controls, so they
 * also work for tabs whose frame was never made.
 */
#include "features/profiles/ui/tfmprofqueryl3.h"

#include "features/profiles/model/tprofmanagerqueryl3buffer.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/query/ui/managerstyle.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/profiles/ui/profilequeryform.h"
#include "features/profiles/ui/tfmprofqueryl2.h"
#include "features/profiles/ui/tfrl3proffiltercards.h"
#include "features/profiles/ui/tfrl3proffiltercommunications2.h"
#include "features/profiles/ui/tfrl3proffiltergeninfo.h"
#include "features/profiles/ui/tfrl3proffilterlumrseg.h"
#include "features/profiles/ui/tfrl3proffiltermarketing.h"
#include "features/profiles/ui/tfrl3proffiltermorefields.h"
#include "features/profiles/ui/tfrl3proffiltertraveler.h"
#include "features/profiles/ui/tfrl3proffiltertravhistory.h"
#include "features/profiles/ui/tfrl3proffilterzrd.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/velorctl.h"
#include "ui/vlcombochecklist.h"
#include "ui/messagepresenter.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Returns nullptr when there is no cache or it holds no login yet. The constructor passes that on
// as a form without restrictions, so a caller that needs the rights applied must have the login
// loaded first.
const TLoginSecurity *profL3FormLogin()
{
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLogin() : nullptr;
}

// Gives a function that makes the frame without a parent; FrameOfTab hands the new frame to
// AddFilterFrame together with its tab sheet.
template<typename Frame>
std::function<TfrBaseFilter *()> profL3Maker()
{
    return [] { return new Frame; };
}

/// The level-3 frame of a tab another feature registers, made when the tab is first shown.
std::function<TfrBaseFilter *()> registeredL3Maker(const QString &name)
{
    // The name is captured by value because the function is kept in m_tabs and runs long after
    // this call. The registry is asked only then, not while the dialog is being constructed.
    return [name] { return FilterTabRegistry::NewLevel3(name); };
}

} // namespace

TfmProfQueryL3::TfmProfQueryL3(QWidget *parent, const TLoginSecurity *login)
    : TfmBaseQueryL3(parent), m_login(login ? login : profL3FormLogin()), m_permissions(QueryPermissionsOf(m_login))
{
    setObjectName(QStringLiteral("fmProfQueryL3"));
    // The inherited connection is removed first. With both in place one click would run btnOkClick
    // twice, once of them outside the try block of OkClicked.
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmProfQueryL3::OkClicked);

    // The order of these calls is the order of the tabs on screen. They must precede
    // EnsureCreated, because FormCreate looks up tabLumrSeg and tabGenInfo.
    addTab(tabGenInfo, "tabGenInfo", tr("General Info"), profL3Maker<TfrL3ProfFilterGenInfo>());
    addTab(tabCommunication, "tabCommunication", tr("Communication"), profL3Maker<TfrL3ProfFilterCommunications2>());
    addTab(tabMarketing, "tabMarketing", tr("Marketing"), profL3Maker<TfrL3ProfFilterMarketing>());
    addTab(tabLumrSeg, "tabLumrSeg", tr("Segmentation"), profL3Maker<TfrL3ProfFilterLumrSeg>());
    addTab(tabActivity, "tabActivity", tr("Activities"), registeredL3Maker(FilterTabRegistry::Activity));
    addTab(tabTravelers, "tabTravelers", tr("Traveler/Contact"), profL3Maker<TfrL3ProfFilterTraveler>());
    addTab(tabCards, "tabCards", tr("Cards"), profL3Maker<TfrL3ProfFilterCards>());
    addTab(tabResCards, "tabResCards", tr("Res Cards"), registeredL3Maker(FilterTabRegistry::ResCard));
    addTab(tabMoreFields, "tabMoreFields", tr("More Fields"), profL3Maker<TfrL3ProfFilterMoreFields>());
    addTab(tabTravelHistory, "tabTravelHistory", tr("Travel History"), profL3Maker<TfrL3ProfFilterTravHistory>());
    addTab(tabZRDFields, "tabZRDFields", tr("VQZ Marketing Fields"), profL3Maker<TfrL3ProfFilterZRD>());

    // The manager sets the number of filters and loads a stored one before the first run: the form must
    // be complete by then, not made at its first show.
    EnsureCreated();
}

TfmProfQueryL3::~TfmProfQueryL3() = default;

// Sets the caller's member through the reference, so the public tab pointer and the entry in
// m_tabs name the same sheet. The frame starts empty.
void TfmProfQueryL3::addTab(QWidget *&sheet, const char *name, const QString &caption,
                            std::function<TfrBaseFilter *()> make)
{
    sheet = new QWidget;
    sheet->setObjectName(QLatin1String(name));
    pcTabs->addTab(sheet, caption);
    m_tabs.push_back({sheet, std::move(make), {}});
}

TfrBaseFilter *TfmProfQueryL3::ExistingFrame(QWidget *tabSheet) const
{
    for (const Tab &tab : m_tabs)
        if (tab.sheet == tabSheet)
            return tab.frame;
    return nullptr;
}

TfrBaseFilter *TfmProfQueryL3::FrameOfTab(QWidget *tabSheet)
{
    auto tab = std::find_if(m_tabs.begin(), m_tabs.end(), [tabSheet](const Tab &t) { return t.sheet == tabSheet; });
    if (tab == m_tabs.end() || !tab->make)
        return nullptr;
    if (!tab->frame) {
        // The frame is stored before applyTopX runs, since applyTopX finds it through
        // ExistingFrame. A travel history frame opened late thus gets its Top X group shown or
        // hidden at once.
        tab->frame = static_cast<TfrBaseFilter *>(AddFilterFrame(tab->make(), tabSheet));
        if (tabSheet == tabTravelHistory)
            applyTopX();
    }
    return tab->frame;
}

// The reference cast throws std::bad_cast for a buffer of another class, so CreateQueryBuffer has
// to keep returning a TProfManagerQueryL3Buffer.
TProfManagerQueryL3Buffer &TfmProfQueryL3::ProfileBuffer()
{
    return dynamic_cast<TProfManagerQueryL3Buffer &>(QueryBuffer());
}

void TfmProfQueryL3::FormCreate()
{
    TfmBaseQueryL3::FormCreate();
    // The tab is hidden, not removed, so its sheet stays in pcTabs and m_tabs and the other tabs
    // keep their indexes.
    pcTabs->setTabVisible(pcTabs->indexOf(tabLumrSeg), ProfileQueryForm::HasSegmentationRight(m_login));
    FrameOfTab(tabGenInfo);
    setSizeGripEnabled(true);
}

void TfmProfQueryL3::InitControls()
{
    TfmBaseQueryL3::InitControls();
    ManagerView::StyleManagerControl(pcTabs);
    // setStyleSheet replaces the whole sheet, so the tab rules are appended to the style that is
    // already set. Swapping this with the line above could lose one of the two.
    pcTabs->setStyleSheet(pcTabs->styleSheet() + ProfileQueryForm::TabsStyle());
}

std::unique_ptr<TManagerQueryBuffer> TfmProfQueryL3::CreateQueryBuffer()
{
    return ProfileQueryForm::MakeQueryBuffer(m_login, m_permissions);
}

void TfmProfQueryL3::ShowActiveTab(QWidget *tabSheet)
{
    FrameOfTab(tabSheet);
}

int TfmProfQueryL3::RunModal()
{
    applyTopX();
    return TfmBaseQueryL3::RunModal();
}

// Runs before each modal run and when the travel history frame is made, since the number of
// filters can differ from one run to the next. The buffer is reset first and the control after it,
// so the two agree.
void TfmProfQueryL3::applyTopX()
{
    const bool onlyFilter = QueryBufferCount() == 0;
    // A stored filter loaded for another place in the list drops its Top X even when its tab is never shown.
    if (!onlyFilter)
        ProfileBuffer().tabTravelHistory().neTopX.Reset();
    // The frame may not exist yet; FrameOfTab calls this method again once it does.
    if (auto *history = qobject_cast<TfrL3ProfFilterTravHistory *>(ExistingFrame(tabTravelHistory))) {
        history->gbTopX->setVisible(onlyFilter);
        if (!onlyFilter) {
            TfrBase::LoadingScope loading(*history);
            history->neTopX->clear();
        }
    }
}

bool TfmProfQueryL3::HasTopX()
{
    // Reads the buffer, so the answer holds without a travel history frame. An amount of 0 means
    // no Top X.
    return ProfileBuffer().tabTravelHistory().neTopX.Amount() > 0;
}

void TfmProfQueryL3::OkClicked()
{
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmProfQueryL3::showProfileTypeMessage(const QString &message)
{
    // Brings the user to the tab where the profile type is chosen before the message appears. The
    // focus is set only while the dialog is visible; the message is shown either way.
    pcTabs->setCurrentWidget(tabGenInfo);
    ShowActiveTab(tabGenInfo);
    if (isVisible())
        if (auto *gi = qobject_cast<TfrL3ProfFilterGenInfo *>(ExistingFrame(tabGenInfo)))
            gi->ccProfileType->setFocus(Qt::OtherFocusReason);
    MessagePresenter::instance().showInformation(this, message);
}

bool TfmProfQueryL3::CanAcceptQuery()
{
    TProfManagerQueryL3Buffer &q = ProfileBuffer();
    using G = TProfGenInfoTabBuffer2;
    const auto &types = q.tabGenInfo().profileTypes;
    const bool l = types[G::Leisure], c = types[G::Corporate], v = types[G::Vendor];
    const bool s = types[G::ServiceProvider], a = types[G::Agent], o = types[G::Other];
    // True for Leisure, Corporate or both, with nothing else ticked. Leisure with Vendor gives
    // false, and so does a filter with no type at all.
    const bool clients = (l || c) && !v && !s && !a && !o;

    // Travel history accepts one of three groups: clients, Vendor alone or Agent alone. Service
    // Provider alone or Vendor with Agent matches none of them and is refused.
    if (q.tabTravelHistory().cbMainFilterType.value > 0) {
        const bool vendors = v && !l && !c && !s && !a && !o;
        const bool agents = a && !l && !c && !v && !s && !o;
        if (!clients && !vendors && !agents) {
            showProfileTypeMessage(
                tr("You have selected Travel History filters but entered an invalid Profile Type.\r\n\r\n"
                   "Please enter either:\r\n    Clients (Leisure and/or Corporate)\r\n    Vendor\r\n    Agent\r\n\r\n"
                   "You CANNOT mix profile types."));
            return false;
        }
    }
    const TLumrSegTabBuffer2 &seg = q.tabLumrSeg();
    // Stricter than the test above: Vendor alone passes for travel history but fails here, as
    // segmentation takes clients only. One of the two operators being set is enough to require it.
    if ((seg.lumrSegOp != foNoOp || seg.markAsSegOp != foNoOp) && !clients) {
        showProfileTypeMessage(
            tr("You have selected Segmentation filters but entered an invalid Profile Type.\r\n\r\n"
               "Please enter either Leisure and/or Corporate\r\n\r\nAll other profile types are invalid."));
        return false;
    }
    return true;
}
