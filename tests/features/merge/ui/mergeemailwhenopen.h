#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

/// Runs `step` on the modal dialog of type T as soon as it is open; `seen` tells that it ran.
template <typename T>
void mergeEmailWhenOpen(std::function<void(T &)> step, bool *seen = nullptr)
{
    QTimer::singleShot(0, [step, seen] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        if (seen)
            *seen = true;
        step(*dialog);
    });
}
