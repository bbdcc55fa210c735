#pragma once

#include "features/accounting/client/invoicelineloader.h"
#include "features/accounting/client/invoicepaymentshares.h"
#include "features/accounting/client/tdmlocalinvoice.h"
#include "features/accounting/ui/invoicedetailrows.h"
#include "features/accounting/ui/tfrbaseressettings.h"
#include "features/rescards/client/tdmselectpaymentclient.h"
#include "features/settings/client/tresinvsettings.h"
#include "ui/tfmrecordbase.h"

#include <QDate>

#include <memory>
#include <optional>
#include <vector>

class InvoiceBookingModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class IConfirm;
class InvoiceDocument;
class TDMAppServerClient;
class TDMLocalInvoice;
class TdmBranchClient;
class TRescardMoreFieldsCats;
class TdmRescardClient;
class TdmSelectInvoiceClient;
class TdmSelectPaymentClient;
class TdmSelectProfileClient;
class TdmTravelTypeClient;
class TVLProfileEdit;
class TVlDateEdit;

/// What the invoice window needs to know of the edition, the agency's settings and the user's rights.
struct InvoiceFormContext
{
    bool UsEdition = true;
    bool CanadaEdition = false;
    /// Agency setting 2037: the issue date cannot be changed.
    bool IssueDateLocked = false;
    bool DisableRefundInvResCard = false;
    bool DisableViewAgtCommRateAmtInv = false;
    QString AgencyCurrency;
    QString ArcCaption = QStringLiteral("ARC");
    /// Agency setting 2044: the branch every invoice is saved to, -1 for the res card's branch.
    qint64 SaveAllInvoicesToBranch = -1;
    PrintSettingsSources PrintSources;
    /// The agent profiles and their rates; without it "More Agents" stays disabled and no agent is proposed.
    TdmSelectProfileClient *Agents = nullptr;
    /// The agency's travel types; without it the lines have no travel type and no submit-to default.
    TdmTravelTypeClient *TravelTypes = nullptr;
    /// The agency checks an invoice against the client's credit limit.
    bool CreditLimitPrompting = false;
    /// The user may invoice past the client's credit limit once asked.
    bool AllowExceedCreditLimit = false;
    /// The agency's end of period: no invoice is issued on or before it. Null when none.
    QDate EndOfPeriod;
    /// Agency settings 2032 to 2036: which payments of ARC and supplier bookings become payments of the invoice.
    InvoicePaymentShares::RecordedForms RecordedPaymentForms;
    /// The banks payments are recorded to: agency settings 35, 37 (card merchant) and 53 (debit, else 35).
    qint64 DefaultBankNo = 0;
    qint64 CCMerchantBankNo = 0;
    qint64 DebitBankNo = 0;
    /// Agency setting 2030: the form of payment an invoice opens with (0 none, 1 cash, 2 check, 3 card, 5 merchant).
    int DefaultPaymentForm = 0;
    /// Agency setting 2031: 1 proposes the earliest final payment due date of the res card as trip balance due date.
    int TripBalanceDueOption = 0;
    /// The login may pay by voucher (not barred, and the database is not a synchronised copy).
    bool VoucherPayAllowed = true;
    /// Prints the invoice once generated; without one the window says the document is not available.
    InvoiceDocument *Document = nullptr;

    /// The edition, the agency's settings and the logged-in user's rights from the application cache.
    static InvoiceFormContext FromCache(TKSCache &cache);
};

/**
 * "Invoice": the booking lines of one res card, each a reservation or a
 * priced traveler with what it totals, what earlier invoices took and what
 * is left, of which the agent ticks those that go into the invoice. The
 * window reads the res card's module; it never changes it.
 */
class TfmInvoice : public TfmRecordBase
{
    Q_OBJECT

public:
    TfmInvoice(TdmRescardClient &rescard, TDMAppServerClient *manager, InvoiceFormContext context,
               QWidget *parent = nullptr);
    ~TfmInvoice() override;

