#pragma once

#include "features/inventory/ui/inventoryrowentrydialog.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TdmInventoryClient;
class THyperControler;
class THyperLabel;

/// The description list of itemized amounts as the look-up table holds it.
struct ItemizeDescriptions
{
    QStringList texts;
    int maxLength = -1;
    bool freeFlow = true;
    /// The program's list controller the description link joins, and the list read again after the user maintained it.
    THyperControler *listController = nullptr;
    std::function<ItemizeDescriptions()> reload = nullptr;
};

/**
 * The modal "Itemize" window: the itemized amounts of the inventory
 * detail the module shows, entered over a grid, with running totals. Rows
 * stay in the module until the inventory is saved; No at the close
 * question returns them to where the window started (or to the caller's
 * save point when it already held one).
 */
class TfmInventoryItemize : public InventoryRowEntryDialog
{
    Q_OBJECT

public:
    /// `heldSavePoint` >= 0: the caller already holds the amounts' save point and the window takes none.
    TfmInventoryItemize(TdmInventoryClient &inventory, ItemizeDescriptions descriptions, int heldSavePoint,
                        QWidget *parent = nullptr);

    /// Whether the window took the save point StartSavePoint(); the caller keeps it then.
    bool TookSavePoint() const { return m_tookSavePoint; }
    qint64 TotalBase() const { return m_totalBase; }
    qint64 TotalTax() const { return m_totalTax; }
    qint64 TotalComm() const { return m_totalComm; }

    QLineEdit *edQty = nullptr;
    QComboBox *cbAddsub = nullptr;
    THyperLabel *hlDescription = nullptr;
    QComboBox *cbDescription = nullptr;
    QLineEdit *edBase = nullptr;
    QLineEdit *edTax = nullptr;
    QLineEdit *edTaxPercent = nullptr;
    QLineEdit *edComm = nullptr;
    QLineEdit *edCommPercent = nullptr;
    QLineEdit *edTotalFare = nullptr;
    QPushButton *bOk = nullptr;
    QTableWidget *gAmount = nullptr;
    QLineEdit *edTotalBase = nullptr;
    QLineEdit *edTotalTax = nullptr;
    QLineEdit *edTotalComm = nullptr;
    QLineEdit *edTotTotalFare = nullptr;

protected:
    void clearEntry() override;
    void readDataSetToForm() override;
    void writeFormToDataSet() override;
    void appendRow() override;
    bool moveRow(bool up) override;
    QStringList gridTexts(const DataSet &rows) const override;
    void rowsEdited() override { calcTotals(); }
    void SetControlsEnabled(bool enabled) override;

private:
    void buildControls();
    void connectControls();
    void calcTotals();
    void taxEdited();
    void taxPercentLeft();
    void commPercentLeft();
    void baseEdited();
    void showFare();

    TdmInventoryClient &m_inv;
    bool m_tookSavePoint = false;
    int m_maxSortNo = 0;
    qint64 m_totalBase = 0;
    qint64 m_totalTax = 0;
    qint64 m_totalComm = 0;
};
