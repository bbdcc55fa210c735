#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/settingsproviderserver.h"

/**
 * The agency's list of marketing categories for the client survey
 * (CLIENTSURVEYMARKETING): one row per chosen category (CATEGORY_LINKNO),
 * listed by the category's sort number, then its number. A stored category
 * that was deleted from the marketing categories is not listed. Saving only
 * inserts and deletes rows, each exactly one ("Error Inserting record",
 * "Error Deleting record"); a changed row is refused with "Modify not
 * supported for Clientsurveymarketing". Every statement binds the session's
 * agency; every login reads, only an administrator saves.
 */
class TdmClientSurveyMarketingServer : public SettingsProviderServer
{
public:
    TdmClientSurveyMarketingServer();
    ~TdmClientSurveyMarketingServer() override;

    QString ClassName() const override { return QStringLiteral("TdmClientSurveyMarketingServer"); }
    QString GetTableName() const override { return QStringLiteral("CLIENTSURVEYMARKETING"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("CATEGORY_LINKNO"); }

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmClientSurveyMarketingServerRemoteClass{{
    .serverModule = "TdmClientSurveyMarketingServer",
    .clientModule = "TdmClientSurveyMarketingClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
