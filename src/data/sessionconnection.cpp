/*
 * Lends a session one pooled database connection and counts how often it is held. The first Grab
 * takes a member from the pool, further ones raise the count, and the last Release rolls back what
 * is still open and returns the member. Two scope classes pair these calls on the ways out of a
 * block, and the reads use them while they work. Rows read are copied into a data set the session
 * keeps, so they outlive the hold. Other methods forward to the held connection or reopen an
 * attachment that broke.
 */
#include "data/sessionconnection.h"

#include "platform/exception.h"

#include "data/databasequery.h"
#include "data/dataset/loadedrows.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/formattabargs.h"
#include "data/preparedstatementshelf.h"
#include "data/sessionidentity.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "data/toradatabasedatamodule.h"

#include <QCoreApplication>

namespace {

const int RetryWaitMs = 50;

// Translations are filed under this context name, which is not the name of the class here; under
// another one they would not be found.
QString sessionText(const char *text)
{
    return QCoreApplication::translate("TBaseDatabaseDataModule", text);
}

/**
 * Rebuilds `target` with one field per column of the open `query` and
 * appends its rows from the current one (only that one with `firstOnly`) as
 * loaded data; `target` ends on its first row. The rows are read into data
 * of their own, which `target` takes over once all are read; a failed read
 * leaves `target` closed.
 */
void copyQueryRows(DatabaseQuery &query, DataSet &target, bool firstOnly)
{
    // The query must be open already and is left open; closing it is up to the caller.
    LoadedRows rows(query.resultFieldDefs());
    target.close();
    // Switched off before the rows arrive, so that loaded data is not recorded as changes of the
    // user.
    target.setLogChanges(false);
    query.fetchInto(rows.rows(), firstOnly, target.trimTrailingBlanks());
    target.adoptStructureAndRows(std::move(rows));
}

} // namespace

// ---------------------------------------------------------------------------
// The hold of a scope

SessionConnectionHold::SessionConnectionHold(SessionConnection &connection, const QString &action)
    : m_connection(connection)
{
    // If Grab throws, the object never comes to exist and its destructor does not run, so a hold
    // that was not gained is not given back.
    m_connection.Grab(action);
    m_held = true;
}

SessionConnectionHold::~SessionConnectionHold()
{
    if (!m_held)
        return;
    // Reached when the scope is left without release(), as a rule because an exception is passing.
    // A second exception leaving the destructor would end the program.
    try {
        m_connection.Release(false);
    } catch (const std::exception &) {
        // Already logged by the release; the failure passing now is the one to report.
    }
}

void SessionConnectionHold::release()
{
    // Cleared first, so that the destructor does not release again if Release throws. Unlike the
    // destructor, this path lets the failure reach the caller, which is why the methods below call
    // it before they return.
    m_held = false;
    m_connection.Release(false);
}

// ---------------------------------------------------------------------------
// The transaction of a scope

SessionTransaction::SessionTransaction(SessionConnection &connection, const QString &action)
    : m_connection(connection)
{
    m_connection.Grab(action);
    // The destructor does not run for an object whose constructor threw, so the hold just taken
    // has to be given back here.
    try {
        // Nesting is allowed, so this scope may be opened while a transaction is already running
        // on the connection.
        m_connection.StartTransaction(true);
    } catch (...) {
        m_connection.Release(false);
        throw;
    }
    m_open = true;
}

SessionTransaction::~SessionTransaction()
{
    if (!m_open)
        return;
    // Rollback and release stand in separate try blocks: a failed rollback must not keep the
    // connection from being given back.
    try {
        m_connection.RollbackTransaction();
    } catch (const std::exception &) {
        // The failure passing now is the one to report; the release below rolls back what is left.
    }
    try {
        m_connection.Release(false);
    } catch (const std::exception &) {
        // Already logged by the release.
    }
}

void SessionTransaction::commit()
{
    // From here on the destructor does nothing, so this method must release the hold exactly once
    // on both ways out. That is also why the last Release stands outside the try block: if it
    // threw inside, the handler would release a second time.
    m_open = false;
    try {
        m_connection.CommitTransaction();
    } catch (...) {
        m_connection.Release(false);
        throw;
    }
    m_connection.Release(false);
}

