#pragma once

#include "features/query/model/managerlogin.h"

#include <QString>

#include <functional>

class TBaseDatabaseDataModule;

/// Reads a profile's name in the session's agency, for the managers' own-agent criteria; raises
/// ManagerLogin::ProfileGone when the profile no longer exists. The lookup keeps the session it is given.
std::function<QString(qint64 profileNo)> ProfileNameLookup(TBaseDatabaseDataModule &session);

/// The managers' login of a session, with the lookup of its own agent's name.
ManagerLogin ManagerLoginWithProfileNames(TBaseDatabaseDataModule &session);
