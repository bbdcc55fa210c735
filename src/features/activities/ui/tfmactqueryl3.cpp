#include "features/activities/ui/tfmactqueryl3.h"

#include "features/activities/model/actmanagerquerybuffer.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/tfieldopbox.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/activities/ui/tfrl3proffilteractivity.h"
#include "features/profiles/client/profilecriteriaframe.h"
#include "features/query/ui/filtertabregistry.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/kspenviron.h"
#include "ui/manditoryfieldguifuncs.h"
#include "ui/messagepresenter.h"
#include "ui/opcombochecklist.h"
#include "util/lookupstring.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

const TLoginSecurity *actL3FormLogin()
{
    TKSCache *cache = Cache();
    return cache && cache->IsAvailable(TKSCache::Item::MyLogin) ? &cache->MyLogin() : nullptr;
}

/// Read-only with the workstation's colours, as the filter frames lock their controls.
void actL3ReadOnly(QWidget *control, bool readOnly)
{
    static const TKSEnvironment defaults;
    const TKSEnvironment *environment = KSPEnviron();
    ManditoryFieldGUIFuncs::SetControlReadOnly(control, readOnly, environment ? *environment : defaults);
}

} // namespace

TfmActQueryL3::TfmActQueryL3(QWidget *parent, const TLoginSecurity *login)
    : TfmBaseQueryL3(parent), m_login(login ? login : actL3FormLogin())
{
    setObjectName(QStringLiteral("fmActQueryL3"));
    setWindowTitle(tr("Activity Query Level 3"));
    disconnect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmActQueryL3::OkClicked);
    tabActivity = new QWidget;
    tabActivity->setObjectName(QStringLiteral("tabActivity"));
    tabGenInfo = new QWidget;
    tabGenInfo->setObjectName(QStringLiteral("tabGenInfo"));
    pcTabs->addTab(tabActivity, tr("Activities"));
    pcTabs->addTab(tabGenInfo, LookupString(QStringLiteral("GENERALTABTEXT"), tr("General Info")));
    // The manager loads a stored filter before the first show: the form must be complete by then.
    EnsureCreated();
}

TfmActQueryL3::~TfmActQueryL3() = default;

bool TfmActQueryL3::isSysdba() const
{
    return m_login && m_login->LoginName().compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
}

TfrL3ProfFilterActivity2 *TfmActQueryL3::FfrL3ProfFilterActivity1()
{
    if (!m_activityFrame)
        m_activityFrame = static_cast<TfrL3ProfFilterActivity2 *>(AddFilterFrame(new TfrL3ProfFilterActivity2, tabActivity));
    return m_activityFrame;
}

TfrBaseFilter *TfmActQueryL3::FfrL3ProfFilterGenInfo1()
{
    if (!m_genInfoFrame)
        m_genInfoFrame = static_cast<TfrBaseFilter *>(AddFilterFrame(
            FilterTabRegistry::NewLevel3(FilterTabRegistry::ProfileGeneralInfo), tabGenInfo));
    return m_genInfoFrame;
}

void TfmActQueryL3::FormCreate()
{
    TfmBaseQueryL3::FormCreate();
    pcTabs->setCurrentWidget(tabActivity);
    FfrL3ProfFilterActivity1()->SetAlwaysInclude(true);
    setSizeGripEnabled(true);
}

void TfmActQueryL3::InitControls()
{
    TfmBaseQueryL3::InitControls();
    ManagerView::StyleManagerControl(pcTabs);
    pcTabs->setStyleSheet(pcTabs->styleSheet() +
                          QStringLiteral("QTabWidget::pane { background: #F6F6CF; }"
                                         "QTabBar::tab:selected { border-top: 2px solid #DDBF00; }"));
}

void TfmActQueryL3::ShowActiveTab(QWidget *tabSheet)
{
    if (tabSheet == tabActivity)
        FfrL3ProfFilterActivity1();
    else if (tabSheet == tabGenInfo)
        FfrL3ProfFilterGenInfo1();
}

std::unique_ptr<TManagerQueryBuffer> TfmActQueryL3::CreateQueryBuffer()
{
    return std::make_unique<TActManagerQueryL3Buffer>(QueryManagerLoginOf(m_login));
}

void TfmActQueryL3::ProcessMyLogin()
{
    TfmBaseQueryL3::ProcessMyLogin();
    if (!m_login || isSysdba())
        return;
    const int own = m_login->ViewOwnActivitiesOnly();
    if (own == 1) {
        TfrL3ProfFilterActivity2 *activity = FfrL3ProfFilterActivity1();
        TfrBase::LoadingScope loading(*activity);
        activity->fbUserName->SetFieldOp(foEqual);
        activity->fbUserName->setEnabled(false);
        activity->cbUserName->setText(m_login->LoginName());
        actL3ReadOnly(activity->cbUserName, true);
        activity->cbUserName->setFocusPolicy(Qt::NoFocus);
        return;
    }
    if (own != 2)
        return;
    auto *gi = dynamic_cast<ProfileCriteriaFrame *>(FfrL3ProfFilterGenInfo1());
    if (!gi)
        return;
    if (!m_login->HasMultipleAgentsAllowed())
        gi->FixPrimaryAgent(m_login->SingleAgentAllowedValue());
    const qint64 agent = gi->PrimaryAgent();
    if (gi->SearchesPrimaryAgent() && agent > 0 && !m_login->CanAccessAgent(agent)) {
        gi->ClearPrimaryAgent();
        ResetForm();
        throw Exception(tr("Your user login does not have sufficient rights to run this query. Access denied."));
    }
}

void TfmActQueryL3::OkClicked()
{
    try {
        btnOkClick();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}
