/*
 * Lays out a report on a document writer, with lengths in inches, YPos as the current height on
 * the page and CurrPage as the page number. SetOutputFormat chooses the format and the file,
 * BeginReport creates the writer and draws the headers, and EndReport draws the footers and closes
 * the document, in that order. Movement through AdvanceY may start a new page, with the footer of
 * the old one and the header of the next. Rows are built from tab stops: a column layout fills
 * TabCols and returns its column count, which the cell methods take along with a column index that
 * they move on.
 */
#include "render/documentreportbase.h"

#include "render/documenttempfiles.h"
#include "render/flowdocumentwriters.h"
#include "render/pagesectionmaker.h"

namespace {

// Plain text is laid out on a grid of 12 characters to the inch, so 90 characters span 7.5 inches.
constexpr double TextCharWidth = 1.0 / 12.0;
// This is 10/72 inch, the height of a 10 point line.
constexpr double TextLineHeight = 1.0 / 7.2;
const QColor ShadeColor(0xDF, 0xDF, 0xDF);

// Indicator 0 allows every page, 1 only the first, 2 all but the first; any other value allows
// none.
bool pageAllowed(int indicator, int page)
{
    return indicator == 0 || (indicator == 1 && page == 1) || (indicator == 2 && page > 1);
}

QStringList linesOf(const QString &text)
{
    QString unified = text;
    // The pair has to be replaced before the single carriage return, or each "\r\n" would count as
    // two line ends. "a\r\nb\rc" gives three lines, and an empty text gives one empty line.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return unified.split(u'\n');
}

} // namespace

// All four sections get an object from an empty definition, because the drawing and page break
// code uses them without a null test.
DocumentReportBase::DocumentReportBase()
    : sdRepHeader(PageSectionMaker::Make({}))
    , sdHeader(PageSectionMaker::Make({}))
    , sdFooter(PageSectionMaker::Make({}))
    , sdRepFooter(PageSectionMaker::Make({}))
{
    ResetTabs();
}

DocumentReportBase::~DocumentReportBase() = default;

// Each call takes a new file, and BeginReport hands its name to the writer, so the format must be
// set first. Both text formats share the extension but not the layout: the e-mail one draws its
// headers and footers through the Text... methods.
void DocumentReportBase::SetOutputFormat(DocumentFormat format)
{
    m_format = format;
    switch (format) {
    case DocumentFormat::PDF:
        m_repName = DocumentTempFiles::newFile(QStringLiteral("pdf"));
        break;
    case DocumentFormat::RTF:
        m_repName = DocumentTempFiles::newFile(QStringLiteral("rtf"));
        break;
    case DocumentFormat::Text:
    case DocumentFormat::TextEmail:
        m_repName = DocumentTempFiles::newFile(QStringLiteral("txt"));
        break;
    }
}

