/*
 * Builds a session from its parts and holds the calls that need more than a plain hand-over to one
 * of them. The identity comes first, the connection works from it, the settings supply the agency
 * key and the cipher takes that key. Logout runs the other way: it writes its event while identity
 * and connection are still in place, then gives the connection back and clears the identity.
 */
#include "data/tbasedatabasedatamodule.h"

#include "data/agencysettingscache.h"
#include "data/tabledeclaration.h"
#include "data/tdatabaseconnectionpool.h"

#include <typeinfo>

const QString TBaseDatabaseDataModule::TestCardNumber = QStringLiteral("4111111111111111");

// Members are built in the order the class declares them, whatever the order written here.
// m_settings receives a module whose identity and connection already exist, and m_cipher reads its
// key from m_settings, so the declaration order must stay.
TBaseDatabaseDataModule::TBaseDatabaseDataModule(const TDatabaseInfo &databaseInfo)
    : m_identity(databaseInfo)
    , m_connection(m_identity)
    , m_settings(*this)
    , m_cipher(m_settings.Record().CipherKey)
    , m_changeLog(m_connection, m_identity)
{
}

TBaseDatabaseDataModule::~TBaseDatabaseDataModule() = default;

QString TBaseDatabaseDataModule::CipherKeyString() const
{
    return BlockToHex(CipherKey128());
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

// The result of a replaced clock is converted as well, so one that returns local time still yields
// UTC.
QDateTime TBaseDatabaseDataModule::CurrentUTCTime() const
{
    return m_clock ? m_clock().toUTC() : QDateTime::currentDateTimeUtc();
}

// ---------------------------------------------------------------------------
// Logout

void TBaseDatabaseDataModule::Logout()
{
    try {
        // A session that never logged in has nothing to log and no connection to give back.
        if (m_identity.LoggedIn() && !m_identity.SessionID().isEmpty())
            LogSystemEvent(QStringLiteral("Logout"), m_identity.AuditText(), m_identity.UserProfileNo(),
                           m_identity.Username());
        // The forced release ends all holds at once, including the one kept since the login.
        if (m_identity.LoggedIn() && m_connection.Holding()) {
            GrabDatabaseConnection(QStringLiteral("Logout"));
            m_identity.SetLoggedIn(false);
            ReleaseDatabaseConnection(true);
        }
    } catch (const std::exception &error) {
        LogMessage(QStringLiteral("TBaseDatabaseDataModule.Logout Error: ") + QString::fromLatin1(typeid(error).name())
                       + u' ' + messageOf(error),
                   2);
        // A failed logout still ends the login before the caller sees the error.
        m_identity.SetLoggedIn(false);
        m_identity.SetSessionID({});
        throw;
    }
    m_identity.SetLoggedIn(false);
    m_identity.SetSessionID({});
    m_connection.DropRows();
}

qint64 TBaseDatabaseDataModule::NextKey(const TableDecl &table, int count)
{
    return GetGeneratorValue(table.generatorName(), count);
}
