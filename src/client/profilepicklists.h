#pragma once

#include "util/registeredservice.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDMBaseLocalDatasnap;

/**
 * What the query filters pick from the profiles: the profile look-up module
 * the agent and client edits search, airline codes and vendor profiles. The
 * profiles feature installs it.
 */
class ProfilePickLists : public RegisteredService<ProfilePickLists>
{
public:
    virtual ~ProfilePickLists() = default;

    /// The look-up module of the profile edits; nullptr while profiles cannot be read in this program.
    virtual TDMBaseLocalDatasnap *ProfileLookup() = 0;
    /// The airline codes of the airline profiles.
    virtual QStringList AirCodes() = 0;
    /// Vendor profiles (service providers included) with their numbers.
    virtual QList<QPair<QString, qint64>> Vendors() = 0;
    /// Agent profiles with their numbers, in the order of their upper-case names.
    virtual QList<QPair<QString, qint64>> Agents() = 0;
    /// The name of a profile; empty for an unknown number.
    virtual QString ProfileName(qint64 profileNo) = 0;
};
