#include "shell/loginnotice.h"

#include <QGuiApplication>

void ShowAboveLogin(const std::function<void()> &hideSplash, const std::function<void()> &show)
{
    if (hideSplash)
        hideSplash();
    int waitCursors = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++waitCursors;
    }
    show();
    while (waitCursors-- > 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}
