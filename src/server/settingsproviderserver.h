#pragma once

#include "server/tdmbasedsupdateprovider.h"

/**
 * Base of the provider modules of settings and look-up tables (the
 * reference tables, rules and defaults, branches, editions, the agency
 * bulletin): every login reads them, and only an administrator saves or
 * deletes a row (WriteRights::requireSettings), refused before the
 * transaction opens.
 */
class SettingsProviderServer : public TdmBaseDSUpdateProvider
{
protected:
    void BeforeApplyUpdates() override;
    void InternalDeleteRecord(qint64 recNo) override;
};
