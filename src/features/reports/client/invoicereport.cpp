/*
 * Builds invoices, invoice previews and trip proposals for one res card. Three entry points load
 * the settings and the object's state, run the shared generation, then let finish either leave the
 * output file on disk or hand back its bytes. The generation fetches the data into dmInvRep,
 * caches settings, agents, margins and texts, then walks the reservations and passes the work to
 * the provider, amount and total sections. Those sections draw into this same object, and the
 * reservation being printed is simply the current row of cdsReservation. Order matters: later
 * steps read FiSet, InvRec, iMode and iRepInd as left by earlier ones.
 */
#include "features/reports/client/invoicereport.h"
#include "features/reports/client/invoiceamountssection.h"
#include "features/reports/client/invoiceproviderssection.h"
#include "features/reports/client/invoicetotalssection.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/field.h"
#include "data/debuglog.h"
#include "features/accounting/client/tdmlocalksinvoiceprint.h"
#include "features/reports/client/invoicecaptions.h"
#include "features/rescards/model/rescardscolumns.h"
#include "platform/desktopopen.h"

#include <QCoreApplication>
#include <QFile>

namespace RescardCols = RescardsTables::RescardCols;
namespace RescardReservationCols = RescardsTables::RescardReservationCols;

namespace {

// Looks the text up in the TInvoiceReport translation context, so the result depends on the
// installed translator. Field names and markers compared through it must match the translated
// wording.
QString reportText(const char *text)
{
    return QCoreApplication::translate("TInvoiceReport", text);
}

void logLine(const QString &line)
{
    DebugLog().Add(line);
}

// An empty data set, a missing column and a blank value all give an empty string, so callers can't
// tell them apart.
QString rowText(const DataSet &rows, const char *column)
{
    const Field *field = rows.isEmpty() ? nullptr : rows.findField(QLatin1String(column));
    return field ? field->asString() : QString();
}

// Gives 0 for an empty data set, a missing column or a null value. A comparison with 0 would
// therefore also match rows that have no link.
qint64 rowNumber(const DataSet &rows, QStringView column)
{
    const Field *field = rows.isEmpty() ? nullptr : rows.findField(column);
    return field && !field->isNull() ? field->asLargeInt() : 0;
}

/// An agent's texts from the res card row's columns of `prefix` (RA or LA): the parts joined by single blanks.
AgentRec agentOf(const DataSet &rescard, const QString &profile, const QString &agent)
{
    const auto text = [&rescard](const QString &column) {
        const Field *field = rescard.isEmpty() ? nullptr : rescard.findField(column);
        return field ? field->asString() : QString();
    };
    // The name and address columns hang on the profile prefix, the contact columns on the agent
    // prefix. With RAP and RA the columns are RAP_NAME, RAPA_ADDRESS1 and RA_PHONE.
    const QString address = profile + QStringLiteral("A_");
    AgentRec rec;
    rec.AgentName = text(profile + QStringLiteral("_NAME"));
    // The blanks are added even around empty parts. Three empty parts give a string of two blanks,
    // which isEmpty() does not treat as empty.
    rec.AgentAddress = text(address + QStringLiteral("ADDRESS1")) + u' ' + text(address + QStringLiteral("ADDRESS2")) + u' '
        + text(address + QStringLiteral("APTSUITE"));
    rec.AgentCity = text(address + QStringLiteral("CITY")) + u' ' + text(address + QStringLiteral("STATE")) + u' '
        + text(address + QStringLiteral("ZIP"));
    rec.AgentPhone = text(agent + QStringLiteral("_PHONE"));
    rec.AgentFax = text(agent + QStringLiteral("_FAX"));
    rec.AgentEmail = text(agent + QStringLiteral("_EMAIL"));
    rec.AgentWeb = text(agent + QStringLiteral("_WEB"));
    return rec;
}

} // namespace

// The sections receive a reference to this report while it is still being constructed. The
// provider section's constructor just stores it, and the reference ties that section to this
// object's address.
TInvoiceReport::TInvoiceReport(TDMAppServerClient *connection)
    : m_connection(connection)
    , m_providers(std::make_unique<InvoiceProvidersSection>(*this))
    , m_amounts(std::make_unique<InvoiceAmountsSection>(*this))
    , m_totals(std::make_unique<InvoiceTotalsSection>(*this))
{
}

// Defaulted here, where the section headers are included, because unique_ptr needs the complete
// section types to delete them.
TInvoiceReport::~TInvoiceReport() = default;

