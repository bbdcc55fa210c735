/*
 * Turns the commands of the level-3 tab into edits of two parallel lists, the frame's filter
 * streams and the texts in the list box; a row number indexes both, so they must keep the same
 * order. Add, Duplicate and Modify give the level-3 form copies of both and write them back only
 * when its dialog returns true, so a cancel leaves the frame as it was. Delete and ResetAll change
 * both in place after a yes/no question. An accepted change also unselects the mediator's folder
 * and drops the current result.
 */
#include "features/query/ui/querymanagerlevel3list.h"

#include "data/dataset/dataset.h"
#include "features/query/sql/tstreamlist.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/messagepresenter.h"
#include "ui/waitcursorscope.h"

#include <QAction>
#include <QBuffer>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Gives each stream a QBuffer of its own, in order, so index i stays filter i. The buffers hold
// their own bytes: what a dialog does to them reaches the frame only when fromStreamList's result
// is assigned back.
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

} // namespace

QueryManagerLevel3List::QueryManagerLevel3List(TfrQueryManager &frame) : QObject(&frame), m_frame(frame)
{
    connectControls();
}

void QueryManagerLevel3List::connectControls()
{
    TfrQueryManager &f = m_frame;
    connect(f.btnAddFilter, &QPushButton::clicked, this, [this] { Add(); });
    connect(f.btnDuplicateFilter, &QPushButton::clicked, this, [this] { Duplicate(); });
    connect(f.DuplicateFilter1, &QAction::triggered, this, [this] { Duplicate(); });
    connect(f.btnModifyFilter, &QPushButton::clicked, this, [this] { Modify(); });
    connect(f.btnDeleteFilter, &QPushButton::clicked, this, [this] { Delete(); });
    connect(f.btnResetAllFilters, &QPushButton::clicked, this, [this] { ResetAll(); });
    connect(f.btnSummarize, &QPushButton::clicked, this, [this] { Summarize(); });
    connect(f.boxQueriesL3, &QListWidget::currentRowChanged, this, [this] { UpdateDuplicateButton(); });
    // Mouse presses on the list are delivered to its viewport, so a filter on the list widget
    // itself would miss them.
    f.boxQueriesL3->viewport()->installEventFilter(this);
    f.boxQueriesL3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(f.boxQueriesL3, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_frame.DuplicateFilter1->isEnabled())
            m_frame.pmFiltersL3->popup(m_frame.boxQueriesL3->viewport()->mapToGlobal(at));
    });
}

bool QueryManagerLevel3List::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = m_frame.boxQueriesL3;
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // A right press selects the row under the mouse, so that Duplicate from the popup menu
            // acts on the filter pointed at. Over empty space the row is -1 and the selection
            // stays.
            const int row = list->indexAt(mouse->position().toPoint()).row();
            if (row >= 0)
                list->setCurrentRow(row);
        }
        // The filter sees the press before the list does, so the current row may still be the old
        // one here. The zero timer puts the update after the press has been handled.
        QTimer::singleShot(0, this, [this] { UpdateDuplicateButton(); });
    }
    return QObject::eventFilter(watched, event);
}

QStringList QueryManagerLevel3List::Lines() const
{
    QStringList lines;
    for (int i = 0; i < m_frame.boxQueriesL3->count(); ++i)
        lines << m_frame.boxQueriesL3->item(i)->text();
    return lines;
}

