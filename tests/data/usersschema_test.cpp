#include "data/schematestfixture.h"

using namespace FirebirdColumnType;

class UsersSchemaTest : public SchemaTestFixture
{
};

TEST_F(UsersSchemaTest, UserTablesHaveEveryColumnAnd64BitKeys)
{
    struct Case
    {
        const char *table;
        int columnCount;
        QStringList someColumns;
    };
    const Case cases[] = {
        {"USERPROFILE",
         66,
         {"USERPROFILENO", "LOGINNAME", "LOGINPASSWORD", "CURRENTPASSWORDHASH", "OLDPASSWORDHASH4", "LASTPSWDHASH4",
          "KSPGROUPSECURITY_LINKNO", "SMTP_PASSWORD_ENCRYPT", "HANDOFFSETTING", "PRIVLABWEBPASSWORD",
          "BRANCHPERMISSIONS", "AGENCY_LINKNO"}},
        {"USERSECURITYITEM", 5, {"USERPROFILE_LINKNO", "FIELDNO1", "FIELDNO2", "FIELDINTVALUE", "AGENCY_LINKNO"}},
        {"GROUPSECURITYITEM", 4, {"GROUPSECURITY_LINKNO", "FIELDNO1", "FIELDNO2", "FIELDINTVALUE"}},
        {"USERSECURITYAGENTS", 3, {"USERPROFILE_LINKNO", "PROFILE_LINKNO", "AGENCY_LINKNO"}},
        {"PNRUSERSETTINGS",
         6,
         {"PNRUSERSETTINGSNO", "USERPROFILE_LINKNO", "CRS_LINKNO", "LOGINNAME", "CRSPASSWORD", "AGENCY_LINKNO"}},
        {"USERTIDEWIRE",
         11,
         {"USERTIDEWIRENO", "USERPROFILE_LINKNO", "TIDEWIRE_LINKNO", "USERNAME_ENCRYPT", "PASSWORD_ENCRYPT",
          "ACCOUNTNUMBER_ENCRYPT", "MISC", "AGENCY_LINKNO", "CREATE_DBGUIDNO", "CREATE_RECNO1", "SYNCMODDATETIME"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QMap<QString, int> found = columns(c.table);
        EXPECT_EQ(found.size(), c.columnCount);
        for (const QString &column : c.someColumns)
            EXPECT_TRUE(found.contains(column)) << column.toStdString();
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if (it.key().endsWith("NO") || it.key().endsWith("_LINKNO")) {
                SCOPED_TRACE(it.key().toStdString());
                EXPECT_EQ(it.value(), Bigint);
            }
        }
    }
}

TEST_F(UsersSchemaTest, RowsWithoutAnAgencyBelongToTheWritingTransactionsAgency)
{
    FbTransaction transaction(database());
    execute(transaction, "insert into TMP_AGENCYCONNECTION (AGENCY_LINKNO, LOGINNAME) values (5000000000, 'CLERK')");
    execute(transaction, "insert into USERPROFILE (USERPROFILENO, LOGINNAME) values (4294967296, 'CLERK')");
    execute(transaction, "insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) "
                         "values (4294967296, 2, 0, 7)");
    execute(transaction, "insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO) "
                         "values (4294967297, 4294967296, 1)");

    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from USERPROFILE where USERPROFILENO = 4294967296"),
              QVariant(qlonglong(5000000000)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from USERSECURITYITEM").toLongLong(), 5000000000);
    // Supplier-site logins also note where and when they were made.
    FbStatement tidewire(database(), transaction,
                         "select AGENCY_LINKNO, CREATE_RECNO1, SYNCMODDATETIME from USERTIDEWIRE");
    tidewire.execute(transaction);
    ASSERT_TRUE(tidewire.next());
    EXPECT_EQ(tidewire.value(0).toLongLong(), 5000000000);
    EXPECT_EQ(tidewire.value(1).toLongLong(), 4294967297);
    EXPECT_FALSE(tidewire.isNull(2));
    tidewire.close();

    // The same login name twice in one agency is refused.
    EXPECT_THROW(execute(transaction, "insert into USERPROFILE (USERPROFILENO, LOGINNAME) values (2, 'CLERK')"),
                 DatabaseUniqueKeyError);

    // A deleted login takes its own rows with it.
    execute(transaction, "delete from USERPROFILE where USERPROFILENO = 4294967296");
    EXPECT_EQ(scalar(transaction, "select count(*) from USERSECURITYITEM").toInt(), 0);
    EXPECT_EQ(scalar(transaction, "select count(*) from USERTIDEWIRE").toInt(), 0);
    transaction.rollback();
}
