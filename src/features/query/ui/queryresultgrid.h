#pragma once

#include "features/query/ui/topdbgrid.h"

#include <QObject>

class QPainter;
class QRect;
class TfrQueryManager;

/**
 * The result grid of a query manager frame: its popup menu and mouse and
 * key handling, the look of its rows (deleted keys struck out, a profile's
 * colour), the sort by a click on a title with Shift and the sort markers
 * drawn in the titles, and the selection of rows.
 */
class QueryResultGrid final : public QObject
{
public:
    /// Connects the frame's grid and results popup menu.
    explicit QueryResultGrid(TfrQueryManager &frame);

    void SelectAll();
    void InvertAll();
    void UnselectAll();
    /// Selects the current row when no row is selected.
    void SelectCurrentRowIfNone();
    bool HasRows() const;
    /// The SQL of the current result in the viewer; nothing without one.
    void ShowActiveQuery();
    /// Enter opens the current row, or does so once the quick query that is waiting has run.
    void HandleEnterKey();

private:
    void connectControls();
    TOPDBGrid::RowLook rowLookOf(int row) const;
    void titleClick(int column);
    void drawTitleCell(QPainter &painter, const QRect &rect, int column) const;

    TfrQueryManager &m_frame;
};
