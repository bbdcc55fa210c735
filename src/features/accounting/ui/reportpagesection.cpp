/*
 * Turns a UTF-8 blob into lines of text and paints them downwards at a fixed height. Field names
 * stay in the lines and are resolved while drawing, so a section loaded once can show other values
 * on each page.
 */
#include "features/accounting/ui/reportpagesection.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

void TextPageSection::LoadFromBlob(const QByteArray &blob)
{
    m_lines.clear();
    if (blob.isEmpty())
        return;
    QString text = QString::fromUtf8(blob);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = text.split(u'\n');
    // Blank lines at the end are dropped; those between text lines stay and keep their space.
    while (!m_lines.isEmpty() && m_lines.last().trimmed().isEmpty())
        m_lines.removeLast();
}

QString TextPageSection::ResolveFields(const QString &text, const std::function<QString(const QString &)> &field)
{
    QString result;
    qsizetype at = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'«', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'»', open + 1);
        // Reached with no opening mark left, or one that is never closed: the rest is copied as it
        // stands.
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

void TextPageSection::Draw(SectionCanvas &canvas, double left, double top)
{
    if (!canvas.painter)
        return;
    QPainter &painter = *canvas.painter;
    painter.save();
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    double y = top;
    for (const QString &line : std::as_const(m_lines)) {
        // Inches times dpi gives device units: 0.5 inch at 72 dpi is 36.
        const QRectF box(left * canvas.dpi, y * canvas.dpi, painter.device()->width() - left * canvas.dpi,
                         LineHeight * canvas.dpi);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ResolveFields(line, canvas.field));
        y += LineHeight;
    }
    painter.restore();
}
