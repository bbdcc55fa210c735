#pragma once

#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/suppliers/client/tidewirerecords.h"

#include <QList>
#include <QString>

#include <functional>

class TKSEnvironment;

/**
 * What the supplier session windows take from the program: the providers and
 * the logged-in user's logins, the change log for card views, the
 * workstation settings and the documents folder. The suppliers' window
 * registration installs the program's (TidewireSessionSources::SetProvider).
 */
struct TidewireSessionSources
{
    /// The active generic providers of a travel category, by name.
    std::function<QList<SupplierConnectionProvider>(qint64 travelCategory)> genericProviders;
    /// Fills a provider record from the provider table by its ProviderNo.
    std::function<void(TWProviderRec &)> providerSetting;
    /// The logged-in user's login at a provider (else the provider's global one, else empty).
    std::function<void(TidewireUserRec &, qint64 providerNo)> loginDefaults;
    /// Logs that a full card number was shown: record, table, field, the value as it was shown.
    std::function<void(qint64, const QString &, const QString &, const QString &)> logView;
    /// The login may see full card numbers (no masked-cards restriction).
    bool mayViewFullCards = false;
    TKSEnvironment *environment = nullptr;
    QString documentsFolder;
    /// How long any wait of the session window lasts before it counts as cancelled.
    int waitLimitMs = 60000;

    /// The installed sources, or empty ones when none are installed.
    static TidewireSessionSources Current();
    static void SetProvider(std::function<TidewireSessionSources()> provider);
};
