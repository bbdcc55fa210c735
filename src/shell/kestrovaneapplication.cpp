#include "shell/kestrovaneapplication.h"

#include "data/debuglog.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

KestrovaneApplication::KestrovaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool KestrovaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const AbortError &) {
        // The operation's window has gone; there is nobody to tell.
    } catch (const std::exception &error) {
        const QString message = messageOf(error);
        DebugLog().Add(QStringLiteral("Unhandled exception in an event handler: ") + message, true);
        MessagePresenter::instance().showError(nullptr, message);
    }
    return false;
}
