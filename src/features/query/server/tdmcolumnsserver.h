#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The column groups of the manager grids: a COLUMNGROUP row (the layout's
 * name and up to three sort positions, -1 for none) with its COLUMNFIELD
 * rows nested as "qColumnFields", ordered by their keys.
 *
 * Request parameter COLUMNGROUPNO: the group to read; unset, the fetch
 * delivers no row. Only groups of the session's agency are read or written.
 *
 * Applying writes one statement per changed row, each of which must change
 * exactly one row ("Error Inserting record", "Error Updating record", "Error
 * Deleting record"). A new group or field with a key of 0 or less takes the
 * next generator value, and the group's new fields still linked by 0 or less
 * are relinked to it. Fields are written only under the agency's groups;
 * deleting a group deletes its fields in the database.
 */
class TdmColumnsServer : public TdmBaseDSUpdateProvider
{
public:
    TdmColumnsServer();
    ~TdmColumnsServer() override;

    QString ClassName() const override { return QStringLiteral("TdmColumnsServer"); }
    QString GetTableName() const override { return QStringLiteral("COLUMNGROUP"); }
    QString GetPrimaryKeyFields() const override { return QStringLiteral("COLUMNGROUPNO"); }
    QString GetGeneratorName() const override { return QStringLiteral("COLUMNGROUPNO_GEN"); }

    static QString ColumnFieldsField() { return QStringLiteral("qColumnFields"); }

protected:
    void CreateParams(Params &params) override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void applyGroup(DataSet &delta, UpdateKind kind);
    void applyField(DataSet &delta, UpdateKind kind);

    ServerQuery &m_fetch;
    ServerQuery &qColumnFieldsInsert;
    ServerQuery &qColumnFieldsUpdate;
    ServerQuery &qColumnFieldsDelete;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmColumnsServerRemoteClass{{
    .serverModule = "TdmColumnsServer",
    .clientModule = "TdmColumnsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
