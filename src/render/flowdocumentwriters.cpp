/*
 * Records a document in memory page by page and turns it into text, RTF, HTML or a spreadsheet
 * only when it ends. The drawing calls append texts and shapes to the last page; EndDoc hands the
 * whole page list to the format's Write. Lines regroups freely placed texts into rows for RTF and
 * the spreadsheet, while plain text uses its own character grid and HTML keeps the exact
 * positions. Widths come from screen font metrics kept in a small cache that all documents share.
 */
#include "render/flowdocumentwriters.h"

#include "platform/exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QSaveFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

/// The paint device texts of the flow formats are measured on: 96 dots per inch.
QPaintDevice &measuringDevice()
{
    // Only the resolution matters, as nothing is painted here, so one pixel is enough.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(96 / 0.0254));
        image.setDotsPerMeterY(qRound(96 / 0.0254));
        return image;
    }();
    return device;
}

QString cannotWrite(const QString &fileName)
{
    return QCoreApplication::translate("DocumentWriter", "Cannot write the file \"%1\".").arg(fileName);
}

} // namespace

// Starts over with one empty page, dropping pages recorded earlier; the disk is not touched until
// EndDoc.
void FlowDocumentWriter::BeginDoc(const QString &fileName)
{
    m_fileName = fileName;
    m_pageList = {Page()};
    m_pages = 1;
}

void FlowDocumentWriter::EndDoc()
{
    Write(m_fileName, m_pageList);
}

// The page list and the page counter must grow together.
void FlowDocumentWriter::NewPage()
{
    m_pageList.append(Page());
    ++m_pages;
}

namespace {

/// A measured font: its metrics and the widths of the single characters asked for so far.
struct MeasuredFont
{
    // The key for the metrics below; a change in any part that ReportFont compares makes a new
    // entry.
    ReportFont font;
    QFontMetricsF metrics;
    // Widths in inches, by UTF-16 unit.
    QHash<char16_t, double> charWidths;
};

/// The fonts measured so far: documents measure many texts in few fonts.
MeasuredFont &screenMetrics(const ReportFont &font)
{
    // Held by pointer, so a returned reference survives growth of the vector; it ends when its
    // font is dropped.
    static std::vector<std::unique_ptr<MeasuredFont>> fonts;
    for (const auto &measured : fonts)
        if (measured->font == font)
            return *measured;
    // The entry added first goes, however recently it was used, so at most 16 fonts stay measured.
    if (fonts.size() >= 16)
        fonts.erase(fonts.begin());
    fonts.push_back(std::make_unique<MeasuredFont>(MeasuredFont{font, QFontMetricsF(font.qfont(), &measuringDevice()), {}}));
    return *fonts.back();
}

} // namespace

double ScreenTextWidth(const ReportFont &font, const QString &text)
{
    MeasuredFont &measured = screenMetrics(font);
    // Only single characters are cached, which keeps the table small; longer texts are measured
    // whole each time. At 96 dots per inch, 48 dots become 0.5 inch.
    if (text.size() == 1) {
        const auto found = measured.charWidths.constFind(text[0].unicode());
        if (found != measured.charWidths.constEnd())
            return *found;
        const double width = measured.metrics.horizontalAdvance(text) / 96.0;
        measured.charWidths.insert(text[0].unicode(), width);
        return width;
    }
    return measured.metrics.horizontalAdvance(text) / 96.0;
}

double ScreenLineHeight(const ReportFont &font)
{
    return screenMetrics(font).metrics.height() / 96.0;
}

double FlowDocumentWriter::TextWidth(const QString &text) const
{
    return ScreenTextWidth(m_font, text);
}

double FlowDocumentWriter::TextHeight() const
{
    return ScreenLineHeight(m_font);
}

// The current font is stored with the text, so a later SetFont leaves it unchanged. Empty texts,
// and texts before BeginDoc, are dropped.
void FlowDocumentWriter::TextOut(double x, double y, const QString &text)
{
    if (!text.isEmpty() && !m_pageList.isEmpty())
        m_pageList.last().texts.append({x, y, text, m_font});
}

