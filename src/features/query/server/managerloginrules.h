#pragma once

#include "features/query/model/managerlogin.h"

#include <QString>

#include <memory>

class TBaseDatabaseDataModule;

/// The login of the session's user, with the agency's profile names to look agents up.
ManagerLogin ManagerLoginFromSession(TBaseDatabaseDataModule &session);

/// The login an activity filter runs for, as the server's session knows it.
ActivityLogin ActivityLoginFromSession(TBaseDatabaseDataModule &session);

class TColList;
class TManagerQueryBuffer;

/// A column list without columns that answers the catalogue's table aliases:
/// the manager modules' list until the client folder hands them theirs.
std::unique_ptr<TColList> MakeCatalogueColumnList();

/// The class name a module's refusal of another manager's buffer names.
QString ManagerBufferClassName(const TManagerQueryBuffer &buffer);
