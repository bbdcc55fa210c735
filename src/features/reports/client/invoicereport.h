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
class InvoiceAmountsSection;
class InvoiceProvidersSection;
class InvoiceTotalsSection;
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

    // The money of the reservation being printed (InvoiceAmountsSection).
    int ChargeAs = 0;
    QString ChargeAsDesc;
    QString CurrCode;
    qint64 AdjResBase = 0, AdjResTax = 0, AdjResGST = 0;
    bool VaviRezezNoPrint = false;
    /// A booking of the printed invoice was voided.
    bool BookingsVoided = false;

    // What the document's sections read and draw with.
    TDMLocalKSInvoicePrint &PrintData() const { return *dmInvRep; }
    qint64 InvoiceNo() const { return FInvoiceNo; }
    InvoiceProvidersSection &InvoiceProvidersPart() { return *m_providers; }
    InvoiceAmountsSection &InvoiceAmountsPart() { return *m_amounts; }
    InvoiceTotalsSection &InvoiceTotalsPart() { return *m_totals; }
    using DocumentReportBase::isTextEmail;
    using DocumentReportBase::isTextFormat;
    using DocumentReportBase::ResetTabs;
    bool drawCategoryGraphic(int category, double x);
    QString passengerName(const DataSet &rows) const;
    bool includeReservation() const;
    bool reservationQualifies() const;
    QString serviceFeeLabel() const;
    QString categoryTitle(int category, bool confirmed) const;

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

    // The reservation blocks (invoicereservationblock.cpp).
    void writeReservation();
    void writeCategoryGraphics();
    void writePassengerDetails();
    void writePassengerNames();
    bool writeMoreFields(DataSet &fields);

    // The header, address and remark blocks (invoiceheaders.cpp).
    void buildBillToShipTo();
    void writeProposalHeader();
    bool writeRemarksOverride(QChar kind, qint64 profileNo);
    void writeInvoiceRemarks();
    void writeProposalRemarks();

    TDMAppServerClient *m_connection;
    std::unique_ptr<TDMLocalKSInvoicePrint> dmInvRep;
    std::unique_ptr<InvoiceProvidersSection> m_providers;
    std::unique_ptr<InvoiceAmountsSection> m_amounts;
    std::unique_ptr<InvoiceTotalsSection> m_totals;
    qint64 FRescardNo = 0;
    qint64 FInvoiceNo = -1;
    qint64 FLoginAgentNo = 0;
    std::vector<TResCardInvoiceBooking> FBookings;
    std::vector<TResCardInvoicePayment> FPayments;
    std::vector<TResCardInvoiceRemark> FRemarks;
    QString FAgentRemarks;
    QString FClientRemarks;
};
