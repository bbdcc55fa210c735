/*
 * Checks the branch tables of a Firebird database: column types, keys, the separation of agencies,
 * values filled in by the database, and index use. The first tests compare the catalogue with
 * expected types; the later ones write rows in one transaction, query them within it and roll it
 * back. A branch number is unique only within its agency, so the statements that pick out one
 * branch name both. Generators are outside transaction control, so their values stay advanced
 * after a rollback and the tests compare them relative to a starting value.
 */
#include "data/schematestfixture.h"

#include <memory>

namespace {

// Firebird's error code for a violated foreign key.
constexpr qint64 ForeignKeyViolation = 335544466;

// An agency number beyond 32 bits, so a narrowed agency column shows.
constexpr qint64 BigAgency = 5000000000;

// Every table the branch script makes; all of them belong to an agency.
const char *const BranchTables[] = {"BRANCH", "ITININVDEFAULTS", "REPORTHEADERFOOTER", "INVOICE"};

/// The branch list's query: branches of one agency with their print defaults and whether anything uses them.
const char *const BranchListSql =
    "select B.BRANCHNO, B.NAME, II.INVSERVICEFEELABEL, "
    "(select 1 from RDB$DATABASE where exists (select 1 from INVOICE where BRANCH_LINKNO = B.BRANCHNO "
    "and AGENCY_LINKNO = B.AGENCY_LINKNO) or exists (select 1 from RESCARD where BRANCH_LINKNO = B.BRANCHNO "
    "and AGENCY_LINKNO = B.AGENCY_LINKNO) or exists (select 1 from PAYMENT where BRANCH_LINKNO = B.BRANCHNO "
    "and AGENCY_LINKNO = B.AGENCY_LINKNO) or exists (select 1 from PROFILE where BRANCH_LINKNO = B.BRANCHNO "
    "and AGENCY_LINKNO = B.AGENCY_LINKNO)) LINKEDRECORDSEXIST "
    "from BRANCH B join ITININVDEFAULTS II on II.BRANCH_LINKNO = B.BRANCHNO and II.AGENCY_LINKNO = B.AGENCY_LINKNO "
    "where B.AGENCY_LINKNO = :AgencyNo order by B.BRANCHNO";

} // namespace

// Adds a writer and a reader of branches to the schema fixture. Both work in the transaction the
// caller passes, so the reader sees rows that were never committed and the caller decides when
// they are rolled back.
class BranchSchemaTest : public SchemaTestFixture
{
protected:
    /// Writes branch `branchNo` of `agencyNo` with its print defaults, as the branch module's insert does.
    static void insertBranch(FbTransaction &transaction, qint64 agencyNo, qint64 branchNo, const QString &name)
    {
        FbStatement branch(database(), transaction,
                           "insert into BRANCH (AGENCY_LINKNO, BRANCHNO, NAME) values (:AgencyNo, :BranchNo, :Name)");
        branch.bindValue("AgencyNo", agencyNo);
        branch.bindValue("BranchNo", branchNo);
        branch.bindValue("Name", name);
        branch.execute(transaction);
        // A failed ASSERT returns from this helper only. The test goes on and fails later on the
        // missing rows.
        ASSERT_EQ(branch.rowsAffected(), 1);
        // The branch must be written first, because the defaults row refers to it by number and
        // agency and a foreign key refuses it otherwise.
        FbStatement defaults(database(), transaction,
                             "insert into ITININVDEFAULTS (ITININVDEFNO, BRANCH_LINKNO, AGENCY_LINKNO, "
                             "INVSERVICEFEELABEL) values (gen_id(ITININVDEFNO_GEN, 1), :BranchNo, :AgencyNo, :Label)");
        defaults.bindValue("BranchNo", branchNo);
        defaults.bindValue("AgencyNo", agencyNo);
        // The label is made from the branch name, so "Harbour office" gets "Harbour office fee". A
        // join that mixed up two agencies would pair a name with the wrong label.
        defaults.bindValue("Label", name + QStringLiteral(" fee"));
        defaults.execute(transaction);
        ASSERT_EQ(defaults.rowsAffected(), 1);
    }

