/*
 * Binds two main-menu items to modal dialogs for invoice and tax defaults. Each callback keeps its
 * own copy of syncCopy and fills its Sources anew at every opening. The sources mostly point into
 * the cache, which therefore has to outlive the dialog's exec().
 */
#include "features/settings/ui/invoicedefaultsregistration.h"

#include "client/tkscache.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/settings/ui/tfminvoicedefault.h"
#include "features/settings/ui/tfmtaxdefaults.h"
#include "ui/mainwindowopeners.h"

void RegisterInvoiceDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("InvoicingDefaults1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmInvoiceDefault::Sources sources;
        sources.travelTypes = &cache.dmTravelType();
        sources.settings = &cache.dmVelorSettings();
        // The branch cache belongs to the module inside the cache; the dialog only borrows its
        // address.
        sources.branches = &cache.dmSelectBranch().opAllBranchCache();
        sources.edition = cache.AgencySettings().DBCountryCode();
        // Asked at each opening, so the answer fits the database in use then; an empty function
        // counts as "not a copy".
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmInvoiceDefault form(sources, parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("RescardTaxandCommissionDefaults1"),
                                [syncCopy](QWidget *parent, TKSCache &cache) {
                                    TfmTaxDefaults::Sources sources;
                                    sources.settings = &cache.dmVelorSettings();
                                    sources.regionRates = &cache.dmRegionTaxRate();
                                    sources.edition = cache.AgencySettings().DBCountryCode();
                                    sources.syncCopy = syncCopy && syncCopy(cache);
                                    TfmTaxDefaults form(sources, parent);
                                    form.exec();
                                });
}