// ---------------------------------------------------------------------------
// Holding

SessionConnection::SessionConnection(SessionIdentity &identity)
    : m_identity(identity)
{
    m_readOnlyRows.setLogChanges(false);
}

SessionConnection::~SessionConnection()
{
    if (m_member) {
        // Giving it back here could hand a connection in an unknown state to
        // the next session; the pool frees it at program end.
        m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule.Destroy: fDatabaseConnectionDM Assigned, "
                                             "DatabaseConnectionCount=")
                                  + QString::number(m_count),
                              TDebugLog::CriticalPriority);
    }
}

void SessionConnection::Grab(const QString &action)
{
    // A nested Grab keeps the same connection, so statements and transactions of the outer holder
    // remain usable. Two Grabs and two Releases take the count through 1, 2 and 1, and the second
    // Release gives the member back. The action of a nested Grab is not used.
    if (m_member) {
        ++m_count;
        return;
    }
    try {
        const TDatabaseInfo &info = m_identity.DatabaseInfo();
        if (info.fUsername.isEmpty())
            throw EVelorDatabaseConnectException(QStringLiteral("Database UserName is Blank"));
        if (info.fPath.isEmpty())
            throw EVelorDatabaseConnectException(QStringLiteral("Database Path is Blank"));
        const bool oracle = info.fDBType == TDatabaseInfo::DBTypeOracle;
        TDatabaseConnectionPool &pool = oracle ? OraDatabaseModPool() : IBDatabaseModPool();
        // The pool and the count are set only after a member was gained, so a failed Grab leaves
        // nothing held. The pool is remembered because Release must return the member to the one
        // it came from.
        m_member = grabMember(pool, action);
        m_pool = &pool;
        m_count = 1;
    } catch (const std::exception &error) {
        m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule.GrabDatabaseConnection Error: Action=") + action
                                  + QStringLiteral(" ,") + messageOf(error),
                              2);
        // Rethrown as it was, so a handler can still tell a connect failure from others by its
        // type.
        throw;
    }
}

bool SessionConnection::DatabaseNamed() const
{
    const TDatabaseInfo &info = m_identity.DatabaseInfo();
    return !info.fUsername.isEmpty() && !info.fPath.isEmpty();
}

SessionConnection::Member *SessionConnection::grabMember(TDatabaseConnectionPool &pool, const QString &action)
{
    const TDatabaseInfo &info = m_identity.DatabaseInfo();
    const QString &appUser = m_identity.AppUserName();
    const bool oracle = info.fDBType == TDatabaseInfo::DBTypeOracle;
    // Without an application user the database login stands in for it.
    const QString poolUser = appUser.isEmpty() ? info.fUsername : appUser;
    // For Oracle the tag is the path in upper case, so "srv/orcl" and "SRV/ORCL" are the same;
    // otherwise alias "Main" and login "clerk" give "Main/clerk".
    const QString tag = oracle ? info.fPath.toUpper() : m_identity.AliasName() + u'/' + info.fUsername;
    Member *member = pool.GrabRetry(poolUser, tag, RetryWaitMs, true, action);
    try {
        // A member may come with the connection of an earlier use, which is then kept; only an
        // empty one gets a new module of the kind that fits the database.
        if (!member->fItem) {
            if (oracle)
                member->fItem = std::make_unique<TOraDatabaseDataModule>();
            else
                member->fItem = std::make_unique<TIBDatabaseDataModule>();
            member->fItem->SetDatabaseInfo(info);
        }
        // Called for a reused connection as well as a new one, since the agency and user of this
        // session may differ from those before.
        member->fItem->Connect(m_identity.AgencyNo(), appUser);
    } catch (...) {
        // The member is not yet stored in m_member, so Release could not give it back; that must
        // happen here or the pool would lose it. The session mark is cleared first, as the member
        // no longer belongs to this session.
        if (member->fItem)
            member->fItem->SetSessionID({});
        m_count = 0;
        pool.Release(member, true);
        throw;
    }
    member->fItem->SetSessionID(m_identity.SessionID());
    return member;
}

