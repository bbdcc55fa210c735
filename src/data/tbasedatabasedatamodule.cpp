#include "data/tbasedatabasedatamodule.h"

#include "data/cardnumbers.h"
#include "data/databasequery.h"
#include "data/dataset/datasetaccess.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/datasetstore.h"
#include "data/debuglog.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/formattabargs.h"
#include "data/numbertext.h"
#include "data/parsestr.h"
#include "data/passwordhash.h"
#include "data/smtpemail.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tibdatabasedatamodule.h"
#include "data/toradatabasedatamodule.h"
#include "platform/keyring.h"
#include "platform/registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QUuid>

#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <typeinfo>

namespace {

const char GlobalSettingsCDS[] = "GlobalSettingsCDS";
const int RetryWaitMs = 50;

// Settings the session reads itself.
const int SettingLastUpdateStatus = 49;
const int SettingCipherGuid = 47;
const int SettingCipherTest = 48;
const int SettingUpdateURL = 2048;
const int SettingCountryVersion = 39;
const int SettingPasswordExpireDays = 51;
const int SettingPasswordStrength = 52;
const int SettingAllowBranch = 29;

const int AppTypeBackOffice = 1;

QString tr(const char *text)
{
    return QCoreApplication::translate("TBaseDatabaseDataModule", text);
}

QString errorText(const std::exception &error)
{
    return ItemPoolSupport::ExceptionText(error);
}

// Session events of all sessions write their change-log rows one at a time on InterBase/Firebird.
std::mutex &systemEventLock()
{
    static std::mutex lock;
    return lock;
}

std::mutex &cardTypeListLock()
{
    static std::mutex lock;
    return lock;
}

bool isLocalHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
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
    const FieldDefs defs = query.resultFieldDefs();
    target.close();
    target.setLogChanges(false);
    auto store = std::make_shared<DataSetStore>(defs);
    query.fetchInto(store->root(), firstOnly, target.trimTrailingBlanks());
    target.disableControls();
    try {
        DataSetAccess::adopt(target, std::move(store));
        target.first();
    } catch (...) {
        target.enableControls();
        throw;
    }
    target.enableControls();
}

/// The row of the setting in `rows`; false when there is none.
bool findSettingRow(DataSet &rows, int settingNo)
{
    Field *fieldNo = rows.findField(QStringLiteral("FIELDNO"));
    if (!fieldNo)
        return false;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!fieldNo->isNull() && fieldNo->asLargeInt() == settingNo)
            return true;
    }
    return false;
}

/**
 * Holds the session's connection for a scope. release() ends the hold and
 * lets its failure through; a hold still open when the scope ends (an
 * exception is passing) is ended quietly, its failure only logged.
 */
class ConnectionHold
{
public:
    ConnectionHold(TBaseDatabaseDataModule &session, const QString &action)
        : m_session(session)
    {
        m_session.GrabDatabaseConnection(action);
        m_held = true;
    }
    ~ConnectionHold()
    {
        if (!m_held)
            return;
        try {
            m_session.ReleaseDatabaseConnection(false);
        } catch (const std::exception &) {
            // Already logged by the release; the failure passing now is the one to report.
        }
    }
    ConnectionHold(const ConnectionHold &) = delete;
    ConnectionHold &operator=(const ConnectionHold &) = delete;

    void release()
    {
        m_held = false;
        m_session.ReleaseDatabaseConnection(false);
    }

private:
    TBaseDatabaseDataModule &m_session;
    bool m_held = false;
};

/// The session's own statements on VELOR_SETTINGS, used until a settings module plugs in.
class VelorSettingsTableStore : public GlobalSettingsStore
{
public:
    void ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override
    {
        ConnectionHold hold(session, QStringLiteral("GetGlobalSetting"));
        FbAttachment *attachment = session.DBConnection();
        FbTransaction *transaction = session.ReadOnlyTransaction();
        if (!attachment || !transaction)
            throw EVelorDatabaseConnectException(tr("The database connection is not open."));
        DatabaseQuery query(*attachment, *transaction,
                            QStringLiteral("select FIELDNO, FIELDNAME, FIELDSTRVALUE, APPTYPE_LINKNO, "
                                           "SYNCMODDATETIME, CREATE_DBGUIDNO, CREATE_RECNO1, AGENCY_LINKNO "
                                           "from VELOR_SETTINGS where AGENCY_LINKNO = :AGENCY_LINKNO "
                                           "order by FIELDNO"));
        query.statement().bindValue(QStringLiteral("AGENCY_LINKNO"), session.AgencyNo());
        query.open(*transaction);
        copyQueryRows(query, rows, false);
        query.close();
        rows.setLogChanges(true);
        hold.release();
    }

    void ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override
    {
        ConnectionHold hold(session, QStringLiteral("SetGlobalSetting"));
        session.StartDBTransaction(true);
        try {
            FbAttachment *attachment = session.DBConnection();
            FbTransaction *transaction = session.ReadWriteTransaction();
            if (!attachment || !transaction)
                throw EVelorDatabaseConnectException(tr("The database connection is not open."));
            for (rows.first(); !rows.eof(); rows.next()) {
                const UpdateStatus status = rows.updateStatus();
                if (status == UpdateStatus::Modified && !update(session, *attachment, *transaction, rows))
                    insert(session, *attachment, *transaction, rows);
                else if (status == UpdateStatus::Inserted)
                    insert(session, *attachment, *transaction, rows);
            }
        } catch (...) {
            session.RollbackDBTransaction();
            throw;
        }
        session.CommitDBTransaction();
        rows.mergeChangeLog();
        hold.release();
    }

private:
    static QVariant valueOf(DataSet &rows, const char *name)
    {
        return rows.fieldByName(QString::fromLatin1(name)).value();
    }

    // The name and application type are written when the row is created and never changed afterwards.
    static bool update(TBaseDatabaseDataModule &session, FbAttachment &attachment, FbTransaction &transaction,
                       DataSet &rows)
    {
        DatabaseQuery statement(attachment, transaction,
                                QStringLiteral("update VELOR_SETTINGS set FIELDSTRVALUE = :FIELDSTRVALUE "
                                               "where AGENCY_LINKNO = :AGENCY_LINKNO and FIELDNO = :FIELDNO"));
        statement.statement().bindValue(QStringLiteral("FIELDSTRVALUE"), valueOf(rows, "FIELDSTRVALUE"));
        statement.statement().bindValue(QStringLiteral("AGENCY_LINKNO"), session.AgencyNo());
        statement.statement().bindValue(QStringLiteral("FIELDNO"), valueOf(rows, "FIELDNO"));
        statement.execute(transaction);
        return statement.statement().rowsAffected() > 0;
    }

    static void insert(TBaseDatabaseDataModule &session, FbAttachment &attachment, FbTransaction &transaction,
                       DataSet &rows)
    {
        DatabaseQuery statement(attachment, transaction,
                                QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                               "APPTYPE_LINKNO, AGENCY_LINKNO) values (:FIELDNO, :FIELDNAME, "
                                               ":FIELDSTRVALUE, :APPTYPE_LINKNO, :AGENCY_LINKNO)"));
        FbStatement &insert = statement.statement();
        insert.bindValue(QStringLiteral("FIELDNO"), valueOf(rows, "FIELDNO"));
        insert.bindValue(QStringLiteral("FIELDNAME"), valueOf(rows, "FIELDNAME"));
        insert.bindValue(QStringLiteral("FIELDSTRVALUE"), valueOf(rows, "FIELDSTRVALUE"));
        insert.bindValue(QStringLiteral("APPTYPE_LINKNO"), valueOf(rows, "APPTYPE_LINKNO"));
        insert.bindValue(QStringLiteral("AGENCY_LINKNO"), session.AgencyNo());
        statement.execute(transaction);
    }
};

} // namespace

const QString TBaseDatabaseDataModule::TestCardNumber = QStringLiteral("4111111111111111");

