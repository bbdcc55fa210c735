#pragma once

#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfrl2invfilter.h"
#include "features/rescards/client/inventorypullservices.h"

#include <QByteArray>

#include <functional>
#include <memory>

class TDMAppServerClient;
class TdmInventoryPullManagerClient;
class UserOptions;

/**
 * Group inventory's side of a pull into reservations: the pull filter
 * ("Inventory Query Level 2" with the default-filter choice) over the pull
 * query, the pick windows over its result, the look-up of a pulled unit and
 * the read-only record view. The filter of one pull is kept between its
 * passes, so "Query" starts from the last one.
 */
class InventoryPullWindows final : public InventoryPullServices
{
public:
    struct Sources
    {
        TDMAppServerClient *connection = nullptr;
        /// Where the user's default pull filter is kept (none: not kept).
        std::shared_ptr<UserOptions> options;
        /// Read at each pull: the lists of the moment.
        std::function<InventoryFormContext()> context;
        /// The settings keys of the pick list's column layout.
        QString reservationColumnsKey;
        QString rescardColumnsKey;
    };

    explicit InventoryPullWindows(Sources sources);
    ~InventoryPullWindows() override;

    std::unique_ptr<InventoryPullModule> CreateInventoryModule() override;
    bool ShowPullInvFilter(QWidget *owner, const FilterPresets &presets) override;
    bool QueryHasRows() override;
    Pick PickInventory(QWidget *owner, InventoryPullModule &module, int NoOfPax, int NoOfAdults) override;
    Pick PickForRescard(QWidget *owner, InventoryPullModule &module, int NoOfPax, int NoOfAdults,
                        DataSet &PullList) override;
    bool LookUpInventoryLink(qint64 InstanceNo, qint64 &InventoryNo, qint64 &InvDetailNo) override;
    void ShowInventoryRecord(QWidget *owner, qint64 InventoryNo, qint64 InvDetailNo) override;

    /// The pull query's module (made at the first filter).
    TdmInventoryPullManagerClient *Manager() const { return m_manager.get(); }

private:
    Pick pick(QWidget *owner, InventoryPullModule &module, int NoOfPax, int NoOfAdults, DataSet *PullList);
    static InvFilterLists listsOf(const InventoryFormContext &context);

    Sources m_sources;
    std::unique_ptr<TdmInventoryPullManagerClient> m_manager;
    QByteArray m_filter;
};

/// Installs InventoryPullWindows for the login's program; the reservation editors' Inventory commands use it.
std::unique_ptr<InventoryPullWindows> MakeProgramInventoryPullWindows();
