/*
 * Lays out text, text boxes and page sections on the write line YPos and leaves measuring and
 * output to the virtual methods of an engine. PrintTextBox takes its lines from WrapText or from
 * the explicit breaks, places each through PrintPosition, and moves down by CalcPos, which refuses
 * a step that does not fit. Section elements arrive in DrawSectionText and DrawSectionImage in
 * pixels and are converted to inches. A method that is given a font leaves the default font
 * behind, not the one set before the call.
 */
#include "render/renderengine.h"

#include <QPicture>

RenderEngine::~RenderEngine() = default;

double RenderEngine::TextHeight()
{
    // Zero stands for "not measured yet"; SetFont puts it back to zero so that a new font is
    // measured again.
    if (m_textHeight == 0)
        m_textHeight = GetLineHeight();
    return m_textHeight;
}

void RenderEngine::SetFont(const ReportFont &font)
{
    m_font = font;
    m_textHeight = 0;
}

void RenderEngine::Initialize()
{
    m_defaultFontName = FontName.isEmpty() ? QStringLiteral("Arial") : FontName;
    m_defaultFontSize = FontSize == 0 ? 10 : FontSize;
    YPos = 0;
}

void RenderEngine::RestoreDefaultFont()
{
    ReportFont font;
    font.name = m_defaultFontName;
    font.size = m_defaultFontSize;
    SetFont(font);
}

void RenderEngine::PrintSection(ReportPageSection &section, double yPos)
{
    section.DrawTo(*this, LeftMargin, yPos == -1 ? YPos : yPos);
    RestoreDefaultFont();
}

bool RenderEngine::CalcPos(double yDiff, double minRemaining)
{
    // `minRemaining` changes only the test, not the move: with lines of 0.2 inches, a `yDiff` of
    // 0.2 and a `minRemaining` of 3, 0.6 inches must be free but YPos moves by 0.2. Space that is
    // exactly used up counts as full, and then YPos stays, so the caller has to begin the page.
    const double needed = minRemaining > 0 ? minRemaining * TextHeight() : yDiff;
    if (GetSpaceLeft() <= needed)
        return true;
    YPos += yDiff;
    return false;
}

bool RenderEngine::NewLine(double minLines)
{
    return CalcPos(GetLineHeight(), minLines);
}

void RenderEngine::PrintPageHeader(ReportPageSection &section)
{
    PrintSection(section);
    CalcPos(section.MaxHeight(), 0);
}

void RenderEngine::PrintPageFooter(ReportPageSection &section)
{
    // The footer is placed upward from the page bottom by its full height, and the write line
    // stays where it is.
    PrintSection(section, GetPageBottom() - section.MaxHeight());
}

void RenderEngine::PrintPosition(const QString &text, double x, double width, ColumnJustification justification,
                                 int fontStyle, const ReportFont *font)
{
    // A given font brings its own style, so `fontStyle` counts only without one. Afterwards the
    // current font is either the default font or the current one with its style cleared.
    if (font) {
        SetFont(*font);
    } else {
        ReportFont styled = m_font;
        styled.style = fontStyle;
        SetFont(styled);
    }
    QString shown = text;
    double shownWidth = MeasureText(shown);
    // The text may shrink to nothing in a very narrow column; an empty text has to end the loop.
    while (!shown.isEmpty() && shownWidth > width) {
        shown.chop(1);
        shownWidth = MeasureText(shown);
    }
    // With a width of 2 and a text 1.5 wide, the offset is 0.5 for right and 0.25 for centred
    // text.
    double offset = 0;
    if (justification == ColumnJustification::Right)
        offset = width - shownWidth;
    else if (justification == ColumnJustification::Center)
        offset = (width - shownWidth) / 2;
    OutputText(shown, x + offset - m_leftWaste);
    if (font) {
        RestoreDefaultFont();
    } else {
        ReportFont plain = m_font;
        plain.style = NoStyle;
        SetFont(plain);
    }
}

double RenderEngine::TextWidth(const QString &text, const ReportFont *font)
{
    if (!font)
        return MeasureText(text);
    SetFont(*font);
    const double width = MeasureText(text);
    RestoreDefaultFont();
    return width;
}

