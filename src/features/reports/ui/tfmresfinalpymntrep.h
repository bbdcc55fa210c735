#pragma once

#include "features/reports/ui/tfmbaserescardrep.h"

#include <QHash>
#include <QStringList>

/**
 * "Final Payment Report": the reservations of the chosen res cards that have
 * a final payment due date, grouped by the month and year it falls due (March
 * of two years makes two groups), with the amounts of the confirmed ones:
 * total and commission after adjustment, invoiced (outside the system
 * counted) and uninvoiced. The invoiced amounts of all the reservations are
 * read once per run.
 */
class TfmResFinalPymntRep : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    explicit TfmResFinalPymntRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    /// The dialog's sort choices, index 0 first.
    static QStringList SortChoices();

    static constexpr int BandTabs = 4, FirstLineTabs = 5, CaptionTabs = 6, SecondLineTabs = 7;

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
    /// Total, invoiced (outside counted), uninvoiced and commission, whole cents.
    static QStringList amountTexts(const InvoicedAmounts &totals);

    QHash<qint64, Currency> m_invoiced;
    InvoicedAmounts m_group, m_grand;
};
