/*
 * Collected text boxes and pictures become RTF groups, which are then spliced into a finished
 * document. The header and footer groups are built first and share one font list and one colour
 * list, so a font used in both gets a single number. Only afterwards are the lists written into
 * the document's tables, because building the groups is what fills them. Measures arrive in points
 * and leave as twips or half points.
 */
#include "features/templates/ui/sections/rtfwordsink.h"

#include "platform/exception.h"

#include <QBuffer>

#include <cmath>

namespace {

// A twip is a twentieth of a point, so 12.5 points give 250. RTF control words take whole numbers,
// hence the rounding.
QByteArray twips(double points)
{
    return QByteArray::number(std::lround(points * 20));
}

void appendEscaped(QByteArray &out, const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\r') {
            // Dropped so that a CR LF pair gives one line break instead of two.
            continue;
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF takes the code unit as a signed 16-bit number: U+20AC is written as 8364, U+F020
            // as -4064. The question mark is what a reader without Unicode support shows instead.
            // A character beyond U+FFFF goes out as its two surrogates.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

/// A paragraph framed at `box` (points from the margins), its height exact.
QByteArray frame(const QRectF &box)
{
    // \pard\plain drops the formatting of the paragraph before; the minus sign after \absh is what
    // makes the height exact rather than a minimum.
    return "\\pard\\plain\\phmrg\\pvmrg\\posx" + twips(box.left()) + "\\posy" + twips(box.top()) + "\\absw"
           + twips(box.width()) + "\\absh-" + twips(box.height());
}

/// The index of the end of the group that opens at `open`, -1 when it does not close.
qsizetype groupEnd(const QByteArray &rtf, qsizetype open)
{
    int depth = 0;
    for (qsizetype at = open; at < rtf.size(); ++at) {
        const char c = rtf.at(at);
        if (c == '\\') {
            // Steps over the escaped byte, so that \{ and \} do not count: in {a\}b} the group
            // ends at index 5, not at 3.
            ++at;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return at;
        }
    }
    return -1;
}

} // namespace

QByteArray RtfPngPicture(const QImage &image, const QRectF &box)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // \picw and \pich are pixels, the two goals the shown size in twips. The newline ends the last
    // control word, which keeps the first hex digits out of its number.
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
                     + QByteArray::number(image.height()) + "\\picwgoal" + twips(box.width()) + "\\pichgoal"
                     + twips(box.height()) + '\n';
    // The picture's bytes in lines of 128 digits, as word processors write them.
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128)
        out += hex.mid(at, 128) + '\n';
    return out + '}';
}

// The lists may already hold entries from an earlier call, and their order must not change
// afterwards, since the numbers written here are places in them. An empty sink still gives a
// group, with nothing in it.
QByteArray RtfWordSink::Group(const char *destination, QStringList &fonts, int firstFont, QList<QColor> &colours,
                              int firstColour) const
{
    QByteArray out = "{\\" + QByteArray(destination) + ' ';
    for (const Picture &picture : m_pictures)
        out += frame(picture.box) + ' ' + RtfPngPicture(picture.image, picture.box) + "\\par\n";
    for (const WordTextBox &text : m_texts) {
        if (!fonts.contains(text.fontName))
            fonts.append(text.fontName);
        if (!colours.contains(text.color))
            colours.append(text.color);
        static const char *const alignments[] = {"\\ql", "\\qc", "\\qr"};
        // \fs counts half points, so 10.5 becomes 21. The inner braces confine the character style
        // to this box, and the blank ends the last control word before the text.
        out += frame(text.box) + alignments[std::clamp(text.alignment, 0, 2)] + "{\\f"
               + QByteArray::number(firstFont + fonts.indexOf(text.fontName)) + "\\fs"
               + QByteArray::number(std::lround(text.fontSize * 2)) + "\\cf"
               + QByteArray::number(firstColour + colours.indexOf(text.color)) + (text.bold ? "\\b" : "")
               + (text.italic ? "\\i" : "") + (text.underline ? "\\ul" : "") + ' ';
        appendEscaped(out, text.text);
        out += "}\\par\n";
    }
    return out + "}\n";
}

QByteArray RtfHeaderFooter(const QByteArray &document, const RtfWordSink &header, const RtfWordSink &footer)
{
    QByteArray rtf = document;
    const qsizetype fontTable = rtf.indexOf("{\\fonttbl");
    const qsizetype fontEnd = fontTable < 0 ? -1 : groupEnd(rtf, fontTable);
    if (fontEnd < 0)
        throw Exception(QStringLiteral("The document has no font table to add its header and footer fonts to."));
    const qsizetype colourTable = rtf.indexOf("{\\colortbl", fontEnd);
    // A table with three semicolons holds colours 0 to 2, which makes ownColours 2 and the first
    // added colour number 3.
    const qsizetype colourEnd = colourTable < 0 ? -1 : groupEnd(rtf, colourTable);
    // The document's colours keep their numbers (its table opens with the automatic colour); ours follow.
    const int ownColours = colourEnd < 0 ? 0 : int(rtf.mid(colourTable, colourEnd - colourTable).count(';')) - 1;
    // Our fonts are numbered past any the document may use.
    constexpr int firstFont = 1000;
    QStringList fonts;
    QList<QColor> colours;
    const QByteArray groups = header.Group("header", fonts, firstFont, colours, ownColours + 1)
                              + footer.Group("footer", fonts, firstFont, colours, ownColours + 1);

    QByteArray colourEntries;
    for (const QColor &colour : std::as_const(colours))
        colourEntries += "\\red" + QByteArray::number(colour.red()) + "\\green" + QByteArray::number(colour.green())
                         + "\\blue" + QByteArray::number(colour.blue()) + ';';
    // From the back, so that the earlier places stay.
    if (colourEnd >= 0) {
        rtf.insert(colourEnd + 1, groups);
        rtf.insert(colourEnd, colourEntries);
    } else {
        // The lone semicolon is entry 0, the automatic colour; ownColours is 0 here, so the added
        // colours start at 1.
        rtf.insert(fontEnd + 1, "{\\colortbl ;" + colourEntries + "}\n" + groups);
    }
    QByteArray fontEntries;
    for (qsizetype index = 0; index < fonts.size(); ++index) {
        fontEntries += "{\\f" + QByteArray::number(firstFont + index) + "\\fnil ";
        appendEscaped(fontEntries, fonts[index]);
        fontEntries += ";}";
    }
    rtf.insert(fontEnd, fontEntries);
    return rtf;
}
