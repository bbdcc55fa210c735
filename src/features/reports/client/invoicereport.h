#pragma once

#include "features/rescards/model/rescardinvoicerecords.h"
#include "features/reports/client/invoiceprintfuncs.h"
#include "features/settings/client/tresinvsettings.h"
#include "platform/exception.h"
#include "render/documentreportbase.h"

#include <QImage>
#include <QList>

#include <memory>
#include <optional>
#include <vector>

class TDMAppServerClient;
class TDMLocalKSInvoicePrint;

/// Raised for a res card the print data does not find: "Rescard No 999 not found.".
class TInvoicePrintInvalidResCardException : public Exception
{
public:
    using Exception::Exception;
};

/// What a document is: a printed, previewed or re-printed invoice.
enum class InvoiceMode { Preview, Print, Reprint };
/// The document kind: the invoice or the trip proposal of the res card.
enum class InvoiceRepInd { Invoice, Proposal };

/// The caller's overrides of a generation: payments, remark texts, remark rows and the output format.
struct InvoiceDocumentExtras
{
    std::vector<TResCardInvoicePayment> PayOverride;
    QString AgentRemarks;
    QString ClientRemarks;
    std::vector<TResCardInvoiceRemark> RemarksOverride;
    DocumentFormat OutputFormat = DocumentFormat::PDF;
};

/**
 * The client invoice or the trip proposal of a res card as one document (PDF, RTF or plain
 * text), handed back as its bytes. It loads the res card's print data, takes the print
 * options from the caller or the res card's branch, sets the captions of the agency's country
 * edition and the document language, draws the branch's page sections and the document's
 * blocks, and logs its progress in lines starting "[INV]". With PreviewPrintInDefaultPDF set
 * and a program associated with the file type, no bytes come back: the file stays for that
 * program (ReportFileName()) in the private temporary folder; otherwise the file is removed.
 * A failure removes the file, is logged and reaches the caller.
 */
class TInvoiceReport : public ItinInvoiceDocumentBase
{
public:
    explicit TInvoiceReport(TDMAppServerClient *connection);
    ~TInvoiceReport() override;

    /// An issued invoice; `invMode` 1 prints, any other value re-prints.
    std::optional<QByteArray> PrintInvoice(qint64 invNo, qint64 resNo, qint64 logAgentNo, int invFormat, int invMode,
                                           qint64 branchHF, int lang, const TResInvSettings &options,
                                           const InvoiceDocumentExtras &extras = {});
    /// An invoice not yet saved, made of the bookings it would write.
    std::optional<QByteArray> PreviewInvoice(const QDateTime &issueDate, const QDate &tripBalDueDate, qint64 resNo,
                                             qint64 logAgentNo, int invFormat, qint64 branchHF, int lang,
                                             const QString &invRemarks, const TResInvSettings &options,
                                             const std::vector<TResCardInvoiceBooking> &bookings,
                                             const InvoiceDocumentExtras &extras = {});
    std::optional<QByteArray> PrintTripProposal(qint64 resNo, qint64 logAgentNo, const QStringList &remarks,
                                                bool incRemarks, const TResInvSettings &options,
                                                const InvoiceDocumentExtras &extras = {});
    /// Builds the document file of res card `resNo` (invoice `invNo`, -1 for previews and proposals).
    void GenerateInvoiceReport(qint64 resNo, qint64 invNo, InvoiceRepInd repInd, DocumentFormat outputFormat,
                               qint64 logAgentNo);
    void SetCountry(int country) { FCountry = country; }

    // --- what a generation leaves to read ----------------------------------------------
    QString RepTitle;
    QString InvoiceType;
    QString GSTText, ResTaxText, CurrText, InvTaxText, CheckText;
    InvoiceRec InvRec;
    AgentRec RescardAgentRec, LoginAgentRec, InvoiceAgentRec;
    TResInvSettings FiSet;
    InvoiceMode iMode = InvoiceMode::Print;
    InvoiceRepInd iRepInd = InvoiceRepInd::Invoice;
    bool iAllRes = true;
    int iLang = 1;
    int FCountry = 1;
    bool FGlobalEnableCurr = false;
    QString FGlobalAgencyCurr;
    bool FAssignSet = false;
    bool RescardHasForeignCurr = false;
    bool FIsDefaultAppAvailable = false;
    QImage FAgentLogo;
    /// The reservations whose blocks the document printed, in their order.
    QList<qint64> PrintedReservations;
    /// The bill-to and ship-to blocks: the billing profile's address or the res card's stored text.
    QString FProfBillTo, FProfShipTo;

    // The money of the reservation being printed (invoiceamounts.cpp).
    int ChargeAs = 0;
    QString ChargeAsDesc;
    QString CurrCode;
    qint64 AdjResBase = 0, AdjResTax = 0, AdjResGST = 0;
    bool VaviRezezNoPrint = false;
    /// A booking of the printed invoice was voided.
    bool BookingsVoided = false;

