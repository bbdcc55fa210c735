/*
 * Fills a database description from separate values in one call.
 */
#include "data/tdatabaseinfo.h"

void TDatabaseInfo::SetDBParams(int dbType, const QString &dbPort, const QString &protocol, int dbRecNo,
                                int dbServerNo, const QString &aliasName, const QString &adminPassword,
                                const QString &adminUsername, const QString &password, const QString &username,
                                const QString &filename, const QString &path, const QString &hostIP,
                                const QString &hostName)
{
    fDBType = dbType;
    fDBPort = dbPort;
    fProtocol = protocol;
    fDBRecNo = dbRecNo;
    fDBServerNo = dbServerNo;
    // "demo" and "Demo" are both stored as "DEMO", so aliases that differ only in case end up
    // equal. The other values, such as paths and passwords, keep their case.
    fAliasName = aliasName.toUpper();
    fAdminPassword = adminPassword;
    fAdminUsername = adminUsername;
    fPassword = password;
    fUsername = username;
    fFilename = filename;
    fPath = path;
    fHostIP = hostIP;
    fHostName = hostName;
}