// --- entry points ------------------------------------------------------------------------

void TInvoiceReport::applySettings(const TResInvSettings &options, bool proposal)
{
    // These options are copied for invoices and proposals alike. What follows differs: a proposal
    // gets fixed values, an invoice gets the caller's.
    FiSet.HideResVenName = options.HideResVenName;
    FiSet.HideResTotals = options.HideResTotals;
    FiSet.PrintSFLineItem = options.PrintSFLineItem;
    FiSet.SFLabel = options.SFLabel;
    FiSet.PrintAirLineItem = options.PrintAirLineItem;
    FiSet.PrintHotelLineItem = options.PrintHotelLineItem;
    FiSet.PrintCarLineItem = options.PrintCarLineItem;
    FiSet.PrintCruiseLineItem = options.PrintCruiseLineItem;
    FiSet.PrintInsLineItem = options.PrintInsLineItem;
    FiSet.PrintMiscLineItem = options.PrintMiscLineItem;
    FiSet.PrintRailLineItem = options.PrintRailLineItem;
    FiSet.PrintTourLineItem = options.PrintTourLineItem;
    FiSet.PrintTransLineItem = options.PrintTransLineItem;
    FiSet.IncludeSPGraphics = options.IncludeSPGraphics;
    FiSet.PreviewPrintInDefaultPDF = options.PreviewPrintInDefaultPDF;
    if (proposal) {
        FiSet.Language = 1;
        // The -1 means no branch was chosen. For a proposal, cacheReportData later replaces it
        // with the res card's own branch.
        FiSet.HeaderFooterBranch = -1;
        FiSet.InvoiceOnly = false;
        FiSet.PrintAllRes = true;
        FiSet.PrintBalZero = true;
        FiSet.ShowAgencyCurr = FiSet.ShowVendorCurr = FiSet.ShowClientCurr = true;
        // Leaves before IncludeRemarks is set, so the proposal entry point has to set it itself.
        return;
    }
    FiSet.IncludeRemarks = true;
    FiSet.InsDeclineMsg = options.InsDeclineMsg;
    FiSet.PrintAllRes = options.PrintAllRes;
    FiSet.PrintBalZero = options.PrintBalZero;
    FiSet.ShowAgencyCurr = options.ShowAgencyCurr;
    FiSet.ShowVendorCurr = options.ShowVendorCurr;
    FiSet.ShowClientCurr = options.ShowClientCurr;
}

std::optional<QByteArray> TInvoiceReport::PrintInvoice(qint64 invNo, qint64 resNo, qint64 logAgentNo, int invFormat,
                                                       int invMode, qint64 branchHF, int lang,
                                                       const TResInvSettings &options, const InvoiceDocumentExtras &extras)
{
    // The payment list is logged as its last index, not its size: three payments show as 2 and an
    // empty list as -1.
    logLine(QStringLiteral("[INV]PrintInvoice. ResNo:%1,InvNo:%2,LogAgentNo:%3,InvFormat:%4,InvMode:%5,BranchHF:%6,"
                           "Lang:%7,PayOverride:%8")
                .arg(resNo)
                .arg(invNo)
                .arg(logAgentNo)
                .arg(invFormat)
                .arg(invMode)
                .arg(branchHF)
                .arg(lang)
                .arg(qsizetype(extras.PayOverride.size()) - 1));
    // Mode 1 prints; every other value counts as a reprint, which changes the title and ignores
    // payment overrides.
    iMode = invMode == 1 ? InvoiceMode::Print : InvoiceMode::Reprint;
    applySettings(options, false);
    FiSet.Language = lang;
    FiSet.HeaderFooterBranch = branchHF;
    FiSet.InvoiceOnly = invFormat == 1;
    // The object can be used for several documents in turn, so bookings from an earlier preview
    // are dropped here. InvRec is emptied too and is filled from the stored invoice during
    // caching.
    FBookings.clear();
    FPayments = extras.PayOverride;
    FAgentRemarks = extras.AgentRemarks;
    FClientRemarks = extras.ClientRemarks;
    FRemarks = extras.RemarksOverride;
    InvRec = InvoiceRec();
    try {
        GenerateInvoiceReport(resNo, invNo, InvoiceRepInd::Invoice, extras.OutputFormat, logAgentNo);
    } catch (...) {
        // A failed generation may leave a partly written file. It is removed before the exception
        // goes on to the caller, and catch (...) covers exceptions that don't derive from
        // std::exception as well.
        InvoicePrintFuncs::DeleteFileIfExists(ReportFileName());
        throw;
    }
    return finish(FiSet.PreviewPrintInDefaultPDF);
}

