#include "features/reports/client/labelrun.h"

#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/client/labelsheet.h"

#include <QLocale>

#include <algorithm>

namespace LabelRun {

namespace {

// Lines sit 1.2 times the font size apart, in inches.
double lineHeight(const ReportFont &font)
{
    return (font.size > 0 ? font.size : 10) * 1.2 / 72.0;
}

void addOutlines(QList<RecordedStep> &page, const LabelSheet &sheet)
{
    for (int row = 1; row <= sheet.Down(); ++row) {
        for (int column = 1; column <= sheet.Across(); ++column) {
            RecordedStep outline;
            outline.kind = RecordedStep::Kind::Rectangle;
            outline.box = sheet.Box(column, row);
            outline.frame = true;
            outline.filled = true;
            outline.fill = Qt::white;
            outline.font.color = Qt::darkCyan;
            page << outline;
        }
    }
}

} // namespace

QString AddressTypeCode(int useAddress)
{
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
    return QLocale::c().monthName(date.month(), QLocale::ShortFormat).toUpper() + QString::number(date.month());
}

ReportFont FontOf(const TLabelRec &layout)
{
    ReportFont font;
    font.name = layout.LFont.isEmpty() ? QStringLiteral("Arial") : layout.LFont;
    font.size = layout.FSize > 0 ? layout.FSize : 10;
    font.style = (layout.FBold ? BoldStyle : NoStyle) | (layout.FItalic ? ItalicStyle : NoStyle)
        | (layout.FUnderline ? UnderlineStyle : NoStyle);
    font.color = QColor::fromRgb(LabelFields::ColorRefToRgb(LabelFields::LabelNameToColor(layout.FColor)));
    return font;
}

Result Run(const TLabelRec &layout, const QList<LabelAddressRow> &rows, const Options &options,
           const LabelCaptions &captions)
{
    const LabelSheet sheet(layout);
    const LabelComposer composer(layout, captions);
    const ReportFont font = FontOf(layout);
    const double step = lineHeight(font);
    const int copies = std::max(layout.NoOfCopies, 1);

    Result result;
    result.report.PageWidth = options.pageWidth;
    result.report.PageHeight = options.pageHeight;
    const auto finishPage = [&](int page) {
        return !options.progress || options.progress(page);
    };
    for (const LabelAddressRow &row : rows) {
        const QList<LabelLine> lines = composer.Lines(row);
        for (int copy = 0; copy < copies; ++copy) {
            const LabelPosition position = sheet.Position(result.labelCount);
            if (position.page >= result.report.PageCount()) {
                if (position.page > 0 && !finishPage(position.page)) {
                    result.cancelled = true;
                    return result;
                }
                result.report.Pages.append(QList<RecordedStep>());
                if (options.outlines)
                    addOutlines(result.report.Pages.last(), sheet);
            }
            QList<RecordedStep> &page = result.report.Pages.last();
            double top = position.box.top() + layout.TTop;
            for (const LabelLine &line : lines) {
                RecordedStep text;
                text.kind = RecordedStep::Kind::Text;
                text.font = font;
                text.box = QRectF(position.box.left() + layout.TLeft, top, 0, 0);
                text.text = line.text;
                page << text;
                top += step;
            }
            ++result.labelCount;
        }
    }
    if (result.report.PageCount() > 0 && !finishPage(result.report.PageCount()))
        result.cancelled = true;
    return result;
}

} // namespace LabelRun
