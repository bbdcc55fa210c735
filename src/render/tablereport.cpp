/*
 * Prints tabular reports through a render engine, in inches measured from the margins.
 * GenerateReport drives a run: it creates the tables and initializes the engine, fits the column
 * widths to the page, then prints the criteria page, report header, tables and report footer.
 * PrintTable and PrintRow call each other to walk datasets and their child tables, while
 * PrintRowValues prints each row and adds it to the running totals. The steps share the engine's
 * vertical position, which NewLine advances, breaking the page when room runs out. Widths have to
 * be computed before printing, as rows, headings and totals are placed by them.
 */
#include "render/tablereport.h"

#include "data/textroutines.h"
#include "platform/exception.h"
#include "render/documentrenderengine.h"
#include "render/pagesectionmaker.h"
#include "render/reportformat.h"
#include "util/commonstrings.h"
#include "util/stringfuncs.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

/// The light grey of heading bands.
constexpr unsigned HeadingGrey = 0xDFDFDF;
/// How far a line above a total sits over the total's text.
constexpr double LineAboveGap = 0.1;
/// A heading widens its column by at most this much.
constexpr double MaxHeadingWidening = 1.2;

// The lowest byte is red and the third is blue, so 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor colorOf(unsigned color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

/// Line breaks in the form the engine's wrapping splits at.
QString withBreaks(const QString &text)
{
    QString result = text;
    // Existing pairs are first reduced to a single line feed; otherwise the next step would turn
    // "\r\n" into "\r\r\n".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(u'\n', QStringLiteral("\r\n"));
    return result;
}

QString shortDate(const QDate &date)
{
    return QLocale().toString(date, StringFuncs::ShortDateFormat());
}

QString timeText(const QTime &time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

// The pointers are borrowed from the table and stay valid only as long as its columns are not
// removed.
std::vector<TReportTableColumn *> visibleColumns(const TReportTable &table)
{
    std::vector<TReportTableColumn *> columns;
    for (const auto &column : table.Columns)
        if (!column->Hidden)
            columns.push_back(column.get());
    return columns;
}

/// Tables on one dataset print their rows together; tables fed by their events never share one.
bool shareDataset(const TReportTable &a, const TReportTable &b)
{
    return a.Dataset && a.Dataset == b.Dataset;
}

/// A whole-number total as its column shows it: cents "#,##0.00" on a currency column.
QString totalText(const TReportTableColumn &column, qint64 value)
{
    if (column.Type == ftCurrency)
        return StringFuncs::FormatCents(value);
    if (column.Type == ftFloat)
        return ReportFormat::FormatFloat(column.DisplayFormat, double(value));
    return QString::number(value);
}

// On a currency column the value counts cents and is rounded to a whole one, halves away from
// zero, so 1234.5 becomes 1235 cents. Without a display format 15 significant digits hide binary
// noise: a sum of 0.1 and 0.2 shows as 0.3.
QString floatTotalText(const TReportTableColumn &column, double value)
{
    if (column.Type == ftCurrency)
        return StringFuncs::FormatCents(qint64(std::llround(value)));
    if (column.Type == ftFloat && !column.DisplayFormat.isEmpty())
        return ReportFormat::FormatFloat(column.DisplayFormat, value);
    return QString::number(value, 'g', 15);
}

} // namespace

TrmBaseReport::TrmBaseReport(std::unique_ptr<RenderEngine> engine)
    : m_engine(engine ? std::move(engine) : std::make_unique<DocumentRenderEngine>()),
      m_pageHeader(PageSectionMaker::Make({})), m_pageFooter(PageSectionMaker::Make({})),
      m_reportHeader(PageSectionMaker::Make({})), m_reportFooter(PageSectionMaker::Make({}))
{
    // The value starts as the field name in guillemets, so a field that ProcessField leaves alone,
    // such as a From Date with no valid date, stays visible in the output as «From Date». The
    // lambda holds this, which works because the report owns the engine.
    m_engine->FieldValue = [this](const QString &field) {
        QString value = u'«' + field + u'»';
        ProcessField(field, value);
        return value;
    };
}

TrmBaseReport::~TrmBaseReport() = default;