TBaseDatabaseDataModule::TBaseDatabaseDataModule(const TDatabaseInfo &databaseInfo)
    : fDatabaseInfo(std::make_unique<TDatabaseInfo>(databaseInfo))
    , fVQZUserPermissions(std::make_unique<TVQZUserPermissions>())
    , FKSUserPermissions(std::make_unique<TKSUserPermissions>())
    , fSessionID(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
    , m_settingsStore(std::make_shared<VelorSettingsTableStore>())
{
    fReadOnlyCDS.setLogChanges(false);
}

TBaseDatabaseDataModule::~TBaseDatabaseDataModule()
{
    if (fDatabaseConnectionPoolMember) {
        // Giving it back here could hand a connection in an unknown state to
        // the next session; the pool frees it at program end.
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Destroy: fDatabaseConnectionDM Assigned, "
                                  "DatabaseConnectionCount=")
                       + QString::number(fDatabaseConnectionCount),
                   TDebugLog::CriticalPriority);
    }
}

void TBaseDatabaseDataModule::SetSessionIdentity(const TSessionIdentity &identity)
{
    fAppName = identity.AppName;
    fAppType = identity.AppType;
    fLoginCount = identity.LoginCount;
    fAgencyNo = identity.AgencyNo;
    fAppUserName = identity.AppUserName.toUpper();
    fDomainName = identity.DomainName;
    FUsername = identity.Username.toUpper();
}

QString TBaseDatabaseDataModule::AliasName() const
{
    const TDatabaseInfo &info = *fDatabaseInfo;
    if (!info.fAliasName.isEmpty())
        return info.fAliasName;
    if (!info.fHostIP.isEmpty())
        return info.fHostIP + u':' + info.fPath + info.fFilename;
    return info.fPath + info.fFilename;
}

QString TBaseDatabaseDataModule::DatabasePath() const
{
    const TDatabaseInfo &info = *fDatabaseInfo;
    const QString path = info.fPath + info.fFilename;
    if (info.fDBType != TDatabaseInfo::DBTypeInterbase)
        return path;
    if (!info.fHostIP.isEmpty() && !isLocalHost(info.fHostIP))
        return info.fHostIP + u':' + path;
    if (!info.fHostName.isEmpty() && !isLocalHost(info.fHostName))
        return info.fHostName + u':' + path;
    return path;
}

QString TBaseDatabaseDataModule::CipherKeyString() const
{
    return BlockToHex(fAgencySettings.CipherKey);
}

void TBaseDatabaseDataModule::SetAllowBranch(int value)
{
    fAgencySettings.AllowBranch = value;
    AgencySettingsPool().UpdateAgencySettings(AgencyCacheTag(), fAgencySettings);
}

// ---------------------------------------------------------------------------
// Connection holding

void TBaseDatabaseDataModule::GrabDatabaseConnection(const QString &action)
{
    if (fDatabaseConnectionPoolMember) {
        ++fDatabaseConnectionCount;
        return;
    }
    try {
        const TDatabaseInfo &info = *fDatabaseInfo;
        if (info.fUsername.isEmpty())
            throw EVelorDatabaseConnectException(QStringLiteral("Database UserName is Blank"));
        if (info.fPath.isEmpty())
            throw EVelorDatabaseConnectException(QStringLiteral("Database Path is Blank"));

        const QString poolUser = fAppUserName.isEmpty() ? info.fUsername : fAppUserName;
        const bool oracle = info.fDBType == TDatabaseInfo::DBTypeOracle;
        TDatabaseConnectionPool &pool = oracle ? OraDatabaseModPool() : IBDatabaseModPool();
        const QString tag = oracle ? info.fPath.toUpper() : AliasName() + u'/' + info.fUsername;
        ConnectionMember *member = pool.GrabRetry(poolUser, tag, RetryWaitMs, true, action);
        try {
            if (!member->fItem) {
                if (oracle)
                    member->fItem = std::make_unique<TOraDatabaseDataModule>();
                else
                    member->fItem = std::make_unique<TIBDatabaseDataModule>();
                member->fItem->SetDatabaseInfo(info);
            }
            member->fItem->Connect(fAgencyNo, fAppUserName);
        } catch (...) {
            if (member->fItem)
                member->fItem->SetSessionID({});
            fDatabaseConnectionCount = 0;
            pool.Release(member, true);
            throw;
        }
        member->fItem->SetSessionID(fSessionID);
        fDatabaseConnectionPoolMember = member;
        m_connectionPool = &pool;
        fDatabaseConnectionCount = 1;
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.GrabDatabaseConnection Error: Action=") + action
                       + QStringLiteral(" ,") + errorText(error),
                   2);
        throw;
    }
}

void TBaseDatabaseDataModule::ReleaseDatabaseConnection(bool forceFree)
{
    try {
        if (!forceFree && fDatabaseConnectionCount >= 2) {
            --fDatabaseConnectionCount;
            return;
        }
        if (!forceFree && fDatabaseConnectionCount != 1)
            throw EVelorDatabaseException(QStringLiteral("DatabaseConnectionCount=0"));
        if (!fDatabaseConnectionPoolMember)
            throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));

        TDMBaseDatabaseConnection *connection = fDatabaseConnectionPoolMember->fItem.get();
        if (connection && connection->NestedTransactionCount() > 0) {
            // The next session to take this connection must not work inside
            // (and commit) a transaction this one left open.
            LogMessage(QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection: Open transaction rolled "
                                      "back, NestedTransactionCount=")
                           + QString::number(connection->NestedTransactionCount()),
                       2);
            try {
                while (connection->NestedTransactionCount() > 0)
                    connection->RollbackDBTransaction();
            } catch (const std::exception &error) {
                LogMessage(QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection Rollback Error: ")
                               + errorText(error),
                           2);
                connection->Disconnect();
            }
        }
        if (connection)
            connection->SetSessionID({});
        ConnectionMember *member = fDatabaseConnectionPoolMember;
        fDatabaseConnectionPoolMember = nullptr;
        fDatabaseConnectionCount = 0;
        TDatabaseConnectionPool *pool = m_connectionPool;
        m_connectionPool = nullptr;
        pool->Release(member, forceFree && fAppUserName.isEmpty());
    } catch (const std::exception &error) {
        const QString text = QStringLiteral("TBaseDatabaseDataModule.ReleaseDatabaseConnection: ") + errorText(error);
        LogMessage(text, 2);
        throw EVelorDatabaseException(text);
    }
}

bool TBaseDatabaseDataModule::Connected() const
{
    return fDatabaseConnectionPoolMember && fDatabaseConnectionPoolMember->fItem
        && fDatabaseConnectionPoolMember->fItem->Connected();
}

TDMBaseDatabaseConnection *TBaseDatabaseDataModule::DatabaseConnection() const
{
    return fDatabaseConnectionPoolMember ? fDatabaseConnectionPoolMember->fItem.get() : nullptr;
}

TDMBaseDatabaseConnection &TBaseDatabaseDataModule::heldConnection() const
{
    TDMBaseDatabaseConnection *connection = DatabaseConnection();
    if (!connection)
        throw EVelorDatabaseException(QStringLiteral("Database Connection Not Assigned"));
    return *connection;
}

// ---------------------------------------------------------------------------
// Reads and statements

DatabaseQuery &TBaseDatabaseDataModule::PrepareQuery(const QString &sql)
{
    ConnectionHold hold(*this, QStringLiteral("RunQuery"));
    DatabaseQuery &query = heldConnection().PrepareQuery(sql);
    hold.release();
    return query;
}

