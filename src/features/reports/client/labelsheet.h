#pragma once

#include <QRectF>
#include <QString>

struct TLabelRec;

/// Where one label of a run sits: its page (counted from 0) and its box in inches from the paper's corner.
struct LabelPosition
{
    int page = 0;
    int column = 0;
    int row = 0;
    QRectF box;
};

/**
 * The placement of labels on their sheets: row by row, left to right, each
 * label at the offsets plus its column and row times the pitch. The first
 * sheet starts at the layout's start position, reduced to the sheet's size;
 * every later sheet at its first label.
 */
class LabelSheet
{
public:
    enum class Shape { RoundRectangle, Rectangle, Round };

    /// The sheet of `layout`; throws "Invalid Label Settings" when it has no label across or down.
    explicit LabelSheet(const TLabelRec &layout);

    int Across() const { return m_across; }
    int Down() const { return m_down; }
    int PerPage() const { return m_across * m_down; }
    /// Positions left empty on the first sheet.
    int Skipped() const { return m_skipped; }
    Shape OutlineShape() const { return m_shape; }
    /// The `index`-th label of a run (from 0).
    LabelPosition Position(int index) const;
    /// The box of column `column` and row `row` (from 1).
    QRectF Box(int column, int row) const;
    /// How many sheets `count` labels fill.
    int PagesFor(int count) const;

private:
    int m_across = 0;
    int m_down = 0;
    double m_width = 0;
    double m_height = 0;
    double m_pitchAcross = 0;
    double m_pitchDown = 0;
    double m_left = 0;
    double m_top = 0;
    int m_skipped = 0;
    Shape m_shape = Shape::RoundRectangle;
};

/// The engine stock number of a stock identifier; the custom stock (137) for any other.
int LabelStockNumber(const QString &stock);
