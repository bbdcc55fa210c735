#include "data/tbasedatabasedatamodule.h"

#include "data/cardnumbers.h"
#include "data/databasequery.h"
#include "data/dataset/dataset.h"
#include "data/dataset/datasetcopy.h"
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

#include <QCoreApplication>
#include <QUuid>

#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <typeinfo>

namespace {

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

std::mutex &cardTypeListLock()
{
    static std::mutex lock;
    return lock;
}

/// The session's own statements on VELOR_SETTINGS, used until a settings module plugs in.
class VelorSettingsTableStore : public GlobalSettingsStore
{
public:
    void ReadGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override
    {
        const TQueryParams params{{QStringLiteral("AGENCY_LINKNO"), session.AgencyNo()}};
        DataSet &result = session.RunQuery(QStringLiteral("select FIELDNO, FIELDNAME, FIELDSTRVALUE, APPTYPE_LINKNO, "
                                                          "SYNCMODDATETIME, CREATE_DBGUIDNO, CREATE_RECNO1, "
                                                          "AGENCY_LINKNO from VELOR_SETTINGS where AGENCY_LINKNO = "
                                                          ":AGENCY_LINKNO order by FIELDNO"),
                                           false, &params);
        CopyToClientDataset(result, rows);
        rows.setLogChanges(true);
    }