DataSet &TBaseDatabaseDataModule::RunPreparedQuery(bool byAgencyNo, bool debugLog, bool eofOnly,
                                                   const TQueryParams *params)
{
    ConnectionHold hold(*this, QStringLiteral("RunPreparedQuery"));
    DatabaseQuery &query = heldConnection().RunPreparedQuery(byAgencyNo, debugLog, params);
    try {
        copyQueryRows(query, fReadOnlyCDS, eofOnly);
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    hold.release();
    return fReadOnlyCDS;
}

DataSet &TBaseDatabaseDataModule::RunQuery(const QString &sql, bool byAgencyNo, const TQueryParams *params,
                                           bool debugLog)
{
    // One hold across both steps: the prepared statement lives on this connection.
    ConnectionHold hold(*this, QStringLiteral("RunQuery"));
    PrepareQuery(sql);
    DataSet &result = RunPreparedQuery(byAgencyNo, debugLog, false, params);
    hold.release();
    return result;
}

bool TBaseDatabaseDataModule::RunQueryEOF(const QString &sql, bool byAgencyNo, bool debugLog)
{
    ConnectionHold hold(*this, QStringLiteral("RunQuery"));
    PrepareQuery(sql);
    const bool eof = RunPreparedQueryEOF(byAgencyNo, debugLog);
    hold.release();
    return eof;
}

bool TBaseDatabaseDataModule::RunPreparedQueryEOF(bool byAgencyNo, bool debugLog)
{
    return RunPreparedQuery(byAgencyNo, debugLog, true).isEmpty();
}

qint64 TBaseDatabaseDataModule::GetGeneratorValue(const QString &generatorName, int count)
{
    if (generatorName.isEmpty())
        throw EVelorDatabaseException(
            QStringLiteral("TBaseDatabaseDataModule.GetGeneratorValue Error: Generator Name is blank"));
    ConnectionHold hold(*this, QStringLiteral("GetGeneratorValue"));
    TDMBaseDatabaseConnection &connection = heldConnection();
    const QString sql = FormatTabArgs(QStringLiteral("select %1 from %2"),
                                      connection.GetGeneratorSQL(generatorName, count) + u'\t'
                                          + connection.GetGenericTableName());
    DatabaseQuery &query = connection.RunQuery(sql, false);
    if (query.eof())
        throw EVelorDatabaseException(QStringLiteral("TBaseDatabaseDataModule.GetGeneratorValue Error: No value"));
    // Keys are 64-bit: the value is never narrowed.
    const qint64 result = query.value(0).toLongLong() - count + 1;
    query.close();
    LogMessage(FormatTabArgs(QStringLiteral("Getting Generator Value: %1, %2"),
                             generatorName + u'\t' + QString::number(result)),
               0);
    hold.release();
    return result;
}

QString TBaseDatabaseDataModule::GetNextGeneratorValueSQL(const QString &generatorName)
{
    ConnectionHold hold(*this, QStringLiteral("GetNextGeneratorValueSQL"));
    const QString sql = heldConnection().GetGeneratorSQL(generatorName, 1);
    hold.release();
    return sql;
}

QString TBaseDatabaseDataModule::GetCurrentServerTimeSQL()
{
    ConnectionHold hold(*this, QStringLiteral("GetCurrentServerTimeSQL"));
    const QString sql = heldConnection().GetCurrentServerTimeSQL();
    hold.release();
    return sql;
}

QString TBaseDatabaseDataModule::GetGenericTableName()
{
    ConnectionHold hold(*this, QStringLiteral("GetGenericTableName"));
    const QString name = heldConnection().GetGenericTableName();
    hold.release();
    return name;
}

void *TBaseDatabaseDataModule::GetInterbaseDBHandle()
{
    ConnectionHold hold(*this, QStringLiteral("GetInterbaseDBHandle"));
    void *handle = heldConnection().GetInterbaseDBHandle();
    hold.release();
    return handle;
}

bool TBaseDatabaseDataModule::GetDBWriteMode()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBWriteMode"));
    const bool mode = heldConnection().GetDBWriteMode();
    hold.release();
    return mode;
}

int TBaseDatabaseDataModule::GetDBSweepInterval()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBSweepInterval"));
    const int interval = heldConnection().GetDBSweepInterval();
    hold.release();
    return interval;
}

QString TBaseDatabaseDataModule::GetPPSQL(const QString &tableAlias, const QString &profileNoColName,
                                          const QString &commType)
{
    return heldConnection().GetPPSQL(tableAlias, profileNoColName, commType);
}

FbAttachment *TBaseDatabaseDataModule::DBConnection() const
{
    TDMBaseDatabaseConnection *connection = DatabaseConnection();
    return connection ? connection->DBConnection() : nullptr;
}

FbTransaction *TBaseDatabaseDataModule::ReadOnlyTransaction() const
{
    TDMBaseDatabaseConnection *connection = DatabaseConnection();
    return connection ? connection->GetReadOnlyTransaction() : nullptr;
}

FbTransaction *TBaseDatabaseDataModule::ReadWriteTransaction() const
{
    TDMBaseDatabaseConnection *connection = DatabaseConnection();
    return connection ? connection->GetReadWriteTransaction() : nullptr;
}

void TBaseDatabaseDataModule::StartDBTransaction(bool allowNested)
{
    heldConnection().StartDBTransaction(allowNested);
}

void TBaseDatabaseDataModule::CommitDBTransaction()
{
    heldConnection().CommitDBTransaction();
}

void TBaseDatabaseDataModule::RollbackDBTransaction()
{
    heldConnection().RollbackDBTransaction();
}

void TBaseDatabaseDataModule::CancelQuery(const QString &queryName)
{
    heldConnection().CancelQuery();
    LogMessage(QStringLiteral("Query Cancelled: ") + queryName, 0);
}

QDate TBaseDatabaseDataModule::GetEOPDate()
{
    ConnectionHold hold(*this, QStringLiteral("GetEOPDate"));
    DatabaseQuery &query =
        heldConnection().RunQuery(QStringLiteral("Select EOPDate From VELOR_Global where Agency_LinkNo=:AgencyNo"),
                                  true);
    const QDate date = query.eof() ? QDate() : query.value(0).toDate();
    query.close();
    hold.release();
    return date;
}

// ---------------------------------------------------------------------------
// Logging

void TBaseDatabaseDataModule::LogMessage(const QString &msg, int priority)
{
    if (fSessionID.isEmpty())
        DebugLog().AddPriority(msg, priority);
    else
        DebugLog().AddPriority(fSessionID.left(6) + QStringLiteral("-XXXX}\t") + msg, priority);
}

void TBaseDatabaseDataModule::LogMsg(const QString &tableName, const QString &logAction, qint64 recNo,
                                     const QString &description, const QString &fieldName, const QString &oldValue,
                                     const QString &newValue, const QString &userID)
{
    ConnectionHold hold(*this, QStringLiteral("LogMsg"));
    heldConnection().LogMsg(tableName, logAction, recNo, description, fieldName, oldValue, newValue, userID);
    hold.release();
}

void TBaseDatabaseDataModule::LogSystemEvent(const QString &logAction, const QString &description, qint64 recNo,
                                             const QString &userID)
{
    const QString table = QStringLiteral("System");
    if (fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeInterbase) {
        const std::lock_guard lock(systemEventLock());
        LogMsg(table, logAction, recNo, description, {}, {}, {}, userID);
    } else {
        LogMsg(table, logAction, recNo, description, {}, {}, {}, userID);
    }
}

// ---------------------------------------------------------------------------
// Agency settings table

void TBaseDatabaseDataModule::SetGlobalSettingsStore(std::shared_ptr<GlobalSettingsStore> store)
{
    m_settingsStore = store ? std::move(store) : std::make_shared<VelorSettingsTableStore>();
}

void TBaseDatabaseDataModule::readSettingsRows(DataSet &rows)
{
    const QString name = QString::fromLatin1(GlobalSettingsCDS);
    if (AgencySettingsPool().GetAgencyCachedData(rows, AgencyCacheTag(), name))
        return;
    // Rows read before another session changes a setting must not be stored over its change.
    const quint64 generation = AgencySettingsPool().CacheGeneration();
    m_settingsStore->ReadGlobalSettings(*this, rows);
    AgencySettingsPool().UpdateAgencyCachedData(rows, AgencyCacheTag(), name, false, generation);
}

QString TBaseDatabaseDataModule::GetGlobalSetting(int settingNo)
{
    try {
        DataSet rows;
        readSettingsRows(rows);
        if (!findSettingRow(rows, settingNo))
            return {};
        return rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).asString();
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.GetGlobalSetting Error: SettingNo=")
                       + QString::number(settingNo) + QStringLiteral(", ") + errorText(error),
                   2);
        throw;
    }
}