void TrmBaseReport::LoadHeaderFooterSections(const QByteArray &pageHeader, const QByteArray &pageFooter,
                                             const QByteArray &reportHeader, const QByteArray &reportFooter)
{
    m_pageHeader->LoadFromBlob(pageHeader);
    m_pageFooter->LoadFromBlob(pageFooter);
    m_reportHeader->LoadFromBlob(reportHeader);
    m_reportFooter->LoadFromBlob(reportFooter);
}

// Setting the parameters is what turns the criteria page on: even an empty list makes
// PrintCriteriaPage print its titles.
void TrmBaseReport::SetReportParams(const QStringList &params)
{
    m_params = params;
}

// Has an effect only with a DocumentRenderEngine; with another engine the call is silently
// ignored.
void TrmBaseReport::SetOutputFormat(ReportOutputFormat format)
{
    if (auto *document = dynamic_cast<DocumentRenderEngine *>(m_engine.get()))
        document->OutputFormat = format;
}

QString TrmBaseReport::ReportFileName()
{
    auto *document = dynamic_cast<DocumentRenderEngine *>(m_engine.get());
    return document ? document->ReportFilename() : QString();
}

// Before the engine is initialized the width comes from the paper size, with the sides swapped for
// landscape: Letter gives 8.5 upright and 11 in landscape.
double TrmBaseReport::PageWidth() const
{
    if (m_engine->Initialized())
        return m_engine->PageWidth();
    const QSizeF paper = DocumentRenderEngine::PaperOf(PaperSize).size(QPageSize::Inch);
    return Orientation == QPageLayout::Landscape ? paper.height() : paper.width();
}

// The footer's height is taken off in text lines, and one more line is held in reserve. With 50
// engine rows, a footer of 0.5 and a text height of 0.2, 50 - 2.5 is cut to 47 and the result is
// 46.
int TrmBaseReport::RowsLeft()
{
    return int(m_engine->RowsLeft() - m_pageFooter->MaxHeight() / TextHeight()) - 1;
}

// Counts from zero at the top margin; a partly used line is cut off.
int TrmBaseReport::CurrentRow()
{
    return int((m_engine->YPos - TopMargin) / TextHeight());
}

// A null dataset falls back to ReportDataset. The returned reference survives further AddTable
// calls, since the list holds pointers to the tables, but it dangles once CreateTables clears the
// list.
TReportTable &TrmBaseReport::AddTable(const QString &name, DataSet *dataset)
{
    auto table = std::make_unique<TReportTable>(name, dataset ? dataset : ReportDataset);
    // Mode 1 prints the heading at the top of each page that NewPage opens with table headings.
    table->PrintHeader = 1;
    table->PrintSubTotal = true;
    Tables.push_back(std::move(table));
    return *Tables.back();
}

// Only the name asked for is put in upper case, so a table is found only if its stored Name is
// upper case too. A missing table gives null with allowMissing and an exception without it.
TReportTable *TrmBaseReport::FindTable(const QString &name, bool allowMissing) const
{
    const QString upper = name.toUpper();
    for (const auto &table : Tables)
        if (table->Name == upper)
            return table.get();
    if (allowMissing)
        return nullptr;
    throw Exception(QStringLiteral("Table Not Found: ") + upper);
}

void TrmBaseReport::UpdateStatus(const QString &message)
{
    if (!StatusCallback)
        return;
    // The callback can raise m_cancel. The exception thrown then unwinds the whole run to
    // GenerateReport, which still finalizes the engine and passes it the flag. NewPage calls this,
    // so a long run can be cancelled at each page it opens.
    StatusCallback(message, m_cancel);
    if (m_cancel)
        throw Exception(QStringLiteral("Report Processing Cancelled"));
}

// --- the run -----------------------------------------------------------------------------

void TrmBaseReport::GenerateReport()
{
    // Runs before StartReport copies margins, fonts and paper to the engine, so a handler can
    // still change them. Tables added here would be lost when CreateTables clears the list.
    if (OnGenerateReport)
        OnGenerateReport();
    StartReport();
    try {
        // Needs the tables from CreateTables and an initialized engine to measure text. It comes
        // before OnBeforePrintReport, so that handler already finds the final positions and
        // widths.
        CalculateColumnWidths();
        if (OnBeforePrintReport)
            OnBeforePrintReport();
        PrintCriteriaPage();
        PrintReportHeader();
        if (OnBeforePrintReportBody)
            OnBeforePrintReportBody();
        PrintTables();
        if (OnAfterPrintReportBody)
            OnAfterPrintReportBody();
        PrintReportFooter();
        if (OnAfterPrintReport)
            OnAfterPrintReport();
    } catch (...) {
        // The engine is finalized on failure as well, and the exception then goes on to the
        // caller.
        FinishReport();
        throw;
    }
    FinishReport();
}

