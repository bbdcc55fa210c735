/*
 * Ties the inventory and group-contract windows into the desktop program. RegisterInventoryWindows
 * hands over one feature whose install and uninstall set and clear a main-window opener, and whose
 * login factory builds an InventoryWindowsOfLogin. That object registers callbacks which capture
 * it by pointer, so its destructor has to replace them with empty ones. The callbacks find, open
 * or close TfmInventory windows in the host's MDI area. The pull windows it makes serve as the
 * shared InventoryPullServices instance while it lives, and the earlier instance is put back
 * afterwards.
 */
#include "features/inventory/ui/inventorywindowsregistration.h"

#include "features/inventory/ui/groupcontractimportwindows.h"
#include "features/inventory/ui/inventorypullwindows.h"
#include "features/inventory/ui/tfmgroupcontractimport.h"
#include "features/inventory/ui/tfminventory.h"
#include "features/inventory/ui/tfrinventorymanager.h"
#include "features/query/ui/managertabs.h"

#include "client/tkscache.h"
#include "platform/exception.h"
#include "ui/activemanagerwindow.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"
#include "ui/messagepresenter.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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
        // The callback's own argument is ignored. -1 stands for "copy nothing", since the window
        // copies only from record numbers of zero or more.
        ManagerTabs::RegisterNewRecord(TManager::mInventory, [this](int) { openNew(-1); });
        // The three window callbacks lead back to this object, so a tab's sources must not be used
        // once this login part is destroyed.
        ManagerTabs::Register(TManager::mInventory, [this](TKSCache &cache) {
            InventoryManagerSources sources = InventoryManagerSources::fromCache(cache);
            sources.syncGuidNo = InventoryFormContext::SyncGuidNoOf(cache);
            sources.windows.open = [this](qint64 inventoryNo, qint64) { open(inventoryNo); };
            sources.windows.openNew = [this](qint64 copyFromNo) { openNew(copyFromNo); };
            sources.windows.close = [this](qint64 inventoryNo) { close(inventoryNo); };
            return TfrInventoryManager::Tab(sources);
        });
        // The manager's Inventory > Import Group Contract from Teskar Cruises.
        ManagerWindowOpeners::Register(GroupContractImportItem, [this](QWidget *parent, ActiveManagerWindow &) {
            openGroupContractImport(parent);
            return false;
        });
        m_pullWindows = MakeProgramInventoryPullWindows();
        // SetInstance returns the instance that was set before; it is kept so that the destructor
        // can restore it.
        m_previousPull = InventoryPullServices::SetInstance(m_pullWindows.get());
    }

    ~InventoryWindowsOfLogin() override
    {
        // Empty functions take the place of the lambdas that captured this. Without that, a later
        // menu click would call into a destroyed object.
        ManagerTabs::RegisterNewRecord(TManager::mInventory, {});
        ManagerTabs::Register(TManager::mInventory, {});
        ManagerWindowOpeners::Register(GroupContractImportItem, {});
        // Their sources are this session's: they go with it.
        for (const QPointer<TfmGroupContractImport> &form : m_contractImports)
            delete form.data();
        // The earlier instance is restored only while ours is still the current one, so an
        // instance set later by someone else is left in place.
        if (InventoryPullServices::Instance() == m_pullWindows.get())
            InventoryPullServices::SetInstance(m_previousPull);
    }

private:
    inline static const QString GroupContractImportItem = QStringLiteral("ImportGroupContract1");

    void openGroupContractImport(QWidget *parent)
    {
        QWidget *mainWindow = parent ? parent->window() : nullptr;
        // Import forms delete themselves on close, which turns their QPointers null; those entries
        // are dropped before a new one is added.
        m_contractImports.removeAll(nullptr);
        TfmGroupContractImport *form = TfmGroupContractImport::OpenGroupContractImport(
            GroupContractImportSources::FromCache(*Cache(), m_windowsMenu), mainWindow);
        if (form)
            m_contractImports.append(form);
    }

    // Failures are shown here, unlike in open(), which lets them through to its caller.
    void openNew(qint64 copyFromNo)
    {
        TKSCache &cache = *Cache();
        try {
            TfmInventory::ShowNewInventory(&cache.DMAppServerClient(), InventoryFormContext::FromCache(cache),
                                           m_mdiArea, m_windowsMenu, copyFromNo);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(m_mdiArea ? m_mdiArea->window() : nullptr, messageOf(error));
        }
    }

    /// The window of a stored inventory open in the main window, or nullptr.
    TfmInventory *openWindow(qint64 inventoryNo) const
    {
        if (!m_mdiArea)
            return nullptr;
        // findChildren searches recursively, so it also finds forms that sit inside MDI frames. A
        // new record's window never matches, whatever number it carries.
        for (TfmInventory *form : m_mdiArea->findChildren<TfmInventory *>())
            if (!form->IsNewRecord() && form->RecordNo() == inventoryNo)
                return form;
        return nullptr;
    }

    /// An open window of the inventory comes to the front; else one opens. Failures reach the manager.
    void open(qint64 inventoryNo)
    {
        if (TfmInventory *form = openWindow(inventoryNo)) {
            // In the MDI area the form sits in a frame; that frame is what gets restored from its
            // minimised state and activated.
            if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget())) {
                frame->showNormal();
                m_mdiArea->setActiveSubWindow(frame);
            }
            form->raise();
            return;
        }
        TKSCache &cache = *Cache();
        TfmInventory::ShowInventory(&cache.DMAppServerClient(), InventoryFormContext::FromCache(cache), m_mdiArea,
                                    m_windowsMenu, inventoryNo);
    }

    /// A deleted inventory's window goes, unasked.
    void close(qint64 inventoryNo)
    {
        TfmInventory *form = openWindow(inventoryNo);
        if (!form)
            return;
        form->SetRecordChanged(false);
        // Deleting the frame also deletes the form as its child, so only one of the two may be
        // deleted and the form must not be touched afterwards.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            delete frame;
        else
            delete form;
    }

    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    /// The pull into reservations: the res card's and the reservation editor's Inventory commands.
    std::unique_ptr<InventoryPullWindows> m_pullWindows;
    QList<QPointer<TfmGroupContractImport>> m_contractImports;
    // Not owned; it is only held to be handed back in the destructor.
    InventoryPullServices *m_previousPull = nullptr;
};

} // namespace

void RegisterInventoryWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("inventory");
    // File > XML Import > Group Inventory.
    feature.install = [](DesktopHost &) {
        MainWindowOpeners::Register(QStringLiteral("GroupInventory1"), GroupContractImportCommand::Run);
    };
    feature.uninstall = [] { MainWindowOpeners::Register(QStringLiteral("GroupInventory1"), {}); };
    // The caller owns the returned part, and destroying it is what unregisters the login's
    // callbacks.
    feature.login = [](DesktopHost &host) -> std::unique_ptr<DesktopLoginPart> {
        return std::make_unique<InventoryWindowsOfLogin>(host);
    };
    DesktopFeatures::Register(std::move(feature));
}
