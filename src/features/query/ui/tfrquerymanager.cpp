#include "features/query/ui/tfrquerymanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/managerview.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/sql/tstreamlist.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/querywait.h"
#include "features/query/ui/tablecolumngrid.h"
#include "features/query/ui/tfmcolumns.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/topdbgrid.h"
#include "features/settings/client/tkssettings.h"
#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/waitcursorscope.h"
#include "ui/dbgridfuncs.h"
#include "ui/messagepresenter.h"
#include "util/ksenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace querymanagerframe {

/// Clears the process-wide flag when the level-1 run ends, also on failure.
class QueryRunningScope
{
public:
    QueryRunningScope() { TfrManager::SetQueryRunning(true); }
    ~QueryRunningScope() { TfrManager::SetQueryRunning(false); }
    QueryRunningScope(const QueryRunningScope &) = delete;
    QueryRunningScope &operator=(const QueryRunningScope &) = delete;
};

// The Columns dialog unless a screen or a test gives another way to choose the columns.
TColumnsDialogResult runColumnsDialog(TfrQueryManager &frame, TColList &columns, const QString &caption)
{
    TfmColumns dialog(&frame);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    TColumnsDialogResult result;
    result.accepted = dialog.ShowColList(columns) == QDialog::Accepted;
    result.columnsAdded = dialog.AddedColumns();
    result.columnsRemoved = dialog.RemovedColumns();
    result.columnsReordered = dialog.ResortedColumns();
    result.sortChanged = dialog.ChangedOrderByColumns();
    result.forceManagerToRequery = dialog.ForceManagerToRequery();
    return result;
}

TfrQueryManager::ColumnsDialogRunner &columnsDialogRunner()
{
    static TfrQueryManager::ColumnsDialogRunner runner = runColumnsDialog;
    return runner;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

TStreamList toStreamList(const QList<QByteArray> &streams)
{
    TStreamList list;
    for (const QByteArray &stream : streams) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(stream);
        list.Add(std::move(buffer));
    }
    return list;
}

QList<QByteArray> fromStreamList(const TStreamList &list)
{
    QList<QByteArray> streams;
    for (int i = 0; i < list.Count(); ++i)
        streams << list.GetItem(i).data();
    return streams;
}

} // namespace querymanagerframe

using namespace querymanagerframe;

void TfrQueryManager::SetHeaderGradient(const QColor &start, const QColor &end)
{
    bgHeader->setStyleSheet(
        QStringLiteral("#bgHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2); }")
            .arg(start.name(), end.name()));
}

QAction *TfrQueryManager::AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

TfrQueryManager::TfrQueryManager(QWidget *parent)
    : TfrManager(parent), m_doneSignal(std::make_shared<TQueryDoneSignal>())
{
    setObjectName(QStringLiteral("frQueryManager"));
    buildComponents();
    pcFilterLevels->setCurrentIndex(0);
    UpdateDuplicateFilterButton();
    // The count caption names the manager, which the descendant answers: set once the frame is made.
}

void TfrQueryManager::DoOnCreateFrame()
{
    TfrManager::DoOnCreateFrame();
    Translate();
    ResetCount();
    // Level 1 is the tab a manager opens on: its filter fields are there from the start, ready for typing.
    QueryFrameLevel1();
}

void TfrQueryManager::showEvent(QShowEvent *event)
{
    if (lblHeader->text().isEmpty())
        ResetCount();
    TfrManager::showEvent(event);
}

TfrQueryManager::~TfrQueryManager()
{
    m_doneSignal->SetReceiver(nullptr, {});
    if (m_waiting)
        AbandonWait();
    gResults->SetDataSource(nullptr);
    delete m_queryFormLevel2;
    delete m_queryFormLevel3;
    m_dmManager.reset();
}

void TfrQueryManager::buildComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    outer->addWidget(pnlMain);
    auto *mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    pnlSplitter = new QSplitter(Qt::Vertical, pnlMain);
    mainLayout->addWidget(pnlSplitter);

    buildFilterLevels();
    buildResults();
    buildMenus();
    connectFilterLevels();
    connectResults();
}

