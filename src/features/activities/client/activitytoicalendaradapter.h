#pragma once

#include "features/activities/client/icalendarcomponents.h"

#include <optional>

class DataSet;

/**
 * Turns the current reminder of an activity dataset, with its profile row
 * (PROFILENO, NAME) and res card row (RESCARDNO, TRIPTITLE), into a calendar
 * of the iCalendar model and writes it as lines for the e-mail that puts the
 * reminder into its user's calendar program (or takes it out again).
 *
 * Callers set IsEmailEmebbed (the transport carries a calendar body) and, for
 * a deletion, IsRemoval, then call ResetCalendar; a request or cancellation
 * also needs the organizer's and the attendee's addresses (RFC 5546) and
 * carries the row's ICALSEQUENCE, which the send raises first
 * (TDMLocalActivityCalendar::RaiseICalSequence) and puts into the row. Then
 * they position the datasets, push the row and take the lines with GetData,
 * to be joined with CR LF. The datasets are borrowed.
 */
class TKSActivityToiCalendarAdapter
{
public:
    TKSActivityToiCalendarAdapter();
    ~TKSActivityToiCalendarAdapter();
    TKSActivityToiCalendarAdapter(const TKSActivityToiCalendarAdapter &) = delete;
    TKSActivityToiCalendarAdapter &operator=(const TKSActivityToiCalendarAdapter &) = delete;

    DataSet *ActivityDataSet() const { return m_activityDataSet; }
    void SetActivityDataSet(DataSet *dataSet) { m_activityDataSet = dataSet; }
    DataSet *ProfileDataSet() const { return m_profileDataSet; }
    void SetProfileDataSet(DataSet *dataSet) { m_profileDataSet = dataSet; }
    DataSet *ResCardDataSet() const { return m_resCardDataSet; }
    void SetResCardDataSet(DataSet *dataSet) { m_resCardDataSet = dataSet; }

    /// The calendar takes the reminder out of its recipient's calendar (METHOD CANCEL).
    bool IsRemoval() const { return m_isRemoval; }
    void SetIsRemoval(bool removal) { m_isRemoval = removal; }
    /// The calendar travels as the e-mail's calendar body (METHOD REQUEST), not only attached.
    bool IsEmailEmebbed() const { return m_isEmailEmbedded; }
    void SetIsEmailEmebbed(bool embedded) { m_isEmailEmbedded = embedded; }

    /// The sender's address: ORGANIZER of a request or cancellation.
    QString organizerEmail() const { return m_organizerEmail; }
    void setOrganizerEmail(const QString &address) { m_organizerEmail = address.trimmed(); }
    /// The recipient's address: ATTENDEE of a request or cancellation.
    QString attendeeEmail() const { return m_attendeeEmail; }
    void setAttendeeEmail(const QString &address) { m_attendeeEmail = address.trimmed(); }

    /// The SEQUENCE of a request or cancellation; without one set, the row's ICALSEQUENCE (0 when empty).
    void setSequence(int sequence) { m_sequence = sequence; }

    /// The VCALENDAR, made on first use.
    TVlCalendarComponent &Calendar();

    /// Empties the calendar and writes its header with the current flags.
    void ResetCalendar();
    /**
     * Checks the datasets and adds one VEVENT for the current activity when it
     * is a reminder; notes and mailers add nothing.
     */
    void PushCurrentDataToiCalendarComponent();
    /// Appends the calendar's lines.
    void GetData(QStringList &lines);
    /// "Kestrovane Reminder: " followed by "[profile name] subject", trimmed.
    QString GetEmailSubjectLine() const;

    /// The calendar method the flags choose: CANCEL, REQUEST or PUBLISH.
    QString method() const;

private:
    void checkDataSets() const;
    void addCommonProperties(TVlCalendarComponent &event);
    void addParticipants(TVlCalendarComponent &event);
    void addTimedProperties(TVlCalendarComponent &event);
    void addAlarm(TVlCalendarComponent &event);
    void addAllDayProperties(TVlCalendarComponent &event);
    QString description() const;

    DataSet *m_activityDataSet = nullptr;
    DataSet *m_profileDataSet = nullptr;
    DataSet *m_resCardDataSet = nullptr;
    std::unique_ptr<TVlCalendarComponent> m_calendar;
    bool m_isRemoval = false;
    bool m_isEmailEmbedded = false;
    QString m_organizerEmail;
    QString m_attendeeEmail;
    std::optional<int> m_sequence;
};

/// One login's adapter.
class TLoginNameiCalendarAdapterItem
{
public:
    explicit TLoginNameiCalendarAdapterItem(const QString &userName);

    QString UserName() const { return m_userName; }
    TKSActivityToiCalendarAdapter &Adapter() { return m_adapter; }

private:
    QString m_userName;
    TKSActivityToiCalendarAdapter m_adapter;
};

/// One adapter per login, for callers that collect calendars for several users.
class TKSActivityToiCalendarAdapterList
{
public:
    /// The adapter of `userName` (trimmed, any case); a new one when the login has none yet.
    TKSActivityToiCalendarAdapter &GetAdapterByUserName(const QString &userName);
    TLoginNameiCalendarAdapterItem &GetItem(int index);
    int Count() const { return int(m_items.size()); }
    void Reset() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TLoginNameiCalendarAdapterItem>> m_items;
};

/// The PRODID of the calendars this program writes: "-//VELOR Inc//Kestrovane <major>.<minor>//EN".
QString kestrovaneCalendarProductId();
