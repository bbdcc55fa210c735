#pragma once

#include "util/registeredservice.h"

#include <QFlags>
#include <QStringList>

/**
 * The names of the agency's groups of the given kinds, as the query filters
 * offer them (list order; a name may repeat across kinds). The settings
 * feature installs it.
 */
class GroupNames : public RegisteredService<GroupNames>
{
public:
    enum class Kind { Client = 0x1, Vendor = 0x2, Agent = 0x4, Other = 0x8, ResCard = 0x10 };
    Q_DECLARE_FLAGS(Kinds, Kind)

    virtual ~GroupNames() = default;
    virtual QStringList Names(Kinds kinds) = 0;

    /// The installed source's names; empty when none is installed.
    static QStringList Of(Kinds kinds);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GroupNames::Kinds)
