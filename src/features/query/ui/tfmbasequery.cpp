/*
 * Runs the tabbed filter dialogs: frames edit the criteria, a query buffer holds them, and streams
 * or control rows store them. A tab's frame may be added long after the buffer was loaded, so
 * AddFilterFrame fills it from the buffer. OK validates the frames, writes them to the buffer and
 * only then accepts; SaveToStream reads the buffer alone and depends on that order. The level 2
 * dialog exchanges control rows with its frames, while level 3 does so through the buffer and
 * keeps a list of streams in step with a list of numbered lines.
 */
#include "features/query/ui/tfmbasequery.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/sql/tstreamlist.h"
#include "features/query/ui/tfrbasefilter.h"
#include "client/loginrights.h"
#include "ui/messagepresenter.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

/// The hourglass for a scope, the previous cursor back on every exit.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why
    // copying is deleted: a copy would restore once too often.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Loading never marks the filter changed.
void loadFrame(TfrBaseFilter &frame, TManagerQueryBuffer &buffer)
{
    // The scope has to cover the reset as well as the load, since both change the controls. The
    // reset comes first so that no entry from the previous content remains beneath the buffer's
    // values.
    TfrBase::LoadingScope loading(frame);
    frame.ResetFrame();
    frame.LoadFromBuffer(buffer);
}

} // namespace

TfmBaseQuery::TfmBaseQuery(QWidget *parent) : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmBaseQuery"));
    pcTabs = new QTabWidget(this);
    pcTabs->setObjectName(QStringLiteral("pcTabs"));
    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnCancel = new QPushButton(tr("Cancel"), pnlBottom);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk = new QPushButton(tr("OK"), pnlBottom);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnReset = new QPushButton(tr("Reset"), pnlBottom);
    btnReset->setObjectName(QStringLiteral("btnReset"));

    auto *buttons = new QHBoxLayout(pnlBottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnReset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 10, 6, 5);
    layout->addWidget(pcTabs, 1);
    layout->addWidget(pnlBottom);

    connect(btnOk, &QPushButton::clicked, this, &TfmBaseQuery::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnReset, &QPushButton::clicked, this, &TfmBaseQuery::btnResetClick);
    connect(pcTabs, &QTabWidget::currentChanged, this, &TfmBaseQuery::pcTabsChange);
}

TfmBaseQuery::~TfmBaseQuery()
{
    // The child widgets are deleted by the QWidget destructor, after this body, so the frames can
    // still be called here. A frame deleted earlier has turned its QPointer null and is skipped.
    for (const QPointer<TfrBase> &frame : std::as_const(m_frames))
        if (frame)
            frame->DoOnDestroyFrame();
}

// Returns the living frames in the order they were added. The raw pointers are meant for immediate
// use, as they do not notice a frame being deleted.
QList<TfrBase *> TfmBaseQuery::FilterFrames() const
{
    QList<TfrBase *> frames;
    for (const QPointer<TfrBase> &frame : m_frames)
        if (frame)
            frames << frame.data();
    return frames;
}

bool TfmBaseQuery::FilterChanged() const
{
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame); filter && filter->FilterChanged())
            return true;
    return false;
}

void TfmBaseQuery::SetFilterChanged(bool changed)
{
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
            filter->SetFilterChanged(changed);
}

TManagerQueryBuffer &TfmBaseQuery::QueryBuffer()
{
    // The buffer is made on first use, not in the constructor, so callers go through this method
    // instead of touching m_queryBuffer, which may still be null.
    if (!m_queryBuffer)
        m_queryBuffer = CreateQueryBuffer();
    return *m_queryBuffer;
}

TManager TfmBaseQuery::ManagerType()
{
    return QueryBuffer().GetManagerType();
}

TfrBase *TfmBaseQuery::AddFilterFrame(TfrBase *frame, QWidget *tabSheet)
{
    // Taken before the new frame joins m_frames, so it describes the frames already there. The new
    // frame then takes over that state, and opening a tab does not change what FilterChanged()
    // reports.
    const bool changed = FilterChanged();
    frame->setParent(tabSheet);
    auto *layout = tabSheet->layout();
    if (!layout) {
        layout = new QVBoxLayout(tabSheet);
        layout->setContentsMargins(4, 4, 4, 4);
    }
    layout->addWidget(frame);
    m_frames << frame;
    if (auto *filter = qobject_cast<TfrBaseFilter *>(frame)) {
        filter->DoOnCreateFrame();
        // The buffer may have been filled before this tab was ever opened, and this load is how
        // those criteria reach the late frame. DoOnCreateFrame has to run first.
        loadFrame(*filter, QueryBuffer());
        filter->SetFilterChanged(changed);
    }
    AfterFilterFrameCreated(frame);
    frame->show();
    return frame;
}

