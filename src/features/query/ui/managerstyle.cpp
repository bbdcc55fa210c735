#include "features/query/ui/managerstyle.h"

#include "ui/standardicons.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace ManagerView {

namespace {

/// The caption font of the manager's labels for a label in `font`.
QFont captionFont(const QFont &font)
{
    QFont caption(QStringLiteral("Tahoma"));
    caption.setPointSize(font.pointSize());
    caption.setBold(true);
    return caption;
}

/// The relative luminance of a colour, from which the contrast of text with its background is reckoned.
double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

void StyleManagerControl(QWidget *control)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
        tabs->setDocumentMode(false);
        tabs->tabBar()->setExpanding(false);
        tabs->tabBar()->setUsesScrollButtons(false); // tabs wrap to further rows rather than scroll
        // Hot-track colour $0090392A (BGR) is #2A3990.
        tabs->setStyleSheet(QStringLiteral("QTabBar::tab { border-top-left-radius: 4px; border-top-right-radius: 4px;"
                                           " padding: 3px 8px; }"
                                           "QTabBar::tab:selected { font-weight: bold; }"
                                           "QTabBar::tab:hover { color: #2A3990; }"));
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->setFont(captionFont(label->font()));
        auto *shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(2, 2);
        shadow->setBlurRadius(0);
        label->setGraphicsEffect(shadow);
    }
}

void SetCaptionInk(QLabel *caption, const QColor &behind)
{
    constexpr double ReadableContrast = 4.5;
    const bool white = (1.05 / (luminance(behind) + 0.05)) >= ReadableContrast;
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, white ? QColor(Qt::white) : QColor(Qt::black));
    caption->setPalette(palette);
    if (QGraphicsEffect *shadow = caption->graphicsEffect())
        shadow->setEnabled(white);
}

void PrepareManagerLook()
{
    // The drop-down button of the criteria's pick lists.
    StandardIcon(nullptr, QStyle::SP_ArrowDown);
    // Text in the application's font, its bold (the selected tab) and the captions' font: the first
    // layout in each loads its font.
    const QFont font = QApplication::font();
    QFont bold = font;
    bold.setBold(true);
    const QString sample = QStringLiteral("Profile Manager");
    for (const QFont &used : {font, bold, captionFont(font)})
        QFontMetrics(used).horizontalAdvance(sample);
}

} // namespace ManagerView
