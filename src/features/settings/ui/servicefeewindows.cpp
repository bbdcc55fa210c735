/*
 * Binds two main-menu items to modal dialogs, for the service fee and the home page address. The
 * callbacks capture the two functions and call them at each opening, not at registration.
 */
#include "features/settings/ui/servicefeewindows.h"

#include "client/profilepicklists.h"
#include "client/tkscache.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/settings/ui/tfmprivlabelhomepage.h"
#include "features/settings/ui/tfmservicefee.h"
#include "ui/mainwindowopeners.h"

void RegisterServiceFeeWindows(std::function<bool(TKSCache &cache)> syncCopy, std::function<int()> editionNo)
{
    MainWindowOpeners::Register(QStringLiteral("RescardServiceFee1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmServiceFee::Sources sources;
        sources.settings = &cache.dmVelorSettings();
        // Without a ProfilePickLists instance, selectProfile keeps its default and the dialog
        // still opens.
        if (ProfilePickLists *profiles = ProfilePickLists::Instance())
            sources.selectProfile = profiles->ProfileLookup();
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmServiceFee form(sources, parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("HomePageURL1"), [syncCopy, editionNo](QWidget *parent, TKSCache &cache) {
        TfmPrivLabelHomePage::Sources sources;
        sources.privateLabel = &cache.dmPrivateLabel();
        // Edition number 0 stands in when no editionNo function was given.
        sources.editionNo = editionNo ? editionNo() : 0;
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmPrivLabelHomePage form(sources, parent);
        form.exec();
    });
}
