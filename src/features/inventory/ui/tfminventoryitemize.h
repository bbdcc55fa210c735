#pragma once

#include "ui/tfmksbase.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TdmInventoryClient;

/// The description list of itemized amounts as the look-up table holds it.
struct ItemizeDescriptions
{
    QStringList texts;
    int maxLength = -1;
    bool freeFlow = true;
};

/**
 * The modal "Itemize" window: the itemized amounts of the inventory
 * detail the module shows, entered over a grid, with running totals. Rows
 * stay in the module until the inventory is saved; No at the close
 * question returns them to where the window started (or to the caller's
 * save point when it already held one).
 */
class TfmInventoryItemize : public TfmKSBase
{
    Q_OBJECT

public:
    /// `heldSavePoint` >= 0: the caller already holds the amounts' save point and the window takes none.
    TfmInventoryItemize(TdmInventoryClient &inventory, ItemizeDescriptions descriptions, int heldSavePoint,
                        QWidget *parent = nullptr);

    /// Whether rows were inserted, updated, deleted or moved.
    bool DataChanged() const { return m_dataChanged; }
    /// The save point No returns to; the caller keeps it when the window took it.
    int StartSavePoint() const { return m_startSavePoint; }
    bool TookSavePoint() const { return m_tookSavePoint; }
    qint64 TotalBase() const { return m_totalBase; }
    qint64 TotalTax() const { return m_totalTax; }
    qint64 TotalComm() const { return m_totalComm; }
    bool HasRows() const;

    QLineEdit *edQty = nullptr;
    QComboBox *cbAddsub = nullptr;
    QComboBox *cbDescription = nullptr;
    QLineEdit *edBase = nullptr;
    QLineEdit *edTax = nullptr;
    QLineEdit *edTaxPercent = nullptr;
    QLineEdit *edComm = nullptr;
    QLineEdit *edCommPercent = nullptr;
    QLineEdit *edTotalFare = nullptr;
    QPushButton *bInsert = nullptr;
    QPushButton *bUpdate = nullptr;
    QPushButton *bReset = nullptr;
    QPushButton *bDelete = nullptr;
    QPushButton *btnUp = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bCancel = nullptr;
    QTableWidget *gAmount = nullptr;
    QLineEdit *edTotalBase = nullptr;
    QLineEdit *edTotalTax = nullptr;
    QLineEdit *edTotalComm = nullptr;
    QLineEdit *edTotTotalFare = nullptr;

protected:
    bool FormCloseQuery() override;
    void RecordChangedColors(bool changed) override;
    void SetControlsEnabled(bool enabled) override;

private:
    void buildControls();
    void connectControls();
    void clearEntry();
    void writeFormToDataSet();
    void readDataSetToForm();
    void insertRow();
    void updateRow();
    void deleteRow();
    void move(bool up);
    void calcTotals();
    void fillGrid();
    void showCurrentRow();
    void confirmRowChange(int row);
    bool savePendingRow();
    void taxEdited();
    void taxPercentLeft();
    void commPercentLeft();
    void baseEdited();
    void showFare();
    qint64 currentKey() const;

    TdmInventoryClient &m_inv;
    int m_startSavePoint = -1;
    bool m_tookSavePoint = false;
    bool m_dataChanged = false;
    bool m_closing = false;
    int m_disableMoves = 0;
    qint64 m_currentKey = 0;
    int m_maxSortNo = 0;
    qint64 m_totalBase = 0;
    qint64 m_totalTax = 0;
    qint64 m_totalComm = 0;
};
