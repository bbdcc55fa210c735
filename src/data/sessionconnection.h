#pragma once

#include "data/dataset/dataset.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/tdmbasedatabaseconnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

class DatabaseQuery;
class FbAttachment;
class FbTransaction;
class SessionIdentity;
class TDatabaseConnectionPool;
template <typename T>
class TPoolMember;

/**
 * The session's pooled connection and what runs on it: reads, generators,
 * transactions, database logins and what the server reports.
 *
 * Holds are counted: Grab on a session that holds its connection only counts
 * up, and only the release that ends the last hold gives the connection back
 * to its pool. A login grabs and keeps the connection, so server methods of a
 * logged-in session share it and its counted transaction. Every call that
 * needs the connection holds it for its own duration.
 */
class SessionConnection
{
public:
    explicit SessionConnection(SessionIdentity &identity);
    /// A connection still held is logged at priority 9 and not given back.
    ~SessionConnection();
    SessionConnection(const SessionConnection &) = delete;
    SessionConnection &operator=(const SessionConnection &) = delete;

    /// Makes sure the session holds a connected connection; nested calls only count.
    void Grab(const QString &action);
    /// True once a login named the database and its login: before that, Grab has nothing to connect to.
    bool DatabaseNamed() const;
    /// Ends one hold, or with `forceFree` all holds.
    void Release(bool forceFree = false);
    bool Connected() const;
    /// True while the session has a pooled connection, connected or not.
    bool Holding() const { return m_member != nullptr; }
    int Count() const { return m_count; }
    /// The held connection (nullptr when none is held).
    TDMBaseDatabaseConnection *Connection() const;
    /// The held connection; raises "Database Connection Not Assigned" when none is held.
    TDMBaseDatabaseConnection &HeldConnection() const;
    FbAttachment *Attachment() const;
    FbTransaction *ReadOnlyTransaction() const;
    FbTransaction *ReadWriteTransaction() const;

    void StartTransaction(bool allowNested);
    void CommitTransaction();
    void RollbackTransaction();
    /// Stops the statement running on the held connection (from another thread).
    void CancelQuery();

    // --- a broken attachment (see RunSessionCall) ------------------------------
    /// Before a call: opens the held connection anew when it was marked lost; raises when it cannot.
    void ReattachIfLost();
    /**
     * After a call failed with `error`: whether the held connection's
     * attachment broke (the failure says so, or the database no longer
     * answers it). A broken one is opened anew at once, or stays marked for
     * the next call when the database cannot be reached; `reattachFailure`
     * then gets why.
     */
    bool ReattachAfter(const std::exception &error, QString &reattachFailure);
    /// Whether the held connection is marked lost or its database no longer answers its attachment.
    bool AttachmentBroke() const;
    /// How many transactions the held connection has started; 0 when none is held.
    quint64 TransactionsStarted() const;
    /// The refusal of a write whose attachment broke under it.
    static QString lostWriteText();
    /// The refusal of a call whose broken attachment could not be opened anew, for `reason`.
    static QString unreachableText(const QString &reason);

    /**
     * Runs one call a client made of the session (a served method, a
     * provider call) so that a broken attachment never outlives it: a
     * connection marked lost is opened anew first; when the call fails
     * because the attachment broke, the connection is opened anew at once
     * and a call that started no transaction (a read) runs again on it and
     * is answered. A call that started one (a write in flight) is refused
     * with DatabaseConnectionLostError "the database connection was lost;
     * save again": its transaction died with the attachment, so nothing of
     * it is stored.
     */
    template <typename Call>
    auto RunServedCall(Call &&call) -> decltype(call());

