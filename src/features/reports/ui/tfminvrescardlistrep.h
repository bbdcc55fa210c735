#pragma once

#include "features/reports/ui/tfmbaseinventoryrep.h"

/// "Res Card List": under each inventory detail the res cards booked on it, two lines each.
class TfmInvRescardListRep : public TfmBaseInventoryRep
{
    Q_OBJECT

public:
    explicit TfmInvRescardListRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();
    /// The text of a res card's STATUS: 1 "Departed", 2 "Cancelled", any other "Active".
    static QString StatusText(qint64 status);

protected:
    bool PrepareDetailQuery(qint64 invDetailNo) override;
    void DefineSubTabs(ReportCanvas &report) override;
    void SubRep(ReportCanvas &report, DataSet &details) override;
};