namespace {

bool isBlankOrCr(QChar c)
{
    return c == u' ' || c == u'\r';
}

// Drops characters from both ends only as `drop` decides, so tabs, which QString::trimmed would
// remove, stay.
QString trimmedOf(const QString &text, bool (*drop)(QChar))
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text[begin]))
        ++begin;
    while (end > begin && drop(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isBlank(QChar c)
{
    return c == u' ';
}

} // namespace

// `text` is both input and output: the caller repeats the call until it is empty. A lone line feed
// is not taken as a break here.
QString RenderEngine::WrapText(QString &text, double width, const ReportFont *font)
{
    // An explicit line break ends the line; what follows it waits as the rest.
    QString rest;
    qsizetype breakAt = text.indexOf(QStringLiteral("\r\n"));
    if (breakAt >= 0) {
        rest = text.mid(breakAt + 2);
        text = trimmedOf(text.left(breakAt), isBlankOrCr);
    } else if ((breakAt = text.indexOf(u'\r')) >= 0) {
        rest = text.mid(breakAt + 1);
        text = trimmedOf(text.left(breakAt), isBlankOrCr);
    }

    if (font)
        SetFont(*font);
    double sum = 0;
    qsizetype lastBreak = -1;
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        sum += MeasureText(text.mid(i, 1));
        if (sum > width) {
            // The cut falls before the last space, hyphen or slash, so a hyphen opens the next
            // line: "ab-cd" gives "ab" and leaves "-cd". Without such a character the word is
            // split where it overflows.
            cut = lastBreak >= 0 ? lastBreak : i;
            break;
        }
        const QChar c = text[i];
        if (c == u' ' || c == u'-' || c == u'/')
            lastBreak = i;
    }
    if (font)
        RestoreDefaultFont();

    QString line;
    QString remainder;
    // One character is taken even when it is too wide; otherwise the text would never get shorter
    // and the loop in PrintTextBox would not end.
    if (cut == 0 && !text.isEmpty()) {
        line = text.left(1).trimmed();
        remainder = text.mid(1);
    } else {
        line = text.left(cut);
        remainder = text.mid(cut);
    }
    line = trimmedOf(line, isBlank);
    remainder = trimmedOf(remainder, isBlank);
    // The explicit break is put back between the two parts so that the next call finds it: "aa
    // bb\r\ncc" cut after "aa" leaves "bb\r\ncc".
    if (!remainder.isEmpty() && !rest.isEmpty())
        text = remainder + QStringLiteral("\r\n") + rest;
    else if (remainder.isEmpty())
        text = rest;
    else
        text = remainder;
    return line;
}

void RenderEngine::PrintTextBox(QString value, double x, double width, double maxHeight,
                                ColumnJustification justification, int fontStyle, const ReportFont *font,
                                bool isHeaderFooter, bool wordWrap)
{
    const double lineHeight = GetLineHeight(font);
    double used = 0;
    const auto advance = [&] {
        // Header and footer text must not begin a page in the middle of a section, so only body
        // text calls NewPage.
        if (isHeaderFooter)
            CalcPos(lineHeight, 0);
        else if (NewLine(0))
            NewPage();
        used += lineHeight;
    };
    // A `maxHeight` of 0 means no limit, and the first line is printed even if it is too high.
    // With lines of 0.2 and a limit of 0.5, two lines are printed, since a third would reach 0.6.
    const auto fits = [&] { return maxHeight == 0 || used == 0 || used + lineHeight <= maxHeight; };
    if (wordWrap) {
        while (!value.isEmpty() && fits()) {
            const QString line = WrapText(value, width, font);
            PrintPosition(line, x, width, justification, fontStyle, font);
            advance();
        }
    } else {
        QString text = value;
        // All three kinds of line break become one before the split; empty lines stay and take up
        // their height. A line that is too long is shortened by PrintPosition, not wrapped.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString &line : text.split(u'\n')) {
            if (!fits())
                break;
            PrintPosition(line, x, width, justification, fontStyle, font);
            advance();
        }
    }
    if (font)
        RestoreDefaultFont();
}

void RenderEngine::PrintChart(const QPicture &chart, double left, double top, double right, double bottom)
{
    DrawMetaFile(chart, left, top, right, bottom);
}

double RenderEngine::GetPageBottom() const
{
    // On each side the larger of margin and unprintable border counts: a margin of 0.1 with a
    // border of 0.2 takes off 0.2.
    return PageHeight() - std::max(TopMargin, m_topWaste) - std::max(BottomMargin, m_bottomWaste);
}

int RenderEngine::RowsLeft()
{
    const double height = TextHeight();
    return height > 0 ? int(GetSpaceLeft() / height) : 0;
}

void RenderEngine::DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset)
{
    const double ppi = SectionTarget::PixelsPerInch;
    const double width = element.box.width() / ppi;
    // The room left beside the element between the margins: a page of 8.5 with margins of 0.5 and
    // an element 1.5 wide leaves 6, so centred text starts at 3 and right-aligned text at 6,
    // before `leftOffset` is added.
    const double across = PageWidth() - LeftMargin - RightMargin - width;
    double start = element.box.left() / ppi;
    switch (element.pageAlign) {
    case SectionPageAlign::None:
        break;
    case SectionPageAlign::Left:
        start = 0;
        break;
    case SectionPageAlign::Center:
        start = across / 2;
        break;
    case SectionPageAlign::Right:
        start = across;
        break;
    }
    ColumnJustification justification = ColumnJustification::Left;
    if (element.alignment & Qt::AlignRight)
        justification = ColumnJustification::Right;
    else if (element.alignment & Qt::AlignHCenter)
        justification = ColumnJustification::Center;
    // PrintTextBox writes at YPos and moves it, so the write line is lent to the element and then
    // put back.
    const double saved = YPos;
    YPos = element.box.top() / ppi + topOffset - m_topWaste;
    PrintTextBox(element.text, start + leftOffset, width, element.box.height() / ppi, justification, NoStyle,
                 &element.font, true, element.wordWrap);
    YPos = saved;
}

void RenderEngine::DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset)
{
    const double ppi = SectionTarget::PixelsPerInch;
    const double top = topOffset + box.top() / ppi - m_topWaste;
    // DrawImage gets its position directly, so the left border that PrintPosition takes off for
    // text is taken off here.
    const double left = leftOffset + box.left() / ppi - m_leftWaste;
    DrawImage(picture, left, top, left + box.width() / ppi, top + box.height() / ppi);
}
