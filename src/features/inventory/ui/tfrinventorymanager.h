#pragma once

#include "features/inventory/ui/tfrl2invfilter.h"
#include "features/query/ui/managertabs.h"
#include "features/query/ui/tfrquerymanager.h"

#include <functional>

class QPushButton;
class TDMBaseLocalDatasnap;
class TKSCache;
class TKSGlobalSettings;
class TLoginSecurity;
class TdmInventoryClient;
class TfrInvenFilterLevel1;

/// The inventory record windows as the inventory manager reaches them; the inventory screens install them.
struct InventoryManagerWindows
{
    /// Brings the open window of the inventory forward, or opens it on the detail (-1: none); failures throw.
    std::function<void(qint64 inventoryNo, qint64 detailNo)> open;
    /// A new inventory window, copied from `copyFromNo` unless it is -1.
    std::function<void(qint64 copyFromNo)> openNew;
    /// Releases the open window of the inventory, when there is one.
    std::function<void(qint64 inventoryNo)> close;
};

/// What the inventory manager reads besides its connection; nothing is owned.
struct InventoryManagerSources
{
    /// The logged-in user; without one nothing may be added, copied or deleted.
    const TLoginSecurity *login = nullptr;
    /// The agency-wide copy buffer of Copy and Paste.
    TKSGlobalSettings *globalSettings = nullptr;
    /// The filter tabs' lists, read when a filter window or the level-1 frame is made.
    std::function<InvFilterLists()> lists;
    /// The level-1 vendor pickers' profile look-up.
    TDMBaseLocalDatasnap *profileLookup = nullptr;
    /// This database's number among the synchronised ones, for the delete module.
    qint64 syncGuidNo = 0;
    InventoryManagerWindows windows;

    /// The cache's login, settings and lists; the windows are the caller's.
    static InventoryManagerSources fromCache(TKSCache &cache);
};

/**
 * The "Inventory" tab of the manager window: the query manager over
 * inventory with the level-1 quick filter, the level-2 and level-3 windows
 * and the record actions: add, open (an open window comes to the front),
 * copy and paste through the agency's copy buffer, and delete inventories
 * or, with detail columns shown, chosen details.
 */
class TfrInventoryManager : public TfrQueryManager
{
    Q_OBJECT

public:
    explicit TfrInventoryManager(const InventoryManagerSources &sources, QWidget *parent = nullptr);
    ~TfrInventoryManager() override;

    inline static const QString NoDeleteRight = QStringLiteral("You do not have adequate rights to delete this record.");
    inline static const QString HasReservations = QStringLiteral(
        "Cannot delete Inventory. Reservations exists for this Inventory item or it is allocated to another database.");
    inline static const QString AlreadyDeleted = QStringLiteral(
        "Unable to delete Inventory record because the Inventory has already been deleted. Please refresh query for "
        "current view.");
    inline static const QString DetailAlreadyDeleted = QStringLiteral(
        "Unable to delete Inventory Detail record because the Inventory Detail has already been deleted. Please "
        "refresh query for current view.");
    inline static const QString LastDetail =
        QStringLiteral("Cannot Delete. Inventory requires at least one Detail Record. Please Modify instead.");

    QPushButton *btnInvenCopy = nullptr;
    QPushButton *btnInvenPaste = nullptr;

    /// The manager window's Inventory tab over `sources`.
    static QueryManagerTab Tab(const InventoryManagerSources &sources);

    TManager Manager() const override { return TManager::mInventory; }
    int GetViewManagerID() const override { return 6; }
    int DataSetCode() const override { return 6; }
    std::unique_ptr<TManagerQueryBuffer> CreateQueryBuffer() override;
    TTabLevel TabLevelOfDialogID(int dialogID) override;

    TfrInvenFilterLevel1 *GetLevel1Frame();
    /// Whether the current result has one row per inventory detail.
    bool CurrentQueryHasDetailColumn() override;
    /// The copy buffer holds an inventory.
    bool CopyBufferHoldsInventory() const;
    void CopyInventory();
    void PasteInventory();
    void NewInventory() { AddRecord(-1, CurrentDataSet()); }

    void SetQueryControlsEnabled(bool enabled) override;

    /// The login's rights: Copy, Paste, Add and Delete.
    void ProcessMyLogin() override;

protected:
    void Translate() override;
    void InitControls() override;
    void CloseRecordForm(qint64 recordNo) override;
    QString GetColumnsRegPath() override;
    void MakeLevel1Filter() override;
    TfrBaseFilterLevel1 *CreateQueryFrameLevel1() override;
    TfmBaseQueryL2 *CreateQueryFormLevel2() override;
    TfmBaseQueryL3 *CreateQueryFormLevel3() override;
    std::unique_ptr<TdmManagerClient> CreateManagerDM() override;
    QString GetKeyFieldName() override { return QStringLiteral("INVENTORYNO"); }
    QString GetColumnsCaption() override { return tr("Inventory Columns"); }
    void SetTopPanelConstraints() override;
    void UpdateResultsPopup() override;
    void LinkQueryFrameLevel1() override;
    bool CanRunLevel1Query() override;
    void AddRecord(int typeID, DataSet *dataset) override;
    void ModifyRecord(DataSet *dataset) override;
    void DeleteRecord() override;

private:
    bool mayAdd() const;
    bool mayDelete() const;
    bool mayWrite() const;
    void updateCopyPaste(bool enabled);
    InvFilterLists lists() const;
    std::unique_ptr<TdmInventoryClient> inventoryModule();
    /// The marked rows' inventory and detail numbers, each pair once, in row order.
    QList<QPair<qint64, qint64>> selectedPairs();
    void deleteMarked();
    void DeleteInventories();
    void DeleteInventoryDetails(const QList<QPair<qint64, qint64>> &pairs);

    InventoryManagerSources m_sources;
};
