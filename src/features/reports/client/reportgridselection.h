#pragma once

#include <QList>

class DataSet;

/**
 * A manager's result grid as a report module sees it: the dataset behind it,
 * the rows the user selected and whether it is shown. The ui folder makes one
 * of a real grid; the module never holds a widget.
 */
class ReportGridSelection
{
public:
    virtual ~ReportGridSelection() = default;

    /// The dataset behind the grid; null when it has none.
    virtual DataSet *GridDataSet() const = 0;
    /// The selected rows of the dataset (0-based, in the order shown).
    virtual QList<int> SelectedRows() const = 0;
    virtual bool IsGridVisible() const = 0;
    virtual void SetGridVisible(bool visible) = 0;
};
