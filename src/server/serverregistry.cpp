/*
 * Collects what the features register and turns a bad registration into a std::logic_error at the
 * moment it is added. Provider modules pass through the general addModule, so a class name is
 * taken once across both, whatever its letter case. Methods are checked against the method
 * catalogue before they are kept, while nested queries are appended as given.
 */
#include "server/serverregistry.h"

#include "remote/remotemethodcatalogue.h"

#include <stdexcept>

void ServerRegistry::addModule(const char *className, RemoteModuleKind kind,
                               std::function<std::unique_ptr<TdmBaseDataSnap>()> create)
{
    const QString name = QString::fromLatin1(className);
    // Two features offering one class is a fault of ours.
    if (findModule(name))
        throw std::logic_error("server module registered twice: " + name.toStdString());
    m_modules.push_back({name, kind, std::move(create)});
}

void ServerRegistry::addProviderModule(const char *className,
                                       std::function<std::unique_ptr<TdmBaseDataSnap>()> create)
{
    // A class the catalogue does not find, or whose shared sets lack the update provider's, is
    // registered as ReadOnlyProvider.
    const RemoteClass *remoteClass = RemoteMethodCatalogue::findServerModule(QString::fromLatin1(className));
    const bool saves = remoteClass && remoteClass->sharedSets.contains(QLatin1String("TdmBaseDSUpdateProvider"));
    addModule(className, saves ? RemoteModuleKind::Provider : RemoteModuleKind::ReadOnlyProvider, std::move(create));
}

void ServerRegistry::addNestedQuery(const char *className,
                                    std::function<std::unique_ptr<TdmServerBaseQuery>()> create)
{
    m_nestedQueries.push_back({QString::fromLatin1(className), std::move(create)});
}

void ServerRegistry::addMethod(const ServedMethod &method)
{
    const QString owner = QString::fromLatin1(method.owner);
    const QString name = QString::fromLatin1(method.name);
    const RemoteMethodInfo *declared = nullptr;
    if (method.className) {
        declared = RemoteMethodCatalogue::findCommand(owner + u'.' + name);
    } else {
        for (const RemoteMethodInfo &shared : RemoteMethodCatalogue::sharedSet(owner)) {
            if (shared.name.compare(name, Qt::CaseInsensitive) == 0)
                declared = &shared;
        }
    }
    // Finding an entry is not enough: it must be marked declared, and by this same owner, so an
    // entry that another class declares is refused.
    if (!declared || !declared->declared || declared->declaredBy.compare(owner, Qt::CaseInsensitive) != 0)
        throw std::logic_error("served without a declaration: " + (owner + u'.' + name).toStdString());
    m_methods.push_back(method);
}

// The pointer refers into m_modules, so a later addModule may leave it dangling.
const ServedModule *ServerRegistry::findModule(const QString &className) const
{
    for (const ServedModule &module : m_modules) {
        if (module.className.compare(className, Qt::CaseInsensitive) == 0)
            return &module;
    }
    return nullptr;
}
