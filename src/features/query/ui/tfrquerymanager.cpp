/*
 * Holds the common workings of the query managers: it ties the filter tabs, the client module and
 * the result grid together and leaves the detail to helper parts that it owns or creates. The
 * active tab's level decides which filter text, data set and query an operation uses. A refresh
 * empties the grid, runs that level's query through the run part, and the module calls back into
 * the wait once the query has started. The module is made on first use, and its data sets carry
 * the record count in their tag, which the caption and the selection code share. On destruction a
 * running wait has to be abandoned before the module goes.
 */
#include "features/query/ui/tfrquerymanager.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/managerview.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/tcollist.h"
#include "features/query/sql/tstreamlist.h"
#include "features/query/ui/managerstyle.h"
#include "features/query/ui/querymanagercolumns.h"
#include "features/query/ui/querymanagerforms.h"
#include "features/query/ui/querymanagerlayout.h"
#include "features/query/ui/querymanagerlevel1.h"
#include "features/query/ui/querymanagerlevel3list.h"
#include "features/query/ui/querymanagerleveltabs.h"
#include "features/query/ui/querymanagerrun.h"
#include "features/query/ui/querymanagerstoredlevels.h"
#include "features/query/ui/querymanagerwait.h"
#include "features/query/ui/queryresultgrid.h"
#include "features/query/ui/querywait.h"
#include "features/query/ui/tablecolumngrid.h"
#include "features/query/ui/tfmcolumns.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/topdbgrid.h"
#include "client/autoquerysettings.h"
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
#include <QLinearGradient>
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

void TfrQueryManager::SetHeaderGradient(const QColor &start, const QColor &end)
{
    // The band's own palette, not a style sheet: a sheet given again once the band had been drawn kept the
    // first one's colours.
    QLinearGradient gradient(0, 0, 1, 0);
    // In this mode the gradient's coordinates run from 0 to 1 across the painted object, so (0,0)
    // to (1,0) spans the band from left to right at any width and needs no update on resize.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    QPalette palette = bgHeader->palette();
    palette.setBrush(QPalette::Window, gradient);
    bgHeader->setPalette(palette);
    // Needed for the brush to show: a plain QWidget inside another does not paint its Window brush
    // by itself.
    bgHeader->setAutoFillBackground(true);
    // The caption stands at the start of the band.
    ManagerView::SetCaptionInk(lblHeader, start);
}

QAction *TfrQueryManager::AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The parts receive a reference to a frame that has no components yet, because buildComponents
// runs only in the body. The level-1 frame is not made here either: its factory is pure virtual,
// and a descendant's override cannot be reached while the base is being constructed.
// DoOnCreateFrame asks for it later.
TfrQueryManager::TfrQueryManager(QWidget *parent)
    : TfrManager(parent)
    , m_forms(std::make_unique<QueryManagerForms>(*this))
    , m_columns(std::make_unique<QueryManagerColumns>(*this))
    , m_level1(std::make_unique<QueryManagerLevel1>(*this))
    , m_run(std::make_unique<QueryManagerRun>(*this))
    , m_storedLevels(std::make_unique<QueryManagerStoredLevels>(*this))
    , m_wait(std::make_unique<QueryManagerWait>(*this, [this](bool running) { emit OnQueryRunning(running); }))
{
    setObjectName(QStringLiteral("frQueryManager"));
    buildComponents();
    pcFilterLevels->setCurrentIndex(0);
    // Works only after buildComponents, which creates m_level3.
    m_level3->UpdateDuplicateButton();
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
    // Covers a frame shown before its caption was set. A caption that already carries a count is
    // not empty and therefore survives hiding and showing again.
    if (lblHeader->text().isEmpty())
        ResetCount();
    TfrManager::showEvent(event);
}

// The order matters. A running wait is ended first, which also gives the module away. The grid
// then lets go of its data set, since the level data sets are reached by reference through the
// module and must not be used once it is gone. The reset comes last and does nothing if the module
// was already handed over.
TfrQueryManager::~TfrQueryManager()
{
    if (m_wait->IsWaiting())
        AbandonWait();
    gResults->SetDataSource(nullptr);
    m_forms->Free();
    m_dmManager.reset();
}

