/*
 * Both overrides call requireSettings first; the base class's step follows only when that check
 * returns without raising.
 */
#include "server/settingsproviderserver.h"

#include "server/writerights.h"

void SettingsProviderServer::BeforeApplyUpdates()
{
    WriteRights::requireSettings(GetDatabaseDM());
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

void SettingsProviderServer::InternalDeleteRecord(qint64 recNo)
{
    WriteRights::requireSettings(GetDatabaseDM());
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}