void TBaseDatabaseDataModule::SetGlobalSetting(int settingNo, const QString &fieldName, qint64 appTypeLinkNo,
                                               const QString &value)
{
    DataSet rows;
    readSettingsRows(rows);
    rows.setLogChanges(true);
    if (findSettingRow(rows, settingNo)) {
        rows.edit();
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(value);
        rows.post();
    } else {
        rows.append();
        rows.fieldByName(QStringLiteral("FIELDNO")).setAsLargeInt(settingNo);
        rows.fieldByName(QStringLiteral("FIELDNAME")).setAsString(fieldName);
        rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).setAsString(value);
        if (appTypeLinkNo != 0)
            rows.fieldByName(QStringLiteral("APPTYPE_LINKNO")).setAsLargeInt(appTypeLinkNo);
        rows.fieldByName(QStringLiteral("AGENCY_LINKNO")).setAsLargeInt(fAgencyNo);
        rows.post();
    }
    m_settingsStore->ApplyGlobalSettings(*this, rows);
    // Every other copy of the rows goes stale at once: a session must not
    // keep reading the old value of a setting for a quarter of an hour.
    AgencySettingsPool().UpdateAgencyCachedData(rows, AgencyCacheTag(), QString::fromLatin1(GlobalSettingsCDS), true);
}

// ---------------------------------------------------------------------------
// Loading the agency settings

void TBaseDatabaseDataModule::LoadAgencySettings()
{
    ConnectionHold hold(*this, QStringLiteral("LoadAgencySettings"));
    GetDBServerVersion();
    fPasswordExpireXDays = 0;
    fPasswordExpired = false;

    TAgencySettingsRec cached;
    if (AgencySettingsPool().GetAgencySettings(AgencyCacheTag(), cached)) {
        fAgencySettings = cached;
        // The record does not carry the expiry days; they are the session's own.
        if (fAgencySettings.EUAEnabled || !fAppUserName.isEmpty())
            fPasswordExpireXDays = StrToIntChecked(GetGlobalSetting(SettingPasswordExpireDays));
    } else {
        loadAgencySettingsFromDatabase();
    }

    if (fAppType == AppTypeBackOffice && fAgencySettings.SyncGUIDNo > 1)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot connect to a Sync Copy database"));
    if (fPasswordExpireXDays == 0 && fAgencySettings.EUAEnabled)
        fPasswordExpireXDays = DefaultEUAPasswordExpireDays;
    hold.release();
}

void TBaseDatabaseDataModule::loadAgencySettingsFromDatabase()
{
    fAgencySettings = TAgencySettingsRec();
    const bool oracle = fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeOracle;

    // a. The last update of the database must have succeeded.
    ParseStr updateStatus;
    updateStatus.Parse(GetGlobalSetting(SettingLastUpdateStatus), u';');
    const QString program = updateStatus.GetField(1);
    const QString version = updateStatus.GetField(2);
    const QString reason = updateStatus.GetField(3);
    if (!program.isEmpty() || !version.isEmpty() || !reason.isEmpty() || !updateStatus.GetField(4).isEmpty()) {
        QString message = QStringLiteral("The last update to the database failed.");
        if (!program.isEmpty() && !version.isEmpty()) {
            if (!reason.isEmpty())
                message += u' ' + FormatTabArgs(QStringLiteral("(Reason: %1)"), reason);
            message += QStringLiteral("\n\n")
                + FormatTabArgs(QStringLiteral("Please run %1 version %2 or higher."), program + u'\t' + version);
        }
        throw EVelorDatabaseConnectException(message);
    }

    // b.
    try {
        fAgencySettings.KSWUpdateURL = GetGlobalSetting(SettingUpdateURL);
    } catch (const std::exception &) {
        fAgencySettings.KSWUpdateURL.clear();
    }

    // c. The schema version.
    {
        DataSet &version = RunQuery(
            QStringLiteral("Select T.MinVersion, T.KSPMINVERSION, T.TableVersionNo, T.KSPTABLEVERSIONNO, "
                           "T.VQZMinorVersionNo TableMinorVersionNo, T.KSPMINORVERSIONNO From TableVersion T "
                           "Where T.ActiveVersion='Y'"),
            false);
        if (!version.isEmpty()) {
            bool ok = false;
            const int tableVersion = version.fieldByName(QStringLiteral("TABLEVERSIONNO")).asString().trimmed().toInt(&ok);
            fAgencySettings.TableVersion = ok ? tableVersion : 0;
            fAgencySettings.TableMinorVersion = version.fieldByName(QStringLiteral("TABLEMINORVERSIONNO")).asInteger();
            fAgencySettings.MinVersion = version.fieldByName(QStringLiteral("MINVERSION")).asString();
        }
        const int minMinor = oracle ? MinTableMinorVersionOracle : MinTableMinorVersionInterbase;
        if (fAgencySettings.TableVersion < MinTableVersion
            || (fAgencySettings.TableVersion == MinTableVersion && fAgencySettings.TableMinorVersion < minMinor)) {
            throw EVelorDatabaseVersionException(FormatTabArgs(
                QStringLiteral("You must upgrade your database to version %1 before running %2. To perform the "
                               "upgrade, run DBUP.EXE in the Velor Common Files directory."),
                QString::number(MinTableVersion) + u'.' + QString::number(minMinor) + u'\t' + fAppName));
        }
    }

    // d. Synchronisation copy.
    {
        TDMBaseDatabaseConnection &connection = heldConnection();
        fAgencySettings.SyncGUIDNo = connection.GetSyncGuidNo();
        fAgencySettings.SyncGUID = connection.GetSyncGuid();
        fAgencySettings.SyncAllowCC = true;
        if (fAgencySettings.SyncGUIDNo > 0) {
            const TQueryParams params{{QStringLiteral("SYNCDBGUIDNO"), fAgencySettings.SyncGUIDNo},
                                      {QStringLiteral("AGENCYNO"), fAgencyNo}};
            DataSet &sync = RunQuery(QStringLiteral("SELECT ALLOWSYNCCC FROM SYNCDBGUID WHERE SYNCDBGUIDNO = "
                                                    ":SYNCDBGUIDNO AND AGENCY_LINKNO=:AGENCYNO"),
                                     false, &params);
            if (sync.isEmpty()) {
                throw EVelorDatabaseConnectException(
                    QStringLiteral("Unable to find Sync database information.  Your database maybe corrupt.")
                    + QStringLiteral("\n\n")
                    + tr("Please contact the synchronisation support of Kestrovane for clarification."));
            }
            fAgencySettings.SyncAllowCC = sync.fieldByName(QStringLiteral("ALLOWSYNCCC")).asString() == u'Y';
        }
    }

    // e., f.
    LoadCipherKey(fAgencySettings.CipherKey);
    loadCardTypeList();

    // g. The scheduled upgrade.
    {
        DataSet &schedule =
            RunQuery(QStringLiteral("select KSVERSION, VQZVERSION, TARGETDATE from AGENCY_VERSCHEDULE"), false);
        if (!schedule.isEmpty()) {
            const QString ksVersion = schedule.fieldByName(QStringLiteral("KSVERSION")).asString().trimmed();
            const QString vqzVersion = schedule.fieldByName(QStringLiteral("VQZVERSION")).asString().trimmed();
            if (ksVersion != vqzVersion)
                throw EVelorDatabaseConnectException(
                    QStringLiteral("AGENCY_VERSCHEDULE Fields VQZVersion KSVersion do not match."));
            bool ok = false;
            const int versionNo = ksVersion.toInt(&ok);
            fAgencySettings.KSOUpgradeVersionNo = ok ? versionNo : 0;
            fAgencySettings.KSOUpgradeVersionDate = schedule.fieldByName(QStringLiteral("TARGETDATE")).asDateTime();
        }
    }

    // h. - j.
    fAgencySettings.EUAEnabled = GetEUAEnabled();
    fAgencySettings.CountryVersionNo = StrToIntChecked(GetGlobalSetting(SettingCountryVersion));
    fAgencySettings.PasswordStrength = 0;
    if (fAgencySettings.EUAEnabled || !fAppUserName.isEmpty()) {
        fAgencySettings.PasswordStrength = StrToIntChecked(GetGlobalSetting(SettingPasswordStrength));
        fPasswordExpireXDays = StrToIntChecked(GetGlobalSetting(SettingPasswordExpireDays));
    }

    // k. The last field; setting it stores the record in the cache.
    SetAllowBranch(StrToIntChecked(GetGlobalSetting(SettingAllowBranch)));
}

