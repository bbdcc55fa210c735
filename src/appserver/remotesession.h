#pragma once

#include "data/tbasedatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"
#include "remote/remoteerror.h"

#include <QJsonArray>
#include <QString>

#include <map>
#include <memory>

class TDSServerCallbackChannel;

/**
 * One client session of the application server: its database session, the
 * session methods attached to it, and the server modules the client has
 * called so far (one instance of each class, made on first call). Calls
 * other than the few a client makes before it logs in are refused until
 * TVelorAppServerMethods.Login succeeded. Runs one call at a time, each on
 * whichever call thread the server gives it.
 */
class RemoteSession
{
public:
    explicit RemoteSession(QString name);
    /// Gives back the modules' connections and logs a session out that is still logged in.
    ~RemoteSession();
    RemoteSession(const RemoteSession &) = delete;
    RemoteSession &operator=(const RemoteSession &) = delete;

    /**
     * Runs the remote method `moduleMethod` ("Module.Method", any letter
     * case) with positional `args` and answers its result first, then its
     * var parameters. Raises Exception with the method's failure, and for an
     * unknown or withheld method (RemoteMethodTable::isWithheld) or a call
     * before login.
     */
    QJsonArray call(const QString &moduleMethod, const QJsonArray &args);

    const QString &name() const { return m_name; }
    bool loggedIn() const { return m_loggedIn; }
    TBaseDatabaseDataModule &database() { return m_database; }
    TVelorAppServerMethods &methods() { return m_methods; }

    /// The session's instance of the server module class `className`, made and attached on first use.
    TdmBaseDataSnap &module(const QString &className);
    /// The channel query progress is reported on (none: no progress); handed to every module.
    void setCallbackChannel(TDSServerCallbackChannel *channel);

    // --- used by the session methods' entries of the method table -----------------
    void loginAnswered(int result);
    /// Raises unless `sessionId` is this session's own.
    void checkOwnSession(const QString &sessionId) const;
    /// Detaches and drops every module but the session methods (before a logout).
    void releaseModules();
    /// The session logged out: what it held is freed, and given back to the system.
    void loggedOut();

private:
    QString m_name;
    TBaseDatabaseDataModule m_database;
    TVelorAppServerMethods m_methods;
    std::map<QString, std::unique_ptr<TdmBaseDataSnap>> m_modules; // by upper-cased class name
    TDSServerCallbackChannel *m_callbackChannel = nullptr;
    bool m_loggedIn = false;
};
