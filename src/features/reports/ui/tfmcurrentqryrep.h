#pragma once

#include "features/reports/ui/tfmcurrentqry.h"
#include "features/reports/ui/tfmrppbaseprevrep.h"

/**
 * The current query results report in the banded report window: the rows of the manager's
 * grid (or of a list) as TfmCurrentQry lays them out, read again from the grid at every run.
 */
class TfmCurrentQryRep : public TfmRPPBasePrevRep
{
    Q_OBJECT

public:
    explicit TfmCurrentQryRep(const TfmCurrentQry &query, QWidget *parent = nullptr);

    TfmCurrentQry &Query() { return m_query; }
    /// False, after telling the user, when the columns do not fit the page.
    bool CanPrint();

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override { return std::make_unique<ReportDataModule>(); }

private:
    TfmCurrentQry m_query;
};