    /// Branch number -> (name, fee label, whether in use) of one agency, through the branch list's query.
    static QMap<qint64, QStringList> branchList(FbTransaction &transaction, qint64 agencyNo)
    {
        FbStatement query(database(), transaction, QString::fromLatin1(BranchListSql));
        query.bindValue("AgencyNo", agencyNo);
        query.execute(transaction);
        // Keyed by branch number, so the result is sorted whatever order the rows come in. The
        // query uses an inner join, so a branch without a defaults row does not appear at all.
        QMap<qint64, QStringList> result;
        while (query.next()) {
            result.insert(query.value(0).toLongLong(),
                          {query.value(1).toString(), query.value(2).toString(),
                           query.value(3).isNull() ? QStringLiteral("unused") : QStringLiteral("in use")});
        }
        return result;
    }

};

TEST_F(BranchSchemaTest, BranchTableHasEveryColumnWithItsType)
{
    // Compared as a whole map, so a missing column, an additional one and a changed type all fail.
    // The order of columns in the table does not matter.
    const QMap<QString, QString> expected = {
        {"BRANCHNO", "BIGINT"},
        {"ADDRESS", "VARCHAR(50)"},
        {"CITYSTZIP", "VARCHAR(50)"},
        {"ARCNO", "BIGINT"},
        {"PSEUDOCITY", "VARCHAR(5)"},
        {"GLBRANCH_LINKNO", "BIGINT"},
        {"BANK_LINKNO", "BIGINT"},
        {"BANKCCMERCHANT_LINKNO", "BIGINT"},
        {"BANKEFT_LINKNO", "BIGINT"},
        {"SALESINVOICENEXTNO", "BIGINT"},
        {"REFUNDINVOICENEXTNO", "BIGINT"},
        {"ADJUSTMENTINVOICENEXTNO", "BIGINT"},
        {"VOUCHERINVOICENEXTNO", "BIGINT"},
        {"SPOILEDINVOICENEXTNO", "BIGINT"},
        {"KSPINVOICENEXTNO", "BIGINT"},
        {"KSPREFUNDINVOICENEXTNO", "BIGINT"},
        {"TICKETNO", "VARCHAR(10)"},
        {"NAME", "VARCHAR(40)"},
        {"BRANCHID", "VARCHAR(12)"},
        {"PHONE", "VARCHAR(40)"},
        {"FAX", "VARCHAR(40)"},
        {"EMAIL", "VARCHAR(40)"},
        {"WEBSITE", "VARCHAR(128)"},
        {"MAILMERGEID", "VARCHAR(255)"},
        {"BRANCHCODE", "VARCHAR(12)"},
        {"MISC1", "VARCHAR(20)"},
        {"MISC2", "VARCHAR(20)"},
        {"SALESINVOICEMAXNO", "BIGINT"},
        {"DEFAULTPRINTINVONLY", "CHAR(1)"},
        {"DEFAULTITININVTEXTFORMAT", "CHAR(1)"},
        {"DEFAULTINVINCLDSUM", "CHAR(1)"},
        {"DEFAULTINVPREVBEFPRINT", "CHAR(1)"},
        {"DEFAULTINVPRINTSPGRAPHICS", "CHAR(1)"},
        {"GSTRATE", "NUMERIC(18,4)"},
        {"QSTRATE", "NUMERIC(18,4)"},
        {"ISACTIVE", "CHAR(1)"},
        {"SORTNO", "BIGINT"},
        {"AGENCY_LINKNO", "BIGINT"},
    };
    EXPECT_EQ(declaredTypes("BRANCH"), expected);
}

