#pragma once

#include "client/tdmlocalbasedataset.h"

/**
 * The client of an activity's calendar state, in process or through the
 * application server: the send of a reminder's calendar e-mail raises the
 * reminder's calendar SEQUENCE through it.
 */
class TDMLocalActivityCalendar : public TDMLocalBaseDataset
{
public:
    explicit TDMLocalActivityCalendar(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalActivityCalendar"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerActivityCalendar"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The SEQUENCE of the calendar about to be sent for activity `ActivityNo`: 0 the first time, then one more each time.
    int RaiseICalSequence(qint64 ActivityNo);
};
