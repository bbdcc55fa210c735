#pragma once

#include "features/accounting/ui/tfmpayhistoryquery.h"
#include "features/profiles/client/profileformhost.h"
#include "ui/tfrlistview.h"

#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QPushButton;
class ReceiptRemarkSets;
class TDMLocalPaymentQuery;
class TfmReceiptRep;
struct PrintSettingsSources;

/// The values a payment history run hands to the payment query.
struct PayHistoryQueryValues
{
    qint64 profileNo = 0;
    qint64 invoiceClientNo = -1; ///< -1: not a vendor's history; 0: any client
    QDateTime payFrom;
    QDateTime payTo;
    QString ckCcNo;
    qint64 amountFrom = 0;
    qint64 amountTo = 0;
    qint32 payType = 0;
    qint32 payMethod = 0;
    qint32 invoiceNumber = 0;

    bool operator==(const PayHistoryQueryValues &) const = default;
};

/// What the Payment History tab takes from the login and the program.
struct PayHistorySources
{
    /// Makes the receipt report of a re-print (empty: no re-print is offered).
    std::function<std::unique_ptr<TfmReceiptRep>()> makeReport;
    /// The header/footer and branch lists of the receipt format window.
    std::function<PrintSettingsSources()> printSources;
};

/**
 * The Payment History tab of a profile: the payments of the client or vendor by the
 * filters of its query dialog, the receipt format (which client and agent remarks print)
 * and the re-print of a receipt issued here.
 */
class TfrProfPayHistoryDSP : public TfrListView, public PaymentHistoryTab
{
    Q_OBJECT

public:
    explicit TfrProfPayHistoryDSP(QWidget *parent = nullptr);
    ~TfrProfPayHistoryDSP() override;

    PayHistorySources Sources;

    /// The query values for a profile of `profileType` and the dialog's filters.
    static PayHistoryQueryValues QueryValues(const QString &profileType, qint64 profileNo,
                                             const PayHistoryFilter &filter);
    /// The text of a payment type code; empty for null, and for an unknown code (logged once).
    QString PayTypeText(const QVariant &code);

    void DoOnCreateFrame(QWidget *sender) override;
    using TfrListView::DoOnCreateFrame;
    void LoadFrameFromData() override;
    QWidget *GetOwnerForm(QWidget *sender) override;
    bool GetSyncCopyCanMakeChanges() override { return true; }
    void ClearFrame() override;
    DataSet *GetDataSet() override;
    void GetColumnsRegKey(QString &key) override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetDefaultSortField(QString &fieldName) override { fieldName = QStringLiteral("PAYMENTDATE"); }
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }

    void RunPaymentHistoryQuery() override;
    void RunKSPayHistoryInvNumQuery(qint32 InvNum) override;
    bool PaymentHistoryOpen() const override;
    /// Sets the dialog up for the profile, shows it and runs the query on OK.
    void CustomQueryClick();
    void ReceiptFormatClick();
    void ReprintClick();
    /// The values the last run handed to the query.
    const PayHistoryQueryValues &LastQueryValues() const { return m_lastValues; }

    TfmPayHistoryQuery *dialog() const { return m_dialog; }

    QPushButton *btnRunQuery = nullptr;
    QPushButton *btnCustomQuery = nullptr;
    QPushButton *btnReceiptFormat = nullptr;
    QPushButton *btnReprint = nullptr;
    QAction *miRunQuery = nullptr;
    QAction *miCustomQuery = nullptr;
    QAction *miReceiptFormat = nullptr;
    QAction *miReprint = nullptr;

private:
    /// The profile form behind the frame (directly, or behind the dialog that hosts it); nullptr when none.
    ProfileFormView *profileForm() const;
    ProfileFormView::Shown shown() const;
    TdmProfileClient *profileData() const { return shown().profile; }
    QString profileType() const;
    qint64 profileNo() const;
    QString profileName() const;
    void setupDialog();
    void loadReceiptRemarks();
    TDMAppServerClient *connection() const;

    std::unique_ptr<TDMLocalPaymentQuery> m_query;
    TfmPayHistoryQuery *m_dialog = nullptr;
    std::unique_ptr<ReceiptRemarkSets> m_remarks;
    PayHistoryQueryValues m_lastValues;
    QSet<QString> m_unknownPayTypes;
};

class TKSCache;
/// Registers the Payment History tab with the profile window.
void RegisterPaymentHistoryTab(TKSCache &cache);
