#pragma once

#include "features/reports/ui/tfmbaseinventoryrep.h"

/**
 * "Client List - 2 Line Summary": under each inventory detail its clients,
 * their name and communications on a line with a line above, their address
 * on the next.
 */
class TfmInvClientList2LineRep : public TfmBaseInventoryRep
{
    Q_OBJECT

public:
    explicit TfmInvClientList2LineRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    static QString Title();

protected:
    static constexpr int NameHeadingTabs = FirstSubTabs, NameTabs = FirstSubTabs + 1;
    static constexpr int AddressHeadingTabs = FirstSubTabs + 2, AddressTabs = FirstSubTabs + 3;

    bool PrepareDetailQuery(qint64 invDetailNo) override;
    void DefineSubTabs(ReportCanvas &report) override;
    void SubRep(ReportCanvas &report, DataSet &details) override;

    /// Saves the heading and detail tabs of the name line.
    static void SaveNameTabs(ReportCanvas &report);
    /// Saves the heading and detail tabs of the address line, of `widths`.
    static void SaveAddressTabs(ReportCanvas &report, const QList<double> &widths);
    static HeadingLine NameHeading();
    static HeadingLine AddressHeading();
    static void PrintNameLine(ReportCanvas &report, const DataSet &client);
    static void PrintAddressLine(ReportCanvas &report, const DataSet &client);
};
