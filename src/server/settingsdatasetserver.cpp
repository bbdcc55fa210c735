/*
 * Checks the settings right before handing a save or delete on, so a refused login never reaches
 * the base class.
 */
#include "server/settingsdatasetserver.h"

#include "server/writerights.h"

void SettingsDatasetServer::BeginApplyUpdates()
{
    WriteRights::requireSettings(GetDatabaseDM());
    TdmServerBaseUpdateDataset::BeginApplyUpdates();
}

QString SettingsDatasetServer::DoDeleteRecord(qint64 recNo)
{
    WriteRights::requireSettings(GetDatabaseDM());
    return TdmServerBaseUpdateDataset::DoDeleteRecord(recNo);
}
