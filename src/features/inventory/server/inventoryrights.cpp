/*
 * Each gate asks mayUse for one access type and throws the matching permission exception when it
 * is refused. A normal return means the caller may go on.
 */
#include "features/inventory/server/inventoryrights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "server/sessionrights.h"

namespace InventoryRights {

namespace {

const QString Records = QStringLiteral("inventory");

// A login of another program is not judged by the inventory flags: without administrator rights it
// is refused even for reading.
bool mayUse(TBaseDatabaseDataModule &session, TSecAccessType access)
{
    return session.AppType() == LoginProgram::ThisProgram
        ? session.KSUserPermissions().InventoryAccessRights().testFlag(access)
        : SessionRights::IsAdministrator(session);
}

} // namespace

void requireRead(TBaseDatabaseDataModule &session)
{
    if (!mayUse(session, TSecAccessType::atRead))
        throw EViewPermissionException::forRecords(Records);
}

void requireWrite(TBaseDatabaseDataModule &session)
{
    if (!mayUse(session, TSecAccessType::atWrite))
        throw EInsertUpdatePermissionException::forRecords(Records);
}

void requireDelete(TBaseDatabaseDataModule &session)
{
    if (!mayUse(session, TSecAccessType::atDelete))
        throw EDeletePermissionException::forRecords(Records);
}

} // namespace InventoryRights