void TfmBaseQuery::LoadFromStream(const QByteArray &stream)
{
    // The buffer is filled before the frames read it. Tabs without a frame need nothing here, as
    // AddFilterFrame loads them from the same buffer later.
    QueryBuffer().LoadFromStream(stream);
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
            loadFrame(*filter, QueryBuffer());
    ProcessMyLogin();
}

QByteArray TfmBaseQuery::SaveToStream()
{
    // Entries still only in the frames are not included; SaveFramesToBuffer must have run, as it
    // does in btnOkClick before accept().
    return QueryBuffer().SaveToStream();
}

void TfmBaseQuery::SaveFramesToBuffer()
{
    for (TfrBase *frame : FilterFrames()) {
        // A frame that may not save is emptied and then saved all the same, so its blank state
        // replaces what the buffer held for it. Merely skipping it would leave the old criteria in
        // the query.
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame); filter && !filter->AllowSaveFrameToBuffer())
            filter->ResetFrame();
        SaveFrameToBuffer(frame);
    }
}

void TfmBaseQuery::SetInitializedL3(bool initialized)
{
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
            filter->SetInitialized(initialized);
}

void TfmBaseQuery::SaveFrameToBuffer(TfrBase *frame)
{
    if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
        filter->SaveToBuffer(QueryBuffer());
}

void TfmBaseQuery::AfterFilterFrameCreated(TfrBase *) {}

bool TfmBaseQuery::CanAcceptQuery()
{
    return true;
}

void TfmBaseQuery::GenComments(QStringList &) {}

void TfmBaseQuery::FormCreate()
{
    TfmKSBase::FormCreate();
    ResetForm();
}

void TfmBaseQuery::ClearForm()
{
    TfmKSBase::ClearForm();
    SetFilterChanged(false);
    // The buffer must be reset before the frames reload from it, or they would show the old
    // criteria again.
    QueryBuffer().Reset();
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
            loadFrame(*filter, QueryBuffer());
    ProcessMyLogin();
}

void TfmBaseQuery::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    if (pcTabs->count() == 0)
        return;
    // QTabWidget emits currentChanged only when the index really changes. A dialog already on tab
    // 0 therefore needs the direct call, or its first page would not be activated on showing.
    if (pcTabs->currentIndex() != 0)
        pcTabs->setCurrentIndex(0); // makes its frame through pcTabsChange
    else
        pcTabsChange(0);
    // Grown to its first page, the dialog opens in the middle of the screen.
    FitWindowToScreen(this, WindowPlace::Centred);
}

void TfmBaseQuery::pcTabsChange(int index)
{
    // Qt reports -1 when no tab is current, and there is no page to show then.
    if (index < 0)
        return;
    WaitCursor wait;
    ShowActiveTab(pcTabs->widget(index));
    fitToContent();
}

void TfmBaseQuery::fitToContent()
{
    if (!isVisible())
        return;
    // A tab's frame is made when the tab first shows: the window grows to the largest page seen, within the
    // screen with its frame, so that its buttons stay on it; a page larger than that scrolls.
    if (layout())
        layout()->invalidate();
    // expandedTo takes the larger value of each dimension: a 600 x 400 window with a hint of 500 x
    // 450 becomes 600 x 450. A smaller page thus does not shrink the window. The layout is
    // invalidated first so that the hint counts a frame just added.
    const QSize wanted = size().expandedTo(sizeHint());
    if (wanted != size())
        resize(wanted);
    FitWindowToScreen(this, WindowPlace::Kept);
}

void TfmBaseQuery::btnResetClick()
{
    ResetForm();
}