void TfrQueryManager::buildFilterLevels()
{
    pnlTop = new QWidget(pnlSplitter);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new QVBoxLayout(pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    pcFilterLevels = new QTabWidget(pnlTop);
    pcFilterLevels->setObjectName(QStringLiteral("pcFilterLevels"));
    topLayout->addWidget(pcFilterLevels);

    tsLevel1 = new QWidget;
    tsLevel1->setObjectName(QStringLiteral("tsLevel1"));
    auto *l1 = new QVBoxLayout(tsLevel1);
    gbLevel1 = new QGroupBox(QStringLiteral("Filters"), tsLevel1);
    gbLevel1->setObjectName(QStringLiteral("gbLevel1"));
    new QVBoxLayout(gbLevel1);
    l1->addWidget(gbLevel1);
    pcFilterLevels->addTab(tsLevel1, QStringLiteral("Level 1"));

    tsLevel2 = new QWidget;
    tsLevel2->setObjectName(QStringLiteral("tsLevel2"));
    auto *l2 = new QHBoxLayout(tsLevel2);
    gbLevel2 = new QGroupBox(QStringLiteral("Filters"), tsLevel2);
    gbLevel2->setObjectName(QStringLiteral("gbLevel2"));
    auto *gb2 = new QVBoxLayout(gbLevel2);
    mmLevel2 = new QPlainTextEdit(gbLevel2);
    mmLevel2->setObjectName(QStringLiteral("mmLevel2"));
    mmLevel2->setReadOnly(true);
    gb2->addWidget(mmLevel2);
    l2->addWidget(gbLevel2, 1);
    pnlButtonsL2 = new QWidget(tsLevel2);
    auto *b2 = new QVBoxLayout(pnlButtonsL2);
    btnRefreshL2 = button("btnRefreshL2", QStringLiteral("Refresh"), pnlButtonsL2);
    btnFilterL2 = button("btnFilterL2", QStringLiteral("Filter"), pnlButtonsL2);
    b2->addWidget(btnRefreshL2);
    b2->addWidget(btnFilterL2);
    b2->addStretch();
    l2->addWidget(pnlButtonsL2);
    pcFilterLevels->addTab(tsLevel2, QStringLiteral("Level 2"));

    tsLevel3 = new QWidget;
    tsLevel3->setObjectName(QStringLiteral("tsLevel3"));
    auto *l3 = new QHBoxLayout(tsLevel3);
    gbLevel3 = new QGroupBox(QStringLiteral("Filters"), tsLevel3);
    gbLevel3->setObjectName(QStringLiteral("gbLevel3"));
    auto *gb3 = new QVBoxLayout(gbLevel3);
    boxQueriesL3 = new QListWidget(gbLevel3);
    boxQueriesL3->setObjectName(QStringLiteral("boxQueriesL3"));
    gb3->addWidget(boxQueriesL3);
    l3->addWidget(gbLevel3, 1);
    pnlButtonsL3 = new QWidget(tsLevel3);
    auto *b3 = new QGridLayout(pnlButtonsL3);
    btnAddFilter = button("btnAddFilter", QStringLiteral("Add Filter"), pnlButtonsL3);
    btnDeleteFilter = button("btnDeleteFilter", QStringLiteral("Delete Filter"), pnlButtonsL3);
    btnModifyFilter = button("btnModifyFilter", QStringLiteral("Modify Filter"), pnlButtonsL3);
    btnRefreshL3 = button("btnRefreshL3", QStringLiteral("Refresh"), pnlButtonsL3);
    btnResetAllFilters = button("btnResetAllFilters", QStringLiteral("Reset All"), pnlButtonsL3);
    btnSummarize = button("btnSummarize", QStringLiteral("Summarize"), pnlButtonsL3);
    btnDuplicateFilter = button("btnDuplicateFilter", QStringLiteral("Duplicate Filter"), pnlButtonsL3);
    b3->addWidget(btnAddFilter, 0, 0);
    b3->addWidget(btnModifyFilter, 0, 1);
    b3->addWidget(btnDuplicateFilter, 1, 0);
    b3->addWidget(btnDeleteFilter, 1, 1);
    b3->addWidget(btnResetAllFilters, 2, 0);
    b3->addWidget(btnSummarize, 2, 1);
    b3->addWidget(btnRefreshL3, 3, 0, 1, 2);
    b3->setRowStretch(4, 1);
    l3->addWidget(pnlButtonsL3);
    pcFilterLevels->addTab(tsLevel3, QStringLiteral("Level 3"));

}

void TfrQueryManager::buildResults()
{
    pnlResults = new QWidget(pnlSplitter);
    pnlResults->setObjectName(QStringLiteral("pnlResults"));
    auto *results = new QVBoxLayout(pnlResults);
    results->setContentsMargins(2, 2, 2, 2);
    bgHeader = new QWidget(pnlResults);
    bgHeader->setObjectName(QStringLiteral("bgHeader"));
    bgHeader->setAutoFillBackground(true);
    bgHeader->setStyleSheet(QStringLiteral(
        "#bgHeader { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #87CEEB, stop:1 #F0F8FF); }"));
    auto *header = new QHBoxLayout(bgHeader);
    header->setContentsMargins(6, 2, 5, 2);
    lblHeader = new QLabel(bgHeader);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    header->addWidget(lblHeader, 1);
    btnCount = button("btnCount", QStringLiteral("Count"), bgHeader);
    btnColumns = button("btnColumns", QStringLiteral("Columns"), bgHeader);
    header->addWidget(btnCount);
    header->addWidget(btnColumns);
    results->addWidget(bgHeader);
    gResults = new TOPDBGrid(pnlResults);
    gResults->setObjectName(QStringLiteral("gResults"));
    gResults->setContextMenuPolicy(Qt::CustomContextMenu);
    results->addWidget(gResults, 1);
    pnlSplitter->setStretchFactor(0, 0);
    pnlSplitter->setStretchFactor(1, 1);

}

void TfrQueryManager::buildMenus()
{
    pmResults = new QMenu(this);
    pmResults->setObjectName(QStringLiteral("pmResults"));
    miAdd = AddMenuItem(pmResults, "miAdd", QStringLiteral("Add"));
    miModify = AddMenuItem(pmResults, "miModify", QStringLiteral("Modify"));
    miDelete = AddMenuItem(pmResults, "miDelete", QStringLiteral("Delete"));
    pmResults->addSeparator();
    miRefresh = AddMenuItem(pmResults, "miRefresh", QStringLiteral("Refresh"));
    pmResults->addSeparator();
    miInvertAll = AddMenuItem(pmResults, "miInvertAll", QStringLiteral("Invert All"));
    miSelectAll = AddMenuItem(pmResults, "miSelectAll", QStringLiteral("Select All"));
    miUnselectAll = AddMenuItem(pmResults, "miUnselectAll", QStringLiteral("Unselect All"));
    pmResults->addSeparator();
    miColumns = AddMenuItem(pmResults, "miColumns", QStringLiteral("Columns"));
    pmResults->addSeparator();
    miVAQ = AddMenuItem(pmResults, "miVAQ", QStringLiteral("View Active Query"));
    pmFiltersL3 = new QMenu(this);
    pmFiltersL3->setObjectName(QStringLiteral("pmFiltersL3"));
    DuplicateFilter1 = AddMenuItem(pmFiltersL3, "DuplicateFilter1", QStringLiteral("Duplicate Filter"));
}

void TfrQueryManager::connectFilterLevels()
{
    connect(btnCount, &QPushButton::clicked, this, [this] { RunCount(); });
    connect(btnColumns, &QPushButton::clicked, this, [this] {
        if (TColList *columns = ColumnList())
            EditColumns(*columns, GetColumnsCaption());
    });
    connect(btnRefreshL2, &QPushButton::clicked, this, [this] { RefreshView(); });
    connect(btnRefreshL3, &QPushButton::clicked, this, [this] { RefreshView(); });
    connect(btnFilterL2, &QPushButton::clicked, this, [this] { RunLevel2Query(); });
    connect(btnAddFilter, &QPushButton::clicked, this, [this] { AddLevel3Filter(); });
    connect(btnDuplicateFilter, &QPushButton::clicked, this, [this] { DuplicateLevel3Filter(); });
    connect(DuplicateFilter1, &QAction::triggered, this, [this] { DuplicateLevel3Filter(); });
    connect(btnModifyFilter, &QPushButton::clicked, this, [this] { ModifyLevel3Filter(); });
    connect(btnDeleteFilter, &QPushButton::clicked, this, [this] { DeleteLevel3Filter(); });
    connect(btnResetAllFilters, &QPushButton::clicked, this, [this] { ResetAllLevel3Filters(); });
    connect(btnSummarize, &QPushButton::clicked, this, [this] { SummarizeLevel3Filters(); });
    connect(boxQueriesL3, &QListWidget::currentRowChanged, this, [this] { UpdateDuplicateFilterButton(); });
    boxQueriesL3->viewport()->installEventFilter(this);
    boxQueriesL3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(boxQueriesL3, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (DuplicateFilter1->isEnabled())
            pmFiltersL3->popup(boxQueriesL3->viewport()->mapToGlobal(at));
    });
    connect(pcFilterLevels, &QTabWidget::currentChanged, this, [this](int index) {
        // The layout of the level being left is kept before the new level shows.
        m_levelOverride = m_lastTabIndex;
        pcFilterLevelsChanging();
        m_levelOverride = -1;
        m_lastTabIndex = index;
        pcFilterLevelsChange();
    });
}

void TfrQueryManager::connectResults()
{
    connect(miAdd, &QAction::triggered, this, [this] { AddRecord(-1, CurrentDataSet()); });
    connect(miModify, &QAction::triggered, this, [this] { ModifyRecord(CurrentDataSet()); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteRecord(); });
    connect(miRefresh, &QAction::triggered, this, [this] { RefreshView(); });
    connect(miInvertAll, &QAction::triggered, this, [this] { InvertAll(); });
    connect(miSelectAll, &QAction::triggered, this, [this] { SelectAll(); });
    connect(miUnselectAll, &QAction::triggered, this, [this] { UnselectAll(); });
    connect(miColumns, &QAction::triggered, this, [this] {
        if (TColList *columns = ColumnList())
            EditColumns(*columns, GetColumnsCaption());
    });
    connect(miVAQ, &QAction::triggered, this, [this] { ShowActiveQuery(); });
    connect(pmResults, &QMenu::aboutToShow, this, [this] { UpdateResultsPopup(); });
    connect(gResults, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        UpdateResultsPopup();
        pmResults->popup(gResults->viewport()->mapToGlobal(at));
    });

    const auto mouseDown = [this](Qt::MouseButton pressed, Qt::KeyboardModifiers modifiers) {
        TitleClicked = false;
        SortActivate = pressed == Qt::LeftButton && modifiers == Qt::ShiftModifier;
    };
    connect(gResults, &TOPDBGrid::TitleMouseDown, this, mouseDown);
    connect(gResults, &TOPDBGrid::GridMouseDown, this, mouseDown);
    connect(gResults, &TOPDBGrid::CellClick, this, [this] { TitleClicked = false; });
    connect(gResults, &QAbstractItemView::doubleClicked, this, [this] {
        if (!TitleClicked)
            ModifyRecord(CurrentDataSet());
    });
    connect(gResults, &TOPDBGrid::EnterPressed, this, [this] { HandleResultsEnterKey(); });
    connect(gResults, &TOPDBGrid::TitleClick, this, [this](int column) { gResultsTitleClick(column); });
    gResults->SetOnDrawTitleCell(
        [this](QPainter &painter, const QRect &rect, int column) { DrawTitleCell(painter, rect, column); });
    gResults->SetRowLookOf([this](int row) { return RowLookOf(row); });
}