void TrmBaseReport::StartReport()
{
    CreateTables();
    // NewPage increments before printing, so starting at zero makes the first counted page number
    // 1.
    CurrentPage = 0;
    FirstPage = 1;
    m_cancel = false;
    m_engine->LeftMargin = LeftMargin;
    m_engine->TopMargin = TopMargin;
    m_engine->RightMargin = RightMargin;
    m_engine->BottomMargin = BottomMargin;
    m_engine->Orientation = Orientation;
    m_engine->FontName = FontName;
    m_engine->FontSize = FontSize;
    m_engine->PaperSize = PaperSize;
    // Comes last because the engine must have its page settings before it is initialized.
    m_engine->Initialize();
}

void TrmBaseReport::FinishReport()
{
    m_engine->Finalize(m_cancel);
}

void TrmBaseReport::CreateTables()
{
    Tables.clear();
}

void TrmBaseReport::PrintSection(ReportPageSection &section, double yPos)
{
    m_engine->PrintSection(section, yPos);
}

// Leaves value untouched for an unknown field or an invalid date, which lets the caller supply a
// default and a derived report add its own fields.
void TrmBaseReport::ProcessField(const QString &fieldName, QString &value)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (fieldName == u"Report Title")
        value = ReportTitle;
    else if (fieldName == u"Report Subtitle")
        value = ReportSubTitle;
    else if (fieldName == u"Page #")
        value = QStringLiteral("Page ") + QString::number(CurrentPage - FirstPage + 1);
    else if (fieldName == u"From Date" && FromDate.isValid())
        value = StrFrom + QStringLiteral(": ") + shortDate(FromDate.date());
    else if (fieldName == u"To Date" && ToDate.isValid())
        value = StrTo + QStringLiteral(": ") + shortDate(ToDate.date());
    else if (fieldName == u"Date")
        value = shortDate(now.date());
    else if (fieldName == u"Time")
        value = timeText(now.time());
    else if (fieldName == u"Date/Time" || fieldName == u"DateTime")
        value = shortDate(now.date()) + u' ' + timeText(now.time());
}

// Here, and in DrawLine and DrawRectangle, x counts from the left margin while the engine counts
// from the paper's edge. Code that calls the engine directly has to add LeftMargin itself.
void TrmBaseReport::PrintPosition(const QString &value, double x, double width, ColumnJustification justification,
                                  int fontStyle, const ReportFont *font)
{
    m_engine->PrintPosition(value, LeftMargin + x, width, justification, fontStyle, font);
}

void TrmBaseReport::DrawLine(double x, double width, double y)
{
    m_engine->DrawLine(LeftMargin + x, width, y);
}

void TrmBaseReport::DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                                  unsigned fillColor)
{
    m_engine->DrawRectangle(border, filled, LeftMargin + x, y, width, height, colorOf(fillColor));
}

int TrmBaseReport::footerLines()
{
    // Rounds to the nearest line instead of cutting off: a footer of 0.5 with a text height of
    // 0.18 is 2.8 lines and reserves 3.
    return int(std::nearbyint(m_pageFooter->MaxHeight() / TextHeight()));
}

// The footer's lines and one spare are added to the lines asked for, so body text does not run
// into the footer. When the engine reports that the room is gone, the new page gets its sections
// and table headings before the caller goes on.
void TrmBaseReport::NewLine(int minLines)
{
    if (m_engine->NewLine(minLines + footerLines() + 1))
        NewPage(true, true);
}

void TrmBaseReport::NewPage(bool printPageSections, bool printTableHeaders)
{
    m_engine->NewPage();
    // Counted before the status message and the page sections, since both show the number and
    // pageAllows tests it.
    ++CurrentPage;
    UpdateStatus(QStringLiteral("Generating Page ") + QString::number(CurrentPage));
    AfterNewPage();
    if (!printPageSections)
        return;
    PrintPageSections();
    if (printTableHeaders)
        PrintTableHeaders(nullptr);
}

