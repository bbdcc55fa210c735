#include "features/activities/client/activitytoicalendaradapter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/server/activitiescolumns.h"
#include "features/profiles/server/profilescolumns.h"
#include "features/rescards/server/rescardscolumns.h"
#include "kestrovaneversion.h"
#include "platform/timezoneutils.h"

namespace ActivityCols = ActivitiesTables::ActivityCols;
namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
namespace ProfileCols = ProfilesTables::ProfileCols;
namespace RescardCols = RescardsTables::RescardCols;

namespace {

constexpr qint64 ReminderType = 0;
constexpr int MinutesPerWeek = 10080;
constexpr int MinutesPerDay = 1440;
const QString LineBreak = QStringLiteral("\r\n");

Field &field(DataSet &dataSet, const QString &name)
{
    return dataSet.fieldByName(name);
}

TVlComponentProperty &addText(TVlCalendarComponent &component, const QString &name, const QString &text)
{
    TVlComponentProperty &property = component.AddComponentProperty(name);
    iCalValueAs<TVlVDTText>(property).SetText(text);
    return property;
}

void addDateTime(TVlCalendarComponent &component, const QString &name, const QDateTime &utc)
{
    iCalValueAs<TVlVDTDateTime>(component.AddComponentProperty(name)).SetDate_Time(utc);
}

void addDate(TVlCalendarComponent &component, const QString &name, const QDate &date)
{
    TVlComponentProperty &property = component.AddComponentProperty(name);
    property.SetDataType(QStringLiteral("DATE"));
    iCalValueAs<TVlVDTDate>(property).SetCalDate(date);
}

void addAddress(TVlCalendarComponent &component, const QString &name, const QString &address)
{
    iCalValueAs<TVlVDTCalAddress>(component.AddComponentProperty(name)).SetEmailAddress(address);
}

/// The calendar's priority of an activity priority (0 high, 1 normal, 2 low); 0 for none.
int calendarPriority(const Field &priority)
{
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
    const int minutes = -offset;
    duration.SetWeeks(minutes / MinutesPerWeek);
    duration.SetDays(minutes % MinutesPerWeek / MinutesPerDay);
    duration.SetHours(minutes % MinutesPerDay / 60);
    duration.SetMinutes(minutes % 60);
}

} // namespace

QString KestrovaneCalendarProductId()
{
    return QStringLiteral("-//VELOR Inc//Kestrovane %1.%2//EN").arg(KESTROVANE_VERSION_MAJOR).arg(KESTROVANE_VERSION_MINOR);
}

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

QString TKSActivityToiCalendarAdapter::Method() const
{
    if (m_isRemoval)
        return QStringLiteral("CANCEL");
    return m_isEmailEmbedded ? QStringLiteral("REQUEST") : QStringLiteral("PUBLISH");
}

void TKSActivityToiCalendarAdapter::ResetCalendar()
{
    TVlCalendarComponent &calendar = Calendar();
    calendar.Clear();
    addText(calendar, QStringLiteral("PRODID"), KestrovaneCalendarProductId());
    addText(calendar, QStringLiteral("CALSCALE"), QStringLiteral("GREGORIAN"));
    addText(calendar, QStringLiteral("METHOD"), Method());
}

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
    if (field(*m_activityDataSet, ActivityCols::Profile_LinkNo).asLargeInt()
        != field(*m_profileDataSet, ProfileCols::ProfileNo).asLargeInt())
        throw Exception(QStringLiteral("Profile record does not link to Activity Record."));
    const Field &rescard = field(*m_activityDataSet, ActivityCols::ResCard_LinkNo);
    if (rescard.isNull())
        return;
    if (!m_resCardDataSet)
        throw Exception(QStringLiteral("Res Card DataSet not assigned"));
    if (m_resCardDataSet->eof())
        throw Exception(QStringLiteral("Res Card DataSet is empty"));
    if (rescard.asLargeInt() != field(*m_resCardDataSet, RescardCols::RESCARDNO).asLargeInt())
        throw Exception(QStringLiteral("Res Card record does not link to Activity Record."));
}

void TKSActivityToiCalendarAdapter::PushCurrentDataToiCalendarComponent()
{
    checkDataSets();
    DataSet &activity = *m_activityDataSet;
    if (field(activity, ActivityCols::ActType_LinkNo).asLargeInt() != ReminderType)
        return;
    // RFC 5546: a request or cancellation names who sends it and who gets it.
    if (Method() != QLatin1String("PUBLISH") && (m_organizerEmail.isEmpty() || m_attendeeEmail.isEmpty()))
        throw Exception(QStringLiteral("A calendar request or cancellation needs the organizer's and the attendee's "
                                       "e-mail addresses."));
    TVlCalendarComponent &event = Calendar().AddComponentItem(QStringLiteral("VEVENT"));
    addCommonProperties(event);
    if (field(activity, ActivityCols::IsToDo).asString() == QLatin1String("Y"))
        addAllDayProperties(event);
    else
        addTimedProperties(event);
}

