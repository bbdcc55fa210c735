#pragma once

#include "server/servedmethod.h"
#include "server/tdmbasedatasnap.h"
#include "server/tdmserverbasequery.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

/**
 * Which shared methods a hosted module class answers besides those of every module.
 * A ReadOnlyProvider answers its provider's parameters and records and refuses to apply
 * updates; Provider and EditProvider modules save through their provider too.
 */
enum class RemoteModuleKind { SessionMethods, Provider, EditProvider, ReadOnlyProvider, Dataset, UpdateDataset, Query };

/// A server module class a feature offers to the application server, and how to make one.
struct ServedModule
{
    QString className;
    RemoteModuleKind kind;
    std::function<std::unique_ptr<TdmBaseDataSnap>()> create;
};

/// A query module that the queries of other features nest as a criteria group, and how to make one.
struct NestedQuery
{
    QString className;
    std::function<std::unique_ptr<TdmServerBaseQuery>()> create;
};

/**
 * What the features serve to other workstations: each feature's server
 * registration adds its hosted modules, its provider modules and the sets of
 * methods they declare; the application server hosts and binds what it finds
 * here and names no module itself.
 */
class ServerRegistry
{
public:
    /// Hosts `className` as a module of `kind`, made by `create`.
    void addModule(const char *className, RemoteModuleKind kind,
                   std::function<std::unique_ptr<TdmBaseDataSnap>()> create);
    template <typename Module>
    void addModule(const char *className, RemoteModuleKind kind)
    {
        addModule(className, kind, [] { return std::unique_ptr<TdmBaseDataSnap>(std::make_unique<Module>()); });
    }

    /**
     * Hosts a provider module with no methods of its own (a look-up table, a pick
     * list, a settings screen): the method catalogue tells whether it saves.
     */
    template <typename Module>
    void addProviderModule(const char *className)
    {
        addProviderModule(className, [] { return std::unique_ptr<TdmBaseDataSnap>(std::make_unique<Module>()); });
    }
    void addProviderModule(const char *className, std::function<std::unique_ptr<TdmBaseDataSnap>()> create);

    /**
     * Serves the methods of `set` (each names its own class). Only what the
     * method catalogue holds as declared in code is served: a set whose
     * declarations were never made (no RemoteMethodDeclarations beside it)
     * raises std::logic_error.
     */
    template <typename... Methods>
    void addMethods(const RemoteMethodSet<Methods...> &set)
    {
        for (const ServedMethod &method : ServedMethods::listOf(set))
            addMethod(method);
    }

    /**
     * Offers the query module `className` to the queries of other features
     * that nest it as a criteria group (by that class name). Every host of the
     * server modules, the application server and the program's in-process
     * modules alike, installs these before its first query.
     */
    void addNestedQuery(const char *className, std::function<std::unique_ptr<TdmServerBaseQuery>()> create);
    template <typename Query>
    void addNestedQuery(const char *className)
    {
        addNestedQuery(className, [] { return std::unique_ptr<TdmServerBaseQuery>(std::make_unique<Query>()); });
    }

    /// The hosted modules, in the order they were added.
    const std::vector<ServedModule> &modules() const { return m_modules; }
    /// The module of `className` (any letter case); null when none was added.
    const ServedModule *findModule(const QString &className) const;
    /// The declared methods, in the order they were added.
    const std::vector<ServedMethod> &methods() const { return m_methods; }
    /// The nested query modules, in the order they were added.
    const std::vector<NestedQuery> &nestedQueries() const { return m_nestedQueries; }

private:
    void addMethod(const ServedMethod &method);

    std::vector<ServedModule> m_modules;
    std::vector<ServedMethod> m_methods;
    std::vector<NestedQuery> m_nestedQueries;
};
