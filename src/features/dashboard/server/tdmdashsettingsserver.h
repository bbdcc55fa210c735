#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The dashboard settings of the session's agency (DASHSETTINGS): the agency
 * bulletin as HTML text and the moment it was last saved. The dashboard uses
 * the first row read.
 *
 * Every statement is bound to the session's agency: another agency's row is
 * never read or written. Applying writes one statement per changed row, each
 * of which must change exactly one row ("Error Inserting record", "Error
 * Updating record", "Error Deleting record"); a new row with a key of 0 or
 * less gets the next DASHSETTINGSNO_GENERATOR value, written back to the
 * client with the delta.
 */
class TdmDashSettingsServer : public SettingsProviderServer
{
public:
    TdmDashSettingsServer();
    ~TdmDashSettingsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmDashSettingsServer"); }
    QString GetTableName() const override { return QStringLiteral("DASHSETTINGS"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("DASHSETTINGSNO"); }
    QString GetGeneratorName() const override;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDashSettingsServerRemoteClass{{
    .serverModule = "TdmDashSettingsServer",
    .clientModule = "TdmDashSettingsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
