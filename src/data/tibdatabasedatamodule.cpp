/*
 * Opens one Firebird attachment and runs queries, transactions and login changes on it.
 * SetDBInfo() fills fDatabaseInfo, and openConnection() turns that and the connection parameters
 * into an attachment with a long-lived read-only transaction; DoConnect() wraps the base's connect
 * and adds one retry through localhost for local files. Reads through selectValue() connect when
 * needed, while login, role and correction statements go through executeWrite() after
 * StartDBTransaction(). GetDBServerVersion() sets m_noSavepoint, which StartTransaction() reads,
 * so the version has to be asked for before a transaction can profit from it. closeConnection()
 * ends whatever refers to the attachment before it detaches.
 */
#include "data/tibdatabasedatamodule.h"

#include "data/databasequery.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbspareattachment.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabasepath.h"
#include "data/firebird/fbtransaction.h"
#include "data/formattabargs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace {

// Doubles as the mark for "no special port": SetItemInfo() stores it when the path names none, and
// openConnection() drops it again.
const char DefaultPort[] = "3050";
const char UserRole[] = "VELOR_USER";
// Ten attempts have nine pauses between them, so StartDBTransaction() sleeps for at most 9 x 250
// ms = 2.25 s, on the calling thread.
const int StartAttempts = 10;
const std::chrono::milliseconds StartRetryPause{250};
// The oldest client library this program works with: Firebird 3.
const int MinimumClientMajorVersion = 3;

// The block every agency key is made from, enciphered with the agency's GUID
// as the key. Databases already hold values enciphered with the keys made
// from it, so it never changes.
const quint8 AgencyKeyBlock[16] = {0x4B, 0x65, 0x73, 0x74, 0x72, 0x6F, 0x76, 0x61,
                                   0x6E, 0x65, 0x41, 0x67, 0x65, 0x6E, 0x63, 0x79};

// A free function has no translation context of its own, so the class name is given as the
// context; changing it would detach the existing translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("TIBDatabaseDataModule", text);
}

// The identifier form of a login name: only a plain name, written quoted in
// upper case as the server stores unquoted names.
QString loginIdentifier(const QString &name)
{
    if (!IsPlainSqlIdentifier(name))
        throw EVelorDatabaseException(tr("%1 is not a valid database login name.").arg(name));
    return u'"' + name.toUpper() + u'"';
}

// Doubles each single quote, so that the text cannot end the literal early: o'k becomes 'o''k'. It
// serves statements that accept no parameters, such as the password in CREATE USER.
QString sqlStringLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Server failures carry at least one gds code. A database exception without codes was raised by
// the program itself, and repeating the call would not change it.
bool isServerError(const Exception &error)
{
    const auto *database = dynamic_cast<const EVelorDatabaseException *>(&error);
    return database && !database->gdsCodes().isEmpty();
}

} // namespace

// openConnection() reads this parameter back as the role of the attachment, so it must be set
// before the first connect.
TIBDatabaseDataModule::TIBDatabaseDataModule()
{
    SetConnectionParam(QStringLiteral("RoleName"), QString::fromLatin1(UserRole));
}

QString TIBDatabaseDataModule::SessionRole()
{
    return QString::fromLatin1(UserRole);
}

// The disconnect cannot be left to the base destructor: by then virtual calls no longer reach this
// class's closeConnection(), and the members it releases are gone.
TIBDatabaseDataModule::~TIBDatabaseDataModule()
{
    // Statements and transactions of the base refer to the attachment, which ends here.
    DoDisconnect();
}

void TIBDatabaseDataModule::GetTCP_ServerName(const QString &databasePath, QString &hostName, QString &filePath)
{
    // Skips the two leading backslashes and cuts at the next one: \\srv\data\a.fdb gives the host
    // "srv" and the file "data\a.fdb". With no further backslash the whole rest is the host and
    // the file path stays empty.
    if (databasePath.startsWith(u'\\')) {
        const QString rest = databasePath.mid(2);
        const qsizetype separator = rest.indexOf(u'\\');
        hostName = separator < 0 ? rest : rest.left(separator);
        filePath = separator < 0 ? QString() : rest.mid(separator + 1);
        return;
    }
    const FbDatabasePath path = FbDatabasePath::parse(databasePath);
    hostName = path.host();
    filePath = path.file();
}

