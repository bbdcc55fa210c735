#pragma once

#include "features/reports/ui/tfmbaseprofstats.h"

/**
 * "Referred By Statistics": one row per referred-by text of the chosen
 * profiles, texts differing only in letter case counted together, the
 * referred-by pick list's values unused by them with 0 matches, and the
 * profiles without a text added to the row of the empty text.
 */
class TfmProfReferredByStat : public TfmBaseProfStats
{
    Q_OBJECT

public:
    explicit TfmProfReferredByStat(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;

protected:
    void BodyBefore(ReportCanvas &report) override;
    void PrintBody(ReportCanvas &report) override;

private:
    int m_refByNullCount = 0;
    DataSet *m_rows = nullptr;
};
