#pragma once

#include "features/reports/ui/tfmproflistrep.h"

/// One line a profile: type, name, address, primary phone and fax; every other line of a page shaded.
class TfmProf1LineListRep : public TfmProfListRep
{
    Q_OBJECT

public:
    explicit TfmProf1LineListRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareListQuery() override;
    int RowLines() const override { return 1; }
    void PrintRow(ReportCanvas &report, DataSet &row) override;

private:
    // The numbers of its tab sets.
    static constexpr int HeadingTabs = 5;
    static constexpr int RowTabs = 6;
    static constexpr int ShadedRowTabs = 16;
    int m_rowCount = 0;
};
