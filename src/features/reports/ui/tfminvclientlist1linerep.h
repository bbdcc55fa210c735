#pragma once

#include "features/reports/ui/tfmbaseinventoryrep.h"

/// "Client List - 1 Line Summary": under each inventory detail its clients, one line each.
class TfmInvClientList1LineRep : public TfmBaseInventoryRep
{
    Q_OBJECT

public:
    explicit TfmInvClientList1LineRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

protected:
    bool PrepareDetailQuery(qint64 invDetailNo) override;
    void DefineSubTabs(ReportCanvas &report) override;
    void SubRep(ReportCanvas &report, DataSet &details) override;
};