    void ApplyGlobalSettings(TBaseDatabaseDataModule &session, DataSet &rows) override
    {
        SessionConnectionHold hold(session.Connection(), QStringLiteral("SetGlobalSetting"));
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
    : m_identity(databaseInfo)
    , m_connection(m_identity)
    , m_settings(*this)
    , m_cipher(m_settings.Record().CipherKey)
    , m_changeLog(m_connection, m_identity)
{
    m_settings.SetStore(std::make_shared<VelorSettingsTableStore>());
}

TBaseDatabaseDataModule::~TBaseDatabaseDataModule() = default;

QString TBaseDatabaseDataModule::CipherKeyString() const
{
    return BlockToHex(CipherKey128());
}

void TBaseDatabaseDataModule::SetGlobalSettingsStore(std::shared_ptr<GlobalSettingsStore> store)
{
    m_settings.SetStore(store ? std::move(store) : std::make_shared<VelorSettingsTableStore>());
}

QString TBaseDatabaseDataModule::GetNextGeneratorValueSQL(const QString &generatorName)
{
    return m_connection.WithConnection(QStringLiteral("GetNextGeneratorValueSQL"),
                                       [&](TDMBaseDatabaseConnection &c) { return c.GetGeneratorSQL(generatorName, 1); });
}

QString TBaseDatabaseDataModule::GetCurrentServerTimeSQL()
{
    return m_connection.WithConnection(QStringLiteral("GetCurrentServerTimeSQL"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetCurrentServerTimeSQL(); });
}

QString TBaseDatabaseDataModule::GetGenericTableName()
{
    return m_connection.WithConnection(QStringLiteral("GetGenericTableName"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetGenericTableName(); });
}

void *TBaseDatabaseDataModule::GetInterbaseDBHandle()
{
    return m_connection.WithConnection(QStringLiteral("GetInterbaseDBHandle"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetInterbaseDBHandle(); });
}

bool TBaseDatabaseDataModule::GetDBWriteMode()
{
    return m_connection.WithConnection(QStringLiteral("GetDBWriteMode"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBWriteMode(); });
}

int TBaseDatabaseDataModule::GetDBSweepInterval()
{
    return m_connection.WithConnection(QStringLiteral("GetDBSweepInterval"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBSweepInterval(); });
}

QString TBaseDatabaseDataModule::GetPPSQL(const QString &tableAlias, const QString &profileNoColName,
                                          const QString &commType)
{
    return m_connection.HeldConnection().GetPPSQL(tableAlias, profileNoColName, commType);
}

void TBaseDatabaseDataModule::CancelQuery(const QString &queryName)
{
    m_connection.CancelQuery();
    LogMessage(QStringLiteral("Query Cancelled: ") + queryName, 0);
}

QDate TBaseDatabaseDataModule::GetEOPDate()
{
    return m_connection.WithConnection(QStringLiteral("GetEOPDate"), [](TDMBaseDatabaseConnection &c) {
        DatabaseQuery &query =
            c.RunQuery(QStringLiteral("Select EOPDate From VELOR_Global where Agency_LinkNo=:AgencyNo"), true);
        const QDate date = query.eof() ? QDate() : query.value(0).toDate();
        query.close();
        return date;
    });
}

bool TBaseDatabaseDataModule::GetEUAEnabled()
{
    return m_connection.WithConnection(QStringLiteral("GetEUAEnabled"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetEUAEnabled(); });
}

QString TBaseDatabaseDataModule::GetDBUsersLoggedIn()
{
    return m_connection.WithConnection(QStringLiteral("GetDBUsersLoggedIn"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBUsersLoggedIn(); });
}

int TBaseDatabaseDataModule::GetDBServerVersion()
{
    return m_connection.WithConnection(QStringLiteral("GetDBServerVersionStr"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBServerVersion(); });
}

QString TBaseDatabaseDataModule::GetDBServerVersionStr()
{
    return m_connection.WithConnection(QStringLiteral("GetDBServerVersionStr"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBServerVersionStr(); });
}

int TBaseDatabaseDataModule::GetDBClientVersion()
{
    return m_connection.WithConnection(QStringLiteral("GetDBClientVersion"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBClientVersion(); });
}

QString TBaseDatabaseDataModule::GetDBClientVersionStr()
{
    return m_connection.WithConnection(QStringLiteral("GetDBClientVersionStr"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBClientVersionStr(); });
}

int TBaseDatabaseDataModule::GetDBODSVersion()
{
    return m_connection.WithConnection(QStringLiteral("GetDBODSVersion"),
                                       [](TDMBaseDatabaseConnection &c) { return c.GetDBODSVersion(); });
}

QString TBaseDatabaseDataModule::PoolStatusJSON()
{
    ItemPoolSupport::OrderedJsonObject status;
    status.addRaw(QStringLiteral("Interbase"), IBDatabaseModPool().StatusJSON());
    status.addRaw(QStringLiteral("AgencySettings"), AgencySettingsPool().StatusJSON());
    status.addRaw(QStringLiteral("UserProfile"), UserSettingsPool().StatusJSON());
    return status.text();
}

void TBaseDatabaseDataModule::SetClock(std::function<QDateTime()> utcNow)
{
    m_clock = std::move(utcNow);
}

QDateTime TBaseDatabaseDataModule::CurrentUTCTime() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// ---------------------------------------------------------------------------
// Loading the agency settings

void TBaseDatabaseDataModule::LoadAgencySettings()
{
    SessionConnectionHold hold(m_connection, QStringLiteral("LoadAgencySettings"));
    GetDBServerVersion();
    m_settings.SetPasswordExpireXDays(0);
    m_identity.SetPasswordExpired(false);

    TAgencySettingsRec cached;
    if (AgencySettingsPool().GetAgencySettings(AgencyCacheTag(), cached)) {
        m_settings.SetRecord(cached);
        // The record does not carry the expiry days; they are the session's own.
        if (AgencySettings().EUAEnabled || !m_identity.AppUserName().isEmpty())
            m_settings.SetPasswordExpireXDays(StrToIntChecked(GetGlobalSetting(SettingPasswordExpireDays)));
    } else {
        loadAgencySettingsFromDatabase();
    }

    if (m_identity.AppType() == AppTypeBackOffice && AgencySettings().SyncGUIDNo > 1)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot connect to a Sync Copy database"));
    if (m_settings.PasswordExpireXDays() == 0 && AgencySettings().EUAEnabled)
        m_settings.SetPasswordExpireXDays(DefaultEUAPasswordExpireDays);
    hold.release();
}

void TBaseDatabaseDataModule::loadAgencySettingsFromDatabase()
{
    m_settings.SetRecord(TAgencySettingsRec());
    const bool oracle = m_identity.DBType() == TDatabaseInfo::DBTypeOracle;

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
        m_settings.EditRecord().KSWUpdateURL = GetGlobalSetting(SettingUpdateURL);
    } catch (const std::exception &) {
        m_settings.EditRecord().KSWUpdateURL.clear();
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
            m_settings.EditRecord().TableVersion = ok ? tableVersion : 0;
            m_settings.EditRecord().TableMinorVersion = version.fieldByName(QStringLiteral("TABLEMINORVERSIONNO")).asInteger();
            m_settings.EditRecord().MinVersion = version.fieldByName(QStringLiteral("MINVERSION")).asString();
        }
        const int minMinor = oracle ? MinTableMinorVersionOracle : MinTableMinorVersionInterbase;
        if (AgencySettings().TableVersion < MinTableVersion
            || (AgencySettings().TableVersion == MinTableVersion && AgencySettings().TableMinorVersion < minMinor)) {
            throw EVelorDatabaseVersionException(FormatTabArgs(
                QStringLiteral("You must upgrade your database to version %1 before running %2. To perform the "
                               "upgrade, run DBUP.EXE in the Velor Common Files directory."),
                QString::number(MinTableVersion) + u'.' + QString::number(minMinor) + u'\t' + m_identity.AppName()));
        }
    }