void TfrQueryManager::Translate()
{
    LoadTranslations(QStringLiteral("frQueryManager"));
    TfrManager::Translate();
}

void TfrQueryManager::InitControls()
{
    TfrManager::InitControls();
    ManagerView::StyleManagerControl(lblHeader);
}

bool TfrQueryManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == boxQueriesL3->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const int row = boxQueriesL3->indexAt(mouse->position().toPoint()).row();
            if (row >= 0)
                boxQueriesL3->setCurrentRow(row);
        }
        QTimer::singleShot(0, this, [this] { UpdateDuplicateFilterButton(); });
    }
    return TfrManager::eventFilter(watched, event);
}

// --- lazily made parts -----------------------------------------------------------------

TdmManagerClient &TfrQueryManager::GetManagerDM()
{
    if (!m_dmManager) {
        m_dmManager = CreateManagerDM();
        if (!m_dmManager)
            throw Exception(QStringLiteral("Manager is not valid"));
        m_dmManager->SetOnQueryAfterOpen([this] { WaitForRunningQuery(); });
        m_dmManager->SetOnQueryDone([signal = m_doneSignal] { signal->Notify(); });
        InitManagerDM(*m_dmManager);
    }
    return *m_dmManager;
}

void TfrQueryManager::InitManagerDM(TdmManagerClient &dm)
{
    dm.SetLumrSegNoItemList(m_moduleLists.lumrSegNoItemList);
    dm.SetLumrSegItemList(m_moduleLists.lumrSegItemList);
    dm.SetBranches(m_moduleLists.branches);
    dm.SetRegionsList(m_moduleLists.regions);
    dm.SetColumnCatalogue(ColCatalogueSettings::FromCache(), m_moduleLists.lumrSegVisible);
    BindGrid();
}

TfrBaseFilterLevel1 *TfrQueryManager::QueryFrameLevel1()
{
    if (!m_queryFrameLevel1) {
        TfrBaseFilterLevel1 *frame = CreateQueryFrameLevel1();
        if (!frame)
            return nullptr;
        m_queryFrameLevel1 = frame;
        LinkQueryFrameLevel1();
        frame->setParent(gbLevel1);
        gbLevel1->layout()->addWidget(frame);
        frame->DoOnCreateFrame();
        frame->ResetFrame();
        frame->setVisible(true);
    }
    return m_queryFrameLevel1;
}

TfmBaseQueryL2 *TfrQueryManager::GetQueryFormLevel2()
{
    if (!m_queryFormLevel2) {
        m_queryFormLevel2 = CreateQueryFormLevel2();
        if (m_queryFormLevel2) {
            if (!m_queryFormLevel2->parentWidget())
                m_queryFormLevel2->setParent(this, Qt::Dialog);
            m_queryFormLevel2->SetIsModal(true);
        }
    }
    return m_queryFormLevel2;
}

TfmBaseQueryL3 *TfrQueryManager::GetQueryFormLevel3()
{
    if (!m_queryFormLevel3) {
        m_queryFormLevel3 = CreateQueryFormLevel3();
        if (m_queryFormLevel3) {
            if (!m_queryFormLevel3->parentWidget())
                m_queryFormLevel3->setParent(this, Qt::Dialog);
            m_queryFormLevel3->SetIsModal(true);
        }
    }
    return m_queryFormLevel3;
}

void TfrQueryManager::FreeQueryForms()
{
    delete m_queryFormLevel2;
    m_queryFormLevel2 = nullptr;
    delete m_queryFormLevel3;
    m_queryFormLevel3 = nullptr;
}

// --- state -----------------------------------------------------------------------------

TfrManager *TfrQueryManager::CurrentManagerFrame() const
{
    return m_currentManagerFrame ? m_currentManagerFrame() : const_cast<TfrQueryManager *>(this);
}

bool TfrQueryManager::IsFrontFrame() const
{
    TfrManager *front = CurrentManagerFrame();
    return front && front->Manager() == Manager();
}

qint64 TfrQueryManager::CurrentDataSetCount()
{
    DataSet *dataset = CurrentDataSet();
    return dataset ? dataset->tag() : 0;
}

TColList *TfrQueryManager::ColumnList()
{
    return GetManagerDM().ColumnList();
}

TBaseQueryManagerMediator *TfrQueryManager::QueryMediator() const
{
    TBaseManagerMediator *mediator = Mediator();
    if (!mediator)
        return nullptr;
    auto *query = dynamic_cast<TBaseQueryManagerMediator *>(mediator);
    if (!query)
        throw Exception(QStringLiteral("Invalid class typecast"));
    return query;
}

QStringList *TfrQueryManager::MergeToQuery()
{
    return GetManagerDM().MergeToQuery();
}

bool TfrQueryManager::GetIsTopXInUse(TTabLevel tabLevel) const
{
    switch (tabLevel) {
    case ptLevel1:
    case ptLevel2:
    case ptLevel3:
        return m_isTopXInUse[size_t(tabLevel)];
    default:
        return false;
    }
}

QList<QByteArray> &TfrQueryManager::FilesLevel3()
{
    QList<QByteArray> *files = GetManagerDM().FilesLevel3();
    if (!files)
        throw Exception(QStringLiteral("Manager is not valid"));
    return *files;
}

QString TfrQueryManager::CurrentFilterText()
{
    return BuildFilterText();
}

QString TfrQueryManager::BuildFilterText()
{
    switch (TabLevel()) {
    case ptLevel1:
        return GetManagerDM().Level1Filter();
    case ptLevel2:
        return mmLevel2->toPlainText();
    case ptLevel3:
        return Level3Lines().join(u'\n');
    default:
        return {};
    }
}

DataSet *TfrQueryManager::GetCurrentDataSet()
{
    TdmManagerClient &dm = GetManagerDM();
    switch (TabLevel()) {
    case ptLevel1:
        return &dm.dsLevel1();
    case ptLevel2:
        return &dm.dsLevel2();
    case ptLevel3:
        return &dm.dsLevel3();
    default:
        return nullptr;
    }
}

TTabLevel TfrQueryManager::ActivePageTabLevel() const
{
    switch (ActivePageIndex()) {
    case 0:
        return ptLevel1;
    case 1:
        return ptLevel2;
    case 2:
        return ptLevel3;
    default:
        return ptNone;
    }
}

QWidget *TfrQueryManager::TabSheetOfTabLevel(TTabLevel tabLevel) const
{
    switch (tabLevel) {
    case ptLevel1:
        return tsLevel1;
    case ptLevel2:
        return tsLevel2;
    case ptLevel3:
        return tsLevel3;
    default:
        return nullptr;
    }
}

void TfrQueryManager::SetActivePageByTabLevel(TTabLevel tabLevel)
{
    if (QWidget *sheet = TabSheetOfTabLevel(tabLevel))
        pcFilterLevels->setCurrentWidget(sheet);
}

void TfrQueryManager::SetTabSheetByTabLevel(TTabLevel tabLevel)
{
    QWidget *sheet = TabSheetOfTabLevel(tabLevel);
    if (sheet && pcFilterLevels->currentWidget() != sheet) {
        SetActivePageByTabLevel(tabLevel); // the tab's change handlers run
        return;
    }
    pcFilterLevelsChanging();
    pcFilterLevelsChange();
}

QString TfrQueryManager::GetPluralCaption()
{
    return ManagerView::ManagerPluralCaption(Manager());
}