    // --- what the opener sets --------------------------------------------------------
    qint64 ProfileNo = 0;
    qint64 BranchNo = 0;
    qint64 ResBranchNo = 0;
    bool ResTrackForeignCurr = false;
    TResInvSettings InvSettings;
    bool SavedInvoice = false;
    bool InvRepAttached = false;
    /// The res card's values of the more-field categories linked to a UDID (value, category), and the categories.
    InvoiceDetailRows::NumberedTexts UdidList;
    const TRescardMoreFieldsCats *MoreFieldCats = nullptr;

    // --- what the form keeps ---------------------------------------------------------
    QString InvType;
    Currency InvoiceTotals;
    Currency LocalCurrTotalFare;
    Currency VoucherBal;
    qint64 FAgentNo = 0;
    /// Rates of the agent shown, -1 for none.
    qint64 FAgentInsideRate = -1;
    qint64 FAgentOutsideRate = -1;
    bool SubmitToDefExist = false;

    /// The opening steps: header, captions, lines (with refunds when nothing else is left), vouchers.
    void PrepareNewRecord() override;
    /// Rebuilds the lines from the res card's reservations; true when there is at least one.
    bool LoadBookingLines();
    /// Copies line `row` into the editors below the grid.
    void ShowBookingLine(int row);
    /// The totals of the ticked lines: invoice (ARC and supplier) and commission tracking.
    void UpdateInvoiceTotals();
    /// Ticks or unticks line `row` as Enter or space on its Select cell does.
    void ToggleLineSelection(int row);
    /// Checks both "Show as Paid" boxes and shows them (the refund one with refunds) only when `value`.
    void SetShowAsPaid(bool value);
    /// Opens the invoice's print settings; on OK they become InvSettings.
    void EditInvoiceSettings();
    /// The agents dialog of the current line; afterwards the line shows its first agent row.
    void MoreAgents();
    /// Refills the submit-to choices for line `row`: the ARC caption alone for a line issued through ARC.
    void FillSubmitToItems(int row);
    /**
     * The user chose `text` as the current line's submit-to. Commission
     * tracking ("VaviRezez") with payments other than by card, or not of the
     * line's whole amount, first asks to delete them; any answer but Yes
     * keeps the line as it was.
     */
    void SubmitToChosen(const QString &text);

    // --- sale and refund amounts of the current line -------------------------------------
    /// The checks of a sale editor left while Sale is chosen; a refused value is reset and keeps the focus.
    void ValidateSaleBase();
    void ValidateSaleGST();
    void ValidateSaleTax();
    void ValidateSaleComm();
    /// The same for the refund editors (entered positive, kept negative in the line).
    void ValidateRefundBase();
    void ValidateRefundGST();
    void ValidateRefundTax();
    void ValidateRefundComm();
    /// Switches the panels to a sale or a refund; unless loading the chosen panel takes the open amounts.
    void SetSaleOrRefund(bool sale, bool writeLine);
    /// Both kinds unchosen, all eight editors 0 and editable.
    void ClearSaleAndRefund();
    void ShowRefundBox(bool visible);
    /// The kind and amounts may not change while the line has payments of its own.
    void SetAmountEditorsEnabled(bool enabled);
    /// A booking payment sets what the line sells or refunds: the base takes `amount`, the rest 0.
    void TakePaidAmount(Currency amount);
    /// The user chose sale or refund for the current line: its agents and submit-to start from the defaults.
    void SaleBookingClicked();
    void RefundBookingClicked();

    // --- agents of the current line ------------------------------------------------------
    /// The agent's inside and outside rates (-1 for none), for the travel type when it has rates of its own.
    void GetAgentRates(qint64 agentNo, qint64 travelTypeNo, qint64 &outsideRate, qint64 &insideRate) const;
    /// The agent rows of line `lineNo` (from 1).
    int CountLineAgents(qint64 lineNo);
    /// Deletes the agent rows of line `lineNo`; -1 deletes them all.
    void DeleteLineAgents(qint64 lineNo);
    /// A sale's agents: the res card's agent and the client's agents; the submit-to from the travel type.
    void ApplySaleDefaults();
    /// A refund's agents, submit-to, travel type and "Show as Paid" from the earlier sale.
    void ApplyRefundDefaults();
    /// Prices line `row`'s agent-profile default row again by the agent's rates for the line's travel type.
    void ReRateAgentDefault(int row);
    /// The agent edit named another agent for the current line.
    void AgentChosen();
    /// A rate typed prices the amount; an amount typed fixes it with rate 0.
    void AgentRateTyped();
    void AgentAmountTyped();
    /// "Use Inside Rate" / "Use Outside Rate".
    void AgentRateKindClicked(bool inside);
    /// False, with "No Matching Agent Profiles Found.", when the agent edit holds text naming no agent.
    bool CheckAgent();