void TIBDatabaseDataModule::SetItemInfo(TDatabaseInfo &info, const QString &aliasName, const QString &databasePath,
                                        const QString &dbUsername, const QString &dbPassword,
                                        const QString &adminUsername, const QString &adminPassword)
{
    // A path of white space only counts as missing too. The check comes before `info` is touched,
    // so a refused call leaves it as it was.
    if (databasePath.trimmed().isEmpty())
        throw EVelorDatabaseConnectException(QStringLiteral("Database Path Not Specified"));
    QString host;
    QString filePath;
    QString port;
    // The backslash form has no place for a port, so `port` stays empty here and the default is
    // stored below.
    if (databasePath.startsWith(u'\\')) {
        GetTCP_ServerName(databasePath, host, filePath);
    } else {
        const FbDatabasePath path = FbDatabasePath::parse(databasePath);
        host = path.host();
        port = path.port();
        filePath = path.file();
    }
    // Folder (with its separator) and file name are kept apart.
    const qsizetype separator = std::max(filePath.lastIndexOf(u'/'), filePath.lastIndexOf(u'\\'));
    // With C:\data\a.fdb the last separator is at index 7, giving the folder "C:\data\" and the
    // file "a.fdb". Without a separator the index is -1, so the folder is empty and the whole text
    // is the file name.
    const QString folder = filePath.left(separator + 1);
    const QString fileName = filePath.mid(separator + 1);
    // An empty host is what marks the database as local. The host goes in twice, as DoConnect()
    // looks at both the host name and the host IP before it calls a database local.
    info.SetDBParams(TDatabaseInfo::DBTypeInterbase, port.isEmpty() ? QString::fromLatin1(DefaultPort) : port,
                     host.isEmpty() ? QStringLiteral("Local") : QStringLiteral("TCP"), 0, 0, aliasName,
                     adminPassword, adminUsername, dbPassword, dbUsername, fileName, folder, host, host);
}

void TIBDatabaseDataModule::SetDBInfo(const QString &aliasName, const QString &databasePath,
                                      const QString &dbUsername, const QString &dbPassword,
                                      const QString &adminUsername, const QString &adminPassword)
{
    SetItemInfo(fDatabaseInfo, aliasName, databasePath, dbUsername, dbPassword, adminUsername, adminPassword);
}

// Joins the two parts without adding a separator, because SetItemInfo() leaves it at the end of
// the folder.
QString TIBDatabaseDataModule::GetDatabaseName()
{
    return fDatabaseInfo.fPath + fDatabaseInfo.fFilename;
}

// The module keeps ownership: the pointer is good only until closeConnection(). An attachment
// object that exists but is no longer attached also gives null.
FbAttachment *TIBDatabaseDataModule::DBConnection()
{
    return m_attachment && m_attachment->isAttached() ? m_attachment.get() : nullptr;
}

bool TIBDatabaseDataModule::connectionOpen() const
{
    return m_attachment && m_attachment->isAttached();
}

// Builds everything in a local variable and stores the attachment last. If attaching or starting
// the read-only transaction throws, m_attachment is not set and connectionOpen() does not report a
// half-open connection.
void TIBDatabaseDataModule::openConnection()
{
    const QString server = ConnectionParam(QStringLiteral("Server"));
    const QString database = ConnectionParam(QStringLiteral("Database"));
    QString port = fDatabaseInfo.fDBPort;
    // The default port is left out, so a path without a port and one that names 3050 lead to the
    // same connection string, which is also what the spare attachment is looked up by.
    if (port == QLatin1String(DefaultPort))
        port.clear();
    const FbDatabasePath path = server.isEmpty() ? FbDatabasePath({}, {}, database)
                                                 : FbDatabasePath(server, port, database);
    FbConnectOptions options;
    options.user = ConnectionParam(QStringLiteral("User_Name"));
    options.password = fDatabaseInfo.fPassword;
    options.role = ConnectionParam(QStringLiteral("RoleName"));

    // The attachment that checked the database before the first login serves that login's connection.
    std::unique_ptr<FbAttachment> attachment = FbSpareAttachment::Take(path.connectionString(), options);
    if (!attachment) {
        attachment = std::make_unique<FbAttachment>();
        attachment->attach(path.connectionString(), options);
    }
    // The transaction refers to the attachment object itself. Moving the unique_ptr on the next
    // line changes only the owner, so that reference stays valid.
    fReadOnlyTransaction = std::make_unique<FbTransaction>(*attachment, FbTransactionOptions{.readOnly = true});
    m_attachment = std::move(attachment);
}

