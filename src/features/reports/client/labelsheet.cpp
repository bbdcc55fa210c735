/*
 * Works out where the labels of a run sit on their sheets by treating all positions, sheet after
 * sheet, as one row of numbered slots. The constructor turns the start position into a number of
 * skipped slots, and Position divides a label's slot into page, row and column.
 */
#include "features/reports/client/labelsheet.h"

#include "features/reference/client/tdmlabelclient.h"
#include "platform/exception.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

LabelSheet::LabelSheet(const TLabelRec &layout)
    : m_across(layout.LAcross)
    , m_down(layout.LDown)
    , m_width(layout.LWidth)
    , m_height(layout.LHeight)
    , m_pitchAcross(layout.LWidth + layout.HGap)
    , m_pitchDown(layout.LHeight + layout.VGap)
    , m_left(layout.SLeft)
    , m_top(layout.STop)
    , m_shape(layout.LShape == 0 ? Shape::RoundRectangle : layout.LShape == 1 ? Shape::Rectangle : Shape::Round)
{
    // This must come before the clamps, which need an upper bound of at least 1, and it keeps
    // Position from dividing by zero.
    if (m_across <= 0 || m_down <= 0)
        throw Exception(QCoreApplication::translate("TfmLabelRep", "Invalid Label Settings"));
    const int column = std::clamp(layout.StrtCol, 1, m_across);
    const int row = std::clamp(layout.StrtRow, 1, m_down);
    // On a sheet 3 across and 10 down, a start at column 2 of row 3 skips 2 * 3 + 1 = 7 slots.
    m_skipped = (row - 1) * m_across + (column - 1);
}

LabelPosition LabelSheet::Position(int index) const
{
    // With those 7 skipped, label 0 has slot 7 and lands in column 2 of row 3, while label 23 has
    // slot 30 and opens page 1.
    const int slot = m_skipped + index;
    LabelPosition position;
    position.page = slot / PerPage();
    const int onPage = slot % PerPage();
    position.column = onPage % m_across + 1;
    position.row = onPage / m_across + 1;
    position.box = Box(position.column, position.row);
    return position;
}

QRectF LabelSheet::Box(int column, int row) const
{
    return {m_left + (column - 1) * m_pitchAcross, m_top + (row - 1) * m_pitchDown, m_width, m_height};
}

int LabelSheet::PagesFor(int count) const
{
    if (count <= 0)
        return 0;
    // The page of the last label decides, so the skipped slots count too: with 7 of 30 skipped, 23
    // labels fill one sheet and 24 need two.
    return Position(count - 1).page + 1;
}

int LabelStockNumber(const QString &stock)
{
    struct Stock
    {
        const char *name;
        int number;
    };
    static constexpr std::array<Stock, 5> Stocks{
        {{"lbAV5160", 3}, {"lbAV5161", 6}, {"lbAV5162", 8}, {"lbAV5163", 11}, {"lbAV5164", 15}}};
    for (const Stock &entry : Stocks) {
        if (stock == QLatin1String(entry.name))
            return entry.number;
    }
    return 137;
}
