/*
 * Draws the elements of a SectionModel to a painter, a report page, an engine target, a document
 * or a word processor. Each public draw method passes groups of kinds to walk(), whose order
 * decides what lies on top, and its callback turns one element into calls on the output. Texts go
 * through MergedText() or PlainMergeText() and pictures through PictureOf(), which is where the
 * section's merge hooks run. Element geometry is kept in design screen pixels, and the small box
 * helpers convert it to the unit of each output. Beyond what the hooks do, the one thing written
 * back to an element is a text's Hint.
 */
#include "features/templates/client/sections/sectionoutput.h"

#include "features/templates/client/sections/pagealign.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"
#include "render/documentwriter.h"
#include "render/reportpagesection.h"

#include <QPainter>

using namespace SectionDesigner;

namespace {

// Guards the casts to TSDText here: both text kinds are cast to that class, so a kind added to
// this test must derive from it.
bool isText(TChildControl kind)
{
    return kind == ctText || kind == ctTextExt;
}

/// Qt's alignment of a text element's alignment (0 left, 1 right, 2 centre).
Qt::Alignment horizontalAlignment(int alignment)
{
    return alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

/// A box of screen pixels on a target of the given resolution, with the offsets in inches.
QRect canvasBox(const QRect &pixels, int pixPerInX, int pixPerInY, double leftOffset, double topOffset)
{
    const double sx = double(pixPerInX) / ScreenPixelsPerInchX();
    const double sy = double(pixPerInY) / ScreenPixelsPerInchY();
    // All four edges are rounded, not the position and the size, so boxes that touch in the design
    // still touch on the target. With a 96 pixel screen and a 300 pixel target, x 10 and width 20
    // give edges 31 and 94, and a neighbour at x 30 starts at 94 as well.
    const int left = RoundHalfEven(sx * pixels.x() + pixPerInX * leftOffset);
    const int top = RoundHalfEven(sy * pixels.y() + pixPerInY * topOffset);
    const int right = RoundHalfEven(sx * (pixels.x() + pixels.width()) + pixPerInX * leftOffset);
    const int bottom = RoundHalfEven(sy * (pixels.y() + pixels.height()) + pixPerInY * topOffset);
    // QRect takes its second corner as the last pixel inside the box, hence the minus one on both
    // edges.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect pixelBox(const TSDElement &element)
{
    return QRect(element.Left, element.Top, element.Width, element.Height);
}

/// A box of screen pixels in inches from the section origin at the offsets.
QRectF inchBox(const QRect &pixels, double leftOffset, double topOffset)
{
    // Only the position is shifted by the offsets; width and height are just scaled.
    const double ppiX = ScreenPixelsPerInchX();
    const double ppiY = ScreenPixelsPerInchY();
    return QRectF(pixels.x() / ppiX + leftOffset, pixels.y() / ppiY + topOffset, pixels.width() / ppiX,
                  pixels.height() / ppiY);
}

/// A box of screen pixels in the pixels a SectionTarget measures in.
QRectF targetBox(const QRect &pixels)
{
    const double sx = SectionTarget::PixelsPerInch / ScreenPixelsPerInchX();
    const double sy = SectionTarget::PixelsPerInch / ScreenPixelsPerInchY();
    return QRectF(pixels.x() * sx, pixels.y() * sy, pixels.width() * sx, pixels.height() * sy);
}

QRectF targetBox(const TSDElement &element)
{
    return targetBox(pixelBox(element));
}

ReportFont reportFont(const SectionFont &font)
{
    ReportFont report;
    report.name = font.name;
    report.size = font.size;
    report.color = SectionColor(font.color);
    // The four switches are independent and are joined as flags, so a font can be bold and
    // underlined at once.
    report.style = (font.styles.bold ? BoldStyle : NoStyle) | (font.styles.italic ? ItalicStyle : NoStyle)
                   | (font.styles.underline ? UnderlineStyle : NoStyle)
                   | (font.styles.strikeOut ? StrikeOutStyle : NoStyle);
    return report;
}

/// The font at a target resolution: its points as whole pixels of that resolution.
QFont canvasFont(const SectionFont &font, int pixPerInY)
{
    QFont qfont = reportFont(font).qfont();
    // Sizing in pixels keeps the text in proportion to canvasBox() whatever resolution the paint
    // device reports: 10 points become 13 pixels at 96 per inch and 42 at 300. Qt does not accept
    // a pixel size of zero, so tiny fonts stop at 1.
    qfont.setPixelSize(std::max(1, RoundHalfEven(font.size * pixPerInY / 72.0)));
    return qfont;
}

Qt::PenStyle penStyle(int style)
{
    // The stored number is the index into this table, so the order must not change: 1 is dashed, 5
    // draws no line. Numbers outside the table fall back to a solid line.
    static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    return style >= 0 && style < int(std::size(styles)) ? styles[style] : Qt::SolidLine;
}

Qt::BrushStyle brushStyle(int style)
{
    // Indexed by the stored number like the pen table: 0 fills solidly, 1 leaves the inside open,
    // and a number outside the table also fills solidly.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,       Qt::HorPattern,   Qt::VerPattern,
                                            Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return style >= 0 && style < int(std::size(styles)) ? styles[style] : Qt::SolidPattern;
}

void setShapeLook(const TSDShape &shape, QPainter &painter)
{
    QPen pen(SectionColor(shape.PenColor));
    pen.setStyle(penStyle(shape.PenStyle));
    // A width of zero would make a cosmetic pen in Qt, so the stored width is raised to at least
    // one pixel. It is not scaled with the resolution.
    pen.setWidth(std::max(1, shape.PenWidth));
    // Qt's default join is bevelled and would cut the corners off rectangles drawn with a thick
    // pen.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(QBrush(SectionColor(shape.BrushColor), brushStyle(shape.BrushStyle)));
}

bool isRounded(int shapeType)
{
    return shapeType == 2 || shapeType == 3;
}

bool isEllipse(int shapeType)
{
    return shapeType == 4 || shapeType == 5;
}

/// Draws over `drawn` as the shape's kind draws (rectangle, rounded box with corner ellipses of
/// `corner` pixels, ellipse), the pen kept inside.
void drawShapeOutline(const TSDShape &shape, QPainter &painter, const QRect &drawn, double corner)
{
    // Qt centres a stroke on its path, so half of it would fall outside the box. With a pen of 4
    // the path moves in by 2 on each side and the outer edge of the stroke meets the box. Without
    // a pen the fill takes the whole box.
    const double inset = painter.pen().style() == Qt::NoPen ? 0 : painter.pen().widthF() / 2;
    const QRectF inner = QRectF(drawn).adjusted(inset, inset, -inset, -inset);
    if (isRounded(shape.ShapeType))
        painter.drawRoundedRect(inner, corner / 2, corner / 2);
    else if (isEllipse(shape.ShapeType))
        painter.drawEllipse(inner);
    else
        painter.drawRect(inner);
}

/// The shape on a canvas: squares and circles over the shorter side centred in the element's box, the pen
/// in target pixels.
void drawShape(const TSDShape &shape, QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset,
               double topOffset)
{
    setShapeLook(shape, painter);
    QRect pixels = pixelBox(shape);
    // The odd shape types 1, 3 and 5 are the equal-sided forms of rectangle, rounded box and
    // ellipse. A circle in a box 100 wide and 60 high at left 10 gets side 60 and left 10 + 20 =
    // 30.
    if (shape.ShapeType == 1 || shape.ShapeType == 3 || shape.ShapeType == 5) {
        const int side = std::min(shape.Width, shape.Height);
        if (shape.Height < shape.Width)
            pixels = QRect(shape.Left + (shape.Width - shape.Height) / 2, shape.Top, side, side);
        else
            pixels = QRect(shape.Left, shape.Top + (shape.Height - shape.Width) / 2, side, side);
    }
    const double sx = double(pixPerInX) / ScreenPixelsPerInchX();
    const double sy = double(pixPerInY) / ScreenPixelsPerInchY();
    // The corner is a quarter of the shorter side of the element in target pixels, so a 100 by 60
    // box at screen resolution gets 15. drawShapeOutline() halves it, since Qt wants radii and
    // this is the full ellipse size.
    const int corner = RoundHalfEven(std::min(RoundHalfEven(sx * shape.Width), RoundHalfEven(sy * shape.Height)) / 4.0);
    drawShapeOutline(shape, painter, canvasBox(pixels, pixPerInX, pixPerInY, leftOffset, topOffset), corner);
}

/// The shape as a report page prints it: every kind over the element's whole box (squares not squared),
/// drawn into a transparent picture of the page's pixels.
QImage reportPageShape(const TSDShape &shape)
{
    const QRectF box = targetBox(shape);
    // A shape with no height or width still gets one pixel, because a QImage of zero size is null
    // and cannot be painted on.
    const QSize size(std::max(1, qRound(box.width())), std::max(1, qRound(box.height())));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Clearing it to transparent also lets whatever lies
    // below show through an open brush and around rounded corners.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    setShapeLook(shape, painter);
    const double corner = std::min(shape.Width / double(ScreenPixelsPerInchX()),
                                   shape.Height / double(ScreenPixelsPerInchY()))
                          / 4 * SectionTarget::PixelsPerInch;
    drawShapeOutline(shape, painter, QRect(QPoint(0, 0), size), corner);
    return picture;
}

} // namespace

// Reads a stored colour number in one of two forms. A top byte of FF marks a system colour whose
// index is in the low byte: -16777211 is FF000005 in hex, so index 5, white. The system colours
// are fixed values here, so output does not depend on the desktop theme, and an index not listed
// becomes black.
QColor SectionColor(qint32 color)
{
    const quint32 value = quint32(color);
    if ((value & 0xFF000000u) == 0xFF000000u) {
        switch (value & 0xFF) {
        case 5: // window
        case 14: // highlighted text
            return Qt::white;
        case 15: // button face
            return QColor(0xF0, 0xF0, 0xF0);
        case 16: // button shadow
        case 17: // grey text
            return QColor(0xA0, 0xA0, 0xA0);
        case 13: // highlight
            return QColor(0x00, 0x78, 0xD7);
        default:
            return Qt::black;
        }
    }
    // Red is in the lowest byte and blue in the third, the reverse of Qt's own QRgb: hex FF0000 is
    // blue here. A top byte other than FF is ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString SectionOutput::KindName(TChildControl kind)
{
    switch (kind) {
    case ctText:
    case ctTextExt:
        return QStringLiteral("text");
    case ctGraphic:
        return QStringLiteral("picture");
    case ctRtfText:
        return QStringLiteral("rich text");
    case ctShape:
        return QStringLiteral("shape");
    case ctGrid:
        return QStringLiteral("grid");
    case ctListView:
        return QStringLiteral("list view");
    case ctProgressBar:
        return QStringLiteral("progress bar");
    }
    // Reached by a kind outside the enumerators above, so an error message can still be built for
    // it.
    return QStringLiteral("unknown");
}

// Calls `each` for the elements of the first group, then the second and so on, each group in
// element order. Later groups therefore cover earlier ones, while kinds that share a group overlap
// as the element list has them. A kind in no group is skipped, which is how an output leaves out
// what it does not support. The template is defined here, so its callers belong in this file.
template <typename Each>
void SectionOutput::walk(std::initializer_list<std::initializer_list<TChildControl>> groups, Each each) const
{
    for (const auto &group : groups) {
        for (int index = 0; index < m_section.GetSDControlCount(); ++index) {
            const TSDElement &element = *m_section.GetSDControls(index);
            if (std::find(group.begin(), group.end(), element.kind()) == group.end())
                continue;
            try {
                each(element);
            } catch (const std::exception &error) {
                // The number is the place in the whole element list counted from 1, not within the
                // kind. The error ends the walk, and what was drawn before it stays on the output.
                throw SectionOutputError(QStringLiteral("The %1 element %2 could not be drawn: %3")
                                             .arg(KindName(element.kind()))
                                             .arg(index + 1)
                                             .arg(messageOf(error)));
            }
        }
    }
}

QString SectionOutput::MergeFields(const QString &text) const
{
    const QString &begin = m_section.FieldCharBegin;
    const QString &end = m_section.FieldCharEnd;
    // Without a hook or without both brackets the text is returned with its brackets still in it.
    // The test for an empty end bracket also matters to the loop, which searches for it and steps
    // past it.
    if (begin.isEmpty() || end.isEmpty() || !m_section.OnProcessField || !text.contains(begin))
        return text;
    // One pass over the design: a value is appended as it is, never searched for fields itself.
    QString merged;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text.indexOf(begin, at);
        if (open < 0) {
            merged += QStringView(text).sliced(at);
            break;
        }
        merged += QStringView(text).sliced(at, open - at);
        const qsizetype close = text.indexOf(end, open + begin.size());
        if (close < 0)
            break; // an unclosed field cuts the text at its bracket
        // The name is trimmed before the hook sees it, so a field written with blanks inside its
        // brackets still matches. With nothing between the brackets the hook is not called and the
        // field simply vanishes.
        const QString name = text.mid(open + begin.size(), close - open - begin.size()).trimmed();
        if (!name.isEmpty()) {
            QString value;
            m_section.OnProcessField(name, value);
            merged += value;
        }
        at = close + end.size();
    }
    return merged;
}

// Merges first and removes blank lines afterwards, so a line that held only a field with an empty
// value disappears too. Lines A, blank, B become A and B, each ending in a line break, the last
// one included; TextLines() later drops the empty line this leaves.
QString SectionOutput::MergedText(const TSDText &element, const QString &text) const
{
    QString merged = MergeFields(text);
    if (element.RemoveBlanks && !merged.isEmpty()) {
        QString kept;
        for (const QString &line : SplitLines(merged)) {
            if (!line.trimmed().isEmpty())
                kept += line + QStringLiteral("\r\n");
        }
        merged = kept;
    }
    // The hook gets the text after blank removal, and it runs each time the text is merged.
    // Drawing a section thus refreshes the Hint even though the element is passed as const.
    if (m_section.OnCalcFieldHint) {
        QString hint;
        m_section.OnCalcFieldHint(element.OriginalText, merged, hint);
        element.Hint = hint;
    }
    return merged;
}

QString SectionOutput::MergedText(const TSDElement &element) const
{
    if (!isText(element.kind()))
        return {};
    const auto &text = static_cast<const TSDText &>(element);
    return MergedText(text, text.Caption);
}

// Differs from MergedText() only in its source: DesignText() instead of Caption. The canvas uses
// this one, while the page, engine, document and word processor outputs use the other.
QString SectionOutput::PlainMergeText(const TSDElement &element) const
{
    if (!isText(element.kind()))
        return {};
    const auto &text = static_cast<const TSDText &>(element);
    return MergedText(text, text.DesignText());
}

QStringList SectionOutput::TextLines(const QString &text)
{
    QStringList lines = SplitLines(text);
    // The size test keeps a single empty line as it is; only an empty line that follows others is
    // dropped, and only one of them.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line opens none
    return lines;
}

QImage SectionOutput::PictureOf(const TSDElement &element) const
{
    if (element.kind() != ctGraphic)
        return {};
    const auto &image = static_cast<const TSDImage &>(element);
    // The original picture wins over Picture when there is one. The hook below is given this local
    // variable, so a merged picture is not assigned to the element and the next drawing starts
    // again from the stored one.
    SectionPicture picture = image.OriginalPicture.isEmpty() ? image.Picture : image.OriginalPicture;
    if (!image.MergeField.isEmpty() && m_section.OnProcessImageField)
        m_section.OnProcessImageField(image.MergeField, picture);
    return picture.shownImage();
}

// Gives the box in design pixels that a picture fills. Without Proportional it is stretched over
// the element's whole box. Otherwise the tighter side decides: in a 200 by 100 box a 400 by 100
// picture becomes 200 by 50, and a 100 by 100 picture becomes 100 by 100. Truncation can bring a
// very flat picture down to zero height; callers that test for an empty box then draw nothing.
QRect SectionOutput::PictureBounds(const TSDImage &image, QSize pictureSize)
{
    if (pictureSize.isEmpty())
        return {};
    QRect bounds(image.Left, image.Top, image.Width, image.Height);
    if (!image.Proportional)
        return bounds;
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    if (bounds.width() == 0 || bounds.height() == 0)
        return QRect(bounds.topLeft(), QSize(0, 0));
    // Best fit keeps the top-left corner: the picture is not centred.
    if (double(bounds.height()) / h >= double(bounds.width()) / w)
        bounds.setHeight(int(std::trunc(double(bounds.width()) * h / w)));
    else
        bounds.setWidth(int(std::trunc(double(bounds.height()) * w / h)));
    return bounds;
}

QRect SectionOutput::pictureBox(const TSDElement &element, const QImage &picture) const
{
    if (element.kind() != ctGraphic)
        return pixelBox(element);
    return PictureBounds(static_cast<const TSDImage &>(element), picture.size());
}

// The caller must have made sure that the element is a rich text, since the cast is not checked.
// The painter callback is asked for the size in design pixels, and the output scales the image. A
// null image, returned when no callback is set or the box has no area, means there is nothing to
// draw.
QImage SectionOutput::richTextImage(const TSDElement &element) const
{
    if (!richTextPainter || element.Width <= 0 || element.Height <= 0)
        return {};
    return richTextPainter(static_cast<const TSDRtfText &>(element), QSize(element.Width, element.Height));
}

void SectionOutput::DrawElementToCanvas(const TSDElement &element, QPainter &painter, int pixPerInX, int pixPerInY,
                                        double leftOffset, double topOffset) const
{
    const QRect box = canvasBox(pixelBox(element), pixPerInX, pixPerInY, leftOffset, topOffset);
    // Pen, brush, font and clip are set per element below; saving them here and restoring them at
    // the end keeps a text's clip from cutting off the elements that follow.
    painter.save();
    switch (element.kind()) {
    case ctShape:
        drawShape(static_cast<const TSDShape &>(element), painter, pixPerInX, pixPerInY, leftOffset, topOffset);
        break;
    case ctGraphic: {
        const QImage picture = PictureOf(element);
        const QRect bounds = pictureBox(element, picture);
        if (!picture.isNull() && !bounds.isEmpty())
            painter.drawImage(canvasBox(bounds, pixPerInX, pixPerInY, leftOffset, topOffset), picture);
        break;
    }
    case ctGrid:
    case ctListView:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // Qt draws the right and bottom lines of an outlined QRect one pixel beyond it, so the box
        // is made one smaller to stay within its bounds. Grids and list views appear as this empty
        // white frame, without content.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    case ctRtfText: {
        const QImage content = richTextImage(element);
        if (!content.isNull())
            painter.drawImage(box, content);
        break;
    }
    case ctText:
    case ctTextExt: {
        const auto &text = static_cast<const TSDText &>(element);
        painter.setFont(canvasFont(text.Font, pixPerInY));
        painter.setPen(SectionColor(text.Font.color));
        painter.setClipRect(box);
        const int flags = int(horizontalAlignment(text.Alignment)) | Qt::AlignTop
                          | (text.WordWrap ? Qt::TextWordWrap : 0);
        painter.drawText(box, flags, TextLines(PlainMergeText(text)).join(QLatin1Char('\n')));
        break;
    }
    case ctProgressBar:
        break;
    }
    painter.restore();
}

void SectionOutput::DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset,
                                 double topOffset) const
{
    // Shapes and pictures share a group, so here either can cover the other by element order.
    // Progress bars are in no group and are not drawn.
    walk({{ctShape, ctGraphic}, {ctGrid}, {ctListView}, {ctRtfText}, {ctText, ctTextExt}},
         [&](const TSDElement &element) {
             DrawElementToCanvas(element, painter, pixPerInX, pixPerInY, leftOffset, topOffset);
         });
}

