#pragma once

#include "ui/tfmksbase.h"
#include "ui/tfrlistview.h"

#include <QHash>
#include <QList>
#include <QStringList>

class DataSet;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class TdmInventoryClient;

/**
 * The pullable inventory details of a pull query, with the facts of the
 * selected one below (provider, IDs, counts, prices, itinerary). One row is
 * picked for a reservation; a res card picks several into its detail list
 * (INVENTORYNO, INVENTORYDETAILNO, COUNT). The pull button counts the units
 * the selection takes: the passengers for Air, Rail, Insurance and
 * Miscellaneous, one for Hotel, Car, Cruise and Tour, none otherwise.
 */
class TfrInventoryPull : public TfrListView
{
    Q_OBJECT

public:
    explicit TfrInventoryPull(QWidget *parent = nullptr);
    ~TfrInventoryPull() override;

    QToolButton *bPull = nullptr;
    QMenu *pInvTW = nullptr;
    QAction *PullfromInventoryandImporttoReservation1 = nullptr;
    QAction *PullFromInventoryandLaunchTidewire1 = nullptr;
    QPushButton *bRequery = nullptr;
    QPushButton *bCancel = nullptr;
    QPushButton *bView = nullptr;
    QAction *miView = nullptr;
    QWidget *spInventory = nullptr;
    QLabel *lTravelCat = nullptr;
    QLabel *lVendorName = nullptr;
    QLabel *lProvider = nullptr;
    QLineEdit *cbProvider = nullptr;
    QLabel *lCode = nullptr;
    QLineEdit *cbCode = nullptr;
    QLineEdit *edInventoryID = nullptr;
    QLineEdit *edItinDesc = nullptr;
    QLineEdit *edDuration = nullptr;
    QLineEdit *dpStartDate = nullptr;
    QLineEdit *dpEndDate = nullptr;
    QLineEdit *edGroupID = nullptr;
    QLabel *lBlocked = nullptr;
    QLabel *lUsed = nullptr;
    QLabel *lAvail = nullptr;
    QLineEdit *edDesciption = nullptr;
    QLabel *lAdd1 = nullptr;
    QLineEdit *edAdd = nullptr;
    QLineEdit *edCategory = nullptr;
    QLabel *lAdd2 = nullptr;
    QLineEdit *edDeck = nullptr;
    QLineEdit *edRateCode = nullptr;
    QLabel *lPricing1 = nullptr;
    QList<QLabel *> lPricing;
    QList<QLineEdit *> eBase;
    QList<QLineEdit *> eTax;
    QList<QLineEdit *> eComm;
    QList<QLabel *> lTotal;
    QListWidget *lbItinerary = nullptr;

    // Set by the caller before DoOnCreateFrame and LoadFrameFromData.
    void SetdmInventory(TdmInventoryClient *module) { m_inventory = module; }
    void SetInvQuery(DataSet *query);
    DataSet *InvQuery() const { return m_query; }
    /// With a list, several rows may be chosen and the result goes into it.
    void SetInvDetailListDS(DataSet *list);
    void SetNoOfPax(int pax) { m_noOfPax = pax; }
    void SetNoOfAdults(int adults) { m_noOfAdults = adults; }
    /// What the window holding the frame is called decides where the column layout is kept.
    void SetColumnKeys(QString reservationKey, QString rescardKey);
    /// Opens an inventory record read-only on one detail.
    void SetRecordViewer(std::function<void(qint64 inventoryNo, qint64 detailNo)> viewer)
    {
        m_viewer = std::move(viewer);
    }

    bool Requery() const { return m_requery; }
    qint64 InventoryNo() const { return m_inventoryNo; }
    qint64 InvDetailNo() const { return m_invDetailNo; }
    bool InvAndLaunchTW() const { return m_invAndLaunchTW; }
    /// The units the selection takes, as the pull button shows them.
    int PaxToPull() const { return m_paxToPull; }
    /// How many times an inventory record was read for the facts panel.
    int InventoryLoads() const { return m_inventoryLoads; }

    void DoOnCreateFrame() override;
    void LoadFrameFromData() override;
    DataSet *GetDataSet() override { return m_query; }
    void GetFieldText(int columnIndex, QString &text) override;
    void ItemSelected(int row, bool selected) override;
    void AfterMultiSelect() override;
    void AfterSelectAll() override;
    void AdjustColumns() override;
    void GetColumnsRegKey(QString &key) override;

    void DoPull();
    void ViewSelected();
    void CollectSelection();
    void ShowDetails();

signals:
    /// The holding window closes with OK (a pull or "Query") or Cancel.
    void Finished(bool accepted);
    /// The cruise layout shows the cabin category row.
    void categoryShown(bool shown);

private:
    void buildPanel();
    void positionOnSelectedRow();
    bool CheckAdults();
    void FillResult();
    void SetPullButtonStyle(int count);
    void ShowCategoryLayout(int category);
    void ShowPricingLayout(bool perPerson);
    /// What the facts panel shows of one inventory record besides the row: read once per window.
    struct InventoryFacts
    {
        QStringList itinerary;
        qint64 vendorNo = 0;
    };
    const InventoryFacts &factsOf(qint64 inventoryNo);
    /// The launch item acts only for a vendor the supplier connection knows.
    void UpdateTidewireItem(qint64 inventoryNo);
    qint64 number(const char *field) const;
    qint64 cents(QStringView field) const;
    QString text(const char *field) const;

    TdmInventoryClient *m_inventory = nullptr;
    DataSet *m_query = nullptr;
    DataSet *m_detailList = nullptr;
    int m_noOfPax = 0;
    int m_noOfAdults = 0;
    bool m_requery = false;
    qint64 m_inventoryNo = -1;
    qint64 m_invDetailNo = -1;
    bool m_invAndLaunchTW = false;
    int m_paxToPull = 0;
    QList<qint64> m_invNoArr;
    QList<qint64> m_detailNoArr;
    QList<int> m_travelCatArr;
    QString m_reservationKey;
    QString m_rescardKey;
    std::function<void(qint64, qint64)> m_viewer;
    /// The itinerary lines of each inventory read for the facts panel (each one is read once per window).
    QHash<qint64, InventoryFacts> m_facts;
    int m_inventoryLoads = 0;
};

/// "Reservation Inventory Pull" / "Res Card Inventory Pull": the pull list in a window of its own.
class TfmInventoryPull : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmInventoryPull(QWidget *parent = nullptr);
    ~TfmInventoryPull() override;

    TfrInventoryPull *PullFrame() const { return m_frame; }

protected:
    QString GetFormStateRegKey() override;

private:
    TfrInventoryPull *m_frame = nullptr;
};
