#pragma once

#include "server/tdmbasedsupdateprovider.h"
#include "remote/remotemethodcatalogue.h"

enum class TSecAccessType;

/**
 * One activity (a reminder, note or mailer) with its date-time row and its
 * invoice link, its fields and write statements made from the declared
 * tables (activitiestables.h) but for the activity's update, which leaves the
 * creation, the remarks and the recurrence alone. An activity entered
 * for several users (a comma list in UserName) is stored once per user.
 * Inserting and updating check the user's write right, deleting the delete
 * right, on the activity's type; every statement binds the session's agency.
 */
class TdmServerActivity : public TdmBaseDSUpdateProvider
{
public:
    TdmServerActivity();
    ~TdmServerActivity() override;

    /**
     * Deletes an activity of the session's agency; `actTypeNo` -1 reads its
     * type first. Under this program (application type 2000) the user needs
     * the delete right on that type, or on every type when it is not known;
     * otherwise EDeletePermissionException "ACTIVITY delete permissions
     * denied".
     */
    void DeleteActivity(int actTypeNo, qint64 activityNo);

    QString GetGeneratorName() const override;
    QString GetTableName() const override;
    QString GetPrimaryKeyFields() const override;
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;

protected:
    void AfterCreateHook() override;
    void GetData(DataSet &dataSet, DataSet *sourceDataSet) override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;
    void InternalDeleteRecord(qint64 recNo) override;

private:
    /// Whether the session's user has `access` on activity type `type` (-1: not known, every type).
    bool mayOnType(int type, TSecAccessType access);
    /**
     * Under this program (any but the back office) the user needs the write right on the
     * written type, and for an update also on the stored one; otherwise
     * EInsertUpdatePermissionException "ACTIVITY insert/update permissions denied".
     */
    void requireWriteRight(const DataSet &delta, UpdateKind updateKind);
    void insertActivities(DataSet &delta);
    void updateActivity(DataSet &delta);
    void runLogged(ServerQuery &query, bool logRows);

    ServerQuery &m_updateActDateTime;
    ServerQuery &m_insertActDateTime;
    ServerQuery &m_insertActInv;
    ServerQuery &m_deleteActInv;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerActivityRemoteClass{{
    .serverModule = "TdmServerActivity",
    .clientModule = "TdmActivityClient",
    .clientBase = "TDMBaseLocalDSEditProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
