/*
 * Writes a trip statement or an itinerary of a res card to a temporary file and opens it in the
 * document editor. Both entry points first obtain the editor, so that no file is written when
 * there is none. They then save the report, fill the editor request, load the margins and the
 * header and footer designs into it, and show the editor. The report form is destroyed as soon as
 * its file is saved. The file itself is removed when the entry point ends, whether normally or by
 * an exception.
 */
#include "features/documents/ui/rescardtripdocumentsoffeature.h"

#include "features/documents/client/documenteditoropener.h"
#include "features/documents/ui/tfmitindatedepartorderrep.h"
#include "features/documents/ui/tfmitindateorderrep.h"
#include "features/documents/ui/tfmitinresorderrep.h"
#include "features/documents/ui/tfmtripstatementrep.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"

#include "client/tkscache.h"
#include "platform/exception.h"

#include <QFile>

namespace {

// The header/footer set-up kinds of the documents.
constexpr int ItinerarySetup = 1;
constexpr int ProposalSetup = 6;

// Throws instead of returning null, so callers can use the result without a check.
TKSCache &loginCache()
{
    TKSCache *cache = Cache();
    if (!cache)
        throw Exception(QObject::tr("Nobody is logged in."));
    return *cache;
}

/// Removes the document's temporary file when the editor is done with it, also after a failure.
class TemporaryDocument
{
public:
    explicit TemporaryDocument(QString fileName) : m_fileName(std::move(fileName)) {}
    // QFile::remove reports failure by its return value and does not throw, as a destructor
    // requires. The result is ignored.
    ~TemporaryDocument() { QFile::remove(m_fileName); }
    // A copy would delete the file while the other object still refers to it.
    Q_DISABLE_COPY_MOVE(TemporaryDocument)
    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

/// The report form of `format`.
std::unique_ptr<TfmBaseItinRep> reportOf(const QString &format)
{
    if (format == TripDocumentFormats::DayByDayDepartArrive)
        return std::make_unique<TfmItinDateOrderRep>();
    if (format == TripDocumentFormats::DayByDayDepartOnly)
        return std::make_unique<TfmItinDateDepartOrderRep>();
    // Every other format ends here, the client quote included.
    return std::make_unique<TfmItinResOrderRep>();
}

// The form is filled completely before SaveToFile, because it no longer exists once the file name
// is returned. Amounts are switched on for the client quote alone.
QString writeDocument(const TripDocumentSource &source, const QString &format, const TResInvSettings &settings)
{
    // The report form goes before the editor opens.
    const std::unique_ptr<TfmBaseItinRep> report = reportOf(format);
    report->SetdmRes(source.module);
    report->InvSettings() = settings;
    report->SortBy = format;
    report->IncAmounts = format == TripDocumentFormats::ClientQuote;
    report->ResCardNo = source.rescardNo;
    report->ProfileNo = source.profileNo;
    report->BranchNo = source.branchNo;
    report->AgentName = source.agentName;
    report->Passengers = source.passengers;
    report->ResTrackForeignCurr = source.trackForeignCurr;
    return report->SaveToFile();
}

// Beside the module, settings, agent and passengers, the statement takes its values from
// `options`; no card, profile or branch number is set here.
QString writeStatement(const TripDocumentSource &source, const TResInvSettings &settings,
                       const TripStatementOptions &options)
{
    // The report form goes before the editor opens.
    auto report = std::make_unique<TfmTripStatementRep>();
    report->SetdmRes(source.module);
    report->InvSettings() = settings;
    report->AgentName = source.agentName;
    report->Passengers = source.passengers;
    report->DueDate = options.dueDate;
    report->ListReceipt = options.listReceipts;
    report->VoucherNo = options.voucherNo;
    report->GroupName = options.groupName;
    return report->SaveToFile();
}

// Reads request.branchNo, so the request must already be filled by editorRequest. The set-up
// number selects which of the branch's designs and margins are used.
void loadDesigns(DocumentEditorRequest &request, int setupInd)
{
    TdmReportHeaderFooterClient &designs = loginCache().dmReportHeaderFooter();
    const int branch = int(request.branchNo);
    designs.GetMarginsHeaderFooterIndicator(branch, setupInd, request.headerPageInd, request.footerPageInd,
                                            request.margins[0], request.margins[1], request.margins[2],
                                            request.margins[3]);
    // The order must match request.designs, since section i is stored in design i. The loop runs
    // over the designs, so there must not be more of them than sections here.
    const HeaderFooterSection sections[] = {HeaderFooterSection::PageHeader, HeaderFooterSection::PageFooter,
                                            HeaderFooterSection::ReportHeader, HeaderFooterSection::ReportFooter};
    for (size_t i = 0; i < request.designs.size(); ++i) {
        QFile file(designs.SectionFile(branch, setupInd, sections[i]));
        // A section without a file, or with one that cannot be opened, leaves its design as it
        // was; the document still opens.
        if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly))
            request.designs[i] = file.readAll();
    }
}

} // namespace

namespace {

// Turns a missing editor into an error message, so that the entry points can work with a
// reference.
DocumentEditorOpener &documentEditor()
{
    DocumentEditorOpener *editor = DocumentEditorOpener::Instance();
    if (!editor)
        throw Exception(QObject::tr("The document editor is not available."));
    return *editor;
}

/// The editor's request for `fileName` of the res card, captioned `caption`.
DocumentEditorRequest editorRequest(const TripDocumentSource &source, const QString &fileName, const QString &caption,
                                    bool isTextFormat)
{
    DocumentEditorRequest request;
    request.owner = source.window;
    request.fileName = fileName;
    request.isTextFormat = isTextFormat;
    request.caption = caption;
    request.recordNo = source.rescardNo;
    request.profileNo = source.profileNo;
    request.profileName = source.profileName;
    // The request points into the module instead of holding its own passenger list, so the module
    // must outlive the use of the request.
    request.passengers = &source.module->cdsResPass();
    request.branchNo = source.branchNo;
    request.rescardAgent.AgentName = source.agentName;
    request.rescard = source.module;
    request.attached = source.attached;
    return request;
}

} // namespace

void RescardTripDocumentsOfFeature::ShowTripStatement(const TripDocumentSource &source, const TResInvSettings &settings,
                                                      const TripStatementOptions &options)
{
    DocumentEditorOpener &editor = documentEditor();
    // Owns the file until the end of the method, so the editor must be done with it when
    // ShowDocumentEditor returns.
    const TemporaryDocument document(writeStatement(source, settings, options));
    DocumentEditorRequest request = editorRequest(source, document.fileName(), QStringLiteral("Trip Statement"), false);
    loadDesigns(request, TdmBranchClient::SetupIndOf(TdmBranchClient::TripStatement));
    editor.ShowDocumentEditor(request);
}

void RescardTripDocumentsOfFeature::ShowItineraryDocument(const TripDocumentSource &source, const QString &format,
                                                          const TResInvSettings &settings)
{
    DocumentEditorOpener &editor = documentEditor();
    const TemporaryDocument document(writeDocument(source, format, settings));
    // The format string also serves as the caption. Whether the file is text comes from the
    // settings, while the trip statement always passes false.
    DocumentEditorRequest request = editorRequest(source, document.fileName(), format, settings.IsTextFormat);
    // The client quote has a header and footer set-up of its own; all other formats share the one
    // for itineraries.
    loadDesigns(request, format == TripDocumentFormats::ClientQuote ? ProposalSetup : ItinerarySetup);
    editor.ShowDocumentEditor(request);
}
