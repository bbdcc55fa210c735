#pragma once

#include "client/tcpappserverconnection.h"
#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/passwordhash.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "server/tvelorappservermethods.h"

#include <QJsonArray>
#include <QString>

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
 * `attachment` on it, and answers the agency key, as a first login makes it;
 * the seeded users' password hashes need it. `alias` names the key session.
 */
inline CipherKey createAgencyDatabase(FbAttachment &attachment, const QString &path, const QString &alias)
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    options.ownSecurityDatabase = true;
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
    session.SetSessionIdentity(identity);
    session.GrabDatabaseConnection(QStringLiteral("Key"));
    session.LoadAgencySettings();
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

