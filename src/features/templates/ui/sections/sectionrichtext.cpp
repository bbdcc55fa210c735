#include "features/templates/ui/sections/sectionrichtext.h"

#include "features/templates/client/sections/tsdrtftext.h"
#include "ui/rtfcodec.h"

#include <QPainter>
#include <QTextDocument>

QImage PaintSectionRichText(const TSDRtfText &element, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (element.Rtf.isEmpty())
        return image;
    QTextDocument document;
    RtfCodec::read(element.Rtf, &document);
    document.setDocumentMargin(0);
    document.setTextWidth(element.WordWrap ? size.width() : -1);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
