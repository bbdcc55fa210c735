#pragma once

#include "appserver/appserver.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"
#include "server/loadagencysettings.h"

#include <QJsonArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

/// The application user every suite here logs in as, and the password of every seeded user.
inline const QString ChannelPassword = QStringLiteral("Right#Pass1");

/// Request parameters of a data call whose query reports progress (and may be cancelled) while it runs.
inline const QString CancellableRequest = QStringLiteral("{\"allowCancel\": true}");

/// The arguments of TVelorAppServerMethods.Login for an application user, as the login's remote step sends them.
inline QJsonArray loginArguments(const QString &user, const QString &password = ChannelPassword,
                                 const QString &databasePath = {})
{
    return QJsonArray{QString(),   databasePath, QString(), QString(), QString(),  QString(),
                      user,        password,     2000,      QStringLiteral("Kestrovane"), 1, 0,
                      0,           QString(),    QString(), QString(), QString(),  QString()};
}

/// The parameters the connection manager opens a channel with, for a server on 127.0.0.1.
inline QStringList channelParams(quint16 port)
{
    return {QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(port),
            QStringLiteral("DSAUTHENTICATIONUSER=desk"), QStringLiteral("CONNECTTIMEOUT=5000")};
}

/**
 * Creates an agency database at `path` from the schema scripts, leaving
 * `attachment` on it, and answers the key of `agency`, as a first login makes it;
 * the seeded users' password hashes need it. `alias` names the key session.
 */
inline CipherKey createAgencyDatabase(FbAttachment &attachment, const QString &path, const QString &alias,
                                      qint64 agency = 0)
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.forcedWrites = false;
    attachment.create(path, options);
    for (const QString &script : DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder()))
        FbScript::run(attachment, script);

    TDatabaseInfo info;
    TIBDatabaseDataModule::SetItemInfo(info, alias, path, QStringLiteral("SYSDBA"), {}, {}, {});
    TBaseDatabaseDataModule session(info);
    TSessionIdentity identity;
    identity.AppName = QStringLiteral("Kestrovane");
    identity.AppType = 2000;
    identity.AppUserName = QStringLiteral("SETUP");
    identity.Username = identity.AppUserName;
    identity.AgencyNo = agency;
    session.SetSessionIdentity(identity);
    session.GrabDatabaseConnection(QStringLiteral("Key"));
    loadAgencySettings(session);
    const CipherKey key = session.CipherKey128();
    session.ReleaseDatabaseConnection(true);
    return key;
}

/// The insert of an application user with ChannelPassword (hashed with the agency's `key`).
inline QString userInsert(qint64 userProfileNo, const QString &login, int authorization, qint64 agency,
                          const CipherKey &key)
{
    return QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                          "PSWDLASTMOD, AGENCY_LINKNO) values (%1, '%2', %3, '%4', current_timestamp, %5)")
        .arg(userProfileNo)
        .arg(login)
        .arg(authorization)
        .arg(HashAndEncryptPassword(ChannelPassword, key))
        .arg(agency);
}

/**
 * A client module that reaches the server through the channel the manager
 * hands it, under the reconnect-once rule of every client module.
 */
class ChannelModule final : public TDMBaseLocalDatasnap
{
public:
    using TDMBaseLocalDatasnap::TDMBaseLocalDatasnap;

    QString ClassName() const override { return QStringLiteral("ChannelModule"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override { return nullptr; }
    DataSet &GetMainQueryDataset() override { return m_rows; }
    Params &GetParams() override { return m_params; }
    void ConnectRemote(AppServerConnection *SQLConnection, const QString &) override { m_channel = SQLConnection; }
    void Disconnect() override { m_channel = nullptr; }

    QJsonArray call(const QString &moduleMethod, const QJsonArray &args)
    {
        return RunDSMethod(QStringLiteral("ChannelModule.call"), [&] {
            if (!m_channel)
                throw Exception(QStringLiteral("not connected"));
            return m_channel->Call(moduleMethod, args);
        });
    }

private:
    AppServerConnection *m_channel = nullptr;
    DataSet m_rows;
    Params m_params;
};


/// Lets go of every pooled database connection of this process.
inline void releasePooledConnections()
{
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

/**
 * A real application server in this process on 127.0.0.1 (free ports, the
 * JSON path served too) over a fresh agency database in a folder of its
 * own, whose users AGENT01 (a User) and ADMIN01 (a Manager) of `agency` log
 * in with ChannelPassword. The database is the server's default database
 * (for `agency`), opened as `serverPrefix` + its file: the embedded engine
 * without a prefix, a Firebird server with "host/port:" (as SYSDBA with
 * `serverPassword`). The server keeps the bounds of `settings` but its ports.
 */
class LoopbackAppServer
{
public:
    explicit LoopbackAppServer(const QString &name, const QString &serverPrefix = {},
                               const QString &serverPassword = {}, qint64 agency = 0,
                               AppServerSettings settings = {})
    {
        const QString file = m_folder.filePath(name + QStringLiteral(".fdb"));
        FbAttachment attachment;
        const CipherKey key = createAgencyDatabase(attachment, file, name, agency);
        {
            FbTransaction transaction(attachment);
            for (const QString &insert : {userInsert(201, QStringLiteral("AGENT01"), 1, agency, key),
                                          userInsert(202, QStringLiteral("ADMIN01"), 0, agency, key)}) {
                FbStatement statement(attachment, transaction, insert);
                statement.execute(transaction);
            }
            transaction.commit();
        }
        attachment.detach();
        // Whoever opens the database next (a Firebird server, say) must find it free.
        releasePooledConnections();

        m_databasePath = serverPrefix + file;
        TVelorAppServerMethods::SetDefaultDatabase(
            {m_databasePath, QStringLiteral("SYSDBA"), serverPassword, {}, {}, agency, {}});
        settings.port = 0;
        settings.httpEnabled = true;
        m_server = std::make_unique<AppServer>(settings);
        m_server->start();
    }

    ~LoopbackAppServer()
    {
        m_server.reset();
        TVelorAppServerMethods::SetDefaultDatabase({});
        releasePooledConnections();
    }

    LoopbackAppServer(const LoopbackAppServer &) = delete;
    LoopbackAppServer &operator=(const LoopbackAppServer &) = delete;

    AppServer &server() { return *m_server; }
    /// The database as the server opens it.
    const QString &databasePath() const { return m_databasePath; }
    /// The server's name as a login names it: "127.0.0.1:<port>".
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->port()); }
    QString webAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()); }

private:
    QTemporaryDir m_folder;
    QString m_databasePath;
    std::unique_ptr<AppServer> m_server;
};
