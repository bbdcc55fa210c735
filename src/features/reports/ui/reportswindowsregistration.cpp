#include "features/reports/ui/reportswindowsregistration.h"

#include "features/reports/client/currentquerylookups.h"
#include "features/reports/ui/currentqueryreportopener.h"
#include "features/reports/ui/invoicereportdocument.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/security/client/tloginsecurity.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"

namespace {

class CurrentViewReportsOfLogin final : public DesktopLoginPart
{
public:
    explicit CurrentViewReportsOfLogin(DesktopHost &host)
        : m_sources(ReportWindowSourcesOfCache(*Cache(), host.MdiArea(), host.WindowsMenu()))
        , m_opener([] { return Cache()->MyLogin().LoginName(); }, CurrentQueryLookupsFromCache(*Cache()))
        , m_invoiceDocument([] { return &Cache()->DMAppServerClient(); },
                            [] { return Cache()->MyLogin().UserProfileNo(); })
    {
        // The report windows open in the main window's area and read the login's agent and designs.
        ReportWindowSources::SetCurrent(&m_sources);
        CurrentViewReportOpener::SetInstance(&m_opener);
        // The invoice windows print and preview their invoices through the invoice report.
        m_previousDocument = InvoiceDocument::SetInstance(&m_invoiceDocument);
        // The res card's Proposal command builds its trip proposal the same way.
        m_previousProposal = TripProposalDocument::SetInstance(&m_invoiceDocument);
    }
    ~CurrentViewReportsOfLogin() override
    {
        // The report and preview windows go with the login.
        ReportWindows::CloseAll();
        ReportWindowSources::SetCurrent(nullptr);
        CurrentViewReportOpener::SetInstance(nullptr);
        if (InvoiceDocument::Instance() == &m_invoiceDocument)
            InvoiceDocument::SetInstance(m_previousDocument);
        if (TripProposalDocument::Instance() == &m_invoiceDocument)
            TripProposalDocument::SetInstance(m_previousProposal);
    }

private:
    ReportWindowSources m_sources;
    CurrentQueryReportOpener m_opener;
    InvoiceReportDocument m_invoiceDocument;
    InvoiceDocument *m_previousDocument = nullptr;
    TripProposalDocument *m_previousProposal = nullptr;
};

} // namespace

void RegisterReportsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("reports");
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<CurrentViewReportsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
