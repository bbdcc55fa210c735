#include "features/query/ui/managerscrollcursor.h"

#include "features/query/client/tdmmanagerclient.h"

#include <QApplication>

namespace ManagerScrollCursor {

namespace {

bool &shown()
{
    static bool busy = false;
    return busy;
}

} // namespace

void Show(bool busy)
{
    if (busy == shown())
        return;
    shown() = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Register()
{
    TdmManagerClient::SetScrollCursor(Show);
}

void Unregister()
{
    TdmManagerClient::SetScrollCursor({});
    Show(false);
}

} // namespace ManagerScrollCursor