bool TfrQueryManager::AutoQueryEnabled()
{
    return m_settings && m_settings->IsAutoQuery(Manager());
}

bool TfrQueryManager::CanSortByColumn(int column)
{
    Q_UNUSED(column);
    return true;
}

void TfrQueryManager::SetTopPanelConstraints()
{
    pnlTop->setMinimumHeight(GetTopPanelMinHeight());
}

int TfrQueryManager::GetTopPanelMinHeight()
{
    return btnRefreshL3->geometry().bottom() + 3 * btnDeleteFilter->height();
}

QString TfrQueryManager::GetCurrentSQL()
{
    DataSet *dataset = CurrentDataSet();
    return dataset ? GetManagerDM().GetSQL(*dataset) : QString();
}

TTabLevel TfrQueryManager::TabLevelOfDialogID(int dialogID)
{
    throw Exception(QString::number(dialogID) + QStringLiteral(" is an unknown dialog id."));
}

void TfrQueryManager::RunNodeQuery(bool runQuery, QTreeWidgetItem *node)
{
    Q_UNUSED(runQuery);
    Q_UNUSED(node);
}

void TfrQueryManager::SaveCurrentTab() {}

// --- the views frame's host ------------------------------------------------------------------

bool TfrQueryManager::IsAutoQuery() const
{
    return const_cast<TfrQueryManager *>(this)->AutoQueryEnabled();
}

TColList &TfrQueryManager::GetColumnList()
{
    TColList *columns = ColumnList();
    if (!columns)
        throw Exception(QStringLiteral("Manager is not valid"));
    return *columns;
}

void TfrQueryManager::ExtractManagerColumns()
{
    ExtractManagerColumns(CurrentDataSet());
}

void TfrQueryManager::WriteLevel1Controls(DataSet &controls, qint64 dialogNo)
{
    if (TfrBaseFilterLevel1 *frame = QueryFrameLevel1())
        frame->SaveControlsToDataSet(controls, dialogNo);
}

void TfrQueryManager::ReadLevel1Controls(DataSet &controls)
{
    TfrBaseFilterLevel1 *frame = QueryFrameLevel1();
    if (!frame)
        return;
    {
        TfrBase::LoadingScope loading(*frame);
        frame->ReadControlsFromDataSet(controls);
    }
    MakeLevel1Filter();
    if (QByteArray *files = GetManagerDM().FilesLevel1())
        *files = GetQueryFormLevel2()->SaveToStream();
}

void TfrQueryManager::WriteLevel2Controls(DataSet &controls, qint64 dialogNo)
{
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!form)
        return;
    QByteArray *files = GetManagerDM().FilesLevel2();
    form->LoadFromStream(files ? *files : QByteArray());
    form->WriteControlsToDataset(controls, dialogNo);
}

void TfrQueryManager::ReadLevel2Controls(DataSet &controls)
{
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!form)
        return;
    form->LoadFromStream(QByteArray());
    form->ReadControlsFromDataset(controls);
    if (QByteArray *files = GetManagerDM().FilesLevel2())
        *files = form->SaveToStream();
}

QList<QByteArray> TfrQueryManager::GetLevel3Streams() const
{
    QList<QByteArray> *files = m_dmManager ? m_dmManager->FilesLevel3() : nullptr;
    return files ? *files : QList<QByteArray>();
}

void TfrQueryManager::SetLevel3Streams(const QList<QByteArray> &streams)
{
    TdmManagerClient &dm = GetManagerDM();
    FilesLevel3() = streams;
    QStringList lines;
    if (!streams.isEmpty()) {
        dm.LoadStreams(streams);
        dm.GenComments(&lines);
    }
    FillLevel3List(lines);
    UpdateDuplicateFilterButton();
}

void TfrQueryManager::RunStoredLevel(TTabLevel level, bool runQuery)
{
    StopQuickQuery();
    if (!runQuery) {
        CloseCurrentResult();
        ResetCount();
        if (level == ptLevel2) {
            if (TfmBaseQueryL2 *form = GetQueryFormLevel2()) {
                QByteArray *files = GetManagerDM().FilesLevel2();
                form->LoadFromStream(files ? *files : QByteArray());
                QStringList comments;
                form->GenComments(comments);
                mmLevel2->setPlainText(comments.join(u'\n'));
            }
        } else if (level == ptLevel3) {
            SetLevel3Streams(GetLevel3Streams());
        }
        return;
    }
    switch (level) {
    case ptLevel1: {
        // Opening a level-1 view while a query runs is refused aloud.
        QueryRunningScope running;
        RunLevel1Body();
        m_isTopXInUse[0] = false;
        break;
    }
    case ptLevel2:
        RunStoredLevel2Query();
        break;
    case ptLevel3:
        RunStoredLevel3Query();
        break;
    default:
        break;
    }
    UpdateDuplicateFilterButton();
}

// --- running -----------------------------------------------------------------------------

void TfrQueryManager::StopQuickQuery()
{
    if (TBaseManagerMediator *mediator = Mediator())
        if (QTimer *timer = mediator->QuickQuery())
            timer->stop();
}

void TfrQueryManager::BindGrid()
{
    DataSet *dataset = CurrentDataSet();
    gResults->SetDataSource(dataset && dataset->isActive() ? dataset : nullptr);
}

void TfrQueryManager::CloseCurrentResult()
{
    if (DataSet *dataset = CurrentDataSet()) {
        if (gResults->DataSource() == dataset)
            gResults->SetDataSource(nullptr);
        dataset->close();
    }
}

void TfrQueryManager::DoRefreshView()
{
    ResetCount();
    gResults->SetDataSource(nullptr);
    repaint();
    RunCurrentLevelQuery();
    if (FQueuedOpenedSelected)
        ModifyRecord(CurrentDataSet());
    UpdateDuplicateFilterButton();
}

void TfrQueryManager::RunCurrentLevelQuery()
{
    switch (TabLevel()) {
    case ptLevel1:
        StartLevel1Query();
        m_isTopXInUse[0] = false;
        break;
    case ptLevel2:
        RunStoredLevel2Query();
        break;
    case ptLevel3:
        RunStoredLevel3Query();
        break;
    default:
        break;
    }
}

void TfrQueryManager::MakeLevel1Filter()
{
    TfrBaseFilterLevel1 *frame = QueryFrameLevel1();
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!frame || !form)
        throw Exception(QStringLiteral("Manager is not valid"));
    form->DecodeLevel1Query(frame->FieldName1(), frame->FieldValue1(), frame->FieldName2(), frame->FieldValue2());
    QStringList lines;
    form->GenComments(lines);
    GetManagerDM().SetLevel1Filter(lines.join(u'\n'));
}

void TfrQueryManager::StartLevel1Query()
{
    StopQuickQuery();
    if (QueryRunning() || !CanRunLevel1Query())
        return;
    QueryRunningScope running;
    TdmManagerClient &dm = GetManagerDM();
    ExtractManagerColumns(CurrentDataSet());
    MakeLevel1Filter();
    if (QByteArray *files = dm.FilesLevel1())
        *files = GetQueryFormLevel2()->SaveToStream();
    RunLevel1Body();
}

void TfrQueryManager::RunLevel1Body()
{
    TdmManagerClient &dm = GetManagerDM();
    ResetCount();
    BeforeRunQuery();
    gResults->SetDataSource(nullptr);
    dm.BuildAndRunDataset(dm.dsLevel1(), ColumnList());
    BindGrid();
    LinkToManagerColumns(CurrentDataSet());
    ApplyManagerColumns(CurrentDataSet());
}

int TfrQueryManager::ShowLevel2Form(TfmBaseQueryL2 &form)
{
    return form.exec();
}

void TfrQueryManager::ShowModalWindow(QDialog &window)
{
    window.exec();
}

