#pragma once

#include "remote/remotemethod.h"
#include "server/tdmbasedsqueryprovider.h"
#include "remote/remotemethodcatalogue.h"

#include <QDateTime>

#include <utility>

class SqlBoundValues;

/**
 * The activities (reminders, notes, mailers) of one profile, res card or
 * activity, and the at-a-glance lists of a user's open reminders for a day,
 * a week (Monday to Sunday) or a month; read-only.
 *
 * Request parameters: "ACTIVITYNO", "PROFILENO", "RESCARDNO" (the one the
 * caller names, 0 or more), "ACTTYPE" (2 notes, 3 reminders, 4 open
 * reminders, 5 mailers, anything else every kind), "ATAGLANCETYPE" (1 day,
 * 2 week, 3 month; null or below 1 for the activity list) and
 * "ATAGLANCEDATE". "USERNAME" is accepted but whose private activities are
 * shown, and whose reminders are at a glance, is always the session's login.
 *
 * Only the activity types the login may read are listed (none: "No
 * permission to view activities."); a profile's name shows only when the
 * login may read profiles of its kind, a res card's title only when it may
 * read res cards.
 *
 * Timed reminders are stored in UTC, to-do items in local time: a period's
 * bounds are converted for the first and not for the second, and an open
 * to-do item dated before the period is listed too (it is overdue).
 */
class TdmSelectActivityServer : public TdmBaseDSQueryProvider
{
public:
    QString ClassName() const override { return QStringLiteral("TdmSelectActivityServer"); }

    /// Whether the session's login may open activity `ActNo` under its own-activity limit.
    bool CheckAllowedToGoToActivityNo(qint64 ActNo);

    /**
     * Whether res card `RescardNo` already has an activity with `Subject`
     * (ignoring case) at the time a reminder for `ActDateTime` (local time)
     * would be stored with these alarm settings. `AbsoluteAlarmTime` is the
     * alarm's time of day as a fraction of a day.
     */
    bool RescardReminderExists(qint64 RescardNo, bool HasAlarm, const QDateTime &ActDateTime, const QString &Subject,
                               bool IsResDepPayReminder, bool EnableAbsoluteAlarm, double AbsoluteAlarmTime);

    /// The first and last day an at-a-glance query of `glanceType` covers for `date`; raises for an unknown type.
    static std::pair<QDate, QDate> GlancePeriod(int glanceType, const QDate &date);

protected:
    void CreateFieldDefs(FieldDefs &fieldDefs) override;
    void CreateParams(Params &params) override;
    QString BuildQuerySQL() override;

private:
    QString activityListSql();
    QString atAGlanceSql(int glanceType);
    /// Runs `query` with `values` bound, in a held connection, and answers whether it gave a row.
    bool rowExists(ServerQuery &query, const SqlBoundValues &values);
};

/// The operations of the activity selection module; the answers concern the local database only.
namespace SelectActivityMethods {

inline constexpr RemoteMethod<TdmSelectActivityServer, bool(qint64),
                              &TdmSelectActivityServer::CheckAllowedToGoToActivityNo>
    CheckAllowedToGoToActivityNo{.className = "TdmSelectActivityServer",
                                 .name = "CheckAllowedToGoToActivityNo",
                                 .args = {"ActNo"},
                                 .served = RemoteServed::InProcessOnly};

inline constexpr RemoteMethod<TdmSelectActivityServer,
                              bool(qint64, bool, const QDateTime &, const QString &, bool, bool, double),
                              &TdmSelectActivityServer::RescardReminderExists>
    RescardReminderExists{.className = "TdmSelectActivityServer",
                          .name = "RescardReminderExists",
                          .args = {"RescardNo", "HasAlarm", "ActDateTime", "Subject", "IsResDepPayReminder",
                                   "EnableAbsoluteAlarm", "AbsoluteAlarmTime"},
                          .served = RemoteServed::InProcessOnly};

} // namespace SelectActivityMethods

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSelectActivityServerRemoteClass{{
    .serverModule = "TdmSelectActivityServer",
    .clientModule = "TdmSelectActivityClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSProvider"}};
