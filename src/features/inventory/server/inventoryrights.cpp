#include "features/inventory/server/inventoryrights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/sessionrights.h"

namespace InventoryRights {

namespace {

const QString Records = QStringLiteral("inventory");

bool mayChange(TBaseDatabaseDataModule &session, TSecAccessType access)
{
    return session.AppType() == LoginProgram::ThisProgram
        ? session.KSUserPermissions().InventoryAccessRights().testFlag(access)
        : SessionRights::IsAdministrator(session);
}

} // namespace

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (!mayChange(session, TSecAccessType::atWrite))
        throw EInsertUpdatePermissionException::forRecords(Records);
}

void requireDelete(TBaseDatabaseDataModule &session)
{
    if (!mayChange(session, TSecAccessType::atDelete))
        throw EDeletePermissionException::forRecords(Records);
}

} // namespace InventoryRights