std::optional<QByteArray> TInvoiceReport::PreviewInvoice(const QDateTime &issueDate, const QDate &, qint64 resNo,
                                                         qint64 logAgentNo, int invFormat, qint64 branchHF, int lang,
                                                         const QString &invRemarks, const TResInvSettings &options,
                                                         const std::vector<TResCardInvoiceBooking> &bookings,
                                                         const InvoiceDocumentExtras &extras)
{
    logLine(QStringLiteral("[INV]PreviewInvoice. ResNo:%1,LogAgentNo:%2,InvFormat:%3,BranchHF:%4,Lang:%5,Bookings:%6")
                .arg(resNo)
                .arg(logAgentNo)
                .arg(invFormat)
                .arg(branchHF)
                .arg(lang)
                .arg(qsizetype(bookings.size()) - 1));
    iMode = InvoiceMode::Preview;
    applySettings(options, false);
    FiSet.Language = lang;
    FiSet.HeaderFooterBranch = branchHF;
    FiSet.InvoiceOnly = invFormat == 1;
    InvRec = InvoiceRec();
    // A preview has no stored invoice to read, so the issue date and remarks come from the caller.
    // Type, group and Misc1 are added later, when the bookings are merged in.
    InvRec.IssueDate = issueDate;
    InvRec.ItinInvRemarks = invRemarks;
    FBookings = bookings;
    FPayments.clear();
    FAgentRemarks = extras.AgentRemarks;
    FClientRemarks = extras.ClientRemarks;
    FRemarks = extras.RemarksOverride;
    try {
        // The invoice number -1 stands in for an invoice that doesn't exist yet. It is passed on
        // as the query's InvoiceNo and is also the number that bookings are matched against.
        GenerateInvoiceReport(resNo, -1, InvoiceRepInd::Invoice, extras.OutputFormat, logAgentNo);
    } catch (...) {
        InvoicePrintFuncs::DeleteFileIfExists(ReportFileName());
        throw;
    }
    return finish(FiSet.PreviewPrintInDefaultPDF);
}

std::optional<QByteArray> TInvoiceReport::PrintTripProposal(qint64 resNo, qint64 logAgentNo, const QStringList &remarks,
                                                            bool incRemarks, const TResInvSettings &options,
                                                            const InvoiceDocumentExtras &extras)
{
    logLine(QStringLiteral("[INV]PrintTripProposal. ResNo:%1,LogAgentNo:%2").arg(resNo).arg(logAgentNo));
    iMode = InvoiceMode::Print;
    applySettings(options, true);
    // Set after applySettings, which leaves the remarks settings alone for a proposal.
    FiSet.IncludeRemarks = incRemarks;
    FiSet.FRemarks = remarks;
    InvRec = InvoiceRec();
    FBookings.clear();
    FPayments.clear();
    FAgentRemarks = extras.AgentRemarks;
    FClientRemarks = extras.ClientRemarks;
    FRemarks = extras.RemarksOverride;
    try {
        GenerateInvoiceReport(resNo, -1, InvoiceRepInd::Proposal, extras.OutputFormat, logAgentNo);
    } catch (...) {
        InvoicePrintFuncs::DeleteFileIfExists(ReportFileName());
        throw;
    }
    return finish(FiSet.PreviewPrintInDefaultPDF);
}

// Ends a successful run. An empty optional tells the caller that the file was kept on disk for the
// default program; otherwise the file is read, deleted and returned as bytes. If it can't be
// opened, the result is an empty byte array, not an empty optional.
std::optional<QByteArray> TInvoiceReport::finish(bool keepForDefaultProgram)
{
    FIsDefaultAppAvailable = HasAssociatedProgram(ReportFileName());
    if (keepForDefaultProgram && FIsDefaultAppAvailable)
        return std::nullopt;
    QFile file(ReportFileName());
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Closed before the deletion, because Windows refuses to delete a file that is still held open
    // this way.
    file.close();
    InvoicePrintFuncs::DeleteFileIfExists(ReportFileName());
    return bytes;
}

// --- the generation ----------------------------------------------------------------------

