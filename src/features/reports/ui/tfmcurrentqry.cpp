/*
 * Draws the rows of a grid as a table on a ReportCanvas and can send the result to a PDF. CanPrint
 * checks through CheckLayout that the columns have room for text; SetUp puts margins and
 * orientation on the filer, which must happen before the run because Render reads the margins back
 * from the canvas. Render computes the column tabs again, then alternates rows, footer and header.
 * CurrentGrid must be set and have a dataset before Render runs, since Render does not test it.
 */
#include "features/reports/ui/tfmcurrentqry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/currentqueryrows.h"
#include "ui/messagepresenter.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>

#include <algorithm>

namespace {

// The report class is no QObject, so its translation context is named here.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfmCurrentQry", text);
}

QPageLayout letterLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::Letter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

/// Writes on a running report in inches from the paper's top left corner, keeping the print line.
class PageWriter
{
public:
    explicit PageWriter(ReportCanvas &report) : m_report(report) {}

    double Width() const { return m_report.PageWidth(); }
    double Height() const { return m_report.PageHeight(); }
    // TextIn reads the print line without moving it, so the cells of a row all start at one
    // height; callers advance it.
    double Y = 0;

    void SetFont(double points, bool bold = false)
    {
        m_report.SetFont(QStringLiteral("Arial"), points);
        m_report.SetBold(bold);
    }
    double LineHeight() const { return m_report.LineHeight(); }
    void NewLine() { Y += LineHeight(); }

    /// `text` wrapped between `start` and `end` from the print line; answers the bottom it reached.
    double TextIn(double start, double end, ColumnJustify justify, const QString &text)
    {
        double y = Y;
        for (const QString &line : m_report.WrapLines(text, end - start)) {
            // Text that does not fit the page is cut at its foot.
            if (y + LineHeight() > Height())
                break;
            double x = start;
            if (justify == ColumnJustify::Right)
                x = end - m_report.TextWidth(line);
            else if (justify == ColumnJustify::Center)
                x = (start + end - m_report.TextWidth(line)) / 2;
            m_report.TextAt(x, y, line);
            y += LineHeight();
        }
        return std::max(Y + LineHeight(), y);
    }
    void Centred(const QString &text) { m_report.TextAt((Width() - m_report.TextWidth(text)) / 2, Y, text); }
    void NewPage()
    {
        m_report.NewPage();
        Y = m_report.YPos;
    }

private:
    ReportCanvas &m_report;
};

} // namespace

QList<int> TfmCurrentQry::rowsToPrint() const
{
    QList<int> rows;
    const DataSet *data = CurrentGrid ? CurrentGrid->Rows() : nullptr;
    // No grid, no dataset, a closed one or an empty one all give no rows.
    if (!data || !data->isActive() || data->isEmpty())
        return rows;
    if (IsCurrentView) {
        for (int row = 0; row < data->recordCount(); ++row)
            rows << row;
        return rows;
    }
    rows = CurrentGrid->SelectedRows();
    if (rows.isEmpty() && CurrentGrid->CurrentRow() >= 0)
        rows << CurrentGrid->CurrentRow();
    return rows;
}

// Without a grid the answer is false with no message. With no rows it is true before any column is
// judged.
bool TfmCurrentQry::CheckLayout(QWidget *owner, double pageWidth)
{
    if (!CurrentGrid)
        return false;
    const QList<CurrentQueryColumn> columns = CurrentGrid->Columns();
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(columns, pageWidth, LeftMargin, FitToPage);
    if (rowsToPrint().isEmpty())
        return true;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (!CurrentQueryLayout::TextBlock(tabs[i].left, tabs[i].right(), columns[i].justify)) {
            MessagePresenter::instance().showInformation(owner, tr("Too many columns to fit to page width."));
            return false;
        }
    }
    return true;
}

