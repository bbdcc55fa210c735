#pragma once

#include "features/suppliers/client/tidewirerecords.h"
#include "util/registeredservice.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

/// One supplier session window in group-inventory mode, as the contract import drives it.
class GroupInventorySession
{
public:
    virtual ~GroupInventorySession() = default;
    /// Opens the provider's page and sends the sign-on `post` with it.
    virtual void PostSignOn(const QString &post, const TWProviderRec &provider) = 0;
    /// Opens the provider's page for a provider that signs the agent on itself; nothing is posted.
    virtual void Authenticate(const TWProviderRec &provider) = 0;
    /// The contract the page shows (its INVENTORYLIST element); empty when there is none or the window is gone.
    virtual QString ContractXML() = 0;
    /// Closes the window (nothing when it is gone already).
    virtual void Close() = 0;
};

/**
 * How the group-contract import opens a supplier session window. The
 * supplier session feature installs the program's; while none is installed
 * the import cannot connect.
 */
class GroupInventorySessionOpener : public RegisteredService<GroupInventorySessionOpener>
{
public:
    virtual ~GroupInventorySessionOpener() = default;
    /**
     * Shows a session window owned by `owner` in group-inventory mode (with
     * the navigation buttons, one page, no profile summary) whose import
     * button runs `onImport`.
     */
    virtual std::unique_ptr<GroupInventorySession> Open(QWidget *owner, std::function<void()> onImport) = 0;
};