void DocumentReportBase::BeginReport()
{
    switch (m_format) {
    case DocumentFormat::PDF:
        m_writer = DocumentWriter::Create(ReportOutputFormat::PDF);
        m_writer->SetOrientation(FOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_footerHeight = 0.15;
        Pad005 = 0.005;
        Pad015 = 0.015;
        break;
    case DocumentFormat::RTF:
        m_writer = DocumentWriter::Create(ReportOutputFormat::RTF);
        m_footerHeight = 0.15;
        break;
    case DocumentFormat::Text:
    case DocumentFormat::TextEmail:
        m_writer = DocumentWriter::Create(ReportOutputFormat::Text);
        m_footerHeight = 0;
        Pad005 = 0;
        Pad015 = 0;
        break;
    }
    m_writer->SetPageSize(QPageSize(QPageSize::Letter));
    if (!isTextFormat())
        m_writer->SetMargins(Margin(FLeftMargin), Margin(FTopMargin), Margin(FRightMargin), Margin(FBottomMargin));
    // Position, page number, tab stops and font must be in place before the headers, which draw at
    // YPos and may already cause a page break. The report header comes first, and the first page's
    // header follows below it.
    YPos = 0;
    CurrPage = 1;
    ResetTabs();
    m_writer->BeginDoc(m_repName);
    SetDefaultFont();
    drawReportHeader();
    drawPageHeader();
}

void DocumentReportBase::EndReport()
{
    // The page footer leaves room beneath it for the report footer, which is drawn next on the
    // same last page.
    drawPageFooter();
    drawReportFooter();
    m_writer->EndDoc();
    // From here on the measuring methods fall back to the text grid and to a page of 8.5 by 11
    // inches.
    m_writer.reset();
}

// --- measuring -----------------------------------------------------------------------

double DocumentReportBase::LineHeight() const
{
    if (isTextFormat() || !m_writer)
        return TextLineHeight;
    const ReportFont font = m_writer->Font();
    return ScreenLineHeight(font);
}

// On the grid "Total:" is 6/12 = 0.5 inch wide. Otherwise the characters are measured one by one,
// as in FitChars, so that both methods agree on the width of a text.
double DocumentReportBase::TextWidth(const QString &text) const
{
    if (isTextFormat() || !m_writer)
        return text.size() * TextCharWidth;
    double width = 0;
    const ReportFont font = m_writer->Font();
    for (const QChar c : text)
        width += ScreenTextWidth(font, QString(c));
    return width;
}

// Counts the leading characters of a text that stay below `maxWidth`. Unless `hardCut` is set, the
// cut then moves back to a blank or hyphen. The result can be 0 when not even one character fits,
// so callers that loop over the rest must take at least one themselves.
int DocumentReportBase::FitChars(const QString &text, bool hardCut, double maxWidth) const
{
    double running = 0;
    int count = 0;
    const bool grid = isTextFormat() || !m_writer;
    const ReportFont font = grid ? ReportFont() : m_writer->Font();
    for (const QChar c : text) {
        running += grid ? TextCharWidth : ScreenTextWidth(font, QString(c));
        // The running width must stay below the limit, with a tiny allowance for rounding: on the
        // grid, 1.0 inch takes 11 characters, since the twelfth would reach the limit.
        if (running >= maxWidth - 1e-9)
            break;
        ++count;
    }
    if (hardCut || count >= text.size())
        return count;
    // If 10 characters of "New York City" fit, the cut moves back to 9, just after the second
    // blank, and "City" is left for the next line. A word with no such place is cut where the room
    // ends.
    for (int p = count; p > 0; --p) {
        if ((p < text.size() && text[p] == u' ') || text[p - 1] == u'-' || text[p - 1] == u' ')
            return p;
    }
    return count;
}

double DocumentReportBase::PageWidth() const
{
    return m_writer ? m_writer->PageWidth() : 8.5;
}

double DocumentReportBase::PrintableWidth() const
{
    return PageWidth() - Margin(FLeftMargin) - Margin(FRightMargin);
}

// --- vertical movement and pages -----------------------------------------------------

void DocumentReportBase::AdvanceY(double delta)
{
    YPos += delta;
    CheckPageBreak(YPos);
}

// `y` is the lowest point that must fit. Call this with the full height of a block before drawing
// it, and read YPos only afterwards, since a break sets it anew.
void DocumentReportBase::CheckPageBreak(double y)
{
    const double pageHeight = m_writer ? m_writer->PageHeight() : 11;
    // Room is kept for both footer sections on every page, as it is not known here which page is
    // the last. With margins of 0.5, a footer height of 0.15 and empty footer sections, a Letter
    // page has 11 - 1 - 0.15 = 9.85 inches, and reaching 9.85 already breaks.
    const double usable = pageHeight - Margin(FTopMargin) - Margin(FBottomMargin) - footerHeight()
        - sdFooter->MaxHeight() - sdRepFooter->MaxHeight();
    if (usable > y)
        return;
    // The footer belongs to the page being left, so it is drawn before the page and its number
    // change. The header needs the new number and position; it advances through this same check,
    // so it must be lower than the usable height.
    drawPageFooter();
    m_writer->NewPage();
    YPos = 0;
    ++CurrPage;
    drawPageHeader();
}

// --- sections ------------------------------------------------------------------------

void DocumentReportBase::drawReportHeader()
{
    if (isTextEmail()) {
        TextReportHeader();
        return;
    }
    // Only when both the report header and the page header have no height does the built-in header
    // take their place.
    if (sdRepHeader->MaxHeight() <= 0 && sdHeader->MaxHeight() <= 0) {
        UndesignedReportHeader();
        SetDefaultFont();
        return;
    }
    sdRepHeader->DrawTo(*this, 0, 0);
    SetDefaultFont();
    // LineHeight measures the writer's current font, so the default font has to be restored first.
    AdvanceY(LineHeight() + sdRepHeader->MaxHeight());
}

void DocumentReportBase::drawPageHeader()
{
    if (isTextEmail()) {
        TextPageHeader();
        return;
    }
    // A page without a header does not move YPos, so its content starts higher up.
    if (!pageAllowed(HeaderPageInd, CurrPage))
        return;
    sdHeader->DrawTo(*this, 0, YPos);
    SetDefaultFont();
    AdvanceY(LineHeight() + sdHeader->MaxHeight());
}

void DocumentReportBase::drawPageFooter()
{
    if (isTextEmail()) {
        TextPageFooter();
        return;
    }
    if (!pageAllowed(FooterPageInd, CurrPage))
        return;
    const double pageHeight = m_writer->PageHeight();
    // The position is set outright and not through AdvanceY, so a footer cannot cause a page
    // break. With margins of 0.5, a page footer of 0.4 and a report footer of 0.6, it starts at 11
    // - 1 - 0.4 - 0.6 = 9.0. YPos is overwritten, and the callers set it again.
    YPos = pageHeight - Margin(FTopMargin) - Margin(FBottomMargin) - sdFooter->MaxHeight() - sdRepFooter->MaxHeight();
    sdFooter->DrawTo(*this, 0, YPos);
    SetDefaultFont();
}

void DocumentReportBase::drawReportFooter()
{
    if (isTextEmail()) {
        TextReportFooter();
        return;
    }
    // With the same numbers this is 9.4, right below the page footer.
    YPos = m_writer->PageHeight() - Margin(FTopMargin) - Margin(FBottomMargin) - sdRepFooter->MaxHeight();
    sdRepFooter->DrawTo(*this, 0, YPos);
    SetDefaultFont();
}

// Draws one text element of a designed section, turning its box from pixels into inches. Lines
// that do not fit the height of the box are dropped, and the default font is in force afterwards.
void DocumentReportBase::DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset)
{
    const double ppi = SectionTarget::PixelsPerInch;
    const double width = element.box.width() / ppi;
    // Page alignment replaces the left edge of the box. With 7.5 inches printable and a box 2.5
    // wide, 5 inches are left over, so centred text starts at 2.5 and right-aligned text at 5.
    const double across = PrintableWidth() - width;
    double left = element.box.left() / ppi;
    if (element.pageAlign == SectionPageAlign::Left)
        left = 0;
    else if (element.pageAlign == SectionPageAlign::Center)
        left = across / 2;
    else if (element.pageAlign == SectionPageAlign::Right)
        left = across;
    m_writer->SetFont(isTextFormat() ? ReportFont{QStringLiteral("Courier New"), 10, Qt::black, element.font.style}
                                     : element.font);
    const double lineHeight = isTextFormat() ? TextLineHeight : m_writer->TextHeight();
    const double height = element.box.height() / ppi;
    double y = topOffset + element.box.top() / ppi;
    double used = 0;
    for (QString line : linesOf(element.text)) {
        do {
            // The first line is drawn even in a box lower than the line. A box 0.35 high with
            // lines of 0.15 takes two of them, as a third would need 0.45.
            if (used > 0 && used + lineHeight > height + 1e-9)
                return SetDefaultFont();
            int n = element.wordWrap ? FitChars(line, false, width) : int(line.size());
            // Taking at least one character shortens the rest each time, so the loop ends even in
            // a very narrow box.
            if (element.wordWrap && n == 0 && !line.isEmpty())
                n = 1;
            QString piece = line.left(n);
            // Trimming keeps the blank at the break from indenting the next line.
            line = line.mid(n).trimmed();
            if (!element.wordWrap && TextWidth(piece) > width)
                piece = FitText(piece, width);
            m_writer->TextBox(QRectF(leftOffset + left, y, width, lineHeight), piece, element.alignment & Qt::AlignHorizontal_Mask);
            y += lineHeight;
            used += lineHeight;
        } while (!line.isEmpty());
    }
    SetDefaultFont();
}

