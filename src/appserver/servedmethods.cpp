/*
 * Walks the served methods in two passes: first those the features registered, each under its own
 * class, then the shared sets of each hosted module, chosen by the module's kind. The shared lists
 * are built once and combined by pointer, so modules of one kind reuse the same ServedMethod
 * objects.
 */
#include "appserver/servedmethods.h"

#include "appserver/remotemethodtable.h"
#include "appserver/servedfeatures.h"
#include "server/servedmodulemethods.h"
#include "server/serverregistry.h"

#include <vector>

namespace {

/// The shared sets a module of `kind` answers besides those of every module.
const std::vector<const std::vector<ServedMethod> *> &sharedSetsOf(RemoteModuleKind kind)
{
    // These lists are static because the sets below keep their addresses and the function returns
    // a reference to a set, both used after the call has ended.
    static const std::vector<ServedMethod> every = ServedMethods::listOf(ModuleMethods::All);
    static const std::vector<ServedMethod> dataset = ServedMethods::listOf(DatasetModuleMethods::All);
    static const std::vector<ServedMethod> updateDataset = ServedMethods::listOf(UpdateDatasetModuleMethods::All);
    static const std::vector<ServedMethod> query = ServedMethods::listOf(QueryModuleMethods::All);
    static const std::vector<ServedMethod> updateProvider = ServedMethods::listOf(UpdateProviderModuleMethods::All);
    static const std::vector<ServedMethod> editProvider = ServedMethods::listOf(EditProviderModuleMethods::All);
    static const std::vector<const std::vector<ServedMethod> *> sessionMethods{&every};
    static const std::vector<const std::vector<ServedMethod> *> datasets{&every, &dataset};
    static const std::vector<const std::vector<ServedMethod> *> updateDatasets{&every, &dataset, &updateDataset};
    static const std::vector<const std::vector<ServedMethod> *> queries{&every, &dataset, &query};
    static const std::vector<const std::vector<ServedMethod> *> providers{&every, &updateProvider};
    // An editor answers everything a provider does plus its own set, but none of the dataset
    // methods.
    static const std::vector<const std::vector<ServedMethod> *> editors{&every, &updateProvider, &editProvider};
    switch (kind) {
    // Both kinds have no set beyond the common one, so they leave the switch and get
    // sessionMethods below.
    case RemoteModuleKind::SessionMethods:
    case RemoteModuleKind::ReadOnlyProvider:
        break;
    case RemoteModuleKind::Dataset:
        return datasets;
    case RemoteModuleKind::UpdateDataset:
        return updateDatasets;
    case RemoteModuleKind::Query:
        return queries;
    case RemoteModuleKind::Provider:
        return providers;
    case RemoteModuleKind::EditProvider:
        return editors;
    }
    return sessionMethods;
}

} // namespace

void forEachServedMethod(const std::function<void(const ServedMethod &method, const QString &className)> &visit)
{
    for (const ServedMethod &method : servedFeatures().methods())
        visit(method, QString::fromLatin1(method.className));
    // The class name comes from the module here, not from the method, since one shared
    // ServedMethod is visited once per module: two Dataset modules give two visits to each method
    // of every and dataset, told apart only by className.
    for (const HostedModule &module : RemoteMethodTable::hostedModules()) {
        for (const std::vector<ServedMethod> *set : sharedSetsOf(module.kind)) {
            for (const ServedMethod &method : *set)
                visit(method, module.className);
        }
    }
}