// 0 means every page, 1 only the first and 2 all but the first; other values suppress the section.
// The test uses CurrentPage, so a report header page counts as page 1 and the body then starts on
// page 2.
bool TrmBaseReport::pageAllows(int indicator) const
{
    switch (indicator) {
    case 0:
        return true;
    case 1:
        return CurrentPage == 1;
    case 2:
        return CurrentPage > 1;
    default:
        return false;
    }
}

void TrmBaseReport::PrintPageSections()
{
    if (m_pageHeader->MaxHeight() > 0 && pageAllows(HeaderPageInd))
        m_engine->PrintPageHeader(*m_pageHeader);
    if (m_pageFooter->MaxHeight() > 0 && pageAllows(FooterPageInd))
        m_engine->PrintPageFooter(*m_pageFooter);
}

void TrmBaseReport::PrintReportHeader()
{
    if (m_reportHeader->MaxHeight() > 0) {
        NewPage(false, false);
        PrintSection(*m_reportHeader);
    }
    // Opens the first body page whether or not there was a report header, so PrintTables can rely
    // on a page with its headings in place.
    NewPage(true, true);
}

void TrmBaseReport::PrintReportFooter()
{
    if (m_reportFooter->MaxHeight() <= 0)
        return;
    // The report footer gets a page of its own, without page header, page footer or table
    // headings.
    NewPage(false, false);
    PrintSection(*m_reportFooter);
}

void TrmBaseReport::PrintCriteriaPage()
{
    if (!m_params)
        return;
    const double width = PageWidth() - LeftMargin - RightMargin;
    // Goes straight to the engine, so this page is not added to CurrentPage and gets no page
    // header or footer.
    m_engine->NewPage();
    NewLine(1);
    PrintPosition(ReportTitle, 0, width, ColumnJustification::Center, BoldStyle, nullptr);
    NewLine(1);
    PrintPosition(QStringLiteral("Report Selection Criteria"), 0, width, ColumnJustification::Center, BoldStyle,
                  nullptr);
    NewLine(1);
    NewLine(1);
    for (const QString &line : *m_params) {
        // Each line is a name and a value split by a tab. "&Agency\tNorth" prints "Agency:" beside
        // "North"; a line without a tab or with a blank value is skipped.
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2 || TrimBlanksCR(fields.at(1)).isEmpty())
            continue;
        QString name = fields.at(0);
        PrintPosition(name.remove(u'&') + u':', 0.25, 2, ColumnJustification::Right, BoldStyle, nullptr);
        // The name's box ends at 2.25 and the value starts at 2.35, both from the margin, which
        // leaves a gap of 0.1 between them.
        m_engine->PrintTextBox(fields.at(1), LeftMargin + 2.35, m_engine->PageWidth() - RightMargin - 2.6, 0,
                               ColumnJustification::Left, NoStyle, nullptr, false, true);
    }
}

// --- layout ------------------------------------------------------------------------------

