#include "shell/maindialogfocus.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

MainDialogFocus::MainDialogFocus(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

bool MainDialogFocus::eventFilter(QObject *watched, QEvent *event)
{
    // exec() makes a dialog application-modal before it creates its native window and shows;
    // turned window-modal when that window is made, it blocks only this window and its children.
    const QEvent::Type type = event->type();
    if ((type == QEvent::WinIdChange || type == QEvent::Show) && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window != m_window && window->isWindow() && window->windowModality() == Qt::ApplicationModal) {
            QWidget *owner = window->parentWidget();
            while (owner && owner != m_window)
                owner = owner->parentWidget();
            if (owner)
                window->setWindowModality(Qt::WindowModal);
        }
        if (type == QEvent::Show)
            noteFocusBeforeDialog(window);
    }
    if (type == QEvent::Hide) {
        if (const auto before = m_focusBeforeDialog.find(watched); before != m_focusBeforeDialog.end()) {
            const QPointer<QWidget> focus = before.value();
            m_focusBeforeDialog.erase(before);
            // Once the dialog has gone, after what its closing queued (another window's activation among it).
            QTimer::singleShot(0, this, [this, focus] { handFocusBack(focus); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainDialogFocus::noteFocusBeforeDialog(QWidget *dialog)
{
    if (dialog == m_window || !dialog->isWindow() || !dialog->isModal() || m_focusBeforeDialog.contains(dialog))
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != m_window)
        return;
    m_focusBeforeDialog.insert(dialog, focus);
    connect(dialog, &QObject::destroyed, this, [this, dialog] { m_focusBeforeDialog.remove(dialog); });
}

namespace {

// The work-area window that holds `widget`; null outside the work area.
QMdiSubWindow *subWindowOf(QWidget *widget)
{
    QWidget *window = widget ? widget->parentWidget() : nullptr;
    while (window && !qobject_cast<QMdiSubWindow *>(window))
        window = window->parentWidget();
    return qobject_cast<QMdiSubWindow *>(window);
}

} // namespace

void MainDialogFocus::handFocusBack(const QPointer<QWidget> &focus)
{
    // Another dialog that came meanwhile keeps the keyboard; a window that went meanwhile has nothing to get back.
    if (!focus || !focus->isVisible() || QApplication::activeModalWidget())
        return;
    // A window the dialog's answer opened (a report, say) took the keyboard while the dialog went: it stays in
    // front with it, and the window the dialog came from stays behind.
    QWidget *target = focus;
    if (QWidget *now = m_window->focusWidget();
        now && now->isVisible() && subWindowOf(now) && subWindowOf(now) != subWindowOf(focus))
        target = now;
    if (QMdiSubWindow *sub = subWindowOf(target); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    m_window->activateWindow();
    target->setFocus(Qt::ActiveWindowFocusReason);
}
