#pragma once

#include "server/settingsproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's list of dashboard reports (DASHREPORTS): each row a report
 * file the dashboard offers, with its description, the path of the file and
 * the default mark.
 *
 * Every statement is bound to the session's agency, so another agency's rows
 * are never listed, changed or deleted. Every login reads the list; only an
 * administrator saves it. Applying writes one statement per changed row,
 * each of which must change exactly one row ("Error Inserting record",
 * "Error Updating record", "Error Deleting record"); a new row with a key of
 * 0 or less gets the next DASHREPORTS_GENERATOR value, written back to the
 * client with the delta.
 */
class TdmDashReportsServer : public SettingsProviderServer
{
public:
    TdmDashReportsServer();
    ~TdmDashReportsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmDashReportsServer"); }
    QString GetTableName() const override { return QStringLiteral("DASHREPORTS"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("DASHREPNO"); }
    QString GetGeneratorName() const override;

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDashReportsServerRemoteClass{{
    .serverModule = "TdmDashReportsServer",
    .clientModule = "TdmDashReportsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
