/*
 * Turns a QTextDocument into RTF bytes, and RTF bytes into a document or a plain string. The
 * writer produces the body first, because fonts and colours get their table numbers as runs
 * mention them, and then sets the header before it. The reader makes one pass over the bytes with
 * a stack of states, one more for each open group; text is gathered and flushed before a word or
 * brace can change its format. Paragraphs and tables are opened late, when something is put into
 * them. With m_plain set, the same reader appends to a string and leaves out formatting.
 */
#include "rtfcodec.h"

#include "platform/ansicodepage.h"
#include "platform/exception.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <array>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

// ---------------------------------------------------------------- writing

QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // Falls back on the document's default font, so a run without a family still gets a font
    // number.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

double pointSizeOf(const QTextCharFormat &format, const QTextDocument &document)
{
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    // pointSizeF() is -1 when the default font is sized in pixels; 12 points are used then.
    const double size = document.defaultFont().pointSizeF();
    return size > 0 ? size : 12;
}

/// The colour of a run, invalid for the automatic colour.
QColor colourOf(const QTextCharFormat &format)
{
    // The caller writes no \cf for an invalid colour, which leaves the run in the automatic colour
    // on reading.
    if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().style() == Qt::NoBrush)
        return {};
    return format.foreground().color();
}

void appendEscaped(QByteArray &out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\t') {
            // The space ends the control word and is no text; without it a following letter would
            // be read as part of the word.
            out += "\\tab ";
        } else if (code == QChar::LineSeparator || code == u'\n') {
            out += "\\line ";
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += char(code);
        } else if (code >= 0x20 && code < 0x7f) {
            out += char(code);
        } else if (code < 0x20) {
            // Other controls go as their byte, which the reader turns back into the same control.
            out += "\\'" + QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            const QByteArray single = toWindows1252(QStringView(&ch, 1));
            // A "?" here means that the code page has no such character, since a real question
            // mark has taken the ASCII branch above.
            if (single != "?") {
                out += "\\'" + QByteArray::number(uchar(single.at(0)), 16).rightJustified(2, '0');
            } else {
                // \u takes a signed 16-bit number; "?" is what older readers show instead.
                out += "\\u" + QByteArray::number(int(qint16(code))) + '?';
            }
        }
    }
}

QByteArray alignmentWord(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignJustify)
        return "\\qj";
    // Left needs no word: the \pard written before it already resets the alignment to left.
    return {};
}

int toTwips(qreal pixels)
{
    // Rounds to the nearest twip instead of cutting, so a small floating-point error does not cost
    // one.
    return int(std::lround(pixels * RtfCodec::TwipsPerPixel));
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

QByteArray tabWord(const QTextOption::Tab &tab)
{
    QByteArray word;
    switch (tab.type) {
    case QTextOption::RightTab:
        word = "\\tqr";
        break;
    case QTextOption::CenterTab:
        word = "\\tqc";
        break;
    case QTextOption::DelimiterTab:
        word = "\\tqdec";
        break;
    case QTextOption::LeftTab:
        break;
    }
    // The kind must stand before \tx, since the reader holds it until the next position. A left
    // tab is the default and has no kind word.
    return word + "\\tx" + number(toTwips(tab.position));
}

/// The paragraph words of a block after \pard: table membership, alignment, indents, spacing, tab stops.
QByteArray paragraphWords(const QTextBlockFormat &format, bool inTable)
{
    QByteArray words = inTable ? "\\intbl" : "";
    words += alignmentWord(format.alignment());
    // A zero length is left out, because \pard has just set them all to zero.
    const auto length = [&words](const char *word, qreal pixels) {
        const int twips = toTwips(pixels);
        if (twips != 0)
            words += word + number(twips);
    };
    length("\\li", format.leftMargin());
    length("\\ri", format.rightMargin());
    length("\\fi", format.textIndent());
    length("\\sb", format.topMargin());
    length("\\sa", format.bottomMargin());
    for (const QTextOption::Tab &tab : format.tabPositions())
        words += tabWord(tab);
    return words;
}

bool startsWith(const QByteArray &bytes, QByteArrayView signature)
{
    return bytes.startsWith(signature);
}

/// The stored bytes of a picture and whether they are a JPEG; other pictures are turned into PNG.
/// Empty when the document holds no picture under that name.
QByteArray pictureBytes(const QTextDocument &document, const QString &name, bool *jpeg)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    *jpeg = false;
    QImage image;
    if (resource.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = resource.toByteArray();
        // JPEG and PNG data is returned as stored, so saving again does not recompress it. Other
        // encoded formats are decoded and become PNG below.
        if (startsWith(bytes, "\xff\xd8\xff")) {
            *jpeg = true;
            return bytes;
        }
        if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
            return bytes;
        image = QImage::fromData(bytes);
    } else if (resource.canConvert<QImage>()) {
        image = resource.value<QImage>();
    }
    // An image that is missing or does not decode gives no bytes, and pictureGroup then writes
    // nothing for it.
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

/// A picture as a \pict group with its size on the page; nothing when its image cannot be found.
QByteArray pictureGroup(const QTextDocument &document, const QTextImageFormat &format)
{
    bool jpeg = false;
    const QByteArray bytes = pictureBytes(document, format.name(), &jpeg);
    if (bytes.isEmpty())
        return {};
    const QSize natural = QImage::fromData(bytes).size();
    // A size set in the document wins; a missing or zero one is replaced by the image's own
    // pixels, separately for width and height.
    const qreal width = format.width() > 0 ? format.width() : natural.width();
    const qreal height = format.height() > 0 ? format.height() : natural.height();
    QByteArray out = "{\\pict";
    out += jpeg ? "\\jpegblip" : "\\pngblip";
    out += "\\picw" + number(natural.width()) + "\\pich" + number(natural.height());
    // The line end closes \pichgoal. Without it the picture's first hex digits could be read as
    // more digits of the height.
    out += "\\picwgoal" + number(toTwips(width)) + "\\pichgoal" + number(toTwips(height)) + '\n';
    const QByteArray hex = bytes.toHex();
    // Breaks the data into lines of 128 digits, which is 64 bytes: 200 digits become lines of 128
    // and 72. The reader passes over line ends.
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        out += QByteArrayView(hex).sliced(at, qMin<qsizetype>(128, hex.size() - at));
        out += '\n';
    }
    out += '}';
    return out;
}

/// Writes a document's blocks and tables, sharing its font and colour tables.
class RtfWriter
{
public:
    // Both arguments are kept by address and must outlive the writer. `page` may be null: no paper
    // or margin words are written then, and columnWidths uses a fixed text width.
    RtfWriter(const QTextDocument &document, const RtfCodec::PageLayout *page)
        : m_document(document)
        , m_page(page)
    {
    }

