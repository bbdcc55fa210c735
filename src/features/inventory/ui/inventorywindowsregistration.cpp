#include "features/inventory/ui/inventorywindowsregistration.h"

#include "features/inventory/ui/inventorypullwindows.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/query/ui/managertabs.h"

#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/desktopfeatures.h"
#include "ui/messagepresenter.h"

#include <QPointer>

namespace {

/// The new-record opener of the inventory records while a user is logged in.
class InventoryWindowsOfLogin final : public DesktopLoginPart
{
public:
    explicit InventoryWindowsOfLogin(DesktopHost &host)
        : m_mdiArea(host.MdiArea())
        , m_windowsMenu(host.WindowsMenu())
    {
        ManagerTabs::RegisterNewRecord(TManager::mInventory, [this](int) { openNew(); });
        m_pullWindows = MakeProgramInventoryPullWindows();
        m_previousPull = InventoryPullServices::SetInstance(m_pullWindows.get());
    }

    ~InventoryWindowsOfLogin() override
    {
        ManagerTabs::RegisterNewRecord(TManager::mInventory, {});
        if (InventoryPullServices::Instance() == m_pullWindows.get())
            InventoryPullServices::SetInstance(m_previousPull);
    }

private:
    void openNew()
    {
        TKSCache &cache = *Cache();
        try {
            TfmInventory::ShowNewInventory(&cache.DMAppServerClient(), InventoryFormContext::FromCache(cache),
                                           m_mdiArea, m_windowsMenu);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(m_mdiArea ? m_mdiArea->window() : nullptr, messageOf(error));
        }
    }

    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    /// The pull into reservations: the res card's and the reservation editor's Inventory commands.
    std::unique_ptr<InventoryPullWindows> m_pullWindows;
    InventoryPullServices *m_previousPull = nullptr;
};

} // namespace

void RegisterInventoryWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("inventory");
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<InventoryWindowsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
