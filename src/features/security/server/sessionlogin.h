#pragma once

#include "server/loginservice.h"

/// The login service of this program on `session`: the settings module's store and groups.
LoginService SessionLogin(TBaseDatabaseDataModule &session);
