#include "ui/documentpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

double pixels(int twips)
{
    return twips / RtfCodec::TwipsPerPixel;
}

/// The document's own resolution: its lengths are pixels of 96 to the inch.
constexpr double DocumentDpi = 96;

} // namespace

DocumentPages::DocumentPages(const QTextDocument &document, const RtfCodec::PageLayout &layout)
    : m_document(document.clone())
    , m_layout(layout)
{
    // The copy keeps the pictures, which clone() leaves behind as names.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            m_document->addResource(QTextDocument::ImageResource, name,
                                    document.resource(QTextDocument::ImageResource, name));
        }
    }
    m_document->setDocumentMargin(0);
    m_document->setPageSize(BodySize());
}

DocumentPages::~DocumentPages() = default;

QSizeF DocumentPages::BodySize() const
{
    const double width = pixels(m_layout.paperWidth - m_layout.marginLeft - m_layout.marginRight);
    const double height = pixels(m_layout.paperHeight - m_layout.marginTop - m_layout.marginBottom);
    return {qMax(width, 1.0), qMax(height, 1.0)};
}

int DocumentPages::PageCount() const
{
    return qMax(1, m_document->pageCount());
}

void DocumentPages::paintBody(QPainter &painter, int page, double scale) const
{
    const QSizeF body = BodySize();
    painter.save();
    painter.scale(scale, scale);
    painter.translate(pixels(m_layout.marginLeft), pixels(m_layout.marginTop));
    painter.setClipRect(QRectF(QPointF(0, 0), body));
    painter.translate(0, -(page - 1) * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, (page - 1) * body.height(), body.width(), body.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void DocumentPages::Paint(QPagedPaintDevice &device, int from, int to, int copies, const Decoration &decoration) const
{
    const int count = PageCount();
    from = qBound(1, from, count);
    to = qBound(from, to, count);
    QPainter painter(&device);
    const double dpi = device.logicalDpiY();
    const double scale = dpi / DocumentDpi;
    bool first = true;
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!first)
                device.newPage();
            first = false;
            paintBody(painter, page, scale);
            if (decoration) {
                painter.save();
                decoration(painter, page, count, dpi);
                painter.restore();
            }
        }
    }
}

void DocumentPages::PaintAll(QPainter &painter, QPagedPaintDevice &device, bool onFreshSheet,
                             const Decoration &decoration) const
{
    const int count = PageCount();
    const double dpi = device.logicalDpiY();
    for (int page = 1; page <= count; ++page) {
        if (page > 1 || !onFreshSheet)
            device.newPage();
        paintBody(painter, page, dpi / DocumentDpi);
        if (decoration) {
            painter.save();
            decoration(painter, page, count, dpi);
            painter.restore();
        }
    }
}

void DocumentPages::SetUpPrinter(QPrinter &printer, const RtfCodec::PageLayout &layout)
{
    const QSizeF paper(layout.paperWidth / 1440.0, layout.paperHeight / 1440.0);
    printer.setPageSize(QPageSize(paper, QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    printer.setPageOrientation(paper.width() > paper.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}
