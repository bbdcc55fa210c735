/*
 * Runs the dashboard frame: a profile finder and a to-do list side by side above a report area.
 * Both lists take the same path: RunDashQuery picks the run, a filter form turns the criteria into
 * stored settings, a result module created on first use runs the query, and showResult binds the
 * rows to a grid. ReBuildDashboard fills the toolbar and reads the remembered report, and
 * LoadTCRViewer then creates the viewer and runs that report again, so they belong in that order.
 * The members shared by these paths are m_sources, m_loadingDash, which mutes the finder during
 * set-up, and the m_dash fields of the last report.
 */
#include "features/dashboard/ui/tfrdashmanager.h"

#include "features/dashboard/ui/dashbranchchoice.h"

#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/profiles/client/profilefilterforms.h"
#include "features/profiles/client/profileopener.h"
#include "features/dashboard/client/tdmdashmanagerclients.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/query/model/tabvalues.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/filtervalueadapters.h"
#include "features/query/ui/flowlayout.h"
#include "features/profiles/client/profilequerysetup.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/querywait.h"
#include "features/query/ui/tablecolumngrid.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/dashboard/ui/tfrtcrviewer.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "ui/tibbranchcombobox.h"
#include "features/activities/client/activityfilterforms.h"
#include "features/activities/client/activitywindows.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "remote/serverexceptions.h"
#include "ui/messagepresenter.h"
#include "ui/tvlprofileedit.h"
#include "ui/velorctl.h"
#include "ui/veloredits.h"
#include "util/ksenvironment.h"
#include "util/lookuplist.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The hourglass for a long step, restored in every case.
class DashWaitCursor
{
public:
    DashWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a missed one
    // would leave the hourglass on for the whole application.
    ~DashWaitCursor() { QApplication::restoreOverrideCursor(); }
    DashWaitCursor(const DashWaitCursor &) = delete;
    DashWaitCursor &operator=(const DashWaitCursor &) = delete;
};

// The process-wide query flag for one run of a dashboard list.
class DashQueryRunning
{
public:
    DashQueryRunning() { TfrManager::SetQueryRunning(true); }
    // The flag is cleared outright, not put back to an earlier value. These scopes must therefore
    // not be nested, which is why both list runs return early while QueryRunning() is true.
    ~DashQueryRunning() { TfrManager::SetQueryRunning(false); }
    DashQueryRunning(const DashQueryRunning &) = delete;
    DashQueryRunning &operator=(const DashQueryRunning &) = delete;
};

// Sets a flag for its lifetime and puts the old value back.
class DashFlagScope
{
public:
    // Remembering the old value makes nesting work: if the flag is already true on entry, the
    // inner scope leaves it true and only the outermost scope turns it off.
    explicit DashFlagScope(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~DashFlagScope() { m_flag = m_old; }
    DashFlagScope(const DashFlagScope &) = delete;
    DashFlagScope &operator=(const DashFlagScope &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// The label comes back through the reference parameter, so the caller can name and style it. The
// stretch after the caption pushes whatever is added to the layout later to the right edge, as
// happens with the Refresh button of the to-do list.
QWidget *dashHeader(QWidget *parent, const char *name, QLabel *&label, const QString &caption)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QLatin1String(name));
    // A plain child widget does not paint its own palette background, so without this the colour
    // set below would not show.
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, QColor(0x2A, 0x39, 0x90));
    header->setPalette(palette);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 2, 2, 2);
    label = new QLabel(caption, header);
    layout->addWidget(label);
    layout->addStretch(1);
    return header;
}

TOPDBGrid *dashGrid(QWidget *parent, const char *name)
{
    auto *grid = new TOPDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    return grid;
}

} // namespace

// Collects pointers into the cache, not copies, so the cache must outlive the frame that receives
// them. The same goes for querySetup, which holds the cache by reference and builds its result
// only when called. The connection, the report folder and the grid layout callbacks are not set
// here.
DashManagerSources DashManagerSources::fromCache(TKSCache &cache)
{
    DashManagerSources sources;
    sources.login = &cache.MyLogin();
    sources.environment = &cache.KSPEnviron();
    sources.finder = ProfQueryL1Sources::fromCache(cache);
    sources.specialDateTypes = &cache.dmSpecialDateType().SpecialDateTypesItemList();
    sources.marketingCodes = &cache.dmMarketingCodes().MarketingList();
    sources.marketingCategories = &cache.dmMarketingCategories().MarketingCategories();
    sources.moreFieldCats = &cache.dmMoreFieldCats().MoreFieldCats();
    sources.querySetup = [&cache] { return ProfileQuerySetup(cache, &cache.MyLogin()); };
    return sources;
}

// The done signal is held by a shared pointer because the callbacks given to the result modules
// keep their own copy of it, so a late notification still finds a living object.
TfrDashManager::TfrDashManager(QWidget *parent)
    : TfrManager(parent), m_doneSignal(std::make_shared<TQueryDoneSignal>())
{
    setObjectName(QStringLiteral("frDashManager"));
    buildComponents();
}

// The order matters. The report settings are saved while m_viewer still exists, because
// SaveLastDashReport does nothing without it, and the grid layouts are saved while the grids still
// show their columns. The grids are then detached from their data sets before the modules that own
// those data sets are destroyed.
TfrDashManager::~TfrDashManager()
{
    SaveLastDashReport();
    if (m_dmProfileManager && m_sources.saveGridLayout && environment())
        m_sources.saveGridLayout(*gDashProfile, environment()->GetDASHPROFILEGRIDKEY());
    if (m_dmActivityManager && m_sources.saveGridLayout && environment())
        m_sources.saveGridLayout(*gDashActivity, environment()->GetDASHACTIVITYGRIDKEY());
    gDashProfile->SetDataSource(nullptr);
    gDashActivity->SetDataSource(nullptr);
    delete m_viewer;
    FreeQueryForms();
    m_dmProfileManager.reset();
    m_dmActivityManager.reset();
}

// Once this has been called the given sources are final: a null login or environment then means
// there is none, and the cache is no longer asked. Call it before DoOnCreateFrame, because the
// finder is built there, and before the first query, because each result module takes its lists
// only once, when it is created.
void TfrDashManager::SetSources(const DashManagerSources &sources)
{
    m_sources = sources;
    m_sourcesSet = true;
}

