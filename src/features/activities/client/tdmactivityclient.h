#pragma once

#include "client/tdmbaselocaldseditprovider.h"

#include <QDateTime>
#include <QStringList>

/**
 * Edits one activity (a reminder, a note or the record of a sent mailer)
 * through TdmServerActivity: loads it, creates new ones with their keys and
 * defaults, records a sent mailer and deletes activities. It is not entered
 * in the class registry.
 *
 * A new activity's date-time row gets its own temporary key from the
 * process-wide counter; the server gives both keys generator values on save.
 */
class TdmActivityClient : public TDMBaseLocalDSEditProvider
{
public:
    explicit TdmActivityClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmActivityClient() override;

    QString ClassName() const override { return QStringLiteral("TdmActivityClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// LoadRecord with the key parameter "RecNo" and no view logging; answers the key.
    qint64 LoadActivity(qint64 RecNo);
    /**
     * Opens a new activity (a generator key now with `ReturnRealKey`, else a
     * temporary one) left in insert state with ACTIVITYNO = the key,
     * ACTDATETIMENO = the next process-wide temporary key and ISTODO "N".
     * Answers the key.
     */
    qint64 NewActivity(bool ReturnRealKey);
    /// Adds one more new activity to the open dataset, keyed and defaulted as NewActivity does.
    qint64 CreateNextActivity(bool ReturnRealKey);
    /**
     * Records a sent mailer as an activity of type 2 and saves it at once.
     * A profile or res card key below 1 stores no link. A failed save raises
     * "Error Saving Activity: <the server's message>".
     */
    void InsertMailerRec(qint64 ProfNo, qint64 ResNo, const QString &Subject, const QStringList &Details,
                         const QDateTime &ReminderDt, const QString &MailerID, const QString &MailerType,
                         const QString &LinkDet, const QString &LoginName);
    /// Deletes the activity on the server (the user's delete right on its type is checked there).
    void DeleteActivityNo(qint64 ActNo);

private:
    void setNewActivityDefaults(qint64 key);
};