    QByteArray run()
    {
        collectTables();
        // Writing the body fills m_fonts and m_colours, so it has to be finished before the tables
        // can be put into the header.
        QByteArray body;
        writeFrame(body, m_document.rootFrame());
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl";
        // A document without any text run has collected no font, yet \deff0 needs an entry 0.
        if (m_fonts.isEmpty())
            m_fonts.append(m_document.defaultFont().family());
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + number(int(i)) + "\\fnil ";
            // Family names are escaped like text, so braces or accented letters in them cannot
            // upset the table.
            appendEscaped(out, m_fonts.at(i));
            out += ";}";
        }
        out += "}\n";
        if (!m_colours.isEmpty()) {
            // The bare ";" is entry 0, the automatic colour. That is why colourIndex counts from
            // 1.
            out += "{\\colortbl ;";
            for (const QColor &c : std::as_const(m_colours))
                out += "\\red" + number(c.red()) + "\\green" + number(c.green()) + "\\blue" + number(c.blue()) + ';';
            out += "}\n";
        }
        if (m_page) {
            out += "\\paperw" + number(m_page->paperWidth) + "\\paperh" + number(m_page->paperHeight);
            out += "\\margl" + number(m_page->marginLeft) + "\\margr" + number(m_page->marginRight);
            out += "\\margt" + number(m_page->marginTop) + "\\margb" + number(m_page->marginBottom) + '\n';
        }
        out += body;
        out += "\n}";
        return out;
    }

private:
    // Gives the family's place in m_fonts, adding it at first use. Entries are not moved or
    // removed afterwards, as numbers already written into the body refer to them.
    int fontIndex(const QTextCharFormat &format)
    {
        const QString family = familyOf(format, m_document);
        qsizetype index = m_fonts.indexOf(family);
        if (index < 0) {
            index = m_fonts.size();
            m_fonts.append(family);
        }
        return int(index);
    }

    /// The colour's number in the colour table (from 1).
    int colourIndex(const QColor &colour)
    {
        qsizetype index = m_colours.indexOf(colour);
        if (index < 0) {
            index = m_colours.size();
            m_colours.append(colour);
        }
        return int(index) + 1;
    }

    void collectTables()
    {
        // Tables in cells are written as their cells' paragraphs; only the document's own tables are rows.
        const QList<QTextFrame *> frames = m_document.rootFrame()->childFrames();
        for (QTextFrame *frame : frames) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                m_tables.insert(table);
        }
    }

    /// The blocks and tables of a frame; each block after the first begins with \par, or \page when the
    /// block starts a new page.
    void writeFrame(QByteArray &out, QTextFrame *frame)
    {
        bool first = true;
        writeFrame(out, frame, first);
    }

    void writeFrame(QByteArray &out, QTextFrame *frame, bool &first)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            // Only tables that collectTables found directly under the root frame are written as
            // rows.
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()); table && m_tables.contains(table)) {
                // Ends the paragraph before the table. The reader drops this pending paragraph
                // when the table opens, so no empty line appears between them.
                out += "\\par\n";
                writeTable(out, *table);
                // The table ended with \row, so the block after it must not start with another
                // \par.
                first = true;
                continue;
            }
            // Other frames are flattened into the surrounding text. They share `first`, so the
            // separators stay right across the frame's borders.
            if (QTextFrame *child = it.currentFrame()) {
                writeFrame(out, child, first);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            if (!first) {
                // \page takes the place of \par, since the reader starts a new paragraph for it
                // too, with the page break set on that paragraph.
                const bool breaks = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
                out += breaks ? "\\page\n" : "\\par\n";
            }
            first = false;
            writeBlock(out, block, false);
        }
    }

    void writeBlock(QByteArray &out, const QTextBlock &block, bool inTable)
    {
        // The space ends the last paragraph word, so text cannot run into it.
        out += "\\pard" + paragraphWords(block.blockFormat(), inTable) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                // Equal images side by side can share one fragment, with one character for each,
                // so the group is repeated by the fragment's length.
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    out += pictureGroup(m_document, format.toImageFormat());
                continue;
            }
            // A run is a group of its own, so its font, style and colour end with the closing
            // brace and need no words to undo them.
            out += "{\\f" + number(fontIndex(format));
            // \fs counts half points: 10.5 points are written as 21.
            out += "\\fs" + number(int(std::lround(pointSizeOf(format, m_document) * 2)));
            // RTF knows just bold or not; weights below Bold are written as normal.
            if (format.fontWeight() >= QFont::Bold)
                out += "\\b";
            if (format.fontItalic())
                out += "\\i";
            if (format.fontUnderline())
                out += "\\ul";
            const QColor colour = colourOf(format);
            if (colour.isValid())
                out += "\\cf" + number(colourIndex(colour));
            out += ' ';
            appendEscaped(out, fragment.text());
            out += '}';
        }
    }

    /// The columns' widths in twips: fixed widths as they are, shares of the text width for the others.
    QList<int> columnWidths(const QTextTable &table) const
    {
        const int columns = table.columns();
        // The width between the margins, or 9360 twips (6.5 inches) without a page. Of these a 25
        // percent column gets 2340, and a column with no set width in a table of three gets 3120.
        const int textWidth = m_page ? m_page->paperWidth - m_page->marginLeft - m_page->marginRight : 9360;
        const QList<QTextLength> constraints = table.format().columnWidthConstraints();
        QList<int> widths;
        for (int c = 0; c < columns; ++c) {
            // A table may have fewer constraints than columns; the missing ones count as variable
            // widths.
            const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
            if (length.type() == QTextLength::FixedLength)
                widths.append(toTwips(length.rawValue()));
            else if (length.type() == QTextLength::PercentageLength)
                widths.append(int(textWidth * length.rawValue() / 100));
            else
                widths.append(textWidth / columns);
        }
        return widths;
    }

    QByteArray borderWords(const QTextTableCellFormat &cell, qreal tableBorder, const QBrush &tableBrush)
    {
        struct Side
        {
            const char *word;
            qreal width;
            QBrush brush;
        };
        const Side sides[] = {
            {"\\clbrdrt", cell.topBorder(), cell.topBorderBrush()},
            {"\\clbrdrl", cell.leftBorder(), cell.leftBorderBrush()},
            {"\\clbrdrb", cell.bottomBorder(), cell.bottomBorderBrush()},
            {"\\clbrdrr", cell.rightBorder(), cell.rightBorderBrush()},
        };
        QByteArray words;
        for (const Side &side : sides) {
            const bool own = side.width > 0;
            // A border of the cell's own wins for that side, with its own brush; otherwise the
            // table's border and brush are used. With neither, the side gets no words at all.
            const qreal width = own ? side.width : tableBorder;
            if (width <= 0)
                continue;
            // At least 1 twip, so that a hairline does not round to zero and vanish.
            words += side.word + QByteArray("\\brdrs\\brdrw") + number(qMax(1, toTwips(width)));
            const QBrush brush = own ? side.brush : tableBrush;
            // Black is not written, because the reader draws a border without a colour number in
            // black.
            if (brush.style() != Qt::NoBrush && brush.color() != Qt::black)
                words += "\\brdrcf" + number(colourIndex(brush.color()));
        }
        return words;
    }

    void writeTable(QByteArray &out, const QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        const QList<int> widths = columnWidths(table);
        // Without a padding set on the table, 108 twips are written, the same value the reader
        // starts with.
        const int gap = format.hasProperty(QTextFormat::TableCellPadding) ? toTwips(format.cellPadding()) : 108;
        for (int r = 0; r < table.rows(); ++r) {
            out += "\\trowd\\trgaph" + number(gap) + "\\trleft0";
            // All cell definitions of a row must stand before its contents, so the contents are
            // gathered here and added after the last \cellx.
            QByteArray cells;
            int right = 0;
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                // \cellx takes the right edge measured from the row's start, so widths add up.
                // This comes before the check for covered columns, whose width must still move the
                // edges that follow.
                right += widths.at(c);
                if (cell.column() != c || cell.row() != r)
                    continue; // covered by a spanning cell, whose boundary lies further right
                if (c + cell.columnSpan() - 1 > c) {
                    // Adds the other columns a cell spans. With widths 2000, 3000 and 1000 and a
                    // first cell over two columns, the row gets \cellx5000 and \cellx6000. Column
                    // numbers past the known widths are left out.
                    for (int spanned = c + 1; spanned < c + cell.columnSpan() && spanned < widths.size(); ++spanned)
                        right += widths.at(spanned);
                    // Moves to the last spanned column, so the loop goes on with the next real
                    // cell.
                    c += cell.columnSpan() - 1;
                }
                const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                const QBrush background = cellFormat.background();
                if (background.style() != Qt::NoBrush)
                    out += "\\clcbpat" + number(colourIndex(background.color()));
                out += borderWords(cellFormat, format.border(), format.borderBrush());
                out += "\\cellx" + number(right) + '\n';
                writeCell(cells, cell);
            }
            out += cells;
            out += "\\row\n";
        }
    }

    void writeCell(QByteArray &out, const QTextTableCell &cell)
    {
        bool first = true;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            if (!block.isValid())
                continue;
            // \par stands between paragraphs only; the last one is ended by \cell, and a \par
            // before it would add an empty paragraph.
            if (!first)
                out += "\\par\n";
            first = false;
            writeBlock(out, block, true);
        }
        out += "\\cell\n";
    }

    const QTextDocument &m_document;
    const RtfCodec::PageLayout *m_page;
    // A family's position is its \f number.
    QStringList m_fonts;
    // A colour's position plus one is its \cf number.
    QList<QColor> m_colours;
    QSet<const QTextTable *> m_tables;
};

