/*
 * Checks the agency database that SchemaTestFixture builds from the schema scripts: columns and
 * key types, the kind of one temporary table, the version row and how change log rows get their
 * user. The database is made once for the suite, so rows that a test commits stay there for the
 * others. Most checks read Firebird's RDB$ system tables in a read-only transaction instead of
 * using the tables themselves.
 */
#include "data/schematestfixture.h"

using namespace FirebirdColumnType;

// Adds nothing to the fixture; it gives these tests a suite of their own, for which the inherited
// SetUpTestSuite runs once.
class SchemaTest : public SchemaTestFixture
{
};

TEST_F(SchemaTest, CreatesTheCoreTablesWithTheirColumns)
{
    struct Case
    {
        // In capitals, because Firebird stores unquoted names that way and the lookup compares
        // them exactly.
        const char *table;
        QStringList columns;
    };
    const Case cases[] = {
        {"AGENCY", {"AGENCYNO", "SYNCDBGUIDNO_PTR"}},
        {"TABLEVERSION",
         {"MINVERSION", "KSPMINVERSION", "TABLEVERSIONNO", "KSPTABLEVERSIONNO", "VQZMINORVERSIONNO",
          "KSPMINORVERSIONNO", "ACTIVEVERSION"}},
        {"TMP_AGENCYCONNECTION", {"AGENCY_LINKNO", "LOGINNAME"}},
        {"CHANGELOG",
         {"TABLENAME", "TIME_STAMP", "LOGACTION", "RECNO", "DESCRIPTION", "FIELDNAME", "OLDVALUE", "NEWVALUE",
          "USERID", "AGENCY_LINKNO"}},
        {"SYNCDBGUID", {"SYNCDBGUIDNO", "DBGUID", "AGENCY_LINKNO", "ALLOWSYNCCC", "DBTITLE", "ISACTIVE", "ISPRIMARY"}},
        {"CCTYPES", {"TYPENO", "CODE"}},
        {"CCNO_LOOKUP", {"CCNO", "CCTYPE_LINKNO"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QMap<QString, int> found = columns(c.table);
        QStringList expected = c.columns;
        // QMap returns its keys in ascending order, so the expected names must be sorted too. A
        // missing table gives an empty map and fails here, as does an extra column.
        expected.sort();
        EXPECT_EQ(found.keys(), expected);
        // Keys and links are 64-bit, whatever table they are in.
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            // Version numbers end in "NO" as well but are no keys. TABLEVERSIONNO is left out by
            // this, while AGENCYNO, CCNO and SYNCDBGUIDNO_PTR are checked.
            const bool counter = it.key().endsWith("VERSIONNO");
            if (!counter && (it.key().endsWith("NO") || it.key().endsWith("_PTR"))) {
                SCOPED_TRACE(it.key().toStdString());
                EXPECT_EQ(it.value(), Bigint);
            }
        }
    }
}

TEST_F(SchemaTest, AgencyConnectionValuesAreATransactionTemporaryTable)
{
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement query(database(), transaction,
                      "select RDB$RELATION_TYPE from RDB$RELATIONS where RDB$RELATION_NAME = 'TMP_AGENCYCONNECTION'");
    query.execute(transaction);
    ASSERT_TRUE(query.next());
    // 5: global temporary, rows deleted when the transaction ends.
    EXPECT_EQ(query.value(0).toInt(), 5);
}

TEST_F(SchemaTest, HoldsOneActiveTableVersionRow)
{
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement query(database(), transaction,
                      "select TABLEVERSIONNO, VQZMINORVERSIONNO from TABLEVERSION where ACTIVEVERSION = 'Y'");
    query.execute(transaction);
    ASSERT_TRUE(query.next());
    // Both numbers come from the scripts, so a script that changes the version row needs a change
    // here.
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("117"));
    EXPECT_EQ(query.value(1).toInt(), 4);
    EXPECT_FALSE(query.next());
}

TEST_F(SchemaTest, ChangeLogUserComesFromTheTransactionsConnectionValues)
{
    {
        FbTransaction transaction(database());
        // This row must be there before the log row, in the same transaction: the log insert names
        // no USERID, and the database fills it in from here.
        FbStatement values(database(), transaction,
                           "insert into TMP_AGENCYCONNECTION (AGENCY_LINKNO, LOGINNAME) values (7, 'CLERK')");
        values.execute(transaction);
        FbStatement log(database(), transaction,
                        "insert into CHANGELOG (TABLENAME, LOGACTION, AGENCY_LINKNO) values ('T1', 'Update', 7)");
        log.execute(transaction);
        // Ends the life of the temporary row but keeps the log row for the query below.
        transaction.commit();
    }
    {
        // Another transaction does not see the first one's values.
        FbTransaction transaction(database());
        FbStatement log(database(), transaction,
                        "insert into CHANGELOG (TABLENAME, LOGACTION, AGENCY_LINKNO) values ('T2', 'Update', 7)");
        log.execute(transaction);
        transaction.commit();
    }
    FbTransaction transaction(database(), {.readOnly = true});
    FbStatement query(database(), transaction,
                      "select TABLENAME, USERID from CHANGELOG where TABLENAME in ('T1', 'T2') order by TABLENAME");
    query.execute(transaction);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("CLERK"));
    ASSERT_TRUE(query.next());
    // A NULL column reads as an invalid QVariant. The query sorts by TABLENAME, so this second row
    // is T2, written without connection values.
    EXPECT_FALSE(query.value(1).isValid());
}
