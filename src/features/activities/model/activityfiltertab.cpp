/*
 * Registers a factory under the tab's class name, so that other filters can create an activity tab
 * without naming its type.
 */
#include "features/activities/model/activityfiltertab.h"

#include "features/activities/model/activitytabbuffer.h"
#include "features/query/model/lenttabs.h"

void LendActivityFilterTab()
{
    LentTabs::Register(QStringLiteral("TActivityTabBuffer2"),
                       [](TManagerQueryBuffer *owner, const LentTabs::Setup &setup) {
                           auto tab = std::make_unique<TActivityTabBuffer2>(owner);
                           // The borrowing filter's setup supplies the login.
                           tab->MyLogin = setup.activityLogin;
                           return std::unique_ptr<TManagerTabBuffer>(std::move(tab));
                       });
}