    // --- submit-to, travel type and the invoice payment ----------------------------------
    /// Every travel type into the travel-type list; whether some type has a default submit-to.
    void LoadTravelTypes();
    /// The user chose a travel type for the current line.
    void TravelTypeChosen(const QString &text);
    /// The sale "Show as Paid" box was clicked.
    void ShowAsPaidClicked();
    /// The invoice's form of payment changed: the number editors follow and every line takes it again.
    void PaymentFormChanged();
    /**
     * The invoice payment spread over the lines again: every line that
     * follows it gets one payment of its total in the chosen form (none for
     * the blank form); lines with payments of their own keep them, and a
     * commission-tracking line not shown as paid stops following it.
     */
    void RefreshLinePayments();
    /**
     * A supplier sale paid otherwise than by card is due to the vendor on the
     * deposit due date when nothing of it was invoiced before, else on the
     * final payment date; a commission-tracking sale has no vendor due date.
     */
    void DefaultVendorDueDate(InvoiceBookingLine &line, qint64 lineNo);
    /**
     * The invoice payment the window opens with: the agency's default form
     * of payment, or the single payment of a one-line invoice, spread over the
     * lines; and with the agency's option the earliest final payment due date
     * of the res card as trip balance due date.
     */
    void ApplyDefaultInvoicePayment();
    /**
     * "Due to Vendor" with the vendor due date for a supplier sale paid
     * otherwise than by card, "Due from Vendor" for a commission-tracking sale;
     * hidden for every other line.
     */
    void ShowVendorDueDate(int row);
    /**
     * The remarks with the document's balance lines: with every reservation
     * printed ":Balance" (and " due on " with `balanceDue`, "MMM d, yyyy",
     * when set), and the insurance decline message after a blank line.
     */
    QString AddBalanceDueLines(const QString &remarks, const QDate &balanceDue) const;
    /**
     * The bank a recorded payment goes to: for a card-merchant payment the
     * invoice branch's merchant account, for a debit card its transfer
     * account (else its bank), for the rest its bank; where the branch names
     * none, the agency's setting (37, 53 or 35).
     */
    qint64 PaymentBank(int formOfPay);
    /// Leaving the vendor due date stores it on the current line.
    void VendorDueDateLeft();
    /// The trip balance due date: the final payment date of a booking whose line has none. Null when empty;
    /// throws for text that is no date.
    QDate TripBalanceDueDate();
    /// "Booking Payment": the current line's own payments; after OK with changes the line keeps them.
    void BookingPaymentClicked();
    /// Leaving the issue date: empty becomes today, and every planned payment is dated with it.
    void IssueDateLeft();
    /// Makes the invoice's form of payment line `row`'s payment, unless the line has payments of its own.
    void ApplyInvoicePayment(int row);
    /// The conversion rate edit changed: the current line and its payments take a rate other than 0.
    void ConvRateChanged();
    /// Each line's department: its first traveler's among the client profile's travelers (read once).
    void SetLineDepartments();
    /// The currency of bank account `bankNo`; empty for no bank or an unknown one.
    QString BankCurrencyCode(qint64 bankNo);
    /// The ARC number of the invoice's branch; -1 when it has none.
    qint64 ARCNumber();
    /// The client's credit cards into the card list: each shown by its mask, with its key and expiry.
    void LoadClientCards();
    /**
     * Leaving the card edit: a typed whole number goes to the server once and
     * comes back sealed; the lines' planned payments keep that and the mask.
     * False, with the reason shown, when the server refuses the text.
     */
    bool CardNumberEntered();