TEST_F(BranchSchemaTest, PrintDefaultsHoldTheRecordsColumnsBesideTheirKeys)
{
    // Every column the branch record carries is a Y/N flag except these.
    const QMap<QString, QString> notFlags = {
        {"ITININVDEFNO", "BIGINT"},          {"BRANCH_LINKNO", "BIGINT"},
        {"AGENCY_LINKNO", "BIGINT"},         {"INVSERVICEFEELABEL", "VARCHAR(25)"},
        {"ITINSERVICEFEELABEL", "VARCHAR(25)"}, {"ITINFORMAT", "INTEGER"},
        {"TRIPPROPFORMAT", "INTEGER"},       {"INVLANGUAGE", "INTEGER"},
    };
    const QMap<QString, QString> found = declaredTypes("ITININVDEFAULTS");
    // The key, the branch, the agency and the record's 61 columns.
    EXPECT_EQ(found.size(), 64);
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // A column not listed in notFlags falls back to CHAR(1), so a new column of another type
        // has to be added to that map as well as to the count.
        EXPECT_EQ(it.value(), notFlags.value(it.key(), QStringLiteral("CHAR(1)")));
    }
    // A sample of names, since the count and the flag type alone would not notice a renamed flag
    // column.
    for (const char *column : {"INVUSEGLOBALHEADER", "TRIPPROPUSEGLOBALSETTINGS", "INVPRINTTRANSASLINE",
                               "ITINPRINTAIRASLINE", "RCPTINCREMINPAYMENT", "DISPLAYINVZEROBAL"}) {
        EXPECT_TRUE(found.contains(QString::fromLatin1(column))) << column;
    }
}

TEST_F(BranchSchemaTest, KeysAndLinksAre64BitAndEveryRowNeedsItsAgency)
{
    FbTransaction transaction(database(), {.readOnly = true});
    // The catalogue holds 1 for a column declared not null and null for one that may be empty;
    // coalesce turns the latter into 0.
    FbStatement required(database(), transaction,
                         "select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS "
                         "where RDB$RELATION_NAME = :TableName and RDB$FIELD_NAME = 'AGENCY_LINKNO'");
    // The invoice number is the 32-bit number people read, not a key.
    const QStringList notKeys = {"INVOICENUMBER", "TICKETNO", "CALCINVOICENUMBER", "ALTINVOICENUMBER"};
    for (const char *table : BranchTables) {
        SCOPED_TRACE(table);
        const QMap<QString, int> found = columns(QString::fromLatin1(table));
        ASSERT_TRUE(found.contains("AGENCY_LINKNO"));
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            // Columns are chosen by name: BRANCHNO by its ending, BANK_LINKNO by its link part. A
            // column that merely ends in NO, such as the text column TICKETNO, has to be listed in
            // notKeys.
            if ((it.key().endsWith("NO") || it.key().contains("_LINKNO")) && !notKeys.contains(it.key())) {
                SCOPED_TRACE(it.key().toStdString());
                EXPECT_EQ(it.value(), FirebirdColumnType::Bigint);
            }
        }
        required.bindValue("TableName", QString::fromLatin1(table));
        required.execute(transaction);
        ASSERT_TRUE(required.next());
        EXPECT_EQ(required.value(0).toInt(), 1);
        // The cursor is closed so that the one prepared statement can run again for the next
        // table.
        required.close();
    }
}

