#include "features/reports/ui/tfmcurrentqry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/currentqueryrows.h"
#include "ui/messagepresenter.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TfmCurrentQry", text);
}

QPageLayout letterLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::Letter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

Qt::Alignment alignmentOf(ColumnJustify justify)
{
    switch (justify) {
    case ColumnJustify::Right:
        return Qt::AlignRight;
    case ColumnJustify::Center:
        return Qt::AlignHCenter;
    case ColumnJustify::Left:
        break;
    }
    return Qt::AlignLeft;
}

/// Draws on a page in inches from the paper's top left corner, keeping the print line.
class PageWriter
{
public:
    PageWriter(QPagedPaintDevice &device, QPainter &painter)
        : m_device(device), m_painter(painter), m_dpiX(device.logicalDpiX()), m_dpiY(device.logicalDpiY())
    {
        const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Inch).size();
        m_width = paper.width();
        m_height = paper.height();
    }

    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Y = 0;

    void SetFont(double points, bool bold = false)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.setFont(font);
        m_lineHeight = m_painter.fontMetrics().lineSpacing() / m_dpiY;
    }
    double LineHeight() const { return m_lineHeight; }
    void NewLine() { Y += LineHeight(); }

    /// `text` wrapped between `start` and `end` from the print line; answers the bottom it reached.
    double TextIn(double start, double end, ColumnJustify justify, const QString &text)
    {
        const QRectF column(start * m_dpiX, Y * m_dpiY, (end - start) * m_dpiX, (m_height - Y) * m_dpiY);
        // Text that does not fit its rectangle is clipped to it.
        QRectF used;
        m_painter.drawText(column, int(alignmentOf(justify) | Qt::AlignTop | Qt::TextWordWrap), text, &used);
        return std::max(Y + LineHeight(), used.bottom() / m_dpiY);
    }
    void Centred(const QString &text)
    {
        const QRectF line(0, Y * m_dpiY, m_width * m_dpiX, LineHeight() * m_dpiY);
        m_painter.drawText(line, int(Qt::AlignHCenter | Qt::AlignTop), text);
    }
    void NewPage() { m_device.newPage(); }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    double m_dpiX;
    double m_dpiY;
    double m_width = 0;
    double m_height = 0;
    double m_lineHeight = 0;
};

} // namespace

QList<int> TfmCurrentQry::rowsToPrint() const
{
    QList<int> rows;
    const DataSet *data = CurrentGrid ? CurrentGrid->Rows() : nullptr;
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

void TfmCurrentQry::Render(QPagedPaintDevice &device)
{
    QPainter painter(&device);
    PageWriter page(device, painter);
    const QList<CurrentQueryColumn> columns = CurrentGrid->Columns();
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(columns, page.Width(), LeftMargin, FitToPage);
    const DataSet *data = CurrentGrid->Rows();
    const CurrentQueryFormatter formatter(CurrentQueryKindOf(Manager, RepTitle1), *data, Lookups);
    QList<const Field *> fields;
    for (const CurrentQueryColumn &column : columns)
        fields << data->findField(column.fieldName);

    int pageNo = 1;
    const auto header = [&]() {
        page.Y = TopMargin;
        if (pageNo == 1) {
            page.SetFont(10);
            const QDateTime at = PrintedAt.isValid() ? PrintedAt : QDateTime::currentDateTime();
            const QString stamp = QLocale().toString(at.date(), StringFuncs::ShortDateFormat()) + u' '
                                  + QLocale().toString(at.time(), QLocale::ShortFormat);
            const double labelEnd = LeftMargin + 1 - 5.0 / 72;
            const double valueStart = LeftMargin + 1;
            const std::pair<QString, QString> lines[] = {
                {tr("Report:"), Title()}, {tr("Agent:"), AgentName}, {tr("Date/Time:"), stamp}};
            for (const auto &[label, value] : lines) {
                page.TextIn(LeftMargin, labelEnd, ColumnJustify::Right, label);
                page.SetFont(10, label == lines[0].first);
                page.TextIn(valueStart, valueStart + 6, ColumnJustify::Left, value);
                page.SetFont(10);
                page.NewLine();
            }
            page.TextIn(LeftMargin, labelEnd, ColumnJustify::Right, tr("Filter:"));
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
        page.Y = page.Height() - BottomMargin;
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
        if (page.Y + 0.25 > page.Height() - BottomMargin) {
            footer();
            page.NewPage();
            ++pageNo;
            header();
        }
    }
    page.NewLine();
    page.TextIn(LeftMargin, page.Width() - RightMargin, ColumnJustify::Left,
                tr("Record Count:") + u' ' + QString::number(m_count));
    footer();
}

void TfmCurrentQry::Preview(QWidget *owner)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(letterLayout(Landscape));
    printer.setDocName(Title());
    if (!CheckLayout(owner, printer.pageLayout().fullRect(QPageLayout::Inch).width()))
        return;
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(tr("Report"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter *target) { Render(*target); });
    preview.exec();
}

bool TfmCurrentQry::SaveToPdf(QWidget *owner, const QString &fileName)
{
    const QPageLayout layout = letterLayout(Landscape);
    if (!CheckLayout(owner, layout.fullRect(QPageLayout::Inch).width()))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(Title());
        writer.setCreator(QStringLiteral("Kestrovane Report"));
        writer.setResolution(300);
        writer.setPageLayout(layout);
        Render(writer);
    }
    return file.commit();
}
