#pragma once

#include "features/reports/ui/tfmproftravelhistoryrep.h"

/**
 * "Travel History Summary Report": one line of totals per profile over its
 * bookings that are not voided (base, the four taxes together, fare and
 * commission, the base being the fare less the taxes), and the grand totals.
 */
class TfmProfTravelHistorySumRep : public TfmProfTravelHistoryRep
{
    Q_OBJECT

public:
    explicit TfmProfTravelHistorySumRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareHistoryQuery() override;
    void PrintBody(ReportCanvas &report) override;

private:
    Currency m_grandTotalBase, m_grandTotalTax, m_grandTotalComm;
};