void SessionConnection::Release(bool forceFree)
{
    try {
        // With forceFree the count is ignored: all holds end at once and the member goes back even
        // if it was grabbed several times.
        if (!forceFree && m_count >= 2) {
            --m_count;
            return;
        }
        if (!forceFree && m_count != 1)
            throw EVelorDatabaseException(QStringLiteral("DatabaseConnectionCount=0"));
        if (!m_member)
            throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));

        TDMBaseDatabaseConnection *connection = m_member->fItem.get();
        // Comes before the member is handed over, because after that another session may be using
        // the connection.
        if (connection && connection->NestedTransactionCount() > 0)
            rollBackLeftOpen(*connection);
        if (connection) {
            connection->SetSessionID({});
            // A connection waiting in its pool keeps no statement: those would hold their tables against a
            // change of the schema (a DROP waits for them) for as long as the connection is not used.
            connection->StatementShelf()->clear();
        }
        // The fields are cleared before the pool is called. Should the pool throw, this session no
        // longer believes it holds the member and cannot give it back twice.
        Member *member = m_member;
        m_member = nullptr;
        m_count = 0;
        TDatabaseConnectionPool *pool = m_pool;
        m_pool = nullptr;
        // The wish to free the connection is passed on only when no application user is set;
        // otherwise the pool is told false even for a forced release.
        pool->Release(member, forceFree && m_identity.AppUserName().isEmpty());
    } catch (const std::exception &error) {
        // Whatever failed, callers get one exception type with the logged text; the original type
        // and its codes are not kept.
        const QString text = QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection: ") + messageOf(error);
        m_identity.LogMessage(text, 2);
        throw EVelorDatabaseException(text);
    }
}

// The next session to take this connection must not work inside (and commit) a transaction this one left open.
void SessionConnection::rollBackLeftOpen(TDMBaseDatabaseConnection &connection)
{
    m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection: Open transaction rolled "
                                         "back, NestedTransactionCount=")
                              + QString::number(connection.NestedTransactionCount()),
                          2);
    try {
        // One rollback is made per open level. The loop relies on each call lowering the count or
        // throwing.
        while (connection.NestedTransactionCount() > 0)
            connection.RollbackDBTransaction();
    } catch (const std::exception &error) {
        m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection Rollback Error: ")
                                  + messageOf(error),
                              2);
        // A connection that cannot roll back is cut off instead. The rollback error goes to the
        // log and not to the caller, so Release can go on and return the member.
        connection.Disconnect();
    }
}

bool SessionConnection::Connected() const
{
    return m_member && m_member->fItem && m_member->fItem->Connected();
}

// Null while nothing is held. The accessors below pass that on as null, whereas HeldConnection
// raises an error for work that cannot go on without a connection.
TDMBaseDatabaseConnection *SessionConnection::Connection() const
{
    return m_member ? m_member->fItem.get() : nullptr;
}

TDMBaseDatabaseConnection &SessionConnection::HeldConnection() const
{
    TDMBaseDatabaseConnection *connection = Connection();
    if (!connection)
        throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
    return *connection;
}

FbAttachment *SessionConnection::Attachment() const
{
    TDMBaseDatabaseConnection *connection = Connection();
    return connection ? connection->DBConnection() : nullptr;
}

FbTransaction *SessionConnection::ReadOnlyTransaction() const
{
    TDMBaseDatabaseConnection *connection = Connection();
    return connection ? connection->GetReadOnlyTransaction() : nullptr;
}

FbTransaction *SessionConnection::ReadWriteTransaction() const
{
    TDMBaseDatabaseConnection *connection = Connection();
    return connection ? connection->GetReadWriteTransaction() : nullptr;
}

// ---------------------------------------------------------------------------
// Transactions

void SessionConnection::StartTransaction(bool allowNested)
{
    // Needs a connection that is held already and takes none itself: a transaction has to end on
    // the connection it began on, so the hold must span start and end, as SessionTransaction sees
    // to.
    HeldConnection().StartDBTransaction(allowNested);
}

void SessionConnection::CommitTransaction()
{
    HeldConnection().CommitDBTransaction();
}

void SessionConnection::RollbackTransaction()
{
    HeldConnection().RollbackDBTransaction();
}

void SessionConnection::CancelQuery()
{
    HeldConnection().CancelQuery();
}

// ---------------------------------------------------------------------------
// A broken attachment

