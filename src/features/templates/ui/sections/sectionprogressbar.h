#pragma once

#include "features/templates/client/sections/tsdprogressbar.h"

#include <QWidget>

class QPainter;

/// Paints a progress bar of the look of `bar` showing `percent` into `box`: its border, its background
/// from BackColor to BackColorStop, the bar as one block (traditional), NumSegments blocks (LED) or a
/// gradient from BarColor to BarColorStop, and the percent written on it when ShowPercent is set.
void PaintSectionProgressBar(QPainter &painter, const QRect &box, const TSDProgressBar &bar, int percent);

/// The bar as a widget: the designer's progress-bar elements and the Progress Bar Designer's sample.
class SectionProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit SectionProgressBar(QWidget *parent = nullptr);

    /// The look and percent painted (the geometry of the value is not used).
    const TSDProgressBar &Look() const { return m_look; }
    void SetLook(const TSDProgressBar &look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TSDProgressBar m_look;
};
