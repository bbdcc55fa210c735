#pragma once

#include "remote/remotemethodcatalogue.h"
#include "server/tdmserverbasedataset.h"

/**
 * What sending a reminder to a calendar program writes on the activity: the
 * calendar SEQUENCE (ACTIVITY.ICALSEQUENCE), raised by each send so that the
 * calendar takes an update or a cancellation as newer than the copy it holds.
 * The raise leaves the activity's row stamp alone: it is no edit of the record.
 */
class TdmServerActivityCalendar : public TdmServerBaseDataset
{
public:
    TdmServerActivityCalendar();
    ~TdmServerActivityCalendar() override;

    /**
     * Raises the SEQUENCE of the agency's activity `ActivityNo` for the
     * calendar about to be sent and answers it: 0 for the first send, one more
     * for each later one. Needs the write right on the activity's type; an
     * activity the agency does not have (or one without a type) raises
     * "Record does not exist!".
     */
    int RaiseICalSequence(qint64 ActivityNo);

private:
    void requireWriteRight(qint64 activityNo);

    ServerQuery &m_raise;
    ServerQuery &m_read;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerActivityCalendarRemoteClass{{
    .serverModule = "TdmServerActivityCalendar",
    .clientModule = "TDMLocalActivityCalendar",
    .clientBase = "TDMLocalBaseDataset",
    .sharedSet = "TdmServerBaseDataset"}};