void TfrQueryManager::RunLevel2Dialog(bool alwaysRun, bool processLogin)
{
    WaitCursorScope cursor;
    StopQuickQuery();
    TdmManagerClient &dm = GetManagerDM();
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!form)
        return;
    if (processLogin)
        form->QueryBuffer().ProcessMyLogin();
    QByteArray *files = dm.FilesLevel2();
    form->SetInitializedL2(false);
    try {
        form->LoadFromStream(files ? *files : QByteArray());
    } catch (...) {
        if (files)
            files->clear();
        form->SetInitializedL2(true);
        throw;
    }
    form->SetInitializedL2(true);
    QApplication::restoreOverrideCursor();
    const int result = ShowLevel2Form(*form);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (result != QDialog::Accepted)
        return;
    if (files)
        *files = form->SaveToStream();
    SetTabSheetByTabLevel(ptLevel2);
    if (form->FilterChanged() && Mediator())
        Mediator()->UnselectFolder();
    ExtractManagerColumns(CurrentDataSet());
    dm.UpdateCurrentL2DatasetFromFilter();
    ResetCount();
    QStringList comments;
    if (alwaysRun || AutoQueryEnabled()) {
        BeforeRunQuery();
        form->GenComments(comments);
        mmLevel2->setPlainText(comments.join(u'\n'));
        gResults->SetDataSource(nullptr);
        dm.RunLevel2Query();
        m_isTopXInUse[1] = dm.IsTopXInUse();
        BindGrid();
        LinkToManagerColumns(CurrentDataSet());
        ApplyManagerColumns(CurrentDataSet());
    } else {
        CloseCurrentResult();
        form->GenComments(comments);
        mmLevel2->setPlainText(comments.join(u'\n'));
    }
}

void TfrQueryManager::RunLevel2Query()
{
    RunLevel2Dialog(false, false);
}

void TfrQueryManager::ReQuery()
{
    RunLevel2Dialog(true, true);
}

void TfrQueryManager::RunStoredLevel2Query()
{
    StopQuickQuery();
    TdmManagerClient &dm = GetManagerDM();
    ExtractManagerColumns(CurrentDataSet());
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!form)
        return;
    QByteArray *files = dm.FilesLevel2();
    form->LoadFromStream(files ? *files : QByteArray());
    BeforeRunQuery();
    QStringList comments;
    form->GenComments(comments);
    mmLevel2->setPlainText(comments.join(u'\n'));
    dm.RunLevel2Query();
    BindGrid();
    LinkToManagerColumns(CurrentDataSet());
    ApplyManagerColumns(CurrentDataSet());
    m_isTopXInUse[1] = dm.IsTopXInUse();
}

bool TfrQueryManager::MergeToReQuery()
{
    WaitCursorScope cursor;
    StopQuickQuery();
    TdmManagerClient &dm = GetManagerDM();
    QStringList *merge = dm.MergeToQuery();
    if (merge)
        merge->clear();
    TfmBaseQueryL2 *form = GetQueryFormLevel2();
    if (!form)
        return true;
    form->QueryBuffer().ProcessMyLogin();
    QByteArray *files = dm.FilesLevel2();
    form->LoadFromStream(files ? *files : QByteArray());
    QApplication::restoreOverrideCursor();
    const int result = ShowLevel2Form(*form);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (result != QDialog::Accepted)
        return true;
    ResetCount();
    if (files)
        *files = form->SaveToStream();
    SetTabSheetByTabLevel(ptLevel2);
    if (form->FilterChanged() && Mediator())
        Mediator()->UnselectFolder();
    RunStoredLevel2Query();

    const std::unique_ptr<TManagerQueryBuffer> buffer = CreateQueryBuffer();
    buffer->LoadFromStream(files ? *files : QByteArray());
    return dm.AppendToMergeQuery(*buffer, ColumnList());
}

void TfrQueryManager::RunStoredLevel3Query()
{
    TdmManagerClient &dm = GetManagerDM();
    ExtractManagerColumns(CurrentDataSet());
    BeforeRunQuery();
    QList<QByteArray> &files = FilesLevel3();
    if (files.isEmpty()) {
        const std::unique_ptr<TManagerQueryBuffer> buffer = CreateQueryBuffer();
        buffer->Reset();
        buffer->ProcessMyLogin();
        files.append(buffer->SaveToStream());
    }
    dm.LoadStreams(files);
    QStringList lines;
    dm.GenComments(&lines);
    FillLevel3List(lines);
    dm.RunLevel3Query();
    BindGrid();
    LinkToManagerColumns(CurrentDataSet());
    ApplyManagerColumns(CurrentDataSet());
    if (boxQueriesL3->count() > 0)
        boxQueriesL3->setCurrentRow(0);
    m_isTopXInUse[2] = dm.IsTopXInUse();
}

// --- the query wait ---------------------------------------------------------------------

TfrmProcessing *TfrQueryManager::ProcessingWindow() const
{
    return m_processingWindow;
}

void TfrQueryManager::WaitForRunningQuery()
{
    if (m_waiting)
        return;
    m_waiting = true;
    m_cancelAsked = false;
    emit OnQueryRunning(true);
    const QPointer<TfrQueryManager> self(this);
    TdmManagerClient &dm = GetManagerDM();
    std::thread canceller;
    QMetaObject::Connection cancelConnection;
    std::exception_ptr failure;
    {
        QEventLoop loop;
        try {
            auto *window = new TfrmProcessing(this);
            m_processingWindow = window;
            window->setWindowModality(Qt::ApplicationModal);
            window->SetMessage(m_countRunning ? TfrmProcessing::CountingText : TfrmProcessing::ProcessingText);
            cancelConnection = connect(window, &TfrmProcessing::CancelRequested, this, [this, &canceller, &dm] {
                if (m_cancelAsked)
                    return;
                m_cancelAsked = true;
                // The cancel waits for the database to stop the statement: not on this thread.
                canceller = std::thread([&dm] { dm.CancelQuery(); });
            });
            m_doneSignal->SetReceiver(&loop, [&loop] { loop.quit(); });
            m_endWait = [&loop] { loop.quit(); };
            window->StartTimer();
            if (!dm.IsQueryDone())
                loop.exec();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            // The frame was destroyed meanwhile (AbandonWait): touch none of it.
            if (canceller.joinable())
                canceller.join();
            throw AbortError(QStringLiteral("The query was cancelled: its window has been closed."));
        }
        m_endWait = nullptr;
        m_doneSignal->SetReceiver(nullptr, {});
        disconnect(cancelConnection);
    }
    if (canceller.joinable())
        canceller.join();
    if (m_processingWindow)
        m_processingWindow->CloseWindow();
    m_processingWindow = nullptr;
    QCoreApplication::processEvents();
    m_waiting = false;
    emit OnQueryRunning(false);
    if (failure)
        std::rethrow_exception(failure);
}

void TfrQueryManager::AbandonWait()
{
    // Stops the statement and waits until its fetch has ended.
    if (m_dmManager)
        m_dmManager->CancelQuery();
    if (m_endWait)
        std::exchange(m_endWait, nullptr)();
    // The module's running query is still on the stack under the wait: it is
    // released once that has unwound, back in the outer event loop.
    std::shared_ptr<TdmManagerClient> module(m_dmManager.release());
    QTimer::singleShot(0, qApp, [module] {});
    m_waiting = false;
    emit OnQueryRunning(false);
}

// --- counting --------------------------------------------------------------------------

void TfrQueryManager::ResetCount()
{
    lblHeader->setText(GetPluralCaption());
    btnCount->setVisible(true);
}

