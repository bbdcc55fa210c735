/*
 * Masks, deletes or clears stored card data, one SQL statement per run. The public methods check
 * the administrator right before touching any data, choose a fixed statement and pass it to
 * runPurge, which binds the values, executes it, logs the run and then commits or rolls back.
 * Masking also tries out the database's card functions before a transaction opens. Saves and
 * deletes that arrive through the base provider pass the same right check.
 */
#include "features/profiles/server/tdmpurgeserver.h"

#include "data/dataset/params.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "platform/exception.h"

namespace {

constexpr int AdministratorLevel = 2;

struct PurgeStatement
{
    const char *table;
    const char *what;
    // Must contain both :CARDKEY and :CUTOFF, because PurgeCCNumber runs it with a key and a date.
    const char *sql;
};

// The kinds of card number a purge masks: each enciphered column takes the encipherment of its
// masked display column, for the rows of the kind dated on or before the cut-off day.
const PurgeStatement *purgeStatement(int purgeType)
{
    // The order follows the PurgeType enum, since the kind's number becomes the index. Each
    // statement picks rows flagged 'N' and sets them to 'Y', so a second run with the same date
    // does not mask a row again. A cut-off of 2024-03-31 is compared as before 2024-04-01 00:00,
    // which takes in a payment of 31 March at 23:59.
    static const PurgeStatement statements[] = {
        {"PAYMENT", "Payments (CC, CC Merchant)",
         "UPDATE PAYMENT SET CKCCNOENCRYPT = F_ENCRYPTCCNO(CKCCNO, :CARDKEY), CCDATAMASKED = 'Y' "
         "WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND PAYMETHOD_LINKNO IN (3, 5, 7) "
         "AND PAYMENTDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP)) AND CCDATAMASKED = 'N'"},
        {"RESCARDRESERVATION", "Reservation Deposit CC Numbers",
         "UPDATE RESCARDRESERVATION SET PAY1CHECKCCNOENCRYPT = F_ENCRYPTCCNO(PAY1CHECKCCNO, :CARDKEY), "
         "CCDATAMASKED = 'Y' WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND PAY1PAYMETHOD_LINKNO IN (3, 5, 6) "
         "AND DEPOSITDUEDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP)) AND CCDATAMASKED = 'N'"},
        {"CC", "Profile Credit Cards",
         "UPDATE CC SET NUMBERENCRYPT = F_ENCRYPTCCNO(CCNUMBER, :CARDKEY), CCDATAMASKED = 'Y' "
         "WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND CARDTYPE_LINKNO = 0 "
         "AND EXPDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP)) AND CCDATAMASKED = 'N'"},
        {"BOOKING", "Booking Comm Track CC Numbers",
         "UPDATE BOOKING SET VAVIREZEZCCNOENCRYPT = F_ENCRYPTCCNO(VAVIREZEZCCNO, :CARDKEY), CCDATAMASKED = 'Y' "
         "WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND VAVIREZEZCCNO IS NOT NULL AND VAVIREZEZCCNO <> '' "
         "AND DEPARTDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP)) AND CCDATAMASKED = 'N'"},
    };
    // The number comes from the caller as a plain int, so it is checked before it indexes the
    // array; null tells the caller that the kind is unknown.
    if (purgeType < TdmPurgeServer::Payments || purgeType > TdmPurgeServer::BookingCommTrack)
        return nullptr;
    // Kinds count from 1 and the array from 0: ProfileCards (3) takes statements[2].
    return &statements[purgeType - TdmPurgeServer::Payments];
}

// The cut-off is the whole day given: a row dated any time that day is purged.
const char *const DeleteExpiredCardsSql =
    "DELETE FROM CC WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND CARDTYPE_LINKNO = 0 "
    "AND EXPDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP))";
// In SQL a comparison with a null date is not true, so undated cards need the separate IS NULL
// test.
const char *const DeleteExpiredOrBlankCardsSql =
    "DELETE FROM CC WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND CARDTYPE_LINKNO = 0 "
    "AND (EXPDATE < DATEADD(1 DAY TO CAST(:CUTOFF AS TIMESTAMP)) OR EXPDATE IS NULL)";
// The IS NOT NULL test keeps the logged row count to cards that had a code to lose.
const char *const ClearSecurityCodesSql =
    "UPDATE CC SET SECURITYCODE = NULL WHERE AGENCY_LINKNO = :AGENCY_LINKNO AND SECURITYCODE IS NOT NULL";

} // namespace

TdmPurgeServer::TdmPurgeServer()
    : m_purgeQuery(CreateWriteQuery(QStringLiteral("PurgeQuery")))
    , m_probeQuery(CreateQuery(QStringLiteral("CardFunctionProbe"), ServerQuery::TransactionKind::ReadOnly))
{
}

TdmPurgeServer::~TdmPurgeServer() = default;

void TdmPurgeServer::requireAdministrator() const
{
    // An exact match, not a minimum: a level above 2 is refused as well.
    if (GetDatabaseDM().UserAuthorization() != AdministratorLevel)
        throw EDeletePermissionException(QStringLiteral("No permission to purge card data."));
}

void TdmPurgeServer::BeforeApplyUpdates()
{
    // Runs ahead of the base class, so a refused login gets no further into the save.
    requireAdministrator();
    TdmBaseDSUpdateProvider::BeforeApplyUpdates();
}

