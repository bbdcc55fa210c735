/*
 * Turns an Oracle alias into connection details, runs the connect sequence and supplies queries
 * and SQL fragments in Oracle's form. SetItemInfo parses the alias path into the database info,
 * which the connect descriptor, the login steps and the error text read later. DoConnect can log
 * in twice, first as administrator to load fKEK and then as the user. GetEncryptionCipherKey
 * deciphers with that stored key, so it belongs after DoConnect.
 */
#include "data/toradatabasedatamodule.h"

#include "data/databasequery.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/formattabargs.h"

#include <QBuffer>
#include <QCoreApplication>

namespace {

const char DefaultPort[] = "1521";

} // namespace

TOraDatabaseDataModule::TOraDatabaseDataModule() = default;

TOraDatabaseDataModule::~TOraDatabaseDataModule()
{
    // Disconnecting here, while this object is still a TOraDatabaseDataModule, lets virtual calls
    // reach this class's overrides; from a base destructor they no longer would.
    DoDisconnect();
}

void TOraDatabaseDataModule::SetItemInfo(TDatabaseInfo &info, const QString &aliasName, const QString &databasePath,
                                         const QString &dbUsername, const QString &dbPassword,
                                         const QString &adminUsername, const QString &adminPassword)
{
    // Trimming serves this test alone: a path of blanks is refused, but spaces around a real path
    // stay in the host or service.
    if (databasePath.trimmed().isEmpty())
        throw EVelorDatabaseConnectException(QStringLiteral("Database Path Not Specified"));
    // The first colon ends the host part, so "db1/1522:ORCL" gives host "db1", port "1522" and
    // service "ORCL". Without a colon the whole path is the host part and the service stays empty.
    const qsizetype colon = databasePath.indexOf(u':');
    QString host = colon < 0 ? databasePath : databasePath.left(colon);
    const QString service = colon < 0 ? QString() : databasePath.mid(colon + 1);
    QString port = QString::fromLatin1(DefaultPort);
    if (const qsizetype slash = host.indexOf(u'/'); slash >= 0) {
        // A slash with nothing after it, as in "db1/:ORCL", keeps the default port 1521.
        if (slash + 1 < host.size())
            port = host.mid(slash + 1);
        // Cut only after the port has been copied out, since the port is read from the same
        // string.
        host.truncate(slash);
    }
    // Each password goes before its user name here, the reverse of this method's own parameters.
    // All are strings, so the compiler would not notice a swap.
    info.SetDBParams(TDatabaseInfo::DBTypeOracle, port, QString(), 0, 0, aliasName, adminPassword, adminUsername,
                     dbPassword, dbUsername, QString(), service, host, host);
}

void TOraDatabaseDataModule::SetDBInfo(const QString &aliasName, const QString &databasePath,
                                       const QString &dbUsername, const QString &dbPassword,
                                       const QString &adminUsername, const QString &adminPassword)
{
    SetItemInfo(fDatabaseInfo, aliasName, databasePath, dbUsername, dbPassword, adminUsername, adminPassword);
}

QString TOraDatabaseDataModule::GetDatabaseName()
{
    // Works on a copy, so dropping one trailing backslash leaves the stored path as it was:
    // "ORCL\" is sent as service "ORCL".
    QString service = fDatabaseInfo.fPath;
    if (service.endsWith(u'\\'))
        service.chop(1);
    return QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=") + fDatabaseInfo.fHostName
        + QStringLiteral(")(PORT=") + fDatabaseInfo.fDBPort
        + QStringLiteral("))(CONNECT_DATA=(SERVER=DEDICATED)(SERVICE_NAME = ") + service + QStringLiteral(")))");
}

// Throws on every call, in keeping with connectionOpen() returning false and closeConnection()
// having nothing to do. The text names the alias, not the host.
void TOraDatabaseDataModule::openConnection()
{
    throw EVelorDatabaseConnectException(QCoreApplication::translate(
        "TOraDatabaseDataModule",
        "No Oracle client is available on this system, so the Oracle database %1 cannot be opened.")
                                             .arg(fDatabaseInfo.fAliasName));
}