    // --- checks before generating --------------------------------------------------------
    /// Generation was started from the preview: the card question and the due-date dialog were answered there.
    bool FromPreview = false;
    /// The client's open balance in whole cents, as the last credit-limit check read it.
    qint64 ProfileOpenBalance = 0;
    /**
     * The ticked lines and their planned payments; the first failure is
     * shown and gives false. A duplicate ARC ticket accepted with OK lets the
     * other checks run.
     */
    bool ValidateInvoice();
    /// Asks when ticked lines keep an open balance; false on Cancel or a due date before the issue date.
    bool CheckOpenBalances();
    /// Whether the planned payments of line `row` make its total.
    bool IsLineFullyPaid(int row);
    /// `dueDate` into the lines `rows` that have no payment due date yet.
    void MarkPaymentDueDate(const std::vector<int> &rows, const QDate &dueDate);
    /// Whether ARC ticket `ticketNo` is on a booking of an invoice of the sale (or refund) type.
    bool IsDuplicateTicket(const QString &ticketNo, bool isRefund);
    /**
     * Everything that must hold before an invoice is generated, in order: a
     * conversion rate, the client's credit limit, the end of period, then
     * the lines, open balances and the agent.
     */
    bool CheckGenerateConditions();
    /**
     * With the agency's credit-limit prompting on: the client's open balance
     * and this invoice less its payments must stay within the limit; a user
     * allowed past it is asked, anyone else is told.
     */
    bool CheckCreditLimit();
    /// The ticked lines' total in the agency's currency less the payments planned with their sales.
    Currency CreditLimitExposure();

    // --- saving ----------------------------------------------------------------------------
    /// A payment printed on the invoice without being recorded as one of its payments.
    struct PaymentOverride
    {
        qint64 PaymentAmount = 0; ///< whole cents, negative on a refund
        int PaymentMethod = 0;
        QString CheckCCNo;        ///< the masked number of a card
        QString CurrencyCode;
        qint64 ConvRate = 10000;  ///< ten-thousandths
    };
    /// A planned payment that becomes a payment of the invoice, with the booking it pays.
    struct RecordedPaymentRow
    {
        int FormOfPay = 1;
        QString Number;
        Currency Amount;
        QDateTime DatePaid;
        QDateTime Expire;
        qint64 Rate = 10000;
        qint64 BookingKey = 0;
        int PayType = 1;
        int Sign = 1;
        /// The card behind a masked number: a stored card's key or a sealed typed number.
        TdmSelectPaymentClient::PlannedCard Card;
    };
    /// The invoice's key and number once written.
    qint64 FInvoiceNo = 0;
    qint64 FInvoiceNumber = 0;
    /// The client's profile type, written on the payments and their applications.
    QString ClientProfileType;
    /// The payments the last save printed without recording them.
    std::vector<PaymentOverride> PayOverrides;
    /**
     * Writes the invoice of the ticked lines ("S", or "R" when the totals are
     * below 0) in one save: a booking per line or per payment share, their
     * agents and segments, and the payments the agency records. True when
     * saved; a refusal raises with the reason and nothing is written.
     */
    bool SaveInvoice();
    /**
     * "Generate Invoice": the checks, the save and then the document. A
     * failed check or save leaves the window as it was; once saved, Generate
     * and Preview are disabled and the window closes after the document.
     */
    void GenerateInvoice();
    /// "Guaranteed to " and the invoice card, for a commission-tracking line not shown as paid.
    QString GuaranteedToText(const InvoiceBookingLine &line) const;

    /// The "More Agents" caption for `count` agent rows.
    static QString MoreAgentsCaption(int count);

    InvoiceBookingModel *Lines() const { return m_lines; }
    TdmSelectInvoiceClient &dmSelectInv() { return *m_selectInv; }
    /// The payments planned per line (keyed by line number, from 1).
    TdmSelectPaymentClient &dmSelectPay() { return *m_selectPay; }
    /// The invoice module: duplicate checks, the sealing of typed card numbers and the saving of the invoice.
    TDMLocalInvoice &dmInv();

