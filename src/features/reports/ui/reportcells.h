#pragma once

#include "render/recordedreport.h"

#include <QList>
#include <QString>
#include <QStringList>

class DataSet;
class Field;

/// The cell rows the list reports print: tab sets laid side by side, a row of texts in one, and date cells.
namespace ReportCells {

/// One cell of a tab set: its width in inches and how its text sits.
struct Cell
{
    double width;
    TabJustify justify = TabJustify::Left;
    double margin = 0;
    int boxLines = BoxLineNone;
    int shade = 0;
};

/// Saves as `number` the `cells` side by side from `start` inches right of the left margin.
void DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells, double start = 0);
/// `texts` into the tabs of set `number`, then a new line.
void PrintCells(ReportCanvas &report, int number, const QStringList &texts);
/// A new page when fewer than `lines` lines are left.
void KeepLinesTogether(ReportCanvas &report, int lines);
/// The text of `column` of the current row.
QString Text(const DataSet &row, const char *column);
/// A date cell: `format` (empty: the short date), a blank for no date (null or day 0, 30 December 1899).
QString DateText(const Field &date, const QString &format = {});

/// A statistics share: `matches` of `base` × 100 as "#,##0.00" (halves away from zero), "0" for none, then "%".
QString PercentText(qint64 matches, qint64 base);

} // namespace ReportCells
