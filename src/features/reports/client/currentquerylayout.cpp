/*
 * Turns the shown columns and the page measures into tab positions with headings, and finds how
 * much of a column a text may fill. Tabs lays the columns out from left to right and takes each
 * heading from Heading; TextBlock works on a plain start and end, so it can take a tab's left and
 * right. Nothing is kept between calls.
 */
#include "features/reports/client/currentquerylayout.h"

#include <QCoreApplication>

namespace CurrentQueryLayout {

namespace {

constexpr double NarrowestColumn = 0.1;
constexpr double NarrowestText = 0.035;
// A right-justified text ends this far before its column's end.
constexpr double RightGap = 0.1;

} // namespace

QString Heading(const QString &caption)
{
    const qsizetype bracket = caption.indexOf(u'(');
    return bracket < 0 ? caption : caption.left(bracket);
}

QList<CurrentQueryTab> Tabs(const QList<CurrentQueryColumn> &columns, double pageWidth, double leftMargin, bool fitToPage)
{
    double totalInches = 0;
    for (const CurrentQueryColumn &column : columns)
        totalInches += column.widthInches;

    QList<CurrentQueryTab> tabs;
    double left = leftMargin;
    for (const CurrentQueryColumn &column : columns) {
        CurrentQueryTab tab;
        tab.left = left;
        tab.heading = Heading(column.caption);
        if (fitToPage) {
            // Widths are shares of the total: with a page of 8.5 and columns of 1 and 2 inches
            // they become 2.5 and 5. The test keeps a total of zero from being divided by.
            tab.width = totalInches > 0 ? (pageWidth - 1) * column.widthInches / totalInches : 0;
            tab.headingJustify = ColumnJustify::Center;
        } else {
            tab.width = column.widthInches;
            tab.headingJustify = tabs.isEmpty() ? ColumnJustify::Center : ColumnJustify::Left;
        }
        left = tab.right();
        tabs << tab;
    }
    return tabs;
}

std::optional<ColumnTextBlock> TextBlock(double start, double end, ColumnJustify justify)
{
    if (end - start < NarrowestColumn)
        return std::nullopt;
    ColumnTextBlock block{start, justify == ColumnJustify::Right ? end - RightGap : end};
    // The right gap counts here: from 1.0 to 1.12 a right-justified text would keep 0.02 and gets
    // no block, while a left-justified one keeps 0.12.
    if (block.end - block.start <= NarrowestText)
        return std::nullopt;
    return block;
}

bool IsEditHistoryTitle(const QString &title)
{
    return title == QLatin1String("Res Card Edit History Report") || title == QLatin1String("Reservation Edit History Report");
}

QString ReportTitle(const QString &title)
{
    if (IsEditHistoryTitle(title))
        return title;
    return title + u' ' + QCoreApplication::translate("CurrentQueryLayout", "Current Query Results");
}

} // namespace CurrentQueryLayout