void TrmBaseReport::CalculateColumnWidths()
{
    for (const auto &table : Tables) {
        // Hiding passes down through several levels only when each parent stands before its
        // children in Tables, as the list is walked once.
        if (table->ParentTable && table->ParentTable->Hidden)
            table->Hidden = true;
        if (table->Hidden)
            continue;
        const std::vector<TReportTableColumn *> columns = visibleColumns(*table);
        double total = 0, fixed = 0;
        int stretchable = 0;
        bool shrinkable = false;
        for (TReportTableColumn *column : columns) {
            double headingWidth = 0;
            for (const QString &line : withBreaks(column->Heading).split(QStringLiteral("\r\n")))
                headingWidth = std::max(headingWidth, m_engine->TextWidth(line));
            // A column asking for 1.0 with a heading 1.1 wide becomes 1.1, but with a heading of
            // 1.5 it stops at 1.2 and the heading wraps.
            if (headingWidth > column->DesiredWidth)
                column->DesiredWidth = std::min(headingWidth, MaxHeadingWidening * column->DesiredWidth);
            total += column->DesiredWidth;
            // Padding lies between columns, so the last one adds none.
            if (column != columns.back())
                total += column->Padding;
            if (column->Stretch)
                ++stretchable;
            if (column->Shrink)
                shrinkable = true;
            else
                fixed += column->DesiredWidth;
        }
        const double spare = PageWidth() - total - LeftMargin - RightMargin - table->Indent;
        // Without a column that may shrink the widths stay as asked and the texts are cut to them.
        const double factor =
            spare < 0 && shrinkable ? std::max(0.0, (total + spare - fixed) / (total - fixed)) : 1.0;
        double position = 0;
        for (TReportTableColumn *column : columns) {
            column->Position = position;
            column->ActualWidth = column->DesiredWidth;
            // Spare room is shared equally, not in proportion: 3 inches over two stretching
            // columns adds 1.5 to each. The divisor cannot be zero here, as this column was
            // counted in it.
            if (column->Stretch && spare > 0)
                column->ActualWidth += spare / stretchable;
            else if (column->Shrink && spare < 0)
                column->ActualWidth = column->DesiredWidth * factor;
            position += column->ActualWidth + column->Padding * factor;
        }
    }
}

// Returns the next line and takes it off text. Callers loop until text is empty, so each call has
// to shorten it.
QString TrmBaseReport::WrapColumnText(QString &text, double width)
{
    return m_engine->WrapText(text, width, nullptr);
}

// --- tables ------------------------------------------------------------------------------

void TrmBaseReport::PrintTables()
{
    for (size_t i = 0; i < Tables.size(); ++i) {
        TReportTable &table = *Tables[i];
        // Child tables are left to PrintRow, which prints them under each row of their parent.
        if (table.ParentTable || table.Hidden)
            continue;
        // PrintTable prints the tables on its dataset inside its own loop, so a later one gets no
        // separate pass over the same rows.
        const bool printedWithEarlier = std::any_of(Tables.begin(), Tables.begin() + qsizetype(i), [&](const auto &t) {
            return !t->ParentTable && shareDataset(*t, table);
        });
        if (!printedWithEarlier)
            PrintTable(table, false);
    }
    // Grand totals wait until all tables are done, because a child table is printed again for each
    // parent row and its sums keep growing until the end.
    for (const auto &table : Tables)
        if (table->PrintGrandTotal && !table->Hidden)
            PrintGrandTotals(*table);
}

// With singleRow the current record is printed and the dataset is not moved; the loop of the table
// sharing it does that.
void TrmBaseReport::PrintTable(TReportTable &table, bool singleRow)
{
    // Counts the rows of this call alone; PrintSubTotals uses it to tell a single row from
    // several.
    table.RowsPrinted = 0;
    if (!table.DoValidateTable())
        return;
    table.DoBeforePrintTable();
    if (singleRow) {
        for (int i = 0; i < table.RowsBefore; ++i)
            NewLine(1);
        PrintRow(table);
        for (int i = 0; i < table.RowsAfter; ++i)
            NewLine(1);
    } else if (!table.Eof()) {
        for (int i = 0; i < table.RowsBefore; ++i)
            NewLine(1);
        // Mode 2 heads this table each time it starts. Mode 3 on a top-level table prints its
        // heading together with those of its mode 3 children. Mode 1 needs nothing here, as
        // NewPage handles it.
        if (table.PrintHeader == 2)
            PrintTableHeader(table, true);
        else if (table.PrintHeader == 3 && !table.ParentTable)
            PrintTableHeaders(&table);
        while (!table.Eof()) {
            PrintRow(table);
            // The tables sharing the dataset print before Next, while the record is still the one
            // just printed.
            for (const auto &other : Tables)
                if (other.get() != &table && !other->Hidden && other->ParentTable == table.ParentTable
                    && shareDataset(*other, table))
                    PrintTable(*other, true);
            for (int i = 0; i < table.RowsAfter; ++i)
                NewLine(1);
            table.Next();
            // Breaks only when another row follows, so the table does not end on an empty page.
            if (!table.Eof() && table.PageBreakOnNewRow)
                NewPage(true, true);
        }
    }
    if (table.PrintSubTotal)
        PrintSubTotals(table);
    table.DoAfterPrintTable();
}