void DocumentReportBase::DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset)
{
    const double ppi = SectionTarget::PixelsPerInch;
    m_writer->DrawImage(QRectF(leftOffset + box.left() / ppi, topOffset + box.top() / ppi, box.width() / ppi,
                               box.height() / ppi),
                        picture);
}

// --- fonts ---------------------------------------------------------------------------

void DocumentReportBase::SetDefaultFont()
{
    if (m_writer)
        m_writer->SetFont(ReportFont{isTextFormat() ? QStringLiteral("Courier New") : QStringLiteral("Arial"), 10,
                                     Qt::black, NoStyle});
}

void DocumentReportBase::SetCaptionFont()
{
    if (m_writer)
        m_writer->SetFont(ReportFont{isTextFormat() ? QStringLiteral("Courier New") : QStringLiteral("Arial"), 9,
                                     Qt::black, BoldStyle});
}

// --- text primitives -----------------------------------------------------------------

void DocumentReportBase::PrintLine(const QString &text, double x)
{
    m_writer->TextOut(x, YPos, text);
    NewLine();
}

void DocumentReportBase::PrintLines(const QString &text, double x)
{
    for (const QString &line : linesOf(text))
        PrintLine(line, x);
}

void DocumentReportBase::PrintCaptionLine(const QString &caption, const QString &value)
{
    SetCaptionFont();
    m_writer->TextOut(0, YPos, caption + u':');
    // The width must be measured while the caption font is still set, as the caption was drawn in
    // it. The extra W leaves a gap: on the grid, "Date" puts its value at 6/12 = 0.5 inch.
    const double x = TextWidth(caption + QStringLiteral(":W"));
    SetDefaultFont();
    m_writer->TextOut(x, YPos, value);
    NewLine();
}