void QueryManagerLevel3List::Fill(const QStringList &lines)
{
    QListWidget *list = m_frame.boxQueriesL3;
    // Read before clear(), which leaves no current row. With row 2 selected and only two new
    // lines, 2 < 2 fails and no row is set.
    const int row = list->currentRow();
    list->clear();
    list->addItems(lines);
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

bool QueryManagerLevel3List::mayAdd()
{
    QStringList errors;
    // On a refusal the frame puts its reasons into `errors`, shown one per line.
    if (m_frame.CanAddLevel3Filter(errors))
        return true;
    MessagePresenter::instance().showInformation(&m_frame, errors.join(u'\n'));
    return false;
}

void QueryManagerLevel3List::dropResult()
{
    // There may be no current dataset, so the tag is set to 0 only when there is one; the count is
    // reset either way.
    m_frame.CloseCurrentResult();
    if (DataSet *dataset = m_frame.CurrentDataSet())
        dataset->setTag(0);
    m_frame.ResetCount();
}

template<typename AskForm>
void QueryManagerLevel3List::addFromDialog(const AskForm &askForm)
{
    // Asked before the form is fetched, so a refusal shows its message and no dialog opens.
    if (!mayAdd())
        return;
    TfmBaseQueryL3 *form = m_frame.GetQueryFormLevel3();
    if (!form)
        return;
    WaitCursorScope cursor;
    QListWidget *list = m_frame.boxQueriesL3;
    form->SetQueryBufferCount(list->count());
    QStringList lines = Lines();
    TStreamList streams = toStreamList(m_frame.FilesLevel3());
    if (!askForm(*form, lines, streams))
        return;
    m_frame.FilesLevel3() = fromStreamList(streams);
    Fill(lines);
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    dropResult();
    // Fill has put the former selection back, so the last row is chosen here: going from 3 filters
    // to 4 selects row 3.
    list->setCurrentRow(list->count() - 1);
}

void QueryManagerLevel3List::Add()
{
    addFromDialog([](TfmBaseQueryL3 &form, QStringList &lines, TStreamList &streams) {
        return form.AddNewDlg(lines, streams);
    });
}

void QueryManagerLevel3List::Duplicate()
{
    // Unlike Modify and Delete, this picks no row itself: UpdateDuplicateButton keeps the button
    // and the menu action disabled while no row is current. The lambda holds the row by value, as
    // it was before the dialog.
    const int row = m_frame.boxQueriesL3->currentRow();
    addFromDialog([row](TfmBaseQueryL3 &form, QStringList &lines, TStreamList &streams) {
        return form.DupeNewDlg(lines, row, streams);
    });
}

// Lets Modify and Delete work without a click in the list first. In an empty list the current row
// stays -1, which gives false.
bool QueryManagerLevel3List::selectFirstIfNone()
{
    QListWidget *list = m_frame.boxQueriesL3;
    if (list->count() > 0 && list->currentRow() < 0)
        list->setCurrentRow(0);
    return list->currentRow() >= 0;
}

void QueryManagerLevel3List::Modify()
{
    if (!selectFirstIfNone())
        return;
    TfmBaseQueryL3 *form = m_frame.GetQueryFormLevel3();
    if (!form)
        return;
    WaitCursorScope cursor;
    QListWidget *list = m_frame.boxQueriesL3;
    // The filter being modified is left out of the count, while addFromDialog passes them all:
    // with 3 filters the form gets 2 here and 3 there.
    form->SetQueryBufferCount(list->count() - 1);
    const int row = list->currentRow();
    QStringList lines = Lines();
    TStreamList streams = toStreamList(m_frame.FilesLevel3());
    if (!form->ModifyDlg(lines, row, streams))
        return;
    m_frame.FilesLevel3() = fromStreamList(streams);
    Fill(lines);
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    dropResult();
}

void QueryManagerLevel3List::Delete()
{
    if (!selectFirstIfNone())
        return;
    if (!MessagePresenter::instance().askYesNo(&m_frame, TfrQueryManager::DeleteFilterQuestion))
        return;
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    QListWidget *list = m_frame.boxQueriesL3;
    // Read once and used for both lists, because takeItem can move the current row. The size check
    // keeps removeAt in range if there are fewer streams than lines.
    const int row = list->currentRow();
    QList<QByteArray> &files = m_frame.FilesLevel3();
    if (row < files.size())
        files.removeAt(row);
    // takeItem removes the line and hands its item over to the caller, who must delete it.
    delete list->takeItem(row);
    dropResult();
    UpdateDuplicateButton();
}

void QueryManagerLevel3List::ResetAll()
{
    if (MessagePresenter::instance().askYesNo(&m_frame, TfrQueryManager::ResetAllQuestion)) {
        if (m_frame.Mediator())
            m_frame.Mediator()->UnselectFolder();
        m_frame.FilesLevel3().clear();
        m_frame.boxQueriesL3->clear();
        dropResult();
    }
    // With the list cleared there is no current row, so Duplicate goes disabled; after a No the
    // state is only worked out again.
    UpdateDuplicateButton();
}

void QueryManagerLevel3List::Summarize()
{
    TfmBaseQueryL3 *form = m_frame.GetQueryFormLevel3();
    if (!form)
        return;
    TfmL3Summary summary(&m_frame);
    // The summary is given a pointer to these copies, so they are kept in this scope until the
    // modal window has returned. Nothing is written back to the frame.
    const TStreamList streams = toStreamList(m_frame.FilesLevel3());
    summary.FillSummary(&streams, form->QueryBuffer());
    m_frame.ShowModalWindow(summary);
}

void QueryManagerLevel3List::UpdateDuplicateButton()
{
    // The Add button's state stands for whether filters may be added. isEnabled() is also false
    // while a parent widget is disabled. The action must be set along with the button, since the
    // context menu opens only when the action is enabled.
    const bool enabled = m_frame.btnAddFilter->isEnabled() && m_frame.boxQueriesL3->currentRow() >= 0;
    m_frame.btnDuplicateFilter->setEnabled(enabled);
    m_frame.DuplicateFilter1->setEnabled(enabled);
}