    QLineEdit *eLocatorNo = nullptr;
    QLineEdit *eGroupNo = nullptr;
    QLineEdit *eBranch = nullptr;
    QDateEdit *dtIssueDate = nullptr;
    QLabel *lClientName = nullptr;
    QLabel *lVoucherBalanceCaption = nullptr;
    QLabel *lVoucherBalance = nullptr;
    TVlDateEdit *vlTripBalDueDate = nullptr;
    QLabel *lDueVendor = nullptr;
    TVlDateEdit *deDueVendor = nullptr;
    /// The earliest final payment due date of the res card's confirmed reservations, when proposed.
    QDate EarliestFinalPayDueDate;
    QPlainTextEdit *mInvoiceRem = nullptr;
    QCheckBox *cbIncludeRefunds = nullptr;
    QTableView *gReservation = nullptr;
    QLabel *lTotInvBase = nullptr, *lTotInvTax = nullptr, *lTotInvComm = nullptr, *lTotInvTotFare = nullptr;
    QLabel *lTotCTBase = nullptr, *lTotCTTax = nullptr, *lTotCTComm = nullptr, *lTotCTTotFare = nullptr;
    QRadioButton *rbSale = nullptr;
    QRadioButton *rbRefund = nullptr;
    QLabel *lTax1 = nullptr;
    QLabel *lGST = nullptr;
    QLabel *lResTotalCaption = nullptr;
    QLineEdit *eSaleBase = nullptr, *eSaleTax = nullptr, *eSaleComm = nullptr, *eSaleGST = nullptr,
              *eSaleTotal = nullptr;
    QLineEdit *eNonInvBase = nullptr, *eNonInvTax = nullptr, *eNonInvComm = nullptr, *eNonInvGST = nullptr,
              *eNonInvTotal = nullptr;
    QLineEdit *eResBase = nullptr, *eResTax = nullptr, *eResComm = nullptr, *eResGST = nullptr,
              *eResTotal = nullptr;
    QLineEdit *eRefundBase = nullptr, *eRefundTax = nullptr, *eRefundComm = nullptr, *eRefundGST = nullptr,
              *eRefundTotal = nullptr;
    QLineEdit *eInvToDateBase = nullptr, *eInvToDateTax = nullptr, *eInvToDateComm = nullptr,
              *eInvToDateGST = nullptr, *eInvToDateTotal = nullptr;
    QComboBox *cbSubmitTo = nullptr;
    QComboBox *cbTravelType = nullptr;
    QCheckBox *cbShowAsPaidSale = nullptr;
    QCheckBox *cbShowAsPaidRefund = nullptr;
    QPushButton *btnMoreAgents = nullptr;
    TVLProfileEdit *cbAgent = nullptr;
    QLineEdit *eAgentRate = nullptr;
    QLineEdit *eAgentAmt = nullptr;
    QRadioButton *rbInsideRate = nullptr;
    QRadioButton *rbOutsideRate = nullptr;
    QComboBox *cbPaymentForm = nullptr;
    QLineEdit *edCheckNumber = nullptr;
    QComboBox *cbCCNumber = nullptr;
    QPushButton *btnBookingPayment = nullptr;
    QLineEdit *eResCurr = nullptr;
    QLabel *lRate = nullptr;
    QLineEdit *eConvRate = nullptr;
    QPushButton *btnGenerate = nullptr;
    QPushButton *btnPreview = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnClose = nullptr;

protected:
    bool CanSaveRecord() override { return false; }
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAmountEditors();
    void includeRefundsChanged();
    /// The window's defaults of a line just loaded (travel type, submit-to, payment, agents).
    void lineLoaded(InvoiceBookingLine &line, qint64 lineNo);
    int currentRow() const;
    InvoiceBookingLine *currentLine();
    /// Money or a rate in an editor, in hundredths; 0 when unreadable.
    static qint64 centsIn(const QLineEdit *edit);
    static void setCents(QLineEdit *edit, qint64 cents);
    /// The exclusivity check: a positive value with the other panel in use is refused.
    bool exclusive(QLineEdit *edit, bool sale);
    /// Refuses `edit`'s value with `message` and resets it to `reset`, keeping the focus there.
    void refuse(QLineEdit *edit, const QString &message, qint64 reset);
    void saleTail();
    void refundTail();
    void commissionAccepted(qint64 commission, bool sale);
    bool submitToSelected() const;
    void applyInvoicePayment(InvoiceBookingLine &line, qint64 lineNo);
    /// The invoice payment's number as planned payments keep it: a check number, or the card named by its mask
    /// and either a stored card's key and expiry or a typed number the server sealed.
    struct InvoicePaymentNumber
    {
        QString Shown;
        QDateTime Expire;
        TdmSelectPaymentClient::PlannedCard Card;
    };
    InvoicePaymentNumber invoicePaymentNumber() const;
    /// The card edit holds a typed whole number (not a stored card, not a mask).
    bool cardTyped() const;
    void refreshPaymentState(InvoiceBookingLine &line, qint64 lineNo);
    void setBookingPaymentCaption(Currency amount);
    void showAgent(qint64 agentNo, const QString &name, Currency amount, qint64 rate, const QString &status);
    /// "Show as Paid" of a line whose submit-to changed: commission tracking only, unset ones from the travel type.
    void refreshShowAsPaid(InvoiceBookingLine &line);
    /// The first agent row of line `lineNo` into the line's agent fields; false when it has none.
    bool firstAgentIntoLine(InvoiceBookingLine &line, qint64 lineNo);
    void updateAgentRow(InvoiceBookingLine &line, qint64 lineNo, qint64 agentNo, const QString &status,
                        const QString &name, qint64 rate, Currency amount);
    qint64 agentCommissionBase() const;
    /// The agent-profile default row of a line priced again; the line's agent fields follow.
    void reRateLine(InvoiceBookingLine &line, qint64 lineNo);
    qint64 travelTypeNumber(const QString &name) const;

