#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QPair>

class DataSet;
class ReminderCalendarMailer;
class TLoginSecurity;

/// What the at-a-glance window shows: nothing yet, one day, a Monday-to-Sunday week or a month.
enum class GlanceMode { None = 0, Day = 1, Week = 2, Month = 3 };

/// One reminder as the calendar views draw it.
struct GlanceItem
{
    QDateTime when; ///< local time; a to-do item's date as stored
    int duration = 0; ///< minutes
    QString text;
    Qt::GlobalColor colour = Qt::yellow;
    qint64 activityNo = 0;
    qint64 actDateTimeNo = 0;
    qint64 profileNo = 0;
    bool toDo = false;
    int priority = 0;
};

/// One open timeless reminder of the to-do list.
struct GlanceToDo
{
    QString text;
    int priority = 0;
    qint64 profileNo = 0;
    qint64 activityNo = 0;
    qint64 actDateTimeNo = 0;
    qint64 dayNumber = 0; ///< the stored date's Julian day
};

/**
 * The texts, colours and order of the at-a-glance window, built from the
 * rows of the at-a-glance query (TdmSelectActivityClient) standing on one row.
 */
namespace AtAGlance {

inline const QString TimelessReminders = QStringLiteral("Timeless Reminders");
inline const QString ScheduledReminders = QStringLiteral("Scheduled Reminders");
inline const QString CompleteQuestion = QStringLiteral("Complete the To Do item for today?");
inline const QString DeleteReminderQuestion = QStringLiteral("Delete selected Reminder?");
inline const QString DeleteToDoQuestion = QStringLiteral("Delete selected To Do Item?");
inline const QString UpdateCalendarQuestion = QStringLiteral("Update E-mail Calendar?");
inline const QString IcsBodyText =
    QStringLiteral("Please open the attachment to save the Kestrovane Reminder to your calendar.");

/// A date and time as the program's short format writes them, the time left out at midnight.
QString ShortDateTime(const QDateTime &moment);
/// The first and last day the mode shows around `date` (a day, Monday to Sunday, the month).
QPair<QDate, QDate> Period(GlanceMode mode, const QDate &date);
/// The date the to-do panel's title names: the day, the week's Sunday, the month's first day.
QDate TitleDate(GlanceMode mode, const QDate &date);
/// "Timeless Reminders  (<date>)"; without a mode just "Timeless Reminders".
QString ToDoPanelTitle(GlanceMode mode, const QDate &date);
/// Whether showing `to` after `from` asks the database again in `mode`.
bool NeedsRequery(GlanceMode mode, const QDate &from, const QDate &to);

/// The colour of a priority: 0 red, 1 blue, 2 gray, any other yellow.
Qt::GlobalColor PriorityColour(int priority);
/// The lines made one line: line feeds dropped, carriage returns and tabs blanks, double blanks collapsed.
QString OneLine(const QStringList &lines);

/// The calendar item of the current row: a timed reminder's UTC turned local, a to-do's date as stored.
GlanceItem CalendarItemOf(const DataSet &rows);
/// Whether the current row is an open timeless reminder, listed in the to-do list.
bool IsOpenToDo(const DataSet &rows);
/// The to-do item of the current row; its text is cut to 250 characters and "..." when longer than 254.
GlanceToDo ToDoOf(const DataSet &rows);
/**
 * Where a new item goes in `items`: before the first one of the same priority dated on or after it,
 * or before the first of a higher priority number; else at the end.
 */
int ToDoInsertPosition(const QList<GlanceToDo> &items, const GlanceToDo &item);

/// The header: "(<n> Scheduled Reminders\n<m> Timeless Reminders)".
QString HeaderText(int calendarItems, int toDoItems);
/// The to-do list's column title: "<m>  Timeless Reminders".
QString ToDoColumnTitle(int toDoItems);

/// "<profile>: Move Reminder from <old> to <new date, old time>?"; the profile taken from between the first "**".
QString MoveQuestion(const GlanceItem &item, const QDate &newDate);
/// A timed item's text after a move: the new time and its text from the first "**" on.
QString MovedText(const GlanceItem &item, const QDateTime &newWhen);

/// The login values CanSendICS weighs, besides the activity row.
struct IcsLogin
{
    QString loginName;
    QString ownEmail;
    int exportSetting = 0;
};
/// Whether the row's reminder goes to the login's e-mail calendar (the connection is not weighed).
bool CalendarWanted(const DataSet &row, const IcsLogin &login);

} // namespace AtAGlance

/**
 * CanSendICS of the window: CalendarWanted and a valid e-mail connection of
 * `mailer`; a valid answer is kept while the settings stay the same.
 */
class GlanceCalendarCheck
{
public:
    explicit GlanceCalendarCheck(const TLoginSecurity &login) : m_login(login) {}
    bool CanSendICS(const DataSet &row, ReminderCalendarMailer *mailer);

private:
    QString settingsKey() const;

    const TLoginSecurity &m_login;
    QString m_checkedKey;
};