const TLoginSecurity *TfrDashManager::login() const
{
    // A null login is returned as it is when sources were set; the cache is the fallback only for
    // a frame that never received any.
    if (m_sources.login || m_sourcesSet)
        return m_sources.login;
    TKSCache *cache = Cache();
    return cache ? &cache->MyLogin() : nullptr;
}

TKSEnvironment *TfrDashManager::environment() const
{
    if (m_sources.environment || m_sourcesSet)
        return m_sources.environment;
    TKSCache *cache = Cache();
    return cache ? &cache->KSPEnviron() : nullptr;
}

// The callback goes before the connection, and the result is empty when neither can tell.
// LoadTCRViewer compares this path with the remembered one to decide whether the last report
// belongs to the current database.
QString TfrDashManager::databasePath() const
{
    if (m_sources.databasePath)
        return m_sources.databasePath();
    const TBaseDatabaseDataModule *database = m_sources.connection ? m_sources.connection->DatabaseDM() : nullptr;
    return database ? database->DatabasePath() : QString();
}

// --- components ------------------------------------------------------------------------------

void TfrDashManager::buildComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnDashboard = new QWidget(this);
    pnDashboard->setObjectName(QStringLiteral("pnDashboard"));
    pnDashboard->setAutoFillBackground(true);
    QPalette white = pnDashboard->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnDashboard->setPalette(white);
    outer->addWidget(pnDashboard);
    auto *main = new QVBoxLayout(pnDashboard);
    main->setContentsMargins(0, 0, 0, 0);
    spDashboard = new QSplitter(Qt::Vertical, pnDashboard);
    spDashboard->setObjectName(QStringLiteral("spDashboard"));
    spDashboard->setChildrenCollapsible(true);
    main->addWidget(spDashboard);
    buildTop();
    buildReportArea();
    // Both areas are created without a parent and get one here. The order fixes their indexes: 0
    // is the top area and 1 the report area, and the code that reads or sets the splitter sizes
    // relies on that.
    spDashboard->addWidget(pnTopDashboard);
    spDashboard->addWidget(pnlReport);
    // With stretch factors 0 and 1, extra window height goes to the report while the top area
    // keeps its size.
    spDashboard->setStretchFactor(0, 0);
    spDashboard->setStretchFactor(1, 1);
    connect(spDashboard, &QSplitter::splitterMoved, this, [this] { topAreaMoved(); });
}