// ---------------------------------------------------------------- reading

/// The character a Windows-1252 byte stands for.
QChar windows1252Char(uchar byte)
{
    // The code page gives one character per byte, so the 256 bytes in order decode to the table.
    static const QString table = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        return fromWindows1252(bytes);
    }();
    // The table has 256 entries, so any uchar is a valid index.
    return table.at(byte);
}

/// The control words the reader acts on; any other is read past.
enum class Word {
    Symbol, Unicode, Par, Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify, Plain, Bold, Italic, Underline,
    UnderlineNone, FontSize, Colour, UnicodeSkip, DefaultFont, Font, FontTable, ColourTable, Red, Green, Blue,
    SkippedGroup, LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, TabRight, TabCentre, TabDecimal,
    TabPosition, Page, PaperWidth, PaperHeight, MarginLeft, MarginRight, MarginTop, MarginBottom, RowDefaults,
    // The four CellBorder words, running on into the next line, must stay together in this order.
    // tableWord subtracts CellBorderTop to get a side's index 0 to 3 in the border arrays: top,
    // left, bottom, right.
    RowLeft, CellGap, CellRight, CellBackground, CellPattern, CellShading, CellBorderTop, CellBorderLeft,
    CellBorderBottom, CellBorderRight, BorderNone, BorderWidth, BorderColour, InTable, Cell, Row, Picture, PngBlip,
    JpegBlip, PictureWidthGoal, PictureHeightGoal, PictureScaleX, PictureScaleY, Binary, ShapePicture,
};

struct KnownWord
{
    Word word;
    char16_t character = 0; // what a symbol word stands for
};

/// A known control word by its name, in one lookup (a remark's every word passes here).
const KnownWord *knownWord(QByteArrayView name)
{
    // Built at the first call and kept. The keys view string literals, so they stay valid, and a
    // lookup needs no copy of the name.
    static const std::unordered_map<std::string_view, KnownWord> words = [] {
        std::unordered_map<std::string_view, KnownWord> known{
            {"tab", {Word::Symbol, u'\t'}},          {"line", {Word::Symbol, QChar::LineSeparator}},
            {"emdash", {Word::Symbol, 0x2014}},      {"endash", {Word::Symbol, 0x2013}},
            {"lquote", {Word::Symbol, 0x2018}},      {"rquote", {Word::Symbol, 0x2019}},
            {"ldblquote", {Word::Symbol, 0x201C}},   {"rdblquote", {Word::Symbol, 0x201D}},
            {"bullet", {Word::Symbol, 0x2022}},      {"emspace", {Word::Symbol, 0x2003}},
            {"enspace", {Word::Symbol, 0x2002}},     {"u", {Word::Unicode}},
            {"par", {Word::Par}},                    {"pard", {Word::Pard}},
            {"ql", {Word::AlignLeft}},               {"qc", {Word::AlignCentre}},
            {"qr", {Word::AlignRight}},              {"qj", {Word::AlignJustify}},
            {"plain", {Word::Plain}},                {"b", {Word::Bold}},
            {"i", {Word::Italic}},                   {"ul", {Word::Underline}},
            {"ulnone", {Word::UnderlineNone}},       {"fs", {Word::FontSize}},
            {"cf", {Word::Colour}},                  {"uc", {Word::UnicodeSkip}},
            {"deff", {Word::DefaultFont}},           {"f", {Word::Font}},
            {"fonttbl", {Word::FontTable}},          {"colortbl", {Word::ColourTable}},
            {"red", {Word::Red}},                    {"green", {Word::Green}},
            {"blue", {Word::Blue}},                  {"li", {Word::LeftIndent}},
            {"ri", {Word::RightIndent}},             {"fi", {Word::FirstIndent}},
            {"sb", {Word::SpaceBefore}},             {"sa", {Word::SpaceAfter}},
            {"tqr", {Word::TabRight}},               {"tqc", {Word::TabCentre}},
            {"tqdec", {Word::TabDecimal}},           {"tx", {Word::TabPosition}},
            {"page", {Word::Page}},                  {"paperw", {Word::PaperWidth}},
            {"paperh", {Word::PaperHeight}},         {"margl", {Word::MarginLeft}},
            {"margr", {Word::MarginRight}},          {"margt", {Word::MarginTop}},
            {"margb", {Word::MarginBottom}},         {"trowd", {Word::RowDefaults}},
            {"trleft", {Word::RowLeft}},             {"trgaph", {Word::CellGap}},
            {"cellx", {Word::CellRight}},            {"clcbpat", {Word::CellBackground}},
            {"clcfpat", {Word::CellPattern}},        {"clshdng", {Word::CellShading}},
            {"clbrdrt", {Word::CellBorderTop}},      {"clbrdrl", {Word::CellBorderLeft}},
            {"clbrdrb", {Word::CellBorderBottom}},   {"clbrdrr", {Word::CellBorderRight}},
            {"brdrnone", {Word::BorderNone}},        {"brdrw", {Word::BorderWidth}},
            {"brdrcf", {Word::BorderColour}},        {"intbl", {Word::InTable}},
            {"cell", {Word::Cell}},                  {"row", {Word::Row}},
            {"pict", {Word::Picture}},               {"pngblip", {Word::PngBlip}},
            {"jpegblip", {Word::JpegBlip}},          {"picwgoal", {Word::PictureWidthGoal}},
            {"pichgoal", {Word::PictureHeightGoal}}, {"picscalex", {Word::PictureScaleX}},
            {"picscaley", {Word::PictureScaleY}},    {"bin", {Word::Binary}},
            {"shppict", {Word::ShapePicture}},
        };
        // Groups whose text is not the document's.
        for (const char *skipped :
             {"stylesheet", "info", "header", "footer", "headerl", "headerr", "footerl", "footerr", "headerf",
              "footerf", "footnote", "object", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
              "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst", "bkmkstart",
              "bkmkend", "filetbl", "private", "nonshppict", "mmathPr"})
            known.emplace(skipped, KnownWord{Word::SkippedGroup});
        return known;
    }();
    // The name points into the RTF bytes and has no ending null, so its length must be passed. The
    // returned pointer stays good, because the map does not change after it is built.
    const auto found = words.find(std::string_view(name.data(), size_t(name.size())));
    return found == words.end() ? nullptr : &found->second;
}

