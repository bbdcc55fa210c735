#pragma once

#include <QtGlobal>

/**
 * What the searches of records that belong to a profile (res cards, activities) set on the profile's
 * general-information filter tab, which the profiles feature registers into the query engine: both the
 * level-2 and the level-3 frame of that tab answer it.
 */
class ProfileCriteriaFrame
{
public:
    virtual ~ProfileCriteriaFrame() = default;

    /// The primary agent's profile number the tab holds; 0 when none or not a valid profile.
    virtual qint64 PrimaryAgent() const = 0;
    /// Whether the tab searches by the primary agent at all (the level-3 form may leave it out).
    virtual bool SearchesPrimaryAgent() const = 0;
    /// Sets the primary agent to `agentNo` and keeps the user from changing it.
    virtual void FixPrimaryAgent(qint64 agentNo) = 0;
    /// Takes the primary agent out of the search.
    virtual void ClearPrimaryAgent() = 0;
    /// The profile-status choice back to none, so the profile's criteria take part only when the user gives one.
    virtual void StartWithoutStatus() = 0;
    /// Searches the one profile `profileNo` (its number range and the client); 0 clears them.
    virtual void SearchProfile(qint64 profileNo) = 0;
};
