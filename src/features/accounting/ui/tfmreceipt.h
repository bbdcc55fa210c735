#pragma once

#include "features/accounting/client/receiptissue.h"
#include "features/accounting/ui/tfrbaseressettings.h"
#include "ui/tfmbasetransactionrecord.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LookupList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ReceiptRemarkSets;
class TDMAppServerClient;
class TIBBranchComboBox;
class TKSCache;
class TdmBranchClient;
class TdmSelectItinInvRemarksClient;

/// What a receipt report is given by the receipt form.
struct ReceiptPrint
{
    bool Draft = true;
    qint64 ProfileNo = 0;
    qint64 BranchNo = 0;
    qint64 ReceiptNumber = 0;
    qint64 VoucherNo = 0;
    QDateTime ReceiptDate;
    QString AmountText;   ///< the amount as typed
    QString BankCurrency; ///< the bank account's currency label
    QString Remarks;
    QString PayNo;
    QString PayType;
    QString ReceiptAmount; ///< agency currency, "#,##0.00"
    QString BusinessNo;
    QString Group;
    QString BankAmount; ///< the amount in the bank's currency, "#,##0.00"
};

/// What the receipt form takes from the agency's settings and the login.
struct ReceiptFormContext
{
    bool CanadaEdition = false;
    QString AgencyCurrency;
    QDate EndOfPeriod;
    QDate Today = QDate::currentDate();
    /// Agency settings 35 (cash and check), 37 (card merchant) and 53 (electronic funds), as stored.
    QString DefaultBankSetting;
    QString CCMerchantBankSetting;
    QString EFTBankSetting;
    /// The branches the user may access (not owned).
    const LookupList *Branches = nullptr;
    QStringList AllowedBranches;
    bool HasDefaultAgent = false;
    qint64 DefaultAgentNo = 0;
    qint64 DefaultAgentBranch = -1; ///< -1: the agent profile names no branch
    /// What the Remarks button's receipt settings window reads (branches, header and footer designs).
    std::function<PrintSettingsSources()> PrintSources;
    /// The receipt report: issued (receipt number set) or draft (0).
    std::function<void(QWidget *form, const ReceiptPrint &print)> PrintReceipt;

    static ReceiptFormContext FromCache(TKSCache &cache);
};

/**
 * A new receipt of one client: amount, form of payment, branch and its bank
 * account, remarks. Issuing saves the payment with its open voucher and
 * hands the receipt to the report; the form then closes. Closing it with
 * an amount or anything else changed asks first, Yes issuing the receipt.
 */
class TfmReceipt : public TfmBaseTransactionRecord
{
    Q_OBJECT

public:
    TfmReceipt(TDMAppServerClient *manager, ReceiptFormContext context, QMdiArea *mdiArea = nullptr,
               QMenu *windowsMenu = nullptr, QWidget *parent = nullptr);
    ~TfmReceipt() override;

    /// Stores the client and prepares the new receipt (branch, bank account, remarks).
    void SetProfile(qint64 profileNo, const QString &name, const QString &type, const QString &businessNo);

    /// The checks before preview and issue; the first failure is shown and focused.
    bool ValidateReceipt();
    /// Issues the receipt; false when a check or the save failed (the form stays open).
    bool IssueReceipt();
    void PreviewReceipt();
    /// "Remarks": the receipt settings on the branch, agent and client remarks; OK takes the branch remarks.
    void EditRemarks();

    qint64 BankAccountNo() const { return m_bankAccountNo; }
    bool HasBankCurrency() const { return m_hasBankCurrency; }
    qint64 ReceiptAmount() const { return m_receiptAmount; }
    qint64 ReceiptNo() const { return m_receiptNo; }
    bool RemarksChanged() const { return m_remarksChanged; }
    qint64 SelectedPayMethod() const;

    QLineEdit *edAmount = nullptr;
    QComboBox *cbPaymentType = nullptr;
    QLabel *lCheckCC = nullptr;
    QLineEdit *edCheckNumber = nullptr;
    QComboBox *cbCCNumber = nullptr;
    TIBBranchComboBox *edBranchNo = nullptr;
    QComboBox *cbPaymentGroup = nullptr;
    QLineEdit *edBankAccount = nullptr;
    QLineEdit *edDate = nullptr;
    QCheckBox *IncVoucher = nullptr;
    QCheckBox *IncPayment = nullptr;
    QPlainTextEdit *mRemarks = nullptr;
    QLabel *lCurrency = nullptr;
    QLabel *lConvRate = nullptr;
    QLineEdit *edConvRate = nullptr;
    QLabel *lLocalCurrency = nullptr;
    QLineEdit *edEquivAmount = nullptr;
    QPushButton *bRcptFormat = nullptr;
    QPushButton *bPreview = nullptr;
    QPushButton *bIssueReceipt = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    bool GetIsNewRecord() const override { return true; }
    void SetIsNewRecord(bool) override {}
    qint64 GetRecordNo() const override { return m_receiptNo; }
    void SetRecordNo(qint64) override {}
    void DoAssignControlValues() override {}
    QString GetDefaultMenuItemText() override;
    int GetDefaultMenuItemIconIndex() override { return -1; }
    bool DoSaveRecord() override { return IssueReceipt(); }
    void DoAssignFieldValues() override {}
    /// The controls emptied as the window is shown; the remarks count as untouched afterwards.
    void ClearForm() override;

private:
    struct BankRow
    {
        qint64 bankNo = 0;
        QString currency;
        qint64 rate = 0;
    };

    void fillPaymentTypes();
    qint64 amountCents() const;
    qint64 rate() const { return m_rate; }
    void paymentTypeChanged();
    void branchChanged();
    void amountChanged();
    void computeBankAccount();
    void computeCurrency();
    void loadBranchReceiptSettings();
    void loadClientCards();
    const QList<BankRow> &banks();
    TdmSelectItinInvRemarksClient &branchRemarks();
    QString payNumber() const;
    QString formOfPaymentText() const;
    bool cardTyped() const;
    void setRemarksText(const QString &text);
    ReceiptPrint printOf(bool draft) const;

    TDMAppServerClient *m_manager;
    ReceiptFormContext m_context;
    qint64 m_profileNo = 0;
    QString m_profileName;
    QString m_profileType;
    QString m_businessNo;
    qint64 m_bankAccountNo = 0;
    bool m_hasBankCurrency = false;
    qint64 m_rate = 10000;
    qint64 m_receiptAmount = 0;
    qint64 m_receiptNo = 0;
    bool m_remarksLoaded = false;
    bool m_remarksChanged = false;
    bool m_loading = false;
    std::unique_ptr<TdmBranchClient> m_branch;
    std::unique_ptr<TdmSelectItinInvRemarksClient> m_branchRemarks;
    std::unique_ptr<ReceiptRemarkSets> m_remarkSets;
    std::optional<QList<BankRow>> m_banks;
};
