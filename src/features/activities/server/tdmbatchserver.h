#pragma once

#include "features/query/server/dialogownerprovider.h"
#include "remote/remotemethodcatalogue.h"
#include "server/settingsproviderserver.h"

/**
 * The agency's reminder batches: BATCH rows with their reminder templates
 * nested as "qDialogs" (DIALOG rows, by INDEXNO) and the templates' values
 * nested as "qControls" (CONTROL rows), read with one joined SELECT.
 *
 * Request parameters, each adding a condition only when set: DIALOGID (only
 * batches with a template of that id, and only those templates),
 * APPTYPE_LINKNO and BATCHNO. Only the session agency's batches are read.
 * Every value is bound.
 *
 * Applying writes one statement per changed row, each of which must change
 * exactly one row, all in one transaction; every write needs the settings
 * right. New rows with a key of 0 or less get generator keys and their new
 * children still linked by 0 or less are relinked to them. A new batch takes
 * the session's agency; batches are changed and deleted only in the session's
 * agency, templates and values only under its batches. Deleting a batch
 * deletes its templates and their values.
 */
class TdmBatchServer : public DialogOwnerProvider<SettingsProviderServer>
{
public:
    TdmBatchServer();
    ~TdmBatchServer() override;

    QString ClassName() const override { return QStringLiteral("TdmBatchServer"); }
    QString GetTableName() const override { return QStringLiteral("BATCH"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("BATCHNO"); }
    QString GetGeneratorName() const override { return QStringLiteral("BATCHNO_GENERATOR"); }

    /// The fetch statement the request parameters ask for (its values are bound, never part of the text).
    QString BuildFetchSQL();

protected:
    void CreateParams(Params &params) override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void applyBatch(DataSet &delta, UpdateKind kind);
    DialogControlApply dialogApply();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmBatchServerRemoteClass{{
    .serverModule = "TdmBatchServer",
    .clientModule = "TdmBatchClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