// The order matters: statements go first, then the transactions they ran in, then the attachment
// that both refer to. The kept agency insert is dropped as well, since it was prepared for this
// attachment; the next SetAgencyConnectionValues() prepares a new one.
void TIBDatabaseDataModule::closeConnection()
{
    releaseStatements();
    m_setAgencyConnectionValuesQuery.reset();
    fTransactionActive = false;
    fReadWriteTransaction.reset();
    fReadOnlyTransaction.reset();
    if (m_attachment) {
        // Taken out of the member before detaching, so that the module already counts as
        // disconnected if detach() throws.
        std::unique_ptr<FbAttachment> attachment = std::move(m_attachment);
        attachment->detach();
    }
}

// Tries the base's connect and, for a local file that exists, once more through localhost. Server
// errors leave as connect exceptions with their codes kept; a refused login gets its own type,
// which StartDBTransaction() relies on to stop retrying. Errors without server codes are logged
// and passed on unchanged.
void TIBDatabaseDataModule::DoConnect()
{
    // This helper does not return: both of its paths throw, so the code after a call to it runs
    // only when the call was skipped.
    const auto raiseConnectError = [this](const EVelorDatabaseException &error) {
        const QString text = error.message() + QStringLiteral(", IBError=") + QString::number(error.gdsCode());
        LogMessage(text, TDebugLog::CriticalPriority);
        if (error.hasGdsCode(LoginRefusedCode)) {
            throw EVelorDatabaseConnectInvalidUserNamePasswordException(
                QStringLiteral("Your user name and password are not defined.  Ask your database adminstrator to set "
                               "up an InterBase login."),
                error.sqlCode(), error.gdsCodes());
        }
        throw EVelorDatabaseConnectException(text, error.sqlCode(), error.gdsCodes());
    };

    try {
        TDMBaseDatabaseConnection::DoConnect();
        return;
    } catch (const EVelorDatabaseException &error) {
        if (error.gdsCodes().isEmpty()) {
            LogMessage(error.message(), TDebugLog::CriticalPriority);
            throw;
        }
        // A local file another process (a server) holds may still be reached
        // through the server on this machine. A file that is not there cannot.
        const bool local = fDatabaseInfo.fHostName.isEmpty() && fDatabaseInfo.fHostIP.isEmpty();
        if (!local || !QFileInfo::exists(GetDatabaseName()) || error.hasGdsCode(LoginRefusedCode))
            raiseConnectError(error);
        LogMessage(QStringLiteral("Local IB Connection Failed, Trying Localhost"), 1);
        // The name stays in place when the retry succeeds, so from then on the database counts as
        // reached through a host. Only a failed retry clears it, which lets a later connect start
        // with the local file again.
        fDatabaseInfo.fHostName = QStringLiteral("localhost");
        try {
            TDMBaseDatabaseConnection::DoConnect();
            return;
        } catch (const Exception &retryError) {
            // The local failure tells what is wrong with the file; the
            // retry's failure usually only says that no server listens.
            LogMessage(retryError.message(), TDebugLog::CriticalPriority);
            fDatabaseInfo.fHostName.clear();
            // Exceptions thrown inside this handler do not enter the catch below, which belongs to
            // the same try. They go straight to the caller and are not logged a second time.
            raiseConnectError(error);
        }
    } catch (const Exception &error) {
        LogMessage(error.message(), TDebugLog::CriticalPriority);
        throw;
    }
}

// Gives the first column of the first row and ignores further rows. No row gives an invalid
// QVariant, which reads as an empty string or 0, so callers cannot tell it from an empty value.
// Errors of connecting or of the query are thrown.
QVariant TIBDatabaseDataModule::selectValue(const QString &sql)
{
    connectWhenNeeded();
    DatabaseQuery query(*m_attachment, readTransaction(), sql);
    query.open(readTransaction());
    const QVariant value = query.eof() ? QVariant() : query.value(0);
    query.close();
    return value;
}

// gen_id with a step of 0 reads the generator without advancing it, so this finds the row of the
// current number. A failure, including one to connect, looks the same to the caller as no row: an
// empty string.
QString TIBDatabaseDataModule::GetSyncGuid()
{
    try {
        return selectValue(QStringLiteral("SELECT DBGUID FROM SYNCDBGUID WHERE SYNCDBGUIDNO=gen_id(SYNCDBGUIDNO_PTR, 0)"))
            .toString()
            .trimmed();
    } catch (const Exception &) {
        return {};
    }
}

