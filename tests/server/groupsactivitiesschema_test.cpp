/*
 * Checks the group, activity and bank tables of the schema against a real Firebird database: their
 * columns, and the behaviour the database adds by itself. That behaviour covers filling in a
 * missing agency, keeping an upper-case copy of the activity subject, removing dependent rows with
 * their parent, 64-bit keys and unique group names. The data tests write plain SQL inside one
 * transaction, read the effect back in that same transaction and roll it back, so their rows do
 * not reach another test.
 */
#include "data/schematestfixture.h"

using namespace FirebirdColumnType;

class GroupsActivitiesSchemaTest : public SchemaTestFixture
{
protected:
    /// A transaction carrying the agency connection values of `agencyNo`.
    static void setAgency(FbTransaction &transaction, qint64 agencyNo)
    {
        // The values are set through the caller's transaction, so this has to run before the
        // inserts that rely on them.
        FbStatement values(database(), transaction, "execute procedure SETAGENCYCONNECTIONVALUES(:AgencyNo, 'CLERK')");
        values.bindValue("AgencyNo", agencyNo);
        values.execute(transaction);
    }
};

TEST_F(GroupsActivitiesSchemaTest, CreatesEachTableWithAllItsColumns)
{
    struct Case
    {
        const char *table;
        QMap<QString, int> columns;
    };
    // The expected columns are complete lists with their type codes. The maps are compared as a
    // whole, so a column that is missing, added or of another type fails the case for its table.
    const Case cases[] = {
        {"GROUPTYPE", {{"GROUPTYPENO", Bigint}, {"GROUPTYPE", Varchar}}},
        {"GROUPS",
         {{"GROUPNO", Bigint}, {"GROUPTYPE_LINKNO", Bigint}, {"GROUPS", Varchar},
          {"DESCRIPTION", Varchar}, {"ISACTIVE", Char}, {"AGENCY_LINKNO", Bigint}}},
        {"BRANCHGROUPS", {{"GROUPS_LINKNO", Bigint}, {"BRANCH_LINKNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"GLBRANCHGROUPS",
         {{"GROUPS_LINKNO", Bigint}, {"GLBRANCH_LINKNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"BANKGROUPS", {{"GROUPS_LINKNO", Bigint}, {"BANK_LINKNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"GLACCTGROUPS", {{"GROUPS_LINKNO", Bigint}, {"GL_LINKNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"ACTIVITY",
         {{"ACTIVITYNO", Bigint},     {"ACTTYPE_LINKNO", Bigint},   {"CREATEDATE", Timestamp},
          {"PROFILE_LINKNO", Bigint}, {"RESCARD_LINKNO", Bigint},   {"USERNAME", Varchar},
          {"STATUS", 8},                  {"SUBJECT", Varchar},         {"SUBJECTUPPER", Varchar},
          {"PRIORITY", 8},                {"PRIVATE", Char},            {"SUBCATEGORY", Varchar},
          {"DURATION", 8},                {"ISTODO", Char},             {"REMARKS", Blob},
          {"MAILERID", Varchar},      {"CREATEUSER", Varchar},      {"LINKDETAILS", Varchar},
          {"ICALUID", Varchar},       {"ACTRECUR_LINKNO", Bigint},  {"ISRECUREXCEPTION", Char},
          {"AGENCY_LINKNO", Bigint},  {"ROWSTAMP", Timestamp}, {"ICALSEQUENCE", 8}}},
        {"ACTDATETIME",
         {{"ACTDATETIMENO", Bigint}, {"ACTIVITY_LINKNO", Bigint}, {"ACTDATETIME", Timestamp},
          {"COMPLETEAGENT", Varchar}, {"COMPLETIONDATE", Timestamp}, {"ALARMDATETIME", Timestamp},
          {"ALARMMINOFFSET", 8}, {"AGENCY_LINKNO", Bigint}}},
        {"ACTIVITYINVOICE",
         {{"ACTIVITY_LINKNO", Bigint}, {"INVOICE_LINKNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"TRAVELTYPE",
         {{"TRAVELTYPENO", Bigint}, {"TRAVELCATEGORY_LINKNO", Bigint}, {"TRAVELTYPE", Varchar},
          {"PRINTIND", Char}, {"INSIDEAGENTRATE", Numeric}, {"OUTSIDEAGENTRATE", Numeric}, {"INSIDEAGENTAMT", Bigint},
          {"OUTSIDEAGENTAMT", Bigint}, {"DEFAULTSUBMITTO", Char}, {"ISDEFAULT", Char},
          {"SORTNO", Bigint}, {"AGENCY_LINKNO", Bigint}}},
        {"BANK",
         {{"BANKNO", Bigint}, {"CURRCODE", Varchar}, {"REMARKS", Varchar}, {"CONVRATE", Numeric},
          {"BALANCE", Bigint}, {"GLBRANCH_LINKNO", Bigint}, {"ISACTIVE", Char}, {"NAME", Varchar},
          {"ACCOUNTNO", Varchar}, {"ROUTINGNO", Varchar}, {"AGENCY_LINKNO", Bigint}}},
        {"BANK_CHECKNO", {{"BANKNO", Bigint}, {"AGENCY_LINKNO", Bigint}, {"CHECKNO", Bigint}}},
    };
    for (const Case &c : cases) {
        // Names the table in a failure message, since the comparison below is the same for every
        // case.
        SCOPED_TRACE(c.table);
        EXPECT_EQ(columns(QString::fromLatin1(c.table)), c.columns);
    }
}

// The agency values 7 and 9 are chosen to tell the two sources apart. Group 101 names no agency
// and gets the transaction's 7; group 102 names 9 itself. The BANKGROUPS row under group 102 must
// then read 9 although the transaction carries 7, which shows that the parent row wins over the
// connection values.
TEST_F(GroupsActivitiesSchemaTest, RowsWithoutAnAgencyTakeTheParentsOrTheTransactions)
{
    FbTransaction transaction(database());
    // Must come before the inserts: group 101 and bank 3 have neither an agency column nor a
    // parent to take one from, and would be refused without these values.
    setAgency(transaction, 7);
    // Written the way the group module writes: no agency column.
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS) values (101, 10, 'West')");
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (102, 10, 'East', 9)");
    execute(transaction, "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO) values (101, 1)");
    execute(transaction, "insert into BANKGROUPS (GROUPS_LINKNO, BANK_LINKNO) values (102, 1)");
    execute(transaction, "insert into BANK (BANKNO, NAME) values (3, 'First')");
    // Gives the bank number alone; the agency expected below is the 7 that bank 3 itself received
    // from the transaction.
    execute(transaction, "insert into BANK_CHECKNO (BANKNO) values (3)");
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from GROUPS where GROUPNO = 101"), QVariant(qlonglong(7)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BRANCHGROUPS where GROUPS_LINKNO = 101"),
              QVariant(qlonglong(7)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BANKGROUPS where GROUPS_LINKNO = 102"),
              QVariant(qlonglong(9)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BANK_CHECKNO where BANKNO = 3"), QVariant(qlonglong(7)));
    // Ends the transaction that carried agency 7 before the counter-check starts in a new one.
    transaction.rollback();

    // Without connection values a row has no agency and is refused.
    FbTransaction bare(database());
    // The same form of insert as for group 101, which succeeded. The difference is that setAgency
    // was not called for this transaction.
    EXPECT_THROW(execute(bare, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS) values (103, 10, 'North')"),
                 EVelorDatabaseException);
}

// Neither statement mentions SUBJECTUPPER, so the database has to fill it on insert and again on
// update. The umlaut checks that upper-casing reaches beyond ASCII: Müller must become MÜLLER, not
// MüLLER.
TEST_F(GroupsActivitiesSchemaTest, ActivitySubjectHasAnUpperCaseTwin)
{
    FbTransaction transaction(database());
    execute(transaction, "insert into ACTIVITY (ACTIVITYNO, SUBJECT, AGENCY_LINKNO) values (201, 'Call Müller', 7)");
    EXPECT_EQ(scalar(transaction, "select SUBJECTUPPER from ACTIVITY where ACTIVITYNO = 201"),
              QVariant(QStringLiteral("CALL MÜLLER")));
    // A second, unrelated subject shows that the copy follows a change and is not just set once at
    // insert.
    execute(transaction, "update ACTIVITY set SUBJECT = 'done' where ACTIVITYNO = 201");
    EXPECT_EQ(scalar(transaction, "select SUBJECTUPPER from ACTIVITY where ACTIVITYNO = 201"),
              QVariant(QStringLiteral("DONE")));
    transaction.rollback();
}

// Builds three parents numbered 301 with dependent rows in five tables, deletes just the parents
// and expects the dependent rows to be gone. No connection values are set here, so the parents
// name agency 7 themselves and most child rows leave it to be taken from the parent.
TEST_F(GroupsActivitiesSchemaTest, DeletingAParentRemovesItsDependentRows)
{
    FbTransaction transaction(database());
    execute(transaction, "insert into ACTIVITY (ACTIVITYNO, AGENCY_LINKNO) values (301, 7)");
    execute(transaction, "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO) values (301, 301)");
    execute(transaction, "insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO) values (301, 55)");
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (301, 13, 'GL', 7)");
    execute(transaction, "insert into GLACCTGROUPS (GROUPS_LINKNO, GL_LINKNO) values (301, 4)");
    execute(transaction, "insert into GLBRANCHGROUPS (GROUPS_LINKNO, GLBRANCH_LINKNO) values (301, 4)");
    execute(transaction, "insert into BANK (BANKNO, AGENCY_LINKNO) values (301, 7)");
    // Here the agency is written out, so that the row belongs to bank 301 of agency 7, the pair
    // the delete below names.
    execute(transaction, "insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (301, 7, 1001)");
    // The child rows took their agency from the parent row.
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from ACTDATETIME where ACTDATETIMENO = 301"),
              QVariant(qlonglong(7)));

    // From here on no statement touches a child table directly; whatever disappears there is
    // removed by the database.
    execute(transaction, "delete from ACTIVITY where ACTIVITYNO = 301");
    execute(transaction, "delete from GROUPS where GROUPNO = 301");
    execute(transaction, "delete from BANK where BANKNO = 301 and AGENCY_LINKNO = 7");
    const char *counts[] = {
        "select count(*) from ACTDATETIME where ACTIVITY_LINKNO = 301",
        "select count(*) from ACTIVITYINVOICE where ACTIVITY_LINKNO = 301",
        "select count(*) from GLACCTGROUPS where GROUPS_LINKNO = 301",
        "select count(*) from GLBRANCHGROUPS where GROUPS_LINKNO = 301",
        "select count(*) from BANK_CHECKNO where BANKNO = 301",
    };
    // The query text serves as the trace, so a failure shows which child table kept its row.
    for (const char *sql : counts) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(scalar(transaction, QString::fromLatin1(sql)).toLongLong(), 0);
    }
    transaction.rollback();
}

// Two to the thirty-first is 2147483648, so a key of 4000000000 no longer fits a signed 32-bit
// integer. A generator, column or conversion that narrowed the value would show as a wrong number
// here.
TEST_F(GroupsActivitiesSchemaTest, KeysFromTheGeneratorsPassTwoToTheThirtyFirst)
{
    FbTransaction transaction(database());
    for (const char *generator : {"GROUPNO_GEN", "ACTIVITYNO_GEN", "ACTDATETIMENO_GEN"}) {
        SCOPED_TRACE(generator);
        // Sequence names cannot be bound as parameters, so the name is put into the statement
        // text.
        execute(transaction, QStringLiteral("alter sequence %1 restart with 4000000000").arg(QLatin1String(generator)));
        EXPECT_EQ(scalar(transaction, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator)))
                      .toLongLong(),
                  4000000001LL);
    }
    // Takes the second number from ACTIVITYNO_GEN. The loop drew 4000000001, so this row gets
    // 4000000002, and reading it back through max shows that the key column holds the full value
    // as well as the generator does.
    execute(transaction, "insert into ACTIVITY (ACTIVITYNO, AGENCY_LINKNO) values (gen_id(ACTIVITYNO_GEN, 1), 7)");
    EXPECT_EQ(scalar(transaction, "select max(ACTIVITYNO) from ACTIVITY").toLongLong(), 4000000002LL);
    // Takes back the inserted activity. Numbers drawn with gen_id are outside transaction control
    // in Firebird, so the draws themselves are not undone.
    transaction.rollback();
}

// The name Main may repeat as long as the type or the agency differs. Group 402 differs from 401
// in type (10 against 12) and 403 in agency (8 against 7), so both go in. Group 404 has the type,
// agency and name of 401 under a new number and must be refused, which shows that it is not the
// key that clashes.
TEST_F(GroupsActivitiesSchemaTest, AGroupNameIsUniquePerTypeAndAgency)
{
    FbTransaction transaction(database());
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (401, 12, 'Main', 7)");
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (402, 10, 'Main', 7)");
    execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (403, 12, 'Main', 8)");
    EXPECT_THROW(
        execute(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (404, 12, 'Main', 7)"),
        EVelorDatabaseException);
    transaction.rollback();
}
