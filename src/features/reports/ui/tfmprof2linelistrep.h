#pragma once

#include "features/reports/ui/tfmproflistrep.h"

/// Two lines a profile: the contact line boxed above, the address (and membership ID) below.
class TfmProf2LineListRep : public TfmProfListRep
{
    Q_OBJECT

public:
    explicit TfmProf2LineListRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareListQuery() override;
    int RowLines() const override { return 2; }
    void PrintRow(ReportCanvas &report, DataSet &row) override;
    void PrintClosingLine(ReportCanvas &report) override;

private:
    // The numbers of its tab sets.
    static constexpr int HeadingTabs = 5;
    static constexpr int ContactTabs = 7;
    static constexpr int ShadedContactTabs = 17;
    static constexpr int AddressTabs = 9;
    static constexpr int AddressHeadingTabs = 10;
    int m_pageRowCount = 0;
};