void TrmBaseReport::PrintRow(TReportTable &table)
{
    // A rejected row prints nothing, adds nothing to the totals and prints no child tables.
    if (!table.ValidateRow())
        return;
    table.DoBeforePrintRow();
    PrintRowValues(table);
    ++table.RowsPrinted;
    // A child sharing its dataset with an earlier child printed row by row with it.
    for (auto child = Tables.begin(); child != Tables.end(); ++child) {
        if ((*child)->ParentTable != &table || (*child)->Hidden)
            continue;
        const bool printedWithEarlier = std::any_of(Tables.begin(), child, [&](const auto &earlier) {
            return earlier->ParentTable == &table && !earlier->Hidden && shareDataset(*earlier, **child);
        });
        if (!printedWithEarlier)
            PrintTable(**child, false);
    }
    table.DoAfterPrintRow();
}

void TrmBaseReport::PrintRowValues(TReportTable &table)
{
    // Hidden columns are included, so they gather totals too, though only visible ones are printed
    // below.
    for (const auto &column : table.Columns) {
        if (!column->ValueAssigned)
            table.SetFieldValue(*column);
        // Whole numbers and currency are summed as integers, currency in cents, so these totals
        // pick up no rounding errors.
        if (column->Type == ftInteger || column->Type == ftCurrency) {
            column->SubTotal += column->IntValue;
            column->GrandTotal += column->IntValue;
        } else if (column->Type == ftFloat) {
            column->SubTotalFloat += column->FloatValue;
            column->GrandTotalFloat += column->FloatValue;
        }
    }
    const std::vector<TReportTableColumn *> columns = visibleColumns(table);
    const double bandWidth = PageWidth() - LeftMargin - RightMargin - table.Indent;
    bool wrappedTextLeft = false;
    // Each pass prints one line of the row, and at least one line is used even when all values are
    // empty. A text that wraps to three lines takes three passes, while the unwrapped columns
    // beside it appear only in the first, as their text is cleared.
    do {
        // Drawn before the texts so that it lies behind them, one line high for each pass.
        if (table.Shading != 0)
            DrawRectangle(false, true, table.Indent, yPos(), bandWidth, TextHeight(), table.Shading);
        for (TReportTableColumn *column : columns) {
            if (column->StrValue.isEmpty())
                continue;
            const double x = table.Indent + column->Position;
            // The handler is not called for an empty StrValue. While a wrapped neighbour needs
            // more lines it is called again on each pass, unless it clears StrValue itself.
            if (column->OnColumnPrint) {
                column->OnColumnPrint(table, *column);
            } else if (column->WordWrap) {
                const QString line = WrapColumnText(column->StrValue, column->ActualWidth);
                PrintPosition(line, x, column->ActualWidth, column->Justification, column->FontStyle, column->Font);
            } else {
                PrintPosition(column->StrValue, x, column->ActualWidth, column->Justification, column->FontStyle,
                              column->Font);
                column->StrValue.clear();
            }
        }
        // May break the page in the middle of a row; the remaining wrapped lines then follow below
        // the repeated headings.
        NewLine(1);
        // A column that draws itself keeps its text; only wrapped texts the model cuts make further lines.
        wrappedTextLeft = std::any_of(columns.begin(), columns.end(), [](const TReportTableColumn *column) {
            return column->WordWrap && !column->OnColumnPrint && !column->StrValue.isEmpty();
        });
    } while (wrappedTextLeft);
}

// --- headings ----------------------------------------------------------------------------

void TrmBaseReport::shadedBand(int lines)
{
    // Leaves the vertical position unchanged, so the caller prints its text over the band.
    DrawRectangle(false, true, 0, yPos(), PageWidth() - LeftMargin - RightMargin, lines * TextHeight(), HeadingGrey);
}

