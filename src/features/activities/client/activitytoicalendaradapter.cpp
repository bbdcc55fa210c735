/*
 * Builds an iCalendar calendar from the current rows of borrowed activity, profile and res card
 * datasets. ResetCalendar writes the header, each push checks the rows and adds one event for a
 * reminder, and GetData hands out the lines. The removal and embedding flags choose the method,
 * which in turn decides whether participants and a sequence are written. To-dos become all-day
 * events and other reminders timed ones. The list at the end keeps a separate adapter for each
 * login.
 */
#include "features/activities/client/activitytoicalendaradapter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/rescards/model/rescardscolumns.h"
#include "kestrovaneversion.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace RescardCols = RescardsTables::RescardCols;

namespace {

// The ACTTYPE_LINKNO of a reminder; notes are 1 and mailers 2.
constexpr qint64 CalendarReminderType = 0;
// 7 days of 24 hours of 60 minutes.
constexpr int AlarmMinutesPerWeek = 10080;
constexpr int AlarmMinutesPerDay = 1440;
const QString CalendarLineBreak = QStringLiteral("\r\n");

Field &rowField(DataSet &dataSet, const QString &name)
{
    return dataSet.fieldByName(name);
}

TVlComponentProperty &addTextProperty(TVlCalendarComponent &component, const QString &name, const QString &text)
{
    TVlComponentProperty &property = component.AddComponentProperty(name);
    iCalValueAs<TVlVDTText>(property).SetText(text);
    return property;
}

void addDateTimeProperty(TVlCalendarComponent &component, const QString &name, const QDateTime &utc)
{
    iCalValueAs<TVlVDTDateTime>(component.AddComponentProperty(name)).SetDate_Time(utc);
}

// iCalendar reads DTSTART and DTEND as DATE-TIME unless told otherwise, so a bare date has to
// state its type.
void addDateProperty(TVlCalendarComponent &component, const QString &name, const QDate &date)
{
    TVlComponentProperty &property = component.AddComponentProperty(name);
    property.SetDataType(QStringLiteral("DATE"));
    iCalValueAs<TVlVDTDate>(property).SetCalDate(date);
}

void addAddressProperty(TVlCalendarComponent &component, const QString &name, const QString &address)
{
    iCalValueAs<TVlVDTCalAddress>(component.AddComponentProperty(name)).SetEmailAddress(address);
}

/// The calendar's priority of an activity priority (0 high, 1 normal, 2 low); 0 for none.
int calendarPriorityOf(const Field &priority)
{
    // An empty priority counts as normal, while a number outside 0 to 2 gives 0, for which
    // addCommonProperties sets no value.
    if (priority.isNull())
        return 5;
    switch (priority.asInteger()) {
    case 0:
        return 1;
    case 1:
        return 5;
    case 2:
        return 9;
    default:
        return 0;
    }
}

/// Minus `offset` minutes as weeks, days, hours and minutes, each with the sign of the whole.
void setAlarmOffset(TVlVDTDuration &duration, int offset)
{
    // The offset counts minutes before the start, so the duration is negative. C++ division
    // truncates toward zero and the remainder keeps the sign, so no part turns positive: offset
    // 1500 gives -1500, split into 0 weeks, -1 day, -1 hour and 0 minutes.
    const int minutes = -offset;
    duration.SetWeeks(minutes / AlarmMinutesPerWeek);
    duration.SetDays(minutes % AlarmMinutesPerWeek / AlarmMinutesPerDay);
    duration.SetHours(minutes % AlarmMinutesPerDay / 60);
    duration.SetMinutes(minutes % 60);
}

} // namespace

QString kestrovaneCalendarProductId()
{
    return QStringLiteral("-//VELOR Inc//Kestrovane %1.%2//EN").arg(KESTROVANE_VERSION_MAJOR).arg(KESTROVANE_VERSION_MINOR);
}

// Writes a header with the default flags, hence METHOD PUBLISH. A caller that changes the flags
// has to call ResetCalendar again, as the setters leave the written header alone.
TKSActivityToiCalendarAdapter::TKSActivityToiCalendarAdapter()
{
    ResetCalendar();
}

