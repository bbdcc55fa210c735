/*
 * Registers the reports feature with the desktop program and gives each login its own set of
 * report services. The install callback registers openers and the uninstall takes them away; the
 * login callback creates a CurrentViewReportsOfLogin, which lends its members to global slots and
 * clears or restores those slots when it is destroyed. Label requests from profiles, res cards and
 * managers all become a LabelAddressRequest and end in OpenLabelReport. Most functions reach the
 * login through Cache() when they are called, not when they are registered.
 */
#include "features/reports/ui/reportswindowsregistration.h"
#include "features/reports/ui/printsetupdialogsofreports.h"

#include "features/accounting/client/vqzinvoicepdfprinter.h"
#include "features/query/client/morefieldlists.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reports/client/currentquerylookups.h"
#include "features/rescards/client/rescardmergeservice.h"
#include "features/reports/client/vqzinvoicereprint.h"
#include "features/reports/ui/changelogreportsopener.h"
#include "features/reports/ui/clientsurveyreportopener.h"
#include "features/reports/ui/currentqueryreportopener.h"
#include "features/reports/ui/profiledetailreportregistration.h"
#include "features/reports/ui/fileexportopener.h"
#include "features/reports/ui/submitfileopener.h"
#include "features/reports/ui/profilelistreportopener.h"
#include "features/reports/ui/rescardreportopener.h"
#include "features/reports/ui/activityreportopener.h"
#include "features/reports/ui/inventoryreportopener.h"
#include "features/reports/ui/profilestatsregistration.h"
#include "features/reports/ui/invoicereportdocument.h"
#include "features/reports/ui/receiptreportviewer.h"
#include "features/reports/ui/recordedreportpreview.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/ui/tfmlabelrep.h"
#include "features/reports/ui/tfmlabelsetup.h"
#include "features/profiles/client/profilecommandopeners.h"
#include "features/query/ui/tfmmanager.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/countrycodetype.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <QTableView>

#include <memory>
#include <utility>

