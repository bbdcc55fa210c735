/*
 * Connects the inventory pull dialogs with the client data modules behind them. The calls build on
 * each other: ShowPullInvFilter keeps the filter and runs the level 2 query, QueryHasRows tells
 * whether it found anything, and a pick shows those rows and returns the chosen inventory and
 * detail. The filter and the query's module stay in the object between calls, so a pick works on
 * the last accepted filter. The form context is fetched through a callback whenever it is needed,
 * not stored.
 */
#include "features/inventory/ui/inventorypullwindows.h"

#include "features/inventory/client/tdminventorymanagerclient.h"
#include "features/inventory/model/inventorycolumns.h"
#include "features/inventory/ui/invfilterlists.h"
#include "features/inventory/ui/tfminvqueryl2.h"
#include "features/inventory/ui/tfrinventorypull.h"

#include "client/tkscache.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "util/ksenvironment.h"
#include "util/useroptions.h"

using namespace Qt::StringLiterals;

InventoryPullWindows::InventoryPullWindows(Sources sources)
    : m_sources(std::move(sources))
{
}

InventoryPullWindows::~InventoryPullWindows() = default;

InvFilterLists InventoryPullWindows::listsOf(const InventoryFormContext &context)
{
    return InventoryFilterListsOf(context);
}

std::unique_ptr<InventoryPullModule> InventoryPullWindows::CreateInventoryModule()
{
    auto module = CreateClientDM<TdmInventoryClient>(m_sources.connection);
    // Without a context source the module keeps its own defaults for the synchronised databases.
    if (m_sources.context) {
        const InventoryFormContext context = m_sources.context();
        module->SetSyncGuidNo(context.syncGuidNo);
        module->SetSyncDatabases(context.syncDatabases);
    }
    return module;
}

bool InventoryPullWindows::ShowPullInvFilter(QWidget *owner, const FilterPresets &presets)
{
    const InventoryFormContext context = m_sources.context ? m_sources.context() : InventoryFormContext{};
    InvFilterLists lists = listsOf(context);
    // Asks for the context again instead of capturing the one above, so lists reloaded while the
    // dialog is open follow the current state.
    lists.reload = [this] { return listsOf(m_sources.context ? m_sources.context() : InventoryFormContext()); };
    TfmInvQueryL2Pull dialog(std::move(lists), m_sources.options.get(), owner);
    dialog.EnsureCreated();
    dialog.SetFromRescard(presets.FromRescard);
    // On cancel the method returns before the query module is touched, so the rows of an earlier
    // query remain available to a pick.
    if (!dialog.ShowPullInvFilter(m_filter, presets.TravelCat, presets.RateCode, presets.GroupID,
                                  presets.GroupName, presets.OverrideDefFilter, presets.VendorNo))
        return false;
    // Created on the first accepted filter and then reused. Since the rows live in it,
    // QueryHasRows and pick take a null manager to mean that no query has run.
    if (!m_manager)
        m_manager = CreateClientDM<TdmInventoryPullManagerClient>(m_sources.connection);
    *m_manager->FilesLevel2() = m_filter;
    // Has to follow the assignment above, which puts the new filter into the manager.
    m_manager->RunLevel2Query();
    return true;
}

bool InventoryPullWindows::QueryHasRows()
{
    if (!m_manager)
        return false;
    DataSet &rows = m_manager->dsLevel2();
    // A data set that is not open counts as having no rows.
    return rows.isActive() && !rows.isEmpty();
}

