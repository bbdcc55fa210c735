#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include "data/firebirdtestfixture.h"
#include "data/schemascripts.h"

#include <QMap>

namespace {

// Firebird's type numbers.
const int BigintType = 16;
const int VarcharType = 37;
const int CharType = 14;
const int TimestampType = 35;
const int BlobType = 261;

} // namespace

class GroupsActivitiesSchemaTest : public FirebirdTestFixture
{
protected:
    static void SetUpTestSuite() { createDatabase(schemaScripts()); }

    /// Column name -> Firebird type number.
    static QMap<QString, int> columns(const QString &table)
    {
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement query(database(), transaction,
                          "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS RF "
                          "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "where RF.RDB$RELATION_NAME = :Name");
        query.bindValue("Name", table);
        query.execute(transaction);
        QMap<QString, int> result;
        while (query.next())
            result.insert(query.value(0).toString(), query.value(1).toInt());
        return result;
    }

    static void run(FbTransaction &transaction, const QString &sql)
    {
        FbStatement statement(database(), transaction, sql);
        statement.execute(transaction);
    }

    static QVariant scalar(FbTransaction &transaction, const QString &sql)
    {
        FbStatement query(database(), transaction, sql);
        query.execute(transaction);
        return query.next() ? query.value(0) : QVariant();
    }

    /// A transaction carrying the agency connection values of `agencyNo`.
    static void setAgency(FbTransaction &transaction, qint64 agencyNo)
    {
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
    const Case cases[] = {
        {"GROUPTYPE", {{"GROUPTYPENO", BigintType}, {"GROUPTYPE", VarcharType}}},
        {"GROUPS",
         {{"GROUPNO", BigintType}, {"GROUPTYPE_LINKNO", BigintType}, {"GROUPS", VarcharType},
          {"DESCRIPTION", VarcharType}, {"ISACTIVE", CharType}, {"AGENCY_LINKNO", BigintType}}},
        {"BRANCHGROUPS", {{"GROUPS_LINKNO", BigintType}, {"BRANCH_LINKNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"GLBRANCHGROUPS",
         {{"GROUPS_LINKNO", BigintType}, {"GLBRANCH_LINKNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"BANKGROUPS", {{"GROUPS_LINKNO", BigintType}, {"BANK_LINKNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"GLACCTGROUPS", {{"GROUPS_LINKNO", BigintType}, {"GL_LINKNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"ACTIVITY",
         {{"ACTIVITYNO", BigintType},     {"ACTTYPE_LINKNO", BigintType},   {"CREATEDATE", TimestampType},
          {"PROFILE_LINKNO", BigintType}, {"RESCARD_LINKNO", BigintType},   {"USERNAME", VarcharType},
          {"STATUS", 8},                  {"SUBJECT", VarcharType},         {"SUBJECTUPPER", VarcharType},
          {"PRIORITY", 8},                {"PRIVATE", CharType},            {"SUBCATEGORY", VarcharType},
          {"DURATION", 8},                {"ISTODO", CharType},             {"REMARKS", BlobType},
          {"MAILERID", VarcharType},      {"CREATEUSER", VarcharType},      {"LINKDETAILS", VarcharType},
          {"ICALUID", VarcharType},       {"ACTRECUR_LINKNO", BigintType},  {"ISRECUREXCEPTION", CharType},
          {"AGENCY_LINKNO", BigintType}}},
        {"ACTDATETIME",
         {{"ACTDATETIMENO", BigintType}, {"ACTIVITY_LINKNO", BigintType}, {"ACTDATETIME", TimestampType},
          {"COMPLETEAGENT", VarcharType}, {"COMPLETIONDATE", TimestampType}, {"ALARMDATETIME", TimestampType},
          {"ALARMMINOFFSET", 8}, {"AGENCY_LINKNO", BigintType}}},
        {"ACTIVITYINVOICE",
         {{"ACTIVITY_LINKNO", BigintType}, {"INVOICE_LINKNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"TRAVELTYPE",
         {{"TRAVELTYPENO", BigintType}, {"TRAVELCATEGORY_LINKNO", BigintType}, {"TRAVELTYPE", VarcharType},
          {"PRINTIND", CharType}, {"INSIDEAGENTRATE", 27}, {"OUTSIDEAGENTRATE", 27}, {"INSIDEAGENTAMT", BigintType},
          {"OUTSIDEAGENTAMT", BigintType}, {"DEFAULTSUBMITTO", CharType}, {"ISDEFAULT", CharType},
          {"SORTNO", BigintType}, {"AGENCY_LINKNO", BigintType}}},
        {"BANK",
         {{"BANKNO", BigintType}, {"CURRCODE", VarcharType}, {"REMARKS", VarcharType}, {"CONVRATE", 27},
          {"BALANCE", BigintType}, {"GLBRANCH_LINKNO", BigintType}, {"ISACTIVE", CharType}, {"NAME", VarcharType},
          {"ACCOUNTNO", VarcharType}, {"ROUTINGNO", VarcharType}, {"AGENCY_LINKNO", BigintType}}},
        {"BANK_CHECKNO", {{"BANKNO", BigintType}, {"AGENCY_LINKNO", BigintType}, {"CHECKNO", BigintType}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(columns(QString::fromLatin1(c.table)), c.columns);
    }
}

TEST_F(GroupsActivitiesSchemaTest, RowsWithoutAnAgencyTakeTheParentsOrTheTransactions)
{
    FbTransaction transaction(database());
    setAgency(transaction, 7);
    // Written the way the group module writes: no agency column.
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS) values (101, 10, 'West')");
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (102, 10, 'East', 9)");
    run(transaction, "insert into BRANCHGROUPS (GROUPS_LINKNO, BRANCH_LINKNO) values (101, 1)");
    run(transaction, "insert into BANKGROUPS (GROUPS_LINKNO, BANK_LINKNO) values (102, 1)");
    run(transaction, "insert into BANK (BANKNO, NAME) values (3, 'First')");
    run(transaction, "insert into BANK_CHECKNO (BANKNO) values (3)");
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from GROUPS where GROUPNO = 101"), QVariant(qlonglong(7)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BRANCHGROUPS where GROUPS_LINKNO = 101"),
              QVariant(qlonglong(7)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BANKGROUPS where GROUPS_LINKNO = 102"),
              QVariant(qlonglong(9)));
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from BANK_CHECKNO where BANKNO = 3"), QVariant(qlonglong(7)));
    transaction.rollback();

    // Without connection values a row has no agency and is refused.
    FbTransaction bare(database());
    EXPECT_THROW(run(bare, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS) values (103, 10, 'North')"),
                 EVelorDatabaseException);
}

TEST_F(GroupsActivitiesSchemaTest, ActivitySubjectHasAnUpperCaseTwin)
{
    FbTransaction transaction(database());
    run(transaction, "insert into ACTIVITY (ACTIVITYNO, SUBJECT, AGENCY_LINKNO) values (201, 'Call Müller', 7)");
    EXPECT_EQ(scalar(transaction, "select SUBJECTUPPER from ACTIVITY where ACTIVITYNO = 201"),
              QVariant(QStringLiteral("CALL MÜLLER")));
    run(transaction, "update ACTIVITY set SUBJECT = 'done' where ACTIVITYNO = 201");
    EXPECT_EQ(scalar(transaction, "select SUBJECTUPPER from ACTIVITY where ACTIVITYNO = 201"),
              QVariant(QStringLiteral("DONE")));
    transaction.rollback();
}

TEST_F(GroupsActivitiesSchemaTest, DeletingAParentRemovesItsDependentRows)
{
    FbTransaction transaction(database());
    run(transaction, "insert into ACTIVITY (ACTIVITYNO, AGENCY_LINKNO) values (301, 7)");
    run(transaction, "insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO) values (301, 301)");
    run(transaction, "insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO) values (301, 55)");
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (301, 13, 'GL', 7)");
    run(transaction, "insert into GLACCTGROUPS (GROUPS_LINKNO, GL_LINKNO) values (301, 4)");
    run(transaction, "insert into GLBRANCHGROUPS (GROUPS_LINKNO, GLBRANCH_LINKNO) values (301, 4)");
    run(transaction, "insert into BANK (BANKNO, AGENCY_LINKNO) values (301, 7)");
    run(transaction, "insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (301, 7, 1001)");
    // The child rows took their agency from the parent row.
    EXPECT_EQ(scalar(transaction, "select AGENCY_LINKNO from ACTDATETIME where ACTDATETIMENO = 301"),
              QVariant(qlonglong(7)));

    run(transaction, "delete from ACTIVITY where ACTIVITYNO = 301");
    run(transaction, "delete from GROUPS where GROUPNO = 301");
    run(transaction, "delete from BANK where BANKNO = 301 and AGENCY_LINKNO = 7");
    const char *counts[] = {
        "select count(*) from ACTDATETIME where ACTIVITY_LINKNO = 301",
        "select count(*) from ACTIVITYINVOICE where ACTIVITY_LINKNO = 301",
        "select count(*) from GLACCTGROUPS where GROUPS_LINKNO = 301",
        "select count(*) from GLBRANCHGROUPS where GROUPS_LINKNO = 301",
        "select count(*) from BANK_CHECKNO where BANKNO = 301",
    };
    for (const char *sql : counts) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(scalar(transaction, QString::fromLatin1(sql)).toLongLong(), 0);
    }
    transaction.rollback();
}

TEST_F(GroupsActivitiesSchemaTest, KeysFromTheGeneratorsPassTwoToTheThirtyFirst)
{
    FbTransaction transaction(database());
    for (const char *generator : {"GROUPNO_GEN", "ACTIVITYNO_GEN", "ACTDATETIMENO_GEN"}) {
        SCOPED_TRACE(generator);
        run(transaction, QStringLiteral("alter sequence %1 restart with 4000000000").arg(QLatin1String(generator)));
        EXPECT_EQ(scalar(transaction, QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(QLatin1String(generator)))
                      .toLongLong(),
                  4000000001LL);
    }
    run(transaction, "insert into ACTIVITY (ACTIVITYNO, AGENCY_LINKNO) values (gen_id(ACTIVITYNO_GEN, 1), 7)");
    EXPECT_EQ(scalar(transaction, "select max(ACTIVITYNO) from ACTIVITY").toLongLong(), 4000000002LL);
    transaction.rollback();
}

TEST_F(GroupsActivitiesSchemaTest, AGroupNameIsUniquePerTypeAndAgency)
{
    FbTransaction transaction(database());
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (401, 12, 'Main', 7)");
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (402, 10, 'Main', 7)");
    run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (403, 12, 'Main', 8)");
    EXPECT_THROW(
        run(transaction, "insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (404, 12, 'Main', 7)"),
        EVelorDatabaseException);
    transaction.rollback();
}