void SessionConnection::ReattachIfLost()
{
    TDMBaseDatabaseConnection *connection = Connection();
    // Does nothing when no connection is held or the held one is not marked invalid.
    if (!connection || !connection->ConnectionInvalid())
        return;
    try {
        connection->Reattach();
    } catch (const std::exception &error) {
        // Raised as DatabaseConnectionLostError, the type that ReattachAfter recognises as a lost
        // attachment.
        throw DatabaseConnectionLostError(unreachableText(messageOf(error)));
    }
}

bool SessionConnection::ReattachAfter(const std::exception &error, QString &reattachFailure)
{
    TDMBaseDatabaseConnection *connection = Connection();
    if (!connection)
        return false;
    // The type of the error settles the matter if it can; the attachment is tested only for other
    // errors. False means the failure had another cause and nothing was reopened.
    if (!dynamic_cast<const DatabaseConnectionLostError *>(&error) && !AttachmentBroke())
        return false;
    m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule: the attachment broke: ") + messageOf(error), 2);
    try {
        connection->Reattach();
    } catch (const std::exception &reattachError) {
        // True is answered even when reopening fails, since it says that the attachment broke and
        // not that it is mended. The caller has to look at `reattachFailure`, which is written in
        // this case alone and so should be passed in empty.
        reattachFailure = messageOf(reattachError);
        m_identity.LogMessage(QStringLiteral("TBaseDatabaseDataModule: reattach failed: ") + reattachFailure, 2);
    }
    return true;
}

bool SessionConnection::AttachmentBroke() const
{
    // The order matters: a connection already marked invalid is not asked again, and one without
    // an attachment object is not asked at all.
    TDMBaseDatabaseConnection *connection = Connection();
    return connection
        && (connection->ConnectionInvalid() || (connection->DBConnection() && !connection->AttachmentAnswers()));
}

quint64 SessionConnection::TransactionsStarted() const
{
    TDMBaseDatabaseConnection *connection = Connection();
    return connection ? connection->TransactionsStarted() : 0;
}

QString SessionConnection::lostWriteText()
{
    return sessionText("the database connection was lost; save again");
}

QString SessionConnection::unreachableText(const QString &reason)
{
    return sessionText("the database connection was lost and could not be opened again: %1").arg(reason);
}

// ---------------------------------------------------------------------------
// Reads

DatabaseQuery &SessionConnection::PrepareQuery(const QString &sql)
{
    // If this is the outermost hold, release() returns the connection to its pool and clears its
    // statements. To run the query afterwards, the caller must hold the connection around both
    // calls, as RunQuery does.
    SessionConnectionHold hold(*this, QStringLiteral("RunQuery"));
    DatabaseQuery &query = HeldConnection().PrepareQuery(sql);
    hold.release();
    return query;
}

DataSet &SessionConnection::RunPreparedQuery(bool byAgencyNo, bool debugLog, bool firstOnly,
                                             const TQueryParams *params)
{
    SessionConnectionHold hold(*this, QStringLiteral("RunPreparedQuery"));
    DatabaseQuery &query = HeldConnection().RunPreparedQuery(byAgencyNo, debugLog, params);
    // The query is closed on both ways out, before the hold ends, so no open cursor stays on a
    // connection that may go back to the pool.
    try {
        copyQueryRows(query, m_readOnlyRows, firstOnly);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    // The reference is to the session's one set of rows, which the next read replaces; rows needed
    // for longer must be copied.
    return m_readOnlyRows;
}

DataSet &SessionConnection::RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params, bool debugLog)
{
    // One hold across both steps: the prepared statement lives on this connection.
    SessionConnectionHold hold(*this, QStringLiteral("RunQuery"));
    // Both calls take holds of their own, which move the count between 1 and 2 when nothing was
    // held before. Without the outer hold it would fall to 0 in between and the prepared statement
    // would be gone.
    PrepareQuery(sql);
    DataSet &result = RunPreparedQuery(byAgencyNo, debugLog, false, params);
    hold.release();
    return result;
}

void SessionConnection::DropRows()
{
    m_readOnlyRows.close();
}

