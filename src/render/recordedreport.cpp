/*
 * Records a report as pages of drawing steps in inches and plays them back later.
 * ReportFiler::Execute builds a ReportCanvas, whose Begin opens the first page and whose End runs
 * the closing footers; between them OnPrint prints through the canvas. Printing calls end in a
 * step appended to the page, while XPos, YPos and the tab index track where the next text goes.
 * The finished RecordedReport can then be played on a surface or a document writer, or turned into
 * plain text lines.
 */
#include "render/recordedreport.h"

#include "render/documentwriter.h"
#include "render/paintersurface.h"

#include <algorithm>
#include <cmath>

namespace {

// Absorbs floating-point rounding, so that a text exactly as wide as its space is not cut and a
// line that just fits is still counted.
constexpr double Epsilon = 1e-9;
constexpr double TextCharsPerInch = 10;
constexpr double TextLinesPerInch = 6;

/// `text` shortened at its end until it fits `width` in the canvas' font.
QString fitted(const ReportCanvas &canvas, QString text, double width)
{
    while (!text.isEmpty() && canvas.TextWidth(text) > width + Epsilon)
        text.chop(1);
    return text;
}

/// Texts closer than this share a line of the text form.
constexpr double SameLineInches = 0.01;

/**
 * One page as plain text on the grid of 10 characters and 6 lines per inch. The grid is coarser
 * than the page, so a text never overwrites another: one that would share a line with the line
 * above it gets the next line, and one that would run into the text left of it starts after a blank.
 */
QStringList pageTextLines(const QList<RecordedStep> &steps)
{
    QList<const RecordedStep *> texts;
    for (const RecordedStep &step : steps) {
        if (step.kind == RecordedStep::Kind::Text && !step.text.isEmpty())
            texts << &step;
    }
    // Orders the texts from top to bottom and then left to right, because rows are only ever
    // appended below. The sort is stable, so texts at the same place keep their recorded order.
    std::stable_sort(texts.begin(), texts.end(), [](const RecordedStep *a, const RecordedStep *b) {
        if (std::abs(a->box.top() - b->box.top()) >= SameLineInches)
            return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });

    QStringList rows;
    double lineTop = 0;
    for (const RecordedStep *text : std::as_const(texts)) {
        // `lineTop` is the top of the text that opened the row, and the others are compared with
        // that one.
        const bool newLine = rows.isEmpty() || text->box.top() - lineTop >= SameLineInches;
        if (newLine) {
            const int onGrid = std::max(0, int(std::lround(text->box.top() * TextLinesPerInch)));
            // Tops of 1.00 and 1.05 inch both round to row 6. With row 6 taken, rows.size() is 7,
            // so the second text goes to row 7.
            const int row = std::max(onGrid, int(rows.size()));
            while (rows.size() <= row)
                rows << QString();
            lineTop = text->box.top();
        }
        QString &line = rows.last();
        int column = std::max(0, int(std::lround(text->box.left() * TextCharsPerInch)));
        if (!line.trimmed().isEmpty())
            column = std::max(column, int(line.size()) + 1);
        line = line.leftJustified(column, u' ') + text->text;
    }
    return rows;
}

} // namespace

// Pages count from 1, and a number outside the report draws nothing. Steps are drawn in recorded
// order, so later ones cover earlier ones.
void RecordedReport::Play(int page, PainterSurface &surface, bool preview) const
{
    if (page < 1 || page > PageCount())
        return;
    for (const RecordedStep &step : Pages[page - 1]) {
        switch (step.kind) {
        case RecordedStep::Kind::Text:
            surface.SetFont(step.font);
            surface.TextOut(step.box.left(), step.box.top(), step.text);
            break;
        case RecordedStep::Kind::Line:
            surface.Line(step.box.left(), step.box.top(), step.box.right(), step.box.bottom());
            break;
        case RecordedStep::Kind::Rectangle:
            surface.Rectangle(step.box, step.frame, step.filled, step.fill);
            break;
        case RecordedStep::Kind::Image:
            surface.DrawImage(step.box, step.image);
            break;
        case RecordedStep::Kind::Outline:
            // Outlines show only where the caller asks for the preview.
            if (preview)
                surface.Outline(step.box, step.shape, step.pen);
            break;
        }
    }
}

