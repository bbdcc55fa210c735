#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's lookup categories (KSPLookupCat) with their items nested
 * under each category as "KSPLookupItem". A load answers every category of
 * the session's agency with all its items, categories by number and items by
 * key; whole-list loads come from the agency cache ("LookupItemCDS") until a
 * save clears it. The cache entry is named per agency, since one database
 * (and one process serving it) may hold several agencies' categories. Categories are only ever modified; items are inserted,
 * modified and deleted, new items taking keys from KSPLookupItemNo_Gen.
 */
class TdmServerLookupItem : public SettingsDatasetServer
{
public:
    TdmServerLookupItem();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void ExecuteMainQuery() override;
    DataSet &InternalGetData(const Params *params, bool noCache) override;
    void BeginApplyUpdates() override;

private:
    void nameCacheForAgency();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerLookupItemRemoteClass{{
    .serverModule = "TdmServerLookupItem",
    .clientModule = "TdmLocalLookupItem",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