void TInvoiceReport::GenerateInvoiceReport(qint64 resNo, qint64 invNo, InvoiceRepInd repInd,
                                           DocumentFormat outputFormat, qint64 logAgentNo)
{
    // The common path of the three entry points. They must have set iMode, FiSet, InvRec, the
    // bookings and the payments beforehand, since caching reads them.
    FRescardNo = resNo;
    FInvoiceNo = invNo;
    FLoginAgentNo = logAgentNo;
    // Whether the options come from the res card's branch is decided anew by every generation.
    FAssignSet = false;
    PrintedReservations.clear();
    try {
        dmInvRep = CreateClientDM<TDMLocalKSInvoicePrint>(m_connection);
        dmInvRep->PrepareQuery();
        dmInvRep->ParamByName(QStringLiteral("ResCardNo")).setValue(resNo);
        dmInvRep->ParamByName(QStringLiteral("InvoiceNo")).setValue(invNo);
        // Branch 0 and above counts as chosen and goes into the query. A negative branch on an
        // invoice sets FAssignSet instead, which makes caching take the branch from the res card.
        // A proposal needs no flag, as it uses that branch in any case.
        if (FiSet.HeaderFooterBranch >= 0)
            dmInvRep->ParamByName(QStringLiteral("BranchHeaderFooter")).setValue(FiSet.HeaderFooterBranch);
        else if (repInd == InvoiceRepInd::Invoice)
            FAssignSet = true;
        dmInvRep->ParamByName(QStringLiteral("LoginAgentProfileNo")).setValue(logAgentNo);
        dmInvRep->RunQuery();
        // Without a res card row there is nothing to print, so this stops before child data sets
        // are assigned or the report is begun.
        if (dmInvRep->cdsRescard().isEmpty())
            throw TInvoicePrintInvalidResCardException(reportText("Rescard No %1 not found.").arg(resNo));

        dmInvRep->AssignChildDataSets();
        SetOutputFormat(outputFormat);
        // Must be set before cacheReportData, which chooses between invoice and proposal settings
        // by it.
        iRepInd = repInd;
        cacheReportData();
        iLang = FiSet.Language;
        logLine(QStringLiteral("[INV]Initialization. Caching."));

        // Needs the country, the language and InvRec.InvType, so it comes after caching.
        setCountryTexts();
        BeginReport();
        decideAllReservations();
        detectForeignCurrency();
        // The due dates and invoice totals are emptied before the reservation loop, so the run
        // starts without rows left in them.
        TDMLocalKSInvoicePrint::ClearDataSet(dmInvRep->cdsDueDate);
        TDMLocalKSInvoicePrint::ClearDataSet(dmInvRep->cdsInvTot);

        if (iRepInd == InvoiceRepInd::Proposal)
            writeProposalHeader();

        BookingsVoided = false;
        DataSet &reservations = dmInvRep->cdsReservation;
        // The cursor is the link between the steps: both calls work on the row it stands on. Code
        // called from here must not move cdsReservation, or reservations would be skipped or
        // repeated.
        for (reservations.first(); !reservations.eof(); reservations.next()) {
            writeReservation();
            InvoiceAmountsPart().writeReservationAmounts();
        }
        InvoiceTotalsPart().writeInvoiceTotals();

        if (writeMoreFields(dmInvRep->cdsMoreField))
            NewLine();
        if (iRepInd == InvoiceRepInd::Invoice)
            writeInvoiceRemarks();
        else
            writeProposalRemarks();

        EndReport();
        logLine(QStringLiteral("[INV]GenerateInvoiceReport Done."));
    } catch (const std::exception &error) {
        // Logs and rethrows; removing the output file is left to the entry point.
        logLine(QStringLiteral("GenerateInvoiceReport Exception: ") + messageOf(error));
        throw;
    }
}

