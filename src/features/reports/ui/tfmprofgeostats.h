#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

/**
 * "Geographic Statistics": the chosen profiles counted by the zip code, the
 * city and the state of their primary address, one section each; profiles
 * without a primary address form the row of the empty value.
 */
class TfmProfGeoStats : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfGeoStats(TDMAppServerClient &connection, QWidget *parent = nullptr);

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    /// One section: `prepare`d query, its header row and a row per value with the summed `countName`.
    void printSection(ReportCanvas &report, void (TdmProfileReportClient::*prepare)(), const QString &caption,
                      const QString &column, const QString &countName);
};
