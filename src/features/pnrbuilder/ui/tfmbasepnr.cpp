/*
 * Runs a two-step dialog: trees of entries to tick, then an editable preview, with sending
 * possible from either step. The constructor only builds widgets; the first show loads the inputs,
 * hands them to m_engine and builds the trees, so a data loader has to be set before that. The
 * engine keeps the tree data, each view shows one tree through a PnrCheckTreeModel, and the
 * preview text is what SendToPNR finally gets. Once the dialog has been shown, choosing another
 * system rebuilds the trees.
 */
#include "features/pnrbuilder/ui/tfmbasepnr.h"

#include "features/pnrbuilder/ui/pnrchecktreemodel.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

namespace pnrbuilderui {

/// The visible traveler tree: a dragged traveler moves before the traveler it is dropped on, or to the end.
class PnrTravelerTreeView final : public QTreeView
{
public:
    using Drop = std::function<void(const QModelIndex &moved, const QModelIndex &target)>;

    PnrTravelerTreeView(Drop drop, QWidget *parent)
        : QTreeView(parent)
        , m_drop(std::move(drop))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        QTreeView::dragEnterEvent(event);
        event->acceptProposedAction();
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // The base class handles the drop indicator and scrolling but may refuse the event; it is
        // accepted again afterwards so that dropEvent makes the decision.
        QTreeView::dragMoveEvent(event);
        event->acceptProposedAction();
    }

    void dropEvent(QDropEvent *event) override
    {
        // Only the tree's own travelers move (a drag from elsewhere carries no node of this tree).
        const bool own = event->source() == this
                         || (!event->source() && event->mimeData()->hasFormat(model()->mimeTypes().value(0)));
        if (!own) {
            event->ignore();
            return;
        }
        // A drag starts at the current item, as the view selects a single one; the target is
        // invalid when the drop hits empty space.
        const QModelIndex moved = currentIndex();
        const QModelIndex target = indexAt(event->position().toPoint());
        // With a move action reported, the view that started the drag would delete the dragged row
        // itself; IgnoreAction prevents that, because the engine does the moving.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // Only top-level nodes move; an entry dragged from below a traveler is dropped without
        // effect.
        if (moved.isValid() && !moved.parent().isValid())
            m_drop(moved, target);
    }

private:
    Drop m_drop;
};

} // namespace pnrbuilderui

namespace {

QString pnrText(const char *text)
{
    return QCoreApplication::translate("TfmBasePNR", text);
}

} // namespace

TfmBasePNR::TfmBasePNR(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmBasePNR"));
    setWindowTitle(pnrText("PNR Builder"));
    buildLayout();
    connectActions();
    resize(900, 560);
}

TfmBasePNR::~TfmBasePNR() = default;

// Builds the view and model for one engine tree and files both under its id, where applyFonts and
// syncExpansion find them. The model is a child of the view and goes with it.
QTreeView *TfmBasePNR::makeTree(PnrBuilderEngine::TreeId id, bool additional)
{
    PnrEntryTree &tree = m_engine.Tree(id);
    QTreeView *view = nullptr;
    if (id == PnrBuilderEngine::PNRPassenger) {
        view = new pnrbuilderui::PnrTravelerTreeView(
            [this](const QModelIndex &moved, const QModelIndex &target) {
                PnrCheckTreeModel *model = m_models[PnrBuilderEngine::PNRPassenger];
                PnrEntryNode *node = model->NodeOf(moved);
                // The open state is noted before the move and put back after it, so the traveler
                // looks the same in its new place. The node is used again after MoveTraveler,
                // which must therefore move it and not replace it.
                const bool expanded = node && node->expanded;
                if (node)
                    m_engine.MoveTraveler(*node, model->NodeOf(target));
                if (node) {
                    node->expanded = expanded;
                    syncExpansion(PnrBuilderEngine::PNRPassenger);
                }
            },
            this);
    } else {
        view = new QTreeView(this);
    }
    view->setObjectName(tree.Name());
    view->setHeaderHidden(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *model = new PnrCheckTreeModel(tree, view);
    view->setModel(model);
    m_models[size_t(id)] = model;
    m_views[size_t(id)] = view;
    // Shows the expansion again after each change, as a model reset collapses every node.
    connect(model, &PnrCheckTreeModel::treeChanged, this, [this, id] { syncExpansion(id); });
    if (additional)
        useAdditionalColours(view);
    return view;
}

void TfmBasePNR::useAdditionalColours(QTreeView *view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    view->setPalette(palette);
    view->setAutoFillBackground(true);
}

// Adds a further tree to one of the two entry pages. Its view and model are not filed in m_views
// or m_models, so applyFonts and syncExpansion leave it alone.
QTreeView *TfmBasePNR::AddEntryTree(PnrEntryTree &tree, bool additional, const QString &caption)
{
    QWidget *page = m_entryPages[additional ? 1 : 0];
    auto *panel = new QWidget(page);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, panel));
    auto *view = new QTreeView(panel);
    view->setObjectName(tree.Name());
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *model = new PnrCheckTreeModel(tree, view);
    view->setModel(model);
    // Every node stays in view: the tree has no expand buttons.
    connect(model, &PnrCheckTreeModel::treeChanged, view, &QTreeView::expandAll);
    connect(model, &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    if (additional)
        useAdditionalColours(view);
    layout->addWidget(view, 1);
    // The cast holds because buildEntryPage gives the page a QHBoxLayout; the new panel goes to
    // the right of the others with equal stretch.
    static_cast<QBoxLayout *>(page->layout())->addWidget(panel, 1);
    return view;
}

