#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmserverbasedseditprovider.h"

#include <QList>

#include <memory>
#include <vector>

struct TableDecl;

/**
 * The server module of one inventory record: the header (INVENTORY) with its
 * details nested as "InventoryDetailQuery" (each with its itemized amounts
 * "InventoryItemizeQuery", its units "InventoryInstanceQuery" and the read-only
 * counts SOLD and AVAILABLE), its itinerary "InventoryItinQuery", destinations
 * "InventoryDestinationQuery" and groups "InventoryMarketingQuery", and the
 * vendor's name VENDORNAME, loaded by "RecNo" and the session's agency.
 *
 * An apply writes every changed row of the six writable tables with
 * generator keys for temporary ones; unit rows are the database's own (its
 * triggers keep one per blocked place) and are never written here. Loads
 * and the questions about stored inventory need the inventory read right,
 * writes the write right, deletions the delete right; a detail's quantity is
 * never below 0.
 */
class TdmServerInventory : public TdmServerBaseDSEditProvider
{
public:
    TdmServerInventory();
    ~TdmServerInventory() override;

    QString ClassName() const override { return QStringLiteral("TdmServerInventory"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// -1 when the inventory is not there; 0 when a reservation links one of its units; else 1.
    int OkToDeleteInventory(qint64 invNo);
    /// The number of details of inventory `invNo`.
    int OkToDeleteInvDetail(qint64 invNo);
    /// The inventory whose detail owns unit `invInstanceNo`; 0 for an unknown unit.
    qint64 GetInstanceInventoyNo(qint64 invInstanceNo);
    /// The next detail number, reserved for the caller.
    qint64 GetNewInventoryDetailNo();
    /**
     * Moves `qty` unsold units of detail `invDetailNo` from database `fromGuid` to `toGuid`, all or none:
     * "Cannot re-allocate. Inventory already sold." when none could move, "Cannot re-allocate. Not
     * enough available Inventory." when fewer than `qty` (or `qty` is more than the detail blocks).
     * A `qty` below 0 is refused with "The quantity cannot be below 0.", a detail of no record of the
     * agency with "Record Not Found.".
     */
    void ReallocateInventory(qint64 invDetailNo, qint64 fromGuid, qint64 toGuid, int qty);

    /// The most units one line of a group contract may block: as many as one re-allocation moves at once.
    static constexpr int MaxContractLineUnits = 9000;
    /**
     * Saves the new inventories of one group-contract file in one transaction
     * "ImportGroupContracts", all or none. `contracts` is a JSON array with
     * one change set per contract, in the file's order, each as a client
     * module sends its changes (every row a new one). Each contract is checked
     * and written in turn; a change to stored inventory, a line above
     * MaxContractLineUnits or a failing row rolls every contract back and
     * raises a message that names the contract (its position and group ID)
     * and, for a line, its position. Answers the new inventory numbers in order.
     */
    QList<qint64> ImportGroupContracts(const QString &contracts);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeApplyUpdates() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// How the rows of one writable level of the record are written.
    struct Level
    {
        QString nestedField; ///< empty: the record's own row
        const TableDecl *table = nullptr;
        QString keyField;
        QString childLink; ///< the link column of the rows nested below it
        ServerQuery *insert = nullptr;
        ServerQuery *update = nullptr;
        ServerQuery *remove = nullptr;
    };
    Level *levelOf(const DataSet &delta);
    void applyRow(DataSet &delta, UpdateKind updateKind, Level &level);
    qint64 countOf(ServerQuery &query, qint64 number);
    /// A detail row sent with a quantity below 0 is refused.
    void requireQuantityInRange(DataSet &delta);
    /// The units detail `invDetailNo` of the agency blocks; "Record Not Found." for none.
    qint64 blockedOf(qint64 invDetailNo);
    /// Moves one unit; false when another session sold or moved it meanwhile.
    bool moveUnit(qint64 unitNo, qint64 fromGuid, qint64 toGuid);
    /// The change sets of ImportGroupContracts' array, in the record's shape.
    std::vector<std::unique_ptr<DataSet>> readContracts(const QString &contracts);

    std::vector<Level> m_levels;
    ServerQuery &m_readHeader;
    ServerQuery &m_existsQuery;
    ServerQuery &m_linkedQuery;
    ServerQuery &m_detailCountQuery;
    ServerQuery &m_instanceOwnerQuery;
    ServerQuery &m_allocQuery;
    ServerQuery &m_reallocQuery;
    ServerQuery &m_blockedQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerInventoryRemoteClass{{
    .serverModule = "TdmServerInventory",
    .clientModule = "TdmInventoryClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmServerBaseDSEditProvider"}};
