#pragma once

#include "features/reports/ui/tfmbaserescardrep.h"

#include <QList>
#include <QStringList>

/**
 * The reservations of the chosen res cards grouped by one party (the vendor,
 * the agent who made the res card or its client): per reservation its party,
 * dates, region, destinations, confirmation, travelers, group and rate codes,
 * the itemized amounts when asked for, then its category and amounts; totals
 * per group and grand totals. A type-2 adjustment lowers the base and the
 * commission printed and summed; a group's fare total is its bases and taxes.
 */
class TfmResBookingRep : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    /// What tells the three booking reports apart.
    struct Layout
    {
        /// The column that groups the rows.
        const char *groupColumn;
        /// The grouping order of the module's booking query.
        int mainSort;
        /// The dialog's sort choices, index 0 first.
        QStringList sortChoices;
        /// The module's order for each choice.
        QList<int> sortOrders;
        /// The captions and columns of the first and third cells of a reservation's first line.
        QString firstCaption;
        const char *firstColumn;
        QString thirdCaption;
        const char *thirdColumn;
    };

    TfmResBookingRep(const Layout &layout, TDMAppServerClient &connection, QWidget *parent = nullptr);

    /// The module's order for the dialog's sort choice `choice`.
    static int SortOrderOf(const Layout &layout, int choice);

    static constexpr int BandTabs = 4, FirstLineTabs = 5, SecondLineTabs = 3, CaptionTabs = 6;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareMainQuery() override;
    QString GroupKey(const DataSet &row) const override;
    void BodyHeader(ReportCanvas &report) override;
    void PrintRow(ReportCanvas &report, const DataSet &row) override;
    int RowLines(const DataSet &row) override;
    void BodyFooter(ReportCanvas &report) override;
    void BodyAfter(ReportCanvas &report) override;

private:
    void printTotals(ReportCanvas &report, const QString &caption, const Totals &totals);

    Layout m_layout;
};
