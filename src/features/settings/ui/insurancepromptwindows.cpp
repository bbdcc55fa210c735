/*
 * Binds one main-menu item to a modal dialog. Everything the dialog works on is gathered when the
 * item is chosen: the settings and connection come from the cache, the rest from the optional
 * links captured at registration.
 */
#include "features/settings/ui/insurancepromptwindows.h"

#include "client/tkscache.h"
#include "features/settings/ui/tfminsuranceprompt.h"
#include "ui/mainwindowopeners.h"

void RegisterInsurancePromptWindow(std::function<bool(TKSCache &cache)> syncCopy, InsurancePromptLinks links)
{
    MainWindowOpeners::Register(QStringLiteral("RescardInsurancePromting1"),
                                [syncCopy, links](QWidget *parent, TKSCache &cache) {
                                    TfmInsurancePrompt::Sources sources;
                                    sources.settings = &cache.dmVelorSettings();
                                    // Without a look-up link the dialog gets a null profiles
                                    // pointer.
                                    sources.profiles = links.vendorLookup ? links.vendorLookup(cache) : nullptr;
                                    sources.connection = &cache.DMAppServerClient();
                                    // An unset link leaves logWriter at its default, since calling
                                    // an empty std::function would throw.
                                    if (links.logWriter)
                                        sources.logWriter = links.logWriter(cache.DMAppServerClient());
                                    sources.syncCopy = syncCopy && syncCopy(cache);
                                    TfmInsurancePrompt form(sources, parent);
                                    form.exec();
                                });
}