// The layout steps fill the public component pointers, so they precede connectFilterLevels, which
// connects the buttons, and the three parts created last, which are handed the finished frame.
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

    QueryManagerLayout::BuildFilterLevels(*this);
    QueryManagerLayout::BuildResults(*this);
    QueryManagerLayout::BuildMenus(*this);
    connectFilterLevels();
    m_levelTabs = new QueryManagerLevelTabs(*this);
    m_level3 = new QueryManagerLevel3List(*this);
    m_grid = new QueryResultGrid(*this);
}

void TfrQueryManager::connectFilterLevels()
{
    connect(btnCount, &QPushButton::clicked, this, [this] { RunCount(); });
    connect(btnColumns, &QPushButton::clicked, this, [this] {
        // Asking for the column list creates the client module if there is none yet; a null list
        // makes the button do nothing.
        if (TColList *columns = ColumnList())
            m_columns->Edit(*columns, GetColumnsCaption());
    });
    connect(btnRefreshL2, &QPushButton::clicked, this, [this] { RefreshView(); });
    connect(btnRefreshL3, &QPushButton::clicked, this, [this] { RefreshView(); });
    connect(btnFilterL2, &QPushButton::clicked, this, [this] { RunLevel2Query(); });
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

// --- lazily made parts -----------------------------------------------------------------

TdmManagerClient &TfrQueryManager::GetManagerDM()
{
    // Made on first use, so simply asking for a data set or the columns can create the module. If
    // the factory returns null, the member stays null and the next call tries again.
    if (!m_dmManager) {
        m_dmManager = CreateManagerDM();
        if (!m_dmManager)
            throw Exception(QStringLiteral("Manager is not valid"));
        m_dmManager->SetOnQueryAfterOpen([this] { WaitForRunningQuery(); });
        m_dmManager->SetOnQueryDone(m_wait->DoneNotifier());
        // The module must already be stored in m_dmManager here. InitManagerDM calls BindGrid,
        // which asks for the current data set and so enters GetManagerDM again; that inner call
        // finds the member set and returns. With the module still in a local variable the calls
        // would recurse without end.
        InitManagerDM(*m_dmManager);
    }
    return *m_dmManager;
}

// Runs once for each module made. SetModuleLists only stores its lists, so they have to be set
// before the first use of the module: a later change does not reach one that already exists. A
// descendant that overrides this needs the base call to get the lists and the grid binding.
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
    return m_forms->Level1Frame();
}

TfmBaseQueryL2 *TfrQueryManager::GetQueryFormLevel2()
{
    return m_forms->Level2Form();
}

TfmBaseQueryL3 *TfrQueryManager::GetQueryFormLevel3()
{
    return m_forms->Level3Form();
}

void TfrQueryManager::FreeQueryForms()
{
    m_forms->Free();
}

// --- state -----------------------------------------------------------------------------

TfrManager *TfrQueryManager::CurrentManagerFrame() const
{
    // Without a getter the frame counts as its own front frame, so IsFrontFrame is then true. A
    // getter may also return null, which IsFrontFrame takes as not being in front.
    return m_currentManagerFrame ? m_currentManagerFrame() : const_cast<TfrQueryManager *>(this);
}

bool TfrQueryManager::IsFrontFrame() const
{
    TfrManager *front = CurrentManagerFrame();
    // Compares the kind of manager, not the pointers: another frame with the same Manager() value
    // also counts as this one.
    return front && front->Manager() == Manager();
}

qint64 TfrQueryManager::CurrentDataSetCount()
{
    DataSet *dataset = CurrentDataSet();
    // The tag is where the record count is kept; a tab without a data set gives 0.
    return dataset ? dataset->tag() : 0;
}

TColList *TfrQueryManager::ColumnList()
{
    return GetManagerDM().ColumnList();
}

// Having no mediator is a normal state and gives null. A mediator of another class is a wiring
// error and throws, so callers need to check for null only.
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
        // The level value itself is the index, which requires ptLevel1 to ptLevel3 to be 0 to 2.
        // RunCurrentLevelQuery relies on the same when it clears entry 0 for level 1.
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
    // The text has a different home on each tab: level 1 reads what MakeLevel1Filter last stored
    // in the module, level 2 the memo as displayed, and level 3 joins the list's lines with line
    // breaks, so three filters give three lines in list order. Another tab gives an empty text.
    switch (TabLevel()) {
    case ptLevel1:
        return GetManagerDM().Level1Filter();
    case ptLevel2:
        return mmLevel2->toPlainText();
    case ptLevel3:
        return m_level3->Lines().join(u'\n');
    default:
        return {};
    }
}

