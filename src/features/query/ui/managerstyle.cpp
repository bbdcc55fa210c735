#include "features/query/ui/managerstyle.h"

#include <QFont>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace ManagerView {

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
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(label->font().pointSize());
        font.setBold(true);
        label->setFont(font);
        auto *shadow = new QGraphicsDropShadowEffect(label);
        shadow->setOffset(2, 2);
        shadow->setBlurRadius(0);
        label->setGraphicsEffect(shadow);
    }
}

} // namespace ManagerView
