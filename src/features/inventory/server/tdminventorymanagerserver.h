#pragma once

#include "features/query/server/tdmmanagerserver.h"

#include <functional>
#include <memory>

class DataSet;

/**
 * The server module of the group-inventory manager: its filters are
 * inventory filters (TInventoryQueryL3Buffer), its rows inventories
 * ("INVENTORY", "INVENTORYNO"; detail lines repeat them), and it finishes
 * each SELECT with the sort columns of the column list (by position in a
 * union, where only the last part keeps its ORDER BY).
 *
 * The column list comes from the client folder (TInvenManagerColList), so
 * the module is given a way to make it; without one it keeps a list of no
 * columns that knows the catalogue's table aliases. The inventory-pull
 * module derives from it.
 */
class TdmInventoryManagerServer : public TdmManagerServer
{
public:
    using ColumnListFactory = std::function<std::unique_ptr<TColList>()>;

    explicit TdmInventoryManagerServer(ColumnListFactory makeColumns = {});
    ~TdmInventoryManagerServer() override;

    /**
     * False when the dataset's statement tests the detail lines ("ID.") in
     * its WHERE part while the result has no INVENTORYDETAILNO field: a
     * report per detail line cannot run on it. True for any dataset that is
     * no query of this module.
     */
    bool CheckInventoryFilterDetailColumnDetail(const DataSet &dataset) const;
    /// The same test on a statement's lines (true for none).
    static bool FilterDetailColumnDetailOk(const QStringList &sql, bool hasDetailNoField);

protected:
    TOriginalManagerType GetOriginalManagerType() const override { return omtInventory; }
    TManagerOverride GetManagerOverride() const override { return moInventory; }
    bool IsDetailTable(const QString &tableName) const override;
    std::unique_ptr<TColList> CreateColumnList() override;
    std::unique_ptr<ManagerSqlBuffer> CreateQueryBuffer() override;
    void BuildDatasetSQL(TKSPlusSQLGenerator &g, TColList *columns, QStringList &sql) override;
    QString GetMainTableName() const override { return QStringLiteral("INVENTORY"); }
    QString GetKeyFieldName() const override { return QStringLiteral("INVENTORYNO"); }

    /// Completes one part of the union chain with the sort columns (`head` is the first part).
    virtual void FinishPart(TKSPlusSQLGenerator &part, TKSPlusSQLGenerator &head, TColList &columns);

private:
    ColumnListFactory m_makeColumns;
};
