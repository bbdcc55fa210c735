/*
 * Edits a branch's remarks for one kind of document: a grid lists the rows and a small editor
 * shows the current one. The derived pages supply the dataset, the setup indicator, the
 * global-settings column and the name through GetSetupInfo(), which DoOnCreateFrame() reads once
 * the branch form is known. Moving the grid's cursor arrives at cursorMoved() and loads the new
 * row, unless the user wants to keep text not yet stored. Insert and Update copy the editor into
 * the cached rows. m_remarkRecChanged tells of typed text that is in no row yet, while
 * SetRecordChanged() tells the window that there is something to save. m_disableDataSet is set
 * while the page itself moves the cursor, so those moves do not reload the editor.
 */
#include "features/settings/ui/tfrbasebranchremarks.h"

#include "client/pendingentryprompt.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/branchsettingssources.h"
#include "ui/datagrid.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ItinInvRemarksCols = SettingsTables::ItinInvRemarksCols;
namespace ItinInvDefaultsCols = SettingsTables::ItinInvDefaultsCols;

namespace {

const QString RemarkYes = QStringLiteral("Y");
const QString RemarkNo = QStringLiteral("N");

/// Stops the grid's repainting for its lifetime.
class QuietRemarks
{
public:
    explicit QuietRemarks(DataSet &rows) : m_rows(rows) { m_rows.disableControls(); }
    ~QuietRemarks() { m_rows.enableControls(); }
    // A copy would enable the controls a second time for a single disable.
    QuietRemarks(const QuietRemarks &) = delete;
    QuietRemarks &operator=(const QuietRemarks &) = delete;

private:
    DataSet &m_rows;
};

qint64 remarkKey(const DataSet &rows)
{
    return rows.fieldByName(ItinInvRemarksCols::ItinInvRemarksNo).asLargeInt();
}

// A remark without a sort number counts as 0.
qint64 remarkSortNo(const DataSet &rows)
{
    const Field &sortNo = rows.fieldByName(ItinInvRemarksCols::SortNo);
    return sortNo.isNull() ? 0 : sortNo.asLargeInt();
}

// Posts at once, and the new number can move the row to another place in the list. Callers
// therefore find rows again by key and do not count on their position.
void setRemarkSortNo(DataSet &rows, qint64 sortNo)
{
    rows.edit();
    rows.fieldByName(ItinInvRemarksCols::SortNo).setAsLargeInt(sortNo);
    rows.post();
}

bool gotoRemark(DataSet &rows, qint64 key)
{
    return rows.locate(ItinInvRemarksCols::ItinInvRemarksNo, {key});
}

// Without a branch module the dataset is null. The destructor allows for that, but remarks() does
// not.
BranchRemarkSetup remarkSetupOf(TdmBranchClient *branch, TdmBranchClient::DocumentKind kind, QString globalColumn,
                                QString name)
{
    BranchRemarkSetup setup;
    setup.dataSet = branch ? &branch->cdsRem(kind) : nullptr;
    setup.setupInd = TdmBranchClient::SetupIndOf(kind);
    setup.globalFieldName = std::move(globalColumn);
    setup.setupName = std::move(name);
    return setup;
}

} // namespace

// Builds everything except the grid. The grid needs the dataset from GetSetupInfo(), and a virtual
// call made in this constructor would not reach the derived page.
TfrBaseBranchRemarks::TfrBaseBranchRemarks(QWidget *parent)
    : TfrBaseBranch(parent)
{
    setObjectName(QStringLiteral("frBaseBranchRemarks"));
    buildForm();
}

// The rows belong to the branch module and not to the page, so the page must sign off or a later
// cursor move would call a deleted object.
TfrBaseBranchRemarks::~TfrBaseBranchRemarks()
{
    if (m_setup.dataSet)
        m_setup.dataSet->removeObserver(this);
}

