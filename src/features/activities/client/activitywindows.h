#pragma once

#include "util/registeredservice.h"

#include <QDateTime>
#include <QString>

/**
 * Opens the record windows of activities. Without one installed the res
 * card's Activities tab says that they are not available.
 */
class ActivityWindowOpener : public RegisteredService<ActivityWindowOpener>
{
public:
    virtual ~ActivityWindowOpener() = default;
    /// A new reminder for the profile and res card, dated `dateTime` (local time).
    virtual void CreateNewReminder(const QString &loginName, const QString &tripName, qint64 profileNo,
                                   const QDateTime &dateTime, qint64 rescardNo) = 0;
    virtual void CreateNewNote(const QString &loginName, const QString &tripName, qint64 profileNo,
                               qint64 rescardNo) = 0;
    virtual void CreateNewMailer(const QString &loginName, qint64 profileNo, qint64 rescardNo) = 0;
    /// Brings the open window of `activityNo` forward, or opens it in the window of its kind (0, 1 or 2).
    virtual void ShowActivity(qint64 activityNo, int actType) = 0;
    /// Releases the open window of `activityNo` without asking (the activity was deleted); nothing when none is open.
    virtual void CloseActivityWindow(qint64 /*activityNo*/) {}
};

/**
 * Deletes an activity with everything that goes with it (the calendar
 * cancellation of an e-mailed reminder). Without one installed the tab
 * deletes through the activity module; the server checks the right either way.
 */
class ActivityDeleter : public RegisteredService<ActivityDeleter>
{
public:
    virtual ~ActivityDeleter() = default;
    virtual void DeleteActivity(qint64 activityNo) = 0;
};
