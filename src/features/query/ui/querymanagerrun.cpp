/*
 * Runs a level's query through the client module, mostly in one order: stop a pending quick query,
 * extract the columns of the current result, put the filter in place, run, bind the grid, then
 * link and apply the columns to the new result. Filters are kept as byte streams that the level-2
 * form or a query buffer loads and saves, so a stored one can run without its dialog. A missing
 * level-2 stream is read as an empty one.
 */
#include "features/query/ui/querymanagerrun.h"

#include "data/dataset/dataset.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmbasequery.h"
#include "features/query/ui/tfrbasefilter.h"
#include "features/query/ui/querymanagercolumns.h"
#include "features/query/ui/querymanagerlevel3list.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/waitcursorscope.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

QueryRunningScope::QueryRunningScope()
{
    TfrManager::SetQueryRunning(true);
}

QueryRunningScope::~QueryRunningScope()
{
    TfrManager::SetQueryRunning(false);
}

void QueryManagerRun::StartLevel1()
{
    m_frame.StopQuickQuery();
    if (m_frame.QueryRunning() || !m_frame.CanRunLevel1Query())
        return;
    // Set only after the checks above: a refused start must not clear, on its way out, the flag
    // that the running query holds.
    QueryRunningScope running;
    TdmManagerClient &dm = m_frame.GetManagerDM();
    m_frame.ExtractManagerColumns(m_frame.CurrentDataSet());
    m_frame.MakeLevel1Filter();
    // Level 1 has no form of its own for this: the level-2 form writes its stream too. Saved after
    // MakeLevel1Filter, so that the stream holds the filter about to run.
    if (QByteArray *files = dm.FilesLevel1())
        *files = m_frame.GetQueryFormLevel2()->SaveToStream();
    Level1Body();
}

void QueryManagerRun::Level1Body()
{
    TdmManagerClient &dm = m_frame.GetManagerDM();
    m_frame.ResetCount();
    m_frame.BeforeRunQuery();
    // The grid is detached while the dataset is rebuilt; BindGrid attaches it again.
    m_frame.gResults->SetDataSource(nullptr);
    dm.BuildAndRunDataset(dm.dsLevel1(), m_frame.ColumnList());
    m_frame.BindGrid();
    m_frame.m_columns->Link(m_frame.CurrentDataSet());
    m_frame.m_columns->Apply(m_frame.CurrentDataSet());
}