    // d. Synchronisation copy.
    {
        TDMBaseDatabaseConnection &connection = m_connection.HeldConnection();
        m_settings.EditRecord().SyncGUIDNo = connection.GetSyncGuidNo();
        m_settings.EditRecord().SyncGUID = connection.GetSyncGuid();
        m_settings.EditRecord().SyncAllowCC = true;
        if (AgencySettings().SyncGUIDNo > 0) {
            const TQueryParams params{{QStringLiteral("SYNCDBGUIDNO"), AgencySettings().SyncGUIDNo},
                                      {QStringLiteral("AGENCYNO"), m_identity.AgencyNo()}};
            DataSet &sync = RunQuery(QStringLiteral("SELECT ALLOWSYNCCC FROM SYNCDBGUID WHERE SYNCDBGUIDNO = "
                                                    ":SYNCDBGUIDNO AND AGENCY_LINKNO=:AGENCYNO"),
                                     false, &params);
            if (sync.isEmpty()) {
                throw EVelorDatabaseConnectException(
                    QStringLiteral("Unable to find Sync database information.  Your database maybe corrupt.")
                    + QStringLiteral("\n\n")
                    + tr("Please contact the synchronisation support of Kestrovane for clarification."));
            }
            m_settings.EditRecord().SyncAllowCC = sync.fieldByName(QStringLiteral("ALLOWSYNCCC")).asString() == u'Y';
        }
    }