// The pointer leads into the module and is valid only as long as the module lives, so it should
// not be kept across its release. A tab that is none of the three levels gives null, which callers
// have to expect.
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

int TfrQueryManager::ActivePageIndex() const
{
    return m_levelTabs->ActivePageIndex();
}

TTabLevel TfrQueryManager::ActivePageTabLevel() const
{
    return m_levelTabs->ActivePageTabLevel();
}

QWidget *TfrQueryManager::TabSheetOfTabLevel(TTabLevel tabLevel) const
{
    return m_levelTabs->TabSheetOfTabLevel(tabLevel);
}

void TfrQueryManager::SetActivePageByTabLevel(TTabLevel tabLevel)
{
    // A level without a sheet leaves the current tab as it is.
    if (QWidget *sheet = TabSheetOfTabLevel(tabLevel))
        pcFilterLevels->setCurrentWidget(sheet);
}

void TfrQueryManager::SetTabSheetByTabLevel(TTabLevel tabLevel)
{
    m_levelTabs->SetTabSheetByTabLevel(tabLevel);
}

QString TfrQueryManager::GetPluralCaption()
{
    return ManagerView::ManagerPluralCaption(Manager());
}

bool TfrQueryManager::AutoQueryEnabled()
{
    // Without settings the answer is no, so a frame that was never given any does not query by
    // itself.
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
    // QRect::bottom() is top plus height minus one. With btnRefreshL3 at y 100 and 25 high the
    // bottom is 124; with a delete button 25 high the result is 124 + 75 = 199. The figures come
    // from current geometry, so they mean something only after the buttons have been laid out.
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
    // The cast is needed because the hook that descendants override is not const, while the views
    // host asks through a const method.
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
    m_storedLevels->WriteLevel1Controls(controls, dialogNo);
}

void TfrQueryManager::ReadLevel1Controls(DataSet &controls)
{
    m_storedLevels->ReadLevel1Controls(controls);
}

void TfrQueryManager::WriteLevel2Controls(DataSet &controls, qint64 dialogNo)
{
    m_storedLevels->WriteLevel2Controls(controls, dialogNo);
}

void TfrQueryManager::ReadLevel2Controls(DataSet &controls)
{
    m_storedLevels->ReadLevel2Controls(controls);
}

QList<QByteArray> TfrQueryManager::GetLevel3Streams() const
{
    // Unlike FilesLevel3, this neither creates the module nor throws: with no module or no list
    // there are simply no streams. The caller gets a copy of the list.
    QList<QByteArray> *files = m_dmManager ? m_dmManager->FilesLevel3() : nullptr;
    return files ? *files : QList<QByteArray>();
}

void TfrQueryManager::SetLevel3Streams(const QList<QByteArray> &streams)
{
    m_storedLevels->SetLevel3Streams(streams);
}

void TfrQueryManager::RunStoredLevel(TTabLevel level, bool runQuery)
{
    m_storedLevels->RunStoredLevel(level, runQuery);
}

// --- running -----------------------------------------------------------------------------

void TfrQueryManager::StopQuickQuery()
{
    // Both the mediator and its timer may be absent. Stopping the timer drops a level-1 run that
    // was still pending.
    if (TBaseManagerMediator *mediator = Mediator())
        if (QTimer *timer = mediator->QuickQuery())
            timer->stop();
}

void TfrQueryManager::BindGrid()
{
    DataSet *dataset = CurrentDataSet();
    // Only an open data set is shown; a closed one clears the grid instead of being bound.
    gResults->SetDataSource(dataset && dataset->isActive() ? dataset : nullptr);
}

void TfrQueryManager::CloseCurrentResult()
{
    if (DataSet *dataset = CurrentDataSet()) {
        // The grid is detached before the close so that it does not hold a data set that is
        // closing under it. If it shows another level's result, that binding is left alone.
        if (gResults->DataSource() == dataset)
            gResults->SetDataSource(nullptr);
        dataset->close();
    }
}

