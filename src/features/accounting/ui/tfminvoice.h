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

class InvoiceAmountsPanel;
class InvoiceBookingModel;
class InvoiceChecks;
class InvoiceLineAgents;
class InvoicePayments;
class InvoiceWriter;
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
    /// Agency settings 2032 to 2036: which payments of ARC and supplier bookings become payments of the invoice
    /// (from the agency's settings: every form the agency did not set to "N").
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
    /// Prints the invoice once generated and previews it before; without one the window says the document is not available.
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

    // --- the parts that own the window's concerns -------------------------------------
    /// The sale and refund amounts of the current line.
    InvoiceAmountsPanel &amounts() { return *m_amounts; }
    /// The agents of the lines.
    InvoiceLineAgents &agents() { return *m_agents; }
    /// Submit-to, travel type, the invoice payment and the lines' own payments.
    InvoicePayments &payments() { return *m_payments; }
    /// The checks before generating.
    InvoiceChecks &checks() { return *m_checks; }
    /// The save and the document.
    InvoiceWriter &writer() { return *m_writer; }

    /// The client's profile type, written on the payments and their applications.
    QString ClientProfileType;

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
    // The parts work on the window's widgets and state.
    friend class InvoiceAmountsPanel;
    friend class InvoiceLineAgents;
    friend class InvoicePayments;
    friend class InvoiceChecks;
    friend class InvoiceWriter;

    void includeRefundsChanged();
    /// The window's defaults of a line just loaded (travel type, submit-to, payment, agents).
    void lineLoaded(InvoiceBookingLine &line, qint64 lineNo);
    int currentRow() const;
    InvoiceBookingLine *currentLine();
    /// Money or a rate in an editor, in hundredths; 0 when unreadable.
    static qint64 centsIn(const QLineEdit *edit);
    static void setCents(QLineEdit *edit, qint64 cents);

    TdmRescardClient &m_rescard;
    TDMAppServerClient *m_manager = nullptr;
    InvoiceFormContext m_context;
    std::unique_ptr<IConfirm> m_invoiceConfirm;
    std::unique_ptr<TDMLocalInvoice> m_dmInv;
    std::unique_ptr<TdmSelectInvoiceClient> m_selectInv;
    std::unique_ptr<TdmBranchClient> m_branches;
    std::unique_ptr<TdmSelectPaymentClient> m_selectPay;
    std::unique_ptr<InvoiceAmountsPanel> m_amounts;
    std::unique_ptr<InvoiceLineAgents> m_agents;
    std::unique_ptr<InvoicePayments> m_payments;
    std::unique_ptr<InvoiceChecks> m_checks;
    std::unique_ptr<InvoiceWriter> m_writer;
    /// Shown only while refunds are included.
    std::vector<QWidget *> m_refundBox;
    InvoiceBookingModel *m_lines = nullptr;
    QButtonGroup *m_kindGroup = nullptr;
    QButtonGroup *m_rateGroup = nullptr;
    bool m_isShowing = false;
    bool m_loading = false;
    bool m_clickedBox = false;
    /// The sale and refund choices are being set by code.
    bool m_fromEnable = false;
    /// The agent editors react to changes only while set.
    bool m_agentChange = true;
};
