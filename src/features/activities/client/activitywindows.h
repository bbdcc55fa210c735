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
    /**
     * A new reminder for the profile and res card (-1: none) at the date and the listed start time
     * closest to `dateTime` (local time). Nothing while that profile's window has unsaved changes
     * (the window comes forward and says so).
     */
    virtual void CreateNewReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) = 0;
    /// As CreateNewReminder, with "To Do (Timeless)" checked.
    virtual void CreateNewToDoReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) = 0;
    /// The res card window's new reminder: no check of the profile window.
    virtual void CreateResCardReminder(qint64 profileNo, qint64 rescardNo, const QDateTime &dateTime) = 0;
    /// A new note dated today at the listed time closest to now; nothing while the profile has unsaved changes.
    virtual void CreateNewNote(qint64 profileNo, qint64 rescardNo) = 0;
    /// The res card window's new note: no check of the profile window.
    virtual void CreateResCardNote(qint64 profileNo, qint64 rescardNo) = 0;
    /// A new mailer as CreateNewNote.
    virtual void CreateNewMailer(qint64 profileNo, qint64 rescardNo) = 0;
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
    /**
     * Deletes activity `activityNo`; false when there is none. Raises without
     * the delete right of its type, on a server refusal, and, after the
     * deletion, when the calendar cancellation could not be sent.
     */
    virtual bool DeleteActivity(qint64 activityNo) = 0;
};