// A line is kept as a framed shape without area. Normalizing sorts its ends: from x 5 to x 1 at y
// 2 gives left 1, width 4, height 0.
void FlowDocumentWriter::Line(double x1, double y1, double x2, double y2)
{
    if (!m_pageList.isEmpty())
        m_pageList.last().shapes.append({QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), true, false, {}, {}});
}

void FlowDocumentWriter::Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill)
{
    if (!m_pageList.isEmpty())
        m_pageList.last().shapes.append({box, frame, filled, fill, {}});
}

void FlowDocumentWriter::DrawImage(const QRectF &box, const QImage &image)
{
    // Null pictures must stay out: the writers recognise a picture shape by its non-null image.
    if (!m_pageList.isEmpty() && !image.isNull())
        m_pageList.last().shapes.append({box, false, false, {}, image});
}

QList<QList<FlowDocumentWriter::Text>> FlowDocumentWriter::Lines(const QList<Text> &texts)
{
    QList<Text> sorted = texts;
    // The grouping below looks only at the latest line, so the texts must arrive from top to
    // bottom. The stable sort keeps the writing order for equal heights.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Text &a, const Text &b) { return a.y < b.y; });
    QList<QList<Text>> lines;
    for (const Text &text : std::as_const(sorted)) {
        const double half = TextDocumentWriter::LineHeight / 2;
        // The distance is taken from the line's first text, not the previous one, so small steps
        // cannot chain. With texts at 0, 0.8 and 1.6 times `half`, the first two share a line and
        // the third opens a new one.
        if (lines.isEmpty() || text.y - lines.last().first().y >= half)
            lines.append(QList<Text>());
        lines.last().append(text);
    }
    for (QList<Text> &line : lines)
        std::stable_sort(line.begin(), line.end(), [](const Text &a, const Text &b) { return a.x < b.x; });
    return lines;
}

void FlowDocumentWriter::WriteFile(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(cannotWrite(fileName), file.errorString());
}

// --- plain text ------------------------------------------------------------------------

QStringList TextDocumentWriter::TextLines(const QList<Page> &pages)
{
    QStringList out;
    for (const Page &page : pages) {
        // Sparse rows in ascending order; texts may arrive in any order of height.
        QMap<int, QString> rows;
        for (const Text &text : page.texts) {
            // Positions snap to the nearest cell, and those above or left of the margin go to row
            // or column 0.
            const int row = std::max(0, int(std::lround(text.y / LineHeight)));
            int column = std::max(0, int(std::lround(text.x / CharWidth)));
            QString &line = rows[row];
            // On the character grid a text never covers one written before it, nor joins one that ends
            // just before it: it moves behind the texts already on the line, one blank apart unless it
            // starts with a blank or a colon.
            const QChar lead = text.text.isEmpty() ? QChar(u' ') : text.text.front();
            const bool separate = lead != u' ' && lead != u':';
            // With "Name" on the line, "Smith" at column 4 would touch it and moves to column 5,
            // giving "Name Smith"; a colon at column 4 stays there, giving "Name:".
            const bool joins = separate && column > 0 && column <= line.size() && line[column - 1] != u' ';
            if (joins || !line.mid(column, text.text.size()).trimmed().isEmpty()) {
                qsizetype end = line.size();
                // Blanks at the end are padding, so the text moves behind the last visible
                // character.
                while (end > 0 && line[end - 1] == u' ')
                    --end;
                column = int(end) + (separate ? 1 : 0);
            }
            // The line must reach the column first, because QString::replace does nothing when the
            // position lies past the end.
            if (line.size() < column)
                line += QString(column - line.size(), u' ');
            line.replace(column, text.text.size(), text.text);
        }
        // A page without texts adds no lines, not even when it holds shapes.
        if (rows.isEmpty())
            continue;
        // Rows skipped between texts come out as empty lines; after the last used row the next
        // page follows directly.
        for (int row = 0; row <= rows.lastKey(); ++row)
            out << rows.value(row);
    }
    return out;
}

void TextDocumentWriter::Write(const QString &fileName, const QList<Page> &pages)
{
    QString text;
    for (const QString &line : TextLines(pages))
        text += line + QStringLiteral("\r\n");
    WriteFile(fileName, text.toUtf8());
}

