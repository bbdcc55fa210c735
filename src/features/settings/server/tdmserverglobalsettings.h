#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "server/tdmserverbaseupdatedataset.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The field-defined module over the agency settings table VELOR_SETTINGS:
 * reads (optionally limited to one application type) served from the agency
 * settings cache "GlobalSettingsCDS", inserts and modifications (never
 * deletes). A row's name and application type are written only when it is
 * created. Changing the branch setting (29) leaves a change-log row, and a
 * new branch setting reaches the session's agency settings record at once.
 *
 * The card key settings (AgencyCipherKey::IsKeySetting) are never selected
 * nor written here. Only administrators write settings; the session's own
 * store (GlobalSettingsServerStore) writes on the server's behalf.
 */
class TdmServerGlobalSettings : public TdmServerBaseUpdateDataset
{
public:
    static constexpr int AllowBranchSetting = 29;
    /// Listed whatever the application type asked for.
    static constexpr int GstVatTaxCodeSetting = 46;

    TdmServerGlobalSettings();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
    void ProcessUpdates(DataSet &delta, UpdateKind updateKind, bool &applied, const QString &datasetName) override;
    QString DoDeleteRecord(qint64 recNo) override;

    /// Writes on the server's own behalf (the session's settings store), not a client's.
    void SetServerWrite(bool value) { m_serverWrite = value; }

protected:
    /// After each applied row: the change-log row and the session's branch setting.
    void FieldDefsAfterProcessUpdates(DataSet &delta, UpdateKind updateKind);

private:
    bool m_serverWrite = false;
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

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerGlobalSettingsRemoteClass{{
    .serverModule = "TdmServerGlobalSettings",
    .clientModule = "TDMLocalGlobalSettings",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
