#pragma once

#include "util/registeredservice.h"
#include <QString>

#include <memory>

class DataSet;
class InventoryPullModule;
class QWidget;

/**
 * What the reservation editor needs of group inventory to pull from it and to
 * show a linked record: the inventory client module, the pull filter and pick
 * dialogs over the inventory manager's query, the instance look-up and the
 * record view. Group inventory registers one; without it the editor's
 * Inventory button and inventory link, and the Inventory command of the res
 * card's Reservations tab, stay disabled.
 */
class InventoryPullServices : public RegisteredService<InventoryPullServices>
{
public:
    /// The presets of the pull filter dialog; -1 and empty texts for none.
    struct FilterPresets
    {
        int TravelCat = -1;
        qint64 VendorNo = -1;
        /// -1 lets the dialog take the user's saved filter, 0 uses only the presets.
        int OverrideDefFilter = -1;
        QString GroupName;
        QString GroupID;
        QString RateCode;
        /// The res card's pull (its filter offers no reservation presets).
        bool FromRescard = false;
    };

    /// What the pick dialog answered.
    struct Pick
    {
        bool Accepted = false;
        /// The user asked for a new filter pass.
        bool Requery = false;
        qint64 InventoryNo = -1;
        /// 0 when the chosen record has no detail lines.
        qint64 InvDetailNo = -1;
        /// Start the supplier connection after the pull.
        bool InvAndLaunchTW = false;
    };

    virtual ~InventoryPullServices() = default;

    /// A new inventory client module for one editor window.
    virtual std::unique_ptr<InventoryPullModule> CreateInventoryModule() = 0;
    /// The pull filter dialog; OK runs the inventory query and answers true.
    virtual bool ShowPullInvFilter(QWidget *owner, const FilterPresets &presets) = 0;
    /// Whether the last inventory query found records.
    virtual bool QueryHasRows() = 0;
    /// The pick dialog ("Reservation Inventory Pull") over the last query's records.
    virtual Pick PickInventory(QWidget *owner, InventoryPullModule &module, int NoOfPax, int NoOfAdults) = 0;
    /**
     * The res card's pull window ("Res Card Inventory Pull") over the last
     * query's records: the user chooses detail lines and how many units of
     * each into `PullList` (INVENTORYNO, INVENTORYDETAILNO, COUNT). Only
     * Accepted, Requery and InvAndLaunchTW of the answer are meaningful.
     */
    virtual Pick PickForRescard(QWidget *owner, InventoryPullModule &module, int NoOfPax, int NoOfAdults,
                                DataSet &PullList) = 0;
    /// The inventory record and detail of share `InstanceNo`; false when it no longer exists.
    virtual bool LookUpInventoryLink(qint64 InstanceNo, qint64 &InventoryNo, qint64 &InvDetailNo) = 0;
    /// The inventory record, read-only and modal, on detail `InvDetailNo`.
    virtual void ShowInventoryRecord(QWidget *owner, qint64 InventoryNo, qint64 InvDetailNo) = 0;

};
