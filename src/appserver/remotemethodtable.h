#pragma once

#include "remote/remotearguments.h"
#include "server/serverregistry.h"

#include <QHash>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class RemoteSession;
class TdmBaseDataSnap;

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
 * by "Module.Method" (looked up ignoring letter case): the declared methods
 * (forEachServedMethod) of TVelorAppServerMethods and of the hosted modules,
 * each with the shared methods of its kind (new key, parameters, data,
 * apply updates, delete, card number, key lists), the provider calls of the
 * provider modules (RemoteProvider) and the session's own login, logout and
 * password recovery. A declared method that is not served remotely (free
 * SQL, the agency key) has an entry that refuses it as not served, under any
 * module name.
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
    /// Every class whose methods the table holds: the session methods first, then the hosted modules (servedFeatures).
    static QList<HostedModule> hostedModules();

    /// Adds one entry; called only while the table is built.
    void add(RemoteMethodEntry entry);

private:
    RemoteMethodTable();

    QHash<QString, RemoteMethodEntry> m_entries; // by lower-cased name
    QHash<QString, const RemoteMethodEntry *> m_byDeclaredName; // the same entries by their name as declared
};
