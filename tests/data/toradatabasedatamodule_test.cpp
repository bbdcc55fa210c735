#include "data/firebird/evelordatabaseexception.h"
#include "data/toradatabasedatamodule.h"

TEST(TOraDatabaseDataModule, BuildsTheConnectDescriptorFromTheAliasPath)
{
    struct Case
    {
        const char *name;
        QString path;
        QString host;
        QString port;
        QString service;
    };
    const Case cases[] = {
        {"host, port and service", "orahost/1522:AGENCY", "orahost", "1522", "AGENCY"},
        {"default port", "orahost:AGENCY", "orahost", "1521", "AGENCY"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TOraDatabaseDataModule connection;
        connection.SetDBInfo("ora", c.path, "CLERK", "pw", "", "");
        const TDatabaseInfo &info = connection.DatabaseInfo();
        EXPECT_EQ(info.fDBType, TDatabaseInfo::DBTypeOracle);
        EXPECT_EQ(info.fHostName, c.host);
        EXPECT_EQ(info.fHostIP, c.host);
        EXPECT_EQ(info.fDBPort, c.port);
        EXPECT_EQ(info.fPath, c.service);
        EXPECT_EQ(info.fFilename, QString());
        EXPECT_EQ(info.fProtocol, QString());
        EXPECT_EQ(connection.GetDatabaseName(),
                  "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=" + c.host + ")(PORT=" + c.port
                      + "))(CONNECT_DATA=(SERVER=DEDICATED)(SERVICE_NAME = " + c.service + ")))");
    }
    TDatabaseInfo info;
    EXPECT_THROW(TOraDatabaseDataModule::SetItemInfo(info, "ora", "", "", "", "", ""), EVelorDatabaseConnectException);
}

TEST(TOraDatabaseDataModule, WritesTheOracleSqlForms)
{
    TOraDatabaseDataModule connection;
    EXPECT_EQ(connection.GetGeneratorSQL("PROFILENO_GENERATOR", 5), QStringLiteral("PROFILENO_GENERATOR.NextVal"));
    EXPECT_THROW(connection.GetGeneratorSQL("X; drop table Y", 1), EVelorDatabaseException);
    EXPECT_EQ(connection.GetCurrentServerTimeSQL(), QStringLiteral("SYSTIMESTAMP"));
    EXPECT_EQ(connection.GetGenericTableName(), QStringLiteral("DUAL"));
    EXPECT_EQ(connection.GetPPSQL("P", "", "1"), QStringLiteral("Table(ProfilePassengerComm(P.ProfileNo, 1))"));
    EXPECT_TRUE(connection.GetEUAEnabled());
}

TEST(TOraDatabaseDataModule, OpeningSaysNoOracleClientIsAvailable)
{
    TOraDatabaseDataModule connection;
    connection.SetDBInfo("ora", "orahost:AGENCY", "CLERK", "pw", "KEKADMIN", "kekpw");
    try {
        connection.Connect(4, "Agent1");
        ADD_FAILURE() << "An Oracle connection opened.";
    } catch (const EVelorDatabaseConnectException &error) {
        EXPECT_TRUE(error.message().contains("No Oracle client is available")) << error.message().toStdString();
    }
    EXPECT_FALSE(connection.Connected());
    // The regular login is back after the failed administrative step.
    EXPECT_EQ(connection.DBUserName(), QStringLiteral("CLERK"));
    EXPECT_EQ(connection.DBPassword(), QStringLiteral("pw"));
    EXPECT_EQ(connection.GetSyncGuid(), QString());
    EXPECT_EQ(connection.GetSyncGuidNo(), 0);

    CipherKey key{};
    key[0] = 7;
    connection.GetEncryptionCipherKey("", key);
    EXPECT_EQ(key[0], 7);
}

TEST(TOraDatabaseDataModule, RefusesAgencyValuesWithoutAnAgency)
{
    TOraDatabaseDataModule connection;
    try {
        connection.SetAgencyConnectionValues();
        ADD_FAILURE() << "No failure.";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("TOraDatabaseDataModule.SetAgencyConnectionValues: Agency No Not Specified"));
    }
}
