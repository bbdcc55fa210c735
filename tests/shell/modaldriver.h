#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

/**
 * Acts on the next modal dialog of type T once it is the active modal
 * widget: a zero-interval timer looks at each turn of the event loop until
 * it is there, then runs `act` on it once. Use it before the call that opens
 * the dialog with exec(). Answers the timer, for a caller that expects no such
 * dialog to delete it once that is shown (else it would act on a later test's).
 */
template<typename T>
QTimer *whenModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
    return timer;
}
