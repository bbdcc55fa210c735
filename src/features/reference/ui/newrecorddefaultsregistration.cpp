/*
 * Opens the two windows of new-record defaults, each built from the session's cache at the moment
 * it is called for. RegisterNewRecordDefaultsWindows stores one opener per window, and each opener
 * keeps its own copy of the hooks for all later calls. An open function gathers the sources, runs
 * the form modally and releases both on return.
 */
#include "features/reference/ui/newrecorddefaultsregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/newrecordagencysettings.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/ui/tfmnewproffielddefs.h"
#include "features/reference/ui/tfmnewrescardfielddefs.h"
#include "ui/mainwindowopeners.h"

#include <utility>

namespace {

void openProfileDefaults(const NewRecordDefaultsHooks &hooks, QWidget *parent, TKSCache &cache)
{
    // Declared before the form and so destroyed after it, as the form works with the raw pointer.
    // The hook is called without a test, so it must be set, unlike the other two.
    const std::unique_ptr<NewRecordAgencySettings> agency = hooks.settings(cache);
    TfmNewProfFieldDefs::Sources sources;
    sources.defaults = &cache.dmNewProfDefault();
    sources.places = &cache.dmCityStateZip();
    sources.settings = agency.get();
    sources.lists = cache.hcUserDefine();
    // Without the hook the database counts as no synchronised copy.
    sources.syncCopy = hooks.syncCopy && hooks.syncCopy(cache);
    TfmNewProfFieldDefs form(sources, parent);
    form.exec();
}

void openResCardDefaults(const NewRecordDefaultsHooks &hooks, QWidget *parent, TKSCache &cache)
{
    const std::unique_ptr<NewRecordAgencySettings> agency = hooks.settings(cache);
    TdmRescardMoreFieldCatsClient &moreFields = cache.dmResCardMoreFieldCats();
    TfmNewRescardFieldDefs::Sources sources;
    sources.defaults = &cache.dmNewRescardDefault();
    sources.moreFieldCategories = &moreFields.RescardMoreFieldCats();
    sources.moreFieldItems = &moreFields.RescardMoreFieldsItems();
    sources.homeHosts = &cache.dmHomeHost();
    sources.settings = agency.get();
    sources.lists = cache.hcUserDefine();
    // The wrapper keeps a reference to the cache, which must outlive the form. Without the hook
    // the source's own function stays unset.
    if (hooks.listsLocked)
        sources.listsLocked = [locked = hooks.listsLocked, &cache] { return locked(cache); };
    sources.syncCopy = hooks.syncCopy && hooks.syncCopy(cache);
    TfmNewRescardFieldDefs form(sources, parent);
    form.exec();
}

} // namespace

void RegisterNewRecordDefaultsWindows(NewRecordDefaultsHooks hooks)
{
    // The hooks are copied into both openers; moving them into this one would leave the second
    // with empty functions.
    MainWindowOpeners::Register(QStringLiteral("DEFAULTFIELDVALUESFORNEWPROFILES1"),
                                [hooks](QWidget *parent, TKSCache &cache) {
                                    openProfileDefaults(hooks, parent, cache);
                                });
    MainWindowOpeners::Register(QStringLiteral("DefaultFieldValuesforNewRescards1"),
                                [hooks](QWidget *parent, TKSCache &cache) {
                                    openResCardDefaults(hooks, parent, cache);
                                });
}
