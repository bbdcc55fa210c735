/*
 * Turns the current row of the at-a-glance query into calendar and to-do items, and supplies the
 * titles, counts, date ranges and questions shown around them. Item texts carry the profile name
 * between "**" marks, and MoveQuestion and MovedText later cut the text at those marks, so the
 * format has to stay the same in all of them. GlanceCalendarCheck decides whether a reminder can
 * be mailed to a calendar and remembers the last settings whose connection worked.
 */
#include "features/activities/client/ataglanceitems.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/timezoneutils.h"
#include "util/stringfuncs.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ProfileCols = ProfilesTables::ProfileCols;

namespace AtAGlance {

namespace {

// A text of up to 254 characters stays whole; one of 255 is cut to 250 plus three dots, 253 in
// all.
constexpr int ToDoTextLimit = 254;
constexpr int ToDoTextKept = 250;

QString text(const DataSet &rows, const ColumnName &column)
{
    return rows.fieldByName(column).asString();
}

// A null key reads as 0.
qint64 key(const DataSet &rows, const ColumnName &column)
{
    const Field &field = rows.fieldByName(column);
    return field.isNull() ? 0 : field.asLargeInt();
}

QString profileMark(const DataSet &rows)
{
    return QStringLiteral("** ") + text(rows, ProfileCols::Name) + QStringLiteral(" **");
}

QStringList remarkLines(const DataSet &rows)
{
    return text(rows, ActivityCols::Remarks).split(u'\n');
}

QString timeText(const QTime &time)
{
    return QLocale(QLocale::English).toString(time, QStringLiteral("h:mm AP"));
}

} // namespace

// A moment exactly at midnight shows no time, even when midnight was meant as a time of day.
QString ShortDateTime(const QDateTime &moment)
{
    const QString date = QLocale().toString(moment.date(), StringFuncs::ShortDateFormat());
    if (moment.time() == QTime(0, 0))
        return date;
    return date + u' ' + QLocale().toString(moment.time(), QLocale::ShortFormat);
}

QPair<QDate, QDate> Period(GlanceMode mode, const QDate &date)
{
    switch (mode) {
    case GlanceMode::Week: {
        // dayOfWeek counts Monday as 1, so a Thursday (4) goes back 3 days and a Monday stays.
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case GlanceMode::Month: {
        const QDate first(date.year(), date.month(), 1);
        // Going through the first of the next month gives the right last day for months of any
        // length, leap years included.
        return {first, first.addMonths(1).addDays(-1)};
    }
    default:
        return {date, date};
    }
}

QDate TitleDate(GlanceMode mode, const QDate &date)
{
    switch (mode) {
    case GlanceMode::Week:
        return Period(mode, date).second;
    case GlanceMode::Month:
        return Period(mode, date).first;
    default:
        return date;
    }
}

QString ToDoPanelTitle(GlanceMode mode, const QDate &date)
{
    if (mode == GlanceMode::None)
        return TimelessReminders;
    return TimelessReminders + QStringLiteral("  (") + ShortDateTime(QDateTime(TitleDate(mode, date), QTime(0, 0)))
        + u')';
}

bool NeedsRequery(GlanceMode mode, const QDate &from, const QDate &to)
{
    if (from == to)
        return false;
    // Two dates in the same week or month share their rows, so moving between them needs no new
    // query. In the other modes a different date is enough.
    if (mode == GlanceMode::Week || mode == GlanceMode::Month)
        return Period(mode, from) != Period(mode, to);
    return true;
}

Qt::GlobalColor PriorityColour(int priority)
{
    switch (priority) {
    case 0:
        return Qt::red;
    case 1:
        return Qt::blue;
    case 2:
        return Qt::gray;
    default:
        return Qt::yellow;
    }
}

// The lines are joined without a separator, so callers must end each one with a carriage return,
// which becomes the blank between them. Line feeds go first, so a CR LF pair leaves one blank,
// while a lone line feed leaves none.
QString OneLine(const QStringList &lines)
{
    QString joined = lines.join(QString());
    joined.remove(u'\n');
    joined.replace(u'\r', u' ');
    joined.replace(u'\t', u' ');
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    joined.replace(blanks, QStringLiteral(" "));
    return joined;
}

GlanceItem CalendarItemOf(const DataSet &rows)
{
    GlanceItem item;
    // Any value but "N" counts as a to-do here, whereas IsOpenToDo asks for "Y".
    item.toDo = text(rows, ActivityCols::IsToDo) != QLatin1String("N");
    const QDateTime stored = rows.fieldByName(ActDateTimeCols::ActDateTime).asDateTime();
    item.when = item.toDo ? stored : TimeZoneUtils::UTCToLocal(stored);
    item.priority = rows.fieldByName(ActivityCols::Priority).asInteger();
    item.colour = PriorityColour(item.priority);
    item.activityNo = key(rows, ActivityCols::ActivityNo);
    item.actDateTimeNo = key(rows, ActDateTimeCols::ActDateTimeNo);
    item.profileNo = key(rows, ActivityCols::Profile_LinkNo);
    item.duration = rows.fieldByName(ActivityCols::Duration).asInteger();
    const QString header = item.toDo ? profileMark(rows) : timeText(item.when.time()) + u' ' + profileMark(rows);
    // Each line ends with its carriage return, as the views' line breaks are blanks on one line.
    QStringList lines{header, text(rows, ActivityCols::Subject)};
    lines += remarkLines(rows);
    for (QString &line : lines)
        line += u'\r';
    // A timed row for Smith at 9:30 with subject Call and no remarks ends up as "9:30 AM ** Smith
    // ** Call".
    item.text = OneLine(lines).trimmed();
    return item;
}

bool IsOpenToDo(const DataSet &rows)
{
    return text(rows, ActivityCols::IsToDo) == QLatin1String("Y")
        && rows.fieldByName(ActDateTimeCols::CompletionDate).isNull();
}

GlanceToDo ToDoOf(const DataSet &rows)
{
    GlanceToDo item;
    const QDateTime stored = rows.fieldByName(ActDateTimeCols::ActDateTime).asDateTime();
    QStringList lines{ShortDateTime(stored) + u' ', profileMark(rows), text(rows, ActivityCols::Subject)};
    lines += remarkLines(rows);
    for (QString &line : lines)
        line += u'\r';
    QString shown = OneLine(lines).trimmed();
    if (shown.size() > ToDoTextLimit)
        shown = shown.left(ToDoTextKept) + QStringLiteral("...");
    item.text = shown;
    item.priority = rows.fieldByName(ActivityCols::Priority).asInteger();
    item.profileNo = key(rows, ActivityCols::Profile_LinkNo);
    item.activityNo = key(rows, ActivityCols::ActivityNo);
    item.actDateTimeNo = key(rows, ActDateTimeCols::ActDateTimeNo);
    item.dayNumber = stored.date().toJulianDay();
    return item;
}

// Expects a list built with this same function, ordered by priority and then by day. With
// (priority 0, day 100) and (priority 1, day 50) listed, a new (0, 120) passes the first and stops
// at the second, so it goes to position 1. On an equal priority and day the new item goes in
// front.
int ToDoInsertPosition(const QList<GlanceToDo> &items, const GlanceToDo &item)
{
    for (int i = 0; i < items.size(); ++i) {
        const GlanceToDo &existing = items.at(i);
        if (existing.priority == item.priority && existing.dayNumber >= item.dayNumber)
            return i;
        if (existing.priority > item.priority)
            return i;
    }
    return int(items.size());
}

QString HeaderText(int calendarItems, int toDoItems)
{
    // The calendar count includes the to-dos: 7 items with 3 to-dos give 4 scheduled. The result
    // does not go below zero.
    const int scheduled = std::max(0, calendarItems - toDoItems);
    return u'(' + QString::number(scheduled) + u' ' + ScheduledReminders + u'\n' + QString::number(toDoItems) + u' '
        + TimelessReminders + u')';
}

QString ToDoColumnTitle(int toDoItems)
{
    return QString::number(toDoItems) + QStringLiteral("  ") + TimelessReminders;
}

QString MoveQuestion(const GlanceItem &item, const QDate &newDate)
{
    QString profile;
    const qsizetype first = item.text.indexOf(QStringLiteral("**"));
    if (first >= 0) {
        // For "9:30 AM ** Smith ** Call" the part between the marks is " Smith ", trimmed to
        // "Smith". Without a second mark the question has no profile in front.
        const qsizetype second = item.text.indexOf(QStringLiteral("**"), first + 2);
        if (second > first)
            profile = item.text.mid(first + 2, second - first - 2).trimmed();
    }
    if (!profile.isEmpty())
        profile += QStringLiteral(": ");
    return profile + QStringLiteral("Move Reminder from ") + ShortDateTime(item.when) + QStringLiteral(" to ")
        + ShortDateTime(QDateTime(newDate, item.when.time())) + u'?';
}

QString MovedText(const GlanceItem &item, const QDateTime &newWhen)
{
    if (item.toDo)
        return item.text;
    // Everything before the first mark is the old time and is dropped; a text without marks is
    // kept whole behind the new time.
    const qsizetype marks = item.text.indexOf(QStringLiteral("**"));
    return timeText(newWhen.time()) + u' ' + (marks >= 0 ? item.text.mid(marks) : item.text);
}

bool CalendarWanted(const DataSet &row, const IcsLogin &login)
{
    // The reminder needs a calendar UID, must belong to this login, which needs an own address,
    // and must still be open.
    if (text(row, ActivityCols::ICalUID).isEmpty() || text(row, ActivityCols::UserName) != login.loginName
        || login.ownEmail.trimmed().isEmpty() || !row.fieldByName(ActDateTimeCols::CompletionDate).isNull())
        return false;
    const bool toDo = text(row, ActivityCols::IsToDo) == QLatin1String("Y");
    switch (login.exportSetting) {
    case 1:
        return true;
    case 2:
        return !toDo;
    case 3:
        // A null alarm offset means no alarm, so the reminder does not qualify under this setting.
        return !toDo && !row.fieldByName(ActDateTimeCols::AlarmMinOffset).isNull()
            && !row.fieldByName(ActDateTimeCols::ActDateTime).isNull();
    default:
        return false;
    }
}

} // namespace AtAGlance

// The line feeds between the values keep settings apart that would otherwise join to the same
// string, such as "ab" with "c" and "a" with "bc".
QString GlanceCalendarCheck::settingsKey() const
{
    // Only a digest of the settings is kept, so that no password stays in memory twice.
    const QString settings = m_login.SMTPHostAddr() + u'\n' + m_login.SMTPPort() + u'\n' + m_login.SMTPLoginName()
        + u'\n' + m_login.SMTPLoginPassword() + u'\n' + m_login.AgentEmail();
    return QString::fromLatin1(QCryptographicHash::hash(settings.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool GlanceCalendarCheck::CanSendICS(const DataSet &row, ReminderCalendarMailer *mailer)
{
    const AtAGlance::IcsLogin login{m_login.LoginName(), m_login.UserProfileEmail(), m_login.ExportToEmailCalendar()};
    if (!mailer || !AtAGlance::CalendarWanted(row, login))
        return false;
    // The row is weighed before this point, so unwanted reminders cause no connection test. The
    // digest is never empty, so the empty key at the start, or after a failure, cannot match.
    const QString key = settingsKey();
    if (key == m_checkedKey)
        return true;
    QString reasons;
    // A failed test is not remembered: the next wanted row tests again. The reasons are not passed
    // on to the caller.
    if (!mailer->ConnectionValid(reasons)) {
        m_checkedKey.clear();
        return false;
    }
    m_checkedKey = key;
    return true;
}
