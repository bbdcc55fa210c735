#pragma once

// What the targets of the application server's served methods share: a real
// agency database made once for the process from the schema scripts, with one
// login, AGENT01 (a User), and that login's arguments on the channel.
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"
#include "server/loadagencysettings.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <utility>

namespace FuzzServed {

inline constexpr qint64 Agency = 0;
inline const QString User = QStringLiteral("AGENT01");
inline const QString Password = QStringLiteral("Fuzz#Pass1");
/// A second login with the same password, which no seed names: a target keeps its own session with it while
/// the inputs' refused logins lock AGENT01.
inline const QString KeeperUser = QStringLiteral("KEEPER01");

/// Makes the agency database at `path`, with the logins AGENT01 and KEEPER01 of `authorization` (1 a User, 0 an
/// administrator).
inline void createDatabase(const QString &path, int authorization = 1)
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.forcedWrites = false;
    FbAttachment attachment;
    attachment.create(path, options);
    for (const QString &script : DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder()))
        FbScript::run(attachment, script);

    TDatabaseInfo info;
    TIBDatabaseDataModule::SetItemInfo(info, QStringLiteral("FUZZKEY"), path, QStringLiteral("SYSDBA"), {}, {}, {});
    TBaseDatabaseDataModule keySession(info);
    TSessionIdentity identity;
    identity.AppName = QStringLiteral("Kestrovane");
    identity.AppType = 2000;
    identity.AppUserName = QStringLiteral("SETUP");
    identity.Username = identity.AppUserName;
    identity.AgencyNo = Agency;
    keySession.SetSessionIdentity(identity);
    keySession.GrabDatabaseConnection(QStringLiteral("Key"));
    loadAgencySettings(keySession);
    const CipherKey key = keySession.CipherKey128();
    keySession.ReleaseDatabaseConnection(true);

    FbTransaction transaction(attachment);
    const std::pair<int, QString> logins[] = {{201, User}, {202, KeeperUser}};
    for (const auto &[number, name] : logins) {
        FbStatement statement(attachment, transaction,
                              QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, "
                                             "CURRENTPASSWORDHASH, PSWDLASTMOD, AGENCY_LINKNO) "
                                             "values (?, ?, ?, ?, current_timestamp, ?)"));
        statement.bindValue(0, number);
        statement.bindValue(1, name);
        statement.bindValue(2, authorization);
        statement.bindValue(3, HashAndEncryptPassword(Password, key));
        statement.bindValue(4, QVariant::fromValue<qint64>(Agency));
        statement.execute(transaction);
    }
    transaction.commit();
    attachment.detach();
}

/// Runs each of `statements` on the database at `path`, in one transaction.
inline void runStatements(const QString &path, const QStringList &statements)
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    FbAttachment attachment;
    attachment.attach(path, options);
    FbTransaction transaction(attachment);
    for (const QString &sql : statements) {
        FbStatement statement(attachment, transaction, sql);
        statement.execute(transaction);
    }
    transaction.commit();
    attachment.detach();
}

/// Makes the database at `path` and makes it the one the application server's logins open.
inline void serveDatabase(const QString &path, const QString &serverName, int authorization = 1)
{
    createDatabase(path, authorization);
    TVelorAppServerMethods::SetDefaultDatabase({path, QStringLiteral("SYSDBA"), {}, {}, {}, Agency, serverName});
}

/**
 * Ends the process at once when the run ends normally (libFuzzer's exit(0); a crash, a broken rule, a
 * timeout or a leak ends it through _Exit or abort with its own status, before any exit handler). At
 * exit the database client's own handlers would shut the engine down under the attachments of the
 * sessions the target keeps, with their threads still running, and the sessions cannot end first: the
 * statics their logout reads are destroyed by then. Call it last in LLVMFuzzerInitialize.
 */
inline void endWithoutTeardownAtExit()
{
    std::atexit([] { std::_Exit(0); });
}

/// The arguments of TVelorAppServerMethods.Login for AGENT01.
inline QJsonArray loginArguments()
{
    return QJsonArray{QString(), QString(), QString(), QString(), QString(), QString(),
                      User, Password, 2000, QStringLiteral("Kestrovane"), 1, 0,
                      0, QString(), QString(), QString(), QString(), QString()};
}

} // namespace FuzzServed