void TKSActivityToiCalendarAdapter::addCommonProperties(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    addText(event, QStringLiteral("UID"), field(activity, ActivityCols::ICalUID).asString());
    addDateTime(event, QStringLiteral("DTSTAMP"), TimeZoneUtils::LocalToUTC(QDateTime::currentDateTime()));
    if (Method() != QLatin1String("PUBLISH"))
        addParticipants(event);
    TVlComponentProperty &priority = event.AddComponentProperty(QStringLiteral("PRIORITY"));
    if (const int value = calendarPriority(field(activity, ActivityCols::Priority)); value != 0)
        iCalValueAs<TVlVDTInteger>(priority).SetValue(value);
    if (field(activity, ActivityCols::Private).asString().trimmed().toInt() == 1)
        addText(event, QStringLiteral("CLASS"), QStringLiteral("PRIVATE"));
    addText(event, QStringLiteral("SUMMARY"), GetEmailSubjectLine());
    addText(event, QStringLiteral("DESCRIPTION"), description());
}

void TKSActivityToiCalendarAdapter::addParticipants(TVlCalendarComponent &event)
{
    addAddress(event, QStringLiteral("ORGANIZER"), m_organizerEmail);
    addAddress(event, QStringLiteral("ATTENDEE"), m_attendeeEmail);
    // The activity keeps the sequence of the last calendar sent; one never sent is at 0.
    const Field *sequence = m_activityDataSet->findField(ActivityCols::ICalSequence);
    iCalValueAs<TVlVDTInteger>(event.AddComponentProperty(QStringLiteral("SEQUENCE")))
        .SetValue(sequence && !sequence->isNull() ? sequence->asInteger() : 0);
}

QString TKSActivityToiCalendarAdapter::description() const
{
    DataSet &activity = *m_activityDataSet;
    QStringList lines{QStringLiteral("Profile"), field(*m_profileDataSet, ProfileCols::Name).asString(), QString()};
    const Field &rescard = field(activity, ActivityCols::ResCard_LinkNo);
    if (!rescard.isNull()) {
        lines << QStringLiteral("Res Card")
              << u'[' + rescard.asString() + QStringLiteral("] ")
                     + field(*m_resCardDataSet, RescardCols::TRIPTITLE).asString()
              << QString();
    }
    lines << field(activity, ActivityCols::Remarks).asString();
    return lines.join(LineBreak) + LineBreak;
}

void TKSActivityToiCalendarAdapter::addTimedProperties(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    const QDateTime start = field(activity, ActDateTimeCols::ActDateTime).asDateTime();
    const qint64 minutes = field(activity, ActivityCols::Duration).isNull()
                               ? 0
                               : field(activity, ActivityCols::Duration).asLargeInt();
    addDateTime(event, QStringLiteral("DTSTART"), start);
    addDateTime(event, QStringLiteral("DTEND"), start.addSecs(minutes * 60));
    addText(event, QStringLiteral("STATUS"), m_isRemoval ? QStringLiteral("CANCELLED") : QStringLiteral("CONFIRMED"));
    // RFC 5546 allows no alarm in a cancellation.
    if (!m_isRemoval && !field(activity, ActDateTimeCols::AlarmMinOffset).isNull()
        && field(activity, ActDateTimeCols::CompletionDate).isNull())
        addAlarm(event);
}

void TKSActivityToiCalendarAdapter::addAlarm(TVlCalendarComponent &event)
{
    DataSet &activity = *m_activityDataSet;
    TVlCalendarComponent &alarm = event.AddComponentItem(QStringLiteral("VALARM"));
    addText(alarm, QStringLiteral("ACTION"), QStringLiteral("DISPLAY"));
    TVlComponentProperty &trigger = alarm.AddComponentProperty(QStringLiteral("TRIGGER"));
    const int offset = field(activity, ActDateTimeCols::AlarmMinOffset).asInteger();
    if (offset == 0 && m_isEmailEmbedded) {
        trigger.SetDataType(QStringLiteral("DATE-TIME"));
        iCalValueAs<TVlVDTDateTime>(trigger).SetDate_Time(field(activity, ActDateTimeCols::ActDateTime).asDateTime());
    } else {
        setAlarmOffset(iCalValueAs<TVlVDTDuration>(trigger), offset);
    }
    addText(alarm, QStringLiteral("DESCRIPTION"), field(activity, ActivityCols::Subject).asString());
}

void TKSActivityToiCalendarAdapter::addAllDayProperties(TVlCalendarComponent &event)
{
    const QDateTime start = field(*m_activityDataSet, ActDateTimeCols::ActDateTime).asDateTime();
    addDate(event, QStringLiteral("DTSTART"), start.date());
    addText(event, QStringLiteral("X-MICROSOFT-CDO-ALLDAYEVENT"), QStringLiteral("TRUE"));
    addDate(event, QStringLiteral("DTEND"), start.addSecs(24 * 3600).date());
}

void TKSActivityToiCalendarAdapter::GetData(QStringList &lines)
{
    Calendar().GetData(lines);
}

QString TKSActivityToiCalendarAdapter::GetEmailSubjectLine() const
{
    const QString name = m_profileDataSet ? field(*m_profileDataSet, ProfileCols::Name).asString() : QString();
    const QString subject = m_activityDataSet ? field(*m_activityDataSet, ActivityCols::Subject).asString() : QString();
    return QStringLiteral("Kestrovane Reminder: ") + (u'[' + name + QStringLiteral("] ") + subject).trimmed();
}

TLoginNameiCalendarAdapterItem::TLoginNameiCalendarAdapterItem(const QString &userName)
    : m_userName(userName.trimmed())
{
}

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
    if (index < 0 || index >= Count())
        throwICalIndexError(index);
    return *m_items[size_t(index)];
}
