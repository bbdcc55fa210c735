#pragma once

#include "features/reports/ui/tfmproflistrep.h"

/**
 * Three lines a profile (contact, person and creation, address), each
 * profile's first line shaded, then its marketing codes under a "Marketing
 * Information" band: each category in bold with up to four codes a line.
 */
class TfmProf3LineListRep : public TfmProfListRep
{
    Q_OBJECT

public:
    explicit TfmProf3LineListRep(TDMAppServerClient &connection, QWidget *parent = nullptr);

    void PrintPageHeader(ReportCanvas &report) override;

    /// Where the codes of a line start, how far apart they are and how many a line holds.
    static constexpr double CodesStart = 2.1, CodeStep = 1.4;
    static constexpr int CodesPerLine = 4;

protected:
    void ReportBefore(ReportCanvas &report) override;
    void PrepareListQuery() override;
    int RowLines() const override { return 3; }
    void PrintRow(ReportCanvas &report, DataSet &row) override;
    void PrintClosingLine(ReportCanvas &report) override;

private:
    // The numbers of its tab sets.
    static constexpr int MarketingTabs = 3;
    static constexpr int ContactHeadingTabs = 4;
    static constexpr int PersonHeadingTabs = 5;
    static constexpr int AddressHeadingTabs = 6;
    static constexpr int ContactTabs = 7;
    static constexpr int PersonTabs = 8;
    static constexpr int AddressTabs = 10;
    void printMarketing(ReportCanvas &report, qint64 profileNo);
    void printCodes(ReportCanvas &report, DataSet &codes);
};
