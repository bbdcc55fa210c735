/*
 * Counts nested holds on the attached session's connection: the session is asked for it at the
 * first hold and gets it back when the count falls to zero. Statements are bound right after the
 * connection is taken and unbound right before it goes back. A transaction sits inside one hold,
 * so starting grabs first, while commit and rollback release last. ModuleConnectionHold ties the
 * module's grab and release to a scope.
 */
#include "server/moduleconnection.h"

#include "server/tdmbasedatasnap.h"

#include "platform/exception.h"

#include "data/tbasedatabasedatamodule.h"

ModuleConnection::ModuleConnection(TdmBaseDataSnap &module)
    : m_module(module)
{
}

TBaseDatabaseDataModule &ModuleConnection::Session() const
{
    if (!m_session)
        throw Exception(QStringLiteral("Database DataModule Not Assigned"));
    return *m_session;
}

void ModuleConnection::Attach(TBaseDatabaseDataModule *session)
{
    const QString action = m_module.Name() + QStringLiteral(":SetDataModule");
    if (session) {
        m_session = session;
        // The program's own session between its connect and its login names no database yet: a module
        // attached then (one that outlived the login before) takes its hold when the login attaches it again.
        if (m_autoConnect && session->DatabaseNamed())
            Grab(action);
    } else if (m_autoConnect && m_count > 0) {
        // Release reaches the session through `m_session`, so a null argument must not clear it:
        // Session() would raise before the connection went back.
        Release(action);
    }
}

bool ModuleConnection::Connected() const
{
    return m_session && m_session->Connected();
}

void ModuleConnection::Grab(const QString &action)
{
    if (ModuleLog::Keeps(0))
        m_module.LogDebug(m_module.ClassName() + QStringLiteral(".GrabDatabaseConnection Transaction Action: ") + action,
                          0);
    // Further holds only count: three grabs bring the count to 3 with one call on the session, and
    // the third release gives the connection back.
    if (m_count > 0) {
        m_module.RecheckStatementShelf();
        ++m_count;
        return;
    }
    TBaseDatabaseDataModule &session = Session();
    session.GrabDatabaseConnection(action);
    // A failed bind gives the session's hold back here because the count is still 0, and a later
    // Release would raise instead of returning it.
    try {
        m_module.BindDatasetsToConnection();
    } catch (...) {
        session.ReleaseDatabaseConnection(false);
        throw;
    }
    m_count = 1;
}

void ModuleConnection::Release(const QString &action)
{
    Q_UNUSED(action);
    if (m_count > 1) {
        --m_count;
        return;
    }
    if (m_count < 1)
        throw Exception(m_module.ClassName() + QStringLiteral(".ReleaseDatabaseConnection: DatabaseConnectionCount=0"));
    // Zeroed before the steps that may fail, so ReleaseAtEnd does not try a failed release again.
    // Unbinding must come while the session still holds the connection.
    m_count = 0;
    m_module.UnbindDatasets();
    Session().ReleaseDatabaseConnection(false);
}

void ModuleConnection::StartTransaction(const QString &action)
{
    Grab(action);
    try {
        Session().StartDBTransaction(true);
    } catch (...) {
        Release(action);
        throw;
    }
}

void ModuleConnection::CommitTransaction(const QString &action)
{
    try {
        Session().CommitDBTransaction();
    } catch (...) {
        // The hold goes back on this path too, or the count would stay one too high and the
        // connection would never be returned.
        Release(action);
        throw;
    }
    Release(action);
}

void ModuleConnection::RollbackTransaction(const QString &action)
{
    try {
        Session().RollbackDBTransaction();
    } catch (...) {
        Release(action);
        throw;
    }
    Release(action);
}

void ModuleConnection::ReleaseAtEnd()
{
    if (m_count == 1) {
        try {
            Release(m_module.Name() + QStringLiteral(":Destroy"));
        } catch (const std::exception &error) {
            m_module.LogDebug(m_module.ClassName() + QStringLiteral(".Destroy Error: ") + messageOf(error), 2);
        }
    } else if (m_count > 1) {
        m_module.LogDebug(QStringLiteral("TdmBaseDataSnap.Destroy: fDatabaseConnectionCount>1"), 2);
    }
}

// ---------------------------------------------------------------------------
// Hold for a scope

ModuleConnectionHold::ModuleConnectionHold(TdmBaseDataSnap &module, const QString &action)
    : m_module(module)
    , m_action(action)
{
    m_module.GrabDatabaseConnection(action);
    m_held = true;
}

ModuleConnectionHold::~ModuleConnectionHold()
{
    if (!m_held)
        return;
    try {
        m_module.ReleaseDatabaseConnection(m_action);
    } catch (const std::exception &error) {
        // The failure passing now is the one to report; this one is only logged.
        m_module.LogDebug(m_module.ClassName() + QStringLiteral(".ReleaseDatabaseConnection Error: ")
                              + messageOf(error),
                          2);
    }
}

void ModuleConnectionHold::release()
{
    // Cleared first: if the release raises, the destructor must not give the same hold back a
    // second time.
    m_held = false;
    m_module.ReleaseDatabaseConnection(m_action);
}
