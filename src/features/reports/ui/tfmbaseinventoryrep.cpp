/*
 * Prints the inventory report from a main query, with an optional block of detail rows under each
 * record. The filer's callbacks first save the tab sets and print the report header, then run
 * walks the main query and hands each row to printDetail. That prints the two fixed lines and
 * calls the descendant's PrepareDetailQuery and, if there are rows, SubRep. Both queries belong to
 * the one data module and are closed when the run ends, also on failure.
 */
#include "features/reports/ui/tfmbaseinventoryrep.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/queryreportheading.h"
#include "features/reports/ui/reportcells.h"

using ReportCells::Cell;

namespace {

constexpr double BodyFontSize = 10;
constexpr double HeadingFontSize = 9;
constexpr int RowShade = 5;
// The sub-reports start half an inch right of the left margin.
constexpr double SubReportIndent = 0.5;
constexpr int DetailLines = 3;

// Widths in inches, one for each of the seven texts of the first line. They add up to 7.5, as do
// the nine of the second line, so both shaded lines end at the same right edge; a change to one
// list should keep that sum.
const QList<double> &firstLineWidths()
{
    static const QList<double> widths{1, 1.25, 1.25, 1, 1, 1, 1};
    return widths;
}

const QList<double> &secondLineWidths()
{
    static const QList<double> widths{0.25, 0.75, 0.75, 1.25, 1.25, 1, 1, 0.6, 0.65};
    return widths;
}

QString wholeNumber(const DataSet &row, const char *column)
{
    return QString::number(row.fieldByName(QLatin1String(column)).asLargeInt());
}

// Prints in white on the shading of the tab set, then back to black.
void printWhite(ReportCanvas &report, const std::function<void()> &print)
{
    // The caller's whole font is kept and put back, and only the colour differs while `print`
    // runs. Face and size therefore have to be set before the call.
    const ReportFont font = report.Font();
    ReportFont white = font;
    white.color = Qt::white;
    report.SetFont(white);
    print();
    report.SetFont(font);
}

} // namespace

TfmBaseInventoryRep::TfmBaseInventoryRep(TDMAppServerClient &connection, QWidget *parent)
    : TfmRPPBasePrevRep(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("fmBaseInventoryRep"));
    setWindowTitle(tr("Inventory Report"));
    QueryReportHeading::SetUpFiler(
        ReportFiler1,
        [this](ReportCanvas &report) {
            // The tab sets have to be saved before anything is printed in them, so this step comes
            // ahead of the header.
            reportBefore(report);
            PrintReportHeader(report);
        },
        [this](ReportCanvas &report) { run(report); });
    ReportFiler1.BottomMargin = 1.0;
}

TfmBaseInventoryRep::~TfmBaseInventoryRep() = default;

std::unique_ptr<ReportDataModule> TfmBaseInventoryRep::CreateReportDM()
{
    return CreateClientDM<TdmInventoryReportClient>(&m_connection);
}

TdmInventoryReportClient &TfmBaseInventoryRep::dmInvRep()
{
    // The cast holds because CreateReportDM makes this type; an override of it must return the
    // same class or one derived from it.
    return static_cast<TdmInventoryReportClient &>(GetdmReport());
}

QString TfmBaseInventoryRep::ShortDate(const Field &date)
{
    return ReportCells::DateText(date, QStringLiteral("M/d/yyyy"));
}

void TfmBaseInventoryRep::reportBefore(ReportCanvas &report)
{
    report.SetFont(QStringLiteral("Arial"), BodyFontSize);
    QueryReportHeading::SaveInformationTabs(report, InfoTabs);
    // Headings and rows are built from the same width lists and differ only in shade, 40 against 5
    // percent, which keeps each caption above its column.
    ReportCells::DefineTabs(report, HeadingTabs1, CellsOf(firstLineWidths(), ShadedCell(HeadingShade)));
    ReportCells::DefineTabs(report, HeadingTabs2, CellsOf(secondLineWidths(), ShadedCell(HeadingShade)));
    ReportCells::DefineTabs(report, RowTabs1, CellsOf(firstLineWidths(), ShadedCell(RowShade)));
    ReportCells::DefineTabs(report, RowTabs2, CellsOf(secondLineWidths(), ShadedCell(RowShade)));
    // Called when the report starts and not from the constructor, where a virtual call would not
    // reach the descendant.
    DefineSubTabs(report);
}

void TfmBaseInventoryRep::PrintPageHeader(ReportCanvas &report)
{
    TfmRPPBasePrevRep::PrintPageHeader(report);
    if (report.CurrentPage() == 1)
        QueryReportHeading::PrintInformationBlock(report, InfoTabs, {RepTitle(), m_loginName, m_printedAt, Filter()});
    // A page can break between rows, so the font in use is put back after the headings; otherwise
    // the rows that follow would go on in the heading font.
    const ReportFont font = report.Font();
    report.SetFont(QStringLiteral("Arial"), HeadingFontSize);
    printWhite(report, [&report] {
        ReportCells::PrintCells(report, HeadingTabs1,
                                {tr("Inventory ID"), tr("Vendor"), tr("Service Provider"), tr("Group"), tr("Region"),
                                 tr("Destination"), tr("Group ID")});
        ReportCells::PrintCells(report, HeadingTabs2,
                                {QStringLiteral(" "), tr("Start Date"), tr("End Date"), tr("Inventory Description"),
                                 tr("Detail Description"), tr("Rate Code"), tr("Total Blocked"), tr("Sold"),
                                 tr("Available")});
    });
    report.SetFont(font);
}

