#include "features/reference/ui/newrecorddefaultsregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/newrecordagencysettings.h"
#include "features/reference/ui/tfmnewproffielddefs.h"
#include "ui/mainwindowopeners.h"

#include <utility>

void RegisterNewRecordDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy, NewRecordSettingsMaker settings)
{
    MainWindowOpeners::Register(QStringLiteral("DEFAULTFIELDVALUESFORNEWPROFILES1"),
                                [syncCopy, settings](QWidget *parent, TKSCache &cache) {
                                    const std::unique_ptr<NewRecordAgencySettings> agency = settings(cache);
                                    TfmNewProfFieldDefs::Sources sources;
                                    sources.defaults = &cache.dmNewProfDefault();
                                    sources.places = &cache.dmCityStateZip();
                                    sources.settings = agency.get();
                                    sources.lists = cache.hcUserDefine();
                                    sources.syncCopy = syncCopy && syncCopy(cache);
                                    TfmNewProfFieldDefs form(sources, parent);
                                    form.exec();
                                });
}
