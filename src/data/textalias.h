#pragma once

#include <QString>

/// The kind of database an alias names.
enum TAliasDBType { adtIB = 0, adtORACLE = 1 };

/// Where an alias is kept: one user's, every user's of the machine, or a team's shared file.
enum TAliasLocType { altUnknown = 0, altLocal = 1, altGlobal = 2, altNetwork = 3 };

inline constexpr int DefaultAliasPort = 8090;

/** One database alias: a short name for a database path, its port and whether database events may be used. */
struct TExtAlias
{
    QString AliasName;
    QString Path;
    int Port = DefaultAliasPort;
    bool IBEventsEnabled = true;
    TAliasLocType AliasLocType = altUnknown;

    friend bool operator==(const TExtAlias &, const TExtAlias &) = default;
};
