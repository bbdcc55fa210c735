#include "features/reports/ui/tfmcurrentqryrep.h"

TfmCurrentQryRep::TfmCurrentQryRep(const TfmCurrentQry &query, QWidget *parent)
    : TfmRPPBasePrevRep(parent), m_query(query)
{
    setObjectName(QStringLiteral("fmCurrentQry"));
    m_query.SetUp(ReportFiler1);
    SetRepTitle(m_query.Title());
    ReportFiler1.OnPrint = [this](ReportCanvas &report) {
        // The grid is read anew each run: a closed manager cancels the run instead of printing stale rows.
        FreeCurrentWrapper();
        m_query.CurrentGrid = &GetCurrentWrapper();
        m_query.Render(report);
    };
}

bool TfmCurrentQryRep::CanPrint()
{
    FreeCurrentWrapper();
    m_query.CurrentGrid = &GetCurrentWrapper();
    return m_query.CanPrint(this);
}
