#pragma once

#include "data/itempool.h"
#include "data/tdmbasedatabaseconnection.h"

/**
 * A pool of database connections, found again by a tag the session module
 * forms (alias and database login). A member's item stays empty until the
 * grabbing session creates its connection; a member with a connection is
 * proved with one test query (no retry) before it is handed out again.
 *
 * The idle threshold starts at 120 seconds; the per-machine value
 * "IdleConnectionThreshold" of the application-server key replaces it. At most
 * four connections stay idle: a session giving back its connection closes the
 * longest idle ones above that.
 */
class TDatabaseConnectionPool : public TObjectPool<TDMBaseDatabaseConnection>
{
public:
    explicit TDatabaseConnectionPool(const QString &poolName, int maxItems = 0);
    ~TDatabaseConnectionPool() override;

protected:
    void TestItem(Member &member) override;
};

/// The process's pool of InterBase/Firebird connections, "IBDatabaseModPool".
TDatabaseConnectionPool &IBDatabaseModPool();
/// The process's pool of Oracle connections, "OraDatabaseModPool".
TDatabaseConnectionPool &OraDatabaseModPool();
