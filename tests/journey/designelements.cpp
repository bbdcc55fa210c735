/*
 * Finds the elements shown in a section designer and picks items from their pop-up menus. The
 * first function collects the visible views, and a caller passes one of them to the second. That
 * one starts a polling timer before it sends the right-click, so the menu is answered even when
 * the element's handler stays inside the menu's own event loop.
 */
#include "designelements.h"

#include "journey.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace journey {

QList<QWidget *> designedElements(const QWidget *designer)
{
    QList<QWidget *> elements;
    for (QWidget *part : designer->findChildren<QWidget *>())
        if (part->inherits("SectionElementView") && part->isVisible())
            elements << part;
    return elements;
}

bool chooseFromElementMenu(QWidget *element, const QString &caption)
{
    // Shared flags, copied into the lambda, stay valid if the timer fires after this function has
    // given up waiting.
    auto looked = std::make_shared<bool>(false);
    auto offered = std::make_shared<bool>(false);
    auto *watch = new QTimer(element);
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, looked, offered, caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before the click below, so a dialog opened by the item cannot make the timer
        // choose again.
        watch->stop();
        watch->deleteLater();
        *looked = true;
        for (QAction *action : menu->actions()) {
            // Mnemonic marks are dropped, so "&Properties" matches "Properties".
            if (QString(action->text()).remove(u'&') == caption && action->isEnabled()) {
                *offered = true;
                // The item opens a dialog of its own: the step's dialog watch answers it meanwhile.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    watch->start();
    const QPoint at = element->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, element->mapToGlobal(at));
    QApplication::sendEvent(element, &rightClick);
    waitUntil([looked] { return *looked; });
    settle();
    return *offered;
}

} // namespace journey
