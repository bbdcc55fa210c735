#pragma once

#include "client/tdmbaselocaldseditprovider.h"
#include "data/dataset/dataset.h"
#include "features/rescards/client/inventorypull.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class LookupList;

/**
 * One inventory record on the client (TdmServerInventory): the header row
 * (the main dataset) with cursors on its details (cdsInvDet, by number), the
 * current detail's itemized amounts (cdsInvItem, by SORTNO) and units
 * (cdsInvInst, bound only when asked or in a synchronised database), the
 * itinerary (cdsInvItin, by SORTNO), destinations and groups; and
 * cdsSyncAlloc, one row per detail and synchronised database with the units
 * allocated there and those still unsold, filtered to the current detail.
 *
 * New rows take temporary keys, which the server replaces on save; a new
 * detail takes a real generator number at once. The record is saved with
 * the base's ApplyUpdates("Inventory").
 */
class TdmInventoryClient : public TDMBaseLocalDSEditProvider, public InventoryPullModule
{
public:
    /// One synchronised database as the allocation table names it.
    struct SyncDatabase
    {
        qint64 number = 0;
        QString title;
        bool active = true;
    };

    explicit TdmInventoryClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmInventoryClient() override;

    QString ClassName() const override { return QStringLiteral("TdmInventoryClient"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerInventory"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The synchronised databases (number, title, active) the allocation table names; the owner's list.
    void SetSyncDatabases(QList<SyncDatabase> databases) { m_syncDatabases = std::move(databases); }
    /// This database's number among them (0: not synchronised).
    void SetSyncGuidNo(qint64 number) { m_syncGuidNo = number; }
    qint64 SyncGuidNo() const { return m_syncGuidNo; }

    DataSet &cdsInvDet() override { return m_det; }
    DataSet &cdsInvItem() override { return m_item; }
    DataSet &cdsInvInst() override { return m_inst; }
    DataSet &cdsInvItin() override { return m_itin; }
    DataSet &inventoryRecord() override { return GetMainQueryDataset(); }
    DataSet &cdsInvDest() { return m_dest; }
    DataSet &cdsInvGroups() { return m_groups; }
    DataSet &cdsSyncAlloc() { return m_alloc; }

    // --- loading -----------------------------------------------------------------------
    /// Loads record `RecNo` (NewGeneratorRecNo: a new row with a generator key) and binds the cursors.
    qint64 LoadInventory(qint64 RecNo, bool LoadInstance);
    /// A new header row with a generator key and GROUPPULL "N"; answers the key.
    qint64 NewInventory();
    int MaxItinerarySortNo() const { return m_maxItinerarySortNo; }

    // --- new rows ------------------------------------------------------------------------
    /// Appends a detail with the next generator number, linked to the header, SOLD and AVAILABLE 0 (left in insert state).
    void AppendDetail();
    /// Appends an itemized amount of the current detail with a temporary key (left in insert state).
    void AppendItemize();
    /// Appends an itinerary row with a temporary key and the next SORTNO (left in insert state).
    void AppendItinerary();
    void AppendDestination(const QString &destination);
    void AppendGroup(const QString &groupName);

    // --- counts ---------------------------------------------------------------------------
    /// Over the loaded details: Total the blocked units, Sold the sold ones, Available the rest.
    void GetInventoryTotals(qint64 InvNo, int &Total, int &Sold, int &Available);
    /// True when some detail of the loaded record has sold units; the current detail stays.
    bool HasAnySold();

    // --- the server module's operations ---------------------------------------------------
    int OkToDeleteInventory(qint64 InvNo);
    int OkToDeleteInvDetail(qint64 InvNo);
    qint64 GetInstanceInventoyNo(qint64 InvInstanceNo);
    void ReallocateInventory(qint64 InvDetailNo, qint64 FromGUID, qint64 ToGUID, int Qty);
    /**
     * Saves the new records of `contracts` (modules of one group-contract file, each holding one new
     * inventory, none saved yet) in one server transaction, all or none; answers their numbers in order.
     * A failure raises "Error Saving Inventory: <the server's reason>", and nothing is saved.
     */
    static QList<qint64> SaveContractInventories(const std::vector<TdmInventoryClient *> &contracts);
    /// Deletes detail `recno` of inventory `InvNo`: "Error Saving Inventory: <reason>" on failure.
    void DeleteInventoryDetailRecord(qint64 InvNo, qint64 recno);
    /// Deletes inventory `recno` with its rows: "Error Deleting Inventory: <reason>" on failure.
    void DeleteInventoryRecord(qint64 recno);

    // --- copying and ordering ------------------------------------------------------------
    /// Copies the record `Source` holds into this module's new record (no units).
    void CopyFromInventory(TdmInventoryClient &Source);
    /// Swaps SORTNO of the current row with the row above or below; false when there is none.
    bool MoveSortNo(DataSet &Rows, bool MoveUp);
    bool MoveUpSegment() { return m_itinerarySorted = MoveSortNo(m_itin, true); }
    bool MoveDownSegment() { return m_itinerarySorted = MoveSortNo(m_itin, false); }
    bool MoveUpAmount() { return MoveSortNo(m_item, true); }
    bool MoveDownAmount() { return MoveSortNo(m_item, false); }
    bool ItinerarySorted() const { return m_itinerarySorted; }
    void ClearItinerarySorted() { m_itinerarySorted = false; }

    // --- allocation ------------------------------------------------------------------------
    /// Rebuilds cdsSyncAlloc from the units of every detail (one look-up per unit).
    void BuildSyncAllocation();
    /// Shows the allocation rows of detail `DetailNo` only; a negative number shows all.
    void FilterSyncAlloc(qint64 DetailNo);
    /**
     * Lists the current detail's databases: "<title> - Avail: <n>" into `L` for active ones, into `LInactive`
     * for the others. True when something can move: units unsold here, or units an inactive database holds.
     */
    bool GetReallocationDBs(QStringList &L, QList<qint64> &LObjects, QStringList &LInactive,
                            QList<qint64> &LInactiveObjects);

    // --- InventoryPullModule ---------------------------------------------------------------
    /// Reads record `InventoryNo` with its units when another one (or none) is loaded, then finds the detail.
    bool LocateInventoryDetail(qint64 InventoryNo, qint64 InvDetailNo) override;
    int AvailableCount() override;
    void RefreshAvailability(qint64 InventoryNo) override;
    bool ApplyAllocation() override;
    QString LastServerError() const override { return m_lastServerError; }
    void ReleaseShares(const QList<qint64> &InstanceNos) override;

private:
    void bindCursors(bool loadInstance);
    void updateMaxItinerarySortNo();
    void createAllocation();
    static void copyRowFields(DataSet &Source, DataSet &Target, const QStringList &Excluded);

    DataSet m_det;
    DataSet m_item;
    DataSet m_inst;
    DataSet m_itin;
    DataSet m_dest;
    DataSet m_groups;
    DataSet m_alloc;
    QList<SyncDatabase> m_syncDatabases;
    qint64 m_syncGuidNo = 0;
    int m_maxItinerarySortNo = 0;
    bool m_itinerarySorted = false;
    QString m_lastServerError;
};
