#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "server/tdmserverbaseupdatedataset.h"

/**
 * The field-defined module over the agency settings table VELOR_SETTINGS:
 * reads (optionally limited to one application type) served from the agency
 * settings cache "GlobalSettingsCDS", inserts and modifications (never
 * deletes). A row's name and application type are written only when it is
 * created. Changing the branch setting (29) or a card cipher key setting (47,
 * 48) leaves a change-log row, and a new branch setting reaches the session's
 * agency settings record at once.
 */
class TdmServerGlobalSettings : public TdmServerBaseUpdateDataset
{
public:
    static constexpr int AllowBranchSetting = 29;
    static constexpr int CipherGuidSetting = 47;
    static constexpr int CipherTestSetting = 48;
    /// Listed whatever the application type asked for.
    static constexpr int GstVatTaxCodeSetting = 46;

    TdmServerGlobalSettings();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;

protected:
    /// After each applied row: the change-log row and the session's branch setting.
    void FieldDefsAfterProcessUpdates(DataSet &delta, UpdateKind updateKind);
};

/**
 * The session's reads and writes of single settings (SessionSettings::
 * GetGlobalSetting, SetGlobalSetting) through TdmServerGlobalSettings; the
 * login service gives it to the sessions it opens.
 */
class GlobalSettingsServerStore : public GlobalSettingsStore
{
public:
    void ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override;
    void ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override;
};
