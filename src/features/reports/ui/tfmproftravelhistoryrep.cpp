/*
 * Supplies the travel history reports with their amount and table helpers and with the rows they
 * print. Layouts are saved by number with DefineTabs and filled a line at a time with PrintCells,
 * so a number must be defined before it is used. BodyBefore makes sure the cross-reference records
 * exist, lets PrepareHistoryQuery set up the query, and opens it into m_rows for the body.
 */
#include "features/reports/ui/tfmproftravelhistoryrep.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"

QString TfmProfTravelHistoryRep::AmountText(Currency amount)
{
    return FormatCents(amount.toCents());
}

Currency TfmProfTravelHistoryRep::AmountOf(const DataSet &row, const QString &column)
{
    const Field &field = row.fieldByName(column);
    // A null amount counts as zero, so it can be added to totals without a check.
    return field.isNull() ? Currency() : field.asAmount();
}

void TfmProfTravelHistoryRep::DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells, int shade)
{
    report.ClearTabs();
    double position = report.LeftMargin;
    for (const Cell &cell : cells) {
        report.SetTab(position, cell.justify, cell.width, cell.margin, cell.boxLines, shade);
        // Each cell starts where the one before ended: widths 1.0, 2.5 and 1.5 start at 0, 1.0 and
        // 3.5 from the left margin.
        position += cell.width;
    }
    report.SaveTabs(number);
}

// Unlike the survey's printCells, this ends the line itself. Texts fill the cells in order, so an
// empty column needs a placeholder text.
void TfmProfTravelHistoryRep::PrintCells(ReportCanvas &report, int number, const QStringList &texts)
{
    report.RestoreTabs(number);
    for (const QString &text : texts)
        report.PrintTab(text);
    report.NewLine();
}

void TfmProfTravelHistoryRep::BodyBefore(ReportCanvas &report)
{
    // The base fills the rows for a limited query, and report start did when the module used them already.
    const bool filled = IsTopXInUse() || dmProfRep().UseCrossRef();
    TfmBaseProfileRep::BodyBefore(report);
    if (!filled) {
        // Filled here only when nobody has done so yet; a second insert would repeat work already
        // done.
        dmProfRep().SetUseCrossRef(true);
        dmProfRep().InsertCrossRefRecords();
    }
    // The records must be in place first, and the subclass's query must be prepared before it is
    // opened. m_rows only points to the module's query.
    PrepareHistoryQuery();
    m_rows = &dmProfRep().OpenQuery(dmProfRep().MainQuery());
}