void TBaseDatabaseDataModule::loadCardTypeList()
{
    const std::lock_guard lock(cardTypeListLock());
    if (CardTypeList())
        return;
    DataSet &rows = RunQuery(QStringLiteral("SELECT ccl.CCNO, cct.CODE FROM CCNO_LOOKUP ccl   LEFT JOIN CCTYPES cct "
                                            "ON ccl.CCTYPE_LINKNO = cct.TYPENO order by ccl.ccno"),
                             false);
    CardTypePrefixes types;
    Field &prefixField = rows.fieldByName(QStringLiteral("CCNO"));
    Field &codeField = rows.fieldByName(QStringLiteral("CODE"));
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 prefix = prefixField.isNull() ? -1 : prefixField.asLargeInt();
        if (prefix < 0 || prefix > std::numeric_limits<int>::max()) {
            LogMessage(QStringLiteral("GetCCCodeList Error: ") + prefixField.asString() + QStringLiteral(", ")
                           + codeField.asString(),
                       2);
            continue;
        }
        types << CardTypePrefix{codeField.asString().trimmed(), int(prefix)};
    }
    SetCardTypeList(types);
}

void TBaseDatabaseDataModule::LoadCipherKey(CipherKey &key)
{
    const QString guid = GetGlobalSetting(SettingCipherGuid);
    const QString test = GetGlobalSetting(SettingCipherTest);
    if (!guid.isEmpty() && !test.isEmpty()) {
        ConnectionHold hold(*this, QStringLiteral("LoadCipherKey"));
        heldConnection().GetEncryptionCipherKey(guid, key);
        hold.release();
        const auto matches = [&](const std::function<QString()> &decipher) {
            try {
                return decipher() == TestCardNumber;
            } catch (const std::exception &) {
                return false; // unreadable cipher text is a wrong key too
            }
        };
        if (!matches([&] { return DecryptHexToString(test, key); })
            && !matches([&] { return DecryptFixedHex(test, key); }))
            throw EVelorDatabaseConnectException(QStringLiteral("Invalid Encryption Key"));
        return;
    }
    if (!guid.isEmpty() || !test.isEmpty())
        throw EVelorDatabaseConnectException(QStringLiteral("Database Partially Encrypted"));
    CreateCipherKey(key);
}

void TBaseDatabaseDataModule::CreateCipherKey(CipherKey &key)
{
    if (fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeOracle)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot Set Encryption Key On Oracle Database"));
    if (SyncCopyEnabled())
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot set encryption key on a Sync copy database"));

    ConnectionHold hold(*this, QStringLiteral("CreateCipherKey"));
    const bool hasCardData = !RunQueryEOF(
        QStringLiteral("select CCNUMBER from CC where ((CCNUMBER is not NULL and CCNUMBER<>'') or (NUMBERENCRYPT is "
                       "not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select CKCCNO from PAYMENT where ((CKCCNO is not "
                       "NULL and CKCCNO<>'') or (CKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select "
                       "VAVIREZEZCCNO from BOOKING where ((VAVIREZEZCCNO is not NULL and VAVIREZEZCCNO<>'') or "
                       "(VAVIREZEZCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select PAY1CHECKCCNO "
                       "from RESCARDRESERVATION where ((PAY1CHECKCCNO is not NULL and PAY1CHECKCCNO<>'') or "
                       "(PAY1CHECKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO"),
        true);
    if (hasCardData)
        throw EVelorDatabaseConnectException(
            QStringLiteral("Cannot set encryption key on a database that already hass CC data"));

    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    CipherKey created{};
    heldConnection().GetEncryptionCipherKey(guid, created);

    StartDBTransaction(false);
    try {
        SetGlobalSetting(SettingCipherGuid, QStringLiteral("VELORCIPHERGUID"), 0, guid);
        SetGlobalSetting(SettingCipherTest, QStringLiteral("VELORCIPHERTEST"), 0,
                         EncryptStringToHex(TestCardNumber, created));
        CommitDBTransaction();
    } catch (...) {
        RollbackDBTransaction();
        // The cached rows already hold the key that was not committed.
        AgencySettingsPool().ForceAgencyCachedDataRefresh(AgencyCacheTag(), QString::fromLatin1(GlobalSettingsCDS));
        throw;
    }
    key = created;
    LogSystemEvent(QStringLiteral("Initialization"), QStringLiteral("Setting Encryption Key"), -1);
    hold.release();
}

// ---------------------------------------------------------------------------
// Field encryption

void TBaseDatabaseDataModule::EncryptField(const QString &strValue, Field &field) const
{
    if (strValue.isEmpty()) {
        field.clear();
        return;
    }
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(strValue, fAgencySettings.CipherKey, cipher);
    field.setValue(cipher.data());
}

void TBaseDatabaseDataModule::EncryptParam(const QString &strValue, FbStatement &statement,
                                           const QString &paramName) const
{
    if (strValue.isEmpty()) {
        statement.bindValue(paramName, QVariant());
        return;
    }
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStringToStream(strValue, fAgencySettings.CipherKey, cipher);
    statement.bindValue(paramName, cipher.data());
}

void TBaseDatabaseDataModule::EncryptParamFromStream(QIODevice &sourceStream, FbStatement &statement,
                                                     const QString &paramName) const
{
    QBuffer cipher;
    cipher.open(QIODevice::ReadWrite);
    EncryptStreamToStream(sourceStream, fAgencySettings.CipherKey, cipher);
    statement.bindValue(paramName, cipher.data());
}

QString TBaseDatabaseDataModule::DecryptField(const Field &field) const
{
    if (field.isNull())
        return {};
    return DecryptBlobField(field.value(), fAgencySettings.CipherKey);
}

void TBaseDatabaseDataModule::DecryptFieldToStream(const Field &field, QIODevice &targetStream) const
{
    if (field.isNull())
        return;
    QBuffer cipher;
    cipher.setData(field.value().toByteArray());
    cipher.open(QIODevice::ReadOnly);
    DecryptStreamFromStart(cipher, targetStream, fAgencySettings.CipherKey);
}

QString TBaseDatabaseDataModule::MaskNo(const QString &numberStr, bool isCC) const
{
    return MaskAccountNumber(numberStr, isCC, CardTypeList().value_or(CardTypePrefixes()));
}

// ---------------------------------------------------------------------------
// Database users

void TBaseDatabaseDataModule::AddModifyDBUser(const QString &username, const QString &password)
{
    if (fDatabaseInfo->fDBType != TDatabaseInfo::DBTypeInterbase)
        return;
    const bool sysdba = username.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
    if (sysdba && !fAppUserName.isEmpty())
        throw EVelorDatabaseException(
            tr("The password of SYSDBA cannot be changed while an application user is logged in."));
    ConnectionHold hold(*this, QStringLiteral("AddDBUser"));
    heldConnection().AddModifyDBUser(username, password);
    if (!sysdba && fDatabaseInfo->fUsername.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0)
        heldConnection().GrantOrRevoke(true, username, true);
    hold.release();
}

void TBaseDatabaseDataModule::DeleteDBUser(const QString &username)
{
    if (fDatabaseInfo->fDBType != TDatabaseInfo::DBTypeInterbase)
        return;
    if (username.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0)
        throw EVelorDatabaseException(tr("SYSDBA cannot be deleted."));
    ConnectionHold hold(*this, QStringLiteral("DeleteDBUser"));
    heldConnection().DeleteDBUser(username);
    hold.release();
}

void TBaseDatabaseDataModule::GrantOrRevoke(bool isGrant, const QString &lName, bool grantAll)
{
    heldConnection().GrantOrRevoke(isGrant, lName, grantAll);
}

