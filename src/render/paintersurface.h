#pragma once

#include "render/recordedreport.h"
#include "render/reportfont.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>

#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPicture;

/**
 * Drawing in inches on a painter whose device has `dpi` pixels per inch, with the origin
 * `origin` inches from the device's top-left corner: the part the PDF writer and the
 * printer share. The metrics of the current font are kept until the font changes.
 */
class PainterSurface
{
public:
    void Attach(QPainter *painter, double dpiX, double dpiY);
    void Detach() { m_painter = nullptr; }
    bool Attached() const { return m_painter != nullptr; }
    void SetOrigin(double x, double y) { m_originX = x; m_originY = y; }

    void SetFont(const ReportFont &font);
    double TextWidth(const QString &text) const;
    double TextHeight() const;
    void TextOut(double x, double y, const QString &text);
    void Line(double x1, double y1, double x2, double y2);
    void Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill);
    /// A white-filled frame in `pen`: a rectangle with corners of 0.2 inch, a rectangle or an ellipse.
    void Outline(const QRectF &box, RecordedStep::OutlineShape shape, const QColor &pen);
    void DrawImage(const QRectF &box, const QImage &image);
    void PlayPicture(const QRectF &box, const QPicture &picture);

private:
    QRectF device(const QRectF &box) const;

    QPainter *m_painter = nullptr;
    double m_dpiX = 72;
    double m_dpiY = 72;
    double m_originX = 0;
    double m_originY = 0;
    ReportFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    /// The metrics of the fonts used so far on this painter.
    std::vector<std::pair<ReportFont, QFontMetricsF>> m_known;
};