TEST_F(BranchSchemaTest, TwoAgenciesKeepTheirOwnBranchZeroApart)
{
    FbTransaction transaction(database());
    // Both agencies get a branch 0. An update or delete by branch number alone would touch two
    // rows, which the checks for exactly one affected row would show.
    insertBranch(transaction, 1, 0, "Head office");
    insertBranch(transaction, BigAgency, 0, "Harbour office");
    insertBranch(transaction, BigAgency, 2, "Airport office");

    // Updated as the branch module updates: by branch number and agency.
    FbStatement update(database(), transaction,
                       "update BRANCH set NAME = :Name where BRANCHNO = :BranchNo and AGENCY_LINKNO = :AgencyNo");
    update.bindValue("Name", QStringLiteral("Main office"));
    update.bindValue("BranchNo", 0);
    // The number and the agency together pick out the row; the Harbour office of the big agency
    // has the same branch number and must keep its name.
    update.bindValue("AgencyNo", 1);
    update.execute(transaction);
    EXPECT_EQ(update.rowsAffected(), 1);
    FbStatement updateDefaults(database(), transaction,
                               "update ITININVDEFAULTS set INVSERVICEFEELABEL = 'Agency Fee' "
                               "where AGENCY_LINKNO = :AgencyNo and BRANCH_LINKNO = :BranchNo");
    updateDefaults.bindValue("AgencyNo", 1);
    updateDefaults.bindValue("BranchNo", 0);
    updateDefaults.execute(transaction);
    EXPECT_EQ(updateDefaults.rowsAffected(), 1);

    // Only agency 1 shows changed texts; the labels of the other agency are still those
    // insertBranch made from the names.
    const QMap<qint64, QStringList> first = {{0, {"Main office", "Agency Fee", "unused"}}};
    const QMap<qint64, QStringList> second = {{0, {"Harbour office", "Harbour office fee", "unused"}},
                                              {2, {"Airport office", "Airport office fee", "unused"}}};
    EXPECT_EQ(branchList(transaction, 1), first);
    EXPECT_EQ(branchList(transaction, BigAgency), second);

    // Deleting one agency's branch 0 takes its print defaults and leaves the other agency's branch 0 whole.
    FbStatement remove(database(), transaction,
                       "delete from BRANCH where AGENCY_LINKNO = :AgencyNo and BRANCHNO = :BranchNo");
    remove.bindValue("AgencyNo", BigAgency);
    remove.bindValue("BranchNo", 0);
    remove.execute(transaction);
    EXPECT_EQ(remove.rowsAffected(), 1);
    // Only BRANCH was deleted from, so the defaults row can be gone only if the database removed
    // it along with its branch. The agency literal repeats BigAgency and must change with it.
    EXPECT_EQ(count(transaction, "select count(*) from ITININVDEFAULTS where AGENCY_LINKNO = 5000000000 "
                                 "and BRANCH_LINKNO = 0"),
              0);
    EXPECT_EQ(branchList(transaction, 1), first);
    // Branch 2 of the same agency has to survive, so the delete must not reach the whole agency.
    EXPECT_EQ(branchList(transaction, BigAgency).keys(), QList<qint64>{2});
    transaction.rollback();
}

TEST_F(BranchSchemaTest, SecondBranchZeroOrSecondDefaultsRowInOneAgencyIsRefused)
{
    FbTransaction transaction(database());
    insertBranch(transaction, 7, 0, "Head office");
    // Firebird undoes only the failing statement, so the transaction stays usable and the
    // following checks can still rely on branch 0 of agency 7.
    EXPECT_THROW(execute(transaction, "insert into BRANCH (AGENCY_LINKNO, BRANCHNO, NAME) values (7, 0, 'Copy')"),
                 DatabaseUniqueKeyError);
    // The module's update and join rely on exactly one defaults row per branch.
    EXPECT_THROW(execute(transaction, "insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (0, 7)"),
                 DatabaseUniqueKeyError);
    // Defaults of a branch that exists only in another agency.
    try {
        // This test makes branch 0 for agency 7 only. A foreign key on the branch number alone
        // would accept this row; one that includes the agency refuses it.
        execute(transaction, "insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (0, 8)");
        // Reached only when the insert did not throw. The test catches the error itself, instead
        // of using EXPECT_THROW, so that it can look at the error code and tell a foreign key
        // failure from another one.
        ADD_FAILURE() << "Defaults of a missing branch were stored.";
    } catch (const EVelorDatabaseException &error) {
        EXPECT_TRUE(error.hasGdsCode(ForeignKeyViolation)) << error.message().toStdString();
    }
    transaction.rollback();
}

