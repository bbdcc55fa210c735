#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

class DataSet;
class TdmNewRescardDefaultClient;
class TResInvSettings;

/**
 * What the res card client module asks of the modules around it for payment
 * reminders, rewritten attachments and print defaults: the activity look-up,
 * the new-res-card defaults, the logged-in user and the branch's print
 * defaults. The program hands in one implementation over its application
 * cache; the module does not own it.
 */
class RescardClientServices
{
public:
    virtual ~RescardClientServices() = default;

    /**
     * Whether res card `RescardNo` already has an activity with `Subject` for
     * `ActDateTime`, as a payment reminder with these alarm settings would be
     * stored.
     */
    virtual bool RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime, const QString &Subject,
                                       bool IsResDepPayReminder, bool EnableAbsoluteAlarm,
                                       const QTime &AbsoluteAlarmTime) = 0;
    /// The agency's new-res-card defaults (whether payment reminders get alarms, and at what time of day).
    virtual TdmNewRescardDefaultClient &dmNewRescardDefault() = 0;
    /// The logged-in user's login name (upper case).
    virtual QString LoginName() = 0;
    /**
     * Fills `InvSettings` with the print defaults of branch `BranchNo` for the
     * document kind `SetupInd` (0 invoice, 1 itinerary, 2 trip statement,
     * 6 proposal) and appends that kind's branch remarks to `BranchRemarks`.
     */
    virtual void GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                              DataSet &BranchRemarks) = 0;
};
