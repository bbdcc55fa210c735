#include "features/reports/ui/reportswindowsregistration.h"

#include "features/reports/client/currentquerylookups.h"
#include "features/reports/ui/currentqueryreportopener.h"
#include "features/reports/ui/invoicereportdocument.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmlabelsetup.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"

namespace {

const QString LabelSetupItem = QStringLiteral("LabelSettings1");

// Layouts are shared by every agency: a synchronised copy keeps its master's, and the Labels item may be taken away.
bool mayChangeLayouts(TKSCache &cache)
{
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    const bool syncCopy = methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    return !syncCopy && cache.MyLogin().MenuItemEnabled(LabelSetupItem);
}

class LabelLayoutRightsOfCache final : public LabelLayoutRights
{
public:
    bool MayChangeLayouts() const override { return Cache() && mayChangeLayouts(*Cache()); }
};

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
        // The label report's set-up window changes layouts only where the login may.
        LabelLayoutRights::SetInstance(&m_labelRights);
    }
    ~CurrentViewReportsOfLogin() override
    {
        // The report and preview windows go with the login.
        ReportWindows::CloseAll();
        ReportWindowSources::SetCurrent(nullptr);
        CurrentViewReportOpener::SetInstance(nullptr);
        if (LabelLayoutRights::Instance() == &m_labelRights)
            LabelLayoutRights::SetInstance(nullptr);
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
    LabelLayoutRightsOfCache m_labelRights;
};

void openLabelSetup(QWidget *parent, TKSCache &cache)
{
    TfmLabelSetup form(cache.DMAppServerClient(), mayChangeLayouts(cache), parent);
    form.SetFrmGlobalDef(true);
    form.exec();
}

} // namespace

void RegisterReportsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("reports");
    feature.install = [](DesktopHost &) { MainWindowOpeners::Register(LabelSetupItem, openLabelSetup); };
    feature.uninstall = [] { MainWindowOpeners::Register(LabelSetupItem, {}); };
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<CurrentViewReportsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