void TBaseDatabaseDataModule::ResetCurrentUserPassword(const QString &newPassword)
{
    TDMBaseDatabaseConnection *connection = DatabaseConnection();
    if (connection && FUsername.compare(connection->DBUserName(), Qt::CaseInsensitive) == 0)
        connection->SetDBPassword(newPassword);
}

// ---------------------------------------------------------------------------
// What the connection reports

bool TBaseDatabaseDataModule::GetEUAEnabled()
{
    ConnectionHold hold(*this, QStringLiteral("GetEUAEnabled"));
    const bool enabled = heldConnection().GetEUAEnabled();
    hold.release();
    return enabled;
}

QString TBaseDatabaseDataModule::GetDBUsersLoggedIn()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBUsersLoggedIn"));
    const QString users = heldConnection().GetDBUsersLoggedIn();
    hold.release();
    return users;
}

int TBaseDatabaseDataModule::GetDBServerVersion()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBServerVersionStr"));
    const int version = heldConnection().GetDBServerVersion();
    hold.release();
    return version;
}

QString TBaseDatabaseDataModule::GetDBServerVersionStr()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBServerVersionStr"));
    const QString version = heldConnection().GetDBServerVersionStr();
    hold.release();
    return version;
}

int TBaseDatabaseDataModule::GetDBClientVersion()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBClientVersion"));
    const int version = heldConnection().GetDBClientVersion();
    hold.release();
    return version;
}

QString TBaseDatabaseDataModule::GetDBClientVersionStr()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBClientVersionStr"));
    const QString version = heldConnection().GetDBClientVersionStr();
    hold.release();
    return version;
}

int TBaseDatabaseDataModule::GetDBODSVersion()
{
    ConnectionHold hold(*this, QStringLiteral("GetDBODSVersion"));
    const int version = heldConnection().GetDBODSVersion();
    hold.release();
    return version;
}

QString TBaseDatabaseDataModule::PoolStatusJSON()
{
    ItemPoolSupport::OrderedJsonObject status;
    status.addRaw(QStringLiteral("Interbase"), IBDatabaseModPool().StatusJSON());
    status.addRaw(QStringLiteral("AgencySettings"), AgencySettingsPool().StatusJSON());
    status.addRaw(QStringLiteral("UserProfile"), UserSettingsPool().StatusJSON());
    return status.text();
}

// ---------------------------------------------------------------------------
// Login, logout and password recovery

namespace {

const int AppTypeKS = 2000;
const int AppTypePseudoLogin = 2050;
const char UserProfileCDS[] = "UserProfileCDS";
const char InvalidLoginText[] = "Invalid Username/Password";

// The per-machine application-server key and its mail settings.
const char AppServerKey[] = "\\Software\\velor\\appserver";
const char SmtpSubKey[] = "\\Software\\velor\\appserver\\SMTP";
// Where the SMTP account password is kept in the credential store.
const char SmtpPasswordSecret[] = "appserver/SMTP/Password";
// The text the key of the older enciphered SMTP password is built from, unless the setting names another.
const char DefaultSmtpKeyText[] = "KestrovaneSMTP";
const char DefaultSupportSender[] = "support@kestrovane.example";

std::mutex &userProfileServiceLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<UserProfileService> &userProfileServiceSlot()
{
    static std::shared_ptr<UserProfileService> service;
    return service;
}

bool isSysdba(const QString &name)
{
    return name.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0;
}

QString hhmmss(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString eventText(const QString &appName, int appType, const QString &sessionID)
{
    return appName.isEmpty()
        ? FormatTabArgs(QStringLiteral("AppType = %1, SessionID = %2"), QString::number(appType) + u'\t' + sessionID)
        : FormatTabArgs(QStringLiteral("Application = %1, SessionID = %2"), appName + u'\t' + sessionID);
}

std::optional<QString> machineString(const char *key, const QString &name)
{
    try {
        return Registry::readString(HKEY_LOCAL_MACHINE, QString::fromLatin1(key), name);
    } catch (const Exception &) {
        return std::nullopt;
    }
}

std::optional<quint32> machineDWord(const char *key, const QString &name)
{
    try {
        return Registry::readDWord(HKEY_LOCAL_MACHINE, QString::fromLatin1(key), name);
    } catch (const Exception &) {
        return std::nullopt; // unreadable counts as not set
    }
}

// The SMTP account password: the credential store first, else the older enciphered value.
QString smtpAccountPassword()
{
    if (const std::optional<QString> secret = Keyring::backend().readSecret(QString::fromLatin1(SmtpPasswordSecret)))
        return *secret;
    const std::optional<QString> older = machineString(SmtpSubKey, QStringLiteral("PasswordEncrypt"));
    if (!older || older->isEmpty())
        return {};
    const QString keyText =
        machineString(SmtpSubKey, QStringLiteral("PasswordEncryptKeyText")).value_or(QString::fromLatin1(DefaultSmtpKeyText));
    return DecryptHexWithHexKey(*older, TextToHexKey(keyText));
}

} // namespace

void TBaseDatabaseDataModule::SetUserProfileService(std::shared_ptr<UserProfileService> service)
{
    const std::lock_guard lock(userProfileServiceLock());
    userProfileServiceSlot() = std::move(service);
}

std::shared_ptr<UserProfileService> TBaseDatabaseDataModule::GetUserProfileService()
{
    const std::lock_guard lock(userProfileServiceLock());
    return userProfileServiceSlot();
}

UserProfileService &TBaseDatabaseDataModule::userProfileService() const
{
    UserProfileService *service = GetUserProfileService().get();
    if (!service)
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule: no user profile rules registered"));
    return *service;
}

void TBaseDatabaseDataModule::SetClock(std::function<QDateTime()> utcNow)
{
    m_clock = std::move(utcNow);
}

QDateTime TBaseDatabaseDataModule::CurrentUTCTime() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

void TBaseDatabaseDataModule::logLoginException(const QString &description, qint64 recNo, const QString &user,
                                                const QString &detail, bool debugLine)
{
    LogMsg(QStringLiteral("System"), QStringLiteral("LoginException"), recNo, description, {}, {}, {},
           user.isEmpty() ? fAppUserName : user);
    if (debugLine)
        LogMessage(QStringLiteral("Login Error: ") + description + QStringLiteral(": ") + detail, 1);
}

void TBaseDatabaseDataModule::Login(const TLoginRequest &request)
{
    if (Connected() || fLoggedIn)
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
    TDatabaseInfo info;
    if (request.DBType == TDatabaseInfo::DBTypeInterbase)
        TIBDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                           request.DBPassword, request.AdminUserName, request.AdminPassword);
    else if (request.DBType == TDatabaseInfo::DBTypeOracle)
        TOraDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                            request.DBPassword, request.AdminUserName, request.AdminPassword);
    else
        throw EVelorDatabaseLoginException(QStringLiteral("Invalid DB Type"));
    *fDatabaseInfo = info;
    fSessionID = request.ExistingSessionID.isEmpty() ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
                                                     : request.ExistingSessionID;
    fLoggedIn = false;
    fPasswordExpired = false;

    // Who the session runs as; decided before the connection, which carries the application login name.
    fAppUserName = request.AppUsername.toUpper();
    fLoginCount = request.LoginCount;
    fAppType = request.AppType;
    fAppName = request.AppName;
    fAgencyNo = request.AgencyNo;
    fDomainName = request.DomainName;
    fUserAuthorization = -1;
    fKSAgentProfileNo = -1;
    fUserProfileNo = -1;
    bool runUserCheck = true;
    bool failedAdminLogin = false;
    if (request.AppUsername.isEmpty()) {
        FUsername = request.DBUsername.toUpper();
        // The pseudo login of the calling service must come in the administrator form like any other.
        failedAdminLogin = !request.PseudoAppUsername.isEmpty() && request.AppType == AppTypePseudoLogin;
    } else if (!request.PseudoAppUsername.isEmpty()) {
        failedAdminLogin = request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) != 0
            || request.AppPassword != request.DBPassword;
        if (!failedAdminLogin) {
            FUsername = request.DBUsername.toUpper();
            fAppUserName = request.PseudoAppUsername.toUpper();
            fUserAuthorization = 2;
            runUserCheck = false;
        }
    } else {
        FUsername = request.AppUsername.toUpper();
    }

    try {
        GrabDatabaseConnection(QStringLiteral("Login"));
    } catch (...) {
        fSessionID.clear();
        throw;
    }
    try {
        if (failedAdminLogin) {
            LogMessage(QStringLiteral("Failed Admin Login: ") + request.AppUsername + QStringLiteral(" as ")
                           + request.PseudoAppUsername,
                       0);
            logLoginException(QString::fromLatin1(InvalidLoginText), -1, {}, request.AppUsername, false);
            throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));
        }
        if (const std::shared_ptr<UserProfileService> service = GetUserProfileService()) {
            if (std::shared_ptr<GlobalSettingsStore> store = service->SettingsStore())
                SetGlobalSettingsStore(std::move(store));
        }
        LoadAgencySettings();
        if (runUserCheck)
            userCheck(request);
        if (request.ExistingSessionID.isEmpty()) {
            LogSystemEvent(QStringLiteral("Login"), eventText(fAppName, fAppType, fSessionID), fUserProfileNo,
                           FUsername);
            if (!request.PseudoAppUsername.isEmpty())
                LogSystemEvent(QStringLiteral("Login"),
                               FormatTabArgs(QStringLiteral("Administrative Login Succeeded as %1 on behalf of %2"),
                                             FUsername + u'\t' + request.PseudoAppUsername),
                               fUserProfileNo, request.PseudoAppUsername);
        }
    } catch (...) {
        fSessionID.clear();
        try {
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the login failure is the one to report.
        }
        throw;
    }
    fLoggedIn = true;

    if (fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeInterbase && (fAppType == AppTypeBackOffice || fAppType == AppTypeKS)
        && isSysdba(FUsername)) {
        try {
            if (auto *connection = dynamic_cast<TIBDatabaseDataModule *>(DatabaseConnection()))
                connection->PerformMinorUpdates();
        } catch (...) {
            try {
                Logout();
            } catch (const std::exception &) {
                // Logged by the logout.
            }
            throw;
        }
    }
}