// --- RTF -----------------------------------------------------------------------------

namespace {

// RTF measures in twips, 1440 to the inch: 0.5 gives 720.
int twips(double inches)
{
    return int(std::lround(inches * 1440));
}

QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These three characters are RTF syntax and need a backslash to appear as text.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF takes the code as a signed 16-bit number: U+20AC gives 8364, U+FF01 gives -255.
            // The question mark is what readers without Unicode support show.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray rtfPicture(const QImage &image, const QRectF &box)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picw and pich values are the pixel size, the goal values the size on paper: a box 2
    // inches wide gives 2880.
    return "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" + QByteArray::number(image.height())
        + "\\picwgoal" + QByteArray::number(twips(box.width())) + "\\pichgoal" + QByteArray::number(twips(box.height()))
        + ' ' + png.toHex() + "}";
}

} // namespace

void RtfDocumentWriter::Write(const QString &fileName, const QList<Page> &pages)
{
    // A font's place in this list is its number in the font table, and the runs below look it up
    // again by name.
    QStringList fonts;
    for (const Page &page : pages)
        for (const Text &text : page.texts)
            if (!fonts.contains(text.font.name))
                fonts << text.font.name;
    // The header names font 0 as the default, so the table needs an entry even without texts.
    if (fonts.isEmpty())
        fonts << m_font.name;
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil " + rtfEscaped(fonts[i]) + ";}";
    rtf += "}\n\\paperw" + QByteArray::number(twips(PageWidth())) + "\\paperh" + QByteArray::number(twips(PageHeight()))
        + "\\margl" + QByteArray::number(twips(LeftMargin())) + "\\margr" + QByteArray::number(twips(RightMargin()))
        + "\\margt" + QByteArray::number(twips(TopMargin())) + "\\margb" + QByteArray::number(twips(BottomMargin()))
        + (Orientation() == QPageLayout::Landscape ? "\\landscape" : "") + "\n";
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            rtf += "\\page\n";
        // The result is flowing paragraphs: pictures come first on their page with only their left
        // edge kept, and shapes without a picture are not written.
        for (const Shape &shape : pages[p].shapes)
            if (!shape.image.isNull())
                rtf += "\\pard\\li" + QByteArray::number(twips(shape.box.left())) + ' ' + rtfPicture(shape.image, shape.box)
                    + "\\par\n";
        for (const QList<Text> &line : Lines(pages[p].texts)) {
            // Texts further along the line are reached with blanks: readers of RTF as text keep them on one line.
            rtf += "\\pard\\plain\\li" + QByteArray::number(twips(std::max(0.0, line.first().x)));
            for (qsizetype i = 0; i < line.size(); ++i) {
                const Text &text = line[i];
                QString lead;
                if (i > 0) {
                    const Text &before = line[i - 1];
                    // The space between the end of the previous text and this one. A text at 1.0,
                    // 0.8 wide, followed by one at 3.0 leaves 1.2; with blanks 0.04 wide that
                    // makes 30 of them.
                    const double gap = text.x - before.x - ScreenTextWidth(before.font, before.text);
                    // The floor keeps the division below valid for a font whose blank measures
                    // zero.
                    const double blank = std::max(0.01, ScreenTextWidth(text.font, QStringLiteral(" ")));
                    // At least one blank, so texts that touch or overlap still stay apart.
                    lead = QString(std::max(1, int(std::lround(gap / blank))), u' ');
                }
                // Each text is a group of its own, so its font and style end with it. Sizes are in
                // half points: 10.5 gives 21.
                rtf += "{\\f" + QByteArray::number(fonts.indexOf(text.font.name)) + "\\fs"
                    + QByteArray::number(qRound(text.font.size * 2)) + ((text.font.style & BoldStyle) ? "\\b" : "")
                    + ((text.font.style & ItalicStyle) ? "\\i" : "") + ((text.font.style & UnderlineStyle) ? "\\ul" : "")
                    + ' ' + rtfEscaped(lead + text.text) + '}';
            }
            rtf += "\\par\n";
        }
    }
    rtf += "}\n";
    WriteFile(fileName, rtf);
}