namespace {

/// The element as a SectionTarget draws it, `lines` its text.
SectionTextElement targetText(const TSDText &text, const QStringList &lines)
{
    SectionTextElement out;
    out.text = lines.join(QLatin1Char('\n'));
    out.box = targetBox(text);
    out.font = reportFont(text.Font);
    out.alignment = horizontalAlignment(text.Alignment);
    // The stored number is clamped so that the cast gets a value from 0 to 3.
    out.pageAlign = SectionPageAlign(std::clamp(text.PageAlign, 0, 3));
    out.wordWrap = text.WordWrap;
    return out;
}

/// `line` broken at blanks into pieces no wider than `width` (a word wider than that is cut).
QStringList wrapLine(const QString &line, double width, const std::function<double(const QString &)> &widthOf)
{
    // An empty line gives no pieces at all, so callers must add its vertical space themselves. A
    // line that fits is kept as it is, but one that gets broken loses the blanks at the ends of
    // its pieces, its indent included.
    QStringList pieces;
    QString rest = line;
    while (!rest.isEmpty()) {
        if (widthOf(rest) <= width) {
            pieces << rest;
            break;
        }
        // Starting at one character guarantees progress: even a width too small for a single
        // letter takes one per round and the loop ends.
        qsizetype fits = 1;
        while (fits < rest.size() && widthOf(rest.left(fits + 1)) <= width)
            ++fits;
        // Looks one character past what fits, so a word ending exactly at the edge is kept. With
        // room for 7 equal letters, "one two three" breaks at the blank at index 7 into "one two"
        // and "three"; searching 7 characters only would leave just "one". A blank at index 0 is
        // not used, as it would give an empty piece.
        const qsizetype blank = rest.left(fits + 1).lastIndexOf(QLatin1Char(' '));
        const qsizetype cut = blank > 0 ? blank : fits;
        pieces << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    return pieces;
}

/// The longest start of `line` (its end when `keepEnd`) no wider than `width`.
QString truncatedLine(const QString &line, double width, bool keepEnd, const ReportFont &font)
{
    // Drops one character at a time until the rest fits, from the left when the end is kept. The
    // result is empty if not even one character fits.
    qsizetype keep = line.size();
    while (keep > 0 && ScreenTextWidth(font, keepEnd ? line.right(keep) : line.left(keep)) > width)
        --keep;
    return keepEnd ? line.right(keep) : line.left(keep);
}

} // namespace

QStringList SectionOutput::ReportPageLines(const TSDText &text, const QString &merged)
{
    const ReportFont font = reportFont(text.Font);
    const double width = text.Width / double(ScreenPixelsPerInchX());
    const QStringList lines = TextLines(merged);
    QStringList printed;
    if (text.WordWrap) {
        // Word-wrapped text runs on below the box.
        for (const QString &line : lines) {
            // wrapLine() returns nothing for an empty line, so it is added here or the lines after
            // it would move up.
            if (line.isEmpty())
                printed << QString();
            else
                printed << wrapLine(line, width, [&font](const QString &piece) { return ScreenTextWidth(font, piece); });
        }
        return printed;
    }
    // The baseline starts 0.9 of a line below the top; a line is printed while the baseline before it
    // stays within a tenth of a line below the box. The first line is always printed.
    const double lineHeight = ScreenLineHeight(font);
    const double ppiY = ScreenPixelsPerInchY();
    // Worked in inches: with top 0, a box 0.5 high and lines of 0.2 the limit is 0.52. Baselines
    // fall at 0.18, 0.38 and 0.58, so two lines are printed. The small tolerance in the test below
    // absorbs floating-point error.
    const double bottom = (text.Top + text.Height) / ppiY + lineHeight / 10;
    double baseline = text.Top / ppiY + 0.9 * lineHeight;
    for (const QString &line : lines) {
        // Right-aligned text keeps its end when it is too wide, other text its start, so the part
        // at the aligned edge survives.
        printed << truncatedLine(line, width, text.Alignment == 1, font);
        baseline += lineHeight;
        if (baseline > bottom + 1e-9)
            break;
    }
    return printed;
}

void SectionOutput::DrawToReportPage(SectionTarget &target, double leftOffset, double topOffset) const
{
    // Shapes have a group of their own ahead of the pictures, so on a page a picture covers a
    // shape whatever their element order. Grids, list views and progress bars are left out.
    walk({{ctShape}, {ctGraphic}, {ctRtfText}, {ctText, ctTextExt}}, [&](const TSDElement &element) {
        if (element.kind() == ctShape) {
            target.DrawSectionImage(reportPageShape(static_cast<const TSDShape &>(element)), targetBox(element),
                                    leftOffset, topOffset);
            return;
        }
        if (isText(element.kind())) {
            const auto &text = static_cast<const TSDText &>(element);
            const QStringList lines = ReportPageLines(text, MergedText(text));
            SectionTextElement out = targetText(text, lines);
            // The lines are laid out already: the page only places them, however low they run, so the
            // box it is given holds them all, with a line to spare for its own line height.
            out.wordWrap = false;
            const double lineHeight = ScreenLineHeight(out.font) * SectionTarget::PixelsPerInch;
            // Three lines of 20 pixels in a box 40 high raise the box to 80; a box that is already
            // high enough keeps its height.
            out.box.setHeight(std::max(out.box.height(), (lines.size() + 1) * lineHeight));
            target.DrawSectionText(out, leftOffset, topOffset);
            return;
        }
        const QImage picture = element.kind() == ctGraphic ? PictureOf(element) : richTextImage(element);
        const QRect bounds = pictureBox(element, picture);
        if (!picture.isNull() && !bounds.isEmpty())
            target.DrawSectionImage(picture, targetBox(bounds), leftOffset, topOffset);
    });
}

void SectionOutput::DrawToEngine(SectionTarget &target, double leftOffset, double topOffset) const
{
    // One group for all, so element order alone decides what covers what. Unlike on the report
    // page, texts keep their own box and their wrap flag, which leaves breaking the lines to the
    // target.
    walk({{ctGraphic, ctRtfText, ctText, ctTextExt}}, [&](const TSDElement &element) {
        if (isText(element.kind())) {
            const auto &text = static_cast<const TSDText &>(element);
            target.DrawSectionText(targetText(text, TextLines(MergedText(text))), leftOffset, topOffset);
            return;
        }
        const QImage picture = element.kind() == ctGraphic ? PictureOf(element) : richTextImage(element);
        const QRect bounds = pictureBox(element, picture);
        if (!picture.isNull() && !bounds.isEmpty())
            target.DrawSectionImage(picture, targetBox(bounds), leftOffset, topOffset);
    });
}

double SectionOutput::DocumentTextLeft(const TSDText &text, const DocumentWriter &writer)
{
    const double width = text.Width / double(ScreenPixelsPerInchX());
    // The space left between the margins beside the text, in inches. A page 8.5 wide with margins
    // of 1 and a text 2.5 wide leaves 4, so centred text starts at 2 and right-aligned text at 4.
    // A text wider than the space gives a negative value.
    const double across = writer.PageWidth() - writer.LeftMargin() - writer.RightMargin() - width;
    switch (text.PageAlign) {
    case paCenter:
        return across / 2;
    case paRight:
        return across;
    default:
        return text.Left / double(ScreenPixelsPerInchX());
    }
}

void SectionOutput::drawDocumentText(const TSDText &text, DocumentWriter &writer, double leftOffset,
                                     double topOffset, bool textFormat) const
{
    const double ppiY = ScreenPixelsPerInchY();
    if (!textFormat)
        writer.SetFont(reportFont(text.Font));
    // A text file's lines are 10 points apart and the element's top snaps down to them.
    const double lineHeight = textFormat ? TextFileLineHeight : writer.TextHeight();
    // A top of 0.5 inch is 3.6 lines of 10 points, so it snaps to 3 lines, about 0.417 inch. The
    // offset is added after the snap and is not rounded itself.
    double y = textFormat ? std::trunc(text.Top / ppiY / lineHeight) * lineHeight + topOffset
                          : text.Top / ppiY + topOffset;
    // The extra 0.02 inch lets a last line through that is a hair too tall for its box.
    const double bottom = (text.Top + text.Height) / ppiY + topOffset + 0.02;
    const double width = text.Width / double(ScreenPixelsPerInchX());
    const double x = DocumentTextLeft(text, writer) + leftOffset;
    const Qt::Alignment alignment = horizontalAlignment(text.Alignment);
    const auto drawLine = [&](const QString &line) {
        // In a text file only centred lines need a box to be placed in; the others start at x.
        if (textFormat && alignment == Qt::AlignHCenter)
            writer.TextBox(QRectF(x, y, width + 0.5, lineHeight), line, Qt::AlignHCenter | Qt::AlignBottom);
        else if (textFormat)
            writer.TextOut(x, y, line);
        else
            writer.TextBox(QRectF(std::max(0.0, x), y, width, lineHeight), line, alignment | Qt::AlignBottom);
        y += lineHeight;
    };
    const auto fits = [&] { return y + lineHeight <= bottom + 1e-9; };
    for (const QString &line : TextLines(MergedText(text))) {
        if (!text.WordWrap) {
            if (!fits())
                return;
            drawLine(line);
            continue;
        }
        if (line.isEmpty()) {
            y += lineHeight;
            continue;
        }
        for (const QString &piece :
             wrapLine(line, width, [&writer](const QString &part) { return writer.TextWidth(part); })) {
            // Leaves only the pieces of this line, but y does not move back up, so no later line
            // passes the test either.
            if (!fits())
                break;
            drawLine(piece);
        }
    }
}

void SectionOutput::DrawToDocument(DocumentWriter &writer, double leftOffset, double topOffset, bool textFormat) const
{
    // Shapes, grids, list views and progress bars are in no group and leave no trace in a
    // document.
    walk({{ctGraphic}, {ctRtfText}, {ctText, ctTextExt}}, [&](const TSDElement &element) {
        if (isText(element.kind())) {
            drawDocumentText(static_cast<const TSDText &>(element), writer, leftOffset, topOffset, textFormat);
            return;
        }
        const QImage picture = element.kind() == ctGraphic ? PictureOf(element) : richTextImage(element);
        const QRect bounds = pictureBox(element, picture);
        if (!picture.isNull() && !bounds.isEmpty())
            writer.DrawImage(inchBox(bounds, leftOffset, topOffset), picture);
    });
}

void SectionOutput::DrawToWord(WordSink &sink, double leftOffset, double topOffset) const
{
    const double ppiY = ScreenPixelsPerInchY();
    // Design pixels to points, 72 to the inch: 96 pixels at 96 per inch are 72 points.
    const auto points = [ppiY](int pixels) { return pixels / ppiY * 72.0; };
    walk({{ctGraphic}, {ctShape}, {ctGrid}, {ctListView}, {ctRtfText}, {ctText, ctTextExt}},
         [&](const TSDElement &element) {
             switch (element.kind()) {
             case ctGraphic:
             case ctRtfText: {
                 // Pictures and rich texts stand at their own place: the offsets are not added.
                 const QImage picture = element.kind() == ctGraphic ? PictureOf(element) : richTextImage(element);
                 if (!picture.isNull())
                     sink.AddPicture(picture, QRectF(points(element.Left), points(element.Top),
                                                     points(element.Width), points(element.Height)));
                 break;
             }
             case ctText:
             case ctTextExt: {
                 const auto &text = static_cast<const TSDText &>(element);
                 WordTextBox box;
                 // The offsets are added unconverted, so they count as points here, not as inches
                 // as in the other draw methods. The box is a quarter inch wider than the element:
                 // 72 points of width become 90.
                 box.box = QRectF(points(text.Left) + leftOffset, points(text.Top) + topOffset,
                                  (text.Width / ppiY + 0.25) * 72.0, points(text.Height));
                 box.text = MergedText(text);
                 box.fontName = text.Font.name;
                 box.fontSize = text.Font.size;
                 box.color = SectionColor(text.Font.color);
                 box.bold = text.Font.styles.bold;
                 box.italic = text.Font.styles.italic;
                 box.underline = text.Font.styles.underline;
                 // The word processor side numbers centre 1 and right 2, the elements the other
                 // way round, so the two are swapped; other values mean left.
                 box.alignment = text.Alignment == 1 ? 2 : text.Alignment == 2 ? 1 : 0;
                 box.wordWrap = text.WordWrap;
                 sink.AddTextBox(box);
                 break;
             }
             default:
                 break; // shapes, grids and list views write nothing to a word processor
             }
         });
}