void TdmPurgeServer::InternalDeleteRecord(qint64 recNo)
{
    requireAdministrator();
    TdmBaseDSUpdateProvider::InternalDeleteRecord(recNo);
}

// Calls a card function once on a dummy text, so a database without it fails here and not in the
// middle of a purge. The real error goes to the debug log; the caller gets the fixed message.
void TdmPurgeServer::checkCardFunctions()
{
    ConnectionHold hold(*this, Name() + QStringLiteral(":CheckCardFunctions"));
    try {
        m_probeQuery.setSql(QStringLiteral("select f_validateccno('abcd') from RDB$DATABASE"));
        m_probeQuery.open(GetDatabaseDM());
        m_probeQuery.close();
    } catch (const std::exception &error) {
        m_probeQuery.close();
        LogDebug(ClassName() + QStringLiteral(".PurgeCCNumber card functions: ") + messageOf(error), 2);
        throw Exception(QStringLiteral("Missing CCENCRYPT.DLL"));
    }
    hold.release();
}

// Shared body of every purge. The SQL, `cutOff` and `withKey` must agree: a valid date is bound to
// :CUTOFF and the flag binds :CARDKEY, so the statement needs those markers exactly then.
qint64 TdmPurgeServer::runPurge(const QString &action, const QString &sql,
                                const QDate &cutOff, bool withKey, const QString &logAction, const QString &what)
{
    StartTransaction(action);
    qint64 rows = 0;
    try {
        m_purgeQuery.setSql(sql);
        if (cutOff.isValid()) {
            Param &date = m_purgeQuery.paramByName(QStringLiteral("CUTOFF"));
            date.setDataType(ftDate);
            date.setValue(cutOff);
        }
        if (withKey)
            m_purgeQuery.paramByName(QStringLiteral("CARDKEY")).setAsString(GetDatabaseDM().CipherKeyString());
        rows = ExecuteWrite(m_purgeQuery, QStringLiteral("CARDKEY"));
        m_purgeQuery.close();
        // One "System" row per run, written in the run's transaction: who, what, up to when, how many.
        TBaseDatabaseDataModule &session = GetDatabaseDM();
        // Gives, for example, "Expired profile credit cards deleted as of 2024-03-31 by LOGIN: 12
        // rows"; without a date the "as of" part is left out.
        QString description = what;
        if (cutOff.isValid())
            description += QStringLiteral(" as of ") + cutOff.toString(Qt::ISODate);
        description += QStringLiteral(" by ") + session.AppUserName() + QStringLiteral(": ") + QString::number(rows)
            + QStringLiteral(" rows");
        // Stays inside the try block and ahead of the commit: if logging throws, the purge is
        // rolled back, so no purge is committed without its log row.
        session.LogSystemEvent(logAction, description, -1);
    } catch (const std::exception &error) {
        m_purgeQuery.close();
        SetExceptionMsg(messageOf(error));
        LogDebug(ClassName() + u'.' + action + QStringLiteral(" Error: ") + messageOf(error), 2);
        RollbackTransaction(action);
        // Rethrows the original exception after the rollback, so the caller sees its own type and
        // message.
        throw;
    }
    CommitTransaction(action);
    return rows;
}

qint64 TdmPurgeServer::PurgeCCNumber(int purgeType, const QDate &purgeAsOfDate)
{
    if (purgeAsOfDate.isNull())
        return 0;
    requireAdministrator();
    // Comes before the kind is looked up, so a database without the card functions is reported
    // first even for an unknown kind.
    checkCardFunctions();
    const PurgeStatement *statement = purgeStatement(purgeType);
    if (!statement) {
        const QString action = QStringLiteral("PurgeCCNumber");
        StartTransaction(action);
        const QString message = QStringLiteral("PurgeType of \"%1\" is unknown.").arg(purgeType);
        SetExceptionMsg(message);
        // Nothing was written; the rollback ends the transaction opened just above before the
        // exception leaves.
        RollbackTransaction(action);
        throw Exception(message);
    }
    return runPurge(QStringLiteral("PurgeCCNumber"), QLatin1String(statement->sql),
                    purgeAsOfDate, true, QStringLiteral("Mask Card Numbers"), QLatin1String(statement->what));
}

qint64 TdmPurgeServer::DeleteProfileCC(const QDate &purgeAsOfDate, bool deleteBlank)
{
    if (purgeAsOfDate.isNull())
        return 0;
    requireAdministrator();
    return runPurge(QStringLiteral("DeleteProfileCC"),
                    QLatin1String(deleteBlank ? DeleteExpiredOrBlankCardsSql : DeleteExpiredCardsSql), purgeAsOfDate,
                    false, QStringLiteral("Purge Profile Cards"),
                    deleteBlank ? QStringLiteral("Expired and undated profile credit cards deleted")
                                : QStringLiteral("Expired profile credit cards deleted"));
}

void TdmPurgeServer::ClearCCSecurityCodes()
{
    requireAdministrator();
    // The empty date is invalid, so runPurge binds no :CUTOFF and the codes are cleared whatever
    // the card's date.
    runPurge(QStringLiteral("ClearCCSecurityCodes"), QLatin1String(ClearSecurityCodesSql), {},
             false, QStringLiteral("Clear Security Codes"), QStringLiteral("Card security codes cleared"));
}