QWidget *TfmBasePNR::buildEntryPage(bool additional)
{
    auto *page = new QWidget(this);
    page->setObjectName(additional ? QStringLiteral("tabHiddenEntries") : QStringLiteral("tabPNREntries"));
    m_entryPages[additional ? 1 : 0] = page;
    const auto captioned = [this](PnrBuilderEngine::TreeId id, bool hidden, const char *caption) {
        auto *panel = new QWidget(this);
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(pnrText(caption), panel);
        layout->addWidget(label);
        layout->addWidget(makeTree(id, hidden), 1);
        return panel;
    };
    using E = PnrBuilderEngine;
    QWidget *profile = captioned(additional ? E::HidProfile : E::PNRProfile, additional,
                                 additional ? "Additional Profile Entries" : "Profile Entries");
    QWidget *traveler = captioned(additional ? E::HidPassenger : E::PNRPassenger, additional,
                                  additional ? "Additional Traveler Entries" : "Traveler Entries");
    QWidget *branch = captioned(additional ? E::HidBranch : E::PNRBranch, additional,
                                additional ? "Additional Branch Entries" : "Branch Entries");
    QWidget *agent = captioned(additional ? E::HidAgent : E::PNRAgent, additional,
                               additional ? "Additional Agent Entries" : "Agent Entries");
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(branch, 1);
    rightLayout->addWidget(agent, 1);
    auto *layout = new QHBoxLayout(page);
    // The profile panel and the branch/agent panel each take a third of the page.
    layout->addWidget(profile, 1);
    layout->addWidget(traveler, 1);
    layout->addWidget(right, 1);
    return page;
}