void TfrQueryManager::DoRefreshView()
{
    ResetCount();
    // The emptied grid and the caption are painted by the query's wait when it lasts; a quick query
    // paints its first rows without painting the whole frame before.
    gResults->SetDataSource(nullptr);
    RunCurrentLevelQuery();
    // Reached only after the level's query call has returned, so the record to open is looked up
    // in the new result, not in the old one.
    if (FQueuedOpenedSelected)
        ModifyRecord(CurrentDataSet());
    m_level3->UpdateDuplicateButton();
}

void TfrQueryManager::RunCurrentLevelQuery()
{
    switch (TabLevel()) {
    case ptLevel1:
        StartLevel1Query();
        // Level 1 is marked as not using Top X after its run is started. The entries for levels 2
        // and 3 are not touched here.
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

// The description of a level-1 filter is produced by the level-2 form: the two field name and
// value pairs are decoded into it, and its comment lines become the text. This therefore needs the
// level-2 form even if the user never opened it. BuildFilterText later reads the stored text back
// for the level-1 tab.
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
    m_run->StartLevel1();
}

int TfrQueryManager::ShowLevel2Form(TfmBaseQueryL2 &form)
{
    return form.exec();
}

void TfrQueryManager::ShowModalWindow(QDialog &window)
{
    window.exec();
}

void TfrQueryManager::RunLevel2Query()
{
    m_run->Level2Dialog(false, false);
}

void TfrQueryManager::ReQuery()
{
    m_run->Level2Dialog(true, true);
}

void TfrQueryManager::RunStoredLevel2Query()
{
    m_run->StoredLevel2();
}

bool TfrQueryManager::MergeToReQuery()
{
    return m_run->MergeToReQuery();
}

void TfrQueryManager::RunStoredLevel3Query()
{
    m_run->StoredLevel3();
}

// --- the query wait ---------------------------------------------------------------------

void TfrQueryManager::WaitForRunningQuery()
{
    // The module calls this for each query it opens. One that starts while a wait is already
    // running must not begin a second, nested wait.
    if (!m_wait->IsWaiting())
        m_wait->Run(GetManagerDM(), m_run->Counting());
}

TfrmProcessing *TfrQueryManager::ProcessingWindow() const
{
    return m_wait->ProcessingWindow();
}

bool TfrQueryManager::IsWaiting() const
{
    return m_wait->IsWaiting();
}

void TfrQueryManager::AbandonWait()
{
    // Stops the statement and waits until its fetch has ended.
    if (m_dmManager)
        m_dmManager->CancelQuery();
    // The module's running query is still on the stack under the wait: it is
    // released once that has unwound, back in the outer event loop.
    std::shared_ptr<TdmManagerClient> module(m_dmManager.release());
    // The lambda does nothing but hold the module until the timer has fired. A shared pointer is
    // used because it can be copied along with the lambda, and qApp is the context because the
    // frame may be destroyed before then. release() has left m_dmManager null, so the destructor
    // does not delete the module a second time.
    QTimer::singleShot(0, qApp, [module] {});
    m_wait->Abandon();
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
    // A tag of 0 is ambiguous: it can mean no records or not counted yet, and isEmpty() decides. A
    // tag of 120 appends "  (120)" and hides the button; an empty open set appends "  (0)"; an
    // open set with rows and tag 0 keeps the bare caption and leaves the button to
    // ShowCountButton.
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
    m_run->Count();
}

// --- columns ----------------------------------------------------------------------------

void TfrQueryManager::ExtractManagerColumns(DataSet *dataset)
{
    m_columns->Extract(dataset);
}

void TfrQueryManager::ReinitializeColumnList()
{
    GetManagerDM().ReinitializeColumnList();
}

// --- tabs -------------------------------------------------------------------------------

// --- the level-3 list --------------------------------------------------------------------

bool TfrQueryManager::CanAddLevel3Filter(QStringList &errors)
{
    // The limit is tested before adding: with 29 filters in the list another is accepted, with 30
    // it is refused.
    if (boxQueriesL3->count() >= MaxLevel3Filters)
        errors << Level3LimitReached;
    // The answer covers the whole list, so messages that were in it before the call also refuse
    // the filter.
    return errors.isEmpty();
}

void TfrQueryManager::AddLevel3Filter()
{
    m_level3->Add();
}

// --- level-1 handlers ---------------------------------------------------------------------

void TfrQueryManager::MarkLevel1Changed()
{
    m_level1->MarkChanged();
}

void TfrQueryManager::OnLevel1QuickQueryChange(QObject *sender)
{
    m_level1->QuickQueryChange(sender);
}

void TfrQueryManager::OnLevel1ValueChange()
{
    m_level1->ValueChange();
}

void TfrQueryManager::OnLevel1FilterChange(QObject *sender)
{
    m_level1->FilterChange(sender);
}

void TfrQueryManager::OnLevel1FindClick()
{
    m_level1->FindClick();
}

void TfrQueryManager::OnLevel1ResetClick()
{
    m_level1->ResetClick();
}

// --- controls ---------------------------------------------------------------------------

void TfrQueryManager::SetQueryControlsEnabled(bool enabled)
{
    // Uses the frame only if one is there and accepts null, so switching the controls does not
    // depend on level 1.
    if (TfrBaseFilterLevel1 *level1 = m_forms->MadeLevel1Frame())
        level1->SetReadOnlyMode(!enabled);
    for (QPushButton *b : {btnFilterL2, btnRefreshL2, btnAddFilter, btnModifyFilter, btnDeleteFilter,
                           btnResetAllFilters, btnSummarize, btnRefreshL3})
        b->setEnabled(enabled);
    // The duplicate button is missing from the loop on purpose of its own rule: the level-3 part
    // works out its state after the others are set.
    m_level3->UpdateDuplicateButton();
    btnCount->setEnabled(enabled);
    btnColumns->setEnabled(enabled);
}

void TfrQueryManager::SetControlsReadOnly(bool readOnly)
{
    TfrManager::SetControlsReadOnly(readOnly);
    for (QPushButton *b : {btnCount, btnColumns, btnAddFilter, btnModifyFilter, btnDeleteFilter, btnResetAllFilters,
                           btnSummarize, btnRefreshL2, btnRefreshL3, btnFilterL2})
        b->setEnabled(!readOnly);
    m_level3->UpdateDuplicateButton();
}

void TfrQueryManager::SaveFocusedControl()
{
    m_level1->SaveFocusedControl();
}

void TfrQueryManager::RestoreFocusedControl()
{
    m_level1->RestoreFocusedControl();
}

// --- the result grid ---------------------------------------------------------------------

void TfrQueryManager::DeletedListChanged()
{
    // The rows are drawn on the grid's viewport, so that is the widget to repaint. update() only
    // schedules the painting, which lets several changes in a row share one repaint.
    gResults->viewport()->update();
}

void TfrQueryManager::MarkRecordDeleted(const QString &keyFieldName, qint64 key)
{
    // Without a shared list the deletion is not recorded, and no error is raised.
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
    m_grid->SelectAll();
}

void TfrQueryManager::InvertAll()
{
    m_grid->InvertAll();
}

void TfrQueryManager::UnselectAll()
{
    m_grid->UnselectAll();
}

void TfrQueryManager::SelectCurrentRowIfNone()
{
    m_grid->SelectCurrentRowIfNone();
}

bool TfrQueryManager::ResultHasRows()
{
    return m_grid->HasRows();
}

void TfrQueryManager::UpdateResultsPopup()
{
    // Looks at what the grid is bound to, not at the current tab's data set: with nothing bound,
    // or a closed set, the item is both disabled and hidden.
    DataSet *dataset = gResults->DataSource();
    const bool open = dataset && dataset->isActive();
    miVAQ->setEnabled(open);
    miVAQ->setVisible(open);
}

void TfrQueryManager::HandleResultsEnterKey()
{
    m_grid->HandleEnterKey();
}

QString TfrQueryManager::LevelColumnsRegPath(const std::array<ColumnsKeyOf, 3> &levelKeys)
{
    const TKSEnvironment *environment = Cache() ? &Cache()->KSPEnviron() : nullptr;
    if (!environment)
        return {};
    const TTabLevel level = TabLevel();
    // The qualified call in this branch skips virtual dispatch. A descendant's GetColumnsRegPath
    // may itself call this method, and a virtual call would then recurse without end on a tab
    // outside the three levels.
    if (level != ptLevel1 && level != ptLevel2 && level != ptLevel3)
        return TfrQueryManager::GetColumnsRegPath();
    // Calls the chosen member function on the environment. The index counts from ptLevel1, so
    // ptLevel2 picks levelKeys[1]; the check above keeps it within the three entries.
    return (environment->*levelKeys[std::size_t(level - ptLevel1)])();
}
