/*
 * Load reads the agency's two key settings and takes one of three paths: with both empty it
 * creates a key, with one empty it raises, and with both present it asks the database connection
 * for the key of the stored GUID and proves it. The key itself is not inserted by this code, only
 * its GUID and a known text enciphered with it. Creation refuses first and writes last, so a
 * refused database is left unchanged.
 */
#include "server/agencycipherkey.h"

#include "data/firebird/evelordatabaseexception.h"
#include "data/tbasedatabasedatamodule.h"
#include "server/serverquery.h"

#include <QUuid>

#include <functional>

namespace {

// The tables that keep card numbers, each with its masked and its enciphered column.
const char CardDataSql[] =
    "select CCNUMBER from CC where ((CCNUMBER is not NULL and CCNUMBER<>'') or (NUMBERENCRYPT is "
    "not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select CKCCNO from PAYMENT where ((CKCCNO is not "
    "NULL and CKCCNO<>'') or (CKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select "
    "VAVIREZEZCCNO from BOOKING where ((VAVIREZEZCCNO is not NULL and VAVIREZEZCCNO<>'') or "
    "(VAVIREZEZCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO union select PAY1CHECKCCNO "
    "from RESCARDRESERVATION where ((PAY1CHECKCCNO is not NULL and PAY1CHECKCCNO<>'') or "
    "(PAY1CHECKCCNOENCRYPT is not NULL)) AND AGENCY_LINKNO=:AGENCYNO";

// Tries the check value in two cipher text forms, and either match is enough. Exceptions are
// caught per attempt, so a failure in the first form still lets the second be tried.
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

// Alias "S" gives "S.FIELDNO not in (47, 48)"; an empty alias gives the same text without "S.".
QString AgencyCipherKey::ExcludeKeySettingsCondition(const QString &alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    return prefix + QStringLiteral("FIELDNO not in (%1, %2)").arg(GuidSetting).arg(TestSetting);
}

AgencyCipherKey::AgencyCipherKey(TBaseDatabaseDataModule &session)
    : m_session(session)
{
}

// `key` is filled before it is proved, so its content counts only when Load returns normally.
void AgencyCipherKey::Load(CipherKey &key, bool syncCopy)
{
    QString guid;
    QString test;
    readKeySettings(guid, test);
    if (guid.isEmpty() && test.isEmpty()) {
        create(key, syncCopy);
        return;
    }
    // Exactly one half is present here. Creating a new key now would leave anything enciphered
    // under the earlier one unreadable.
    if (guid.isEmpty() || test.isEmpty())
        throw EVelorDatabaseConnectException(QStringLiteral("Database Partially Encrypted"));
    m_session.Connection().WithConnection(QStringLiteral("LoadCipherKey"), [&](TDMBaseDatabaseConnection &connection) {
        connection.GetEncryptionCipherKey(guid, key);
    });
    if (!provesKey(test, key))
        throw EVelorDatabaseConnectException(QStringLiteral("Invalid Encryption Key"));
}

// Read past the settings cache, whose rows other modules hand to clients.
void AgencyCipherKey::readKeySettings(QString &guid, QString &test)
{
    DataSet &rows = m_session.RunQuery(QStringLiteral("select FIELDNO, FIELDSTRVALUE from VELOR_SETTINGS "
                                                      "where AGENCY_LINKNO=:AGENCYNO and FIELDNO in (%1, %2)")
                                           .arg(GuidSetting)
                                           .arg(TestSetting),
                                       true);
    // The query sets no row order, so the field number picks the target. A missing row leaves its
    // string empty, just like a stored empty value.
    for (rows.first(); !rows.eof(); rows.next()) {
        const qint64 settingNo = rows.fieldByName(QStringLiteral("FIELDNO")).asLargeInt();
        (settingNo == GuidSetting ? guid : test) = rows.fieldByName(QStringLiteral("FIELDSTRVALUE")).asString();
    }
}

// Opens no transaction of its own on the session: create brackets both calls so that they succeed
// or fail together.
void AgencyCipherKey::insertKeySetting(int settingNo, const QString &name, const QString &value)
{
    ServerQuery insert(QStringLiteral("InsertKeySetting"), ServerQuery::TransactionKind::ReadWrite);
    insert.setSql(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) "
                                 "values (:FieldNo, :FieldName, :FieldStrValue, :AgencyNo)"));
    insert.paramByName(QStringLiteral("FieldNo")).setValue(qint64(settingNo));
    insert.paramByName(QStringLiteral("FieldName")).setValue(name);
    insert.paramByName(QStringLiteral("FieldStrValue")).setValue(value);
    insert.paramByName(QStringLiteral("AgencyNo")).setValue(m_session.AgencyNo());
    insert.execute(m_session);
}

// One row from any of the four selects is enough. A row with only the enciphered column filled
// counts too, although the selected masked column is then null.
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

    // Spans the card data check, the key request through HeldConnection and both inserts.
    SessionConnectionHold hold(m_session.Connection(), QStringLiteral("CreateCipherKey"));
    if (agencyHasCardData())
        throw EVelorDatabaseConnectException(
            QStringLiteral("Cannot set encryption key on a database that already hass CC data"));

    // The same text, braces and upper case included, is sent to the server and stored, so a later
    // Load asks with exactly this GUID.
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    CipherKey created{};
    m_session.Connection().HeldConnection().GetEncryptionCipherKey(guid, created);

    // Both rows must commit together: a lone one would make later loads raise "Database Partially
    // Encrypted".
    m_session.StartDBTransaction(false);
    try {
        insertKeySetting(GuidSetting, QStringLiteral("VELORCIPHERGUID"), guid);
        insertKeySetting(TestSetting, QStringLiteral("VELORCIPHERTEST"),
                         EncryptStringToHex(TBaseDatabaseDataModule::TestCardNumber, created));
        m_session.CommitDBTransaction();
    } catch (...) {
        m_session.RollbackDBTransaction();
        throw;
    }
    // Assigned only after the commit, so a failed creation leaves the caller's key as it was.
    key = created;
    m_session.LogSystemEvent(QStringLiteral("Initialization"), QStringLiteral("Setting Encryption Key"), -1);
    hold.release();
}
