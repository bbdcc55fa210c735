#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "data/json/jsonvalue.h"
#include "features/accounting/server/invoicebuilder.h"
#include "platform/exception.h"
#include "util/countrycodetype.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IConfirm;
class TDMLocalGlobalSettings;
class TDMLocalPayment;

/// One tax of a ticket: its code and amount (hundredths).
struct TTaxDetailRec
{
    QString Code;
    qint64 Amount = 0;
};
using TTaxDetailRecArray = std::vector<TTaxDetailRec>;

/// The user declined to keep a duplicate ticket number: the editor stops, nothing is shown.
class EInvoicePostAborted : public Exception
{
public:
    using Exception::Exception;
};

/**
 * One invoice on the client while the invoice editor works on it: the
 * invoice row (the provider base's main dataset) with cursors bound to its
 * bookings, each booking's segments, agents, user-defined values and tax
 * details, its attachments and its part payments. New rows get a temporary
 * key, their links and their defaults; PrepareAllCDSs checks the bookings and
 * sets the invoice's pay status before the save.
 *
 * Numbering, duplicate checks, voids, client payment names and a booking's
 * whole card number are the server module's (TdmServerInvoice), reached on
 * the module's path. Questions to the user go through the IConfirm given at
 * construction.
 *
 * The payment cursors (PaymentCDS, PayDtlCDS) are not loaded with the
 * invoice: they hold the payments and applications InsertPay and InsertPayDtl
 * build through the payment module (DMPayment), with the payment's shape.
 *
 * Usage: LoadInvoice(key) or NewInvoice(type, fetch), edit the cursors,
 * PrepareAllCDSs(), CommitTransaction().
 */
class TDMLocalInvoice : public TDMBaseLocalDSEditProvider
{
public:
    TDMLocalInvoice(TDMAppServerClient *ParamDMAppServerClient, IConfirm &confirm);
    ~TDMLocalInvoice() override;