namespace {

// Used both as the name the set-up window is registered under and as the right mayChangeLayouts
// asks for.
const QString LabelSetupItem = QStringLiteral("LabelSettings1");

// Layouts are shared by every agency: a synchronised copy keeps its master's, and the Labels item may be taken away.
bool mayChangeLayouts(TKSCache &cache)
{
    // Without a factory, or before its methods are logged in, the copy counts as not synchronised
    // and the menu right alone decides.
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    const bool syncCopy = methods && methods->LoggedIn() && methods->SyncCopyEnabled();
    return !syncCopy && cache.MyLogin().MenuItemEnabled(LabelSetupItem);
}

// Answers from the cache as it stands at each question, and refuses both rights when there is
// none.
class LabelRightsOfCache final : public LabelRights
{
public:
    bool MayChangeLayouts() const override { return Cache() && mayChangeLayouts(*Cache()); }
    bool MayCreateMailers() const override
    {
        // Both menu items have to be enabled; one alone is not enough.
        return Cache() && Cache()->MyLogin().MenuItemEnabled(QStringLiteral("Mailer1"))
            && Cache()->MyLogin().MenuItemEnabled(QStringLiteral("Mailer2"));
    }
};

// A manager's labels take its results as they stand now: the rows fetched, the selection (else the row the grid is
// on) and the query behind them.
void chooseManagerResults(const ManagerLabelMerge &merge, LabelAddressRequest &request)
{
    // Returning early for a missing or closed query leaves the request without rows, selection and
    // SQL.
    DataSet *rows = merge.query;
    if (!rows || !rows->isActive())
        return;
    // The request shares ownership of a data set of its own, so the label window does not hang on
    // the manager's query staying as it is.
    request.managerRows = std::make_shared<DataSet>();
    snapshotDataSet(*rows, *request.managerRows);
    // For the current view the selection stays empty, even when rows are marked in a grid.
    if (!merge.isCurrentView) {
        if (merge.grid && merge.grid->selectionModel()) {
            for (const QModelIndex &index : merge.grid->selectionModel()->selectedRows())
                request.selectedRows << index.row();
            // Qt promises no order for the selected rows, so they are put in row order: 5, 2, 3
            // becomes 2, 3, 5.
            std::sort(request.selectedRows.begin(), request.selectedRows.end());
        }
        // Record numbers start at 1 and rows at 0, so record 1 becomes row 0. An empty result has
        // no current row to fall back on.
        if (request.selectedRows.isEmpty() && !rows->isEmpty())
            request.selectedRows << rows->recNo() - 1;
    }
    request.managerSql = merge.managerSql;
}

// Reports through `opened` whether a label window came up: a null result from OpenLabelReport
// gives false.
void openProfileLabels(QWidget *window, qint64 profileNo, qint64 passengerNo, bool &opened)
{
    LabelAddressRequest request;
    request.singleProfNo = profileNo;
    // With 0 or less the list stays empty and the request names the profile alone.
    if (passengerNo > 0)
        request.passengerNos = {passengerNo};
    opened = OpenLabelReport(window, Cache()->DMAppServerClient(), request, false) != nullptr;
}

// The res card window's Label button; its letters and e-mails come with their own windows.
class RescardLabels final : public RescardMergeService
{
public:
    // This merge and the next do nothing, in step with the false that MergesToDocuments and
    // MergesToEmail return below.
    void MergeToDocument(QWidget *, qint64, const QList<qint64> &) override {}
    void MergeToEmail(QWidget *, qint64, qint64) override {}
    // Asks for the labels flagged as default and takes any number but -1 as a find. Without a
    // cache the answer is no.
    bool HasDefaultLabel() override
    {
        if (!Cache())
            return false;
        // Created for this one question and destroyed on return. The query is prepared before its
        // parameter is set, and the parameter is set before the query runs.
        const std::unique_ptr<TdmLabelClient> labels = CreateClientDM<TdmLabelClient>(&Cache()->DMAppServerClient());
        labels->PrepareQuery();
        labels->ParamByName(ReferenceTables::LabelsCols::DEFAULTLBL).setAsString(QStringLiteral("T"));
        labels->RunQuery();
        return labels->DefaultLabelNo() != -1;
    }
    void PrintLabel(QWidget *window, qint64 profileNo, qint64 rescardNo, const QList<qint64> &travelerNos) override
    {
        // Unlike a manager's labels, this request carries no rows: the profile, res card and
        // travelers are named by their numbers.
        LabelAddressRequest request;
        request.singleProfNo = profileNo;
        request.singleResNo = rescardNo;
        request.passengerNos = travelerNos;
        request.sortBy = 9;
        OpenLabelReport(window, Cache()->DMAppServerClient(), request);
    }
    bool MergesToDocuments() const override { return false; }
    bool MergesToEmail() const override { return false; }
};

void openManagerLabels(QWidget *parent, const ManagerLabelMerge &merge)
{
    LabelAddressRequest request;
    request.isCurrentView = merge.isCurrentView;
    request.incMarkPermitOnly = merge.incMarkPermitOnly;
    request.sortBy = merge.sortBy;
    // Adds the rows, the selection and the SQL to the flags and sort order copied above.
    chooseManagerResults(merge, request);
    OpenLabelReport(parent, Cache()->DMAppServerClient(), request);
}

/// The agency's edition, tax codes and currency, as its settings hold them.
VQZReprintSettings agencyReprintSettings()
{
    VQZReprintSettings settings;
    TKSCache *cache = Cache();
    // Without a login's cache or its global settings the defaults go back unchanged, and the
    // booking fields below are not read either.
    if (!cache || !cache->IsAvailable(TKSCache::Item::GlobalSettings))
        return settings;
    const TKSGlobalSettings &agency = cache->GlobalSettings();
    // An unknown edition leaves the default number in place instead of overwriting it.
    if (const auto edition = agency.DBCountryCode(); edition != TCountryCodeType::Ver_unknown)
        settings.countryVersionNo = int(edition);
    settings.agencyCurrencyCode = agency.AgencyCurrCode();
    settings.gstVatTaxCode = agency.GlobalGstCode();
    settings.tax1Codes = agency.GlobalTaxCode1();
    settings.tax2Codes = agency.GlobalTaxCode2();
    settings.tax3Codes = agency.GlobalTaxCode3();
    settings.tax4Codes = agency.GlobalTaxCode4();
    // The booking fields linked to the res card fields the login may read.
    if (MoreFieldLists *moreFields = MoreFieldLists::Instance()) {
        const TRescardMoreFieldsCats &categories = moreFields->ResCardCategories();
        for (int i = 0; i < categories.Count(); ++i) {
            const TRescardMoreFieldCat *category = categories.GetItems(i);
            // A category counts when it has a link above 0, the login may read it and its number
            // is not in the list yet. Readable links 5, 2, 5, 0 end up as 2, 5 after the sort.
            if (category->UDIDLink() > 0 && (category->Access() & TSecAccessType::atRead)
                && !settings.udidNos.contains(category->UDIDLink()))
                settings.udidNos << category->UDIDLink();
        }
        std::sort(settings.udidNos.begin(), settings.udidNos.end());
    }
    return settings;
}

// Owns the report services of one login and lends them to global slots by address. For several
// slots it remembers the earlier occupant, so that it can be put back when the login ends.
class CurrentViewReportsOfLogin final : public DesktopLoginPart
{
public:
    // The initialisers dereference Cache(), so this may be created only once the login's cache
    // exists. The stored lambdas call Cache() anew each time instead of keeping a reference to the
    // login.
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
        // A profile's Travel History reprints in the database's edition.
        m_invoiceDocument.ReprintSettings = agencyReprintSettings;
        // The invoice print module answers a request for an invoice's PDF through the same report.
        m_previousPdfPrinter = VQZInvoicePdfPrinter::SetInstance(&m_pdfPrinter);
        // The res card's Proposal command builds its trip proposal the same way.
        m_previousProposal = TripProposalDocument::SetInstance(&m_invoiceDocument);
        // The label report's set-up window changes layouts only where the login may.
        LabelRights::SetInstance(&m_labelRights);
        // This opener and the manager one below use Cache() without checking it, which is why the
        // destructor removes both with the login.
        ProfileCommandOpeners::instance().label = [](QWidget *window, qint64 profileNo, qint64 passengerNo) {
            bool opened = false;
            openProfileLabels(window, profileNo, passengerNo, opened);
            return opened;
        };
        ManagerMergeTargets::Registered().labels = openManagerLabels;
        // Fills the slot only when it is empty, so a res card merge service installed earlier
        // stays in charge. The destructor has a matching check before it clears the slot.
        if (!RescardMergeService::Instance())
            RescardMergeService::SetInstance(&m_rescardLabels);
        // An issued or draft receipt shows in the program's own viewer.
        m_previousReceiptViewer = ReceiptPdfViewer::SetInstance(&m_receiptViewer);
        // An activity's Print Detail previews its report here.
        m_previousPreview = ReportPreviewOpener::SetInstance(&m_recordedPreview);
        // The settings dialogs print their edit logs here.
        m_previousChangeLogReports = ChangeLogReports::SetInstance(&m_changeLogReports);
    }
    ~CurrentViewReportsOfLogin() override
    {
        // The report and preview windows go with the login.
        ReportWindows::CloseAll();
        // Follows the closing of the windows, so that they go while the sources and services they
        // use are still in place.
        ReportWindowSources::SetCurrent(nullptr);
        CurrentViewReportOpener::SetInstance(nullptr);
        // Clears the slot only while it still holds this login's member; an instance set by other
        // code in the meantime stays.
        if (LabelRights::Instance() == &m_labelRights)
            LabelRights::SetInstance(nullptr);
        ProfileCommandOpeners::instance().label = nullptr;
        ManagerMergeTargets::Registered().labels = nullptr;
        if (RescardMergeService::Instance() == &m_rescardLabels)
            RescardMergeService::SetInstance(nullptr);
        // From here on the earlier instance is put back, but again only while this login's own is
        // in the slot. Restoring without the check would overwrite a later replacement.
        if (InvoiceDocument::Instance() == &m_invoiceDocument)
            InvoiceDocument::SetInstance(m_previousDocument);
        // The same m_invoiceDocument object fills this slot and the one above, so each needs its
        // own check and its own earlier instance.
        if (TripProposalDocument::Instance() == &m_invoiceDocument)
            TripProposalDocument::SetInstance(m_previousProposal);
        if (VQZInvoicePdfPrinter::Instance() == &m_pdfPrinter)
            VQZInvoicePdfPrinter::SetInstance(m_previousPdfPrinter);
        if (ReceiptPdfViewer::Instance() == &m_receiptViewer)
            ReceiptPdfViewer::SetInstance(m_previousReceiptViewer);
        if (ReportPreviewOpener::Instance() == &m_recordedPreview)
            ReportPreviewOpener::SetInstance(m_previousPreview);
        if (ChangeLogReports::Instance() == &m_changeLogReports)
            ChangeLogReports::SetInstance(m_previousChangeLogReports);
    }

private:
    // The slots point at these members, so they have to be let go in the destructor's body, which
    // runs before the members are destroyed.
    ReportWindowSources m_sources;
    CurrentQueryReportOpener m_opener;
    InvoiceReportDocument m_invoiceDocument;
    // Not owned, like the other m_previous pointers: kept only to be put back in its slot.
    InvoiceDocument *m_previousDocument = nullptr;
    TripProposalDocument *m_previousProposal = nullptr;
    // Receives the function, not its result, so the agency's settings need not be read when the
    // login part is built.
    VQZInvoicePrintPdfPrinter m_pdfPrinter{agencyReprintSettings};
    VQZInvoicePdfPrinter *m_previousPdfPrinter = nullptr;
    ReceiptReportViewer m_receiptViewer;
    ReceiptPdfViewer *m_previousReceiptViewer = nullptr;
    RecordedReportPreview m_recordedPreview;
    ReportPreviewOpener *m_previousPreview = nullptr;
    // Checks for a cache first and gives an empty name without one.
    ChangeLogReportsOpener m_changeLogReports{[] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); }};
    ChangeLogReports *m_previousChangeLogReports = nullptr;
    LabelRightsOfCache m_labelRights;
    RescardLabels m_rescardLabels;
};

