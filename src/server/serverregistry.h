#pragma once

#include "server/servedmethod.h"
#include "server/tdmbasedatasnap.h"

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

    /// The hosted modules, in the order they were added.
    const std::vector<ServedModule> &modules() const { return m_modules; }
    /// The module of `className` (any letter case); null when none was added.
    const ServedModule *findModule(const QString &className) const;
    /// The declared methods, in the order they were added.
    const std::vector<ServedMethod> &methods() const { return m_methods; }

private:
    void addMethod(const ServedMethod &method);

    std::vector<ServedModule> m_modules;
    std::vector<ServedMethod> m_methods;
};
