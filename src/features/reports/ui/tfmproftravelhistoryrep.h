#pragma once

#include "features/reports/ui/tfmbaseprofilerep.h"

#include "data/currency.h"

#include <QList>

class DataSet;

/**
 * What the two travel-history reports share: their records always come
 * through the cross-reference rows, their amounts are whole hundredths read
 * as money, and their tab sets are cells side by side from the left margin.
 */
class TfmProfTravelHistoryRep : public TfmBaseProfileRep
{
    Q_OBJECT

public:
    using TfmBaseProfileRep::TfmBaseProfileRep;

    /// Money as the reports print it: "#,##0.00".
    static QString AmountText(Currency amount);

    /// One cell of a tab set.
    struct Cell
    {
        TabJustify justify;
        double width;
        double margin = 0;
        int boxLines = BoxLineNone;
    };

protected:
    static constexpr int HeadingShade = 40;
    /// The inner margin of an amount cell, in inches.
    static constexpr double AmountMargin = 0.1;

    static void DefineTabs(ReportCanvas &report, int number, const QList<Cell> &cells, int shade = 0);
    /// `texts` into the tabs of set `number`, then a new line.
    static void PrintCells(ReportCanvas &report, int number, const QStringList &texts);
    static Currency AmountOf(const DataSet &row, const QString &column);

    void BodyBefore(ReportCanvas &report) override;
    /// Prepares the module's main query for the report.
    virtual void PrepareHistoryQuery() = 0;

    DataSet *m_rows = nullptr;
};
