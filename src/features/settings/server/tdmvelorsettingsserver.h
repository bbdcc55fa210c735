#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency settings table VELOR_SETTINGS for the settings client module:
 * every row of the session's agency on reading; inserts, modifications and
 * deletes on applying, each row written with the setting's name from the
 * module's name table (a number outside it cannot be written), by
 * administrators only. The card key settings are neither read nor written
 * here. Any login may add a missing setting every agency starts with (2100,
 * 2062 to 2064) with its start value, as the client's first read does. Also
 * keeps the agency's automatic interface-ID counter (setting 5000), which
 * every login advances.
 */
class TdmVelorSettingsServer : public TdmBaseDSUpdateProvider
{
public:
    static constexpr int AutoInterfaceIDSetting = 5000;

    /// The name of setting `fieldNo` in the name table; empty for a number outside it.
    static QString SettingName(qint64 fieldNo);

    /**
     * The next automatic interface ID of the agency: the stored counter plus
     * one (a result longer than 10 characters starts again at "1"), stored
     * back before it is returned. Concurrent callers never receive the same
     * number; after 20 conflicting attempts raises "Auto-create INTERFACEID
     * GENERATOR is in use by another user. Please try again.". A login that
     * may write no kind of profile is refused ("No permission to
     * insert/update profiles.").
     */
    QString GetNextAutoInterfaceID();

    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// One attempt of GetNextAutoInterfaceID inside its own transaction.
    QString nextAutoInterfaceID();
};

/**
 * A database driver's message without its "[FireDAC][Phys][IB]exception"
 * prefix (any case), the rest trimmed and without its leading error number;
 * any other text as it is.
 */
QString StripDatabaseErrorPrefix(const QString &text);

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmVelorSettingsServerRemoteClass{{
    .serverModule = "TdmVelorSettingsServer",
    .clientModule = "TdmVelorSettingsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
