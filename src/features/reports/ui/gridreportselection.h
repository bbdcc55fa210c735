#pragma once

#include "features/reports/client/reportgridselection.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class TOPDBGrid;
class TfrQueryManager;

/// The lines of the query behind a manager's result; none for a result no manager query made.
std::optional<QStringList> ManagerQueryLines(TfrQueryManager &frame);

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