// Checks the frames in the order they were added and stops at the first one with errors, so
// nothing is written to the buffer until all of them pass. Tabs that were never opened have no
// frame to check; their criteria stay as the buffer holds them.
void TfmBaseQuery::btnOkClick()
{
    ProcessMyLogin();
    for (TfrBase *frame : FilterFrames()) {
        auto *filter = qobject_cast<TfrBaseFilter *>(frame);
        if (!filter)
            continue;
        FilterErrors errors;
        filter->ValidateFrame(errors);
        if (errors.isEmpty())
            continue;
        if (errors.lines.isEmpty())
            return; // a look-up's list waits for the user's choice
        MessagePresenter::instance().showError(this, errors.lines.join(QLatin1Char('\n')));
        // AddFilterFrame made the tab page the frame's parent, so the parent leads back to the
        // tab. A parent that is not a page of pcTabs gives -1 and the current tab stays.
        const int tab = pcTabs->indexOf(filter->parentWidget());
        if (tab >= 0)
            pcTabs->setCurrentIndex(tab);
        // Comes after the tab switch, because a control on a hidden page is not visible and would
        // be passed over.
        if (QWidget *control = errors.firstObject; control && control->isVisible())
            control->setFocus(Qt::OtherFocusReason);
        return;
    }
    SaveFramesToBuffer();
    // The frames are already in the buffer at this point, so a refusal keeps the dialog open
    // without undoing that write.
    if (CanAcceptQuery())
        accept();
}

// ---- level 2

TfmBaseQueryL2::TfmBaseQueryL2(QWidget *parent) : TfmBaseQuery(parent)
{
    setObjectName(QStringLiteral("fmBaseQueryL2"));
}

void TfmBaseQueryL2::ReadControlsFromDataset(DataSet &controls)
{
    const QString idField = QStringLiteral("CONTROLID");
    const QList<TfrBase *> frames = FilterFrames();
    controls.first();
    while (!controls.eof()) {
        // The id selects the frame by range: a frame with group number 3000 takes ids 3001 to
        // 3999, and 3000 itself belongs to none. Group numbers must therefore lie at least 1000
        // apart, or the frame added first would take the shared ids.
        const int id = controls.fieldByName(idField).asInteger();
        TfrBaseFilter *target = nullptr;
        for (TfrBase *frame : frames)
            if (auto *filter = qobject_cast<TfrBaseFilter *>(frame);
                filter && id > filter->FrameGroupNo() && id < filter->FrameGroupNo() + 1000) {
                target = filter;
                break;
            }
        // A frame may consume several rows in one call and leaves the dataset on the next unread
        // one. The position is noted to see whether it moved; if not, the loop steps on by exactly
        // one row.
        const int before = controls.recNo();
        if (target)
            target->ReadControlsFromDataSet(controls);
        // A row no frame consumed (a bare group base, an unknown thousand) is passed over, so a damaged
        // view cannot hold the loop on one row.
        if (!controls.eof() && controls.recNo() <= before) {
            controls.setRecNo(before);
            controls.next();
        }
    }
}

void TfmBaseQueryL2::WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo)
{
    for (TfrBase *frame : FilterFrames())
        if (auto *filter = qobject_cast<TfrBaseFilter *>(frame))
            filter->SaveControlsToDataSet(controls, dialogLinkNo);
}

void TfmBaseQueryL2::GenComments(QStringList &lines)
{
    lines.clear();
    if (!m_commentsOrderBuilt) {
        FillCommentsFrameOrder(m_commentsFrameOrder);
        m_commentsOrderBuilt = true;
    }
    const QList<TfrBase *> frames = FilterFrames();
    // The class name list decides the order of the comments, not the order in which tabs were
    // opened. Names must match exactly, only the first frame of a class contributes, and a frame
    // whose class is not listed adds nothing.
    for (const QString &className : std::as_const(m_commentsFrameOrder))
        for (TfrBase *frame : frames)
            if (auto *filter = qobject_cast<TfrBaseFilter *>(frame);
                filter && QLatin1String(filter->metaObject()->className()) == className) {
                filter->FiltersToStrings(lines);
                break;
            }
    // Trailing blank lines go first, so a result made up only of blanks counts as empty below and
    // gets the all-records text.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        QString text;
        GetAllRecordsComment(text);
        lines << text;
    }
}

// ---- level 3

TfmBaseQueryL3::TfmBaseQueryL3(QWidget *parent) : TfmBaseQuery(parent)
{
    setObjectName(QStringLiteral("fmBaseQueryL3"));
    setWindowTitle(tr("Profile Query Level 3"));
}

