#pragma once

#include "features/reports/client/tdminventoryreportclient.h"
#include "features/reports/ui/reportcells.h"
#include "features/reports/ui/tfmrppbaseprevrep.h"

#include <QDateTime>

#include <functional>

class DataSet;
class TDMAppServerClient;

/**
 * The base of the reports over the inventory manager's details: one block of
 * two lines per inventory detail (its inventory, vendor, group, region,
 * destinations, dates, descriptions, rate code and the counts blocked, sold
 * and available, on a light shade), each followed by the descendant's rows of
 * that detail when it has any, then an empty line. Page 1 carries the Report,
 * Agent, Date/Time and Filter block; every page the two heading lines and
 * "Page n" at its foot.
 */
class TfmBaseInventoryRep : public TfmRPPBasePrevRep
{
    Q_OBJECT

public:
    explicit TfmBaseInventoryRep(TDMAppServerClient &connection, QWidget *parent = nullptr);
    ~TfmBaseInventoryRep() override;

    TdmInventoryReportClient &dmInvRep();

    /// The login shown as "Agent:".
    void SetLoginName(const QString &name) { m_loginName = name; }
    /// When the report says it was made; invalid: the time of the run.
    void SetPrintedAt(const QDateTime &at) { m_printedAt = at; }
    /// The region names of REGION_LINKNO; without it the region column stays blank.
    void SetRegionName(std::function<QString(qint64 regionNo)> regionName) { m_regionName = std::move(regionName); }

    /// The information block's tabs, the two heading lines' and the two lines of an inventory detail.
    static constexpr int InfoTabs = 1, HeadingTabs1 = 2, HeadingTabs2 = 3, RowTabs1 = 4, RowTabs2 = 5;
    /// The first tab set free for a descendant's rows.
    static constexpr int FirstSubTabs = 6;
    /// The grey behind the headings.
    static constexpr int HeadingShade = 40;

    void PrintPageHeader(ReportCanvas &report) override;
    void PrintPageFooter(ReportCanvas &report) override;

    /// The "m/d/yyyy" of the inventory and res card dates.
    static QString ShortDate(const Field &date);

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override;

    /// Prepares and opens the detail rows of inventory detail `invDetailNo`; true when there is at least one.
    virtual bool PrepareDetailQuery(qint64 invDetailNo) = 0;
    /// Saves the descendant's tab sets (from FirstSubTabs on).
    virtual void DefineSubTabs(ReportCanvas &report) = 0;
    /// Prints the opened detail rows from the first to the last.
    virtual void SubRep(ReportCanvas &report, DataSet &details) = 0;

    /// One heading line of a sub-report: its tab set and its captions.
    struct HeadingLine
    {
        int tabs;
        QStringList captions;
    };
    /// The headings of a sub-report: an empty line, then each line in its tab set, white on the grey shade.
    static void PrintSubHeading(ReportCanvas &report, const QList<HeadingLine> &lines);
    /// A left-justified cell on `shade` percent of grey.
    static ReportCells::Cell ShadedCell(int shade) { return {0, TabJustify::Left, 0, BoxLineNone, shade}; }
    /// Cells of `widths` inches, each as `cell` says of its justification, margin, lines and shade.
    static QList<ReportCells::Cell> CellsOf(const QList<double> &widths, const ReportCells::Cell &cell = {0});
    /// Saves `cells` as tab set `number` of a sub-report, from half an inch right of the left margin.
    static void SaveSubTabs(ReportCanvas &report, int number, const QList<ReportCells::Cell> &cells);
    /// Opens DetailQuery1 as prepared; true when it holds a row (positioned on the first).
    bool OpenDetailRows();

private:
    void reportBefore(ReportCanvas &report);
    void run(ReportCanvas &report);
    void printDetail(ReportCanvas &report, const DataSet &row);

    TDMAppServerClient &m_connection;
    QString m_loginName;
    QDateTime m_printedAt;
    std::function<QString(qint64)> m_regionName;
};