    /// The held connection's read query, prepared with `sql`.
    DatabaseQuery &PrepareQuery(const QString &sql);
    /**
     * Runs the prepared query and answers a dataset with its rows (only the
     * first with `firstOnly`), standing on the first. The rows stay readable
     * after the connection is released, until the session's next query.
     */
    DataSet &RunPreparedQuery(bool byAgencyNo, bool debugLog, bool firstOnly, const TQueryParams *params);
    DataSet &RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params, bool debugLog);
    /// Drops the rows of the session's last query (its logout: a session keeps nothing it no longer needs).
    void DropRows();
    /// True when the query returns no row.
    bool RunQueryEOF(const QString &sql, bool byAgencyNo, bool debugLog);
    /// The first of `count` newly reserved numbers of the generator.
    qint64 GetGeneratorValue(const QString &generatorName, int count);

    /**
     * Runs `call` on the held connection inside a hold named `action` (the
     * caller's name for what it does: the pool shows it, a failed grab logs
     * it); answers what it answers. `call` may be a member of the connection:
     * WithConnection("GetDBODSVersion", &TDMBaseDatabaseConnection::GetDBODSVersion).
     */
    template <typename Call>
    auto WithConnection(const QString &action, Call call);

    /// InterBase/Firebird only: adds or changes a database login (SYSDBA only without an application user).
    void AddModifyDBUser(const QString &username, const QString &password);
    void DeleteDBUser(const QString &username);
    void GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll);
    /// Keeps the new password of the session's own database login for the connections opened later.
    void ResetCurrentUserPassword(const QString &newPassword);

private:
    using Member = TPoolMember<std::unique_ptr<TDMBaseDatabaseConnection>>;

    Member *grabMember(TDatabaseConnectionPool &pool, const QString &action);
    void rollBackLeftOpen(TDMBaseDatabaseConnection &connection);

    SessionIdentity &m_identity;
    Member *m_member = nullptr;
    // The pool the held connection came from.
    TDatabaseConnectionPool *m_pool = nullptr;
    int m_count = 0;
    DataSet m_readOnlyRows;
    int m_servedCallDepth = 0;

    struct ServedCallDepth
    {
        explicit ServedCallDepth(int &depth) : m_depth(depth) { ++m_depth; }
        ~ServedCallDepth() { --m_depth; }
        ServedCallDepth(const ServedCallDepth &) = delete;
        ServedCallDepth &operator=(const ServedCallDepth &) = delete;
        int &m_depth;
    };
};

/**
 * Holds the session's connection for a scope. release() ends the hold and
 * lets its failure through; a hold still open when the scope ends (an
 * exception is passing) is ended quietly, its failure only logged.
 */
class SessionConnectionHold
{
public:
    SessionConnectionHold(SessionConnection &connection, const QString &action);
    ~SessionConnectionHold();
    SessionConnectionHold(const SessionConnectionHold &) = delete;
    SessionConnectionHold &operator=(const SessionConnectionHold &) = delete;

    void release();

private:
    SessionConnection &m_connection;
    bool m_held = false;
};

/**
 * A (nested) transaction of the session inside a hold of its connection:
 * commit() commits and ends the hold; a transaction still open when the
 * scope ends (an exception is passing) is rolled back quietly.
 */
class SessionTransaction
{
public:
    SessionTransaction(SessionConnection &connection, const QString &action);
    ~SessionTransaction();
    SessionTransaction(const SessionTransaction &) = delete;
    SessionTransaction &operator=(const SessionTransaction &) = delete;

    void commit();

private:
    SessionConnection &m_connection;
    bool m_open = false;
};

template <typename Call>
auto SessionConnection::RunServedCall(Call &&call) -> decltype(call())
{
    // Only the outermost call of nested ones mends the attachment: it alone knows whether anything was written.
    if (m_servedCallDepth > 0)
        return call();
    ReattachIfLost();
    const quint64 transactionsBefore = TransactionsStarted();
    try {
        const ServedCallDepth depth(m_servedCallDepth);
        return call();
    } catch (const std::exception &error) {
        QString reattachFailure;
        if (!ReattachAfter(error, reattachFailure))
            throw;
        if (TransactionsStarted() != transactionsBefore)
            throw DatabaseConnectionLostError(lostWriteText());
        if (!reattachFailure.isEmpty())
            throw DatabaseConnectionLostError(unreachableText(reattachFailure));
    }
    const ServedCallDepth depth(m_servedCallDepth);
    return call();
}

template <typename Call>
auto SessionConnection::WithConnection(const QString &action, Call call)
{
    SessionConnectionHold hold(*this, action);
    if constexpr (std::is_void_v<std::invoke_result_t<Call &, TDMBaseDatabaseConnection &>>) {
        std::invoke(call, HeldConnection());
        hold.release();
    } else {
        auto result = std::invoke(call, HeldConnection());
        hold.release();
        return result;
    }
}
