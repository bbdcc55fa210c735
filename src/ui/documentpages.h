#pragma once

#include "ui/rtfcodec.h"

#include <QSizeF>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

/**
 * A rich-text document cut into pages of a paper and its margins: the text body of every page
 * lies within the margins, and each page may be decorated (headers and footers) after its body
 * is painted. The document is laid out at its own 96 pixels to the inch and scaled onto the
 * device, so that the screen, the preview, the printer and the PDF break the pages alike.
 */
class DocumentPages
{
public:
    /// Paints on page `page` (from 1) of `pageCount` with the painter in device pixels of `dpi`.
    using Decoration = std::function<void(QPainter &painter, int page, int pageCount, double dpi)>;

    /// A copy of `document` laid out on `layout`'s pages.
    DocumentPages(const QTextDocument &document, const RtfCodec::PageLayout &layout);
    ~DocumentPages();

    int PageCount() const;
    /// The width and height of a page's text body in document pixels.
    QSizeF BodySize() const;

    /**
     * Paints pages `from` to `to` (from 1, kept within the document) `copies` times onto `device`,
     * a new sheet before each page but the first; the decoration runs on each page after its body.
     */
    void Paint(QPagedPaintDevice &device, int from, int to, int copies, const Decoration &decoration) const;
    /**
     * Paints every page with `painter`, already open on `device`, so that several documents make one
     * job: a new sheet before each page, but not before the first when `onFreshSheet`.
     */
    void PaintAll(QPainter &painter, QPagedPaintDevice &device, bool onFreshSheet, const Decoration &decoration) const;

    /// Sets `printer` to the layout's paper, drawn from the paper's own corner.
    static void SetUpPrinter(QPrinter &printer, const RtfCodec::PageLayout &layout);

private:
    void paintBody(QPainter &painter, int page, double scale) const;

    std::unique_ptr<QTextDocument> m_document;
    RtfCodec::PageLayout m_layout;
};