    // e., f.
    LoadCipherKey(m_settings.EditRecord().CipherKey);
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
            m_settings.EditRecord().KSOUpgradeVersionNo = ok ? versionNo : 0;
            m_settings.EditRecord().KSOUpgradeVersionDate = schedule.fieldByName(QStringLiteral("TARGETDATE")).asDateTime();
        }
    }

    // h. - j.
    m_settings.EditRecord().EUAEnabled = GetEUAEnabled();
    m_settings.EditRecord().CountryVersionNo = StrToIntChecked(GetGlobalSetting(SettingCountryVersion));
    m_settings.EditRecord().PasswordStrength = 0;
    if (AgencySettings().EUAEnabled || !m_identity.AppUserName().isEmpty()) {
        m_settings.EditRecord().PasswordStrength = StrToIntChecked(GetGlobalSetting(SettingPasswordStrength));
        m_settings.SetPasswordExpireXDays(StrToIntChecked(GetGlobalSetting(SettingPasswordExpireDays)));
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
        SessionConnectionHold hold(m_connection, QStringLiteral("LoadCipherKey"));
        m_connection.HeldConnection().GetEncryptionCipherKey(guid, key);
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
    if (m_identity.DBType() == TDatabaseInfo::DBTypeOracle)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot Set Encryption Key On Oracle Database"));
    if (SyncCopyEnabled())
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot set encryption key on a Sync copy database"));

    SessionConnectionHold hold(m_connection, QStringLiteral("CreateCipherKey"));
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
    m_connection.HeldConnection().GetEncryptionCipherKey(guid, created);

    StartDBTransaction(false);
    try {
        SetGlobalSetting(SettingCipherGuid, QStringLiteral("VELORCIPHERGUID"), 0, guid);
        SetGlobalSetting(SettingCipherTest, QStringLiteral("VELORCIPHERTEST"), 0,
                         EncryptStringToHex(TestCardNumber, created));
        CommitDBTransaction();
    } catch (...) {
        RollbackDBTransaction();
        // The cached rows already hold the key that was not committed.
        m_settings.ForgetCachedRows();
        throw;
    }
    key = created;
    LogSystemEvent(QStringLiteral("Initialization"), QStringLiteral("Setting Encryption Key"), -1);
    hold.release();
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

void TBaseDatabaseDataModule::logLoginException(const QString &description, qint64 recNo, const QString &user,
                                                const QString &detail, bool debugLine)
{
    LogMsg(QStringLiteral("System"), QStringLiteral("LoginException"), recNo, description, {}, {}, {},
           user.isEmpty() ? m_identity.AppUserName() : user);
    if (debugLine)
        LogMessage(QStringLiteral("Login Error: ") + description + QStringLiteral(": ") + detail, 1);
}

void TBaseDatabaseDataModule::Login(const TLoginRequest &request)
{
    if (Connected() || m_identity.LoggedIn())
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
    m_identity.SetDatabaseInfo(info);
    m_identity.SetSessionID(request.ExistingSessionID.isEmpty() ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper()
                                                     : request.ExistingSessionID);
    m_identity.SetLoggedIn(false);
    m_identity.SetPasswordExpired(false);

    // Who the session runs as; decided before the connection, which carries the application login name.
    TSessionIdentity identity;
    identity.AppName = request.AppName;
    identity.AppType = request.AppType;
    identity.LoginCount = request.LoginCount;
    identity.AgencyNo = request.AgencyNo;
    identity.AppUserName = request.AppUsername;
    identity.DomainName = request.DomainName;
    identity.Username = m_identity.Username();
    m_identity.Set(identity);
    m_identity.SetUserAuthorization(-1);
    m_identity.SetKSAgentProfileNo(-1);
    m_identity.SetUserProfileNo(-1);
    bool runUserCheck = true;
    bool failedAdminLogin = false;
    if (request.AppUsername.isEmpty()) {
        m_identity.SetUsername(request.DBUsername.toUpper());
        // The pseudo login of the calling service must come in the administrator form like any other.
        failedAdminLogin = !request.PseudoAppUsername.isEmpty() && request.AppType == AppTypePseudoLogin;
    } else if (!request.PseudoAppUsername.isEmpty()) {
        failedAdminLogin = request.AppUsername.compare(request.DBUsername, Qt::CaseInsensitive) != 0
            || request.AppPassword != request.DBPassword;
        if (!failedAdminLogin) {
            m_identity.SetUsername(request.DBUsername.toUpper());
            m_identity.SetAppUserName(request.PseudoAppUsername.toUpper());
            m_identity.SetUserAuthorization(2);
            runUserCheck = false;
        }
    } else {
        m_identity.SetUsername(request.AppUsername.toUpper());
    }

    try {
        GrabDatabaseConnection(QStringLiteral("Login"));
    } catch (...) {
        m_identity.SetSessionID({});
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
            LogSystemEvent(QStringLiteral("Login"), eventText(m_identity.AppName(), m_identity.AppType(), m_identity.SessionID()), m_identity.UserProfileNo(),
                           m_identity.Username());
            if (!request.PseudoAppUsername.isEmpty())
                LogSystemEvent(QStringLiteral("Login"),
                               FormatTabArgs(QStringLiteral("Administrative Login Succeeded as %1 on behalf of %2"),
                                             m_identity.Username() + u'\t' + request.PseudoAppUsername),
                               m_identity.UserProfileNo(), request.PseudoAppUsername);
        }
    } catch (...) {
        m_identity.SetSessionID({});
        try {
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the login failure is the one to report.
        }
        throw;
    }
    m_identity.SetLoggedIn(true);

    if (m_identity.DBType() == TDatabaseInfo::DBTypeInterbase && (m_identity.AppType() == AppTypeBackOffice || m_identity.AppType() == AppTypeKS)
        && isSysdba(m_identity.Username())) {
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
    const QString tag = (AliasName() + u'/' + m_identity.Username() + u'/' + QString::number(m_identity.AppType())).toUpper();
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
            service.ReadUserProfile(*this, m_identity.Username(), false, rows);
            UserSettingsPool().UpdateUserSettingsCachedData(rows, tag, cacheName, false, generation);
        }
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login Error: ") + errorText(error), 2);
        throw;
    }

    const QString detail = AliasName() + u'/' + m_identity.Username();
    bool programAccess = false;
    bool ksoAccess = false;
    try {
        rows.first();
        // The lock, the count and the hash come from the database, never from a cache: another
        // workstation may have locked the user or changed the password a moment ago.
        const UserLoginState state = rows.isEmpty() ? UserLoginState() : service.ReadLoginState(*this, m_identity.Username());
        if (!state.found) {
            logLoginException(QString::fromLatin1(InvalidLoginText), -1, m_identity.Username(), detail);
            throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));
        }
        m_identity.SetUserProfileNo(state.userProfileNo);
        const QDateTime now = CurrentUTCTime();
        if (state.lockedDate.isValid() && qAbs(state.lockedDate.secsTo(now) / 60) < LockMinutes) {
            const QDateTime until = state.lockedDate.addSecs(qint64(LockMinutes) * 60);
            const QString message = FormatTabArgs(QStringLiteral("User %1 is locked until %2 (%3)"),
                                                  detail + u'\t' + ItemPoolSupport::DateTimeText(until.toLocalTime())
                                                      + u'\t' + hhmmss(now.secsTo(until)));
            logLoginException(message, m_identity.UserProfileNo(), m_identity.Username(), detail);
            throw EVelorDatabaseLoginUserAccountLockedException(message);
        }
        const Field &authorization = rows.fieldByName(QStringLiteral("authorization"));
        m_identity.SetUserAuthorization(authorization.isNull() ? -1 : authorization.asInteger());
        const Field &agent = rows.fieldByName(QStringLiteral("KSPDefAgentProfile_LinkNo"));
        m_identity.SetKSAgentProfileNo(agent.isNull() ? -1 : agent.asLargeInt());

        if (!m_identity.AppUserName().isEmpty()) {
            const bool passwordMatches = !request.AppPassword.isEmpty()
                && CheckPasswordAgainstEncryptedHash(request.AppPassword, state.currentPasswordHash,
                                                     AgencySettings().CipherKey);
            if (!passwordMatches) {
                const int failures = service.RegisterFailedLogin(*this, m_identity.UserProfileNo(), FailedLoginsToLock, now);
                if (failures < FailedLoginsToLock) {
                    logLoginException(QString::fromLatin1(InvalidLoginText), m_identity.UserProfileNo(), m_identity.Username(), detail);
                    throw EVelorDatabaseLoginInvalidLoginException(QString::fromLatin1(InvalidLoginText));
                }
                const QString message = FormatTabArgs(QStringLiteral("User %1 has been locked"),
                                                      AliasName() + u'/' + m_identity.AppUserName());
                logLoginException(message, m_identity.UserProfileNo(), m_identity.Username(), detail);
                throw EVelorDatabaseLoginUserAccountLockedException(message);
            }
            // A right password ends the run of failures, and lifts a lock that has run out.
            service.ClearFailedLogins(*this, m_identity.UserProfileNo(), state.lockedDate.isValid());
            if (request.NewPassword.isEmpty())
                checkPasswordExpiry(state.pswdLastMod);
        } else if (request.NewPassword.isEmpty()) {
            checkPasswordExpiry(state.pswdLastMod);
            if (!CheckPasswordAgainstEncryptedHash(request.DBPassword, state.currentPasswordHash,
                                                   AgencySettings().CipherKey))
                service.ResetPassword(*this, request.DBPassword, request.DBUsername, false, false);
        }
        if (!request.NewPassword.isEmpty()) {
            service.ResetPassword(*this, request.NewPassword, m_identity.Username(), false, true);
            if (m_identity.AppUserName().isEmpty())
                m_identity.SetDatabasePassword(request.NewPassword);
        }

        const QString kspEnabled = rows.fieldByName(QStringLiteral("KSPEnabled")).asString();
        // 'X' enables the login, as the user list, the rights and the login editor read the flag.
        programAccess = isSysdba(m_identity.Username()) || kspEnabled == u'X';
        ksoAccess = rows.fieldByName(QStringLiteral("KSOEnabled")).asString() == u'Y';
        rows.first();
        service.GetVQZPermissions(*this, rows, m_identity.VQZUserPermissions());
        rows.first();
        service.GetKSPermissions(*this, rows, m_identity.KSUserPermissions());
    } catch (...) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Login error, forcing cache refresh: ") + tag, 0);
        UserSettingsPool().ForceUserSettingsCachedDataRefresh(AliasName() + u'/' + m_identity.Username() + QStringLiteral("/*"),
                                                              cacheName);
        throw;
    }

    QString refusal;
    if (m_identity.AppType() == AppTypeBackOffice && !m_identity.VQZUserPermissions().VQZEnabled())
        refusal = QStringLiteral("VQZ Disabled for this user");
    else if (m_identity.AppType() == AppTypeKS && m_identity.DBType() == TDatabaseInfo::DBTypeOracle && !ksoAccess)
        refusal = QStringLiteral("KSO Disabled for this user");
    else if (m_identity.AppType() == AppTypeKS && m_identity.DBType() == TDatabaseInfo::DBTypeInterbase && !programAccess)
        refusal = QStringLiteral("KSW Disabled for this user");
    if (!refusal.isEmpty()) {
        logLoginException(refusal, m_identity.UserProfileNo(), m_identity.Username(), detail);
        throw EVelorDatabaseLoginUserDisabledException(refusal);
    }
}