void RecordedReport::Play(int page, DocumentWriter &writer) const
{
    if (page < 1 || page > PageCount())
        return;
    for (const RecordedStep &step : Pages[page - 1]) {
        switch (step.kind) {
        case RecordedStep::Kind::Text:
            writer.SetFont(step.font);
            writer.TextOut(step.box.left(), step.box.top(), step.text);
            break;
        case RecordedStep::Kind::Line:
            writer.Line(step.box.left(), step.box.top(), step.box.right(), step.box.bottom());
            break;
        case RecordedStep::Kind::Rectangle:
            writer.Rectangle(step.box, step.frame, step.filled, step.fill);
            break;
        case RecordedStep::Kind::Image:
            writer.DrawImage(step.box, step.image);
            break;
        case RecordedStep::Kind::Outline:
            // Outlines belong to the preview: files and documents never carry them.
            break;
        }
    }
}

void RecordedReport::WriteTo(DocumentWriter &writer, const QString &fileName) const
{
    writer.SetPageSize(QPageSize(QSizeF(PageWidth, PageHeight), QPageSize::Inch));
    // PageWidth and PageHeight are already swapped for landscape by Execute, so turning the page
    // here would swap them twice.
    writer.SetOrientation(QPageLayout::Portrait);
    // The steps are placed from the edge of the paper, with the report's margins already in their
    // positions; margins here would shift everything again.
    writer.SetMargins(0, 0, 0, 0);
    writer.BeginDoc(fileName);
    // A report without pages still gives a file with one blank page, since Play ignores page 1
    // then. BeginDoc opens the first page, so NewPage is needed from the second on.
    for (int page = 1; page <= std::max(1, PageCount()); ++page) {
        if (page > 1)
            writer.NewPage();
        Play(page, writer);
    }
    writer.EndDoc();
}

void RecordedReport::SaveAsPdf(const QString &fileName) const
{
    WriteTo(*DocumentWriter::Create(ReportOutputFormat::PDF), fileName);
}

QStringList RecordedReport::TextLines() const
{
    QStringList lines;
    for (int p = 0; p < PageCount(); ++p) {
        // A form feed on a line of its own separates the pages, with none before the first or
        // after the last.
        if (p > 0)
            lines << QStringLiteral("\f");
        lines << pageTextLines(Pages[p]);
    }
    return lines;
}

ReportCanvas::ReportCanvas(RecordedReport &report, double left, double top, double right, double bottom, Bands bands)
    : LeftMargin(left), TopMargin(top), RightMargin(right), BottomMargin(bottom), m_report(report),
      m_bands(std::move(bands))
{
}

void ReportCanvas::SetFont(const QString &name, double size)
{
    m_font.name = name;
    m_font.size = size;
    // Choosing a font clears bold and other styles, so SetBold has to follow SetFont.
    m_font.style = NoStyle;
}

void ReportCanvas::SetBold(bool bold)
{
    m_font.style = bold ? (m_font.style | BoldStyle) : (m_font.style & ~BoldStyle);
}

double ReportCanvas::LineHeight() const
{
    return ScreenLineHeight(m_font);
}

double ReportCanvas::TextWidth(const QString &text) const
{
    return ScreenTextWidth(m_font, text);
}

// Moves down by the current font's height and starts again at the first tab. It does not break the
// page at the bottom; LinesLeft tells the caller when to do so.
void ReportCanvas::NewLine()
{
    YPos += LineHeight();
    XPos = LeftMargin;
    m_tab = 0;
}