TKSActivityToiCalendarAdapter::~TKSActivityToiCalendarAdapter() = default;

TVlCalendarComponent &TKSActivityToiCalendarAdapter::Calendar()
{
    if (!m_calendar)
        m_calendar = TVlCalendarComponentFactory::CreateComponent(nullptr, QStringLiteral("VCALENDAR"));
    return *m_calendar;
}

// Removal wins over embedding: with both flags set the result is CANCEL. The value is worked out
// afresh on each call, so flags changed between ResetCalendar and a push would make the event
// disagree with the header's METHOD.
QString TKSActivityToiCalendarAdapter::method() const
{
    if (m_isRemoval)
        return QStringLiteral("CANCEL");
    return m_isEmailEmbedded ? QStringLiteral("REQUEST") : QStringLiteral("PUBLISH");
}

// Clears only the calendar; the flags, addresses, datasets and a sequence set earlier stay for the
// next one.
void TKSActivityToiCalendarAdapter::ResetCalendar()
{
    TVlCalendarComponent &calendar = Calendar();
    calendar.Clear();
    addTextProperty(calendar, QStringLiteral("PRODID"), kestrovaneCalendarProductId());
    addTextProperty(calendar, QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    addTextProperty(calendar, QStringLiteral("METHOD"), method());
}

// Raises on the first thing that is not in order. Each pointer is tested before its dataset is
// read, and the link comparisons come after the tests for an empty dataset. The other private
// methods use the datasets without testing them again, so this has to run first.
void TKSActivityToiCalendarAdapter::checkDataSets() const
{
    if (!m_activityDataSet)
        throw Exception(QStringLiteral("Activty DataSet not assigned"));
    if (!m_profileDataSet)
        throw Exception(QStringLiteral("Profile DataSet not assigned"));
    if (m_activityDataSet->eof())
        throw Exception(QStringLiteral("Activty DataSet is empty"));
    if (m_profileDataSet->eof())
        throw Exception(QStringLiteral("Profile DataSet is empty"));
    if (rowField(*m_activityDataSet, ActivityCols::Profile_LinkNo).asLargeInt()
        != rowField(*m_profileDataSet, ProfileCols::ProfileNo).asLargeInt())
        throw Exception(QStringLiteral("Profile record does not link to Activity Record."));
    // The res card dataset is needed only when the activity links to a res card; without a link it
    // may stay unassigned.
    const Field &rescard = rowField(*m_activityDataSet, ActivityCols::ResCard_LinkNo);
    if (rescard.isNull())
        return;
    if (!m_resCardDataSet)
        throw Exception(QStringLiteral("Res Card DataSet not assigned"));
    if (m_resCardDataSet->eof())
        throw Exception(QStringLiteral("Res Card DataSet is empty"));
    if (rescard.asLargeInt() != rowField(*m_resCardDataSet, RescardCols::RESCARDNO).asLargeInt())
        throw Exception(QStringLiteral("Res Card record does not link to Activity Record."));
}

void TKSActivityToiCalendarAdapter::PushCurrentDataToiCalendarComponent()
{
    // Runs before the type test, so even a note or mailer raises when its datasets are missing or
    // do not match.
    checkDataSets();
    DataSet &activity = *m_activityDataSet;
    if (rowField(activity, ActivityCols::ActType_LinkNo).asLargeInt() != CalendarReminderType)
        return;
    // RFC 5546: a request or cancellation names who sends it and who gets it.
    if (method() != QLatin1String("PUBLISH") && (m_organizerEmail.isEmpty() || m_attendeeEmail.isEmpty()))
        throw Exception(QStringLiteral("A calendar request or cancellation needs the organizer's and the attendee's "
                                       "e-mail addresses."));
    // Added only after all the checks above, so a refused reminder leaves no half-filled event in
    // the calendar.
    TVlCalendarComponent &event = Calendar().AddComponentItem(QStringLiteral("VEVENT"));
    addCommonProperties(event);
    // A to-do holds a bare date and no time, so it is written with DATE values instead of UTC
    // times.
    if (rowField(activity, ActivityCols::IsToDo).asString() == QLatin1String("Y"))
        addAllDayProperties(event);
    else
        addTimedProperties(event);
}

void TKSActivityToiCalendarAdapter::addCommonProperties(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    addTextProperty(event, QStringLiteral("UID"), rowField(activity, ActivityCols::ICalUID).asString());
    // The moment of writing in UTC, whatever zone the workstation is told it is in.
    addDateTimeProperty(event, QStringLiteral("DTSTAMP"), QDateTime::currentDateTimeUtc());
    if (method() != QLatin1String("PUBLISH"))
        addParticipants(event);
    TVlComponentProperty &priority = event.AddComponentProperty(QStringLiteral("PRIORITY"));
    if (const int value = calendarPriorityOf(rowField(activity, ActivityCols::Priority)); value != 0)
        iCalValueAs<TVlVDTInteger>(priority).SetValue(value);
    // The field is text: "1" marks a private activity. Otherwise CLASS is left out, which
    // iCalendar reads as PUBLIC.
    if (rowField(activity, ActivityCols::Private).asString().trimmed().toInt() == 1)
        addTextProperty(event, QStringLiteral("CLASS"), QStringLiteral("PRIVATE"));
    // The same text serves as the e-mail's subject line and the event's title.
    addTextProperty(event, QStringLiteral("SUMMARY"), GetEmailSubjectLine());
    addTextProperty(event, QStringLiteral("DESCRIPTION"), description());
}

// Called only for REQUEST and CANCEL, after the push has made sure that both addresses are filled.
void TKSActivityToiCalendarAdapter::addParticipants(TVlCalendarComponent &event)
{
    addAddressProperty(event, QStringLiteral("ORGANIZER"), m_organizerEmail);
    addAddressProperty(event, QStringLiteral("ATTENDEE"), m_attendeeEmail);
    // The activity keeps the sequence of the last calendar sent; one never sent is at 0.
    const Field *sequence = m_activityDataSet->findField(ActivityCols::ICalSequence);
    // The column itself may be absent from the dataset, which counts as 0 like an empty field. A
    // value from setSequence goes first: with 3 in the row and 5 set, 5 is written; with none set,
    // 3.
    const int stored = sequence && !sequence->isNull() ? sequence->asInteger() : 0;
    iCalValueAs<TVlVDTInteger>(event.AddComponentProperty(QStringLiteral("SEQUENCE"))).SetValue(m_sequence.value_or(stored));
}

// Builds blocks of a heading, a value and an empty line: the profile name, then for a linked res
// card its number and title as "[12] title", and last the remarks without a heading. The res card
// dataset is read only under the condition for which checkDataSets has tested it.
QString TKSActivityToiCalendarAdapter::description() const
{
    DataSet &activity = *m_activityDataSet;
    QStringList lines{QStringLiteral("Profile"), rowField(*m_profileDataSet, ProfileCols::Name).asString(), QString()};
    const Field &rescard = rowField(activity, ActivityCols::ResCard_LinkNo);
    if (!rescard.isNull()) {
        lines << QStringLiteral("Res Card")
              << u'[' + rescard.asString() + QStringLiteral("] ")
                     + rowField(*m_resCardDataSet, RescardCols::TRIPTITLE).asString()
              << QString();
    }
    lines << rowField(activity, ActivityCols::Remarks).asString();
    return lines.join(CalendarLineBreak) + CalendarLineBreak;
}

void TKSActivityToiCalendarAdapter::addTimedProperties(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    const QDateTime start = rowField(activity, ActDateTimeCols::ActDateTime).asDateTime();
    // An empty duration counts as 0 minutes, so the event ends when it starts. With 30 minutes, a
    // start at 10:00 gives 30 * 60 = 1800 seconds and an end at 10:30.
    const qint64 minutes = rowField(activity, ActivityCols::Duration).isNull()
                               ? 0
                               : rowField(activity, ActivityCols::Duration).asLargeInt();
    addDateTimeProperty(event, QStringLiteral("DTSTART"), start);
    addDateTimeProperty(event, QStringLiteral("DTEND"), start.addSecs(minutes * 60));
    addTextProperty(event, QStringLiteral("STATUS"), m_isRemoval ? QStringLiteral("CANCELLED") : QStringLiteral("CONFIRMED"));
    // RFC 5546 allows no alarm in a cancellation.
    if (!m_isRemoval && !rowField(activity, ActDateTimeCols::AlarmMinOffset).isNull()
        && rowField(activity, ActDateTimeCols::CompletionDate).isNull())
        addAlarm(event);
}

// Expects a filled alarm offset, which addTimedProperties tests. The trigger is relative to the
// event's start, except for offset 0 in an embedded calendar, where the stored UTC start is
// written as a fixed time.
void TKSActivityToiCalendarAdapter::addAlarm(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    TVlCalendarComponent &alarm = event.AddComponentItem(QStringLiteral("VALARM"));
    addTextProperty(alarm, QStringLiteral("ACTION"), QStringLiteral("DISPLAY"));
    TVlComponentProperty &trigger = alarm.AddComponentProperty(QStringLiteral("TRIGGER"));
    const int offset = rowField(activity, ActDateTimeCols::AlarmMinOffset).asInteger();
    if (offset == 0 && m_isEmailEmbedded) {
        // TRIGGER is a duration by default in iCalendar, so a fixed time has to state its type.
        trigger.SetDataType(QStringLiteral("DATE-TIME"));
        iCalValueAs<TVlVDTDateTime>(trigger).SetDate_Time(rowField(activity, ActDateTimeCols::ActDateTime).asDateTime());
    } else {
        setAlarmOffset(iCalValueAs<TVlVDTDuration>(trigger), offset);
    }
    addTextProperty(alarm, QStringLiteral("DESCRIPTION"), rowField(activity, ActivityCols::Subject).asString());
}

// Writes neither a STATUS nor an alarm, unlike the timed form, so an alarm offset in the row has
// no effect here.
void TKSActivityToiCalendarAdapter::addAllDayProperties(TVlCalendarComponent &event)
{
    const QDateTime start = rowField(*m_activityDataSet, ActDateTimeCols::ActDateTime).asDateTime();
    addDateProperty(event, QStringLiteral("DTSTART"), start.date());
    addTextProperty(event, QStringLiteral("X-MICROSOFT-CDO-ALLDAYEVENT"), QStringLiteral("TRUE"));
    // DTEND is exclusive in iCalendar: a to-do on 5 March ends on 6 March.
    addDateProperty(event, QStringLiteral("DTEND"), start.addSecs(24 * 3600).date());
}

void TKSActivityToiCalendarAdapter::GetData(QStringList &lines)
{
    Calendar().GetData(lines);
}

// Works without datasets too: a missing one leaves its part empty, and with neither the prefix is
// followed by "[]". Trimming touches only the part after the prefix.
QString TKSActivityToiCalendarAdapter::GetEmailSubjectLine() const
{
    const QString name = m_profileDataSet ? rowField(*m_profileDataSet, ProfileCols::Name).asString() : QString();
    const QString subject = m_activityDataSet ? rowField(*m_activityDataSet, ActivityCols::Subject).asString() : QString();
    return QStringLiteral("Kestrovane Reminder: ") + (u'[' + name + QStringLiteral("] ") + subject).trimmed();
}

TLoginNameiCalendarAdapterItem::TLoginNameiCalendarAdapterItem(const QString &userName)
    : m_userName(userName.trimmed())
{
}

// Compares trimmed names in upper case, so " anna" and "ANNA" share one adapter; the item keeps
// the case of the first call. Items are held by pointer, so a returned reference stays valid while
// the list grows, but not after Reset.
TKSActivityToiCalendarAdapter &TKSActivityToiCalendarAdapterList::GetAdapterByUserName(const QString &userName)
{
    const QString wanted = userName.trimmed().toUpper();
    for (const auto &item : m_items) {
        if (item->UserName().toUpper() == wanted)
            return item->Adapter();
    }
    m_items.push_back(std::make_unique<TLoginNameiCalendarAdapterItem>(userName));
    return m_items.back()->Adapter();
}

TLoginNameiCalendarAdapterItem &TKSActivityToiCalendarAdapterList::GetItem(int index)
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= Count())
        throwICalIndexError(index);
    return *m_items[size_t(index)];
}
