/*
 * Builds a tabbed filter dialog whose frames are made on demand and whose agent criterion is bound
 * by the user's login. The constructor adds the tabs, then has the base finish the form;
 * FormCreate() makes the res card frame early, while the general information frame waits until it
 * is asked for, as by ShowActiveTab(). ProcessMyLogin() fixes or refuses the agent according to
 * m_login, the same login the query buffer is made with. Standard exceptions that leave the OK
 * handling end as a message in OkClicked().
 */
#include "features/rescards/ui/tfmresqueryl3.h"

#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/rescards/ui/tfmrescardqueryl2.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/rescards/ui/tfrl3proffilterrescard.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "util/lookupstring.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// Null when there is no cache or it does not hold the login; ProcessMyLogin() then stops after the
// base step.
const TLoginSecurity *resL3FormLogin()
{
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLogin() : nullptr;
}

} // namespace

// The login is borrowed, not copied, so it must outlive the dialog; the sources struct is copied
// into the form.
TfmResQueryL3::TfmResQueryL3(QWidget *parent, const TLoginSecurity *login, const ResCardFilterSources *resCardSources)
    : TfmBaseQueryL3(parent), m_login(login ? login : resL3FormLogin())
{
    if (resCardSources)
        m_resCardSources = *resCardSources;
    setObjectName(QStringLiteral("fmResQueryL3"));
    setWindowTitle(tr("Res Card Query Level 3"));
    // The base's own connection has to go: with both in place one click would run btnOkClick()
    // twice, once outside the try block of OkClicked().
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmResQueryL3::OkClicked);
    tabResCards = new QWidget;
    tabResCards->setObjectName(QStringLiteral("tabResCards"));
    tabGenInfo = new QWidget;
    tabGenInfo->setObjectName(QStringLiteral("tabGenInfo"));
    pcTabs->addTab(tabResCards, tr("Res Cards"));
    pcTabs->addTab(tabGenInfo, LookupString(QStringLiteral("GENERALTABTEXT"), QStringLiteral("General Info")));
    pcTabs->setCurrentWidget(tabResCards);
    // The manager loads a stored filter before the first run: the form must be complete by then.
    EnsureCreated();
}

TfmResQueryL3::~TfmResQueryL3() = default;

TfrL3ProfFilterResCard *TfmResQueryL3::frL3ProfFilterResCard1()
{
    // The QPointer turns null if the frame is destroyed, so the next call makes a new one.
    if (!m_resCardFrame) {
        auto *frame = new TfrL3ProfFilterResCard;
        if (m_resCardSources)
            frame->SetSources(*m_resCardSources);
        frame->SetAlwaysInclude(true);
        m_resCardFrame = static_cast<TfrL3ProfFilterResCard *>(AddFilterFrame(frame, tabResCards));
    }
    return m_resCardFrame;
}

TfrBaseFilter *TfmResQueryL3::frL3ProfFilterGenInfo1()
{
    if (!m_genInfoFrame)
        m_genInfoFrame = static_cast<TfrBaseFilter *>(AddFilterFrame(
            FilterTabRegistry::NewLevel3(FilterTabRegistry::ProfileGeneralInfo), tabGenInfo));
    return m_genInfoFrame;
}

void TfmResQueryL3::FormCreate()
{
    TfmBaseQueryL3::FormCreate();
    // The res card frame is there before the reset, so the login's limits reach it.
    frL3ProfFilterResCard1();
    ResetForm();
    setSizeGripEnabled(true);
}

void TfmResQueryL3::InitControls()
{
    TfmBaseQueryL3::InitControls();
    ManagerView::StyleManagerControl(pcTabs);
    pcTabs->setStyleSheet(pcTabs->styleSheet()
                          + QStringLiteral("QTabWidget::pane { background: #CCDDD1; }"
                                           "QTabBar::tab:selected { border-top: 2px solid #176332; }"));
}

std::unique_ptr<TManagerQueryBuffer> TfmResQueryL3::CreateQueryBuffer()
{
    return NewRescardManagerQueryBuffer(m_login);
}

void TfmResQueryL3::ShowActiveTab(QWidget *tabSheet)
{
    if (tabSheet == tabResCards)
        frL3ProfFilterResCard1();
    else if (tabSheet == tabGenInfo)
        frL3ProfFilterGenInfo1();
}

void TfmResQueryL3::ProcessMyLogin()
{
    TfmBaseQueryL3::ProcessMyLogin();
    // Read from the member, not through the accessor, so that applying the limits does not create
    // the frame.
    TfrL3ProfFilterResCard *rc = m_resCardFrame;
    if (!rc || !m_login || !m_login->ViewOwnResCardsOnly())
        return;
    // With a single permitted agent the criterion is fixed to it; the box is unlocked for the
    // write because an earlier pass leaves it read-only.
    if (!m_login->HasMultipleAgentsAllowed()) {
        rc->fbAgent->SetFieldOp(foEqual);
        rc->fbAgent->setEnabled(false);
        rc->cbAgent->setReadOnly(false);
        rc->cbAgent->SetProfileNo(m_login->SingleAgentAllowedValue());
        rc->cbAgent->setReadOnly(true);
        rc->cbAgent->setEnabled(false);
    }
    // An invalid box counts as 0, which means no agent: the access check applies only to a
    // positive number with an operator chosen.
    const qint64 agent = rc->cbAgent->IsInvalid() ? 0 : rc->cbAgent->Value();
    if (rc->fbAgent->GetFieldOp() != foNoOp && agent > 0 && !m_login->CanAccessAgent(agent)) {
        rc->cbAgent->setReadOnly(false);
        rc->cbAgent->SetText(QString());
        ResetForm();
        throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
    }
}

void TfmResQueryL3::OkClicked()
{
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