void TfrQueryManager::UpdateCountDisplay()
{
    QString text = GetPluralCaption();
    DataSet *dataset = CurrentDataSet();
    if (dataset && dataset->isActive() && (dataset->tag() > 0 || dataset->isEmpty())) {
        text += QStringLiteral("  (") + QString::number(dataset->tag()) + u')';
        btnCount->setVisible(false);
    } else {
        btnCount->setVisible(ShowCountButton());
    }
    lblHeader->setText(text);
}

void TfrQueryManager::RunCount()
{
    if (btnCount->isHidden())
        return;
    DataSet *dataset = CurrentDataSet();
    if (!dataset || !dataset->isActive())
        return;
    struct CountScope
    {
        QPointer<TfrQueryManager> frame;
        explicit CountScope(TfrQueryManager *f) : frame(f) { frame->m_countRunning = true; }
        ~CountScope()
        {
            if (frame)
                frame->m_countRunning = false;
        }
    } counting(this);
    WaitCursorScope cursor;
    GetManagerDM().ProcessCount(*dataset, TabLevel());
    UpdateCountDisplay();
}

// --- columns ----------------------------------------------------------------------------

void TfrQueryManager::ExtractManagerColumns(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || gResults->DataSource() != dataset || !IsLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*gResults);
    ColumnList()->ExtractFromGridCols(grid);
}

void TfrQueryManager::LinkToManagerColumns(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || gResults->DataSource() != dataset || !IsLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*gResults);
    ColumnList()->LinkToGridCols(grid);
}

void TfrQueryManager::ApplyManagerColumns(DataSet *dataset)
{
    if (!dataset || !dataset->isActive() || gResults->DataSource() != dataset || !IsLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*gResults);
    ColumnList()->ApplyToGridCols(grid);
}

bool TfrQueryManager::IsLevelResult(const DataSet *dataset)
{
    TdmManagerClient &dm = GetManagerDM();
    return dataset == &dm.dsLevel1() || dataset == &dm.dsLevel2() || dataset == &dm.dsLevel3();
}

void TfrQueryManager::ReinitializeColumnList()
{
    GetManagerDM().ReinitializeColumnList();
}

void TfrQueryManager::SetColumnsDialogRunner(ColumnsDialogRunner runner)
{
    columnsDialogRunner() = std::move(runner);
}

bool TfrQueryManager::EditColumns(TColList &columns, const QString &caption)
{
    const ColumnsDialogRunner &runner = columnsDialogRunner();
    if (!runner)
        return false;
    // The dialog starts from the grid as the user left it (order and widths).
    if (DataSet *shown = gResults->DataSource(); shown && &columns == ColumnList())
        ExtractManagerColumns(shown);
    std::array<TColItem *, 3> sortBy{};
    std::array<bool, 3> sortAsc{};
    for (int i = 0; i < 3; ++i) {
        sortBy[size_t(i)] = columns.GetSortByColItem(i);
        sortAsc[size_t(i)] = columns.GetSortColItemAsc(i);
    }
    const TColumnsDialogResult result = runner(*this, columns, caption);
    if (!result.accepted)
        return false;
    bool sortDiffers = false;
    for (int i = 0; i < 3; ++i) {
        if (columns.GetSortByColItem(i) != sortBy[size_t(i)] || columns.GetSortColItemAsc(i) != sortAsc[size_t(i)])
            sortDiffers = true;
    }
    const bool layoutChanged = result.columnsAdded || result.columnsRemoved || result.columnsReordered;
    if ((layoutChanged || result.sortChanged || sortDiffers) && Mediator())
        Mediator()->UnselectFolder();
    DataSet *dataset = gResults->DataSource();
    bool requery = false;
    if (result.columnsAdded || result.sortChanged || result.forceManagerToRequery || sortDiffers) {
        if (dataset) {
            gResults->SetDataSource(nullptr);
            dataset->close();
        }
        UpdateCountDisplay();
        requery = true;
    } else if (dataset && dataset->isActive()) {
        TableColumnGrid grid(*gResults);
        columns.ApplyToGridCols(grid);
    }
    if (requery && AutoQueryEnabled())
        RefreshView();
    return true;
}

void TfrQueryManager::SaveColumnsToRegistry()
{
    if (DataSet *dataset = gResults->DataSource())
        ExtractManagerColumns(dataset);
    const QString path = GetColumnsRegPath();
    if (!path.isEmpty())
        ColumnList()->SaveToRegPath(path);
}

void TfrQueryManager::LoadColumnsFromRegistry()
{
    const QString path = GetColumnsRegPath();
    DataSet *dataset = CurrentDataSet();
    if (path.isEmpty() || !dataset || !dataset->isActive())
        return;
    TColList &columns = *ColumnList();
    columns.LoadFromRegPath(path);
    BindGrid();
    if (gResults->DataSource() != dataset)
        return;
    // The stored layout may order the list otherwise than the result's fields: the grid's columns are found by name.
    WaitCursorScope cursor;
    TableColumnGrid grid(*gResults);
    columns.LinkToGridColsByName(grid);
    columns.ApplyToGridColsByName(grid);
}

// --- tabs -------------------------------------------------------------------------------

void TfrQueryManager::pcFilterLevelsChanging()
{
    SaveColumnsToRegistry();
}

void TfrQueryManager::pcFilterLevelsChange()
{
    WaitCursorScope cursor;
    SetTopPanelConstraints();
    BindGrid();
    if (TBaseQueryManagerMediator *mediator = QueryMediator())
        mediator->SetCurrentNodeByTabLevel(TabLevel());
    UpdateCountDisplay();
    LoadColumnsFromRegistry();
    emit OnTabLevelChange();
}

// --- the level-3 list --------------------------------------------------------------------

QStringList TfrQueryManager::Level3Lines() const
{
    QStringList lines;
    for (int i = 0; i < boxQueriesL3->count(); ++i)
        lines << boxQueriesL3->item(i)->text();
    return lines;
}

void TfrQueryManager::FillLevel3List(const QStringList &lines)
{
    const int row = boxQueriesL3->currentRow();
    boxQueriesL3->clear();
    boxQueriesL3->addItems(lines);
    if (row >= 0 && row < boxQueriesL3->count())
        boxQueriesL3->setCurrentRow(row);
}

bool TfrQueryManager::CanAddLevel3Filter(QStringList &errors)
{
    if (boxQueriesL3->count() >= MaxLevel3Filters)
        errors << Level3LimitReached;
    return errors.isEmpty();
}

void TfrQueryManager::AddLevel3Filter()
{
    QStringList errors;
    if (!CanAddLevel3Filter(errors)) {
        MessagePresenter::instance().showInformation(this, errors.join(u'\n'));
        return;
    }
    TfmBaseQueryL3 *form = GetQueryFormLevel3();
    if (!form)
        return;
    WaitCursorScope cursor;
    form->SetQueryBufferCount(boxQueriesL3->count());
    QStringList lines = Level3Lines();
    TStreamList streams = toStreamList(FilesLevel3());
    if (!form->AddNewDlg(lines, streams))
        return;
    FilesLevel3() = fromStreamList(streams);
    FillLevel3List(lines);
    if (Mediator())
        Mediator()->UnselectFolder();
    CloseCurrentResult();
    if (DataSet *dataset = CurrentDataSet())
        dataset->setTag(0);
    ResetCount();
    boxQueriesL3->setCurrentRow(boxQueriesL3->count() - 1);
}

