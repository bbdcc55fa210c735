#pragma once

#include "data/userpermissions.h"

#include <QString>
#include <QStringList>

enum class TManager;

/**
 * The logged-in user's rights and manager defaults as the windows below the
 * features read them (the query managers, their filter tabs and saved
 * views); the security feature's login object implements it.
 */
class LoginRights
{
public:
    virtual ~LoginRights() = default;

    virtual QString LoginName() const = 0;
    /// The branch numbers (decimal texts) the user may use; empty means every branch.
    virtual const QStringList &BranchesAllowed() const = 0;
    /// The user's own branch; negative for none.
    virtual qint64 BranchNo() const = 0;
    /// The user's restrictions as the query buffers apply them.
    virtual TKSUserPermissions QueryPermissions() const = 0;

    virtual bool ViewOwnProfilesOnly() const = 0;
    virtual bool ViewOwnResCardsOnly() const = 0;
    /// 0: every activity; 1: the user's own only; 2: the activities of the agents the user may see.
    virtual int ViewOwnActivitiesOnly() const = 0;
    virtual bool HasMultipleAgentsAllowed() const = 0;
    /// The one agent profile the user may see, when HasMultipleAgentsAllowed is false.
    virtual qint64 SingleAgentAllowedValue() const = 0;

    virtual bool DisableSaveViewAs() const = 0;
    /// The saved view each manager opens with; -1 for none.
    virtual int DefProfQuery() const = 0;
    virtual int DefActQuery() const = 0;
    virtual int DefResCardQuery() const = 0;
    virtual int DefInvenQuery() const = 0;
    /// Whether the user is kept out of the agency-wide view folders of each manager.
    virtual bool DisableGlobProfManFolders() const = 0;
    virtual bool DisableGlobActManFolders() const = 0;
    virtual bool DisableGlobResManFolders() const = 0;
    virtual bool DisableGlobInvenManFolders() const = 0;
    virtual bool DisableGlobIntManFolders() const = 0;

    /// Whether the user is kept out of each manager tab of the manager window.
    virtual bool DisableProfileManager() const = 0;
    virtual bool DisableActivityManager() const = 0;
    virtual bool DisableResCardManager() const = 0;
    virtual bool DisableInventoryManager() const = 0;
    virtual bool DisableDashboard() const = 0;
    /// The manager tab the manager window opens on.
    virtual int DefManagerTab() const = 0;
    /// Whether the user may add a profile of each type from the manager window.
    virtual bool AddIndividualProfileEnabled() const = 0;
    virtual bool AddCommercialProfileEnabled() const = 0;
    virtual bool AddVendorProfileEnabled() const = 0;
    virtual bool AddAgentProfileEnabled() const = 0;
    virtual bool AddOtherProfileEnabled() const = 0;
    /// Whether the user may print the current query results of `manager`.
    virtual bool PrintQueryResults(TManager manager) const = 0;
    /// Whether the edition's partner segment is shown to the user.
    virtual bool IsLumrSegAllowed() const = 0;
};