void TfrBaseBranchRemarks::buildForm()
{
    cbRemarksUserGlobal = Named(new QCheckBox(tr("Use Global Settings"), this), "cbRemarksUserGlobal");
    // Hidden, yet still in use: ShowRemark() loads it and WriteFrameToData() stores it.
    cbRemarksUserGlobal->hide();
    edDescription = Named(new QLineEdit(this), "edDescription");
    edDescription->setMaxLength(15);
    ckPrint = Named(new QCheckBox(tr("Always Print"), this), "ckPrint");
    mRemarks = Named(new QPlainTextEdit(this), "mRemarks");
    mRemarks->setLineWrapMode(QPlainTextEdit::NoWrap);
    mRemarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mRemarks->setMinimumHeight(mRemarks->fontMetrics().height() * 5);

    auto *editor = new QWidget(this);
    FieldRowBuilder(editor).row(tr("Description"), edDescription).row(QString(), ckPrint).row(tr("Remarks"), mRemarks);

    btnInsert = NamedButton(this, "btnInsert", tr("Insert"), ButtonKind::Panel);
    btnUpdate = NamedButton(this, "btnUpdate", tr("Update"), ButtonKind::Panel);
    bDeleteRemarks = NamedButton(this, "bDeleteRemarks", tr("Delete"), ButtonKind::Panel);
    btnNew = NamedButton(this, "btnNew", tr("New"), ButtonKind::Panel);
    btnUp = NamedButton(this, "btnUp", tr("Up"), ButtonKind::Panel);
    btnDown = NamedButton(this, "btnDown", tr("Down"), ButtonKind::Panel);
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {btnInsert, btnUpdate, bDeleteRemarks, btnNew})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(btnUp);
    commands->addWidget(btnDown);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbRemarksUserGlobal);
    layout->addWidget(editor);
    layout->addLayout(commands);

    connect(btnInsert, &QPushButton::clicked, this, &TfrBaseBranchRemarks::InsertRemark);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrBaseBranchRemarks::UpdateRemark);
    connect(bDeleteRemarks, &QPushButton::clicked, this, &TfrBaseBranchRemarks::DeleteRemark);
    // "New" adds no row; it empties the editor for text that Insert will store. Text typed before
    // is dropped without a question, and Update is disabled so that the new text cannot overwrite
    // the row the cursor is still on.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        ClearRemark();
        m_remarkRecChanged = false;
        btnUpdate->setEnabled(false);
    });
    connect(btnUp, &QPushButton::clicked, this, &TfrBaseBranchRemarks::MoveRemarkUp);
    connect(btnDown, &QPushButton::clicked, this, &TfrBaseBranchRemarks::MoveRemarkDown);
    connect(edDescription, &QLineEdit::textChanged, this, &TfrBaseBranchRemarks::editorChanged);
    connect(ckPrint, &QCheckBox::toggled, this, &TfrBaseBranchRemarks::editorChanged);
    connect(mRemarks, &QPlainTextEdit::textChanged, this, &TfrBaseBranchRemarks::editorChanged);
    // This box belongs to the settings row and not to a remark, so it marks the page itself as
    // changed and leaves the remark's own flag alone.
    connect(cbRemarksUserGlobal, &QCheckBox::toggled, this, [this] {
        if (!IsLoading())
            SetRecordChanged(true);
    });
}

// Valid after DoOnCreateFrame() has run with a branch form.
DataSet &TfrBaseBranchRemarks::remarks() const
{
    return *m_setup.dataSet;
}

DataSet &TfrBaseBranchRemarks::settings() const
{
    return GetdmBranch()->cdsSettings();
}

void TfrBaseBranchRemarks::DoOnCreateFrame(QWidget *form)
{
    // The base step comes first because it stores the branch form, through which GetSetupInfo()
    // reaches the branch module.
    TfrBaseBranch::DoOnCreateFrame(form);
    m_setup = GetSetupInfo();
    DataSet &rows = remarks();
    gRemarks = Named(CreateDataGrid(rows, this), "gRemarks");
    gRemarks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gRemarks->setSelectionBehavior(QAbstractItemView::SelectRows);
    static_cast<QVBoxLayout *>(layout())->addWidget(gRemarks, 1);
    // cursorMoved() ignores the row that is already current, so a double click is the way to load
    // that row again, for instance after "New" has emptied the editor.
    connect(gRemarks, &QTableView::doubleClicked, this, [this] {
        if (!m_disableDataSet)
            SelectRemark();
    });
    rows.addObserver(this);
    m_gridLayout = new TGridColReg(gRemarks, this);
    // With an empty path, LoadColumns() and SaveColumns() do nothing.
    m_gridLayout->SetRegPath(Sources().remarksGridKey);
    if (Sources().syncCopy) {
        ckPrint->setEnabled(false);
        edDescription->setReadOnly(true);
        mRemarks->setReadOnly(true);
    }
}

// Runs for the first load and again whenever SelectRemark() takes up another row. The loading
// scope keeps the filled controls from counting as edits and makes SelectRemark() return at once
// if the cursor reports in meanwhile.
void TfrBaseBranchRemarks::LoadFrameFromData()
{
    const LoadingScope loading(*this);
    LoadColumns();
    DataSet &rows = remarks();
    if (rows.isEmpty()) {
        btnUpdate->setEnabled(false);
    } else {
        ShowRemark();
        // Remembers which row the editor shows; cursorMoved() compares against it and
        // SelectRemark() goes back to it.
        m_currentRec = rows.bookmark();
    }
    m_remarkRecChanged = false;
}