void TfrQueryManager::DuplicateLevel3Filter()
{
    QStringList errors;
    if (!CanAddLevel3Filter(errors)) {
        MessagePresenter::instance().showInformation(this, errors.join(u'\n'));
        return;
    }
    TfmBaseQueryL3 *form = GetQueryFormLevel3();
    if (!form)
        return;
    WaitCursorScope cursor;
    form->SetQueryBufferCount(boxQueriesL3->count());
    QStringList lines = Level3Lines();
    TStreamList streams = toStreamList(FilesLevel3());
    if (!form->DupeNewDlg(lines, boxQueriesL3->currentRow(), streams))
        return;
    FilesLevel3() = fromStreamList(streams);
    FillLevel3List(lines);
    if (Mediator())
        Mediator()->UnselectFolder();
    CloseCurrentResult();
    if (DataSet *dataset = CurrentDataSet())
        dataset->setTag(0);
    ResetCount();
    boxQueriesL3->setCurrentRow(boxQueriesL3->count() - 1);
}

bool TfrQueryManager::SelectFirstLevel3LineIfNone()
{
    if (boxQueriesL3->count() > 0 && boxQueriesL3->currentRow() < 0)
        boxQueriesL3->setCurrentRow(0);
    return boxQueriesL3->currentRow() >= 0;
}

void TfrQueryManager::ModifyLevel3Filter()
{
    if (!SelectFirstLevel3LineIfNone())
        return;
    TfmBaseQueryL3 *form = GetQueryFormLevel3();
    if (!form)
        return;
    WaitCursorScope cursor;
    form->SetQueryBufferCount(boxQueriesL3->count() - 1);
    const int row = boxQueriesL3->currentRow();
    QStringList lines = Level3Lines();
    TStreamList streams = toStreamList(FilesLevel3());
    if (!form->ModifyDlg(lines, row, streams))
        return;
    FilesLevel3() = fromStreamList(streams);
    FillLevel3List(lines);
    if (Mediator())
        Mediator()->UnselectFolder();
    CloseCurrentResult();
    if (DataSet *dataset = CurrentDataSet())
        dataset->setTag(0);
    ResetCount();
}

void TfrQueryManager::DeleteLevel3Filter()
{
    if (!SelectFirstLevel3LineIfNone())
        return;
    if (!MessagePresenter::instance().askYesNo(this, DeleteFilterQuestion))
        return;
    if (Mediator())
        Mediator()->UnselectFolder();
    const int row = boxQueriesL3->currentRow();
    QList<QByteArray> &files = FilesLevel3();
    if (row < files.size())
        files.removeAt(row);
    delete boxQueriesL3->takeItem(row);
    CloseCurrentResult();
    if (DataSet *dataset = CurrentDataSet())
        dataset->setTag(0);
    ResetCount();
    UpdateDuplicateFilterButton();
}

void TfrQueryManager::ResetAllLevel3Filters()
{
    if (MessagePresenter::instance().askYesNo(this, ResetAllQuestion)) {
        if (Mediator())
            Mediator()->UnselectFolder();
        FilesLevel3().clear();
        boxQueriesL3->clear();
        CloseCurrentResult();
        if (DataSet *dataset = CurrentDataSet())
            dataset->setTag(0);
        ResetCount();
    }
    UpdateDuplicateFilterButton();
}

void TfrQueryManager::SummarizeLevel3Filters()
{
    TfmBaseQueryL3 *form = GetQueryFormLevel3();
    if (!form)
        return;
    TfmL3Summary summary(this);
    const TStreamList streams = toStreamList(FilesLevel3());
    summary.FillSummary(&streams, form->QueryBuffer());
    ShowModalWindow(summary);
}

void TfrQueryManager::UpdateDuplicateFilterButton()
{
    const bool enabled = btnAddFilter->isEnabled() && boxQueriesL3->currentRow() >= 0;
    btnDuplicateFilter->setEnabled(enabled);
    DuplicateFilter1->setEnabled(enabled);
}

// --- level-1 handlers ---------------------------------------------------------------------

bool TfrQueryManager::Level1Loading()
{
    TfrBaseFilterLevel1 *frame = m_queryFrameLevel1;
    return frame && frame->IsLoading();
}

void TfrQueryManager::MarkLevel1Changed()
{
    if (!IsFrontFrame())
        return;
    if (TfrBaseFilterLevel1 *frame = QueryFrameLevel1())
        frame->SetFilterChanged(true);
}

void TfrQueryManager::OnLevel1QuickQueryChange(QObject *sender)
{
    if (!IsFrontFrame() || QueryRunning() || Level1Loading())
        return;
    StopQuickQuery();
    TfrBaseFilterLevel1 *frame = QueryFrameLevel1();
    if (frame)
        frame->SetFilterChanged(true);
    if (Mediator())
        Mediator()->UnselectFolder();
    ResetCount();
    QTimer *timer = Mediator() ? Mediator()->QuickQuery() : nullptr;
    if (AutoQueryEnabled() && frame && frame->IsComponentValid(sender) && timer) {
        timer->start();
        return;
    }
    CloseCurrentResult();
}

void TfrQueryManager::OnLevel1ValueChange()
{
    if (!IsFrontFrame() || QueryRunning() || Level1Loading())
        return;
    DataSet *dataset = CurrentDataSet();
    if (!dataset || !dataset->isActive())
        return;
    if (TfrBaseFilterLevel1 *frame = QueryFrameLevel1())
        frame->SetFilterChanged(true);
    if (Mediator())
        Mediator()->UnselectFolder();
    ResetCount();
    CloseCurrentResult();
}

void TfrQueryManager::OnLevel1FilterChange(QObject *sender)
{
    if (!IsFrontFrame() || QueryRunning() || Level1Loading())
        return;
    StopQuickQuery();
    CloseCurrentResult();
    if (TfrBaseFilterLevel1 *frame = QueryFrameLevel1()) {
        frame->UpdateFilter(sender);
        frame->SetFilterChanged(true);
    }
    if (Mediator())
        Mediator()->UnselectFolder();
    ResetCount();
}

void TfrQueryManager::OnLevel1FindClick()
{
    if (!IsFrontFrame())
        return;
    RefreshView();
}

void TfrQueryManager::OnLevel1ResetClick()
{
    if (!IsFrontFrame() || QueryRunning() || Level1Loading())
        return;
    StopQuickQuery();
    if (TfrBaseFilterLevel1 *frame = QueryFrameLevel1()) {
        frame->ResetFrame();
        frame->SetFilterChanged(true);
        frame->ProcessLogin();
    }
    if (Mediator())
        Mediator()->UnselectFolder();
    CloseCurrentResult();
    ResetCount();
}

// --- controls ---------------------------------------------------------------------------

void TfrQueryManager::SetQueryControlsEnabled(bool enabled)
{
    if (m_queryFrameLevel1)
        m_queryFrameLevel1->SetReadOnlyMode(!enabled);
    for (QPushButton *b : {btnFilterL2, btnRefreshL2, btnAddFilter, btnModifyFilter, btnDeleteFilter,
                           btnResetAllFilters, btnSummarize, btnRefreshL3})
        b->setEnabled(enabled);
    UpdateDuplicateFilterButton();
    btnCount->setEnabled(enabled);
    btnColumns->setEnabled(enabled);
}

void TfrQueryManager::SetControlsReadOnly(bool readOnly)
{
    TfrManager::SetControlsReadOnly(readOnly);
    for (QPushButton *b : {btnCount, btnColumns, btnAddFilter, btnModifyFilter, btnDeleteFilter, btnResetAllFilters,
                           btnSummarize, btnRefreshL2, btnRefreshL3, btnFilterL2})
        b->setEnabled(!readOnly);
    UpdateDuplicateFilterButton();
}

void TfrQueryManager::SaveFocusedControl()
{
    m_focusedControl = nullptr;
    m_focusedControlCharIndex = -1;
    m_focusedControlTabLevel = TabLevel();
    if (m_focusedControlTabLevel != ptLevel1 || !m_queryFrameLevel1)
        return;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !m_queryFrameLevel1->isAncestorOf(focused))
        return;
    m_focusedControl = focused;
    if (auto *edit = qobject_cast<QLineEdit *>(focused))
        m_focusedControlCharIndex = edit->cursorPosition();
    else if (auto *combo = qobject_cast<QComboBox *>(focused); combo && combo->lineEdit())
        m_focusedControlCharIndex = combo->lineEdit()->cursorPosition();
}

