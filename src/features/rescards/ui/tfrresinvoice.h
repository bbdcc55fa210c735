#pragma once

#include "features/rescards/ui/tfrrescardlistview.h"
#include "features/settings/client/tresinvsettings.h"

#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class RescardInvoices;

/**
 * The Invoices tab of the res card window: the invoices of the res card's
 * reservations (the window's invoice list) with their totals per currency,
 * re-print and print settings, void and un-void. New invoices come from the
 * window's Invoice command, not from here.
 */
class TfrResInvoice : public TfrRescardListView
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

private:
    void selectionActions();
    /// The selected invoice's row of the list; nullptr without a selection or a saved res card.
    DataSet *selectedInvoice();
    RescardInvoices &invoiceModule();

    std::unique_ptr<TResInvSettings> m_invSettings;
    std::unique_ptr<class IConfirm> m_confirm;
    std::unique_ptr<RescardInvoices> m_dmInvoice;
};