// Draws text from `x` and breaks it to `maxWidth`. Afterwards YPos is still on the last line
// drawn, so the caller ends that line. With `singleLine` only the first piece is drawn, cut
// without regard to words, and the line is ended here. False means the text was empty and nothing
// moved.
bool DocumentReportBase::PrintWrapped(const QString &text, bool singleLine, double maxWidth, double x)
{
    if (text.isEmpty())
        return false;
    bool drawn = false;
    for (const QString &whole : linesOf(text)) {
        QString rest = whole;
        do {
            // A box too narrow for one character still takes one, so every output line makes progress.
            int cut = FitChars(rest, singleLine, maxWidth);
            if (cut <= 0)
                cut = std::min<int>(1, int(rest.size()));
            const QString piece = rest.left(cut);
            // Blanks at the cut are skipped so that the next line does not begin with them.
            while (cut < rest.size() && rest[cut] == u' ')
                ++cut;
            rest = rest.mid(cut);
            if (drawn)
                NewLine();
            m_writer->TextOut(x, YPos, piece);
            drawn = true;
            if (singleLine) {
                NewLine();
                return true;
            }
        } while (!rest.isEmpty());
    }
    return drawn;
}

void DocumentReportBase::PrintRemarksBlock(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    const double m = isTextEmail() ? 0 : 0.5;
    const double x = isTextEmail() ? 0 : 0.075;
    // On a page 8.5 inches wide this leaves 8.5 - 1 - 0.075 - 0.135 = 7.29 inches, or 8.365 in an
    // e-mail text.
    PrintWrapped(text, false, PageWidth() - 2 * m - x - 0.135, x);
    NewLine();
}

void DocumentReportBase::PrintHeading(const QString &text, bool shaded, bool bold, double x, bool advanceAfter)
{
    double lineHeight = LineHeight();
    if (shaded) {
        // The box comes before the text so that the fill does not cover it, and because its page
        // break check may move YPos. A shaded heading ignores the `x` it was given.
        DrawBox(false, true, 0, 1);
        x = 0.06;
        lineHeight = RowHeight();
    }
    if (bold)
        SetCaptionFont();
    else
        SetDefaultFont();
    m_writer->TextOut(x, YPos, text);
    // This adds 0.02 inch outside the text formats, for unshaded headings too and even without
    // `advanceAfter`.
    EndShade();
    SetDefaultFont();
    if (advanceAfter)
        AdvanceY(lineHeight);
}

