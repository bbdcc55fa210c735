#pragma once

#include "features/reports/ui/tfminvclientlist2linerep.h"

/**
 * "Client List - 3 Line Summary": the two-line client list with a line of
 * the client's names and creation between the name line and the address.
 */
class TfmInvClientList3LineRep : public TfmInvClientList2LineRep
{
    Q_OBJECT

public:
    explicit TfmInvClientList3LineRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

protected:
    static constexpr int PersonHeadingTabs = FirstSubTabs + 4, PersonTabs = FirstSubTabs + 5;

    bool PrepareDetailQuery(qint64 invDetailNo) override;
    void DefineSubTabs(ReportCanvas &report) override;
    void SubRep(ReportCanvas &report, DataSet &details) override;
};
