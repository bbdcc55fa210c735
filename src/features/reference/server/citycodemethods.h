#pragma once

#include "features/reference/server/tdmservercitycode.h"
#include "remote/remotemethod.h"

/// The served methods of the city code module.
namespace CityCodeMethods {

inline constexpr const char *Class = "TdmServerCityCode";

inline constexpr RemoteMethod<TdmServerCityCode, QString(const QString &), &TdmServerCityCode::GetCityProvince>
    GetCityProvince{.className = Class, .name = "GetCityProvince", .args = {"CityCode"}};
// Callers on the JSON path send only the code; the type takes no part in the answer.
inline constexpr RemoteMethod<TdmServerCityCode, QString(const QString &, const QString &),
                              &TdmServerCityCode::GetCityName>
    GetCityName{.className = Class, .name = "GetCityName", .args = {"CityCode", RemoteArgName{"CodeType", "\"\""}}};

inline constexpr RemoteMethodSet All{GetCityProvince, GetCityName};
inline const RemoteMethodDeclarations Declared{All};

} // namespace CityCodeMethods
