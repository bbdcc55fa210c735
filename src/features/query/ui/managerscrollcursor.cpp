#include "features/query/ui/managerscrollcursor.h"

#include "features/query/client/tdmmanagerclient.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

namespace ManagerScrollCursor {

namespace {

struct CursorState
{
    bool shown = false;
    bool restorePending = false;
};

CursorState &state()
{
    static CursorState cursor;
    return cursor;
}

void restoreNow()
{
    CursorState &cursor = state();
    cursor.restorePending = false;
    if (!cursor.shown)
        return;
    cursor.shown = false;
    QApplication::restoreOverrideCursor();
}

} // namespace

void Show(bool busy)
{
    // The screen's cursor belongs to the user-interface thread; a result read elsewhere shows none.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    CursorState &cursor = state();
    if (busy) {
        cursor.restorePending = false;
        if (!cursor.shown) {
            cursor.shown = true;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    }
    if (!cursor.shown || cursor.restorePending)
        return;
    // Taken back once the event loop runs again: a walk of many moves shows one hourglass, not one a row.
    cursor.restorePending = true;
    QTimer::singleShot(0, qApp, [] {
        if (state().restorePending)
            restoreNow();
    });
}

void Register()
{
    TdmManagerClient::SetScrollCursor(Show);
}

void Unregister()
{
    TdmManagerClient::SetScrollCursor({});
    restoreNow();
}

} // namespace ManagerScrollCursor