    QString ClassName() const override { return QStringLiteral("TDMLocalInvoice"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerInvoice"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    // --- the cursors ------------------------------------------------------------------
    DataSet &BookingCDS() { return m_bookingCDS; }
    DataSet &SegmentCDS() { return m_segmentCDS; }
    DataSet &AgentBkgCDS() { return m_agentBkgCDS; }
    DataSet &UdidCDS() { return m_udidCDS; }
    DataSet &TaxDetailCDS() { return m_taxDetailCDS; }
    DataSet &AttachmentsCDS() { return m_attachmentsCDS; }
    DataSet &PartPayCDS() { return m_partPayCDS; }
    DataSet &PaymentCDS() { return m_paymentCDS; }
    DataSet &PayDtlCDS() { return m_payDtlCDS; }

    /// Set by the editor: posting a booking submitted to "A" with a new ticket number checks it for duplicates.
    bool CheckDupeTicketNoOnPost = false;
    /// The highest booking IndexNo handed out; a new booking gets the next.
    qint64 BookingNoIndex() const { return fBookingNoIndex; }

    // --- loading ---------------------------------------------------------------------
    /**
     * Loads invoice `RecNo` (NewTempRecNo: a new row, left in insert state)
     * and binds the cursors; the booking numbering continues after the
     * highest IndexNo loaded. Answers the key.
     */
    qint64 LoadInvoice(qint64 RecNo, bool LogView = false);
    /**
     * A new invoice of type `InvoiceType`: key -1 (a generator key when
     * `FetchInvoiceNo`), number 0, open, no client, issued today, in the
     * branch of global setting 38 (-1 when none). Answers the key.
     */
    qint64 NewInvoice(const QString &InvoiceType, bool FetchInvoiceNo);
    /// The whole card number of the current booking, deciphered (and its view logged) by the server.
    QString DecryptCCNo(qint64 CCRecNo, qint64 ParentRecNo);

    // --- building an invoice in code -----------------------------------------------------
    /// The database's country edition, asked by SetBookingTaxDetails; unknown when not set.
    void SetEditionSource(std::function<TCountryCodeType()> source) { m_edition = std::move(source); }
    /**
     * A new invoice (NewInvoice without a key) filled from `row`; writes back
     * its temporary key and, for number -1, the server's next number
     * ("Unable To Retrieve Next Invoice Number"). BookingCDS is bound to it.
     */
    void InsertInvoice(InvoiceBuilder::InvoiceRow &row);
    /// A booking of the current invoice; key -1 (or below 1) takes the next temporary key, written back.
    void InsertBookingFull(InvoiceBuilder::BookingRow &row);
    /// InsertBookingFull with the ticket as the first ticket, domestic, and everything else empty.
    void InsertBookingBasic(qint64 &BookingNo, qint64 IndexNo, qint64 InvoiceNo, qint64 VendorNo, qint64 TotalFare,
                            qint64 Tax1Amt, int Tax1Rate, qint64 CommAmt, int CommRate, int TicketTypeNo,
                            int TravelTypeNo, const QString &TicketNo, const QString &ConfirmNo,
                            const QString &SubmitTo, const QString &ClientPayStatus, const QString &VendorPayStatus);
    void InsertUDID(qint64 InvoiceNo, qint64 BookingNo, qint64 UDIDNo, const QString &UDIDVal);
    /// A segment of the current booking: blank connection "O", flight number cut to 4 characters.
    void InsertSegment(qint64 IndexNo, qint64 Invoice_LinkNo, qint64 Booking_LinkNo, const QString &Airline,
                       const QString &ArriveCity, const QDateTime &ArriveDateTime, const QString &Connection,
                       const QString &DepartCity, const QDateTime &DepartDateTime, const QString &FareBasis,
                       const QString &FlightNo, qint64 Fare, const QString &ClassOfSvc, const QString &TktDesig,
                       int Mileage, const QString &DepartCityName, const QString &ArriveCityName,
                       const QString &RecLoc);
    void InsertAgentBkg(qint64 InvoiceNo, qint64 BookingNo, const InvoiceBuilder::AgentRow &row);
    void InsertTaxDetail(qint64 BookingNo, const QString &Code, qint64 Amount);
    /**
     * Replaces the tax details of the first booking (or of the first whose
     * first ticket is `TicketNo`) and spreads their amounts over its tax
     * columns: a code listed in GSTCode (Canadian to AMEA editions) goes to
     * ClientGSTAmt, else the first of Tax4Code, Tax3Code, Tax2Code listing it,
     * else Tax1Amt. A list is codes separated by commas or blanks.
     */
    void SetBookingTaxDetails(const QString &TicketNo, const TTaxDetailRecArray &TaxDetails, const QString &Tax1Code,
                              const QString &Tax2Code, const QString &Tax3Code, const QString &Tax4Code,
                              const QString &GSTCode);

    // --- copies: refunds ("R"), adjustment memos ("A"), splits and plain copies ------
    /**
     * Fills the new invoice being edited from stored invoice `InvoiceNo`: its
     * type (`Invoice_Type`, else the source's), header columns and all its
     * bookings (`BookingNo` -1) or one. The source number is kept for a refund
     * or memo when global setting 2 is "Y". `OriginalInvoicePaidByCC` tells
     * whether a refunded booking had been paid by card.
     */
    void CopyInvoice(qint64 InvoiceNo, qint64 BookingNo, const QString &Invoice_Type, bool &OriginalInvoicePaidByCC);
    /**
     * Copies the bookings of `SourceCDS` (all, or the one keyed
     * `CopyBookingNo`: "Booking Not Found") with their details into the
     * current invoice, turned for `TargetInvoiceType`. Answers the key of the
     * booking a single copy made.
     */
    qint64 CopyBookings(DataSet &SourceCDS, qint64 CopyBookingNo, bool CopyAll, const QString &TargetInvoiceType,
                        bool SplitBooking);

    // --- payments --------------------------------------------------------------------
    /// The payment module the payment builders use, made on first use on the same manager.
    TDMLocalPayment &DMPayment();
    /**
     * Appends a payment to PaymentCDS (TDMLocalPayment::InsertPay; nested
     * in the open invoice, so the invoice's save writes it too), binds
     * PayDtlCDS to its applications and answers its temporary key.
     */
    qint64 InsertPay(qint64 PayType, qint64 Amount, qint64 BankNo, const QDateTime &PayDate, qint64 PayMethod,
                     qint64 ProfileNo, const QString &Remarks, const QString &CCCkNo, const QString &SubmitTo,
                     const QString &ProfileType, const QString &PayGroup, qint64 BranchNo);
    /**
     * Names the card of the payment InsertPay just appended without its whole
     * number: `CardNo`, a stored card of the payee, or `Sealed`, a typed number
     * as the server sealed it. The server writes the mask and the cipher.
     */
    void SetPayCard(qint64 CardNo, const QString &Sealed);
    /// The currency of the payment InsertPay just appended (its bank's); empty leaves it unset.
    void SetPayCurrency(const QString &CurrencyCode);
    /// Appends an application of payment `PaymentNo` to PayDtlCDS (TDMLocalPayment::InsertPayDtl).
    void InsertPayDtl(qint64 PaymentNo, qint64 InvoiceNo, qint64 BookingNo, qint64 Amount, const QString &ProfileType);

    // --- saving ----------------------------------------------------------------------
    /**
     * Before a save: every booking submitted to "A" needs a ticket number
     * ("Ticket Number Is Missing.", "Memo Number Is Missing." on an
     * adjustment memo); unless void, the invoice is open when a booking is
     * open or something was paid in part, else closed when a booking is
     * closed, else "N". The invoice row is posted.
     */
    void PrepareAllCDSs();
    /// Whether an agent of booking `BookingNo` (> 0) has been paid; the cursor stays where it was.
    bool CheckAgentPaid(qint64 BookingNo);

    /// Opens the edit session: the loaded invoice goes into edit mode with its fields cleared, else the query runs.
    void StartTransaction();
    /// Saves the invoice; a failure ("Error Saving Invoice: <reason>") closes the module and passes on.
    void CommitTransaction();
    /// Closes the invoice, dropping what was not saved.
    void RollbackTransaction();
    bool InTransaction() const { return InTrans; }

    // --- the server module's operations -----------------------------------------------
    qint64 GetNextInvoiceNumber(const QString &InvoiceType, qint64 Branch);
    qint64 GetNextTicketNo(qint64 Branch);
    void SetNextInvoiceNumber(const QString &InvoiceType, qint64 Branch, qint64 InvoiceNumber);
    void SetNextTicketNo(qint64 Branch, qint64 TicketNo);
    bool CheckDupeConfirmNo(const QString &ConfirmNo, qint64 VendorNo, QChar SubmitToCode, qint64 InvoiceNo,
                            qint64 BookingNo);
    bool CheckDupeInvoice(const QString &InvoiceType, qint64 Branch, qint64 InvoiceNumber);
    bool CheckDupeTicket(const QString &TicketNo, const QString &InvoiceType, qint64 InvoiceNo, qint64 BookingNo);
    bool CheckRenameClientPayments(qint64 InvoiceNo, qint64 ClientNo);
    /// Moves the invoice's client payments to `ClientNo` when some stand under another name and the user agrees.
    void RenameClientPayments(qint64 InvoiceNo, qint64 ClientNo);
    void Check_VoidInvoice(qint64 InvoiceNo);
    /// Whether `OrigTicketNo` was issued; `InvoiceNo` and `BookingNo` then name its booking.
    bool FindOriginalBooking(const QString &OrigTicketNo, qint64 &InvoiceNo, qint64 &BookingNo);
    void UnvoidInvoice(qint64 InvoiceNo, const QString &InvoiceType);
    void VoidBooking(qint64 BookingNo);
    /// Voids the invoice as a whole: any failure leaves it untouched.
    void VoidInvoice(qint64 InvoiceNo, int TrackVoid);

    /**
     * Answers a named JSON request (letter case ignored) when a JSON host
     * serves this module: the request names and keys are those the module's
     * own JSON path sends (InvoiceMethods), answers carry "result" or the
     * var parameters' names. A missing key reads 0 or empty. `Handled` is
     * false, and nothing answered, for a name the module does not know.
     */
    std::optional<JsonObject> InvokeRESTMethod(const QString &MethodName, const JsonObject &RESTParams,
                                               QString &ResultParamName, bool &Handled, const QString &PathInfo = {});

    /// The texts the module asks.
    static QString duplicateTicketQuestion(const QString &InvoiceType);
    static QString renamePaymentsQuestion();

private:
    void installHandlers();
    void bindBookingDetails();
    qint64 invoiceKey();
    QString invoiceType();
    void bookingPosted();
    qint64 CopyOneBooking(DataSet &source, const QString &targetType, bool split);
    void CopyNestedRows(DataSet &sourceBooking, const QString &nestedField, DataSet &target, const QString &ownKey,
                        const QString &targetType);
    TDMLocalGlobalSettings &globalSettings();

    IConfirm &m_confirm;
    DataSet m_bookingCDS;
    DataSet m_segmentCDS;
    DataSet m_agentBkgCDS;
    DataSet m_udidCDS;
    DataSet m_taxDetailCDS;
    DataSet m_attachmentsCDS;
    DataSet m_partPayCDS;
    DataSet m_paymentCDS;
    DataSet m_payDtlCDS;
    std::unique_ptr<TDMLocalGlobalSettings> m_globalSettings;
    std::unique_ptr<TDMLocalPayment> m_dmPayment;
    std::function<TCountryCodeType()> m_edition;
    DataSet m_copyBookingCDS;
    bool InTrans = false;
    qint64 fBookingNoIndex = 0;
};