void TfmBaseQueryL3::FormCreate()
{
    TfmBaseQuery::FormCreate();
    m_queryBufferCount = -1;
}

void TfmBaseQueryL3::ReadControlsFromDataset(DataSet &controls)
{
    // Level 3 reads and writes the rows through the buffer and does not touch the frames, so
    // frames already made do not show the rows read here by themselves.
    QueryBuffer().ReadControlsFromDataset(controls);
}

void TfmBaseQueryL3::WriteControlsToDataset(DataSet &controls, qint64 dialogLinkNo)
{
    QueryBuffer().WriteControlsToDataset(controls, dialogLinkNo);
}

void TfmBaseQueryL3::SummarizeStr(QString &text)
{
    text = QueryBuffer().SummarizeStr(true);
}

int TfmBaseQueryL3::RunModal()
{
    return exec();
}

// The summary comes from the buffer, so the line describes the criteria last saved or loaded, not
// entries still open in the frames. Number 3 gives "3. " followed by the summary.
QString TfmBaseQueryL3::numberedLine(int number)
{
    QString summary;
    SummarizeStr(summary);
    return QString::number(number) + QStringLiteral(". ") + summary;
}

bool TfmBaseQueryL3::AddNewDlg(QStringList &boxItems, TStreamList &dlgStreams)
{
    // The frames count as not initialized while the form is reset, and are switched back before
    // the user sees the dialog.
    SetInitializedL3(false);
    ResetForm();
    SetInitializedL3(true);
    if (RunModal() != QDialog::Accepted)
        return false;
    auto stream = std::make_unique<QBuffer>();
    stream->setData(SaveToStream());
    dlgStreams.Add(std::move(stream));
    // Built after the stream is added, so Count() already includes it: with two streams before,
    // the new line starts with "3. ". Line and stream share one position, which ModifyDlg relies
    // on.
    boxItems << numberedLine(dlgStreams.Count());
    return true;
}

bool TfmBaseQueryL3::DupeNewDlg(QStringList &boxItems, int itemIndex, TStreamList &dlgStreams)
{
    if (dlgStreams.Count() == 0 || itemIndex < 0 || itemIndex >= dlgStreams.Count())
        return false;
    ResetForm();
    // The chosen stream only supplies the starting values. The result is appended as a new entry,
    // so the source stays as it was, and a cancelled dialog changes neither list.
    LoadFromStream(dlgStreams.GetItem(itemIndex).data());
    if (RunModal() != QDialog::Accepted)
        return false;
    auto stream = std::make_unique<QBuffer>();
    stream->setData(SaveToStream());
    dlgStreams.Add(std::move(stream));
    boxItems << numberedLine(dlgStreams.Count());
    return true;
}

bool TfmBaseQueryL3::ModifyDlg(QStringList &boxItems, int index, TStreamList &dlgStreams)
{
    if (dlgStreams.Count() == 0 || index < 0 || index >= dlgStreams.Count())
        return false;
    ResetForm();
    LoadFromStream(dlgStreams.GetItem(index).data());
    if (RunModal() != QDialog::Accepted)
        return false;
    // Positions count from 0 and the shown numbers from 1, so index 1 gives "2. ". The entry keeps
    // its place; a line is appended only if the text list is shorter than the stream list.
    const QString line = numberedLine(index + 1);
    if (index < boxItems.size())
        boxItems[index] = line;
    else
        boxItems << line;
    auto stream = std::make_unique<QBuffer>();
    stream->setData(SaveToStream());
    dlgStreams.SetItem(index, std::move(stream));
    return true;
}

TKSUserPermissions QueryPermissionsOf(const LoginRights *login)
{
    // Without a login the result is a default-constructed permission set, so callers need no null
    // test of their own.
    return login ? login->QueryPermissions() : TKSUserPermissions();
}

ManagerLogin QueryManagerLoginOf(const LoginRights *login)
{
    ManagerLogin managerLogin;
    managerLogin.permissions = QueryPermissionsOf(login);
    if (login) {
        managerLogin.loginName = login->LoginName();
        // Case does not matter, so "sysdba" counts as well, but the whole name must match:
        // "SYSDBA2" does not. Without a login the name and this flag keep the defaults of
        // ManagerLogin.
        managerLogin.administrator = login->LoginName().compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
    }
    return managerLogin;
}