TEST_F(BranchSchemaTest, BranchIsInUseOnlyThroughRowsOfItsOwnAgency)
{
    FbTransaction transaction(database());
    // Each table marks a branch of its own in agency 11: profile 1, invoice 2, res card 3, payment
    // 4. The branch list has one exists test per table, so dropping one of them turns exactly one
    // case below into a failure.
    const char *seed[] = {
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
        "values (61, 'C', 'Acme', 1, 11)",
        "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (61, date '2026-01-05', 1001, 2, 'S', 61, 11)",
        "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, BRANCH_LINKNO, AGENCY_LINKNO) values (61, 61, 3, 11)",
        "insert into PAYMENT (PAYMENTNO, BRANCH_LINKNO, AGENCY_LINKNO) values (61, 4, 11)",
        // Branch 5 is used by rows of another agency only.
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, BRANCH_LINKNO, AGENCY_LINKNO) "
        "values (62, 'C', 'Other', 5, 12)",
        "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, AGENCY_LINKNO) values (62, date '2026-01-05', 1001, 5, 'S', 62, 12)",
    };
    // Branches 0 to 5 are all made for agency 11 before the rows that name them. Branch 0 is named
    // by none of those rows.
    for (qint64 branchNo = 0; branchNo <= 5; ++branchNo)
        insertBranch(transaction, 11, branchNo, QStringLiteral("Office %1").arg(branchNo));
    for (const char *sql : seed)
        execute(transaction, QString::fromLatin1(sql));

    struct Case
    {
        const char *what;
        qint64 branchNo;
        const char *use;
    };
    const Case cases[] = {
        {"nothing names it", 0, "unused"},    {"a profile only", 1, "in use"}, {"an invoice", 2, "in use"},
        {"a res card", 3, "in use"},          {"a payment", 4, "in use"},
        {"another agency's rows", 5, "unused"},
    };
    const QMap<qint64, QStringList> list = branchList(transaction, 11);
    // The exists tests must not multiply rows or drop branches: six branches in, six out.
    ASSERT_EQ(list.size(), 6);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Entry 2 of the list is the use text. A branch missing from the map gives an empty string
        // here, which fails the comparison instead of reading out of range.
        EXPECT_EQ(list.value(c.branchNo).value(2), QString::fromLatin1(c.use));
    }
    transaction.rollback();
}

