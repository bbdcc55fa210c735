#pragma once

#include "features/reports/ui/tfmbaserescardrep.h"

#include <QStringList>

/**
 * What the two close ratio reports share: per agent (SortBy 0) or per
 * marketing source one line of res cards, closed and not closed ones, the
 * close ratio, the average days to close and the average trip total and
 * commission per closed res card; then a totals line.
 */
class CloseRatioReportBase : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    explicit CloseRatioReportBase(TDMAppServerClient &connection, QWidget *parent = nullptr);

    /// The dialog's sort choices and close bases, index 0 first.
    static QStringList SortChoices();
    static QStringList CloseBases();

    static constexpr int CaptionTabs = 4, LineTabs = 5;

protected:
    /// The counts and sums of one line or of the report.
    struct CloseCounts
    {
        int rescards = 0, closed = 0;
        double days = 0;
        Currency fare, commission;
        void add(const CloseCounts &other);
    };
    /// How the averages per closed res card come to whole cents.
    enum class Averages { Truncated, Rounded };

    void ReportBefore(ReportCanvas &report) override;
    /// The two caption lines, the second naming the group and the two closed counts (`closedCaption`).
    void PrintCaptions(ReportCanvas &report, const QString &closedCaption);
    /// One line: `key`, the counts, the ratio, and the averages (`noneDays` when nothing closed).
    void PrintLine(ReportCanvas &report, const QString &key, const CloseCounts &counts, Averages averages,
                   const QString &noneDays);
    /// "Totals:" in bold, then the report's counts as a line.
    void PrintTotals(ReportCanvas &report, const CloseCounts &counts, Averages averages, const QString &noneDays);
    bool BySource() const { return SortBy() != 0; }

    static constexpr int ConfirmedStatus = 2;

private:
    /// `sum` over `count` closed res cards in whole cents.
    static qint64 averageCents(Currency sum, int count, Averages averages);
};
