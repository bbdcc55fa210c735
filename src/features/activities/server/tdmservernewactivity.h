#pragma once

#include "server/tdmserverbaseupdatedataset.h"

/**
 * One activity (a reminder, note or mailer) as a field-defined record: the
 * Activity row with its date-time row and its optional invoice link, read by
 * "recNo" in one statement and written through the module's own statements,
 * each bound to the session's agency. Under this program (application type
 * 2000) every read, write and delete is checked against the user's rights on
 * the activity's type; other programs' logins need to be administrators to
 * read.
 */
class TdmServerNewActivity : public TdmServerBaseUpdateDataset
{
public:
    TdmServerNewActivity();
    ~TdmServerNewActivity() override;

    /**
     * Deletes the session agency's activity `activityNo`; `actTypeNo` -1 reads
     * its type first. Under application type 2000 the user needs the delete
     * right on a known type ("No permission to delete activities.").
     */
    void CheckAndDeleteActivity(int actTypeNo, qint64 activityNo);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AfterCreateHook() override;
    QString PrepareQuery() override;
    void ExecuteMainQuery() override;
    QString DoDeleteRecord(qint64 recNo) override;

private:
    void ProcessActivityDelta(DataSet &delta, UpdateKind updateKind);
    void insertActivity(DataSet &delta);
    void updateActivity(DataSet &delta);
    void requireWriteRight(const DataSet &delta);
    void runLogged(ServerQuery &query, bool logRows);
    /// Sets the row stamp parameter of `query` to the server's clock.
    static void bindStamp(ServerQuery &query);

    ServerQuery &m_updateActDateTime;
    ServerQuery &m_insertActDateTime;
    ServerQuery &m_insertActInv;
    ServerQuery &m_deleteActInv;
};
