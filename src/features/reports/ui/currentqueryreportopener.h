#pragma once

#include "features/reports/client/currentqueryformat.h"
#include "ui/currentviewreport.h"

#include <functional>

class TfmCurrentQryRep;

/// Prints a manager's result grid, or a list (the edit histories), as the current query results report in a print preview.
class CurrentQueryReportOpener : public CurrentViewReportOpener
{
public:
    CurrentQueryReportOpener(std::function<QString()> agentName, CurrentQueryLookups lookups)
        : m_agentName(std::move(agentName)), m_lookups(std::move(lookups))
    {
    }

    void PreviewList(QWidget *owner, TCDSListView *list, const CurrentViewReportOptions &options) override;
    void PreviewManagerResults(QWidget *owner, QTableView *grid, const ManagerResultsReport &report) override;

private:
    /// Shows the report in its window, or drops the window when the columns do not fit.
    static void preview(TfmCurrentQryRep *window);

    std::function<QString()> m_agentName;
    CurrentQueryLookups m_lookups;
};