bool isAsciiLetter(char c)
{
    // Compares with ASCII directly, so the result does not depend on the locale as std::isalpha
    // would.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where a group's characters go. Inner groups inherit it, and the closing brace brings back the
// outer group's destination.
enum class Destination { Text, Skip, FontTable, ColourTable, Picture };

/// What a paragraph keeps: set by the paragraph words, reset by \pard.
struct ParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0; // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    QList<QTextOption::Tab> tabs;
    // The kind for the next \tx alone; it returns to a left tab once used.
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    bool inTable = false;
};

// Everything that a group may change and its closing brace restores: it is copied at "{" and
// dropped at "}". The defaults hold for text before any control word.
struct ReadState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // -1 matches no entry unless the table has that number, so no family is set and the document's
    // font applies.
    int font = -1;
    // 24 half points are 12 points, as after \plain.
    int halfPoints = 24;
    // 0 is the automatic colour; currentFormat sets no foreground for it.
    int colour = 0;
    int unicodeSkip = 1;
    ParagraphState paragraph;
    Destination destination = Destination::Text;
};

/// A cell of the row being defined, up to its \cellx.
struct CellDefinition
{
    int right = 0; // twips from the row's left
    // Number in the colour table; -1 and 0 both mean no background.
    int background = -1;
    int pattern = -1;
    // In hundredths of a percent: 10000 is the full pattern colour.
    int shading = 0;
    std::array<int, 4> borders{}; // twips: top, left, bottom, right
    std::array<int, 4> borderColours{};
};

/// The picture being read: its kind, data and size on the page.
struct PictureState
{
    const char *format = nullptr; // "PNG", "JPG" or none for the kinds that are not read
    QByteArray hex;
    QByteArray binary;
    // Zero means that the file gave no size, and the image's own pixels are used.
    int widthGoal = 0; // twips
    int heightGoal = 0;
    // Percent, applied on top of the goal size or the natural size.
    int scaleX = 100;
    int scaleY = 100;
};

qreal pixels(int twips)
{
    return twips / RtfCodec::TwipsPerPixel;
}

class RtfReader
{
public:
    // The bytes are held by reference and must outlive the reader. This form leaves m_plain null,
    // which is how the other methods know that they work on the document; `page` may be null too.
    RtfReader(const QByteArray &rtf, QTextDocument *document, RtfCodec::PageLayout *page)
        : m_rtf(rtf)
        , m_document(document)
        , m_cursor(document)
        , m_page(page)
    {
    }
    /// A reader that keeps only the text, as QTextDocument::toPlainText would give it.
    RtfReader(const QByteArray &rtf, QString *plain)
        : m_rtf(rtf)
        , m_plain(plain)
    {
    }

    void run()
    {
        m_stack.reserve(8);
        // The bottom state belongs to no group and is not popped, so state() has something to
        // return even after a stray "}".
        m_stack.append(ReadState{});
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos++);
            switch (c) {
            case '{':
                // The text gathered so far must go out in the outer group's format before the
                // inner group can change anything.
                flush();
                // Each open group keeps a copy of the state; a runaway nesting would eat memory.
                if (m_stack.size() > RtfCodec::MaxGroupDepth)
                    throw Exception(QStringLiteral("The rich text is nested more than %1 groups deep.")
                                        .arg(RtfCodec::MaxGroupDepth));
                m_stack.append(m_stack.last());
                break;
            case '}':
                // Flushes while the closing group's state is still on top; after closeGroup() its
                // bold or colour would be lost.
                flush();
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                // Line ends in the source only wrap the RTF and are no text.
                break;
            default:
                // Plain ASCII text can be copied as a whole run. While fallback characters are
                // pending, or outside the text, bytes have to go one by one through character(),
                // which counts, drops or sorts them.
                if (m_plain && m_pendingSkip == 0 && m_stack.constLast().destination == Destination::Text
                    && uchar(c) < 0x80) {
                    plainRun();
                } else {
                    character(QChar(uchar(c)), true);
                }
                break;
            }
        }
        // At the end the last text goes out first, then an open table is closed, and a pending
        // \par becomes a real, empty last paragraph. So "a\par b\par" reads as "a", "b" and an
        // empty line.
        flush();
        if (m_tableOpen)
            endTable();
        if (m_pendingBlock)
            startPendingBlock();
    }

