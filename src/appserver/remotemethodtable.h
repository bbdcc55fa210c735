#pragma once

#include "appserver/remotearguments.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class RemoteSession;
class TdmBaseDataSnap;

/// Which shared methods a hosted module class answers besides those of every module.
enum class RemoteModuleKind { SessionMethods, Provider, EditProvider, Dataset, UpdateDataset, Query };

/// A server module class the application server hosts.
struct HostedModule
{
    QString className;
    RemoteModuleKind kind;
};

/// One method the application server answers.
struct RemoteMethodEntry
{
    /// "Module.Method" as the server module declares it.
    QString name;
    /// May be called before the session logged in (version, aliases, login itself).
    bool beforeLogin = false;
    /// Runs the call: the result first, then the var parameters.
    std::function<QJsonArray(RemoteSession &, const RemoteArguments &)> run;
};

/**
 * The methods of the hosted server modules that remote clients may call,
 * by "Module.Method" (looked up ignoring letter case): the session methods
 * of TVelorAppServerMethods, and for every hosted record and query module
 * the shared methods of its kind (new key, parameters, data, apply updates,
 * delete, card number, key lists; provider modules answer their provider's
 * calls, see RemoteProvider). The session methods that hand out secrets
 * or run free SQL (isWithheld) are not in the table, under any module name.
 */
class RemoteMethodTable
{
public:
    static const RemoteMethodTable &instance();

    /// The entry of `moduleMethod`; null when the server answers no such method.
    const RemoteMethodEntry *find(const QString &moduleMethod) const;
    /// Every method name, sorted.
    QStringList names() const;

    /// A new, unattached server module of `className` (any letter case); null for a class the server does not host.
    static std::unique_ptr<TdmBaseDataSnap> createModule(const QString &className);
    /// Whether `methodName` (any letter case) is one no remote client may call under any module name: free SQL, secrets.
    static bool isWithheld(const QString &methodName);
    /// The session methods' class ("TVelorAppServerMethods"), which every session holds.
    static const QString &sessionMethodsClass();
    /// Every class whose methods the table holds: the session methods first, then the hosted modules.
    static QList<HostedModule> hostedModules();

    /// Adds one entry; called only while the table is built (see remotemodulemethods.h).
    void add(RemoteMethodEntry entry);

private:
    RemoteMethodTable();

    QHash<QString, RemoteMethodEntry> m_entries; // by lower-cased name
};