// Serves both kinds of pull: a null PullList means the reservation pull, a list means the res card
// pull, and it also selects the window title.
InventoryPullServices::Pick InventoryPullWindows::pick(QWidget *owner, InventoryPullModule &module, int NoOfPax,
                                                       int NoOfAdults, DataSet *PullList)
{
    // Returned unchanged, and so not accepted, when there is no query or the user cancels.
    Pick answer;
    if (!m_manager)
        return answer;
    TfmInventoryPull window(owner);
    window.EnsureCreated();
    window.setWindowTitle(PullList ? window.tr("Res Card Inventory Pull") : window.tr("Reservation Inventory Pull"));
    TfrInventoryPull &frame = *window.PullFrame();
    // The frame works with the concrete client class that CreateInventoryModule makes; a module of
    // another class would arrive here as null.
    frame.SetdmInventory(dynamic_cast<TdmInventoryClient *>(&module));
    frame.SetColumnKeys(m_sources.reservationColumnsKey, m_sources.rescardColumnsKey);
    frame.SetInvDetailListDS(PullList);
    frame.SetNoOfPax(NoOfPax);
    frame.SetNoOfAdults(NoOfAdults);
    // The callback holds the local window by reference, so it must not be kept beyond this call.
    frame.SetRecordViewer([this, &window](qint64 inventoryNo, qint64 detailNo) {
        ShowInventoryRecord(&window, inventoryNo, detailNo);
    });
    // The query rows, like the settings above, are attached before the frame is initialised and
    // loaded.
    frame.SetInvQuery(&m_manager->dsLevel2());
    frame.DoOnCreateFrame();
    frame.LoadFrameFromData();
    if (window.exec() != QDialog::Accepted)
        return answer;
    // The answers are copied out here because the frame goes away with the window at the end of
    // the method.
    answer.Accepted = true;
    answer.Requery = frame.Requery();
    answer.InventoryNo = frame.InventoryNo();
    answer.InvDetailNo = frame.InvDetailNo();
    answer.InvAndLaunchTW = frame.InvAndLaunchTW();
    return answer;
}

InventoryPullServices::Pick InventoryPullWindows::PickInventory(QWidget *owner, InventoryPullModule &module,
                                                                int NoOfPax, int NoOfAdults)
{
    return pick(owner, module, NoOfPax, NoOfAdults, nullptr);
}

InventoryPullServices::Pick InventoryPullWindows::PickForRescard(QWidget *owner, InventoryPullModule &module,
                                                                 int NoOfPax, int NoOfAdults, DataSet &PullList)
{
    return pick(owner, module, NoOfPax, NoOfAdults, &PullList);
}

bool InventoryPullWindows::LookUpInventoryLink(qint64 InstanceNo, qint64 &InventoryNo, qint64 &InvDetailNo)
{
    // A module of its own, so loading this inventory leaves the rows of a module used by a pick
    // alone.
    auto module = CreateClientDM<TdmInventoryClient>(m_sources.connection);
    const qint64 inventoryNo = module->GetInstanceInventoyNo(InstanceNo);
    if (inventoryNo <= 0)
        return false;
    module->LoadInventory(inventoryNo, true);
    DataSet &instances = module->cdsInvInst();
    // Moves to the instance's row, from which the detail number is read below. The two output
    // parameters are written only after this succeeds, so on false the caller's values are
    // unchanged.
    if (!instances.locate(InventoryTables::InventoryInstanceCols::INVENTORYINSTANCENO, {InstanceNo}))
        return false;
    InventoryNo = inventoryNo;
    InvDetailNo = instances.fieldByName(InventoryTables::InventoryInstanceCols::INVENTORYDETAIL_LINKNO).asLargeInt();
    return true;
}

void InventoryPullWindows::ShowInventoryRecord(QWidget *owner, qint64 InventoryNo, qint64 InvDetailNo)
{
    InventoryFormContext context = m_sources.context ? m_sources.context() : InventoryFormContext{};
    TfmInventory::ViewInventoryRecord(m_sources.connection, std::move(context), owner, InventoryNo, InvDetailNo);
}

std::unique_ptr<InventoryPullWindows> MakeProgramInventoryPullWindows()
{
    // The program cache must exist by now, as the pointer is dereferenced without a test.
    TKSCache &cache = *Cache();
    InventoryPullWindows::Sources sources;
    // Kept as a plain address, so the client has to outlive the returned windows.
    sources.connection = &cache.DMAppServerClient();
    sources.options = std::make_shared<UserOptions>(cache.KSPEnviron().Options());
    // Looks the cache up at each call instead of capturing the reference above, so the context
    // reflects the moment it is asked for.
    sources.context = [] { return InventoryFormContext::FromCache(*Cache()); };
    sources.reservationColumnsKey = cache.KSPEnviron().GETINVPULLREGKEY();
    sources.rescardColumnsKey = cache.KSPEnviron().GETINVRESPULLREGKEY();
    return std::make_unique<InventoryPullWindows>(std::move(sources));
}