void ReportCanvas::NewPage()
{
    // Bands run while a page is being opened or closed; a page break from within one would start
    // the bands over again inside themselves.
    if (m_inBand)
        return;
    endPage(false);
    beginPage();
}

int ReportCanvas::LinesLeft() const
{
    const double room = bodyBottom() - YPos;
    // Only whole lines count: 0.5 inch of room with lines of 0.16 inch gives 3.
    return room <= 0 ? 0 : int(std::floor(room / LineHeight() + Epsilon));
}

void ReportCanvas::SetTab(double position, TabJustify justify, double width, double margin, int boxLines, int shade)
{
    // A negative position means right after the previous tab: after one at 1.0 with width 2.0 the
    // next starts at 3.0. The first tab starts at the left margin.
    if (position < 0)
        position = m_tabs.isEmpty() ? LeftMargin : m_tabs.last().position + m_tabs.last().width;
    // The clamp keeps the grey computed in PrintTab between 0 and 255.
    m_tabs << ReportTab{position, width, justify, margin, boxLines, std::clamp(shade, 0, 100)};
}

// Keeps a copy of the current tabs under `number`, replacing a set saved under it before.
void ReportCanvas::SaveTabs(int number)
{
    for (auto &[kept, tabs] : m_tabSets) {
        if (kept == number) {
            tabs = m_tabs;
            return;
        }
    }
    m_tabSets.append({number, m_tabs});
}

void ReportCanvas::RestoreTabs(int number)
{
    // A number that was never saved leaves no tabs, and PrintTab then prints at the current
    // position.
    m_tabs.clear();
    m_tab = 0;
    for (const auto &[kept, tabs] : m_tabSets) {
        if (kept == number)
            m_tabs = tabs;
    }
}

void ReportCanvas::PrintTab(const QString &text)
{
    // Texts beyond the last tab simply follow on from XPos, without box or shading.
    if (m_tab >= m_tabs.size()) {
        Print(text);
        return;
    }
    const ReportTab tab = m_tabs[m_tab++];
    const double height = LineHeight();
    const QRectF box(tab.position, YPos, tab.width, height);
    // The shade is recorded before the box lines and the text so that it lies beneath them. A
    // shade of 20 gives the grey 255 - 51 = 204.
    if (tab.shade > 0) {
        const int grey = 255 - tab.shade * 255 / 100;
        Rectangle(box, false, true, QColor(grey, grey, grey));
    }
    if (tab.boxLines & BoxLineLeft)
        Line(box.left(), box.top(), box.left(), box.bottom());
    if (tab.boxLines & BoxLineRight)
        Line(box.right(), box.top(), box.right(), box.bottom());
    if (tab.boxLines & BoxLineTop)
        Line(box.left(), box.top(), box.right(), box.top());
    if (tab.boxLines & BoxLineBottom)
        Line(box.left(), box.bottom(), box.right(), box.bottom());
    // The margin is taken off both sides: a tab at 1.0, 2.0 wide with margin 0.1, holds text from
    // 1.1 to 2.9. Longer text loses characters at its end rather than running into the next tab.
    const double start = tab.position + tab.margin;
    const double end = tab.position + tab.width - tab.margin;
    const QString shown = fitted(*this, text, std::max(0.0, end - start));
    switch (tab.justify) {
    case TabJustify::Left:
        TextAt(start, YPos, shown);
        break;
    case TabJustify::Right:
        TextAt(end - TextWidth(shown), YPos, shown);
        break;
    case TabJustify::Center:
        TextAt((start + end - TextWidth(shown)) / 2, YPos, shown);
        break;
    }
    // XPos moves to the tab's right edge, however short the text was.
    XPos = box.right();
}

void ReportCanvas::PrintLeft(const QString &text, double x)
{
    TextAt(x, YPos, text);
    XPos = x + TextWidth(text);
}

// Here `x` is the right edge of the text, which is also where the next Print continues.
void ReportCanvas::PrintRight(const QString &text, double x)
{
    TextAt(x - TextWidth(text), YPos, text);
    XPos = x;
}

