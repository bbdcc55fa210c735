#pragma once

#include "features/profiles/server/tdmprofiledupecheckserver.h"
#include "remote/remotemethod.h"

/// The served methods of the duplicate profile search.
namespace ProfileDupeCheckMethods {

inline constexpr const char *Class = "TdmProfileDupeCheckServer";
using M = TdmProfileDupeCheckServer;

inline constexpr RemoteMethod<M, QString(const QString &, int, const QString &, bool, int &), &M::SearchDupes>
    SearchDupes{.className = Class,
                .name = "SearchDupes",
                .args = {"Params", "Level", "Streams", "OneGroup", "NumberOfGroups"}};

inline constexpr RemoteMethodSet All{SearchDupes};
inline const RemoteMethodDeclarations Declared{All};

} // namespace ProfileDupeCheckMethods