bool SessionConnection::RunQueryEOF(const QString &sql, bool byAgencyNo, bool debugLog)
{
    SessionConnectionHold hold(*this, QStringLiteral("RunQuery"));
    PrepareQuery(sql);
    // One row is enough to answer the question, so only the first is fetched. It still goes into
    // the shared rows and replaces those of an earlier read.
    const bool eof = RunPreparedQuery(byAgencyNo, debugLog, true, nullptr).isEmpty();
    hold.release();
    return eof;
}

qint64 SessionConnection::GetGeneratorValue(const QString &generatorName, int count)
{
    if (generatorName.isEmpty())
        throw EVelorDatabaseException(
            QStringLiteral("TBaseDatabaseDataModule.GetGeneratorValue Error: Generator Name is blank"));
    SessionConnectionHold hold(*this, QStringLiteral("GetGeneratorValue"));
    TDMBaseDatabaseConnection &connection = HeldConnection();
    // FormatTabArgs takes its arguments as one text separated by tabs: the first is the generator
    // expression, the second the table to select from.
    const QString sql = FormatTabArgs(QStringLiteral("select %1 from %2"),
                                      connection.GetGeneratorSQL(generatorName, count) + u'\t'
                                          + connection.GetGenericTableName());
    // The value read is taken as the last of `count` reserved numbers, and the first of them is
    // returned: 120 with a count of 5 gives 120 - 5 + 1 = 116, so 116 to 120 belong to the caller.
    // With a count of 1 the value is returned as it is.
    DatabaseQuery &query = connection.RunQuery(sql, false);
    if (query.eof())
        throw EVelorDatabaseException(QStringLiteral("TBaseDatabaseDataModule.GetGeneratorValue Error: No value"));
    // Keys are 64-bit: the value is never narrowed.
    const qint64 result = query.value(0).toLongLong() - count + 1;
    query.close();
    m_identity.LogMessage(FormatTabArgs(QStringLiteral("Getting Generator Value: %1, %2"),
                                        generatorName + u'\t' + QString::number(result)),
                          0);
    hold.release();
    return result;
}

// ---------------------------------------------------------------------------
// Database logins

void SessionConnection::AddModifyDBUser(const QString &username, const QString &password)
{
    const TDatabaseInfo &info = m_identity.DatabaseInfo();
    // Other database types are passed over without an error, so a caller cannot tell from the
    // return that nothing was done.
    if (info.fDBType != TDatabaseInfo::DBTypeInterbase)
        return;
    const bool sysdba = IsSysdbaLogin(username);
    if (sysdba && !m_identity.AppUserName().isEmpty())
        throw EVelorDatabaseException(
            sessionText("The password of SYSDBA cannot be changed while an application user is logged in."));
    WithConnection(QStringLiteral("AddDBUser"), [&](TDMBaseDatabaseConnection &connection) {
        // The login is made before rights are granted to it. The grant is made only when the
        // session itself is logged in as SYSDBA, and not for SYSDBA's own login.
        connection.AddModifyDBUser(username, password);
        if (!sysdba && IsSysdbaLogin(info.fUsername))
            connection.GrantOrRevoke(true, username, true);
    });
}

void SessionConnection::DeleteDBUser(const QString &username)
{
    if (m_identity.DBType() != TDatabaseInfo::DBTypeInterbase)
        return;
    // Tested before a connection is taken, so the refusal does not depend on the database being
    // reachable.
    if (IsSysdbaLogin(username))
        throw EVelorDatabaseException(sessionText("SYSDBA cannot be deleted."));
    WithConnection(QStringLiteral("DeleteDBUser"),
                   [&](TDMBaseDatabaseConnection &connection) { connection.DeleteDBUser(username); });
}

void SessionConnection::GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll)
{
    // Unlike the two methods above, this one expects the caller to hold the connection and raises
    // an error otherwise.
    HeldConnection().GrantOrRevoke(isGrant, lName, grantAll);
}

void SessionConnection::ResetCurrentUserPassword(const QString &newPassword)
{
    TDMBaseDatabaseConnection *connection = Connection();
    // The new password is handed on only if the session's user is also the login of the held
    // connection; "Clerk" and "CLERK" count as the same. With another login or no connection
    // nothing happens.
    if (connection && m_identity.Username().compare(connection->DBUserName(), Qt::CaseInsensitive) == 0)
        connection->SetDBPassword(newPassword);
}