TEST_F(BranchSchemaTest, RowsWrittenWithoutKeyOrAgencyTakeGeneratorAndTransactionValues)
{
    FbTransaction transaction(database());
    // Has to run before the inserts below, which leave out the agency and take it from the values
    // set here for the transaction.
    FbStatement values(database(), transaction, "execute procedure SETAGENCYCONNECTIONVALUES(:AgencyNo, 'CLERK')");
    values.bindValue("AgencyNo", BigAgency);
    values.execute(transaction);
    execute(transaction, "insert into BRANCH (BRANCHNO, NAME) values (9, 'Kiosk')");
    // Gives neither key nor agency. The foreign key to branch 9 holds only if this row and the
    // branch above were given the same agency.
    execute(transaction, "insert into ITININVDEFAULTS (BRANCH_LINKNO) values (9)");
    execute(transaction, "insert into REPORTHEADERFOOTER (DESCRIPTION, SETUPIND, APPTYPE_LINKNO) "
                         "values ('Letterhead', 0, 2000)");
    execute(transaction, "insert into INVOICE (ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
                         "CLIENT_LINKNO) values (date '2026-02-01', 7, 9, 'V', 1)");

    struct Case
    {
        const char *what;
        const char *sql;
    };
    // Each query counts the row just written by a key above 0, where the insert left the key out,
    // and by the agency. The invoice case also checks a pay status and a part payment amount that
    // the insert did not mention.
    const Case cases[] = {
        {"branch", "select count(*) from BRANCH where BRANCHNO = 9 and AGENCY_LINKNO = 5000000000"},
        {"print defaults",
         "select count(*) from ITININVDEFAULTS where ITININVDEFNO > 0 and AGENCY_LINKNO = 5000000000"},
        {"header/footer",
         "select count(*) from REPORTHEADERFOOTER where HEADERFOOTERNO > 0 and AGENCY_LINKNO = 5000000000"},
        {"invoice", "select count(*) from INVOICE where INVOICENO > 0 and AGENCY_LINKNO = 5000000000 "
                    "and PAYSTATUS_LINKCODE = 'O' and PARTPAYAMT = 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(count(transaction, QString::fromLatin1(c.sql)), 1);
    }

    // Generators count past 32 bits.
    for (const char *generator : {"ITININVDEFNO_GEN", "HEADERFOOTERNO_GEN", "INVOICENO_GENERATOR"}) {
        SCOPED_TRACE(generator);
        const QString name = QString::fromLatin1(generator);
        // A step of 0 reads the generator without moving it, so the test does not depend on the
        // value left by earlier runs.
        const qint64 before = count(transaction, "select gen_id(" + name + ", 0) from RDB$DATABASE");
        // Run only for its effect, the result being ignored: it moves the generator on by
        // 4294967296, which is 2 to the power of 32.
        count(transaction, "select gen_id(" + name + ", 4294967296) from RDB$DATABASE");
        // The last step adds 1, so the total is 4294967296 + 1 = 4294967297 above the start. A
        // counter of 32 bits could not reach that value.
        EXPECT_EQ(count(transaction, "select gen_id(" + name + ", 1) from RDB$DATABASE"), before + 4294967297);
    }
    // The update has no where clause and so reaches the invoice inserted above. Without a row to
    // change, no value would be checked and nothing would be thrown.
    EXPECT_THROW(execute(transaction, "update INVOICE set PAYSTATUS_LINKCODE = 'X'"), EVelorDatabaseException);
    transaction.rollback();
}

TEST_F(BranchSchemaTest, BranchAndHeaderFooterLookUpsUseAnIndex)
{
    // Question marks stand in for the values because only the plan matters and no value is bound
    // here. Each statement names the agency beside its other conditions, in the form the two
    // modules look rows up.
    const char *statements[] = {
        // The branch module.
        "update BRANCH set NAME = ? where BRANCHNO = ? and AGENCY_LINKNO = ?",
        "update ITININVDEFAULTS set INVLANGUAGE = ? where AGENCY_LINKNO = ? and BRANCH_LINKNO = ?",
        "delete from ITININVDEFAULTS where AGENCY_LINKNO = ? and BRANCH_LINKNO = ?",
        "select 1 from INVOICE where BRANCH_LINKNO = ? and AGENCY_LINKNO = ?",
        "select 1 from RESCARD where BRANCH_LINKNO = ? and AGENCY_LINKNO = ?",
        "select 1 from PAYMENT where BRANCH_LINKNO = ? and AGENCY_LINKNO = ?",
        "select 1 from PROFILE where BRANCH_LINKNO = ? and AGENCY_LINKNO = ?",
        // The header/footer module: a kind of one branch, agency-wide, or all of an application type.
        "select HEADERFOOTERNO from REPORTHEADERFOOTER where BRANCH_LINKNO = ? and APPTYPE_LINKNO = ? "
        "and SETUPIND = ? and AGENCY_LINKNO = ?",
        "select HEADERFOOTERNO from REPORTHEADERFOOTER where BRANCH_LINKNO is null and APPTYPE_LINKNO = ? "
        "and SETUPIND = ? and AGENCY_LINKNO = ?",
        "select HEADERFOOTERNO from REPORTHEADERFOOTER where APPTYPE_LINKNO = ? and AGENCY_LINKNO = ?",
        "select HEADER from REPORTHEADERFOOTER where HEADERFOOTERNO = ? and AGENCY_LINKNO = ?",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        // Asks for the plan of each statement, so the test needs no rows in the tables.
        const QString plan = planOf(QString::fromLatin1(sql));
        EXPECT_TRUE(plan.contains(QLatin1String("INDEX"))) << plan.toStdString();
        // NATURAL is Firebird's word for reading a whole table. It is checked apart from INDEX
        // because a plan can hold both words when one step uses an index and another does not.
        EXPECT_FALSE(plan.contains(QLatin1String("NATURAL"))) << plan.toStdString();
    }
}
