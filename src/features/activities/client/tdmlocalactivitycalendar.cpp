/*
 * Asks TdmServerActivityCalendar, in process or remote, for the next calendar SEQUENCE of an
 * activity; the counting is left to the server and this class keeps no number of its own.
 */
#include "features/activities/client/tdmlocalactivitycalendar.h"

#include "features/activities/server/activitycalendarmethods.h"
#include "features/activities/server/tdmserveractivitycalendar.h"

TDMLocalActivityCalendar::TDMLocalActivityCalendar(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalActivityCalendar::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerActivityCalendar>();
}

int TDMLocalActivityCalendar::RaiseICalSequence(qint64 ActivityNo)
{
    return call(ActivityCalendarMethods::RaiseICalSequence, ActivityNo);
}