void TOraDatabaseDataModule::DoConnect()
{
    // Cleared before anything can fail, so a failed connect or one without an administrator login
    // never leaves the key of an earlier connection behind.
    fKEK.clear();
    try {
        // The administrator's name and password stand in for the user's just long enough to read
        // the key, because the base connect is called without credentials of its own. Without an
        // administrator name this step is skipped and fKEK stays empty.
        if (!fDatabaseInfo.fAdminUsername.isEmpty()) {
            const QString username = fDatabaseInfo.fUsername;
            const QString password = fDatabaseInfo.fPassword;
            fDatabaseInfo.fUsername = fDatabaseInfo.fAdminUsername;
            fDatabaseInfo.fPassword = fDatabaseInfo.fAdminPassword;
            try {
                TDMBaseDatabaseConnection::DoConnect();
                DatabaseQuery &query =
                    PrepareQuery(QStringLiteral("select kekval from global_kek where isactive='Y'"));
                query.open(*GetReadOnlyTransaction());
                // No active row is not an error: the key is left empty and the connect goes on.
                fKEK = query.eof() ? QString() : query.value(QStringLiteral("KEKVal")).toString();
                query.close();
                // The administrator session must end before the user's login below starts.
                TDMBaseDatabaseConnection::DoDisconnect();
            } catch (...) {
                // The user's credentials are put back on the failure path too; otherwise a later
                // attempt would take the administrator's for the user's.
                fDatabaseInfo.fUsername = username;
                fDatabaseInfo.fPassword = password;
                throw;
            }
            fDatabaseInfo.fUsername = username;
            fDatabaseInfo.fPassword = password;
        }
        TDMBaseDatabaseConnection::DoConnect();
    } catch (const Exception &error) {
        // Logged and passed on, so the caller still sees the failure.
        LogMessage(error.message(), TDebugLog::CriticalPriority);
        throw;
    }
}

QString TOraDatabaseDataModule::GetSyncGuid()
{
    try {
        const TQueryParams params{{QStringLiteral("AgencyNo"), fAgencyNo}};
        DatabaseQuery &query = RunQuery(
            QStringLiteral("SELECT S.DBGUID FROM SYNCDBGUID S JOIN AGENCY A ON A.AGENCYNO=S.AGENCY_LINKNO AND "
                           "A.SYNCDBGUIDNO_PTR=S.SYNCDBGUIDNO WHERE A.AGENCYNO=:AgencyNo"),
            true, &params);
        // A missing row and a failed query both come back as an empty string, so callers can't
        // tell them apart.
        return query.eof() ? QString() : query.value(0).toString();
    } catch (const Exception &) {
        return {};
    }
}

qint64 TOraDatabaseDataModule::GetSyncGuidNo()
{
    try {
        DatabaseQuery &query =
            RunQuery(QStringLiteral("SELECT SYNCDBGUIDNO_PTR FROM AGENCY WHERE AGENCYNO=:AgencyNo"), true);
        // As with GetSyncGuid, failure is folded into the empty answer: 0 stands for no row, a
        // null column or a query error.
        return query.eof() ? 0 : query.value(0).toLongLong();
    } catch (const Exception &) {
        return 0;
    }
}

void TOraDatabaseDataModule::SetAgencyConnectionValues()
{
    // Agency numbers start at 1 here; zero and negative values are stopped before the base class
    // does any work.
    if (fAgencyNo <= 0)
        throw EVelorDatabaseException(
            QStringLiteral("TOraDatabaseDataModule.SetAgencyConnectionValues: Agency No Not Specified"));
    TDMBaseDatabaseConnection::SetAgencyConnectionValues();
}

void TOraDatabaseDataModule::GetEncryptionCipherKey(const QString &agencyKeyText, CipherKey &key)
{
    if (agencyKeyText.isEmpty())
        return;
    // Both the stored text and fKEK are hexadecimal and are turned into bytes before the cipher
    // runs.
    const CipherKey kek = HexToKey(fKEK);
    const CipherKey block = HexToKey(agencyKeyText);
    QBuffer source;
    // The data has to be set before the buffer is opened, as QBuffer ignores setData() while open.
    source.setData(reinterpret_cast<const char *>(block.data()), int(block.size()));
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::ReadWrite);
    CipherStream(source, target, kek, false);
    const QByteArray plain = target.data();
    // Checked before the first byte is copied, so a short result throws and leaves the caller's
    // key unchanged. Bytes beyond the key size are ignored.
    if (plain.size() < int(key.size()))
        throw ECipherException(QStringLiteral("Invalid format."));
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = quint8(plain.at(qsizetype(i)));
}

QString TOraDatabaseDataModule::GetGeneratorSQL(const QString &generatorName, int)
{
    // The name becomes part of the SQL text, where a bound parameter can't stand for a sequence
    // name, so anything but a plain identifier is refused.
    if (!IsPlainSqlIdentifier(generatorName)) {
        throw EVelorDatabaseException(QCoreApplication::translate("TOraDatabaseDataModule", "%1 is not a valid generator name.")
                                          .arg(generatorName));
    }
    // A sequence "SEQ_A" gives "SEQ_A.NextVal". The count argument has no effect on the text.
    return generatorName + QStringLiteral(".NextVal");
}

QString TOraDatabaseDataModule::GetPPSQL(const QString &tableAlias, const QString &profileNoColName,
                                         const QString &commType)
{
    // The base class's text is kept whole and wrapped in Table(...), the form in which Oracle
    // selects rows from a function that returns a collection.
    return QStringLiteral("Table(") + TDMBaseDatabaseConnection::GetPPSQL(tableAlias, profileNoColName, commType)
        + u')';
}