    InvoiceBuilder::BookingRow bookingRowOf(const InvoiceBookingLine &line, const InvoiceShareAmounts &amounts,
                                            const InvoiceBookingShare &share, qint64 factor) const;
    void writeAgentRows(const InvoiceBookingLine &line, qint64 lineNo, qint64 bookingNo, bool carriesCommission,
                        int sign, qint64 factor);
    void writeRecordedPayments(const std::vector<RecordedPaymentRow> &payments);

    TdmRescardClient &m_rescard;
    TDMAppServerClient *m_manager = nullptr;
    InvoiceFormContext m_context;
    std::unique_ptr<IConfirm> m_invoiceConfirm;
    std::unique_ptr<TDMLocalInvoice> m_dmInv;
    std::unique_ptr<TdmSelectInvoiceClient> m_selectInv;
    std::unique_ptr<TdmBranchClient> m_branches;
    std::unique_ptr<TdmSelectPaymentClient> m_selectPay;
    /// Shown only while refunds are included.
    std::vector<QWidget *> m_refundBox;
    InvoiceBookingModel *m_lines = nullptr;
    QButtonGroup *m_kindGroup = nullptr;
    QButtonGroup *m_rateGroup = nullptr;
    bool m_isShowing = false;
    bool m_loading = false;
    /// The trip balance due date read when the save starts.
    QDate m_tripBalanceDueDate;
    bool m_clickedBox = false;
    /// Values are being set by code: typing handlers and defaults keep out.
    bool m_isLoading = false;
    /// The sale and refund choices are being set by code.
    bool m_fromEnable = false;
    /// The agent editors react to changes only while set.
    bool m_agentChange = true;
    /// The client profile's travelers, read by the first SetLineDepartments.
    std::optional<std::vector<InvoiceDetailRows::ClientTraveler>> m_clientTravelers;
    /// The agency's bank accounts with their currencies, read by the first BankCurrencyCode.
    std::optional<std::vector<std::pair<qint64, QString>>> m_bankCurrencies;
    /// The typed card number last sealed and its sealed text.
    QString m_sealedFrom;
    QString m_sealedText;
    /// Travel type names with their numbers.
    std::vector<std::pair<QString, qint64>> m_travelTypes;
};