void ReportCanvas::PrintCenter(const QString &text, double x)
{
    const double width = TextWidth(text);
    TextAt(x - width / 2, YPos, text);
    XPos = x + width / 2;
}

void ReportCanvas::Print(const QString &text)
{
    PrintLeft(text, XPos);
}

QStringList ReportCanvas::WrapLines(const QString &text, double width) const
{
    QStringList lines;
    // Each line break starts a new paragraph and an empty paragraph stays as an empty line, so an
    // empty text yields one line.
    for (const QString &paragraph : text.split(u'\n')) {
        QString rest = paragraph;
        rest.remove(u'\r');
        if (rest.isEmpty()) {
            lines << QString();
            continue;
        }
        while (!rest.isEmpty()) {
            if (TextWidth(rest) <= width + Epsilon) {
                lines << rest;
                break;
            }
            const QString fits = fitted(*this, rest, width);
            // The line breaks at the last blank that fits: when "red green b" fits out of "red
            // green blue", the cut is at 9 and "blue" is left over.
            qsizetype cut = fits.lastIndexOf(u' ');
            if (cut <= 0)
                cut = std::max<qsizetype>(1, fits.size());
            lines << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
    }
    return lines;
}

// Prints wrapped text between `start` and `end`, going on to new pages as needed. XPos is left as
// it was.
void ReportCanvas::PrintMemo(const QString &text, TabJustify justify, double start, double end, bool advance)
{
    const double startY = YPos;
    const int startPage = CurrentPage();
    double topOnPage = YPos;
    const double height = LineHeight();
    for (const QString &line : WrapLines(text, end - start)) {
        // Within a band the lines run on past the body's bottom, because NewPage does nothing
        // there.
        if (YPos + height > bodyBottom() + Epsilon && !m_inBand) {
            NewPage();
            // The page's header may have moved YPos, so the place where the memo resumes is noted
            // afresh.
            topOnPage = YPos;
        }
        switch (justify) {
        case TabJustify::Left:
            TextAt(start, YPos, line);
            break;
        case TabJustify::Right:
            TextAt(end - TextWidth(line), YPos, line);
            break;
        case TabJustify::Center:
            TextAt((start + end - TextWidth(line)) / 2, YPos, line);
            break;
        }
        YPos += height;
    }
    if (!advance)
        YPos = CurrentPage() == startPage ? startY : topOnPage;
}

void ReportCanvas::Line(double x1, double y1, double x2, double y2)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::Line;
    // The box keeps the two points as given, even with a negative width or height, so that Play
    // gets the line's ends back from its corners.
    step.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    page() << step;
}

void ReportCanvas::Outline(const QRectF &box, RecordedStep::OutlineShape shape, const QColor &pen)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::Outline;
    step.box = box;
    step.shape = shape;
    step.pen = pen;
    page() << step;
}

void ReportCanvas::Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::Rectangle;
    step.box = box;
    step.frame = frame;
    step.filled = filled;
    step.fill = fill;
    page() << step;
}

void ReportCanvas::Image(const QRectF &box, const QImage &image)
{
    // A null image leaves no step behind.
    if (image.isNull())
        return;
    RecordedStep step;
    step.kind = RecordedStep::Kind::Image;
    step.box = box;
    step.image = image;
    page() << step;
}

// Records a text by its top-left corner without moving XPos or YPos; the callers advance the
// position themselves.
void ReportCanvas::TextAt(double x, double top, const QString &text)
{
    if (text.isEmpty())
        return;
    RecordedStep step;
    step.font = m_font;
    step.box = QRectF(x, top, TextWidth(text), LineHeight());
    step.text = text;
    page() << step;
}

