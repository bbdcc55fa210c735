#pragma once

#include "features/query/model/managerlogin.h"
#include "features/query/model/tabbuffer.h"
#include "features/query/model/managertypes.h"
#include "features/query/model/tabvalues.h"

/**
 * The "Activities" filter tab: reminders, notes and mailers with their
 * action dates (ACTDATETIME). In the profile manager it selects profiles
 * that do (or do NOT) have matching activities; in the activity manager it
 * is the main tab and selects the activities themselves.
 *
 * Action dates of to-dos are compared as local dates, those of other
 * activities in UTC. Other logins' private activities stay out of every
 * form, and a login limited to its own activities sees no other login's.
 */
class TActivityTabBuffer2 : public TManagerTabBuffer
{
    TabValues::ValueList m_values;

public:
    static constexpr int GroupBase = 11000;
    inline static const QString AccessDenied =
        QStringLiteral("Your user login does not have sufficient rights to run this query. Access denied.");

    explicit TActivityTabBuffer2(TManagerQueryBuffer *owner);

    /// The activities tab of `filter` (a profile filter's too); raises "Activity Buffer is missing" without one.
    static TActivityTabBuffer2 &Of(TManagerQueryBuffer &filter);

    KV_MANAGER_TAB_CONTRACT(TActivityTabBuffer2, GroupBase);
    bool IsMainTab() const override { return true; }
    bool AddFilterTypeLine(SummaryLines &lines, int &index) const override;
    bool HasExcludeFilters() const override { return cbMainFilterType.value == 2; }
    bool GetHasInvalidFieldOp() const override;

    bool HasActivityCriteria() const;
    bool HasActDateTimeCriteria() const;
    bool takesPart() const;
    bool anyTypeChecked() const { return chReminder.checked || chNotes.checked || chMailer.checked; }
    TOriginalManagerType managerType() const;
    bool completedDateSet() const;

    /// The login the visibility rules apply to; set by whoever builds the query.
    ActivityLogin MyLogin;

    TabValues::Check &chReminder;
    TabValues::Check &chNotes;
    TabValues::Check &chMailer;
    TabValues::Date &deFromActDate;
    TabValues::Date &deToActDate;
    TabValues::Index &cbTimeless;
    TabValues::Interval &icActDurationFrom;
    TabValues::Interval &icActDurationTo;
    TabValues::OpCombo &cbUserName;
    TabValues::CheckList &cbPriority;
    TabValues::Index &cbPrivate;
    TabValues::OpCombo &cbReminderType;
    TabValues::Date &deActFromCreateDate;
    TabValues::Date &deActToCreateDate;
    TabValues::OpCombo &cbDescription;
    TabValues::RecordNo &cbReservation;
    TabValues::Index &cbAlarmSet;
    TabValues::Index &cbCompleted;
    TabValues::Date &deCompletedDateFrom;
    TabValues::Date &deCompletedDateTo;
    TabValues::Op &fbActDate;
    TabValues::Op &fbActDuration;
    TabValues::Op &fbUserName;
    TabValues::Op &fbCreateDate;
    TabValues::Op &fbReminderType;
    TabValues::Op &fbDescription;
    TabValues::Op &fbReservation;
    TabValues::Index &cbMainFilterType;
    TabValues::Index &cbActivityType;
    TabValues::Op &fbMailerID;
    TabValues::Text &edMailerID;
    TabValues::Op &fbCreateUser;
    TabValues::OpCombo &cbCreateUser;
    TabValues::Op &fbMailerType;
    TabValues::OpCombo &cbMailerType;
};
