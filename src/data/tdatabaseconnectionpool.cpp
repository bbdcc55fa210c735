#include "data/tdatabaseconnectionpool.h"

#include "platform/registry.h"

namespace {

const int DefaultIdleThresholdSeconds = 120;
// Each idle connection keeps its attachment and the engine's memory for it (some 3 MB once a session has
// worked on it). A few spare ones keep logins from attaching anew; those above go when their session ends.
const int MaxIdleConnections = 4;

// The application server's per-machine key; 32-bit programs on 64-bit Windows saw it below Wow6432Node.
const char AppServerKey[] = "\\Software\\velor\\appserver";
const char AppServerKey32[] = "\\Software\\Wow6432Node\\velor\\appserver";

} // namespace

TDatabaseConnectionPool::TDatabaseConnectionPool(const QString &poolName, int maxItems)
    : TObjectPool<TDMBaseDatabaseConnection>(poolName, maxItems)
{
    SetIdleConnectionThreshold(DefaultIdleThresholdSeconds);
    SetMaxIdleItems(MaxIdleConnections);
    try {
        QString key = QString::fromLatin1(AppServerKey);
        if (!Registry::keyExists(HKEY_LOCAL_MACHINE, key))
            key = QString::fromLatin1(AppServerKey32);
        if (Registry::keyExists(HKEY_LOCAL_MACHINE, key)) {
            if (const auto seconds = Registry::readDWord(HKEY_LOCAL_MACHINE, key, QStringLiteral("IdleConnectionThreshold")))
                SetIdleConnectionThreshold(int(*seconds));
        }
    } catch (const Exception &error) {
        // An unreadable machine setting leaves the default in force.
        log(QStringLiteral("IdleConnectionThreshold: ") + error.message(), 2);
    }
}

TDatabaseConnectionPool::~TDatabaseConnectionPool()
{
    shutdownPool();
}

void TDatabaseConnectionPool::TestItem(Member &member)
{
    if (member.fItem)
        member.fItem->TestConnection(0);
}

TDatabaseConnectionPool &IBDatabaseModPool()
{
    static TDatabaseConnectionPool pool(QStringLiteral("IBDatabaseModPool"));
    return pool;
}

TDatabaseConnectionPool &OraDatabaseModPool()
{
    static TDatabaseConnectionPool pool(QStringLiteral("OraDatabaseModPool"));
    return pool;
}
