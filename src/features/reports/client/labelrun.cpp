/*
 * Prints a run of address labels on a canvas, or into a recorded report. Run sets up the report
 * and calls Print from its print callback. Print takes the text of each row from a LabelComposer
 * and the place of each label from a LabelSheet, then draws the lines downwards from the label's
 * corner. A running label count is what ties rows, copies and pages together, so it has to grow by
 * exactly one per label drawn.
 */
#include "features/reports/client/labelrun.h"

#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/client/labelsheet.h"
#include "features/reports/client/postalbarcode.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QRectF>

#include <algorithm>

namespace LabelRun {

namespace {

// Lines sit 1.2 times the font size apart, in inches.
double lineHeight(const ReportFont &font)
{
    // Points become inches at 72 to the inch: a 10-point font gives 10 * 1.2 / 72, about 0.167
    // inch.
    return (font.size > 0 ? font.size : 10) * 1.2 / 72.0;
}

RecordedStep::OutlineShape outlineShape(LabelSheet::Shape shape)
{
    switch (shape) {
    case LabelSheet::Shape::RoundRectangle:
        return RecordedStep::OutlineShape::RoundRectangle;
    case LabelSheet::Shape::Rectangle:
        return RecordedStep::OutlineShape::Rectangle;
    case LabelSheet::Shape::Round:
        break;
    }
    return RecordedStep::OutlineShape::Ellipse;
}

// Every position of the sheet, in the layout's shape with a teal pen; only the preview draws them.
void addOutlines(ReportCanvas &canvas, const LabelSheet &sheet)
{
    const RecordedStep::OutlineShape shape = outlineShape(sheet.OutlineShape());
    for (int row = 1; row <= sheet.Down(); ++row) {
        // Columns and rows count from 1, as LabelSheet::Box expects.
        for (int column = 1; column <= sheet.Across(); ++column)
            canvas.Outline(sheet.Box(column, row), shape, QColor(0, 0x80, 0x80));
    }
}

// A barcode line takes the room of a 12-point line, its bars in the middle.
constexpr double BarcodeLineHeight = 12 * 1.2 / 72.0;

// One line of a label as it is drawn: its text, or the bars of its postal code.
struct DrawnLine
{
    QString text;
    QList<QRectF> bars;
};

// Bars are worked out once per row here, so the copies of a label do not encode the same code
// again.
QList<DrawnLine> drawnLines(const QList<LabelLine> &lines)
{
    QList<DrawnLine> drawn;
    drawn.reserve(lines.size());
    for (const LabelLine &line : lines) {
        // A code the barcode cannot carry prints as text in the layout's font.
        drawn << DrawnLine{line.text, line.barcode ? PostalBarcode::Bars(line.text) : QList<QRectF>()};
    }
    return drawn;
}

void drawLines(ReportCanvas &canvas, const QList<DrawnLine> &lines, double left, double top, double step,
               const QColor &color)
{
    for (const DrawnLine &line : lines) {
        // An empty bar list means plain text, whether the line never was a barcode or could not be
        // encoded. Blank text also moves down one step, which keeps the lines below it in place.
        if (line.bars.isEmpty()) {
            canvas.TextAt(left, top, line.text);
            top += step;
            continue;
        }
        // The room is 0.2 inch and a full bar 0.125, so the bars start 0.0375 inch below the top
        // of the line.
        const double barsTop = top + (BarcodeLineHeight - PostalBarcode::BarHeight) / 2;
        for (const QRectF &bar : line.bars)
            canvas.Rectangle(bar.translated(left, barsTop), false, true, color);
        top += BarcodeLineHeight;
    }
}

} // namespace

QString AddressTypeCode(int useAddress)
{
    // The numbers are positions in LabelFields::AddressChoices plus one. Choice 2, "Primary Only",
    // has no case of its own and gets "1" from the default.
    switch (useAddress) {
    case 1:
        return QStringLiteral("0");
    case 3:
        return QStringLiteral("2");
    case 4:
        return QStringLiteral("3");
    case 5:
        return QStringLiteral("5");
    default:
        return QStringLiteral("1");
    }
}

QString MonthColumnName(const QDate &date)
{
    // The C locale keeps the month names English whatever language the program runs in; a
    // translated name would not match the column names.
    return QLocale::c().monthName(date.month(), QLocale::ShortFormat).toUpper() + QString::number(date.month());
}

ReportFont FontOf(const TLabelRec &layout)
{
    ReportFont font;
    font.name = layout.LFont.isEmpty() ? QStringLiteral("Arial") : layout.LFont;
    // The same fallback of 10 points stands in lineHeight, so change both together.
    font.size = layout.FSize > 0 ? layout.FSize : 10;
    font.style = (layout.FBold ? BoldStyle : NoStyle) | (layout.FItalic ? ItalicStyle : NoStyle)
        | (layout.FUnderline ? UnderlineStyle : NoStyle);
    // The stored name leads to a colour reference, whose red and blue must be swapped before
    // QColor reads it as RGB.
    font.color = QColor::fromRgb(LabelFields::ColorRefToRgb(LabelFields::LabelNameToColor(layout.FColor)));
    return font;
}

int Print(ReportCanvas &canvas, const TLabelRec &layout, const QList<LabelAddressRow> &rows, const Options &options,
          bool &cancelled, const LabelCaptions &captions)
{
    // This throws for a layout without labels across or down, before anything is drawn.
    const LabelSheet sheet(layout);
    const LabelComposer composer(layout, captions);
    const ReportFont font = FontOf(layout);
    const double step = lineHeight(font);
    const int copies = std::max(layout.NoOfCopies, 1);
    cancelled = false;
    int count = 0;
    int page = 0;
    if (options.outlines)
        addOutlines(canvas, sheet);
    canvas.SetFont(font);
    for (const LabelAddressRow &row : rows) {
        const QList<DrawnLine> lines = drawnLines(composer.Lines(row));
        for (int copy = 0; copy < copies; ++copy) {
            const LabelPosition position = sheet.Position(count);
            // Positions follow one another, so the page grows by at most one at a time. With 30
            // labels to a sheet and none skipped, the label with count 30 is the first on page 1.
            if (position.page > page) {
                // The callback is asked before the page break, so a cancelled run does not end
                // with an empty page. Pages count from 0 here and from 1 for the callback.
                if (options.progress && !options.progress(page + 1)) {
                    cancelled = true;
                    return count;
                }
                canvas.NewPage();
                page = position.page;
                if (options.outlines)
                    addOutlines(canvas, sheet);
                canvas.SetFont(font);
            }
            drawLines(canvas, lines, position.box.left() + layout.TLeft, position.box.top() + layout.TTop, step,
                      font.color);
            ++count;
        }
    }
    // The last page has no break after it and is reported here, even when there were no rows. A
    // false answer sets cancelled although all labels were printed.
    if (options.progress && !options.progress(page + 1))
        cancelled = true;
    return count;
}

Result Run(const TLabelRec &layout, const QList<LabelAddressRow> &rows, const Options &options,
           const LabelCaptions &captions)
{
    Result result;
    ReportFiler filer;
    filer.Orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    filer.OnPrint = [&](ReportCanvas &canvas) {
        result.labelCount = Print(canvas, layout, rows, options, result.cancelled, captions);
    };
    filer.Execute();
    // The report is copied out because the filer ends with this function.
    result.report = *filer.Stream();
    return result;
}

} // namespace LabelRun
