/*
 * Describes three calls of the duplicate search as compile-time constants, each tying a wire name
 * and argument names to the C++ function that serves it. The set gathers them, and one object
 * declares the set when the program starts. Two calls bind member functions directly; the merge
 * goes through a free function that turns wire types into the module's own.
 */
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

inline constexpr RemoteMethod<M, void(qint64), &M::VerifyMasterExists> VerifyMasterExists{
    .className = Class, .name = "VerifyMasterExists", .args = {"MasterProfileNo"}};

/// The merge as it travels: `AfterMerge` as its number, the sections as MergeSectionToJson's text.
inline void MergeRecordOfWire(M &module, qint64 MasterProfileNo, qint64 SlaveProfileNo,
                              const QString &MasterProfileType, int AfterMerge, const QString &MergeSection)
{
    // The enum is rebuilt from its number and the sections from their JSON text, so the client
    // must number TAfterMerge the same way as the server.
    module.MergeRecord(MasterProfileNo, SlaveProfileNo, MasterProfileType, static_cast<TAfterMerge>(AfterMerge),
                       MergeSectionFromJson(MergeSection));
}

// A merge changes stored data, so it is marked as writing and must not be sent again on its own
// after a failed call.
inline constexpr RemoteMethod<M, void(qint64, qint64, const QString &, int, const QString &), &MergeRecordOfWire>
    MergeRecord{.className = Class,
                .name = "MergeRecord",
                .args = {"MasterProfileNo", "SlaveProfileNo", "MasterProfileType", "AfterMerge", "MergeSection"},
                .repeat = RemoteRepeat::Never,
                .writes = true};

inline constexpr RemoteMethodSet All{SearchDupes, VerifyMasterExists, MergeRecord};
inline const RemoteMethodDeclarations Declared{All};

} // namespace ProfileDupeCheckMethods
