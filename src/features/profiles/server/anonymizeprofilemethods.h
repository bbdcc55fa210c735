/*
 * Describes two methods of one server class as typed constants that carry their remote and JSON
 * names. The check answers through two reference parameters, the anonymization through its return
 * value, and both start from a profile number.
 */
#pragma once

#include "features/profiles/server/tdmserveranonymizeprofile.h"
#include "remote/remotemethod.h"

/// The served methods of the profile anonymization.
namespace AnonymizeProfileMethods {

inline constexpr const char *Class = "TdmServerAnonymizeProfile";
using M = TdmServerAnonymizeProfile;

// The args follow the order of the signature: the number first, then the two texts filled by the
// call.
inline constexpr RemoteMethod<M, void(qint64, QString &, QString &), &M::CheckAnonymize> CheckAnonymize{
    .className = Class,
    .name = "CheckAnonymize",
    .args = {"profileNo", "errorMsg", "warningMsg"},
    .jsonName = "checkAnonymize"};

// Marked as a write that is never repeated, unlike the check. jsonResult names the returned
// string, which has no entry in args.
inline constexpr RemoteMethod<M, QString(qint64), &M::Anonymize> Anonymize{.className = Class,
                                                                         .name = "Anonymize",
                                                                         .args = {"profileNo"},
                                                                         .jsonName = "anonymize",
                                                                         .jsonResult = "anonymizedMsg",
                                                                         .repeat = RemoteRepeat::Never,
                                                                         .writes = true};

// Declared is built from this set, so a further method has to be added here too.
inline constexpr RemoteMethodSet All{CheckAnonymize, Anonymize};
inline const RemoteMethodDeclarations Declared{All};

} // namespace AnonymizeProfileMethods
