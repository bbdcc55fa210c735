#pragma once

#include "features/reports/ui/tfmbaseprofilerep.h"

#include <QStringList>

/**
 * The base of the statistics over the chosen profiles: a table of a value,
 * the number of profiles it is counted against, the matches and their
 * percentage. Header rows print white on a dark band; data rows shade every
 * other row since the last header lightly. A header row shown on a page is
 * repeated at the top of the next one when the rows go on there.
 */
class TfmBaseProfStats : public TfmBaseProfileRep
{
    Q_OBJECT

public:
    using TfmBaseProfileRep::TfmBaseProfileRep;

    /// matches / base × 100 as "#,##0.00" (exactly zero "0") and "%"; "0%" for a base of 0.
    static QString PercentText(qint64 matches, qint64 base);

protected:
    // The numbers of the table's tab sets.
    static constexpr int HeaderTabs = 5, RowTabs = 6, ShadedRowTabs = 16;
    static constexpr int HeaderShade = 40, RowShade = 5;
    /// The inner margin of a data cell, in inches.
    static constexpr double CellMargin = 0.05;

    void ReportBefore(ReportCanvas &report) override;

    /// Saves as `number` the cells of `widths` inches side by side from the left margin.
    static void DefineTabs(ReportCanvas &report, int number, const QList<TabJustify> &justify,
                           const QList<double> &widths, int shade, double margin);
    static constexpr int TableCells = 5;
    /// Restarts the row shading and prints `captions` white on the band (the cells after them empty); the
    /// rows' font follows.
    void PrintHeaderRow(ReportCanvas &report, const QStringList &captions);
    /// One data row: value, base count, matches, percentage and an empty cell.
    void PrintDataRow(ReportCanvas &report, const QString &value, qint64 base, qint64 matches);
    /// `cells` into the row tabs shaded by the row counter; a new page first (with the header) when full.
    void PrintRowCells(ReportCanvas &report, const QStringList &cells);
    static void RowFont(ReportCanvas &report);

    /// The chosen profiles.
    int m_queryResult = 0;

private:
    QStringList m_header;
    int m_headerPage = 0;
    int m_pageRowCount = 0;
};