void QueryManagerRun::Level2Dialog(bool alwaysRun, bool processLogin)
{
    WaitCursorScope cursor;
    m_frame.StopQuickQuery();
    TdmManagerClient &dm = m_frame.GetManagerDM();
    TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2();
    if (!form)
        return;
    if (processLogin)
        form->QueryBuffer().ProcessMyLogin();
    QByteArray *files = dm.FilesLevel2();
    // The form counts as not initialized while the stream loads, and the mark is restored on both
    // ways out. If loading throws, the stored stream is emptied, so the next opening does not fail
    // on the same bytes, and the exception goes on to the caller.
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
    // Takes the wait cursor off while the user works in the dialog. It is pushed again afterwards
    // because override cursors are stacked and `cursor` still has its own to take off.
    QApplication::restoreOverrideCursor();
    const int result = m_frame.ShowLevel2Form(*form);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (result != QDialog::Accepted)
        return;
    if (files)
        *files = form->SaveToStream();
    // Level 2 comes to the front before the steps below, which work on the current dataset and the
    // grid.
    m_frame.SetTabSheetByTabLevel(ptLevel2);
    if (form->FilterChanged() && m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    m_frame.ExtractManagerColumns(m_frame.CurrentDataSet());
    dm.UpdateCurrentL2DatasetFromFilter();
    m_frame.ResetCount();
    QStringList comments;
    if (alwaysRun || m_frame.AutoQueryEnabled()) {
        m_frame.BeforeRunQuery();
        form->GenComments(comments);
        m_frame.mmLevel2->setPlainText(comments.join(u'\n'));
        m_frame.gResults->SetDataSource(nullptr);
        dm.RunLevel2Query();
        // The array is indexed by level minus one: slot 1 is level 2, slot 2 is level 3.
        m_frame.m_isTopXInUse[1] = dm.IsTopXInUse();
        m_frame.BindGrid();
        m_frame.m_columns->Link(m_frame.CurrentDataSet());
        m_frame.m_columns->Apply(m_frame.CurrentDataSet());
    } else {
        // Without a run the old result would no longer match the accepted filter, so it is closed
        // and only the filter's description is refreshed.
        m_frame.CloseCurrentResult();
        form->GenComments(comments);
        m_frame.mmLevel2->setPlainText(comments.join(u'\n'));
    }
}

void QueryManagerRun::StoredLevel2()
{
    m_frame.StopQuickQuery();
    TdmManagerClient &dm = m_frame.GetManagerDM();
    m_frame.ExtractManagerColumns(m_frame.CurrentDataSet());
    TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2();
    if (!form)
        return;
    QByteArray *files = dm.FilesLevel2();
    // The form is loaded without being shown, here to turn the stored stream into the description
    // for the memo.
    form->LoadFromStream(files ? *files : QByteArray());
    m_frame.BeforeRunQuery();
    QStringList comments;
    form->GenComments(comments);
    m_frame.mmLevel2->setPlainText(comments.join(u'\n'));
    dm.RunLevel2Query();
    m_frame.BindGrid();
    m_frame.m_columns->Link(m_frame.CurrentDataSet());
    m_frame.m_columns->Apply(m_frame.CurrentDataSet());
    m_frame.m_isTopXInUse[1] = dm.IsTopXInUse();
}

// True also when there is no form or the dialog is cancelled, so it does not prove that something
// was merged; false can come only from AppendToMergeQuery.
bool QueryManagerRun::MergeToReQuery()
{
    WaitCursorScope cursor;
    m_frame.StopQuickQuery();
    TdmManagerClient &dm = m_frame.GetManagerDM();
    // Emptied before the dialog, so a cancel leaves no merge query from an earlier call.
    QStringList *merge = dm.MergeToQuery();
    if (merge)
        merge->clear();
    TfmBaseQueryL2 *form = m_frame.GetQueryFormLevel2();
    if (!form)
        return true;
    form->QueryBuffer().ProcessMyLogin();
    QByteArray *files = dm.FilesLevel2();
    form->LoadFromStream(files ? *files : QByteArray());
    QApplication::restoreOverrideCursor();
    const int result = m_frame.ShowLevel2Form(*form);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (result != QDialog::Accepted)
        return true;
    m_frame.ResetCount();
    if (files)
        *files = form->SaveToStream();
    m_frame.SetTabSheetByTabLevel(ptLevel2);
    if (form->FilterChanged() && m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    StoredLevel2();

    // The merge reads the accepted stream into a buffer of its own, after StoredLevel2 has run the
    // same stream as the level-2 result.
    const std::unique_ptr<TManagerQueryBuffer> buffer = m_frame.CreateQueryBuffer();
    buffer->LoadFromStream(files ? *files : QByteArray());
    return dm.AppendToMergeQuery(*buffer, m_frame.ColumnList());
}

void QueryManagerRun::StoredLevel3()
{
    TdmManagerClient &dm = m_frame.GetManagerDM();
    m_frame.ExtractManagerColumns(m_frame.CurrentDataSet());
    m_frame.BeforeRunQuery();
    QList<QByteArray> &files = m_frame.FilesLevel3();
    // With no filters, one is made from a reset buffer. `files` refers to the frame's own list, so
    // the new stream stays there and the list box gets a line for it.
    if (files.isEmpty()) {
        const std::unique_ptr<TManagerQueryBuffer> buffer = m_frame.CreateQueryBuffer();
        buffer->Reset();
        buffer->ProcessMyLogin();
        files.append(buffer->SaveToStream());
    }
    // Both the comments and the query are made from the streams loaded here, so this comes first.
    dm.LoadStreams(files);
    QStringList lines;
    dm.GenComments(&lines);
    m_frame.m_level3->Fill(lines);
    dm.RunLevel3Query();
    m_frame.BindGrid();
    m_frame.m_columns->Link(m_frame.CurrentDataSet());
    m_frame.m_columns->Apply(m_frame.CurrentDataSet());
    if (m_frame.boxQueriesL3->count() > 0)
        m_frame.boxQueriesL3->setCurrentRow(0);
    m_frame.m_isTopXInUse[2] = dm.IsTopXInUse();
}

void QueryManagerRun::Count()
{
    // isHidden() is true only for a button hidden explicitly, so a frame that is merely not on
    // screen can still count.
    if (m_frame.btnCount->isHidden())
        return;
    DataSet *dataset = m_frame.CurrentDataSet();
    if (!dataset || !dataset->isActive())
        return;
    // Events are handled while the count waits, so the frame can be destroyed meanwhile, and the
    // flag with it. The guarded pointer lets the destructor clear the flag only if the frame is
    // still there, also when an exception passes through.
    struct CountScope
    {
        QPointer<TfrQueryManager> frame;
        bool &counting;
        CountScope(TfrQueryManager *f, bool &flag) : frame(f), counting(flag) { counting = true; }
        ~CountScope()
        {
            if (frame)
                counting = false;
        }
    } counting(&m_frame, m_counting);
    WaitCursorScope cursor;
    m_frame.GetManagerDM().ProcessCount(*dataset, m_frame.TabLevel());
    m_frame.UpdateCountDisplay();
}