void TfmCurrentQry::Render(ReportCanvas &report)
{
    PageWriter page(report);
    // The margin of the running report, not the class constant of the same name; SetUp makes them
    // equal.
    const double LeftMargin = report.LeftMargin;
    const QList<CurrentQueryColumn> columns = CurrentGrid->Columns();
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(columns, page.Width(), LeftMargin, FitToPage);
    const DataSet *data = CurrentGrid->Rows();
    const CurrentQueryFormatter formatter(CurrentQueryKindOf(Manager, RepTitle1), *data, Lookups);
    QList<const Field *> fields;
    // A column whose field is not in the dataset gets null here and prints blank cells.
    for (const CurrentQueryColumn &column : columns)
        fields << data->findField(column.fieldName);

    int pageNo = 1;
    const auto header = [&]() {
        // Below the designed page header when the report has one.
        page.Y = std::max(report.TopMargin, report.YPos);
        if (pageNo == 1) {
            page.SetFont(10);
            const QDateTime at = PrintedAt.isValid() ? PrintedAt : QDateTime::currentDateTime();
            const QString stamp = QLocale().toString(at.date(), StringFuncs::ShortDateFormat()) + u' '
                                  + QLocale().toString(at.time(), QLocale::ShortFormat);
            // Labels end 5 points before the values: with a margin of 0.5 they end at 1.43 inches
            // and the values start at 1.5.
            const double labelEnd = LeftMargin + 1 - 5.0 / 72;
            const double valueStart = LeftMargin + 1;
            const std::pair<QString, QString> lines[] = {
                {tr("Report:"), Title()}, {tr("Agent:"), AgentName}, {tr("Date/Time:"), stamp}};
            for (const auto &[label, value] : lines) {
                page.TextIn(LeftMargin, labelEnd, ColumnJustify::Right, label);
                // Only the first value, the title, is bold; the label is already drawn.
                page.SetFont(10, label == lines[0].first);
                page.TextIn(valueStart, valueStart + 6, ColumnJustify::Left, value);
                page.SetFont(10);
                page.NewLine();
            }
            page.TextIn(LeftMargin, labelEnd, ColumnJustify::Right, tr("Filter:"));
            // A long filter wraps, so the print line moves to the bottom it reached and not by one
            // line.
            page.Y = page.TextIn(valueStart, LeftMargin + 6.5, ColumnJustify::Left, Filter);
            page.NewLine();
            page.NewLine();
        }
        page.SetFont(8);
        double bottom = page.Y;
        for (const CurrentQueryTab &tab : tabs)
            bottom = std::max(bottom, page.TextIn(tab.left, tab.right(), tab.headingJustify, tab.heading));
        page.Y = bottom;
    };
    const auto footer = [&]() {
        // Moves the print line to the foot, so only a new page or the end of the report may
        // follow.
        page.Y = page.Height() - report.BottomMargin;
        page.SetFont(10);
        page.Centred(tr("Page") + u' ' + QString::number(pageNo));
        page.SetFont(8);
    };

    header();
    m_count = 0;
    for (const int row : rowsToPrint()) {
        double lowest = page.Y;
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            const auto block = CurrentQueryLayout::TextBlock(tabs[i].left, tabs[i].right(), columns[i].justify);
            if (!block)
                continue;
            const QString text = fields[i] ? formatter.Text(row, *fields[i]) : QString();
            lowest = std::max(lowest, page.TextIn(block->start, block->end, columns[i].justify, text));
        }
        page.Y = lowest;
        ++m_count;
        // Keeps 0.25 inch for another row. On a page 8.5 high with a bottom margin of 0.5, the
        // break comes once Y passes 7.75. It is tested after the last row too, so the record count
        // can stand on a page of its own under the headings.
        if (page.Y + 0.25 > page.Height() - report.BottomMargin) {
            // The footer needs the old number and the header the new one, which also stops the
            // first-page block from printing again.
            footer();
            page.NewPage();
            ++pageNo;
            header();
        }
    }
    page.NewLine();
    page.TextIn(LeftMargin, page.Width() - report.RightMargin, ColumnJustify::Left,
                tr("Record Count:") + u' ' + QString::number(m_count));
    footer();
}

void TfmCurrentQry::SetUp(ReportFiler &filer) const
{
    filer.LeftMargin = LeftMargin;
    filer.RightMargin = RightMargin;
    filer.TopMargin = TopMargin;
    filer.BottomMargin = BottomMargin;
    filer.Orientation = Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool TfmCurrentQry::CanPrint(QWidget *owner)
{
    // The paper is Letter: 11 inches wide in landscape, 8.5 in portrait.
    const QPageLayout layout = letterLayout(Landscape);
    return CheckLayout(owner, layout.fullRect(QPageLayout::Inch).width());
}

bool TfmCurrentQry::SaveToPdf(QWidget *owner, const QString &fileName)
{
    if (!CanPrint(owner))
        return false;
    ReportFiler filer;
    SetUp(filer);
    filer.OnPrint = [this](ReportCanvas &report) { Render(report); };
    filer.Execute();
    filer.Stream()->SaveAsPdf(fileName);
    return true;
}