// Built once at install, so it must not capture a login. Each function looks the cache up when
// called and answers null, false or an empty string when there is none.
ProfileListReports::Context profileListsOfCache()
{
    ProfileListReports::Context context;
    context.connection = [] { return Cache() ? &Cache()->DMAppServerClient() : nullptr; };
    context.mayRun = [](const QString &item) { return Cache() && Cache()->MyLogin().MenuItemEnabled(item); };
    context.loginName = [] { return Cache() ? Cache()->MyLogin().LoginName() : QString(); };
    // Asks whether the global settings are available before reading them, and answers false until
    // they are.
    context.displayMembershipId = [] {
        return Cache() && Cache()->IsAvailable(TKSCache::Item::GlobalSettings)
            && Cache()->GlobalSettings().DisplayMembershipId();
    };
    return context;
}

void openLabelSetup(QWidget *parent, TKSCache &cache)
{
    // The right to change layouts is worked out once as the window opens and stays fixed while it
    // is shown. The form lives on the stack, which suits exec because it returns only after the
    // window has closed.
    TfmLabelSetup form(cache.DMAppServerClient(), mayChangeLayouts(cache), parent);
    form.SetFrmGlobalDef(true);
    form.exec();
}

} // namespace

// Describes the feature through its callbacks and hands it to DesktopFeatures; the registrations
// themselves happen when those callbacks run.
void RegisterReportsWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("reports");
    feature.install = [](DesktopHost &) {
        MainWindowOpeners::Register(LabelSetupItem, openLabelSetup);
        ProfileListReports::Register(profileListsOfCache());
        RegisterProfileDetailReport();
        ClientSurveyReports::Register(ClientSurveyReports::ContextOfCache());
        FileExportWindow::Register(FileExportWindow::ContextOfCache());
        SubmitFileWindow::Register(SubmitFileWindow::ContextOfCache());
        RescardReports::Register(ManagerReportContextOfCache());
        ActivityReports::Register(ManagerReportContextOfCache());
        InventoryReports::Register(InventoryReports::ContextOfCache());
        InstallProfileStatsReports();
        // The other features' windows print through the same "Print" dialog.
        static PrintSetupDialogsOfReports printSetup;
        // The static object outlives this callback, so the pointer stays valid after it returns,
        // and a second install uses the same object again.
        PrintSetupDialogs::SetInstance(&printSetup);
    };
    // Mirrors the install step by step: a report registered there needs its counterpart here, or
    // its opener would stay behind.
    feature.uninstall = [] {
        // An empty function under the same name takes the place of openLabelSetup.
        MainWindowOpeners::Register(LabelSetupItem, {});
        ProfileListReports::Unregister();
        UnregisterProfileDetailReport();
        ClientSurveyReports::Unregister();
        FileExportWindow::Unregister();
        SubmitFileWindow::Unregister();
        RescardReports::Unregister();
        ActivityReports::Unregister();
        InventoryReports::Unregister();
        UninstallProfileStatsReports();
        PrintSetupDialogs::SetInstance(nullptr);
    };
    // The caller owns the returned part, and destroying it is what closes the report windows and
    // gives the slots back.
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<CurrentViewReportsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