void TfrBaseBranchRemarks::ShowRemark()
{
    const LoadingScope loading(*this);
    const DataSet &row = settings();
    cbRemarksUserGlobal->setChecked(!row.isEmpty() && row.fieldByName(m_setup.globalFieldName).asString() == RemarkYes);
    const DataSet &rows = remarks();
    edDescription->setText(rows.fieldByName(ItinInvRemarksCols::Description).asString());
    ckPrint->setChecked(rows.fieldByName(ItinInvRemarksCols::AlwaysInclude).asString() == RemarkYes);
    mRemarks->setPlainText(rows.fieldByName(ItinInvRemarksCols::Remarks).asString());
    // Turns Update on again after "New" or an empty list had turned it off, but not in read-only
    // mode.
    btnUpdate->setEnabled(!ReadOnlyMode());
}

void TfrBaseBranchRemarks::ClearRemark()
{
    // Without the scope, emptying the controls would itself mark the remark as changed.
    const LoadingScope loading(*this);
    edDescription->clear();
    ckPrint->setChecked(false);
    mRemarks->clear();
}

void TfrBaseBranchRemarks::editorChanged()
{
    if (!IsLoading())
        m_remarkRecChanged = true;
}

// Reacts to the user choosing another row. Moves made by the page's own commands are skipped, as
// are a closed and an empty dataset.
void TfrBaseBranchRemarks::cursorMoved(DataSet &dataSet)
{
    if (m_disableDataSet || !dataSet.isActive() || dataSet.isEmpty())
        return;
    // A notification that leaves the cursor on the row being edited must not reload it, or typed
    // text would be questioned or lost.
    if (!(dataSet.bookmark() == m_currentRec))
        SelectRemark();
}

// Only Yes abandons; No and Cancel both keep the typed text.
bool TfrBaseBranchRemarks::abandonChanges()
{
    return MessagePresenter::instance().askYesNoCancel(
               this, m_setup.setupName + u' ' + tr("Remark record has been changed. Abandon changes?"))
        == QMessageBox::Yes;
}

// Loads the current row into the editor, asking first if typed text would be lost. Example: the
// user types in row 2 and clicks row 5. On Yes row 5 is loaded; on any other answer the cursor
// goes back to row 2 and the text stays.
void TfrBaseBranchRemarks::SelectRemark()
{
    if (IsLoading())
        return;
    DataSet &rows = remarks();
    if (m_remarkRecChanged && !abandonChanges()) {
        // The cursor has already moved when the question is asked. The way back is made with the
        // guard set, so that it does not come in through cursorMoved() again.
        const QScopedValueRollback disabled(m_disableDataSet, true);
        // The bookmark may no longer be valid; the cursor then stays where it is.
        if (rows.bookmarkValid(m_currentRec))
            rows.gotoBookmark(m_currentRec);
        return;
    }
    if (rows.isActive())
        LoadFrameFromData();
}

// Stores the global flag in the settings row and the editor in the current remark. The two end
// differently: the settings row is opened and posted here, while the remark must already be open
// for writing and is posted by the caller.
void TfrBaseBranchRemarks::WriteFrameToData()
{
    DataSet &row = settings();
    if (row.isEmpty())
        row.append();
    else if (row.state() == DataSetState::Browse)
        row.edit();
    row.fieldByName(m_setup.globalFieldName).setAsString(cbRemarksUserGlobal->isChecked() ? RemarkYes : RemarkNo);
    row.post();

    DataSet &rows = remarks();
    rows.fieldByName(ItinInvRemarksCols::Description).setAsString(edDescription->text());
    rows.fieldByName(ItinInvRemarksCols::AlwaysInclude).setAsString(ckPrint->isChecked() ? RemarkYes : RemarkNo);
    rows.fieldByName(ItinInvRemarksCols::Remarks).setAsString(mRemarks->toPlainText());
    // Marks the remark with the document kind this page stands for.
    rows.fieldByName(ItinInvRemarksCols::SetupInd).setAsInteger(m_setup.setupInd);
    rows.fieldByName(ItinInvRemarksCols::Profile_LinkNo).clear();
}

