/*
 * Prints rows of texts into numbered tab sets and formats the texts for them. A set has to be
 * saved with DefineTabs before PrintCells can restore it by its number.
 */
#include "features/reports/ui/reportcells.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "util/amountrounding.h"

#include <QDateTime>
#include <QLocale>

namespace ReportCells {

void DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells, double start)
{
    report.ClearTabs();
    // Positions are running sums of the widths: with a left margin of 0.5 and a start of 0, cells
    // of 1.0 and 2.0 inches begin at 0.5 and 1.5.
    double position = report.LeftMargin + start;
    for (const Cell &cell : cells) {
        report.SetTab(position, cell.justify, cell.width, cell.margin, cell.boxLines, cell.shade);
        position += cell.width;
    }
    report.SaveTabs(number);
}

void PrintCells(ReportCanvas &report, int number, const QStringList &texts)
{
    report.RestoreTabs(number);
    for (const QString &text : texts)
        report.PrintTab(text);
    report.NewLine();
}

void KeepLinesTogether(ReportCanvas &report, int lines)
{
    if (report.LinesLeft() < lines)
        report.NewPage();
}

QString Text(const DataSet &row, const char *column)
{
    return row.fieldByName(QLatin1String(column)).asString();
}

QString DateText(const Field &date, const QString &format)
{
    const QDateTime value = date.asDateTime();
    if (!value.isValid() || value.date() == QDate(1899, 12, 30))
        return QString();
    const QLocale locale;
    return format.isEmpty() ? locale.toString(value.date(), QLocale::ShortFormat) : locale.toString(value.date(), format);
}

QString PercentText(qint64 matches, qint64 base)
{
    // Counts in hundredths of a percent: 1 of 3 gives 10000 / 3, rounded to 3333 and shown as
    // 33.33%. A base of zero or less gives 0% without dividing.
    const qint64 hundredths = base > 0 ? AmountRounding::DivideRoundAmount(matches * 10000, base) : 0;
    return (hundredths == 0 ? QStringLiteral("0") : FormatScaled(hundredths, 2)) + u'%';
}

} // namespace ReportCells