// Returns 0 on failure, so a 0 does not prove that the generator stands at 0.
qint64 TIBDatabaseDataModule::GetSyncGuidNo()
{
    try {
        return selectValue(QStringLiteral("select gen_id(SYNCDBGUIDNO_PTR, 0) from rdb$database")).toLongLong();
    } catch (const Exception &) {
        return 0;
    }
}

// The insert is prepared once and reused until closeConnection(). The values are bound anew on
// each call, and the statement runs in the current write transaction, because the row must belong
// to the transaction whose work it describes.
void TIBDatabaseDataModule::SetAgencyConnectionValues()
{
    const QString loginName = agencyConnectionLoginName();
    if (!m_setAgencyConnectionValuesQuery) {
        m_setAgencyConnectionValuesQuery = std::make_unique<DatabaseQuery>(
            *m_attachment, writeTransaction(),
            QStringLiteral("Insert Into TMP_AGENCYCONNECTION (Agency_LinkNo, LoginName)\n"
                           "Values (:AgencyNo, :LoginName)"));
    }
    FbStatement &insert = m_setAgencyConnectionValuesQuery->statement();
    insert.bindValue(QStringLiteral("AgencyNo"), fAgencyNo);
    insert.bindValue(QStringLiteral("LoginName"), loginName);
    m_setAgencyConnectionValuesQuery->execute(writeTransaction());
}

void TIBDatabaseDataModule::ClearAgencyConnectionValues()
{
    // TMP_AGENCYCONNECTION keeps its rows only until the transaction ends (ON COMMIT DELETE ROWS): the
    // commit or rollback that follows clears them, so a delete would only cost the save a statement.
}

// Checks the client library first, then the server, and remembers the number only once all checks
// have passed; after an exception the next call checks again. The number stays 0 when the ODS
// version is 9 or lower.
int TIBDatabaseDataModule::GetDBServerVersion()
{
    if (m_serverVersionKnown)
        return fDBServerVersionNo;
    if (GetDBClientVersion() < MinimumClientMajorVersion) {
        throw EVelorDatabaseConnectException(
            FormatTabArgs(QStringLiteral("Invalid InterBase Client Installed. (Version=\"%1\")"),
                          GetDBClientVersionStr()));
    }
    QString version = GetDBServerVersionStr();
    const qsizetype firstDigit =
        std::find_if(version.cbegin(), version.cend(), [](QChar c) { return c.isDigit(); }) - version.cbegin();
    // Drops the text before the first digit: "LI-V4.0.2" becomes "4.0.2". With no digit at all the
    // result is empty and the check below is skipped.
    version = version.mid(firstDigit);
    if (!version.isEmpty() && version.at(0) >= u'6' && version.at(0) <= u'9'
        && version < QLatin1String("6.0.1.6")) {
        throw EVelorDatabaseConnectException(
            QStringLiteral("Invalid Interbase Database Version -- This Database Version Will not work with "
                           "Interbase 6.  Please Backup and Restore Your Database"));
    }
    // Cuts at the first dot and then at the first blank: "4.0.2" gives 4, and "10 build.2" gives
    // 10.
    if (GetDBODSVersion() > 9)
        fDBServerVersionNo = version.section(u'.', 0, 0).section(u' ', 0, 0).toInt();
    m_serverVersionKnown = true;
    // StartTransaction() passes this on as noAutoUndo. Until this line has run it is false and
    // transactions keep their undo log.
    m_noSavepoint = fDBServerVersionNo > 7;
    return fDBServerVersionNo;
}

QString TIBDatabaseDataModule::GetDBServerVersionStr()
{
    connectWhenNeeded();
    return m_attachment->serverVersion();
}

int TIBDatabaseDataModule::GetDBClientVersion()
{
    // The major version sits above the low eight bits: 0x0400 gives 4.
    return int(FbClient::clientVersion() >> 8);
}

QString TIBDatabaseDataModule::GetDBClientVersionStr()
{
    return FbClient::clientVersionText().left(100);
}

int TIBDatabaseDataModule::GetDBODSVersion()
{
    connectWhenNeeded();
    return m_attachment->odsMajorVersion();
}

