/*
 * Holds what the document formats share: the extension and writer belonging to a format, the paper
 * size as oriented, and aligned text. TextBox relies on the concrete writer's measuring and ends
 * in its TextOut, so a format needs no alignment code of its own.
 */
#include "render/documentwriter.h"

#include "render/flowdocumentwriters.h"
#include "render/pdfdocumentwriter.h"

QString OutputFormatExtension(ReportOutputFormat format)
{
    switch (format) {
    case ReportOutputFormat::RTF:
        return QStringLiteral("rtf");
    case ReportOutputFormat::HTM:
        return QStringLiteral("htm");
    case ReportOutputFormat::PDF:
        return QStringLiteral("pdf");
    case ReportOutputFormat::XLS:
        return QStringLiteral("xlsx");
    case ReportOutputFormat::Text:
    case ReportOutputFormat::Mailmerge:
        break;
    }
    return QStringLiteral("txt");
}

DocumentWriter::~DocumentWriter() = default;

void DocumentWriter::SetMargins(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

// The page size is stored upright, so landscape swaps the sides: Letter gives 8.5 upright and 11
// in landscape.
double DocumentWriter::PageWidth() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Inch);
    return m_orientation == QPageLayout::Landscape ? size.height() : size.width();
}

double DocumentWriter::PageHeight() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Inch);
    return m_orientation == QPageLayout::Landscape ? size.width() : size.height();
}

// Works out the top-left corner for TextOut from the current font, so the font must be set first.
// In a box from x 1 to 4, a text 1 inch wide starts at 3 when right-aligned and at 2 when centred.
// Without a matching flag it starts at the left and top; nothing is cut or wrapped.
void DocumentWriter::TextBox(const QRectF &box, const QString &text, Qt::Alignment alignment)
{
    const double width = TextWidth(text);
    double x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    double y = box.top();
    if (alignment & Qt::AlignBottom)
        y = box.bottom() - TextHeight();
    else if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - TextHeight()) / 2;
    TextOut(x, y, text);
}

void DocumentWriter::PlayPicture(const QRectF &, const QPicture &)
{
}

std::unique_ptr<DocumentWriter> DocumentWriter::Create(ReportOutputFormat format)
{
    switch (format) {
    case ReportOutputFormat::PDF:
        return std::make_unique<PdfDocumentWriter>();
    case ReportOutputFormat::RTF:
        return std::make_unique<RtfDocumentWriter>();
    case ReportOutputFormat::HTM:
        return std::make_unique<HtmlDocumentWriter>();
    case ReportOutputFormat::Text:
        return std::make_unique<TextDocumentWriter>();
    case ReportOutputFormat::XLS:
        return std::make_unique<XlsxDocumentWriter>();
    case ReportOutputFormat::Mailmerge:
        break;
    }
    // Mail-merge ends here, so callers must check for null.
    return nullptr;
}