    // Section fields: "Res Card  Number", then the branch, page and invoice captions.
    QString SectionFieldValue(const QString &field) override;
    QImage SectionImageValue(const QString &field) override;

protected:
    /// The header of the e-mail text format: title, number, date, agent, group, tax number and bill-to.
    void TextReportHeader() override;
    /// Without designed sections: the agency's office, the document's title, number, date and agent, and the bill-to.
    void UndesignedReportHeader() override;

private:
    std::optional<QByteArray> finish(bool keepForDefaultProgram);
    void applySettings(const TResInvSettings &options, bool proposal);
    void cacheReportData();
    void setCountryTexts();
    void decideAllReservations();
    void detectForeignCurrency();
    bool includeReservation() const;
    bool reservationQualifies() const;

    /// Base, tax and GST of a reservation, an invoice or earlier invoices, in hundredths.
    struct Amounts
    {
        qint64 base = 0, tax = 0, gst = 0;
        qint64 total() const { return base + tax + gst; }
        bool hasTaxes() const { return tax != 0 || gst != 0; }
        Amounts operator-(const Amounts &o) const { return {base - o.base, tax - o.tax, gst - o.gst}; }
    };

    // The reservation amounts, currency pricing and itemized amounts (invoiceamounts.cpp).
    void writeReservationAmounts();
    bool usesVendorCurrency() const;
    bool tracksForeignCurrency() const;
    void adjustReservationAmounts();
    void readBookings(Amounts &reservation, Amounts &invoice, Amounts &prior);
    void addToTotals(const Amounts &reservation, const Amounts &invoice, const Amounts &prior);
    void writeAmountsBox(const Amounts &reservation, const Amounts &invoice, const Amounts &prior);
    void writeAmountsRow(const QString &caption, const Amounts &amounts, bool hasTaxes, int count, int &col);
    bool writeCurrencyPricing();
    bool writePricingSummary(const Amounts &invoice);
    void writePricingBlock(int &col, int count, const QString &totalCaption, const QString &sign, double x,
                           const Amounts &amounts, bool withTax);
    bool writeItemized();
    void writeItemizedDetails();
    void writeItemizedGroups(const char *field);
    void writeItemizedMatrix(const char *field);
    QString multiplierLine() const;

    // The totals boxes, payments and payment due (invoicetotals.cpp).
    void collectDueDates();
    void writeInvoiceTotals();
    QString balanceText() const;
    struct PaymentLine
    {
        QString text;
        /// The currency sign printed with the amount.
        QString sign;
        qint64 amount = 0;
    };
    std::vector<PaymentLine> paymentLines(const QString &rowCurr, const QString &signText, qint64 &paid, bool &any);
    std::vector<PaymentLine> dueLines(const QString &rowCurr, const QString &signText, qint64 unpaid);
    /// Payments show a positive amount in parentheses; amounts due as they are.
    void printPaymentLines(const std::vector<PaymentLine> &lines, bool payments);
    void writeFullTotals(const QString &balance);
    void writeInvoiceOnlyTotals();
    int totalsBoxHeight(bool feeLine, std::size_t payments, std::size_t dues, bool taxLines, bool balanceLine) const;

    // The reservation blocks (invoicereservationblock.cpp).
    void writeReservation();
    void writeCategoryGraphics();
    bool drawCategoryGraphic(int category, double x);
    QString categoryTitle(int category, bool confirmed) const;
    QString serviceFeeLabel() const;
    QString passengerName(const DataSet &rows) const;
    void writePassengerDetails();
    void writePassengerNames();
    bool writeMoreFields(DataSet &fields);

    // The service providers and itineraries (invoiceproviders.cpp).
    void writeServiceProviders();
    void writeProvider(int &lastCategory);
    void writeShortProvider(int &lastCategory);
    void writeProviderAddress(double x);
    void writeSegment();
    void writeSeats();
    void writeProviderDetails(int category);
    void writeFlightCell(int &col, int count);
    void writeItineraryByDay();
    void writeItinerarySegments();
    QString departText(bool withCaption) const;
    QString arriveText(bool withCaption) const;
    QString terminalText(const char *column) const;
    QString smokingText() const;
    QString groupTitle(int category) const;
    /// Whether the itinerary's day and month names follow the user's locale instead of the caption table.
    bool namesDatesByLocale() const;
    QString itineraryDayName(const QDate &date) const;
    QString itineraryDayMonth(const QDate &date) const;

    // The header, address and remark blocks (invoiceheaders.cpp).
    void buildBillToShipTo();
    void writeProposalHeader();
    bool writeRemarksOverride(QChar kind, qint64 profileNo);
    void writeInvoiceRemarks();
    void writeProposalRemarks();

    TDMAppServerClient *m_connection;
    std::unique_ptr<TDMLocalKSInvoicePrint> dmInvRep;
    qint64 FRescardNo = 0;
    qint64 FInvoiceNo = -1;
    qint64 FLoginAgentNo = 0;
    std::vector<TResCardInvoiceBooking> FBookings;
    std::vector<TResCardInvoicePayment> FPayments;
    std::vector<TResCardInvoiceRemark> FRemarks;
    QString FAgentRemarks;
    QString FClientRemarks;
};
