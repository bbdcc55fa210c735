/*
 * Gives report code access to a manager's grid through a guarded pointer that turns null when the
 * grid is destroyed, so each method tests it first.
 */
#include "features/reports/ui/gridreportselection.h"

#include "features/query/client/tdmmanagerclient.h"
#include "features/query/ui/tfrquerymanager.h"

#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/currentqueryrows.h"

GridReportSelection::GridReportSelection(TOPDBGrid &grid) : m_grid(&grid) {}

DataSet *GridReportSelection::GridDataSet() const
{
    return m_grid ? m_grid->DataSource() : nullptr;
}

QList<int> GridReportSelection::SelectedRows() const
{
    // A temporary adapter reads the selection, which keeps the ascending order the same as in the
    // query results report.
    return m_grid ? GridQueryRows(*m_grid).SelectedRows() : QList<int>();
}

bool GridReportSelection::IsGridVisible() const
{
    return m_grid && m_grid->isVisible();
}

void GridReportSelection::SetGridVisible(bool visible)
{
    if (m_grid)
        m_grid->setVisible(visible);
}

std::optional<QStringList> ManagerQueryLines(TfrQueryManager &frame)
{
    DataSet *result = frame.CurrentDataSet();
    // No result and a result without SQL both end as an empty string, and so as nullopt rather
    // than a list with one empty line.
    const QString sql = result ? frame.GetManagerDM().GetSQL(*result) : QString();
    if (sql.isEmpty())
        return std::nullopt;
    return sql.split(u'\n');
}
