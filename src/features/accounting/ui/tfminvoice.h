#pragma once

#include "features/accounting/client/invoicelineloader.h"
#include "features/accounting/ui/tfrbaseressettings.h"
#include "features/settings/client/tresinvsettings.h"
#include "ui/tfmrecordbase.h"

#include <QDate>

#include <memory>
#include <vector>

class InvoiceBookingModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMAppServerClient;
class TdmRescardClient;
class TdmSelectInvoiceClient;
class TdmSelectPaymentClient;
class TdmSelectProfileClient;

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
    /// The agent profiles and their rates; without it "More Agents" stays disabled.
    TdmSelectProfileClient *Agents = nullptr;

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

    // --- what the form keeps ---------------------------------------------------------
    QString InvType;
    Currency InvoiceTotals;
    Currency LocalCurrTotalFare;
    Currency VoucherBal;
    qint64 FAgentNo = 0;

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

    InvoiceBookingModel *Lines() const { return m_lines; }
    TdmSelectInvoiceClient &dmSelectInv() { return *m_selectInv; }
    /// The payments planned per line (keyed by line number, from 1).
    TdmSelectPaymentClient &dmSelectPay() { return *m_selectPay; }

    QLineEdit *eLocatorNo = nullptr;
    QLineEdit *eGroupNo = nullptr;
    QLineEdit *eBranch = nullptr;
    QDateEdit *dtIssueDate = nullptr;
    QLabel *lClientName = nullptr;
    QLabel *lVoucherBalanceCaption = nullptr;
    QLabel *lVoucherBalance = nullptr;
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
    void includeRefundsChanged();
    QString submitToText(const InvoiceBookingLine &line) const;

    TdmRescardClient &m_rescard;
    InvoiceFormContext m_context;
    std::unique_ptr<TdmSelectInvoiceClient> m_selectInv;
    std::unique_ptr<TdmSelectPaymentClient> m_selectPay;
    /// Shown only while refunds are included.
    std::vector<QWidget *> m_refundBox;
    InvoiceBookingModel *m_lines = nullptr;
    bool m_isShowing = false;
    bool m_loading = false;
    bool m_clickedBox = false;
};
