#pragma once

#include <QObject>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TfmInventory;

/**
 * The detail area of the inventory window: the controls of one detail
 * (quantity, description, the category's extra fields, rate code, remarks)
 * with the pricing grid and its itemized amounts, the synchronised
 * databases' allocation; New, Insert, Update and Delete move the controls
 * into the window's detail rows, and a change of travel category converts
 * every detail's prices between unit and per-person pricing.
 */
class InventoryDetailEditor final : public QObject
{
    Q_OBJECT

public:
    explicit InventoryDetailEditor(TfmInventory &window) : QObject(nullptr), m_window(window) {}

    /// The detail controls, parented to the window; the window lays out `pcDetail`.
    void buildDetailControls();
    void connectDetailControls();
    void applyDetailLayout(int category);
    void showCurrentDetail();
    void selectGridDetail(qint64 detailNo);
    qint64 currentDetailNo();
    void insertDetail();
    /// Asks whether an edited detail is saved first; false when the user cancels.
    bool promptSaveDetail();
    void travelCategoryChanged();
    bool DetailsChanged() const { return m_detailsChanged; }

    /// Grid moves do not reach the detail controls while raised.
    int DisableDetailMoves = 0;

    QTabWidget *pcDetail = nullptr;
    QWidget *tsDetailGeneral = nullptr;
    QWidget *tsSyncAllocation = nullptr;
    QLabel *lbDetailNo = nullptr;
    QLineEdit *edDetailQuantity = nullptr;
    QLineEdit *edDetailDescription = nullptr;
    QLabel *lbDetailMisc = nullptr;
    QLineEdit *edDetailMisc = nullptr;
    QLabel *lbDetailCategory = nullptr;
    QLineEdit *edDetailCategory = nullptr;
    QLabel *lbDetailDeck = nullptr;
    QLineEdit *edDetailDeck = nullptr;
    QLineEdit *edRateCode = nullptr;
    QLabel *lbDetailSold = nullptr;
    QLabel *lbDetailAvailable = nullptr;
    QPlainTextEdit *mmDetailInvoiceRemarks = nullptr;
    QPlainTextEdit *mmDetailAgentRemarks = nullptr;
    /// The pricing grid: row captions, base, tax, total and commission of its four rows.
    QLabel *lbPricing[4] = {};
    QLineEdit *edBase[4] = {};
    QLineEdit *edTax[4] = {};
    QLabel *lbTotal[4] = {};
    QLineEdit *edComm[4] = {};
    QPushButton *btnItemize = nullptr;
    QTableWidget *grSyncAlloc = nullptr;
    QPushButton *btnReallocate = nullptr;

private:
    void setDetailsChanged(bool changed);
    bool detailEdited() const;
    bool askAbandonDetail();
    void restoreItemizeSavePoint();
    void detailRowChanged(int row);
    void loadDetailToControls();
    void clearDetailControls();
    void writeDetailFromControls();
    void showRowTotal(int row);
    void newDetail();
    void updateDetail();
    void deleteDetail();
    void itemize();
    void restorePreviousCategory();
    bool anyDetailHasSupplements();
    void convertDetailsPricing(bool toUnit);
    void reallocate();
    void reloadKeepDetail();

    TfmInventory &m_window;
    bool m_detailsChanged = false;
    /// The detail the controls show (-1: none).
    qint64 m_currentDetailNo = -1;
    /// The itemized amounts' save point a New detail took (-1: none).
    int m_itemizeSavePoint = -1;
};
