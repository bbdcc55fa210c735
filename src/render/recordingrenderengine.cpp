/*
 * Turns the drawing calls of a report into RecordedStep entries kept in memory. Initialize opens a
 * report with one empty page, the draw methods append their steps to its last page through add,
 * and Finalize hands the same pages to m_done. A set m_report marks a run in progress; without
 * one, steps are dropped.
 */
#include "render/recordingrenderengine.h"

#include "render/documentrenderengine.h"
#include "render/documentwriter.h"

#include <QPainter>
#include <QPicture>

namespace {

// Pixels per inch for pictures turned into images: a box of 4 by 2 inches becomes 600 by 300
// pixels.
constexpr double PictureDpi = 150;

} // namespace

double RecordingRenderEngine::GetLineHeight(const ReportFont *font)
{
    return ScreenLineHeight(font ? *font : m_font);
}

double RecordingRenderEngine::PageHeight() const
{
    // During a run the size is the one fixed by Initialize, so a later change of PaperSize or
    // Orientation does not reach the pages.
    if (m_report)
        return m_report->PageHeight;
    const QSizeF size = DocumentRenderEngine::PaperOf(PaperSize).size(QPageSize::Inch);
    return Orientation == QPageLayout::Landscape ? size.width() : size.height();
}

double RecordingRenderEngine::PageWidth() const
{
    if (m_report)
        return m_report->PageWidth;
    const QSizeF size = DocumentRenderEngine::PaperOf(PaperSize).size(QPageSize::Inch);
    return Orientation == QPageLayout::Landscape ? size.height() : size.width();
}

double RecordingRenderEngine::MeasureText(const QString &text)
{
    return ScreenTextWidth(m_font, text);
}

void RecordingRenderEngine::Initialize()
{
    RenderEngine::Initialize();
    m_done.reset();
    auto report = std::make_shared<RecordedReport>();
    report->PageWidth = PageWidth();
    report->PageHeight = PageHeight();
    report->Pages.append(QList<RecordedStep>());
    // Stored only after the size is read: with the new report already in m_report, PageWidth and
    // PageHeight would answer its 8.5 by 11 defaults instead of the chosen paper.
    m_report = std::move(report);
    RestoreDefaultFont();
}

void RecordingRenderEngine::Finalize(bool cancel)
{
    if (!m_report)
        return;
    if (!cancel)
        m_done = m_report;
    m_report.reset();
}

void RecordingRenderEngine::NewPage()
{
    // Initialize has already added the first page and left YPos at 0, so the first call only moves
    // to the top margin.
    if (YPos > 0 && m_report)
        m_report->Pages.append(QList<RecordedStep>());
    YPos = TopMargin;
}

void RecordingRenderEngine::add(RecordedStep step)
{
    if (m_report)
        m_report->Pages.last().append(std::move(step));
}

void RecordingRenderEngine::OutputText(const QString &text, double x)
{
    if (text.isEmpty())
        return;
    RecordedStep step;
    step.kind = RecordedStep::Kind::Text;
    step.font = m_font;
    step.box = QRectF(x, YPos, MeasureText(text), GetLineHeight());
    step.text = text;
    add(std::move(step));
}

void RecordingRenderEngine::DrawLine(double x, double width, double y)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::Line;
    step.box = QRectF(QPointF(x, y), QPointF(x + width, y));
    add(std::move(step));
}

void RecordingRenderEngine::DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                                          const QColor &fillColor)
{
    RecordedStep step;
    step.kind = RecordedStep::Kind::Rectangle;
    step.box = QRectF(x, y, width, height + (border ? 0.02 : 0));
    step.frame = border;
    step.filled = filled;
    step.fill = fillColor;
    add(std::move(step));
    if (border)
        CalcPos(0.01, 0);
}

void RecordingRenderEngine::DrawImage(const QImage &picture, double left, double top, double right, double bottom)
{
    if (picture.isNull())
        return;
    RecordedStep step;
    step.kind = RecordedStep::Kind::Image;
    step.box = QRectF(QPointF(left, top), QPointF(right, bottom));
    step.image = picture;
    add(std::move(step));
}

void RecordingRenderEngine::DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom)
{
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    const QRect bounds = picture.boundingRect();
    // An empty box or picture stops here, which also keeps the scale below from dividing by zero.
    if (box.isEmpty() || bounds.isEmpty())
        return;
    QImage image(QSize(int(box.width() * PictureDpi), int(box.height() * PictureDpi)), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so they are cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Points are shifted first and scaled second, so the picture's top-left corner lands at 0,0
    // and its bounds fill the image, without keeping proportions.
    painter.scale(image.width() / double(bounds.width()), image.height() / double(bounds.height()));
    painter.translate(-bounds.topLeft());
    painter.drawPicture(0, 0, picture);
    painter.end();
    DrawImage(image, left, top, right, bottom);
}
