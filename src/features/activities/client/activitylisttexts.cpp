/*
 * Supplies the texts, dataset filters and permission checks of the activity lists. FieldText works
 * on the current row of a dataset; the Filter functions turn one choice into a caption, a filter
 * expression and the state of the type column; the rights functions combine the login's access
 * sets. They all rest on the same type codes, 0 reminder, 1 note and 2 mailer, so a change to a
 * code has to be made in each group. Nothing is kept between calls.
 */
#include "features/activities/client/activitylisttexts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/timezoneutils.h"
#include "util/lookupstring.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace ActivityListTexts {

namespace {

QString listText(const char *text)
{
    return QCoreApplication::translate("ActivityListTexts", text);
}

// A missing column and a null value both give an empty string, so callers can compare with a code
// without checking first.
QString valueOf(const DataSet &rows, const char *column)
{
    const Field *field = rows.findField(QLatin1String(column));
    return !field || field->isNull() ? QString() : field->asString();
}

QString localDateTime(const QDateTime &utc)
{
    // The date follows the application's short format, while the time follows the default locale.
    const QDateTime local = TimeZoneUtils::UTCToLocal(utc);
    return local.date().toString(StringFuncs::ShortDateFormat()) + u' '
           + QLocale().toString(local.time(), QLocale::ShortFormat);
}

} // namespace

bool FieldText(const DataSet &rows, const QString &fieldName, QString &text)
{
    const QString name = fieldName.toUpper();
    if (name == u"ACTTYPE_LINKNO") {
        const QString type = valueOf(rows, "ACTTYPE_LINKNO");
        text = type == u"0" ? QStringLiteral("R") : type == u"1" ? QStringLiteral("N")
             : type == u"2" ? QStringLiteral("M") : QString();
    } else if (name == u"ACTDATETIME") {
        const Field *when = rows.findField(ActivitiesTables::ActDateTimeCols::ActDateTime);
        // The to-do test comes before the time zone conversion because a shift could change the
        // day: a date stored at midnight would show as the day before in a zone behind UTC.
        if (!when || when->isNull())
            text.clear();
        else if (valueOf(rows, "ISTODO") == u"Y")
            // A to-do is a bare local date as stored.
            text = when->asDateTime().date().toString(StringFuncs::ShortDateFormat());
        else
            text = localDateTime(when->asDateTime());
    } else if (name == u"ALARMMINOFFSET") {
        // The offset counts minutes before the activity, and both fields are needed. An offset of
        // 15 on 14:00 UTC gives 13:45 UTC, which is then shown in local time. Widening to qint64
        // before multiplying by 60 keeps a large offset from overflowing.
        const Field *offset = rows.findField(ActivitiesTables::ActDateTimeCols::AlarmMinOffset);
        const Field *when = rows.findField(ActivitiesTables::ActDateTimeCols::ActDateTime);
        if (!offset || offset->isNull() || !when || when->isNull())
            text.clear();
        else
            text = localDateTime(when->asDateTime().addSecs(-qint64(offset->asInteger()) * 60));
    } else if (name == u"PRIORITY") {
        const QString priority = valueOf(rows, "PRIORITY");
        text = priority == u"0" ? listText("High") : priority == u"1" ? listText("Medium")
             : priority == u"2" ? listText("Low") : QString();
    } else if (name == u"PRIVATE") {
        // An unset flag shows nothing here, whereas an unset ISTODO below reads as No.
        const QString flag = valueOf(rows, "PRIVATE");
        text = flag == u"1" ? listText("Yes") : flag == u"0" ? listText("No") : QString();
    } else if (name == u"ISTODO") {
        text = valueOf(rows, "ISTODO") == u"Y" ? listText("Yes") : listText("No");
    } else {
        // The caller's text is left untouched, so it must be used only when the result is true.
        return false;
    }
    return true;
}

QString FilterCaption(Filter filter)
{
    switch (filter) {
    case Filter::All:
        return LookupString(QStringLiteral("ALLACTSTEXT"), listText("All Activities"));
    case Filter::Mailers:
        return listText("Mailers");
    case Filter::Notes:
        return listText("Notes");
    case Filter::Reminders:
        return LookupString(QStringLiteral("REMINDERSTEXT"), listText("Reminders"));
    case Filter::OpenReminders:
        return LookupString(QStringLiteral("OPENREMINDERSTEXT"), listText("Open Reminders"));
    }
    return {};
}

QString WindowsNotAvailableText()
{
    return listText("The activity windows are not available in this version.");
}

QString FilterText(Filter filter)
{
    switch (filter) {
    case Filter::Mailers: return QStringLiteral("ACTTYPE_LINKNO=2");
    case Filter::Notes: return QStringLiteral("ACTTYPE_LINKNO=1");
    case Filter::Reminders: return QStringLiteral("ACTTYPE_LINKNO=0");
    // A reminder is open as long as it has no completion date.
    case Filter::OpenReminders: return QStringLiteral("ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL");
    case Filter::All: break;
    }
    return {};
}

QString TypeColumnCaption(Filter filter)
{
    switch (filter) {
    // The empty caption is a signal: ApplyTypeColumn hides the column when it gets one.
    case Filter::Notes: return {};
    case Filter::Reminders:
    case Filter::OpenReminders: return listText("Reminder Type");
    case Filter::Mailers: return listText("Mailer Type");
    case Filter::All: break;
    }
    return listText("Reminder/Mailer Type");
}

// Safe to repeat with the same filter, since inserting into or erasing from a set twice changes
// nothing. Going from Notes to Reminders takes the column out of the excluded set and titles it
// "Reminder Type".
void ApplyTypeColumn(Filter filter, int column, std::set<int> &excluded, QString &caption)
{
    const QString shown = TypeColumnCaption(filter);
    if (shown.isEmpty()) {
        excluded.insert(column);
        return;
    }
    excluded.erase(column);
    caption = shown;
}

bool HasRight(const TLoginSecurity *login, int actType, TSecAccessType right)
{
    // No login means no rights, and the functions below that call this one rely on the check. An
    // unknown type, such as the -1 of a record without a type, is refused as well.
    if (!login)
        return false;
    switch (actType) {
    case 0: return login->ReminderAccess().testFlag(right);
    case 1: return login->NoteAccess().testFlag(right);
    case 2: return login->MailerAccess().testFlag(right);
    default: return false;
    }
}

bool HasAnyRight(const TLoginSecurity *login, TSecAccessType right)
{
    return HasRight(login, 0, right) || HasRight(login, 1, right) || HasRight(login, 2, right);
}

bool HasAllRights(const TLoginSecurity *login, TSecAccessType right)
{
    return HasRight(login, 0, right) && HasRight(login, 1, right) && HasRight(login, 2, right);
}

bool MayAddAny(const TLoginSecurity *login)
{
    // Adding is decided by the login's own Enabled answers, not by testing an access flag through
    // HasRight.
    return login && (login->AddReminderEnabled() || login->AddNoteEnabled() || login->AddMailerEnabled());
}

} // namespace ActivityListTexts
