#pragma once

#include "server/tdmserverbaseupdatedataset.h"

/**
 * Base of the field-defined modules of an agency's settings and look-up
 * tables (currency rates, fare codes, region tax rates, travel types,
 * look-up items, report headers and footers, city codes): every login
 * reads them, and only an administrator saves or deletes a row
 * (WriteRights::requireSettings), refused before anything is written.
 */
class SettingsDatasetServer : public TdmServerBaseUpdateDataset
{
protected:
    void BeginApplyUpdates() override;
    QString DoDeleteRecord(qint64 recNo) override;
};