// --- cells ---------------------------------------------------------------------------

void DocumentReportBase::advanceColumn(int &col, int count)
{
    ++col;
    // Columns count from 1. After column 4 of 4 the index goes back to 1 and the position moves
    // down a row, so a full row needs no further call to end it.
    if (col > count) {
        col = 1;
        AdvanceY(RowHeight());
    }
}

void DocumentReportBase::PrintCell(const QString &text, bool bold, bool truncate, int count, int &col)
{
    if (bold)
        SetCaptionFont();
    const double left = TabCols[size_t(col)];
    // The right edge of a cell is the next tab stop, so the last column needs a stop after it as
    // well.
    m_writer->TextOut(left, YPos, truncate ? FitText(text, TabCols[size_t(col) + 1] - left) : text);
    SetDefaultFont();
    advanceColumn(col, count);
}

void DocumentReportBase::PrintBoxCell(const QString &text, int &col, int count)
{
    SetDefaultFont();
    const double left = TabCols[size_t(col)];
    // Outside the text formats a cell that starts within 0.1 inch of the right printable edge, or
    // beyond it, is not drawn. Its column is still counted, so the rest of the row keeps its
    // place.
    if (isTextFormat())
        m_writer->TextOut(left, YPos, text);
    else if (left + 0.1 < PrintableWidth())
        m_writer->TextBox(QRectF(left, YPos, TabCols[size_t(col) + 1] - left, RowHeight()), text,
                          Qt::AlignLeft | Qt::AlignBottom);
    advanceColumn(col, count);
}

// Prints a caption and its value in two neighbouring columns. With an empty value neither is
// printed and `col` stays, so the next pair takes the free place.
void DocumentReportBase::PrintCaptionCell(const QString &caption, const QString &value, bool wrap, int count, int &col)
{
    if (value.isEmpty())
        return;
    SetCaptionFont();
    m_writer->TextOut(TabCols[size_t(col)], YPos, caption);
    SetDefaultFont();
    // The index is raised directly, not through advanceColumn, which could start a new row between
    // caption and value. The caption must therefore not stand in the last column.
    ++col;
    // Without a caption two blanks take the place of the colon.
    const QString separator = caption.isEmpty() ? QStringLiteral("  ") : QStringLiteral(": ");
    const double left = TabCols[size_t(col)];
    const double width = TabCols[size_t(col) + 1] - left;
    if (wrap) {
        m_writer->TextOut(left, YPos, separator);
        if (isTextEmail())
            PrintWrapped(value, false, width, left + TextWidth(QStringLiteral("W")));
        else
            PrintWrapped(value, false, width - TextWidth(separator + u'W'), left + TextWidth(separator));
    } else if (isTextEmail()) {
        m_writer->TextOut(left, YPos, separator + value);
    } else if (left + 0.1 < PrintableWidth()) {
        m_writer->TextBox(QRectF(left, YPos, width - Pad005, RowHeight()), separator + value,
                          Qt::AlignLeft | Qt::AlignBottom);
    }
    advanceColumn(col, count);
}

void DocumentReportBase::PrintAmountCell(const QString &text, int &col, bool underline, int count)
{
    // On the text grid amounts are plain cells that start at the left stop, and `underline` has no
    // effect.
    if (isTextFormat()) {
        PrintCell(text, false, false, count, col);
        return;
    }
    if (underline)
        m_writer->SetFont(ReportFont{QStringLiteral("Arial"), 10, Qt::black, UnderlineStyle});
    const double left = TabCols[size_t(col)];
    // The pads keep the amount off the column edges: with 0.005 and 0.015, a column from 4.0 to
    // 5.0 gets a box from 4.015 to 4.995.
    if (left + Pad015 + 0.1 < PrintableWidth())
        m_writer->TextBox(QRectF(left + Pad015, YPos, TabCols[size_t(col) + 1] - Pad005 - left - Pad015, RowHeight()), text,
                          Qt::AlignRight | Qt::AlignBottom);
    SetDefaultFont();
    advanceColumn(col, count);
}

