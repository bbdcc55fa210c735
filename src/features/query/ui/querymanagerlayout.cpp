/*
 * Creates the frame's widgets and menus and stores them in its members; no signals are connected
 * here. The frame's pnlSplitter must exist beforehand. BuildFilterLevels has to run before
 * BuildResults, because the splitter takes its panes in the order they are created and the stretch
 * factors at the end of BuildResults go by index. Ownership follows Qt parents, so nothing is
 * deleted by hand.
 */
#include "features/query/ui/querymanagerlayout.h"

#include "features/query/ui/tfrquerymanager.h"

#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a named push button. Auto-default is off, so that inside a dialog the Enter key does not
// press whichever of these buttons has the focus.
QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

void QueryManagerLayout::BuildFilterLevels(TfrQueryManager &f)
{
    // Creating the panel with the splitter as parent also inserts it as a pane, the first one,
    // with index 0.
    f.pnlTop = new QWidget(f.pnlSplitter);
    f.pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new QVBoxLayout(f.pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    f.pcFilterLevels = new QTabWidget(f.pnlTop);
    f.pcFilterLevels->setObjectName(QStringLiteral("pcFilterLevels"));
    topLayout->addWidget(f.pcFilterLevels);

    // The page is created without a parent; addTab below hands it to the tab widget, which then
    // owns it. The other two levels do the same.
    f.tsLevel1 = new QWidget;
    f.tsLevel1->setObjectName(QStringLiteral("tsLevel1"));
    auto *l1 = new QVBoxLayout(f.tsLevel1);
    f.gbLevel1 = new QGroupBox(QStringLiteral("Filters"), f.tsLevel1);
    f.gbLevel1->setObjectName(QStringLiteral("gbLevel1"));
    // This empty layout is needed later: QueryManagerForms::Level1Frame adds the filter frame
    // through gbLevel1->layout(), which would be null without it.
    new QVBoxLayout(f.gbLevel1);
    l1->addWidget(f.gbLevel1);
    f.pcFilterLevels->addTab(f.tsLevel1, QStringLiteral("Level 1"));

    f.tsLevel2 = new QWidget;
    f.tsLevel2->setObjectName(QStringLiteral("tsLevel2"));
    auto *l2 = new QHBoxLayout(f.tsLevel2);
    f.gbLevel2 = new QGroupBox(QStringLiteral("Filters"), f.tsLevel2);
    f.gbLevel2->setObjectName(QStringLiteral("gbLevel2"));
    auto *gb2 = new QVBoxLayout(f.gbLevel2);
    f.mmLevel2 = new QPlainTextEdit(f.gbLevel2);
    f.mmLevel2->setObjectName(QStringLiteral("mmLevel2"));
    // The text can be read and copied here but not typed into; level 2 is changed through its
    // dialog.
    f.mmLevel2->setReadOnly(true);
    gb2->addWidget(f.mmLevel2);
    // Stretch 1 gives the spare width to the filters, while the button panel, added with stretch
    // 0, stays about as wide as its buttons need.
    l2->addWidget(f.gbLevel2, 1);
    f.pnlButtonsL2 = new QWidget(f.tsLevel2);
    auto *b2 = new QVBoxLayout(f.pnlButtonsL2);
    f.btnRefreshL2 = button("btnRefreshL2", QStringLiteral("Refresh"), f.pnlButtonsL2);
    f.btnFilterL2 = button("btnFilterL2", QStringLiteral("Filter"), f.pnlButtonsL2);
    b2->addWidget(f.btnRefreshL2);
    b2->addWidget(f.btnFilterL2);
    // The stretch takes the height left over and keeps both buttons at the top.
    b2->addStretch();
    l2->addWidget(f.pnlButtonsL2);
    f.pcFilterLevels->addTab(f.tsLevel2, QStringLiteral("Level 2"));

    f.tsLevel3 = new QWidget;
    f.tsLevel3->setObjectName(QStringLiteral("tsLevel3"));
    auto *l3 = new QHBoxLayout(f.tsLevel3);
    f.gbLevel3 = new QGroupBox(QStringLiteral("Filters"), f.tsLevel3);
    f.gbLevel3->setObjectName(QStringLiteral("gbLevel3"));
    auto *gb3 = new QVBoxLayout(f.gbLevel3);
    f.boxQueriesL3 = new QListWidget(f.gbLevel3);
    f.boxQueriesL3->setObjectName(QStringLiteral("boxQueriesL3"));
    gb3->addWidget(f.boxQueriesL3);
    l3->addWidget(f.gbLevel3, 1);
    f.pnlButtonsL3 = new QWidget(f.tsLevel3);
    // The buttons form a grid of two columns. Their places come from the addWidget calls below,
    // not from the order in which they are created, though that order does set the default Tab key
    // sequence.
    auto *b3 = new QGridLayout(f.pnlButtonsL3);
    f.btnAddFilter = button("btnAddFilter", QStringLiteral("Add Filter"), f.pnlButtonsL3);
    f.btnDeleteFilter = button("btnDeleteFilter", QStringLiteral("Delete Filter"), f.pnlButtonsL3);
    f.btnModifyFilter = button("btnModifyFilter", QStringLiteral("Modify Filter"), f.pnlButtonsL3);
    f.btnRefreshL3 = button("btnRefreshL3", QStringLiteral("Refresh"), f.pnlButtonsL3);
    f.btnResetAllFilters = button("btnResetAllFilters", QStringLiteral("Reset All"), f.pnlButtonsL3);
    f.btnSummarize = button("btnSummarize", QStringLiteral("Summarize"), f.pnlButtonsL3);
    f.btnDuplicateFilter = button("btnDuplicateFilter", QStringLiteral("Duplicate Filter"), f.pnlButtonsL3);
    b3->addWidget(f.btnAddFilter, 0, 0);
    b3->addWidget(f.btnModifyFilter, 0, 1);
    b3->addWidget(f.btnDuplicateFilter, 1, 0);
    b3->addWidget(f.btnDeleteFilter, 1, 1);
    b3->addWidget(f.btnResetAllFilters, 2, 0);
    b3->addWidget(f.btnSummarize, 2, 1);
    // Row 3, column 0, spanning one row and two columns, so Refresh is as wide as the pairs above
    // it.
    b3->addWidget(f.btnRefreshL3, 3, 0, 1, 2);
    // Row 4 holds no widget; as the only row with a stretch it takes the spare height and keeps
    // rows 0 to 3 together at the top.
    b3->setRowStretch(4, 1);
    l3->addWidget(f.pnlButtonsL3);
    f.pcFilterLevels->addTab(f.tsLevel3, QStringLiteral("Level 3"));
}

void QueryManagerLayout::BuildResults(TfrQueryManager &f)
{
    // Becomes the splitter's second pane, index 1, when pnlTop has been made before.
    f.pnlResults = new QWidget(f.pnlSplitter);
    f.pnlResults->setObjectName(QStringLiteral("pnlResults"));
    auto *results = new QVBoxLayout(f.pnlResults);
    results->setContentsMargins(2, 2, 2, 2);
    f.bgHeader = new QWidget(f.pnlResults);
    f.bgHeader->setObjectName(QStringLiteral("bgHeader"));
    auto *header = new QHBoxLayout(f.bgHeader);
    header->setContentsMargins(6, 2, 5, 2);
    f.lblHeader = new QLabel(f.bgHeader);
    f.lblHeader->setObjectName(QStringLiteral("lblHeader"));
    // Sky blue until the manager gives its own colours.
    f.SetHeaderGradient(QColor(0x87, 0xCE, 0xEB), QColor(0xF0, 0xF8, 0xFF));
    // The label takes the spare width, which pushes Count and Columns to the right end of the
    // title bar.
    header->addWidget(f.lblHeader, 1);
    f.btnCount = button("btnCount", QStringLiteral("Count"), f.bgHeader);
    f.btnColumns = button("btnColumns", QStringLiteral("Columns"), f.bgHeader);
    header->addWidget(f.btnCount);
    header->addWidget(f.btnColumns);
    results->addWidget(f.bgHeader);
    f.gResults = new TOPDBGrid(f.pnlResults);
    f.gResults->setObjectName(QStringLiteral("gResults"));
    // With this policy a right click just emits customContextMenuRequested; the popup menu appears
    // only if a handler for that signal opens it.
    f.gResults->setContextMenuPolicy(Qt::CustomContextMenu);
    results->addWidget(f.gResults, 1);
    // Index 0 is the filter pane and index 1 the results. When the splitter grows by 100 pixels,
    // the results get all 100 and the filters keep their size. Both panes must exist by now, since
    // a factor for a missing index has no effect.
    f.pnlSplitter->setStretchFactor(0, 0);
    f.pnlSplitter->setStretchFactor(1, 1);
}

void QueryManagerLayout::BuildMenus(TfrQueryManager &f)
{
    // The frame is the parent of both menus and so deletes them. The items are kept in members, so
    // that the frame can reach each one later.
    f.pmResults = new QMenu(&f);
    f.pmResults->setObjectName(QStringLiteral("pmResults"));
    f.miAdd = TfrQueryManager::AddMenuItem(f.pmResults, "miAdd", QStringLiteral("Add"));
    f.miModify = TfrQueryManager::AddMenuItem(f.pmResults, "miModify", QStringLiteral("Modify"));
    f.miDelete = TfrQueryManager::AddMenuItem(f.pmResults, "miDelete", QStringLiteral("Delete"));
    f.pmResults->addSeparator();
    f.miRefresh = TfrQueryManager::AddMenuItem(f.pmResults, "miRefresh", QStringLiteral("Refresh"));
    f.pmResults->addSeparator();
    f.miInvertAll = TfrQueryManager::AddMenuItem(f.pmResults, "miInvertAll", QStringLiteral("Invert All"));
    f.miSelectAll = TfrQueryManager::AddMenuItem(f.pmResults, "miSelectAll", QStringLiteral("Select All"));
    f.miUnselectAll = TfrQueryManager::AddMenuItem(f.pmResults, "miUnselectAll", QStringLiteral("Unselect All"));
    f.pmResults->addSeparator();
    f.miColumns = TfrQueryManager::AddMenuItem(f.pmResults, "miColumns", QStringLiteral("Columns"));
    f.pmResults->addSeparator();
    f.miVAQ = TfrQueryManager::AddMenuItem(f.pmResults, "miVAQ", QStringLiteral("View Active Query"));
    // A menu of its own, because duplicating applies to a level-3 filter and not to a result row.
    f.pmFiltersL3 = new QMenu(&f);
    f.pmFiltersL3->setObjectName(QStringLiteral("pmFiltersL3"));
    f.DuplicateFilter1 = TfrQueryManager::AddMenuItem(f.pmFiltersL3, "DuplicateFilter1", QStringLiteral("Duplicate Filter"));
}
