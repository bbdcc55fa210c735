/*
 * Keeps one database connection usable: it connects on demand, runs reads and change-log inserts,
 * and counts nested transactions so that the outermost commit or rollback is the one that reaches
 * the database. Reads go through PrepareQuery and RunPreparedQuery, which share a single current
 * query; replaced queries wait on a shelf tied to the attachment and the schema generation. Writes
 * need StartDBTransaction first. A lost connection is only marked in fConnectionInvalid, and the
 * next call that needs the connection closes it and connects anew.
 */
#include "data/tdmbasedatabaseconnection.h"

#include "data/databasequery.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbtransaction.h"
#include "data/formattabargs.h"
#include "data/preparedstatementshelf.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <utility>

namespace {

// Longest value ConnectionParam returns; anything beyond it is cut off.
const int MaxParamValueLength = 1024;

// LogMsg binds these parameters by name, so a name changed here must change there too.
const char InsertLogMsgSql[] =
    "Insert Into ChangeLog (TABLENAME, TIME_STAMP,  LOGACTION, RECNO,  DESCRIPTION, FIELDNAME, OLDVALUE, "
    "NEWVALUE, AGENCY_LINKNO)\n"
    "Values (:TableName, :Time_Stamp, :LogAction, :RecNo, :Description, :FieldName, :OldValue, :NewValue, "
    ":AGENCY_LINKNO)";

// An increment of 0 reads the generator without advancing it, and RDB$DATABASE holds exactly one
// row, so the query yields one number.
const char SchemaGenerationSql[] = "select gen_id(SCHEMA_GENERATION, 0) from RDB$DATABASE";

QString tr(const char *text)
{
    return QCoreApplication::translate("TDMBaseDatabaseConnection", text);
}

// Parameters whose values never reach the log: passwords, hashes and enciphered values.
bool isSecretParam(const QString &name)
{
    // The parts match anywhere in the name and in any case: "NewPswd" and "PasswordDate" are both
    // masked, "UserName" is not.
    static const char *const secretParts[] = {"PASSWORD", "PSWD", "PASSWD", "HASH", "ENCRYPT", "CIPHER", "KEK"};
    const QString upper = name.toUpper();
    for (const char *part : secretParts) {
        if (upper.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

QString describeParam(const QString &name, const QVariant &value)
{
    // NULL is tested before the masking, so a secret without a value shows as "=NULL", while one
    // with a value shows as "[Param] PASSWORD=***".
    if (!value.isValid() || value.isNull())
        return QStringLiteral("[Param] ") + name + QStringLiteral("=NULL");
    const QString text = isSecretParam(name) ? QStringLiteral("***") : value.toString();
    return QStringLiteral("[Param] ") + name + u'=' + text;
}

// The same failure with `extra` appended to its message, keeping its class so
// callers can still tell a refused login from other failures.
[[noreturn]] void rethrowWithText(const QString &extra)
{
    // The bare throw raises the exception being handled again, so this may only be called from
    // inside a catch block. Handlers are tried from top to bottom: a class placed below one of its
    // base classes would be caught as that base and lose its type.
    try {
        throw;
    } catch (const EVelorDatabaseConnectInvalidUserNamePasswordException &e) {
        throw EVelorDatabaseConnectInvalidUserNamePasswordException(e.message() + extra, e.sqlCode(), e.gdsCodes());
    } catch (const DatabaseConnectionLostError &e) {
        throw DatabaseConnectionLostError(e.message() + extra, e.sqlCode(), e.gdsCodes());
    } catch (const EVelorDatabaseConnectException &e) {
        throw EVelorDatabaseConnectException(e.message() + extra, e.sqlCode(), e.gdsCodes());
    } catch (const EVelorDatabaseException &e) {
        throw EVelorDatabaseException(e.message() + extra, e.sqlCode(), e.gdsCodes());
    } catch (const Exception &e) {
        throw Exception(e.message() + extra, e.detail());
    }
}

} // namespace

bool IsPlainSqlIdentifier(const QString &name)
{
    return IsPlainSqlIdentifier(QStringView(name));
}

// Accepts an ASCII letter followed by ASCII letters, digits, "_" or "$". "A$1" passes; an empty
// name, "1A" and "_A" do not. The explicit code limits are needed because QChar counts letters and
// digits of all scripts, so "Ä1" would pass without them.
bool IsPlainSqlIdentifier(QStringView name)
{
    if (name.isEmpty() || !name.at(0).isLetter() || name.at(0).unicode() > 127)
        return false;
    for (QChar c : name) {
        const bool ascii = c.unicode() < 128;
        if (!ascii || !(c.isLetterOrNumber() || c == u'_' || c == u'$'))
            return false;
    }
    return true;
}

// The shelf exists for the whole life of the object, because the methods here use it without a
// null check.
TDMBaseDatabaseConnection::TDMBaseDatabaseConnection()
    : m_statementShelf(std::make_shared<PreparedStatementShelf>())
{
}

TDMBaseDatabaseConnection::~TDMBaseDatabaseConnection()
{
    // Throwing from here would end the process; the count is reported instead
    // and the transaction left open is rolled back when the connection closes.
    if (fNestedTransactionCount > 0) {
        DebugLog().AddPriority(QStringLiteral("TDMBaseDatabaseConnection.DataModuleDestroy: Nested Transaction Count = ")
                                   + QString::number(fNestedTransactionCount),
                               TDebugLog::CriticalPriority);
    }
}

// Both values are stored before connecting. On a connection that is already open only they change,
// and SetAgencyConnectionValues sends them to the database at the next outermost transaction
// start.
void TDMBaseDatabaseConnection::Connect(qint64 agencyNo, const QString &appUserName)
{
    fAgencyNo = agencyNo;
    fAppUserName = appUserName;
    connectWhenNeeded();
}

void TDMBaseDatabaseConnection::Disconnect()
{
    DoDisconnect();
}

// More than a query: an open connection marked invalid is closed and opened again here, so the
// call can take time and can throw what DoConnect throws.
bool TDMBaseDatabaseConnection::Connected()
{
    if (connectionOpen() && fConnectionInvalid) {
        DoDisconnect();
        connectWhenNeeded();
    }
    return connectionOpen();
}

void TDMBaseDatabaseConnection::connectWhenNeeded()
{
    if (Connected())
        return;
    // The mark stays set until DoConnect returns. If it throws, whatever was left open counts as
    // invalid and is not used as a working connection.
    fConnectionInvalid = true;
    DoConnect();
    fConnectionInvalid = false;
}

// Only sets the mark and closes nothing, because RunPreparedQuery still reads the text of its
// query after this call, and disconnecting would destroy that query.
void TDMBaseDatabaseConnection::FDConnectionLosted()
{
    fConnectionInvalid = true;
    LogMessage(QStringLiteral("Connection Lost"), 1);
}

void TDMBaseDatabaseConnection::Reattach()
{
    // The old transaction ends with its attachment, but DoDisconnect leaves the nesting count
    // alone. Without the two resets below, a start that allows no nesting would be refused, or the
    // first commit would turn into a rollback.
    fConnectionInvalid = true;
    DoDisconnect();
    fNestedTransactionCount = 0;
    fRollbackInProgress = false;
    connectWhenNeeded();
    LogMessage(QStringLiteral("Connection Reattached"), 1);
}

// Asks the present attachment only: unlike TestConnection it never reconnects, and it answers
// false when there is no attachment.
bool TDMBaseDatabaseConnection::AttachmentAnswers()
{
    FbAttachment *attachment = DBConnection();
    return attachment && attachment->ping();
}

void TDMBaseDatabaseConnection::DoConnect()
{
    closeConnection();
    SetConnectionParam(QStringLiteral("Database"), GetDatabaseName());
    SetConnectionParam(QStringLiteral("User_Name"), fDatabaseInfo.fUsername);
    SetConnectionParam(QStringLiteral("Password"), fDatabaseInfo.fPassword);
    // The IP address wins over the host name. Any server at all means TCPIP, whatever protocol the
    // database info names; that protocol counts only when both are empty.
    const QString server = fDatabaseInfo.fHostIP.isEmpty() ? fDatabaseInfo.fHostName : fDatabaseInfo.fHostIP;
    SetConnectionParam(QStringLiteral("Server"), server);
    if (!server.isEmpty())
        SetConnectionParam(QStringLiteral("Protocol"), QStringLiteral("TCPIP"));
    else if (!fDatabaseInfo.fProtocol.isEmpty())
        SetConnectionParam(QStringLiteral("Protocol"), fDatabaseInfo.fProtocol);

    // The values are joined by tabs in the order of %1 to %6. This text goes to the log and into
    // the error message, so the password is not among them.
    const QString description = FormatTabArgs(
        className() + QStringLiteral(".DoConnect: Protocol=%1, HostIP=%2, HostName=%3, Server=%4, Database=%5, Username=%6"),
        QStringList{ConnectionParam(QStringLiteral("Protocol")), fDatabaseInfo.fHostIP, fDatabaseInfo.fHostName,
                    server, ConnectionParam(QStringLiteral("Database")), fDatabaseInfo.fUsername}
            .join(u'\t'));
    LogMessage(description, 0);
    try {
        openConnection();
    } catch (const Exception &) {
        rethrowWithText(QStringLiteral("\r\n") + description);
    }
}

// Goes from the inside out: statements first, then the transaction, then the attachment they all
// depend on. A failure is logged and not thrown, so callers that disconnect in order to reconnect
// can carry on.
void TDMBaseDatabaseConnection::DoDisconnect()
{
    try {
        releaseStatements();
        m_connectionTransaction.reset();
        fTransactionActive = false;
        closeConnection();
    } catch (const Exception &error) {
        LogMessage(QStringLiteral("DoDisconnect: ") + error.message(), TDebugLog::CriticalPriority);
    }
}

// Drops everything prepared on the current attachment, since a prepared statement cannot outlive
// it.
void TDMBaseDatabaseConnection::releaseStatements()
{
    m_readOnlyQuery.reset();
    m_insertLogMsg.reset();
    m_schemaGenerationQuery.reset();
    m_statementShelf->clear();
}

qint64 TDMBaseDatabaseConnection::readSchemaGeneration(FbAttachment &attachment)
{
    // Prepared on first use and kept until the connection closes or a read fails, so later checks
    // cost one execution and no new prepare.
    if (!m_schemaGenerationQuery)
        m_schemaGenerationQuery = std::make_unique<DatabaseQuery>(attachment, readTransaction(),
                                                                  QString::fromLatin1(SchemaGenerationSql));
    DatabaseQuery &query = *m_schemaGenerationQuery;
    query.open(readTransaction());
    const qint64 generation = query.value(0).toLongLong();
    query.close();
    return generation;
}

bool TDMBaseDatabaseConnection::BeginStatementShelfHold()
{
    FbAttachment *attachment = DBConnection();
    // An attachment whose generation could not be read is refused by its serial, so the failing
    // query is not repeated on it. An attachment with another serial gets a new try.
    if (!attachment || attachment->serial() == m_generationUnreadableSerial) {
        m_statementShelf->clear();
        return false;
    }
    m_statementShelf->open();
    return true;
}

void TDMBaseDatabaseConnection::RecheckStatementShelf()
{
    m_statementShelf->askRecheck();
}

// Returns nullptr when nothing kept fits, and the caller then prepares the text itself, as
// PrepareQuery does.
std::unique_ptr<DatabaseQuery> TDMBaseDatabaseConnection::TakeKeptStatement(const QString &sql)
{
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        return nullptr;
    // The generation is read only when a recheck is due, not for each statement. The recheck comes
    // before the take, so that the shelf knows the current serial and generation when it is asked
    // for a statement.
    if (m_statementShelf->recheckDue()) {
        try {
            m_statementShelf->recheck(attachment->serial(), readSchemaGeneration(*attachment));
        } catch (const EVelorDatabaseException &error) {
            // Without the generation nothing may be kept: every module prepares its statements again.
            LogMessage(QStringLiteral("TakeKeptStatement: ") + error.message(), 1);
            m_schemaGenerationQuery.reset();
            // Remembered so that BeginStatementShelfHold keeps the shelf closed for this
            // attachment.
            m_generationUnreadableSerial = attachment->serial();
            m_statementShelf->clear();
            return nullptr;
        }
    }
    return m_statementShelf->take(attachment->serial(), sql);
}

void TDMBaseDatabaseConnection::runTestQuery()
{
    connectWhenNeeded();
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    // A query of its own, so the test leaves the current read query of PrepareQuery in place.
    DatabaseQuery query(*attachment, readTransaction(), QStringLiteral("select 1 from ") + GetGenericTableName());
    query.open(readTransaction());
    query.close();
}

void TDMBaseDatabaseConnection::TestConnection(int maxRetries)
{
    // maxRetries counts the attempts after the first: 0 means a single try, 2 means up to three.
    // The last error goes to the caller.
    for (int retries = 0;; ++retries) {
        try {
            runTestQuery();
            fConnectionInvalid = false;
            return;
        } catch (const Exception &error) {
            LogMessage(QStringLiteral("TDatabaseDataModule.TestConnection Error: ") + error.message(), 2);
            const bool loginRefused =
                dynamic_cast<const EVelorDatabaseConnectInvalidUserNamePasswordException *>(&error) != nullptr;
            // A refused login is not tried again, because the next attempt would send the same
            // name and password.
            if (retries >= maxRetries || loginRefused)
                throw;
            // With the connection closed, connectWhenNeeded in the next runTestQuery opens a new
            // one.
            DoDisconnect();
            LogMessage(QStringLiteral("TDatabaseDataModule.TestConnection Reconnecting"), 0);
        }
    }
}

// The returned query belongs to this object. Use the reference only until the next PrepareQuery or
// disconnect, either of which takes the query away from the caller.
DatabaseQuery &TDMBaseDatabaseConnection::PrepareQuery(const QString &sql)
{
    connectWhenNeeded();
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    // The read query a text had before waits on the shelf, as a module's statements do.
    if (m_readOnlyQuery)
        m_statementShelf->put(attachment->serial(), m_readOnlyQueryGeneration, std::move(m_readOnlyQuery));
    // The previous query is put on the shelf before this take, so asking for the same text twice
    // in a row can get the same prepared statement back.
    m_readOnlyQuery = TakeKeptStatement(sql);
    // Read after the take, because a recheck inside it may have moved the shelf to a newer
    // generation. The query is later put back under this number.
    m_readOnlyQueryGeneration = m_statementShelf->generation();
    // A kept statement may still carry the values of its last run; they must not reach the new
    // caller's query.
    if (m_readOnlyQuery)
        m_readOnlyQuery->statement().clearBindings();
    else
        m_readOnlyQuery = std::make_unique<DatabaseQuery>(*attachment, readTransaction(), sql);
    return *m_readOnlyQuery;
}

DatabaseQuery &TDMBaseDatabaseConnection::RunPreparedQuery(bool byAgencyNo, bool debugLog, const TQueryParams *params)
{
    // Works on the query left by the last PrepareQuery, which must have come first.
    if (!m_readOnlyQuery)
        throw EVelorDatabaseException(tr("No query has been prepared."));
    DatabaseQuery &query = *m_readOnlyQuery;
    FbStatement &statement = query.statement();
    try {
        if (debugLog)
            LogMessage(QStringLiteral("RunQuery [SQL] ") + query.sql(), 0);
        if (byAgencyNo)
            statement.bindValue(QStringLiteral("AgencyNo"), fAgencyNo);
        QStringList described;
        if (params) {
            for (const TQueryParam &param : *params) {
                // Names the statement does not use are skipped, so one parameter list can serve
                // several queries.
                if (!statement.hasParameter(param.name))
                    continue;
                const bool isNull = !param.value.isValid() || param.value.isNull();
                if (!isNull)
                    statement.bindValue(param.name, param.value);
                if (debugLog)
                    described << describeParam(param.name, isNull ? QVariant() : param.value);
            }
        } else if (debugLog) {
            // Without a list the caller has bound its values directly on the prepared statement,
            // so the log takes them from there.
            for (const QString &name : statement.parameterNames())
                described << describeParam(name, statement.boundValue(name));
        }
        if (debugLog && !described.isEmpty())
            LogMessage(QStringLiteral("RunQuery ") + described.join(QStringLiteral(", ")), 0);

        QElapsedTimer timer;
        timer.start();
        query.open(readTransaction());
        if (debugLog) {
            // The timer counts milliseconds and the log shows seconds: 250 becomes 0.25.
            LogMessage(FormatTabArgs(QStringLiteral("[Execution Time] %1, [EOF] %2"),
                                     QString::number(timer.elapsed() / 1000.0) + u'\t'
                                         + (query.eof() ? QStringLiteral("True") : QStringLiteral("False"))),
                       0);
        }
    } catch (const Exception &error) {
        // Marked before the error goes on, so that the next use of the connection reconnects.
        if (dynamic_cast<const DatabaseConnectionLostError *>(&error))
            FDConnectionLosted();
        LogMessage(QStringLiteral("TDatabaseDataModule.RunQuery ") + error.message() + u' ' + query.sql(), 2);
        throw;
    }
    return query;
}

DatabaseQuery &TDMBaseDatabaseConnection::RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params,
                                                    bool debugLog)
{
    PrepareQuery(sql);
    return RunPreparedQuery(byAgencyNo, debugLog, params);
}

void TDMBaseDatabaseConnection::LogMsg(const QString &tableName, const QString &logAction, qint64 recNo,
                                       const QString &description, const QString &fieldName,
                                       const QString &oldValue, const QString &newValue, const QString &userID)
{
    // SetAgencyConnectionValues passes fAppUserName to the database as the login name, so the user
    // is swapped before the transaction starts and put back on both ways out. The swap matters
    // only when this call starts the outermost transaction; a nested call keeps the login name
    // already set. Names that differ only in case cause no swap.
    const QString previousUser = fAppUserName;
    const bool switchUser = !userID.isEmpty() && userID.compare(fAppUserName, Qt::CaseInsensitive) != 0;
    if (switchUser)
        fAppUserName = userID.toUpper();
    try {
        // Inside a caller's transaction the row joins it and is kept or undone together with the
        // caller's changes. The start stands outside the inner try, so a failed start is not
        // followed by a rollback.
        StartDBTransaction(true);
        try {
            FbAttachment *attachment = DBConnection();
            if (!attachment)
                throw EVelorDatabaseConnectException(tr("The database connection is not open."));
            if (!m_insertLogMsg)
                m_insertLogMsg = std::make_unique<DatabaseQuery>(*attachment, writeTransaction(),
                                                                 QString::fromLatin1(InsertLogMsgSql));
            FbStatement &insert = m_insertLogMsg->statement();
            insert.clearBindings();
            insert.bindValue(QStringLiteral("TableName"), tableName);
            insert.bindValue(QStringLiteral("Time_Stamp"), QDateTime::currentDateTime());
            insert.bindValue(QStringLiteral("LogAction"), logAction);
            // -1 stands for "no record" and is written as NULL; 0 is written as 0.
            insert.bindValue(QStringLiteral("RecNo"), recNo == -1 ? QVariant() : QVariant(recNo));
            insert.bindValue(QStringLiteral("Description"), description);
            insert.bindValue(QStringLiteral("FieldName"), fieldName);
            insert.bindValue(QStringLiteral("OldValue"), oldValue);
            insert.bindValue(QStringLiteral("NewValue"), newValue);
            insert.bindValue(QStringLiteral("AGENCY_LINKNO"), fAgencyNo);
            m_insertLogMsg->execute(writeTransaction());
        } catch (const Exception &) {
            // When nested, this also dooms the caller's transaction: its later commit will roll
            // back.
            RollbackDBTransaction();
            throw;
        }
        // A failed outermost commit rolls back by itself (see CommitDBTransaction).
        CommitDBTransaction();
    } catch (...) {
        fAppUserName = previousUser;
        throw;
    }
    fAppUserName = previousUser;
}

// With allowNested an active transaction is joined and only counted; without it, an active or
// counted one is an error. The count goes up last, so a start that throws leaves it unchanged and
// needs no matching commit or rollback.
void TDMBaseDatabaseConnection::StartDBTransaction(bool allowNested)
{
    try {
        if (!allowNested) {
            if (fNestedTransactionCount > 0)
                throw EVelorDatabaseException(QStringLiteral("Nested Transaction Already Started"));
            if (GetTransactionActive())
                throw EVelorDatabaseException(QStringLiteral("DB transaction already started"));
        }
        if (!allowNested || !GetTransactionActive()) {
            connectWhenNeeded();
            StartTransaction();
            // Counts real starts only; joining an active transaction does not change it.
            ++m_transactionsStarted;
            try {
                SetAgencyConnectionValues();
            } catch (const Exception &) {
                // Without this the transaction would stay active with a count of 0, and neither
                // commit nor rollback would accept it.
                RollbackTransaction();
                throw;
            }
        }
    } catch (const Exception &error) {
        if (dynamic_cast<const DatabaseConnectionLostError *>(&error))
            FDConnectionLosted();
        LogMessage(className() + QStringLiteral(".StartDBTransaction Error: ") + error.message(), 2);
        throw;
    }
    ++fNestedTransactionCount;
}

void TDMBaseDatabaseConnection::CommitDBTransaction()
{
    if (!GetTransactionActive())
        throw EVelorDatabaseException(QStringLiteral("DB transaction not started"));
    // After an inner rollback no outer commit may succeed. Start, start, rollback leaves the count
    // at 1 with the flag set; the following commit comes here, brings the count to 0 and rolls
    // everything back. The caller gets no exception for it.
    if (fRollbackInProgress) {
        RollbackDBTransaction();
        return;
    }
    if (fNestedTransactionCount == 0)
        throw EVelorDatabaseException(QStringLiteral("TDMBaseDatabaseConnection.CommitDBTransaction: NestedTransactionCount=0"));
    --fNestedTransactionCount;
    if (fNestedTransactionCount > 0)
        return;
    // The count is already 0 here, so a failure must end the transaction too:
    // left open, it would refuse every later start as already started.
    try {
        // Runs before the commit because the procedure needs the transaction still open.
        ClearAgencyConnectionValues();
        CommitTransaction();
    } catch (const Exception &error) {
        LogMessage(className() + QStringLiteral(".CommitDBTransaction Error: ") + error.message(), 2);
        // A failing rollback is only logged, so the throw below passes on the commit error, which
        // is the cause.
        try {
            RollbackTransaction();
        } catch (const Exception &rollbackError) {
            LogMessage(className() + QStringLiteral(".CommitDBTransaction Rollback Error: ") + rollbackError.message(),
                       2);
        }
        throw;
    }
}

void TDMBaseDatabaseConnection::RollbackDBTransaction()
{
    if (!GetTransactionActive())
        throw EVelorDatabaseException(QStringLiteral("DB transaction not started"));
    if (fNestedTransactionCount == 0)
        throw EVelorDatabaseException(
            QStringLiteral("TDMBaseDatabaseConnection.RollbackDBTransaction: NestedTransactionCount=0"));
    --fNestedTransactionCount;
    // An inner rollback undoes nothing yet; it sets the flag, and the work is undone when the
    // outermost level ends.
    fRollbackInProgress = true;
    if (fNestedTransactionCount == 0) {
        // Cleared first: a failing rollback must not turn the next transaction's commits into rollbacks.
        fRollbackInProgress = false;
        RollbackTransaction();
    }
}

QString TDMBaseDatabaseConnection::agencyConnectionLoginName() const
{
    // The application user comes first and the database login stands in for it; with both empty no
    // transaction can start.
    const QString loginName = fAppUserName.isEmpty() ? fDatabaseInfo.fUsername : fAppUserName;
    if (loginName.isEmpty())
        throw EVelorDatabaseException(QStringLiteral("SetAgencyConnectionValues LOGINNAME cannot be blank."));
    return loginName;
}

void TDMBaseDatabaseConnection::SetAgencyConnectionValues()
{
    const QString loginName = agencyConnectionLoginName();
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    // Executed in the transaction just started, once for each outermost start. CommitDBTransaction
    // calls the clearing counterpart.
    DatabaseQuery procedure(*attachment, writeTransaction(),
                            QStringLiteral("execute procedure SETAGENCYCONNECTIONVALUES(:AGENCYNO, :LOGINNAME)"));
    procedure.statement().bindValue(QStringLiteral("AGENCYNO"), fAgencyNo);
    procedure.statement().bindValue(QStringLiteral("LOGINNAME"), loginName);
    procedure.execute(writeTransaction());
}

void TDMBaseDatabaseConnection::ClearAgencyConnectionValues()
{
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    DatabaseQuery procedure(*attachment, writeTransaction(), QStringLiteral("execute procedure CLEARAGENCYCONNECTIONVALUES"));
    procedure.execute(writeTransaction());
}

bool TDMBaseDatabaseConnection::GetTransactionActive()
{
    // Reports the flag and not the pointer: readTransaction may have created a transaction for
    // reading alone, and that one must not count as started.
    return fTransactionActive;
}

void TDMBaseDatabaseConnection::StartTransaction()
{
    FbAttachment *attachment = DBConnection();
    if (!attachment)
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    m_connectionTransaction = std::make_unique<FbTransaction>(*attachment);
    fTransactionActive = true;
}

void TDMBaseDatabaseConnection::CommitTransaction()
{
    // If the commit throws, pointer and flag stay as they are, so that CommitDBTransaction can
    // still roll the transaction back.
    if (m_connectionTransaction)
        m_connectionTransaction->commit();
    m_connectionTransaction.reset();
    fTransactionActive = false;
}

void TDMBaseDatabaseConnection::RollbackTransaction()
{
    // Cleared before the rollback, so that a failing one does not block later starts as already
    // started.
    fTransactionActive = false;
    if (m_connectionTransaction)
        m_connectionTransaction->rollback();
    m_connectionTransaction.reset();
}

FbTransaction &TDMBaseDatabaseConnection::writeTransaction()
{
    // An active read-write transaction of its own goes first, then the connection's. Unlike
    // readTransaction this never creates one.
    if (FbTransaction *transaction = GetReadWriteTransaction(); transaction && transaction->isActive())
        return *transaction;
    if (!m_connectionTransaction || !m_connectionTransaction->isActive())
        throw EVelorDatabaseException(QStringLiteral("DB transaction not started"));
    return *m_connectionTransaction;
}

FbTransaction &TDMBaseDatabaseConnection::readTransaction()
{
    if (FbTransaction *transaction = GetReadOnlyTransaction(); transaction && transaction->isActive())
        return *transaction;
    // Creates a transaction on demand without setting fTransactionActive. When no separate read
    // transaction is active, reads inside a started transaction use that same one and so see its
    // uncommitted changes.
    if (!m_connectionTransaction || !m_connectionTransaction->isActive()) {
        FbAttachment *attachment = DBConnection();
        if (!attachment)
            throw EVelorDatabaseConnectException(tr("The database connection is not open."));
        m_connectionTransaction = std::make_unique<FbTransaction>(*attachment);
    }
    return *m_connectionTransaction;
}

QString TDMBaseDatabaseConnection::GetDatabasePath()
{
    return connectionOpen() ? ConnectionParam(QStringLiteral("Database")) : QString();
}

int TDMBaseDatabaseConnection::DBType()
{
    // A closed connection reports InterBase, whatever the database info says.
    return connectionOpen() ? fDatabaseInfo.fDBType : TDatabaseInfo::DBTypeInterbase;
}

// An open connection is not touched: DoConnect reads host, user and password from here, so new
// values take effect at the next connect.
void TDMBaseDatabaseConnection::SetDatabaseInfo(const TDatabaseInfo &value)
{
    fDatabaseInfo.fDBType = value.fDBType;
    fDatabaseInfo.fDBPort = value.fDBPort;
    fDatabaseInfo.fHostName = value.fHostName;
    fDatabaseInfo.fHostIP = value.fHostIP;
    fDatabaseInfo.fPath = value.fPath;
    fDatabaseInfo.fFilename = value.fFilename;
    fDatabaseInfo.fUsername = value.fUsername;
    fDatabaseInfo.fPassword = value.fPassword;
    fDatabaseInfo.fAdminUsername = value.fAdminUsername;
    fDatabaseInfo.fAdminPassword = value.fAdminPassword;
    fDatabaseInfo.fProtocol = value.fProtocol;
}

void TDMBaseDatabaseConnection::LogMessage(const QString &msg, int priority)
{
    // Only the first six characters of the session ID are logged: "{A1B2C3D4" gives the prefix
    // "{A1B2C-XXXX}" and a tab.
    if (fSessionID.isEmpty())
        DebugLog().AddPriority(msg, priority);
    else
        DebugLog().AddPriority(fSessionID.left(6) + QStringLiteral("-XXXX}\t") + msg, priority);
}

void TDMBaseDatabaseConnection::SetConnectionParam(const QString &name, const QString &value)
{
    const QString entry = name.toUpper() + u'=' + value;
    // A name occurs at most once: an existing entry is replaced in place, compared without regard
    // to case, and a new one is added at the end.
    for (QString &param : m_connectionParams) {
        if (param.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            param = entry;
            return;
        }
    }
    m_connectionParams << entry;
}

QString TDMBaseDatabaseConnection::ConnectionParam(const QString &name) const
{
    for (const QString &param : m_connectionParams) {
        // Splits at the first "=", so a value may contain more of them: "NAME=a=b" gives "a=b". A
        // missing name and an empty value both come back as an empty string.
        const qsizetype equals = param.indexOf(u'=');
        const QString paramName = equals < 0 ? param : param.left(equals);
        if (paramName.compare(name, Qt::CaseInsensitive) == 0)
            return equals < 0 ? QString() : param.mid(equals + 1, MaxParamValueLength);
    }
    return {};
}

// This and the next two methods do nothing at this level and return without an error.
void TDMBaseDatabaseConnection::AddModifyDBUser(const QString &, const QString &) {}

void TDMBaseDatabaseConnection::DeleteDBUser(const QString &) {}

void TDMBaseDatabaseConnection::GrantOrRevoke(bool, const QString &, bool) {}

// An empty column name means ProfileNo: alias "P" and type "1" give
// "ProfilePassengerComm(P.ProfileNo, 1)". The arguments go into the text unchanged, so they must
// already be valid SQL.
QString TDMBaseDatabaseConnection::GetPPSQL(const QString &tableAlias, const QString &profileNoColName,
                                            const QString &commType)
{
    const QString column = profileNoColName.isEmpty() ? QStringLiteral("ProfileNo") : profileNoColName;
    return QStringLiteral("ProfilePassengerComm(") + tableAlias + u'.' + column + QStringLiteral(", ") + commType
        + u')';
}