void TrmBaseReport::PrintTableHeader(TReportTable &table, bool shaded)
{
    // Keeps a heading from standing at the bottom of a page without rows below it.
    if (RowsLeft() < 4) {
        NewPage(true, true);
        NewLine(1);
    }
    // A heading of the table's own replaces the column headings.
    if (!table.Heading.isEmpty()) {
        if (shaded)
            shadedBand(1);
        PrintPosition(table.Heading, table.Indent, PageWidth() - LeftMargin - RightMargin, ColumnJustification::Left,
                      NoStyle, nullptr);
        NewLine(1);
        return;
    }
    std::vector<TReportTableColumn *> columns;
    // Columns squeezed to zero width by CalculateColumnWidths get no heading.
    for (TReportTableColumn *column : visibleColumns(table))
        if (column->ActualWidth > 0)
            columns.push_back(column);
    std::vector<QString> headings;
    for (TReportTableColumn *column : columns)
        headings.push_back(shaded ? withBreaks(column->Heading) : column->Heading);
    auto anyLeft = [&headings] {
        return std::any_of(headings.begin(), headings.end(), [](const QString &h) { return !h.isEmpty(); });
    };
    if (shaded) {
        // The band has to be drawn before the text, so its height must be known first. Wrapping
        // uses up the strings, hence the trial run on a copy: headings of one and three lines give
        // a band of three.
        std::vector<QString> counting = headings;
        int lines = 0;
        while (std::any_of(counting.begin(), counting.end(), [](const QString &h) { return !h.isEmpty(); })) {
            for (size_t i = 0; i < columns.size(); ++i)
                if (!counting[i].isEmpty())
                    WrapColumnText(counting[i], columns[i]->ActualWidth);
            ++lines;
        }
        if (lines > 0)
            shadedBand(lines);
    }
    while (anyLeft()) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (headings[i].isEmpty())
                continue;
            TReportTableColumn &column = *columns[i];
            // Without shading the whole heading goes out in one pass; with shading each pass takes
            // one wrapped line, and shorter headings stay blank below their last line.
            QString line = headings[i];
            if (shaded)
                line = WrapColumnText(headings[i], column.ActualWidth);
            else
                headings[i].clear();
            PrintPosition(line, table.Indent + column.Position, column.ActualWidth, column.Justification,
                          column.FontStyle, column.Font);
        }
        NewLine(1);
    }
}

// A null parent collects the mode 1 tables for the top of a page; otherwise it is the parent and
// its direct children in mode 3. Tables with neither heading nor columns are left out, so they do
// not add to the band's height.
std::vector<TReportTable *> TrmBaseReport::headingGroup(TReportTable *parent) const
{
    std::vector<TReportTable *> group;
    for (const auto &table : Tables) {
        if (table->Hidden || (table->Heading.isEmpty() && table->Columns.empty()))
            continue;
        const bool joins = parent ? table->PrintHeader == 3 && (table.get() == parent || table->ParentTable == parent)
                                  : table->PrintHeader == 1;
        if (joins)
            group.push_back(table.get());
    }
    return group;
}

void TrmBaseReport::PrintTableHeaders(TReportTable *parentTable)
{
    const std::vector<TReportTable *> group = headingGroup(parentTable);
    // A group first gets a common band of one line per table; a single table relies on the band
    // that PrintTableHeader draws.
    if (group.size() > 1)
        shadedBand(int(group.size()));
    for (TReportTable *table : group)
        PrintTableHeader(*table, true);
}

// --- totals ------------------------------------------------------------------------------

void TrmBaseReport::printColumnValue(const TReportTable &table, const TReportTableColumn &column,
                                     const QString &caption, const QString &value, bool lineAbove, bool printNewLine,
                                     bool printBold, ColumnJustification alignment, bool dropCaption)
{
    const double x = column.Position + table.Indent;
    const bool dropped = lineAbove || dropCaption;
    if (dropped) {
        if (lineAbove)
            DrawLine(x, column.ActualWidth, yPos());
        // Moves the text below the line: with the position at 5.0 the line is drawn at 5.0 and the
        // text at 5.1. Without a new line the position returns to 5.0, so the next total in the
        // same row lines up.
        setYPos(yPos() + LineAboveGap);
    }
    const int style = printBold ? BoldStyle : NoStyle;
    // The caption sits in a box 3 wide that ends at the column's left edge, right against the
    // value.
    PrintPosition(caption, x - 3, 3, ColumnJustification::Right, style, nullptr);
    PrintPosition(value, x, column.ActualWidth, alignment, style, nullptr);
    if (printNewLine)
        NewLine(1);
    else if (dropped)
        setYPos(yPos() - LineAboveGap);
}