// One line per attachment, each ending in CR LF, so a user with two connections appears twice. The
// system flag filter leaves out the server's own attachments.
QString TIBDatabaseDataModule::GetDBUsersLoggedIn()
{
    connectWhenNeeded();
    DatabaseQuery query(*m_attachment, readTransaction(),
                        QStringLiteral("select MON$USER from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0"));
    QString users;
    for (query.open(readTransaction()); !query.eof(); query.next())
        users += query.value(0).toString().trimmed() + QStringLiteral("\r\n");
    return users;
}

// Failures of the query itself are not caught here: when the function cannot be called, the caller
// gets the server's error instead of the upgrade message. An empty result sorts before the
// required text and is refused.
void TIBDatabaseDataModule::CheckServerFunctionLibrary()
{
    const QString version = selectValue(QStringLiteral("select F_FreeUDFVer() UDFVer from rdb$database")).toString();
    const QString required = QStringLiteral("1.02");
    if (version < required) {
        throw EVelorDatabaseConnectException(
            FormatTabArgs(QStringLiteral("You must upgrade your FREEUDFLIB.DLL file on your Interbase Server to "
                                         "version %1 before connecting to this database.  "),
                          required));
    }
}

// True when at least one active login can be seen. A failed query, for instance on a server
// without this table, counts as false.
bool TIBDatabaseDataModule::GetEUAEnabled()
{
    try {
        return selectValue(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$ACTIVE")).toLongLong() > 0;
    } catch (const Exception &) {
        return false;
    }
}

void *TIBDatabaseDataModule::GetInterbaseDBHandle()
{
    return m_attachment ? m_attachment->handle() : nullptr;
}

bool TIBDatabaseDataModule::GetDBWriteMode()
{
    connectWhenNeeded();
    return m_attachment->forcedWrites();
}

int TIBDatabaseDataModule::GetDBSweepInterval()
{
    connectWhenNeeded();
    return m_attachment->sweepInterval();
}

// Asks the transaction object and not the fTransactionActive flag, so a transaction that ended on
// its own is not reported as active.
bool TIBDatabaseDataModule::GetTransactionActive()
{
    return fReadWriteTransaction && fReadWriteTransaction->isActive();
}

// Does not connect by itself, and refuses when nothing is attached. The flag is set last, so a
// failed start does not mark a transaction as active.
void TIBDatabaseDataModule::StartTransaction()
{
    if (!DBConnection())
        throw EVelorDatabaseConnectException(tr("The database connection is not open."));
    fReadWriteTransaction =
        std::make_unique<FbTransaction>(*m_attachment, FbTransactionOptions{.noAutoUndo = m_noSavepoint});
    fTransactionActive = true;
}

// If commit() throws, the transaction and the flag both stay, so that the caller can still roll
// back. Without a transaction it only clears the flag.
void TIBDatabaseDataModule::CommitTransaction()
{
    if (fReadWriteTransaction)
        fReadWriteTransaction->commit();
    fReadWriteTransaction.reset();
    fTransactionActive = false;
}

// Unlike the commit, this lets go of the transaction before ending it: even when rollback()
// throws, the module holds none and a new one can be started.
void TIBDatabaseDataModule::RollbackTransaction()
{
    fTransactionActive = false;
    std::unique_ptr<FbTransaction> transaction = std::move(fReadWriteTransaction);
    if (transaction)
        transaction->rollback();
}

// Repeats the base's start while the server reports errors. A refused login carries server codes
// too, so it is singled out by its type: the same password would be refused on each attempt. The
// last failure is passed on unchanged.
void TIBDatabaseDataModule::StartDBTransaction(bool allowNested)
{
    for (int attempt = 1;; ++attempt) {
        try {
            TDMBaseDatabaseConnection::StartDBTransaction(allowNested);
            return;
        } catch (const Exception &error) {
            // Only the server's failures (a lock, a network hiccup) may pass;
            // the module's own refusals would fail the same way every time.
            if (attempt >= StartAttempts || !isServerError(error)
                || dynamic_cast<const EVelorDatabaseConnectInvalidUserNamePasswordException *>(&error))
                throw;
        }
        std::this_thread::sleep_for(StartRetryPause);
    }
}

void TIBDatabaseDataModule::GetEncryptionCipherKey(const QString &agencyGUID, CipherKey &key)
{
    key = AgencyCipherKeyOf(agencyGUID);
}

// The same GUID has to give the same key each time, or values enciphered earlier could not be
// read. The GUID must come with its braces: the first and last characters are cut off unseen. Its
// 38 characters become 36 without the braces and 32 hexadecimal digits without the hyphens, which
// make 16 bytes.
CipherKey TIBDatabaseDataModule::AgencyCipherKeyOf(const QString &agencyGUID)
{
    CipherKey key{};
    QString hex = agencyGUID.mid(1, agencyGUID.size() - 2);
    hex.remove(u'-');
    const CipherKey guidKey = HexToKey(hex);
    QBuffer source;
    // The length is given because the block has no terminating zero. The data must be set before
    // open(), as QBuffer ignores setData() while it is open.
    source.setData(reinterpret_cast<const char *>(AgencyKeyBlock), sizeof AgencyKeyBlock);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::ReadWrite);
    EncryptStreamToStream(source, guidKey, target);
    // The first cipher block is the constant block enciphered; the rest is padding.
    const QByteArray cipher = target.data();
    // Guards the loop below, which would otherwise read past the end of a result that is too
    // short.
    if (cipher.size() < qsizetype(key.size()))
        throw ECipherException(QStringLiteral("Invalid format."));
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = quint8(cipher.at(qsizetype(i)));
    return key;
}

