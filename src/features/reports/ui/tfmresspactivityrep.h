#pragma once

#include "features/reports/ui/tfmbaserescardrep.h"

#include <QStringList>

/**
 * "Service Provider Activity": the provider bookings of the chosen res cards
 * grouped by provider name, with totals per provider and grand totals. An air
 * or rail booking whose travelers have fares shows their sum as its fare and
 * base (no tax or commission); any other booking the provider's own amounts.
 * Rows without a provider name are left out.
 */
class TfmResSPActivityRep : public TfmBaseRescardRep
{
    Q_OBJECT

public:
    explicit TfmResSPActivityRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    /// The dialog's sort choices, index 0 first.
    static QStringList SortChoices();

    static constexpr int BandTabs = 4, FirstLineTabs = 5, CaptionTabs = 6, SecondLineTabs = 7;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareMainQuery() override;
    QString GroupKey(const DataSet &row) const override;
    bool Printed(const DataSet &row) const override;
    void BodyHeader(ReportCanvas &report) override;
    void PrintRow(ReportCanvas &report, const DataSet &row) override;
    int RowLines(const DataSet &row) override;
    void BodyFooter(ReportCanvas &report) override;
    void BodyAfter(ReportCanvas &report) override;

private:
    void printTotals(ReportCanvas &report, const QString &caption, const Totals &totals);
};
