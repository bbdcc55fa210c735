#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDMAppServerClient;
class TVLProfileEdit;
class TVlDateEdit;
class TdmSelectProfileClient;

/// The filters of a payment history run, as the payment query takes them.
struct PayHistoryFilter
{
    qint64 clientNo = 0;        ///< "Paid by Client" (0: none)
    qint64 vendorNo = 0;        ///< "Paid by Vendor" (0: none)
    qint64 invoiceClientNo = 0; ///< "Invoiced to Client" (0: none)
    QString ckCcNo;
    qint64 amountFrom = 0; ///< cents
    qint64 amountTo = 0;
    QDate payFrom;
    QDate payTo;
    int payType = 0;   ///< position in the payment type list, 0 any
    int payMethod = 0; ///< position in the payment method list, 0 any
    qint32 invoiceNumber = 0;
};

/**
 * "Payment History Query": the filters of a profile's payment history. The dialog is
 * kept by its tab and reused: closing hides it, the filters stay until Reset.
 */
class TfmPayHistoryQuery : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPayHistoryQuery(TDMAppServerClient *connection, QWidget *parent = nullptr);
    ~TfmPayHistoryQuery() override;

    /**
     * Sets the dialog up for profile `profileNo` of type `profileType`: a client-side
     * profile fixed in the client group ("Paid by Client" for I and C, "Paid by Other"
     * otherwise), a vendor or service provider fixed in the vendor group with "Invoiced to
     * Client" offered.
     */
    void SetupForProfile(const QString &profileType, qint64 profileNo, const QString &profileName);
    /// Empties every filter; a profile picker only when it is enabled or hidden.
    void Reset();
    /// The filters as they stand.
    PayHistoryFilter Filter();
    /// OK: refused with "Invoiced to Client is Invalid" while that entry is not a profile.
    void accept() override;

    QGroupBox *gbClient = nullptr;
    QGroupBox *gbVendor = nullptr;
    TVLProfileEdit *edClient = nullptr;
    TVLProfileEdit *edVendor = nullptr;
    QLineEdit *edCkCcNo = nullptr;
    QLineEdit *edAmountFrom = nullptr;
    QLineEdit *edAmountTo = nullptr;
    TVlDateEdit *dePayFrom = nullptr;
    TVlDateEdit *dePayTo = nullptr;
    QComboBox *cbPayType = nullptr;
    QComboBox *cbPayMethod = nullptr;
    QLineEdit *neInvoiceNum = nullptr;
    QLabel *lbInvocedToClient = nullptr;
    TVLProfileEdit *edInvocedToClient = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnReset = nullptr;

    /// Cents of an amount typed with up to two decimals; blank or unreadable is 0.
    static qint64 AmountCents(const QString &text);

private:
    std::unique_ptr<TdmSelectProfileClient> m_profiles;
};
