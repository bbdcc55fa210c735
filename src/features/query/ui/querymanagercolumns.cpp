/*
 * Moves column order, widths and sorting between the frame's column list, its result grid, the
 * Columns dialog and the settings store. Extract, Link and Apply act only on a dataset that passes
 * isShownLevelResult, and reach the grid through a TableColumnGrid made for the call. Edit takes
 * the grid's state into the list first, runs the dialog, then either lays out the open grid again
 * or closes the result so that it is queried anew. One dialog runner is shared by all frames and
 * can be replaced.
 */
#include "features/query/ui/querymanagercolumns.h"

#include "data/dataset/dataset.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/tablecolumngrid.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfmcolumns.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/waitcursorscope.h"

#include <array>

namespace {

// The Columns dialog unless a screen or a test gives another way to choose the columns.
TColumnsDialogResult runColumnsDialog(TfrQueryManager &frame, TColList &columns, const QString &caption)
{
    TfmColumns dialog(&frame);
    // An empty caption keeps the title the dialog gives itself.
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
    // Built on the first call with the real dialog as default, then kept for the whole process, so
    // a replacement applies to every frame until it is set again.
    static TfrQueryManager::ColumnsDialogRunner runner = runColumnsDialog;
    return runner;
}

} // namespace

void TfrQueryManager::SetColumnsDialogRunner(ColumnsDialogRunner runner)
{
    // An empty runner is accepted here; Edit then returns false without showing anything.
    columnsDialogRunner() = std::move(runner);
}

bool QueryManagerColumns::isShownLevelResult(DataSet *dataset)
{
    // The order of the tests matters: null is ruled out before isActive is called. A dataset that
    // is open but no longer bound to the grid fails too, so its columns cannot be mixed up with
    // those on screen.
    if (!dataset || !dataset->isActive() || m_frame.gResults->DataSource() != dataset)
        return false;
    TdmManagerClient &dm = m_frame.GetManagerDM();
    return dataset == &dm.dsLevel1() || dataset == &dm.dsLevel2() || dataset == &dm.dsLevel3();
}

void QueryManagerColumns::Extract(DataSet *dataset)
{
    if (!isShownLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*m_frame.gResults);
    m_frame.ColumnList()->ExtractFromGridCols(grid);
}

void QueryManagerColumns::Link(DataSet *dataset)
{
    if (!isShownLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*m_frame.gResults);
    m_frame.ColumnList()->LinkToGridCols(grid);
}

void QueryManagerColumns::Apply(DataSet *dataset)
{
    if (!isShownLevelResult(dataset))
        return;
    WaitCursorScope cursor;
    TableColumnGrid grid(*m_frame.gResults);
    m_frame.ColumnList()->ApplyToGridCols(grid);
}

bool QueryManagerColumns::Edit(TColList &columns, const QString &caption)
{
    const TfrQueryManager::ColumnsDialogRunner &runner = columnsDialogRunner();
    if (!runner)
        return false;
    TOPDBGrid *results = m_frame.gResults;
    // The dialog starts from the grid as the user left it (order and widths).
    if (DataSet *shown = results->DataSource(); shown && &columns == m_frame.ColumnList())
        Extract(shown);
    // The dialog works on the same list, so the three sort columns and their directions are noted
    // before it runs. Comparing them afterwards catches a change even when sortChanged is false,
    // for example when the second key turns from ascending to descending.
    std::array<TColItem *, 3> sortBy{};
    std::array<bool, 3> sortAsc{};
    for (int i = 0; i < 3; ++i) {
        sortBy[size_t(i)] = columns.GetSortByColItem(i);
        sortAsc[size_t(i)] = columns.GetSortColItemAsc(i);
    }
    const TColumnsDialogResult result = runner(m_frame, columns, caption);
    if (!result.accepted)
        return false;
    bool sortDiffers = false;
    for (int i = 0; i < 3; ++i) {
        if (columns.GetSortByColItem(i) != sortBy[size_t(i)] || columns.GetSortColItemAsc(i) != sortAsc[size_t(i)])
            sortDiffers = true;
    }
    // Removing or reordering columns counts as a layout change but needs no new query: the open
    // grid is just laid out again. Added columns or a changed sort need the data fetched anew.
    const bool layoutChanged = result.columnsAdded || result.columnsRemoved || result.columnsReordered;
    // A re-query forced by forceManagerToRequery alone leaves the folder selected, as neither
    // layout nor sorting differs.
    if ((layoutChanged || result.sortChanged || sortDiffers) && m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    DataSet *dataset = results->DataSource();
    bool requery = false;
    if (result.columnsAdded || result.sortChanged || result.forceManagerToRequery || sortDiffers) {
        if (dataset) {
            // The grid lets go of the dataset before it closes. From here until a refresh the grid
            // has no data source.
            results->SetDataSource(nullptr);
            dataset->close();
        }
        m_frame.UpdateCountDisplay();
        requery = true;
    } else if (dataset && dataset->isActive()) {
        TableColumnGrid grid(*results);
        columns.ApplyToGridCols(grid);
    }
    // Without automatic querying the result stays closed after OK, until the user asks for it.
    if (requery && m_frame.AutoQueryEnabled())
        m_frame.RefreshView();
    return true;
}

void QueryManagerColumns::SaveToRegistry()
{
    // Extract ignores a dataset that is not an open level result, and the list is then saved as it
    // stands.
    if (DataSet *dataset = m_frame.gResults->DataSource())
        Extract(dataset);
    const QString path = m_frame.GetColumnsRegPath();
    if (!path.isEmpty())
        m_frame.ColumnList()->SaveToRegPath(path);
}

void QueryManagerColumns::LoadFromRegistry()
{
    const QString path = m_frame.GetColumnsRegPath();
    DataSet *dataset = m_frame.CurrentDataSet();
    if (path.isEmpty() || !dataset || !dataset->isActive())
        return;
    TColList &columns = *m_frame.ColumnList();
    columns.LoadFromRegPath(path);
    // The list is loaded before the grid is bound. The data source is checked afterwards, because
    // the layout may be put only on a grid that really shows this dataset.
    m_frame.BindGrid();
    if (m_frame.gResults->DataSource() != dataset)
        return;
    // The stored layout may order the list otherwise than the result's fields: the grid's columns are found by name.
    WaitCursorScope cursor;
    TableColumnGrid grid(*m_frame.gResults);
    columns.LinkToGridColsByName(grid);
    columns.ApplyToGridColsByName(grid);
}
