/*
 * Turns stored text into lines and renders them, either straight onto a painter or as elements
 * handed to a target. LoadFromBlob fills the line list; MaxHeight, Draw and DrawTo walk it and ask
 * imageFieldOf about each line, so the measured height and both drawing paths advance alike. The
 * lines keep their field marks, and values are fetched at drawing time, so one loaded section can
 * be drawn repeatedly with different values.
 */
#include "render/reportpagesection.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

#include <utility>

TextPageSection::TextPageSection(QStringList imageFieldNames)
    : m_imageFieldNames(std::move(imageFieldNames))
{
}

// The trimmed line must be the marks and a listed name, matched with case. "«A» «B»" also starts
// and ends with the marks, but "A» «B" is no listed name, so it stays a text line.
QString TextPageSection::imageFieldOf(const QString &line) const
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(u'«') || !trimmed.endsWith(u'»'))
        return {};
    const QString name = trimmed.mid(1, trimmed.size() - 2);
    return m_imageFieldNames.contains(name) ? name : QString();
}

// Two text lines and a picture line give 2 * 0.1333 + 0.75 = 1.0167 inches. A picture line counts
// in full even if its picture turns out null.
double TextPageSection::MaxHeight() const
{
    double height = 0;
    for (const QString &line : m_lines)
        height += imageFieldOf(line).isEmpty() ? LineHeight : ImageHeight;
    return height;
}

void TextPageSection::LoadFromBlob(const QByteArray &blob)
{
    // Cleared before the empty test, so an empty blob leaves no lines of an earlier load.
    m_lines.clear();
    if (blob.isEmpty())
        return;
    QString text = QString::fromUtf8(blob);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    // Trailing blank lines would add height; blank lines between others stay as spacing.
    while (!m_lines.isEmpty() && m_lines.last().trimmed().isEmpty())
        m_lines.removeLast();
}

// `at` moves through the source text only, so marks inside a substituted value are not resolved
// again. Without a callback the «name» is dropped.
QString TextPageSection::ResolveFields(const QString &text, const std::function<QString(const QString &)> &field)
{
    QString result;
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'«', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'»', open + 1);
        if (close < 0) {
            result += text.mid(at);
            return result;
        }
        result += text.mid(at, open - at);
        const QString name = text.mid(open + 1, close - open - 1);
        if (field)
            result += field(name);
        at = close + 1;
    }
}

namespace {

/// `picture` fitted into `box` with its proportions kept, at the box's left edge; nothing for a null picture.
void drawPicture(QPainter &painter, const QRectF &box, const QImage &picture)
{
    // The box has no positive width when `left` lies at or beyond the device's right edge.
    if (picture.isNull() || box.isEmpty())
        return;
    const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.topLeft(), fitted), picture);
}

} // namespace

void TextPageSection::Draw(SectionCanvas &canvas, double left, double top)
{
    if (!canvas.painter)
        return;
    QPainter &painter = *canvas.painter;
    painter.save();
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    double y = top;
    for (const QString &line : std::as_const(m_lines)) {
        const QString imageField = imageFieldOf(line);
        const double height = imageField.isEmpty() ? LineHeight : ImageHeight;
        const QRectF box(left * canvas.dpi, y * canvas.dpi, painter.device()->width() - left * canvas.dpi,
                         height * canvas.dpi);
        if (imageField.isEmpty())
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             ResolveFields(line, canvas.field));
        else
            drawPicture(painter, box, canvas.image ? canvas.image(imageField) : QImage());
        // Advances in inches, also past a null picture, to match MaxHeight.
        y += height;
    }
    painter.restore();
}

void TextPageSection::DrawTo(SectionTarget &target, double leftOffset, double topOffset)
{
    const double ppi = SectionTarget::PixelsPerInch;
    const double width = target.SectionWidth() * ppi;
    double y = 0;
    ReportFont font;
    font.size = 8;
    for (const QString &line : std::as_const(m_lines)) {
        const QString imageField = imageFieldOf(line);
        const double height = (imageField.isEmpty() ? LineHeight : ImageHeight) * ppi;
        if (imageField.isEmpty()) {
            SectionTextElement element;
            // One printed line per text line, as Draw prints it: a value's line breaks print as blanks.
            element.text = ResolveFields(line, [&target](const QString &name) { return target.SectionFieldValue(name); });
            // The pair goes first; otherwise one line break would print as two blanks.
            element.text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            element.text.replace(u'\n', u' ');
            element.text.replace(u'\r', u' ');
            element.box = QRectF(0, y, width, height);
            element.font = font;
            target.DrawSectionText(element, leftOffset, topOffset);
        } else {
            const QImage picture = target.SectionImageValue(imageField);
            if (!picture.isNull()) {
                const QSizeF fitted = QSizeF(picture.size()).scaled(QSizeF(width, height), Qt::KeepAspectRatio);
                target.DrawSectionImage(picture, QRectF(QPointF(0, y), fitted), leftOffset, topOffset);
            }
        }
        y += height;
    }
}