void TBaseDatabaseDataModule::checkPasswordExpiry(const QDateTime &pswdLastMod)
{
    if (!(AgencySettings().EUAEnabled || !m_identity.AppUserName().isEmpty()))
        return;
    // A password never changed (an initial or a reset one) must be replaced, whether or not passwords age.
    if (pswdLastMod.isValid()) {
        if (m_settings.PasswordExpireXDays() <= 0)
            return;
        const QDate today = CurrentUTCTime().toLocalTime().date();
        if (today <= pswdLastMod.date().addDays(m_settings.PasswordExpireXDays()))
            return;
    }
    m_identity.SetPasswordExpired(true);
    const QString message = QStringLiteral("Password is expired");
    logLoginException(message, m_identity.UserProfileNo(), m_identity.Username(), AliasName() + u'/' + m_identity.Username());
    throw EVelorDatabaseLoginPasswordExpiredException(message);
}

void TBaseDatabaseDataModule::Logout()
{
    try {
        // A session that never logged in has nothing to log and no connection to give back.
        if (m_identity.LoggedIn() && !m_identity.SessionID().isEmpty())
            LogSystemEvent(QStringLiteral("Logout"), eventText(m_identity.AppName(), m_identity.AppType(), m_identity.SessionID()), m_identity.UserProfileNo(),
                           m_identity.Username());
        if (m_identity.LoggedIn() && m_connection.Holding()) {
            GrabDatabaseConnection(QStringLiteral("Logout"));
            m_identity.SetLoggedIn(false);
            ReleaseDatabaseConnection(true);
        }
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Logout Error: ") + QString::fromLatin1(typeid(error).name())
                       + u' ' + errorText(error),
                   2);
        m_identity.SetLoggedIn(false);
        m_identity.SetSessionID({});
        throw;
    }
    m_identity.SetLoggedIn(false);
    m_identity.SetSessionID({});
}