// Adds the editor's content as a new row, even while an existing remark is shown; that remark
// stays as it is.
void TfrBaseBranchRemarks::InsertRemark()
{
    DataSet &rows = remarks();
    {
        // append() moves the cursor to a blank row. Without the guard, cursorMoved() could ask
        // about the typed text or load the blank row over it before it has been copied.
        const QScopedValueRollback disabled(m_disableDataSet, true);
        rows.append();
        WriteFrameToData();
        rows.post();
        // Taken while the guard still holds, so that later notifications find the new row to be
        // the one the editor shows.
        m_currentRec = rows.bookmark();
    }
    btnUpdate->setEnabled(!ReadOnlyMode());
    m_remarkRecChanged = false;
    SetRecordChanged(true);
}

// Writes the editor over the current row. With no rows it does nothing, and the typed text stays
// marked as not stored.
void TfrBaseBranchRemarks::UpdateRemark()
{
    DataSet &rows = remarks();
    if (rows.isEmpty())
        return;
    {
        const QScopedValueRollback disabled(m_disableDataSet, true);
        rows.edit();
        WriteFrameToData();
        rows.post();
        // Bookmarked again after the post, so that the editor stays tied to the row just written.
        m_currentRec = rows.bookmark();
    }
    m_remarkRecChanged = false;
    SetRecordChanged(true);
}

// Deletes the current row and shows a neighbour in the editor. Typed text not yet stored goes with
// the row, without a question.
void TfrBaseBranchRemarks::DeleteRemark()
{
    DataSet &rows = remarks();
    if (rows.isEmpty())
        return;
    {
        const QScopedValueRollback disabled(m_disableDataSet, true);
        // Row numbers count from 1. Deleting row 2 of 3 leaves 2 rows, so min(2, 2) shows the
        // former third; deleting row 3 gives min(3, 2), the new last row.
        const int position = rows.recNo();
        rows.deleteRow();
        if (rows.isEmpty()) {
            ClearRemark();
            btnUpdate->setEnabled(false);
        } else {
            // The row that took the deleted one's place, as the grid shows it.
            rows.setRecNo(std::min(position, rows.recordCount()));
            ShowRemark();
            m_currentRec = rows.bookmark();
        }
    }
    m_remarkRecChanged = false;
    SetRecordChanged(true);
}

void TfrBaseBranchRemarks::MoveRemarkUp()
{
    moveRemark(true);
}

void TfrBaseBranchRemarks::MoveRemarkDown()
{
    moveRemark(false);
}

// Swaps the sort numbers of the current remark and its neighbour, then numbers the list afresh.
// Example: A 1, B 2, C 3 with B moved up: A gets 2, B gets 1, and the order is B, A, C. The editor
// is not reloaded, so typed text survives the move.
void TfrBaseBranchRemarks::moveRemark(bool up)
{
    DataSet &rows = remarks();
    if (rows.isEmpty())
        return;
    const qint64 key = remarkKey(rows);
    // A remark not saved yet keeps its place until the branch is saved and opened again.
    if (key < 0)
        return;
    // Declared outside the inner block, so it is still set when `quiet` enables the controls
    // again. A notification sent at that point does not reload the editor.
    const QScopedValueRollback disabled(m_disableDataSet, true);
    {
        const QuietRemarks quiet(rows);
        const int from = rows.recNo();
        const qint64 sortNo = remarkSortNo(rows);
        if (up)
            rows.prior();
        else
            rows.next();
        // On the first or last row there is no neighbour and the cursor stays put, so nothing is
        // swapped.
        if (rows.recNo() != from) {
            const qint64 otherSortNo = remarkSortNo(rows);
            setRemarkSortNo(rows, sortNo);
            // The neighbour's post may have reordered the rows, and for a moment both have the
            // same number, so the moved remark is found by its key.
            gotoRemark(rows, key);
            setRemarkSortNo(rows, otherSortNo);
        }
        RenumberRemarks();
        // Renumbering walks the whole list and leaves the cursor elsewhere; this puts it back on
        // the moved remark.
        gotoRemark(rows, key);
        m_currentRec = rows.bookmark();
    }
    SetRecordChanged(true);
}

// Gives the remarks the numbers 1, 2, 3 and so on in their present order, closing gaps and ties:
// 1, 4, 4 becomes 1, 2, 3. It does not restore the cursor, which is left to the caller.
void TfrBaseBranchRemarks::RenumberRemarks()
{
    DataSet &rows = remarks();
    // The keys in list order first: a row renumbered may tie with the next one and change places meanwhile.
    QList<qint64> keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << remarkKey(rows);
    for (qsizetype position = 0; position < keys.size(); ++position) {
        gotoRemark(rows, keys.at(position));
        // Rows that already have the right number are not edited, so they gain no pending change.
        if (remarkSortNo(rows) != position + 1)
            setRemarkSortNo(rows, position + 1);
    }
}