// Gives an expression to put into a statement, not a whole statement: ORDER_PTR with 1 becomes
// gen_id(ORDER_PTR, 1), and a count of 0 reads without advancing. The name becomes part of the SQL
// text, hence the check.
QString TIBDatabaseDataModule::GetGeneratorSQL(const QString &generatorName, int count)
{
    if (!IsPlainSqlIdentifier(generatorName))
        throw EVelorDatabaseException(tr("%1 is not a valid generator name.").arg(generatorName));
    return FormatTabArgs(QStringLiteral("gen_id(%1, %2)"), generatorName + u'\t' + QString::number(count));
}

bool TIBDatabaseDataModule::CancelQuery()
{
    return m_attachment && m_attachment->cancelOperation();
}

// Expects that the caller has started the write transaction and will end it; nothing is committed
// here. `rowsAffected` may be null when the count does not matter.
void TIBDatabaseDataModule::executeWrite(const QString &sql, qint64 *rowsAffected)
{
    DatabaseQuery statement(*m_attachment, writeTransaction(), sql);
    statement.execute(writeTransaction());
    if (rowsAffected)
        *rowsAffected = statement.statement().rowsAffected();
}

void TIBDatabaseDataModule::changeUser(UserChange change, const QString &username, const QString &password)
{
    // Firebird manages the database's own logins and a server's logins with
    // the same statements; they take no parameters, so the name passes only
    // as a plain identifier and the password only as a quoted literal.
    const QString name = loginIdentifier(username);
    QString sql;
    switch (change) {
    case UserChange::Add:
        sql = QStringLiteral("CREATE USER ") + name + QStringLiteral(" PASSWORD ") + sqlStringLiteral(password)
            + QStringLiteral(" ACTIVE");
        break;
    case UserChange::Modify:
        sql = QStringLiteral("ALTER USER ") + name + QStringLiteral(" SET PASSWORD ") + sqlStringLiteral(password);
        break;
    case UserChange::Delete:
        sql = QStringLiteral("DROP USER ") + name;
        break;
    }
    // The name was checked while the text was built, so a refused name throws before a transaction
    // is started. Passing true lets the change run inside a save that already has one open.
    StartDBTransaction(true);
    try {
        executeWrite(sql);
    } catch (const Exception &) {
        CommitDBTransaction();
        throw;
    }
    CommitDBTransaction();
}

bool TIBDatabaseDataModule::dbUserExists(const QString &username)
{
    // A login that may not read the server's list of logins learns nothing here; adding then says what it can.
    try {
        connectWhenNeeded();
        DatabaseQuery query(*m_attachment, readTransaction(),
                            QStringLiteral("select 1 from SEC$USERS where SEC$USER_NAME = :UserName"));
        // Upper case to match loginIdentifier(), which creates the logins that way; "anna" is
        // stored and looked up as ANNA.
        query.statement().bindValue(QStringLiteral("UserName"), username.toUpper());
        query.open(readTransaction());
        const bool found = !query.eof();
        query.close();
        return found;
    } catch (const Exception &error) {
        LogMessage(className() + QStringLiteral(".dbUserExists: ") + error.message(), 0);
        return false;
    }
}

