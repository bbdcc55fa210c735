#include "features/reports/ui/currentqueryreportopener.h"

#include "features/reports/ui/currentqueryrows.h"
#include "features/reports/ui/tfmcurrentqry.h"

void CurrentQueryReportOpener::PreviewList(QWidget *owner, TCDSListView *list, const CurrentViewReportOptions &options)
{
    if (!list)
        return;
    ListQueryRows rows(*list);
    TfmCurrentQry report;
    report.RepTitle1 = options.title;
    report.Landscape = options.landscape;
    report.FitToPage = options.fitToPageWidth;
    report.IsCurrentView = true;
    report.AgentName = m_agentName ? m_agentName() : QString();
    report.Lookups = m_lookups;
    report.CurrentGrid = &rows;
    report.Preview(owner);
}