void TInvoiceReport::cacheReportData()
{
    DataSet &rescard = dmInvRep->cdsRescard();
    // Sets the order in which the later loops visit the reservations.
    dmInvRep->cdsReservation.setIndexFieldNames(QStringLiteral("ResSortNo"));
    FCountry = 1;
    dmInvRep->CacheAgencyInfo(FCountry, FGlobalEnableCurr, FGlobalAgencyCurr);
    RescardAgentRec = agentOf(rescard, QStringLiteral("RAP"), QStringLiteral("RA"));
    LoginAgentRec = agentOf(rescard, QStringLiteral("LAP"), QStringLiteral("LA"));
    LoginAgentRec.AgentNo = FLoginAgentNo;

    const bool invoice = iRepInd == InvoiceRepInd::Invoice;
    InvoicePrintHeader header;
    // The stored invoice is read for a print or reprint. A preview skips this, which keeps the
    // date and remarks its caller supplied.
    if (invoice && iMode != InvoiceMode::Preview) {
        dmInvRep->CacheInvoiceRec(FInvoiceNo, header);
        InvRec = {header.IssueDate, header.InvoiceNumber, header.ItinInvRemarks, header.InvType, header.InvGroup,
                  header.Misc1};
    }
    if (!invoice) {
        FiSet.HeaderFooterBranch = rowNumber(rescard, RescardCols::BRANCH_LINKNO);
        dmInvRep->CachePropSettings(FiSet, FAssignSet);
    } else {
        // Payment overrides apply to a first print; a reprint leaves a supplied list unused.
        if (iMode == InvoiceMode::Print && !FPayments.empty())
            dmInvRep->AddPaymentOverride(FInvoiceNo, FPayments);
        if (iMode == InvoiceMode::Preview) {
            dmInvRep->AddBookings(FBookings, header);
            InvRec.InvType = header.InvType;
            InvRec.InvGroup = header.InvGroup;
            InvRec.Misc1 = header.Misc1;
        }
        // The branch has to be settled before the settings and the header and footer are cached,
        // because both calls below depend on it.
        if (FAssignSet)
            FiSet.HeaderFooterBranch = rowNumber(rescard, RescardCols::BRANCH_LINKNO);
        dmInvRep->CacheInvSettings(FiSet, FAssignSet);
    }
    // A preview whose header carries no agent name leaves InvoiceAgentRec as it was. In the other
    // cases it is replaced, with 0 as the agent number.
    if (iMode != InvoiceMode::Preview || !invoice || !header.AgentName.isEmpty())
        InvoiceAgentRec = {0,
                           header.AgentName,
                           header.AgentAddress,
                           header.AgentCity,
                           header.AgentPhone,
                           header.AgentFax,
                           header.AgentEmail,
                           header.AgentWeb};

    // Four margins of -1 mean that none was set, and the layout's values are then taken over. If
    // even one differs, for example a left margin of 10, all four stay as they are.
    const bool overrideMargins = FLeftMargin == -1 && FTopMargin == -1 && FRightMargin == -1 && FBottomMargin == -1;
    TDMLocalKSInvoicePrint::PageLayout layout{FLeftMargin, FTopMargin, FRightMargin, FBottomMargin, 0, 0};
    dmInvRep->CacheHeaderFooter(FiSet.HeaderFooterBranch, invoice, *sdHeader, *sdFooter, *sdRepHeader, *sdRepFooter,
                                layout, overrideMargins);
    HeaderPageInd = layout.HeaderPageInd;
    FooterPageInd = layout.FooterPageInd;
    if (overrideMargins) {
        FLeftMargin = layout.L;
        FTopMargin = layout.T;
        FRightMargin = layout.R;
        FBottomMargin = layout.B;
    }

    TDMLocalKSInvoicePrint::AgentLogoPicture logo;
    dmInvRep->CacheAgentLogo(FLoginAgentNo, logo);
    // An agent without logo data gets a null image, so a logo from an earlier generation does not
    // linger.
    FAgentLogo = logo.data.isEmpty() ? QImage() : QImage::fromData(logo.data, logo.format.toLatin1().constData());
    buildBillToShipTo();
}

void TInvoiceReport::setCountryTexts()
{
    // Country 5 outranks the mode: a reprint there is titled with the TaxInvoice caption, not
    // DuplicateCopy. Elsewhere a plain print has no title.
    const int lang = iLang;
    if (FCountry == 5)
        RepTitle = InvoiceCaptions::TaxInvoice.text(lang);
    else if (iMode == InvoiceMode::Reprint)
        RepTitle = InvoiceCaptions::DuplicateCopy.text(lang);
    else if (iMode == InvoiceMode::Preview)
        RepTitle = InvoiceCaptions::DraftCopy.text(lang);
    else
        RepTitle.clear();
    InvoiceType = iRepInd == InvoiceRepInd::Invoice && InvRec.InvType == QLatin1String("R")
        ? InvoiceCaptions::Refund.text(lang)
        : QString();
    // Countries 4 and 2 have their own tax names; all others fall back to GST.
    GSTText = FCountry == 4 ? QStringLiteral("VAT") : FCountry == 2 ? QStringLiteral("GST/HST") : QStringLiteral("GST");
    CurrText = FCountry == 4 ? QStringLiteral(" ") : QStringLiteral("$");
    ResTaxText = (FCountry == 1 ? InvoiceCaptions::AmountTax : InvoiceCaptions::OtherTax).text(lang);
    InvTaxText = (FCountry == 1 ? InvoiceCaptions::InvoiceTax : InvoiceCaptions::InvoiceOtherTax).text(lang);
    CheckText = FCountry == 1 ? QStringLiteral("Check") : QStringLiteral("Cheque");
}

