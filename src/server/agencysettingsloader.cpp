/*
 * Load fills the session's settings record either from the shared pool, under the session's cache
 * tag, or through loadFromDatabase, whose steps fill one local record that reaches the session
 * only near the end. Both paths hand the agency key to the caller's callback. The password-expiry
 * days live in the settings store outside the record, so Load resets them first and reads them
 * again on either path. CheckLastUpdate is a separate step, because it depends on the login's
 * rights.
 */
#include "server/agencysettingsloader.h"

#include "data/agencysettingscache.h"
#include "data/cardnumbers.h"
#include "data/formattabargs.h"
#include "data/numbertext.h"
#include "data/parsestr.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/agencycipherkey.h"
#include "server/sessionrights.h"

#include <QCoreApplication>

#include <limits>
#include <mutex>

namespace {

// The settings the record is read from.
const int SettingLastUpdateStatus = 49;
const int SettingUpdateURL = 2048;
const int SettingCountryVersion = 39;
const int SettingPasswordExpireDays = 51;
const int SettingPasswordStrength = 52;
const int SettingAllowBranch = 29;
// The database's edition (stored edition number); no row means no edition.
const int SettingPrivateLabelNo = 2060;

// A free function has no class context of its own, so the translation context is named explicitly.
QString tr(const char *text)
{
    return QCoreApplication::translate("TBaseDatabaseDataModule", text);
}

std::mutex &cardTypeListLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

AgencySettingsLoader::AgencySettingsLoader(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

// Applies no fallback of its own, unlike editionSetting, which turns unusable text into 0.
int AgencySettingsLoader::intSetting(int settingNo)
{
    return StrToIntChecked(m_session.Settings().GetGlobalSetting(settingNo));
}

int AgencySettingsLoader::editionSetting()
{
    // A database that never stored an edition, or a value that is no number, runs no edition.
    bool ok = false;
    // " 3 " gives 3, while an empty text or "3a" gives 0.
    const int number = m_session.Settings().GetGlobalSetting(SettingPrivateLabelNo).trimmed().toInt(&ok);
    return ok ? number : 0;
}

// Reads EUAEnabled from the record, so that field must be filled first; loadFromDatabase sets it
// before calling readPasswordRules.
bool AgencySettingsLoader::passwordRulesApply(const TAgencySettingsRec &record) const
{
    return record.EUAEnabled || !m_session.AppUserName().isEmpty();
}

void AgencySettingsLoader::Load(const std::function<void(const CipherKey &)> &keyKnown)
{
    SessionSettings &settings = m_session.Settings();
    // Held to the end of the load, since readSynchronisation works on HeldConnection.
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("LoadAgencySettings"));
    m_session.Connection().WithConnection(QStringLiteral("GetDBServerVersion"),
                                          &TDMBaseDatabaseConnection::GetDBServerVersion);
    // Without this reset, a session that loads again would keep its former days when the password
    // rules no longer apply.
    settings.SetPasswordExpireXDays(0);
    m_session.Identity().SetPasswordExpired(false);

    TAgencySettingsRec cached;
    if (AgencySettingsPool().GetAgencySettings(m_session.AgencyCacheTag(), cached)) {
        settings.SetRecord(cached);
        if (keyKnown)
            keyKnown(cached.CipherKey);
        // The record does not carry the expiry days; they are the session's own.
        if (passwordRulesApply(cached))
            settings.SetPasswordExpireXDays(intSetting(SettingPasswordExpireDays));
    } else {
        loadFromDatabase(keyKnown);
    }

    const TAgencySettingsRec &record = settings.Record();
    // Stands after both branches, so a cached record is held to it as well. A number of 1 or less
    // passes.
    if (m_session.AppType() == LoginProgram::BackOffice && record.SyncGUIDNo > 1)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot connect to a Sync Copy database"));
    // Zero counts as not set: with EUAEnabled it becomes 90, otherwise it stays 0.
    if (settings.PasswordExpireXDays() == 0 && record.EUAEnabled)
        settings.SetPasswordExpireXDays(DefaultEUAPasswordExpireDays);
    hold.release();
}

void AgencySettingsLoader::loadFromDatabase(const std::function<void(const CipherKey &)> &keyKnown)
{
    SessionSettings &settings = m_session.Settings();
    // A blank record replaces any earlier one, so a load that raises halfway does not leave old
    // values in the session.
    settings.SetRecord(TAgencySettingsRec());
    TAgencySettingsRec record;
    // The address is optional: failing to read it leaves it empty and the load goes on.
    try {
        record.KSWUpdateURL = settings.GetGlobalSetting(SettingUpdateURL);
    } catch (const std::exception &) {
        record.KSWUpdateURL.clear();
    }
    // The order matters: an old schema is refused before later steps query it, and the
    // synchronisation number must be known before the key, because it decides whether a key may be
    // created.
    readSchemaVersion(record);
    readSynchronisation(record);
    AgencyCipherKey(m_session).Load(record.CipherKey, record.SyncGUIDNo > 1);
    if (keyKnown)
        keyKnown(record.CipherKey);
    loadCardTypeList();
    readUpgradeSchedule(record);
    record.EUAEnabled = m_session.Connection().WithConnection(QStringLiteral("GetEUAEnabled"),
                                                              &TDMBaseDatabaseConnection::GetEUAEnabled);
    record.CountryVersionNo = intSetting(SettingCountryVersion);
    record.KSWPrivateLabelNo = editionSetting();
    readPasswordRules(record);
    // The last field; setting it stores the record in the cache.
    const int allowBranch = intSetting(SettingAllowBranch);
    // SetRecord replaces the whole record, so the branch flag has to be set after it. Reading the
    // flag beforehand means a failed read raises while the session still has the blank record.
    settings.SetRecord(record);
    settings.SetAllowBranch(allowBranch);
}

void AgencySettingsLoader::CheckLastUpdate()
{
    if (SessionRights::IsAdministrator(m_session))
        return;
    ParseStr updateStatus;
    updateStatus.Parse(m_session.Settings().GetGlobalSetting(SettingLastUpdateStatus), u';');
    const QString program = updateStatus.GetField(1);
    const QString version = updateStatus.GetField(2);
    const QString reason = updateStatus.GetField(3);
    // Four blank fields mean that no failure is recorded. The fourth counts only for this test and
    // does not appear in the message.
    if (program.isEmpty() && version.isEmpty() && reason.isEmpty() && updateStatus.GetField(4).isEmpty())
        return;
    QString message = QStringLiteral("The last update to the database failed.");
    // Program "P", version "7" and reason "disk full" add " (Reason: disk full)", an empty line
    // and "Please run P version 7 or higher." Without both program and version the bare first
    // sentence remains.
    if (!program.isEmpty() && !version.isEmpty()) {
        if (!reason.isEmpty())
            message += u' ' + FormatTabArgs(QStringLiteral("(Reason: %1)"), reason);
        message += QStringLiteral("\n\n")
            + FormatTabArgs(QStringLiteral("Please run %1 version %2 or higher."), program + u'\t' + version);
    }
    throw EVelorDatabaseConnectException(message);
}

void AgencySettingsLoader::readSchemaVersion(TAgencySettingsRec &record)
{
    DataSet &version = m_session.RunQuery(
        QStringLiteral("Select T.MinVersion, T.KSPMINVERSION, T.TableVersionNo, T.KSPTABLEVERSIONNO, "
                       "T.VQZMinorVersionNo TableMinorVersionNo, T.KSPMINORVERSIONNO From TableVersion T "
                       "Where T.ActiveVersion='Y'"),
        false);
    if (!version.isEmpty()) {
        bool ok = false;
        const int tableVersion = version.fieldByName(QStringLiteral("TABLEVERSIONNO")).asString().trimmed().toInt(&ok);
        // Version text that is no number counts as 0 and so fails the check below.
        record.TableVersion = ok ? tableVersion : 0;
        record.TableMinorVersion = version.fieldByName(QStringLiteral("TABLEMINORVERSIONNO")).asInteger();
        record.MinVersion = version.fieldByName(QStringLiteral("MINVERSION")).asString();
    }
    const bool oracle = m_session.DBType() == TDatabaseInfo::DBTypeOracle;
    const int minMinor = oracle ? MinTableMinorVersionOracle : MinTableMinorVersionInterbase;
    // The minor number matters only when the major one equals the minimum: 118.0 passes
    // everywhere, 117.2 fails except on Oracle, where 117.0 is enough.
    if (record.TableVersion > MinTableVersion
        || (record.TableVersion == MinTableVersion && record.TableMinorVersion >= minMinor))
        return;
    throw EVelorDatabaseVersionException(FormatTabArgs(
        QStringLiteral("You must upgrade your database to version %1 before running %2. To perform the "
                       "upgrade, run DBUP.EXE in the Velor Common Files directory."),
        QString::number(MinTableVersion) + u'.' + QString::number(minMinor) + u'\t' + m_session.AppName()));
}

void AgencySettingsLoader::readSynchronisation(TAgencySettingsRec &record)
{
    TDMBaseDatabaseConnection &connection = m_session.Connection().HeldConnection();
    record.SyncGUIDNo = connection.GetSyncGuidNo();
    record.SyncGUID = connection.GetSyncGuid();
    record.SyncAllowCC = true;
    // No synchronisation number means no row to look up, and card data stays allowed. Number 1 is
    // looked up below, yet it passes the "> 1" tests elsewhere in this class.
    if (record.SyncGUIDNo <= 0)
        return;
    const TQueryParams params{{QStringLiteral("SYNCDBGUIDNO"), record.SyncGUIDNo},
                              {QStringLiteral("AGENCYNO"), m_session.AgencyNo()}};
    DataSet &sync = m_session.RunQuery(QStringLiteral("SELECT ALLOWSYNCCC FROM SYNCDBGUID WHERE SYNCDBGUIDNO = "
                                                      ":SYNCDBGUIDNO AND AGENCY_LINKNO=:AGENCYNO"),
                                       false, &params);
    if (sync.isEmpty()) {
        throw EVelorDatabaseConnectException(
            QStringLiteral("Unable to find Sync database information.  Your database maybe corrupt.")
            + QStringLiteral("\n\n") + tr("Please contact the synchronisation support of Kestrovane for clarification."));
    }
    // Only an exact "Y" allows card data; a lower-case "y" does not.
    record.SyncAllowCC = sync.fieldByName(QStringLiteral("ALLOWSYNCCC")).asString() == u'Y';
}

// The card types by number prefix, read once per process for masking card numbers.
void AgencySettingsLoader::loadCardTypeList()
{
    // Held during the query as well, so sessions loading at the same moment wait and then find the
    // finished list.
    const std::lock_guard lock(cardTypeListLock());
    if (CardTypeList())
        return;
    DataSet &rows = m_session.RunQuery(QStringLiteral("SELECT ccl.CCNO, cct.CODE FROM CCNO_LOOKUP ccl   LEFT JOIN "
                                                      "CCTYPES cct ON ccl.CCTYPE_LINKNO = cct.TYPENO order by ccl.ccno"),
                                       false);
    CardTypePrefixes types;
    Field &prefixField = rows.fieldByName(QStringLiteral("CCNO"));
    Field &codeField = rows.fieldByName(QStringLiteral("CODE"));
    for (rows.first(); !rows.eof(); rows.next()) {
        // Null becomes -1, so one range test rejects nulls, negatives and numbers too large for
        // int, such as 2147483648. Such a row is logged and skipped without stopping the load.
        const qint64 prefix = prefixField.isNull() ? -1 : prefixField.asLargeInt();
        if (prefix < 0 || prefix > std::numeric_limits<int>::max()) {
            m_session.LogMessage(QStringLiteral("GetCCCodeList Error: ") + prefixField.asString() + QStringLiteral(", ")
                                     + codeField.asString(),
                                 2);
            continue;
        }
        types << CardTypePrefix{codeField.asString().trimmed(), int(prefix)};
    }
    // Set only once complete; if the query raises, the list stays unset and the next load tries
    // again.
    SetCardTypeList(types);
}

void AgencySettingsLoader::readUpgradeSchedule(TAgencySettingsRec &record)
{
    DataSet &schedule =
        m_session.RunQuery(QStringLiteral("select KSVERSION, VQZVERSION, TARGETDATE from AGENCY_VERSCHEDULE"), false);
    if (schedule.isEmpty())
        return;
    const QString ksVersion = schedule.fieldByName(QStringLiteral("KSVERSION")).asString().trimmed();
    const QString vqzVersion = schedule.fieldByName(QStringLiteral("VQZVERSION")).asString().trimmed();
    // Compared as trimmed text, not as numbers: "12" and "12 " match, "12" and "012" do not.
    if (ksVersion != vqzVersion)
        throw EVelorDatabaseConnectException(QStringLiteral("AGENCY_VERSCHEDULE Fields VQZVersion KSVersion do not match."));
    bool ok = false;
    const int versionNo = ksVersion.toInt(&ok);
    // Unreadable version text gives 0, but the target date is still taken.
    record.KSOUpgradeVersionNo = ok ? versionNo : 0;
    record.KSOUpgradeVersionDate = schedule.fieldByName(QStringLiteral("TARGETDATE")).asDateTime();
}

// The strength goes into the record and is cached with it, while the days go straight to the
// session, which is why Load reads them again on a cache hit.
void AgencySettingsLoader::readPasswordRules(TAgencySettingsRec &record)
{
    record.PasswordStrength = 0;
    if (!passwordRulesApply(record))
        return;
    record.PasswordStrength = intSetting(SettingPasswordStrength);
    m_session.Settings().SetPasswordExpireXDays(intSetting(SettingPasswordExpireDays));
}