void TBaseDatabaseDataModule::LoginAsSecondSessionOf(const TBaseDatabaseDataModule &source)
{
    if (Connected() || m_identity.LoggedIn())
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
    if (!source.LoggedIn())
        throw EVelorDatabaseLoginException(QStringLiteral("TBaseDatabaseDataModule.Login: Session Not Logged In"));
    m_identity.CopyUserFrom(source.Identity());
    m_identity.NewSessionID();
    m_identity.SetLoggedIn(false);
    m_identity.SetPasswordExpired(false);
    m_settings.SetStore(source.Settings().Store());
    m_clock = source.m_clock;

    try {
        GrabDatabaseConnection(QStringLiteral("Login"));
    } catch (...) {
        m_identity.SetSessionID({});
        throw;
    }
    try {
        LoadAgencySettings();
        LogSystemEvent(QStringLiteral("Login"), eventText(m_identity.AppName(), m_identity.AppType(), m_identity.SessionID()), m_identity.UserProfileNo(), m_identity.Username());
    } catch (...) {
        m_identity.SetSessionID({});
        try {
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the login failure is the one to report.
        }
        throw;
    }
    m_identity.SetLoggedIn(true);
}

int TBaseDatabaseDataModule::RecoverPassword(const TRecoverPasswordRequest &request)
{
    if (Connected() || m_identity.LoggedIn())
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
    m_identity.SetDatabaseInfo(info);
    UserProfileService &service = userProfileService();
    m_identity.SetAgencyNo(request.AgencyNo);
    // The recovery runs as the database login acting as an administrator.
    m_identity.SetAppUserName(request.DBUsername.toUpper());
    m_identity.SetUsername(request.DBUsername.toUpper());
    m_identity.SetUserAuthorization(2);
    m_identity.SetUserProfileNo(-1);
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
        const bool rulesApply = AgencySettings().EUAEnabled || !m_identity.AppUserName().isEmpty();
        const int attempts = 100;
        for (int attempt = 1;; ++attempt) {
            password = service.GeneratePassword();
            if (!rulesApply)
                break;
            try {
                service.CheckPasswordStrength(appUser, password, AgencySettings().PasswordStrength);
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
            m_connection.HeldConnection().Disconnect();
            ReleaseDatabaseConnection(true);
        } catch (const std::exception &) {
            // Logged by the release; the recovery failure is the one to report.
        }
        throw;
    }
    try {
        m_connection.HeldConnection().Disconnect();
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