// --- HTML ----------------------------------------------------------------------------

namespace {

QString inches(double value)
{
    return QString::number(value, 'f', 3) + QStringLiteral("in");
}

} // namespace

void HtmlDocumentWriter::Write(const QString &fileName, const QList<Page> &pages)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>"
                                  ".page{position:relative;overflow:hidden;margin:0 0 0.2in 0;border:1px solid #ccc}"
                                  ".page>*{position:absolute;margin:0;white-space:pre}</style></head><body>\n");
    for (const Page &page : pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(inches(PageWidth()), inches(PageHeight()));
        for (const Shape &shape : page.shapes) {
            // Shapes are recorded from the margins but placed from the page's edge, so the margins
            // are added here, as for the texts below.
            const QRectF box = shape.box.translated(LeftMargin(), TopMargin());
            const QString place = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                      .arg(inches(box.left()), inches(box.top()), inches(box.width()), inches(box.height()));
            if (!shape.image.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                shape.image.save(&buffer, "PNG");
                html += QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\">\n")
                            .arg(place, QString::fromLatin1(png.toBase64()));
            } else {
                html += QStringLiteral("<div style=\"%1%2%3\"></div>\n")
                            .arg(place, shape.frame ? QStringLiteral("border-top:1px solid #000;") : QString(),
                                 shape.filled ? QStringLiteral("background:%1;").arg(shape.fill.name()) : QString());
            }
        }
        // Texts follow the shapes so that they lie above filled boxes. The text itself goes in
        // with the last arg call, whose values are replaced in one pass, so a "%1" inside it stays
        // as written.
        for (const Text &text : page.texts)
            html += QStringLiteral("<span style=\"left:%1;top:%2;font-family:'%3';font-size:%4pt;color:%5;%6%7%8\">%9</span>\n")
                        .arg(inches(LeftMargin() + text.x), inches(TopMargin() + text.y), text.font.name)
                        .arg(text.font.size)
                        .arg(text.font.color.name(),
                             (text.font.style & BoldStyle) ? QStringLiteral("font-weight:bold;") : QString(),
                             (text.font.style & ItalicStyle) ? QStringLiteral("font-style:italic;") : QString(),
                             (text.font.style & UnderlineStyle) ? QStringLiteral("text-decoration:underline;") : QString(),
                             text.text.toHtmlEscaped());
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    WriteFile(fileName, html.toUtf8());
}

// --- spreadsheet ---------------------------------------------------------------------

void XlsxDocumentWriter::Write(const QString &fileName, const QList<Page> &pages)
{
    // Columns are the distinct left edges, to a twentieth of an inch.
    std::set<long> edges;
    // Edges are gathered over all pages, so a column means the same position throughout the sheet:
    // 0.50 and 0.52 both round to 10 and share one.
    for (const Page &page : pages)
        for (const Text &text : page.texts)
            edges.insert(std::lround(text.x * 20));
    const std::vector<long> columns(edges.begin(), edges.end());

    // The library takes the path as plain bytes, hence the file system's encoding.
    const QByteArray name = QFile::encodeName(fileName);
    lxw_workbook *book = workbook_new(name.constData());
    if (!book)
        throw Exception(cannotWrite(fileName));
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Runs on across the pages, so the sheet has no gap between them.
    lxw_row_t row = 0;
    for (const Page &page : pages) {
        for (const QList<Text> &line : Lines(page.texts)) {
            for (const Text &text : line) {
                // The same rounding as above guarantees an exact hit in the sorted edges: with 10,
                // 40 and 65, a text at 1.98 gives 40 and lands in column 1, counted from 0.
                const auto column = std::lower_bound(columns.begin(), columns.end(), std::lround(text.x * 20)) - columns.begin();
                // Every cell is written as a string, amounts too.
                worksheet_write_string(sheet, row, lxw_col_t(column), text.text.toUtf8().constData(), nullptr);
            }
            ++row;
        }
    }
    // Closing is what writes the file, so write errors show up here; it also frees the book, which
    // must not be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw Exception(cannotWrite(fileName));
}
