#pragma once

#include <QString>

class TBaseDatabaseDataModule;
class TdmBaseDataSnap;

/**
 * A server module's hold on its session's connection and transactions. It
 * owns no connection: the attached session (TBaseDatabaseDataModule) does.
 * Holds nest; the first takes the session's pooled connection and has the
 * module bind its statements, the last has them unbound and gives the
 * session's hold back. A transaction is a hold with a nested read-write
 * transaction of the session.
 */
class ModuleConnection
{
public:
    explicit ModuleConnection(TdmBaseDataSnap &module);
    ModuleConnection(const ModuleConnection &) = delete;
    ModuleConnection &operator=(const ModuleConnection &) = delete;

    /// The attached session; raises "Database DataModule Not Assigned" when none is attached.
    TBaseDatabaseDataModule &Session() const;
    TBaseDatabaseDataModule *SessionOrNull() const { return m_session; }
    /**
     * Attaches a session and, with AutoConnect, grabs a hold
     * ("<Name>:SetDataModule") once the session names its database (a
     * login attaches it again then); nullptr releases that hold and keeps
     * the session attached.
     */
    void Attach(TBaseDatabaseDataModule *session);
    bool AutoConnect() const { return m_autoConnect; }
    void SetAutoConnect(bool value) { m_autoConnect = value; }
    bool Connected() const;
    int Count() const { return m_count; }

    /// The first hold takes the session's connection and binds the statements; later ones only count.
    void Grab(const QString &action);
    /// The last hold unbinds the statements and gives the session's hold back; none raises.
    void Release(const QString &action);
    /// A hold and a nested read-write transaction of the session; a failed start gives the hold back.
    void StartTransaction(const QString &action);
    /// Commits one level and gives the hold back (also when the commit fails).
    void CommitTransaction(const QString &action);
    void RollbackTransaction(const QString &action);

    /// Gives back the one hold still open when the module goes; more than one is logged and kept.
    void ReleaseAtEnd();

private:
    TdmBaseDataSnap &m_module;
    TBaseDatabaseDataModule *m_session = nullptr;
    int m_count = 0;
    bool m_autoConnect = true;
};

/// Holds a module's connection for a scope; a hold still open at the end of the scope is given back.
class ModuleConnectionHold
{
public:
    ModuleConnectionHold(TdmBaseDataSnap &module, const QString &action);
    ~ModuleConnectionHold();
    ModuleConnectionHold(const ModuleConnectionHold &) = delete;
    ModuleConnectionHold &operator=(const ModuleConnectionHold &) = delete;
    /// Gives the hold back now, letting a failure through.
    void release();

private:
    TdmBaseDataSnap &m_module;
    QString m_action;
    bool m_held = false;
};
