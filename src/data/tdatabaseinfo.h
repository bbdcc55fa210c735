#pragma once

#include <QString>

/**
 * The parameters of one database: where it is, who connects, and as what kind
 * of server. InterBase/Firebird keeps the folder (with its trailing
 * separator) and the file name apart; Oracle keeps the service name in fPath.
 */
class TDatabaseInfo
{
public:
    static constexpr int DBTypeInterbase = 0;
    static constexpr int DBTypeOracle = 1;

    QString fDBPort;
    QString fHostName;
    QString fHostIP;
    QString fPath;
    QString fFilename;
    QString fUsername;
    QString fPassword;
    QString fAdminUsername;
    QString fAdminPassword;
    QString fFullDatabaseName;
    QString fAliasName;
    int fDBType = DBTypeInterbase;
    int fDBServerNo = 0;
    int fDBRecNo = 0;
    QString fProtocol;

    /// Assigns every field; the alias name is stored upper-cased.
    void SetDBParams(int dbType, const QString &dbPort, const QString &protocol, int dbRecNo, int dbServerNo,
                     const QString &aliasName, const QString &adminPassword, const QString &adminUsername,
                     const QString &password, const QString &username, const QString &filename,
                     const QString &path, const QString &hostIP, const QString &hostName);
};