private:
    ReadState &state() { return m_stack.last(); }

    /// The text bytes from the one just read up to the next group, control or line end, as long as they are
    /// ASCII, which Windows-1252 and the plain text keep as they are.
    void plainRun()
    {
        // run() has already stepped past the first byte, so the run starts one before m_pos.
        const qsizetype start = m_pos - 1;
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf.at(m_pos);
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || uchar(c) >= 0x80)
                break;
            ++m_pos;
        }
        // A waiting paragraph or table row must put its line feed in before the text that belongs
        // to it.
        prepareText();
        m_plain->append(QLatin1StringView(m_rtf.constData() + start, m_pos - start));
    }

    /// A character as QTextDocument::toPlainText gives it: a hard space as a space, and what the document
    /// takes for a line or paragraph end (a carriage return among them, as \'0d gives it) as a line feed.
    static QChar plainChar(QChar ch)
    {
        switch (ch.unicode()) {
        case QChar::Nbsp:
            return u' ';
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xFDD0: // the document's own block and frame marks
        case 0xFDD1:
            return u'\n';
        default:
            return ch;
        }
    }

    void closeGroup()
    {
        // A closing brace without an opening one is ignored, which keeps the bottom state in
        // place.
        if (m_stack.size() <= 1)
            return;
        const ReadState closed = m_stack.takeLast();
        // Inner groups carry the same destination, so comparing with the outer state finds the end
        // of the whole table rather than of one font's group. A name without its ";" is dropped.
        if (closed.destination == Destination::FontTable && state().destination != Destination::FontTable)
            m_fontName.clear();
        // The picture's group is already off the stack here, so finishPicture inserts with the
        // state of the text around it.
        if (closed.destination == Destination::Picture && state().destination != Destination::Picture)
            finishPicture();
    }

    /// A character of the document; `fromByte` when it still is a Windows-1252 byte.
    void character(QChar ch, bool fromByte)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        const QChar decoded = fromByte ? windows1252Char(uchar(ch.unicode())) : ch;
        switch (state().destination) {
        case Destination::Text:
            if (m_plain) {
                prepareText();
                m_plain->append(plainChar(decoded));
            } else {
                // Gathers the run; flush() inserts it in one piece with one format.
                m_text += decoded;
            }
            return;
        case Destination::Skip:
            return;
        case Destination::Picture:
            // Keeps the hex digits and passes over blanks and other characters between them.
            if (std::isxdigit(decoded.unicode()))
                m_picture.hex += char(decoded.unicode());
            return;
        default:
            break;
        }
        // The tables give fonts and colours, which a plain text has not.
        if (m_plain)
            return;
        const QString text(decoded);
        switch (state().destination) {
        case Destination::FontTable:
            // ";" ends an entry and files the gathered name under the last \f number. Another
            // entry with the same number replaces the first.
            if (text == QLatin1String(";")) {
                m_fonts.insert(m_fontNo, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += text;
            }
            break;
        case Destination::ColourTable:
            if (text == QLatin1String(";")) {
                // An entry without colour words becomes an invalid colour, the automatic one.
                // "{\colortbl ;\red255\green0\blue0;}" thus gives an invalid entry 0 and red as
                // entry 1.
                m_colours.append(m_colourSet ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourSet = false;
            }
            break;
        case Destination::Text:
        case Destination::Skip:
        case Destination::Picture:
            break;
        }
    }

    void controlSequence()
    {
        // A backslash as the very last byte starts nothing and is ignored.
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf.at(m_pos);
        // A backslash before anything but a letter is a symbol of one character, with no number
        // and no delimiting space.
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_rtf.size() && isAsciiLetter(m_rtf.at(m_pos)))
            ++m_pos;
        const QByteArrayView word(m_rtf.constData() + wordStart, m_pos - wordStart);
        bool hasParam = false;
        int param = 0;
        const qsizetype start = m_pos;
        if (m_pos < m_rtf.size() && (m_rtf.at(m_pos) == '-' || std::isdigit(uchar(m_rtf.at(m_pos))))) {
            ++m_pos;
            while (m_pos < m_rtf.size() && std::isdigit(uchar(m_rtf.at(m_pos))))
                ++m_pos;
            // A lone "-" or a number too large for an int fails to convert. The word then counts
            // as having no parameter and `param` is 0.
            param = QByteArrayView(m_rtf.constData() + start, m_pos - start).toInt(&hasParam);
        }
        // One space after the word belongs to it; any further space is text. "\b  x" therefore
        // gives a blank and an "x".
        if (m_pos < m_rtf.size() && m_rtf.at(m_pos) == ' ')
            ++m_pos;
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            const QByteArray hex = m_rtf.mid(m_pos, 2);
            // Moves by what was there, as fewer than two digits may be left at the end. Digits
            // that are no hex number are consumed without giving a character.
            m_pos += hex.size();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok)
                character(QChar(char16_t(byte)), true);
            break;
        }
        case '\\':
        case '{':
        case '}':
            character(QChar(uchar(c)), true);
            break;
        case '~':
            character(QChar(0x00A0), false);
            break;
        case '_':
            character(QChar(u'-'), false);
            break;
        case '*':
            flush();
            // Marks the group as optional and skips it. A known word after the star, such as
            // \shppict, can still set another destination.
            state().destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            // A backslash at a line end means the same as \par.
            paragraph();
            break;
        default: // \- (optional hyphen) and unknown symbols carry no text
            break;
        }
    }

    void controlWord(QByteArrayView name, bool hasParam, int param)
    {
        const KnownWord *known = knownWord(name);
        if (known && known->word == Word::Symbol) {
            // Goes in as a character without a flush, so a dash or quote stays within its run.
            character(QChar(known->character), false);
            return;
        }
        if (known && known->word == Word::Unicode) {
            // Codes above 32767 are written as negative numbers: -10179 plus 65536 is 55357, the
            // surrogate 0xD83D.
            character(QChar(char16_t(param < 0 ? param + 65536 : param)), false);
            // Set after character() has run, which would otherwise drop the new character as its
            // own fallback.
            m_pendingSkip = state().unicodeSkip;
            return;
        }
        // Any other word may change the format, so the gathered text is written before it takes
        // effect.
        flush();
        m_pendingSkip = 0;
        if (!known)
            return;
        if (known->word == Word::Binary) {
            binary(param);
            return;
        }
        // The handlers are asked in turn until one claims the word; what none claims goes to
        // documentWord. A handler must return true even for a word that it chooses to ignore.
        if (!characterWord(known->word, hasParam, param) && !paragraphWord(known->word, param)
            && !tableWord(known->word, param) && !pictureWord(known->word, param))
            documentWord(known->word, param);
    }

    /// \binN: N raw bytes follow, a picture's data when inside one.
    void binary(int count)
    {
        // A negative count becomes 0, and one past the end is cut to the bytes that are left.
        const qsizetype length = qBound(qsizetype(0), qsizetype(count), m_rtf.size() - m_pos);
        if (state().destination == Destination::Picture)
            m_picture.binary += m_rtf.mid(m_pos, length);
        // The bytes are passed over whatever the destination, because raw data may hold braces and
        // backslashes that must not be read as RTF.
        m_pos += length;
    }

    /// The words of the run format; false for any other word.
    bool characterWord(Word word, bool hasParam, int param)
    {
        ReadState &s = state();
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::Plain:
            s.bold = s.italic = s.underline = false;
            s.font = m_defaultFont;
            s.halfPoints = 24;
            s.colour = 0;
            return true;
        case Word::Bold:
            s.bold = on;
            return true;
        case Word::Italic:
            s.italic = on;
            return true;
        case Word::Underline:
            s.underline = on;
            return true;
        case Word::UnderlineNone:
            s.underline = false;
            return true;
        case Word::FontSize:
            // A missing, zero or negative size is ignored and the former one stays.
            if (hasParam && param > 0)
                s.halfPoints = param;
            return true;
        case Word::Colour:
            s.colour = param;
            return true;
        case Word::UnicodeSkip:
            s.unicodeSkip = qMax(0, param);
            return true;
        case Word::Font:
            // In the font table \f says which number the coming name belongs to; elsewhere it
            // selects the font.
            if (s.destination == Destination::FontTable)
                m_fontNo = param;
            else
                s.font = param;
            return true;
        default:
            return false;
        }
    }

    /// The words of the paragraph format and the paragraph and page ends; false for any other word.
    bool paragraphWord(Word word, int param)
    {
        ParagraphState &p = state().paragraph;
        switch (word) {
        case Word::Par:
            paragraph();
            return true;
        case Word::Page:
            paragraph();
            // paragraph() clears the break flag, so it can be set only after that call. The break
            // then waits with the pending paragraph.
            m_pendingBreak = m_pendingBlock;
            return true;
        case Word::Pard:
            // Clears the tab stops and the table membership as well; the character format is
            // untouched.
            p = ParagraphState{};
            return true;
        case Word::AlignLeft:
            p.alignment = Qt::AlignLeft;
            return true;
        case Word::AlignCentre:
            p.alignment = Qt::AlignHCenter;
            return true;
        case Word::AlignRight:
            p.alignment = Qt::AlignRight;
            return true;
        case Word::AlignJustify:
            p.alignment = Qt::AlignJustify;
            return true;
        case Word::LeftIndent:
            p.left = param;
            return true;
        case Word::RightIndent:
            p.right = param;
            return true;
        case Word::FirstIndent:
            p.first = param;
            return true;
        case Word::SpaceBefore:
            p.before = param;
            return true;
        case Word::SpaceAfter:
            p.after = param;
            return true;
        case Word::TabRight:
            p.nextTab = QTextOption::RightTab;
            return true;
        case Word::TabCentre:
            p.nextTab = QTextOption::CenterTab;
            return true;
        case Word::TabDecimal:
            p.nextTab = QTextOption::DelimiterTab;
            return true;
        case Word::TabPosition:
            p.tabs.append(QTextOption::Tab(pixels(param), p.nextTab,
                                           p.nextTab == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            // \tqr\tx1440\tx2880 gives a right tab at 1440 and a left one at 2880.
            p.nextTab = QTextOption::LeftTab;
            return true;
        case Word::InTable:
            p.inTable = true;
            return true;
        default:
            return false;
        }
    }

    /// The words that define and end table rows and cells; false for any other word.
    bool tableWord(Word word, int param)
    {
        if (state().destination != Destination::Text) {
            // Rows inside skipped groups (nested table properties among them) are not the document's.
            switch (word) {
            case Word::RowDefaults: case Word::RowLeft: case Word::CellGap: case Word::CellRight:
            case Word::CellBackground: case Word::CellPattern: case Word::CellShading: case Word::CellBorderTop:
            case Word::CellBorderLeft: case Word::CellBorderBottom: case Word::CellBorderRight:
            case Word::BorderNone: case Word::BorderWidth: case Word::BorderColour: case Word::Cell: case Word::Row:
                // Claimed without effect, so a row in a skipped group cannot change the table
                // being read.
                return true;
            default:
                return false;
            }
        }
        switch (word) {
        case Word::RowDefaults:
            // A new set of definitions starts here. \row does not clear them, so a following row
            // without \trowd uses those of the row before.
            m_definitions.clear();
            m_definition = CellDefinition{};
            m_rowLeft = 0;
            m_border = -1;
            return true;
        case Word::RowLeft:
            m_rowLeft = param;
            return true;
        case Word::CellGap:
            m_cellGap = qMax(0, param);
            return true;
        case Word::CellRight:
            // \cellx is measured from the same origin as \trleft: with \trleft-108, \cellx2892
            // gives an edge at 3000. It also completes the cell, and the words after it describe
            // the next one.
            m_definition.right = param - m_rowLeft;
            m_definitions.append(m_definition);
            m_definition = CellDefinition{};
            m_border = -1;
            return true;
        case Word::CellBackground:
            m_definition.background = param;
            return true;
        case Word::CellPattern:
            m_definition.pattern = param;
            return true;
        case Word::CellShading:
            m_definition.shading = param;
            return true;
        case Word::CellBorderTop:
        case Word::CellBorderLeft:
        case Word::CellBorderBottom:
        case Word::CellBorderRight:
            // \clbrdrb gives index 2, the bottom. The border words that follow apply to this side
            // until another side or \cellx comes.
            m_border = int(word) - int(Word::CellBorderTop);
            m_definition.borders[size_t(m_border)] = 15; // a border without a width is Word's thinnest
            return true;
        case Word::BorderNone:
            // -1 means that no side of a cell has been named, so the word belongs to some other
            // border and is ignored.
            if (m_border >= 0)
                m_definition.borders[size_t(m_border)] = 0;
            return true;
        case Word::BorderWidth:
            // A width counts only while the side has a border, so it does not bring back one that
            // \brdrnone took away. At least 1 twip is kept.
            if (m_border >= 0 && m_definition.borders[size_t(m_border)] > 0)
                m_definition.borders[size_t(m_border)] = qMax(1, param);
            return true;
        case Word::BorderColour:
            if (m_border >= 0)
                m_definition.borderColours[size_t(m_border)] = param;
            return true;
        case Word::Cell:
            nextCell();
            return true;
        case Word::Row:
            // Opens the row if nothing has done so yet, so a row without any \cell still appears
            // in the table.
            ensureRow();
            closeRow();
            return true;
        default:
            return false;
        }
    }

    bool pictureWord(Word word, int param)
    {
        switch (word) {
        case Word::Picture:
            // Set in the group's own state, so the closing brace ends the picture and the outer
            // destination returns.
            state().destination = Destination::Picture;
            m_picture = PictureState{};
            return true;
        // Takes the outer group's destination, which undoes the skip set by the star but keeps a
        // picture inside a skipped group skipped.
        case Word::ShapePicture:
            // Word's own picture group, starred for older readers; the plain one beside it is skipped.
            state().destination = m_stack.size() > 1 ? m_stack.at(m_stack.size() - 2).destination : Destination::Text;
            return true;
        default:
            break;
        }
        // Outside a picture its words are claimed and ignored; other words are passed on to
        // documentWord.
        if (state().destination != Destination::Picture)
            return word == Word::PngBlip || word == Word::JpegBlip || word == Word::PictureWidthGoal
                || word == Word::PictureHeightGoal || word == Word::PictureScaleX || word == Word::PictureScaleY;
        switch (word) {
        case Word::PngBlip:
            m_picture.format = "PNG";
            return true;
        case Word::JpegBlip:
            m_picture.format = "JPG";
            return true;
        case Word::PictureWidthGoal:
            m_picture.widthGoal = param;
            return true;
        case Word::PictureHeightGoal:
            m_picture.heightGoal = param;
            return true;
        case Word::PictureScaleX:
            // A zero or negative scale would leave nothing to see, so it counts as 100 percent.
            m_picture.scaleX = param > 0 ? param : 100;
            return true;
        case Word::PictureScaleY:
            m_picture.scaleY = param > 0 ? param : 100;
            return true;
        default:
            return false;
        }
    }

    /// The words of the tables, the page and skipped groups.
    void documentWord(Word word, int param)
    {
        ReadState &s = state();
        switch (word) {
        case Word::DefaultFont:
            m_defaultFont = param;
            // Also set in the current state, for text that comes before any \f or \plain.
            s.font = param;
            break;
        case Word::FontTable:
            // The group's names go to the font table until its closing brace.
            s.destination = Destination::FontTable;
            break;
        case Word::ColourTable:
            s.destination = Destination::ColourTable;
            m_colour = QColor(0, 0, 0);
            m_colourSet = false;
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            if (s.destination == Destination::ColourTable) {
                // Brings a value outside 0 to 255 into the range a colour part can have.
                const int v = qBound(0, param, 255);
                if (word == Word::Red)
                    m_colour.setRed(v);
                else if (word == Word::Green)
                    m_colour.setGreen(v);
                else
                    m_colour.setBlue(v);
                // Marks the entry as a real colour, which tells a written black from an empty
                // entry.
                m_colourSet = true;
            }
            break;
        case Word::PaperWidth:
        case Word::PaperHeight:
        case Word::MarginLeft:
        case Word::MarginRight:
        case Word::MarginTop:
        case Word::MarginBottom:
            pageWord(word, param);
            break;
        case Word::SkippedGroup:
            s.destination = Destination::Skip;
            break;
        default:
            break;
        }
    }

    void pageWord(Word word, int param)
    {
        // Without a page there is nothing to fill. Zero and negative values, and words in skipped
        // groups, leave the caller's value as it was.
        if (!m_page || state().destination != Destination::Text || param <= 0)
            return;
        int *value = nullptr;
        switch (word) {
        case Word::PaperWidth: value = &m_page->paperWidth; break;
        case Word::PaperHeight: value = &m_page->paperHeight; break;
        case Word::MarginLeft: value = &m_page->marginLeft; break;
        case Word::MarginRight: value = &m_page->marginRight; break;
        case Word::MarginTop: value = &m_page->marginTop; break;
        case Word::MarginBottom: value = &m_page->marginBottom; break;
        default: return;
        }
        *value = param;
    }

    QTextCharFormat currentFormat() const
    {
        const ReadState &s = m_stack.last();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        // \fs21 gives 10.5 points.
        format.setFontPointSize(s.halfPoints / 2.0);
        // An unknown font number gives an empty name; no family is set then and the document's
        // default applies.
        const QString family = m_fonts.value(s.font);
        if (!family.isEmpty())
            format.setFontFamilies({family});
        const QColor colour = m_colours.value(s.colour);
        // Colour 0 and numbers past the table leave the foreground unset, which keeps the
        // automatic colour.
        if (s.colour > 0 && colour.isValid())
            format.setForeground(colour);
        return format;
    }

    /// Before text goes into the document: the table row or the block after a table it belongs to, and the
    /// paragraph that a \par before it began.
    void prepareText()
    {
        // The table comes first. Opening one drops the waiting paragraph, while in a row that is
        // already open, or after a table has ended, the paragraph is still begun below.
        if (state().paragraph.inTable)
            ensureRow();
        else if (m_tableOpen)
            endTable();
        if (m_pendingBlock)
            startPendingBlock();
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        if (m_plain) {
            for (const QChar ch : std::as_const(m_text))
                m_plain->append(plainChar(ch));
            m_text.clear();
            return;
        }
        // This may move the cursor into a cell or behind a table, so it must come before the
        // insertion.
        prepareText();
        m_cursor.insertText(m_text, currentFormat());
        m_text.clear();
        applyParagraphFormat();
    }

    void applyParagraphFormat()
    {
        if (m_plain)
            return;
        const ParagraphState &p = state().paragraph;
        const QTextBlockFormat current = m_cursor.blockFormat();
        // Starts from the block's present format, so the page break that startPendingBlock may
        // have set is kept.
        QTextBlockFormat block = current;
        block.setAlignment(p.alignment);
        const auto length = [&block](QTextFormat::Property property, int twips) {
            // A zero is written only over a value that is already there; otherwise the property
            // stays unset.
            if (twips != 0 || block.hasProperty(property))
                block.setProperty(property, pixels(twips));
        };
        length(QTextFormat::BlockLeftMargin, p.left);
        length(QTextFormat::BlockRightMargin, p.right);
        length(QTextFormat::TextIndent, p.first);
        length(QTextFormat::BlockTopMargin, p.before);
        length(QTextFormat::BlockBottomMargin, p.after);
        if (!p.tabs.isEmpty() || block.hasProperty(QTextFormat::TabPositions))
            block.setTabPositions(p.tabs);
        // Runs of one paragraph mostly bring the same format again; comparing first saves a
        // needless change to the document.
        if (block != current)
            m_cursor.setBlockFormat(block);
    }

    void paragraph()
    {
        // A \par in a header, font table or other skipped group ends no paragraph of the document.
        if (state().destination != Destination::Text)
            return;
        flush();
        // Needed for empty paragraphs too: with two \par in a row, the second one first makes the
        // block that the first had announced.
        prepareText();
        // The paragraph words in force at \par hold for the paragraph it ends, even when that
        // paragraph has no text.
        applyParagraphFormat();
        // The next block is only announced. A table or the end of a row may follow, and these drop
        // it instead of leaving an empty paragraph.
        m_pendingBlock = true;
        m_pendingBreak = false;
    }

    /// The paragraph a \par or \page announced, begun once something follows it.
    void startPendingBlock()
    {
        m_pendingBlock = false;
        if (m_plain) {
            m_plain->append(u'\n');
            return;
        }
        // A fresh format, so indents and alignment of the former paragraph do not carry over;
        // applyParagraphFormat sets those of the new one later.
        QTextBlockFormat block;
        if (m_pendingBreak)
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pendingBreak = false;
        m_cursor.insertBlock(block, currentFormat());
    }

    /// The table's columns: those of the row definitions that began it, at least one.
    int columnCount() const { return m_columns; }

    QTextTableFormat tableFormat() const
    {
        QTextTableFormat format;
        // The table has no border of its own; formatRowCells sets the borders cell by cell.
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(pixels(m_cellGap));
        QList<QTextLength> widths;
        int left = 0;
        for (const CellDefinition &cell : m_definitions) {
            // Turns edges into widths: edges at 2000 and 5000 give columns of 2000 and 3000 twips.
            // An edge to the left of the one before gives width 0 instead of a negative one.
            widths.append(QTextLength(QTextLength::FixedLength, pixels(qMax(0, cell.right - left))));
            left = cell.right;
        }
        format.setColumnWidthConstraints(widths);
        return format;
    }

    /// Opens the table row that text, a \cell or a \row of a table belongs to.
    void ensureRow()
    {
        // Called before every piece of table text, so an open row must be left as it is.
        if (m_rowOpen)
            return;
        if (!m_tableOpen) {
            m_pendingBlock = false; // the table's start ends the paragraph before it
            m_pendingBreak = false;
            // The first row fixes the number of columns for the whole table. Text without any
            // definitions still gets one column.
            m_columns = int(qMax<qsizetype>(1, m_definitions.size()));
            m_row = 0;
            if (m_plain)
                m_plain->append(u'\n');
            else
                m_table = m_cursor.insertTable(1, m_columns, tableFormat());
            m_tableOpen = true;
        } else {
            // The former row was closed by \row, so what follows needs a new one at the table's
            // end.
            ++m_row;
            if (m_plain)
                m_plain->append(u'\n');
            else
                m_table->appendRows(1);
        }
        m_rowOpen = true;
        m_cell = 0;
        if (!m_plain) {
            formatRowCells();
            // Text goes into the first cell until a \cell moves the cursor on.
            m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        }
    }

    void formatRowCells()
    {
        // Later rows may define more or fewer cells than the table has columns; the surplus on
        // either side is passed over.
        for (int c = 0; c < m_columns && c < m_definitions.size(); ++c) {
            const CellDefinition &definition = m_definitions.at(c);
            QTextTableCell cell = m_table->cellAt(m_row, c);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            const QColor background = cellBackground(definition);
            if (background.isValid())
                format.setBackground(background);
            // These three arrays run top, left, bottom, right like CellDefinition::borders, so one
            // index serves them all.
            const std::array<QTextFormat::Property, 4> widths{QTextFormat::TableCellTopBorder,
                                                              QTextFormat::TableCellLeftBorder,
                                                              QTextFormat::TableCellBottomBorder,
                                                              QTextFormat::TableCellRightBorder};
            const std::array<QTextFormat::Property, 4> styles{QTextFormat::TableCellTopBorderStyle,
                                                              QTextFormat::TableCellLeftBorderStyle,
                                                              QTextFormat::TableCellBottomBorderStyle,
                                                              QTextFormat::TableCellRightBorderStyle};
            const std::array<QTextFormat::Property, 4> brushes{QTextFormat::TableCellTopBorderBrush,
                                                               QTextFormat::TableCellLeftBorderBrush,
                                                               QTextFormat::TableCellBottomBorderBrush,
                                                               QTextFormat::TableCellRightBorderBrush};
            for (size_t side = 0; side < 4; ++side) {
                // A side without a border sets no properties at all.
                if (definition.borders[side] <= 0)
                    continue;
                format.setProperty(widths[side], pixels(definition.borders[side]));
                format.setProperty(styles[side], QTextFrameFormat::BorderStyle_Solid);
                const QColor colour = m_colours.value(definition.borderColours[side]);
                // Colour 0, or a number that the table lacks, gives black; the writer relies on
                // this when it leaves black out.
                format.setProperty(brushes[side], QBrush(definition.borderColours[side] > 0 && colour.isValid()
                                                             ? colour : QColor(Qt::black)));
            }
            cell.setFormat(format);
        }
    }

    QColor cellBackground(const CellDefinition &definition) const
    {
        // A plain background colour wins over shading; shading is used when the colour is absent
        // or automatic.
        if (definition.background > 0) {
            const QColor colour = m_colours.value(definition.background);
            if (colour.isValid())
                return colour;
        }
        if (definition.shading <= 0)
            return {};
        // A shading percentage (in hundredths) of the pattern colour, black without one, over white.
        const QColor pattern = definition.pattern > 0 ? m_colours.value(definition.pattern) : QColor(Qt::black);
        const double share = qBound(0, definition.shading, 10000) / 10000.0;
        // Mixes one colour part with white: a shading of 2500 with black gives 255 - 255 * 0.25 =
        // 191.25, so 191, a light grey. At 10000 the pattern colour comes out unchanged.
        const auto mix = [share](int value) { return int(std::lround(255 - (255 - value) * share)); };
        const QColor base = pattern.isValid() ? pattern : QColor(Qt::black);
        return QColor(mix(base.red()), mix(base.green()), mix(base.blue()));
    }

    /// \cell: the following text goes into the next cell; past the row's last cell it goes on in that cell.
    void nextCell()
    {
        // The gathered text still belongs to the cell that is ending, so it goes out before the
        // cursor moves.
        flush();
        ensureRow();
        // A \par just before \cell leaves an empty last paragraph in the cell, which has to be
        // made while the cursor is still there.
        if (m_pendingBlock)
            startPendingBlock();
        ++m_cell;
        if (m_cell < m_columns) {
            if (m_plain)
                m_plain->append(u'\n');
            else
                m_cursor = m_table->cellAt(m_row, m_cell).firstCursorPosition();
        } else {
            // A row's usual last \cell ends up here as well. The \row after it drops this
            // paragraph again; only text that comes before \row makes it real, as a further
            // paragraph of the last cell.
            m_pendingBlock = true;
        }
    }

    /// \row: the row's cells that no \cell reached stay empty.
    void closeRow()
    {
        // Drops the paragraph that the last \cell announced, or it would show up in front of the
        // next text.
        m_pendingBlock = false;
        m_pendingBreak = false;
        if (m_plain) {
            // Adds the line feeds of cells that were not reached, so the row has one line for each
            // column. With three columns and a single \cell, nextCell gave one and this loop gives
            // one more.
            for (int c = qMin(m_cell + 1, m_columns); c < m_columns; ++c)
                m_plain->append(u'\n');
        }
        m_rowOpen = false;
        m_cell = 0;
    }

    /// A paragraph outside the table follows it: it goes into the block after the table.
    void endTable()
    {
        // A table may end without its last \row; the row is closed here first.
        if (m_rowOpen)
            closeRow();
        m_tableOpen = false;
        if (m_plain) {
            m_plain->append(u'\n');
            return;
        }
        m_cursor = m_table->lastCursorPosition();
        // A QTextDocument has a block behind a table, so the next block after the last cell is the
        // place for the text that follows.
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_table = nullptr;
    }

    /// The end of a \pict group: a PNG or JPEG picture that decodes goes in as an image at its size.
    void finishPicture()
    {
        // Kinds other than PNG and JPEG set no format and are left out without an error.
        if (!m_picture.format)
            return;
        // Data from \bin is used as it stands and takes precedence over hex digits.
        const QByteArray bytes = m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary;
        // Decoded for a plain text too, so that its mark appears just where the document would
        // have a picture.
        const QImage image = QImage::fromData(bytes, m_picture.format);
        if (image.isNull())
            return;
        if (state().destination != Destination::Text)
            return;
        if (m_plain) {
            prepareText();
            m_plain->append(QChar::ObjectReplacementCharacter);
            return;
        }
        prepareText();
        // The counter gives each picture its own name, since a second resource under the same name
        // would replace the first.
        const QString name = QStringLiteral("rtf-picture-%1").arg(++m_pictures);
        // Stores the bytes as they came, not the decoded image, so the writer can put them out
        // again unchanged.
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        QTextImageFormat format;
        format.setName(name);
        // The goal size is in twips and is converted; the natural size is already in pixels.
        // Scaling comes last: 200 pixels at 50 percent become 100.
        const qreal width = m_picture.widthGoal > 0 ? pixels(m_picture.widthGoal) : image.width();
        const qreal height = m_picture.heightGoal > 0 ? pixels(m_picture.heightGoal) : image.height();
        format.setWidth(width * m_picture.scaleX / 100.0);
        format.setHeight(height * m_picture.scaleY / 100.0);
        m_cursor.insertImage(format);
        applyParagraphFormat();
    }

    const QByteArray &m_rtf;
    qsizetype m_pos = 0;
    QTextDocument *m_document = nullptr;
    QTextCursor m_cursor;
    RtfCodec::PageLayout *m_page = nullptr;
    QString *m_plain = nullptr;
    QList<ReadState> m_stack;
    QString m_text;
    int m_pendingSkip = 0;
    int m_defaultFont = -1;
    QHash<int, QString> m_fonts;
    int m_fontNo = 0;
    QString m_fontName;
    QList<QColor> m_colours;
    QColor m_colour;
    bool m_colourSet = false;
    // A \par, \page or surplus \cell has announced a paragraph that is not in the document yet.
    // startPendingBlock makes it; a new table or \row drops it.
    bool m_pendingBlock = false;
    bool m_pendingBreak = false;
    // The table being read: its row definitions, the open row and the cell that text goes into.
    QList<CellDefinition> m_definitions;
    CellDefinition m_definition;
    int m_rowLeft = 0;
    int m_cellGap = 108;
    // The side that border words apply to, or -1 when none has been named.
    int m_border = -1;
    bool m_tableOpen = false;
    bool m_rowOpen = false;
    // Set when a table opens and fixed until it ends.
    int m_columns = 1;
    int m_row = 0;
    int m_cell = 0;
    // Null when reading plain text, even with a table open, so m_tableOpen has to be asked
    // instead.
    QTextTable *m_table = nullptr;
    PictureState m_picture;
    int m_pictures = 0;
};

} // namespace

namespace RtfCodec {

bool looksLikeRtf(const QByteArray &bytes)
{
    // White space before the opening brace is allowed; anything else there makes it no RTF.
    return QByteArrayView(bytes).trimmed().startsWith("{\\rtf");
}

QByteArray write(const QTextDocument &document, const PageLayout *page)
{
    return RtfWriter(document, page).run();
}

void read(const QByteArray &rtf, QTextDocument *document, PageLayout *page)
{
    // Tested before clear(), so bytes that are no RTF leave the document as it was.
    if (!looksLikeRtf(rtf))
        throw Exception(QCoreApplication::translate("RtfCodec", "The text is not an RTF document."));
    document->clear();
    RtfReader(rtf, document, page).run();
}

QString plainText(const QByteArray &rtf)
{
    if (!looksLikeRtf(rtf))
        throw Exception(QCoreApplication::translate("RtfCodec", "The text is not an RTF document."));
    QString plain;
    // The text is mostly shorter than its RTF, so reserving that length avoids repeated growing.
    plain.reserve(rtf.size());
    RtfReader(rtf, &plain).run();
    return plain;
}

} // namespace RtfCodec
