#pragma once

#include "features/inventory/server/invaddresstabbuffer.h"
#include "features/inventory/server/invdetailtabbuffer.h"
#include "features/inventory/server/invflightinfotabbuffer.h"
#include "features/inventory/server/invgentabbuffer.h"
#include "features/inventory/server/invitintabbuffer.h"
#include "features/query/model/managerquerybuffer.h"
#include "features/query/server/managersqlbuffer.h"

#include <memory>

/**
 * The filter of the group-inventory manager (and of the inventory pull
 * list): the general, itinerary, flight information, address and detail
 * tabs, in this stream order. It builds one inventory SELECT over
 * "INVENTORY IG": one row per inventory, or per detail line when the lines
 * are joined, with the counts of sold and available places.
 *
 * The general tab's travel category is the four other tabs' TravelCat for
 * the buffer's life. The inventory filter has no restriction by user and no
 * count statement of its own (the server module counts by keys).
 */
class TInventoryQueryL3Buffer : public ManagerSqlBuffer
{
public:
    /// The default select list's counts, by their aliases.
    static const QString SoldItem;
    static const QString AvailableItem;

    TInventoryQueryL3Buffer();
    ~TInventoryQueryL3Buffer() override;

    TInvGenTabBuffer &tabInvGen();
    TInvItinTabBuffer &tabInvItin();
    TInvFlightInfoTabBuffer &tabInvFlightInfo();
    TInvAddressTabBuffer &tabInvAddr();
    TInvDetailTabBuffer &tabInvDetail();

    void AddSummaryLines(SummaryLines &lines, bool isLevel3, bool flatSummary) const override;
    /// The result query whatever `countOnly` says; `manColumns` is the inventory column list.
    void BuildSQL(TKSPlusSQLGenerator &g, QStringList *sql, bool countOnly, const TColList *manColumns,
                  bool isLevel1) override;
    TOriginalManagerType GetMyManagerType() const override { return omtInventory; }
    TManager GetManagerType() const override { return TManager::mInventory; }
    QString GetTitle() const override;
    void GetTabClassNames(QStringList &names) const override;
    QString GetAllRecordsCaption() const override;
    void SetSelectCountClause(TKSPlusSQLGenerator &g) override;
    /// Writes nothing: the inventory manager has no count statement.
    void BuildCountSQL(QStringList &countSql, const QString &extraCondition = {}) override;

private:
    /// The select list; true when a counted item was added.
    bool addSelectList(TKSPlusSQLGenerator &g, const TColList *columns, qint64 allocToDB) const;

    std::unique_ptr<TInvGenTabBuffer> m_tabInvGen;
    std::unique_ptr<TInvItinTabBuffer> m_tabInvItin;
    std::unique_ptr<TInvFlightInfoTabBuffer> m_tabInvFlightInfo;
    std::unique_ptr<TInvAddressTabBuffer> m_tabInvAddr;
    std::unique_ptr<TInvDetailTabBuffer> m_tabInvDetail;
};
