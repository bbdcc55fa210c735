#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's security groups (GROUPSECURITY) with their rights rows
 * (GROUPSECURITYITEM) nested in each group row as "qGroupItems". The request
 * parameter GROUPSECURITYNO asks for one group; without it every group of the
 * agency is read.
 *
 * GROUPSECURITYITEM has no agency column: every item statement reaches its
 * rows through a group of the session's agency, so a session never reads or
 * writes another agency's items. Every write must touch exactly one row, else
 * the apply fails with "Error Inserting record", "Error Updating record" or
 * "Error Deleting record". Only SYSDBA writes groups and their items
 * (SecurityChanges); a group that a login of the agency uses is not deleted.
 */
class TdmGroupAccountServer : public TdmBaseDSUpdateProvider
{
public:
    static constexpr const char *ItemsField = "qGroupItems";

    TdmGroupAccountServer();
    ~TdmGroupAccountServer() override;

    QString ClassName() const override { return QStringLiteral("TdmGroupAccountServer"); }
    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;

    /// The number of logins of the session's agency in group `GroupSecNo`.
    int GetGroupSecNoCount(qint64 GroupSecNo);
    /// "<users> User logins use this security level. Cannot delete Group Security Level."
    static QString GroupInUseText(int users);

protected:
    void AfterCreateHook() override;
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    /// A group deleted by its key: only by the session that keeps the security settings, as in an apply.
    void InternalDeleteRecord(qint64 recNo) override;

private:
    void applyGroupRow(DataSet &delta, UpdateKind updateKind);
    void applyItemRow(DataSet &delta, UpdateKind updateKind);
    /// Refuses deleting a group that a login of the agency still uses.
    void refuseGroupInUse(qint64 groupNo);
    /// The agency's logins in group `groupNo`, read through `query`.
    int countGroupUsers(ServerQuery &query, qint64 groupNo);
    /// Runs a write that must change exactly one row; `failure` is the text when it did not.
    void executeOne(ServerQuery &query, const char *failure);

    ServerQuery &m_updateNoBlobs;
    ServerQuery &m_itemsQuery;
    ServerQuery &m_itemInsert;
    ServerQuery &m_itemUpdate;
    ServerQuery &m_itemDelete;
    ServerQuery &m_itemsOfGroupDelete;
    ServerQuery &m_countQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmGroupAccountServerRemoteClass{{
    .serverModule = "TdmGroupAccountServer",
    .clientModule = "TdmGroupAccountClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
