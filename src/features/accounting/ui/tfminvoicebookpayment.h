#pragma once

#include <functional>

#include "data/currency.h"
#include "data/dataset/bookmark.h"
#include "ui/tfmrecordbase.h"

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TdmSelectInvoiceClient;
class TdmSelectPaymentClient;

/// "Booking Payment": what to do when a line's payments fall short of its amount.
class TfmInvoicePaymentValidate : public QDialog
{
    Q_OBJECT

public:
    enum Result : int { UpdateInvoiceAmount = 1, LeaveBalanceOpen = 2, ReturnToPayment = 3 };

    explicit TfmInvoicePaymentValidate(QWidget *parent = nullptr);
    /// The button chosen; closing otherwise returns to the payments.
    int FValidateRes = -1;

    QPushButton *bUpdateInvoice = nullptr;
    QPushButton *bLeaveOpen = nullptr;
    QPushButton *bReturn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};

/**
 * "Booking Payment": the payments of one booking line of the invoice window,
 * edited in the window's planned payments while they are filtered to the
 * line. Save points of the payments and of the client's open vouchers taken
 * when shown let Cancel, answered No, undo everything done here.
 */
class TfmInvoiceBookPayment : public TfmRecordBase
{
    Q_OBJECT

public:
    /// `vouchers` lists the client's open vouchers (VOUCHERNO, BALANCE in cents); nullptr offers none.
    TfmInvoiceBookPayment(TdmSelectPaymentClient &payments, TdmSelectInvoiceClient *vouchers, QWidget *parent = nullptr);
    ~TfmInvoiceBookPayment() override;

    // --- set by the invoice window before showing -----------------------------------
    qint64 FBookingNo = 0;
    QDateTime FDatePaid;
    /// The line's sale or refund base.
    Currency FInvBaseAmount;
    /// The line's total: what the payments are checked against.
    Currency FInvAmount;
    bool FIsArcBooking = false;
    /// Commission tracking shown as paid: card payments only.
    bool FCCPaymentOnly = false;
    QString FCurrCode;
    QString FAgencyCurrCode;
    qint64 FConvRate = 10000;
    bool FShowForeignCurr = false;
    bool FIsRefund = false;
    /// The login may pay by voucher and the database is not a synchronised copy.
    bool FVoucherPayAllowed = true;
    bool FDebitCardOffered = false;
    QString ArcCaption = QStringLiteral("ARC");
    /// Seals a typed whole card number on the server; the row keeps the sealed text and the mask, never the number.
    std::function<QString(const QString &)> FSealCardNumber;

    // --- what the dialog leaves ---------------------------------------------------------
    /// Rows were inserted, updated or deleted.
    bool FDSChange = false;
    /// The line's amount is to become the payments' total.
    bool FUpdateInvAmt = false;

    /// The showing steps: the offered forms, the line's rows, the save points.
    void PrepareToShow();
    /// PrepareToShow, then modal; true for OK.
    bool ShowForLine();

    void ShowFormOfPayment();
    bool ValidatePaymentRow();
    bool CheckPaymentsAgainstInvoice();
    void ShowPaymentTotal();
    void LoadCurrentPayment();
    void ClearPaymentForm();
    /// Asks Insert, Update or Cancel for a changed entry; true when nothing is pending any more.
    bool SaveIfChanged();
    /// The sum of the line's payments.
    Currency PaymentTotal() const;
    int FormOfPay() const;

    void bInsertClick();
    void bUpdateClick();
    void bResetClick();
    void bDeleteClick();
    void bOKClick();
    void bCancelClick();

    QComboBox *cbBookPaymentForm = nullptr;
    QLabel *lPaymentNo = nullptr;
    QLineEdit *eBookCheckNo = nullptr;
    QLineEdit *cbBookCCNo = nullptr;
    QComboBox *cbVoucher = nullptr;
    QLineEdit *edAmount = nullptr;
    QLineEdit *edInvAmt = nullptr;
    QLineEdit *edTotalAmt = nullptr;
    QTableView *gPayment = nullptr;
    QPushButton *bInsert = nullptr;
    QPushButton *bUpdate = nullptr;
    QPushButton *bReset = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    bool FormCloseQuery() override { return true; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// False when the typed card number could not be sealed (told to the user); nothing is written then.
    bool write(bool asNew);
    /// Seals the card edit's typed whole number into m_sealed (empty for a kept mask or no card form).
    bool sealTypedCard();
    void rowMoved();
    Currency amount() const;
    qint64 voucherNo() const;
    /// What the voucher has left for the row being written: its balance, plus what the current row takes of it.
    Currency voucherAvailable(qint64 voucher);
    void giveBackVoucher();
    /// The typed number m_sealed was sealed from, and the sealed text.
    QString m_sealedFrom;
    QString m_sealedText;
    /// What the row being written takes: the sealed text of its typed number, if any.
    QString m_sealed;
    void fillVouchers();

    TdmSelectPaymentClient &m_payments;
    TdmSelectInvoiceClient *m_vouchers = nullptr;
    bool m_disablePayDataSet = false;
    bool m_verifyCCNo = false;
    Bookmark m_currentRec;
    int m_startSavingPoint = 0;
    int m_startSavingVouchers = 0;
};