void TInvoiceReport::decideAllReservations()
{
    // Decides whether reservations of status 2 qualify without a matching booking. A print or
    // reprint goes by the ":Balance" marker in the invoice's remarks, not by FiSet.PrintAllRes,
    // which counts for a preview.
    if (iRepInd == InvoiceRepInd::Proposal)
        iAllRes = true;
    else if (iMode == InvoiceMode::Preview)
        iAllRes = FiSet.PrintAllRes;
    else
        iAllRes = InvRec.ItinInvRemarks.contains(reportText(":Balance"));
}

void TInvoiceReport::detectForeignCurrency()
{
    RescardHasForeignCurr = false;
    if (!FGlobalEnableCurr)
        return;
    // Stops at the first reservation with a vendor or client currency, so the cursor may end up
    // anywhere. Later loops must start with first().
    DataSet &reservations = dmInvRep->cdsReservation;
    for (reservations.first(); !reservations.eof() && !RescardHasForeignCurr; reservations.next())
        RescardHasForeignCurr = !rowText(reservations, "VENDORCURRENCY").isEmpty()
            || !rowText(reservations, "CLIENTCURRENCY").isEmpty();
}

bool TInvoiceReport::includeReservation() const
{
    const DataSet &reservation = dmInvRep->cdsReservation;
    // With PrintSFLineItem on, a reservation of category 9 is left out here, whatever its status
    // or bookings.
    if (rowNumber(reservation, RescardReservationCols::TRAVELCATEGORY_LINKNO) == 9 && FiSet.PrintSFLineItem)
        return false;
    return reservationQualifies();
}

bool TInvoiceReport::reservationQualifies() const
{
    // Judges the current reservation row. A proposal takes everything but status 3. An invoice
    // takes status 2 when iAllRes is set, and otherwise needs a booking whose INVOICE_LINKNO
    // equals FInvoiceNo. In a preview that number is -1, so a booking with a null link, read as 0,
    // does not match.
    const DataSet &reservation = dmInvRep->cdsReservation;
    const qint64 status = rowNumber(reservation, RescardReservationCols::RESCONFSTATUS_LINKNO);
    if (iRepInd == InvoiceRepInd::Proposal)
        return status != 3;
    if (status == 2 && iAllRes)
        return true;
    DataSet &bookings = dmInvRep->cdsResBooking;
    // Moves the cdsResBooking cursor although the method is const. Callers that are walking the
    // bookings would lose their place.
    for (bookings.first(); !bookings.eof(); bookings.next())
        if (rowNumber(bookings, u"INVOICE_LINKNO") == FInvoiceNo)
            return true;
    return false;
}

// --- sections ----------------------------------------------------------------------------

QString TInvoiceReport::SectionFieldValue(const QString &field)
{
    // The sources are asked in turn, and the first that knows the field wins: card number, branch,
    // page header, then invoice data. The name must match exactly, including its two blanks.
    if (field == reportText("Res Card  Number"))
        return QString::number(FRescardNo);
    QString value;
    if (dmInvRep && InvoicePrintFuncs::GetBranchCaptionValue(dmInvRep->cdsbranch, field, value))
        return value;
    if (InvoicePrintFuncs::GetHeaderCaptionValue(CurrPage, RepTitle, LoginAgentRec.AgentName, field, value))
        return value;
    // Without the data module the branch and invoice sources are skipped, and a field that only
    // they know stays empty.
    if (dmInvRep)
        InvoicePrintFuncs::GetInvoiceCaptionValue(dmInvRep->cdsRescard(), &dmInvRep->cdsRescard(), field, value, InvRec,
                                                  InvoiceAgentRec, LoginAgentRec, RescardAgentRec, FProfShipTo, FProfBillTo,
                                                  InvoiceType);
    return value;
}

QImage TInvoiceReport::SectionImageValue(const QString &field)
{
    // Every other field name gives a null image.
    return field == reportText("Primary Agent Logo") ? FAgentLogo : QImage();
}