void TfrQueryManager::RestoreFocusedControl()
{
    if (!m_focusedControl || m_focusedControlTabLevel != TabLevel())
        return;
    if (!m_focusedControl->isVisible() || !m_focusedControl->isEnabled())
        return;
    m_focusedControl->setFocus();
    if (m_focusedControlCharIndex < 0)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(m_focusedControl.data()))
        edit->setCursorPosition(m_focusedControlCharIndex);
    else if (auto *combo = qobject_cast<QComboBox *>(m_focusedControl.data()); combo && combo->lineEdit())
        combo->lineEdit()->setCursorPosition(m_focusedControlCharIndex);
}

// --- the result grid ---------------------------------------------------------------------

TOPDBGrid::RowLook TfrQueryManager::RowLookOf(int row)
{
    TOPDBGrid::RowLook look;
    DataSet *dataset = gResults->DataSource();
    if (!dataset || !dataset->isActive() || row < 0 || row >= dataset->recordCount())
        return look;
    if (Field *key = dataset->findField(GetKeyFieldName())) {
        const QVariant value = dataset->valueAt(row, *key);
        if (value.isValid() && !value.isNull() && IsKeyDeleted(key->fieldName(), value.toLongLong())) {
            look.deleted = true;
            return look;
        }
    }
    if (Field *color = dataset->findField(QStringLiteral("KSPLOOKUPITEM_LINKNO"))) {
        const QVariant value = dataset->valueAt(row, *color);
        if (value.isValid() && !value.isNull())
            look.color = ProfileColorOf(value.toLongLong());
    }
    return look;
}

void TfrQueryManager::DeletedListChanged()
{
    gResults->viewport()->update();
}

void TfrQueryManager::MarkRecordDeleted(const QString &keyFieldName, qint64 key)
{
    if (TFieldDeletedList *list = FieldDeletedList())
        list->Add(keyFieldName, key);
}

void TfrQueryManager::UpdateSelectedCount()
{
    if (DataSet *dataset = CurrentDataSet())
        dataset->setTag(gResults->SelectedRowCount());
}

void TfrQueryManager::SelectAll()
{
    DBGridFuncs::SelectAllRows(gResults);
    UpdateSelectedCount();
    UpdateCountDisplay();
}

void TfrQueryManager::InvertAll()
{
    DBGridFuncs::InvertSelectedRows(gResults);
    UpdateSelectedCount();
    UpdateCountDisplay();
}

void TfrQueryManager::UnselectAll()
{
    DBGridFuncs::ClearSelectedRows(gResults);
    ResetCount();
}

void TfrQueryManager::SelectCurrentRowIfNone()
{
    if (!ResultHasRows() || gResults->SelectedRowCount() > 0)
        return;
    DataSet *dataset = gResults->DataSource();
    gResults->selectRow(std::max(0, dataset->recNo() - 1));
}

bool TfrQueryManager::ResultHasRows()
{
    DataSet *dataset = gResults->DataSource();
    return dataset && dataset->isActive() && !dataset->isEmpty();
}

void TfrQueryManager::UpdateResultsPopup()
{
    DataSet *dataset = gResults->DataSource();
    const bool open = dataset && dataset->isActive();
    miVAQ->setEnabled(open);
    miVAQ->setVisible(open);
}

void TfrQueryManager::ShowActiveQuery()
{
    const QString sql = GetCurrentSQL();
    if (sql.isEmpty())
        return;
    TfmViewSQL viewer(this);
    viewer.SetSQL(sql.split(u'\n'));
    ShowModalWindow(viewer);
}

void TfrQueryManager::HandleResultsEnterKey()
{
    QTimer *timer = Mediator() ? Mediator()->QuickQuery() : nullptr;
    if (timer && timer->isActive()) {
        FQueuedOpenedSelected = true;
        return;
    }
    ModifyRecord(CurrentDataSet());
}

void TfrQueryManager::gResultsTitleClick(int column)
{
    if (!CanSortByColumn(column))
        return;
    TitleClicked = true;
    DataSet *dataset = CurrentDataSet();
    if (!dataset || !dataset->isActive() || !SortActivate)
        return;
    WaitCursorScope cursor;
    gResults->setEnabled(false);
    struct Enable
    {
        QWidget *grid;
        ~Enable() { grid->setEnabled(true); }
    } enableAgain{gResults};
    if (Mediator())
        Mediator()->UnselectFolder();
    TColList *columns = ColumnList();
    for (int i = 1; i <= 2; ++i) {
        columns->SetSortByColItem(i, nullptr);
        columns->SetSortColItemAsc(i, true);
    }
    const int index = columns->GetIndexOfID(column);
    TColItem *clicked = index >= 0 ? columns->GetColItems(index) : nullptr;
    TColItem *first = columns->GetSortByColItem(0);
    if (first && clicked && first == clicked)
        columns->SetSortColItemAsc(0, !columns->GetSortColItemAsc(0));
    else
        columns->SetSortColItemAsc(0, true);
    columns->SetSortByColItem(0, clicked);
    SortActivate = false;
    RefreshView();
}

void TfrQueryManager::DrawTitleCell(QPainter &painter, const QRect &rect, int column)
{
    if (!m_dmManager)
        return;
    TColList *columns = m_dmManager->ColumnList();
    if (!columns)
        return;
    for (int i = 0; i < 3; ++i) {
        TColItem *item = columns->GetSortByColItem(i);
        if (!item)
            break;
        if (item->ID != column)
            continue;
        if (columns->GetSortColItemAsc(i))
            DrawAscendingMarker(painter, rect, i);
        else
            DrawDescendingMarker(painter, rect, i);
    }
}

void TfrQueryManager::DrawAscendingMarker(QPainter &painter, const QRect &rect, int position)
{
    const int r = rect.right() - 6;
    const int h = rect.height() / 2;
    const int q = h / 2;
    const int top = rect.top();
    const int b = int(std::lround(1.5 * h)) + 1;
    painter.save();
    painter.setPen(Qt::red);
    const int baseline = top + q - 1 + painter.fontMetrics().ascent() / 2;
    painter.drawText(QPoint(r - h + 4, baseline), QString::number(position + 1));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QPoint triangle[3] = {{r - 2 * h + 1, top + b}, {r - h + 2, top + b}, {r - h - q + 1, top + q + 1}};
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

void TfrQueryManager::DrawDescendingMarker(QPainter &painter, const QRect &rect, int position)
{
    const int r = rect.right() - 6;
    const int h = rect.height() / 2;
    const int q = h / 2;
    const int top = rect.top();
    const int b = int(std::lround(1.5 * h)) + 1;
    painter.save();
    painter.setPen(Qt::red);
    const int baseline = top + q - 1 + painter.fontMetrics().ascent() / 2;
    painter.drawText(QPoint(r - h + 2, baseline), QString::number(position + 1));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QPoint triangle[3] = {{r - 2 * h + 1, top + q + 1}, {r - h + 2, top + q + 1}, {r - h - q + 1, top + b}};
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

QString TfrQueryManager::LevelColumnsRegPath(const std::array<ColumnsKeyOf, 3> &levelKeys)
{
    const TKSEnvironment *environment = Cache() ? &Cache()->KSPEnviron() : nullptr;
    if (!environment)
        return {};
    const TTabLevel level = TabLevel();
    if (level != ptLevel1 && level != ptLevel2 && level != ptLevel3)
        return TfrQueryManager::GetColumnsRegPath();
    return (environment->*levelKeys[std::size_t(level - ptLevel1)])();
}