void TBaseDatabaseDataModule::userCheck(const TLoginRequest &request)
{
    UserProfileService &service = userProfileService();
    const QString tag = (AliasName() + u'/' + FUsername + u'/' + QString::number(fAppType)).toUpper();
    const QString cacheName = QString::fromLatin1(UserProfileCDS);
    DataSet rows;
    try {
        if (UserSettingsPool().GetUserSettingsCachedData(rows, tag, cacheName)) {
            LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login using cached permissions: ") + tag, 0);
        } else {
            LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login UserProfile cache miss, reading permissions from "
                                      "DB: ")
                           + tag,
                       0);
            const quint64 generation = UserSettingsPool().CacheGeneration();
            service.ReadUserProfile(*this, FUsername, false, rows);
            UserSettingsPool().UpdateUserSettingsCachedData(rows, tag, cacheName, false, generation);
        }
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login Error: ") + errorText(error), 2);
        throw;
    }

    const QString detail = AliasName() + u'/' + FUsername;
    bool programAccess = false;
    bool ksoAccess = false;
    try {
        rows.first();
        // The lock, the count and the hash come from the database, never from a cache: another
        // workstation may have locked the user or changed the password a moment ago.
        const UserLoginState state = rows.isEmpty() ? UserLoginState() : service.ReadLoginState(*this, FUsername);
        if (!state.found) {
            logLoginException(QString::fromLatin1(InvalidLoginText), -1, FUsername, detail);
            throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));
        }
        fUserProfileNo = state.userProfileNo;
        const QDateTime now = CurrentUTCTime();
        if (state.lockedDate.isValid() && qAbs(state.lockedDate.secsTo(now) / 60) < LockMinutes) {
            const QDateTime until = state.lockedDate.addSecs(qint64(LockMinutes) * 60);
            const QString message = FormatTabArgs(QStringLiteral("User %1 is locked until %2 (%3)"),
                                                  detail + u'\t' + ItemPoolSupport::DateTimeText(until.toLocalTime())
                                                      + u'\t' + hhmmss(now.secsTo(until)));
            logLoginException(message, fUserProfileNo, FUsername, detail);
            throw EVelorDatabaseLoginUserAccountLockedException(message);
        }
        const Field &authorization = rows.fieldByName(QStringLiteral("authorization"));
        fUserAuthorization = authorization.isNull() ? -1 : authorization.asInteger();
        const Field &agent = rows.fieldByName(QStringLiteral("KSPDefAgentProfile_LinkNo"));
        fKSAgentProfileNo = agent.isNull() ? -1 : agent.asLargeInt();

        if (!fAppUserName.isEmpty()) {
            const bool passwordMatches = !request.AppPassword.isEmpty()
                && CheckPasswordAgainstEncryptedHash(request.AppPassword, state.currentPasswordHash,
                                                     fAgencySettings.CipherKey);
            if (!passwordMatches) {
                const int failures = service.RegisterFailedLogin(*this, fUserProfileNo, FailedLoginsToLock, now);
                if (failures < FailedLoginsToLock) {
                    logLoginException(QString::fromLatin1(InvalidLoginText), fUserProfileNo, FUsername, detail);
                    throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));
                }
                const QString message = FormatTabArgs(QStringLiteral("User %1 has been locked"),
                                                      AliasName() + u'/' + fAppUserName);
                logLoginException(message, fUserProfileNo, FUsername, detail);
                throw EVelorDatabaseLoginUserAccountLockedException(message);
            }
            // A right password ends the run of failures, and lifts a lock that has run out.
            service.ClearFailedLogins(*this, fUserProfileNo, state.lockedDate.isValid());
            if (request.NewPassword.isEmpty())
                checkPasswordExpiry(state.pswdLastMod);
        } else if (request.NewPassword.isEmpty()) {
            checkPasswordExpiry(state.pswdLastMod);
            if (!CheckPasswordAgainstEncryptedHash(request.DBPassword, state.currentPasswordHash,
                                                   fAgencySettings.CipherKey))
                service.ResetPassword(*this, request.DBPassword, request.DBUsername, false, false);
        }
        if (!request.NewPassword.isEmpty()) {
            service.ResetPassword(*this, request.NewPassword, FUsername, false, true);
            if (fAppUserName.isEmpty())
                fDatabaseInfo->fPassword = request.NewPassword;
        }

        const QString kspEnabled = rows.fieldByName(QStringLiteral("KSPEnabled")).asString();
        // 'X' enables the login, as the user list, the rights and the login editor read the flag.
        programAccess = isSysdba(FUsername) || kspEnabled == u'X';
        ksoAccess = rows.fieldByName(QStringLiteral("KSOEnabled")).asString() == u'Y';
        rows.first();
        service.GetVQZPermissions(*this, rows, *fVQZUserPermissions);
        rows.first();
        service.GetKSPermissions(*this, rows, *FKSUserPermissions);
    } catch (...) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login error, forcing cache refresh: ") + tag, 0);
        UserSettingsPool().ForceUserSettingsCachedDataRefresh(AliasName() + u'/' + FUsername + QStringLiteral("/*"),
                                                              cacheName);
        throw;
    }

    QString refusal;
    if (fAppType == AppTypeBackOffice && !fVQZUserPermissions->VQZEnabled())
        refusal = QStringLiteral("VQZ Disabled for this user");
    else if (fAppType == AppTypeKS && fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeOracle && !ksoAccess)
        refusal = QStringLiteral("KSO Disabled for this user");
    else if (fAppType == AppTypeKS && fDatabaseInfo->fDBType == TDatabaseInfo::DBTypeInterbase && !programAccess)
        refusal = QStringLiteral("KSW Disabled for this user");
    if (!refusal.isEmpty()) {
        logLoginException(refusal, fUserProfileNo, FUsername, detail);
        throw EVelorDatabaseLoginUserDisabledException(refusal);
    }
}

