#pragma once

#include "features/rescards/ui/tfrrescardlistview.h"
#include "data/dataset/dataset.h"

#include <QByteArray>

#include <memory>

class InventoryPullModule;
class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class RescardInvoices;

/**
 * The Reservations tab of the res card window: the res card's reservations
 * with both totals rows (all confirmed reservations, the selected one), and
 * the door to the reservation editor (Add, Modify, Service Fee, insurance),
 * copy and paste between res cards, the supplier connection and the pull of
 * group inventory.
 */
class TfrResReservations : public TfrRescardListView
{
    Q_OBJECT

public:
    explicit TfrResReservations(QWidget *parent = nullptr);
    ~TfrResReservations() override;

    /// One of the five amounts of a totals row, in whole hundredths.
    enum class Amount { ResTotal, Invoiced, Comm, Balance, Net, Count };

    /// Fills both totals rows from the res card totals and the selected reservation.
    void PopulateTotals();
    /// Opens the reservation editor on a new insurance reservation of `DefaultVendor`.
    void AddInsuranceReservation(qint64 DefaultVendor);

    void CopyReservation();
    void PasteReservation();
    void AddServiceFee();
    void Tidewire();
    /// The Inventory button: the pull filter and window of the registered group-inventory services.
    void PullInventory();
    /// Merge To PNR: the credit-limit prompt, then the registered PNR builder for the res card's profile.
    void MergeToPnr();
    /// PNR Import: the registered import dialog, then the booking written into the res card.
    void ImportPnr();
    /**
     * Writes the chosen lines of the pull list (INVENTORYNO, INVENTORYDETAILNO,
     * COUNT) as confirmed reservations, saves them with the shares they take,
     * reloads the res card and clears its changed state. Answers whether
     * anything was written; every refusal is told to the user.
     */
    bool ApplyInventoryPull(InventoryPullModule &inventory);
    /// The pull list; made on first use.
    DataSet &InvDetailList();
    bool InvAndLaunchTW = false;

    /// The amount shown in the first (all confirmed) or second (selected) row.
    QString AmountText(bool selectedRow, Amount amount) const;

    // Components the window and tests reach.
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnPaste = nullptr;
    QToolButton *btnPNR = nullptr;
    QToolButton *btnTidewire = nullptr;
    QToolButton *btnInventory = nullptr;
    QToolButton *btnServiceFee = nullptr;
    QAction *miBtnMergeToPNR = nullptr;
    QAction *miBtnPNRImport = nullptr;
    QAction *miCopy = nullptr;
    QAction *miPaste = nullptr;
    QMenu *miPNR = nullptr;
    QAction *miMergeToPNR = nullptr;
    QAction *miPNRImport = nullptr;
    QAction *miTidewire = nullptr;
    QAction *miInventory = nullptr;
    QAction *miServiceFee = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *pnlTotals = nullptr;
    QLabel *lAllCaption = nullptr;
    QLabel *lSelCaption = nullptr;
    QPushButton *bMoreCurr = nullptr;

    void DoOnCreateFrame(QWidget *sender) override;
    void DoOnDestroyFrame() override;
    void Translate() override;
    DataSet *GetDataSet() override;
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void GetColumnsRegKey(QString &key) override;
    bool CanAdd() override;
    bool CanModify() override;
    bool CanDelete() override;
    void SetAddEnabled(bool value) override;
    void SetModifyEnabled(bool value) override;
    void SetDeleteEnabled(bool value) override;
    void LoadColumnSettings() override;
    void SaveColumnSettings() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;
    bool DoMoveRecord(bool up) override;
    void AdjustColumns() override;

protected:
    void SetControlsReadOnly(bool readOnly) override;

private:
    bool hasRight(int right) const;
    static bool pnrOffered();
    static bool mergeOffered();
    static bool inventoryOffered();
    /// The filter and pick cycles of a pull; false when the user ended the pull.
    bool queryAndPickInventory(class InventoryPullServices &services, int adults);
    bool passengersBeingEdited();
    void updateCopyEnabled();
    void updatePasteEnabled();
    void setToolsEnabled(bool enabled);
    void populateSelectedTotals();
    void showCurrencies();
    /// Hands the res card to the reservation editor: a new reservation with these presets, or the current one.
    void openReservationEditor(bool newReservation, qint64 vendor, int category, qint64 baseAmount);
    /// Asks the currency questions of a paste from `source` (positioned on the copied reservation).
    bool currenciesAgree(class TdmRescardClient &source);
    void showPastedReservation(qint64 reservationNo);

    QLabel *m_amounts[2][int(Amount::Count)] = {};
    bool m_passengersEdited = false;
    std::unique_ptr<DataSet> m_invDetailList;
    std::unique_ptr<RescardInvoices> m_invoices;
    std::unique_ptr<InventoryPullModule> m_inventory;
    /// The last inventory filter of a pull, kept between query cycles.
    QByteArray m_queryFilter;
};
