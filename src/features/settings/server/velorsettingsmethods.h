#pragma once

#include "features/settings/server/tdmvelorsettingsserver.h"
#include "remote/remotemethod.h"

/// The served method of the agency settings module besides its provider.
namespace VelorSettingsMethods {

// Each call takes the next number of the agency's counter, so it is not sent twice.
inline constexpr RemoteMethod<TdmVelorSettingsServer, QString(), &TdmVelorSettingsServer::GetNextAutoInterfaceID>
    GetNextAutoInterfaceID{
        .className = "TdmVelorSettingsServer",
        .name = "GetNextAutoInterfaceID",
        .repeat = RemoteRepeat::Never,
        .writes = true};

inline constexpr RemoteMethodSet All{GetNextAutoInterfaceID};
inline const RemoteMethodDeclarations Declared{All};

} // namespace VelorSettingsMethods