void TIBDatabaseDataModule::AddModifyDBUser(const QString &username, const QString &password)
{
    // A server keeps one list of logins for all the databases it serves, so the login may be there already
    // (another agency's database, a login made before). It then takes the new password: a CREATE USER that
    // runs inside a saving transaction would fail only at its commit, and take the whole save with it.
    if (IsPlainSqlIdentifier(username) && dbUserExists(username)) {
        changeUser(UserChange::Modify, username, password);
        return;
    }
    try {
        changeUser(UserChange::Add, username, password);
    } catch (const Exception &error) {
        // A name that is not plain would be refused by the ALTER USER as well, so its first error
        // is passed on. For a plain name the failed creation is only logged, and the caller sees
        // an exception only if the password change fails too.
        if (!IsPlainSqlIdentifier(username))
            throw;
        LogMessage(className() + QStringLiteral(".AddModifyDBUser: ") + error.message(), 0);
        changeUser(UserChange::Modify, username, password);
        return;
    }
    // Each connection of this class asks for the session role, so a newly created login needs it
    // granted.
    GrantOrRevoke(true, username, false);
}

// The two steps are independent: the login is dropped even when the revoke failed. Failures are
// logged and not thrown, so returning does not prove that the login is gone.
void TIBDatabaseDataModule::DeleteDBUser(const QString &username)
{
    try {
        GrantOrRevoke(false, username, false);
    } catch (const Exception &error) {
        LogMessage(className() + QStringLiteral(".DeleteDBUser: ") + error.message(), 2);
    }
    try {
        changeUser(UserChange::Delete, username, {});
    } catch (const Exception &error) {
        LogMessage(className() + QStringLiteral(".DeleteDBUser: ") + error.message(), 2);
    }
}

// An empty name is quietly ignored, and the last parameter has no effect. For other failures the
// caller gets only the general "Unable to ..." text; the cause of a failed statement is in the
// log.
void TIBDatabaseDataModule::GrantOrRevoke(bool isGrant, const QString &lName, bool)
{
    if (lName == QLatin1String("SYSDBA"))
        throw EVelorDatabaseException(QStringLiteral("Cannot Grant/Revoke access To System Administrator."));
    if (lName.isEmpty())
        return;
    const QString failure = FormatTabArgs(QStringLiteral("Unable to %1 access to user %2"),
                                          (isGrant ? QStringLiteral("grant") : QStringLiteral("revoke")) + u'\t'
                                              + lName);
    if (!IsPlainSqlIdentifier(lName))
        throw EVelorDatabaseException(failure);
    const QString role = QString::fromLatin1(UserRole);
    const QString sql = isGrant ? QStringLiteral("Grant ") + role + QStringLiteral(" To ") + loginIdentifier(lName)
                                : QStringLiteral("Revoke ") + role + QStringLiteral(" From ") + loginIdentifier(lName);
    try {
        // Started outside the inner try, so that a failed start does not lead to a rollback of a
        // transaction that was not opened. A failed commit is handled by the outer catch alone.
        StartDBTransaction(true);
        try {
            executeWrite(sql);
        } catch (const Exception &) {
            RollbackDBTransaction();
            throw;
        }
        CommitDBTransaction();
    } catch (const Exception &error) {
        LogMessage(failure + QStringLiteral(": ") + error.message(), 2);
        throw EVelorDatabaseException(failure);
    }
}

void TIBDatabaseDataModule::PerformMinorUpdates()
{
    struct Correction
    {
        const char *sql;
        const char *network;
    };
    // Each statement skips rows that already hold the right number, so running this again changes
    // nothing and logs nothing. "between" includes both 22 and 27. `network` serves only the log
    // line.
    static const Correction corrections[] = {
        {"update CCNO_LOOKUP set CCTYPE_LINKNO=3 where CCNO between 22 and 27 and CCTYPE_LINKNO<>3", "MasterCard"},
        {"update CCNO_LOOKUP set CCTYPE_LINKNO=0 where CCNO=34 and CCTYPE_LINKNO<>0", "American Express"},
    };
    StartDBTransaction(false);
    try {
        for (const Correction &correction : corrections) {
            qint64 changed = 0;
            executeWrite(QString::fromLatin1(correction.sql), &changed);
            if (changed > 0) {
                LogMessage(className() + QStringLiteral(".PerformMinorUpdates: ") + QLatin1String(correction.network)
                               + QStringLiteral(" CC number range revised"),
                           0);
            }
        }
    } catch (const Exception &) {
        CommitDBTransaction();
        throw;
    }
    CommitDBTransaction();
}
