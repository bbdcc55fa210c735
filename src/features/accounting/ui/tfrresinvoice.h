#pragma once

#include "features/rescards/client/rescardformhost.h"
#include "features/settings/client/tresinvsettings.h"
#include "ui/tfrlistview.h"

#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class RescardInvoices;
class TdmRescardClient;

/**
 * The Invoices tab of the res card window: the invoices of the res card's
 * reservations (the window's invoice list) with their totals per currency,
 * re-print and print settings, void and un-void. New invoices come from the
 * window's Invoice command, not from here. The res card window hosts it
 * through RescardTabRegistry and is reached through RescardFormView and
 * RescardInvoicesView.
 */
class TfrResInvoice : public TfrListView, public RescardHostedTab
{
    Q_OBJECT

public:
    explicit TfrResInvoice(QWidget *parent = nullptr);
    ~TfrResInvoice() override;

    void DoOnCreateFrame(QWidget *sender) override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetColumnsRegKey(QString &key) override;
    void GetDefaultSortField(QString &fieldName) override;
    bool CanAdd() override { return false; }
    bool CanModify() override { return false; }
    bool CanDelete() override { return false; }
    /// The res card window (or the frame on it) that hosts the tab.
    QWidget *GetOwnerForm(QWidget *sender) override;

    /// The list and its totals again.
    void RefreshTab() override;

    /// The hosting res card window; nullptr when the tab is not on one.
    RescardFormView *RescardForm() const;
    /// The hosting window's invoices; nullptr when the tab is not on a res card window.
    RescardInvoicesView *RescardInvoicesForm() const;
    /// The hosting window's res card module; nullptr without one.
    TdmRescardClient *ResData() const;

    /// Fills the totals panel from the res card's totals, with the paid amounts read again.
    void CalculateTabTotals();
    /// The tab's invoice print settings, made from the res card's report defaults on first use.
    TResInvSettings &InvSettings();

    void btnPrintInvoiceClick();
    void bInvFormatClick();
    /// Voids the selected invoice, or offers to un-void a void one.
    void bVoidInvClick();
    void bMoreCurrClick();
    /// The res card invoice's Merge to PNR dialog for the selected invoice (none for a new res card).
    void bMergeToPNRClick();

    QPushButton *bInvFormat = nullptr;
    QPushButton *bMergeToPNR = nullptr;
    QPushButton *btnPrintInvoice = nullptr;
    QPushButton *bVoidInv = nullptr;
    QToolButton *bMoreCurr = nullptr;
    /// The totals rows: currency, invoice, paid, commission-track and open amounts.
    QLabel *lCurrCode[2] = {};
    QLabel *lbInvoice[2] = {};
    QLabel *lbPaidInvoice[2] = {};
    QLabel *lbCommTrackInvoice[2] = {};
    QLabel *lbOpenInvoice[2] = {};

protected:
    /// A res card's lists may change rows in a synchronised copy of the database too.
    bool GetSyncCopyCanMakeChanges() override { return true; }

private:
    void selectionActions();
    /// The selected invoice's row of the list; nullptr without a selection or a saved res card.
    DataSet *selectedInvoice();
    RescardInvoices &invoiceModule();

    std::unique_ptr<TResInvSettings> m_invSettings;
    std::unique_ptr<class IConfirm> m_confirm;
    std::unique_ptr<RescardInvoices> m_dmInvoice;
};
