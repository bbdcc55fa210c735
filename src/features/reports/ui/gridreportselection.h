#pragma once

#include "features/reports/client/reportgridselection.h"

#include <QPointer>

class TOPDBGrid;

/// A manager's result grid handed to a report module: its dataset, its selected rows, its visibility
/// (nothing once the grid is gone).
class GridReportSelection final : public ReportGridSelection
{
public:
    explicit GridReportSelection(TOPDBGrid &grid);

    DataSet *GridDataSet() const override;
    QList<int> SelectedRows() const override;
    bool IsGridVisible() const override;
    void SetGridVisible(bool visible) override;

private:
    QPointer<TOPDBGrid> m_grid;
};
