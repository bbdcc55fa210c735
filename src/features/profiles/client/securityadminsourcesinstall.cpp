/*
 * Hands the security windows functions that reach the profile modules, so that those windows need
 * not know them. InstallSecurityAdminSources only stores the functions; modules are created when a
 * window calls one.
 */
#include "features/profiles/client/securityadminsourcesinstall.h"

#include "client/tkscache.h"
#include "features/profiles/client/supplierconnectionproviders.h"
#include "features/profiles/client/tdmlocalhistory.h"
#include "features/profiles/client/tdmpurgeclient.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/security/client/securityadminsources.h"

namespace {

// The returned function shares ownership of the history module, so the module lives as long as any
// copy of the function. Each call reruns the query in that one module, so the dataset answered
// earlier then holds the new rows.
SecurityAdminSources::HistoryQuery historyQuery(TDMAppServerClient *connection)
{
    std::shared_ptr<TDMLocalHistory> history = CreateClientDM<TDMLocalHistory>(connection);
    return [history](const QString &logAction, const QString &tableName, const QDate &from, const QDate &to,
                     const QString &userId) -> DataSet & {
        history->RunHistoryQuery(logAction, tableName, from, to, userId);
        return history->MainCDS();
    };
}

/// The session's list where the supplier-connection feature keeps one, else one read once for the caller.
std::function<QList<QPair<QString, qint64>>(bool)> supplierProviders(TKSCache &cache)
{
    std::shared_ptr<SupplierConnectionProviderList> providers;
    // The program's list belongs to its service, so the shared pointer gets a deleter that does
    // nothing; only the module created otherwise is deleted with the last copy of the function.
    if (SupplierConnectionProviderList *program = ProgramSupplierProviders::Instance())
        providers = std::shared_ptr<SupplierConnectionProviderList>(program, [](SupplierConnectionProviderList *) {});
    else
        providers = CreateClientDM<TdmTidewireProvidersClient>(&cache.DMAppServerClient());
    return [providers](bool activeOnly) {
        QList<QPair<QString, qint64>> list;
        for (const SupplierConnectionProvider &provider : providers->GetTidewireProviders(activeOnly))
            list.append({provider.name, provider.number});
        return list;
    };
}

} // namespace

// Must run before a security window asks for one of these sources.
void InstallSecurityAdminSources()
{
    SecurityAdminSources &sources = SecurityAdminSources::instance();
    sources.cardPurge = [](TDMAppServerClient *connection) -> std::unique_ptr<CardDataPurge> {
        return CreateClientDM<TdmPurgeClient>(connection);
    };
    sources.history = historyQuery;
    sources.agentLookup = [](TKSCache &cache) -> TDMBaseLocalDatasnap * { return &cache.dmSelectProfile(); };
    sources.supplierProviders = supplierProviders;
}
