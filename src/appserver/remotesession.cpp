/*
 * Runs a client's calls by name: call finds the entry in the method table, checks the login flag
 * and runs the entry under the database connection. The entry may come back to this session for a
 * module, a login result or a logout. Modules are made on demand and share m_database with the
 * session methods, so they are detached before a logout.
 */
#include "appserver/remotesession.h"

#include "appserver/remotemethodtable.h"
#include "data/debuglog.h"
#include "platform/freedmemory.h"
#include "remote/remotemethodcatalogue.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RemoteSession", text);
}

} // namespace

RemoteSession::RemoteSession(QString name)
    : m_name(std::move(name))
{
    m_methods.SetDatabaseDM(&m_database);
}

RemoteSession::~RemoteSession()
{
    // The modules still refer to m_database here, so they let go of it before the logout ends its
    // session.
    releaseModules();
    if (m_database.LoggedIn()) {
        // An exception leaving a destructor terminates the program, so a failing logout is logged
        // instead.
        try {
            m_methods.Logout(m_database.SessionID());
        } catch (const std::exception &error) {
            // The client is gone; the server's log keeps why its session did not end cleanly.
            DebugLog().AddPriority(QStringLiteral("RemoteSession.Destroy: ") + QString::fromUtf8(error.what()), 2);
        }
    }
}

QJsonArray RemoteSession::call(const QString &moduleMethod, const QJsonArray &args)
{
    const RemoteMethodEntry *entry = RemoteMethodTable::instance().find(moduleMethod);
    if (!entry) {
        // Takes the part after the last dot: "A.Run" gives "Run". Without a dot lastIndexOf
        // answers -1, so mid(0) tests the whole name.
        if (RemoteMethodTable::isWithheld(moduleMethod.mid(moduleMethod.lastIndexOf(u'.') + 1)))
            RemoteMethodCatalogue::raiseNotServed(moduleMethod);
        throw Exception(tr("The application server has no method %1.").arg(moduleMethod));
    }
    // Tested on each call, because loggedOut clears the flag while the session object lives on.
    if (!entry->beforeLogin && !m_loggedIn)
        throw ERemoteSessionException(tr("%1 needs a logged-in session: log in first.").arg(entry->name));
    // An attachment that broke (the database server restarted) is opened anew, never answered again.
    return m_database.Connection().RunServedCall([&] { return entry->run(*this, RemoteArguments(entry->name, args)); });
}

TdmBaseDataSnap &RemoteSession::module(const QString &className)
{
    // One key for all letter cases, so "TdmX" and "TDMX" reach the same instance.
    const QString key = className.toUpper();
    auto found = m_modules.find(key);
    if (found == m_modules.end()) {
        std::unique_ptr<TdmBaseDataSnap> created = RemoteMethodTable::createModule(className);
        if (!created)
            throw Exception(tr("The application server hosts no module %1.").arg(className));
        created->SetDSServer(m_callbackChannel);
        created->SetDatabaseDM(&m_database);
        // Stored only after both setters succeeded; if one throws, the new module is destroyed and
        // the next call makes another.
        found = m_modules.emplace(key, std::move(created)).first;
    }
    return *found->second;
}

void RemoteSession::setCallbackChannel(TDSServerCallbackChannel *channel)
{
    m_callbackChannel = channel;
    m_methods.SetDSServer(channel);
    for (const auto &[name, module] : m_modules)
        module->SetDSServer(channel);
}

// LoginOK alone is not enough: if the database reports no login, the flag becomes false, even
// after an earlier success.
void RemoteSession::loginAnswered(int result)
{
    // A refused second login leaves the first one as it was.
    m_loggedIn = (result == TVelorAppServerMethods::LoginOK || m_loggedIn) && m_database.LoggedIn();
}

void RemoteSession::checkOwnSession(const QString &sessionId) const
{
    if (sessionId != m_database.SessionID())
        throw ERemoteSessionException(tr("The session id does not belong to this connection."));
}

void RemoteSession::loggedOut()
{
    m_loggedIn = false;
    ReturnFreedMemory();
}

void RemoteSession::releaseModules()
{
    for (const auto &[name, module] : m_modules) {
        // Each module has its own try, so one that fails to detach does not keep the rest
        // attached. References obtained from module() are invalid after the clear below.
        try {
            module->SetDatabaseDM(nullptr);
        } catch (const std::exception &error) {
            DebugLog().AddPriority(
                QStringLiteral("RemoteSession.ReleaseModules: ") + QString::fromUtf8(error.what()), 2);
        }
    }
    m_modules.clear();
}