void TfmBasePNR::buildLayout()
{
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tabStep1 = new QWidget(pcMain);
    tabStep1->setObjectName(QStringLiteral("tabStep1"));
    tabStep2 = new QWidget(pcMain);
    tabStep2->setObjectName(QStringLiteral("tabStep2"));
    lblConnectTo = new QLabel(pnrText("Connect To:"), tabStep1);
    lblConnectTo->setObjectName(QStringLiteral("lblConnectTo"));
    cbCRS = new QComboBox(tabStep1);
    cbCRS->setObjectName(QStringLiteral("cbCRS"));
    lblConnectTo->setBuddy(cbCRS);
    pcEntries = new QTabWidget(tabStep1);
    pcEntries->setObjectName(QStringLiteral("pcEntries"));
    pcEntries->addTab(buildEntryPage(false), pnrText("PNR Entries"));
    pcEntries->addTab(buildEntryPage(true), pnrText("Additional Entries"));
    lblPreview = new QLabel(pnrText("PNR Preview"), tabStep2);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    mPreview = new QPlainTextEdit(tabStep2);
    mPreview->setObjectName(QStringLiteral("mPreview"));
    mPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    mPreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mPreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnPrev = new QPushButton(pnrText("Previous"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnNext = new QPushButton(pnrText("Preview"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnSendToPNR = new QPushButton(pnrText("Send To PNR"), this);
    btnSendToPNR->setObjectName(QStringLiteral("btnSendToPNR"));
    btnCancel = new QPushButton(pnrText("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(lblConnectTo);
    connectRow->addWidget(cbCRS);
    connectRow->addStretch(1);
    auto *step1 = new QVBoxLayout(tabStep1);
    step1->addLayout(connectRow);
    step1->addWidget(pcEntries, 1);
    auto *step2 = new QVBoxLayout(tabStep2);
    step2->addWidget(lblPreview);
    step2->addWidget(mPreview, 1);
    pcMain->addWidget(tabStep1);
    pcMain->addWidget(tabStep2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnPrev, btnNext, btnSendToPNR, btnCancel})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    layout->addLayout(buttons);
}

void TfmBasePNR::connectActions()
{
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnSendToPNR, &QPushButton::clicked, this, [this] { btnSendToPNRClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbCRS, &QComboBox::currentIndexChanged, this, [this] {
        // Until the first show there are no inputs to build trees from, so a change before then
        // only runs CRSChanged.
        if (m_started)
            cbCRSChange();
        CRSChanged();
    });
}

void TfmBasePNR::SetGdsList(const QStringList &names, const QString &selected)
{
    // Clearing and filling would fire currentIndexChanged and, once the dialog is started, rebuild
    // the trees. Blocked, the change is reported once, by the CRSChanged call at the end, and the
    // trees stay as they are.
    const QSignalBlocker blocker(cbCRS);
    cbCRS->clear();
    // The position in the list is stored as the item's data and reaches the engine with the name,
    // so the order of names matters: the second one passes 1.
    for (int code = 0; code < names.size(); ++code)
        cbCRS->addItem(names.at(code), code);
    // A name not in the list falls back to the first item; an empty list leaves nothing selected.
    const int at = cbCRS->findText(selected);
    cbCRS->setCurrentIndex(at >= 0 ? at : 0);
    CRSChanged();
}

QString TfmBasePNR::CurrentCRS() const
{
    return cbCRS->currentText();
}

void TfmBasePNR::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (!m_started) {
        m_started = true;
        // At 900 by 560, rect().center() is (449, 279), so a screen centre of (959, 539) puts the
        // top left corner at (510, 260).
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        StartWizard();
    }
}

void TfmBasePNR::StartWizard()
{
    btnPrev->hide();
    // Without a loader the dialog starts with empty inputs.
    PnrBuilderEngine::Inputs inputs = m_loader ? m_loader() : PnrBuilderEngine::Inputs{};
    // Set after loading, so it replaces whatever the loader put there.
    inputs.currentPassNo = m_currentPassNo;
    m_engine.SetInputs(std::move(inputs));
    BuildEntryTrees();
    showStep(0);
}

// Order matters: the engine comes first, since the fonts are read from its settings, then the
// extra trees, then the expansion, because rebuilding collapses the views.
void TfmBasePNR::BuildEntryTrees()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on an exception too; override cursors stack, so each one
    // set needs its own restore.
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    m_engine.BuildEntryTrees(cbCRS->currentText(), cbCRS->currentData().toInt());
    applyFonts();
    BuildExtraEntryTrees();
    for (int id = 0; id < PnrBuilderEngine::TreeCount; ++id)
        syncExpansion(PnrBuilderEngine::TreeId(id));
}

void TfmBasePNR::applyFonts()
{
    const PNRSettings &settings = m_engine.Settings();
    // With neither value set the views keep their fonts; with only a size the dialog's family is
    // used, and the reverse.
    if (settings.fontName.isEmpty() && settings.fontSize <= 0)
        return;
    QFont font = this->font();
    if (!settings.fontName.isEmpty())
        font.setFamily(settings.fontName);
    if (settings.fontSize > 0)
        font.setPointSize(settings.fontSize);
    for (QTreeView *view : m_views)
        view->setFont(font);
    mPreview->setFont(font);
}

void TfmBasePNR::syncExpansion(PnrBuilderEngine::TreeId id)
{
    QTreeView *view = m_views[size_t(id)];
    PnrCheckTreeModel *model = m_models[size_t(id)];
    if (!view || !model)
        return;
    // The flag in each node wins over what the view shows at the moment. Nodes without children
    // are skipped, as there is nothing to open.
    model->Tree().ForEach([view, model](PnrEntryNode &node) {
        if (node.hasChildren())
            view->setExpanded(model->IndexOf(node), node.expanded);
    });
}

void TfmBasePNR::cbCRSChange()
{
    BuildEntryTrees();
}

// Builds the preview from the trees and replaces the text in mPreview, the agent's edits included.
// FinishPreview runs when the new lines are already in the editor.
void TfmBasePNR::PreparePreview()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    pcEntries->setCurrentIndex(1);
    m_engine.BuildPreview();
    SetPreviewLines(m_engine.PreviewLines());
    FinishPreview();
    pcEntries->setCurrentIndex(0);
}

void TfmBasePNR::FinishPreview()
{
}

void TfmBasePNR::SetPreviewLines(const QStringList &lines)
{
    mPreview->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TfmBasePNR::PreviewLines() const
{
    const QString text = mPreview->toPlainText();
    // Splitting an empty text would give one empty line, not none. Blank lines inside the text are
    // kept, so two entries with a blank line between them give three items.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Step 0 offers Preview and step 1 offers Previous; the send and cancel buttons are left alone, so
// they work from both.
void TfmBasePNR::showStep(int step)
{
    pcMain->setCurrentIndex(step);
    if (step == 0)
        pcEntries->setCurrentIndex(0);
    btnPrev->setVisible(step == 1);
    btnNext->setVisible(step == 0);
}

void TfmBasePNR::btnNextClick()
{
    // Built before the switch, so an exception here leaves the dialog on step 1.
    PreparePreview();
    showStep(1);
}

void TfmBasePNR::btnPrevClick()
{
    // This clears the engine's lists; the old text stays in mPreview until the next PreparePreview
    // replaces it.
    m_engine.ClearPreviewLists();
    showStep(0);
}

void TfmBasePNR::btnSendToPNRClick()
{
    // From step 1 the choices of the trees are sent; on step 2 the preview as the agent edited it.
    if (pcMain->currentIndex() != 1)
        PreparePreview();
    // The dialog closes only when SendToPNR returns true; otherwise it stays open with the preview
    // text in place.
    if (SendToPNR(PreviewLines()))
        accept();
}

void TfmBasePNR::ShowInfoMessage(const QString &message)
{
    MessagePresenter::instance().showInformation(this, message);
}