void DocumentReportBase::EndRow(int col, int count)
{
    // Only a partly filled row is ended here. Column 1 means that no cell was printed or that
    // advanceColumn has already closed the row.
    if (col > 1 && col <= count)
        AdvanceY(RowHeight());
}

// --- boxes, rules and pictures -------------------------------------------------------

void DocumentReportBase::DrawBox(bool frame, bool shaded, double left, int lines)
{
    // The check covers the whole box, so its lines stay on one page. It is made for text as well,
    // although no box is drawn there.
    CheckPageBreak(YPos + lines * RowHeight());
    if (isTextFormat())
        return;
    // YPos stays near the top of the box, so the caller's text goes into it; a frame moves it down
    // by just 0.01.
    m_writer->Rectangle(QRectF(left, YPos, 7.26 - left, lines * RowHeight() + (frame ? 0.02 : 0)), frame, shaded,
                        ShadeColor);
    if (frame)
        AdvanceY(0.01);
}

void DocumentReportBase::EndShade()
{
    if (!isTextFormat())
        AdvanceY(0.02);
}

void DocumentReportBase::DrawRule(double x1, double x2)
{
    if (isTextFormat())
        return;
    m_writer->Line(x1, YPos, x2, YPos);
    AdvanceY(0.01);
}

bool DocumentReportBase::DrawPicture(const QImage &bitmap, double x)
{
    if (bitmap.isNull())
        return false;
    const double height = bitmap.height() / SectionTarget::PixelsPerInch;
    // A picture that does not fit goes to the next page as a whole. YPos is not moved past it;
    // that is left to the caller.
    CheckPageBreak(YPos + height);
    m_writer->DrawImage(QRectF(x, YPos, bitmap.width() / SectionTarget::PixelsPerInch, height), bitmap);
    return true;
}

// --- column layouts ------------------------------------------------------------------

int ItinInvoiceDocumentBase::setStops(std::initializer_list<double> stops, int count)
{
    // Clearing first keeps stops of a longer earlier layout from remaining behind a shorter one.
    ResetTabs();
    // Stops are stored from index 1, as columns count from 1. A layout of n columns lists n + 1
    // stops, the last being the right edge; the longest here has ten, so TabCols must reach index
    // 10.
    size_t i = 1;
    for (const double stop : stops)
        TabCols[i++] = stop;
    return count;
}

int ItinInvoiceDocumentBase::LoadHeaderColumns()
{
    return isTextEmail() ? setStops({0, 1.65, 7.5}, 2) : setStops({0.05, 1.7, 7.5}, 2);
}

int ItinInvoiceDocumentBase::LoadReservationColumns() { return setStops({0, 1.15, 4.0, 5.15, 7.5}, 4); }
int ItinInvoiceDocumentBase::LoadTravelerColumns() { return setStops({0, 1.15, 7.5}, 2); }
int ItinInvoiceDocumentBase::LoadTicketColumns() { return setStops({0.5, 2.75, 3.15, 4.9, 5.5, 7.5}, 5); }
int ItinInvoiceDocumentBase::LoadProviderLineColumns() { return setStops({0.5, 2.25, 2.95, 7.5}, 3); }
int ItinInvoiceDocumentBase::LoadSegmentColumns() { return setStops({0, 1.9, 2.3, 2.9, 5.25, 6.05, 7.5}, 6); }
int ItinInvoiceDocumentBase::LoadNoteColumns() { return setStops({0, 0.85, 7.5}, 2); }
int ItinInvoiceDocumentBase::LoadProviderDetailColumns() { return setStops({0, 0.85, 3.75, 4.6, 7.5}, 4); }
int ItinInvoiceDocumentBase::LoadSeatColumns() { return setStops({2.85, 3.54, 4.75, 5.49, 6.79}, 4); }

int ItinInvoiceDocumentBase::LoadItinerarySegmentColumns()
{
    return setStops({0, 0.4, 0.85, 1.5, 3.75, 4.15, 4.6, 5.25, 7.5}, 8);
}

int ItinInvoiceDocumentBase::LoadItineraryDayColumns() { return setStops({0, 0.4, 1.15, 4.65, 5.65, 7.5}, 5); }

