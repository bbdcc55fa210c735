#pragma once

#include "util/registeredservice.h"

#include <QFlags>
#include <QStringList>

/**
 * The names of the agency's groups of the given kinds, as the query filters
 * and the group dialogs offer them (list order; a name may repeat across
 * kinds), and whether a kind takes a name that is none of its groups. The
 * settings feature installs it.
 */
class GroupNames : public RegisteredService<GroupNames>
{
public:
    enum class Kind { Client = 0x1, Vendor = 0x2, Agent = 0x4, Other = 0x8, ResCard = 0x10, Payment = 0x20, Inventory = 0x40 };
    Q_DECLARE_FLAGS(Kinds, Kind)

    virtual ~GroupNames() = default;
    virtual QStringList Names(Kinds kinds) = 0;
    /// Whether a name typed for a group of `kind` may be new (the group type's setting).
    virtual bool FreeFlow(Kind kind) = 0;

    /// The installed source's names; empty when none is installed.
    static QStringList Of(Kinds kinds);
    /// The installed source's answer; true when none is installed.
    static bool FreeFlowOf(Kind kind);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GroupNames::Kinds)
