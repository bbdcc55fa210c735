#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "server/agencysettingsloader.h"

#include <memory>

/// Loads the agency settings of a session holding its connection through the settings module, as a login does.
inline void loadAgencySettings(TBaseDatabaseDataModule &session)
{
    session.SetGlobalSettingsStore(std::make_shared<GlobalSettingsServerStore>());
    AgencySettingsLoader(session).Load();
}
