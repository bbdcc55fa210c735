#pragma once

#include <functional>

class QWidget;
class TKSCache;
class TdmClientDMFactory;
class TfmWarnPrompt;

/**
 * The warnings a Manager or SYSDBA login gets after logging in: an online
 * synchronisation upgrade, an overdue synchronisation or backup, a failed
 * backup and forced writes turned off. A warning answered "Don't prompt me
 * again" stays quiet until the next synchronisation or backup.
 */
class AfterLoginWarnings
{
public:
    /// Shows a warning prompt and answers its result; empty: the prompt's own exec().
    using Runner = std::function<int(TfmWarnPrompt &prompt)>;

    AfterLoginWarnings(TKSCache &cache, TdmClientDMFactory &factory, bool databaseOnServer, Runner runner,
                       QWidget *parent)
        : m_cache(cache)
        , m_factory(factory)
        , m_databaseOnServer(databaseOnServer)
        , m_runner(std::move(runner))
        , m_parent(parent)
    {
    }

    /// Whether the login is the administrator's or has the Manager authorization.
    bool ManagerOrSysdba() const;
    void OnlineSyncUpgrade();
    void SyncOverdue();
    void BackupOverdue();
    void BackupFailed();
    /// A database on a Firebird server without forced writes can lose committed work when the server fails.
    void ForcedWritesOff();

private:
    int run(TfmWarnPrompt &prompt);
    bool syncCopyDatabase() const;

    TKSCache &m_cache;
    TdmClientDMFactory &m_factory;
    bool m_databaseOnServer;
    Runner m_runner;
    QWidget *m_parent;
};
