#pragma once

#include <QList>
#include <QString>

#include <optional>

/// How a text sits in its report column.
enum class ColumnJustify { Left, Right, Center };

/// One shown column of the grid or list being printed; its width in inches.
struct CurrentQueryColumn
{
    QString fieldName;
    QString caption;
    double widthInches = 0;
    ColumnJustify justify = ColumnJustify::Left;
};

/// Where a column prints on the page (inches from the paper's left edge) and its heading.
struct CurrentQueryTab
{
    double left = 0;
    double width = 0;
    ColumnJustify headingJustify = ColumnJustify::Left;
    QString heading;

    double right() const { return left + width; }
};

/// The block a text is drawn in between a column's start and end.
struct ColumnTextBlock
{
    double start = 0;
    double end = 0;
};

/**
 * The page geometry of the current query results report: one tab per
 * shown column, side by side from the left margin, either as wide as the
 * column on screen or shared out over the page.
 */
namespace CurrentQueryLayout {

/// A column caption as a heading: the text before the first "(", when it has one.
QString Heading(const QString &caption);

/// The tabs of `columns` from `leftMargin`; with `fitToPage` each gets its share of
/// the page width less one inch, centred; otherwise its own width, the first centred.
QList<CurrentQueryTab> Tabs(const QList<CurrentQueryColumn> &columns, double pageWidth, double leftMargin, bool fitToPage);

/// The block a text of `justify` takes between `start` and `end`; none when the
/// column is too narrow to print in (under 0.1 inch, or a usable width of 0.035 inch or less).
std::optional<ColumnTextBlock> TextBlock(double start, double end, ColumnJustify justify);

/// The report's title: the two edit-history titles stand alone, any other caption gets " Current Query Results".
QString ReportTitle(const QString &title);
bool IsEditHistoryTitle(const QString &title);

} // namespace CurrentQueryLayout