void TrmBaseReport::PrintColumnValue(const QString &caption, const QString &value, const QString &tableName,
                                     const QString &colName, bool lineAbove, bool printNewLine, bool printBold,
                                     ColumnJustification alignment, bool dropCaption)
{
    const TReportTable &table = *FindTable(tableName);
    printColumnValue(table, table.FindColumn(colName), caption, value, lineAbove, printNewLine, printBold, alignment,
                     dropCaption);
}

// On a currency column the value is in cents, so 12345 prints as 123.45.
void TrmBaseReport::PrintColumnTotal(const QString &caption, qint64 value, const QString &tableName,
                                     const QString &colName, bool lineAbove, bool printNewLine, bool printBold)
{
    const TReportTable &table = *FindTable(tableName);
    const TReportTableColumn &column = table.FindColumn(colName);
    printColumnValue(table, column, caption, totalText(column, value), lineAbove, printNewLine, printBold,
                     ColumnJustification::Right, false);
}

void TrmBaseReport::PrintColumnFloatTotal(const QString &caption, double value, const QString &tableName,
                                          const QString &colName, bool lineAbove, bool printNewLine, bool printBold)
{
    const TReportTable &table = *FindTable(tableName);
    const TReportTableColumn &column = table.FindColumn(colName);
    printColumnValue(table, column, caption, floatTotalText(column, value), lineAbove, printNewLine, printBold,
                     ColumnJustification::Right, false);
}

void TrmBaseReport::printTotal(const TReportTable &table, const TReportTableColumn &column, bool bold, bool subTotal)
{
    // The column itself, not its name: two columns may show the same field.
    const QString text = column.Type == ftFloat
                             ? floatTotalText(column, subTotal ? column.SubTotalFloat : column.GrandTotalFloat)
                             : totalText(column, subTotal ? column.SubTotal : column.GrandTotal);
    // No new line, so all totals of a table share one row; PrintSubTotals and PrintGrandTotals
    // move on afterwards.
    printColumnValue(table, column, QString(), text, true, false, bold, ColumnJustification::Right, false);
}

void TrmBaseReport::PrintSubTotals(TReportTable &table)
{
    if (table.OnBeforePrintSubTotals)
        table.OnBeforePrintSubTotals(table);
    bool printed = false;
    // The subtotal of a single row would only repeat that row. The event handlers run regardless
    // of the count.
    if (table.RowsPrinted > 1) {
        for (TReportTableColumn *column : visibleColumns(table)) {
            if (column->IsNumeric() && column->PrintSubTotal) {
                printTotal(table, *column, false, true);
                printed = true;
            }
        }
    }
    if (table.OnPrintSubTotals)
        table.OnPrintSubTotals(table);
    if (printed || table.OnPrintSubTotals) {
        NewLine(1);
        NewLine(1);
    }
    // Starts the next run of the table at zero, hidden columns included, so a child's subtotals
    // cover just one parent row. Grand totals are kept.
    for (const auto &column : table.Columns) {
        column->SubTotal = 0;
        column->SubTotalFloat = 0;
    }
}

void TrmBaseReport::PrintGrandTotals(TReportTable &table)
{
    bool printed = false;
    // Unlike subtotals these do not depend on the row count, so a table with one row still prints
    // them.
    for (TReportTableColumn *column : visibleColumns(table)) {
        if (column->IsNumeric() && column->PrintGrandTotal) {
            printTotal(table, *column, true, false);
            printed = true;
        }
    }
    if (printed) {
        NewLine(1);
        NewLine(1);
    }
}

// --- back-office reports -----------------------------------------------------------------

void TrmBaseVQZReport::ProcessField(const QString &fieldName, QString &value)
{
    // The base fields are filled in first, so a name matched below has the last word.
    TrmBaseReport::ProcessField(fieldName, value);
    const QString titles[] = {RepTitle1, RepTitle2, RepTitle3, RepTitle4, RepTitle5};
    for (int i = 0; i < 5; ++i)
        if (fieldName == QStringLiteral("Agency Title %1").arg(i + 1))
            value = titles[i];
    if (fieldName == u"Login")
        value = GlobalUserName;
    else if (fieldName == u"Alias")
        value = GlobalAlias;
}