void ReportCanvas::DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset)
{
    // Section elements are laid out in pixels, while the page is in inches.
    const QRectF box(leftOffset + element.box.left() / PixelsPerInch, topOffset + element.box.top() / PixelsPerInch,
                     element.box.width() / PixelsPerInch, element.box.height() / PixelsPerInch);
    const ReportFont kept = m_font;
    // Wrapping, measuring and recording all use m_font, so the element's font takes its place for
    // the moment and the caller's font returns at the end.
    m_font = element.font;
    const QStringList lines = element.wordWrap ? WrapLines(element.text, box.width()) : element.text.split(u'\n');
    double top = box.top();
    for (const QString &line : lines) {
        double x = box.left();
        // Right wins over centred, and anything else is set at the left edge. Lines are not
        // limited by the box's height.
        if (element.alignment & Qt::AlignRight)
            x = box.right() - TextWidth(line);
        else if (element.alignment & Qt::AlignHCenter)
            x = (box.left() + box.right() - TextWidth(line)) / 2;
        TextAt(x, top, line);
        top += LineHeight();
    }
    m_font = kept;
}

void ReportCanvas::DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset)
{
    Image(QRectF(leftOffset + box.left() / PixelsPerInch, topOffset + box.top() / PixelsPerInch,
                 box.width() / PixelsPerInch, box.height() / PixelsPerInch),
          picture);
}

void ReportCanvas::Begin()
{
    beginPage();
}

void ReportCanvas::End()
{
    endPage(true);
}

void ReportCanvas::beginPage()
{
    // The page must exist before the bands run, as they record their steps on it.
    m_report.Pages.append(QList<RecordedStep>());
    YPos = TopMargin;
    XPos = LeftMargin;
    m_tab = 0;
    m_inBand = true;
    // The report header comes above the page header and only on page 1. Wherever the headers leave
    // YPos is where the body begins.
    if (CurrentPage() == 1 && m_bands.reportHeader)
        m_bands.reportHeader(*this);
    if (m_bands.pageHeader)
        m_bands.pageHeader(*this);
    m_inBand = false;
}

void ReportCanvas::endPage(bool last)
{
    // The footers move YPos for their own printing, so the body's position is put back afterwards.
    const double y = YPos;
    m_inBand = true;
    if (m_bands.pageFooter)
        m_bands.pageFooter(*this);
    // On the last page the report footer runs after the page footer.
    if (last && m_bands.reportFooter)
        m_bands.reportFooter(*this);
    m_inBand = false;
    YPos = y;
}

void ReportFiler::Execute()
{
    auto report = std::make_shared<RecordedReport>();
    // Landscape swaps the paper's sides: 8.5 by 11 becomes 11 by 8.5. The margins are not swapped.
    const bool landscape = Orientation == QPageLayout::Landscape;
    report->PageWidth = landscape ? PaperHeight : PaperWidth;
    report->PageHeight = landscape ? PaperWidth : PaperHeight;
    ReportCanvas canvas(*report, LeftMargin, TopMargin, RightMargin, BottomMargin, Bands);
    // Both lookups are set before Begin, since the first headers already run there.
    canvas.FieldValue = FieldValue;
    canvas.ImageValue = ImageValue;
    // The earlier result is dropped first and the new one stored only after End, so an exception
    // in OnPrint leaves no half-made report.
    m_stream.reset();
    canvas.Begin();
    if (OnPrint)
        OnPrint(canvas);
    canvas.End();
    m_stream = std::move(report);
}

// Takes over the layout, the bands and the callbacks but not the recorded result, so Execute must
// run to get one. A setting added to the class has to be added here as well.
void ReportFiler::CopySettings(const ReportFiler &other)
{
    LeftMargin = other.LeftMargin;
    TopMargin = other.TopMargin;
    RightMargin = other.RightMargin;
    BottomMargin = other.BottomMargin;
    Orientation = other.Orientation;
    PaperWidth = other.PaperWidth;
    PaperHeight = other.PaperHeight;
    Bands = other.Bands;
    OnPrint = other.OnPrint;
    FieldValue = other.FieldValue;
    ImageValue = other.ImageValue;
}