int ItinInvoiceDocumentBase::LoadCurrencyPricingColumns(bool withTax)
{
    return withTax ? setStops({0, 0.9, 1.65, 2.9, 3.65, 4.65, 5.65, 7.5}, 7) : setStops({0, 0.9, 2.1, 7.5}, 3);
}

int ItinInvoiceDocumentBase::LoadPricingColumns(bool withTax, bool withGST)
{
    if (withTax && withGST)
        return setStops({0, 0.7, 1.95, 2.9, 3.9, 4.6, 5.55, 6.3, 7.5}, 8);
    if (withTax)
        return setStops({0, 0.7, 1.95, 2.65, 3.6, 4.35, 7.5}, 6);
    return setStops({0, 0.75, 7.5}, 2);
}

int ItinInvoiceDocumentBase::LoadItemizedColumns(bool withTax)
{
    // Both layouts share their first six stops, so the columns line up with and without tax. The
    // second column is a gap of 0.1 inch.
    return withTax ? setStops({0.1, 2.575, 2.675, 3.8, 4.85, 5.975, 6.375, 7.26}, 7)
                   : setStops({0.1, 2.575, 2.675, 3.8, 4.85, 5.975}, 5);
}

int ItinInvoiceDocumentBase::LoadGroupedAmountColumns() { return setStops({0, 2.15, 3.4, 4.65, 5.9}, 4); }

int ItinInvoiceDocumentBase::LoadPassengerAmountColumns(int passengers)
{
    // At most five passengers get a column; the first column is for the row labels. Three
    // passengers give stops at 0, 1.25, 3.25, 5.25 and 7.25, with one more beyond, and the result
    // is 4 columns.
    const int n = std::min(passengers, 5);
    const double step = n == 1 || n == 2 ? 2.25 : n == 3 ? 2.0 : 1.25;
    ResetTabs();
    TabCols[1] = 0;
    TabCols[2] = 1.25;
    for (int i = 1; i <= n + 1; ++i)
        TabCols[size_t(2 + i)] = 1.25 + i * step;
    return n + 1;
}

int ItinInvoiceDocumentBase::LoadReservationAmountColumns(bool withTax, bool withGST)
{
    // In an e-mail text the stops move left by 1.25 so that the first is at 0. The last stays at
    // 7.26, which widens the last column: with tax alone it runs from 5.125 to 7.26.
    TextOffset = isTextEmail() ? 1.25 : 0;
    const double t = TextOffset;
    if (withTax && withGST)
        return setStops({1.25 - t, 3.525 - t, 4.475 - t, 5.425 - t, 6.375 - t, 7.26}, 5);
    if (withTax)
        return setStops({1.25 - t, 3.525 - t, 5.425 - t, 6.375 - t, 7.26}, 4);
    return setStops({1.25 - t, 3.525 - t, 7.26}, 2);
}

int ItinInvoiceDocumentBase::LoadTotalsColumns(bool withTax, bool withGST)
{
    if (isTextFormat()) {
        // TextOffset is shared with LoadReservationAmountColumns, so in the text formats the
        // layout loaded last decides its value.
        TextOffset = 0.1;
        if (withTax && withGST)
            return setStops({0, 1.9, 2.25, 3.25, 3.6, 4.5, 4.85, 5.75, 5.9, 6.96}, 9);
        if (withTax)
            return setStops({0, 1.9, 2.25, 4.5, 4.85, 5.75, 5.9, 6.96}, 7);
        return setStops({0, 5.75, 5.9, 6.96}, 3);
    }
    if (withTax && withGST)
        return setStops({0.1, 2.0, 2.35, 3.35, 3.7, 4.6, 4.95, 5.85, 6.0, 6.96}, 9);
    if (withTax)
        return setStops({0.1, 2.0, 2.35, 3.35, 4.95, 5.85, 6.0, 6.96}, 7);
    return setStops({0.1, 5.85, 6.0, 6.96}, 3);
}

int ItinInvoiceDocumentBase::LoadPaymentColumns()
{
    return isTextEmail() ? setStops({0, 2.5, 6.96}, 2) : setStops({0.1, 6.0, 6.96}, 2);
}
