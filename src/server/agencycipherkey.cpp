#include "server/agencycipherkey.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"

#include <QUuid>

#include <functional>

namespace {

const int SettingCipherGuid = 47;
const int SettingCipherTest = 48;

// The tables that keep card numbers, each with its masked and its enciphered column.
const char CardDataSql[] =
    "select CCNUMBER from CC where ((CCNUMBER is not NULL and CCNUMBER<>'') or (NUMBERENCRYPT is "
    "not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select CKCCNO from PAYMENT where ((CKCCNO is not "
    "NULL and CKCCNO<>'') or (CKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select "
    "VAVIREZEZCCNO from BOOKING where ((VAVIREZEZCCNO is not NULL and VAVIREZEZCCNO<>'') or "
    "(VAVIREZEZCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select PAY1CHECKCCNO "
    "from RESCARDRESERVATION where ((PAY1CHECKCCNO is not NULL and PAY1CHECKCCNO<>'') or "
    "(PAY1CHECKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO";

bool provesKey(const QString &test, const CipherKey &key)
{
    const auto matches = [&](const std::function<QString()> &decipher) {
        try {
            return decipher() == TBaseDatabaseDataModule::TestCardNumber;
        } catch (const std::exception &) {
            return false; // unreadable cipher text is a wrong key too
        }
    };
    return matches([&] { return DecryptHexToString(test, key); }) || matches([&] { return DecryptFixedHex(test, key); });
}

} // namespace

AgencyCipherKey::AgencyCipherKey(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

void AgencyCipherKey::Load(CipherKey &key, bool syncCopy)
{
    SessionSettings &settings = m_session.Settings();
    const QString guid = settings.GetGlobalSetting(SettingCipherGuid);
    const QString test = settings.GetGlobalSetting(SettingCipherTest);
    if (guid.isEmpty() && test.isEmpty()) {
        create(key, syncCopy);
        return;
    }
    if (guid.isEmpty() || test.isEmpty())
        throw EVelorDatabaseConnectException(QStringLiteral("Database Partially Encrypted"));
    m_session.Connection().WithConnection(QStringLiteral("LoadCipherKey"), [&](TDMBaseDatabaseConnection &connection) {
        connection.GetEncryptionCipherKey(guid, key);
    });
    if (!provesKey(test, key))
        throw EVelorDatabaseConnectException(QStringLiteral("Invalid Encryption Key"));
}

bool AgencyCipherKey::agencyHasCardData()
{
    return !m_session.RunQueryEOF(QString::fromLatin1(CardDataSql), true);
}

void AgencyCipherKey::create(CipherKey &key, bool syncCopy)
{
    if (m_session.DBType() == TDatabaseInfo::DBTypeOracle)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot Set Encryption Key On Oracle Database"));
    if (syncCopy)
        throw EVelorDatabaseConnectException(QStringLiteral("Cannot set encryption key on a Sync copy database"));

    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("CreateCipherKey"));
    if (agencyHasCardData())
        throw EVelorDatabaseConnectException(
            QStringLiteral("Cannot set encryption key on a database that already hass CC data"));

    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    CipherKey created{};
    m_session.Connection().HeldConnection().GetEncryptionCipherKey(guid, created);

    SessionSettings &settings = m_session.Settings();
    m_session.StartDBTransaction(false);
    try {
        settings.SetGlobalSetting(SettingCipherGuid, QStringLiteral("VELORCIPHERGUID"), 0, guid);
        settings.SetGlobalSetting(SettingCipherTest, QStringLiteral("VELORCIPHERTEST"), 0,
                                  EncryptStringToHex(TBaseDatabaseDataModule::TestCardNumber, created));
        m_session.CommitDBTransaction();
    } catch (...) {
        m_session.RollbackDBTransaction();
        // The cached rows already hold the key that was not committed.
        settings.ForgetCachedRows();
        throw;
    }
    key = created;
    m_session.LogSystemEvent(QStringLiteral("Initialization"), QStringLiteral("Setting Encryption Key"), -1);
    hold.release();
}