void TBaseDatabaseDataModule::checkPasswordExpiry(const QDateTime &pswdLastMod)
{
    if (!(fAgencySettings.EUAEnabled || !fAppUserName.isEmpty()))
        return;
    // A password never changed (an initial or a reset one) must be replaced, whether or not passwords age.
    if (pswdLastMod.isValid()) {
        if (fPasswordExpireXDays <= 0)
            return;
        const QDate today = CurrentUTCTime().toLocalTime().date();
        if (today <= pswdLastMod.date().addDays(fPasswordExpireXDays))
            return;
    }
    fPasswordExpired = true;
    const QString message = QStringLiteral("Password is expired");
    logLoginException(message, fUserProfileNo, FUsername, AliasName() + u'/' + FUsername);
    throw EVelorDatabaseLoginPasswordExpiredException(message);
}

void TBaseDatabaseDataModule::Logout()
{
    try {
        // A session that never logged in has nothing to log and no connection to give back.
        if (fLoggedIn && !fSessionID.isEmpty())
            LogSystemEvent(QStringLiteral("Logout"), eventText(fAppName, fAppType, fSessionID), fUserProfileNo,
                           FUsername);
        if (fLoggedIn && fDatabaseConnectionPoolMember) {
            GrabDatabaseConnection(QStringLiteral("Logout"));
            fLoggedIn = false;
            ReleaseDatabaseConnection(true);
        }
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Logout Error: ") + QString::fromLatin1(typeid(error).name())
                       + u' ' + errorText(error),
                   2);
        fLoggedIn = false;
        fSessionID.clear();
        throw;
    }
    fLoggedIn = false;
    fSessionID.clear();
}

void TBaseDatabaseDataModule::LoginAsSecondSessionOf(const TBaseDatabaseDataModule &source)
{
    if (Connected() || fLoggedIn)
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
    if (!source.fLoggedIn)
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Session Not Logged In"));
    *fDatabaseInfo = *source.fDatabaseInfo;
    fSessionID = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    fLoggedIn = false;
    fPasswordExpired = false;
    fAppName = source.fAppName;
    fAppType = source.fAppType;
    fLoginCount = source.fLoginCount;
    fAgencyNo = source.fAgencyNo;
    fAppUserName = source.fAppUserName;
    fDomainName = source.fDomainName;
    FUsername = source.FUsername;
    fUserAuthorization = source.fUserAuthorization;
    fKSAgentProfileNo = source.fKSAgentProfileNo;
    fUserProfileNo = source.fUserProfileNo;
    *fVQZUserPermissions = *source.fVQZUserPermissions;
    *FKSUserPermissions = *source.FKSUserPermissions;
    m_settingsStore = source.m_settingsStore;
    m_clock = source.m_clock;

    try {
        GrabDatabaseConnection(QStringLiteral("Login"));
    } catch (...) {
        fSessionID.clear();
        throw;
    }
    try {
        LoadAgencySettings();
        LogSystemEvent(QStringLiteral("Login"), eventText(fAppName, fAppType, fSessionID), fUserProfileNo, FUsername);
    } catch (...) {
        fSessionID.clear();
        try {
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the login failure is the one to report.
        }
        throw;
    }
    fLoggedIn = true;
}

int TBaseDatabaseDataModule::RecoverPassword(const TRecoverPasswordRequest &request)
{
    if (Connected() || fLoggedIn)
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
    TDatabaseInfo info;
    if (request.DBType == TDatabaseInfo::DBTypeOracle) {
        TOraDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                            request.DBPassword, request.AdminUsername, request.AdminPassword);
    } else {
        if (request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) == 0) {
            LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: ")
                           + QStringLiteral("Unable to Recover SYSDBA password for Interbase database"),
                       1);
            return 2;
        }
        TIBDatabaseDataModule::SetItemInfo(info, request.AliasName, request.DatabasePath, request.DBUsername,
                                           request.DBPassword, request.AdminUsername, request.AdminPassword);
    }
    *fDatabaseInfo = info;
    UserProfileService &service = userProfileService();
    fAgencyNo = request.AgencyNo;
    // The recovery runs as the database login acting as an administrator.
    fAppUserName = request.DBUsername.toUpper();
    FUsername = request.DBUsername.toUpper();
    fUserAuthorization = 2;
    fUserProfileNo = -1;
    const QString appUser = request.AppUsername.toUpper();
    GrabDatabaseConnection(QStringLiteral("RecoverPassword"));
    QString password;
    try {
        LoadAgencySettings();
        DataSet rows;
        service.ReadUserProfile(*this, appUser, true, rows);
        Field &email = rows.fieldByName(QStringLiteral("userProfEmail"));
        qint64 userProfileNo = -1;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!email.asString().isEmpty() && email.asString().compare(request.EmailAddress, Qt::CaseInsensitive) == 0) {
                userProfileNo = rows.fieldByName(QStringLiteral("userProfileNo")).asLargeInt();
                break;
            }
        }
        if (userProfileNo < 0)
            throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));

        // Generated passwords are drawn again until the agency's rules accept one; a bounded number of times.
        const bool rulesApply = fAgencySettings.EUAEnabled || !fAppUserName.isEmpty();
        const int attempts = 100;
        for (int attempt = 1;; ++attempt) {
            password = service.GeneratePassword();
            if (!rulesApply)
                break;
            try {
                service.CheckPasswordStrength(appUser, password, fAgencySettings.PasswordStrength);
                service.ValidatePassword(*this, password, userProfileNo);
                break;
            } catch (const EVelorDatabasePasswordChangeException &) {
                if (attempt >= attempts)
                    throw;
            }
        }
        service.ResetPassword(*this, password, request.AppUsername, true, true);
        logLoginException(QStringLiteral("Recover Password"), userProfileNo, request.AppUsername, {}, false);
    } catch (...) {
        try {
            heldConnection().Disconnect();
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the recovery failure is the one to report.
        }
        throw;
    }
    try {
        heldConnection().Disconnect();
        ReleaseDatabaseConnection(true);
    } catch (const std::exception &) {
        // The password is reset; a failed release is logged and does not change the result.
    }

    try {
        sendRecoveryMail(request, password);
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: Error Sending Email, ") + errorText(error), 2);
    }
    LogMessage(QStringLiteral("TBaseDatabaseDataModule.RecoverPassword: Password for user ") + AliasName() + u'/'
                   + request.AppUsername + QStringLiteral(" was reset. Email sent to ") + request.EmailAddress,
               1);
    return 0;
}

void TBaseDatabaseDataModule::sendRecoveryMail(const TRecoverPasswordRequest &request, const QString &password)
{
    TSMTPEmail mail;
    mail.SetHost(machineString(SmtpSubKey, QStringLiteral("Host")).value_or(QString()));
    if (const std::optional<quint32> port = machineDWord(SmtpSubKey, QStringLiteral("Port")); port && *port != 0)
        mail.SetPort(int(*port));
    mail.SetUsername(machineString(SmtpSubKey, QStringLiteral("UserName")).value_or(QString()));
    mail.SetPassword(smtpAccountPassword());
    mail.SetUseTLS(int(machineDWord(SmtpSubKey, QStringLiteral("UseTLS")).value_or(0)));
    mail.SetAuthType(int(machineDWord(SmtpSubKey, QStringLiteral("AuthType")).value_or(0)));
    QString sender = machineString(SmtpSubKey, QStringLiteral("Sender")).value_or(QString());
    if (sender.isEmpty())
        sender = machineString(AppServerKey, QStringLiteral("SupportSender")).value_or(QString::fromLatin1(DefaultSupportSender));
    mail.SetSender(sender);
    mail.ToRecipients() << request.EmailAddress;
    mail.SetSubject(QStringLiteral("Password Reset"));
    const QString product = QStringLiteral("Kestrovane");
    mail.SetBody(FormatTabArgs(
        QStringLiteral("This is the %1 login information you requested: \r\n\r\nLogin Name: %2\r\nNew Password: "
                       "%3\r\n\r\nPlease note: the above password is temporary due to the current password management "
                       "security configuration. You will be prompted to create a new password upon logging into "
                       "%1.\r\n\r\nIf you have any further questions or issues with your login please contact your %1 "
                       "administrator."),
        product + u'\t' + request.AppUsername + u'\t' + password));
    mail.Send();
}