void TfrDashManager::buildTop()
{
    pnTopDashboard = new QWidget;
    pnTopDashboard->setObjectName(QStringLiteral("pnTopDashboard"));
    auto *top = new QHBoxLayout(pnTopDashboard);
    top->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, pnTopDashboard);
    top->addWidget(split);

    pnlProfile = new QWidget(split);
    pnlProfile->setObjectName(QStringLiteral("pnlProfile"));
    auto *profile = new QVBoxLayout(pnlProfile);
    profile->setContentsMargins(0, 0, 0, 0);
    profile->setSpacing(0);
    bgDashProfile = dashHeader(pnlProfile, "bgDashProfile", lbDashProfile, tr("Find A Profile"));
    lbDashProfile->setObjectName(QStringLiteral("lbDashProfile"));
    profile->addWidget(bgDashProfile);
    pnlProfileQuery = new QWidget(pnlProfile);
    pnlProfileQuery->setObjectName(QStringLiteral("pnlProfileQuery"));
    auto *query = new QVBoxLayout(pnlProfileQuery);
    query->setContentsMargins(0, 0, 0, 0);
    profile->addWidget(pnlProfileQuery);
    gDashProfile = dashGrid(pnlProfile, "gDashProfile");
    profile->addWidget(gDashProfile, 1);

    pnlActivity = new QWidget(split);
    pnlActivity->setObjectName(QStringLiteral("pnlActivity"));
    auto *activity = new QVBoxLayout(pnlActivity);
    activity->setContentsMargins(0, 0, 0, 0);
    activity->setSpacing(0);
    bgDashToDo = dashHeader(pnlActivity, "bgDashToDo", lbDashToDo, tr("My To-Do List"));
    lbDashToDo->setObjectName(QStringLiteral("lbDashToDo"));
    btnDashRefReminder = new QPushButton(tr("Refresh"), bgDashToDo);
    btnDashRefReminder->setObjectName(QStringLiteral("btnDashRefReminder"));
    bgDashToDo->layout()->addWidget(btnDashRefReminder);
    activity->addWidget(bgDashToDo);
    gDashActivity = dashGrid(pnlActivity, "gDashActivity");
    activity->addWidget(gDashActivity, 1);
    split->addWidget(pnlProfile);
    split->addWidget(pnlActivity);
    split->setStretchFactor(1, 1);

    connect(btnDashRefReminder, &QPushButton::clicked, this, [this] {
        // Exceptions must not escape from a slot into the Qt event loop, so a failed query ends
        // here as a message.
        try {
            RunDashQuery(1);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(gDashProfile, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentProfile(); });
    connect(gDashProfile, &TOPDBGrid::EnterPressed, this, [this] { OpenCurrentProfile(); });
    connect(gDashActivity, &QAbstractItemView::doubleClicked, this, [this] { OpenCurrentActivity(); });
    connect(gDashActivity, &TOPDBGrid::EnterPressed, this, [this] { OpenCurrentActivity(); });
    // The grid asks for the look of a row by its number. The data source is fetched on every call
    // instead of being captured, since it is detached between runs and whenever the criteria
    // change. A missing field just leaves its part of the look at the default.
    gDashProfile->SetRowLookOf([this](int row) {
        TOPDBGrid::RowLook look;
        DataSet *rows = gDashProfile->DataSource();
        if (!rows)
            return look;
        if (const Field *key = rows->findField(ProfilesTables::ProfileCols::ProfileNo))
            look.deleted = IsKeyDeleted(QStringLiteral("PROFILENO"), rows->valueAt(row, *key).toLongLong());
        // This column is hidden in the grid after a run, but its value is still read from the data
        // set to colour the row.
        if (const Field *colour = rows->findField(ProfilesTables::ProfileCols::KSPLookupItem_LinkNo))
            look.color = ProfileColorOf(rows->valueAt(row, *colour).toLongLong());
        return look;
    });
    gDashActivity->SetRowLookOf([this](int row) {
        TOPDBGrid::RowLook look;
        DataSet *rows = gDashActivity->DataSource();
        if (const Field *key = rows ? rows->findField(QStringLiteral("ACTIVITYNO")) : nullptr)
            look.deleted = IsKeyDeleted(QStringLiteral("ACTIVITYNO"), rows->valueAt(row, *key).toLongLong());
        return look;
    });
}

void TfrDashManager::buildReportArea()
{
    pnlReport = new QWidget;
    pnlReport->setObjectName(QStringLiteral("pnlReport"));
    auto *report = new QVBoxLayout(pnlReport);
    report->setContentsMargins(0, 0, 0, 0);
    report->setSpacing(0);
    pnlDashToolbar = new QWidget(pnlReport);
    pnlDashToolbar->setObjectName(QStringLiteral("pnlDashToolbar"));
    // The bar wraps onto a second line when the window is too narrow for all its fields.
    auto *bar = new FlowLayout(pnlDashToolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    // Each caption stays beside its control.
    const auto field = [this, bar](const QString &caption, QWidget *control) {
        auto *pair = new QWidget(pnlDashToolbar);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(caption, pair));
        // The control was created on the toolbar and moves into the pair widget here, so the
        // wrapping layout handles caption and control as one item and cannot split them over two
        // lines.
        control->setParent(pair);
        row->addWidget(control);
        bar->addWidget(pair);
    };
    cbDashRep = new QComboBox(pnlDashToolbar);
    cbDashRep->setObjectName(QStringLiteral("cbDashRep"));
    cbDashRep->setMinimumWidth(140);
    field(tr("Report Name"), cbDashRep);
    m_branches = new DashBranchChoice(pnlDashToolbar);
    field(tr("Branch "), m_branches->cbDashBranch);
    deDashFromDate = new TVlDateEdit(pnlDashToolbar);
    deDashFromDate->setObjectName(QStringLiteral("deDashFromDate"));
    deDashFromDate->setProperty("Tag", 3);
    deDashFromDate->setMinimumWidth(110);
    field(tr("From Date "), deDashFromDate);
    deDashToDate = new TVlDateEdit(pnlDashToolbar);
    deDashToDate->setObjectName(QStringLiteral("deDashToDate"));
    deDashToDate->setProperty("Tag", 4);
    deDashToDate->setMinimumWidth(110);
    field(tr("To Date "), deDashToDate);
    cbDashAgent = new TVLProfileEdit(pnlDashToolbar);
    cbDashAgent->setObjectName(QStringLiteral("cbDashAgent"));
    cbDashAgent->setProperty("Tag", 9);
    cbDashAgent->SetProfileTypes(int(ProfileTypeValue::prAgent));
    cbDashAgent->setMinimumWidth(130);
    field(tr("Agent"), cbDashAgent);
    btnRefreshDashRep = new QPushButton(tr("Refresh"), pnlDashToolbar);
    btnRefreshDashRep->setObjectName(QStringLiteral("btnRefreshDashRep"));
    bar->addWidget(btnRefreshDashRep);
    bPrintDashRep = new QPushButton(tr("Print"), pnlDashToolbar);
    bPrintDashRep->setObjectName(QStringLiteral("bPrintDashRep"));
    bPrintDashRep->setToolTip(tr("Print"));
    bar->addWidget(bPrintDashRep);
    lblDashRepDate = new QLabel(tr("Report Results As Of:"), pnlDashToolbar);
    lblDashRepDate->setObjectName(QStringLiteral("lblDashRepDate"));
    bar->addWidget(lblDashRepDate);
    btnDashMinMax = new QPushButton(QStringLiteral("\u25B2"), pnlDashToolbar);
    btnDashMinMax->setObjectName(QStringLiteral("btnDashMinMax"));
    btnDashMinMax->setFixedWidth(28);
    bar->addWidget(btnDashMinMax);
    report->addWidget(pnlDashToolbar);
    sbDashboard = new QWidget(pnlReport);
    sbDashboard->setObjectName(QStringLiteral("sbDashboard"));
    auto *area = new QVBoxLayout(sbDashboard);
    area->setContentsMargins(0, 0, 0, 0);
    report->addWidget(sbDashboard, 1);

    connect(btnRefreshDashRep, &QPushButton::clicked, this, [this] {
        try {
            btnRefreshDashRepClick();
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    });
    connect(bPrintDashRep, &QPushButton::clicked, this, [this] { bPrintDashRepClick(); });
    connect(btnDashMinMax, &QPushButton::clicked, this, [this] { btnDashMinMaxClick(); });
}

// The finder is made first because a frame without its own sources borrows the agent lookup from
// it. When sources were set, only their lookup counts, even if it is null, and the agent edit then
// gets no data set here.
void TfrDashManager::DoOnCreateFrame()
{
    makeFinder();
    // A negative number means that no report is known by its position in the list, so
    // RefreshDashRepList selects by name instead.
    m_dashReportNo = -1;
    restoreTopArea();
    TDMBaseLocalDatasnap *agentLookup = m_sourcesSet   ? m_sources.finder.agentLookup
                                        : frDashQueryLevel11 ? frDashQueryLevel11->AgentLookup()
                                                             : nullptr;
    if (agentLookup)
        cbDashAgent->SetDataset(agentLookup);
    TfrManager::DoOnCreateFrame();
    Translate();
}

void TfrDashManager::InitControls()
{
    TfrManager::InitControls();
    ManagerView::StyleManagerControl(lbDashProfile);
    ManagerView::StyleManagerControl(lbDashToDo);
}

void TfrDashManager::Translate()
{
    LoadTranslations(QStringLiteral("frDashManager"));
    TfrManager::Translate();
}

void TfrDashManager::SetQueryControlsEnabled(bool enabled)
{
    // The finder may be missing when no filter forms are registered, so it is tested here and
    // wherever else it is used.
    if (frDashQueryLevel11)
        frDashQueryLevel11->Frame().SetReadOnlyMode(!enabled);
    btnDashRefReminder->setEnabled(enabled);
}

// The deleted state of a row is worked out through the row look callbacks, so a repaint is enough
// and no query has to run again.
void TfrDashManager::DeletedListChanged()
{
    gDashProfile->viewport()->update();
    gDashActivity->viewport()->update();
}

// --- the finder ------------------------------------------------------------------------------

void TfrDashManager::makeFinder()
{
    ProfileFilterForms *forms = ProfileFilterForms::Instance();
    if (!forms)
        return;
    ProfileFinderHooks hooks;
    hooks.find = [this] {
        try {
            RunDashQuery(2);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    };
    hooks.openCurrent = [this] { OpenCurrentProfile(); };
    // Rows found with earlier criteria are dropped as soon as the criteria change, so the grid
    // does not show a result that no longer fits what the finder says.
    hooks.criteriaChanged = [this] { closeProfileResult(); };
    hooks.fieldChosen = [this] { finderFieldChanged(); };
    frDashQueryLevel11 = forms->NewFinder(pnlProfileQuery, m_sourcesSet ? &m_sources.finder : nullptr, hooks);
    TfrBaseFilterLevel1 &frame = frDashQueryLevel11->Frame();
    frame.setObjectName(QStringLiteral("frDashQueryLevel11"));
    pnlProfileQuery->layout()->addWidget(&frame);
}

// Setting up the dashboard also changes controls, and m_loadingDash keeps those changes from
// closing a result. The grid lets go of the data set before it is closed, so it does not stay
// bound to a closed one.
void TfrDashManager::closeProfileResult()
{
    if (m_loadingDash || !m_dmProfileManager)
        return;
    if (gDashProfile->DataSource())
        gDashProfile->SetDataSource(nullptr);
    m_dmProfileManager->dsLevel1().close();
}

// Reacts to another search field being chosen, but only when this frame is the front manager, no
// query is running and nothing is being loaded by program code. Without a callback for the front
// manager, the frame counts as the front one itself.
void TfrDashManager::finderFieldChanged()
{
    const TfrManager *front = m_currentManagerFrame ? m_currentManagerFrame() : this;
    if (front != this || QueryRunning() || m_loadingDash || !frDashQueryLevel11
        || frDashQueryLevel11->Frame().LoadingFrame() > 0)
        return;
    if (Mediator())
        if (QTimer *timer = Mediator()->QuickQuery())
            timer->stop();
    closeProfileResult();
    frDashQueryLevel11->ApplyChosenField();
    frDashQueryLevel11->Frame().SetFilterChanged(true);
    if (Mediator())
        Mediator()->UnselectFolder();
}

// --- the result modules -----------------------------------------------------------------------

void TfrDashManager::setUpModule(TdmManagerClient &dm)
{
    dm.SetOnQueryAfterOpen([this, &dm] { waitForQuery(dm); });
    dm.SetOnQueryDone([signal = m_doneSignal] { signal->Notify(); });
    dm.SetLumrSegNoItemList(m_sources.moduleLists.lumrSegNoItemList);
    dm.SetLumrSegItemList(m_sources.moduleLists.lumrSegItemList);
    // The branch list made for the modules is preferred; the list of the finder stands in when
    // there is none. ReBuildDashboard makes the same choice for the toolbar, so both work with the
    // same branches.
    dm.SetBranches(m_sources.moduleLists.branches ? m_sources.moduleLists.branches : m_sources.finder.branches);
    dm.SetRegionsList(m_sources.moduleLists.regions);
    dm.SetColumnCatalogue(ColCatalogueSettings::FromCache(), m_sources.moduleLists.lumrSegVisible);
}

// The module is created on the first profile query and kept afterwards, so its lists are handed
// over once. The optional sources are tested first because they are passed on by value or may
// simply not have been supplied.
TdmManagerClient &TfrDashManager::profileModule()
{
    if (!m_dmProfileManager) {
        m_dmProfileManager = CreateClientDM<TdmDashProfileManagerClient>(m_sources.connection);
        setUpModule(*m_dmProfileManager);
        m_dmProfileManager->SetSpecialDateTypesItemList(m_sources.specialDateTypes);
        m_dmProfileManager->SetMoreFieldsCategories(m_sources.moreFieldCats);
        if (m_sources.querySetup)
            m_dmProfileManager->SetQuerySetup(m_sources.querySetup());
        if (m_sources.marketingCodes)
            m_dmProfileManager->SetMarketingList(m_sources.marketingCodes);
        if (m_sources.marketingCategories)
            m_dmProfileManager->SetMarketingCategories(m_sources.marketingCategories);
        if (const auto prefixes = TdmCCNOLookupClient::CCCodeLookupList())
            m_dmProfileManager->SetCCCodeLookupList(*prefixes);
    }
    return *m_dmProfileManager;
}

TdmManagerClient &TfrDashManager::activityModule()
{
    // Created on the first to-do run, in the same way as the profile module but with the common
    // set-up alone.
    if (!m_dmActivityManager) {
        m_dmActivityManager = CreateClientDM<TdmDashActivityManagerClient>(m_sources.connection);
        setUpModule(*m_dmActivityManager);
    }
    return *m_dmActivityManager;
}

namespace {

/// The dashboard's own copy of a filter dialog: named apart from the managers' and never a child window.
TfmBaseQueryL2 *dashForm(TfmBaseQueryL2 *form)
{
    // A null form passes straight through, so the callers need only test the final result. The
    // window flag makes the form a top-level window although the frame remains its parent.
    if (form) {
        form->setObjectName(form->objectName() + QStringLiteral("Dash"));
        form->setWindowFlag(Qt::Dialog);
    }
    return form;
}

} // namespace

// The form is made once, with the login known at that moment, and reused until FreeQueryForms. It
// is null when no profile forms are registered, and the caller then gives up before any running
// flag is set.
TfmBaseQueryL2 *TfrDashManager::profileForm()
{
    if (!m_profileQueryFormLevel2)
        if (ProfileFilterForms *forms = ProfileFilterForms::Instance())
            m_profileQueryFormLevel2 = dashForm(forms->NewLevel2Form(this, login()));
    return m_profileQueryFormLevel2;
}

TfmBaseQueryL2 *TfrDashManager::activityForm()
{
    if (!m_activityQueryFormLevel2)
        if (ActivityFilterForms *forms = ActivityFilterForms::Instance())
            m_activityQueryFormLevel2 = dashForm(forms->NewLevel2Form(this, login()));
    return m_activityQueryFormLevel2;
}

// The pointers are cleared as well as the forms deleted, so the next run creates new forms instead
// of using freed ones, and a second call is harmless.
void TfrDashManager::FreeQueryForms()
{
    delete m_profileQueryFormLevel2;
    m_profileQueryFormLevel2 = nullptr;
    delete m_activityQueryFormLevel2;
    m_activityQueryFormLevel2 = nullptr;
}

void TfrDashManager::ReinitializeColumnLists()
{
    // A module that has not been created yet is passed over; asking for it here would create it
    // without need.
    if (m_dmProfileManager)
        m_dmProfileManager->ReinitializeColumnList();
    if (m_dmActivityManager)
        m_dmActivityManager->ReinitializeColumnList();
}

// Turns an asynchronous query into a call that returns when the query is done. The local event
// loop keeps the window alive meanwhile, so the user can still click; the QueryRunning() test in
// both list runs is what stops a second run from starting inside the first.
void TfrDashManager::waitForQuery(TdmManagerClient &dm)
{
    QEventLoop loop;
    // The receiver is set before IsQueryDone is asked. In the opposite order, a query finishing
    // between the two steps would notify nobody and the loop would wait for a signal already
    // spent.
    m_doneSignal->SetReceiver(&loop, [&loop] { loop.quit(); });
    if (!dm.IsQueryDone())
        loop.exec();
    // The loop is a local object, so the signal must forget it before this method returns.
    m_doneSignal->SetReceiver(nullptr, {});
}

bool TfrDashManager::IsActivityDataSetOpen() const
{
    return m_dmActivityManager && m_dmActivityManager->dsLevel1().isActive();
}

// Null until the first profile run has created the module; after that the data set exists but may
// be closed.
DataSet *TfrDashManager::ProfileDataSet() const
{
    return m_dmProfileManager ? &m_dmProfileManager->dsLevel1() : nullptr;
}

DataSet *TfrDashManager::ActivityDataSet() const
{
    return m_dmActivityManager ? &m_dmActivityManager->dsLevel1() : nullptr;
}

// Mode 1 reads the to-do list and mode 2 runs the profile finder; any other number throws. Errors
// of the runs pass through as well, so the callers in this frame catch them and show a message.
void TfrDashManager::RunDashQuery(int mode)
{
    switch (mode) {
    case 1:
        runToDoList();
        break;
    case 2:
        runProfileFinder();
        break;
    default:
        throw Exception(QStringLiteral("Unknown Dash Mode"));
    }
}

// Binds the grid to the rows, then lets the column list set up the columns, then hides the
// technical ones, and last loads the saved layout. The binding comes first because the later steps
// work on grid columns. If the query left the data set closed, the grid is left empty and nothing
// else happens.
void TfrDashManager::showResult(TdmManagerClient &dm, TOPDBGrid &grid, const QString &regPath,
                                const QStringList &hidden)
{
    DataSet &rows = dm.dsLevel1();
    grid.SetDataSource(rows.isActive() ? &rows : nullptr);
    if (!rows.isActive())
        return;
    if (TColList *list = dm.ColumnList()) {
        TableColumnGrid columns(grid);
        list->LinkToGridCols(columns);
        list->ApplyToGridCols(columns);
    }
    for (const QString &name : hidden)
        if (const int column = grid.ColumnOfField(name); column >= 0)
            grid.setColumnHidden(column, true);
    // The saved layout comes last so that it has the final word over the settings of the column
    // list. An empty path, as used when there is no environment, means there is nothing to load.
    if (m_sources.loadGridLayout && !regPath.isEmpty())
        m_sources.loadGridLayout(grid, regPath);
}

// Runs the finder's field and value through the level 2 form, which turns them into the settings
// the module queries with. Everything that can refuse the run is checked before the running flag
// and the hourglass are set.
void TfrDashManager::runProfileFinder()
{
    if (QueryRunning())
        return;
    ProfileFinder *finder = frDashQueryLevel11;
    if (!finder)
        return;
    if (finder->AgentInvalid()) {
        // While the user is still choosing an agent the run is dropped without a message, since
        // the entry is not finished yet.
        if (!finder->AgentChoosing())
            MessagePresenter::instance().showError(this, tr("No Matching Agent Profiles Found."));
        return;
    }
    TfmBaseQueryL2 *profileFilter = profileForm();
    if (!profileFilter)
        return;
    DashQueryRunning running;
    DashWaitCursor cursor;
    TdmManagerClient &dm = profileModule();
    TfmBaseQueryL2 &form = *profileFilter;
    // The form is reused between runs, so the login is applied to its buffer again each time
    // before the criteria are decoded.
    form.QueryBuffer().ProcessMyLogin();
    form.DecodeLevel1Query(finder->Frame().FieldName1(), finder->Frame().FieldValue1(), QString(), QString());
    // The form describes its criteria as lines of text, which are joined and kept by the module as
    // its level 1 filter.
    QStringList comments;
    form.GenComments(comments);
    dm.SetLevel1Filter(comments.join(u'\n'));
    // The complete form state is written into the buffer of the module. This has to happen before
    // BuildAndRunDataset, or the query would run with the settings of the previous search.
    if (QByteArray *files = dm.FilesLevel1())
        *files = form.SaveToStream();
    // The layout of the previous result is saved before the grid is detached, because showResult
    // sets the columns up again and loads the stored layout; column changes made since the last
    // run would be lost. On the first run the grid has no data source and nothing is saved.
    if (m_sources.saveGridLayout && gDashProfile->DataSource() && environment())
        m_sources.saveGridLayout(*gDashProfile, environment()->GetDASHPROFILEGRIDKEY());
    gDashProfile->SetDataSource(nullptr);
    dm.BuildAndRunDataset(dm.dsLevel1(), dm.ColumnList());
    showResult(dm, *gDashProfile, environment() ? environment()->GetDASHPROFILEGRIDKEY() : QString(),
               {QStringLiteral("KSPLOOKUPITEM_LINKNO"), QStringLiteral("SPUNIQUEID")});
}

// Reads the open reminders of the logged-in user from today on, through the same steps as the
// profile run. The criteria are fixed here rather than typed, so the activity form is never shown
// by this method.
void TfrDashManager::runToDoList()
{
    if (QueryRunning())
        return;
    TfmBaseQueryL2 *activityFilter = activityForm();
    if (!activityFilter)
        return;
    DashQueryRunning running;
    DashWaitCursor cursor;
    TdmManagerClient &dm = activityModule();
    TfmBaseQueryL2 &form = *activityFilter;
    // The list starts at "=" (today): the program installs the filters' date parser at start; a test may not have.
    if (!TabValues::Date::CurrentResolver())
        FilterValueAdapters::RegisterDateParser();
    // Without a login the name passed on is empty. The kind is translated in the context of the
    // activity form, so that it matches the text that form uses in the current language as well.
    const TLoginSecurity *user = login();
    // The kind as the activity form itself names it.
    form.DecodeLevel1Query(user ? user->LoginName() : QString(),
                           QCoreApplication::translate("TfmActQueryL2", "Open Reminders Only"), QStringLiteral("="),
                           QString());
    QStringList comments;
    form.GenComments(comments);
    dm.SetLevel1Filter(comments.join(u'\n'));
    if (QByteArray *files = dm.FilesLevel1())
        *files = form.SaveToStream();
    // As in the profile run, the user's column changes are saved while the grid still has its old
    // result.
    if (m_sources.saveGridLayout && gDashActivity->DataSource() && environment())
        m_sources.saveGridLayout(*gDashActivity, environment()->GetDASHACTIVITYGRIDKEY());
    gDashActivity->SetDataSource(nullptr);
    dm.BuildAndRunDataset(dm.dsLevel1(), dm.ColumnList());
    showResult(dm, *gDashActivity, environment() ? environment()->GetDASHACTIVITYGRIDKEY() : QString(), {});
}

// Double click, Enter and the finder hook all end here. With no result, no current row or no key
// field nothing happens, and the row is checked against the record count because the grid's
// current index may be -1.
void TfrDashManager::OpenCurrentProfile()
{
    DataSet *rows = gDashProfile->DataSource();
    const int row = gDashProfile->currentIndex().row();
    const Field *key = rows ? rows->findField(ProfilesTables::ProfileCols::ProfileNo) : nullptr;
    if (!key || row < 0 || row >= rows->recordCount())
        return;
    try {
        ProfileOpener::OpenProfile(rows->valueAt(row, *key).toLongLong(), rows);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Opens the activity of the current row. If the record turns out to be gone, its message is kept
// in a variable, the list is read again and the message is shown last, so the user sees the
// refreshed list behind it.
void TfrDashManager::OpenCurrentActivity()
{
    DataSet *rows = gDashActivity->DataSource();
    const int row = gDashActivity->currentIndex().row();
    const Field *key = rows ? rows->findField(QStringLiteral("ACTIVITYNO")) : nullptr;
    if (!key || row < 0 || row >= rows->recordCount())
        return;
    ActivityWindowOpener *opener = ActivityWindowOpener::Instance();
    if (!opener) {
        MessagePresenter::instance().showInformation(
            this, tr("The activity windows are not available in this version."));
        return;
    }
    const Field *type = rows->findField(QStringLiteral("ACTTYPE_LINKNO"));
    const qint64 activityNo = rows->valueAt(row, *key).toLongLong();
    // Type 0 is passed on when the result has no type column.
    const int actType = type ? rows->valueAt(row, *type).toInt() : 0;
    QString gone;
    try {
        opener->ShowActivity(activityNo, actType);
        return;
    } catch (const ERecordNotExist &error) {
        gone = messageOf(error);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
        return;
    }
    // Deleted by someone else meanwhile: the list is read again before the error is told.
    try {
        // The list is read again only when it is open. A failure of this second query is shown on
        // its own and does not replace the first message.
        if (IsActivityDataSetOpen())
            RunDashQuery(1);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
    MessagePresenter::instance().showError(this, gone);
}

// --- dashboard set-up ----------------------------------------------------------------------------

qint64 TfrDashManager::singleAgent() const
{
    const TLoginSecurity *user = login();
    if (!user || user->AuthorizationNo() != TLoginSecurity::AuthorizationUser || user->HasMultipleAgentsAllowed())
        return 0;
    return user->SingleAgentAllowedValue();
}

// Puts the toolbar into its starting state and reads the settings of the last report into the
// m_dash fields. It runs no report; LoadTCRViewer does that later from the same fields. The
// loading flag covers the whole method, so the control changes do not disturb the finder result.
void TfrDashManager::ReBuildDashboard()
{
    DashFlagScope loading(m_loadingDash);
    const TLoginSecurity *user = login();
    const bool keptToOneAgent =
        user && user->AuthorizationNo() == TLoginSecurity::AuthorizationUser && !user->HasMultipleAgentsAllowed();
    // Cleared first, so that a failed lookup below leaves the edit empty and not on an earlier
    // agent.
    cbDashAgent->SetProfileNo(0);
    if (keptToOneAgent && user->SingleAgentAllowedValue() > 0) {
        try {
            cbDashAgent->SetProfileNo(user->SingleAgentAllowedValue());
        } catch (const std::exception &) {
            // The agent's profile is gone: the edit stays empty and the report run says so.
        }
    }
    // A login kept to one agent sees that agent but cannot change the field.
    cbDashAgent->setEnabled(!keptToOneAgent);

    m_branches->Fill(m_sources.moduleLists.branches ? m_sources.moduleLists.branches : m_sources.finder.branches,
                     user ? user->BranchesAllowed() : QStringList());
    RefreshDashRepList();
    // No report is preselected here; the remembered one is chosen by name when it is run again.
    cbDashRep->setCurrentIndex(-1);
    if (TKSEnvironment *env = environment()) {
        LastDashReportSettings last;
        env->Options().GetLastDashReportSettings(last);
        m_dashRepPath = last.RepPath;
        m_dashDBName = last.DBPath;
        m_dashRepName = last.RepName;
        m_dashBranchNo = last.BranchNo;
        m_dashRepDate = last.RepDate;
        m_dashRepAgentNo = last.AgentNo;
        m_dashReportNo = last.DashRepNo;
    }
}

// Fills the list anew and tries to keep the selection. The names come from the given report
// folder, or from the environment when no folder was given.
void TfrDashManager::RefreshDashRepList()
{
    const QString chosen = cbDashRep->currentText();
    cbDashRep->clear();
    if (TKSEnvironment *env = environment()) {
        QStringList names;
        if (m_sources.reportFolder.isEmpty()) {
            names = env->DashRepList();
        } else {
            for (const QFileInfo &file :
                 QDir(m_sources.reportFolder).entryInfoList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name))
                names << file.completeBaseName();
        }
        // Each item carries its position as data, which is what a stored report number is matched
        // against below.
        for (int i = 0; i < names.size(); ++i)
            cbDashRep->addItem(names.at(i), i);
    }
    // A report number of 0 or more selects by item data, otherwise the text from before the refill
    // is searched. If either search fails the result is -1, and the combo box shows no selection.
    cbDashRep->setCurrentIndex(m_dashReportNo >= 0 ? cbDashRep->findData(m_dashReportNo) : cbDashRep->findText(chosen));
}

QString TfrDashManager::ReportFile(const QString &reportName) const
{
    QString folder = m_sources.reportFolder;
    if (folder.isEmpty())
        if (const TKSEnvironment *env = environment())
            folder = env->DashboardRepPath();
    return QDir(folder).filePath(reportName + QStringLiteral(".rpt"));
}

// --- the report area --------------------------------------------------------------------------------

void TfrDashManager::LoadTCRViewer()
{
    if (!m_viewer) {
        if (TfrTCRViewer::ViewerInstalled()) {
            delete m_notInstalled.data();
            m_viewer = new TfrTCRViewer(sbDashboard);
            m_viewer->SetConnection(m_sources.connection);
            sbDashboard->layout()->addWidget(m_viewer);
            m_viewer->DoOnCreateFrame();
            // Lets the events of the new viewer be handled before the report run below occupies
            // the program.
            QCoreApplication::processEvents();
        } else if (!m_notInstalled) {
            auto *label = new QLabel(tr("Dashboard report viewer is not installed."), sbDashboard);
            label->setObjectName(QStringLiteral("lblViewerNotInstalled"));
            label->setAlignment(Qt::AlignCenter);
            sbDashboard->layout()->addWidget(label);
            m_notInstalled = label;
        }
    }
    {
        DashFlagScope loading(m_loadingDash);
        const TLoginSecurity *user = login();
        qint64 agent = 0;
        // The default agent of the login goes first, and the single allowed agent is used only
        // without one. With default 12 and single agent 7 the edit gets 12; with default 0 it gets
        // 7.
        if (user && user->DefAgentProfile_LinkNo() > 0)
            agent = user->DefAgentProfile_LinkNo();
        else if (user && !user->HasMultipleAgentsAllowed() && user->SingleAgentAllowedValue() > 0)
            agent = user->SingleAgentAllowedValue();
        if (agent > 0) {
            try {
                cbDashAgent->SetProfileNo(agent);
            } catch (const std::exception &) {
                // A default agent whose profile is gone leaves the edit as it was.
            }
        }
    }
    // The last report runs again only if its file still exists and it was made with the current
    // database. The paths are compared without regard to case, so "C:\Data" and "c:\data" count as
    // the same.
    if (!m_viewer || m_dashRepName.isEmpty() || m_dashRepPath.isEmpty() || !QFileInfo::exists(m_dashRepPath)
        || m_dashDBName.toUpper() != databasePath().toUpper())
        return;
    // The last report is run again from its parameters: nothing of its data was kept.
    LastDashReportSettings last;
    last.RepPath = m_dashRepPath;
    last.RepName = m_dashRepName;
    last.BranchNo = m_dashBranchNo;
    last.AgentNo = m_dashRepAgentNo;
    try {
        runLastReport(last);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

// Puts the remembered agent, report and branches into the toolbar and then acts as if Refresh had
// been clicked, so the same checks apply as for a manual run. The date edits are not touched, and
// the report runs with whatever they hold.
void TfrDashManager::runLastReport(const LastDashReportSettings &last)
{
    {
        DashFlagScope loading(m_loadingDash);
        if (last.AgentNo > 0) {
            try {
                cbDashAgent->SetProfileNo(last.AgentNo);
            } catch (const std::exception &) {
                // The agent may be gone; the run below asks for one then.
            }
        }
        const int index = cbDashRep->findText(last.RepName);
        if (index >= 0)
            cbDashRep->setCurrentIndex(index);
        m_branches->CheckStored(last.BranchNo);
    }
    // If the report is no longer in the list, the combo box shows something else and the run is
    // skipped without a message, instead of running a different report.
    if (cbDashRep->currentText() == last.RepName)
        btnRefreshDashRepClick();
}

// Checks viewer, report, file, login and agent in that order, and the first failure ends the run
// with its own message. The request is then built from the toolbar, and its values are remembered
// only after a successful run.
void TfrDashManager::btnRefreshDashRepClick()
{
    if (!TfrTCRViewer::ViewerInstalled() || !m_viewer) {
        MessagePresenter::instance().showError(this, tr("Dashboard report viewer is not installed."));
        return;
    }
    const QString reportName = cbDashRep->currentText();
    if (cbDashRep->currentIndex() < 0 || reportName.isEmpty()) {
        MessagePresenter::instance().showError(this, tr("Please select Dashboard Report"));
        return;
    }
    const QString file = ReportFile(reportName);
    if (!QFileInfo::exists(file)) {
        MessagePresenter::instance().showError(this, tr("Dashboard Report not found."));
        return;
    }
    const TLoginSecurity *user = login();
    const bool userLogin = user && user->AuthorizationNo() == TLoginSecurity::AuthorizationUser;
    // A user-level login kept to one agent but with none assigned cannot run any report, whatever
    // the toolbar shows, so this is told before the agent edit is looked at.
    if (userLogin && !user->HasMultipleAgentsAllowed() && user->SingleAgentAllowedValue() <= 0) {
        MessagePresenter::instance().showError(
            this, tr("Your login requires an associated Agent Profile in order to view Dashboard reports."));
        return;
    }
    if (cbDashAgent->IsInvalid()) {
        MessagePresenter::instance().showError(this, tr("Select Agent for Dashboard Report."));
        return;
    }
    // An empty agent edit becomes 0, which stands for no chosen agent in the checks below and in
    // the request.
    const qint64 agentNo = cbDashAgent->Value() > 0 ? cbDashAgent->Value() : 0;
    // A login kept to its own agents runs reports only for them (or for a single agent it is kept to).
    const bool restricted = userLogin || (user && user->ViewOwnProfilesOnly());
    // A chosen agent must be one the login may access, and a user-level login must choose one:
    // with agent 0 it is refused even if it may access several agents.
    if (restricted && ((agentNo > 0 && !user->CanAccessAgent(agentNo)) || (agentNo == 0 && userLogin))) {
        MessagePresenter::instance().showError(
            this, tr("Your user login does not have sufficient rights to run this query. Access denied."));
        return;
    }

    DashReportRequest request;
    request.reportFile = file;
    request.agentNo = agentNo;
    request.fromDate = deDashFromDate->Date();
    request.toDate = deDashToDate->Date();
    request.branchNumbers = m_branches->CheckedBranchNumbers(request.noBranchFilter);
    request.agentAuth = user ? user->AuthorizationNo() : TLoginSecurity::AuthorizationManager;

    bool ran = false;
    {
        // The button stays off during the run so that a second click cannot start another one. The
        // local object turns it on again when the block ends, also when RunReport throws.
        btnRefreshDashRep->setEnabled(false);
        struct Enable
        {
            QPushButton *button;
            ~Enable() { button->setEnabled(true); }
        } enable{btnRefreshDashRep};
        DashWaitCursor cursor;
        ran = m_viewer->RunReport(request);
    }
    // After a failed run the earlier values stay, so the settings saved at the end still describe
    // the last report that worked.
    if (!ran)
        return;
    m_dashRepDate = QDateTime::currentDateTime();
    m_dashAgentNo = agentNo;
    m_dashRepAgentNo = agentNo;
    m_dashRepName = reportName;
    m_dashRepPath = file;
    m_dashBranchNo = request.branchNumbers;
    // The report is remembered by name from here on; the negative number makes a later refill of
    // the list select by text.
    m_dashReportNo = -1;
    lblDashRepDate->setText(tr("Report Results As Of: %1").arg(QLocale().toString(m_dashRepDate, QLocale::ShortFormat)));
    // From now on there is something new to store, and SaveLastDashReport will write it when the
    // frame is destroyed.
    m_dashSaveRep = true;
}

// Writes nothing unless a report ran successfully in this frame, so the settings stored by an
// earlier session survive a session without a report.
void TfrDashManager::SaveLastDashReport()
{
    if (!m_viewer || !m_dashSaveRep)
        return;
    TKSEnvironment *env = environment();
    if (!env)
        return;
    // Only what the report ran with is kept, never its data.
    LastDashReportSettings last;
    last.RepPath = m_dashRepPath;
    last.DBPath = databasePath();
    last.DashRepNo = m_dashReportNo;
    last.AgentNo = m_dashRepAgentNo;
    last.RepDate = m_dashRepDate;
    last.BranchNo = m_dashBranchNo;
    last.RepName = m_dashRepName;
    env->Options().WriteLastDashReportSettings(last);
}

void TfrDashManager::bPrintDashRepClick()
{
    if (m_viewer)
        m_viewer->CRViewerPrintButtonClicked();
}

// Switches between the normal view and a report over the full height. Sizes of {0, 1} are
// proportions, so the second part gets all the space. The sizes from before are kept and put back
// on the next click: {200, 600} becomes {0, 1} and then {200, 600} again.
void TfrDashManager::btnDashMinMaxClick()
{
    m_maxDashReport = !m_maxDashReport;
    if (m_maxDashReport) {
        if (m_spManagers) {
            m_spManagersSizes = m_spManagers->sizes();
            m_spManagers->setSizes({0, 1});
        }
        m_topSizes = spDashboard->sizes();
        // The counter tells topAreaMoved to ignore this change; otherwise the temporary maximising
        // could be stored as the user closing the top area.
        ++m_loadingTopDashArea;
        spDashboard->setSizes({0, 1});
        --m_loadingTopDashArea;
    } else {
        if (m_spManagers && !m_spManagersSizes.isEmpty())
            m_spManagers->setSizes(m_spManagersSizes);
        ++m_loadingTopDashArea;
        // The list is empty if no sizes were ever kept, and the splitter is then left as it is.
        if (!m_topSizes.isEmpty())
            spDashboard->setSizes(m_topSizes);
        --m_loadingTopDashArea;
    }
    btnDashMinMax->setText(m_maxDashReport ? QStringLiteral("\u25BC") : QStringLiteral("\u25B2"));
}

// Applies the stored splitter position. The closed state goes before the height, and a negative
// height means none is stored, so the splitter keeps its default.
void TfrDashManager::restoreTopArea()
{
    TKSEnvironment *env = environment();
    if (!env)
        return;
    ++m_loadingTopDashArea;
    const int height = env->Layout().TopDashAreaHeight();
    if (env->Layout().TopDashAreaClosed())
        spDashboard->setSizes({0, 1});
    else if (height >= 0)
        spDashboard->setSizes({height, std::max(spDashboard->height() - height, 1)});
    --m_loadingTopDashArea;
}

// Stores the position after the user has moved the splitter; changes made by the program are held
// off by the counter.
void TfrDashManager::topAreaMoved()
{
    TKSEnvironment *env = environment();
    if (m_loadingTopDashArea > 0 || !env)
        return;
    const int height = spDashboard->sizes().value(0);
    // The closed state and the height are stored apart. Dragging the area from 250 down to 0 marks
    // it closed but leaves 250 as the stored height, ready for when it is opened again.
    env->Layout().SetTopDashAreaClosed(height == 0);
    if (height > 0)
        env->Layout().SetTopDashAreaHeight(height);
}