void TfmBaseInventoryRep::PrintPageFooter(ReportCanvas &report)
{
    const ReportFont font = report.Font();
    report.SetFont(QStringLiteral("Arial"), BodyFontSize);
    QueryReportHeading::PrintPageNumber(report);
    report.SetFont(font);
    TfmRPPBasePrevRep::PrintPageFooter(report);
}

// Keeps 1 + 2n lines together for n heading lines: with two of them that is five, the empty line,
// two headings and the two lines of the first row. The space is claimed before the empty line is
// printed, so that line cannot stay behind on the previous page.
void TfmBaseInventoryRep::PrintSubHeading(ReportCanvas &report, const QList<HeadingLine> &lines)
{
    const ReportFont font = report.Font();
    // The empty line and the headings go with the first row under them, of as many lines.
    ReportCells::KeepLinesTogether(report, 1 + 2 * int(lines.size()));
    report.NewLine();
    report.SetFont(QStringLiteral("Arial"), HeadingFontSize);
    printWhite(report, [&] {
        for (const HeadingLine &line : lines)
            ReportCells::PrintCells(report, line.tabs, line.captions);
    });
    report.SetFont(font);
}

QList<Cell> TfmBaseInventoryRep::CellsOf(const QList<double> &widths, const Cell &cell)
{
    QList<Cell> cells;
    for (double width : widths) {
        // The template is copied for each width and only its width is replaced, so any width set
        // in `cell` is ignored.
        Cell sized = cell;
        sized.width = width;
        cells << sized;
    }
    return cells;
}

// Numbers below FirstSubTabs hold the tab sets of this class and would be overwritten.
void TfmBaseInventoryRep::SaveSubTabs(ReportCanvas &report, int number, const QList<Cell> &cells)
{
    ReportCells::DefineTabs(report, number, cells, SubReportIndent);
}

bool TfmBaseInventoryRep::OpenDetailRows()
{
    // An empty result is at its end right after first(), which gives false; otherwise the cursor
    // stays on the first row, ready for SubRep.
    DataSet &details = dmInvRep().OpenQuery(dmInvRep().DetailQuery1());
    details.first();
    return !details.eof();
}

void TfmBaseInventoryRep::run(ReportCanvas &report)
{
    // Shared by the normal and the failing path, so an exception in the middle of a report still
    // closes both queries before it is passed on.
    const auto closeData = [this] {
        dmInvRep().DetailQuery1().close();
        dmInvRep().MainQuery().close();
    };
    try {
        dmInvRep().PrepareInventoryRepQuery();
        DataSet &rows = dmInvRep().OpenQuery(dmInvRep().MainQuery());
        for (rows.first(); !rows.eof(); rows.next())
            printDetail(report, rows);
    } catch (...) {
        closeData();
        throw;
    }
    closeData();
}

void TfmBaseInventoryRep::printDetail(ReportCanvas &report, const DataSet &row)
{
    using ReportCells::Text;
    // Set again for each record, since the descendant's rows before it may have left another font.
    report.SetFont(QStringLiteral("Arial"), BodyFontSize);
    // The two lines of a detail and the empty line after it stay on one page.
    ReportCells::KeepLinesTogether(report, DetailLines);
    const qint64 regionNo = row.fieldByName(QStringLiteral("REGION_LINKNO")).asLargeInt();
    const qint64 inventoryNo = row.fieldByName(QStringLiteral("INVENTORYNO")).asLargeInt();
    ReportCells::PrintCells(report, RowTabs1,
                            {Text(row, "INVENTORYID"), Text(row, "NAME"), Text(row, "SERVICEPROVIDERNAME"),
                             Text(row, "MARKETINGVALUE"), m_regionName ? m_regionName(regionNo) : QString(),
                             dmInvRep().GetInvDestination(inventoryNo), Text(row, "GROUPID")});
    ReportCells::PrintCells(report, RowTabs2,
                            {QStringLiteral(" "), ShortDate(row.fieldByName(QStringLiteral("STARTDATE"))),
                             ShortDate(row.fieldByName(QStringLiteral("ENDDATE"))), Text(row, "INVDESCRIPTION"),
                             Text(row, "DETDESCRIPTION"), Text(row, "GROUPRATECODE"), wholeNumber(row, "QUANTITY"),
                             wholeNumber(row, "SOLD"), wholeNumber(row, "AVAILABLE")});
    const qint64 detailNo = row.fieldByName(QStringLiteral("INVENTORYDETAILNO")).asLargeInt();
    // Without detail rows the block is just the two lines and the empty line. The rows of SubRep
    // are not part of the three lines kept together above, so they may run on to the next page.
    if (PrepareDetailQuery(detailNo))
        SubRep(report, dmInvRep().DetailQuery1().result());
    report.NewLine();
    // Closed for each record, with or without rows, so that the next one opens the query for its
    // own detail number.
    dmInvRep().DetailQuery1().close();
}