bool TfrBaseBranchRemarks::HasNoRemarks() const
{
    return remarks().isEmpty();
}

void TfrBaseBranchRemarks::SaveFrameToRecord()
{
    DataSet &rows = remarks();
    if (rows.isEmpty())
        rows.append();
    else
        rows.edit();
    WriteFrameToData();
    rows.post();
}

// Settles typed text before the window saves: it goes into the current row, goes into a new row,
// or on Cancel the save is held back and the editor stays as it is. The grid layout is stored in
// all cases.
bool TfrBaseBranchRemarks::CanSaveFrame()
{
    SaveColumns();
    if (!m_remarkRecChanged)
        return true;
    // The last argument tells the question whether there is a remark that could be updated.
    switch (AskPendingEntry(this, m_setup.setupName + u' ' + tr("Remark"), !HasNoRemarks())) {
    case TSavePromptResponse::sprUpdate:
        UpdateRemark();
        return true;
    case TSavePromptResponse::sprInsert:
        InsertRemark();
        return true;
    case TSavePromptResponse::sprCancel: break;
    }
    return false;
}

bool TfrBaseBranchRemarks::CanCloseFrame()
{
    SaveColumns();
    // The question is asked only when there is typed text not yet stored; otherwise the page lets
    // the window close at once.
    return !m_remarkRecChanged || abandonChanges();
}

void TfrBaseBranchRemarks::LoadColumns()
{
    // The layout helper is made in DoOnCreateFrame(), hence the check before it is used.
    if (m_gridLayout && !m_gridLayout->RegPath().isEmpty())
        m_gridLayout->LoadGridLayout();
}

void TfrBaseBranchRemarks::SaveColumns()
{
    if (m_gridLayout && !m_gridLayout->RegPath().isEmpty())
        m_gridLayout->SaveGridLayout();
}

// The grid is not in the list, so the remarks can still be browsed while read-only.
void TfrBaseBranchRemarks::SetControlsReadOnly(bool readOnly)
{
    edDescription->setReadOnly(readOnly);
    mRemarks->setReadOnly(readOnly);
    for (QWidget *control : std::initializer_list<QWidget *>{cbRemarksUserGlobal, ckPrint, btnInsert, btnUpdate,
                                                             btnNew, bDeleteRemarks, btnUp, btnDown})
        control->setEnabled(!readOnly);
}

void TfrBaseBranchRemarks::SetColors(const QColor &color)
{
    for (QWidget *control : std::initializer_list<QWidget *>{edDescription, mRemarks, gRemarks}) {
        // The grid is made later than the editor, so a colour set before DoOnCreateFrame() must
        // pass over it.
        if (!control)
            continue;
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
}

// The name begins the page's questions, here "Invoice Remark record has been changed. Abandon
// changes?". The kind and the column must belong to the same document, or the page would show one
// document's remarks with another's global flag.
BranchRemarkSetup TfrBranchInvRem::GetSetupInfo() const
{
    return remarkSetupOf(GetdmBranch(), TdmBranchClient::Invoice, ItinInvDefaultsCols::INVUSEGLOBALREMARKS,
                         tr("Invoice"));
}

BranchRemarkSetup TfrBranchItinRem::GetSetupInfo() const
{
    return remarkSetupOf(GetdmBranch(), TdmBranchClient::Itinerary, ItinInvDefaultsCols::ITINUSEGLOBALREMARKS,
                         tr("Itinerary"));
}

BranchRemarkSetup TfrBranchTripStmtRem::GetSetupInfo() const
{
    return remarkSetupOf(GetdmBranch(), TdmBranchClient::TripStatement,
                         ItinInvDefaultsCols::TRIPSTMTUSEGLOBALREMARKS, tr("Trip Statement"));
}

BranchRemarkSetup TfrBranchRcptRem::GetSetupInfo() const
{
    return remarkSetupOf(GetdmBranch(), TdmBranchClient::Receipt, ItinInvDefaultsCols::RCPTUSEGLOBALREMARKS,
                         tr("Receipt"));
}

BranchRemarkSetup TfrBranchPropRem::GetSetupInfo() const
{
    return remarkSetupOf(GetdmBranch(), TdmBranchClient::Proposal, ItinInvDefaultsCols::TRIPPROPUSEGLOBALREMARKS,
                         tr("Trip Proposal"));
}
